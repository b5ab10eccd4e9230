// The protocol tables of a cross-section, written through a recording composer: headings,
// header rows, the formatted cells and their place, page breaks, and the section values.

#include "CQuerschnitt.h"
#include "FakeOwner.h"
#include "ProtocolStub.h"
#include "RecordingComposer.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using Call = StcComposerCall;

namespace {

// An open U of three walls whose axes point in +y, -z and -y:
// (0,0) -> (4,0), (4,3) -> (4,0), (4,3) -> (0,3), t = 0.2, with an opening in the first wall.
CQuerschnitt OpenU()
{
    CSectionBuilder b;
    b.Wall(0, 0, 4, 0, 0.2);
    b.Wall(4, 3, 4, 0, 0.2);
    b.Wall(4, 3, 0, 3, 0.2);
    CWandoeffnung o;
    o.axis = 0;
    o.ti = 0.1;
    o.a = 1.0;
    o.b = 1.0;
    o.h = 2.0;
    o.BrH = 0.5;
    b.section.openings.push_back(o);
    return b.section;
}

class PrintTablesTest : public ::testing::Test
{
protected:
    void Print(const CQuerschnitt& section, int part)
    {
        composer.Compose([&] { section.PrintTables(protocol, composer, part); });
    }

    CRecordingMessages messages;
    CFakeOwner owner{"Q"};
    CDBAusgabe protocol;
    CRecordingComposer composer;
};

TEST_F(PrintTablesTest, InputTablesShowTheRowsWithOneBasedReferences)
{
    CQuerschnitt section = OpenU();
    Print(section, 0);

    EXPECT_THAT(composer.RowStartingWith("Tabelle Wandpunkte:"), ElementsAre("Tabelle Wandpunkte:"));
    EXPECT_THAT(composer.RowStartingWith("Nr."), ElementsAre("Nr.", "BPkt.", "y [m]", "z [m]"));
    // Point 3 is (4, 3), typed with the number 3.
    EXPECT_THAT(composer.RowStartingWith(" 3"), ElementsAre(" 3", " 3", " 4.000", " 3.000"));
    EXPECT_THAT(composer.RowStartingWith("Tabelle Wandöffnungen:"), ElementsAre("Tabelle Wandöffnungen:"));

    const auto rows = composer.TextRows();
    auto find = [&](const std::vector<std::string>& row) { return std::find(rows.begin(), rows.end(), row); };
    // Before any calculation the axes show neither length nor direction.
    const auto axisHeader = find({"Nr.", "AP", "EP", "t [m]", "l [m]", "al [°]"});
    ASSERT_NE(axisHeader, rows.end());
    EXPECT_THAT(*(axisHeader + 2), ElementsAre(" 2", " 3", " 2", " 0.200", " 0.000", " 0.000"));
    const auto openingHeader = find({"Nr.", "WA", "ti [m]", "a [m]", "b [m]", "h [m]", "BrH [m]"});
    ASSERT_NE(openingHeader, rows.end());
    EXPECT_THAT(*(openingHeader + 1), ElementsAre(" 1", " 1", " 0.100", " 1.000", " 1.000", " 2.000", " 0.500"));

    // 3 headings, 3 header rows and 4 + 3 + 1 data rows, then a text height after each table.
    const double h = 1.5 * 0.35;
    std::vector<std::pair<int, double>> expected;
    for (int rows : {4, 3, 1}) {
        for (int r = 0; r < rows + 2; ++r)
            expected.emplace_back(Call::Reserve, h);
        expected.emplace_back(Call::Advance, 0.35);
    }
    EXPECT_EQ(composer.CursorMovesOfPass(1), expected);
    EXPECT_EQ(composer.CursorMovesOfPass(0), expected);
}

TEST_F(PrintTablesTest, AxesShowLengthAndDirectionOnceCalculated)
{
    CQuerschnitt section = OpenU();
    ASSERT_TRUE(section.Calculate(&owner));
    Print(section, 0);
    // Lengths 4, 3, 4; directions +y 0°, -z 270°, -y 180°.
    const auto rows = composer.TextRows();
    const auto header = std::find(rows.begin(), rows.end(),
                                  std::vector<std::string>{"Nr.", "AP", "EP", "t [m]", "l [m]", "al [°]"});
    ASSERT_NE(header, rows.end());
    EXPECT_THAT(*(header + 1), ElementsAre(" 1", " 1", " 2", " 0.200", " 4.000", " 0.000"));
    EXPECT_THAT(*(header + 2), ElementsAre(" 2", " 3", " 2", " 0.200", " 3.000", " 270.000"));
    EXPECT_THAT(*(header + 3), ElementsAre(" 3", " 3", " 4", " 0.200", " 4.000", " 180.000"));
}

TEST_F(PrintTablesTest, CellsSitInTheirColumnsWithFramesAndAlignment)
{
    CSectionBuilder b;
    b.Wall(0, 0, 0, 4, 0.25);
    Print(b.section, 0);

    const double x0 = 2.0 + 1.0, h = 0.525, top = 29.2;
    const auto texts = composer.CallsOfKind(Call::Text);
    // The heading, then the header row one row lower, centred both ways.
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, "Tabelle Wandpunkte:");
    EXPECT_DOUBLE_EQ(texts[0].corner.x, x0);
    EXPECT_DOUBLE_EQ(texts[0].corner.y, top - h);
    EXPECT_EQ(texts[0].flags, TextLeft);
    EXPECT_EQ(texts[0].vertical, TextTop);
    EXPECT_EQ(texts[3].text, "y [m]");
    EXPECT_DOUBLE_EQ(texts[3].corner.x, x0 + 2.0 + 2.0);
    EXPECT_DOUBLE_EQ(texts[3].corner.y, top - 2 * h);
    EXPECT_EQ(texts[3].flags, TextCenter);
    EXPECT_EQ(texts[3].vertical, TextVCenter);
    // The first data cell: left aligned, vertically centred.
    EXPECT_EQ(texts[5].text, " 1");
    EXPECT_EQ(texts[5].flags, TextLeft);
    EXPECT_EQ(texts[5].vertical, TextVCenter);

    // Header row: the frame of the whole row (2 + 2 + 2.5 + 2.5 wide), then upper and right
    // sides of each cell; data rows frame only the whole row.
    const auto frames = composer.CallsOfKind(Call::Frame);
    ASSERT_GE(frames.size(), 6u);
    EXPECT_DOUBLE_EQ(frames[0].width, 9.0);
    EXPECT_EQ(frames[0].flags, FrameAll);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(frames[k].flags, FrameUpper | FrameRight);
    EXPECT_EQ(frames[5].flags, FrameAll);
    const auto pens = composer.CallsOfKind(Call::Pen);
    ASSERT_FALSE(pens.empty());
    EXPECT_EQ(pens[0].flags, 0);
    EXPECT_EQ(pens[0].vertical, 1);
}

TEST_F(PrintTablesTest, LongTableContinuesOnTheNextPageWithoutHeader)
{
    CSectionBuilder b;
    for (int i = 0; i < 60; ++i)
        b.Point(0, i);
    Print(b.section, 0);

    // 28.7 cm hold 54 rows of 0.525 cm: the heading, the header and 52 points on page 1.
    const auto texts = composer.CallsOfKind(Call::Text);
    int headers = 0;
    for (const Call& t : texts) {
        if (t.text == "BPkt.")
            ++headers;
        if (t.text == " 53" && t.corner.x == 3.0) {
            EXPECT_EQ(t.page, 2);
        }
        if (t.text == " 52" && t.corner.x == 3.0) {
            EXPECT_EQ(t.page, 1);
        }
    }
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(composer.CursorMovesOfPass(1), composer.CursorMovesOfPass(0));
}

TEST_F(PrintTablesTest, WritesNothingForEmptyInputsInvalidResultsOrOtherParts)
{
    CQuerschnitt empty;
    Print(empty, 0);
    CQuerschnitt section = OpenU();
    Print(section, 1); // not calculated
    ASSERT_TRUE(section.Calculate(&owner));
    Print(section, 2);
    Print(section, -1);
    EXPECT_TRUE(composer.calls.empty());
}

TEST_F(PrintTablesTest, SectionValuesOfOneStraightWall)
{
    // One wall from (1, 0) to (1, 4), t = 0.25: A = 4 * 0.25 = 1; centroid (1, 2);
    // Iy = Azz = t L^3 / 12 = 0.25 * 64 / 12 = 1.3333; Iz = Ayy = 0 for a centre-line wall;
    // IT open = L t^3 / 3 = 4 * 0.015625 / 3 = 0.02083; no cells.
    CSectionBuilder b;
    b.Wall(1, 0, 1, 4, 0.25);
    ASSERT_TRUE(b.section.Calculate(&owner));
    Print(b.section, 1);

    const auto rows = composer.TextRows();
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_THAT(rows[0], ElementsAre("Anzahl Elemente"));
    EXPECT_THAT(rows[1], ElementsAre("Teiquerschnitte", "offen/geschlossen", "Zellen"));
    EXPECT_THAT(rows[2], ElementsAre(" 1", " 1 + 0", " 0"));
    EXPECT_THAT(rows[4], ElementsAre("Ax brutto [m^2]", "Ax netto [m^2]"));
    EXPECT_THAT(rows[5], ElementsAre(" 1.000", " 1.000"));
    EXPECT_THAT(rows[6], ElementsAre("St.Vernant'scher Torsionswiderstand"));
    EXPECT_THAT(rows[8], ElementsAre(" 0.021", " 0.021", " 0.000"));
    EXPECT_THAT(rows[11], ElementsAre(" 1.000", " 2.000"));
    EXPECT_THAT(rows[13], ElementsAre("Azz (Iy) [m^4]", "Ayy (Iz) [m^4]", "Aww (Iw) [m^6]"));
    EXPECT_EQ(rows[14][0], " 1.333");
    EXPECT_EQ(rows[14][1], " 0.000");
    EXPECT_THAT(rows[18], ElementsAre("yM [m]", "zM [m]", "phi [°]"));
    EXPECT_THAT(rows[21], ElementsAre("Azz (Iy) [m^4]", "Ayy (Iz) [m^4]", "Aww (Iw) [m^6]"));

    // Two-column rows split the three widths (4 + 4 + 4) in halves.
    for (const Call& t : composer.CallsOfKind(Call::Text))
        if (t.text == "Ax netto [m^2]") {
            EXPECT_DOUBLE_EQ(t.corner.x, 3.0 + 6.0);
        }
    // Value rows frame left and lower, lower, lower and right; the row above the second
    // header frames only the outer sides.
    std::vector<int> valueSides;
    for (const Call& f : composer.CallsOfKind(Call::Frame))
        if (f.flags != FrameAll)
            valueSides.push_back(f.flags);
    EXPECT_THAT(std::vector<int>(valueSides.begin(), valueSides.begin() + 5), ElementsAre(18, 2, 6, 18, 6));
    EXPECT_THAT(std::vector<int>(valueSides.begin() + 10, valueSides.begin() + 12), ElementsAre(FrameLeft, FrameRight));
}

} // namespace
