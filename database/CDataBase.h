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

#include <memory>
#include <string>
#include <vector>

class CComposer;
class CExplorerTree;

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

    void BeginChange();
    void EndChange();
    // The one write path (see above). Refused (false): an append the store cannot take or
    // a record that cannot be cloned; a write into a placeholder's slot; a record of another
    // class than the one stored at the index.
    bool SetObject(int index, const CDBObject* record);
    // Marks the composer and the results of the record and of everything depending on it.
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
    // Where a write meets the undo recording: called once before the slot at index changes
    // (-1 before an append).
    void PrepareWrite(int index);

    std::vector<std::unique_ptr<CDBObject>> m_records;
    int m_current = -1;
    CExplorerTree* m_explorer = nullptr;
    CComposer* m_composer = nullptr;
    bool m_bracketOpen = false;
    bool m_stepPending = false;
};
