#pragma once
// What the benchmarks share: an application for the fonts, the program's application object,
// a project of many single cross-sections, and wheel steps over a drawing.

#include "CtarvelApp.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDataBase.h"
#include "geometry/TextFormat.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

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

// Times wheel steps over the area, a third across and halfway down, in and out in turn so that
// the zoom stays within its bounds, each with the redraw of the tables and the paint it brings.
inline void TimeWheelSteps(benchmark::State& state, QWidget& area)
{
    const QPointF at(area.width() / 3, area.height() / 2);
    int direction = 1;
    for (auto _ : state) {
        QWheelEvent event(at, area.mapToGlobal(at), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&area, &event);
        QApplication::processEvents();
        direction = -direction;
    }
}
