/*
 * Moves data between a table's cells and the store's records, and ties the row selection to
 * highlighted groups in the drawing. A fill writes a record into the cells and remembers its
 * index. A store clones the record at that index, lets the table's hooks write into the clone,
 * commits it if it differs and fills the cells again, so they end up showing what the record
 * holds. Row commands bypass the cells: they change a clone or delete records, then refill.
 */
#include "CGridView.h"

#include "CMainFrame.h"

#include "database/CDataBase.h"
#include "database/CDrawingBoard.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int kChangeNotice = 2021;

} // namespace

CGridView::CGridView(const StcGridLayout& layout, const StcTableLinks& links, QWidget* parent)
    : CGridWidget(layout, parent), m_store(links.store), m_board(links.board), m_recordClass(layout.recordClass),
      m_groupKind(layout.groupKind)
{
}

CGeoDrawing& CGridView::Drawing() const
{
    return m_board.GetDrawing();
}

CDBObject* CGridView::GetTableObject() const
{
    CDBObject* record = Store().GetCurrentObject();
    return record && record->GetClassID().Intersects(m_recordClass) ? record : nullptr;
}

bool CGridView::ReadValue(int column, std::string_view text, double& value) const
{
    return ReadValue(GetLayout().columns[static_cast<std::size_t>(column)], text, value);
}

bool CGridView::ReadValue(int column, std::string_view text, int& value) const
{
    return ReadValue(GetLayout().columns[static_cast<std::size_t>(column)], text, value);
}

bool CGridView::ReadValue(const StcGridColumn& rule, std::string_view text, double& value)
{
    std::string copy(text);
    return ParseNumber(copy, value, rule.decimals) != 0;
}

bool CGridView::ReadValue(const StcGridColumn& rule, std::string_view text, int& value)
{
    // Read as a double first, then cut toward zero. The column's limits apply before a position is
    // lowered: with a lowest of 1, typing 1 in a position column gives 0, and typing 0 is refused.
    double number = 0.0;
    if (!ReadValue(rule, text, number))
        return false;
    const double whole = std::trunc(number);
    // A whole number outside 32 bits does not read, like a text that is no number.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max() || whole < rule.lowest ||
        whole > rule.highest)
        return false;
    const double held = rule.value == ECellValue::Position ? whole - 1.0 : whole;
    // Lowering a position can leave the int range: -2147483648 would become -2147483649, and
    // casting that is undefined.
    if (held < std::numeric_limits<int>::min())
        return false;
    value = static_cast<int>(held);
    return true;
}

std::string CGridView::WholeNumberText(int column, int value) const
{
    const bool position = GetLayout().columns[static_cast<std::size_t>(column)].value == ECellValue::Position;
    // Widened first, because a position of 2147483647 plus one does not fit an int. A position
    // held as 0 shows as 1.
    return std::to_string(static_cast<long long>(value) + (position ? 1 : 0));
}

void CGridView::TransferData(bool save)
{
    if (!save) {
        if (CDBObject* record = GetTableObject())
            FillRecord(Store().GetCurrentIndex(), *record);
        return;
    }
    // The cells go into the record they show, also when an edit ends after another record
    // became current.
    if (CDBObject* shown = GetShownRecord())
        StoreRecord(m_shownIndex, *shown);
}

CDBObject* CGridView::GetShownRecord() const
{
    CDBObject* record = Store().GetObjectAt(m_shownIndex);
    return record && record->GetClassID().Intersects(m_recordClass) ? record : nullptr;
}

void CGridView::FillRecord(int index, const CDBObject& record)
{
    const CGridUpdateLock lock(*this);
    m_shownIndex = index;
    // The new row comes after the cells because FillCells may change the number of data rows. The
    // edit marks are cleared last, so that ReadCell treats the whole fill as unchanged.
    FillCells(record);
    ShowNewRow();
    GetModel().ClearEdits();
}

void CGridView::StoreRecord(int index, CDBObject& record)
{
    const CGridUpdateLock lock(*this);
    // Without a clone nothing is stored and the cells are just refilled. The record must stay
    // valid through the commit, because AfterStore and the refill still use it.
    std::unique_ptr<CDBObject> copy = record.Clone();
    if (copy) {
        StoreCells(*copy);
        if (NewRow() >= 0) {
            // ParseNewRow's result is not used: an element it appended shows up in the comparison
            // below, which decides on the commit.
            ReadNewRow();
            ParseNewRow(*copy);
        }
        if (CommitIfChanged(index, record, *copy))
            AfterStore(record);
    }
    FillRecord(index, record);
}

void CGridView::OnEditChanged()
{
    const int row = EditCell().row();
    const int column = EditCell().column();
    // Kept before the store, whose refill overwrites the cell. If a typed abc comes back as 7.000,
    // the edit counts as refused.
    const std::string typed = GetCellText(row, column);
    TransferData(true);
    m_editRefused = !ShowsTyped(row, column, typed);
}

bool CGridView::ShowsTyped(int row, int column, const std::string& typed) const
{
    const std::string shown = GetCellText(row, column);
    if (shown == typed)
        return true;
    // Both read by the column's rule, so that "7" typed is what "7.000" shows.
    const StcGridColumn& rule = GetLayout().columns[static_cast<std::size_t>(column)];
    // The argument's type picks the ReadValue overload: double for number columns, int for the
    // other columns that are not text. If either text does not read, the values count as
    // different.
    auto sameValue = [&](auto typedValue) {
        decltype(typedValue) shownValue{};
        return ReadValue(rule, typed, typedValue) && ReadValue(rule, shown, shownValue) && typedValue == shownValue;
    };
    if (rule.value == ECellValue::Text)
        return false;
    return rule.value == ECellValue::Number ? sameValue(0.0) : sameValue(0);
}

bool CGridView::EndOpenEdit(bool take)
{
    if (!IsEditing())
        return true;
    if (!take) {
        AbandonEdit();
        return true;
    }
    // Only a changed edit reaches OnEditChanged, so a refusal left from an earlier edit must be
    // cleared here, or it would be reported again for an edit that changed nothing.
    m_editRefused = false;
    TakeEdit();
    return !m_editRefused;
}

void CGridView::AfterStore(CDBObject& /*record*/)
{
    ShowInGraphics();
}

bool CGridView::CommitIfChanged(int index, const CDBObject& record, const CDBObject& copy)
{
    if (!copy.DiffersContent(record))
        return false;
    // The notice depends on the record as stored, not on the copy, and it only informs: the commit
    // follows in any case.
    if (NeedsChangeNotice(record))
        Messages().ShowStop(GetText(kChangeNotice));
    Store().CommitObject(index, &copy);
    return true;
}

void CGridView::ChangeSelectedRows(const std::function<void(CDBObject& copy, const std::vector<int>& rows)>& change)
{
    CDBObject* record = GetTableObject();
    const std::vector<int> rows = GetSelectedDataIndices();
    if (!record || rows.empty())
        return;
    const CGridUpdateLock lock(*this);
    std::unique_ptr<CDBObject> copy = record->Clone();
    if (!copy)
        return;
    // RemoveElements, if the callback uses it, walks this list from the back and so relies on
    // ascending order: with 1 and 3 it erases 3 first, and 1 still names the same element.
    change(*copy, rows);
    Store().CommitObject(Store().GetCurrentIndex(), copy.get());
    AfterStore(*record);
    FillRecord(Store().GetCurrentIndex(), *record);
}

void CGridView::DeleteSelectedRecords(const CClassID& recordClass)
{
    const std::vector<int> rows = GetSelectedDataIndices();
    std::vector<int> indices;
    CDataBase& store = Store();
    // Row n stands for indices[n], so the store must deliver the records in the order in which the
    // table filled its rows.
    store.CollectIndices(indices, recordClass);
    if (rows.empty() || indices.empty())
        return;
    const CGridUpdateLock lock(*this);
    store.BeginChange();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // Rows without a record of their own are passed over.
        if (*row < static_cast<int>(indices.size()))
            store.SetObject(indices[static_cast<std::size_t>(*row)], nullptr);
    }
    store.EndChange();
    TransferData(false);
}

void CGridView::OnEnterInNewRow(int row, int column)
{
    if (!GetTableObject())
        return;
    if (const std::optional<std::string> text = ProposeNewRowText(column, GetCellText(row, column))) {
        // Column 0 holds the row labels, so the buffer starts at column 1: a text proposed for
        // column 3 goes to entry 2.
        NewRowBuffer()[static_cast<std::size_t>(column - 1)] = *text;
        SetCellText(row, column, *text);
        TransferData(true);
    }
}

// The picture

CGeoDrawing& CGridView::StartDrawing(int axes)
{
    CGeoDrawing& drawing = Drawing();
    drawing.Clear();
    CDrawingBoard& board = Board();
    board.SetAxes(axes, CDrawingBoard::PlaneYZ);
    board.SetViewType(GetViewType());
    return drawing;
}

void CGridView::ShowInGraphics()
{
    StartDrawing(0);
    Board().Redraw();
}

void CGridView::RedrawGraphics()
{
    CDrawingBoard& board = Board();
    board.StoreView();
    board.Redraw();
}

// Selection

void CGridView::SelectAllDataRows(bool select)
{
    if (!GetLayout().rowSelection)
        return;
    // Never the new row; deselecting takes it along, should a row that became it be selected.
    // Without data rows the range to select is empty, so nothing is selected.
    SelectRows(FirstDataRow(), select ? FirstDataRow() + DataRowCount() - 1 : GetModel().rowCount() - 1, select);
    UpdateCommandState();
}

void CGridView::OnChangedSelection(const StcGridRange* range, bool dragging, bool key)
{
    if (!range || !(dragging || key) || !IsShowingExpectedRecord())
        return;
    // Abandoning refills the cells through OnEditAbandoned, so a half-typed text is lost when the
    // selection moves.
    AbandonEdit();
    HighlightSelectedGroups();
    UpdateCommandState();
}

void CGridView::HighlightSelectedGroups()
{
    if (m_groupKind < 0)
        return;
    CGeoDrawing& drawing = Drawing();
    drawing.HighlightGroupsOfKind(m_groupKind, 0, 1);
    for (const int index : GetSelectedDataIndices())
        drawing.HighlightGroup(FindRowGroup(index), 1, 1);
}

void CGridView::SelectRowsFromGraphics()
{
    if (m_groupKind < 0)
        return;
    const int count = DataRowCount();
    if (count > 0 && IsShowingExpectedRecord()) {
        const CGeoDrawing& drawing = Drawing();
        // The group id serves directly as the data index, so a table whose FindRowGroup follows
        // another rule needs its own override of this method. With four rows and groups 0 and 2
        // highlighted, the flags are true, false, true, false.
        std::vector<bool> picked(static_cast<std::size_t>(count), false);
        StcVkGeoGroup group;
        for (int i = 0; i < drawing.GetGroupCount(); ++i) {
            if (drawing.GetGroup(i, group) && group.Kind == m_groupKind && group.Highlighted != 0 &&
                group.Id >= 0 && group.Id < count)
                picked[static_cast<std::size_t>(group.Id)] = true;
        }
        SelectDataRows(picked);
    }
    UpdateCommandState();
}

void CGridView::UpdateCommandState()
{
    if (m_mainFrame)
        m_mainFrame->UpdateCommands();
}
