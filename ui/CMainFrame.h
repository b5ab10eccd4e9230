#pragma once
// The main window: toolbar, status bar, menus, and the three panes (explorer left, graphics
// above the tables right). It runs the commands on the record selected in the explorer and is
// the hub through which the panes call one another.

#include "database/CDataBase.h"

#include <QMainWindow>

#include <functional>
#include <map>

class CDBAusgabe;
class CDBObject;
class CExpView;
class CGridFrame;
class CGrfFrame;
class CPrintDoc;
class CtarvelApp;
class QAction;
class QMenu;
class QSplitter;

class CMainFrame final : public QMainWindow, public CMainWindowLink
{
    Q_OBJECT

public:
    // Shows the name dialog on a record; true on OK (the record then holds the edits).
    using NameDialog = std::function<bool(CDBObject& record)>;
    // Runs the print job of an output protocol.
    using ProtocolPrinter = std::function<void(CDBAusgabe& protocol)>;

    // Restores the placement and builds panes, toolbar, status bar and menus.
    explicit CMainFrame(CtarvelApp& app);
    ~CMainFrame() override;

    CExpView* GetExplorerView() const { return m_explorer; }
    CGrfFrame* GetGraphicsPane() const { return m_graphics; }
    CGridFrame* GetTablePane() const { return m_tables; }
    QAction* GetCommand(int id) const;

    void SetNameDialog(NameDialog dialog) { m_nameDialog = std::move(dialog); }
    void SetProtocolPrinter(ProtocolPrinter printer) { m_printer = std::move(printer); }

    // What UpdateViews refreshes, as flags; tables first, then the preview.
    enum EUpdateViews : int {
        // Every table reloads from its record, then the active table shows its graphic.
        UpdateTables = 2,
        // The preview, recomposing the document when the composer is marked or another
        // protocol is shown.
        UpdatePreview = 4,
        UpdateTablesAndPreview = UpdateTables | UpdatePreview,
    };

    // The panes' forwarding operations.
    void UpdateViews(int flags);
    void UpdatePanes();
    // Recalculates every record under the wait cursor, then refreshes tables and preview.
    void CalculateAll(bool force) override;
    void SelectTablesFromGraphics();
    void RedrawActiveTableGraphics();
    void ShowActiveTableInGraphics();
    void SelectExplorerItem(int index);
    bool ArePanesInitialized() const { return m_panesInitialized; }

    // The first activation puts up the tabs and the graphics pane; later calls do nothing.
    void ActivateFrame();
    // Whether a command acts in the current state: the one rule behind its enabled state and
    // the check of its handler, so that a command is enabled exactly where it acts.
    bool CanExecute(int command) const;
    // Enables every command by CanExecute; run when the program falls idle and menus open.
    void UpdateCommands();
    // The one way a command runs: an edit open in a table is ended first by the command's rule
    // (OpenEditRule), a text the table refuses stops the command, and the commands then follow
    // the new state.
    void RunCommand(int command, const std::function<void()>& handler);
    // The caption: the document's title and the program's name.
    void UpdateFrameTitle();

    void OnObjectNew();
    void OnObjectChange();
    void OnObjectDelete();
    void OnObjectDuplicate();
    void OnPrintProtocol();
    void OnUndo();
    void OnRedo();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What a command does with an edit open in a table before it acts.
    enum class EOpenEdit {
        Keep,    // the command neither reads nor changes the project
        Take,    // as Enter takes it: the command works on what was typed
        Abandon, // as Escape drops it: undo and redo go back from what was stored
    };
    static EOpenEdit OpenEditRule(int command);
    // Ends an open edit by the rule; false, with the warning beep, when the table refused the
    // text taken (the cell then shows the stored value).
    bool EndTableEdit(EOpenEdit rule);

    void RestoreWindowPlacement();
    void WriteWindowPlacements();
    void OnCreateClient();
    void CreateCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void FillRecentFiles();
    // The command with its caption, prompt and icon; its handler runs through RunCommand.
    QAction* AddCommand(int id, const std::function<void()>& handler);
    void UndoRedo(EUndoRedo direction);
    // Appends a record in one change bracket; the explorer then selects it.
    void AppendRecord(const CDBObject& record);
    // The store's CommitObject; then the panes follow the explorer's selection.
    void CommitObject(int index, const CDBObject* record);
    void FocusNextPane(int step);

    CtarvelApp& m_app;
    CDataBase& m_store;
    CPrintDoc& m_printDoc;
    QSplitter* m_outerSplitter = nullptr;
    QSplitter* m_innerSplitter = nullptr;
    int m_explorerWidth = 0;
    int m_graphicsHeight = 0;
    bool m_panesInitialized = false;
    bool m_sizesApplied = false;
    CExpView* m_explorer = nullptr;
    CGrfFrame* m_graphics = nullptr;
    CGridFrame* m_tables = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    std::map<int, QAction*> m_commands;
    NameDialog m_nameDialog;
    ProtocolPrinter m_printer;
};
