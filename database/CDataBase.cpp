#include "CDataBase.h"

#include "AtomicFile.h"
#include "CDBAusgabe.h"
#include "CDBExpDir.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"
#include "CDrawingBoard.h"
#include "CExplorerTree.h"
#include "RecordFactory.h"

#include "analysis/Composer.h"
#include "geometry/BinaryFile.h"
#include "geometry/Messages.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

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

constexpr std::uint32_t kFormatVersion = 2;
constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kMinRecordSize = 8 + 5 + 5; // class mask, empty name and description

enum : int
{
    MsgNoProjectFile = 2002,
    MsgNewerFormat = 2003,
    MsgCannotWrite = 2005,
    MsgCannotRead = 2006,
    MsgOutOfMemory = 2018,
};

// The number of class bits set in a mask.
int CountClassBits(const CClassID& mask)
{
    int bits = 0;
    for (int b = 0; b < 64; ++b)
        bits += mask.Intersects(CClassID(b)) ? 1 : 0;
    return bits;
}

} // namespace

void CUndoStruct::Clear()
{
    copies.clear();
}

void CUndoStruct::DeleteCopies(int first, int count)
{
    const auto size = static_cast<int>(copies.size());
    const int begin = std::clamp(first, 0, size);
    const int end = std::clamp(first + count, begin, size);
    copies.erase(copies.begin() + begin, copies.begin() + end);
}

CDataBase::CDataBase()
{
    New();
}

CDataBase::~CDataBase() = default;

void CDataBase::Clear()
{
    m_records.clear();
    m_undo.Clear();
    m_redo.Clear();
}

void CDataBase::New()
{
    Clear();
    m_explorer = nullptr;
    m_changeCount = 0;
    m_undoEnabled = false;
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
    if (!m_undoEnabled)
        return;
    m_bracketOpen = true;
    m_stepPending = true;
}

void CDataBase::EndChange()
{
    if (!m_undoEnabled)
        return;
    m_bracketOpen = false;
    if (m_undoTop < 0 || m_stepPending)
        return;
    ++m_changeCount;
    const StcUndoStep& step = m_undo.steps[static_cast<std::size_t>(m_undoTop)];
    for (int k = step.first; k < step.first + step.count; ++k) {
        const int home = m_undo.copies[static_cast<std::size_t>(k)]->GetStamp();
        if (home >= 0 && home < GetSlotCount())
            m_records[static_cast<std::size_t>(home)]->SetStamp(-1);
    }
}

void CDataBase::PushUndoStep(CUndoStruct& stack, int& top)
{
    ++top;
    if (top == CUndoStruct::MaxSteps) {
        // Drop the oldest step; the others move down and keep their copies in order.
        stack.DeleteCopies(stack.steps[0].first, stack.steps[0].count);
        for (int k = 1; k < CUndoStruct::MaxSteps; ++k)
            stack.steps[static_cast<std::size_t>(k - 1)] = stack.steps[static_cast<std::size_t>(k)];
        stack.steps[0].first = 0;
        for (int k = 1; k < CUndoStruct::MaxSteps - 1; ++k) {
            const StcUndoStep& below = stack.steps[static_cast<std::size_t>(k - 1)];
            stack.steps[static_cast<std::size_t>(k)].first = below.first + below.count;
        }
        top = CUndoStruct::MaxSteps - 1;
    }
    // The new step's copies follow those of the step below; entries beyond belonged to steps
    // taken back already.
    int first = 0;
    if (top > 0) {
        const StcUndoStep& below = stack.steps[static_cast<std::size_t>(top - 1)];
        first = below.first + below.count;
    }
    stack.copies.resize(static_cast<std::size_t>(first));
    stack.steps[static_cast<std::size_t>(top)] = {first, 0, GetSlotCount(), m_current};
}

void CDataBase::MoveToStep(CUndoStruct& stack, int top, int index)
{
    std::unique_ptr<CDBObject> record = std::move(m_records[static_cast<std::size_t>(index)]);
    record->SetStamp(index);
    stack.copies.push_back(std::move(record));
    ++stack.steps[static_cast<std::size_t>(top)].count;
}

void CDataBase::PrepareWrite(int index)
{
    if (!m_bracketOpen)
        return;
    // The first write of a bracket opens its undo step and ends what could be redone.
    if (m_stepPending) {
        PushUndoStep(m_undo, m_undoTop);
        m_redo.Clear();
        m_redoTop = -1;
        m_stepPending = false;
    }
    StcUndoStep& step = m_undo.steps[static_cast<std::size_t>(m_undoTop)];
    // Records appended inside the step are not saved: taking the step back truncates them.
    if (index < 0 || index >= step.recordCount)
        return;
    CDBObject& record = *m_records[static_cast<std::size_t>(index)];
    if (record.GetStamp() != m_undoTop) {
        std::unique_ptr<CDBObject> copy = record.Clone();
        if (copy) {
            copy->SetStamp(index);
            m_undo.copies.push_back(std::move(copy));
            ++step.count;
        }
    }
    record.SetStamp(m_undoTop);
}

bool CDataBase::UndoRedo(int which)
{
    if (!m_undoEnabled || m_bracketOpen || (which != 0 && which != 1))
        return false;
    CUndoStruct& source = which == 0 ? m_undo : m_redo;
    int& sourceTop = which == 0 ? m_undoTop : m_redoTop;
    CUndoStruct& target = which == 0 ? m_redo : m_undo;
    int& targetTop = which == 0 ? m_redoTop : m_undoTop;
    if (sourceTop < 0)
        return false;

    m_changeCount += which == 0 ? -1 : 1;
    PushUndoStep(target, targetTop);
    const StcUndoStep step = source.steps[static_cast<std::size_t>(sourceTop)];

    // Slots that get their saved record back; inserted: the slot held no live record before.
    std::vector<std::pair<int, bool>> restored;
    for (int k = step.first; k < step.first + step.count; ++k) {
        std::unique_ptr<CDBObject> copy = std::move(source.copies[static_cast<std::size_t>(k)]);
        if (!copy)
            continue;
        const int home = copy->GetStamp();
        bool inserted = true;
        if (home < GetSlotCount()) {
            if (IsValidIndex(home)) {
                inserted = false;
                // A record that leaves for a placeholder is gone for its dependants.
                if (copy->GetClassID().Intersects(CID_DBDummy))
                    PropagateChange(home, ChangeDeleted);
            }
            MoveToStep(target, targetTop, home);
        } else {
            while (GetSlotCount() <= home)
                m_records.push_back(std::make_unique<CDBDummy>(this));
        }
        copy->SetStamp(-1);
        m_records[static_cast<std::size_t>(home)] = std::move(copy);
        restored.emplace_back(home, inserted);
    }
    // Records the step appended leave again.
    for (int j = GetSlotCount() - 1; j >= step.recordCount; --j) {
        if (IsValidIndex(j))
            PropagateChange(j, ChangeDeleted);
    }
    for (int j = step.recordCount; j < GetSlotCount(); ++j)
        MoveToStep(target, targetTop, j);
    m_records.resize(static_cast<std::size_t>(std::min(step.recordCount, GetSlotCount())));

    m_current = step.current;
    --sourceTop;
    source.copies.resize(static_cast<std::size_t>(step.first));

    // Nothing computed from the state taken back may stay valid.
    for (const auto& [home, inserted] : restored) {
        if (IsValidIndex(home))
            PropagateChange(home, inserted ? ChangeAdded : ChangeModified);
    }
    return true;
}

int CDataBase::CanUndoRedo(int which) const
{
    if (!m_undoEnabled)
        return 0;
    return (which == 0 ? m_undoTop : m_redoTop) + 1;
}

void CDataBase::ResetUndo(bool enable)
{
    m_undoEnabled = enable;
    m_changeCount = 0;
    m_undoTop = -1;
    m_redoTop = -1;
    m_bracketOpen = false;
    m_stepPending = false;
    m_undo.Clear();
    m_redo.Clear();
    for (const auto& record : m_records)
        record->SetStamp(-1);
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
    const int folder = GetFolderOf(stored->GetClassID());
    auto placeholder = std::make_unique<CDBDummy>(this);
    placeholder->SetStamp(stored->GetStamp());
    m_records[static_cast<std::size_t>(index)] = std::move(placeholder);
    if (m_current == index)
        m_current = SelectionAfterDelete(index, folder);
    return true;
}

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
        // A record that comes or goes moves the later members of its class by one ordinal, so
        // the records that list any of them are reached as well.
        const int ordinal = GetOrdinal(index, dependency.source);
        std::vector<int> members;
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

bool CDataBase::GetFileHeader(int kind, StcFileHeader& header)
{
    static constexpr const char* texts[2] = {"TAR-VEL PROJEKT V 1.00 DB", "TAR-VEL PROFILE V 1.00 DB"};
    static constexpr std::uint32_t typeCodes[2] = {8000, 8010};
    static constexpr std::uint32_t versions[2] = {kFormatVersion, 1};
    if (kind != 0 && kind != 1)
        return false;
    header = StcFileHeader();
    std::memcpy(header.text.data(), texts[kind], std::strlen(texts[kind]));
    header.typeCode = typeCodes[kind];
    header.kind = static_cast<std::uint32_t>(kind);
    header.version = versions[kind];
    return true;
}

int CDataBase::CheckFileHeader(CBinaryReader& file, int kind, StcFileHeader& header)
{
    if (!GetFileHeader(kind, header))
        return 1;
    const StcFileHeader expected = header;
    if (file.BytesLeft() < kHeaderSize)
        return 2;
    file.ReadBytes(header.text.data(), header.text.size());
    file.Read(header.typeCode);
    file.Read(header.kind);
    file.Read(header.version);
    if (header.typeCode != expected.typeCode)
        return 3;
    if (header.kind != expected.kind)
        return 4;
    if (header.version > expected.version)
        return 5;
    return 0;
}

bool CDataBase::Save(const std::filesystem::path& path)
{
    // The file holds the project as it stands after the placeholders are removed; the store
    // itself is purged only once the file is written, so that a failed save changes nothing.
    std::vector<int> placeholders;
    for (int i = 0; i < GetSlotCount(); ++i) {
        if (!IsValidIndex(i))
            placeholders.push_back(i);
    }
    const auto placeholdersBelow = [&placeholders](int index) {
        return static_cast<int>(std::lower_bound(placeholders.begin(), placeholders.end(), index) - placeholders.begin());
    };

    CBinaryWriter file;
    StcFileHeader header;
    GetFileHeader(0, header);
    file.WriteBytes(header.text.data(), header.text.size());
    file.Write(header.typeCode);
    file.Write(header.kind);
    file.Write(header.version);
    // Only an index that names a record of the tree can be made current again by the load.
    file.Write(static_cast<std::int32_t>(IsTreeObject(m_current) ? m_current - placeholdersBelow(m_current) : -1));
    if (m_board)
        m_board->SaveViews(file);
    else
        CDrawingBoard().SaveViews(file);
    file.Write(static_cast<std::uint32_t>(GetSlotCount() - static_cast<int>(placeholders.size())));
    for (int i = 0; i < GetSlotCount(); ++i) {
        const CDBObject* record = GetObjectAt(i);
        if (!record)
            continue;
        const auto* protocol = dynamic_cast<const CDBAusgabe*>(record);
        if (!protocol || placeholders.empty()) {
            record->Save(file);
            continue;
        }
        CDBAusgabe lowered(*protocol);
        for (CPrintDocPoint& entry : lowered.Outline) {
            if (entry.Group != 0)
                entry.Key -= placeholdersBelow(entry.Key);
        }
        lowered.Save(file);
    }

    if (!WriteFileAtomically(path, file.Bytes())) {
        Messages().ShowStop(FormatText(MsgCannotWrite, path.string()));
        return false;
    }
    PurgePlaceholders();
    return true;
}

void CDataBase::PurgePlaceholders()
{
    bool removed = false;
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
    ResetUndo(true);
}

bool CDataBase::Load(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        Messages().ShowStop(FormatText(MsgCannotRead, path.string()));
        return false;
    }
    return LoadFromBytes(bytes, path.string());
}

bool CDataBase::ReadProject(std::span<const std::uint8_t> bytes, const std::string& path, std::int32_t& current,
                            StcDrawingBoardBlock& board)
{
    CBinaryReader file(bytes);
    StcFileHeader header;
    const int check = CheckFileHeader(file, 0, header);
    if (check != 0) {
        Messages().ShowStop(FormatText(check == 5 ? MsgNewerFormat : MsgNoProjectFile, path));
        return false;
    }
    const std::uint32_t version = header.version;
    const auto damaged = [&path] {
        Messages().ShowStop(FormatText(MsgNoProjectFile, path));
        return false;
    };

    std::uint32_t count = 0;
    if (!file.Read(current) || !CDrawingBoard::ReadViews(file, version, board) || !file.Read(count) ||
        !file.CheckCount(count, kMinRecordSize))
        return damaged();

    constexpr CClassID loadable = CID_DBExpDir | CID_DBProjekt | CID_DBEinzelquerschnitt | CID_DBQuerbuendel |
                                  CID_DBLastfall | CID_DBLastkombi | CID_DBAusgabe | CID_DBImage;
    for (std::uint32_t k = 0; k < count; ++k) {
        CClassID mask;
        if (!mask.Load(file, version))
            return damaged();
        if (CountClassBits(mask) > 1)
            return damaged();
        if (!mask.Intersects(loadable)) {
            Messages().ShowStop(FixedText::UnknownRecord);
            return false;
        }
        std::unique_ptr<CDBObject> record = CreateRecord(mask, this);
        if (!record)
            return damaged();
        // A record's answer may be that of its recalculation, which has shown its own message
        // and leaves it not calculated; only the reader tells whether the bytes were sound.
        record->Load(file, version);
        if (file.Failed())
            return damaged();
        m_records.push_back(std::move(record));
    }

    // The fixed head: the project, then the folders of kinds 1 to 5.
    if (GetSlotCount() < 6 || !dynamic_cast<const CDBProjekt*>(GetObjectAt(0)))
        return damaged();
    for (int k = 1; k <= 5; ++k) {
        const auto* folder = dynamic_cast<const CDBExpDir*>(GetObjectAt(k));
        if (!folder || folder->GetKind() != k)
            return damaged();
    }
    // Outline entries of records name slots of this file.
    for (const auto& record : m_records) {
        const auto* protocol = dynamic_cast<const CDBAusgabe*>(record.get());
        if (!protocol)
            continue;
        for (const CPrintDocPoint& entry : protocol->Outline) {
            if (entry.Group != 0 && (entry.Key < 0 || entry.Key >= GetSlotCount()))
                return damaged();
        }
    }
    return true;
}

bool CDataBase::LoadFromBytes(std::span<const std::uint8_t> bytes, const std::string& path)
{
    // The file is read and calculated in a store of its own, so that records that calculate
    // see the project being read, and nothing that goes wrong on the way, running out of memory
    // included, can touch the open project.
    CDataBase fresh;
    fresh.Clear();
    std::int32_t current = -1;
    StcDrawingBoardBlock board;
    try {
        if (!fresh.ReadProject(bytes, path, current, board))
            return false;
        fresh.CalculateAll(false);
    } catch (const std::bad_alloc&) {
        Messages().ShowStop(GetText(MsgOutOfMemory));
        return false;
    } catch (...) {
        Messages().ShowStop(FormatText(MsgNoProjectFile, path));
        return false;
    }

    m_records.swap(fresh.m_records);
    for (const auto& record : m_records) {
        record->SetOwner(this);
        record->SetTreeItem(nullptr);
    }
    ResetUndo(m_undoEnabled);
    SetCurrentIndex(current);
    if (m_board)
        m_board->ApplyViews(board);
    if (m_composer)
        m_composer->SetModified(true);
    m_changeCount = 0;
    if (m_explorer)
        AttachExplorer(m_explorer);
    return true;
}
