#pragma once
// Fakes around the record store: an explorer tree that records what the store does to it, a
// composer that counts its rebuild marks, and a record of any class bit that stands in for
// the classes the store must serve without knowing them (load cases, combinations).

#include "CDBObject.h"
#include "CExplorerTree.h"

#include "analysis/Composer.h"
#include "geometry/CVkPunkt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

class CRecordingExplorer final : public CExplorerTree
{
public:
    struct StcItem
    {
        TreeItemHandle parent;
        int data;
        std::string text;
        int image = -1;
        bool alive = true;
    };

    void SetRedraw(bool on) override { redrawOn = on; }
    void DeleteAllItems() override
    {
        for (auto& item : items)
            item.alive = false;
    }
    TreeItemHandle InsertItem(TreeItemHandle parent, int itemData) override
    {
        items.push_back({parent, itemData, {}});
        return Handle(items.size() - 1);
    }
    void SetItemData(TreeItemHandle item, int itemData) override { At(item).data = itemData; }
    int GetItemData(TreeItemHandle item) const override { return items[Position(item)].data; }
    void SetItemText(TreeItemHandle item, const std::string& text) override { At(item).text = text; }
    void SetItemImage(TreeItemHandle item, int image, int /*selectedImage*/) override { At(item).image = image; }
    void SelectItem(TreeItemHandle item) override { selected = item; }
    void DeleteItem(TreeItemHandle item) override { At(item).alive = false; }
    void UpdateWindow() override {}

    StcItem& At(TreeItemHandle item) { return items[Position(item)]; }
    // The live items in insertion order.
    std::vector<StcItem> Alive() const
    {
        std::vector<StcItem> alive;
        std::copy_if(items.begin(), items.end(), std::back_inserter(alive), [](const StcItem& i) { return i.alive; });
        return alive;
    }

    std::vector<StcItem> items;
    TreeItemHandle selected = nullptr;
    bool redrawOn = true;

private:
    static TreeItemHandle Handle(std::size_t position)
    {
        return reinterpret_cast<TreeItemHandle>(static_cast<std::uintptr_t>(position + 1));
    }
    static std::size_t Position(TreeItemHandle item)
    {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(item)) - 1;
    }
};

class CCountingComposer final : public CComposer
{
public:
    void SetModified(bool modified) override
    {
        if (modified)
            ++marks;
    }
    int GetMeasurePass() const override { return 0; }
    double GetCursor() const override { return 0.0; }
    CVkPunkt GetPrintAreaLowerLeft() const override { return {}; }
    CVkPunkt GetPrintAreaUpperRight() const override { return {}; }
    double GetPrintAreaWidth() const override { return 0.0; }
    double GetPrintAreaHeight() const override { return 0.0; }
    const StcPageLayout& GetPageLayout() const override { return page; }
    const StcTableLayout& GetTableLayout() const override { return table; }
    CPageCanvas* GetCurrentPage() override { return nullptr; }
    void ReserveHeight(const CDBAusgabe&, double, double) override {}
    void AdvanceCursor(double, double) override {}
    CGeoDrawing& GetOutputDrawing() override { std::abort(); }
    void SelectDrawingKind(int) override {}
    void SetDrawingTarget(const CVkPunkt&, double, double) override {}
    void FlushDrawing() override {}

    int marks = 0;
    StcPageLayout page;
    StcTableLayout table;
};

// A record of any one class bit. It lists members by ordinal, counts how often a change
// reached it, and logs its calculations. With a prepare flag it behaves like the classes that
// rebuild from their members: only the first change reaches it until it is prepared again.
class CFakeRecord final : public CDBObject
{
public:
    CFakeRecord(const CClassID& id, std::string name, std::vector<std::string>* log = nullptr)
        : m_log(log)
    {
        AddClass(id);
        SetName(std::move(name));
    }
    CFakeRecord(const CFakeRecord& other) : CDBObject() { AddClass(other.GetClassID()); Copy(other); }

    void Copy(const CDBObject& other) override
    {
        const auto& fake = dynamic_cast<const CFakeRecord&>(other);
        CDBObject::Copy(other);
        CopyTexts(other);
        members = fake.members;
        hasPrepareFlag = fake.hasPrepareFlag;
        m_log = fake.m_log;
    }
    std::unique_ptr<CDBObject> Clone() const override { return std::make_unique<CFakeRecord>(*this); }
    bool Calculate(bool force) override
    {
        if (m_log)
            m_log->push_back(GetName() + (force ? " force" : ""));
        return true;
    }
    bool MarkChanged() override
    {
        ++marks;
        if (hasPrepareFlag && needsPrepare)
            return false;
        needsPrepare = hasPrepareFlag;
        return true;
    }
    bool UsesMember(int ordinal) const override
    {
        return std::find(members.begin(), members.end(), ordinal) != members.end();
    }

    std::vector<int> members;
    bool hasPrepareFlag = false;
    bool needsPrepare = false;
    int marks = 0;

private:
    std::vector<std::string>* m_log;
};
