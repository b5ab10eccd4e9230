/*
 * Keeps a Qt tree in step with the record store, which fills and edits it through item handles,
 * while the record index kept in an item leads back to the store. A choice in the tree runs
 * through OnCurrentItemChanged to OnSelChanged, which sets the store's current index before the
 * main frame refreshes its panes and views. While the store itself is rebuilding, selecting or
 * deleting, two counters hold that path back and a flag remembers it, so that it runs once
 * afterwards. Without a main frame a selection still reaches the store, but no context menu is
 * made.
 */
#include "CExpView.h"

#include "CMainFrame.h"
#include "CommandIds.h"
#include "Icons.h"

#include "database/CDataBase.h"
#include "output/QtTexts.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QWidgetAction>

namespace {

// A handle is the item pointer that InsertItem returned, so it becomes invalid as soon as its item
// is deleted. Null stays null, and callers check for it before they use the result.
QTreeWidgetItem* ToItem(TreeItemHandle item)
{
    return static_cast<QTreeWidgetItem*>(item);
}

constexpr int kDataRole = Qt::UserRole;

} // namespace

CExpView::CExpView(CDataBase& store, QWidget* parent) : QTreeWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("Explorer"));
    setAccessibleName(GetQText(2365));
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setIconSize(QSize(16, 16));
    for (int k = 0; k < static_cast<int>(m_images.size()); ++k)
        m_images[static_cast<std::size_t>(k)] = MakeExplorerIcon(k);
    // The signal comes for changes made by code as well as by mouse or keys, so the store's own
    // calls arrive here too; the counters tell the two apart.
    connect(this, &QTreeWidget::currentItemChanged, this, &CExpView::OnCurrentItemChanged);
}

void CExpView::OnInitialUpdate()
{
    m_store.AttachExplorer(this);
}

void CExpView::Rebuild()
{
    // Expansion is remembered by record index and not by item, because the items are replaced when
    // the store attaches again. An index that then has no record or no item is passed over.
    std::vector<int> expanded;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->isExpanded())
            expanded.push_back((*it)->data(0, kDataRole).toInt());
    }
    m_store.AttachExplorer(this);
    for (const int index : expanded) {
        const CDBObject* record = m_store.GetObjectAt(index);
        if (record && record->GetTreeItem())
            ToItem(record->GetTreeItem())->setExpanded(true);
    }
}

void CExpView::SelectExplorerItem(int index)
{
    if (index < CDataBase::ProjectIndex || index > CDataBase::FolderCount)
        return;
    const CDBObject* record = m_store.GetObjectAt(index);
    if (record && record->GetTreeItem() &&
        record->GetClassID().Intersects(CID_DBProjekt | CID_DBExpDir))
        setCurrentItem(ToItem(record->GetTreeItem()));
}

void CExpView::OnCurrentItemChanged()
{
    // Inside a batch the last SetRedraw(true) picks the change up. In a store call outside a batch
    // a zero timer runs it once control is back in the event loop. Only the first change starts
    // the timer: a deletion that moves the selection, followed by SelectItem in the same write,
    // gives two changes but one OnSelChanged.
    if (m_batch > 0 || m_storeCall > 0) {
        if (!m_selectionPending && m_batch == 0)
            QTimer::singleShot(0, this, &CExpView::HandlePendingSelection);
        m_selectionPending = true;
        return;
    }
    OnSelChanged();
}

void CExpView::HandlePendingSelection()
{
    // The timer can find the change already handled, or a new batch open. In the second case the
    // flag stays set and the end of that batch handles it.
    if (!m_selectionPending || m_batch > 0)
        return;
    m_selectionPending = false;
    OnSelChanged();
}

void CExpView::OnSelChanged()
{
    const QTreeWidgetItem* item = currentItem();
    // The index is set before the panes update, since they follow the current record; -1 means
    // that no item is selected.
    m_store.SetCurrentIndex(item ? item->data(0, kDataRole).toInt() : -1);
    if (m_mainFrame) {
        m_mainFrame->UpdatePanes();
        m_mainFrame->UpdateViews(CMainFrame::UpdateTablesAndPreview);
    }
}

QMenu* CExpView::CreateContextMenu(int index)
{
    const CDBObject* record = m_store.GetObjectAt(index);
    if (!record || !m_mainFrame)
        return nullptr;
    const CClassID& id = record->GetClassID();
    std::vector<int> commands;
    if (id.Intersects(CID_DBProjekt))
        commands = {ID_OBJECT_CHANGE};
    else if (id.Intersects(CID_DBExpDir))
        commands = {ID_OBJECT_NEW};
    else if (id.Intersects(CID_DBAusgabe))
        commands = {ID_OBJECT_NEW, ID_OBJECT_CHANGE, ID_OBJECT_DELETE, ID_OBJECT_DUPLICATE, ID_PRINT_PROTOCOL};
    else
        commands = {ID_OBJECT_NEW, ID_OBJECT_CHANGE, ID_OBJECT_DELETE, ID_OBJECT_DUPLICATE};

    auto* menu = new QMenu(this);
    // The record's name heads the menu as a title that cannot be chosen.
    auto* title = new QLabel(QString::fromStdString(record->GetName()), menu);
    title->setObjectName(QStringLiteral("ContextTitle"));
    title->setContentsMargins(8, 3, 8, 3);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* titleAction = new QWidgetAction(menu);
    titleAction->setDefaultWidget(title);
    menu->addAction(titleAction);
    menu->addSeparator();
    // The actions stay the main frame's: adding them to the menu does not pass ownership, so
    // deleting the menu leaves them alive. The title action has the menu as parent and goes with
    // it.
    for (const int command : commands)
        menu->addAction(m_mainFrame->GetCommand(command));
    connect(menu, &QMenu::aboutToShow, m_mainFrame, &CMainFrame::UpdateCommands);
    return menu;
}

void CExpView::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->pos());
    if (!item)
        return;
    // Selecting first makes the clicked record the current one before the menu is built and its
    // commands are updated.
    setCurrentItem(item);
    QMenu* menu = CreateContextMenu(item->data(0, kDataRole).toInt());
    if (!menu)
        return;
    menu->exec(event->globalPos());
    delete menu;
}

void CExpView::mousePressEvent(QMouseEvent* event)
{
    // A tree scrolls a pressed item that is partly hidden into full view, half a second later
    // so that a double click still finds it, and repaints itself for that. The item is chosen
    // and shown in the panes at the press already; the late scroll would only busy the program
    // once more, so the press goes without it. Keys still scroll the current item into view.
    setAutoScroll(false);
    QTreeWidget::mousePressEvent(event);
    setAutoScroll(true);
}

void CExpView::SetRedraw(bool on)
{
    // Calls nest: off, off, on, on takes the counter through 1, 2, 1, 0, and only the last one
    // turns painting on again and handles a waiting selection.
    if (!on) {
        ++m_batch;
        setUpdatesEnabled(false);
        return;
    }
    if (m_batch > 0 && --m_batch > 0)
        return;
    setUpdatesEnabled(true);
    // A rebuild ends with the store's current record selected: handle that selection once,
    // so that no intermediate empty selection resets the current record.
    if (m_selectionPending) {
        m_selectionPending = false;
        if (m_storeCall == 0)
            OnSelChanged();
        else {
            // The flag is set again because HandlePendingSelection does nothing without it.
            m_selectionPending = true;
            QTimer::singleShot(0, this, &CExpView::HandlePendingSelection);
        }
    }
}

void CExpView::DeleteAllItems()
{
    // All handles given out earlier are invalid after this.
    clear();
}

TreeItemHandle CExpView::InsertItem(TreeItemHandle parent, int itemData)
{
    // A null parent makes a top-level item; either way the new item goes last among its siblings.
    QTreeWidgetItem* item = parent ? new QTreeWidgetItem(ToItem(parent)) : new QTreeWidgetItem(this);
    item->setData(0, kDataRole, itemData);
    return item;
}

void CExpView::SetItemData(TreeItemHandle item, int itemData)
{
    if (item)
        ToItem(item)->setData(0, kDataRole, itemData);
}

int CExpView::GetItemData(TreeItemHandle item) const
{
    return item ? ToItem(item)->data(0, kDataRole).toInt() : -1;
}

void CExpView::SetItemText(TreeItemHandle item, const std::string& text)
{
    if (item)
        ToItem(item)->setText(0, QString::fromStdString(text));
}

void CExpView::SetItemImage(TreeItemHandle item, int image, int /*selectedImage*/)
{
    // With seven icons the valid numbers are 0 to 6; any other leaves the item's icon as it was.
    if (item && image >= 0 && image < static_cast<int>(m_images.size()))
        ToItem(item)->setIcon(0, m_images[static_cast<std::size_t>(image)]);
}

void CExpView::SelectItem(TreeItemHandle item)
{
    if (!item)
        return;
    QTreeWidgetItem* treeItem = ToItem(item);
    for (QTreeWidgetItem* parent = treeItem->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    // The signal is sent from within setCurrentItem, so the counter has to be raised around
    // exactly this call for the change to be postponed.
    ++m_storeCall;
    setCurrentItem(treeItem);
    --m_storeCall;
    scrollToItem(treeItem);
}

void CExpView::DeleteItem(TreeItemHandle item)
{
    if (!item)
        return;
    QTreeWidgetItem* doomed = ToItem(item);
    ++m_storeCall;
    // Like a tree control, move the selection off the item first: the next sibling, else the
    // previous one, else the parent.
    if (currentItem() == doomed || (currentItem() && doomed->indexOfChild(currentItem()) >= 0)) {
        QTreeWidgetItem* parent = doomed->parent();
        QTreeWidgetItem* next = nullptr;
        // With three siblings, deleting row 1 selects row 2, deleting row 2 selects row 1, and
        // deleting an only child selects the parent. A top-level item leaves next null, which
        // clears the selection.
        if (parent) {
            const int row = parent->indexOfChild(doomed);
            next = parent->child(row + 1) ? parent->child(row + 1) : (row > 0 ? parent->child(row - 1) : parent);
        }
        setCurrentItem(next);
    }
    // Deletion takes the item's children along and can itself change the current item, so it
    // happens before the counter goes down.
    delete doomed;
    --m_storeCall;
}

void CExpView::UpdateWindow()
{
    viewport()->update();
}
