#pragma once
// The one table model of the program: a grid of cells with texts and styles, read by every
// table view. Row 0 is the title, the heading rows follow, then the data rows; column 0 holds
// the row labels and the last column is the filler. Everything is a model row or column, so
// the row and column numbers of a table are the model's.
//
// The view sets texts and styles through the setters below; inside a batch (BeginBatch /
// EndBatch, nested) the changes are collected and reported as one dataChanged at the end.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <vector>

// What a cell offers the user.
enum class ECellKind {
    ReadOnly, // shown only
    Edit,     // a line edit
    CheckBox, // "1" checked, "0" unchecked; the table's click handler toggles it
    DropDown, // a choice among the items of its column's list
};

// The rows top to bottom and columns left to right that hold changed cells; none while top >
// bottom.
struct StcChangedCells
{
    int top = std::numeric_limits<int>::max();
    int bottom = -1;
    int left = std::numeric_limits<int>::max();
    int right = -1;

    bool IsEmpty() const { return top > bottom; }
    void Add(int fromRow, int toRow, int fromColumn, int toColumn)
    {
        top = std::min(top, fromRow);
        bottom = std::max(bottom, toRow);
        left = std::min(left, fromColumn);
        right = std::max(right, toColumn);
    }
};

// A covered range: the cell at (row, column) spans rowSpan rows and columnSpan columns.
struct StcGridSpan
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

class CGridModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Roles beyond Qt's own (display and edit text, background, foreground, font, alignment).
    enum ERole : int {
        EnabledRole = Qt::UserRole + 1, // bool: the cell can be edited and become current
        CellKindRole,                   // int: the ECellKind of the cell
        ChoiceListRole,                 // QStringList: the items of a drop-down cell
    };

    struct StcCell
    {
        QString text;
        ECellKind kind = ECellKind::ReadOnly;
        bool enabled = false;
        bool bold = false;
        bool edited = false; // the user changed the text since the table's last fill
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QColor background; // invalid: the view's own
        QColor foreground; // invalid: the view's own
    };

    explicit CGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Takes an editor's text into an editable cell, as the user's edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Every cell is enabled and selectable, so whole rows can be selected anywhere; only
    // enabled line-edit and drop-down cells are editable.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QSize span(const QModelIndex& index) const override;

    // New rows get empty read-only cells; removed rows take their covered ranges along.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);

    const StcCell& GetCell(int row, int column) const;
    const QString& GetText(int row, int column) const { return GetCell(row, column).text; }
    void SetText(int row, int column, const QString& text);
    // The user's change of a cell's text: the cell is marked as edited when the text differs.
    void SetEditedText(int row, int column, const QString& text);
    // The table has shown its stored values: no cell is edited any longer.
    void ClearEdits();
    bool IsEdited(int row, int column) const { return GetCell(row, column).edited; }
    // Replaces everything but the text.
    void SetStyle(int row, int column, ECellKind kind, bool enabled, Qt::Alignment alignment, bool bold,
                  const QColor& background);
    void SetState(int row, int column, ECellKind kind, bool enabled);
    void SetColors(int row, int column, const QColor& background, const QColor& foreground);

    void SetSpan(const StcGridSpan& span);
    const std::vector<StcGridSpan>& GetSpans() const { return m_spans; }

    // The items of the drop-down cells of a column.
    void SetChoices(int column, const QStringList& choices);
    QStringList GetChoices(int column) const;

    void BeginBatch() { ++m_batch; }
    void EndBatch();

signals:
    void SpansChanged();

private:
    std::size_t Place(int row, int column) const { return static_cast<std::size_t>(row * m_columns + column); }
    StcCell& Cell(int row, int column) { return m_cells[Place(row, column)]; }
    // Reports a changed cell now, or at the end of the running batch.
    void Changed(int row, int column);

    int m_rows = 0;
    int m_columns = 0;
    std::vector<StcCell> m_cells; // row by row
    // The places in m_cells of the edited cells, so that a fill clears only these.
    std::vector<std::size_t> m_edited;
    std::vector<StcGridSpan> m_spans;
    std::vector<QStringList> m_choices;
    int m_batch = 0;
    StcChangedCells m_dirty;
};
