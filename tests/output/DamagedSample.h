#pragma once
// Sound sample projects that a test damages in one stored value and saves again, then opens,
// calculates and prints as the program does:
// - The building, saved with its input only, as typed: an angle of two walls "Winkel" (points
//   0-2, axes 0-1) and a lift core "Aufzugskern", a box of four walls with a door in its first
//   wall, in one bundle "EG-5.OG" of six storeys of 3 m, the angle first: the core's points begin
//   at 3, its axes at 2 and its opening at 0 in the combined section. A load case "Wind" (wind
//   along y and a point load on the core's first wall, combined axis 2), a combination "LK 1"
//   of it and the output protocol "AP 1" of them all.
// - The every-class sample (tests/database/data/all-classes.tvd): the wall "TQ 1" stored as
//   calculated, the bundle "QB 1" of it and of a deleted section (its second entry, at y = 2 and
//   turned by 90 degrees, names no section), the load case "LF 1", the combination "LK 1" and
//   the output protocol "AP 1".

#include "PdfText.h"
#include "RecordingMessages.h"

#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"
#include "output/PagePrinting.h"

#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "database/CDrawingBoard.h"
#include "geometry/BinaryFile.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

template <class T>
T& Record(CDataBase& store, const std::string& name)
{
    for (int i = 0; i < store.GetSlotCount(); ++i) {
        if (auto* record = dynamic_cast<T*>(store.GetObjectAt(i)); record && record->GetName() == name)
            return *record;
    }
    throw std::invalid_argument(name);
}

inline CQuerschnitt& SectionOf(CDataBase& store, const std::string& name)
{
    return Record<CDBEinzelquerschnitt>(store, name).section;
}

template <class T>
bool Append(CDataBase& store, T record, const std::string& name)
{
    record.SetName(name);
    return store.SetObject(-1, &record);
}

// A door 1 m wide and 2 m high, 0.75 m from the start of its wall, closed by 0.1 m.
inline CWandoeffnung Door(int axis)
{
    CWandoeffnung door;
    door.axis = axis;
    door.a = 0.75;
    door.b = 1.0;
    door.h = 2.0;
    door.ti = 0.1;
    return door;
}

inline void FillBuilding(CDataBase& store)
{
    CSectionBuilder angle;
    angle.Wall(-6.0, 4.0, -6.0, 0.0, 0.25);
    angle.Wall(-6.0, 0.0, -2.0, 0.0, 0.25);
    CSectionBuilder core;
    core.Ring({{0.0, 0.0}, {2.5, 0.0}, {2.5, 2.5}, {0.0, 2.5}}, 0.25);
    core.section.openings = {Door(0)};
    CDBEinzelquerschnitt single;
    single.section = angle.section;
    ASSERT_TRUE(Append(store, single, "Winkel"));
    single.section = core.section;
    ASSERT_TRUE(Append(store, single, "Aufzugskern"));
    CDBQuerbuendel bundle;
    bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0), CIndexEinzelquerschnitt(1, 0.0, 0.0, 0.0)};
    bundle.storeyHeight = 3.0;
    bundle.storeyCount = 6;
    ASSERT_TRUE(Append(store, bundle, "EG-5.OG"));
    CDBLastfall wind;
    wind.bundle.horizontal = {HorizontalPoint(0, 100.0, 18.0)};
    wind.bundle.vertical = {Vertical(0, 500.0, 0, 5, 2, 1.0)};
    ASSERT_TRUE(Append(store, wind, "Wind"));
    CDBLastkombi combination;
    combination.entries = {CIndexLastfall(0, 1.35)};
    ASSERT_TRUE(Append(store, combination, "LK 1"));
    CDBAusgabe protocol;
    protocol.BuildDefaultOutline(store);
    ASSERT_TRUE(Append(store, protocol, "AP 1"));
}

enum class ESample
{
    Building,
    EveryClass
};

// A store with a drawing board of its own, as the program has one to open a project into.
struct StcProject
{
    StcProject() { store.SetDrawingBoard(&board); }

    CDrawingBoard board;
    CDataBase store;
};

class CDamagedSampleTest : public ::testing::Test
{
protected:
    // Opens the sample with its damage into the store, as the program opens a project file
    // ("damaged.tvd"); false when the file is refused. The damage goes into the records as they
    // stand, so that what was stored as calculated stays so.
    bool OpenDamaged(ESample sample, const std::function<void(CDataBase&)>& damage, CDataBase& store)
    {
        const std::filesystem::path path = dir.filePath("damaged.tvd").toStdString();
        {
            const CRecordingMessages silent;
            StcProject project;
            if (sample == ESample::Building) {
                FillBuilding(project.store);
            } else {
                std::vector<std::uint8_t> bytes;
                EXPECT_TRUE(ReadWholeFile(TARVEL_SOURCE_DIR "/tests/database/data/all-classes.tvd", bytes));
                EXPECT_TRUE(project.store.LoadFromBytes(bytes, "all-classes.tvd"));
            }
            damage(project.store);
            EXPECT_TRUE(project.store.Save(path));
        }
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes));
        return store.LoadFromBytes(bytes, path.filename().string());
    }

    // The text of the printed protocol of every chapter of the store.
    QString PrintedProtocol(CDataBase& store)
    {
        CDBAusgabe protocol;
        protocol.BuildDefaultOutline(store);
        for (CPrintDocPoint& entry : protocol.Outline)
            entry.SetPrint(1);
        CPrintDoc doc;
        CDocumentComposition(protocol, store, doc).ComposeDocument();
        const QString path = dir.filePath("protocol.pdf");
        EXPECT_TRUE(WritePagesToPdf(doc, path));
        return PdfPageText(path);
    }

    QTemporaryDir dir;
};
