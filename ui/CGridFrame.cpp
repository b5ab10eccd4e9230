/*
 * Matches the table pane to the current record: the record's class picks a list of tabs, and each
 * tab carries the number of its table as tab data. The tables are all built once and stay in a
 * stack, so a change of record only rebuilds the tab bar and turns the stack to another page. Code
 * that changes the bar sets m_settingTabs, which keeps OnTabSwitched for switches by the user, and
 * then calls ShowTable itself. Toolbar commands run through the main frame once it is set and look
 * up the active table when triggered.
 */
#include "CGridFrame.h"

#include "CGridView.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "GridViews.h"
#include "Icons.h"
#include "ToolBarButtons.h"

#include "database/CDBExpDir.h"
#include "database/CDataBase.h"
#include "geometry/Messages.h"
#include "geometry/StringTable.h"
#include "output/QtTexts.h"

#include <QAction>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace {

struct StcTab
{
    int label; // the id of its text
    int table;
};

// The tabs of each record class, in their order: the id of the tab's text, its table.
constexpr StcTab kProjectTabs[] = {{2128, 1}};
// Label 2133 also names a tab of kBundleTabs, for table 12 instead of 10, so a tab is identified
// by its table number and not by its text.
constexpr StcTab kSectionTabs[] = {{2130, 7}, {2131, 8}, {2132, 9}, {2133, 10}};
constexpr StcTab kBundleTabs[] = {{2134, 11}, {2133, 12}, {2135, 13}};
constexpr StcTab kLoadCaseTabs[] = {{2136, 14}, {2137, 15}, {2138, 20}, {2139, 16}, {2140, 21}};
constexpr StcTab kCombinationTabs[] = {{2141, 17}, {2138, 22}, {2139, 18}, {2140, 23}};
constexpr StcTab kProtocolTabs[] = {{2142, 19}};
constexpr int kListLabel = 2129;
constexpr int kFirstListTable = 2; // the list of the folder of kind k is table k + 1
constexpr int kFolderCount = CDataBase::FolderCount;

// The tables of each record class that follow a selection in the drawing, in their order.
constexpr int kSectionPicks[] = {7, 8, 9};
constexpr int kBundlePicks[] = {11};
constexpr int kLoadCasePicks[] = {14, 15};
constexpr int kCombinationPicks[] = {17};
constexpr int kBundleListPicks[] = {3};
constexpr int kBundleFolder = 2;

constexpr int kToolBarTitle = 2331;
constexpr int kDeleteQuestion = 2022;
constexpr int kDuplicateQuestion = 2037;

// The label and table number of each tab for the record, in display order. No record, an unlisted
// class or a folder kind outside 1 to kFolderCount gives an empty list, which UpdateTabs shows as
// the blank page.
std::vector<std::pair<QString, int>> TabsOf(const CDBObject* record)
{
    std::vector<std::pair<QString, int>> tabs;
    if (!record)
        return tabs;
    const auto add = [&tabs](std::span<const StcTab> list) {
        for (const StcTab& tab : list)
            tabs.emplace_back(GetQText(tab.label), tab.table);
    };
    const CClassID& id = record->GetClassID();
    // A folder has a single tab, its list: kind 3 gives table 3 + 2 - 1 = 4.
    if (const auto* folder = dynamic_cast<const CDBExpDir*>(record)) {
        if (folder->GetKind() >= 1 && folder->GetKind() <= kFolderCount)
            tabs.emplace_back(GetQText(kListLabel), folder->GetKind() + kFirstListTable - 1);
    } else if (id.Intersects(CID_DBProjekt)) {
        add(kProjectTabs);
    } else if (id.Intersects(CID_DBEinzelquerschnitt)) {
        add(kSectionTabs);
    } else if (id.Intersects(CID_DBQuerbuendel)) {
        add(kBundleTabs);
    } else if (id.Intersects(CID_DBLastfall)) {
        add(kLoadCaseTabs);
    } else if (id.Intersects(CID_DBLastkombi)) {
        add(kCombinationTabs);
    } else if (id.Intersects(CID_DBAusgabe)) {
        add(kProtocolTabs);
    }
    return tabs;
}

// The spans refer to the constant arrays above, so they stay valid after the return. An empty span
// means that no table follows the drawing.
std::span<const int> PicksOf(const CDBObject* record)
{
    if (!record)
        return {};
    const CClassID& id = record->GetClassID();
    // The list of folder kind 2 is table 3, the one entry of kBundleListPicks; other folders
    // follow nothing.
    if (const auto* folder = dynamic_cast<const CDBExpDir*>(record))
        return folder->GetKind() == kBundleFolder ? std::span<const int>(kBundleListPicks) : std::span<const int>();
    if (id.Intersects(CID_DBEinzelquerschnitt))
        return kSectionPicks;
    if (id.Intersects(CID_DBQuerbuendel))
        return kBundlePicks;
    if (id.Intersects(CID_DBLastfall))
        return kLoadCasePicks;
    if (id.Intersects(CID_DBLastkombi))
        return kCombinationPicks;
    return {};
}

} // namespace

CGridFrame::CGridFrame(const StcTableLinks& links, QWidget* parent) : QWidget(parent), m_store(links.store)
{
    setObjectName(QStringLiteral("TablePane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateToolBar();
    layout->addWidget(m_toolBar);

    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("TableTabs"));
    m_tabBar->setAccessibleName(GetQText(2143));
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    layout->addWidget(m_tabBar);

    m_stack = new QStackedWidget(this);
    m_settingTabs = true;
    // Table numbers start at 1 and the array at 0: table 7 is m_views[6].
    for (int number = 1; number <= GridViewCount; ++number) {
        CGridView* view = CreateGridView(number, links, m_stack);
        m_views[static_cast<std::size_t>(number - 1)] = view;
        m_stack->addWidget(view);
        // Until the first record's tabs come up, every table has a tab without a label.
        m_tabBar->setTabData(m_tabBar->addTab(QString()), number);
    }
    // The page for a record without tabs; ShowTable turns to it when there is no table to show.
    m_noTable = new QWidget(m_stack);
    m_stack->addWidget(m_noTable);
    layout->addWidget(m_stack, 1);
    m_settingTabs = false;
    // Connected after the bar is filled: the first tab added becomes current by itself, and that
    // must not count as a choice by the user.
    connect(m_tabBar, &QTabBar::currentChanged, this, &CGridFrame::OnTabSwitched);
}

void CGridFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("TableToolBar"));
    m_toolBar->setAccessibleName(QString::fromStdString(GetText(kToolBarTitle)));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    // Makes one button. The object name built from the id is the key by which GetCommand finds the
    // action again.
    const auto add = [this](int id, const std::function<void()>& handler) {
        auto* action = new QAction(MakeCommandIcon(id), QString(), m_toolBar);
        action->setObjectName(QStringLiteral("Command%1").arg(id));
        // Only the tooltip: the part of the prompt after its line break.
        action->setToolTip(QString::fromStdString(GetText(id)).section(u'\n', 1));
        AddToolBarButton(*m_toolBar, action);
        // The handler is captured by copy, since the reference passed to add ends with the call
        // while the action lives on.
        connect(action, &QAction::triggered, this, [this, id, handler] {
            if (m_mainFrame)
                m_mainFrame->RunCommand(id, handler);
            else
                handler();
        });
    };
    // Relies on consecutive ids from ID_TABLE_PROJECT on: button k selects explorer item k, with 0
    // before the folders. Without a main frame these buttons do nothing.
    for (int k = 0; k <= kFolderCount; ++k) {
        add(ID_TABLE_PROJECT + k, [this, k] {
            if (m_mainFrame)
                m_mainFrame->SelectExplorerItem(k);
        });
    }
    m_toolBar->addSeparator();
    add(ID_TABLE_DELETE_ROWS, [this] { DeleteRows(GetActiveTable()); });
    add(ID_TABLE_DUPLICATE_ROWS, [this] { DuplicateRows(GetActiveTable()); });
}

// Gives nullptr for an id without a button. UpdateCommands uses the result unchecked, so
// CreateToolBar has to create both row commands.
QAction* CGridFrame::GetCommand(int id) const
{
    return m_toolBar->findChild<QAction*>(QStringLiteral("Command%1").arg(id));
}

void CGridFrame::SetMainFrame(CMainFrame* mainFrame)
{
    m_mainFrame = mainFrame;
    for (CGridView* view : m_views)
        view->SetMainFrame(mainFrame);
}

// Numbers out of range give nullptr. That includes 0, which toInt returns for a tab without data.
CGridView* CGridFrame::GetTable(int number) const
{
    return number >= 1 && number <= GridViewCount ? m_views[static_cast<std::size_t>(number - 1)] : nullptr;
}

CGridView* CGridFrame::GetActiveTable() const
{
    const int index = m_tabBar->currentIndex();
    return index >= 0 ? GetTable(m_tabBar->tabData(index).toInt()) : nullptr;
}

// Turns the stack to the table of the tab at this index, or to the blank page for -1. It neither
// changes the selection nor draws graphics; callers do that where it is wanted.
void CGridFrame::ShowTable(int index)
{
    CGridView* view = index >= 0 ? GetTable(m_tabBar->tabData(index).toInt()) : nullptr;
    m_stack->setCurrentWidget(view ? static_cast<QWidget*>(view) : m_noTable);
    // The pane's keyboard focus (F6) goes to the table shown.
    setFocusProxy(view);
}

void CGridFrame::UpdateTabs()
{
    // Before the panes are ready the unlabelled tabs from the constructor stay up.
    if (!m_mainFrame || !m_mainFrame->ArePanesInitialized())
        return;
    const std::vector<std::pair<QString, int>> tabs = TabsOf(m_store.GetCurrentObject());
    // Removing and adding tabs changes the current index several times. The guard keeps these
    // steps from clearing selections and drawing graphics for tables that are current only in
    // passing.
    m_settingTabs = true;
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
    for (const auto& [label, table] : tabs)
        m_tabBar->setTabData(m_tabBar->addTab(label), table);
    m_tabBar->setCurrentIndex(tabs.empty() ? -1 : 0);
    m_settingTabs = false;
    // The guarded signals did not reach the stack, so the page is set here once.
    ShowTable(m_tabBar->currentIndex());
}

// Compares tables and not tab positions, as the same position holds different tables for different
// classes. If no tab leads to the table, the current tab stays.
void CGridFrame::SelectTable(const CGridView* table)
{
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (GetTable(m_tabBar->tabData(i).toInt()) != table)
            continue;
        m_settingTabs = true;
        m_tabBar->setCurrentIndex(i);
        m_settingTabs = false;
        ShowTable(i);
        return;
    }
}

void CGridFrame::OnTabSwitched(int index)
{
    if (m_settingTabs)
        return;
    ShowTable(index);
    // The stack already shows the new table here. Its old selection is cleared before it draws, so
    // the graphic starts without selected rows.
    if (CGridView* table = GetActiveTable()) {
        table->SelectAllDataRows(false);
        table->ShowInGraphics();
    }
}

// Includes the tables without a tab at the moment, so a later tab switch needs no reload. The
// graphic is drawn once, after the last table has its data.
void CGridFrame::RefreshTables()
{
    for (CGridView* view : m_views) {
        view->TransferData(false);
        view->SelectAllDataRows(false);
    }
    ShowActiveTableInGraphics();
}

void CGridFrame::RefreshListTables()
{
    // The lists have consecutive numbers from 2 on; with five folders these are tables 2 to 6.
    for (int number = kFirstListTable; number < kFirstListTable + kFolderCount; ++number) {
        CGridView* view = GetTable(number);
        view->TransferData(false);
        view->SelectAllDataRows(false);
    }
}

void CGridFrame::SelectTablesFromGraphics()
{
    // Reaches tables behind other tabs too: for kSectionPicks 7, 8 and 9 take over the selection
    // whichever is in front, while 10 keeps its own.
    for (const int number : PicksOf(m_store.GetCurrentObject()))
        GetTable(number)->SelectRowsFromGraphics();
}

void CGridFrame::RedrawActiveTableGraphics()
{
    if (CGridView* table = GetActiveTable())
        table->RedrawGraphics();
}

void CGridFrame::ShowActiveTableInGraphics()
{
    if (CGridView* table = GetActiveTable())
        table->ShowInGraphics();
}

void CGridFrame::UpdateCommands()
{
    GetCommand(ID_TABLE_DELETE_ROWS)->setEnabled(CanDeleteRows(GetActiveTable()));
    GetCommand(ID_TABLE_DUPLICATE_ROWS)->setEnabled(CanDuplicateRows(GetActiveTable()));
}

// Without an active table there is no edit to end, which counts as success, so callers can go on.
bool CGridFrame::EndOpenEdit(bool take)
{
    CGridView* table = GetActiveTable();
    return !table || table->EndOpenEdit(take);
}

// Accepts nullptr, so the result of GetActiveTable can be passed straight in. The table must
// support the command and have rows selected.
bool CGridFrame::CanDeleteRows(const CGridView* table)
{
    return table && table->CanDeleteRows() && table->HasSelectedRows();
}

bool CGridFrame::CanDuplicateRows(const CGridView* table)
{
    return table && table->CanDuplicateRows() && table->HasSelectedRows();
}

void CGridFrame::DeleteRows(CGridView* table)
{
    // The check comes first, so the question is asked only when there is something to delete.
    if (!CanDeleteRows(table) || !Messages().AskYesNo(GetText(kDeleteQuestion)))
        return;
    table->DeleteSelectedRows();
    // The selected rows are gone; the rows that took their places are not selected.
    table->SelectAllDataRows(false);
}

// Unlike DeleteRows, this leaves the selection as the table's own duplication sets it.
void CGridFrame::DuplicateRows(CGridView* table)
{
    if (CanDuplicateRows(table) && Messages().AskYesNo(GetText(kDuplicateQuestion)))
        table->DuplicateSelectedRows();
}
