// The wall-point table of a cross-section with 10,000 wall points: filling it, refilling it,
// storing one edited cell with its refill, selecting 1,000 rows that highlight their groups in
// the drawing, and painting the viewport while scrolling through it.

#include "SectionInputTables.h"

#include "BenchProject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

namespace {

constexpr int kPoints = 10000;
constexpr int kEditedRow = 5000;
constexpr int kSelectedRows = 1000;

// The table with the selection a drag over the row labels leaves, and its reaction to it.
class CSelectingTable final : public CGridView07
{
public:
    using CGridView07::CGridView07;

    void SelectByDragging(int top, int bottom)
    {
        SelectRows(top, bottom, true);
        const StcGridRange range = StcGridRange::Rows(top, bottom);
        OnChangedSelection(&range, true, false);
    }
};

// The application with the section in its store, once for all benchmarks.
CtarvelApp& App()
{
    CtarvelApp& app = BenchApp();
    static const bool section = [&app] {
        CDataBase& store = app.GetDataBase();
        CDBEinzelquerschnitt record(&store);
        for (int i = 0; i < kPoints; ++i)
            record.section.points.emplace_back(i + 1, 0.25 * i, 0.5 * (i % 7));
        store.SetObject(-1, &record);
        return true;
    }();
    (void)section;
    return app;
}

// The store and the board of that application for a table.
StcTableLinks Links()
{
    CtarvelApp& app = App();
    return {app.GetDataBase(), app.GetDrawingBoard()};
}

void BM_FillTable(benchmark::State& state)
{
    const StcTableLinks links = Links();
    for (auto _ : state) {
        CGridView07 table(links);
        table.TransferData(false);
        benchmark::DoNotOptimize(table.DataRowCount());
    }
}
BENCHMARK(BM_FillTable)->Unit(benchmark::kMillisecond);

void BM_RefillTable(benchmark::State& state)
{
    CGridView07 table(Links());
    table.TransferData(false);
    for (auto _ : state)
        table.TransferData(false);
}
BENCHMARK(BM_RefillTable)->Unit(benchmark::kMillisecond);

void BM_StoreOneEditedCell(benchmark::State& state)
{
    CGridView07 table(Links());
    table.TransferData(false);
    QAbstractItemModel& model = table.GetModel();
    int edit = 0;
    for (auto _ : state) {
        model.setData(model.index(table.FirstDataRow() + kEditedRow, 2), QString::number(++edit % 2 ? 1.5 : 2.5));
        table.TransferData(true);
    }
}
BENCHMARK(BM_StoreOneEditedCell)->Unit(benchmark::kMillisecond);

void BM_SelectRowsHighlightingTheirGroups(benchmark::State& state)
{
    CtarvelApp& app = App();
    CSelectingTable table(Links());
    table.TransferData(false);
    table.ShowInGraphics();
    const int top = table.FirstDataRow() + kEditedRow;
    for (auto _ : state) {
        table.SelectAllDataRows(false);
        table.SelectByDragging(top, top + kSelectedRows - 1);
    }
    StcVkGeoGroup group;
    int highlighted = 0;
    for (int i = 0; i < app.GetGeoDrawing().GetGroupCount(); ++i)
        highlighted += app.GetGeoDrawing().GetGroup(i, group) && group.Highlighted != 0 ? 1 : 0;
    if (highlighted != kSelectedRows)
        state.SkipWithError("the selected rows did not highlight their groups");
}
BENCHMARK(BM_SelectRowsHighlightingTheirGroups)->Unit(benchmark::kMillisecond);

void BM_PaintWhileScrolling(benchmark::State& state)
{
    CGridView07 table(Links());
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
