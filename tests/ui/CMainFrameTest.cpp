/*
 * Drives the whole program through its main window and checks what the user gets: the tree, the
 * title, the commands, the stored placements, the save questions, undo and opened files. Start()
 * has to succeed before a test touches the window, the store or the document. Tests then act
 * through commands, keys, events or document calls and read the result from the tree texts, the
 * profile and the recorded messages. The answer to a question is scripted before the action that
 * raises it. Where a test calls Stop() and Start() again, the profile written on close is what the
 * next start restores.
 */
#include "UiTestSupport.h"

#include "CGrfFrame.h"
#include "CommandIds.h"
#include "CtarvelDoc.h"

#include "database/CDataBase.h"
#include "geometry/StringTable.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QWindow>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <set>

namespace {

// Two spaces of indent stand for one level of the tree. With these six entries, the first record
// added gets store index 6, which the tests below rely on.
const std::vector<std::string> kEmptyProject = {"Projekt", "  Querschnitte", "  Querschnittsbündel", "  Lastfälle",
                                                "  Lastfallkombinationen", "  Ausgabeprotokolle"};

using EKind = CRecordingMessages::EKind;

// The count runs over the whole recording. No test here clears it, so a second save question in
// the same test is expected as 2, not as 1.
int CountKind(const CRecordingMessages& messages, EKind kind)
{
    int count = 0;
    for (const auto& shown : messages.Shown())
        count += shown.kind == kind ? 1 : 0;
    return count;
}

} // namespace

TEST_F(CTarvelAppTest, StartsWithTheEmptyProjectAndItsFirstFolderSelected)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(TreeTexts(), kEmptyProject);
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Querschnitte"));
    // The tree and the store each hold a current record; both must point to the first folder after
    // a start.
    EXPECT_EQ(Store().GetCurrentIndex(), 1);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Unbenannt - tarvel"));
    EXPECT_TRUE(Frame().ArePanesInitialized());
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;

    // New, open and save of a fresh project have nothing to undo.
    EXPECT_FALSE(Frame().GetCommand(ID_UNDO)->isEnabled());
    EXPECT_FALSE(Frame().GetCommand(ID_REDO)->isEnabled());

    // The program's icon serves the main window and every dialog.
    EXPECT_FALSE(Frame().windowIcon().isNull());
    // Equal cache keys mean that both icons share the same data, not just that they look alike.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), Frame().windowIcon().cacheKey());
    EXPECT_TRUE(QApplication::windowIcon().availableSizes().contains(QSize(256, 256)));

    // Pending layout and paint events have to run before the window is grabbed.
    QApplication::processEvents();
    const QString shot = QStringLiteral(TARVEL_BUILD_DIR "/tarvel_main_window.png");
    EXPECT_TRUE(Frame().grab().save(shot));
}

TEST_F(CTarvelAppTest, OpensTheDefaultLayoutWithoutAStoredPlacement)
{
    ASSERT_TRUE(Start());
    QApplication::processEvents();
    // 80 % of the screen, the explorer a quarter of that width, the graphics 60 % of that height.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Both products are truncated: a screen of 1366 x 768 gives 1092 x 614. The pane sizes below
    // start from these truncated values, so the explorer gets 273 and the graphics 368.
    const int width = static_cast<int>(screen.width() * 0.8);
    const int height = static_cast<int>(screen.height() * 0.8);
    // The position is taken with the window frame, the size without it: the 80 % apply to the area
    // inside the frame.
    EXPECT_EQ(Frame().frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(Frame().size(), QSize(width, height));
    EXPECT_EQ(Explorer().width(), static_cast<int>(width * 0.25));
    EXPECT_EQ(Frame().GetGraphicsPane()->height(), static_cast<int>(height * 0.6));
}

TEST_F(CTarvelAppTest, AssistiveToolsNameEveryToolbarButtonByItsTooltipAndEachToolbarApart)
{
    ASSERT_TRUE(Start());
    // Asks through the accessibility interface, as a screen reader does, instead of reading a
    // widget property.
    const auto spoken = [](QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); };
    const QList<QToolBar*> toolBars = Frame().findChildren<QToolBar*>();
    // The main toolbar, the graphics toolbar and the table toolbar.
    ASSERT_EQ(toolBars.size(), 3);
    // A set drops duplicates, so the comparison with three names at the end also proves that no
    // two toolbars share one.
    std::set<QString> names;
    for (QToolBar* toolBar : toolBars) {
        SCOPED_TRACE(toolBar->objectName().toStdString());
        EXPECT_FALSE(spoken(toolBar).isEmpty());
        names.insert(spoken(toolBar));
        for (QAction* command : toolBar->actions()) {
            if (command->isSeparator())
                continue;
            SCOPED_TRACE(command->objectName().toStdString());
            QWidget* button = toolBar->widgetForAction(command);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(command->toolTip().isEmpty());
            EXPECT_EQ(button->accessibleName(), command->toolTip());
            // The property checked above is only the source; this is the name that an assistive
            // tool receives.
            EXPECT_EQ(spoken(button), command->toolTip());
        }
    }
    EXPECT_EQ(names, (std::set<QString>{QStringLiteral("Symbolleiste"), QStringLiteral("Symbolleiste Grafik"),
                                        QStringLiteral("Symbolleiste Tabellen")}));
}

// Every command shows its caption, with the letter after "&" as its accelerator.
TEST_F(CTarvelAppTest, EveryCommandShowsItsCaption)
{
    ASSERT_TRUE(Start());
    // The "&" is part of the compared text, so moving or losing an accelerator fails the test as
    // well as a changed word.
    const struct
    {
        int id;
        const char* caption;
    } cases[] = {
        {ID_FILE_NEW, "&Neu"},
        {ID_FILE_OPEN, "Ö&ffnen..."},
        {ID_FILE_SAVE, "&Speichern"},
        {ID_FILE_SAVE_AS, "Speichern &unter..."},
        {ID_APP_EXIT, "&Beenden"},
        {ID_UNDO, "&Rückgängig"},
        {ID_REDO, "Wiederherstellen"},
        {ID_OBJECT_NEW, "Neu"},
        {ID_OBJECT_CHANGE, "Ändern"},
        {ID_OBJECT_DELETE, "Löschen"},
        {ID_OBJECT_DUPLICATE, "Duplizieren"},
        {ID_PRINT_PROTOCOL, "Drucken"},
        {ID_CALCULATE_ALL, "Alles berechnen"},
        {ID_APP_ABOUT, "&Info über tarvel..."},
        {ID_HELP_FINDER, "Hilfe&themen"},
        {ID_NEXT_PANE, "Nächster Bereich"},
        {ID_PREV_PANE, "Vorheriger Bereich"},
        {ID_VIEW_TOOLBAR, "&Symbolleiste"},
        {ID_VIEW_STATUS_BAR, "Status&leiste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const QAction* command = Frame().GetCommand(c.id);
        // Ends the test at an id without a command, before the pointer is used.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->text(), QString::fromUtf8(c.caption));
    }
}

TEST_F(CTarvelAppTest, StoresThePlacementsOnCloseAndRestoresThemOnStart)
{
    ASSERT_TRUE(Start());
    // Sets the rectangle inside the window frame, the same one that geometry() returns after the
    // restart.
    Frame().setGeometry(40, 30, 700, 520);
    QApplication::processEvents();
    auto* outer = Frame().findChild<QSplitter*>(QStringLiteral("OuterSplitter"));
    auto* inner = Frame().findChild<QSplitter*>(QStringLiteral("InnerSplitter"));
    // The second size is what the first leaves of the old total, so the splitter has nothing to
    // redistribute: 175 and 520 become 150 and 545.
    outer->setSizes({150, outer->sizes()[0] + outer->sizes()[1] - 150});
    inner->setSizes({200, inner->sizes()[0] + inner->sizes()[1] - 200});
    QApplication::processEvents();
    // Read before the close, because the expected text for the second pane needs its width.
    const QRect graphics = Frame().GetGraphicsPane()->geometry();
    ASSERT_TRUE(Frame().close());

    // Flags, show command, minimised and maximised positions, then the normal rectangle.
    EXPECT_EQ(profile.GetProfileString("Settings", "MainWndPos", ""), "0,1,-1,-1,-1,-1,40,30,740,550");
    // The last two numbers are the right and bottom edges, not a width and height: for the main
    // window 40 + 700 = 740 and 30 + 520 = 550. The panes start at 0,0, so their edges equal their
    // sizes.
    EXPECT_EQ(profile.GetProfileString("Settings", "View1Pos", ""),
              "0,1,-1,-1,-1,-1,0,0,150," + std::to_string(Explorer().height()));
    EXPECT_EQ(profile.GetProfileString("Settings", "View2Pos", ""),
              "0,1,-1,-1,-1,-1,0,0," + std::to_string(graphics.width()) + ",200");
    Stop();

    ASSERT_TRUE(Start());
    QApplication::processEvents();
    EXPECT_EQ(Frame().geometry(), QRect(40, 30, 700, 520));
    EXPECT_EQ(Explorer().width(), 150);
    EXPECT_EQ(Frame().GetGraphicsPane()->height(), 200);
}

TEST_F(CTarvelAppTest, CancellingTheSavePromptKeepsTheWindowOpenWithPlacementsWritten)
{
    ASSERT_TRUE(Start());
    // Without an unsaved change the close would ask nothing and could not be cancelled.
    AddThroughCommand(3);
    messages.ScriptAnswers({EMessageAnswer::Cancel});
    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(CountKind(messages, EKind::SaveChanges), 1);
    // The placements are written even when the close is then refused.
    EXPECT_FALSE(profile.GetProfileString("Settings", "MainWndPos", "").empty());
}

TEST_F(CTarvelAppTest, NewOpenAndSaveAskToSaveOnlyWhenThereAreChanges)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("haus.tvd"));
    ASSERT_TRUE(Start());
    CtarvelDoc& doc = app->GetDocument();

    // The argument selects the kind of record: 3 adds "LF 1" below "Lastfälle", 1 adds "TQ 1"
    // below "Querschnitte".
    AddThroughCommand(3);
    EXPECT_EQ(CurrentItemText(), QStringLiteral("LF 1"));
    messages.ScriptAnswers({EMessageAnswer::Cancel});
    EXPECT_FALSE(doc.OnFileNew()) << "Cancel keeps the project";
    EXPECT_EQ(Store().GetCurrentIndex(), 6);

    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("haus.tvd - tarvel"));
    EXPECT_FALSE(Frame().GetCommand(ID_UNDO)->isEnabled());
    ASSERT_TRUE(doc.OnFileNew()) << "no question after a save";
    EXPECT_EQ(TreeTexts(), kEmptyProject);
    EXPECT_EQ(CurrentItemText(), QStringLiteral("Querschnitte"));

    ASSERT_TRUE(doc.OpenDocumentFile(path));
    std::vector<std::string> withLoadCase = kEmptyProject;
    // Position 4 is just behind "  Lastfälle", which is at position 3.
    withLoadCase.insert(withLoadCase.begin() + 4, "    LF 1");
    EXPECT_EQ(TreeTexts(), withLoadCase);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("haus.tvd - tarvel"));
    EXPECT_EQ(app->GetRecentFiles().value(0), QFileInfo(path).absoluteFilePath());
    // Still the one question that was cancelled: the save, the new project and the open added
    // none.
    EXPECT_EQ(CountKind(messages, EKind::SaveChanges), 1);

    // Changed again and answered No: the change is dropped and the new project comes up.
    AddThroughCommand(1);
    messages.ScriptAnswers({EMessageAnswer::No});
    ASSERT_TRUE(doc.OnFileNew());
    EXPECT_EQ(CountKind(messages, EKind::SaveChanges), 2);
    EXPECT_EQ(TreeTexts(), kEmptyProject);
}

TEST_F(CTarvelAppTest, UndoAndRedoThroughTheMenuAndTheKeys)
{
    ASSERT_TRUE(Start());
    // The load case comes first and the cross-section second, so the first undo takes "TQ 1"
    // although it stands higher in the tree.
    AddThroughCommand(3);
    AddThroughCommand(1);
    const std::vector<std::string> both = {"Projekt", "  Querschnitte", "    TQ 1", "  Querschnittsbündel",
                                           "  Lastfälle", "    LF 1", "  Lastfallkombinationen",
                                           "  Ausgabeprotokolle"};
    ASSERT_EQ(TreeTexts(), both);

    Frame().GetCommand(ID_UNDO)->trigger();
    std::vector<std::string> loadCaseOnly = both;
    loadCaseOnly.erase(loadCaseOnly.begin() + 2);
    EXPECT_EQ(TreeTexts(), loadCaseOnly);
    EXPECT_TRUE(Frame().GetCommand(ID_REDO)->isEnabled());

    Frame().activateWindow();
    // Qt fires a shortcut only in the active window, so the key presses below would be lost
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Explorer(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(TreeTexts(), both);
    EXPECT_EQ(CurrentItemText(), QStringLiteral("TQ 1")) << "the restored record is selected";

    // The first press takes back "TQ 1", the second "LF 1".
    QTest::keyClick(&Explorer(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&Explorer(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TreeTexts(), kEmptyProject);
    EXPECT_FALSE(Frame().GetCommand(ID_UNDO)->isEnabled());
    // Every change undone: closing asks nothing.
    EXPECT_TRUE(Frame().close());
    EXPECT_EQ(CountKind(messages, EKind::SaveChanges), 0);
}

TEST_F(CTarvelAppTest, AFileThatFailsToOpenLeavesTheProjectAndItsTree)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kaputt.tvd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no project in here, just some text that is long enough to be read as a header");
    file.close();

    ASSERT_TRUE(Start());
    AddThroughCommand(3);
    const std::vector<std::string> before = TreeTexts();
    const QString title = Frame().windowTitle();

    // The unsaved "LF 1" raises the save question. No lets the open go on to the reading of the
    // file, which then fails; the answer alone must not have dropped the record.
    messages.ScriptAnswers({EMessageAnswer::No});
    EXPECT_FALSE(app->GetDocument().OpenDocumentFile(path));
    EXPECT_EQ(TreeTexts(), before);
    EXPECT_EQ(CurrentItemText(), QStringLiteral("LF 1"));
    EXPECT_EQ(Store().GetCurrentIndex(), 6);
    EXPECT_EQ(Frame().windowTitle(), title);
    EXPECT_TRUE(Frame().GetCommand(ID_UNDO)->isEnabled()) << "the undo history stays";
    EXPECT_EQ(CountKind(messages, EKind::Stop), 1);
}

TEST_F(CTarvelAppTest, StartingWithAFileThatIsNoProjectEndsTheProgram)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text.tvd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();

    // Unlike a failed open in a running program, there is no earlier project to return to, so
    // Start() itself reports failure.
    EXPECT_FALSE(Start({path}));
    EXPECT_EQ(CountKind(messages, EKind::Stop), 1);
}

TEST_F(CTarvelAppTest, AWindowClosedMaximisedOpensMaximised)
{
    ASSERT_TRUE(Start());
    // Set before maximising, so that there is a known normal rectangle to store.
    Frame().setGeometry(40, 30, 700, 520);
    Frame().showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(Frame().close());
    // Flags 2 (restore to maximised) and show command 3 (maximised), then the normal rectangle.
    EXPECT_EQ(profile.GetProfileString("Settings", "MainWndPos", ""), "2,3,-1,-1,-1,-1,40,30,740,550");
    Stop();

    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isMaximized());
}

TEST_F(CTarvelAppTest, TheRecentFileListKeepsTheFourNewest)
{
    ASSERT_TRUE(Start());
    for (const char* name : {"/p/a.tvd", "/p/b.tvd", "/p/c.tvd", "/p/d.tvd", "/p/e.tvd", "/p/c.tvd"})
        app->AddToRecentFileList(QString::fromLatin1(name));
    // After the fifth name the list is e, d, c, b, and a has dropped out. Adding c again moves it
    // to the front instead of listing it twice: c, e, d, b.
    EXPECT_EQ(app->GetRecentFiles(), QStringList({"/p/c.tvd", "/p/e.tvd", "/p/d.tvd", "/p/b.tvd"}));
    // The profile is already up to date here, with the program still running.
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1", ""), "/p/c.tvd");
}

TEST_F(CTarvelAppTest, ADroppedFileIsOpened)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gezogen.tvd"));
    ASSERT_TRUE(Start());
    AddThroughCommand(1);
    ASSERT_TRUE(app->GetDocument().DoSave(path));
    // Empties the project after the save, so that "TQ 1" can only come back through the drop.
    ASSERT_TRUE(app->GetDocument().OnFileNew());

    // Delivered to the window as the platform delivers a drag: enter, then drop.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path)});
    QWindow* window = Frame().windowHandle();
    ASSERT_NE(window, nullptr);
    // Qt picks the receiving widget on the enter event and delivers the drop to it; a drop alone
    // would reach no widget.
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("gezogen.tvd - tarvel"));
    EXPECT_EQ(TreeTexts()[2], "    TQ 1");
}
