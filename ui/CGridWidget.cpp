#include "CGridWidget.h"

#include "CGridDelegate.h"

#include "geometry/StringTable.h"
#include "output/TitleColors.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace {

constexpr int kTitleRow = 0;
constexpr double kWidthUnits = 20.0; // the window's width in units of u
constexpr int kMinimumWidth = 50;    // pixels the columns are laid out for at least
// Halvings of the unit in the search for the largest one whose columns fit: far below a
// pixel's share of any column.
constexpr int kUnitSearchSteps = 40;
constexpr int kRowPadding = 6;       // pixels above and below a row's text
// A range of changed cells that reaches past the last row.
constexpr int kAllRows = std::numeric_limits<int>::max();

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString CheckText(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

QStringList ChoiceItems(int id)
{
    QStringList items = QString::fromStdString(GetText(id)).split(u'\n');
    while (!items.isEmpty() && items.back().isEmpty())
        items.removeLast();
    return items;
}

} // namespace

CGridWidget::CGridWidget(StcGridShape shape, QWidget* parent)
    : QTableView(parent), m_shape(std::move(shape)), m_model(new CGridModel(this)), m_delegate(new CGridDelegate(*this))
{
    const QString title = QString::fromStdString(GetText(m_shape.title));
    setObjectName(QStringLiteral("GridView%1").arg(m_shape.number, 2, 10, QLatin1Char('0')));
    setAccessibleName(title);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setModel(m_model);
    setItemDelegate(m_delegate);
    // Rows are selected by the grid's own rules (column 0, Shift), never by Qt's.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setGridStyle(Qt::DotLine);
    setWordWrap(false);
    // The columns are as wide as their texts, so nothing is shortened to dots.
    setTextElideMode(Qt::ElideNone);
    // Columns that do not fit the window scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    if (m_shape.newRow)
        m_newRowBuffer.resize(static_cast<std::size_t>(DataColumns()));

    CreateFrozenRows();
    connect(m_model, &CGridModel::SpansChanged, this, [this] {
        ApplySpans();
        NoteChangedCells(0, kAllRows);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { m_columnNeeds.assign(static_cast<std::size_t>(m_model->columnCount()), StcColumnNeed()); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                NoteChangedCells(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
            });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first) { NoteChangedCells(first, kAllRows); });
    LayOut();
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const bool active = now != nullptr && (now == this || isAncestorOf(now));
        if (active != m_active) {
            m_active = active;
            SetActivationColors(active);
        }
    });
}

CGridWidget::~CGridWidget()
{
    // Taking down the children moves the focus; this table no longer answers it.
    disconnect(m_focusWatch);
}

void CGridWidget::CreateFrozenRows()
{
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("FrozenRows"));
    m_frozen->setModel(m_model);
    // A delegate of its own: the frozen rows only paint, and the editors' signals are the body's.
    m_frozen->setItemDelegate(new CGridDelegate(*this));
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->horizontalHeader()->hide();
    m_frozen->verticalHeader()->hide();
    m_frozen->setGridStyle(gridStyle());
    m_frozen->setWordWrap(false);
    m_frozen->setTextElideMode(Qt::ElideNone);
    // It always shows the top rows: the current cell of the body must not scroll it.
    m_frozen->setAutoScroll(false);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // It scrolls sideways with the body.
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_frozen->horizontalScrollBar(), &QScrollBar::setValue);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->horizontalHeader()->setMinimumSectionSize(0);
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_frozen,
            [this](int column, int, int size) { m_frozen->setColumnWidth(column, size); });
}

void CGridWidget::PlaceFrozenRows()
{
    int height = 0;
    for (int row = 0; row < FrozenRows() && row < m_model->rowCount(); ++row)
        height += rowHeight(row);
    const QRect area = viewport()->geometry();
    m_frozen->setGeometry(area.left(), area.top(), area.width(), std::min(height, area.height()));
    m_frozen->raise();
}

void CGridWidget::ApplySpans()
{
    for (QTableView* view : {static_cast<QTableView*>(this), m_frozen}) {
        view->clearSpans();
        for (const StcGridSpan& span : m_model->GetSpans())
            view->setSpan(span.row, span.column, span.rowSpan, span.columnSpan);
    }
}

void CGridWidget::LayOut()
{
    const CGridUpdateLock lock(*this);
    const int dataColumns = DataColumns();
    m_model->SetColumnCount(dataColumns + 2);
    m_model->SetRowCount(m_shape.headerRows + 1);
    m_model->SetSpan({kTitleRow, 0, 1, dataColumns + 1});
    m_model->SetText(kTitleRow, 0, QString::fromStdString(GetText(m_shape.title)));
    const QColor buttonFace = palette().color(QPalette::Button);
    for (const StcGridHeading& heading : m_shape.headings) {
        m_model->SetText(heading.row, heading.column, ToQString(heading.text));
        m_model->SetStyle(heading.row, heading.column, ECellKind::ReadOnly, false, heading.alignment, heading.bold,
                          heading.interior == EInterior::ButtonFace ? buttonFace : QColor());
        if (heading.rowSpan > 1 || heading.columnSpan > 1)
            m_model->SetSpan({heading.row, heading.column, heading.rowSpan, heading.columnSpan});
    }
    for (int column = 1; column <= dataColumns; ++column) {
        if (const int choices = m_shape.columns[static_cast<std::size_t>(column)].choices)
            m_model->SetChoices(column, ChoiceItems(choices));
    }
    SetActivationColors(false);
    AdjustColumnWidths();
    PlaceFrozenRows();
}

// The column widths

void CGridWidget::AdjustColumnWidths()
{
    const CGridUpdateLock lock(*this);
    // The columns share the cells' area: the window inside its frame and beside the vertical
    // scroll bar when the rows need one, so that no column lies under them.
    const int width = std::max(viewport()->width(), kMinimumWidth);
    const int fillerNeed = m_columnNeeds[m_shape.columns.size()].width;
    const auto fits = [&](const std::vector<int>& widths) {
        return std::accumulate(widths.begin(), widths.end(), fillerNeed) <= width;
    };
    double unit = width / kWidthUnits;
    std::vector<int> widths = ColumnWidths(unit);
    if (!fits(widths)) {
        // The columns that their texts widen leave the others less: the unit shrinks to the
        // largest that lets every text fit. Where even the texts alone do not fit, the columns
        // are as wide as their texts and the table scrolls sideways.
        double fitting = 0.0;
        for (int step = 0; step < kUnitSearchSteps; ++step) {
            const double half = (fitting + unit) / 2.0;
            if (fits(ColumnWidths(half)))
                fitting = half;
            else
                unit = half;
        }
        widths = ColumnWidths(fitting);
    }
    for (std::size_t column = 0; column < widths.size(); ++column)
        setColumnWidth(static_cast<int>(column), widths[column]);
    // The filler takes what the others leave of that width, and is as wide as its own texts.
    const int rest = viewport()->width() - std::accumulate(widths.begin(), widths.end(), 0);
    setColumnWidth(DataColumns() + 1, std::max(rest, fillerNeed));
}

std::vector<int> CGridWidget::ColumnWidths(double unit) const
{
    // Each column its share, truncated toward zero as the widths are whole pixels, and never
    // narrower than its cells.
    std::vector<int> widths;
    for (std::size_t column = 0; column < m_shape.columns.size(); ++column) {
        const int share = static_cast<int>(unit * m_shape.columns[column].width);
        widths.push_back(std::max(share, m_columnNeeds[column].width));
    }
    WidenForSpans(widths);
    return widths;
}

void CGridWidget::WidenForSpans(std::vector<int>& widths) const
{
    for (const StcSpanNeed& span : m_spanNeeds) {
        const int last = std::min(span.last, static_cast<int>(widths.size()) - 1);
        int missing = span.width;
        double factors = 0.0;
        for (int column = span.first; column <= last; ++column) {
            missing -= widths[static_cast<std::size_t>(column)];
            factors += m_shape.columns[static_cast<std::size_t>(column)].width;
        }
        // What the covered columns lack goes to them by their factors (evenly when none has
        // one); the last of them takes what the truncation leaves.
        for (int column = span.first; column <= last && missing > 0; ++column) {
            const double factor = m_shape.columns[static_cast<std::size_t>(column)].width;
            const double part = factors > 0.0 ? factor / factors : 1.0 / (last - column + 1);
            const int share = column == last ? missing : static_cast<int>(missing * part);
            widths[static_cast<std::size_t>(column)] += share;
            missing -= share;
            factors -= factor;
        }
    }
}

void CGridWidget::NoteChangedCells(int top, int bottom, int left, int right)
{
    m_changedCells.Add(top, bottom, left, right);
    // Inside a lock the cells are measured once, when it ends.
    if (m_lockDepth == 0)
        MeasureChangedCells();
}

void CGridWidget::MeasureChangedCells()
{
    const StcChangedCells changed = std::exchange(m_changedCells, StcChangedCells());
    if (changed.IsEmpty())
        return;
    const CCellWidths measure(*this);
    // The spans lie in the rows above the data.
    int lastSpanRow = -1;
    for (const StcGridSpan& span : m_model->GetSpans())
        lastSpanRow = std::max(lastSpanRow, span.row + span.rowSpan - 1);
    const bool spans = changed.top <= lastSpanRow && MeasureSpans(measure);
    const bool columns = MeasureColumns(measure, changed, lastSpanRow);
    if (spans || columns)
        AdjustColumnWidths();
}

bool CGridWidget::MeasureSpans(const CCellWidths& measure)
{
    std::vector<StcSpanNeed> needs;
    for (const StcGridSpan& span : m_model->GetSpans()) {
        if (span.columnSpan > 1)
            needs.push_back({span.column, span.column + span.columnSpan - 1,
                             measure.Of(m_model->GetCell(span.row, span.column))});
    }
    if (needs == m_spanNeeds)
        return false;
    m_spanNeeds = std::move(needs);
    return true;
}

bool CGridWidget::MeasureColumns(const CCellWidths& measure, const StcChangedCells& changed, int lastSpanRow)
{
    // When the widest cell of a column changed or went, the whole column is measured anew;
    // otherwise only the changed cells can widen it. Row by row, as the cells are stored.
    const int left = std::max(changed.left, 0);
    const int right = std::min(changed.right, static_cast<int>(m_columnNeeds.size()) - 1);
    const int lastRow = m_model->rowCount() - 1;
    if (left > right)
        return false;
    std::vector<StcColumnNeed> needs(m_columnNeeds.begin() + left, m_columnNeeds.begin() + right + 1);
    std::vector<bool> whole(needs.size(), false);
    for (std::size_t i = 0; i < needs.size(); ++i) {
        if (needs[i].row >= changed.top && needs[i].row <= changed.bottom) {
            needs[i] = StcColumnNeed();
            whole[i] = true;
        }
    }
    const bool anyWhole = std::find(whole.begin(), whole.end(), true) != whole.end();
    const int from = anyWhole ? 0 : std::max(changed.top, 0);
    const int to = anyWhole ? lastRow : std::min(changed.bottom, lastRow);
    for (int row = from; row <= to; ++row) {
        const bool changedRow = row >= changed.top && row <= changed.bottom;
        for (int column = left; column <= right; ++column) {
            const std::size_t i = static_cast<std::size_t>(column - left);
            if (!(changedRow || whole[i]) || (row <= lastSpanRow && !ShowsAlone(row, column)))
                continue;
            if (const int width = measure.Of(m_model->GetCell(row, column)); width > needs[i].width)
                needs[i] = {width, row};
        }
    }
    bool different = false;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        different = different || needs[i].width != m_columnNeeds[static_cast<std::size_t>(left) + i].width;
        m_columnNeeds[static_cast<std::size_t>(left) + i] = needs[i];
    }
    return different;
}

bool CGridWidget::ShowsAlone(int row, int column) const
{
    const std::vector<StcGridSpan>& spans = m_model->GetSpans();
    return std::none_of(spans.begin(), spans.end(), [row, column](const StcGridSpan& span) {
        const bool covers = row >= span.row && row < span.row + span.rowSpan && column >= span.column &&
                            column < span.column + span.columnSpan;
        return covers && !(row == span.row && span.columnSpan == 1);
    });
}

void CGridWidget::Refresh()
{
    const CGridUpdateLock lock(*this);
    AdjustColumnWidths();
}

void CGridWidget::LockUpdates()
{
    ++m_lockDepth;
    m_model->BeginBatch();
}

void CGridWidget::UnlockUpdates()
{
    m_model->EndBatch();
    // The widths follow the cells before the one repaint.
    if (m_lockDepth == 1)
        MeasureChangedCells();
    if (--m_lockDepth == 0) {
        viewport()->update();
        m_frozen->viewport()->update();
    }
}

// The cells

int CGridWidget::DataRowCount() const
{
    const int rows = m_model->rowCount() - FirstDataRow() - (NewRow() >= 0 ? 1 : 0);
    return std::max(rows, 0);
}

int CGridWidget::NewRow() const
{
    const int rows = m_model->rowCount();
    return m_shape.newRow && rows > FirstDataRow() ? rows - 1 : -1;
}

std::string CGridWidget::GetCellText(int row, int column) const
{
    return m_model->GetText(row, column).toStdString();
}

void CGridWidget::SetCellText(int row, int column, std::string_view text)
{
    m_model->SetText(row, column, ToQString(text));
}

void CGridWidget::SetCellStyle(int row, int column, ECellKind kind, bool enabled, EInterior interior)
{
    m_model->SetState(row, column, kind, enabled);
    const QColor background = interior == EInterior::ButtonFace ? palette().color(QPalette::Button) : QColor();
    m_model->SetColors(row, column, background, QColor());
}

void CGridWidget::SetSpan(int row, int column, int rowSpan, int columnSpan)
{
    m_model->SetSpan({row, column, rowSpan, columnSpan});
}

bool CGridWidget::IsChecked(int row, int column) const
{
    return m_model->GetText(row, column).startsWith(u'1');
}

void CGridWidget::SetChecked(int row, int column, bool checked)
{
    m_model->SetText(row, column, CheckText(checked));
}

void CGridWidget::SetCheckedByUser(int row, int column, bool checked)
{
    m_model->SetEditedText(row, column, CheckText(checked));
}

bool CGridWidget::SetDataRowCount(int count)
{
    const int rows = FirstDataRow() + std::max(count, 0) + (m_shape.newRow ? 1 : 0);
    if (rows == m_model->rowCount())
        return false;
    const CGridUpdateLock lock(*this);
    m_model->SetRowCount(rows);
    for (int row = FirstDataRow(); row < rows; ++row)
        StyleDataRow(row);
    return true;
}

void CGridWidget::StyleDataRow(int row)
{
    const StcGridColumn& labels = m_shape.columns.front();
    m_model->SetStyle(row, 0, ECellKind::ReadOnly, false, labels.alignment, labels.bold,
                      palette().color(QPalette::Button));
    const bool dataRow = row != NewRow();
    m_model->SetText(row, 0, m_shape.rowNumbers && dataRow ? QString::number(row - FirstDataRow() + 1) : QString());
    for (int column = 1; column <= DataColumns(); ++column) {
        const StcGridColumn& declared = m_shape.columns[static_cast<std::size_t>(column)];
        m_model->SetStyle(row, column, declared.kind, declared.kind != ECellKind::ReadOnly, declared.alignment,
                          declared.bold, QColor());
    }
    m_model->SetStyle(row, DataColumns() + 1, ECellKind::ReadOnly, false, Qt::AlignLeft | Qt::AlignVCenter, false,
                      QColor());
}

void CGridWidget::ShowNewRow()
{
    const int row = NewRow();
    for (int column = 1; row >= 0 && column <= DataColumns(); ++column)
        SetCellText(row, column, m_newRowBuffer[static_cast<std::size_t>(column - 1)]);
}

void CGridWidget::ReadNewRow()
{
    const int row = NewRow();
    for (int column = 1; row >= 0 && column <= DataColumns(); ++column)
        m_newRowBuffer[static_cast<std::size_t>(column - 1)] = GetCellText(row, column);
}

void CGridWidget::ClearNewRow()
{
    for (std::string& text : m_newRowBuffer)
        text.clear();
}

void CGridWidget::SetActivationColors(bool active)
{
    const StcTitleColors colours = GetTitleColors(palette(), active);
    const CGridUpdateLock lock(*this);
    for (int column = 0; column <= DataColumns(); ++column)
        m_model->SetColors(kTitleRow, column, colours.background, colours.text);
}

// Selection

std::vector<int> CGridWidget::GetSelectedRows() const
{
    std::vector<int> rows;
    const int lastColumn = m_model->columnCount() - 1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.left() != 0 || range.right() != lastColumn)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<int> CGridWidget::GetSelectedDataIndices() const
{
    std::vector<int> indices;
    const int count = DataRowCount();
    for (const int row : GetSelectedRows()) {
        const int index = row - FirstDataRow();
        if (index >= 0 && index < count)
            indices.push_back(index);
    }
    return indices;
}

bool CGridWidget::HasSelectedRows() const
{
    const int lastColumn = m_model->columnCount() - 1;
    const QItemSelection selection = selectionModel()->selection();
    return std::any_of(selection.begin(), selection.end(), [lastColumn](const QItemSelectionRange& range) {
        return range.left() == 0 && range.right() == lastColumn;
    });
}

void CGridWidget::SelectRows(int top, int bottom, bool select)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, m_model->rowCount() - 1);
    if (top > bottom)
        return;
    const QItemSelection rows(m_model->index(top, 0), m_model->index(bottom, m_model->columnCount() - 1));
    selectionModel()->select(rows, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void CGridWidget::SelectDataRows(const std::vector<bool>& picked)
{
    const int count = static_cast<int>(picked.size());
    // The data rows lose their selection and the picked ones take it, in two steps that each
    // cost in proportion to their ranges: what stays selected outside the data rows, then the
    // runs of picked rows. Deselecting the data rows out of many ranges, or selecting row by
    // row, would make the selection model split and compare its ranges pairwise.
    const int first = FirstDataRow();
    const int last = first + count - 1;
    QItemSelection kept;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        const auto keep = [&](int top, int bottom) {
            if (top <= bottom)
                kept.append(QItemSelectionRange(m_model->index(top, range.left()),
                                                m_model->index(bottom, range.right())));
        };
        keep(range.top(), std::min(range.bottom(), first - 1));
        keep(std::max(range.top(), last + 1), range.bottom());
    }
    selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
    QItemSelection rows;
    const int lastColumn = m_model->columnCount() - 1;
    for (int top = 0; top < count; ++top) {
        if (!picked[static_cast<std::size_t>(top)])
            continue;
        int bottom = top;
        while (bottom + 1 < count && picked[static_cast<std::size_t>(bottom + 1)])
            ++bottom;
        rows.append(QItemSelectionRange(m_model->index(first + top, 0), m_model->index(first + bottom, lastColumn)));
        top = bottom;
    }
    selectionModel()->select(rows, QItemSelectionModel::Select);
}

bool CGridWidget::CanChangeSelection(StcGridRange* range, bool /*dragging*/, bool /*key*/)
{
    if (!range)
        return true;
    // Whole data rows only: never the title, a heading or the new row.
    const int lastDataRow = FirstDataRow() + DataRowCount() - 1;
    return range->IsWholeRows() && range->top >= FirstDataRow() && range->bottom <= lastDataRow &&
           range->top <= range->bottom;
}

bool CGridWidget::RequestSelection(const StcGridRange* range, bool dragging, bool key)
{
    std::optional<StcGridRange> requested;
    if (range)
        requested = *range;
    if (!CanChangeSelection(requested ? &*requested : nullptr, dragging, key))
        return false;
    selectionModel()->clearSelection();
    if (requested)
        SelectRows(requested->top, requested->bottom, true);
    OnChangedSelection(requested ? &*requested : nullptr, dragging, key);
    return true;
}

void CGridWidget::MoveRowSelection(int step, bool extend)
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return;
    if (m_cursorRow < 0 || !std::binary_search(rows.begin(), rows.end(), m_cursorRow))
        m_anchorRow = m_cursorRow = step > 0 ? rows.back() : rows.front();
    const int row = std::clamp(m_cursorRow + step, 0, m_model->rowCount() - 1);
    const int anchor = extend ? m_anchorRow : row;
    const StcGridRange range = StcGridRange::Rows(std::min(anchor, row), std::max(anchor, row));
    if (RequestSelection(&range, false, true)) {
        m_cursorRow = row;
        if (!extend)
            m_anchorRow = row;
        scrollTo(m_model->index(row, 0));
    }
}
