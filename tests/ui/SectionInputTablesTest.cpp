// The input tables of a single cross-section, typed as a new user types: the 4 x 2 box with
// 0.25 thick walls through the three tables and "Alles berechnen", the proposals of Enter in
// the new row, how cells and the new row read numbers, message 2021, the derived wall texts,
// deletion that renumbers no reference, and the rows in step with the drawing.

#include "InputTableTestSupport.h"
#include "tests/analysis/SectionBuilder.h"

#include "analysis/DrawingGroups.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDrawingBoard.h"

#include <QAbstractItemModelTester>

#include <cmath>

namespace {

constexpr int kPoints = 7;
constexpr int kAxes = 8;
constexpr int kOpenings = 9;
constexpr int kSectionValues = 10;
constexpr int kFirst = 2; // the first data row: title row 0, heading row 1

// The closed box of centre-line width b along y, height h along z and walls t thick.
constexpr double kB = 4.0;
constexpr double kH = 2.0;
constexpr double kT = 0.25;

// The box's walls: wall k from wall point k + 1 to the next one, counter-clockwise from (0, 0).
CSectionBuilder Box()
{
    CSectionBuilder box;
    box.Ring({{0.0, 0.0}, {kB, 0.0}, {kB, kH}, {0.0, kH}}, kT);
    return box;
}

// The box with doors 1 m wide in its first walls.
CQuerschnitt BoxWithDoors(int doors)
{
    CSectionBuilder box = Box();
    for (int k = 0; k < doors; ++k)
        box.Opening(k, 1.0, 1.0, kT);
    return box.section;
}

// A field of an element as a number: the columns of the three tables in their order.
double Field(const CQuerschnitt& section, int table, std::size_t i, int column)
{
    if (table == kPoints) {
        const CWandpunkt& p = section.points.at(i);
        return std::array{static_cast<double>(p.number), p.y, p.z}.at(static_cast<std::size_t>(column - 1));
    }
    if (table == kAxes) {
        const CWandachse& a = section.axes.at(i);
        return std::array{static_cast<double>(a.start), static_cast<double>(a.end), a.t}.at(static_cast<std::size_t>(column - 1));
    }
    const CWandoeffnung& o = section.openings.at(i);
    return std::array{static_cast<double>(o.axis), o.ti, o.a, o.b, o.h, o.BrH}.at(static_cast<std::size_t>(column - 1));
}

std::size_t Count(const CQuerschnitt& section, int table)
{
    return table == kPoints ? section.points.size() : table == kAxes ? section.axes.size() : section.openings.size();
}

class CSectionInputTablesTest : public CInputTableTest
{
protected:
    void SetUp() override { StartWith(SectionFolder); }

    CQuerschnitt& Section() { return dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetCurrentObject()).section; }
    // Writes the input as one change, as the tables do, and refills the tables.
    void SetInput(const CQuerschnitt& input)
    {
        CDBEinzelquerschnitt copy(dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetCurrentObject()));
        copy.section.points = input.points;
        copy.section.axes = input.axes;
        copy.section.openings = input.openings;
        Store().BeginChange();
        Store().SetObject(Store().GetCurrentIndex(), &copy);
        Store().EndChange();
        Frame().UpdateViews(CMainFrame::UpdateTables);
    }
    void CalculateBox(int doors = 0)
    {
        SetInput(BoxWithDoors(doors));
        CalculateAll();
        ASSERT_NE(Section().valid, 0U) << (messages.Shown().empty() ? "" : messages.Shown().front().text);
        messages.Clear();
    }
    std::vector<QString> WallTexts(const CGridView& axes)
    {
        std::vector<QString> texts;
        for (int row = kFirst; row <= axes.NewRow(); ++row)
            texts.push_back(Text(axes, row, axes.DataColumns() + 1));
        return texts;
    }
};

TEST_F(CSectionInputTablesTest, ASectionWithoutInputShowsTitleHeadingAndTheNewRowOnly)
{
    const struct
    {
        int table;
        const char* title;
        std::vector<const char*> headings;
        std::vector<double> widths; // factors of the width unit, column 0 first
    } cases[] = {
        {kPoints, "Tabelle Wandpunkte", {"Bez.Pkt.", "y [m]", "z [m]"}, {1, 3, 3, 3}},
        {kAxes, "Tabelle Wandachsen", {"AP", "EP", "t [m]"}, {1, 1.5, 1.5, 3}},
        {kOpenings,
         "Tabelle Wandöffnungen",
         {"Wandachse", "ti [m]", "a [m]", "b [m]", "h [m]", "BrH [m]"},
         {1, 1.5, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CGridView& table = Open(c.table);
        EXPECT_EQ(table.GetModel().rowCount(), 3);
        EXPECT_EQ(Text(table, 0, 0), QString::fromUtf8(c.title));
        EXPECT_EQ(table.columnSpan(0, 0), table.DataColumns() + 1);
        for (std::size_t i = 0; i < c.headings.size(); ++i)
            EXPECT_EQ(Text(table, 1, static_cast<int>(i) + 1), QString::fromUtf8(c.headings[i]));
        EXPECT_EQ(table.NewRow(), kFirst);
        EXPECT_EQ(RowTexts(table, kFirst), std::vector<QString>(c.headings.size()));
        EXPECT_EQ(Text(table, kFirst, 0), QString());
        // W = the width of the cells' area, unit u = W / 20, each column the truncated u × factor.
        const double unit = table.viewport()->width() / 20.0;
        for (std::size_t column = 0; column < c.widths.size(); ++column)
            EXPECT_EQ(table.columnWidth(static_cast<int>(column)), static_cast<int>(unit * c.widths[column])) << column;
        EXPECT_EQ(app->GetDrawingBoard().GetViewType(), c.table - 1);
    }
}

// The box typed through the three tables, the proposals of Enter taking the place of texts
// where they fit, calculated with "Alles berechnen" before and after a door is typed in.
//
// The thin-walled box of centre-line sides b (along y) and h, thickness t:
//   A = 2 (b + h) t,  Iy = ∫z² dA = b t h²/2 + t h³/6,  Iz = ∫y² dA = h t b²/2 + t b³/6,
//   Bredt's IT = 4 (b h)² / ∮ds/t with ∮ds/t = 2 (b + h) / t.
// A door of width d from y = a in the lower wall (z = 0) takes its strip d t out of the
// walls; its lintel of ideal thickness ti takes the strip's place in ∮ds/t:
//   A' = A - d t,  yS' = (A b/2 - d t (a + d/2)) / A',  zS' = A (h/2) / A',
//   Iy' = Iy - d t (h/2)² - A' (zS' - h/2)²,
//   Iz' = Iz - t [(y - b/2)³/3] from a to a + d - A' (yS' - b/2)²,
//   ∮ds/t = (2 (b + h) - d) / t + d / ti.
TEST_F(CSectionInputTablesTest, TheBoxTypedThroughTheThreeTablesIsCalculated)
{
    QAbstractItemModelTester pointModel(&Table(kPoints).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester axisModel(&Table(kAxes).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester openingModel(&Table(kOpenings).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    const CQuerschnitt box = Box().section;
    CGridView& points = Open(kPoints);
    Click(points, kFirst, 1);
    Enter({"1", "", ""}); // at (0, 0) as proposed
    Enter({"2", "4", ""});
    Enter({"3", "", "2"});
    Enter({"4", "0", ""});
    ASSERT_EQ(Section().points.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Section().points[i] == box.points[i]);
    }
    EXPECT_EQ(RowTexts(points, kFirst + 2), (std::vector<QString>{"3", "4.000", "2.000"}));

    CGridView& axes = Open(kAxes);
    Click(axes, kFirst, 1);
    Enter({"", "", "0,25"}); // from point 1 to point 2, the thickness with a decimal comma
    Enter({"", "", ""});
    Enter({"", "", ""});
    Enter({"", "1", ""}); // back to point 1
    ASSERT_EQ(Section().axes.size(), 4U);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Section().axes[k] == box.axes[k]);
    }
    EXPECT_EQ(RowTexts(axes, kFirst + 3), (std::vector<QString>{"4", "1", "0.250"}));

    CalculateAll();
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
    ASSERT_NE(Section().valid, 0U);
    const StcQuerschnittswerte& v = Section().values;
    const double A = 2 * (kB + kH) * kT;
    const double Iy = kB * kT * kH * kH / 2 + kT * kH * kH * kH / 6;
    const double Iz = kH * kT * kB * kB / 2 + kT * kB * kB * kB / 6;
    const double IT = 4 * (kB * kH) * (kB * kH) / (2 * (kB + kH) / kT);
    EXPECT_NEAR(v.A, A, 1e-9);
    EXPECT_NEAR(v.Azz, Iy, 1e-9);
    EXPECT_NEAR(v.Ayy, Iz, 1e-9);
    EXPECT_NEAR(v.ITc, IT, 1e-9);
    // The section-value table shows them to three decimals: A = 3, Iy = 7/3, Iz = 20/3,
    // IT = 16/3; its torsion row reads "open / closed / total".
    CGridView& values = Open(kSectionValues);
    EXPECT_EQ(Text(values, 4, 1), QStringLiteral("3.000 (netto=3.000)"));
    EXPECT_EQ(Text(values, 6, 1).split(QStringLiteral(" / ")).value(1), QStringLiteral("5.333"));
    EXPECT_EQ(Text(values, 13, 1), QStringLiteral("2.333"));
    EXPECT_EQ(Text(values, 14, 1), QStringLiteral("6.667"));

    // The door: 1 m wide, 1 m from the corner, a lintel of 0.2.
    const double a = 1.0, d = 1.0, ti = 0.2;
    CGridView& openings = Open(kOpenings);
    Click(openings, kFirst, 1);
    Enter({"", "0,2", "1", "1", "2", "1"});
    ASSERT_EQ(Section().openings.size(), 1U);
    EXPECT_EQ(RowTexts(openings, kFirst), (std::vector<QString>{"1", "0.200", "1.000", "1.000", "2.000", "1.000"}));
    EXPECT_EQ(Current(openings), std::make_pair(kFirst + 1, 1));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetText(2021)}) << "the box had results";

    CalculateAll();
    ASSERT_NE(Section().valid, 0U);
    const double A2 = A - d * kT;
    const double yS = (A * kB / 2 - d * kT * (a + d / 2)) / A2;
    const double zS = A * kH / 2 / A2;
    const double cube = (std::pow(a + d - kB / 2, 3) - std::pow(a - kB / 2, 3)) / 3;
    EXPECT_NEAR(v.A, A2, 1e-9);
    EXPECT_NEAR(v.yS, yS, 1e-9);
    EXPECT_NEAR(v.zS, zS, 1e-9);
    EXPECT_NEAR(v.Azz, Iy - d * kT * kH * kH / 4 - A2 * (zS - kH / 2) * (zS - kH / 2), 1e-9);
    EXPECT_NEAR(v.Ayy, Iz - kT * cube - A2 * (yS - kB / 2) * (yS - kB / 2), 1e-9);
    EXPECT_NEAR(v.ITc, 4 * (kB * kH) * (kB * kH) / ((2 * (kB + kH) - d) / kT + d / ti), 1e-9);

    // The wall-axis table with the calculated box, two walls selected.
    Open(kAxes);
    Drag(axes, kFirst + 1, kFirst + 2);
    EXPECT_EQ(Highlighted(), (std::set<int>{GroupOf(GroupWallAxis, 1), GroupOf(GroupWallAxis, 2)}));
    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_wall_axes.png")));
}

// Enter in the new row with no edit open writes the column's proposal and stores it; the
// last column appends the element and leads to column 1 of the new row below.
TEST_F(CSectionInputTablesTest, EnterInTheNewRowProposesEachColumnAndAppends)
{
    const struct
    {
        int table;
        std::vector<QString> first;  // in an empty table
        std::vector<QString> second; // with the first element above
        std::vector<double> stored;  // the two elements appended
        QString third;               // column 1 with both elements above
    } cases[] = {
        {kPoints, {"0", "0.000", "0.000"}, {"0", "0.000", "0.000"}, {0, 0, 0, 0, 0, 0}, "0"},
        {kAxes, {"1", "2", "0.20"}, {"2", "3", "0.200"}, {0, 1, 0.2, 1, 2, 0.2}, "3"},
        {kOpenings,
         {"1", "0.0", "0.0", "0.0", "0.0", "0.0"},
         {"1", "0.000", "0.000", "0.000", "0.000", "0.000"},
         std::vector<double>(12, 0.0),
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        CGridView& table = Open(c.table);
        const int n = table.DataColumns();
        Click(table, kFirst, 1);
        for (int round = 0; round < 2; ++round) {
            const int row = kFirst + round;
            const std::vector<QString>& proposals = round == 0 ? c.first : c.second;
            for (int column = 1; column < n; ++column) {
                Key(Qt::Key_Return);
                EXPECT_EQ(Text(table, row, column), proposals[static_cast<std::size_t>(column - 1)]) << column;
                EXPECT_EQ(Current(table), std::make_pair(row, column + 1));
            }
            EXPECT_EQ(Count(Section(), c.table), static_cast<std::size_t>(round)) << "the row is incomplete";
            Key(Qt::Key_Return);
            ASSERT_EQ(Count(Section(), c.table), static_cast<std::size_t>(round + 1));
            EXPECT_EQ(Current(table), std::make_pair(row + 1, 1));
            EXPECT_EQ(RowTexts(table, row + 1), std::vector<QString>(static_cast<std::size_t>(n))) << "emptied";
        }
        for (std::size_t i = 0; i < 2; ++i) {
            for (int column = 1; column <= n; ++column)
                EXPECT_DOUBLE_EQ(Field(Section(), c.table, i, column), c.stored[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(column - 1)]) << i << column;
        }
        // The proposal takes the place of a text typed before.
        Type("9");
        Key(Qt::Key_Return);
        Click(table, kFirst + 2, 1);
        Key(Qt::Key_Return);
        EXPECT_EQ(Text(table, kFirst + 2, 1), c.third);
    }
}

// How a typed text reads, alike in a data row and in the new row, except that a new axis names
// points (AP or EP from 1). A text that does not read keeps the field of a data row; in the new
// row it appends nothing and stays typed.
struct StcReadCase
{
    const char* name;
    int table;
    int column;
    const char* typed;
    bool reads;
    double stored; // the field when it reads
    const char* shown; // what the data row then shows
    bool dataRowOnly = false; // reads in a data row, not in the new row
};

const StcReadCase kReadCases[] = {
    {"decimal comma", kPoints, 2, "1,25", true, 1.25, "1.250"},
    {"five decimals round to three", kPoints, 3, "-1.23456", true, -1.235, "-1.235"},
    {"a point number is truncated", kPoints, 1, "7.9", true, 7, "7"},
    {"a point number is not negative", kPoints, 1, "-3", false, 0, nullptr},
    {"AP 0 names no point", kAxes, 1, "0", true, -1, "0", true},
    {"EP 0 names no point", kAxes, 2, "0,5", true, -1, "0", true},
    {"EP is a position", kAxes, 2, "3,99", true, 2, "3"},
    {"an opening's wall counts from 1", kOpenings, 1, "0", false, 0, nullptr},
    {"an opening's wall 2", kOpenings, 1, "2", true, 1, "2"},
    {"nan", kPoints, 1, "nan", false, 0, nullptr},
    {"infinity", kOpenings, 4, "inf", false, 0, nullptr},
    {"beyond 32 bits", kAxes, 2, "1e12", false, 0, nullptr},
    {"one beyond the largest position", kAxes, 1, "2147483648", false, 0, nullptr},
    {"the largest position", kAxes, 1, "2147483647", true, 2147483646, "2147483647"},
    {"no number", kAxes, 3, "abc", false, 0, nullptr},
};

TEST_F(CSectionInputTablesTest, ADataCellReadsANumberByItsColumnsRule)
{
    for (const StcReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        CSectionBuilder input;
        input.Wall(0.5, 0.5, 1.5, 0.5, 0.3);
        input.Opening(0, 0.5, 0.5, 0.2);
        SetInput(input.section);
        CGridView& table = Open(c.table);
        const double before = Field(Section(), c.table, 0, c.column);
        const QString shownBefore = Text(table, kFirst, c.column);
        Click(table, kFirst, c.column);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(Field(Section(), c.table, 0, c.column), c.reads ? c.stored : before);
        EXPECT_EQ(Text(table, kFirst, c.column), c.reads ? QString::fromUtf8(c.shown) : shownBefore);
    }
    EXPECT_EQ(Notices(), 0) << "no results";
}

TEST_F(CSectionInputTablesTest, TheNewRowReadsNumbersLikeADataRow)
{
    for (const StcReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        CGridView& table = Open(c.table);
        // The other cells of the new row read.
        for (std::string& text : table.NewRowBuffer())
            text = "1";
        table.NewRowBuffer()[static_cast<std::size_t>(c.column - 1)].clear();
        table.TransferData(false);
        const std::size_t count = Count(Section(), c.table);
        const int newRow = table.NewRow();
        Click(table, newRow, c.column);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Return);
        const bool reads = c.reads && !c.dataRowOnly;
        ASSERT_EQ(Count(Section(), c.table), count + (reads ? 1 : 0));
        if (reads) {
            EXPECT_DOUBLE_EQ(Field(Section(), c.table, count, c.column), c.stored);
            EXPECT_EQ(Text(table, newRow, c.column), QString::fromUtf8(c.shown));
            EXPECT_EQ(RowTexts(table, table.NewRow()), std::vector<QString>(table.NewRowBuffer().size()));
        } else {
            EXPECT_EQ(Text(table, newRow, c.column), QString::fromUtf8(c.typed)) << "the typed text stays";
            table.NewRowBuffer().assign(table.NewRowBuffer().size(), std::string());
        }
    }
}

TEST_F(CSectionInputTablesTest, WithResultsACommittedChangeShowsTheNoticeFirst)
{
    CalculateBox();
    CGridView& axes = Open(kAxes);
    const int steps = UndoSteps();

    // A text that rounds to the stored value commits nothing: no step, no notice, results kept.
    Click(axes, kFirst, 3);
    Type("0.2504");
    Key(Qt::Key_Return);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Notices(), 0);
    EXPECT_NE(Section().valid, 0U);
    EXPECT_EQ(Text(axes, kFirst, 3), QStringLiteral("0.250")) << "refilled all the same";

    CNoticeWatch watch(Store());
    Click(axes, kFirst, 3);
    Type("0,3");
    Key(Qt::Key_Return);
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(watch.stepsAtNotice, std::vector<int>{steps}) << "shown before the change is stored";
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_DOUBLE_EQ(Section().axes[0].t, 0.3);
    EXPECT_EQ(Section().valid, 0U);
    EXPECT_EQ(WallTexts(axes), std::vector<QString>(5)) << "no derived texts without results";

    // An element appended through the new row is a change too.
    CalculateAll();
    ASSERT_NE(Section().valid, 0U);
    Click(axes, axes.NewRow(), 1);
    Enter({"1", "3", "0.2"});
    EXPECT_EQ(Section().axes.size(), 5U);
    EXPECT_EQ(Notices(), 2);
    EXPECT_EQ(watch.stepsAtNotice, (std::vector<int>{steps, steps + 1}));
}

TEST_F(CSectionInputTablesTest, ACalculatedWallTellsItsLengthAndDirection)
{
    CGridView& axes = Open(kAxes);
    SetInput(Box().section);
    EXPECT_EQ(WallTexts(axes), std::vector<QString>(5)) << "not calculated";
    CalculateAll();
    // Walls toward +y, +z, -y and -z: the angle from +y toward +z.
    EXPECT_EQ(WallTexts(axes), (std::vector<QString>{"l= 4.000[m], al= 0.000 [°Grad]", "l= 2.000[m], al= 90.000 [°Grad]",
                                                     "l= 4.000[m], al= 180.000 [°Grad]",
                                                     "l= 2.000[m], al= 270.000 [°Grad]", ""}));

    // The second wall typed the other way round.
    Click(axes, kFirst + 1, 1);
    Enter({"3", "2"});
    CalculateAll();
    EXPECT_EQ(Text(axes, kFirst + 1, 4), QStringLiteral("l= 2.000[m], al= 270.000 [°Grad]"));
}

TEST_F(CSectionInputTablesTest, DeletingAWallPointRenumbersNoWallAndAWallWithoutItsPointHighlightsNothing)
{
    // Doors in the first two walls: after the deletion their groups take the places that walls
    // 3 and 4 had.
    CalculateBox(2);
    CGridView& axes = Open(kAxes); // draws every wall with a group
    ASSERT_GE(Section().axes[2].graphic, 0);

    CGridView& points = Open(kPoints);
    Click(points, kFirst + 1, 0);
    const int steps = UndoSteps();
    messages.ScriptAnswers({EMessageAnswer::Yes});
    CGridFrame::DeleteRows(&points);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetText(2022)}) << "no notice 2021";
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_EQ(Section().points.size(), 3U);
    const CQuerschnitt box = BoxWithDoors(2);
    EXPECT_TRUE(Section().points[1] == box.points[2]);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(Section().axes[k] == box.axes[k]) << k;

    // Walls 3 and 4 end or start past the last point: no group, and their rows highlight
    // nothing.
    Open(kAxes);
    EXPECT_EQ(RowTexts(axes, kFirst + 2), (std::vector<QString>{"3", "4", "0.250"}));
    EXPECT_EQ(IdsOfKind(GroupWallAxis), (std::vector<int>{0, 1}));
    EXPECT_EQ(Section().axes[2].graphic, -1);
    EXPECT_EQ(Section().axes[3].graphic, -1);
    Drag(axes, kFirst + 2, kFirst + 3);
    EXPECT_TRUE(Highlighted().empty());
    Click(axes, kFirst, 0);
    EXPECT_EQ(Highlighted(), std::set<int>{GroupOf(GroupWallAxis, 0)});
}

TEST_F(CSectionInputTablesTest, DraggingOverTwoOpeningRowsHighlightsExactlyTheirGroups)
{
    SetInput(BoxWithDoors(3));
    CGridView& openings = Open(kOpenings);
    // Earlier picks: every wall point and wall, and the third opening.
    Drawing().HighlightGroupsOfKind(GroupWallPoint, 1, 0);
    Drawing().HighlightGroupsOfKind(GroupWallAxis, 1, 0);
    Drawing().HighlightGroup(GroupOf(GroupOpening, 2), 1, 0);
    std::set<int> expected = Highlighted();
    expected.erase(GroupOf(GroupOpening, 2));
    expected.insert({GroupOf(GroupOpening, 0), GroupOf(GroupOpening, 1)});

    Drag(openings, kFirst, kFirst + 1);
    EXPECT_EQ(openings.GetSelectedDataIndices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Highlighted(), expected);
}

TEST_F(CSectionInputTablesTest, AWallPickedInTheDrawingSelectsItsRow)
{
    SetInput(Box().section);
    CGridView& axes = Open(kAxes);
    EXPECT_EQ(app->GetDrawingBoard().GetViewType(), 7);
    ClickGroup(GroupOf(GroupWallAxis, 2));
    EXPECT_EQ(axes.GetSelectedDataIndices(), std::vector<int>{2});
    EXPECT_EQ(Highlighted(), std::set<int>{GroupOf(GroupWallAxis, 2)});
    ClickGroup(GroupOf(GroupWallAxis, 0));
    EXPECT_EQ(axes.GetSelectedDataIndices(), std::vector<int>{0});
}

} // namespace
