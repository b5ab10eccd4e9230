#pragma once
// The table pane below the graphics: a toolbar, and tabs over the 23 tables, showing the tables
// of the current record's class. The tables are made once at start and live to the end; the
// main frame reaches them only through the operations below.

#include "GridViews.h"

#include <QWidget>

#include <array>

class CDataBase;
class CGridView;
class CMainFrame;
class QAction;
class QStackedWidget;
class QTabBar;
class QToolBar;

class CGridFrame : public QWidget
{
    Q_OBJECT

public:
    // The tables work on the store and the drawing board of the links.
    explicit CGridFrame(const StcTableLinks& links, QWidget* parent = nullptr);

    // Keeps the main frame and hands it to every table.
    void SetMainFrame(CMainFrame* mainFrame);
    // The table of the current tab; nullptr without a tab.
    CGridView* GetActiveTable() const;
    // The table CGridViewkk of number k (1 to 23).
    CGridView* GetTable(int number) const;
    QTabBar* GetTabBar() const { return m_tabBar; }
    QAction* GetCommand(int id) const;

    // Puts up the tabs of the current record's class, the first one current; nothing before
    // the panes are initialised.
    void UpdateTabs();
    // Makes the tab of the table current again where the current record's class has it. The
    // table is not drawn: the refresh that follows does that.
    void SelectTable(const CGridView* table);
    // Every table reloads from its record without a selection; then the active table shows its
    // graphic.
    void RefreshTables();
    // The list tables of the five record classes reload.
    void RefreshListTables();
    // The tables of the current record select the rows of the groups picked in the drawing.
    void SelectTablesFromGraphics();
    void RedrawActiveTableGraphics();
    void ShowActiveTableInGraphics();
    // Enables the row commands exactly where the active table can carry them out.
    void UpdateCommands();
    // Ends an edit open in the active table (CGridView::EndOpenEdit); false when the table
    // refused the text taken.
    bool EndOpenEdit(bool take);

    // The row commands on a table: enabled exactly where the table can carry them out, and
    // run after their questions (anything but Yes does nothing).
    static bool CanDeleteRows(const CGridView* table);
    static bool CanDuplicateRows(const CGridView* table);
    static void DeleteRows(CGridView* table);
    static void DuplicateRows(CGridView* table);

private:
    void CreateToolBar();
    // The user chose a tab: that table without a selection, and its graphic.
    void OnTabSwitched(int index);
    void ShowTable(int index);

    CDataBase& m_store;
    CMainFrame* m_mainFrame = nullptr;
    QToolBar* m_toolBar = nullptr;
    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_noTable = nullptr;
    std::array<CGridView*, GridViewCount> m_views{};
    bool m_settingTabs = false;
};
