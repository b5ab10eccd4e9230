// Printing the protocol of a calculated building into a PDF file, as "Drucken" does into a PDF
// printer: the default outline, every entry printed, composed once and played page by page.
// Three bundles of 20 storeys with 20 load cases and 5 combinations give some 300 pages.
//
// The first job of a program run meets the fonts, their glyphs and the PDF writer for the first
// time. It is measured in a process of its own for every iteration: the program starts itself
// with ChildFlag, and the child composes and prints once and reports its times.

#include "BenchBuilding.h"
#include "BenchProject.h"

#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"
#include "output/EmbeddedFont.h"
#include "output/PagePrinting.h"

#include "database/CDBAusgabe.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view ChildFlag = "--first-job-into";

// The calculated building and its protocol with every entry printed.
struct StcBuildingProtocol
{
    StcBuildingProtocol()
    {
        BuildBuilding(store, 20, 20, 5);
        store.CalculateAll(true);
        protocol.BuildDefaultOutline(store);
        for (CPrintDocPoint& entry : protocol.Outline)
            entry.SetPrint(1);
    }

    CDataBase store;
    CDBAusgabe protocol;
};

void PrintProtocolToPdf(benchmark::State& state)
{
    EnsureApplication();
    StcBuildingProtocol building;
    CPrintDoc doc;
    CDocumentComposition(building.protocol, building.store, doc).ComposeDocument();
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

// The child's job: as the program stands after its start, with the embedded font loaded, the
// protocol composed and printed into the file. Writes the nanoseconds of both steps.
int RunFirstJob(const char* path)
{
    EnsureApplication();
    LoadEmbeddedFont();
    StcBuildingProtocol building;
    CPrintDoc doc;
    QElapsedTimer timer;
    timer.start();
    CDocumentComposition(building.protocol, building.store, doc).ComposeDocument();
    const qint64 composed = timer.nsecsElapsed();
    if (!WritePagesToPdf(doc, QString::fromLocal8Bit(path)))
        return 1;
    std::printf("%lld %lld\n", static_cast<long long>(composed), static_cast<long long>(timer.nsecsElapsed() - composed));
    return 0;
}

// The first job of a fresh process: its composition, and with print its printing as well.
void FirstJobOfAProcess(benchmark::State& state, bool print)
{
    EnsureApplication();
    QTemporaryDir dir;
    const QStringList arguments{QString::fromLatin1(ChildFlag), dir.filePath("protocol.pdf")};
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        long long composed = 0;
        long long printed = 0;
        if (!child.waitForFinished(-1) || child.exitCode() != 0 ||
            std::sscanf(child.readAllStandardOutput().constData(), "%lld %lld", &composed, &printed) != 2) {
            state.SkipWithError("the child process did not print");
            break;
        }
        state.SetIterationTime(static_cast<double>(print ? composed + printed : composed) * 1e-9);
    }
}

} // namespace

BENCHMARK(PrintProtocolToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstJobOfAProcess, compose, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstJobOfAProcess, compose_and_print, true)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program's own main, which the benchmark library's is not linked in for: it runs the
// child's job when started as the child, the benchmarks otherwise.
int main(int argc, char** argv)
{
    if (argc == 3 && argv[1] == ChildFlag)
        return RunFirstJob(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
