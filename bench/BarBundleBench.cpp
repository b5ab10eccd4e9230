// A load-case calculation of the bar: building the sections, internal forces with warping
// torsion and the wall stresses at every section end, for 10 to 200 storeys and minimum
// divisions from 10 to 100; and "Alles berechnen" of a whole building.

#include "AnalysisOwner.h"
#include "CQuerschnitt.h"
#include "CStabbuendel.h"
#include "ProjectContext.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "tests/analysis/BarTestHelpers.h"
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

// "Alles berechnen" of a 60-storey building, built through the store as the program builds
// it: a three-cell core and a wall typed as single cross-sections, three bundles of 20 storeys
// of the core with four walls, 20 load cases and 5 combinations.
class CBuilding
{
public:
    CBuilding()
    {
        store.New();
        // The core: a box 9 x 6 split into three cells by two inner walls.
        CSectionBuilder core;
        core.Ring({{0, 0}, {3, 0}, {6, 0}, {9, 0}, {9, 6}, {6, 6}, {3, 6}, {0, 6}}, 0.3);
        core.Wall(3, 0, 3, 6, 0.25);
        core.Wall(6, 0, 6, 6, 0.25);
        AddSection("Kern", core);
        CSectionBuilder wall;
        wall.Wall(0, 0, 5, 0, 0.25);
        AddSection("Wand", wall);

        for (int b = 0; b < 3; ++b) {
            CDBQuerbuendel bundle;
            bundle.SetName("QB " + std::to_string(b + 1));
            bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0), CIndexEinzelquerschnitt(1, -12.0, -8.0, 0.0),
                              CIndexEinzelquerschnitt(1, 16.0, -8.0, 0.0), CIndexEinzelquerschnitt(1, -10.0, 10.0, 90.0),
                              CIndexEinzelquerschnitt(1, 19.0, 10.0, 90.0)};
            bundle.storeyHeight = 3.0;
            bundle.storeyCount = 20;
            bundle.needsPrepare = 1;
            store.SetObject(-1, &bundle);
        }

        // Wind in y and z off the shear centre, forces at the top, storey torques, vertical
        // loads on the core and the walls; every other load case with its self-weight.
        for (int k = 0; k < 20; ++k) {
            CDBLastfall loadCase;
            loadCase.SetName("LF " + std::to_string(k + 1));
            loadCase.selfWeight = k % 2;
            loadCase.factor = 1.0 + 0.05 * k;
            CStabbuendel& bar = loadCase.bundle;
            bar.horizontal.push_back(HorizontalLine(k % 2 == 0 ? 4 : 5, 1.0 + k, 3.0 + k, 0.0, 0.0, 2.0 + 0.1 * k));
            bar.horizontal.push_back(HorizontalLine(k % 2 == 0 ? 5 : 4, 0.5, 0.5, 30.0, 20.0, -1.0));
            bar.horizontal.push_back(HorizontalPoint(0, 10.0 * k, 180.0, 0.0, 4.0));
            bar.horizontal.push_back(HorizontalPoint(1, 5.0 + k, 90.0, 7.0, 0.0));
            bar.vertical.push_back(Vertical(1, 2.0 + k, 0, 59, -1));
            bar.vertical.push_back(Vertical(0, -100.0, 0, 59, k % 10));
            store.SetObject(-1, &loadCase);
        }
        for (int c = 0; c < 5; ++c) {
            CDBLastkombi combination;
            combination.SetName("LK " + std::to_string(c + 1));
            for (int k = 0; k < 4; ++k)
                combination.entries.push_back(CIndexLastfall(4 * c + k, 1.35 - 0.1 * k));
            combination.needsPrepare = 1;
            store.SetObject(-1, &combination);
        }
    }

    CDataBase store;

private:
    // A single cross-section of the builder's walls.
    void AddSection(const std::string& name, const CSectionBuilder& walls)
    {
        CDBEinzelquerschnitt record;
        record.SetName(name);
        record.section.points = walls.section.points;
        record.section.axes = walls.section.axes;
        store.SetObject(-1, &record);
    }
};

void CalculateEverything(benchmark::State& state)
{
    CBuilding building;
    building.store.CalculateAll(true);
    std::vector<int> results;
    building.store.CollectIndices(results, CID_DBLastkombi);
    int calculated = 0;
    for (const int index : results)
        calculated += static_cast<const CDBLastkombi*>(building.store.GetObjectAt(index))->IsCalculated() ? 1 : 0;
    if (calculated != 5)
        state.SkipWithError("the building does not calculate");
    for (auto _ : state)
        building.store.CalculateAll(true);
}

BENCHMARK(CalculateEverything)->Unit(benchmark::kMillisecond);

} // namespace
