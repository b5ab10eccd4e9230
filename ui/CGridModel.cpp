/*
 * Holds the cells of a table in one vector and serves them to Qt's views by role. The setters
 * write a cell and report it through Changed, which emits at once or, inside a batch, collects the
 * cells for one signal from EndBatch. Texts entered through setData also mark their cell as edited
 * until ClearEdits, while SetText leaves no mark. The number of columns has to be set before
 * choices, since changing it resets cells, marks and spans.
 */
#include "CGridModel.h"

#include <QBrush>
#include <QFont>

#include <algorithm>
#include <utility>

CGridModel::CGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int CGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CGridModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid and out-of-range indexes before GetCell, which does no check of its own
    // visible to the caller.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StcCell& cell = GetCell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.text;
    case Qt::BackgroundRole:
        // An unset colour gives an empty value, so the view paints with its palette.
        return cell.background.isValid() ? QVariant(QBrush(cell.background)) : QVariant();
    case Qt::ForegroundRole:
        return cell.foreground.isValid() ? QVariant(QBrush(cell.foreground)) : QVariant();
    case Qt::FontRole:
        // Only the weight is set in this font; Qt's styled delegate takes family and size from the
        // view's font.
        if (cell.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cell.alignment);
    case EnabledRole:
        return cell.enabled;
    case CellKindRole:
        return static_cast<int>(cell.kind);
    case ChoiceListRole:
        return GetChoices(index.column());
    default:
        return {};
    }
}

// Accepts texts only for cells that flags calls editable, so check boxes are refused. An unchanged
// text still returns true but leaves no edit mark.
bool CGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    SetEditedText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    const StcCell& cell = GetCell(index.row(), index.column());
    // A cell that is not enabled remains selectable; its own flag only decides about editing.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (cell.enabled && (cell.kind == ECellKind::Edit || cell.kind == ECellKind::DropDown))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Answers for the top left cell of a span; the cells it covers report 1 by 1. QSize takes the
// width first: 2 rows by 3 columns become QSize(3, 2).
QSize CGridModel::span(const QModelIndex& index) const
{
    for (const StcGridSpan& span : m_spans) {
        if (span.row == index.row() && span.column == index.column())
            return QSize(span.columnSpan, span.rowSpan);
    }
    return QSize(1, 1);
}

void CGridModel::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_rows)
        return;
    if (rows > m_rows) {
        // Qt wants the first and last new row before the change: growing from 3 to 5 rows
        // announces 3 to 4. With 4 columns the vector grows from 12 to 20 cells, and the first 12
        // keep their places.
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_cells.resize(static_cast<std::size_t>(rows * m_columns));
        m_rows = rows;
        endInsertRows();
        return;
    }
    beginRemoveRows(QModelIndex(), rows, m_rows - 1);
    m_cells.resize(static_cast<std::size_t>(rows * m_columns));
    // Marks of removed cells must go too, or ClearEdits would index past the end of the vector.
    std::erase_if(m_edited, [this](std::size_t cell) { return cell >= m_cells.size(); });
    m_rows = rows;
    endRemoveRows();
    // A span that no longer fits is dropped whole, not shortened: one from row 3 over 2 rows needs
    // 5 rows, so it goes when 4 remain.
    const auto gone = std::remove_if(m_spans.begin(), m_spans.end(),
                                     [rows](const StcGridSpan& span) { return span.row + span.rowSpan > rows; });
    if (gone != m_spans.end()) {
        m_spans.erase(gone, m_spans.end());
        emit SpansChanged();
    }
}

void CGridModel::SetColumnCount(int columns)
{
    columns = std::max(columns, 0);
    if (columns == m_columns)
        return;
    // Columns change only while a table lays itself out; the cells are laid out anew.
    beginResetModel();
    m_columns = columns;
    // Texts and styles are lost here, even in columns that remain; the choices of those columns
    // are kept.
    m_cells.assign(static_cast<std::size_t>(m_rows * m_columns), StcCell());
    m_edited.clear();
    m_choices.resize(static_cast<std::size_t>(m_columns));
    m_spans.clear();
    endResetModel();
    emit SpansChanged();
}

const CGridModel::StcCell& CGridModel::GetCell(int row, int column) const
{
    return m_cells[Place(row, column)];
}

void CGridModel::SetText(int row, int column, const QString& text)
{
    StcCell& cell = Cell(row, column);
    if (cell.text == text)
        return;
    cell.text = text;
    Changed(row, column);
}

void CGridModel::SetEditedText(int row, int column, const QString& text)
{
    StcCell& cell = Cell(row, column);
    // The comparison needs the old text, so it comes before SetText. The flag keeps a cell from
    // being listed twice; typing the old text back does not remove the mark.
    if (cell.text != text && !cell.edited) {
        cell.edited = true;
        m_edited.push_back(Place(row, column));
    }
    SetText(row, column, text);
}

// Visits only the listed cells, not the whole table, and leaves their texts alone.
void CGridModel::ClearEdits()
{
    for (const std::size_t cell : m_edited)
        m_cells[cell].edited = false;
    m_edited.clear();
}

void CGridModel::SetStyle(int row, int column, ECellKind kind, bool enabled, Qt::Alignment alignment, bool bold,
                          const QColor& background)
{
    StcCell& cell = Cell(row, column);
    cell.kind = kind;
    cell.enabled = enabled;
    cell.alignment = alignment;
    cell.bold = bold;
    cell.background = background;
    // Resets the text colour, so SetColors has to follow SetStyle, not precede it.
    cell.foreground = QColor();
    Changed(row, column);
}

// Changes kind and enabling only; alignment, weight and colours stay.
void CGridModel::SetState(int row, int column, ECellKind kind, bool enabled)
{
    StcCell& cell = Cell(row, column);
    if (cell.kind == kind && cell.enabled == enabled)
        return;
    cell.kind = kind;
    cell.enabled = enabled;
    Changed(row, column);
}

void CGridModel::SetColors(int row, int column, const QColor& background, const QColor& foreground)
{
    StcCell& cell = Cell(row, column);
    cell.background = background;
    cell.foreground = foreground;
    Changed(row, column);
}

void CGridModel::SetSpan(const StcGridSpan& span)
{
    // A cell starts at most one span, so a new one replaces the old. Passing 1 by 1 just removes
    // it.
    std::erase_if(m_spans, [&span](const StcGridSpan& old) { return old.row == span.row && old.column == span.column; });
    if (span.rowSpan > 1 || span.columnSpan > 1)
        m_spans.push_back(span);
    emit SpansChanged();
}

// The column must be below the column count. No signal is sent: the list is read when data is
// asked for it.
void CGridModel::SetChoices(int column, const QStringList& choices)
{
    m_choices[static_cast<std::size_t>(column)] = choices;
}

QStringList CGridModel::GetChoices(int column) const
{
    return m_choices[static_cast<std::size_t>(column)];
}

void CGridModel::Changed(int row, int column)
{
    if (m_batch > 0) {
        m_dirty.Add(row, row, column, column);
        return;
    }
    emit dataChanged(index(row, column), index(row, column));
}

// Batches nest, and only the outermost end reports. The collected range is taken out before the
// signal, so changes made in response to it are not mixed with the old ones.
void CGridModel::EndBatch()
{
    if (m_batch == 0 || --m_batch > 0)
        return;
    // Rows removed inside the batch are no longer reported.
    StcChangedCells dirty = std::exchange(m_dirty, StcChangedCells());
    // If rows 2 to 9 changed and 6 rows are left, the report ends at row 5.
    dirty.bottom = std::min(dirty.bottom, m_rows - 1);
    dirty.right = std::min(dirty.right, m_columns - 1);
    if (!dirty.IsEmpty() && dirty.left <= dirty.right)
        emit dataChanged(index(dirty.top, dirty.left), index(dirty.bottom, dirty.right));
}
