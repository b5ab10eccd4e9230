#pragma once
// The record store: the whole project as one flat array of records. Index 0 is the project,
// 1 to 5 are the explorer folders, user records follow in creation order; a deleted record
// leaves a placeholder so that indices stay valid until the next save.
//
// Records are changed only through SetObject, one change bracket per user action:
//   copy the stored record, edit the copy, and when it DiffersContent:
//   BeginChange(); SetObject(index, &copy) to replace, SetObject(index, nullptr) to delete,
//   SetObject(-1, &copy) to append; EndChange().
// The store never takes over the record it is given; it copies or clones it.

#include "CDBObject.h"

#include "analysis/ProjectContext.h"

#include <array>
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
struct StcDrawingBoardBlock;

// One undo or redo step: its saved copies are entries first to first + count - 1 of the stack's
// copies; the store's slot count and current index when the step began.
struct StcUndoStep
{
    int first = 0;
    int count = 0;
    int recordCount = 0;
    int current = 0;
};

// One stack of undo or redo steps with the record copies they own. A copy's stamp holds the
// index of the slot it came from.
class CUndoStruct
{
public:
    static constexpr int MaxSteps = 10;

    CUndoStruct() : steps(MaxSteps) {}
    virtual ~CUndoStruct() = default;

    // Deletes every saved copy; the steps keep their values.
    void Clear();
    // Deletes the copies first to first + count - 1 and removes their entries.
    void DeleteCopies(int first, int count);

    std::vector<StcUndoStep> steps;
    std::vector<std::unique_ptr<CDBObject>> copies; // an entry is empty once moved back
};

// The main window as the store needs it: the recalculation of all records with the refresh
// of all tables, after a save removed placeholders.
class CMainWindowLink
{
public:
    virtual ~CMainWindowLink() = default;
    virtual void CalculateAll(bool force) = 0;
};

// The 44-byte head of a file: text, type code, kind, format version.
struct StcFileHeader
{
    std::array<char, 32> text{};
    std::uint32_t typeCode = 0;
    std::uint32_t kind = 0;
    std::uint32_t version = 0;
};

class CDataBase final : public CProjectContext
{
public:
    // What happened to the record at an index, for the follow-up of a write.
    enum EChangeKind { ChangeAdded = 0, ChangeDeleted = 1, ChangeModified = 2 };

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
    // each class in array order; a failing record does not stop the others.
    void CalculateAll(bool force);

    // Change brackets and undo. While undo is disabled (after construction and New, until
    // ResetUndo(true)) brackets do nothing and writes are not recorded.
    void BeginChange();
    // Counts a change when a write happened inside the bracket.
    void EndChange();
    // 0 undo, 1 redo: gives the store the state before the top step of that stack, marking
    // every restored record and its dependants as changed. False while undo is disabled,
    // inside a bracket or with an empty stack. The caller rebuilds the explorer tree.
    bool UndoRedo(int which);
    // The number of steps available to undo (0) or redo (1); 0 while disabled.
    int CanUndoRedo(int which) const;
    void ResetUndo(bool enable);
    bool HasChanges() const { return m_changeCount > 0; }
    int GetChangeCount() const { return m_changeCount; }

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
    static bool GetFileHeader(int kind, StcFileHeader& header);
    // 0 accepted, 1 no such kind, 2 shorter than a head, 3 other type code, 4 other kind,
    // 5 a newer format version. The head read is left in header.
    static int CheckFileHeader(CBinaryReader& file, int kind, StcFileHeader& header);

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
    bool AppendRecord(const CDBObject& record);
    // Reads a project file into this empty store with every check; shows the message of a
    // refused file. The current index and the board's block are handed back as read.
    bool ReadProject(std::span<const std::uint8_t> bytes, const std::string& path, std::int32_t& current,
                     StcDrawingBoardBlock& board);
    // The record the explorer selects when the current record at index, in folder, is deleted:
    // the next record of the folder, else the previous one, else the folder itself.
    int SelectionAfterDelete(int index, int folder) const;
    // Where a write meets the undo recording: called once before the slot at index changes
    // (-1 before an append).
    void PrepareWrite(int index);
    // Opens a step on a stack; the 11th drops the oldest.
    void PushUndoStep(CUndoStruct& stack, int& top);
    // Moves the record out of slot index into the top step of the stack.
    void MoveToStep(CUndoStruct& stack, int top, int index);

    std::vector<std::unique_ptr<CDBObject>> m_records;
    int m_current = -1;
    CExplorerTree* m_explorer = nullptr;
    CComposer* m_composer = nullptr;
    CDrawingBoard* m_board = nullptr;
    CMainWindowLink* m_mainWindow = nullptr;
    bool m_undoEnabled = false;
    int m_changeCount = 0;
    int m_undoTop = -1;
    int m_redoTop = -1;
    bool m_bracketOpen = false;
    bool m_stepPending = false;
    CUndoStruct m_undo;
    CUndoStruct m_redo;
};
