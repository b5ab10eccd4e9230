// The table pane: its tabs by the current record's class, its toolbar, and the accessible names
// by which every pane is found.

#include "UiTestSupport.h"
#include "SectionInputTables.h"

#include "CGridFrame.h"
#include "CommandIds.h"

#include "database/CDrawingBoard.h"
#include "geometry/StringTable.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <map>
#include <set>

namespace {

using Tabs = std::vector<std::pair<std::string, int>>; // label, table number


// The helpers look the pane up through Frame() at each call and keep no pointer to it, so Start()
// must have succeeded first; each test begins with it.
class CGridFrameTest : public CTarvelAppTest
{
protected:
    CGridFrame& Pane() { return *Frame().GetTablePane(); }
    // Reads the bar from left to right, so comparing the result with a list checks the order of
    // the tabs as well as their labels and table numbers. The number is read from the tab's data;
    // a bar without tabs gives an empty list.
    Tabs ShownTabs()
    {
        Tabs tabs;
        QTabBar& bar = *Pane().GetTabBar();
        for (int i = 0; i < bar.count(); ++i)
            tabs.emplace_back(bar.tabText(i).toStdString(), bar.tabData(i).toInt());
        return tabs;
    }
    // 0 stands for no active table, which keeps a failed comparison from dereferencing null. The
    // tables' own numbers start at 1.
    int ActiveNumber() { return Pane().GetActiveTable() ? Pane().GetActiveTable()->GetLayout().number : 0; }
    // The store index of the record that the folder's command "Neu" added last.
    int Add(int folder)
    {
        AddThroughCommand(folder);
        // Relies on the command leaving the new record current; the command itself returns no
        // index here.
        return Store().GetCurrentIndex();
    }
};

// A table of points that duplicates rows and cannot delete them, as the load tables and the
// result tables differ.
class CCopyingPointTable final : public CGridView07
{
public:
    using CGridView07::CGridView07;

    bool CanDeleteRows() const override { return false; }
    bool CanDuplicateRows() const override { return true; }
    void DuplicateSelectedRows() override
    {
        // The cast is unchecked and holds only while the current record is a single cross-section.
        // The test that uses this table makes one current first.
        ChangeSelectedRows([](CDBObject& copy, const std::vector<int>& rows) {
            AppendCopies(static_cast<CDBEinzelquerschnitt&>(copy).section.points, rows);
        });
    }
};

TEST_F(CGridFrameTest, EveryRecordClassPutsUpItsTabsWithTheFirstActive)
{
    ASSERT_TRUE(Start());
    // The records must exist before the cases are written, since their indices are the keys of the
    // second half of the list.
    std::map<int, int> records;
    for (const int folder : {SectionFolder, BundleFolder, LoadCaseFolder, CombinationFolder, ProtocolFolder})
        records[folder] = Add(folder);
    // Index 0 is the project, and the folder constants are store indices themselves. Tabs do not
    // follow the table numbers: a load case shows 14, 15, 20, 16, 21, so position and number are
    // checked separately.
    const std::pair<int, Tabs> cases[] = {
        {0, {{"Basisdaten", 1}}},
        {SectionFolder, {{"Liste", 2}}},
        {BundleFolder, {{"Liste", 3}}},
        {LoadCaseFolder, {{"Liste", 4}}},
        {CombinationFolder, {{"Liste", 5}}},
        {ProtocolFolder, {{"Liste", 6}}},
        {records[SectionFolder], {{"Wandpunkte", 7}, {"Wände", 8}, {"Wandöffnungen", 9}, {"Querschnittswerte", 10}}},
        {records[BundleFolder], {{"Teilquerschnitte", 11}, {"Querschnittswerte", 12}, {"Einheitsspannungen", 13}}},
        {records[LoadCaseFolder],
         {{"Vertikale Lasten", 14},
          {"Horizontale Lasten", 15},
          {"Schnittkräfte", 20},
          {"Normalspannungen", 16},
          {"Schubspannungen", 21}}},
        {records[CombinationFolder], {{"Lastfälle", 17}, {"Schnittkräfte", 22}, {"Normalspannungen", 18}, {"Schubspannungen", 23}}},
        {records[ProtocolFolder], {{"Einstellungen", 19}}},
    };
    for (const auto& [index, tabs] : cases) {
        SCOPED_TRACE(index);
        Select(index);
        EXPECT_EQ(ShownTabs(), tabs);
        EXPECT_EQ(Pane().GetTabBar()->currentIndex(), 0);
        EXPECT_EQ(ActiveNumber(), tabs.front().second);
    }
}

TEST_F(CGridFrameTest, AnotherLoadCaseRebuildsTheTabsWithTheFirstActive)
{
    ASSERT_TRUE(Start());
    const int first = Add(LoadCaseFolder);
    const int second = Add(LoadCaseFolder);
    Select(first);
    // Moves away from the first tab, to table 16 at position 3. Without this step the later check
    // for position 0 would also hold if the second load case had left the tabs as they were.
    Pane().GetTabBar()->setCurrentIndex(3);
    EXPECT_EQ(ActiveNumber(), 16);
    Select(second);
    EXPECT_EQ(ShownTabs().size(), 5U);
    EXPECT_EQ(Pane().GetTabBar()->currentIndex(), 0);
    EXPECT_EQ(ActiveNumber(), 14);

    // With no current record there is no tab and no active table.
    Store().SetCurrentIndex(-1);
    // The index was set in the store directly, so the pane is told to rebuild its tabs by hand.
    Pane().UpdateTabs();
    EXPECT_TRUE(ShownTabs().empty());
    EXPECT_EQ(Pane().GetActiveTable(), nullptr);
}

TEST_F(CGridFrameTest, ChoosingATabShowsItsTableInTheGraphicWithoutASelection)
{
    ASSERT_TRUE(Start());
    Select(Add(LoadCaseFolder));
    // Position 2 of a load case is "Schnittkräfte", table 20. Its view type in the graphic is 19,
    // so the two numbers must not be mixed up.
    Pane().GetTabBar()->setCurrentIndex(2);
    EXPECT_EQ(ActiveNumber(), 20);
    EXPECT_EQ(app->GetDrawingBoard().GetViewType(), 19) << "the table's view type";
    EXPECT_FALSE(Pane().GetActiveTable()->HasSelectedRows());
}

TEST_F(CGridFrameTest, TheTableButtonsSelectTheProjectAndTheFolders)
{
    ASSERT_TRUE(Start());
    Select(0);
    EXPECT_EQ(ShownTabs(), (Tabs{{"Basisdaten", 1}}));
    // The table commands are numbered in the order of the store indices: ID_TABLE_PROJECT + 0
    // selects the project and ID_TABLE_PROJECT + BundleFolder the folder of bundles.
    QAction* bundles = Pane().GetCommand(ID_TABLE_PROJECT + BundleFolder);
    EXPECT_EQ(bundles->toolTip(), QStringLiteral("Tabelle Liste Querschnittsbündel"));
    bundles->trigger();
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Querschnittsbündel"));
    EXPECT_EQ(ShownTabs(), (Tabs{{"Liste", 3}}));

    // items[k] is the tree text of record k, so the list needs one entry for each index from 0 to
    // ProtocolFolder, in that order.
    const char* const items[] = {"Projekt", "Querschnitte", "Querschnittsbündel", "Lastfälle", "Lastfallkombinationen",
                                 "Ausgabeprotokolle"};
    for (int k = 0; k <= ProtocolFolder; ++k) {
        Pane().GetCommand(ID_TABLE_PROJECT + k)->trigger();
        EXPECT_EQ(CurrentItemText(), QString::fromUtf8(items[k]));
        // The button stays enabled even when its own table is the one now shown.
        EXPECT_TRUE(Pane().GetCommand(ID_TABLE_PROJECT + k)->isEnabled());
    }
}

TEST_F(CGridFrameTest, NoTabChangesBeforeTheFirstActivation)
{
    ASSERT_TRUE(Start());
    // A second main frame on the same application that is never activated, so its panes stay
    // uninitialized while the first frame works normally.
    CMainFrame inactive(*app);
    ASSERT_FALSE(inactive.ArePanesInitialized());
    Select(Add(LoadCaseFolder));
    // With a load case current, an initialized pane would go down to five tabs. Here the bar keeps
    // its 23 tabs without labels, as many as the highest table number in the tab lists above.
    inactive.UpdatePanes();
    QTabBar& bar = *inactive.GetTablePane()->GetTabBar();
    ASSERT_EQ(bar.count(), 23);
    for (int i = 0; i < bar.count(); ++i)
        EXPECT_TRUE(bar.tabText(i).isEmpty());
    // A pane built without any main frame behaves the same: UpdateTabs returns with the bar
    // untouched.
    CGridFrame alone({Store(), app->GetDrawingBoard()});
    alone.UpdateTabs();
    EXPECT_EQ(alone.GetTabBar()->count(), 23);
}

TEST_F(CGridFrameTest, TheRowCommandsAreEnabledExactlyWhereTheTableActs)
{
    ASSERT_TRUE(Start());
    Select(Add(SectionFolder));
    CDBEinzelquerschnitt copy(dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetCurrentObject()));
    // Three points fill the table rows 2 to 4, so table row r shows point r - 2.
    copy.section.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 1.0, 0.0), CWandpunkt(3, 1.0, 2.0)};
    Store().BeginChange();
    Store().SetObject(Store().GetCurrentIndex(), &copy);
    Store().EndChange();

    // The pane's buttons follow its active table.
    Frame().UpdateCommands();
    EXPECT_FALSE(Pane().GetCommand(ID_TABLE_DELETE_ROWS)->isEnabled());
    EXPECT_FALSE(Pane().GetCommand(ID_TABLE_DUPLICATE_ROWS)->isEnabled());

    const StcTableLinks links{Store(), app->GetDrawingBoard()};
    // These two tables belong to no pane. The static functions of CGridFrame take the table as an
    // argument, so both kinds can be asked side by side.
    CGridView07 points(links);
    CCopyingPointTable copying(links);
    // The casts give both list entries one type, without which the braced list would not compile.
    // The fill must come before the selection, since it puts the points into the rows.
    for (CGridView* table : {static_cast<CGridView*>(&points), static_cast<CGridView*>(&copying)})
        table->TransferData(false);
    EXPECT_FALSE(CGridFrame::CanDeleteRows(&points)) << "no row selected";
    EXPECT_FALSE(CGridFrame::CanDuplicateRows(&copying)) << "no row selected";
    points.SelectAllDataRows(true);
    copying.SelectAllDataRows(true);
    EXPECT_TRUE(CGridFrame::CanDeleteRows(&points));
    EXPECT_FALSE(CGridFrame::CanDuplicateRows(&points)) << "wall points are not duplicated";
    EXPECT_FALSE(CGridFrame::CanDeleteRows(&copying)) << "a deletion would do nothing";
    EXPECT_TRUE(CGridFrame::CanDuplicateRows(&copying));
    // Null is a valid argument, as when the pane has no active table, and simply gives false.
    EXPECT_FALSE(CGridFrame::CanDeleteRows(nullptr));

    // Duplicating rows 2 and 4 after Yes appends copies of points 0 and 2 in one step.
    copying.SelectAllDataRows(false);
    const int steps = Store().CanUndoRedo(EUndoRedo::Undo);
    // The answers are used up in order: the first DuplicateRows below gets No, the second Yes.
    messages.ScriptAnswers({EMessageAnswer::No, EMessageAnswer::Yes});
    // Select without Clear adds to the selection, so row 2 stays selected when row 4 joins it;
    // Rows widens the single index to the whole row.
    for (const int row : {2, 4})
        copying.selectionModel()->select(copying.GetModel().index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    CGridFrame::DuplicateRows(&copying);
    // A reference and not a copy, so the size checks after both calls read the record as it then
    // is.
    const auto& stored = dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetCurrentObject()).section.points;
    EXPECT_EQ(stored.size(), 3U) << "No changes nothing";
    CGridFrame::DuplicateRows(&copying);
    ASSERT_EQ(stored.size(), 5U);
    // The copies keep the numbers of their originals: stored[3] comes from point 0 with number 1,
    // stored[4] from point 2 with number 3.
    EXPECT_EQ(stored[3].number, 1);
    EXPECT_EQ(stored[4].number, 3);
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), steps + 1);
    EXPECT_EQ(messages.Shown().back().text, GetText(2037));
}

TEST_F(CGridFrameTest, EveryPaneIsFoundByItsAccessibleName)
{
    ASSERT_TRUE(Start());
    // A multiset, because the test counts how often a name occurs: a set would hide a second pane
    // of the same name.
    std::multiset<std::string> names;
    for (QWidget* widget : Frame().findChildren<QWidget*>()) {
        // Buttons are no panes: the table toolbar's are named like the tables they lead to.
        if (qobject_cast<QAbstractButton*>(widget))
            continue;
        // The query may give null for a widget, which then adds no name.
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
            names.insert(accessible->text(QAccessible::Name).toStdString());
    }
    for (const int title : {2105, 2106, 2107, 2108, 2109, 2110, 2111, 2112, 2113, 2115, 2116, 2117, 2118, 2119, 2122})
        EXPECT_EQ(names.count(GetText(title)), 1U) << GetText(title);
    // The twins of a single cross-section and a bundle, of load cases and combinations.
    for (const int title : {2114, 2120, 2121, 2123})
        EXPECT_EQ(names.count(GetText(title)), 2U) << GetText(title);
    for (const char* pane : {"Explorer", "Grafik", "Symbolleiste"})
        EXPECT_GE(names.count(pane), 1U) << pane;
    // Assistive tools read a tab bar by its current tab; the bar's own name is its role's.
    EXPECT_EQ(Pane().GetTabBar()->accessibleName(), QStringLiteral("Registerkarten"));
}

TEST_F(CGridFrameTest, TheTablePaneOfALoadCase)
{
    ASSERT_TRUE(Start());
    Select(Add(LoadCaseFolder));
    Frame().resize(1000, 700);
    // Lets the resize and the layout it causes take effect before the pane is grabbed. The test
    // checks only that the picture could be saved.
    QApplication::processEvents();
    EXPECT_TRUE(Pane().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_table_pane.png")));
}

} // namespace
