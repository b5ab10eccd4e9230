/*
 * Builds the main window around two nested splitters and turns menu, toolbar, shortcut and drop
 * input into operations on the record that is current in the store. Handlers added through
 * AddCommand pass through RunCommand, which settles a table cell being edited before the handler
 * runs and refreshes the enabled states after it. Changes to records are prepared on a separate
 * copy and reach the store through CommitObject, after which the explorer handles its pending
 * selection. CanExecute is asked both when actions are enabled and again inside the record
 * handlers. Construction has a fixed order: panes, then commands, then the menus and bars that
 * look those commands up. Pane sizes are read early, kept in two fields and applied at the first
 * show event.
 */
#include "CMainFrame.h"

#include "CExpView.h"
#include "CGridFrame.h"
#include "CGrfFrame.h"
#include "CommandIds.h"
#include "CtarvelApp.h"
#include "CtarvelDoc.h"
#include "Icons.h"
#include "ToolBarButtons.h"

#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBExpDir.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "database/RecordFactory.h"
#include "geometry/Messages.h"
#include "geometry/Profile.h"
#include "geometry/StringTable.h"
#include "output/CPrintDoc.h"
#include "output/QtTexts.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// Reading and writing the placements share this section name; changing it leaves layouts already
// stored unread.
constexpr std::string_view kSection = "Settings";
// Written for a maximized window; RestoreWindowPlacement goes by showCmd and does not look at this
// flag.
constexpr unsigned kRestoreToMaximized = 2; // placement flag
constexpr unsigned kShowNormal = 1;         // show commands
constexpr unsigned kShowMaximized = 3;

// The string ids of the commands' captions; a command's own id names its prompt.
constexpr std::pair<int, int> kCaptions[] = {
    {ID_FILE_NEW, 2340},         {ID_FILE_OPEN, 2341},        {ID_FILE_SAVE, 2342},        {ID_FILE_SAVE_AS, 2343},
    {ID_APP_EXIT, 2344},         {ID_UNDO, 2345},             {ID_REDO, 2346},             {ID_OBJECT_NEW, 2347},
    {ID_OBJECT_CHANGE, 2348},    {ID_OBJECT_DELETE, 2349},    {ID_OBJECT_DUPLICATE, 2350}, {ID_PRINT_PROTOCOL, 2351},
    {ID_CALCULATE_ALL, 2352},    {ID_APP_ABOUT, 2353},        {ID_HELP_FINDER, 2354},      {ID_NEXT_PANE, 2355},
    {ID_PREV_PANE, 2356},        {ID_VIEW_TOOLBAR, 2357},     {ID_VIEW_STATUS_BAR, 2358}};

// The caption of a command in its menu; empty for a command without one.
QString CommandCaption(int id)
{
    // Linear search by the pair's first member. An id without an entry gives an empty caption, not
    // an error, so a new command with visible text needs its line in the table.
    const auto found = std::ranges::find(kCaptions, id, &std::pair<int, int>::first);
    return found != std::end(kCaptions) ? QString::fromStdString(GetText(found->second)) : QString();
}

// A pane's placement relative to its splitter, as a child window reports it.
StcWindowPlacement ChildPlacement(const QWidget& pane)
{
    // Right and bottom are stored as left plus width and top plus height, because QRect::right()
    // is one less than that. A pane at left 0 with width 384 is stored as 0 and 384, and the
    // reader's subtraction gives 384 again; with right() the pane would lose a pixel on each round
    // trip.
    const QRect rect = pane.geometry();
    StcWindowPlacement placement;
    placement.showCmd = kShowNormal;
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    placement.normalLeft = rect.left();
    placement.normalTop = rect.top();
    placement.normalRight = rect.left() + rect.width();
    placement.normalBottom = rect.top() + rect.height();
    return placement;
}

// A new record of a user class (New never offers another) with the class's defaults; a bundle
// takes the storey height of the last bundle, a protocol the default outline.
std::unique_ptr<CDBObject> MakeRecord(const CClassID& id, CDataBase& store)
{
    // The result may be null. dynamic_cast on a null pointer gives null, so both branches are then
    // skipped and the null goes back to OnObjectNew, which checks for it.
    std::unique_ptr<CDBObject> record = CreateRecord(id, &store);
    if (auto* bundle = dynamic_cast<CDBQuerbuendel*>(record.get())) {
        std::vector<int> bundles;
        store.CollectIndices(bundles, CID_DBQuerbuendel);
        // The last index collected supplies the height to copy. With no bundle in the store, or if
        // the object there is not a bundle, the height falls back to 5.0.
        const auto* last = bundles.empty() ? nullptr : dynamic_cast<const CDBQuerbuendel*>(store.GetObjectAt(bundles.back()));
        bundle->storeyHeight = last ? last->storeyHeight : 5.0;
    } else if (auto* protocol = dynamic_cast<CDBAusgabe*>(record.get())) {
        protocol->BuildDefaultOutline(store);
    }
    return record;
}

// The copy of a record for duplication: results invalid, rebuild flags set.
std::unique_ptr<CDBObject> MakeDuplicate(const CDBObject& record)
{
    // A null clone falls through the casts below and is returned as null; OnObjectDuplicate tests
    // for it. The original is const and keeps its own results.
    std::unique_ptr<CDBObject> copy = record.Clone();
    if (auto* section = dynamic_cast<CDBEinzelquerschnitt*>(copy.get())) {
        section->section.valid = 0;
    } else if (auto* bundle = dynamic_cast<CDBQuerbuendel*>(copy.get())) {
        // Two separate marks: needsPrepare asks for the preparation again, and the cleared valid
        // flag drops the section result copied from the original.
        bundle->needsPrepare = 1;
        bundle->section.valid = 0;
    } else if (auto* loadCase = dynamic_cast<CDBLastfall*>(copy.get())) {
        loadCase->bundle.calculated = 0;
    } else if (auto* combination = dynamic_cast<CDBLastkombi*>(copy.get())) {
        combination->needsPrepare = 1;
        combination->bundle.calculated = 0;
    }
    return copy;
}

// Null counts as no user record, so callers need no check of their own. The project and the
// explorer's folders are excluded, which keeps Delete and Duplicate away from them.
bool IsUserRecord(const CDBObject* record)
{
    return record && !record->GetClassID().Intersects(CID_DBProjekt | CID_DBExpDir);
}

// The class of the record that New makes with this record current: a folder's class, or a
// user record's own; none for the project or no record.
std::optional<CClassID> NewRecordClass(const CDBObject* current)
{
    // Folders have to be handled here first, since IsUserRecord rejects them and New would
    // otherwise be unavailable with a folder selected.
    if (const auto* folder = dynamic_cast<const CDBExpDir*>(current))
        return folder->GetChildClassId();
    if (IsUserRecord(current))
        return current->GetClassID();
    return std::nullopt;
}

} // namespace

// The order of the calls matters. UpdateCommands uses the panes and the actions, so both must
// exist before it runs. Menus and toolbar take their actions from the command map, and the toolbar
// and status bar find the View menu by its object name, so CreateMenus comes before them.
CMainFrame::CMainFrame(CtarvelApp& app)
    : m_app(app), m_store(app.GetDataBase()), m_printDoc(app.GetPrintDoc())
{
    setObjectName(QStringLiteral("MainFrame"));
    setAcceptDrops(true);
    OnCreateClient();
    CreateCommands();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    UpdateFrameTitle();
    // Commands follow the state whenever the program falls idle, as well as after each command.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &CMainFrame::UpdateCommands);
    UpdateCommands();
}

CMainFrame::~CMainFrame() = default;

// Sets the window's geometry at once but merely notes the pane sizes, because the splitters do not
// exist yet when OnCreateClient calls this. showEvent applies the two fields later.
void CMainFrame::RestoreWindowPlacement()
{
    StcWindowPlacement placement;
    if (!ReadWindowPlacement(kSection, "MainWndPos", placement)) {
        // The default layout: 80 % of the screen from its top-left corner, the explorer a
        // quarter of the window's width, the graphics 60 % of its height.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
        // On a 1920 x 1080 screen this gives a window of 1536 x 864, an explorer 384 wide and
        // graphics 518 high (518.4 cut to an integer).
        const int width = static_cast<int>(size.width() * 0.8);
        const int height = static_cast<int>(size.height() * 0.8);
        m_explorerWidth = static_cast<int>(width * 0.25);
        m_graphicsHeight = static_cast<int>(height * 0.6);
        move(0, 0);
        resize(width, height);
        return;
    }
    // Just the differences of the stored pane edges are used, not their positions. A pane without
    // a stored placement keeps 0, which showEvent then hands to the splitter.
    m_explorerWidth = 0;
    m_graphicsHeight = 0;
    StcWindowPlacement pane;
    if (ReadWindowPlacement(kSection, "View1Pos", pane))
        m_explorerWidth = pane.normalRight - pane.normalLeft;
    if (ReadWindowPlacement(kSection, "View2Pos", pane))
        m_graphicsHeight = pane.normalBottom - pane.normalTop;
    // The normal rectangle is set before the maximized state, so that the window has a size to
    // return to when the user restores it.
    setGeometry(placement.normalLeft, placement.normalTop, placement.normalRight - placement.normalLeft,
                placement.normalBottom - placement.normalTop);
    if (placement.showCmd == kShowMaximized)
        setWindowState(Qt::WindowMaximized);
}

void CMainFrame::OnCreateClient()
{
    // Must run before the panes are laid out, as it fills the two sizes that showEvent later hands
    // to the splitters.
    RestoreWindowPlacement();
    m_outerSplitter = new QSplitter(Qt::Horizontal, this);
    m_outerSplitter->setObjectName(QStringLiteral("OuterSplitter"));
    m_explorer = new CExpView(m_store, m_outerSplitter);
    m_innerSplitter = new QSplitter(Qt::Vertical, m_outerSplitter);
    m_innerSplitter->setObjectName(QStringLiteral("InnerSplitter"));
    m_graphics = new CGrfFrame(m_app, m_innerSplitter);
    m_tables = new CGridFrame({m_store, m_app.GetDrawingBoard()}, m_innerSplitter);
    // The order of these calls fixes the splitter indices: explorer 0 and inner splitter 1,
    // graphics 0 and tables 1. The stretch factors below and the sizes in showEvent depend on it.
    m_outerSplitter->addWidget(m_explorer);
    m_outerSplitter->addWidget(m_innerSplitter);
    m_innerSplitter->addWidget(m_graphics);
    m_innerSplitter->addWidget(m_tables);
    // Index 1 takes the extra space when the window grows, so the explorer's width and the
    // graphics' height tend to stay as the user set them.
    m_outerSplitter->setStretchFactor(1, 1);
    m_innerSplitter->setStretchFactor(1, 1);
    setCentralWidget(m_outerSplitter);

    // The panes are linked to the frame once all three pointers are set, so a call that one pane
    // forwards through the frame finds the other panes.
    m_explorer->SetMainFrame(this);
    m_graphics->SetMainFrame(this);
    m_tables->SetMainFrame(this);
    m_explorer->setFocus();
}

// The prompt text holds two parts split by a line break. "Saves the project\nSave" would give the
// status tip "Saves the project" and the tooltip "Save"; without a break the whole text becomes
// the status tip and the tooltip is left to Qt's default.
QAction* CMainFrame::AddCommand(int id, const std::function<void()>& handler)
{
    auto* action = new QAction(CommandCaption(id), this);
    action->setObjectName(QStringLiteral("Command%1").arg(id));
    const QString prompt = QString::fromStdString(GetText(id));
    const int lineBreak = prompt.indexOf(u'\n');
    action->setStatusTip(lineBreak >= 0 ? prompt.left(lineBreak) : prompt);
    if (lineBreak >= 0)
        action->setToolTip(prompt.mid(lineBreak + 1));
    const QIcon icon = MakeCommandIcon(id);
    if (!icon.isNull())
        action->setIcon(icon);
    // An empty handler leaves the action unconnected. The help entry uses this to do nothing, and
    // the status bar toggle to connect its own signal instead.
    if (handler)
        connect(action, &QAction::triggered, this, [this, id, handler] { RunCommand(id, handler); });
    // The map does not own the action; its parent, the frame, deletes it. Adding an id twice would
    // replace the entry while the first action lives on.
    m_commands[id] = action;
    return action;
}

QAction* CMainFrame::GetCommand(int id) const
{
    // Unknown ids give null. UpdateCommands uses the result without a check, so each id in its
    // list must have been registered in CreateCommands.
    const auto found = m_commands.find(id);
    return found != m_commands.end() ? found->second : nullptr;
}

void CMainFrame::CreateCommands()
{
    // The file handlers capture this reference and keep it as long as their actions live, so the
    // application must keep the same document object throughout.
    CtarvelDoc& doc = m_app.GetDocument();
    AddCommand(ID_FILE_NEW, [&doc] { doc.OnFileNew(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AddCommand(ID_FILE_OPEN, [&doc] { doc.OnFileOpen(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(ID_FILE_SAVE, [&doc] { doc.OnFileSave(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand(ID_FILE_SAVE_AS, [&doc] { doc.OnFileSaveAs(); });
    AddCommand(ID_APP_EXIT, [this] { close(); });
    AddCommand(ID_UNDO, [this] { OnUndo(); })
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    AddCommand(ID_REDO, [this] { OnRedo(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    AddCommand(ID_OBJECT_NEW, [this] { OnObjectNew(); });
    AddCommand(ID_OBJECT_CHANGE, [this] { OnObjectChange(); });
    AddCommand(ID_OBJECT_DELETE, [this] { OnObjectDelete(); });
    AddCommand(ID_OBJECT_DUPLICATE, [this] { OnObjectDuplicate(); });
    AddCommand(ID_PRINT_PROTOCOL, [this] { OnPrintProtocol(); });
    AddCommand(ID_CALCULATE_ALL, [this] { CalculateAll(true); });
    AddCommand(ID_APP_ABOUT, [this] { m_app.OnAppAbout(); });
    // No help file comes with the program, so its entry stays disabled.
    AddCommand(ID_HELP_FINDER, {})->setEnabled(false);

    QAction* nextPane = AddCommand(ID_NEXT_PANE, [this] { FocusNextPane(1); });
    nextPane->setShortcut(QKeySequence(Qt::Key_F6));
    QAction* previousPane = AddCommand(ID_PREV_PANE, [this] { FocusNextPane(-1); });
    previousPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    // These two actions sit in no menu or toolbar. Qt honours a shortcut only for an action
    // attached to a widget, so without these calls F6 and Shift+F6 would do nothing.
    addAction(nextPane);
    addAction(previousPane);
}

void CMainFrame::CreateMenus()
{
    m_fileMenu = menuBar()->addMenu(GetQText(2359));
    m_fileMenu->addAction(GetCommand(ID_FILE_NEW));
    m_fileMenu->addAction(GetCommand(ID_FILE_OPEN));
    m_fileMenu->addAction(GetCommand(ID_FILE_SAVE));
    m_fileMenu->addAction(GetCommand(ID_FILE_SAVE_AS));
    m_fileMenu->addSeparator();
    // The second of two adjacent separators. FillRecentFiles puts its entries between them and
    // stops deleting at the first one, so both must stay.
    m_recentSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(GetCommand(ID_APP_EXIT));
    // Needs m_recentSeparator to be set. The list is filled at once and again at each opening of
    // the menu, so that it follows files opened in between.
    FillRecentFiles();
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::FillRecentFiles);

    QMenu* edit = menuBar()->addMenu(GetQText(2360));
    edit->addAction(GetCommand(ID_UNDO));
    edit->addAction(GetCommand(ID_REDO));

    QMenu* view = menuBar()->addMenu(GetQText(2361));
    // CreateToolBar and CreateStatusBar look the menu up by this name and use the result
    // unchecked; rename it in all three places.
    view->setObjectName(QStringLiteral("ViewMenu"));
    QMenu* help = menuBar()->addMenu(GetQText(2362));
    help->addAction(GetCommand(ID_HELP_FINDER));
    help->addSeparator();
    help->addAction(GetCommand(ID_APP_ABOUT));

    for (QMenu* menu : {m_fileMenu, edit, view, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
}

void CMainFrame::FillRecentFiles()
{
    // The entries between the two separators are the recent files, or one disabled placeholder.
    const QList<QAction*> actions = m_fileMenu->actions();
    // Walks back from the second separator to the first. With the four file commands at 0 to 3, a
    // separator at 4, two files at 5 and 6 and this separator at 7, it removes 6 and 5 and stops
    // at 4. On the first call the separators are neighbours and nothing is removed.
    const int end = static_cast<int>(actions.indexOf(m_recentSeparator));
    for (int i = end - 1; i >= 0 && !actions[i]->isSeparator(); --i) {
        m_fileMenu->removeAction(actions[i]);
        delete actions[i];
    }
    const QStringList files = m_app.GetRecentFiles();
    if (files.isEmpty()) {
        auto* placeholder = new QAction(GetQText(2363), m_fileMenu);
        placeholder->setEnabled(false);
        m_fileMenu->insertAction(m_recentSeparator, placeholder);
        return;
    }
    const QString prompt = QString::fromStdString(GetText(ID_FILE_MRU_FIRST));
    for (int i = 0; i < files.size(); ++i) {
        // The ampersand makes the number the menu mnemonic: the first file appears as "1" and its
        // path, with the 1 underlined.
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]), m_fileMenu);
        entry->setStatusTip(prompt);
        // A copy for the lambda, which runs long after the local list is gone.
        const QString path = files[i];
        connect(entry, &QAction::triggered, this, [this, path] {
            // OpenEditRule has no case of its own for this id, so its default applies and a value
            // being typed in a table is taken before another document is opened.
            RunCommand(ID_FILE_MRU_FIRST, [this, path] { m_app.GetDocument().OpenDocumentFile(path); });
        });
        // Inserting each entry before the same separator keeps the files in the order of the list.
        m_fileMenu->insertAction(m_recentSeparator, entry);
    }
}

void CMainFrame::CreateToolBar()
{
    QToolBar* toolBar = addToolBar(GetQText(2364));
    toolBar->setObjectName(QStringLiteral("MainToolBar"));
    toolBar->setAccessibleName(toolBar->windowTitle());
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar->setMovable(true);
    toolBar->setFloatable(true);
    const int layout[] = {ID_FILE_NEW,       ID_FILE_OPEN,     ID_FILE_SAVE,        ID_SEPARATOR,
                          ID_OBJECT_NEW,     ID_OBJECT_CHANGE, ID_OBJECT_DELETE,    ID_OBJECT_DUPLICATE,
                          ID_SEPARATOR,      ID_CALCULATE_ALL, ID_SEPARATOR,        ID_UNDO,
                          ID_REDO,           ID_SEPARATOR,     ID_PRINT_PROTOCOL,   ID_SEPARATOR,
                          ID_APP_ABOUT};
    for (const int id : layout) {
        if (id == ID_SEPARATOR)
            toolBar->addSeparator();
        else
            AddToolBarButton(*toolBar, GetCommand(id));
    }
    // Qt's own action follows the toolbar's visibility, also when the user hides it by other
    // means. It bypasses AddCommand, so caption, prompt and map entry are set by hand, and
    // toggling it does not go through RunCommand or end an open edit.
    QAction* toggle = toolBar->toggleViewAction();
    toggle->setText(CommandCaption(ID_VIEW_TOOLBAR));
    toggle->setStatusTip(QString::fromStdString(GetText(ID_VIEW_TOOLBAR)).section(u'\n', 0, 0));
    m_commands[ID_VIEW_TOOLBAR] = toggle;
    findChild<QMenu*>(QStringLiteral("ViewMenu"))->addAction(toggle);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    const QString idle = QString::fromStdString(GetText(57345));
    // When a status tip or message is cleared, the signal arrives with an empty text and the idle
    // text is put back. Showing that text raises the signal again, now with a text, so the check
    // ends the recursion.
    connect(bar, &QStatusBar::messageChanged, bar, [bar, idle](const QString& message) {
        if (message.isEmpty())
            bar->showMessage(idle);
    });
    bar->showMessage(idle);
    // The handler is empty because visibility hangs on toggled below. The action is checked before
    // that connection is made, so the initial state causes no call on the bar.
    QAction* toggle = AddCommand(ID_VIEW_STATUS_BAR, {});
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, bar, &QStatusBar::setVisible);
    findChild<QMenu*>(QStringLiteral("ViewMenu"))->addAction(toggle);
}

void CMainFrame::UpdateFrameTitle()
{
    setWindowTitle(m_app.GetDocument().GetTitle() + QStringLiteral(" - ") + QString::fromStdString(GetText(57344)));
}

// Ids without a case return false. File and pane commands have none and are absent from the list
// in UpdateCommands; adding one to that list without a case here would disable it for good.
bool CMainFrame::CanExecute(int command) const
{
    const CDBObject* current = m_store.GetCurrentObject();
    switch (command) {
    case ID_OBJECT_NEW:
        // The function object stays empty until SetNameDialog is called, and New and Change are
        // disabled until then.
        return m_nameDialog && m_store.CanAppend() && NewRecordClass(current).has_value();
    case ID_OBJECT_CHANGE:
        // Unlike Delete, this admits the project record; folders alone are ruled out.
        return m_nameDialog && current && !current->GetClassID().Intersects(CID_DBExpDir);
    case ID_OBJECT_DELETE:
        return IsUserRecord(current);
    case ID_OBJECT_DUPLICATE:
        return IsUserRecord(current) && m_store.CanAppend();
    case ID_PRINT_PROTOCOL:
        // A current protocol is not enough: the print document must also have at least one page.
        return m_printer && current && current->GetClassID().Intersects(CID_DBAusgabe) && m_printDoc.PageCount > 0;
    case ID_CALCULATE_ALL:
        return true;
    case ID_UNDO:
        return m_store.CanUndoRedo(EUndoRedo::Undo) > 0;
    case ID_REDO:
        return m_store.CanUndoRedo(EUndoRedo::Redo) > 0;
    case ID_APP_ABOUT:
        return m_app.HasAboutDialog();
    default:
        return false;
    }
}

// Runs each time the event loop is about to wait, so it has to stay cheap and must not open
// dialogs or change the store.
void CMainFrame::UpdateCommands()
{
    for (const int command : {ID_OBJECT_NEW, ID_OBJECT_CHANGE, ID_OBJECT_DELETE, ID_OBJECT_DUPLICATE, ID_PRINT_PROTOCOL,
                              ID_CALCULATE_ALL, ID_UNDO, ID_REDO, ID_APP_ABOUT})
        GetCommand(command)->setEnabled(CanExecute(command));
    m_graphics->UpdateCommands();
    m_tables->UpdateCommands();
}

// A command without a case takes the typed value. One that must leave an open cell alone, or drop
// its text, needs a case here.
CMainFrame::EOpenEdit CMainFrame::OpenEditRule(int command)
{
    switch (command) {
    case ID_UNDO:
    case ID_REDO:
        return EOpenEdit::Abandon;
    case ID_APP_ABOUT:
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        return EOpenEdit::Keep;
    default:
        return EOpenEdit::Take;
    }
}

bool CMainFrame::EndTableEdit(EOpenEdit rule)
{
    // Keep returns before the table is touched. Otherwise the table gets true for Take and false
    // for Abandon, and its refusal makes this function return false.
    if (rule == EOpenEdit::Keep || m_tables->EndOpenEdit(rule == EOpenEdit::Take))
        return true;
    QApplication::beep();
    return false;
}

void CMainFrame::RunCommand(int command, const std::function<void()>& handler)
{
    // After a refusal the handler is skipped, but the enabled states are refreshed all the same.
    if (EndTableEdit(OpenEditRule(command)))
        handler();
    UpdateCommands();
}

// The flags combine as bits: 6, which is 2 | 4, refreshes both, tables first. The commands are
// updated whatever the flags are.
void CMainFrame::UpdateViews(int flags)
{
    if (flags & UpdateTables)
        m_tables->RefreshTables();
    if (flags & UpdatePreview)
        m_graphics->RefreshPreview();
    UpdateCommands();
}

void CMainFrame::UpdatePanes()
{
    m_tables->UpdateTabs();
    m_graphics->SwitchView();
}

void CMainFrame::CalculateAll(bool force)
{
    // Qt stacks override cursors, so each set needs its restore. An early return added between the
    // two would leave the wait cursor up.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_store.CalculateAll(force);
    UpdateViews(UpdateTablesAndPreview);
    QApplication::restoreOverrideCursor();
}

void CMainFrame::SelectTablesFromGraphics()
{
    m_tables->SelectTablesFromGraphics();
}

void CMainFrame::RedrawActiveTableGraphics()
{
    m_tables->RedrawActiveTableGraphics();
}

void CMainFrame::ShowActiveTableInGraphics()
{
    m_tables->ShowActiveTableInGraphics();
}

void CMainFrame::SelectExplorerItem(int index)
{
    m_explorer->SelectExplorerItem(index);
}

void CMainFrame::ActivateFrame()
{
    if (m_panesInitialized)
        return;
    // Set before the work starts, so a nested call returns at once and ArePanesInitialized already
    // answers true while the tabs are being built.
    m_panesInitialized = true;
    UpdatePanes();
    // The explorer's first selection filled the tables before they had their tabs; the
    // table now shown draws the current record's picture.
    ShowActiveTableInGraphics();
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_sizesApplied)
        return;
    // Applied once per window; a later show must not undo the positions to which the user has
    // dragged the splitters.
    m_sizesApplied = true;
    // The splitters get their stored pane sizes once they know their own size.
    const auto applySizes = [](QSplitter* splitter, int first) {
        const QList<int> sizes = splitter->sizes();
        int total = 0;
        for (const int size : sizes)
            total += size;
        // Keeps the first pane within the space there is. With 1000 in total, a stored 384 gives
        // 384 and 616, while a stored 1200 gives 1000 and 0. The max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow.
        first = std::clamp(first, 0, std::max(total, 0));
        splitter->setSizes({first, total - first});
    };
    // Forces the pending layout now, so that the splitters have their real size before their
    // totals are read.
    if (QLayout* frameLayout = layout())
        frameLayout->activate();
    applySizes(m_outerSplitter, m_explorerWidth);
    applySizes(m_innerSplitter, m_graphicsHeight);
}

void CMainFrame::WriteWindowPlacements()
{
    StcWindowPlacement placement;
    // For a maximized window normalGeometry gives the rectangle it returns to, not the one filling
    // the screen. Where Qt has no valid one, the current geometry serves.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.flags = isMaximized() ? kRestoreToMaximized : 0;
    placement.showCmd = isMaximized() ? kShowMaximized : kShowNormal;
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    placement.normalLeft = normal.left();
    placement.normalTop = normal.top();
    placement.normalRight = normal.left() + normal.width();
    placement.normalBottom = normal.top() + normal.height();
    WriteWindowPlacement(kSection, "MainWndPos", placement);
    // Of these two placements the reader uses just the explorer's width and the graphics pane's
    // height.
    WriteWindowPlacement(kSection, "View1Pos", ChildPlacement(*m_explorer));
    WriteWindowPlacement(kSection, "View2Pos", ChildPlacement(*m_graphics));
}

// Exit and the window's own close button both end here, so the open edit is settled here as well
// as in RunCommand. If the table refuses the text, the save prompt is not reached; in that case,
// or when SaveModified returns false, the event is ignored and the window stays open.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The placements are stored before the save prompt, also when the user then cancels.
    if (!isMinimized())
        WriteWindowPlacements();
    // The save prompt knows of a value typed into an open cell.
    if (!EndTableEdit(EOpenEdit::Take) || !m_app.GetDocument().SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts a drag carrying URLs of whatever kind; dropEvent decides whether one of them is a
    // local file.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Opens the first local file and ignores the rest. A web link followed by a file opens the
    // file; a drop without a local file changes nothing.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            activateWindow();
            // Runs under the Open command's id, so a value typed in a table is taken first, and a
            // refused one stops the opening.
            RunCommand(ID_FILE_OPEN, [this, path = url.toLocalFile()] { m_app.GetDocument().OpenDocumentFile(path); });
            return;
        }
    }
}

void CMainFrame::FocusNextPane(int step)
{
    QWidget* const panes[] = {m_explorer, m_graphics, m_tables};
    const int count = static_cast<int>(std::size(panes));
    // Stays 0 when the focus is in none of the panes, so stepping then starts from the explorer.
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (panes[i] == QApplication::focusWidget() || panes[i]->isAncestorOf(QApplication::focusWidget()))
            at = i;
    }
    // Adding count keeps the index from going negative, as % in C++ keeps the sign. From the
    // explorer with step -1, (0 - 1 + 3) % 3 is 2, the tables; from the tables with step 1, (2 + 1
    // + 3) % 3 is 0, the explorer.
    panes[(at + step % count + count) % count]->setFocus(Qt::ShortcutFocusReason);
}

// Called in three forms: index -1 with a record appends, an index with a record replaces, and an
// index with null deletes.
void CMainFrame::CommitObject(int index, const CDBObject* record)
{
    m_store.CommitObject(index, record);
    // The explorer's selection moved during the write; the panes follow now that it is over.
    m_explorer->HandlePendingSelection();
}

void CMainFrame::AppendRecord(const CDBObject& record)
{
    CommitObject(-1, &record);
}

void CMainFrame::OnObjectNew()
{
    if (!CanExecute(ID_OBJECT_NEW))
        return;
    // Dereferencing the optional relies on the CanExecute test above, which has checked that the
    // current record yields a class.
    const CClassID id = *NewRecordClass(m_store.GetCurrentObject());
    std::unique_ptr<CDBObject> record = MakeRecord(id, m_store);
    if (!record)
        return;
    std::string name;
    // No default name means no record: the new object is dropped before the dialog appears.
    if (!m_store.MakeDefaultName(name, id))
        return;
    record->SetName(name);
    // The dialog edits an object that is not yet in the store, so cancelling just destroys it.
    if (m_nameDialog(*record))
        AppendRecord(*record);
}

void CMainFrame::OnObjectChange()
{
    if (!CanExecute(ID_OBJECT_CHANGE))
        return;
    const int index = m_store.GetCurrentIndex();
    const CDBObject* current = m_store.GetCurrentObject();
    std::unique_ptr<CDBObject> copy = current->Clone();
    // The dialog works on the clone and the current record stays as it was for the comparison.
    // Cancel, or OK without a difference in content, commits nothing.
    if (copy && m_nameDialog(*copy) && copy->DiffersContent(*current))
        CommitObject(index, copy.get());
}

void CMainFrame::OnObjectDelete()
{
    if (!CanExecute(ID_OBJECT_DELETE))
        return;
    if (!Messages().AskYesNo(GetText(2023)))
        return;
    CommitObject(m_store.GetCurrentIndex(), nullptr);
    m_tables->RefreshListTables();
}

void CMainFrame::OnObjectDuplicate()
{
    if (!CanExecute(ID_OBJECT_DUPLICATE))
        return;
    const CDBObject* current = m_store.GetCurrentObject();
    // Unlike New and Change, this shows no dialog; the copy goes in at once under a default name
    // made for the original's class.
    std::unique_ptr<CDBObject> copy = MakeDuplicate(*current);
    std::string name;
    if (!copy || !m_store.MakeDefaultName(name, current->GetClassID()))
        return;
    copy->SetName(name);
    AppendRecord(*copy);
}

void CMainFrame::OnPrintProtocol()
{
    // CanExecute has checked that a printer is set and that the class id is CID_DBAusgabe. The
    // unchecked dynamic_cast relies on that id and the C++ type agreeing.
    if (CanExecute(ID_PRINT_PROTOCOL))
        m_printer(*dynamic_cast<CDBAusgabe*>(m_store.GetCurrentObject()));
}

void CMainFrame::UndoRedo(EUndoRedo direction)
{
    if (!CanExecute(direction == EUndoRedo::Undo ? ID_UNDO : ID_REDO) || !m_store.UndoRedo(direction))
        return;
    // The rebuilt tree keeps the items the user had open, and the table page stays while a
    // record of the same class is current.
    const CGridView* table = m_tables->GetActiveTable();
    // The active table was noted before the rebuild, which can move the selection and with it the
    // page shown. It is put back before the refresh, so that the refresh meets the right page.
    m_explorer->Rebuild();
    m_tables->SelectTable(table);
    UpdateViews(UpdateTablesAndPreview);
}

void CMainFrame::OnUndo()
{
    UndoRedo(EUndoRedo::Undo);
}

void CMainFrame::OnRedo()
{
    UndoRedo(EUndoRedo::Redo);
}
