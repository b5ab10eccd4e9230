// Calculation of a cross-section for growing numbers of walls (an open zigzag chain with side
// branches) and of cells (a row of boxes sharing their walls, and a square grid of boxes), and
// drawing a calculated section for growing numbers of wall points, again and for the first time.
// Each calculation reports its minor page faults: memory that the calculations give back and
// take anew shows there.

#include "BenchBuilding.h"

#include "CGeoDrawing.h"
#include "CQuerschnitt.h"
#include "Messages.h"
#include "MinorFaults.h"
#include "tests/analysis/SectionBuilder.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

// Every wall's thickness.
constexpr double WallThickness = 0.25;

void Calculate(benchmark::State& state, const CQuerschnitt& section, int count)
{
    CQuerschnitt q = section;
    const CMinorFaultCounter faults;
    for (auto _ : state)
        benchmark::DoNotOptimize(q.Calculate(nullptr));
    faults.Report(state);
    if (!q.valid)
        state.SkipWithError("the cross-section does not calculate");
    state.SetComplexityN(count);
}

// An open section of the given number of walls: a zigzag chain along y whose every fourth node
// carries a side branch downwards.
void BM_OpenSection(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    CQuerschnitt q;
    auto addPoint = [&q](double y, double z) {
        q.points.emplace_back(static_cast<int>(q.points.size()) + 1, y, z);
        return static_cast<int>(q.points.size()) - 1;
    };
    int previous = addPoint(0.0, 0.0);
    for (int node = 1; static_cast<int>(q.axes.size()) < walls; ++node) {
        const int current = addPoint(2.0 * node, (node % 2) * 1.5);
        q.axes.push_back(Axis(previous, current, WallThickness));
        if (node % 4 == 0 && static_cast<int>(q.axes.size()) < walls)
            q.axes.push_back(Axis(current, addPoint(2.0 * node, -2.0), WallThickness));
        previous = current;
    }
    Calculate(state, q, walls);
}
// 800 walls calculated again and again, as the program calculates a record's section anew, in
// one run of a fixed length that comes first: the heap is that of a fresh program, with no
// memory freed by earlier runs for the calculations to fall into.
BENCHMARK(BM_OpenSection)->Arg(800)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSection)->Arg(200)->Arg(800)->Arg(3200)->Arg(12800)->Unit(benchmark::kMillisecond)->Complexity();

// A row of boxes 3 x 4 that share their walls.
void BM_CellRow(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    CQuerschnitt q;
    // Bottom points 0..n, top points n+1..2n+1; rungs between them close one cell each.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i <= cells; ++i)
            q.points.emplace_back(0, 3.0 * i, 4.0 * row);
    }
    for (int i = 0; i < cells; ++i) {
        q.axes.push_back(Axis(i, i + 1, WallThickness));
        q.axes.push_back(Axis(cells + 1 + i, cells + 2 + i, WallThickness));
    }
    for (int i = 0; i <= cells; ++i)
        q.axes.push_back(Axis(i, cells + 1 + i, WallThickness));
    Calculate(state, q, cells);
}
BENCHMARK(BM_CellRow)->DenseRange(5, 20, 5)->Arg(50)->Unit(benchmark::kMillisecond)->Complexity();

// A square grid of n x n boxes 3 x 3.
void BM_CellGrid(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CQuerschnitt q;
    auto point = [n](int i, int j) { return i * (n + 1) + j; };
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j)
            q.points.emplace_back(point(i, j) + 1, 3.0 * j, 3.0 * i);
    }
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j < n; ++j) {
            q.axes.push_back(Axis(point(i, j), point(i, j + 1), WallThickness));
            q.axes.push_back(Axis(point(j, i), point(j + 1, i), WallThickness));
        }
    }
    Calculate(state, q, n * n);
}
BENCHMARK(BM_CellGrid)->Arg(10)->Unit(benchmark::kMillisecond);

// The calculated zigzag section of the given number of wall points (see ZigzagWalls); empty
// with the benchmark skipped when it does not calculate.
CQuerschnitt CalculatedZigzag(benchmark::State& state, int points)
{
    CQuerschnitt q = ZigzagWalls(points).section;
    if (!q.Calculate(nullptr)) {
        state.SkipWithError("the cross-section does not calculate");
        return {};
    }
    return q;
}

// Drawing a calculated open section of the given number of wall points into a drawing that
// drew it before, followed by the centroid and principal axes.
void BM_DrawSection(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    CQuerschnitt q = CalculatedZigzag(state, points);
    CGeoDrawing drawing;
    for (auto _ : state) {
        drawing.Clear();
        q.Draw(&drawing);
    }
    state.SetItemsProcessed(state.iterations() * points);
    state.SetComplexityN(points);
}
BENCHMARK(BM_DrawSection)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

// The first drawing of that section into a drawing that held only a small one, with the
// memory freed before given back to the system, as when the program shows the section.
void BM_FirstDrawSection(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    CQuerschnitt q = CalculatedZigzag(state, points);
    CQuerschnitt small = CalculatedZigzag(state, 10);
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = std::make_unique<CGeoDrawing>();
        small.Draw(drawing.get());
        malloc_trim(0);
        state.ResumeTiming();
        drawing->Clear();
        q.Draw(drawing.get());
        state.PauseTiming();
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * points);
    state.SetComplexityN(points);
}
BENCHMARK(BM_FirstDrawSection)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
