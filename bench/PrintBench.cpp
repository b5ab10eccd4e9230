// Printing the protocol of a calculated building into a PDF file, as "Drucken" does into a PDF
// printer: the default outline, every entry printed, composed once and played page by page.
// Three bundles of 20 storeys with 20 load cases and 5 combinations give some 300 pages.

#include "BenchBuilding.h"
#include "BenchProject.h"

#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"
#include "output/PagePrinting.h"

#include "database/CDBAusgabe.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void PrintProtocolToPdf(benchmark::State& state)
{
    EnsureApplication();
    CDataBase store;
    BuildBuilding(store, 20, 20, 5);
    store.CalculateAll(true);
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    for (CPrintDocPoint& entry : protocol.Outline)
        entry.SetPrint(1);
    CPrintDoc doc;
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath("protocol.pdf");
    for (auto _ : state) {
        if (!WritePagesToPdf(doc, path))
            state.SkipWithError("the PDF file was not written");
    }
    state.counters["pages"] = doc.PageCount;
    state.counters["per_page"] =
        benchmark::Counter(doc.PageCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

} // namespace

BENCHMARK(PrintProtocolToPdf)->Unit(benchmark::kMillisecond);
