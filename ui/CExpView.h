#pragma once
// The explorer: the project as a tree of the project record, its five folders and their
// records. The record store builds and keeps the items; selecting an item makes its record
// the current one and the other panes follow.

#include "database/CExplorerTree.h"

#include <QTreeWidget>

#include <array>

class CDataBase;
class CMainFrame;
class QMenu;

class CExpView final : public QTreeWidget, public CExplorerTree
{
    Q_OBJECT

public:
    CExpView(CDataBase& store, QWidget* parent = nullptr);

    void SetMainFrame(CMainFrame* mainFrame) { m_mainFrame = mainFrame; }
    // Rebuilds the tree from the store; run after every new and every opened project.
    void OnInitialUpdate();
    // Rebuilds the tree from the store after undo or redo; the items of the records that were
    // expanded are expanded again.
    void Rebuild();
    // Selects the item of the project or of a folder; any other index does nothing.
    void SelectExplorerItem(int index);
    // Handles a selection change that the store caused during a write, once the write is over.
    void HandlePendingSelection();
    // The context menu of a record, its entries bound to the main frame's commands; the
    // caller owns it.
    QMenu* CreateContextMenu(int index);

    // The store's side.
    void SetRedraw(bool on) override;
    void DeleteAllItems() override;
    TreeItemHandle InsertItem(TreeItemHandle parent, int itemData) override;
    void SetItemData(TreeItemHandle item, int itemData) override;
    int GetItemData(TreeItemHandle item) const override;
    void SetItemText(TreeItemHandle item, const std::string& text) override;
    void SetItemImage(TreeItemHandle item, int image, int selectedImage) override;
    void SelectItem(TreeItemHandle item) override;
    void DeleteItem(TreeItemHandle item) override;
    void UpdateWindow() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnSelChanged();
    // A selection change: handled now, or after the batch or write that caused it.
    void OnCurrentItemChanged();

    CDataBase& m_store;
    CMainFrame* m_mainFrame = nullptr;
    std::array<QIcon, 7> m_images;
    // Nonzero while the store rebuilds the tree (redraw off): selection changes wait for the end.
    int m_batch = 0;
    // Nonzero while the store selects or deletes an item during a write.
    int m_storeCall = 0;
    bool m_selectionPending = false;
};
