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
#include <iostream>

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
    return ok ? 0 : 1;
}
