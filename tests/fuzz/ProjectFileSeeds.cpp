// Writes a few saved projects into a folder, as the seed corpus of the project-file fuzzer.

#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBImage.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "CDrawingBoard.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>

namespace {

void AppendWall(CDataBase& store, double length)
{
    CDBEinzelquerschnitt single;
    single.section.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 0.0, length)};
    CWandachse axis;
    axis.start = 0;
    axis.end = 1;
    axis.t = 0.25;
    single.section.axes = {axis};
    store.SetObject(-1, &single);
}

// Two walls in a bundle, a load case and a combination, saved with their input only, after
// damage sets indices at the edge of int into the records as they stand.
bool SaveEdgeIndices(const std::filesystem::path& path, const std::function<void(CDataBase&)>& damage)
{
    CDrawingBoard board;
    CDataBase store;
    store.SetDrawingBoard(&board);
    AppendWall(store, 5.0);
    AppendWall(store, 3.0);
    CDBQuerbuendel bundle;
    bundle.entries = {{0, 0.0, 0.0, 0.0}, {1, 4.0, 0.0, 90.0}};
    bundle.storeyHeight = 3.0;
    store.SetObject(-1, &bundle);
    CDBLastfall loadCase;
    CEinwirkung load;
    load.value = 10.0;
    loadCase.bundle.vertical = {load};
    store.SetObject(-1, &loadCase);
    CDBLastkombi combination;
    combination.entries = {{0, 1.35}};
    store.SetObject(-1, &combination);
    damage(store);
    return store.Save(path);
}

template <class T>
T& Last(CDataBase& store, const CClassID& mask)
{
    std::vector<int> indices;
    store.CollectIndices(indices, mask);
    return dynamic_cast<T&>(*store.GetObjectAt(indices.back()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: project_file_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    CDrawingBoard board;
    CDataBase store;
    store.SetDrawingBoard(&board);
    bool ok = store.Save(folder / "new.tvd");

    AppendWall(store, 5.0);
    AppendWall(store, 3.0);
    CDBQuerbuendel bundle;
    bundle.entries = {{0, 0.0, 0.0, 0.0}, {1, 4.0, 0.0, 90.0}};
    bundle.storeyHeight = 3.0;
    bundle.storeyCount = 2;
    store.SetObject(-1, &bundle);
    CDBLastfall loadCase;
    store.SetObject(-1, &loadCase);
    CDBLastkombi combination;
    combination.entries = {{0, 1.35}};
    store.SetObject(-1, &combination);
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    store.SetObject(-1, &protocol);
    CDBImage picture;
    picture.SetBitmap(QImage(4, 3, QImage::Format_Indexed8));
    store.SetObject(-1, &picture);
    store.CalculateAll(true);
    ok = store.Save(folder / "all.tvd") && ok;

    store.ResetUndo(true);
    store.BeginChange();
    store.SetObject(6, nullptr);
    store.EndChange();
    ok = store.Save(folder / "deleted.tvd") && ok;

    constexpr int largest = std::numeric_limits<int>::max();
    // The second wall, placed after the first in the bundle, starts at point 2147483646 and has
    // an opening on axis 2147483646.
    ok = SaveEdgeIndices(folder / "edge-member.tvd", [](CDataBase& store) {
        CQuerschnitt& wall = Last<CDBEinzelquerschnitt>(store, CID_DBEinzelquerschnitt).section;
        wall.axes[0].start = largest - 1;
        CWandoeffnung opening;
        opening.axis = largest - 1;
        opening.a = 1.0;
        opening.b = 1.0;
        opening.h = 2.0;
        opening.ti = 0.1;
        wall.openings = {opening};
    }) && ok;
    // A load on wall 2147483647, a member and a combination entry naming record 2147483647.
    ok = SaveEdgeIndices(folder / "edge-entries.tvd", [](CDataBase& store) {
        Last<CDBLastfall>(store, CID_DBLastfall).bundle.vertical[0].wall = largest;
        Last<CDBQuerbuendel>(store, CID_DBQuerbuendel).entries[1].ordinal = largest;
        Last<CDBLastkombi>(store, CID_DBLastkombi).entries[0].ordinal = largest;
    }) && ok;

    // Values that no table stores. Loads of types 2147483646 and 2147483643, stored as calculated.
    ok = SaveEdgeIndices(folder / "edge-load-types.tvd", [](CDataBase& store) {
        CStabbuendel& bar = Last<CDBLastfall>(store, CID_DBLastfall).bundle;
        bar.vertical[0].type = largest - 1;
        CEinwirkung horizontal;
        horizontal.type = largest - 4;
        bar.horizontal = {horizontal};
        bar.calculated = 1;
    }) && ok;
    // A protocol whose chapters count 2147483647 and -2147483648 children in turn.
    ok = SaveEdgeIndices(folder / "edge-chapter-counts.tvd", [](CDataBase& store) {
        CDBAusgabe protocol;
        protocol.BuildDefaultOutline(store);
        int chapter = 0;
        for (CPrintDocPoint& entry : protocol.Outline) {
            if (entry.Level == 0)
                entry.ChildCount = chapter++ % 2 == 0 ? largest : std::numeric_limits<int>::min();
        }
        store.SetObject(-1, &protocol);
    }) && ok;
    // A combination stored as calculated whose entry names a second load case of one.
    ok = SaveEdgeIndices(folder / "missing-load-case.tvd", [](CDataBase& store) {
        CDBLastkombi& combination = Last<CDBLastkombi>(store, CID_DBLastkombi);
        combination.entries[0].ordinal = 1;
        combination.needsPrepare = 0;
        combination.bundle.calculated = 1;
    }) && ok;
    return ok ? 0 : 1;
}
