// Calculation of a cross-section for growing numbers of walls (an open zigzag chain) and of
// cells (a row of boxes sharing their walls).

#include "CQuerschnitt.h"
#include "Messages.h"

#include <benchmark/benchmark.h>

namespace {

CWandachse Axis(int start, int end)
{
    CWandachse a;
    a.start = start;
    a.end = end;
    a.t = 0.25;
    return a;
}

void BM_OpenWalls(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    CQuerschnitt q;
    for (int i = 0; i <= walls; ++i)
        q.points.emplace_back(i + 1, 2.0 * i, (i % 2) * 1.5);
    for (int i = 0; i < walls; ++i)
        q.axes.push_back(Axis(i, i + 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(q.Calculate(nullptr));
    state.SetComplexityN(walls);
}
BENCHMARK(BM_OpenWalls)->RangeMultiplier(10)->Range(10, 1000)->Complexity();

void BM_Cells(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    CQuerschnitt q;
    // Bottom points 0..n, top points n+1..2n+1; rungs between them close one cell each.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i <= cells; ++i)
            q.points.emplace_back(0, 3.0 * i, 4.0 * row);
    }
    for (int i = 0; i < cells; ++i) {
        q.axes.push_back(Axis(i, i + 1));
        q.axes.push_back(Axis(cells + 1 + i, cells + 2 + i));
    }
    for (int i = 0; i <= cells; ++i)
        q.axes.push_back(Axis(i, cells + 1 + i));
    for (auto _ : state)
        benchmark::DoNotOptimize(q.Calculate(nullptr));
    state.SetComplexityN(cells);
}
BENCHMARK(BM_Cells)->DenseRange(1, 20, 1)->Complexity();

} // namespace
