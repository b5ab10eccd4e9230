// The normal-stress table of a load case on a building of 200 storeys cut at every H / 100:
// filling it, refilling it, and moving its selected row, which draws the stresses of the
// row's bar-section end.

#include "BenchProject.h"
#include "CGridViewLoadResults.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBProjekt.h"
#include "database/CDBQuerbuendel.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int kStoreys = 200;
constexpr double kStoreyHeight = 3.0;
constexpr int kDivisions = 100;
constexpr int kNormalStresses = 16;

// The application with the calculated load case as the current record, once for all
// benchmarks.
CtarvelApp& App()
{
    CtarvelApp& app = BenchApp();
    static const bool building = [&app] {
        CDataBase& store = app.GetDataBase();
        CDBProjekt project(dynamic_cast<CDBProjekt&>(*store.GetObjectAt(0)));
        project.minDivision = kDivisions;
        store.SetObject(0, &project);
        // A core of two boxes.
        CSectionBuilder boxes;
        boxes.Ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 0.3);
        boxes.Ring({{10, 0}, {14, 0}, {14, 4}, {10, 4}}, 0.3);
        CDBEinzelquerschnitt core(&store);
        core.section.points = boxes.section.points;
        core.section.axes = boxes.section.axes;
        store.SetObject(-1, &core);
        CDBQuerbuendel bundle(&store);
        bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0)};
        bundle.storeyHeight = kStoreyHeight;
        bundle.storeyCount = kStoreys;
        bundle.needsPrepare = 1;
        store.SetObject(-1, &bundle);
        CDBLastfall loadCase(&store);
        loadCase.bundle.horizontal = {HorizontalLine(4, 5.0, 5.0, 0.0, 0.0, 1.0)}; // qy over the whole height
        store.SetObject(-1, &loadCase);
        store.CalculateAll(true);
        return true;
    }();
    (void)building;
    return app;
}

// The store and the board of that application for a table.
StcTableLinks Links()
{
    CtarvelApp& app = App();
    return {app.GetDataBase(), app.GetDrawingBoard()};
}

void BM_FillStressTable(benchmark::State& state)
{
    const StcTableLinks links = Links();
    for (auto _ : state) {
        CGridViewStresses table(kNormalStresses, links);
        table.TransferData(false);
        benchmark::DoNotOptimize(table.DataRowCount());
    }
}
BENCHMARK(BM_FillStressTable)->Unit(benchmark::kMillisecond);

void BM_RefillStressTable(benchmark::State& state)
{
    CGridViewStresses table(kNormalStresses, Links());
    table.TransferData(false);
    state.counters["rows"] = table.DataRowCount();
    for (auto _ : state)
        table.TransferData(false);
}
BENCHMARK(BM_RefillStressTable)->Unit(benchmark::kMillisecond);

// Down and up in turn from the first row, each drawing its section end.
void BM_SwitchSelectedRow(benchmark::State& state)
{
    CGridViewStresses table(kNormalStresses, Links());
    table.TransferData(false);
    table.ShowInGraphics();
    bool down = true;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&table, &key);
        down = !down;
    }
    state.counters["component"] = table.GetSelectedComponent();
}
BENCHMARK(BM_SwitchSelectedRow)->Unit(benchmark::kMicrosecond);

} // namespace
