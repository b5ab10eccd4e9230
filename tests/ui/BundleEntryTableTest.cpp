// The bundle-entry table typed as a new user types: its empty layout, the proposals of Enter,
// members placed and turned, a member that names no cross-section, deletion, message 2021,
// and the rows in step with the member groups of the drawing.

#include "InputTableTestSupport.h"

#include "analysis/DrawingGroups.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDrawingBoard.h"

#include <QAbstractItemModelTester>

#include <cmath>
#include <numbers>

namespace {

constexpr int kEntries = 11;
constexpr int kFirst = 3; // the first data row: title row 0, heading rows 1 and 2

class CBundleEntryTableTest : public CInputTableTest
{
protected:
    // Two single cross-sections, each one wall along y from the origin (2 m and 3 m long),
    // then the bundle, selected.
    void SetUp() override
    {
        StartWith(SectionFolder);
        SetWall(2.0);
        AddThroughCommand(SectionFolder);
        SetWall(3.0);
        AddThroughCommand(BundleFolder);
        bundleIndex = Store().GetCurrentIndex();
        messages.Clear();
    }

    void SetWall(double length)
    {
        CDBEinzelquerschnitt copy(dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetCurrentObject()));
        copy.section.points = {CWandpunkt(0, 0.0, 0.0), CWandpunkt(1, length, 0.0)};
        CWandachse wall;
        wall.start = 0;
        wall.end = 1;
        wall.t = 0.2;
        copy.section.axes = {wall};
        Store().BeginChange();
        Store().SetObject(Store().GetCurrentIndex(), &copy);
        Store().EndChange();
    }

    CDBQuerbuendel& Bundle() { return dynamic_cast<CDBQuerbuendel&>(*Store().GetObjectAt(bundleIndex)); }
    // Types the entries through the new row.
    void TypeEntries(CGridView& table, const std::vector<std::vector<QString>>& rows)
    {
        Click(table, table.NewRow(), 1);
        for (const auto& row : rows)
            Enter(row);
    }

    int bundleIndex = -1;
};

TEST_F(CBundleEntryTableTest, ABundleWithoutEntriesShowsTitleTwoHeadingRowsAndTheNewRow)
{
    CGridView& table = Table(kEntries);
    EXPECT_EQ(Pane().GetActiveTable(), &table);
    EXPECT_EQ(table.GetModel().rowCount(), 4);
    EXPECT_EQ(Text(table, 0, 0), QStringLiteral("Tabelle Teilquerschnitte"));
    EXPECT_EQ(Text(table, 1, 1), QStringLiteral("Querschnitt"));
    EXPECT_EQ(table.rowSpan(1, 1), 2);
    EXPECT_EQ(Text(table, 1, 2), QStringLiteral("Lage"));
    EXPECT_EQ(table.columnSpan(1, 2), 3);
    EXPECT_EQ(table.GetModel().GetCell(1, 2).alignment, Qt::AlignCenter);
    EXPECT_EQ(RowTexts(table, 2), (std::vector<QString>{"", "y [m]", "z [m]", "al [°Grad]"}));
    EXPECT_EQ(table.NewRow(), kFirst);
    EXPECT_EQ(RowTexts(table, kFirst), std::vector<QString>(4));
    const double unit = table.viewport()->width() / 20.0;
    const double factors[] = {1, 1.5, 2, 2, 2};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(table.columnWidth(column), static_cast<int>(unit * factors[column])) << column;
}

TEST_F(CBundleEntryTableTest, EnterAppendsTheFirstSectionAtTheOriginAndShowsItAtOnce)
{
    CGridView& table = Table(kEntries);
    Click(table, kFirst, 1);
    const std::vector<QString> proposals = {"1", "0.0", "0.0"};
    for (int column = 1; column <= 3; ++column) {
        Key(Qt::Key_Return);
        EXPECT_EQ(Text(table, kFirst, column), proposals[static_cast<std::size_t>(column - 1)]);
    }
    EXPECT_TRUE(Bundle().entries.empty());
    Key(Qt::Key_Return);
    ASSERT_EQ(Bundle().entries.size(), 1U);
    EXPECT_TRUE(Bundle().entries[0] == CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0));
    EXPECT_EQ(RowTexts(table, kFirst), (std::vector<QString>{"1", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(Current(table), std::make_pair(kFirst + 1, 1));
    EXPECT_EQ(app->GetDrawingBoard().GetViewType(), 10);
    EXPECT_EQ(IdsOfKind(GroupBundleMember), std::vector<int>{0}) << "the member is drawn at once";

    // The next entry starts on the same cross-section.
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(table, kFirst + 1, 1), QStringLiteral("1"));
}

// The second wall turned by 90 degrees about the origin and shifted by (5, 1): a point (y, z)
// of a member goes to (y cos al - z sin al + dy, y sin al + z cos al + dz).
TEST_F(CBundleEntryTableTest, PlacedMembersAreDrawnTogetherAndAMemberOfNoSectionDisappears)
{
    QAbstractItemModelTester model(&Table(kEntries).GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    CGridView& table = Table(kEntries);
    TypeEntries(table, {{"", "", "", ""}, {"2", "5", "1", "90"}});
    ASSERT_EQ(Bundle().entries.size(), 2U);
    EXPECT_EQ(RowTexts(table, kFirst + 1), (std::vector<QString>{"2", "5.000", "1.000", "90.000"}));
    EXPECT_EQ(IdsOfKind(GroupBundleMember), (std::vector<int>{0, 1}));
    const CQuerschnitt& combined = Bundle().section;
    ASSERT_EQ(combined.points.size(), 4U);
    const double al = std::numbers::pi / 2;
    const double y = 3.0 * std::cos(al) + 5.0;
    const double z = 3.0 * std::sin(al) + 1.0;
    EXPECT_EQ(combined.points[3].number, 1) << "the member's entry";
    EXPECT_NEAR(combined.points[3].y, y, 1e-9);
    EXPECT_NEAR(combined.points[3].z, z, 1e-9);

    // Selecting the second row highlights the second member.
    Click(table, kFirst + 1, 0);
    EXPECT_EQ(Highlighted(), std::set<int>{GroupOf(GroupBundleMember, 1)});
    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_bundle_entries.png")));

    // Cross-section 0 names none: the first member is gone after the rebuild.
    Click(table, kFirst, 1);
    Type("0");
    Key(Qt::Key_Return);
    EXPECT_EQ(Bundle().entries[0].ordinal, -1);
    EXPECT_EQ(Text(table, kFirst, 1), QStringLiteral("0"));
    EXPECT_EQ(IdsOfKind(GroupBundleMember), std::vector<int>{1});
    EXPECT_EQ(Bundle().section.points.size(), 2U);

    // Its row highlights nothing; the second row still highlights the second member, which now
    // has the first group of the list, and a pick of that member selects the second row.
    Click(table, kFirst, 0);
    EXPECT_TRUE(Highlighted().empty());
    Click(table, kFirst + 1, 0);
    EXPECT_EQ(Highlighted(), std::set<int>{GroupOf(GroupBundleMember, 1)});
    Click(table, kFirst, 2);
    ClickGroup(GroupOf(GroupBundleMember, 1));
    EXPECT_EQ(table.GetSelectedDataIndices(), std::vector<int>{1});
}

TEST_F(CBundleEntryTableTest, DeletingAnEntryRemovesItsMemberWithoutACalculation)
{
    CGridView& table = Table(kEntries);
    TypeEntries(table, {{"", "", "", ""}, {"2", "5", "1", "90"}});
    const int steps = UndoSteps();
    Click(table, kFirst, 0);
    messages.ScriptAnswers({EMessageAnswer::Yes});
    CGridFrame::DeleteRows(&table);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetText(2022)});
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_EQ(Bundle().entries.size(), 1U);
    EXPECT_TRUE(Bundle().entries[0] == CIndexEinzelquerschnitt(1, 5.0, 1.0, 90.0));
    EXPECT_EQ(RowTexts(table, kFirst), (std::vector<QString>{"2", "5.000", "1.000", "90.000"}));
    EXPECT_EQ(Bundle().needsPrepare, 0);
    EXPECT_EQ(Bundle().section.valid, 0U);
    EXPECT_EQ(IdsOfKind(GroupBundleMember), std::vector<int>{0});
    EXPECT_EQ(Bundle().section.points.size(), 2U);
}

TEST_F(CBundleEntryTableTest, WithResultsACommittedChangeShowsTheNoticeFirst)
{
    CDBQuerbuendel copy(Bundle());
    copy.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0), CIndexEinzelquerschnitt(1, 0.0, 2.0, 0.0)};
    copy.storeyHeight = 3.0;
    Store().BeginChange();
    Store().SetObject(bundleIndex, &copy);
    Store().EndChange();
    CalculateAll();
    ASSERT_NE(Bundle().section.valid, 0U) << (messages.Shown().empty() ? "" : messages.Shown().front().text);
    messages.Clear();

    CGridView& table = Table(kEntries);
    const int steps = UndoSteps();
    CNoticeWatch watch(Store());
    Click(table, kFirst + 1, 3);
    Type("2,5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(watch.stepsAtNotice, std::vector<int>{steps}) << "shown before the change is stored";
    EXPECT_DOUBLE_EQ(Bundle().entries[1].z, 2.5);
    EXPECT_EQ(Bundle().needsPrepare, 0) << "rebuilt at once";
    EXPECT_NEAR(Bundle().section.points[3].z, 2.5, 1e-9);
}

} // namespace
