#include "UiTestSupport.h"

#include "CommandIds.h"
#include "CtarvelDoc.h"

#include "database/CDBAusgabe.h"
#include "database/CDBLastfall.h"
#include "database/CDataBase.h"
#include "geometry/StringTable.h"
#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <iterator>
#include <memory>
#include <string>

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

namespace {

// A selection in the explorer and the commands enabled with it, in the order New, Change,
// Delete, Duplicate, Print, Calculate all, Undo, Redo.
struct StcSelection
{
    const char* name;
    int index; // -1: nothing selected
    bool withPages; // the protocol prints entries, so its document has pages
    const char* enabled;
};

const StcSelection kSelections[] = {
    {"nothing", -1, true, "-----CUR"},
    {"project", 0, true, "-C---CUR"},
    {"folder_Querschnitte", 1, true, "N----CUR"},
    {"folder_Querschnittsbuendel", 2, true, "N----CUR"},
    {"folder_Lastfaelle", 3, true, "N----CUR"},
    {"folder_Lastfallkombinationen", 4, true, "N----CUR"},
    {"folder_Ausgabeprotokolle", 5, true, "N----CUR"},
    {"single_cross_section", 6, true, "NCDD-CUR"},
    {"bundle", 7, true, "NCDD-CUR"},
    {"load_case", 8, true, "NCDD-CUR"},
    {"combination", 9, true, "NCDD-CUR"},
    {"protocol_with_pages", 10, true, "NCDDPCUR"},
    {"protocol_without_pages", 10, false, "NCDD-CUR"},
};

const struct
{
    int command;
    void (*run)(CMainFrame& frame);
} kCommands[] = {
    {ID_OBJECT_NEW, [](CMainFrame& f) { f.OnObjectNew(); }},
    {ID_OBJECT_CHANGE, [](CMainFrame& f) { f.OnObjectChange(); }},
    {ID_OBJECT_DELETE, [](CMainFrame& f) { f.OnObjectDelete(); }},
    {ID_OBJECT_DUPLICATE, [](CMainFrame& f) { f.OnObjectDuplicate(); }},
    {ID_PRINT_PROTOCOL, [](CMainFrame& f) { f.OnPrintProtocol(); }},
    {ID_CALCULATE_ALL, [](CMainFrame& f) { f.GetCommand(ID_CALCULATE_ALL)->trigger(); }},
    {ID_UNDO, [](CMainFrame& f) { f.OnUndo(); }},
    {ID_REDO, [](CMainFrame& f) { f.OnRedo(); }},
};

// A project with a record of each class (indices 6 to 10: TQ 1, QB 1, LF 1, LK 1, AP 1), one
// step to undo and one to redo, the protocol's document composed with or without pages, and
// the selection of the parameter. Change renames, questions are answered Yes, printing is
// counted.
class CommandTest : public CTarvelAppTest, public ::testing::WithParamInterface<StcSelection>
{
protected:
    void Prepare()
    {
        Stop();
        ASSERT_TRUE(Start());
        for (int folder = 1; folder <= 5; ++folder)
            AddThroughCommand(folder);
        AddThroughCommand(1);
        Frame().OnUndo();
        Frame().SetNameDialog([this](CDBObject& record) {
            record.SetName("Umbenannt " + std::to_string(++dialogs));
            return true;
        });
        Frame().SetProtocolPrinter([this](CDBAusgabe&) { ++printed; });
        auto* protocol = dynamic_cast<CDBAusgabe*>(Store().GetObjectAt(10));
        ASSERT_NE(protocol, nullptr);
        // A protocol that prints no entry composes into no page.
        if (!GetParam().withPages) {
            for (CPrintDocPoint& entry : protocol->Outline)
                entry.SetPrint(0);
        }
        CDocumentComposition(*protocol, Store(), app->GetPrintDoc()).ComposeDocument();
        if (GetParam().index < 0)
            Explorer().setCurrentItem(nullptr);
        else
            Select(GetParam().index);
        ASSERT_EQ(Store().GetCurrentIndex(), GetParam().index);
        ASSERT_EQ(app->GetPrintDoc().PageCount > 0, GetParam().withPages);
        app->GetPrintDoc().SetModified(false);
        messages.Clear();
        messages.ScriptAnswers({EMessageAnswer::Yes});
    }

    // Everything a command can change: the records and their names, the undo and redo steps,
    // the selection, the composer's mark, the questions asked and the protocols printed.
    std::string State()
    {
        std::string state;
        for (int i = 0; i < Store().GetSlotCount(); ++i) {
            const CDBObject* record = Store().GetObjectAt(i);
            state += (record ? record->GetName() : std::string("-")) + '|';
        }
        for (const int value : {Store().CanUndoRedo(EUndoRedo::Undo), Store().CanUndoRedo(EUndoRedo::Redo), Store().GetCurrentIndex(),
                                static_cast<int>(app->GetPrintDoc().IsModified()),
                                static_cast<int>(messages.Shown().size()), printed})
            state += std::to_string(value) + '|';
        return state;
    }

    int dialogs = 0;
    int printed = 0;
};

} // namespace

// Every command is enabled exactly where its handler acts: an enabled command changes
// something, and a disabled one, run all the same, changes nothing.
TEST_P(CommandTest, IsEnabledExactlyWhereItActs)
{
    for (std::size_t k = 0; k < std::size(kCommands); ++k) {
        SCOPED_TRACE("command " + std::to_string(kCommands[k].command));
        Prepare();
        if (HasFatalFailure())
            return;
        Frame().UpdateCommands();
        const bool enabled = Frame().GetCommand(kCommands[k].command)->isEnabled();
        EXPECT_EQ(enabled, GetParam().enabled[k] != '-');
        const std::string before = State();
        kCommands[k].run(Frame());
        EXPECT_EQ(State() != before, enabled) << "before: " << before << "\nafter:  " << State();
    }
}

INSTANTIATE_TEST_SUITE_P(Selections, CommandTest, ::testing::ValuesIn(kSelections),
                         [](const ::testing::TestParamInfo<StcSelection>& info) { return info.param.name; });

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
    const int steps = Store().CanUndoRedo(EUndoRedo::Undo);
    Frame().GetCommand(ID_OBJECT_CHANGE)->trigger();
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), steps) << "OK without a difference adds no undo step";

    Frame().SetNameDialog([](CDBObject& record) {
        record.SetName("Wind");
        return true;
    });
    Frame().GetCommand(ID_OBJECT_CHANGE)->trigger();
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Wind"));
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), steps + 1);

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

// Results and project change without a change bracket here, yet the composer is marked: a
// protocol composed before would show the old statuses and results.
TEST_F(CTarvelAppTest, CalculateAllAndNewMarkTheComposerForRecomposition)
{
    ASSERT_TRUE(Start());
    CPrintDoc& composer = app->GetPrintDoc();
    composer.SetModified(false);
    Frame().GetCommand(ID_CALCULATE_ALL)->trigger();
    EXPECT_TRUE(composer.IsModified());

    composer.SetModified(false);
    ASSERT_TRUE(app->GetDocument().OnFileNew());
    EXPECT_TRUE(composer.IsModified());
}

TEST_F(CTarvelAppTest, APressedItemPartlyHiddenIsChosenWithoutALateScroll)
{
    ASSERT_TRUE(Start());
    for (int k = 1; k <= 40; ++k) {
        CDBLastfall loadCase;
        loadCase.SetName("LF " + std::to_string(k));
        Store().SetObject(-1, &loadCase);
    }
    CExpView& tree = Explorer();
    tree.expandAll();
    // The explorer made just so high that its lowest item shown is cut at the bottom.
    QTreeWidgetItem* cut = nullptr;
    for (int height = 120; height < 160 && cut == nullptr; ++height) {
        tree.setFixedHeight(height);
        QApplication::processEvents();
        const int bottom = tree.viewport()->height();
        for (QTreeWidgetItemIterator it(&tree); *it && cut == nullptr; ++it) {
            const QRect r = tree.visualItemRect(*it);
            if (r.top() < bottom - 2 && r.bottom() >= bottom)
                cut = *it;
        }
    }
    ASSERT_NE(cut, nullptr);
    const int scrolled = tree.verticalScrollBar()->value();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(cut).topLeft() + QPoint(20, 1));
    EXPECT_EQ(tree.currentItem(), cut);
    // Past the time in which the tree would scroll a pressed item into full view.
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    EXPECT_EQ(tree.verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(tree.currentItem(), cut);

    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_GT(tree.verticalScrollBar()->value(), scrolled) << "keys still bring the current item into view";
}
