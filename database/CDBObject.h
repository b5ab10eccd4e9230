#pragma once
// The base of every record of the project store, the base that gives each record class its
// Clone and Copy, and the placeholder that takes a deleted record's slot until the next save.

#include "CClassID.h"

#include "analysis/AnalysisOwner.h"

#include <cstdint>
#include <memory>
#include <string>

class CBinaryReader;
class CBinaryWriter;
class CComposer;
class CDataBase;
class CDBAusgabe;

// The explorer's handle of a record's tree item; nullptr for none.
using TreeItemHandle = void*;

// What happened to the record at an index, for the follow-up of a write.
enum EChangeKind { ChangeAdded = 0, ChangeDeleted = 1, ChangeModified = 2 };

class CDBObject : public CAnalysisOwner
{
public:
    CDBObject() = default;
    explicit CDBObject(CDataBase* owner) : m_owner(owner) {}
    CDBObject(const CDBObject&) = delete;
    CDBObject& operator=(const CDBObject&) = delete;
    ~CDBObject() override = default;

    // Bookkeeping only: class, owner, tree item and undo stamp.
    virtual bool EqualsIdentity(const CDBObject& other) const;
    bool DiffersIdentity(const CDBObject& other) const { return !EqualsIdentity(other); }

    // Assigns from a record of the same class; the base takes the bookkeeping, the classes
    // add name, description and their own data. A record of another class is ignored.
    virtual void Copy(const CDBObject& other);

    std::string GetName() const override { return m_name; }
    const CProjectContext* GetProject() const override;

    // A new heap record of the same class with this record's contents; the caller owns it.
    virtual std::unique_ptr<CDBObject> Clone() const { return nullptr; }
    virtual bool Prepare() { return true; }
    virtual bool Calculate(bool /*force*/) { return true; }
    virtual void Print(const CDBAusgabe& /*protocol*/, CComposer& /*composer*/, int /*part*/) {}
    // The store has read the class mask already; the base reads name and description.
    virtual bool Load(CBinaryReader& file, std::uint32_t version);
    // Writes the class mask, name and description.
    virtual void Save(CBinaryWriter& file) const;

    // The user's content: the class, name, description and the class's own input, values
    // within 1e-6; bookkeeping and results are never compared.
    virtual bool EqualsContent(const CDBObject& other) const;
    bool DiffersContent(const CDBObject& other) const { return !EqualsContent(other); }

    // How a change reaches this record (it or one of its members changed): the record drops
    // its results; true when the records that depend on it must be told in turn. Records that
    // rebuild from their members answer false when they were already waiting for the rebuild.
    virtual bool MarkChanged() { return true; }
    // Whether the record lists the record of that ordinal within its member class.
    virtual bool UsesMember(int /*ordinal*/) const { return false; }

    const CClassID& GetClassID() const { return m_classId; }
    CDataBase* GetOwner() const { return m_owner; }
    void SetOwner(CDataBase* owner) { m_owner = owner; }
    TreeItemHandle GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(TreeItemHandle item) { m_treeItem = item; }
    int GetStamp() const { return m_stamp; }
    void SetStamp(int stamp) { m_stamp = stamp; }

    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(std::string description) { m_description = std::move(description); }

protected:
    void AddClass(const CClassID& bit) { m_classId |= bit; }
    // Name and description of another record, for the classes' Copy.
    void CopyTexts(const CDBObject& other);

private:
    CClassID m_classId;
    CDataBase* m_owner = nullptr;
    int m_stamp = -1;
    std::string m_name;
    std::string m_description;
    TreeItemHandle m_treeItem = nullptr;
};

// The base of each record class: Clone and the typed Copy, which takes the bookkeeping, name and
// description of a record of the same class and then its own data through the class's
//     void CopyData(const TRecord& other);
// (a friend of this base). A record of another class is ignored.
template <class TRecord>
class CDBRecord : public CDBObject
{
public:
    void Copy(const CDBObject& other) final
    {
        const auto* record = dynamic_cast<const TRecord*>(&other);
        if (!record)
            return;
        CDBObject::Copy(other);
        CopyTexts(other);
        static_cast<TRecord&>(*this).CopyData(*record);
    }
    std::unique_ptr<CDBObject> Clone() const final
    {
        return std::make_unique<TRecord>(static_cast<const TRecord&>(*this));
    }

protected:
    CDBRecord() = default;
    explicit CDBRecord(CDataBase* owner) : CDBObject(owner) {}
};

// Stands in a deleted record's slot so that the indices of all other records stay valid.
class CDBDummy final : public CDBObject
{
public:
    explicit CDBDummy(CDataBase* owner) : CDBObject(owner) { AddClass(CID_DBDummy); }
};
