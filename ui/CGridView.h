#pragma once
// The base of the 23 tables of the table pane. A table shows one kind of content of the record
// selected in the explorer; it keeps no record of its own: every fill reads the store's current
// record, and every edit is made on a copy that goes back to the store in one change bracket.
// The grid it shows the record in is its base CGridWidget (CGridWidget.h describes the rows,
// the columns, editing, Enter and the row selection).
//
// Building a table on this base
// -----------------------------
// A table is a CGridView with a declaration (StcGridLayout: the grid's StcGridShape and what
// links the table to the project) and its transfer code:
//
//   StcGridLayout layout;
//   layout.number = 7;                      // CGridView07: id 3606, view type 6
//   layout.title = 2111;                    // "Tabelle Wandpunkte"
//   layout.headerRows = 1;                  // row 1 holds the headings
//   layout.recordClass = CID_DBEinzelquerschnitt;
//   layout.newRow = true;
//   layout.groupKind = GroupWallPoint;      // selected rows highlight these groups
//   layout.columns = ...; layout.headings = ...; // as CGridWidget.h shows
//
// Transfer code of a table that shows one record (GetTableObject: the current record when it
// is of layout.recordClass):
//   FillCells(record)    SetDataRowCount(N) first (it styles the data rows by the column
//                        declarations when the count changed), then SetCellText for the cells.
//                        The new row shows the new-row buffer afterwards by itself.
//   StoreCells(copy)     reads the data rows with ReadCell (each column's decimals; whole
//                        numbers truncated toward zero, refused outside 32 bits and below the
//                        column's lowest, positions held one lower) into the copy; a cell that
//                        the user has not changed since the fill, or that does not read,
//                        leaves its field alone, so an edit changes only what the user changed.
//   ParseNewRow(copy)    appends the element typed into the new row (NewRowBuffer(), read with
//                        ReadValue by the same rules) when every text reads, then ClearNewRow();
//                        else nothing.
// CInputRowsTable does all three for a table over one array of its record.
//   NeedsChangeNotice()  whether a change of this record first shows message 2021.
//   AfterStore(record)   what follows a stored change (a rebuild, the picture); the base
//                        shows the table's picture.
// TransferData(true) runs them as one protocol: copy, StoreCells, ParseNewRow, compare, 2021,
// one change bracket, AfterStore, then the refill, so a refused text shows the stored value.
// Tables that list several records (the lists) override TransferData itself and use the
// same helpers (CommitIfChanged with the record's index).
//
// Editing and selection need no code of the tables: an edit that ends with a changed text
// stores the table, an edit abandoned refills it; selected rows highlight their display-list
// groups and groups picked in the drawing select their rows (index rule: group id = data
// index; FindRowGroup finds a group another way). Hooks for what differs:
//   ProposeNewRowText    the text Enter writes into a cell of the new row (no edit open).
//   OnLButtonClickedRowCol  a click on a cell, e.g. toggling a check box ("1"/"0") as the
//                        user's change (ToggleCheckBox, SetCheckedByUser) and storing.
//   CanChangeSelection / OnChangedSelection  other selection rules (the result tables).
//   CanDeleteRows + DeleteSelectedRows, CanDuplicateRows + DuplicateSelectedRows: the row
//                        commands of the table pane (ChangeSelectedRows, RemoveElements,
//                        AppendCopies, DeleteSelectedRecords do the work).
//   ShowInGraphics       the table's picture: StartDrawing(axes), draw into the drawing,
//                        Board().ZoomToView(), Board().Redraw().
//   RedrawGraphics       after the user moved or zoomed the picture: the base stores the view
//                        and redraws; result tables then write their corner texts with
//                        Board().DrawCornerText(corner, factor, colour, text).

#include "CGridWidget.h"
#include "TableLinks.h"

#include "database/CClassID.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDBObject;
class CGeoDrawing;
class CMainFrame;

// A table's declaration: its grid, the class of the record it shows and the groups of its rows.
struct StcGridLayout : StcGridShape
{
    int groupKind = -1;   // display-list kind of the rows' groups; -1 none
    CClassID recordClass; // the class of the record shown (GetTableObject)
};

class CGridView : public CGridWidget
{
    Q_OBJECT

public:
    CGridView(const StcGridLayout& layout, const StcTableLinks& links, QWidget* parent = nullptr);

    int GetTableId() const { return TableIdBase + GetLayout().number - 1; }
    int GetViewType() const { return GetLayout().number - 1; }
    const CClassID& GetRecordClass() const { return m_recordClass; }
    int GetGroupKind() const { return m_groupKind; }
    void SetMainFrame(CMainFrame* mainFrame) { m_mainFrame = mainFrame; }

    // The operations through which the table pane drives every table.
    // false: fill the cells from the record; true: store the cells into a copy and commit it.
    virtual void TransferData(bool save);
    // The table's picture; the base shows an empty one in the table's view type.
    virtual void ShowInGraphics();
    virtual void SelectAllDataRows(bool select);
    virtual void SelectRowsFromGraphics();
    virtual void RedrawGraphics();
    virtual bool CanDeleteRows() const { return false; }
    virtual void DeleteSelectedRows() {}
    virtual bool CanDuplicateRows() const { return false; }
    virtual void DuplicateSelectedRows() {}

    // The record the table shows: the current record when it is of the declared class.
    virtual CDBObject* GetTableObject() const;

    // Ends an open edit before a command of the main window acts on the project: taken as
    // Enter takes it, or abandoned as Escape abandons it. False when the text taken did not go
    // into the record as typed (it does not read, or the table put the stored value back).
    bool EndOpenEdit(bool take);

    // Reads a text by a data column's rule; false (value untouched) when it does not read. A
    // whole number below the column's lowest does not read; a position is held one lower.
    bool ReadValue(int column, std::string_view text, double& value) const;
    bool ReadValue(int column, std::string_view text, int& value) const;
    // A whole number as its column shows it ("%d", a position one higher).
    std::string WholeNumberText(int column, int value) const;
    // The same by a rule of its own, for a cell that reads unlike the rest of its column.
    static bool ReadValue(const StcGridColumn& rule, std::string_view text, double& value);
    static bool ReadValue(const StcGridColumn& rule, std::string_view text, int& value);
    // Reads a changed cell by its column's rule; false (value untouched) for an unchanged cell.
    // Only such a cell is read back: the others keep their stored values to the last digit,
    // which the cell shows rounded.
    bool ReadCell(int row, int column, double& value) const
    {
        return IsCellChanged(row, column) && ReadValue(column, GetCellText(row, column), value);
    }
    bool ReadCell(int row, int column, int& value) const
    {
        return IsCellChanged(row, column) && ReadValue(column, GetCellText(row, column), value);
    }

    static constexpr int TableIdBase = 3600;

protected:
    // The single-record protocol (see the top of this file).
    virtual void FillCells(const CDBObject& /*record*/) {}
    virtual void StoreCells(CDBObject& /*copy*/) {}
    virtual bool ParseNewRow(CDBObject& /*copy*/) { return false; }
    virtual bool NeedsChangeNotice(const CDBObject& /*record*/) const { return false; }
    virtual void AfterStore(CDBObject& record);

    // The grid's hooks: a changed edit stores the table, an abandoned one refills it.
    void OnEditChanged() override;
    void OnEditAbandoned() override { TransferData(false); }
    // Writes the text that ProposeNewRowText proposes and stores it, while a record is shown.
    void OnEnterInNewRow(int row, int column) override;
    // After the user's selection changed: drops an open edit and highlights the groups.
    void OnChangedSelection(const StcGridRange* range, bool dragging, bool key) override;
    // The text Enter writes into a cell of the new row while no edit is open; none leaves the
    // cell as it is. The text is stored at once.
    virtual std::optional<std::string> ProposeNewRowText(int /*column*/, const std::string& /*current*/) const
    {
        return std::nullopt;
    }
    // Whether the table shows the record it expects (selection events act only then).
    virtual bool IsShowingExpectedRecord() const { return GetTableObject() != nullptr; }
    // The display-list group of a data row; the base's index rule: the data index.
    virtual int FindRowGroup(int dataIndex) const { return dataIndex; }

    // Helpers of the transfer code.
    // The copy of a record stored at its index when it differs from the record, after message
    // 2021 when the record needs it. True when it was stored.
    bool CommitIfChanged(int index, const CDBObject& record, const CDBObject& copy);
    // Edits a copy of the table's record by the selected data rows and stores it in one
    // bracket (no comparison, no message), then AfterStore and the refill. Nothing without a
    // record or without selected data rows.
    void ChangeSelectedRows(const std::function<void(CDBObject& copy, const std::vector<int>& rows)>& change);
    // The lists' deletion: the records of the selected rows, paired with the records of the
    // class collected afresh, deleted in one bracket from the last row to the first; refill.
    void DeleteSelectedRecords(const CClassID& recordClass);
    // Un-highlights every group of the table's kind, then highlights those of the selected rows.
    void HighlightSelectedGroups();
    // Lets the commands of the main frame and the table pane follow the selection.
    void UpdateCommandState();

    // The screen drawing, cleared, with the board set for this table: axes 0 none or 1 the
    // axis cross of the Y-Z plane, and the table's view type.
    CGeoDrawing& StartDrawing(int axes);
    CDataBase& Store() const { return m_store; }
    CDrawingBoard& Board() const { return m_board; }
    CGeoDrawing& Drawing() const;
    CMainFrame* GetMainFrame() const { return m_mainFrame; }

    template <class T>
    static void RemoveElements(std::vector<T>& elements, const std::vector<int>& indices)
    {
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
            if (*it >= 0 && *it < static_cast<int>(elements.size()))
                elements.erase(elements.begin() + *it);
        }
    }
    template <class T>
    static void AppendCopies(std::vector<T>& elements, const std::vector<int>& indices)
    {
        const int count = static_cast<int>(elements.size());
        for (const int i : indices) {
            if (i >= 0 && i < count) {
                const T copy = elements[static_cast<std::size_t>(i)];
                elements.push_back(copy);
            }
        }
    }

private:
    // Fills the cells from the record at the index; they show that record from then on.
    void FillRecord(int index, const CDBObject& record);
    void StoreRecord(int index, CDBObject& record);
    // The record the cells were last filled from, while it is stored and of the declared class.
    CDBObject* GetShownRecord() const;
    // Whether the cell shows the typed text, or in a column of numbers the value it reads as.
    bool ShowsTyped(int row, int column, const std::string& typed) const;

    CDataBase& m_store;
    CDrawingBoard& m_board;
    CClassID m_recordClass;
    int m_groupKind;
    CMainFrame* m_mainFrame = nullptr;
    int m_shownIndex = -1;
    bool m_editRefused = false; // the last changed edit did not go in as typed
};
