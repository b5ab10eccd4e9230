// Opening a calculated project through the project file: a single cross-section of 2000 wall
// points, one bundle of it over 100 storeys and 50 load cases (or none, which leaves the load
// to the cross-sections), all stored as calculated, so that the load calculates every record
// again.

#include "MinorFaults.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int WallPoints = 2000;
constexpr int Storeys = 100;
constexpr double StoreyHeight = 3.0;

// An open chain of walls 0.25 m thick that meanders along y in steps of 1 m, up 2 m and back
// down, with a door in every tenth wall.
CQuerschnitt MeanderSection()
{
    CSectionBuilder builder;
    const auto corner = [](int i) { return std::pair(static_cast<double>((i + 1) / 2), i / 2 % 2 == 0 ? 0.0 : 2.0); };
    for (int i = 0; i + 1 < WallPoints; ++i) {
        const auto [y1, z1] = corner(i);
        const auto [y2, z2] = corner(i + 1);
        const int wall = builder.Wall(y1, z1, y2, z2, 0.25);
        if (i % 10 == 0)
            builder.Opening(wall, 0.2, 0.6, 0.05);
    }
    return builder.section;
}

// The project with its load cases, calculated and saved into the folder.
void SaveProject(const std::filesystem::path& path, int loadCases)
{
    CDataBase store;
    CDBEinzelquerschnitt single;
    single.SetName("TQ 1");
    single.section = MeanderSection();
    store.SetObject(-1, &single);

    CDBQuerbuendel bundle;
    bundle.SetName("QB 1");
    bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0)};
    bundle.storeyHeight = StoreyHeight;
    bundle.storeyCount = Storeys;
    bundle.needsPrepare = 1;
    store.SetObject(-1, &bundle);

    const double height = StoreyHeight * Storeys;
    for (int k = 0; k < loadCases; ++k) {
        CDBLastfall loadCase;
        loadCase.SetName("LF " + std::to_string(k + 1));
        loadCase.selfWeight = k % 2;
        CStabbuendel& bar = loadCase.bundle;
        bar.horizontal.push_back(HorizontalLine(k % 2 == 0 ? 4 : 5, 1.0 + k, 3.0 + k, 0.0, 0.0, 2.0));
        bar.horizontal.push_back(HorizontalPoint(0, 10.0 * k, height, 0.0, 1.0));
        bar.vertical.push_back(Vertical(0, -100.0, 0, Storeys - 1, k % 10));
        store.SetObject(-1, &loadCase);
    }
    store.CalculateAll(true);
    store.Save(path);
}

// Whether every record of the project came back calculated.
bool IsCalculated(const CDataBase& store, int loadCaseCount)
{
    std::vector<int> loadCases;
    bool calculated = store.CollectIndices(loadCases, CID_DBLastfall) == loadCaseCount;
    for (const int index : loadCases)
        calculated = calculated && static_cast<const CDBLastfall*>(store.GetObjectAt(index))->IsCalculated();
    const auto* single = static_cast<const CDBEinzelquerschnitt*>(store.GetObjectAt(CDataBase::FirstUserIndex));
    const auto* bundle = static_cast<const CDBQuerbuendel*>(store.GetObjectAt(CDataBase::FirstUserIndex + 1));
    return calculated && single->section.valid != 0 && bundle->section.valid != 0 && bundle->GetTEw().has_value();
}

void BM_LoadCalculatedProject(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::filesystem::path path = folder.filePath("bench.tvd").toStdString();
    const int loadCases = static_cast<int>(state.range(0));
    SaveProject(path, loadCases);
    CDataBase store;
    const CMinorFaultCounter faults;
    for (auto _ : state) {
        if (!store.Load(path)) {
            state.SkipWithError("the project does not load");
            return;
        }
    }
    faults.Report(state);
    if (!IsCalculated(store, loadCases))
        state.SkipWithError("the project does not come back calculated");
}
BENCHMARK(BM_LoadCalculatedProject)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
