#pragma once
// The grid of a table: the cells of one CGridModel with their spans, the frozen title and
// heading rows, editing, Enter and the other moves of the current cell, the row selection, and
// the column widths that follow the cells' texts. It knows nothing of what the cells show; what
// the table must act on reaches it through the hooks below (CGridView is the table).
//
// The grid's declaration (StcGridShape, in GridLayout.h):
//
//   shape.number = 7;                      // the object name GridView07
//   shape.title = 2111;                    // "Tabelle Wandpunkte"
//   shape.headerRows = 1;                  // row 1 holds the headings
//   shape.newRow = true;
//   shape.columns = {{.width = 1},         // column 0: the row numbers
//                    {.width = 3, .kind = ECellKind::Edit, .value = ECellValue::WholeNumber},
//                    NumberColumn(3), ...}; // an editable column of numbers
//   shape.headings = {{.row = 1, .column = 1, .text = GetText(2713)}, ...}; // "Bez.Pkt."
//
// Rows and columns are those of the table's own description: row 0 is the title (covering
// columns 0 to the last data column), rows 1 to headerRows the headings (frozen, so they stay
// in view while the body scrolls, unless freezeHeadings is false), then one row per data
// element, then the new row when the table has one. Column 0 holds the row labels on the
// button colour, columns 1 to DataColumns() the data, and one filler column after them takes
// the width that the others leave. Headings cover several cells through rowSpan/columnSpan.
//
// Enter moves one data cell to the right and from the last data column to column 1 of the next
// row (of the same row in the last row), also after an edit; whole rows are selected in column
// 0 (Shift extends) and only data rows (never the new row) can be selected. The hooks:
//   OnEditChanged        an edit ended with a changed text.
//   OnEditAbandoned      an open edit was closed without storing it.
//   OnEnterInNewRow      Enter in a cell of the new row while no edit is open.
//   OnLButtonClickedRowCol  a click on a cell, e.g. toggling a check box ("1"/"0").
//   CanChangeSelection / OnChangedSelection  a request to select, and a selection made.

#include "CGridModel.h"
#include "GridLayout.h"

#include <QTableView>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

class CCellWidths;
class CGridDelegate;

class CGridWidget : public QTableView
{
    Q_OBJECT

public:
    CGridWidget(StcGridShape shape, QWidget* parent);
    ~CGridWidget() override;

    const StcGridShape& GetLayout() const { return m_shape; }
    CGridModel& GetModel() const { return *m_model; }

    // The columns' widths by their factors of the window's width, each as wide as its cells;
    // where those widths do not fit the window, by the largest smaller unit at which they do
    // (the cells' own widths where none does).
    virtual void AdjustColumnWidths();
    virtual void Refresh();
    bool HasSelectedRows() const;
    // The title row in the palette's active or inactive highlight colours.
    void SetActivationColors(bool active);

    int HeaderRows() const { return m_shape.headerRows; }
    int DataColumns() const { return static_cast<int>(m_shape.columns.size()) - 1; }
    int FirstDataRow() const { return m_shape.headerRows + 1; }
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
    // Whether the user changed the cell's text since the grid's last fill (CGridModel::ClearEdits).
    bool IsCellChanged(int row, int column) const { return m_model->IsEdited(row, column); }

protected:
    // The hooks of the table.
    virtual void OnEditChanged() {}
    virtual void OnEditAbandoned() {}
    virtual void OnEnterInNewRow(int /*row*/, int /*column*/) {}
    // A request to select a range (nullptr: to clear the selection), made by dragging or
    // clicking with the mouse or by a key; the table may change the range. false refuses it.
    // A click or drag in column 0 asks for whole rows, a click on a cell that cannot become
    // current for that cell, a click on a cell that can for clearing, an arrow key without a
    // current cell for the whole row above or below. A taken range selects its rows. The
    // grid takes whole data rows only.
    virtual bool CanChangeSelection(StcGridRange* range, bool dragging, bool key);
    // After the user's selection changed.
    virtual void OnChangedSelection(const StcGridRange* /*range*/, bool /*dragging*/, bool /*key*/) {}
    // A click on a cell before it becomes current; false swallows it (the grid: disabled cells).
    virtual bool OnLButtonClickedRowCol(int row, int column);

    // Sets the number of data rows (the new row comes on top); when it changed, the data rows
    // get the declared column styles and their row numbers. True when it changed.
    bool SetDataRowCount(int count);
    void SetCellText(int row, int column, std::string_view text);
    void SetCellStyle(int row, int column, ECellKind kind, bool enabled, EInterior interior = EInterior::Plain);
    void SetSpan(int row, int column, int rowSpan, int columnSpan);
    // A check box's cell is checked when its text begins with "1", as the box shows it, and is
    // set to "1" or "0": by the table, or as the user's change (IsCellChanged).
    bool IsChecked(int row, int column) const;
    void SetChecked(int row, int column, bool checked);
    void SetCheckedByUser(int row, int column, bool checked);
    void ToggleCheckBox(int row, int column) { SetCheckedByUser(row, column, !IsChecked(row, column)); }
    // The new row shows the buffer, or the buffer takes the new row's texts.
    void ShowNewRow();
    void ReadNewRow();
    void ClearNewRow();
    // Selects or deselects whole rows by the program: no selection events.
    void SelectRows(int top, int bottom, bool select);
    // The data rows of the picked indices become the selected ones; rows outside the data keep
    // their selection. No selection events.
    void SelectDataRows(const std::vector<bool>& picked);
    // Closes an open edit without storing it; OnEditAbandoned when one was open.
    void AbandonEdit();
    // Closes an open edit as Enter does, storing a changed text, and keeps the current cell.
    void TakeEdit() { EndEdit(true); }
    // The cell of the open edit, or of the last one.
    const QPersistentModelIndex& EditCell() const { return m_editCell; }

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
    // The data columns' widths at a unit: its factor's share, or the width its cells need.
    std::vector<int> ColumnWidths(double unit) const;
    // Widens the columns under each span over columns until its text fits.
    void WidenForSpans(std::vector<int>& widths) const;
    int FrozenRows() const { return m_shape.freezeHeadings ? m_shape.headerRows + 1 : 1; }
    void StyleDataRow(int row);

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

    StcGridShape m_shape;
    CGridModel* m_model;
    CGridDelegate* m_delegate;
    QTableView* m_frozen = nullptr; // the title and heading rows over the body
    QMetaObject::Connection m_focusWatch;
    std::vector<StcColumnNeed> m_columnNeeds; // one per model column
    std::vector<StcSpanNeed> m_spanNeeds;
    StcChangedCells m_changedCells; // since they were last measured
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
    explicit CGridUpdateLock(CGridWidget& grid) : m_grid(grid) { m_grid.LockUpdates(); }
    ~CGridUpdateLock() { m_grid.UnlockUpdates(); }
    CGridUpdateLock(const CGridUpdateLock&) = delete;
    CGridUpdateLock& operator=(const CGridUpdateLock&) = delete;

private:
    CGridWidget& m_grid;
};
