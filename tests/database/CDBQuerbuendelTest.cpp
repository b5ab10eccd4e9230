#include "CDBEinzelquerschnitt.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "RecordingMessages.h"

#include "geometry/BinaryFile.h"
#include "geometry/StringTable.h"
#include "tests/analysis/SectionBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

CWandoeffnung Opening(int axis, double a, double b)
{
    CWandoeffnung opening;
    opening.axis = axis;
    opening.a = a;
    opening.b = b;
    opening.h = 2.0;
    opening.BrH = 1.0;
    opening.ti = 0.1;
    return opening;
}

// An L of two walls with a door in its first wall: 3 points, 2 axes, 1 opening.
CQuerschnitt MakeL()
{
    CQuerschnitt l;
    l.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 4.0, 0.0), CWandpunkt(3, 4.0, 3.0)};
    l.axes = {Axis(0, 1, 0.3), Axis(1, 2, 0.2)};
    l.openings = {Opening(0, 1.0, 1.0)};
    return l;
}

// One straight wall 5 m long along z.
CQuerschnitt MakeWall()
{
    CQuerschnitt wall;
    wall.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 0.0, 5.0)};
    wall.axes = {Axis(0, 1, 0.25)};
    return wall;
}

int AppendSection(CDataBase& store, const CQuerschnitt& section, const std::string& name)
{
    CDBEinzelquerschnitt single;
    single.SetName(name);
    single.section = section;
    store.SetObject(-1, &single);
    return store.GetSlotCount() - 1;
}

CDBQuerbuendel& AppendBundle(CDataBase& store, std::vector<CIndexEinzelquerschnitt> entries,
                             double storeyHeight = 3.0)
{
    CDBQuerbuendel bundle;
    bundle.SetName("QB 1");
    bundle.entries = std::move(entries);
    bundle.storeyHeight = storeyHeight;
    store.SetObject(-1, &bundle);
    return dynamic_cast<CDBQuerbuendel&>(*store.GetObjectAt(store.GetSlotCount() - 1));
}

// The L at (1, 2) unturned, the wall at (10, 0) turned by 90 degrees and the L again at
// (-2, -1) turned by 180 degrees, compared with the same walls typed as one cross-section.
// Turning (y, z) by al gives (y cos al - z sin al, y sin al + z cos al), then the shift:
//   L, 0 deg:    (0,0) (4,0) (4,3)  ->  (1,2) (5,2) (5,5)
//   wall, 90:    (0,0) (0,5)        ->  (0,0) (-5,0)        ->  (10,0) (5,0)
//   L, 180:      (0,0) (4,0) (4,3)  ->  (0,0) (-4,0) (-4,-3) -> (-2,-1) (-6,-1) (-6,-4)
// Every point carries the position of its entry; axes and openings move past the rows before.
class BundleAssemblyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppendSection(store, MakeL(), "TQ 1");
        AppendSection(store, MakeWall(), "TQ 2");
        typed.points = {CWandpunkt(0, 1.0, 2.0),   CWandpunkt(0, 5.0, 2.0),  CWandpunkt(0, 5.0, 5.0),
                        CWandpunkt(1, 10.0, 0.0),  CWandpunkt(1, 5.0, 0.0),  CWandpunkt(2, -2.0, -1.0),
                        CWandpunkt(2, -6.0, -1.0), CWandpunkt(2, -6.0, -4.0)};
        typed.axes = {Axis(0, 1, 0.3), Axis(1, 2, 0.2), Axis(3, 4, 0.25), Axis(5, 6, 0.3), Axis(6, 7, 0.2)};
        typed.openings = {Opening(0, 1.0, 1.0), Opening(3, 1.0, 1.0)};
    }

    CDBQuerbuendel& Bundle()
    {
        return AppendBundle(store, {{0, 1.0, 2.0, 0.0}, {1, 10.0, 0.0, 90.0}, {0, -2.0, -1.0, 180.0}});
    }

    CDataBase store;
    CQuerschnitt typed;
};

TEST_F(BundleAssemblyTest, MembersArePlacedTurnedThenShifted)
{
    CDBQuerbuendel& bundle = Bundle();
    ASSERT_TRUE(bundle.Prepare());
    EXPECT_EQ(bundle.needsPrepare, 0);
    ASSERT_EQ(bundle.section.points.size(), typed.points.size());
    EXPECT_TRUE(bundle.section == typed);
    for (std::size_t i = 0; i < typed.points.size(); ++i)
        EXPECT_EQ(bundle.section.points[i].number, typed.points[i].number) << i;
    EXPECT_EQ(bundle.section.owner, &bundle);
}

TEST_F(BundleAssemblyTest, CombinedSectionCalculatesLikeTheTypedOne)
{
    CDBQuerbuendel& bundle = Bundle();
    ASSERT_TRUE(bundle.Calculate(true));
    ASSERT_TRUE(typed.Calculate(nullptr));
    const StcQuerschnittswerte& a = bundle.section.values;
    const StcQuerschnittswerte& b = typed.values;
    // Same walls, same numbers: every value agrees to rounding (tolerance 1e-9 relative).
    const double pairs[][2] = {{a.A, b.A},     {a.An, b.An},   {a.ITo, b.ITo}, {a.ITc, b.ITc},
                               {a.yS, b.yS},   {a.zS, b.zS},   {a.Ayy, b.Ayy}, {a.Azz, b.Azz},
                               {a.Ayz, b.Ayz}, {a.Aww2, b.Aww2}, {a.yM, b.yM}, {a.zM, b.zM}};
    for (const auto& p : pairs)
        EXPECT_NEAR(p[0], p[1], 1e-9 * (1.0 + std::abs(p[1])));
    EXPECT_EQ(bundle.section.parts.size(), typed.parts.size());
    EXPECT_EQ(bundle.section.valid, 1u);
}

// The third member, the L again, begins at point 5, axis 3 and opening 1 of the combined
// section. An index of the L that moves there to at most the largest int is placed; one beyond
// leaves the member out, and the bundle's check names it as the combined section's check names a
// wall axis or opening that does not exist, numbered as the combined section would number it.
TEST_F(BundleAssemblyTest, AMemberWhoseIndexLeavesIntAtItsPlaceIsLeftOutAndNamed)
{
    constexpr int largest = std::numeric_limits<int>::max();
    struct Case
    {
        const char* what;
        int CWandachse::*end; // the damaged point of the L's second axis, or none for its opening's axis
        int stored;
        std::string message; // empty: the member is placed
    };
    const Case cases[] = {
        {"start point moves to the largest int", &CWandachse::start, largest - 5, ""},
        {"start point one beyond", &CWandachse::start, largest - 4, FormatText(2015, "QB 1", GetText(2053), 5)},
        {"end point at the largest int", &CWandachse::end, largest, FormatText(2015, "QB 1", GetText(2054), 5)},
        {"opening axis moves to the largest int", nullptr, largest - 3, ""},
        // Axis largest - 2 + 3 of the combined section is number 2147483647 + 2.
        {"opening axis one beyond", nullptr, largest - 2, FormatText(2016, "QB 1", 2147483649LL, 2)},
    };
    std::vector<int> singles;
    store.CollectIndices(singles, CID_DBEinzelquerschnitt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDBEinzelquerschnitt damaged(dynamic_cast<const CDBEinzelquerschnitt&>(*store.GetObjectAt(singles[0])));
        damaged.section = MakeL();
        int& index = c.end ? damaged.section.axes[1].*c.end : damaged.section.openings[0].axis;
        index = c.stored;
        ASSERT_TRUE(store.SetObject(singles[0], &damaged));

        CRecordingMessages messages;
        CDBQuerbuendel& bundle = Bundle();
        ASSERT_TRUE(bundle.Prepare());
        EXPECT_EQ(bundle.needsPrepare, 0);
        EXPECT_TRUE(messages.Shown().empty()) << "the preparation leaves the member to the check";
        if (c.message.empty()) {
            ASSERT_EQ(bundle.section.axes.size(), typed.axes.size());
            ASSERT_EQ(bundle.section.openings.size(), typed.openings.size());
            const int moved = c.end ? bundle.section.axes[4].*c.end : bundle.section.openings[1].axis;
            EXPECT_EQ(moved, largest);
            EXPECT_TRUE(bundle.CheckInput());
            EXPECT_TRUE(messages.Shown().empty());
        } else {
            // The L at the origin and the wall: 5 points, 3 axes, 1 opening.
            EXPECT_EQ(bundle.section.points.size(), 5u);
            EXPECT_EQ(bundle.section.axes.size(), 3u);
            EXPECT_EQ(bundle.section.openings.size(), 1u);
            EXPECT_FALSE(bundle.CheckInput());
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        }
    }
}

TEST(Bundle, WallsWithoutOpeningsGiveTheClosedFormAreaAndTorsionConstant)
{
    // Two walls of the single wall section, one turned by 90 degrees, apart from each other:
    // A = 2 L t = 2 * 5 * 0.25 = 2.5; ITo = 2 L t^3 / 3 = 2 * 5 * 0.015625 / 3 = 0.052083...
    CDataBase store;
    AppendSection(store, MakeWall(), "TQ 1");
    CDBQuerbuendel& bundle = AppendBundle(store, {{0, 0.0, 0.0, 0.0}, {0, 10.0, 10.0, 90.0}});
    ASSERT_TRUE(bundle.Calculate(true));
    EXPECT_NEAR(bundle.section.values.A, 2.5, 1e-9);
    EXPECT_NEAR(bundle.section.values.ITo, 2.0 * 5.0 * 0.015625 / 3.0, 1e-9);
}

TEST(Bundle, TorsionCharacteristicOfAnISection)
{
    // Two flanges b = 2 m, t = 0.2 m, joined by a web h = 4 m, t = 0.3 m, in one storey of
    // 3 m. Thin-walled closed forms: Iw = t b^3 h^2 / 24 = 0.2 * 8 * 16 / 24 = 16/15,
    // IT = sum L t^3 / 3 = (4 * 0.008 + 4 * 0.027) / 3 = 0.14/3, no cells;
    // TEw = H sqrt(G/E IT / Iw) = 3 sqrt(9.874e6 / 3e7 * 0.04375) = 0.359993... (relative 1e-6).
    CQuerschnitt beam;
    beam.points = {CWandpunkt(1, -1.0, 0.0), CWandpunkt(2, 0.0, 0.0), CWandpunkt(3, 1.0, 0.0),
                   CWandpunkt(4, -1.0, 4.0), CWandpunkt(5, 0.0, 4.0), CWandpunkt(6, 1.0, 4.0)};
    beam.axes = {Axis(0, 1, 0.2), Axis(1, 2, 0.2), Axis(3, 4, 0.2), Axis(4, 5, 0.2), Axis(1, 4, 0.3)};
    CDataBase store;
    AppendSection(store, beam, "TQ 1");
    CDBQuerbuendel& bundle = AppendBundle(store, {{0, 5.0, -2.0, 30.0}});
    ASSERT_TRUE(bundle.Calculate(true));
    EXPECT_NEAR(bundle.section.values.Aww2, 16.0 / 15.0, 1e-6);
    const double expected = 3.0 * std::sqrt(9.874e6 / 3e7 * (0.14 / 3.0) / (16.0 / 15.0));
    ASSERT_TRUE(bundle.GetTEw().has_value());
    EXPECT_NEAR(*bundle.GetTEw(), expected, 1e-6 * expected);
}

TEST(Bundle, SectionWithoutWarpingStiffnessHasNoTorsionCharacteristic)
{
    // A single straight wall warps freely about its own shear centre: Aww2 = 0.
    CDataBase store;
    AppendSection(store, MakeWall(), "TQ 1");
    CDBQuerbuendel& bundle = AppendBundle(store, {{0, 0.0, 0.0, 0.0}});
    ASSERT_TRUE(bundle.Calculate(true));
    EXPECT_LE(bundle.section.values.Aww2, 1e-6);
    EXPECT_FALSE(bundle.GetTEw().has_value());
}

TEST(Bundle, InputFaultsAreReportedInOrder)
{
    CDataBase store;
    for (int i = 0; i < 5; ++i)
        AppendSection(store, MakeL(), "TQ");
    CQuerschnitt pointsOnly;
    pointsOnly.points = {CWandpunkt(1, 0.0, 0.0)};
    const int lonely = store.GetOrdinal(AppendSection(store, pointsOnly, "TQ P"), CID_DBEinzelquerschnitt);

    struct Case
    {
        std::vector<CIndexEinzelquerschnitt> entries;
        double height;
        const char* message;
    };
    const Case cases[] = {
        {{}, 0.0, "Fehler im Querschnittsbündel 'QB 1'!\nEine Höhe von 0.000 ist unzulässig."},
        {{{0, 0, 0, 0}}, 0.95, "Fehler im Querschnittsbündel 'QB 1'!\nEine Höhe von 0.950 ist unzulässig."},
        // Beyond the largest length the tolerance would be lost; a file may hold any double.
        {{{0, 0, 0, 0}}, 1e15, "Fehler im Querschnittsbündel 'QB 1'!\nEine Höhe von 1000000000000000.000 ist unzulässig."},
        {{{0, 0, 0, 0}}, 1e7 + 1, "Fehler im Querschnittsbündel 'QB 1'!\nEine Höhe von 10000001.000 ist unzulässig."},
        {{{0, 0, 0, 0}}, 1e-300, "Fehler im Querschnittsbündel 'QB 1'!\nEine Höhe von 0.000 ist unzulässig."},
        {{{0, 0, 0, 0}}, std::numeric_limits<double>::quiet_NaN(),
         "Fehler im Querschnittsbündel 'QB 1'!\nEine Höhe von nan ist unzulässig."},
        {{}, 1.0, "Fehler im Querschnittsbündel 'QB 1'!\nEs sind keine Teilquerschnitte vorhanden."},
        {{{0, 0, 0, 0}, {7, 0, 0, 0}}, 1.0,
         "Fehler im Querschnittsbündel 'QB 1'!\nDer Teilquerschnitt 8 ist unzulässig."},
        // The largest ordinal a file can hold is shown as its number 2147483647 + 1.
        {{{0, 0, 0, 0}, {2147483647, 0, 0, 0}}, 1.0,
         "Fehler im Querschnittsbündel 'QB 1'!\nDer Teilquerschnitt 2147483648 ist unzulässig."},
        {{{7, 0, 0, 0}}, 1.0, "Fehler im Querschnittsbündel 'QB 1'!\nEs sind keine Teilquerschnitte vorhanden."},
        {{{lonely, 0, 0, 0}}, 1.0, "Fehler im Querschnittsbündel 'QB 1'!\nEs sind keine Teilquerschnitte vorhanden."},
    };
    for (const auto& c : cases) {
        CRecordingMessages messages;
        CDBQuerbuendel& bundle = AppendBundle(store, c.entries, c.height);
        EXPECT_FALSE(bundle.Calculate(true));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(bundle.GetTEw().has_value());
    }

    // The largest heights a file can hold are refused the same way (the text's digits are those
    // of the number as printed).
    CRecordingMessages messages;
    EXPECT_FALSE(AppendBundle(store, {{0, 0, 0, 0}}, 1e300).Calculate(true));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatText(2029, "QB 1", 1e300)});
}

TEST(Bundle, WithoutForceABundleWaitingForItsRebuildFailsSilently)
{
    CDataBase store;
    AppendSection(store, MakeL(), "TQ 1");
    CDBQuerbuendel& bundle = AppendBundle(store, {{0, 0, 0, 0}});
    ASSERT_EQ(bundle.needsPrepare, 1) << "appending marks the new bundle for its rebuild";
    CRecordingMessages messages;
    EXPECT_FALSE(bundle.Calculate(false));
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(bundle.needsPrepare, 1);
    EXPECT_TRUE(bundle.section.points.empty());
}

TEST(Bundle, CopyLeavesTheReceiversFlagAndResults)
{
    CDataBase store;
    AppendSection(store, MakeL(), "TQ 1");
    AppendSection(store, MakeWall(), "TQ 2");
    CDBQuerbuendel& source = AppendBundle(store, {{0, 0, 0, 0}, {1, 8, 0, 0}});
    ASSERT_TRUE(source.Calculate(true));

    CDBQuerbuendel receiver;
    receiver.needsPrepare = 1;
    receiver.Copy(source);
    EXPECT_EQ(receiver.needsPrepare, 1);
    EXPECT_FALSE(receiver.GetTEw().has_value());
    EXPECT_EQ(receiver.section.valid, 0u);
    EXPECT_EQ(receiver.section.owner, &receiver);
    EXPECT_TRUE(receiver.EqualsContent(source)) << "section, flag and TEw are not compared";

    receiver.entries[1].al = 1e-3;
    EXPECT_TRUE(receiver.DiffersContent(source));
}

TEST(Bundle, RecordDataRoundTrips)
{
    CDBQuerbuendel bundle;
    bundle.SetName("QB 1");
    bundle.entries = {{2, 1.5, -2.0, 45.0}};
    bundle.storeyHeight = 3.2;
    bundle.storeyCount = 4;
    bundle.needsPrepare = 1;
    CBinaryWriter writer;
    bundle.Save(writer);
    // Mask 8, name 4 + 5, empty description 5; then 4 + 28 + 16 + 8 + 4 + 4 = 64 bytes.
    EXPECT_EQ(writer.Bytes().size(), 8u + 9u + 5u + 64u);

    CBinaryReader reader(std::span(writer.Bytes()).subspan(8));
    CDBQuerbuendel read;
    ASSERT_TRUE(read.Load(reader, 2));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_TRUE(read.EqualsContent(bundle));
    EXPECT_EQ(read.needsPrepare, 1);
    EXPECT_EQ(read.section.owner, &read);

    // A storey count beyond the bound marks the file as damaged.
    bundle.storeyCount = MaxStoreyCount + 1;
    CBinaryWriter tooTall;
    bundle.Save(tooTall);
    CBinaryReader tallReader(std::span(tooTall.Bytes()).subspan(8));
    CDBQuerbuendel refused;
    EXPECT_FALSE(refused.Load(tallReader, 2));
    EXPECT_EQ(refused.storeyCount, 1);
}

// The bundle list takes storey counts from 1 to 1000 and a new bundle has one: a count outside
// them in a file is damage, which fails the reader.
TEST(Bundle, AStoreyCountTheListCannotTakeFailsTheFile)
{
    const struct
    {
        int count;
        bool loads;
    } cases[] = {{1, true},      {MaxStoreyCount, true},      {0, false},      {-1, false},
                 {INT_MIN, false}, {MaxStoreyCount + 1, false}, {INT_MAX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CDBQuerbuendel bundle;
        bundle.storeyHeight = 3.0;
        bundle.storeyCount = c.count;
        CBinaryWriter writer;
        bundle.Save(writer);
        CBinaryReader reader(std::span(writer.Bytes()).subspan(8));
        CDBQuerbuendel read;
        EXPECT_EQ(read.Load(reader, 2), c.loads);
        EXPECT_EQ(reader.Failed(), !c.loads);
        EXPECT_EQ(read.storeyCount, c.loads ? c.count : 1);
    }
}

TEST(SingleSection, CalculationWithoutForceRenewsOnlyValidResults)
{
    CDBEinzelquerschnitt single;
    single.section = MakeL();
    EXPECT_FALSE(single.Calculate(false));
    EXPECT_EQ(single.section.valid, 0u);
    ASSERT_TRUE(single.Calculate(true));
    EXPECT_EQ(single.section.valid, 1u);
    EXPECT_TRUE(single.Calculate(false));

    const CDBEinzelquerschnitt copy(single);
    EXPECT_EQ(copy.section.valid, 0u);
    EXPECT_EQ(copy.section.owner, &copy);
    EXPECT_TRUE(copy.EqualsContent(single));
}

TEST(SingleSection, ContentComparesNamesAndTolerantRows)
{
    CDBEinzelquerschnitt a, b;
    a.section = MakeL();
    b.section = MakeL();
    b.section.points[1].y += 5e-7;
    EXPECT_TRUE(a.EqualsContent(b));
    b.SetName("TQ 2");
    EXPECT_TRUE(a.DiffersContent(b));
}

} // namespace
