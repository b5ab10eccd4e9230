// Composing an output document of a few hundred pages: both passes, every page recorded.

#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"

#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDataBase.h"
#include "geometry/TextFormat.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The fonts need an application; one for the whole run.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

void ComposeDocument(benchmark::State& state)
{
    EnsureApplication();
    CDataBase store;
    for (int k = 1; k <= state.range(0); ++k) {
        CDBEinzelquerschnitt section;
        section.SetName(FormatPrintf("TQ %d", {k}));
        store.SetObject(-1, &section);
    }
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    CPrintDoc doc;
    for (auto _ : state) {
        CDocumentComposition(protocol, store, doc).ComposeDocument();
        benchmark::DoNotOptimize(doc.PageCount);
    }
    state.counters["pages"] = doc.PageCount;
}

} // namespace

// 1000 single cross-sections with every chapter printed: about 240 pages.
BENCHMARK(ComposeDocument)->Arg(1000)->Unit(benchmark::kMillisecond);
