// The records' sub-chapters of an output protocol, written through a recording composer: the
// project data, the graphics and tables of cross-sections and bundles, and the table of a
// combination's member load cases; parts that a record does not write leave the cursor alone.

#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"
#include "CDataBase.h"
#include "RecordingComposer.h"
#include "RecordingMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using Call = StcComposerCall;

namespace {

// One and a half text heights of 0.35 cm, that is 0.525 cm: what a heading line reserves.
constexpr double RowHeight = 1.5 * 0.35;

// The composer keeps its recorded calls from one Print to the next, so a test that prints again
// and looks at the new output clears them first.
class RecordPrintTest : public ::testing::Test
{
protected:
    // Printing runs inside Compose because the composer drives the passes; each recorded call
    // carries the number of its pass.
    void Print(CDBObject& record, int part)
    {
        composer.Compose([&] { record.Print(protocol, composer, part); });
    }

    // Keeps the order of writing and takes pass 0 alone, so that a text recorded in another pass
    // as well is not listed twice.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Call& c : composer.calls)
            if (c.pass == 0 && (c.kind == Call::Text || c.kind == Call::MultilineText))
                texts.push_back(c.text);
        return texts;
    }

    CRecordingMessages messages;
    CDBAusgabe protocol;
    CRecordingComposer composer;
};

TEST_F(RecordPrintTest, ProjectListsDescriptionMaterialAndParameters)
{
    CDBProjekt project;
    project.SetDescription("Wohnhaus\r\nAussteifung\r\nBauteil 3");
    project.secondaryShear = 1;
    Print(project, 0);
    EXPECT_THAT(Texts(), ElementsAre("Beschreibung:", "Wohnhaus", "Aussteifung", "Bauteil 3", "Materialdaten:",
                                     "Elastizitätsmodul: 30000000.000 kN/m^2", "Schubmodul: 9874000.000 kN/m^2",
                                     "Wichte: 25.000 kN/m^3", "Berechnungsparameter:", "min. Teilung: 20",
                                     "sekundäre Schubverformungen: ja"));
    // Labels at the text inset, values one inset further, each line reaching the right edge.
    const auto texts = composer.CallsOfKind(Call::Text);
    // The description lines are MultilineText calls and missing from this list: texts[0] and
    // texts[1] are the two headings, texts[2] is the line of E. Its width runs from 4.0 to the
    // right edge at 20.5, that is 16.5.
    EXPECT_DOUBLE_EQ(texts[0].corner.x, 3.0);
    EXPECT_DOUBLE_EQ(texts[2].corner.x, 4.0);
    EXPECT_DOUBLE_EQ(texts[2].width, 20.5 - 4.0);
    // For these calls, vertical holds the line's number within the text, counted from 1.
    EXPECT_EQ(composer.CallsOfKind(Call::MultilineText).at(2).vertical, 3);
    EXPECT_EQ(composer.CursorMovesOfPass(0).size(), 12u);
}

TEST_F(RecordPrintTest, ProjectDescriptionGetsALineForEveryLineEnd)
{
    // Three lines, ended by a lone CR and by an LF: each gets a line of its own.
    CDBProjekt project;
    project.SetDescription("Wohnhaus\rAussteifung\nBauteil 3");
    Print(project, 0);
    std::vector<int> lines;
    for (const Call& c : composer.CallsOfKind(Call::MultilineText))
        if (c.pass == 0)
            lines.push_back(c.vertical);
    // A lone CR and a lone LF both count as a line end; if one did not, two lines would share a
    // number and be printed over each other.
    EXPECT_THAT(lines, ElementsAre(1, 2, 3));
}

TEST_F(RecordPrintTest, ProjectWithoutDescriptionStartsWithTheMaterial)
{
    CDBProjekt project;
    Print(project, 0);
    const auto texts = Texts();
    // Seven of the eleven texts of a project with three description lines: the heading and those
    // lines drop out together, leaving no empty heading.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "Materialdaten:");
    EXPECT_EQ(texts[6], "sekundäre Schubverformungen: nein");
}

TEST_F(RecordPrintTest, SingleSectionGraphicAndTables)
{
    CDBEinzelquerschnitt single;
    // The points carry the numbers 7 and 8, while the axis refers to them by position, 0 and 1.
    single.section.points = {CWandpunkt(7, 0, 0), CWandpunkt(8, 0, 4)};
    CWandachse axis;
    axis.start = 0;
    axis.end = 1;
    axis.t = 0.3;
    single.section.axes = {axis};

    Print(single, 2);
    const auto targets = composer.CallsOfKind(Call::Target);
    ASSERT_EQ(targets.size(), 1u);
    // The corner is the lower left one: the graphic is 8 cm high and hangs from the top at 29.2,
    // so its lower edge is at 21.2, plus the margin.
    EXPECT_DOUBLE_EQ(targets[0].corner.y, 29.2 - 8.0 + PageGraphicMargin);
    EXPECT_DOUBLE_EQ(targets[0].width, 18.5 - 2 * PageGraphicMargin);
    EXPECT_EQ(composer.CallsOfKind(Call::SelectKind).at(0).flags, 0);
    EXPECT_GT(composer.flushedElements.at(0), 0); // the input is drawn even before a calculation

    composer.calls.clear();
    Print(single, 3);
    // The first column is a running number from 1, the second the point's own number, here 8,
    // followed by y and z.
    EXPECT_THAT(composer.RowStartingWith(" 2"), ElementsAre(" 2", " 8", " 0.000", " 4.000"));
    composer.calls.clear();
    Print(single, 4); // not calculated
    Print(single, 5);
    EXPECT_TRUE(composer.calls.empty());
}

TEST_F(RecordPrintTest, BundleMemberTableShowsTheTypedSectionNumbers)
{
    CDBQuerbuendel bundle;
    bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0), CIndexEinzelquerschnitt(2, 5.5, -1.0, 90.0),
                      CIndexEinzelquerschnitt(1, 0.0, 8.25, 45.0)};
    Print(bundle, 4);
    // Title, header and three members make five rows, so rows[3] is the second member. Its stored
    // ordinal 2 counts from 0 and is printed as 3.
    const auto rows = composer.TextRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_THAT(rows[0], ElementsAre("Tabelle Teilquerschnitte:"));
    EXPECT_THAT(rows[1], ElementsAre("Nr.", "Querschnitt", "y [m]", "z [m]", "al [°Grad]"));
    EXPECT_THAT(rows[3], ElementsAre(" 2", " 3", " 5.500", " -1.000", " 90.000"));
    // The table is 2.0 + 2.5 * 4 = 12 cm wide.
    EXPECT_DOUBLE_EQ(composer.CallsOfKind(Call::Frame).at(0).width, 12.0);
}

TEST_F(RecordPrintTest, BundleUnitStressPicturesComeInTwoBlocks)
{
    CDBQuerbuendel bundle;
    Print(bundle, 6);
    // Without a page break the cursor moves by 2 (h + g3 + text height).
    const std::vector<std::pair<int, double>> moves{{Call::Reserve, RowHeight}, {Call::Reserve, 4.0},
                                                    {Call::Advance, 0.35},      {Call::Reserve, RowHeight},
                                                    {Call::Reserve, 4.0},       {Call::Advance, 0.35}};
    // The moves add up to 2 x (0.525 + 4.0 + 0.35) = 9.75 cm. Both passes must move alike, or the
    // positions found in one would not hold in the other.
    EXPECT_EQ(composer.CursorMovesOfPass(1), moves);
    EXPECT_EQ(composer.CursorMovesOfPass(0), moves);
    EXPECT_THAT(Texts(), ElementsAre("Normalspannungen [kN/m2] infolge:", "Nx", "My", "Mz", "Mw",
                                     "Schubspannungen [kN/m2] infolge:", "Vy", "Vz", "MTr", "MTw"));
    // Labels one heading inset inside their frames, frames one inset apart.
    const auto frames = composer.CallsOfKind(Call::Frame);
    ASSERT_EQ(frames.size(), 8u);
    // Four frames share the width of 18.5 less five insets of 0.1, so each is 4.5 wide and the
    // second starts at 2.0 + 0.1 + 4.6 = 6.7.
    const double width = (18.5 - 0.5) / 4;
    EXPECT_DOUBLE_EQ(frames[1].corner.x, 2.0 + 0.1 + (0.1 + width));
    // Text 0 is the block's heading and text 1 the first label, so text 2 belongs to the second
    // frame.
    EXPECT_DOUBLE_EQ(composer.CallsOfKind(Call::Text).at(2).corner.x, frames[1].corner.x + 0.1);
    for (const Call& c : composer.CallsOfKind(Call::SelectKind))
        EXPECT_EQ(c.flags, 3);

    // For this bundle, which has no members and was never calculated, these parts write nothing at
    // all, not even a heading or a cursor move.
    composer.calls.clear();
    Print(bundle, 7);
    Print(bundle, 2);
    EXPECT_TRUE(composer.calls.empty());
}

TEST_F(RecordPrintTest, CombinationTableOfMemberLoadCases)
{
    CDBLastkombi combination;
    combination.entries = {CIndexLastfall(0, 1.35), CIndexLastfall(2, 1.5)};
    Print(combination, 2);
    const auto rows = composer.TextRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_THAT(rows[0], ElementsAre("Tabelle Lastfälle:"));
    EXPECT_THAT(rows[1], ElementsAre("Nr.", "Lastfall", "Faktor"));
    // The first column numbers the rows; the second is the stored ordinal plus 1, so ordinal 2 in
    // the next row appears as 3.
    EXPECT_THAT(rows[2], ElementsAre(" 1", " 1", " 1.350"));
    EXPECT_THAT(rows[3], ElementsAre(" 2", " 3", " 1.500"));
    // No space is added after the table.
    for (const auto& [kind, height] : composer.CursorMovesOfPass(0))
        EXPECT_EQ(kind, Call::Reserve);

    // Combinations print no load tables, and an uncalculated one no results.
    combination.bundle.vertical.resize(1);
    composer.calls.clear();
    // Part 2 is left out because it writes the table checked above. The vertical load added before
    // the loop gives a load table something to show, so silence here does not come from an empty
    // list.
    for (int part : {0, 1, 3, 4, 5, 6})
        Print(combination, part);
    EXPECT_TRUE(composer.calls.empty());
}

TEST_F(RecordPrintTest, LoadCaseSubEntriesMapOntoTheChapterParts)
{
    CDBLastfall loadCase;
    CEinwirkung load;
    load.type = 1; // Fz
    load.value = 4.0;
    loadCase.bundle.horizontal = {load};
    // The load is a horizontal one, so part 1 stays empty and the same load appears under part 3.
    Print(loadCase, 1);
    EXPECT_TRUE(composer.calls.empty());
    Print(loadCase, 3);
    EXPECT_THAT(composer.RowStartingWith(" 1"), ElementsAre(" 1", "Fz [kN]", " 4.000", " 0.000", " 0.000"));
    composer.calls.clear();
    Print(loadCase, 2);
    // The graphic is drawn although the load case was never calculated, under drawing kind 4 and
    // in the same 8 cm height as the graphic of a cross-section.
    EXPECT_EQ(composer.CallsOfKind(Call::SelectKind).at(0).flags, 4);
    EXPECT_DOUBLE_EQ(composer.CallsOfKind(Call::Target).at(0).height, 8.0 - 2 * PageGraphicMargin);
}

} // namespace
