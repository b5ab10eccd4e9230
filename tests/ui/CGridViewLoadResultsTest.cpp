// The result tables of load cases and combinations on the calculated two-storey building: the
// internal forces against the statics of the cantilever clamped at x = 0, the normal stresses
// at the foot against beam theory, and the one-row selection with its pictures and corner
// texts.

#include "ResultTableTest.h"

#include "BoxClosedForms.h"
#include "CellFit.h"
#include "tests/analysis/BarTestHelpers.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDrawingBoard.h"
#include "geometry/CVkDevice.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <cmath>
#include <numeric>

namespace {

constexpr int kNormal = 16, kNormalOfCombination = 18, kShear = 21, kShearOfCombination = 23;
constexpr int kForces = 20, kForcesOfCombination = 22;
constexpr int kFirstStressRow = 3; // two heading rows
constexpr int kFirstForceRow = 2;  // one heading row

// The forces table's rows with two partial cross-sections (p = 2).
constexpr int kRowNx2 = kFirstForceRow + 1, kRowVy = kFirstForceRow + 2, kRowMT = kFirstForceRow + 4;
constexpr int kRowMz = kFirstForceRow + 6, kRowMTr = kFirstForceRow + 8, kRowMTw = kFirstForceRow + 9;

// The box's values about its centre; the two boxes of a storey double them.
constexpr double kAyy = StcBox{BoxB, BoxH, BoxT}.Ayy();
constexpr double kAzz = StcBox{BoxB, BoxH, BoxT}.Azz();

QString Three(double value)
{
    return QString::number(value, 'f', 3);
}

class CGridViewLoadResultsTest : public CResultTableTest
{
protected:
    int Component(int number) { return dynamic_cast<CGridViewResult&>(Table(number)).GetSelectedComponent(); }
    CStabbuendel& Bar(int record)
    {
        if (auto* loadCase = dynamic_cast<CDBLastfall*>(Store().GetObjectAt(record)))
            return loadCase->bundle;
        return dynamic_cast<CDBLastkombi&>(*Store().GetObjectAt(record)).bundle;
    }
    // What the drawing holds after the record draws the stresses of a bar-section end itself.
    std::pair<int, std::vector<std::string>> ExpectedStresses(int record, int section, int end, int kind)
    {
        CGeoDrawing& drawing = app->GetGeoDrawing();
        drawing.Clear();
        Bar(record).DrawSectionStresses(&drawing, section, end, kind);
        return {DrawingElements(), DrawingTexts()};
    }
    std::pair<int, std::vector<std::string>> Drawn() { return {DrawingElements(), DrawingTexts()}; }
    std::vector<std::string> CornerTextsOf(int corner)
    {
        std::vector<std::string> texts;
        for (const StcCorner& text : CornerTexts()) {
            if (text.corner == corner)
                texts.push_back(text.text);
        }
        return texts;
    }
};

TEST_F(CGridViewLoadResultsTest, TheForcesTableListsTheNormalForceOfEachPartThenTheForces)
{
    Show(loadCase, kForces);
    const char* names[] = {"Nx(1) [kN]", "Nx(2) [kN]", "Vy [kN]", "Vz [kN]", "MT [kNm]",
                           "My [kNm]", "Mz [kNm]", "Mw [kNm^2]", "MTr [kNm]", "MTw [kNm]"};
    ASSERT_EQ(Table(kForces).DataRowCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Text(kForces, kFirstForceRow + i, 0), QString::fromUtf8(names[i]));
    EXPECT_EQ(Text(kForces, 0, 0), QStringLiteral("Tabelle Schnittkräfte"));
    EXPECT_EQ(Text(kForces, 1, 3), QStringLiteral("max"));
    EXPECT_TRUE(Table(kForces).GetModel().GetCell(kRowVy, 0).bold);

    // Fy at the top: Vy = Fy over the whole height; the clamp moment Mz(0) = Fy H at x = 0.
    // The extremes count from zero (a force that never changes sign keeps 0 at x = 0).
    EXPECT_EQ(Text(kForces, kRowVy, 3), Three(TopForceFy));
    EXPECT_EQ(Text(kForces, kRowVy, 1), Three(0.0));
    EXPECT_EQ(Text(kForces, kRowMz, 3), Three(TopForceFy * BuildingHeight));
    EXPECT_EQ(Text(kForces, kRowMz, 4), Three(0.0));
    // Fz at 2.2: My(0) = -Fz 2.2 at the clamp.
    EXPECT_EQ(Text(kForces, kRowMz - 1, 1), Three(-ForceFz * ForceFzHeight));
    EXPECT_EQ(Text(kForces, kRowMz - 1, 2), Three(0.0));
}

TEST_F(CGridViewLoadResultsTest, TheForcesTableWritesTheExtremesOfTheSelectedRowIntoTheCorner)
{
    Show(secondLoadCase, kForces);
    EXPECT_EQ(SelectedRows(kForces), std::vector<int>{kFirstForceRow});
    // Fx = 50 on the second box at the top of each storey: Nx(2) = 100 below x = 3, 50 above;
    // the smallest of that and the zero the extremes start from is 0.
    Click(kForces, kRowNx2, 0);
    EXPECT_EQ(Component(kForces), 2);
    EXPECT_EQ(app->GetDrawingBoard().GetViewType(), 19);
    const std::vector<StcCorner> texts = CornerTexts();
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0].text, "min. Nx= " + Three(0.0).toStdString() + " [kN] im Querschnitt 2");
    EXPECT_EQ(texts[0].color, VkColorRed);
    EXPECT_DOUBLE_EQ(texts[0].line, 0.1);
    EXPECT_EQ(texts[1].text, "max. Nx= " + Three(2 * WallForceFx).toStdString() + " [kN] im Querschnitt 2");
    EXPECT_EQ(texts[1].color, VkColorBlue);
    EXPECT_DOUBLE_EQ(texts[1].line, 1.2);

    // The torque at the top storey: MT = 20 up to x = 6.
    Click(kForces, kRowMT, 0);
    EXPECT_EQ(CornerTextsOf(0),
              (std::vector<std::string>{"min. MT= " + Three(0.0).toStdString() + " [kNm]",
                                        "max. MT= " + Three(TopTorque).toStdString() + " [kNm]"}));
}

// A force that rounds to zero from below shows as zero, in its cell and in the corner: Fy =
// -0.0004 kN at the top gives Vy = Fy over the whole height, while Mz(0) = Fy H = -0.0024 kNm
// keeps its sign.
TEST_F(CGridViewLoadResultsTest, AnExtremeThatRoundsToZeroShowsNoSign)
{
    constexpr double tinyFy = -0.0004;
    Change<CDBLastfall>(loadCase, [&](CDBLastfall& copy) {
        copy.bundle.horizontal = {HorizontalPoint(0, tinyFy, BuildingHeight, 0.0, 0.0)};
    });
    CalculateAll();
    Show(loadCase, kForces);
    EXPECT_EQ(Text(kForces, kRowVy, 1), QStringLiteral("0.000"));
    EXPECT_EQ(Text(kForces, kRowMz, 1), Three(tinyFy * BuildingHeight));
    Click(kForces, kRowVy, 0);
    EXPECT_EQ(CornerTextsOf(0), (std::vector<std::string>{"min. Vy= 0.000 [kN]", "max. Vy= 0.000 [kN]"}));
}

// The torsion legend of the MT diagram, and of the MTr and MTw diagrams of a combination.
TEST_F(CGridViewLoadResultsTest, TheTorsionLegendStandsAtItsRowsInEachTwin)
{
    const std::vector<std::string> legend = {"----- Verlauf von MTr", "..... Verlauf von MTw"};
    struct StcLegendCase
    {
        int number;
        int row;
        bool legend;
    };
    const StcLegendCase cases[] = {{kForces, kRowMT, true},
                                   {kForces, kRowMTr, false},
                                   {kForces, kRowMTw, false},
                                   {kForces, kRowMz, false},
                                   {kForcesOfCombination, kRowMT, true},
                                   {kForcesOfCombination, kRowMTr, true},
                                   {kForcesOfCombination, kRowMTw, true},
                                   {kForcesOfCombination, kRowVy, false}};
    for (const StcLegendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << ", row " << c.row);
        Show(c.number == kForces ? secondLoadCase : combination, c.number);
        Click(c.number, c.row, 0);
        EXPECT_EQ(CornerTextsOf(3), c.legend ? legend : std::vector<std::string>{});
        EXPECT_EQ(CornerTextsOf(0).size(), 2U);
    }
    for (const StcCorner& text : CornerTexts()) {
        if (text.corner == 3) {
            EXPECT_EQ(text.color, VkColorGreen);
        }
    }
}

TEST_F(CGridViewLoadResultsTest, TheStressTablesListBothEndsOfEveryBarSectionAboveTheFoundation)
{
    Show(loadCase, kNormal);
    // The bar is cut at every H/4 and at the point load: 0, 1.5, 2.2, 3, 4.5, 6.
    const double cuts[] = {0.0, 1.5, ForceFzHeight, 3.0, 4.5, BuildingHeight};
    const int sections = static_cast<int>(std::size(cuts)) - 1;
    EXPECT_EQ(static_cast<int>(Bar(loadCase).sections.size()), sections + 1) << "with the one at the foundation";
    ASSERT_EQ(Table(kNormal).DataRowCount(), 2 * sections);
    for (int k = 1; k <= sections; ++k) {
        const int start = kFirstStressRow + 2 * (k - 1);
        EXPECT_EQ(Text(kNormal, start, 0), QString::number(k));
        EXPECT_EQ(Text(kNormal, start + 1, 0), QString()) << "the number stands in the upper row only";
        EXPECT_EQ(Text(kNormal, start, 1), Three(cuts[k - 1]));
        EXPECT_EQ(Text(kNormal, start + 1, 1), Three(cuts[k]));
    }
    EXPECT_EQ(Text(kNormal, 1, 5), QStringLiteral("Anteile [kN/m^2]"));
    EXPECT_EQ(Text(kNormal, 2, 15), QStringLiteral("Mw"));
    EXPECT_EQ(Text(kShear, 2, 13), QStringLiteral("MTw"));
    EXPECT_EQ(Table(kShear).GetModel().columnCount(), 15);

    // At the foot, My = -Fz 2.2 and Mz = Fy H: the largest stress stands at a corner of a box,
    // sigma = |My| (h/2) / Azz + |Mz| (b/2) / Ayy over the two boxes, with those contributions.
    const double my = ForceFz * ForceFzHeight * (BoxH / 2) / (2 * kAzz);
    const double mz = TopForceFy * BuildingHeight * (BoxB / 2) / (2 * kAyy);
    EXPECT_EQ(Text(kNormal, kFirstStressRow, 11), Three(my + mz));
    EXPECT_EQ(Text(kNormal, kFirstStressRow, 4), Three(-(my + mz)));
    EXPECT_NEAR(Text(kNormal, kFirstStressRow, 12).toDouble(), 0.0, 0.05) << "no normal force";
    EXPECT_NEAR(Text(kNormal, kFirstStressRow, 13).toDouble(), my, 0.05);
    EXPECT_NEAR(Text(kNormal, kFirstStressRow, 14).toDouble(), mz, 0.05);
    EXPECT_NEAR(Text(kNormal, kFirstStressRow, 6).toDouble(), -my, 0.05);
    // The wall and the place name a corner of one of the boxes (centres y = 0 and y = 10).
    const CQuerschnitt& q = dynamic_cast<CDBQuerbuendel&>(*Store().GetObjectAt(bundle)).section;
    const CWandachse& axis = q.axes.at(static_cast<std::size_t>(Text(kNormal, kFirstStressRow, 9).toInt() - 1));
    const double s = Text(kNormal, kFirstStressRow, 10).toDouble();
    const CVkPunkt at = q.GetPoint(axis.start) + (q.GetPoint(axis.end) - q.GetPoint(axis.start)) * s;
    EXPECT_NEAR(std::abs(at.z), BoxH / 2, 1e-9);
    EXPECT_NEAR(std::min(std::abs(at.y), std::abs(at.y - 10.0)), BoxB / 2, 1e-9);
}

TEST_F(CGridViewLoadResultsTest, TheShearTableWritesTheStVenantStressesOfEachEndAfterItsColumns)
{
    Show(secondLoadCase, kShear);
    const CStabbuendel& bar = Bar(secondLoadCase);
    ASSERT_EQ(Table(kShear).DataRowCount(), 2 * (static_cast<int>(bar.sections.size()) - 1));
    for (int k = 1; k < static_cast<int>(bar.sections.size()); ++k) {
        for (int end = 0; end < 2; ++end) {
            const auto& stresses = end == 0 ? bar.sections[k].stressesStart : bar.sections[k].stressesEnd;
            const QString expected = QStringLiteral("min/max Randspannung infolge MTr=%1/%2 [kN/m^2]")
                                         .arg(Three(stresses[TauTMin].value), Three(stresses[TauTMax].value));
            EXPECT_EQ(Text(kShear, kFirstStressRow + 2 * (k - 1) + end, 14), expected) << k << ", " << end;
        }
    }
    // The torque twists the upper storey: the St. Venant stresses are not zero there.
    EXPECT_NE(bar.sections.back().stressesEnd[TauTMax].value, 0.0);
    // Three contributions; the fourth of the extreme is not shown.
    EXPECT_EQ(Text(kShear, 2, 7), QStringLiteral("MTw"));
    EXPECT_EQ(Text(kShear, 2, 8), QStringLiteral("Wand"));
}

TEST_F(CGridViewLoadResultsTest, ARowDrawsTheStressesOfItsBarSectionEnd)
{
    // The shear stresses of the torque change along each bar section, those of LF 1 do not.
    struct StcRowCase
    {
        int record;
        int number;
        int dataRow;
        int section;
        int end;
        int kind;
    };
    const StcRowCase cases[] = {{loadCase, kNormal, 6, 2, 1, 0},
                                {loadCase, kNormal, 5, 2, 0, 0},
                                {secondLoadCase, kShear, 1, 0, 0, 1},
                                {secondLoadCase, kShear, 4, 1, 1, 1}};
    for (const StcRowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << ", data row " << c.dataRow);
        Show(c.record, c.number);
        Click(c.number, kFirstStressRow + c.dataRow - 1, 0);
        EXPECT_EQ(Component(c.number), c.dataRow);
        EXPECT_EQ(SelectedRows(c.number), std::vector<int>{kFirstStressRow + c.dataRow - 1});
        EXPECT_EQ(app->GetDrawingBoard().GetViewType(), c.number - 1);
        EXPECT_TRUE(CornerTexts().empty());
        const auto drawn = Drawn();
        EXPECT_GT(drawn.first, 0);
        EXPECT_EQ(drawn, ExpectedStresses(c.record, c.section, c.end, c.kind));
        EXPECT_NE(drawn, ExpectedStresses(c.record, c.section, 1 - c.end, c.kind));
    }
}

TEST_F(CGridViewLoadResultsTest, OnlyOneWholeDataRowCanBeSelected)
{
    Show(loadCase, kNormal);
    const int row = kFirstStressRow + 2;
    Click(kNormal, row, 0);
    const std::pair<int, int> kept[] = {{0, 0}, {1, 0}, {2, 3}, {row + 1, 3}, {row + 3, 15}, {row + 2, 16}};
    for (const auto& [r, column] : kept) {
        Click(kNormal, r, column);
        EXPECT_EQ(SelectedRows(kNormal), std::vector<int>{row}) << r << ", " << column;
    }
    // Several rows, by Shift or by dragging, come back to the selected row.
    QTest::mouseClick(Table(kNormal).viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Table(kNormal).visualRect(Table(kNormal).GetModel().index(row + 3, 0)).center());
    EXPECT_EQ(SelectedRows(kNormal), std::vector<int>{row});
    EXPECT_EQ(Component(kNormal), 3);
    // The arrow keys move it and draw the new row.
    Key(kNormal, Qt::Key_Down);
    EXPECT_EQ(SelectedRows(kNormal), std::vector<int>{row + 1});
    EXPECT_EQ(Component(kNormal), 4);
    EXPECT_EQ(Drawn(), ExpectedStresses(loadCase, 1, 1, 0));
}

// Only the active result table keeps its row after a refresh; another shows it again when its
// tab is chosen. The selected row belongs to the table, not to the record.
TEST_F(CGridViewLoadResultsTest, ARefreshLeavesOnlyTheActiveTablesRowSelected)
{
    Show(loadCase, kForces);
    Click(kForces, kRowMz, 0);
    Show(loadCase, kNormal);
    Click(kNormal, kFirstStressRow + 3, 0);
    Frame().UpdateViews(CMainFrame::UpdateTables);
    EXPECT_EQ(SelectedRows(kNormal), std::vector<int>{kFirstStressRow + 3});
    EXPECT_TRUE(SelectedRows(kForces).empty());
    EXPECT_TRUE(SelectedRows(kShear).empty());
    Show(loadCase, kForces);
    EXPECT_EQ(SelectedRows(kForces), std::vector<int>{kRowMz});
    // Another load case keeps the row number.
    Show(secondLoadCase, kForces);
    EXPECT_EQ(SelectedRows(kForces), std::vector<int>{kRowMz});
    EXPECT_EQ(Component(kForces), kRowMz - kFirstForceRow + 1);
}

// A row beyond the rows of the next record shown goes back to the first; a record without
// results selects nothing and draws nothing.
TEST_F(CGridViewLoadResultsTest, ARowTheNextRecordLacksGoesBackToTheFirst)
{
    Show(loadCase, kNormal);
    ASSERT_GT(Table(kNormal).DataRowCount(), 8);
    Click(kNormal, kFirstStressRow + 9, 0);
    EXPECT_EQ(Component(kNormal), 10);
    Show(secondLoadCase, kNormal);
    ASSERT_EQ(Table(kNormal).DataRowCount(), 8);
    EXPECT_EQ(Component(kNormal), 1);
    EXPECT_EQ(SelectedRows(kNormal), std::vector<int>{kFirstStressRow});
    EXPECT_EQ(Drawn(), ExpectedStresses(secondLoadCase, 0, 0, 0));

    Show(loadCase, kForces);
    Click(kForces, kRowMTw, 0);
    // A changed load takes the results: no rows, no row selected, an empty picture, no texts.
    Change<CDBLastfall>(loadCase, [](CDBLastfall& copy) { copy.bundle.horizontal[0].value = 12.0; });
    Frame().UpdateViews(CMainFrame::UpdateTables);
    EXPECT_EQ(Table(kForces).DataRowCount(), 0);
    EXPECT_TRUE(SelectedRows(kForces).empty());
    EXPECT_EQ(DrawingElements(), 0);
    EXPECT_TRUE(CornerTexts().empty());
    Frame().RedrawActiveTableGraphics();
    EXPECT_TRUE(CornerTexts().empty());
    // The user's keys and clicks find no row to select.
    Click(kForces, 1, 0);
    Key(kForces, Qt::Key_Down);
    EXPECT_TRUE(SelectedRows(kForces).empty());

    CalculateAll();
    EXPECT_EQ(SelectedRows(kForces), std::vector<int>{kFirstForceRow});
    EXPECT_EQ(Text(kForces, kRowMz, 3), Three(12.0 * BuildingHeight));
}

// The record shown may lose its results between a fill and a redraw: the picture then asks for
// nothing it lacks.
TEST_F(CGridViewLoadResultsTest, ARedrawAfterTheResultsWentWritesNothing)
{
    Show(combination, kForcesOfCombination);
    Click(kForcesOfCombination, kRowMTw, 0);
    ASSERT_EQ(CornerTexts().size(), 4U);
    Change<CDBLastfall>(loadCase, [](CDBLastfall& copy) { copy.bundle.horizontal.clear(); });
    Frame().RedrawActiveTableGraphics();
    EXPECT_TRUE(CornerTexts().empty());
    Frame().ShowActiveTableInGraphics();
    EXPECT_EQ(DrawingElements(), 0);
    EXPECT_TRUE(CornerTexts().empty());
}

// A single cross-section of one straight wall makes both bundles walls on one line, which have
// no wall stresses: the load cases and the combination stay uncalculated, and none of their
// result tables lists a row whose stresses are missing.
TEST_F(CGridViewLoadResultsTest, BundlesWithoutBendingStiffnessLeaveNoRowsWithoutStresses)
{
    Change<CDBEinzelquerschnitt>(section, [](CDBEinzelquerschnitt& copy) {
        copy.section.points.resize(2);
        copy.section.axes.resize(1);
    });
    CalculateAll();
    EXPECT_FALSE(dynamic_cast<CDBLastfall&>(*Store().GetObjectAt(loadCase)).IsCalculated());
    EXPECT_FALSE(dynamic_cast<CDBLastfall&>(*Store().GetObjectAt(secondLoadCase)).IsCalculated());
    EXPECT_FALSE(dynamic_cast<CDBLastkombi&>(*Store().GetObjectAt(combination)).IsCalculated());
    for (const int record : {loadCase, combination}) {
        const bool twin = record == combination;
        for (const int number : {kNormal, kShear, kForces}) {
            const int table = twin ? number + 2 : number;
            Show(record, table);
            EXPECT_EQ(Table(table).DataRowCount(), 0) << table;
            EXPECT_EQ(DrawingElements(), 0) << table;
        }
    }
}

// The wall of an extreme is looked up in the bundle record in force: a record that is no bundle,
// a partial cross-section or a wall element it lacks leave the wall empty; an extreme without a
// value leaves all its cells empty.
TEST_F(CGridViewLoadResultsTest, AWallThatCannotBeFoundLeavesItsCellEmpty)
{
    Show(loadCase, kNormal);
    CStabbuendel& bar = Bar(loadCase);
    bar.sections[1].stressesStart[SigmaMax].element = 99;
    bar.sections[1].stressesEnd[SigmaMin].part = 7;
    bar.sections[2].bundle = loadCase;
    bar.sections[3].stressesStart[SigmaMin].Clear();
    Table(kNormal).TransferData(false);
    const int first = kFirstStressRow;
    EXPECT_EQ(Text(kNormal, first, 9), QString());
    EXPECT_FALSE(Text(kNormal, first, 10).isEmpty()) << "the place and the value stay";
    EXPECT_FALSE(Text(kNormal, first, 2).isEmpty()) << "the minimum names its wall";
    EXPECT_EQ(Text(kNormal, first + 1, 2), QString());
    for (const int row : {first + 2, first + 3}) {
        EXPECT_EQ(Text(kNormal, row, 2), QString()) << row;
        EXPECT_EQ(Text(kNormal, row, 9), QString()) << row;
        EXPECT_FALSE(Text(kNormal, row, 11).isEmpty()) << row;
    }
    for (int column = 2; column <= 8; ++column)
        EXPECT_EQ(Text(kNormal, first + 4, column), QString()) << column;
    EXPECT_FALSE(Text(kNormal, first + 4, 11).isEmpty());
}

// W = the width of the cells' area (the window inside its frame, beside a vertical scroll bar),
// at least 50; u = W / 20; each column trunc(factor u) where that is as wide as its texts, and
// the filler column takes the rest of that area. A window too
// narrow for the texts has its columns as wide as they need.
TEST_F(CGridViewLoadResultsTest, ColumnWidthsFollowTheWindowWhereTheirTextsFit)
{
    struct StcWidthCase
    {
        int record;
        int number;
        int cells; // the width of the cells' area
        std::vector<int> widths; // columns 0 to the last data column
    };
    const StcWidthCase cases[] = {
        {loadCase, kForces, 1000, {125, 100, 100, 100, 100}}, // u = 50
        {loadCase, kNormal, 1600, std::vector<int>(16, 80)}, // u = 80
        {loadCase, kShear, 1400, std::vector<int>(14, 70)},  // u = 70
        {bundle, 13, 1000, {50, 100, 100, 100, 100, 100, 100}},
        {section, 10, 1000, {300, 150, 50}},
    };
    for (const StcWidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " at " << c.cells);
        CGridView& table = Show(c.record, c.number);
        // The frame and a scroll bar the rows need at this height take the rest of the window.
        table.resize(c.cells, 300);
        for (int tries = 0; tries < 3 && table.viewport()->width() != c.cells; ++tries)
            table.resize(table.width() + c.cells - table.viewport()->width(), 300);
        ASSERT_EQ(table.viewport()->width(), c.cells);
        table.AdjustColumnWidths();
        std::vector<int> widths;
        for (int column = 0; column <= table.DataColumns(); ++column)
            widths.push_back(table.columnWidth(column));
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(table.columnWidth(table.DataColumns() + 1),
                  table.viewport()->width() - std::accumulate(widths.begin(), widths.end(), 0));
        for (const int narrow : {51, 20}) {
            table.resize(narrow, 300);
            table.AdjustColumnWidths();
            EXPECT_EQ(CutCells(table), std::vector<std::string>()) << narrow;
        }
    }
}

TEST_F(CGridViewLoadResultsTest, ScreenshotOfTheTorsionMomentWithItsLegend)
{
    Show(secondLoadCase, kForces);
    Click(kForces, kRowMT, 0);
    ASSERT_EQ(CornerTexts().size(), 4U);
    Screenshot("tarvel_internal_forces.png");
    Show(loadCase, kNormal);
    Click(kNormal, kFirstStressRow, 0);
    Screenshot("tarvel_normal_stresses.png");
}

TEST_F(CGridViewLoadResultsTest, TheModelsPassTheItemModelTester)
{
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (const int number : {kNormal, kNormalOfCombination, kShear, kShearOfCombination, kForces, kForcesOfCombination})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            &Table(number).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    Show(loadCase, kNormal);
    Click(kNormal, kFirstStressRow + 9, 0);
    Show(secondLoadCase, kNormal);
    Show(combination, kShearOfCombination);
    Change<CDBLastfall>(loadCase, [](CDBLastfall& copy) { copy.bundle.horizontal.clear(); });
    Frame().UpdateViews(CMainFrame::UpdateTables);
    CalculateAll();
    EXPECT_GT(Table(kShearOfCombination).DataRowCount(), 0);
}

} // namespace
