#pragma once
// The record store: the whole project as one flat array of records. Index 0 is the project,
// 1 to 5 are the explorer folders, user records follow in creation order; a deleted record
// leaves a placeholder so that indices stay valid until the next save.
//
// Records are changed only through SetObject, one change bracket per user action:
//   copy the stored record, edit the copy, and when it DiffersContent:
//   BeginChange(); SetObject(index, &copy) to replace, SetObject(index, nullptr) to delete,
//   SetObject(-1, &copy) to append; EndChange(). CommitObject is such a bracket around one
//   SetObject.
// The store never takes over the record it is given; it copies or clones it.

#include "CDBObject.h"
#include "CProjectFile.h"
#include "CUndoHistory.h"

#include "analysis/ProjectContext.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CBinaryReader;
class CComposer;
class CDrawingBoard;
class CExplorerTree;

// The main window as the store needs it: the recalculation of all records with the refresh
// of all tables, after a save removed placeholders.
class CMainWindowLink
{
public:
    virtual ~CMainWindowLink() = default;
    virtual void CalculateAll(bool force) = 0;
};

// The store keeps the records, their indices and classes, propagates changes to dependants and
// protocols, and keeps the explorer in step; the undo history (CUndoHistory.h) and the project
// file (CProjectFile.h) do their work behind it.
class CDataBase final : public CProjectContext
{
public:
    // The fixed head of every project: the project record, then the folders of kinds 1 to 5;
    // user records follow.
    static constexpr int ProjectIndex = 0;
    static constexpr int FolderCount = 5;
    static constexpr int FirstUserIndex = FolderCount + 1;

    // Holds the empty project from the start.
    CDataBase();
    ~CDataBase() override;
    CDataBase(const CDataBase&) = delete;
    CDataBase& operator=(const CDataBase&) = delete;

    // Deletes every record; the current index is left to the caller.
    void Clear();
    // The empty project: the project record "Projekt" and the five folders; folder 1 current.
    void New();

    // The page composer that every write marks for recomposition; none by default.
    void SetComposer(CComposer* composer) { m_composer = composer; }
    // The drawing board whose block the project file holds; none by default (a file is then
    // saved with the block of a new board, and a loaded block is read and checked only).
    void SetDrawingBoard(CDrawingBoard* board) { m_board = board; }
    // The main window; none until the application has one.
    void SetMainWindow(CMainWindowLink* window) { m_mainWindow = window; }

    int GetSlotCount() const { return static_cast<int>(m_records.size()); }
    // The record at a valid index; nullptr for a placeholder or an index out of range.
    CDBObject* GetObjectAt(int index);
    const CDBObject* GetObjectAt(int index) const;
    int GetCurrentIndex() const { return m_current; }
    CDBObject* GetCurrentObject() { return GetObjectAt(m_current); }
    // Takes the index when it names a tree record, else -1.
    void SetCurrentIndex(int index);
    bool IsValidIndex(int index) const;
    // A valid record of the project, a folder, or classes 3 to 7 (pictures are not in the tree).
    bool IsTreeObject(int index) const;

    // Empties indices and appends the index of every valid record of the mask's classes, in
    // array order; returns the count.
    int CollectIndices(std::vector<int>& indices, const CClassID& mask) const;
    // The number of valid records of the mask's classes below the index.
    int GetOrdinal(int index, const CClassID& mask) const;
    // The first valid record of the mask's classes whose name equals the text exactly.
    CDBObject* FindByName(const std::string& name, const CClassID& mask) const;
    bool CanAppend() const;
    // The folder index of the first class of bits 3 to 7 in the mask; 0 for none.
    static int GetFolderOf(const CClassID& mask);
    // Fills name with "TQ n", "QB n", "LF n", "LK n" or "AP n" by the mask's first class of
    // bits 3 to 7, with the smallest n from 1 not taken within that class.
    bool MakeDefaultName(std::string& name, const CClassID& mask) const;

    // Builds the explorer's tree from the store and keeps the link; nullptr only detaches.
    void AttachExplorer(CExplorerTree* explorer);
    bool InsertTreeItem(int index, bool select);
    bool UpdateTreeItemText(int index);
    bool DeleteTreeItem(int index);

    // Calculates single cross-sections, bundles, load cases and combinations, in that order,
    // each class in array order; a failing record does not stop the others. Marks the
    // composer: the protocols show the results.
    void CalculateAll(bool force);

    // Change brackets and undo. While undo is disabled (after construction and New, until
    // ResetUndo(true)) brackets do nothing and writes are not recorded.
    void BeginChange();
    // Counts a change when a write happened inside the bracket.
    void EndChange();
    // SetObject(index, record) in a change bracket of its own; its answer.
    bool CommitObject(int index, const CDBObject* record);
    // Gives the store the state before the top step of the undo or redo stack, marking every
    // restored record and its dependants as changed. False while undo is disabled, inside a
    // bracket or with an empty stack. The caller rebuilds the explorer tree.
    bool UndoRedo(EUndoRedo which);
    // The number of steps available to undo or redo; 0 while disabled.
    int CanUndoRedo(EUndoRedo which) const { return m_history.CanUndoRedo(which); }
    void ResetUndo(bool enable) { m_history.Reset(enable); }
    bool HasChanges() const { return m_history.GetChangeCount() > 0; }
    int GetChangeCount() const { return m_history.GetChangeCount(); }

    // The project file. Messages: 2005 when it cannot be written (the old file stays); 2006
    // unreadable, 2002 not a project file or damaged, 2003 a newer format, and the fixed
    // unknown-record text. A failed load leaves the open project as it was.
    bool Save(const std::filesystem::path& path);
    bool Load(const std::filesystem::path& path);
    // The project file from bytes in memory (path only names the file in messages).
    bool LoadFromBytes(std::span<const std::uint8_t> bytes, const std::string& path);
    // Removes the placeholders, lowering every index held in outlines, the explorer and the
    // current index; ends the undo history.
    void PurgePlaceholders();
    // The head of kind 0 (project) or 1; false for another kind.
    static bool GetFileHeader(int kind, StcFileHeader& header) { return CProjectFile::GetFileHeader(kind, header); }
    // 0 accepted, 1 no such kind, 2 shorter than a head, 3 other type code, 4 other kind,
    // 5 a newer format version. The head read is left in header.
    static int CheckFileHeader(CBinaryReader& file, int kind, StcFileHeader& header)
    {
        return CProjectFile::CheckFileHeader(file, kind, header);
    }

    // The one write path (see above). Refused (false): an append the store cannot take or
    // a record that cannot be cloned; a write into a placeholder's slot; a record of another
    // class than the one stored at the index.
    bool SetObject(int index, const CDBObject* record);
    // Marks the composer and the results of the record and of everything depending on it. A
    // record that comes or goes moves the ordinals of the later records of its class, so the
    // records listing any of those are reached too.
    void PropagateChange(int index, EChangeKind kind);
    // Keeps every output protocol's outline in step with an added or deleted record.
    void UpdateOutputProtocols(int index, EChangeKind kind);

    // The project record's data and the bundles, as the analysis reads them.
    double GetShearModulus() const override;
    double GetElasticModulus() const override;
    double GetUnitWeight() const override;
    int GetMinimumDivision() const override;
    std::vector<StcBundleData> CollectBundles() const override;
    bool GetBundleAt(int index, StcBundleData& bundle) const override;

private:
    // The reader fills a fresh store's slots directly.
    friend class CProjectFile;

    bool AppendRecord(const CDBObject& record);
    // Tells the composer that the protocols must be composed again.
    void MarkComposer();
    // The record the explorer selects when the current record at index, in folder, is deleted:
    // the next record of the folder, else the previous one, else the folder itself.
    int SelectionAfterDelete(int index, int folder) const;

    std::vector<std::unique_ptr<CDBObject>> m_records;
    int m_current = -1;
    CExplorerTree* m_explorer = nullptr;
    CComposer* m_composer = nullptr;
    CDrawingBoard* m_board = nullptr;
    CMainWindowLink* m_mainWindow = nullptr;
    CUndoHistory m_history{m_records};
};
