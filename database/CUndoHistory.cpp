/*
 * Keeps bounded undo and redo stacks of saved records. A caller opens a bracket, announces each
 * write through PrepareWrite before making it, and closes the bracket. UndoRedo puts the saved
 * records back into their slots and moves the replaced ones to the opposite stack. A stamp has two
 * meanings: on a record in the store it is the index of the step that already saved it, or -1; on
 * a saved copy it is the slot the copy belongs to.
 */
#include "CUndoHistory.h"

#include <algorithm>
#include <utility>

void CUndoStruct::Clear()
{
    copies.clear();
}

void CUndoStruct::DeleteCopies(int first, int count)
{
    const auto size = static_cast<int>(copies.size());
    // Clamping keeps the range inside the vector: of 5 copies, first 3 and count 4 removes just
    // copies 3 and 4.
    const int begin = std::clamp(first, 0, size);
    const int end = std::clamp(first + count, begin, size);
    copies.erase(copies.begin() + begin, copies.begin() + end);
}

void CUndoHistory::Reset(bool enable)
{
    m_enabled = enable;
    m_changeCount = 0;
    m_undoTop = -1;
    m_redoTop = -1;
    m_bracketOpen = false;
    m_stepPending = false;
    Clear();
    // A stamp left from a dropped step could equal the index of a new one, and PrepareWrite would
    // then skip the copy.
    for (const auto& record : m_records)
        record->SetStamp(-1);
}

void CUndoHistory::Clear()
{
    m_undo.Clear();
    m_redo.Clear();
}

void CUndoHistory::BeginChange()
{
    if (!m_enabled)
        return;
    // Only marks a step as due, so a bracket without a write leaves both stacks alone. Brackets do
    // not nest: a second call makes the next write open another step.
    m_bracketOpen = true;
    m_stepPending = true;
}

void CUndoHistory::EndChange()
{
    if (!m_enabled)
        return;
    m_bracketOpen = false;
    if (m_undoTop < 0 || m_stepPending)
        return;
    ++m_changeCount;
    const StcUndoStep& step = m_undo.steps[static_cast<std::size_t>(m_undoTop)];
    // Clears the stamps of the records this step saved. Once the stack is full, each new step gets
    // the same top index again, and a leftover stamp would keep it from saving the record.
    for (int k = step.first; k < step.first + step.count; ++k) {
        const int home = m_undo.copies[static_cast<std::size_t>(k)]->GetStamp();
        if (home >= 0 && home < GetSlotCount())
            m_records[static_cast<std::size_t>(home)]->SetStamp(-1);
    }
}

void CUndoHistory::PushStep(CUndoStruct& stack, int& top, int current)
{
    ++top;
    if (top == CUndoStruct::MaxSteps) {
        // Drop the oldest step; the others move down and keep their copies in order.
        stack.DeleteCopies(stack.steps[0].first, stack.steps[0].count);
        for (int k = 1; k < CUndoStruct::MaxSteps; ++k)
            stack.steps[static_cast<std::size_t>(k - 1)] = stack.steps[static_cast<std::size_t>(k)];
        // With counts 2, 3 and 1 the steps began at 0, 2 and 5; after the first is dropped, the
        // others begin at 0 and 3.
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
    // The slot count is taken before the change is made, so slots from there on count as appended
    // by the step.
    stack.steps[static_cast<std::size_t>(top)] = {first, 0, GetSlotCount(), current};
}

void CUndoHistory::MoveToStep(CUndoStruct& stack, int top, int index)
{
    // Leaves a null slot behind, which the caller must refill or cut off.
    std::unique_ptr<CDBObject> record = std::move(m_records[static_cast<std::size_t>(index)]);
    record->SetStamp(index);
    stack.copies.push_back(std::move(record));
    ++stack.steps[static_cast<std::size_t>(top)].count;
}

bool CUndoHistory::IsLive(const CRecords& records, int index)
{
    return index >= 0 && index < static_cast<int>(records.size()) &&
           !records[static_cast<std::size_t>(index)]->GetClassID().Intersects(CID_DBDummy);
}

void CUndoHistory::PrepareWrite(int index, int current)
{
    if (!m_bracketOpen)
        return;
    // The first write of a bracket opens its undo step and ends what could be redone.
    if (m_stepPending) {
        PushStep(m_undo, m_undoTop, current);
        m_redo.Clear();
        m_redoTop = -1;
        m_stepPending = false;
    }
    StcUndoStep& step = m_undo.steps[static_cast<std::size_t>(m_undoTop)];
    // Records appended inside the step are not saved: taking the step back truncates them.
    if (index < 0 || index >= step.recordCount)
        return;
    CDBObject& record = *m_records[static_cast<std::size_t>(index)];
    // A stamp equal to the top step means the record is saved already; a second copy would hold a
    // state from the middle of the step.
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

bool CUndoHistory::UndoRedo(EUndoRedo which, int& current, CFollowUp& followUp)
{
    if (!m_enabled || m_bracketOpen || (which != EUndoRedo::Undo && which != EUndoRedo::Redo))
        return false;
    const bool undo = which == EUndoRedo::Undo;
    CUndoStruct& source = undo ? m_undo : m_redo;
    int& sourceTop = undo ? m_undoTop : m_redoTop;
    CUndoStruct& target = undo ? m_redo : m_undo;
    int& targetTop = undo ? m_redoTop : m_undoTop;
    if (sourceTop < 0)
        return false;

    m_changeCount += undo ? -1 : 1;
    // Comes before any slot changes, because it records the slot count and current index that the
    // opposite direction has to return to.
    PushStep(target, targetTop, current);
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
            if (IsLive(m_records, home)) {
                inserted = false;
                // A record that leaves for a placeholder is gone for its dependants.
                if (copy->GetClassID().Intersects(CID_DBDummy))
                    followUp.OnRecordChanged(home, ChangeDeleted);
            }
            MoveToStep(target, targetTop, home);
        } else {
            // Reached when a redo brings back appended records: an undo from 12 slots to 10 saved
            // slots 10 and 11, and each now grows the list by one placeholder that is replaced at
            // once.
            while (GetSlotCount() <= home)
                m_records.push_back(followUp.MakePlaceholder());
        }
        copy->SetStamp(-1);
        m_records[static_cast<std::size_t>(home)] = std::move(copy);
        restored.emplace_back(home, inserted);
    }
    // Records the step appended leave again.
    for (int j = GetSlotCount() - 1; j >= step.recordCount; --j) {
        // All are announced before any is moved, while their slots still hold them.
        if (IsLive(m_records, j))
            followUp.OnRecordChanged(j, ChangeDeleted);
    }
    for (int j = step.recordCount; j < GetSlotCount(); ++j)
        MoveToStep(target, targetTop, j);
    m_records.resize(static_cast<std::size_t>(std::min(step.recordCount, GetSlotCount())));

    current = step.current;
    --sourceTop;
    source.copies.resize(static_cast<std::size_t>(step.first));

    // Nothing computed from the state taken back may stay valid.
    for (const auto& [home, inserted] : restored) {
        // Reported last, when the slots and the current index already have their final state.
        if (IsLive(m_records, home))
            followUp.OnRecordChanged(home, inserted ? ChangeAdded : ChangeModified);
    }
    return true;
}

int CUndoHistory::CanUndoRedo(EUndoRedo which) const
{
    if (!m_enabled)
        return 0;
    return (which == EUndoRedo::Undo ? m_undoTop : m_redoTop) + 1;
}
