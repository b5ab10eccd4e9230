// The bar bundle as an object (loads, comparison, copy, file block) and the building of the bar:
// storeys, cuts, placing of loads, the messages of failed placements and the wall stresses.

#include "BarTestHelpers.h"
#include "FakeOwner.h"
#include "FakeProject.h"
#include "RecordingMessages.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

// Two separate walls: part 0 along y (length 4), part 1 upright along z (length 5).
const std::vector<StcWall> TwoWalls = {{0, 0, 4, 0, 0.25}, {10, 0, 10, 5, 0.25}};
// Over TwoWalls: wall 0 spans both bottom walls, wall 1 stands on the upright one.
const std::vector<StcWall> SpanningWalls = {{0, 0, 10, 0, 0.25}, {10, 0, 10, 5, 0.25}};

const std::string Head = "Fehler im Lastfall 'LF 1'!\n";
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The double just above the largest magnitude a placed load may have.
const double BeyondMaxLoad = std::nextafter(MaxLoadMagnitude, std::numeric_limits<double>::infinity());

// A load with the factor its holding record gives it.
CEinwirkung Factored(CEinwirkung load, double factor)
{
    load.factor = factor;
    return load;
}

// A line load qx along wall 0 of storey 0, from 1 m to the wall's end.
CEinwirkung WallLine(double qa, double qe)
{
    CEinwirkung load = Vertical(3, 0.0, 0, 0, 0, 1.0);
    load.qa = qa;
    load.qe = qe;
    return load;
}

TEST(Einwirkung, EqualityIsTolerantAndIgnoresBookkeeping)
{
    CEinwirkung a = HorizontalLine(4, 1.0, 2.0, 0.5, 3.0, 1.0);
    CEinwirkung b = a;
    b.qe += 5e-7;
    b.member = 3;
    b.graphic = 7;
    EXPECT_EQ(a, b);
    b.qe += 2e-6;
    EXPECT_NE(a, b);
    CEinwirkung c = a;
    c.wall = 2;
    EXPECT_NE(a, c);
}

TEST(Stabbuendel, ComparesLoadsInOrderOnly)
{
    CStabbuendel a, b;
    a.horizontal = {HorizontalPoint(0, 1.0, 2.0), HorizontalPoint(1, 1.0, 2.0)};
    b.horizontal = {a.horizontal[1], a.horizontal[0]};
    EXPECT_NE(a, b);
    b.horizontal = a.horizontal;
    b.SetLoadFactor(true, 2.0, false);
    EXPECT_EQ(a, b);
}

TEST(Stabbuendel, CopyTakesLoadsAndDropsValidity)
{
    CFakeProject project;
    project.AddBundle(TwoWalls, 3.0, 2);
    CStabbuendel source;
    source.horizontal.push_back(HorizontalPoint(0, 1.0, 6.0));
    ASSERT_TRUE(source.Calculate(&project));
    CStabbuendel target;
    target.SetLoadFactor(true, 1.35, false);
    target = source;
    EXPECT_EQ(target.calculated, 0);
    EXPECT_EQ(target.horizontal.size(), 1u);
    EXPECT_EQ(target.selfWeight, 1);
    EXPECT_DOUBLE_EQ(target.loadFactor, 1.35);
    EXPECT_EQ(target.owner, &project);
}

TEST(Stabbuendel, LoadFactorReachesLoadsOnlyWhenAsked)
{
    CStabbuendel bar;
    bar.vertical.push_back(Vertical(1, 1.0, 0, 0));
    bar.horizontal.push_back(HorizontalPoint(0, 1.0, 1.0));
    bar.SetLoadFactor(true, 1.35, false);
    EXPECT_DOUBLE_EQ(bar.vertical[0].factor, 1.0);
    bar.SetLoadFactor(true, 1.35, true);
    EXPECT_DOUBLE_EQ(bar.vertical[0].factor, 1.35);
    EXPECT_DOUBLE_EQ(bar.horizontal[0].factor, 1.35);
    EXPECT_EQ(bar.selfWeight, 1);
}

TEST(Stabbuendel, FileBlockRoundTripsWithExactSizes)
{
    CStabbuendel empty;
    CBinaryWriter emptyFile;
    empty.Save(emptyFile);
    EXPECT_EQ(emptyFile.Bytes().size(), 24u); // two counts, self-weight, factor, flag

    CStabbuendel bar;
    CEinwirkung v = Vertical(3, 0.0, 1, 2, 4, 0.5);
    v.qa = 2.0;
    v.qe = 3.0;
    v.member = 2;
    v.graphic = 5;
    bar.vertical.push_back(v);
    bar.horizontal.push_back(HorizontalLine(5, 1.0, 4.0, 2.0, 3.0, 7.0));
    bar.SetLoadFactor(true, 1.5, false);
    bar.calculated = 1;
    CBinaryWriter file;
    bar.Save(file);
    ASSERT_EQ(file.Bytes().size(), 208u); // 4 + 92 + 4 + 92 + 4 + 8 + 4

    CStabbuendel read;
    CBinaryReader reader(file.Bytes());
    ASSERT_TRUE(read.Load(reader, 2));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_EQ(read, bar);
    EXPECT_EQ(read.vertical[0].member, 2);
    EXPECT_EQ(read.vertical[0].graphic, -1);
    EXPECT_EQ(read.selfWeight, 1);
    EXPECT_DOUBLE_EQ(read.loadFactor, 1.5);
    EXPECT_EQ(read.calculated, 1);
}

TEST(Stabbuendel, CountBeyondTheBytesLeftFailsBeforeAllocating)
{
    CBinaryWriter file;
    file.Write(std::uint32_t{50'000'000});
    file.Write(std::uint32_t{0});
    CStabbuendel bar;
    CBinaryReader reader(file.Bytes());
    EXPECT_FALSE(bar.Load(reader, 2));
    EXPECT_TRUE(bar.vertical.empty());
}

// Sections of a stack as (start, length) pairs after the foundation section.
std::vector<std::pair<double, double>> Cuts(const CStabbuendel& bar)
{
    std::vector<std::pair<double, double>> cuts;
    for (std::size_t i = 1; i < bar.sections.size(); ++i)
        cuts.emplace_back(bar.sections[i].start, bar.sections[i].length);
    return cuts;
}

struct StcCutCase
{
    const char* name;
    int storeys; // of 3 m
    int division;
    std::vector<CEinwirkung> horizontal;
    std::vector<std::pair<double, double>> expected;
};

const StcCutCase CutCases[] = {
    {"QuarterCutsMeetTheStoreyBoundary", 2, 4, {}, {{0, 1.5}, {1.5, 1.5}, {3, 1.5}, {4.5, 1.5}}},
    {"NoDivision", 2, 0, {}, {{0, 3}, {3, 3}}},
    {"NegativeDivisionMakesNoCuts", 2, -3, {}, {{0, 3}, {3, 3}}},
    {"OneIsTheWholeHeight", 2, 1, {}, {{0, 3}, {3, 3}}},
    {"LineLoadOverThreeStoreys", 3, 0, {HorizontalLine(4, 1.0, 1.0, 2.0, 6.0, 0.0)},
     {{0, 2}, {2, 1}, {3, 3}, {6, 2}, {8, 1}}},
    {"PointLoadsWithinTheToleranceOfABoundary", 2, 0,
     {HorizontalPoint(0, 1.0, 3.0000005), HorizontalPoint(0, 1.0, 6.0000005), HorizontalPoint(1, 1.0, 4.0)},
     {{0, 3}, {3, 1}, {4, 2}}},
};

class Cutting : public ::testing::TestWithParam<StcCutCase>
{
};

TEST_P(Cutting, SectionsCoverTheBarWithoutGaps)
{
    const StcCutCase& c = GetParam();
    CFakeProject project;
    project.minDivision = c.division;
    project.AddBundle(TwoWalls, 3.0, c.storeys);
    CStabbuendel bar;
    bar.horizontal = c.horizontal;
    ASSERT_TRUE(bar.Calculate(&project));
    EXPECT_DOUBLE_EQ(bar.sections[0].start, 0.0);
    EXPECT_DOUBLE_EQ(bar.sections[0].length, 0.0);
    const auto cuts = Cuts(bar);
    ASSERT_EQ(cuts.size(), c.expected.size());
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        EXPECT_NEAR(cuts[i].first, c.expected[i].first, 1e-12) << i;
        EXPECT_NEAR(cuts[i].second, c.expected[i].second, 1e-12) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Stacks, Cutting, ::testing::ValuesIn(CutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cutting, DivisionAndStoreyCountAreBounded)
{
    CFakeProject project;
    project.minDivision = 1'000'000;
    project.AddBundle(TwoWalls, 3.0, 2'000'000);
    CStabbuendel bar;
    ASSERT_TRUE(bar.Calculate(&project));
    EXPECT_EQ(bar.storeys.size(), static_cast<std::size_t>(MaxStoreyCount));
    EXPECT_EQ(bar.sections.size(), static_cast<std::size_t>(MaxMinimumDivision) + 1);
}

// The highest stack that passes: 1000 storeys of 1e4 m, H = 1e7. Its division cuts fall on the
// storey boundaries (sums of 1e4 are exact), and a line load over the whole height is cut at
// every boundary, so the bar has one section per storey and no more.
TEST(Cutting, HighestStackIsCutOnlyAtItsStoreys)
{
    CFakeProject project;
    project.minDivision = MaxMinimumDivision;
    project.AddBundle(TwoWalls, 1e4, MaxStoreyCount);
    CStabbuendel bar;
    bar.horizontal.push_back(HorizontalLine(4, 1.0, 1.0, 0.0, 0.0, 0.0));
    ASSERT_TRUE(bar.Calculate(&project));
    EXPECT_DOUBLE_EQ(bar.H, 1e7);
    EXPECT_EQ(bar.sections.size(), static_cast<std::size_t>(MaxStoreyCount) + 1);
    EXPECT_NEAR(bar.sections[1].forcesStart[ForceVy], 1e7, 1e-6); // q H
}

// Storey heights and stack heights the tolerance cannot work with are refused with the height
// that is out of range, whatever the file held; nothing is cut.
TEST(Building, RefusesHeightsOutOfRange)
{
    struct StcHeightCase
    {
        double storeyHeight;
        int storeys;
        double shown;
    };
    const StcHeightCase cases[] = {
        {1e15, 2, 1e15},   {1e300, 3, 1e300},      {1e-300, 2, 1e-300}, {1e-6, 4, 1e-6},
        {-3.0, 2, -3.0},   {NaN, 2, NaN},          {std::numeric_limits<double>::infinity(), 1, std::numeric_limits<double>::infinity()},
        // Sane storeys, but the stack rises beyond 1e7 m: 101 x 1e5.
        {1e5, 101, 1.01e7},
    };
    for (const StcHeightCase& c : cases) {
        CRecordingMessages messages;
        CFakeProject project;
        project.AddBundle(TwoWalls, c.storeyHeight, c.storeys);
        CStabbuendel bar;
        bar.horizontal.push_back(HorizontalLine(4, 1.0, 1.0, 0.0, 0.0, 0.0));
        EXPECT_FALSE(bar.Calculate(&project)) << c.storeyHeight;
        EXPECT_TRUE(bar.sections.empty());
        // The expected number written by the standard library, with the text's 3 decimals.
        char number[400];
        const auto written = std::to_chars(number, number + sizeof number, c.shown, std::chars_format::fixed, 3);
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{Head + "Eine Höhe von " + std::string(number, written.ptr) +
                                           " im Stapel der Querschnittsbündel ist unzulässig."});
    }
}

// A line load from 2 to 8 over storeys of 3 m is cut at 3 and 6; each piece keeps the values
// of the whole load's linear distribution q(s) = 1 + (s - 2) / 2 at its ends.
TEST(Cutting, LineLoadIsInterpolatedAtTheCuts)
{
    CFakeProject project;
    project.minDivision = 0;
    project.AddBundle(TwoWalls, 3.0, 3);
    CStabbuendel bar;
    bar.horizontal.push_back(HorizontalLine(5, 1.0, 4.0, 2.0, 6.0, 0.0));
    ASSERT_TRUE(bar.Calculate(&project));
    for (std::size_t i = 2; i <= 4; ++i) {
        const CStababschnitt& s = bar.sections[i];
        EXPECT_NEAR(s.line[LineQzFoot], 1.0 + (s.start - 2.0) / 2.0, 1e-12);
        EXPECT_NEAR(s.line[LineQzTop], 1.0 + (s.start + s.length - 2.0) / 2.0, 1e-12);
    }
    EXPECT_DOUBLE_EQ(bar.sections[1].line[LineQzTop], 0.0);
    EXPECT_DOUBLE_EQ(bar.sections[5].line[LineQzFoot], 0.0);
}

TEST(Cutting, ActionsAtTheFoundationChangeNothing)
{
    CFakeProject project;
    project.AddBundle(TwoWalls, 3.0, 2);
    CStabbuendel bar;
    bar.horizontal.push_back(HorizontalPoint(0, 10.0, 0.0, 0.0, 3.0));
    bar.horizontal.push_back(HorizontalPoint(2, 4.0, 5e-7));
    ASSERT_TRUE(bar.Calculate(&project));
    EXPECT_DOUBLE_EQ(bar.sections[0].pointTop[PointFy], 10.0);
    EXPECT_DOUBLE_EQ(bar.sections[0].pointTop[PointMy], 4.0);
    ForEachEnd(bar, [](double, bool, const std::vector<double>&, const std::array<double, ForceCount>& F) {
        for (double f : F)
            EXPECT_EQ(f, 0.0);
    });
}

TEST(Building, FailsSilentlyWithoutUsableBundles)
{
    CRecordingMessages messages;
    CFakeProject project;
    CStabbuendel bar;
    EXPECT_FALSE(bar.Calculate(&project)); // no bundle
    project.AddBundle(TwoWalls, 3.0, 0);
    EXPECT_FALSE(bar.Calculate(&project)); // no storey
    project.AddBundle(TwoWalls, 3.0, 2);
    project.Bundles().back().needsPrepare = true;
    EXPECT_FALSE(bar.Calculate(&project));
    project.Bundles().back().needsPrepare = false;
    project.AddBundle({{0, 0, 1, 0, -0.2}}, 3.0, 1); // the section's own check refuses it
    messages.Clear();
    EXPECT_FALSE(bar.Calculate(&project));
    EXPECT_FALSE(bar.Calculate(nullptr));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(bar.calculated, 0);
}

struct StcMessageCase
{
    const char* name;
    std::vector<CEinwirkung> vertical, horizontal;
    std::string message;
};

// The stack: two storeys of two walls, a third storey whose wall 0 spans both bottom walls and
// whose wall 1 stands on the upright bottom wall (so that the storey bends both ways).
const StcMessageCase MessageCases[] = {
    {"StoreyBelowTheStack", {Vertical(1, 1.0, -1, 1)}, {},
     Head + "Die Vertikallast 1 kann nicht auf den Etagen von 0 bis 2 gesetzt werden."},
    {"StoreyAboveTheStack", {Vertical(1, 1.0, 0, 0), Vertical(2, 1.0, 1, 3)}, {},
     Head + "Die Vertikallast 2 kann nicht auf den Etagen von 2 bis 4 gesetzt werden."},
    // The 1-based numbers of the largest indices a file can hold: INT_MAX + 1 = 2^31.
    {"StoreysRunningBackwards", {Vertical(0, 1.0, 0, 1, 0, 1.0), Vertical(1, 7.0, 1, 0)}, {},
     Head + "Die Vertikallast 2 kann nicht auf den Etagen von 2 bis 1 gesetzt werden."},
    {"LargestStoreyIndex", {Vertical(1, 1.0, 0, INT_MAX)}, {},
     Head + "Die Vertikallast 1 kann nicht auf den Etagen von 1 bis 2147483648 gesetzt werden."},
    {"NoSuchWall", {Vertical(0, 1.0, 0, 0, 5)}, {},
     Head + "Die Vertikallast 1 kann nicht auf der Wandachse 6 gesetzt werden."},
    {"LargestWallIndex", {Vertical(3, 1.0, 0, 0, INT_MAX)}, {},
     Head + "Die Vertikallast 1 kann nicht auf der Wandachse 2147483648 gesetzt werden."},
    {"ForceBeyondTheWall", {Vertical(0, 1.0, 0, 0, 0, 4.5)}, {},
     Head + "Die Vertikallast 1 kann nicht auf der Wandachse 1 gesetzt werden."},
    {"LineLoadOfNoLength", {Vertical(3, 1.0, 0, 0, 0, 4.0)}, {},
     Head + "Die Vertikallast 1 kann nicht auf der Wandachse 1 gesetzt werden."},
    {"WallNotCarriedDown", {Vertical(0, 1.0, 2, 2, 0, 1.0)}, {},
     Head + "Die Vertikallast 1 kann nicht auf der Wandachse 1 gesetzt werden,\nDie Wand ist nicht durchgehend über die Geschosse."},
    {"PointLoadAboveTheTop", {}, {HorizontalPoint(0, 1.0, 9.0 + 2e-6)},
     Head + "Die Horizontallast 1 kann nicht im Querschnittsbündel gesetzt werden."},
    {"LineLoadBeyondTheTop", {}, {HorizontalPoint(0, 1.0, 9.0 + 5e-7), HorizontalLine(4, 1.0, 1.0, 5.0, 4.5, 0.0)},
     Head + "Die Horizontallast 2 kann nicht im Querschnittsbündel gesetzt werden."},
    // Places a file may hold that no comparison may let through: NaN, and lever arms beyond
    // the largest coordinate. A lever the load does not use is not looked at.
    {"ForcePositionNotANumber", {Vertical(0, 1.0, 0, 0, 0, NaN)}, {},
     Head + "Die Vertikallast 1 kann nicht auf der Wandachse 1 gesetzt werden."},
    {"WallLineLoadStartNotANumber", {Vertical(3, 1.0, 0, 0, 0, NaN)}, {},
     Head + "Die Vertikallast 1 kann nicht auf der Wandachse 1 gesetzt werden."},
    {"PointLoadHeightNotANumber", {}, {HorizontalPoint(2, 1.0, NaN)},
     Head + "Die Horizontallast 1 kann nicht im Querschnittsbündel gesetzt werden."},
    {"LineLoadStartNotANumber", {}, {HorizontalLine(5, 1.0, 1.0, NaN, 2.0, 0.0)},
     Head + "Die Horizontallast 1 kann nicht im Querschnittsbündel gesetzt werden."},
    {"LeverArmBeyondTheLargestCoordinate", {}, {HorizontalPoint(0, 1.0, 1.0, NaN, 1e7 + 1)},
     Head + "Die Horizontallast 1 kann nicht im Querschnittsbündel gesetzt werden."},
    {"LineLoadLeverNotANumber", {}, {HorizontalPoint(0, 1.0, 1.0, NaN, 2.0), HorizontalLine(5, 1.0, 1.0, 0.0, 0.0, NaN)},
     Head + "Die Horizontallast 2 kann nicht im Querschnittsbündel gesetzt werden."},
    // Values beyond the largest magnitude, as typed, as the factor of the load case or of a
    // combination's entry makes them, or read from a file as NaN.
    {"PointForceJustBeyondTheLargestMagnitude", {}, {HorizontalPoint(0, 1.0, 6.0), HorizontalPoint(0, -BeyondMaxLoad, 6.0)},
     Head + "Die Horizontallast 2 ist zu groß."},
    {"LineLoadOfTheLargestDouble", {}, {HorizontalLine(4, 1.7e308, 0.0, 0.0, 0.0, 0.0)},
     Head + "Die Horizontallast 1 ist zu groß."},
    {"FactorCarriesALineLoadEndBeyond", {}, {Factored(HorizontalLine(5, 0.0, MaxLoadMagnitude, 0.0, 0.0, 0.0), 1.0 + 1e-15)},
     Head + "Die Horizontallast 1 ist zu groß."},
    {"FactorCarriesABimomentBeyond", {Vertical(1, 1.0, 0, 0), Factored(Vertical(2, -MaxLoadMagnitude / 2, 0, 0), std::nextafter(2.0, 3.0))}, {},
     Head + "Die Vertikallast 2 ist zu groß."},
    {"FactorBeyondTheLargestDouble", {Factored(Vertical(0, 2.0, 0, 0, 0, 1.0), 1e308)}, {},
     Head + "Die Vertikallast 1 ist zu groß."},
    {"WallLineLoadEndNotANumber", {WallLine(1.0, NaN)}, {}, Head + "Die Vertikallast 1 ist zu groß."},
};

class PlacingMessages : public ::testing::TestWithParam<StcMessageCase>
{
};

TEST_P(PlacingMessages, NameTheLoadAndFail)
{
    const StcMessageCase& c = GetParam();
    CRecordingMessages messages;
    CFakeProject project;
    project.AddBundle(TwoWalls, 3.0, 2);
    project.AddBundle(SpanningWalls, 3.0, 1);
    CStabbuendel bar;
    bar.vertical = c.vertical;
    bar.horizontal = c.horizontal;
    EXPECT_FALSE(bar.Calculate(&project));
    EXPECT_EQ(bar.calculated, 0);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].kind, CRecordingMessages::EKind::Stop);
    EXPECT_EQ(messages.Shown()[0].text, c.message);
}

INSTANTIATE_TEST_SUITE_P(Loads, PlacingMessages, ::testing::ValuesIn(MessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Placing, VerticalLoadsActAtEveryStoreyTopOfTheirRange)
{
    CFakeProject project;
    project.AddBundle(TwoWalls, 3.0, 2);
    CStabbuendel bar;
    bar.vertical.push_back(Vertical(0, 20.0, 0, 1, 1, 5.0000005)); // at the wall's end: accepted
    CEinwirkung qx = Vertical(3, 0.0, 1, 1, 0, 1.0);
    qx.qa = 2.0;
    qx.qe = 4.0;
    bar.vertical.push_back(qx); // (2 + 4) / 2 x 3 m to the wall's end
    ASSERT_TRUE(bar.Calculate(&project));
    EXPECT_DOUBLE_EQ(bar.sections.back().loadsTop[1], 20.0);
    EXPECT_DOUBLE_EQ(bar.sections.back().loadsTop[0], 9.0);
    EXPECT_DOUBLE_EQ(bar.sections[1].NxStart[1], 40.0);
    EXPECT_DOUBLE_EQ(bar.sections[1].forcesStart[ForceMT], 0.0);
}

// Loads of the largest magnitude are calculated, after the statics of the cantilever of two
// storeys of 3 m (H = 6): a force Fy at the top gives Vy = F along the height; a uniform qy
// over the height gives Vy(0) = q H; a force Fx on wall 0 at both storey tops gives Nx(0) = 2 F
// in wall 0's group; self-weight with the factor f gives Nx(0) = -A H γ f, A = 4 x 0.25 = 1.
// A value the load does not use is not looked at.
TEST(Placing, LoadsOfTheLargestMagnitudeAreCalculated)
{
    struct StcBoundCase
    {
        const char* name;
        std::vector<CEinwirkung> vertical, horizontal;
        double selfWeightFactor; // 0: no self-weight
        std::function<double(const CStababschnitt&)> atClamp;
        double expected;
    };
    CEinwirkung unusedLineValue = HorizontalPoint(0, MaxLoadMagnitude, 6.0);
    unusedLineValue.qa = 1.7e308;
    const auto vy = [](const CStababschnitt& s) { return s.forcesStart[ForceVy]; };
    const auto nx = [](const CStababschnitt& s) { return s.NxStart[0]; };
    const StcBoundCase cases[] = {
        {"PointForce", {}, {unusedLineValue}, 0.0, vy, MaxLoadMagnitude},
        {"FactoredLineLoad", {}, {Factored(HorizontalLine(4, -MaxLoadMagnitude / 2, -MaxLoadMagnitude / 2, 0.0, 0.0, 0.0), 2.0)},
         0.0, vy, -MaxLoadMagnitude * 6.0},
        {"WallForce", {Vertical(0, MaxLoadMagnitude, 0, 1, 0, 1.0)}, {}, 0.0, nx, 2.0 * MaxLoadMagnitude},
        {"SelfWeightFactor", {}, {}, MaxLoadMagnitude, nx, -1.0 * 6.0 * 25.0 * MaxLoadMagnitude},
    };
    for (const StcBoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingMessages messages;
        CFakeProject project;
        project.AddBundle(TwoWalls, 3.0, 2);
        CStabbuendel bar;
        bar.vertical = c.vertical;
        bar.horizontal = c.horizontal;
        bar.SetLoadFactor(c.selfWeightFactor != 0.0, c.selfWeightFactor, false);
        ASSERT_TRUE(bar.Calculate(&project)) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
        EXPECT_NEAR(c.atClamp(bar.sections[1]), c.expected, 1e-12 * std::abs(c.expected));
    }
}

TEST(SelfWeight, FactorBeyondTheLargestMagnitudeIsRefused)
{
    CRecordingMessages messages;
    CFakeProject project;
    project.AddBundle(TwoWalls, 3.0, 2);
    CStabbuendel bar;
    bar.SetLoadFactor(false, BeyondMaxLoad, false);
    EXPECT_TRUE(bar.Calculate(&project)) << "without self-weight the factor is not used";
    bar.SetLoadFactor(true, -BeyondMaxLoad, false);
    EXPECT_FALSE(bar.Calculate(&project));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Head + "Der Faktor des Eigengewichtes ist zu groß."});
}

// A unit weight far too large carries the self-weight beyond the range of doubles although the
// loads stay within theirs: the calculation fails with its message instead of keeping infinite
// forces and stresses. With 1e300 the results stay finite: Nx(0) = -A H γ = -1 x 6 x 1e300.
TEST(Results, BeyondTheRangeOfDoublesAreNoResults)
{
    for (const double unitWeight : {1e308, 1e300}) {
        SCOPED_TRACE(unitWeight);
        CRecordingMessages messages;
        CFakeProject project;
        project.unitWeight = unitWeight;
        project.AddBundle(TwoWalls, 3.0, 2);
        CStabbuendel bar;
        bar.horizontal.push_back(HorizontalPoint(0, 10.0, 6.0));
        bar.SetLoadFactor(true, 1.0, false);
        const bool finite = unitWeight == 1e300;
        EXPECT_EQ(bar.Calculate(&project), finite);
        EXPECT_EQ(bar.calculated, finite ? 1 : 0);
        if (finite) {
            EXPECT_TRUE(messages.Texts().empty());
            EXPECT_NEAR(bar.sections[1].NxStart[0], -6.0 * unitWeight, 1e-12 * 6.0 * unitWeight);
        } else {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Fehler bei der Berechnung von 'LF 1'!\nDie Ergebnisse "
                                                                 "liegen außerhalb des darstellbaren Zahlenbereichs."});
        }
    }
}

// Without self-weight an upper wall that no bottom wall carries is no fault; with it the
// calculation names the bar's record and the bundle by its number, so that two load cases give
// two messages.
TEST(SelfWeight, WallNotCarriedDownNamesTheLoadCaseAndTheBundle)
{
    CRecordingMessages messages;
    CFakeProject project;
    project.AddBundle(TwoWalls, 3.0, 2);
    project.AddBundle(SpanningWalls, 3.0, 1);
    for (const char* name : {"Eigengewicht", "Ausbau"}) {
        messages.Clear();
        const CFakeOwner loadCase(name, &project);
        CStabbuendel bar;
        EXPECT_TRUE(bar.Calculate(&loadCase));
        bar.SetLoadFactor(true, 1.0, false);
        EXPECT_FALSE(bar.Calculate(&loadCase));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Fehler bei der Berechnung des Eigengewichtes von '" +
                                                             std::string(name) + "'!\nEin Teilquerschnitt des "
                                                             "Querschnittsbündel 2 ist nicht durchgehend."});
    }
}

// The upper bundle lists the same two walls the other way round. A force of 80 on the wall
// along y (area 4 x 0.25 = 1) gives it the normal stress 80 / 1 in every storey, and the upright
// wall none; the extreme must name the wall's own partial cross-section in each storey.
TEST(WallStresses, NormalForceFollowsTheWallGroup)
{
    CFakeProject project;
    project.AddBundle(TwoWalls, 3.0, 1);
    project.AddBundle({TwoWalls[1], TwoWalls[0]}, 3.0, 1);
    CStabbuendel bar;
    bar.vertical.push_back(Vertical(0, 80.0, 1, 1, 1, 2.0));
    ASSERT_TRUE(bar.Calculate(&project));
    for (std::size_t i = 1; i < bar.sections.size(); ++i) {
        const CStababschnitt& s = bar.sections[i];
        const int wallAlongY = s.start < 3.0 - 1e-9 ? 0 : 1;
        // The pictures read the same per-part normal forces as the stress search.
        const std::vector<double> partNx = s.GetPartNormalForces(true);
        ASSERT_EQ(partNx.size(), 2u);
        EXPECT_NEAR(partNx[wallAlongY], 80.0, 1e-6) << s.start;
        EXPECT_NEAR(partNx[1 - wallAlongY], 0.0, 1e-6) << s.start;
        for (const auto* stresses : {&s.stressesStart, &s.stressesEnd}) {
            const StcSpannungExtremwert& max = (*stresses)[SigmaMax];
            ASSERT_TRUE(max.HasValue());
            EXPECT_EQ(max.part, wallAlongY) << s.start;
            EXPECT_NEAR(max.value, 80.0, 1e-6) << s.start;
            EXPECT_NEAR(max.contributions[0], 80.0, 1e-6);
            EXPECT_NEAR((*stresses)[SigmaMin].value, 0.0, 1e-6);
        }
    }
    EXPECT_NEAR(bar.maxSigma, 80.0, 1e-6);
}

// A single straight wall has no bending stiffness in one direction: no wall stress exists, and
// the extremes say so instead of holding a placeholder. A bar that stacks such a storey gets no
// stresses there: it is not calculated, and its message names it and the bundle, since the
// building is not braced in that direction. A bundle not calculated fails the bar silently: its
// own calculation has said why.
TEST(WallStresses, NoStressFoundIsNoValue)
{
    CRecordingMessages messages;
    CFakeProject project;
    project.AddBundle(TwoWalls, 3.0, 1);
    CQuerschnitt& wall = project.AddBundle({{0, 0, 4, 0, 0.25}}, 3.0, 1);
    const CFakeOwner wallBundle("Wand");
    wall.owner = &wallBundle;
    ASSERT_EQ(wall.valid, 1u);
    const double forces[ForceCount] = {10.0, 0.0, 0.0, 0.0, 30.0, 0.0, 0.0, 0.0};
    StcSpannungExtremwert out[StressCount];
    double largest[2] = {0.0, 0.0};
    wall.FindStressExtremes(std::vector<double>{5.0}, forces, out, largest);
    for (const StcSpannungExtremwert& e : out)
        EXPECT_FALSE(e.HasValue());
    EXPECT_DOUBLE_EQ(largest[0], 0.0);

    CStabbuendel bar;
    bar.horizontal.push_back(HorizontalPoint(0, 10.0, 3.0));
    EXPECT_FALSE(bar.Calculate(&project));
    EXPECT_EQ(bar.calculated, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Fehler bei der Berechnung von 'LF 1'!\nDie Spannungen sind "
                                                         "nicht berechenbar, da das Querschnittsbündel 'Wand' in einer "
                                                         "Richtung keine Biegesteifigkeit hat."});

    messages.Clear();
    wall.valid = 0;
    EXPECT_FALSE(bar.Calculate(&project));
    EXPECT_TRUE(messages.Shown().empty());
}

} // namespace
