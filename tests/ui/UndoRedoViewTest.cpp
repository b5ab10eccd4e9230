// Undo and redo rebuild the explorer tree from the store; the user finds the window as it was:
// the same items open, the same record current and the same table page shown.

#include "InputTableTestSupport.h"

#include "database/CDBLastfall.h"

#include <QTreeWidgetItemIterator>

#include <set>
#include <string>

namespace {

constexpr int kHorizontalLoads = 15; // the load case's second table page
constexpr int kFirstLoad = 3;        // title row 0, heading rows 1 and 2

class CUndoRedoViewTest : public CInputTableTest
{
protected:
    // The texts of the expanded items of the tree.
    std::set<std::string> ExpandedItems()
    {
        std::set<std::string> expanded;
        for (QTreeWidgetItemIterator it(&Explorer()); *it; ++it) {
            if ((*it)->isExpanded())
                expanded.insert((*it)->text(0).toStdString());
        }
        return expanded;
    }
    void Expand(int index, bool expanded)
    {
        static_cast<QTreeWidgetItem*>(Store().GetObjectAt(index)->GetTreeItem())->setExpanded(expanded);
    }
};

TEST_F(CUndoRedoViewTest, UndoAndRedoKeepTheOpenFoldersTheRecordAndItsTablePage)
{
    ASSERT_TRUE(Start());
    QApplication::processEvents();
    AddThroughCommand(SectionFolder);
    AddThroughCommand(CombinationFolder);
    AddThroughCommand(LoadCaseFolder);
    const int loadCase = Store().GetCurrentIndex();
    // The cross-sections and the load cases open, the combinations closed.
    Expand(SectionFolder, true);
    Expand(LoadCaseFolder, true);
    Expand(CombinationFolder, false);
    Select(loadCase);
    const std::set<std::string> open = {"Projekt", "Querschnitte", "Lastfälle"};
    ASSERT_EQ(ExpandedItems(), open);

    // A horizontal load typed in: its type and value, its x and z, each as proposed.
    CGridView& horizontal = Open(kHorizontalLoads);
    Click(horizontal, kFirstLoad, 2);
    Key(Qt::Key_Left); // into the type cell, without opening its list
    for (int cell = 0; cell < 4; ++cell)
        Key(Qt::Key_Return);
    const auto loads = [&] { return dynamic_cast<const CDBLastfall&>(*Store().GetObjectAt(loadCase)).bundle.horizontal.size(); };
    ASSERT_EQ(loads(), 1U);

    const struct
    {
        int command;
        std::size_t loads;
    } steps[] = {{ID_UNDO, 0}, {ID_REDO, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        Frame().UpdateCommands();
        QAction* command = Frame().GetCommand(step.command);
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
        EXPECT_EQ(loads(), step.loads);
        EXPECT_EQ(ExpandedItems(), open);
        EXPECT_EQ(Store().GetCurrentIndex(), loadCase);
        EXPECT_EQ(CurrentItemText(), QStringLiteral("LF 1"));
        EXPECT_EQ(Pane().GetActiveTable(), &horizontal);
        EXPECT_EQ(Pane().GetTabBar()->currentIndex(), 1);
        EXPECT_TRUE(horizontal.isVisible());
        EXPECT_EQ(app->GetDrawingBoard().GetViewType(), kHorizontalLoads - 1) << "the page's picture is shown";
    }
}

} // namespace
