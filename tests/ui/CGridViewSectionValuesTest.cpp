// The section-value tables of a single cross-section and of a bundle against the closed forms of
// thin-walled beam theory (centre-line walls), each value rounded to three decimals.

#include "ResultTableTest.h"

#include "BoxClosedForms.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDrawingBoard.h"
#include "tests/analysis/SectionBuilder.h"

#include <QAbstractItemModelTester>

#include <cmath>
#include <numbers>

namespace {

constexpr int kSingle = 10;
constexpr int kBundle = 12;
constexpr int kValue = 1;

// The value rows, which are empty without results.
constexpr int kValueRows[] = {2, 4, 6, 8, 10, 11, 13, 14, 15, 16, 17, 18, 20, 21, 22, 24, 25, 26};

constexpr StcBox kBox{BoxB, BoxH, BoxT};

// "%.3lf" of a value as the program rounds it (half a unit and a little more goes up).
QString Three(double value)
{
    return QString::number(std::floor(value * 1000 + 0.51) / 1000, 'f', 3);
}

class CGridViewSectionValuesTest : public CResultTableTest
{
protected:
    // Replaces the walls of the single cross-section by the built ones; its results go.
    void SetWalls(const CSectionBuilder& walls)
    {
        Change<CDBEinzelquerschnitt>(section, [&](CDBEinzelquerschnitt& copy) {
            copy.section.points = walls.section.points;
            copy.section.axes = walls.section.axes;
        });
    }
};

TEST_F(CGridViewSectionValuesTest, ShowsTheBoxByTheClosedForms)
{
    Show(section, kSingle);
    EXPECT_EQ(Text(kSingle, 0, 0), QStringLiteral("Tabelle Querschnittswerte"));
    EXPECT_EQ(Text(kSingle, 1, 0),
              QStringLiteral("Anzahl der Teiquerschnitte / offene und geschlossene Anteile / Zellen"));
    EXPECT_EQ(Table(kSingle).columnSpan(1, 0), 3) << "a heading reads across the row";
    EXPECT_TRUE(Table(kSingle).GetModel().GetCell(1, 0).bold);
    EXPECT_EQ(Text(kSingle, 22, 2), QStringLiteral("°Grad"));

    // One partial cross-section whose four walls all run around its one cell.
    EXPECT_EQ(Text(kSingle, 2, kValue), QStringLiteral("1 / 0 + 4 / 1"));
    // The corners book no correction of the net area.
    EXPECT_EQ(Text(kSingle, 4, kValue), Three(kBox.A()) + " (netto=" + Three(kBox.A()) + ")");
    EXPECT_EQ(Text(kSingle, 6, kValue),
              Three(kBox.ITo()) + " / " + Three(kBox.ITc()) + " / " + Three(kBox.ITo() + kBox.ITc()));
    const std::pair<int, double> rows[] = {
        {10, 0.0}, {11, 0.0},                              // the centroid at the origin
        {13, kBox.Azz()}, {14, kBox.Ayy()}, {15, kBox.Iw()}, // the pole at the shear centre
        {16, 0.0}, {17, 0.0}, {18, 0.0},                   // symmetric about both axes
        {20, 0.0}, {21, 0.0}, {22, 0.0},                   // principal axes along y and z
        {24, kBox.Azz()}, {25, kBox.Ayy()}, {26, kBox.Iw()},
    };
    for (const auto& [row, value] : rows)
        EXPECT_EQ(Text(kSingle, row, kValue), Three(value)) << "row " << row;
    EXPECT_EQ(Text(kSingle, 4, 2), QStringLiteral("m^2"));
    EXPECT_TRUE(Table(kSingle).GetSelectedRows().empty());

    // The picture: the cross-section in plan with the axis cross.
    const CDrawingBoard& board = app->GetDrawingBoard();
    EXPECT_EQ(board.GetViewType(), 9);
    EXPECT_EQ(board.GetAxes(), 1);
    EXPECT_GT(DrawingElements(), 0);
}

TEST_F(CGridViewSectionValuesTest, EmptiesEveryValueWithoutResultsAndRefillsAfterCalculation)
{
    Show(section, kSingle);
    const QString area = Text(kSingle, 4, kValue);
    Change<CDBEinzelquerschnitt>(section, [](CDBEinzelquerschnitt& copy) { copy.section.points[0].y -= 0.5; });
    Frame().UpdateViews(CMainFrame::UpdateTables);
    for (const int row : kValueRows)
        EXPECT_EQ(Text(kSingle, row, kValue), QString()) << "row " << row;
    EXPECT_EQ(Text(kSingle, 4, 0), QStringLiteral("Ax")) << "labels and units stay";
    EXPECT_EQ(Text(kSingle, 26, 2), QStringLiteral("m^6"));

    CalculateAll();
    EXPECT_FALSE(Text(kSingle, 4, kValue).isEmpty());
    EXPECT_NE(Text(kSingle, 4, kValue), area) << "the moved wall point changed the area";
    // Storing a result table changes nothing.
    const int steps = Store().CanUndoRedo(EUndoRedo::Undo);
    Table(kSingle).TransferData(true);
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), steps);
    EXPECT_TRUE(messages.Shown().empty());
}

// Row 8: the secondary torsion constant Its and 1 / (IT / Its + 1); row 22: the angle in degrees.
TEST_F(CGridViewSectionValuesTest, ShowsTheTorsionFactorAndThePrincipalAngle)
{
    Show(section, kSingle);
    // Doubly symmetric I-section b = 3, h = 6, tf = 0.3, tw = 0.25, split at the web: the
    // flanges' first moments of w give Its = 5/12 tf b h^2; IT = (2 b tf^3 + h tw^3) / 3. Every
    // length k times: both scale with k^4, and the factor stays, also where Its falls below 1e-6.
    const double b = 3, h = 6, tf = 0.3, tw = 0.25;
    const double its = 5.0 / 12 * tf * b * h * h, it = (2 * b * tf * tf * tf + h * tw * tw * tw) / 3;
    for (const double k : {1.0, 0.01}) {
        CSectionBuilder iSection;
        iSection.Wall(-k * b / 2, k * h / 2, 0, k * h / 2, k * tf);
        iSection.Wall(0, k * h / 2, k * b / 2, k * h / 2, k * tf);
        iSection.Wall(-k * b / 2, -k * h / 2, 0, -k * h / 2, k * tf);
        iSection.Wall(0, -k * h / 2, k * b / 2, -k * h / 2, k * tf);
        iSection.Wall(0, -k * h / 2, 0, k * h / 2, k * tw);
        SetWalls(iSection);
        CalculateAll();
        // The small one calculates; only the building's wall load no longer finds its place.
        ASSERT_NE(dynamic_cast<const CDBEinzelquerschnitt&>(*Store().GetObjectAt(section)).section.valid, 0)
            << "k = " << k;
        EXPECT_EQ(Text(kSingle, 8, kValue), Three(its * std::pow(k, 4)) + " / " + Three(1 / (it / its + 1)))
            << "k = " << k;
    }

    // A square box does not warp: Its = 0 and the factor is 1.
    const double a = 1.5;
    CSectionBuilder square;
    square.Ring({{-a, -a}, {a, -a}, {a, a}, {-a, a}}, 0.2);
    SetWalls(square);
    CalculateAll();
    EXPECT_EQ(Text(kSingle, 8, kValue), QStringLiteral("0.000 / 1.000"));

    // The 4 x 2 box turned by 45 degrees: Ayy = Azz, Ayz = (Ayy0 - Azz0) / 2 and the principal
    // axes at pi/4, shown as 45 degrees; the principal values are those of the box.
    const double c = std::cos(std::numbers::pi / 4);
    const auto turned = [&](double y, double z) { return std::pair{c * (y - z), c * (y + z)}; };
    const double y = BoxB / 2, z = BoxH / 2;
    CSectionBuilder box;
    box.Ring({turned(-y, -z), turned(y, -z), turned(y, z), turned(-y, z)}, BoxT);
    SetWalls(box);
    CalculateAll();
    EXPECT_EQ(Text(kSingle, 22, kValue), QStringLiteral("45.000"));
    EXPECT_EQ(Text(kSingle, 13, kValue), Three((kBox.Ayy() + kBox.Azz()) / 2));
    EXPECT_EQ(Text(kSingle, 16, kValue), Three((kBox.Ayy() - kBox.Azz()) / 2));
    const QString principal[2] = {Text(kSingle, 24, kValue), Text(kSingle, 25, kValue)};
    EXPECT_TRUE((principal[0] == Three(kBox.Azz()) && principal[1] == Three(kBox.Ayy())) ||
                (principal[0] == Three(kBox.Ayy()) && principal[1] == Three(kBox.Azz())))
        << principal[0].toStdString() << ", " << principal[1].toStdString();
}

// The bundle of two boxes at y = 0 and y = 10: the partial cross-sections are added without
// parallel-axis terms, the centroid and the shear centre lie midway.
TEST_F(CGridViewSectionValuesTest, ShowsTheCombinedCrossSectionOfABundle)
{
    Show(section, kSingle);
    Show(bundle, kBundle);
    EXPECT_EQ(Text(kBundle, 2, kValue), QStringLiteral("2 / 0 + 8 / 2"));
    EXPECT_EQ(Text(kBundle, 4, kValue), Three(2 * kBox.A()) + " (netto=" + Three(2 * kBox.A()) + ")");
    EXPECT_EQ(Text(kBundle, 10, kValue), QStringLiteral("5.000"));
    EXPECT_EQ(Text(kBundle, 13, kValue), Three(2 * kBox.Azz()));
    EXPECT_EQ(Text(kBundle, 14, kValue), Three(2 * kBox.Ayy()));
    EXPECT_EQ(Text(kBundle, 20, kValue), QStringLiteral("5.000"));
    EXPECT_EQ(app->GetDrawingBoard().GetViewType(), 11);
    // The single cross-section's table keeps what it showed.
    EXPECT_EQ(Text(kSingle, 2, kValue), QStringLiteral("1 / 0 + 4 / 1"));
}

TEST_F(CGridViewSectionValuesTest, TheModelPassesTheItemModelTester)
{
    QAbstractItemModelTester tester(&Table(kSingle).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Show(section, kSingle);
    Change<CDBEinzelquerschnitt>(section, [](CDBEinzelquerschnitt& copy) { copy.section.points[0].y -= 0.5; });
    Frame().UpdateViews(CMainFrame::UpdateTables);
    CalculateAll();
    Table(kSingle).resize(51, 300);
    EXPECT_FALSE(Text(kSingle, 2, kValue).isEmpty());
}

} // namespace
