#pragma once
// The base of the 23 tables of the table pane. A table shows one kind of content of the record
// selected in the explorer; it keeps no record of its own: every fill reads the store's current
// record, and every edit is made on a copy that goes back to the store in one change bracket.
//
// Building a table on this base
// -----------------------------
// A table is a CGridView with a declaration (StcGridLayout) and its transfer code:
//
//   StcGridLayout layout;
//   layout.number = 7;                      // CGridView07: id 3606, view type 6
//   layout.title = 2111;                    // "Tabelle Wandpunkte"
//   layout.headerRows = 1;                  // row 1 holds the headings
//   layout.recordClass = CID_DBEinzelquerschnitt;
//   layout.newRow = true;
//   layout.groupKind = GroupWallPoint;      // selected rows highlight these groups
//   layout.columns = {{.width = 1},         // column 0: the row numbers
//                     {.width = 3, .kind = ECellKind::Edit, .value = ECellValue::WholeNumber},
//                     NumberColumn(3), ...}; // an editable column of numbers
//   layout.headings = {{.row = 1, .column = 1, .text = "Bez.Pkt."}, ...};
//
// Rows and columns are those of the table's own description: row 0 is the title (covering
// columns 0 to the last data column), rows 1 to headerRows the headings (frozen, so they stay
// in view while the body scrolls, unless freezeHeadings is false), then one row per data
// element, then the new row when the table has one. Column 0 holds the row labels on the
// button colour, columns 1 to DataColumns() the data, and one filler column after them takes
// the width that the others leave. Headings cover several cells through rowSpan/columnSpan.
//
// Transfer code of a table that shows one record (GetTableObject: the current record when it
// is of layout.recordClass):
//   FillCells(record)    SetDataRowCount(N) first (it styles the data rows by the column
//                        declarations when the count changed), then SetCellText for the cells.
//                        The new row shows the new-row buffer afterwards by itself.
//   StoreCells(copy)     reads the data rows with ReadCell (each column's decimals; whole
//                        numbers truncated toward zero, refused outside 32 bits and below the
//                        column's lowest, positions held one lower) into the copy; a cell that
//                        still shows what the fill put there, or that does not read, leaves
//                        its field alone, so an edit changes only what the user changed.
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
// Editing, Enter and selection need no code of the tables: an edit that ends with a changed
// text stores the table; Enter moves one data cell to the right and from the last data
// column to column 1 of the next row (of the same row in the last row), also after an edit;
// whole rows are selected in column 0 (Shift extends) and only data rows (never the new row)
// can be selected; selected rows highlight their display-list groups and groups picked in
// the drawing select their rows (index rule: group id = data index; FindRowGroup finds a
// group another way). Hooks for what differs:
//   ProposeNewRowText    the text Enter writes into a cell of the new row (no edit open).
//   OnLButtonClickedRowCol  a click on a cell, e.g. toggling a check box ("1"/"0") and storing.
//   CanChangeSelection / OnChangedSelection  other selection rules (the result tables).
//   CanDeleteRows + DeleteSelectedRows, CanDuplicateRows + DuplicateSelectedRows: the row
//                        commands of the table pane (ChangeSelectedRows, RemoveElements,
//                        AppendCopies, DeleteSelectedRecords do the work).
//   ShowInGraphics       the table's picture: StartDrawing(axes), draw into the drawing,
//                        Board().ZoomToView(), Board().Redraw().
//   RedrawGraphics       after the user moved or zoomed the picture: the base stores the view
//                        and redraws; result tables then write their corner texts with
//                        Board().DrawCornerText(corner, factor, colour, text).

#include "CGridModel.h"
#include "TableLinks.h"

#include "database/CClassID.h"

#include <QTableView>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CCellWidths;
class CDataBase;
class CDBObject;
class CDrawingBoard;
class CGeoDrawing;
class CGridDelegate;
class CMainFrame;

// How the cells of a data column are read back.
enum class ECellValue {
    Text,
    Number,      // read at the column's decimals (a comma counts as the decimal point)
    WholeNumber, // read at the column's decimals, then truncated toward zero
    Position,    // a whole number that counts from 1 on screen and from 0 inside
};

// A cell's interior.
enum class EInterior { Plain, ButtonFace };

// One column of a table, as its data rows use it.
struct StcGridColumn
{
    double width = 1.0;                  // factor of the unit u = W / 20 (W: the cells' width)
    ECellKind kind = ECellKind::ReadOnly; // column 0 is always read-only
    ECellValue value = ECellValue::Text;
    std::uint16_t decimals = 3;          // 0: whole numbers are rounded before the truncation
    int lowest = std::numeric_limits<int>::min(); // the smallest whole number a cell takes, as typed
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bold = false;
    int choices = 0; // string id of a drop-down column's items, one a line
};

// A column of numbers typed at the default decimals.
constexpr StcGridColumn NumberColumn(double width)
{
    return {.width = width, .kind = ECellKind::Edit, .value = ECellValue::Number};
}

// A fixed cell of the rows above the data (headings, labels, units), covering its span.
struct StcGridHeading
{
    int row = 1;
    int column = 0;
    std::string text;
    int rowSpan = 1;
    int columnSpan = 1;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bold = false;
    EInterior interior = EInterior::Plain;
};

struct StcGridLayout
{
    int number = 0; // k of CGridViewkk: table id 3600 + k - 1, view type k - 1
    int title = 0;  // string id of the title
    int headerRows = 0;
    bool freezeHeadings = true;  // the heading rows stay in view (the title always does)
    bool rowSelection = true;    // whole rows chosen in column 0, extended with Shift
    bool rowNumbers = true;      // column 0 of the data rows shows 1, 2, ...
    bool newRow = false;         // one row after the data rows to type a new element in
    bool enterNavigation = true; // Enter moves right; false: Enter moves down
    int groupKind = -1;          // display-list kind of the rows' groups; -1 none
    CClassID recordClass;        // the class of the record shown (GetTableObject)
    std::vector<StcGridColumn> columns; // column 0 to the last data column
    std::vector<StcGridHeading> headings;
};

// A selected range; a range of whole rows has no columns.
struct StcGridRange
{
    int top = 0;
    int bottom = 0;
    int left = -1;
    int right = -1;

    static StcGridRange Rows(int top, int bottom) { return {top, bottom, -1, -1}; }
    bool IsWholeRows() const { return left < 0; }
};

class CGridView : public QTableView
{
    Q_OBJECT

public:
    CGridView(StcGridLayout layout, const StcTableLinks& links, QWidget* parent = nullptr);
    ~CGridView() override;

    int GetTableId() const { return TableIdBase + m_layout.number - 1; }
    int GetViewType() const { return m_layout.number - 1; }
    const StcGridLayout& GetLayout() const { return m_layout; }
    CGridModel& GetModel() const { return *m_model; }
    void SetMainFrame(CMainFrame* mainFrame) { m_mainFrame = mainFrame; }

    // The operations through which the table pane drives every table.
    virtual void AdjustColumnWidths();
    // false: fill the cells from the record; true: store the cells into a copy and commit it.
    virtual void TransferData(bool save);
    // The table's picture; the base shows an empty one in the table's view type.
    virtual void ShowInGraphics();
    virtual void Refresh();
    virtual void SelectAllDataRows(bool select);
    virtual void SelectRowsFromGraphics();
    virtual void RedrawGraphics();
    virtual bool CanDeleteRows() const { return false; }
    virtual void DeleteSelectedRows() {}
    virtual bool CanDuplicateRows() const { return false; }
    virtual void DuplicateSelectedRows() {}
    bool HasSelectedRows() const;
    // The title row in the palette's active or inactive highlight colours.
    void SetActivationColors(bool active);

    // The record the table shows: the current record when it is of the declared class.
    virtual CDBObject* GetTableObject() const;

    int HeaderRows() const { return m_layout.headerRows; }
    int DataColumns() const { return static_cast<int>(m_layout.columns.size()) - 1; }
    int FirstDataRow() const { return m_layout.headerRows + 1; }
    int DataRowCount() const;
    // The new row, or -1 while there is none.
    int NewRow() const;
    std::string GetCellText(int row, int column) const;
    std::vector<std::string>& NewRowBuffer() { return m_newRowBuffer; }
    // Whole selected rows, ascending; the data indices (row - FirstDataRow()) of those that are
    // data rows.
    std::vector<int> GetSelectedRows() const;
    std::vector<int> GetSelectedDataIndices() const;
    // Whether a cell can become the current cell: an enabled data cell below the frozen rows.
    bool CanBeCurrent(int row, int column) const;
    bool IsEditing() const { return m_editing; }

    // Reads a text by a data column's rule; false (value untouched) when it does not read. A
    // whole number below the column's lowest does not read; a position is held one lower.
    bool ReadValue(int column, std::string_view text, double& value) const;
    bool ReadValue(int column, std::string_view text, int& value) const;
    // A whole number as its column shows it ("%d", a position one higher).
    std::string WholeNumberText(int column, int value) const;
    // The same by a rule of its own, for a cell that reads unlike the rest of its column.
    static bool ReadValue(const StcGridColumn& rule, std::string_view text, double& value);
    static bool ReadValue(const StcGridColumn& rule, std::string_view text, int& value);
    // Whether the user changed the cell's text since the table's last fill. Only such a cell is
    // read back: the others keep their stored values to the last digit, which the cell shows
    // rounded.
    bool IsCellChanged(int row, int column) const { return m_model->IsChanged(row, column); }
    // Reads a changed cell by its column's rule; false (value untouched) for an unchanged cell.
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

    // Events of the grid.
    // A request to select a range (nullptr: to clear the selection), made by dragging or
    // clicking with the mouse or by a key; the table may change the range. false refuses it.
    // A click or drag in column 0 asks for whole rows, a click on a cell that cannot become
    // current for that cell, a click on a cell that can for clearing, an arrow key without a
    // current cell for the whole row above or below. A taken range selects its rows.
    virtual bool CanChangeSelection(StcGridRange* range, bool dragging, bool key);
    // After the user's selection changed: drops an open edit and highlights the groups.
    virtual void OnChangedSelection(const StcGridRange* range, bool dragging, bool key);
    // A click on a cell before it becomes current; false swallows it (the base: disabled cells).
    virtual bool OnLButtonClickedRowCol(int row, int column);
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
    // Sets the number of data rows (the new row comes on top); when it changed, the data rows
    // get the declared column styles and their row numbers. True when it changed.
    bool SetDataRowCount(int count);
    void SetCellText(int row, int column, std::string_view text);
    void SetCellStyle(int row, int column, ECellKind kind, bool enabled, EInterior interior = EInterior::Plain);
    void SetSpan(int row, int column, int rowSpan, int columnSpan);
    // A check box's cell is checked when its text begins with "1", as the box shows it, and is
    // set to "1" or "0".
    bool IsChecked(int row, int column) const;
    void SetChecked(int row, int column, bool checked);
    void ToggleCheckBox(int row, int column) { SetChecked(row, column, !IsChecked(row, column)); }
    void ClearNewRow();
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
    // Selects or deselects whole rows by the program: no selection events.
    void SelectRows(int top, int bottom, bool select);
    // Closes an open edit without storing it; the table is refilled when one was open.
    void AbandonEdit();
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

    // Qt's side.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString&) override {}
    // The grid moves its current cell itself (SetCurrentCell); Qt's own moves do nothing.
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return {}; }
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CGridDelegate;
    friend class CGridUpdateLock;

    // The widest cell of a column that shows in that column alone, and its row.
    struct StcColumnNeed
    {
        int width = 0;
        int row = -1;
    };
    // The width of a span's text over its columns.
    struct StcSpanNeed
    {
        int first = 0;
        int last = 0;
        int width = 0;
        bool operator==(const StcSpanNeed&) const = default;
    };
    // The cells changed since they were last measured; none while top > bottom.
    struct StcChangedCells
    {
        int top = std::numeric_limits<int>::max();
        int bottom = -1;
        int left = std::numeric_limits<int>::max();
        int right = -1;
    };

    void LayOut();
    void CreateFrozenRows();
    void PlaceFrozenRows();
    void ApplySpans();
    // Notes changed cells from row top to bottom (past the last row when rows went) and column
    // left to right; they are measured at once, or when the running lock ends.
    void NoteChangedCells(int top, int bottom, int left = 0, int right = std::numeric_limits<int>::max());
    // Measures the changed cells and lays the columns out anew when one needs another width.
    void MeasureChangedCells();
    // The widths of the spans' texts, and of each column's widest cell of those it shows
    // alone; true when one changed.
    bool MeasureSpans(const CCellWidths& measure);
    bool MeasureColumns(const CCellWidths& measure, const StcChangedCells& changed, int lastSpanRow);
    // Whether the cell shows in its own column alone: no span covers it, or it is the first
    // cell of a span over rows only.
    bool ShowsAlone(int row, int column) const;
    // Widens the columns under each span over columns until its text fits.
    void WidenForSpans(std::vector<int>& widths) const;
    int FrozenRows() const { return m_layout.freezeHeadings ? m_layout.headerRows + 1 : 1; }
    void StyleDataRow(int row);
    void FillRecord(const CDBObject& record);
    void StoreRecord(CDBObject& record);
    void ShowNewRow();
    void ReadNewRow();

    void LockUpdates();
    void UnlockUpdates();

    // The user's actions.
    void PressCell(const QModelIndex& index, Qt::KeyboardModifiers modifiers, bool doubleClick);
    void DragRows(const QModelIndex& index);
    bool RequestSelection(const StcGridRange* range, bool dragging, bool key);
    void MoveRowSelection(int step, bool extend);
    // Every move of the current cell goes here; after Enter it goes where Enter leads.
    void SetCurrentCell(int row, int column);
    void MoveCurrentCell(int rowStep, int columnStep);
    std::pair<int, int> EnterTarget(int row, int column) const;
    void OnEnterPressed();
    void OnEnterInEditor() { m_enterFlag = true; }
    void OnStartEditing(const QModelIndex& index, const QString& text);
    void OnEndEditing();
    void OnEditorDestroyed();
    // Ends an open edit, storing its text or not.
    void EndEdit(bool commit);
    void RefocusEditor();
    bool OwnsFocusWidget(const QWidget* widget) const;

    StcGridLayout m_layout;
    CDataBase& m_store;
    CDrawingBoard& m_board;
    CGridModel* m_model;
    CGridDelegate* m_delegate;
    QTableView* m_frozen = nullptr; // the title and heading rows over the body
    CMainFrame* m_mainFrame = nullptr;
    QMetaObject::Connection m_focusWatch;
    std::vector<StcColumnNeed> m_columnNeeds; // one per model column
    std::vector<StcSpanNeed> m_spanNeeds;
    StcChangedCells m_changedCells;
    std::vector<std::string> m_newRowBuffer;
    QString m_editStartText;
    QPersistentModelIndex m_editCell;
    bool m_editing = false;
    bool m_closingEditor = false;
    bool m_enterFlag = false;
    bool m_active = false;
    int m_lockDepth = 0;
    int m_anchorRow = -1; // where the user's row selection began
    int m_cursorRow = -1; // its moving end
    bool m_draggingRows = false;
};

// Locks screen updates for its lifetime; only the outermost lock repaints, once.
class CGridUpdateLock
{
public:
    explicit CGridUpdateLock(CGridView& view) : m_view(view) { m_view.LockUpdates(); }
    ~CGridUpdateLock() { m_view.UnlockUpdates(); }
    CGridUpdateLock(const CGridUpdateLock&) = delete;
    CGridUpdateLock& operator=(const CGridUpdateLock&) = delete;

private:
    CGridView& m_view;
};
