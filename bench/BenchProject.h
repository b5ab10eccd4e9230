#pragma once
// What the benchmarks share: an application for the fonts, the program's application object,
// and a project of many single cross-sections.

#include "CtarvelApp.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDataBase.h"
#include "geometry/TextFormat.h"

#include <QApplication>

#include <malloc.h>

#include <cstddef>

// The bytes of the heap in use now.
inline std::size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// One application for the whole run, on the offscreen platform.
inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// The program's application object over that application, once for the whole run.
inline CtarvelApp& BenchApp()
{
    EnsureApplication();
    static CtarvelApp app;
    return app;
}

// Appends single cross-sections "TQ 1" ... "TQ n".
inline void AddSections(CDataBase& store, int n)
{
    for (int k = 1; k <= n; ++k) {
        CDBEinzelquerschnitt section;
        section.SetName(FormatPrintf("TQ %d", {k}));
        store.SetObject(-1, &section);
    }
}
