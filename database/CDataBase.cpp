#include "CDataBase.h"

#include "CDBAusgabe.h"
#include "CDBExpDir.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"
#include "CExplorerTree.h"

#include "analysis/Composer.h"
#include "geometry/TextFormat.h"

#include <climits>

namespace {

constexpr int kMaxSlots = INT_MAX; // an append needs the slot count below this

// Which records a change of a class reaches: all records of the dependent class, or only
// those that list the changed record's ordinal as a member.
struct StcDependency
{
    CClassID source;
    CClassID dependents;
    bool byMember;
};

constexpr StcDependency kDependencies[] = {
    {CID_DBProjekt, CID_DBLastfall, false},
    {CID_DBEinzelquerschnitt, CID_DBQuerbuendel, true},
    {CID_DBQuerbuendel, CID_DBLastfall, false},
    {CID_DBLastfall, CID_DBLastkombi, true},
};

// The user-record classes in folder order, with the prefixes of their default names.
struct StcUserClass
{
    CClassID mask;
    const char* nameFormat;
};

constexpr StcUserClass kUserClasses[] = {
    {CID_DBEinzelquerschnitt, "TQ %d"}, {CID_DBQuerbuendel, "QB %d"}, {CID_DBLastfall, "LF %d"},
    {CID_DBLastkombi, "LK %d"},         {CID_DBAusgabe, "AP %d"},
};

constexpr const char* kFolderNames[] = {"Querschnitte", "Querschnittsbündel", "Lastfälle",
                                        "Lastfallkombinationen", "Ausgabeprotokolle"};

constexpr int kRecordImage = 6; // explorer image of user records; 0 project, 1-5 folders

} // namespace

CDataBase::CDataBase()
{
    New();
}

CDataBase::~CDataBase() = default;

void CDataBase::Clear()
{
    m_records.clear();
}

void CDataBase::New()
{
    Clear();
    m_explorer = nullptr;
    m_bracketOpen = false;
    m_stepPending = false;

    CDBProjekt project(this);
    project.SetName("Projekt");
    AppendRecord(project);
    for (int kind = 1; kind <= 5; ++kind) {
        CDBExpDir folder(this);
        folder.SetKind(kind);
        folder.SetName(kFolderNames[kind - 1]);
        AppendRecord(folder);
    }
    m_current = 1;
}

CDBObject* CDataBase::GetObjectAt(int index)
{
    return IsValidIndex(index) ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}

const CDBObject* CDataBase::GetObjectAt(int index) const
{
    return IsValidIndex(index) ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}

void CDataBase::SetCurrentIndex(int index)
{
    m_current = IsTreeObject(index) ? index : -1;
}

bool CDataBase::IsValidIndex(int index) const
{
    return index >= 0 && index < GetSlotCount() &&
           !m_records[static_cast<std::size_t>(index)]->GetClassID().Intersects(CID_DBDummy);
}

bool CDataBase::IsTreeObject(int index) const
{
    constexpr CClassID treeClasses = CID_DBExpDir | CID_DBProjekt | CID_DBEinzelquerschnitt |
                                     CID_DBQuerbuendel | CID_DBLastfall | CID_DBLastkombi |
                                     CID_DBAusgabe;
    const CDBObject* record = GetObjectAt(index);
    return record && record->GetClassID().Intersects(treeClasses);
}

int CDataBase::CollectIndices(std::vector<int>& indices, const CClassID& mask) const
{
    indices.clear();
    for (int i = 0; i < GetSlotCount(); ++i) {
        const CDBObject* record = GetObjectAt(i);
        if (record && record->GetClassID().Intersects(mask))
            indices.push_back(i);
    }
    return static_cast<int>(indices.size());
}

int CDataBase::GetOrdinal(int index, const CClassID& mask) const
{
    int ordinal = 0;
    for (int i = 0; i < index && i < GetSlotCount(); ++i) {
        const CDBObject* record = GetObjectAt(i);
        if (record && record->GetClassID().Intersects(mask))
            ++ordinal;
    }
    return ordinal;
}

CDBObject* CDataBase::FindByName(const std::string& name, const CClassID& mask) const
{
    for (const auto& record : m_records) {
        const CClassID& id = record->GetClassID();
        if (!id.Intersects(CID_DBDummy) && id.Intersects(mask) && record->GetName() == name)
            return record.get();
    }
    return nullptr;
}

bool CDataBase::CanAppend() const
{
    return m_records.size() < static_cast<std::size_t>(kMaxSlots);
}

int CDataBase::GetFolderOf(const CClassID& mask)
{
    for (int k = 0; k < 5; ++k) {
        if (kUserClasses[k].mask.Intersects(mask))
            return k + 1;
    }
    return 0;
}

bool CDataBase::MakeDefaultName(std::string& name, const CClassID& mask) const
{
    const int folder = GetFolderOf(mask);
    // Without a class of its own there is no number to vary: the given text is free or not.
    if (folder == 0)
        return FindByName(name, mask) == nullptr;
    for (int n = 1; n < kMaxSlots; ++n) {
        name = FormatPrintf(kUserClasses[folder - 1].nameFormat, {n});
        if (!FindByName(name, mask))
            return true;
    }
    return false;
}

void CDataBase::AttachExplorer(CExplorerTree* explorer)
{
    m_explorer = explorer;
    if (!m_explorer)
        return;
    m_explorer->SetRedraw(false);
    m_explorer->DeleteAllItems();
    for (int i = 0; i < GetSlotCount(); ++i) {
        if (IsTreeObject(i))
            m_records[static_cast<std::size_t>(i)]->SetTreeItem(nullptr);
    }

    // The fixed head: the project as the root, the five folders under it.
    TreeItemHandle root = nullptr;
    for (int i = 0; i <= 5; ++i) {
        CDBObject& record = *m_records[static_cast<std::size_t>(i)];
        TreeItemHandle item = m_explorer->InsertItem(root, i);
        m_explorer->SetItemText(item, record.GetName());
        m_explorer->SetItemImage(item, i, i);
        record.SetTreeItem(item);
        if (i == 0)
            root = item;
    }
    for (int i = 6; i < GetSlotCount(); ++i)
        InsertTreeItem(i, false);

    if (IsTreeObject(m_current))
        m_explorer->SelectItem(m_records[static_cast<std::size_t>(m_current)]->GetTreeItem());
    m_explorer->SetRedraw(true);
    m_explorer->UpdateWindow();
}

bool CDataBase::InsertTreeItem(int index, bool select)
{
    if (!m_explorer || index < 6 || !IsTreeObject(index))
        return false;
    CDBObject& record = *m_records[static_cast<std::size_t>(index)];
    const int folder = GetFolderOf(record.GetClassID());
    TreeItemHandle item = m_explorer->InsertItem(m_records[static_cast<std::size_t>(folder)]->GetTreeItem(), index);
    record.SetTreeItem(item);
    m_explorer->SetItemText(item, record.GetName());
    m_explorer->SetItemImage(item, kRecordImage, kRecordImage);
    if (select)
        m_explorer->SelectItem(item);
    return true;
}

bool CDataBase::UpdateTreeItemText(int index)
{
    if (!m_explorer || !IsTreeObject(index))
        return false;
    const CDBObject& record = *m_records[static_cast<std::size_t>(index)];
    if (!record.GetTreeItem())
        return false;
    m_explorer->SetItemText(record.GetTreeItem(), record.GetName());
    return true;
}

bool CDataBase::DeleteTreeItem(int index)
{
    if (!m_explorer || !IsTreeObject(index))
        return false;
    const CDBObject& record = *m_records[static_cast<std::size_t>(index)];
    if (!record.GetTreeItem())
        return false;
    m_explorer->DeleteItem(record.GetTreeItem());
    return true;
}

void CDataBase::CalculateAll(bool force)
{
    // Sections before the bundles assembled from them, bundles before the load cases whose
    // bars stack them, load cases before the combinations that add them up.
    std::vector<int> indices;
    for (const CClassID& mask : {CID_DBEinzelquerschnitt, CID_DBQuerbuendel, CID_DBLastfall, CID_DBLastkombi}) {
        CollectIndices(indices, mask);
        for (const int index : indices)
            m_records[static_cast<std::size_t>(index)]->Calculate(force);
    }
}

void CDataBase::BeginChange()
{
    m_bracketOpen = true;
    m_stepPending = true;
}

void CDataBase::EndChange()
{
    m_bracketOpen = false;
}

void CDataBase::PrepareWrite(int /*index*/)
{
    // The first write of a bracket opens its undo step.
    if (m_bracketOpen && m_stepPending)
        m_stepPending = false;
}

bool CDataBase::SetObject(int index, const CDBObject* record)
{
    if (index < 0 || index >= GetSlotCount()) {
        if (!record || !CanAppend())
            return false;
        return AppendRecord(*record);
    }

    CDBObject* stored = GetObjectAt(index);
    if (!stored || (record && !(record->GetClassID() == stored->GetClassID())))
        return false;
    PrepareWrite(index);

    if (record) {
        // The stored record keeps its own bookkeeping: a copy handed in may come from
        // elsewhere, and the tree item, owner and undo stamp belong to this slot.
        CDataBase* owner = stored->GetOwner();
        TreeItemHandle item = stored->GetTreeItem();
        const int stamp = stored->GetStamp();
        stored->Copy(*record);
        stored->SetOwner(owner);
        stored->SetTreeItem(item);
        stored->SetStamp(stamp);
        PropagateChange(index, ChangeModified);
        UpdateTreeItemText(index);
        return true;
    }

    PropagateChange(index, ChangeDeleted);
    UpdateOutputProtocols(index, ChangeDeleted);
    DeleteTreeItem(index);
    auto placeholder = std::make_unique<CDBDummy>(this);
    placeholder->SetStamp(stored->GetStamp());
    m_records[static_cast<std::size_t>(index)] = std::move(placeholder);
    return true;
}

bool CDataBase::AppendRecord(const CDBObject& record)
{
    std::unique_ptr<CDBObject> clone = record.Clone();
    if (!clone)
        return false;
    PrepareWrite(-1);
    clone->SetOwner(this);
    clone->SetTreeItem(nullptr);
    clone->SetStamp(-1);
    m_records.push_back(std::move(clone));

    const int index = GetSlotCount() - 1;
    InsertTreeItem(index, true);
    PropagateChange(index, ChangeAdded);
    UpdateOutputProtocols(index, ChangeAdded);
    SetCurrentIndex(index);
    return true;
}

void CDataBase::PropagateChange(int index, EChangeKind kind)
{
    if (m_composer)
        m_composer->SetModified(true);
    CDBObject* record = GetObjectAt(index);
    if (!record || !record->MarkChanged())
        return;

    for (const auto& dependency : kDependencies) {
        if (!record->GetClassID().Intersects(dependency.source))
            continue;
        // Deleting a member moves the later members of its class up one ordinal, so the
        // records that list any of them are reached as well.
        const int ordinal = GetOrdinal(index, dependency.source);
        std::vector<int> members;
        const int lastOrdinal = kind == ChangeDeleted ? CollectIndices(members, dependency.source) - 1 : ordinal;
        std::vector<int> dependents;
        CollectIndices(dependents, dependency.dependents);
        for (const int dependent : dependents) {
            const CDBObject& other = *m_records[static_cast<std::size_t>(dependent)];
            bool reached = !dependency.byMember;
            for (int o = ordinal; !reached && o <= lastOrdinal; ++o)
                reached = other.UsesMember(o);
            if (reached)
                PropagateChange(dependent, ChangeModified);
        }
        return;
    }
}

void CDataBase::UpdateOutputProtocols(int index, EChangeKind kind)
{
    if (kind != ChangeAdded && kind != ChangeDeleted)
        return;
    const CDBObject* record = GetObjectAt(index);
    if (!record)
        return;
    std::vector<int> protocols;
    CollectIndices(protocols, CID_DBAusgabe);
    for (const int p : protocols) {
        const auto* protocol = dynamic_cast<const CDBAusgabe*>(m_records[static_cast<std::size_t>(p)].get());
        if (!protocol)
            continue;
        CDBAusgabe copy(*protocol);
        if (kind == ChangeAdded)
            copy.OnObjectAdded(*record, index);
        else
            copy.OnObjectDeleted(*record, index);
        SetObject(p, &copy);
    }
}

double CDataBase::GetShearModulus() const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(GetObjectAt(0));
    return project ? project->G : 0.0;
}

double CDataBase::GetElasticModulus() const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(GetObjectAt(0));
    return project ? project->E : 0.0;
}

double CDataBase::GetUnitWeight() const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(GetObjectAt(0));
    return project ? project->unitWeight : 0.0;
}

int CDataBase::GetMinimumDivision() const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(GetObjectAt(0));
    return project ? project->minDivision : 0;
}

std::vector<StcBundleData> CDataBase::CollectBundles() const
{
    std::vector<int> indices;
    CollectIndices(indices, CID_DBQuerbuendel);
    std::vector<StcBundleData> bundles(indices.size());
    for (std::size_t k = 0; k < indices.size(); ++k)
        GetBundleAt(indices[k], bundles[k]);
    return bundles;
}

bool CDataBase::GetBundleAt(int index, StcBundleData& bundle) const
{
    const auto* record = dynamic_cast<const CDBQuerbuendel*>(GetObjectAt(index));
    if (!record)
        return false;
    bundle.index = index;
    bundle.storeyHeight = record->storeyHeight;
    bundle.storeyCount = record->storeyCount;
    bundle.needsPrepare = record->needsPrepare != 0;
    bundle.section = &record->section;
    return true;
}
