// Composing an output document of a few hundred pages: both passes, every page recorded. The
// document of many single cross-sections has nearly empty pages; the building's document has
// the tables and graphics of calculated load cases and combinations.

#include "BenchBuilding.h"
#include "BenchProject.h"

#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"

#include "database/CDBAusgabe.h"

#include <benchmark/benchmark.h>

namespace {

// Composes the protocol in every iteration; the counters give its pages and the time per page.
void ComposeRepeatedly(benchmark::State& state, CDBAusgabe& protocol, CDataBase& store, CPrintDoc& doc)
{
    for (auto _ : state) {
        CDocumentComposition(protocol, store, doc).ComposeDocument();
        benchmark::DoNotOptimize(doc.PageCount);
    }
    state.counters["pages"] = doc.PageCount;
    state.counters["per_page"] =
        benchmark::Counter(doc.PageCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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
    ComposeRepeatedly(state, protocol, store, doc);
}

// Composes the default outline of a calculated building of three bundles of range(0) storeys
// with range(1) load cases and range(1) / 4 combinations. Besides the time per page, the
// counters give the heap that the composed pages hold, per page.
void ComposeBuilding(benchmark::State& state)
{
    EnsureApplication();
    CDataBase store;
    const int loadCases = static_cast<int>(state.range(1));
    BuildBuilding(store, static_cast<int>(state.range(0)), loadCases, loadCases / 4);
    store.CalculateAll(true);
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    {
        // Fonts and the logo are loaded once for the run, not for the pages.
        CPrintDoc first;
        CDocumentComposition(protocol, store, first).ComposeDocument();
    }
    CPrintDoc doc;
    const std::size_t empty = HeapInUse();
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    const double held = static_cast<double>(HeapInUse()) - static_cast<double>(empty);
    ComposeRepeatedly(state, protocol, store, doc);
    state.counters["heap_per_page"] =
        benchmark::Counter(held / doc.PageCount, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

} // namespace

// 1000 single cross-sections in the default outline give 615 pages, 490 give 302 pages; the
// 302 pages once with the logo and once without.
BENCHMARK(ComposeDocument)->Args({1000, 1})->Args({490, 1})->Args({490, 0})->Unit(benchmark::kMillisecond);
// Three bundles of 20 storeys with 18 load cases and 4 combinations give 298 pages; three of 34
// storeys with 10 load cases and 2 combinations give 300 pages of longer stress tables.
BENCHMARK(ComposeBuilding)->Args({20, 18})->Args({34, 10})->Unit(benchmark::kMillisecond);
