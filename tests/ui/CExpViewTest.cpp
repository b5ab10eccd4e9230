#include "UiTestSupport.h"

#include "CommandIds.h"

#include "database/CDBAusgabe.h"
#include "database/CDataBase.h"
#include "geometry/StringTable.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <memory>

namespace {

// The entries of a context menu: its title, then the texts of the commands.
std::vector<std::string> MenuTexts(QMenu& menu)
{
    std::vector<std::string> texts;
    if (const auto* title = menu.findChild<QLabel*>(QStringLiteral("ContextTitle")))
        texts.push_back(title->text().toStdString());
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator() && !action->text().isEmpty())
            texts.push_back(action->text().toStdString());
    }
    return texts;
}

} // namespace

TEST_F(CTarvelAppTest, ContextMenusOfferTheCommandsOfTheRecordsClass)
{
    ASSERT_TRUE(Start());
    AddThroughCommand(3);
    AddThroughCommand(5);

    const struct
    {
        int index;
        std::vector<std::string> texts;
    } cases[] = {
        {0, {"Projekt", "Ändern"}},
        {2, {"Querschnittsbündel", "Neu"}},
        {6, {"LF 1", "Neu", "Ändern", "Löschen", "Duplizieren"}},
        {7, {"AP 1", "Neu", "Ändern", "Löschen", "Duplizieren", "Drucken"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QMenu> menu(Explorer().CreateContextMenu(c.index));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MenuTexts(*menu), c.texts) << "record " << c.index;
    }
    EXPECT_EQ(Explorer().CreateContextMenu(99), nullptr);
}

TEST_F(CTarvelAppTest, CommandsAreEnabledByTheCurrentRecordsClass)
{
    ASSERT_TRUE(Start());
    AddThroughCommand(3);
    const struct
    {
        int index;
        bool change, remove, duplicate;
    } cases[] = {
        {0, true, false, true},  // the project
        {4, false, false, false}, // a folder
        {6, true, true, true},   // a load case
    };
    for (const auto& c : cases) {
        Select(c.index);
        Frame().UpdateCommands();
        EXPECT_TRUE(Frame().GetCommand(ID_OBJECT_NEW)->isEnabled());
        EXPECT_EQ(Frame().GetCommand(ID_OBJECT_CHANGE)->isEnabled(), c.change) << c.index;
        EXPECT_EQ(Frame().GetCommand(ID_OBJECT_DELETE)->isEnabled(), c.remove) << c.index;
        EXPECT_EQ(Frame().GetCommand(ID_OBJECT_DUPLICATE)->isEnabled(), c.duplicate) << c.index;
        EXPECT_FALSE(Frame().GetCommand(ID_PRINT_PROTOCOL)->isEnabled()) << c.index;
        EXPECT_TRUE(Frame().GetCommand(ID_CALCULATE_ALL)->isEnabled());
    }
}

TEST_F(CTarvelAppTest, DeleteAsksFirstAndTheTreeSelectsANeighbour)
{
    ASSERT_TRUE(Start());
    AddThroughCommand(3);
    AddThroughCommand(3);
    Select(6);

    messages.ScriptAnswers({EMessageAnswer::No});
    Frame().GetCommand(ID_OBJECT_DELETE)->trigger();
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{GetText(2023)});
    EXPECT_NE(Store().GetObjectAt(6), nullptr);

    messages.ScriptAnswers({EMessageAnswer::Yes});
    Frame().GetCommand(ID_OBJECT_DELETE)->trigger();
    EXPECT_EQ(Store().GetObjectAt(6), nullptr);
    EXPECT_EQ(CurrentItemText(), QStringLiteral("LF 2"));
    EXPECT_EQ(Store().GetCurrentIndex(), 7) << "the current record follows the tree after the write";

    messages.ScriptAnswers({EMessageAnswer::Yes});
    Frame().GetCommand(ID_OBJECT_DELETE)->trigger();
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Lastfälle"));
    EXPECT_EQ(Store().GetCurrentIndex(), 3);
}

TEST_F(CTarvelAppTest, DuplicateAppendsAnUncalculatedCopyUnderTheNextFreeName)
{
    ASSERT_TRUE(Start());
    AddThroughCommand(3);
    Frame().GetCommand(ID_OBJECT_DUPLICATE)->trigger();
    EXPECT_EQ(CurrentItemText(), QStringLiteral("LF 2"));
    EXPECT_EQ(Store().GetCurrentIndex(), 7);

    // With the project current the command does nothing.
    Select(0);
    const int slotCount = Store().GetSlotCount();
    Frame().GetCommand(ID_OBJECT_DUPLICATE)->trigger();
    EXPECT_EQ(Store().GetSlotCount(), slotCount);
}

TEST_F(CTarvelAppTest, ChangeStoresOnlyARealDifference)
{
    ASSERT_TRUE(Start());
    AddThroughCommand(3);
    const int steps = Store().CanUndoRedo(0);
    Frame().GetCommand(ID_OBJECT_CHANGE)->trigger();
    EXPECT_EQ(Store().CanUndoRedo(0), steps) << "OK without a difference adds no undo step";

    Frame().SetNameDialog([](CDBObject& record) {
        record.SetName("Wind");
        return true;
    });
    Frame().GetCommand(ID_OBJECT_CHANGE)->trigger();
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Wind"));
    EXPECT_EQ(Store().CanUndoRedo(0), steps + 1);

    Frame().SetNameDialog([](CDBObject&) { return false; });
    Select(4);
    const int slotCount = Store().GetSlotCount();
    Frame().GetCommand(ID_OBJECT_NEW)->trigger();
    EXPECT_EQ(Store().GetSlotCount(), slotCount) << "Cancel in the dialog stores nothing";
}

TEST_F(CTarvelAppTest, SelectExplorerItemReachesOnlyTheProjectAndTheFolders)
{
    ASSERT_TRUE(Start());
    AddThroughCommand(3);
    Frame().SelectExplorerItem(4);
    EXPECT_EQ(Store().GetCurrentIndex(), 4);
    Frame().SelectExplorerItem(6);
    EXPECT_EQ(Store().GetCurrentIndex(), 4);
    Frame().SelectExplorerItem(0);
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Projekt"));
}

TEST_F(CTarvelAppTest, CalculateAllAddsNoChange)
{
    ASSERT_TRUE(Start());
    Frame().GetCommand(ID_CALCULATE_ALL)->trigger();
    EXPECT_FALSE(Store().HasChanges());
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(messages.Shown().empty());
}
