// A load-case calculation of the bar: building the sections, internal forces with warping
// torsion and the wall stresses at every section end, for 10 to 200 storeys and minimum
// divisions from 10 to 100; and "Alles berechnen" of a whole building.

#include "BenchBuilding.h"

#include "AnalysisOwner.h"
#include "CQuerschnitt.h"
#include "CStabbuendel.h"
#include "ProjectContext.h"

#include "database/CDBLastkombi.h"
#include "database/CDataBase.h"
#include "tests/analysis/SectionBuilder.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>

namespace {

class CBenchProject final : public CProjectContext, public CAnalysisOwner
{
public:
    CBenchProject(int storeys, int division) : m_division(division)
    {
        // A channel core over the lower half, a closed box over the upper half.
        CSectionBuilder channel;
        channel.Wall(3, 0, 0, 0, 0.3);
        channel.Wall(0, 0, 0, 6, 0.3);
        channel.Wall(0, 6, 3, 6, 0.3);
        AddBundle(channel.section, storeys / 2);
        CSectionBuilder box;
        box.Ring({{0, 0}, {3, 0}, {3, 6}, {0, 6}}, 0.3);
        AddBundle(box.section, storeys - storeys / 2);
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
    // A bundle of the calculated walls over its storeys.
    void AddBundle(const CQuerschnitt& walls, int storeys)
    {
        CQuerschnitt& section = m_sections.emplace_back(walls);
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

// "Alles berechnen" of a 60-storey building: three bundles of 20 storeys, 20 load cases and
// 5 combinations.
void CalculateEverything(benchmark::State& state)
{
    CDataBase store;
    BuildBuilding(store, 20, 20, 5);
    store.CalculateAll(true);
    std::vector<int> results;
    store.CollectIndices(results, CID_DBLastkombi);
    int calculated = 0;
    for (const int index : results)
        calculated += static_cast<const CDBLastkombi*>(store.GetObjectAt(index))->IsCalculated() ? 1 : 0;
    if (calculated != 5)
        state.SkipWithError("the building does not calculate");
    for (auto _ : state)
        store.CalculateAll(true);
}

BENCHMARK(CalculateEverything)->Unit(benchmark::kMillisecond);

} // namespace
