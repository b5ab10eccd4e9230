// The unit-stress table of the bundle of two 4 x 2 boxes against thin-walled beam theory: each
// wall takes the values of the whole cross-section (the partial cross-sections added without
// parallel-axis terms) with its coordinates about its own box's centre, and its normal force
// over its own box's area. Its one selected row chooses the diagram and the corner texts.

#include "ResultTableTest.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDrawingBoard.h"
#include "geometry/CVkDevice.h"
#include "geometry/StringTable.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int kTable = 13;
constexpr int kNx = 4, kMy = 5, kMw = 7, kVy = 11, kMTr = 13, kMTw = 14;
constexpr int kHeading = 8;

// The box's values about its centre; two boxes double Azz and IT.
constexpr double kArea = 2 * (BoxB + BoxH) * BoxT;
constexpr double kAzz = BoxB * BoxT * BoxH * BoxH / 2 + BoxT * BoxH * BoxH * BoxH / 6;
constexpr double kIT = 2 * BoxB * BoxB * BoxH * BoxH * BoxT / (BoxB + BoxH) + 2 * (BoxB + BoxH) * BoxT * BoxT * BoxT / 3;

QString Four(double value)
{
    return QString::number(value, 'f', 4);
}

class CGridView13Test : public CResultTableTest
{
protected:
    void SetUp() override
    {
        CResultTableTest::SetUp();
        Show(bundle, kTable);
    }

    int Component() { return dynamic_cast<CGridViewResult&>(Table(kTable)).GetSelectedComponent(); }
    // The point on wall axis w (counted from 1) of the combined cross-section at dl/l = s.
    CVkPunkt WallPoint(const QString& w, const QString& s)
    {
        const CQuerschnitt& q = dynamic_cast<CDBQuerbuendel&>(*Store().GetObjectAt(bundle)).section;
        const CWandachse& axis = q.axes.at(static_cast<std::size_t>(w.toInt() - 1));
        const CVkPunkt a = q.GetPoint(axis.start), b = q.GetPoint(axis.end);
        return a + (b - a) * s.toDouble();
    }
};

TEST_F(CGridView13Test, ShowsTheExtremesOfEachKindByBeamTheory)
{
    EXPECT_EQ(Text(kTable, 1, 0), QStringLiteral("Normalspannungen"));
    EXPECT_EQ(Text(kTable, 2, 4), QStringLiteral("max"));
    EXPECT_EQ(Text(kTable, 3, 3), QStringLiteral("kN/m^2"));
    EXPECT_EQ(Text(kTable, kMy, 0), QStringLiteral("My"));
    EXPECT_EQ(Text(kTable, kMTw, 0), QStringLiteral("MTw"));

    // Nx: 1 / A of its own box everywhere.
    EXPECT_EQ(Text(kTable, kNx, 3), Four(1 / kArea));
    EXPECT_EQ(Text(kTable, kNx, 6), Four(1 / kArea));
    // My: z / Azz, extreme on the bottom (z = -h/2) and the top walls (z = +h/2).
    EXPECT_EQ(Text(kTable, kMy, 3), Four(-(BoxH / 2) / (2 * kAzz)));
    EXPECT_EQ(Text(kTable, kMy, 6), Four((BoxH / 2) / (2 * kAzz)));
    EXPECT_NEAR(WallPoint(Text(kTable, kMy, 1), Text(kTable, kMy, 2)).z, -BoxH / 2, 1e-3);
    EXPECT_NEAR(WallPoint(Text(kTable, kMy, 4), Text(kTable, kMy, 5)).z, BoxH / 2, 1e-3);
    EXPECT_TRUE(Text(kTable, kMy, 2).contains(QRegularExpression(QStringLiteral("^\\d\\.\\d{3}$"))));
    // MTr: Bredt's flow b h / (b + h) per unit twist over the whole IT, alike in every wall.
    EXPECT_EQ(Text(kTable, kMTr, 3), Four(BoxB * BoxH / ((BoxB + BoxH) * 2 * kIT)));
    EXPECT_EQ(Text(kTable, kMTr, 6), Four(BoxB * BoxH / ((BoxB + BoxH) * 2 * kIT)));
}

TEST_F(CGridView13Test, OneComponentRowStaysSelected)
{
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kNx});
    Click(kTable, kMy, 0);
    EXPECT_EQ(Component(), 2);
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kMy});

    // Headings, the "min"/"max" rows, a value cell and column 0 of a heading keep the row.
    const std::pair<int, int> kept[] = {{0, 0}, {1, 0}, {2, 0}, {2, 4}, {3, 2}, {kHeading, 0}, {9, 1}, {10, 0}, {kNx, 2}};
    for (const auto& [row, column] : kept) {
        Click(kTable, row, column);
        EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kMy}) << row << ", " << column;
        EXPECT_EQ(Component(), 2);
    }

    // The arrow from the last normal-stress row onto the shear heading comes back.
    Click(kTable, kMw, 0);
    Key(kTable, Qt::Key_Down);
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kMw});
    EXPECT_EQ(Component(), 4);
    Key(kTable, Qt::Key_Up);
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kMw - 1});

    Click(kTable, kVy, 0);
    EXPECT_EQ(Component(), 5);
    EXPECT_EQ(app->GetDrawingBoard().GetViewType(), 12);
    ASSERT_EQ(CornerTexts().size(), 2U);
    EXPECT_TRUE(CornerTexts()[0].text.starts_with("min. Schubspannung infolge Vy= "));

    // A refresh of all tables and another bundle keep the row.
    Frame().UpdateViews(CMainFrame::UpdateTables);
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kVy});
    Show(secondBundle, kTable);
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kVy});
    EXPECT_EQ(Component(), 5);
}

TEST_F(CGridView13Test, WritesTheExtremesOfTheSelectedKindIntoTheCorner)
{
    Click(kTable, kMy, 0);
    const std::vector<StcCorner> texts = CornerTexts();
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0].corner, 0);
    EXPECT_DOUBLE_EQ(texts[0].line, 0.1);
    EXPECT_EQ(texts[0].color, VkColorRed);
    EXPECT_EQ(texts[0].text, "min. Normalspannung infolge My= " + Four(-(BoxH / 2) / (2 * kAzz)).toStdString() + " [m^2]");
    EXPECT_DOUBLE_EQ(texts[1].line, 1.2);
    EXPECT_EQ(texts[1].color, VkColorBlue);
    EXPECT_EQ(texts[1].text, "max. Normalspannung infolge My= " + Four((BoxH / 2) / (2 * kAzz)).toStdString() + " [m^2]");

    const std::pair<int, const char*> names[] = {{kMw, "Normalspannung infolge Mw= "},
                                                 {kMTw, "Schubspannung infolge Mtw= "}};
    for (const auto& [row, name] : names) {
        Click(kTable, row, 0);
        ASSERT_EQ(CornerTexts().size(), 2U);
        EXPECT_EQ(CornerTexts()[0].text.rfind(std::string("min. ") + name, 0), 0U) << CornerTexts()[0].text;
        EXPECT_EQ(CornerTexts()[1].text.rfind(std::string("max. ") + name, 0), 0U) << CornerTexts()[1].text;
    }

    // A change of the view redraws the picture with the same texts.
    app->GetDrawingBoard().Redraw();
    EXPECT_TRUE(CornerTexts().empty());
    Frame().RedrawActiveTableGraphics();
    EXPECT_EQ(CornerTexts().size(), 2U);
}

TEST_F(CGridView13Test, ABundleWithoutResultsShowsNoValuesAndNoCornerTexts)
{
    Click(kTable, kMy, 0);
    // A moved wall point of the single cross-section takes the results of both bundles.
    Change<CDBEinzelquerschnitt>(section, [](CDBEinzelquerschnitt& copy) { copy.section.points[0].y -= 0.5; });
    Frame().UpdateViews(CMainFrame::UpdateTables);
    for (const int row : {kNx, kMy, kMw, kVy, kMTr, kMTw}) {
        for (int column = 1; column <= 6; ++column)
            EXPECT_EQ(Text(kTable, row, column), QString()) << row << ", " << column;
    }
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kMy}) << "the row stays selected";
    EXPECT_TRUE(CornerTexts().empty());
    Frame().RedrawActiveTableGraphics();
    EXPECT_TRUE(CornerTexts().empty());
}

// A wall element the cross-section lacks leaves the wall empty; an extreme without a value (a
// degenerate cross-section finds none) leaves its cells and its corner text empty.
TEST_F(CGridView13Test, AnExtremeWithoutWallOrValueLeavesItsCellsEmpty)
{
    CQuerschnitt& q = dynamic_cast<CDBQuerbuendel&>(*Store().GetObjectAt(bundle)).section;
    constexpr int kMz = kMy + 1;
    q.extremes[2 * (kMy - kNx)].element = 99;
    q.extremes[2 * (kMz - kNx) + 1] = StcEinheitsspannungExtremwert();
    Table(kTable).TransferData(false);
    EXPECT_EQ(Text(kTable, kMy, 1), QString());
    EXPECT_EQ(Text(kTable, kMy, 3), Four(-(BoxH / 2) / (2 * kAzz)));
    for (int column = 4; column <= 6; ++column)
        EXPECT_EQ(Text(kTable, kMz, column), QString()) << column;
    EXPECT_FALSE(Text(kTable, kMz, 3).isEmpty());
    Click(kTable, kMz, 0);
    ASSERT_EQ(CornerTexts().size(), 2U);
    EXPECT_TRUE(CornerTexts()[0].text.starts_with("min. Normalspannung infolge Mz= "));
    EXPECT_EQ(CornerTexts()[1].text, "");
}

// The box made one straight wall: both boxes of a bundle become walls on one line, which bend
// along the line only. The section values stand, but no unit stress exists, and rows without
// values would pass for results: under its title the table says so in one line, selects
// nothing and draws nothing; with the box back the kinds and their values return. Only the load
// cases say that they cannot be calculated.
TEST_F(CGridView13Test, ABundleWithoutBendingStiffnessSaysItHasNoUnitStresses)
{
    constexpr int kNoStressesRow = kMTw + 1;
    const CQuerschnitt box = dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetObjectAt(section)).section;
    EXPECT_TRUE(Table(kTable).isRowHidden(kNoStressesRow));
    EXPECT_EQ(Text(kTable, kNoStressesRow, 0), QString());
    Change<CDBEinzelquerschnitt>(section, [](CDBEinzelquerschnitt& copy) {
        copy.section.points.resize(2);
        copy.section.axes.resize(1);
    });
    CalculateAll();
    // The combination finds its load cases uncalculated.
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{FormatText(2058, "LF 1", "QB 1"),
                                                          FormatText(2058, "LF 2", "QB 1"), FormatText(2036, "LK 1", 1)}));
    messages.Clear();
    Show(bundle, kTable);
    const std::vector<int> kindRows = {kNx, kMy, kMy + 1, kMw, kVy, kVy + 1, kMTr, kMTw};
    for (int row = 1; row < kNoStressesRow; ++row)
        EXPECT_TRUE(Table(kTable).isRowHidden(row)) << row;
    EXPECT_FALSE(Table(kTable).isRowHidden(0)) << "the title";
    EXPECT_FALSE(Table(kTable).isRowHidden(kNoStressesRow));
    EXPECT_EQ(Text(kTable, kNoStressesRow, 0), QStringLiteral("Die Einheitsspannungen sind nicht berechenbar, da der "
                                                              "Querschnitt in einer Richtung keine Biegesteifigkeit hat."));
    EXPECT_TRUE(SelectedRows(kTable).empty());
    EXPECT_EQ(DrawingElements(), 0);
    EXPECT_TRUE(CornerTexts().empty());
    Screenshot("tarvel_unit_stresses_without_bending_stiffness.png");

    Change<CDBEinzelquerschnitt>(section, [&box](CDBEinzelquerschnitt& copy) { copy.section = box; });
    CalculateAll();
    EXPECT_TRUE(messages.Shown().empty());
    Show(bundle, kTable);
    for (const int row : kindRows)
        EXPECT_FALSE(Table(kTable).isRowHidden(row)) << row;
    for (const int heading : {1, 2, 3, kHeading, 9, 10})
        EXPECT_FALSE(Table(kTable).isRowHidden(heading)) << heading;
    EXPECT_TRUE(Table(kTable).isRowHidden(kNoStressesRow));
    EXPECT_EQ(Text(kTable, kNoStressesRow, 0), QString());
    EXPECT_EQ(Text(kTable, kNx, 3), Four(1 / kArea));
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kNx});
}

TEST_F(CGridView13Test, ScreenshotOfTheUnitStressesWithTheirDiagram)
{
    Click(kTable, kMy, 0);
    ASSERT_EQ(CornerTexts().size(), 2U);
    Screenshot("tarvel_unit_stresses.png");
}

TEST_F(CGridView13Test, TheModelPassesTheItemModelTester)
{
    QAbstractItemModelTester tester(&Table(kTable).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Click(kTable, kMTw, 0);
    Change<CDBEinzelquerschnitt>(section, [](CDBEinzelquerschnitt& copy) { copy.section.points[0].y -= 0.5; });
    Frame().UpdateViews(CMainFrame::UpdateTables);
    CalculateAll();
    Table(kTable).resize(40, 200);
    EXPECT_EQ(SelectedRows(kTable), std::vector<int>{kMTw});
}

} // namespace
