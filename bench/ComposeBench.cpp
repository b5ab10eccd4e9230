// Composing an output document of a few hundred pages: both passes, every page recorded.

#include "BenchProject.h"

#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"

#include "database/CDBAusgabe.h"

#include <benchmark/benchmark.h>

namespace {

void ComposeDocument(benchmark::State& state)
{
    EnsureApplication();
    CDataBase store;
    AddSections(store, static_cast<int>(state.range(0)));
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

// 1000 single cross-sections in the default outline: about 600 pages.
BENCHMARK(ComposeDocument)->Arg(1000)->Unit(benchmark::kMillisecond);
