#pragma once
// The explorer tree as the record store drives it: the store builds the tree, inserts, renames
// and deletes items, and keeps each record's item handle. The user interface implements it.

#include "CDBObject.h"

#include <string>

class CExplorerTree
{
public:
    virtual ~CExplorerTree() = default;

    virtual void SetRedraw(bool on) = 0;
    virtual void DeleteAllItems() = 0;
    // Inserts an item last under parent (nullptr: the top level) with the item data and
    // state 0; returns its handle.
    virtual TreeItemHandle InsertItem(TreeItemHandle parent, int itemData) = 0;
    virtual void SetItemData(TreeItemHandle item, int itemData) = 0;
    virtual int GetItemData(TreeItemHandle item) const = 0;
    virtual void SetItemText(TreeItemHandle item, const std::string& text) = 0;
    virtual void SetItemImage(TreeItemHandle item, int image, int selectedImage) = 0;
    // Makes the item the caret item; the tree reports the selection change.
    virtual void SelectItem(TreeItemHandle item) = 0;
    virtual void DeleteItem(TreeItemHandle item) = 0;
    virtual void UpdateWindow() = 0;
};
