#pragma once
// The undo history of the record store, CUndoHistory, over its undo and redo stacks, each a
// CUndoStruct. A change bracket becomes one step: the first write to a slot saves a copy of the
// record there (its stamp then holds the step, so later writes in the same bracket save
// nothing), records appended inside the step are not saved (taking the step back truncates
// them). Taking a step back moves the records it replaces onto the other stack, so that it can
// be taken forth again. Each stack keeps at most ten steps; the eleventh drops the oldest.

#include "CDBObject.h"

#include <memory>
#include <vector>

// The two stacks; the numbers are the ones the store has always been called with.
enum class EUndoRedo : int { Undo = 0, Redo = 1 };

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

// Both stacks over the store's slots, with the change brackets and the change count. While the
// history is disabled, brackets do nothing and writes are not recorded.
class CUndoHistory
{
public:
    using CRecords = std::vector<std::unique_ptr<CDBObject>>;

    // What the store does while a step is taken back or forth.
    class CFollowUp
    {
    public:
        virtual ~CFollowUp() = default;
        // A record left its slot (told while it is still there) or came back into it.
        virtual void OnRecordChanged(int index, EChangeKind kind) = 0;
        // A placeholder for a slot that a step fills beyond the store's end.
        virtual std::unique_ptr<CDBObject> MakePlaceholder() = 0;
    };

    explicit CUndoHistory(CRecords& records) : m_records(records) {}
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // Whether slot index of the records exists and holds a record, not a placeholder.
    static bool IsLive(const CRecords& records, int index);

    bool IsEnabled() const { return m_enabled; }
    // Empties both stacks and the change count and clears every record's stamp.
    void Reset(bool enable);
    // Deletes the saved copies of both stacks.
    void Clear();

    void BeginChange();
    // Counts a change when a write happened inside the bracket.
    void EndChange();
    // Called once before the slot at index changes (-1 before an append); current is the
    // store's current index, kept with a step that opens here.
    void PrepareWrite(int index, int current);
    // Gives the slots the state before the top step of that stack and current its index then.
    // False while disabled, inside a bracket or with an empty stack.
    bool UndoRedo(EUndoRedo which, int& current, CFollowUp& followUp);
    // The number of steps available on that stack; 0 while disabled.
    int CanUndoRedo(EUndoRedo which) const;
    int GetChangeCount() const { return m_changeCount; }

private:
    // Opens a step on a stack; the 11th drops the oldest.
    void PushStep(CUndoStruct& stack, int& top, int current);
    // Moves the record out of slot index into the top step of the stack.
    void MoveToStep(CUndoStruct& stack, int top, int index);
    int GetSlotCount() const { return static_cast<int>(m_records.size()); }

    CRecords& m_records;
    bool m_enabled = false;
    int m_changeCount = 0;
    int m_undoTop = -1;
    int m_redoTop = -1;
    bool m_bracketOpen = false;
    bool m_stepPending = false;
    CUndoStruct m_undo;
    CUndoStruct m_redo;
};
