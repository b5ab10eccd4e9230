/*
 * Tests the dialog that edits a record's name and, for the project, its description. The first
 * group opens it directly, mostly on a clone, so the stored record stays as the yardstick for what
 * OK or Cancel did. The second group starts the program with its own dialog installed and runs the
 * commands for new and changed records, checking slots, undo steps and the selected tree item.
 * Records are addressed by slot index, so the tests depend on the order in which they are added.
 */
#include "UiTestSupport.h"

#include "CMenue02.h"
#include "CommandIds.h"
#include "CtarvelDoc.h"

#include "database/CDBLastfall.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <functional>

namespace {

// Passed to AddThroughCommand, and in the case of kLastfaelle also to Select, to choose the folder
// a new record goes into.
constexpr int kQuerschnitte = 1;
constexpr int kLastfaelle = 3;

class CMenue02Test : public CTarvelAppTest
{
protected:
    // Starts the program and adds "LF 1" and "LF 2" (indices 6 and 7) and "TQ 1" (index 8)
    // through the fixture's accepting name dialog.
    void StartWithRecords()
    {
        ASSERT_TRUE(Start());
        AddThroughCommand(kLastfaelle);
        AddThroughCommand(kLastfaelle);
        AddThroughCommand(kQuerschnitte);
        // A new project occupies slots 0 to 5, so the three additions land in 6, 7 and 8. Checking
        // the last one confirms the numbering that the tests rely on.
        ASSERT_EQ(Store().GetObjectAt(8)->GetName(), "TQ 1");
    }

    // Triggers a command of the main frame whose name dialog the script then drives.
    void TriggerWithDialog(int command, const std::function<void(CMenue02&)>& script)
    {
        // Brings the enabled state up to date with the current selection before it is checked;
        // callers therefore select their item first.
        Frame().UpdateCommands();
        QAction* action = Frame().GetCommand(command);
        ASSERT_TRUE(action->isEnabled());
        // The script has to close the dialog itself, with OK or Cancel, because the trigger
        // returns only after the modal run ends.
        EXPECT_TRUE(TriggerWithModalDialog(*action, script)) << "no name dialog came up";
    }
};

TEST_F(CMenue02Test, TheDescriptionCanBeEditedForTheProjectOnly)
{
    StartWithRecords();
    struct Case { int index; bool enabled; };
    // One record of each kind: the project, a load case and a cross-section. The dialogs work on
    // the stored objects directly, which is fine here since none of them is confirmed.
    const Case cases[] = {{0, true}, {6, false}, {8, false}};
    for (const Case& c : cases) {
        CMenue02 dialog(*Store().GetObjectAt(c.index), &Frame());
        EXPECT_EQ(dialog.GetDescriptionEdit()->isEnabled(), c.enabled) << c.index;
        EXPECT_EQ(dialog.GetNameEdit()->text().toStdString(), Store().GetObjectAt(c.index)->GetName());
    }
}

TEST_F(CMenue02Test, NamesAreCheckedOnOk)
{
    StartWithRecords();
    const std::string missing = "Bitte eine Bezeichnung eingeben!";
    const std::string taken = "Die Bezeichnung ist schon vergeben. Bitte eine neue eingeben!";
    // index picks the record being renamed; an empty message means that OK must accept the name.
    struct Case { int index; const char* name; std::string message; };
    const Case cases[] = {
        {6, "LF 1", ""},          // its own name, unchanged
        {6, "", missing},
        {6, "LF 2", taken},       // another load case's name
        {8, "LF 2", ""},          // names of other classes may be equal
        {8, "lf 2", ""},
        {6, "lf 2", ""},          // the comparison is case-sensitive
        {6, "   ", ""},           // blanks make a name
        {6, "Wind Ω", "Das Zeichen 'Ω' kann in der Projektdatei nicht gespeichert werden."},
        {6, "Wind äöüß€", ""},   // the code page holds these
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " \"" << c.name << '"');
        messages.Clear();
        const CDBObject& stored = *Store().GetObjectAt(c.index);
        // The dialog writes to a clone, so an accepted name never reaches the store. Every row
        // therefore meets the same stored names, \"LF 1\" and \"LF 2\", whatever the rows before
        // it did. The clone also shares its name with its own stored record, which must not count
        // as taken.
        std::unique_ptr<CDBObject> copy = stored.Clone();
        CMenue02 dialog(*copy, &Frame());
        dialog.show();
        TypeInto(dialog.GetNameEdit(), QString::fromUtf8(c.name));
        ClickButton(dialog, "OK");
        if (c.message.empty()) {
            EXPECT_TRUE(messages.Shown().empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(copy->GetName(), c.name);
            continue;
        }
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        // A refusal has to come as a Stop message, not merely with the right text.
        EXPECT_EQ(messages.Shown().front().kind, CRecordingMessages::EKind::Stop);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        EXPECT_EQ(dialog.GetNameEdit()->text(), QString::fromUtf8(c.name)) << "with the typed text";
        EXPECT_EQ(dialog.focusWidget(), dialog.GetNameEdit());
        EXPECT_EQ(copy->GetName(), stored.GetName()) << "the record is untouched";
    }
}

TEST_F(CMenue02Test, ANameHoldsAtMostTheBytesTheFileStores)
{
    StartWithRecords();
    CDBLastfall& loadCase = *dynamic_cast<CDBLastfall*>(Store().GetObjectAt(6));
    std::unique_ptr<CDBObject> copy = loadCase.Clone();
    {
        CMenue02 dialog(*copy, &Frame());
        dialog.show();
        TypeInto(dialog.GetNameEdit(), QString(25, u'x'));
        EXPECT_EQ(dialog.GetNameEdit()->text(), QString(24, u'x')) << "the 25th character cannot be typed";
        // In UTF-8, as GetName returns it, this name takes 48 bytes. Accepting it shows that the
        // limit of 24 counts bytes in the file's code page, where an umlaut takes one.
        TypeInto(dialog.GetNameEdit(), QString(24, u'ä'));
        ClickButton(dialog, "OK");
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << "24 umlauts are 24 bytes in the file";
        EXPECT_EQ(copy->GetName(), QString(24, u'ä').toStdString());
    }
    // A longer name from elsewhere is shown whole, cannot grow, and must be shortened.
    const std::string longName(30, 'n');
    // Sets the name past the dialog, whose edit would not let 30 characters be typed.
    copy->SetName(longName);
    CMenue02 dialog(*copy, &Frame());
    dialog.show();
    EXPECT_EQ(dialog.GetNameEdit()->text().toStdString(), longName);
    // End drops the selection and puts the cursor behind the last character. Without it the z
    // could replace selected text instead of trying to lengthen the name.
    QTest::keyClick(dialog.GetNameEdit(), Qt::Key_End);
    QTest::keyClicks(dialog.GetNameEdit(), QStringLiteral("z"));
    EXPECT_EQ(dialog.GetNameEdit()->text().toStdString(), longName);
    ClickButton(dialog, "OK");
    // The list holds this one message only, so the accepted run above must have raised none.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Geben Sie höchstens 24 Zeichen ein."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(copy->GetName(), longName);
}

TEST_F(CMenue02Test, TheDescriptionKeepsTheFilesLineEnds)
{
    StartWithRecords();
    std::unique_ptr<CDBObject> project = Store().GetObjectAt(0)->Clone();
    project->SetDescription("Bürohaus\r\nAchse A");
    {
        CMenue02 dialog(*project, &Frame());
        QTextDocument* document = dialog.GetDescriptionEdit()->document();
        // CR LF has to count as a single line break; taken as two, it would give three blocks with
        // an empty one in the middle.
        ASSERT_EQ(document->blockCount(), 2) << "shown as two lines";
        EXPECT_EQ(document->findBlockByNumber(1).text(), QStringLiteral("Achse A"));
        dialog.show();
        ClickButton(dialog, "OK");
        EXPECT_EQ(project->GetDescription(), "Bürohaus\r\nAchse A");
    }
    // Enter in the description makes a new line and leaves the dialog open; OK writes CR LF,
    // also for a description read with other line ends.
    project->SetDescription("eins\ndrei");
    CMenue02 dialog(*project, &Frame());
    dialog.show();
    QPlainTextEdit* edit = dialog.GetDescriptionEdit();
    edit->setFocus();
    // Puts the cursor behind \"eins\", so that Return and \"zwei\" go between the two existing
    // lines and make three.
    edit->moveCursor(QTextCursor::Start);
    edit->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("zwei"));
    EXPECT_TRUE(dialog.isVisible());
    ClickButton(dialog, "OK");
    // The break between \"zwei\" and \"drei\" was a bare LF before, so OK rewrites all the line
    // ends and not just the new one.
    EXPECT_EQ(project->GetDescription(), "eins\r\nzwei\r\ndrei");

    // A description with a character the file cannot hold is refused at its own edit.
    CMenue02 refusing(*project, &Frame());
    refusing.show();
    refusing.GetDescriptionEdit()->setPlainText(QStringLiteral("Achse →"));
    ClickButton(refusing, "OK");
    // Looks at the latest message, the one raised by this last click on OK.
    EXPECT_EQ(messages.Texts().back(), "Das Zeichen '→' kann in der Projektdatei nicht gespeichert werden.");
    EXPECT_EQ(refusing.focusWidget(), refusing.GetDescriptionEdit());
    // Still the text the previous dialog wrote: the refusal happens before anything is stored in
    // the record.
    EXPECT_EQ(project->GetDescription(), "eins\r\nzwei\r\ndrei");
}

TEST_F(CMenue02Test, CancelLeavesTheRecordUntouched)
{
    StartWithRecords();
    std::unique_ptr<CDBObject> project = Store().GetObjectAt(0)->Clone();
    CMenue02 dialog(*project, &Frame());
    dialog.show();
    TypeInto(dialog.GetNameEdit(), QStringLiteral("Neubau"));
    dialog.GetDescriptionEdit()->setPlainText(QStringLiteral("anders"));
    ClickButton(dialog, "Abbrechen");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Compares the clone with the stored project it was made from, so a change to either the name
    // or the description would show.
    EXPECT_FALSE(project->DiffersContent(*Store().GetObjectAt(0)));
}

// The program installs the dialog at start: "Neu" and "Ändern" run it modally.
class CNameCommandTest : public CMenue02Test
{
protected:
    // Calls InitInstance without arguments instead of going through Start(), so the commands open
    // the program's own dialog and each test has to drive it.
    bool StartAsTheProgram()
    {
        app = std::make_unique<CtarvelApp>();
        return app->InitInstance({});
    }
};

TEST_F(CNameCommandTest, NewOnTheLoadCaseFolderStoresOnlyOnOk)
{
    ASSERT_TRUE(StartAsTheProgram());
    Select(kLastfaelle);
    TriggerWithDialog(ID_OBJECT_NEW, [](CMenue02& dialog) {
        // The proposed name is the first free one and fully selected, so typing replaces it at
        // once.
        EXPECT_EQ(dialog.GetNameEdit()->selectedText(), QStringLiteral("LF 1")) << "ready to be typed over";
        EXPECT_EQ(dialog.focusWidget(), dialog.GetNameEdit());
        EXPECT_FALSE(dialog.GetDescriptionEdit()->isEnabled());
        ClickButton(dialog, "Abbrechen");
    });
    // Still the six slots of a new project: the record may enter the store only after OK.
    EXPECT_EQ(Store().GetSlotCount(), 6) << "Cancel adds nothing";
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), 0);

    TriggerWithDialog(ID_OBJECT_NEW, [](CMenue02& dialog) { ClickButton(dialog, "OK"); });
    ASSERT_EQ(Store().GetSlotCount(), 7);
    EXPECT_EQ(Store().GetObjectAt(6)->GetName(), "LF 1");
    EXPECT_EQ(CurrentItemText(), QStringLiteral("LF 1"));
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), 1);

    // The new load case became the current item, so the folder has to be selected again before the
    // command can add another.
    Select(kLastfaelle);
    TriggerWithDialog(ID_OBJECT_NEW, [](CMenue02& dialog) {
        EXPECT_EQ(dialog.GetNameEdit()->text(), QStringLiteral("LF 2"));
        TypeInto(dialog.GetNameEdit(), QStringLiteral("LF 1"));
        ClickButton(dialog, "OK");
        // Checked inside the script, because the same modal run goes on: the refused name is
        // replaced and a second OK ends it.
        EXPECT_TRUE(dialog.isVisible()) << "a taken name keeps the dialog open";
        TypeInto(dialog.GetNameEdit(), QStringLiteral("Wind"));
        ClickButton(dialog, "OK");
    });
    ASSERT_EQ(Store().GetSlotCount(), 8);
    EXPECT_EQ(Store().GetObjectAt(7)->GetName(), "Wind");
    // Two records, two steps: neither the cancelled dialog nor the refused \"LF 1\" added one.
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), 2) << "one undo step per new record";
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Wind"));
}

TEST_F(CNameCommandTest, ChangeOnTheProjectStoresADescriptionThatASaveBringsBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("buero.tvd"));
    ASSERT_TRUE(StartAsTheProgram());
    Select(0);
    TriggerWithDialog(ID_OBJECT_CHANGE, [](CMenue02& dialog) { ClickButton(dialog, "OK"); });
    // The command has to compare the contents, since OK alone must not leave an undo step.
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), 0) << "OK without a change stores nothing";

    TriggerWithDialog(ID_OBJECT_CHANGE, [](CMenue02& dialog) {
        TypeInto(dialog.GetNameEdit(), QStringLiteral("Bürohaus"));
        QPlainTextEdit* edit = dialog.GetDescriptionEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Achse A"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("Achse B"));
        ClickButton(dialog, "OK");
    });
    // Name and description were changed in one dialog and make one undo step together.
    EXPECT_EQ(Store().CanUndoRedo(EUndoRedo::Undo), 1);
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Bürohaus"));
    ASSERT_TRUE(app->GetDocument().DoSave(path));

    // Replaces the project with an empty one first, so the values checked below can come only from
    // the file.
    ASSERT_TRUE(app->GetDocument().OnFileNew());
    ASSERT_TRUE(app->GetDocument().OpenDocumentFile(path));
    // Fetched after loading, as the records of the earlier project are no longer the ones in the
    // store.
    const CDBObject& project = *Store().GetObjectAt(0);
    EXPECT_EQ(project.GetName(), "Bürohaus");
    EXPECT_EQ(project.GetDescription(), "Achse A\r\nAchse B");
    Select(0);
    TriggerWithDialog(ID_OBJECT_CHANGE, [](CMenue02& dialog) {
        // The CR LF read from the file must again show as one break between two lines.
        EXPECT_EQ(dialog.GetDescriptionEdit()->document()->blockCount(), 2);
        ClickButton(dialog, "Abbrechen");
    });
}

TEST_F(CMenue02Test, Screenshot)
{
    StartWithRecords();
    std::unique_ptr<CDBObject> project = Store().GetObjectAt(0)->Clone();
    // Two lines of text, so that the picture shows the description edit in use; the clone keeps
    // the stored project as it was.
    project->SetDescription("Bürohaus mit zwei Kernen\r\nAussteifung durch Wandscheiben");
    CMenue02 dialog(*project, &Frame());
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(TARVEL_BUILD_DIR "/dialog_objekt.png")));
}

} // namespace
