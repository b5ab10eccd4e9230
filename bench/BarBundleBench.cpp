// A load-case calculation of the bar: building the sections, internal forces with warping
// torsion and the wall stresses at every section end, for 10 to 200 storeys and minimum
// divisions from 10 to 100.

#include "AnalysisOwner.h"
#include "CQuerschnitt.h"
#include "CStabbuendel.h"
#include "ProjectContext.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

class CBenchProject final : public CProjectContext, public CAnalysisOwner
{
public:
    CBenchProject(int storeys, int division) : m_division(division)
    {
        // A channel core over the lower half, a closed box over the upper half.
        AddBundle({{3, 0, 0, 0}, {0, 0, 0, 6}, {0, 6, 3, 6}}, storeys / 2);
        AddBundle({{0, 0, 3, 0}, {3, 0, 3, 6}, {3, 6, 0, 6}, {0, 6, 0, 0}}, storeys - storeys / 2);
    }

    double GetShearModulus() const override { return 9.874e6; }
    double GetElasticModulus() const override { return 3e7; }
    double GetUnitWeight() const override { return 25.0; }
    int GetMinimumDivision() const override { return m_division; }
    std::vector<StcBundleData> CollectBundles() const override { return m_bundles; }
    bool GetBundleAt(int index, StcBundleData& bundle) const override
    {
        if (index < 0 || index >= static_cast<int>(m_bundles.size()))
            return false;
        bundle = m_bundles[index];
        return true;
    }
    std::string GetName() const override { return "LF 1"; }
    const CProjectContext* GetProject() const override { return this; }

private:
    struct StcWallEnds
    {
        double y0, z0, y1, z1;
    };

    void AddBundle(const std::vector<StcWallEnds>& walls, int storeys)
    {
        CQuerschnitt& section = m_sections.emplace_back();
        section.Init(this);
        for (const StcWallEnds& w : walls) {
            int ends[2];
            const double yz[2][2] = {{w.y0, w.z0}, {w.y1, w.z1}};
            for (int e = 0; e < 2; ++e) {
                ends[e] = -1;
                for (int i = 0; i < static_cast<int>(section.points.size()); ++i)
                    if (section.points[i].y == yz[e][0] && section.points[i].z == yz[e][1])
                        ends[e] = i;
                if (ends[e] < 0) {
                    section.points.emplace_back(static_cast<int>(section.points.size()) + 1, yz[e][0], yz[e][1]);
                    ends[e] = static_cast<int>(section.points.size()) - 1;
                }
            }
            CWandachse axis;
            axis.start = ends[0];
            axis.end = ends[1];
            axis.t = 0.3;
            section.axes.push_back(axis);
        }
        section.Calculate(this);
        m_bundles.push_back({static_cast<int>(m_bundles.size()), 3.0, storeys, false, &section});
    }

    int m_division;
    std::deque<CQuerschnitt> m_sections;
    std::vector<StcBundleData> m_bundles;
};

void LoadCaseCalculation(benchmark::State& state)
{
    const int storeys = static_cast<int>(state.range(0));
    CBenchProject project(storeys, static_cast<int>(state.range(1)));
    CStabbuendel bar;
    const double H = 3.0 * storeys;
    CEinwirkung wind;
    wind.type = 4; // qy over the whole height, off the shear centre
    wind.qa = 1.0;
    wind.qe = 3.0;
    wind.z = 5.0;
    bar.horizontal.push_back(wind);
    CEinwirkung top;
    top.type = 1; // Fz at the top
    top.value = 50.0;
    top.x = H;
    top.y = 4.0;
    bar.horizontal.push_back(top);
    CEinwirkung torque;
    torque.type = 1; // Mx at every storey
    torque.value = 5.0;
    torque.storeyFrom = 0;
    torque.storeyTo = storeys - 1;
    bar.vertical.push_back(torque);
    bar.SetLoadFactor(true, 1.35, false);
    for (auto _ : state) {
        const bool ok = bar.Calculate(&project);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["sections"] = static_cast<double>(bar.sections.size());
}

BENCHMARK(LoadCaseCalculation)->ArgsProduct({{10, 50, 100, 200}, {10, 50, 100}})->Unit(benchmark::kMicrosecond);

} // namespace
