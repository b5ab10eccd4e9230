// Composing an output document of a few hundred pages: both passes, every page recorded.

#include "BenchProject.h"

#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"

#include "database/CDBAusgabe.h"

#include <benchmark/benchmark.h>

namespace {

// Composes the default outline of range(0) single cross-sections, with the header's logo when
// range(1) is 1; the counter gives the time per page.
void ComposeDocument(benchmark::State& state)
{
    EnsureApplication();
    CDataBase store;
    AddSections(store, static_cast<int>(state.range(0)));
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    CPrintDoc doc;
    doc.HeaderLayout.PictureOn = {static_cast<int>(state.range(1)), static_cast<int>(state.range(1))};
    for (auto _ : state) {
        CDocumentComposition(protocol, store, doc).ComposeDocument();
        benchmark::DoNotOptimize(doc.PageCount);
    }
    state.counters["pages"] = doc.PageCount;
    state.counters["per_page"] =
        benchmark::Counter(doc.PageCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// 1000 single cross-sections in the default outline give 615 pages, 490 give 302 pages; the
// 302 pages once with the logo and once without.
BENCHMARK(ComposeDocument)->Args({1000, 1})->Args({490, 1})->Args({490, 0})->Unit(benchmark::kMillisecond);
