// The table base on a table of 10,000 wall points: filling it, refilling it, storing one edited
// cell with its refill, and painting the viewport while scrolling through it.

#include "tests/ui/WallPointTable.h"

#include "CtarvelApp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

namespace {

constexpr int kPoints = 10000;
constexpr int kEditedRow = 5000;

// The application with its store, once for all benchmarks, on the offscreen platform.
CtarvelApp& App()
{
    static int argc = 1;
    static char name[] = "bench_GridViewBench";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    static CtarvelApp app;
    static const bool section = [] {
        CDataBase& store = app.GetDataBase();
        CDBEinzelquerschnitt record(&store);
        for (int i = 0; i < kPoints; ++i)
            record.section.points.emplace_back(i + 1, 0.25 * i, 0.5 * (i % 7));
        store.SetObject(-1, &record);
        return true;
    }();
    (void)offscreen;
    (void)section;
    return app;
}

void BM_FillTable(benchmark::State& state)
{
    App();
    for (auto _ : state) {
        CWallPointTable table;
        table.TransferData(false);
        benchmark::DoNotOptimize(table.DataRowCount());
    }
}
BENCHMARK(BM_FillTable)->Unit(benchmark::kMillisecond);

void BM_RefillTable(benchmark::State& state)
{
    App();
    CWallPointTable table;
    table.TransferData(false);
    for (auto _ : state)
        table.TransferData(false);
}
BENCHMARK(BM_RefillTable)->Unit(benchmark::kMillisecond);

void BM_StoreOneEditedCell(benchmark::State& state)
{
    App();
    CWallPointTable table;
    table.TransferData(false);
    QAbstractItemModel& model = table.GetModel();
    int edit = 0;
    for (auto _ : state) {
        model.setData(model.index(table.FirstDataRow() + kEditedRow, 2), QString::number(++edit % 2 ? 1.5 : 2.5));
        table.TransferData(true);
    }
}
BENCHMARK(BM_StoreOneEditedCell)->Unit(benchmark::kMillisecond);

void BM_PaintWhileScrolling(benchmark::State& state)
{
    App();
    CWallPointTable table;
    table.TransferData(false);
    table.resize(800, 600);
    table.show();
    QApplication::processEvents();
    QScrollBar& bar = *table.verticalScrollBar();
    const int page = bar.pageStep();
    for (auto _ : state) {
        bar.setValue(bar.value() + page < bar.maximum() ? bar.value() + page : 0);
        table.viewport()->repaint();
    }
}
BENCHMARK(BM_PaintWhileScrolling)->Unit(benchmark::kMicrosecond);

} // namespace
