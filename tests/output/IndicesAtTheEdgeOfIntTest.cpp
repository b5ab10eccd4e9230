// Project files with one stored index at the edge of int, each opened, calculated ("Alles
// berechnen") and its whole protocol composed and printed: no message and no printed table shows
// a wrapped, negative number, and where a message names the index, or a printed table shows it,
// it stands as its true 1-based number. (The sanitizer build aborts on a signed overflow.)
//
// Each file is a sound sample with one index set and saved again:
// - The building, saved with its input only, as typed: an angle of two walls "Winkel" (points
//   0-2, axes 0-1) and a lift core "Aufzugskern", a box of four walls with a door in its first
//   wall, in one bundle "EG-5.OG" of six storeys of 3 m, the angle first: the core's points begin
//   at 3, its axes at 2 and its opening at 0 in the combined section. A load case "Wind" (wind
//   along y and a point load on the core's first wall, combined axis 2) and a combination.
// - The every-class sample (tests/database/data/all-classes.tvd): the wall "TQ 1" stored as
//   calculated, the bundle "QB 1" of it and of a deleted section (its second entry, at y = 2 and
//   turned by 90 degrees, names no section), the load case "LF 1" and the combination "LK 1".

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
#include "geometry/StringTable.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/SectionBuilder.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

template <class T>
T& Record(CDataBase& store, const std::string& name)
{
    for (int i = 0; i < store.GetSlotCount(); ++i) {
        if (auto* record = dynamic_cast<T*>(store.GetObjectAt(i)); record && record->GetName() == name)
            return *record;
    }
    throw std::invalid_argument(name);
}

CQuerschnitt& SectionOf(CDataBase& store, const std::string& name)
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
CWandoeffnung Door(int axis)
{
    CWandoeffnung door;
    door.axis = axis;
    door.a = 0.75;
    door.b = 1.0;
    door.h = 2.0;
    door.ti = 0.1;
    return door;
}

// The door's row of the printed table of openings, with the number of its wall axis.
std::string DoorRow(const std::string& axisNumber)
{
    return R"(^\s*1\s+)" + axisNumber + R"(\s+0\.100\s+0\.750\s+1\.000\s+2\.000\s+0\.000\s*$)";
}

void FillBuilding(CDataBase& store)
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
}

enum class ESample
{
    Building,
    EveryClass
};

struct StcCase
{
    const char* what;
    ESample sample;
    std::function<void(CDataBase&)> damage;
    std::vector<std::string> messages; // among the messages shown
    std::string printed;               // a line of the printed protocol
};

class IndicesAtTheEdgeOfIntTest : public ::testing::Test
{
protected:
    // The sample with its damage, as a project file.
    std::vector<std::uint8_t> DamagedFile(const StcCase& c)
    {
        const CRecordingMessages silent;
        CDrawingBoard board;
        CDataBase store;
        store.SetDrawingBoard(&board);
        if (c.sample == ESample::Building) {
            FillBuilding(store);
        } else {
            std::vector<std::uint8_t> sample;
            EXPECT_TRUE(ReadWholeFile(TARVEL_SOURCE_DIR "/tests/database/data/all-classes.tvd", sample));
            EXPECT_TRUE(store.LoadFromBytes(sample, "all-classes.tvd"));
        }
        // Into the record as it stands, so that what was stored as calculated stays so.
        c.damage(store);
        const std::filesystem::path path = dir.filePath("damaged.tvd").toStdString();
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(store.Save(path));
        EXPECT_TRUE(ReadWholeFile(path, bytes));
        return bytes;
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

TEST_F(IndicesAtTheEdgeOfIntTest, AFileOpensCalculatesAndPrintsWithTheTrueNumbersOfItsIndices)
{
    const StcCase cases[] = {
        {"the sound building", ESample::Building, [](CDataBase&) {}, {}, DoorRow("1")},
        // The door on combined axis 2147483646 + 2 would leave int: the bundle leaves the core
        // out and names the axis 2147483649 of its opening 1.
        {"the lift core's first opening on axis 2147483646", ESample::Building,
         [](CDataBase& store) { SectionOf(store, "Aufzugskern").openings[0].axis = kLargest - 1; },
         {FormatText(2016, "Aufzugskern", 2147483647LL, 1), FormatText(2016, "EG-5.OG", 2147483649LL, 1)},
         DoorRow("2147483647")},
        // The core's first axis, combined axis 3, would start at point 2147483646 + 3.
        {"the lift core's first wall axis starting at point 2147483646", ESample::Building,
         [](CDataBase& store) { SectionOf(store, "Aufzugskern").axes[0].start = kLargest - 1; },
         {FormatText(2015, "Aufzugskern", GetText(2053), 1), FormatText(2015, "EG-5.OG", GetText(2053), 3)},
         R"(^\s*1\s+2147483647\s+2\s+0\.250\s+0\.000\s+0\.000\s*$)"},
        // Storeys 1 to 6, wall 2147483648, a = 1.
        {"a wall load of the building on wall 2147483647", ESample::Building,
         [](CDataBase& store) { Record<CDBLastfall>(store, "Wind").bundle.vertical[0].wall = kLargest; },
         {FormatText(2031, "Wind", 1, 2147483648LL)}, R"(^\s*1\s+.*\s1\s+6\s+2147483648\s+1\.000\s*$)"},
        // A load type is no index, but its row in the table of the components it uses is the
        // type + 1: a type beyond every row uses none, and the load case names the load.
        {"a wall load of the building of type 2147483647", ESample::Building,
         [](CDataBase& store) { Record<CDBLastfall>(store, "Wind").bundle.vertical[0].type = kLargest; },
         {FormatText(2060, "Wind", GetText(2055), 1)}, R"(^\s*1\s*$)"},
        // Stored as calculated, the wall is checked as the file opens.
        {"an opening on axis 2147483647", ESample::EveryClass,
         [](CDataBase& store) { SectionOf(store, "TQ 1").openings = {Door(kLargest)}; },
         {FormatText(2016, "TQ 1", 2147483648LL, 1)}, DoorRow("2147483648")},
        // The first point is then on no axis, which the check names first.
        {"an axis starting at point 2147483647", ESample::EveryClass,
         [](CDataBase& store) { SectionOf(store, "TQ 1").axes[0].start = kLargest; },
         {FormatText(2020, "TQ 1", 1)}, R"(^\s*1\s+2147483648\s+2\s+0\.250\s+0\.000\s+0\.000\s*$)"},
        // The load case fails on its bundle before its loads are placed; the table shows the load.
        {"a load on wall 2147483647", ESample::EveryClass,
         [](CDataBase& store) {
             Record<CDBLastfall>(store, "LF 1").bundle.vertical = {Vertical(0, 10.0, 0, 0, kLargest, 1.0)};
         },
         {}, R"(^\s*1\s+.*\s1\s+1\s+2147483648\s+1\.000\s*$)"},
        {"a combination entry naming record 2147483647", ESample::EveryClass,
         [](CDataBase& store) { Record<CDBLastkombi>(store, "LK 1").entries[0].ordinal = kLargest; },
         {FormatText(2035, "LK 1", 2147483648LL)}, R"(^\s*1\s+2147483648\s+1\.500\s*$)"},
        {"a bundle member naming record 2147483647", ESample::EveryClass,
         [](CDataBase& store) { Record<CDBQuerbuendel>(store, "QB 1").entries[1].ordinal = kLargest; },
         {FormatText(2028, "QB 1", 2147483648LL)}, R"(^\s*2\s+2147483648\s+2\.000\s+0\.000\s+90\.000\s*$)"},
    };
    // A whole number with a minus sign: no index, and no decimal, which always has its point.
    const QRegularExpression negativeWhole(QStringLiteral(R"((?<![\w.])-\d+(?![\d.]))"));
    for (const StcCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = DamagedFile(c);
        CRecordingMessages messages;
        CDrawingBoard board;
        CDataBase store;
        store.SetDrawingBoard(&board);
        ASSERT_TRUE(store.LoadFromBytes(bytes, "damaged.tvd"));
        store.CalculateAll(true);
        const QString text = PrintedProtocol(store);
        ASSERT_FALSE(text.isEmpty());

        const std::vector<std::string> shown = messages.Texts();
        for (const std::string& message : shown)
            EXPECT_FALSE(QString::fromStdString(message).contains(negativeWhole)) << message;
        for (const std::string& expected : c.messages)
            EXPECT_THAT(shown, testing::Contains(expected));
        if (c.messages.empty() && c.sample == ESample::Building) {
            EXPECT_THAT(shown, testing::IsEmpty());
        }
        const QRegularExpressionMatch wrapped = negativeWhole.match(text);
        EXPECT_FALSE(wrapped.hasMatch()) << wrapped.captured().toStdString();
        EXPECT_TRUE(HasLine(text, QString::fromStdString(c.printed))) << c.printed << "\n" << text.toStdString();
    }
}

} // namespace
