/*
 * Keeps a project as one array in which a record's position is its identity, and passes every
 * write through SetObject. A write first reaches the undo history, then alters the slot, then
 * marks dependent results, protocols and the composer; a deletion does the marking before it gives
 * up the slot. PropagateChange walks a small dependency table from class to class, and members are
 * named there by ordinal, not by slot. The explorer, the current index and the outlines hold slot
 * numbers, so PurgePlaceholders has to correct them when slots disappear. Loading fills a second
 * store and swaps it in only on success.
 */
#include "CDataBase.h"

#include "CDBAusgabe.h"
#include "CDBExpDir.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"
#include "CDrawingBoard.h"
#include "CExplorerTree.h"

#include "analysis/Composer.h"
#include "geometry/StringTable.h"

#include <algorithm>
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

// PropagateChange uses the first row whose source matches and then returns, so a second row for
// the same source would have no effect. The rows must stay free of cycles, since the walk is
// recursive: a changed single cross-section reaches the bundles listing it, from each of them the
// load cases, and from those the combinations that list them.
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
    int nameFormat; // the text id of the proposed name, "TQ %d" and so on
};

// The position is significant: row k belongs to the folder in slot k + 1. GetFolderOf and
// MakeDefaultName both rely on it, so a new class needs its row and its folder at matching places.
constexpr StcUserClass kUserClasses[] = {
    {CID_DBEinzelquerschnitt, 2376}, {CID_DBQuerbuendel, 2377}, {CID_DBLastfall, 2378},
    {CID_DBLastkombi, 2379},         {CID_DBAusgabe, 2380},
};

constexpr int kProjectName = 2370;
constexpr int kFirstFolderName = 2371; // the names of folders 1 to 5 follow one another

constexpr int kRecordImage = 6; // explorer image of user records; 0 project, 1-5 folders

// The store as the undo history sees it while a step is taken back or forth.
class CStoreFollowUp final : public CUndoHistory::CFollowUp
{
public:
    explicit CStoreFollowUp(CDataBase& store) : m_store(store) {}
    // Sends an undone or redone record through the same marking as an ordinary write, so its
    // dependants do not keep results of the other state.
    void OnRecordChanged(int index, EChangeKind kind) override { m_store.PropagateChange(index, kind); }
    std::unique_ptr<CDBObject> MakePlaceholder() override { return std::make_unique<CDBDummy>(&m_store); }

private:
    CDataBase& m_store;
};

} // namespace

CDataBase::CDataBase()
{
    // Runs after the members are built, which matters because m_history works on m_records by
    // reference.
    New();
}

CDataBase::~CDataBase() = default;

void CDataBase::Clear()
{
    m_records.clear();
    m_history.Clear();
}

void CDataBase::New()
{
    Clear();
    // Detached before the appends below, so that InsertTreeItem and its relatives leave the old
    // tree alone. A caller that wants a tree for the new project has to call AttachExplorer again.
    m_explorer = nullptr;
    m_history.Reset(false);

    CDBProjekt project(this);
    project.SetName(GetText(kProjectName));
    AppendRecord(project);
    // Slots are given out by append order alone. The project must go first and the folders in
    // ascending kind, or folder kind and slot number would no longer agree.
    for (int kind = 1; kind <= FolderCount; ++kind) {
        CDBExpDir folder(this);
        folder.SetKind(kind);
        folder.SetName(GetText(kFirstFolderName + kind - 1));
        AppendRecord(folder);
    }
    // Each append has made its own record current, which leaves folder 5 selected at this point.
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
    return CUndoHistory::IsLive(m_records, index);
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

// Placeholders are not counted, so an ordinal can be smaller than the slots suggest: with records
// of the class in slots 6 and 8 and a placeholder in 7, slot 8 has ordinal 1. The record at the
// index itself is not counted either.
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
        // This loop visits the raw slots, so placeholders have to be excluded here by their class.
        if (!id.Intersects(CID_DBDummy) && id.Intersects(mask) && record->GetName() == name)
            return record.get();
    }
    return nullptr;
}

bool CDataBase::CanAppend() const
{
    return m_records.size() < static_cast<std::size_t>(kMaxSlots);
}

// With several classes in the mask the earliest row of kUserClasses decides. The answer 0 is also
// the project's slot, so callers must not take it for a folder.
int CDataBase::GetFolderOf(const CClassID& mask)
{
    for (int k = 0; k < FolderCount; ++k) {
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
    // The incoming text is overwritten here. Gaps are filled: with numbers 1 and 3 taken, the
    // result carries 2. Each try searches the whole array.
    for (int n = 1; n < kMaxSlots; ++n) {
        name = FormatText(kUserClasses[folder - 1].nameFormat, n);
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
    // The handles died with the deleted items. They are cleared before anything is inserted, so
    // that no record keeps one from the former tree.
    for (int i = 0; i < GetSlotCount(); ++i) {
        if (IsTreeObject(i))
            m_records[static_cast<std::size_t>(i)]->SetTreeItem(nullptr);
    }

    // The fixed head: the project as the root, the five folders under it.
    TreeItemHandle root = nullptr;
    // Needs the fixed head in slots 0 to 5, which are read unchecked. The root handle is still
    // null for the project, which puts it at the top; afterwards it is the parent of the folders.
    // The slot number doubles as the image number.
    for (int i = ProjectIndex; i <= FolderCount; ++i) {
        CDBObject& record = *m_records[static_cast<std::size_t>(i)];
        TreeItemHandle item = m_explorer->InsertItem(root, i);
        m_explorer->SetItemText(item, record.GetName());
        m_explorer->SetItemImage(item, i, i);
        record.SetTreeItem(item);
        if (i == ProjectIndex)
            root = item;
    }
    for (int i = FirstUserIndex; i < GetSlotCount(); ++i)
        InsertTreeItem(i, false);

    if (IsTreeObject(m_current))
        m_explorer->SelectItem(m_records[static_cast<std::size_t>(m_current)]->GetTreeItem());
    m_explorer->SetRedraw(true);
    m_explorer->UpdateWindow();
}

bool CDataBase::InsertTreeItem(int index, bool select)
{
    if (!m_explorer || index < FirstUserIndex || !IsTreeObject(index))
        return false;
    CDBObject& record = *m_records[static_cast<std::size_t>(index)];
    const int folder = GetFolderOf(record.GetClassID());
    // The folder's own item must exist already, as its handle is the parent. The slot index goes
    // along as the item's data, which PurgePlaceholders reads and lowers later.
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

// The handle in the record is left as it was, so the record should not be used with the tree
// afterwards; SetObject replaces it by a placeholder right after this call.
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
    MarkComposer();
}

void CDataBase::BeginChange()
{
    m_history.BeginChange();
}

void CDataBase::EndChange()
{
    m_history.EndChange();
}

bool CDataBase::CommitObject(int index, const CDBObject* record)
{
    BeginChange();
    // A refused write still runs on to EndChange, so the bracket is closed in either case.
    const bool written = SetObject(index, record);
    EndChange();
    return written;
}

bool CDataBase::UndoRedo(EUndoRedo which)
{
    CStoreFollowUp followUp(*this);
    return m_history.UndoRedo(which, m_current, followUp);
}

bool CDataBase::SetObject(int index, const CDBObject* record)
{
    // An index beyond the end appends just as -1 does, and the record lands in the next slot, not
    // at the index given: with 9 slots, index 20 fills slot 9.
    if (index < 0 || index >= GetSlotCount()) {
        if (!record || !CanAppend())
            return false;
        return AppendRecord(*record);
    }

    CDBObject* stored = GetObjectAt(index);
    if (!stored || (record && !(record->GetClassID() == stored->GetClassID())))
        return false;
    // Placed after the checks, so a refused write leaves no trace in the history, and before the
    // change, while the slot still has its old content. The stamp is read only after this call, so
    // the value it leaves there is the one carried on.
    m_history.PrepareWrite(index, m_current);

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
        // Follows the copy, so that the marking applies to the new content.
        PropagateChange(index, ChangeModified);
        UpdateTreeItemText(index);
        return true;
    }

    // The record has to stay in its slot for these three calls: each looks it up by index and
    // would do nothing for a placeholder, and the ordinals must still count it.
    PropagateChange(index, ChangeDeleted);
    UpdateOutputProtocols(index, ChangeDeleted);
    DeleteTreeItem(index);
    // Taken now because the assignment to the slot below destroys the record that stored points
    // to.
    const int folder = GetFolderOf(stored->GetClassID());
    auto placeholder = std::make_unique<CDBDummy>(this);
    placeholder->SetStamp(stored->GetStamp());
    m_records[static_cast<std::size_t>(index)] = std::move(placeholder);
    if (m_current == index)
        m_current = SelectionAfterDelete(index, folder);
    return true;
}

// With records of the folder in slots 7, 9 and 12, deleting 9 selects 12, and deleting 12 after
// that selects 7. The backward search can stop at the folder's slot because user records lie above
// it.
int CDataBase::SelectionAfterDelete(int index, int folder) const
{
    // The explorer lists a folder's records in array order.
    const auto inFolder = [this, folder](int i) {
        return IsTreeObject(i) && GetFolderOf(GetObjectAt(i)->GetClassID()) == folder;
    };
    for (int i = index + 1; i < GetSlotCount(); ++i) {
        if (inFolder(i))
            return i;
    }
    for (int i = index - 1; i > folder; --i) {
        if (inFolder(i))
            return i;
    }
    return IsTreeObject(folder) ? folder : -1;
}

bool CDataBase::AppendRecord(const CDBObject& record)
{
    // Cloned before the history is told, so a failed clone leaves both history and array
    // untouched.
    std::unique_ptr<CDBObject> clone = record.Clone();
    if (!clone)
        return false;
    m_history.PrepareWrite(-1, m_current);
    // The clone may carry the owner, tree item and undo stamp of the record it was made from; none
    // of these applies to the new slot.
    clone->SetOwner(this);
    clone->SetTreeItem(nullptr);
    clone->SetStamp(-1);
    m_records.push_back(std::move(clone));

    // The record must be in the array before the calls below, since they find it by its index.
    const int index = GetSlotCount() - 1;
    InsertTreeItem(index, true);
    PropagateChange(index, ChangeAdded);
    UpdateOutputProtocols(index, ChangeAdded);
    SetCurrentIndex(index);
    return true;
}

void CDataBase::MarkComposer()
{
    if (m_composer)
        m_composer->SetModified(true);
}

void CDataBase::PropagateChange(int index, EChangeKind kind)
{
    MarkComposer();
    CDBObject* record = GetObjectAt(index);
    // The composer is marked even when the record is gone or MarkChanged answers false; that
    // answer ends the walk along this branch, and dependants are not visited.
    if (!record || !record->MarkChanged())
        return;

    for (const auto& dependency : kDependencies) {
        if (!record->GetClassID().Intersects(dependency.source))
            continue;
        // A record that comes or goes moves the later members of its class by one ordinal, so
        // the records that list any of them are reached as well.
        const int ordinal = GetOrdinal(index, dependency.source);
        std::vector<int> members;
        // For an added or deleted record the range runs to the last ordinal of the class. If the
        // second of four cross-sections is deleted, ordinals 1 to 3 are tested, because those
        // behind it are about to move down; a modified one is tested for ordinal 1 alone. This
        // count relies on the deleted record still being in its slot.
        const int lastOrdinal = kind != ChangeModified ? CollectIndices(members, dependency.source) - 1 : ordinal;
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
        // The outline is edited in a copy and written back through SetObject, so the change enters
        // the undo history together with the write that caused it. Writing back alters slots in
        // place and does not grow the array, so record stays valid through the loop. A newly added
        // protocol is in the list too and is told of itself.
        CDBAusgabe copy(*protocol);
        if (kind == ChangeAdded)
            copy.OnObjectAdded(*record, index);
        else
            copy.OnObjectDeleted(*record, index);
        SetObject(p, &copy);
    }
}

// Like the other three project values below, gives zero when slot 0 holds no project record, as in
// a store just cleared.
double CDataBase::GetShearModulus() const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(GetObjectAt(ProjectIndex));
    return project ? project->G : 0.0;
}

double CDataBase::GetElasticModulus() const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(GetObjectAt(ProjectIndex));
    return project ? project->E : 0.0;
}

double CDataBase::GetUnitWeight() const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(GetObjectAt(ProjectIndex));
    return project ? project->unitWeight : 0.0;
}

int CDataBase::GetMinimumDivision() const
{
    const auto* project = dynamic_cast<const CDBProjekt*>(GetObjectAt(ProjectIndex));
    return project ? project->minDivision : 0;
}

// The bundles come in array order, so a position in the result equals the bundle's ordinal.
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
    // Borrowed, not copied: the pointer holds only as long as the record exists, and deleting the
    // bundle or loading another project ends it. The output is left untouched when the index names
    // no bundle.
    bundle.section = &record->section;
    return true;
}

bool CDataBase::Save(const std::filesystem::path& path)
{
    return CProjectFile::Save(*this, m_board, path);
}

void CDataBase::PurgePlaceholders()
{
    bool removed = false;
    // Runs from the end, so an erase moves only slots already visited. With placeholders in 7 and
    // 9, a record in slot 10 goes to 9 and then to 8, and each pass lowers the stored indices by
    // one to match. Member lists need no correction, because ordinals do not count placeholders.
    for (int i = GetSlotCount() - 1; i >= 0; --i) {
        if (IsValidIndex(i))
            continue;
        if (m_explorer) {
            for (const auto& record : m_records) {
                if (record->GetClassID().Intersects(CID_DBDummy) || !record->GetTreeItem())
                    continue;
                const int data = m_explorer->GetItemData(record->GetTreeItem());
                if (static_cast<unsigned>(data) > static_cast<unsigned>(i))
                    m_explorer->SetItemData(record->GetTreeItem(), data - 1);
            }
        }
        for (const auto& record : m_records) {
            auto* protocol = dynamic_cast<CDBAusgabe*>(record.get());
            if (!protocol)
                continue;
            for (CPrintDocPoint& entry : protocol->Outline) {
                if (entry.Group != 0 && entry.Key > i)
                    --entry.Key;
            }
        }
        m_records.erase(m_records.begin() + i);
        if (m_current == i)
            m_current = -1;
        else if (m_current > i)
            --m_current;
        removed = true;
    }
    if (removed && m_mainWindow)
        m_mainWindow->CalculateAll(false);
    // Slot numbers known to the history may no longer fit the array, so its steps are dropped even
    // when nothing was removed. Undo is enabled from here on, whatever it was before.
    ResetUndo(true);
}

bool CDataBase::Load(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    return CProjectFile::ReadFile(path, bytes) && LoadFromBytes(bytes, path.string());
}

bool CDataBase::LoadFromBytes(std::span<const std::uint8_t> bytes, const std::string& path)
{
    CDataBase fresh;
    // The constructor has already put in the empty project; the reader needs an array without it.
    fresh.Clear();
    std::int32_t current = -1;
    StcDrawingBoardBlock board;
    if (!CProjectFile::Read(bytes, path, fresh, current, board))
        return false;

    // Nothing of this store is altered before this point, which is what keeps the open project on
    // failure. The old records move into fresh and are destroyed with it on return.
    m_records.swap(fresh.m_records);
    for (const auto& record : m_records) {
        // The records still name the local store as owner, and that store ends with this function.
        record->SetOwner(this);
        record->SetTreeItem(nullptr);
    }
    // Old steps belong to the records just swapped out; whether undo is enabled stays as it was.
    m_history.Reset(m_history.IsEnabled());
    // Checked against the new records, so it must follow the swap, and an index from the file that
    // names no tree record becomes -1. It also precedes AttachExplorer, which selects the current
    // record's item.
    SetCurrentIndex(current);
    if (m_board)
        m_board->ApplyViews(board);
    MarkComposer();
    if (m_explorer)
        AttachExplorer(m_explorer);
    return true;
}
