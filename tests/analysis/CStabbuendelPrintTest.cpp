// The protocol chapter of a load case, written through a recording composer: the load tables
// with their two-line header and the cells each load type uses, the internal-force diagrams,
// the table of internal-force extremes and the stress tables of a cantilever.

#include "BarTestHelpers.h"
#include "CProtocolWriter.h"
#include "CStabbuendel.h"
#include "FakeProject.h"
#include "ProtocolStub.h"
#include "RecordingComposer.h"
#include "RecordingMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using ::testing::AnyOf;
using ::testing::ElementsAre;
using Call = StcComposerCall;

namespace {

class LoadCaseChapterTest : public ::testing::Test
{
protected:
    void Print(int part)
    {
        composer.Compose([&] { bar.PrintLoadCaseChapter(protocol, composer, part); });
    }

    // The row after the one that starts with the text.
    std::vector<std::string> RowAfter(const std::string& first, int offset = 1) const
    {
        const auto rows = composer.TextRows();
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const auto& row) { return !row.empty() && row.front() == first; });
        if (it == rows.end() || rows.end() - it <= offset)
            return {};
        return *(it + offset);
    }

    CRecordingMessages messages;
    CFakeProject project;
    CStabbuendel bar;
    CDBAusgabe protocol;
    CRecordingComposer composer;
};

TEST_F(LoadCaseChapterTest, LoadTablesShowOnlyTheCellsOfEachLoadType)
{
    CEinwirkung fx = Vertical(0, 5.0, 0, 1, 0, 0.5);
    CEinwirkung qx = Vertical(3, 0.0, 1, 2, 0, 0.0);
    qx.qa = 1.0;
    qx.qe = 2.0;
    qx.L = 3.0;
    bar.vertical = {fx, qx};
    bar.horizontal = {HorizontalPoint(2, 7.0, 6.0, 1.0, 2.0)}; // My
    Print(0);

    EXPECT_THAT(composer.RowStartingWith("Tabelle vertikale Lasten:"), ElementsAre("Tabelle vertikale Lasten:"));
    EXPECT_THAT(RowAfter("Tabelle vertikale Lasten:"), ElementsAre("Last-", "Punkt-", "Streckenlast", "Abschnitt"));
    EXPECT_THAT(RowAfter("Tabelle vertikale Lasten:", 2),
                ElementsAre("Nr.", "typ", "last", "qa", "qe", "Et. von-bis", "Wand", "Ab. [m]", "L [m]"));
    // Fx: value, storeys, wall and a, no line load and no length; numbers are 1-based.
    EXPECT_THAT(RowAfter("Tabelle vertikale Lasten:", 3),
                ElementsAre(" 1", "Fx [kN]", " 5.000", " 1", " 2", " 1", " 0.500"));
    // qx: no point value.
    EXPECT_THAT(RowAfter("Tabelle vertikale Lasten:", 4),
                ElementsAre(" 2", "qx [kN\\m]", " 1.000", " 2.000", " 2", " 3", " 1", " 0.000", " 3.000"));
    EXPECT_THAT(RowAfter("Tabelle horizontale Lasten:"), ElementsAre("Last-", "Punkt-", "Streckenlast", "Hebelarme", "Abschnitt"));
    EXPECT_THAT(RowAfter("Tabelle horizontale Lasten:", 2),
                ElementsAre("Nr.", "typ", "last", "qa", "qe", "x [m]", "y [m]", "z [m]", "Ab. [m]", "L [m]"));
    // My: its value and the lever arm x only.
    EXPECT_THAT(RowAfter("Tabelle horizontale Lasten:", 3), ElementsAre(" 1", "My [kNm]", " 7.000", " 6.000"));

    // qa of the qx row stands in column 4: x0 + 1.0 + 2.4 + 2.0.
    for (const Call& t : composer.CallsOfKind(Call::Text))
        if (t.text == " 1.000") {
            EXPECT_DOUBLE_EQ(t.corner.x, 3.0 + 5.4);
        }
    // The two header lines are reserved as one block.
    const auto moves = composer.CursorMovesOfPass(0);
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[1].first, Call::Reserve);
    EXPECT_DOUBLE_EQ(moves[1].second, 2 * 0.525);
    EXPECT_EQ(composer.CursorMovesOfPass(1), moves);
}

// A load of a type that its list does not know, as a file may hold one, shows its number and
// no other cell: no type name (a negative type names no line of the list) and no value.
TEST_F(LoadCaseChapterTest, ALoadOfATypeTheListDoesNotKnowShowsItsNumberOnly)
{
    const int vertical[] = {-1, -2, 4, 7, INT_MAX - 1, INT_MAX, INT_MIN};
    const int horizontal[] = {-1, -2, 6, 10, INT_MAX - 1, INT_MAX, INT_MIN};
    for (std::size_t i = 0; i < std::size(vertical); ++i) {
        CEinwirkung load = Vertical(vertical[i], 5.0, 0, 1, 0, 0.5);
        load.qa = load.qe = load.L = 1.0;
        bar.vertical.push_back(load);
        bar.horizontal.push_back(HorizontalPoint(horizontal[i], 7.0, 6.0, 1.0, 2.0));
    }
    Print(0);
    for (std::size_t i = 0; i < std::size(vertical); ++i) {
        SCOPED_TRACE(vertical[i]);
        const std::string number = " " + std::to_string(i + 1);
        EXPECT_THAT(RowAfter("Tabelle vertikale Lasten:", 3 + static_cast<int>(i)), ElementsAre(number));
        EXPECT_THAT(RowAfter("Tabelle horizontale Lasten:", 3 + static_cast<int>(i)), ElementsAre(number));
    }
}

TEST_F(LoadCaseChapterTest, WritesNothingWithoutLoadsOrResults)
{
    Print(0);
    for (int part : {1, 2, 3, 4, 5})
        Print(part); // not calculated
    EXPECT_TRUE(composer.calls.empty());
}

// A box of centre-line sides 4 (along y) and 2, t = 0.25, centred on the origin, two storeys
// of 3 m, and Fy = 10 kN at the top x = 6 through the shear centre: a cantilever in bending
// about z without torsion. Iz = Ayy = h t b^2 / 2 + t b^3 / 6 = 4 + 2.6667 = 6.6667.
class CantileverChapterTest : public LoadCaseChapterTest
{
protected:
    void SetUp() override
    {
        project.AddBundle({{-2, -1, 2, -1, 0.25}, {2, -1, 2, 1, 0.25}, {2, 1, -2, 1, 0.25}, {-2, 1, -2, -1, 0.25}},
                          3.0, 2);
        bar.horizontal = {HorizontalPoint(0, 10.0, 6.0)};
        ASSERT_TRUE(bar.Calculate(&project));
    }
};

TEST_F(CantileverChapterTest, ExtremesTableLabelsEveryForceAndShowsTheClampMoment)
{
    Print(2);
    const auto rows = composer.TextRows();
    // Header, Nx of the one partial cross-section, Vy ... MTw.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_THAT(rows[0], ElementsAre("min", "x [m]", "max", "x [m]"));
    EXPECT_EQ(rows[1][0], "Nx(1) [kN]");
    // Vy = 10 all along the bar; Mz = Fy (6 - x): 60 at the clamp. Both minima are 0 (the
    // foot entry and the free top).
    EXPECT_THAT(rows[2], ElementsAre("Vy [kN]", " 0.000", " 0.000", " 10.000", " 0.000"));
    EXPECT_EQ(rows[6][0], "Mz [kNm]");
    EXPECT_EQ(rows[6][1], " 0.000");
    EXPECT_EQ(rows[6][3], " 60.000");
    EXPECT_EQ(rows[6][4], " 0.000");
    EXPECT_EQ(rows[9][0], "MTw [kNm]");
    // The empty first header cell keeps its frame.
    const auto frames = composer.CallsOfKind(Call::Frame);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[1].flags, FrameUpper | FrameRight);
    EXPECT_DOUBLE_EQ(frames[1].width, 3.0);
}

TEST_F(CantileverChapterTest, ExtremesTableHasARowForEachPartialSection)
{
    CFakeProject twoParts;
    twoParts.AddBundle({{0, 0, 4, 0, 0.25}, {10, 0, 10, 5, 0.25}}, 3.0, 2);
    CStabbuendel bar2;
    bar2.horizontal = {HorizontalPoint(0, 10.0, 6.0)};
    ASSERT_TRUE(bar2.Calculate(&twoParts));
    composer.Compose([&] { bar2.PrintLoadCaseChapter(protocol, composer, 2); });
    const auto rows = composer.TextRows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[1][0], "Nx(1) [kN]");
    EXPECT_EQ(rows[2][0], "Nx(2) [kN]");
    EXPECT_EQ(rows[3][0], "Vy [kN]");
    EXPECT_EQ(rows[10][0], "MTw [kNm]");
}

TEST_F(CantileverChapterTest, NormalStressTablesShowTheBendingStressAtTheClamp)
{
    Print(3);
    // sigma = Mz y / Iz at y = +-2: 60 * 2 / 6.6667 = 18 kN/m^2, all of it from Mz.
    EXPECT_THAT(RowAfter("Tabelle min. Normalspannungen:"),
                ElementsAre("Abs.", "x [m]", "Wand", "dl/l", "kN/m^2", "Nx", "My", "Mz", "Mw"));
    const auto minimum = RowAfter("Tabelle min. Normalspannungen:", 2);
    ASSERT_EQ(minimum.size(), 9u);
    EXPECT_THAT(std::vector<std::string>(minimum.begin(), minimum.begin() + 2), ElementsAre(" 1", " 0.000"));
    EXPECT_THAT(minimum[2], AnyOf(" 1", " 2", " 3", " 4"));
    const auto zero = AnyOf(" 0.000", " -0.000");
    EXPECT_THAT(std::vector<std::string>(minimum.begin() + 4, minimum.end()),
                ElementsAre(" -18.000", zero, zero, " -18.000", zero));
    const auto maximum = RowAfter("Tabelle max. Normalspannungen:", 2);
    ASSERT_EQ(maximum.size(), 9u);
    EXPECT_EQ(maximum[4], " 18.000");
    EXPECT_EQ(maximum[7], " 18.000");
    // The end row of the first section carries no section number: 6 m / 20 divisions.
    EXPECT_EQ(RowAfter("Tabelle min. Normalspannungen:", 3)[0], " 0.300");

    // One header row and two rows for each of the sections above the foot entry.
    const int sections = static_cast<int>(bar.sections.size()) - 1;
    EXPECT_EQ(sections, 20);
    const auto moves = composer.CursorMovesOfPass(0);
    EXPECT_EQ(static_cast<int>(moves.size()), 2 * (1 + 1 + 2 * sections + 1));
}

TEST_F(CantileverChapterTest, ShearStressTablesLeaveTheNinthColumnEmptyAndUnframed)
{
    Print(4);
    EXPECT_THAT(RowAfter("Tabelle min. Schubspannungen:"),
                ElementsAre("Abs.", "x [m]", "Wand", "dl/l", "kN/m^2", "Vy", "Vz", "MTw"));
    // The shear flow of Vy vanishes on the z axis of symmetry (y = 0 is not, the walls at
    // y = +-2 are cut at z = 0); at the middle of the walls along y the first moment is
    // S = 2 * 0.25 * 1 + 0.25 * 2^2 / 2 = 1, so tau = Vy S / (Iz t) = 10 / (6.6667 * 0.25) = 6.
    const auto minimum = RowAfter("Tabelle min. Schubspannungen:", 2);
    const auto maximum = RowAfter("Tabelle max. Schubspannungen:", 2);
    ASSERT_EQ(minimum.size(), 8u);
    ASSERT_EQ(maximum.size(), 8u);
    EXPECT_EQ(minimum[4], " -6.000");
    EXPECT_EQ(maximum[4], " 6.000");

    // Header: the row frame and eight framed cells, the ninth without a frame.
    const auto frames = composer.CallsOfKind(Call::Frame);
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(frames[0].flags, FrameAll);
    EXPECT_DOUBLE_EQ(frames[0].width, 1.5 + 2.0 + 1.5 + 1.5 + 2.5 + 4 * 2.0);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(frames[k].flags, FrameUpper | FrameRight);
    EXPECT_EQ(frames[9].flags, FrameAll); // the first data row
}

TEST_F(CantileverChapterTest, StressExtremeWithoutValueLeavesItsCellsEmpty)
{
    bar.sections[1].stressesStart[SigmaMin].Clear();
    Print(3);
    EXPECT_THAT(RowAfter("Tabelle min. Normalspannungen:", 2), ElementsAre(" 1", " 0.000"));
}

TEST_F(CantileverChapterTest, DiagramsComeInTwoRowsOfFour)
{
    Print(1);
    std::vector<std::string> titles;
    for (const Call& t : composer.CallsOfKind(Call::Text))
        titles.push_back(t.text);
    EXPECT_THAT(titles, ElementsAre("Nx", "Vy", "Vz", "My", "Mz", "Mw", "MTr", "MTw"));

    // Width (18.5 - 5 * 0.1) / 4 = 4.5, height 4.0; the drawing inset by 0.1 on every side.
    const auto targets = composer.CallsOfKind(Call::Target);
    ASSERT_EQ(targets.size(), 8u);
    const auto frames = composer.CallsOfKind(Call::Frame);
    ASSERT_EQ(frames.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(frames[k].corner.x, 2.0 + 0.1 + k * 4.6);
        EXPECT_DOUBLE_EQ(frames[k].width, 4.5);
        EXPECT_DOUBLE_EQ(frames[k].height, 4.0);
        EXPECT_DOUBLE_EQ(targets[k].corner.x, frames[k].corner.x + 0.1);
        EXPECT_DOUBLE_EQ(targets[k].width, 4.3);
        EXPECT_DOUBLE_EQ(targets[k].height, 3.8);
    }
    for (const Call& c : composer.CallsOfKind(Call::SelectKind))
        EXPECT_EQ(c.flags, 7);
    EXPECT_EQ(composer.CallsOfKind(Call::Flush).size(), 8u);
    const std::vector<std::pair<int, double>> moves{
        {Call::Reserve, 4.0}, {Call::Advance, 0.35}, {Call::Reserve, 4.0}, {Call::Advance, 0.35}};
    EXPECT_EQ(composer.CursorMovesOfPass(1), moves);
    EXPECT_EQ(composer.CursorMovesOfPass(0), moves);
}

TEST_F(CantileverChapterTest, BundlePageFollowsTheGraphicsHeightOfTheStack)
{
    composer.tableLayout.GraphicsHeight[2] = 6.0;
    composer.tableLayout.GraphicsHeight[1] = 3.0;
    composer.Compose([&] { CStabbuendel::DrawBundlePage(protocol, composer, &project); });
    const auto targets = composer.CallsOfKind(Call::Target);
    ASSERT_EQ(targets.size(), 1u);
    // The block of 6 cm across the print area, less the room the picture keeps free round it.
    EXPECT_DOUBLE_EQ(targets[0].corner.x, 2.0 + PageGraphicMargin);
    EXPECT_DOUBLE_EQ(targets[0].corner.y, 29.2 - 6.0 + PageGraphicMargin);
    EXPECT_DOUBLE_EQ(targets[0].width, 18.5 - 2 * PageGraphicMargin);
    EXPECT_DOUBLE_EQ(targets[0].height, 6.0 - 2 * PageGraphicMargin);
    EXPECT_EQ(composer.CallsOfKind(Call::SelectKind).at(0).flags, 2);
    EXPECT_GT(composer.flushedElements.at(0), 0);
    EXPECT_EQ(composer.CursorMovesOfPass(1),
              (std::vector<std::pair<int, double>>{{Call::Reserve, 6.0}, {Call::Advance, 0.35}}));
}

} // namespace

TEST_F(CantileverChapterTest, GraphicsOfNoHeightReserveNothingAndDrawNothing)
{
    composer.tableLayout.GraphicsHeight[DrawingKindForces] = 0.0;
    composer.tableLayout.GraphicsHeight[DrawingKindStack] = 0.0;
    composer.Compose([&] {
        bar.PrintLoadCaseChapter(protocol, composer, 1);
        CStabbuendel::DrawBundlePage(protocol, composer, &project);
    });
    for (const auto kind : {Call::Reserve, Call::Advance, Call::SelectKind, Call::Target, Call::Flush, Call::Frame})
        EXPECT_TRUE(composer.CallsOfKind(kind).empty()) << kind;
}
