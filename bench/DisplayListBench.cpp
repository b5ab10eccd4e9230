// Recording, picking and painting a drawing of some hundred grouped walls and points, the size
// of a large cross-section.

#include "CPainterDevice.h"
#include "CVkDeviceContext.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Fills a display list with numbered groups, each a slanted wall line and a point at its start,
// twenty to a row. RecordWalls times this filling; PickGroup and PaintOnImage fill their list
// once, before the timed loop.
void Record(CVkDeviceContext& list, int walls)
{
    // RecordWalls passes the same list in each iteration, so without this the drawing would keep
    // growing.
    list.Clear();
    list.EnableGrouping(1);
    for (int i = 0; i < walls; ++i) {
        const double x = i % 20;
        const double y = i / 20;
        list.BeginGroup(1, i);
        list.AddLine(CVkPunkt(x, y, 0), CVkPunkt(x + 0.8, y + 0.5, 0));
        list.AddPoint(CVkPunkt(x, y, 0));
        list.EndGroup();
    }
}

void RecordWalls(benchmark::State& state)
{
    CVkDeviceContext list;
    for (auto _ : state)
        Record(list, static_cast<int>(state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RecordWalls)->Arg(500);

void PickGroup(benchmark::State& state)
{
    CVkDeviceContext list;
    Record(list, static_cast<int>(state.range(0)));
    // The picked point is the middle of wall 67, which runs from (7, 3) to (7.8, 3.5), so at least
    // 68 walls are needed.
    for (auto _ : state)
        benchmark::DoNotOptimize(list.PickGroup(-1, CVkPunkt(7.4, 3.25, 0), 0.1));
}
BENCHMARK(PickGroup)->Arg(500);

void PaintOnImage(benchmark::State& state)
{
    CVkDeviceContext list;
    Record(list, static_cast<int>(state.range(0)));
    list.SetFitScale(40.0);
    list.SetMarkerRadius(4);
    QImage image(1000, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        CPainterDevice dc(painter, 1.0, 1.0);
        dc.SetViewportOrg(0, 800);
        dc.SetMapMode(EVkMapMode::Anisotropic);
        // With the origin at the image's bottom edge, the negative extent makes y grow upwards.
        dc.SetViewportExt(1, -1);
        dc.SelectBrush({true, 0});
        list.DrawList(&dc);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PaintOnImage)->Arg(500);

} // namespace
