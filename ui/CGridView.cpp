#include "CGridView.h"

#include "CGridDelegate.h"
#include "CMainFrame.h"

#include "database/CDataBase.h"
#include "database/CDrawingBoard.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "output/TitleColors.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace {

constexpr int kTitleRow = 0;
constexpr double kWidthUnits = 20.0; // the window's width in units of u
constexpr int kMinimumWidth = 50;    // pixels the columns are laid out for at least
constexpr int kRowPadding = 6;       // pixels above and below a row's text
constexpr int kChangeNotice = 2021;
// A range of changed cells that reaches past the last row.
constexpr int kAllRows = std::numeric_limits<int>::max();

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList ChoiceItems(int id)
{
    QStringList items = QString::fromStdString(GetText(id)).split(u'\n');
    while (!items.isEmpty() && items.back().isEmpty())
        items.removeLast();
    return items;
}

} // namespace

CGridView::CGridView(StcGridLayout layout, const StcTableLinks& links, QWidget* parent)
    : QTableView(parent), m_layout(std::move(layout)), m_store(links.store), m_board(links.board),
      m_model(new CGridModel(this)),
      m_delegate(new CGridDelegate(*this))
{
    const QString title = QString::fromStdString(GetText(m_layout.title));
    setObjectName(QStringLiteral("GridView%1").arg(m_layout.number, 2, 10, QLatin1Char('0')));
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
    if (m_layout.newRow)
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

CGridView::~CGridView()
{
    // Taking down the children moves the focus; this table no longer answers it.
    disconnect(m_focusWatch);
}

void CGridView::CreateFrozenRows()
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

void CGridView::PlaceFrozenRows()
{
    int height = 0;
    for (int row = 0; row < FrozenRows() && row < m_model->rowCount(); ++row)
        height += rowHeight(row);
    const QRect area = viewport()->geometry();
    m_frozen->setGeometry(area.left(), area.top(), area.width(), std::min(height, area.height()));
    m_frozen->raise();
}

void CGridView::ApplySpans()
{
    for (QTableView* view : {static_cast<QTableView*>(this), m_frozen}) {
        view->clearSpans();
        for (const StcGridSpan& span : m_model->GetSpans())
            view->setSpan(span.row, span.column, span.rowSpan, span.columnSpan);
    }
}

void CGridView::LayOut()
{
    const CGridUpdateLock lock(*this);
    const int dataColumns = DataColumns();
    m_model->SetColumnCount(dataColumns + 2);
    m_model->SetRowCount(m_layout.headerRows + 1);
    m_model->SetSpan({kTitleRow, 0, 1, dataColumns + 1});
    m_model->SetText(kTitleRow, 0, QString::fromStdString(GetText(m_layout.title)));
    const QColor buttonFace = palette().color(QPalette::Button);
    for (const StcGridHeading& heading : m_layout.headings) {
        m_model->SetText(heading.row, heading.column, ToQString(heading.text));
        m_model->SetStyle(heading.row, heading.column, ECellKind::ReadOnly, false, heading.alignment, heading.bold,
                          heading.interior == EInterior::ButtonFace ? buttonFace : QColor());
        if (heading.rowSpan > 1 || heading.columnSpan > 1)
            m_model->SetSpan({heading.row, heading.column, heading.rowSpan, heading.columnSpan});
    }
    for (int column = 1; column <= dataColumns; ++column) {
        if (const int choices = m_layout.columns[static_cast<std::size_t>(column)].choices)
            m_model->SetChoices(column, ChoiceItems(choices));
    }
    SetActivationColors(false);
    AdjustColumnWidths();
    PlaceFrozenRows();
}

void CGridView::AdjustColumnWidths()
{
    const CGridUpdateLock lock(*this);
    // The columns share the cells' area: the window inside its frame and beside the vertical
    // scroll bar when the rows need one, so that no column lies under them.
    const int width = std::max(viewport()->width(), kMinimumWidth);
    const double unit = width / kWidthUnits;
    // Each column its share of that width, truncated toward zero as the widths are whole
    // pixels, and never narrower than its cells.
    std::vector<int> widths;
    for (std::size_t column = 0; column < m_layout.columns.size(); ++column) {
        const int share = static_cast<int>(unit * m_layout.columns[column].width);
        widths.push_back(std::max(share, m_columnNeeds[column].width));
    }
    WidenForSpans(widths);
    for (std::size_t column = 0; column < widths.size(); ++column)
        setColumnWidth(static_cast<int>(column), widths[column]);
    // The filler takes what the others leave of that width, and is as wide as its own texts: the
    // table scrolls sideways only when its columns do not fit.
    const int rest = viewport()->width() - std::accumulate(widths.begin(), widths.end(), 0);
    setColumnWidth(DataColumns() + 1, std::max(rest, m_columnNeeds[widths.size()].width));
}

void CGridView::WidenForSpans(std::vector<int>& widths) const
{
    for (const StcSpanNeed& span : m_spanNeeds) {
        const int last = std::min(span.last, static_cast<int>(widths.size()) - 1);
        int missing = span.width;
        double factors = 0.0;
        for (int column = span.first; column <= last; ++column) {
            missing -= widths[static_cast<std::size_t>(column)];
            factors += m_layout.columns[static_cast<std::size_t>(column)].width;
        }
        // What the covered columns lack goes to them by their factors (evenly when none has
        // one); the last of them takes what the truncation leaves.
        for (int column = span.first; column <= last && missing > 0; ++column) {
            const double factor = m_layout.columns[static_cast<std::size_t>(column)].width;
            const double part = factors > 0.0 ? factor / factors : 1.0 / (last - column + 1);
            const int share = column == last ? missing : static_cast<int>(missing * part);
            widths[static_cast<std::size_t>(column)] += share;
            missing -= share;
            factors -= factor;
        }
    }
}

void CGridView::NoteChangedCells(int top, int bottom, int left, int right)
{
    StcChangedCells& changed = m_changedCells;
    changed.top = std::min(changed.top, top);
    changed.bottom = std::max(changed.bottom, bottom);
    changed.left = std::min(changed.left, left);
    changed.right = std::max(changed.right, right);
    // Inside a lock the cells are measured once, when it ends.
    if (m_lockDepth == 0)
        MeasureChangedCells();
}

void CGridView::MeasureChangedCells()
{
    const StcChangedCells changed = std::exchange(m_changedCells, StcChangedCells());
    if (changed.top > changed.bottom)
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

bool CGridView::MeasureSpans(const CCellWidths& measure)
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

bool CGridView::MeasureColumns(const CCellWidths& measure, const StcChangedCells& changed, int lastSpanRow)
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

bool CGridView::ShowsAlone(int row, int column) const
{
    const std::vector<StcGridSpan>& spans = m_model->GetSpans();
    return std::none_of(spans.begin(), spans.end(), [row, column](const StcGridSpan& span) {
        const bool covers = row >= span.row && row < span.row + span.rowSpan && column >= span.column &&
                            column < span.column + span.columnSpan;
        return covers && !(row == span.row && span.columnSpan == 1);
    });
}

void CGridView::Refresh()
{
    const CGridUpdateLock lock(*this);
    AdjustColumnWidths();
}

void CGridView::LockUpdates()
{
    ++m_lockDepth;
    m_model->BeginBatch();
}

void CGridView::UnlockUpdates()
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

CGeoDrawing& CGridView::Drawing() const
{
    return m_board.GetDrawing();
}

CDBObject* CGridView::GetTableObject() const
{
    CDBObject* record = Store().GetCurrentObject();
    return record && record->GetClassID().Intersects(m_layout.recordClass) ? record : nullptr;
}

int CGridView::DataRowCount() const
{
    const int rows = m_model->rowCount() - FirstDataRow() - (NewRow() >= 0 ? 1 : 0);
    return std::max(rows, 0);
}

int CGridView::NewRow() const
{
    const int rows = m_model->rowCount();
    return m_layout.newRow && rows > FirstDataRow() ? rows - 1 : -1;
}

std::string CGridView::GetCellText(int row, int column) const
{
    return m_model->GetText(row, column).toStdString();
}

void CGridView::SetCellText(int row, int column, std::string_view text)
{
    m_model->SetText(row, column, ToQString(text));
}

void CGridView::SetCellStyle(int row, int column, ECellKind kind, bool enabled, EInterior interior)
{
    m_model->SetState(row, column, kind, enabled);
    const QColor background = interior == EInterior::ButtonFace ? palette().color(QPalette::Button) : QColor();
    m_model->SetColors(row, column, background, QColor());
}

void CGridView::SetSpan(int row, int column, int rowSpan, int columnSpan)
{
    m_model->SetSpan({row, column, rowSpan, columnSpan});
}

bool CGridView::IsChecked(int row, int column) const
{
    return m_model->GetText(row, column).startsWith(u'1');
}

void CGridView::SetChecked(int row, int column, bool checked)
{
    SetCellText(row, column, checked ? "1" : "0");
}

bool CGridView::SetDataRowCount(int count)
{
    const int rows = FirstDataRow() + std::max(count, 0) + (m_layout.newRow ? 1 : 0);
    if (rows == m_model->rowCount())
        return false;
    const CGridUpdateLock lock(*this);
    m_model->SetRowCount(rows);
    for (int row = FirstDataRow(); row < rows; ++row)
        StyleDataRow(row);
    return true;
}

void CGridView::StyleDataRow(int row)
{
    const StcGridColumn& labels = m_layout.columns.front();
    m_model->SetStyle(row, 0, ECellKind::ReadOnly, false, labels.alignment, labels.bold,
                      palette().color(QPalette::Button));
    const bool dataRow = row != NewRow();
    m_model->SetText(row, 0, m_layout.rowNumbers && dataRow ? QString::number(row - FirstDataRow() + 1) : QString());
    for (int column = 1; column <= DataColumns(); ++column) {
        const StcGridColumn& declared = m_layout.columns[static_cast<std::size_t>(column)];
        m_model->SetStyle(row, column, declared.kind, declared.kind != ECellKind::ReadOnly, declared.alignment,
                          declared.bold, QColor());
    }
    m_model->SetStyle(row, DataColumns() + 1, ECellKind::ReadOnly, false, Qt::AlignLeft | Qt::AlignVCenter, false,
                      QColor());
}

bool CGridView::ReadValue(int column, std::string_view text, double& value) const
{
    return ReadValue(m_layout.columns[static_cast<std::size_t>(column)], text, value);
}

bool CGridView::ReadValue(int column, std::string_view text, int& value) const
{
    return ReadValue(m_layout.columns[static_cast<std::size_t>(column)], text, value);
}

bool CGridView::ReadValue(const StcGridColumn& rule, std::string_view text, double& value)
{
    std::string copy(text);
    return ParseNumber(copy, value, rule.decimals) != 0;
}

bool CGridView::ReadValue(const StcGridColumn& rule, std::string_view text, int& value)
{
    double number = 0.0;
    if (!ReadValue(rule, text, number))
        return false;
    const double whole = std::trunc(number);
    // A whole number outside 32 bits does not read, like a text that is no number.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max() || whole < rule.lowest)
        return false;
    const double held = rule.value == ECellValue::Position ? whole - 1.0 : whole;
    if (held < std::numeric_limits<int>::min())
        return false;
    value = static_cast<int>(held);
    return true;
}

std::string CGridView::WholeNumberText(int column, int value) const
{
    const bool position = m_layout.columns[static_cast<std::size_t>(column)].value == ECellValue::Position;
    return std::to_string(static_cast<long long>(value) + (position ? 1 : 0));
}

void CGridView::TransferData(bool save)
{
    CDBObject* record = GetTableObject();
    if (!record)
        return;
    if (save)
        StoreRecord(*record);
    else
        FillRecord(*record);
}

void CGridView::FillRecord(const CDBObject& record)
{
    const CGridUpdateLock lock(*this);
    FillCells(record);
    ShowNewRow();
    m_model->KeepFilledTexts();
}

void CGridView::StoreRecord(CDBObject& record)
{
    const CGridUpdateLock lock(*this);
    std::unique_ptr<CDBObject> copy = record.Clone();
    if (copy) {
        StoreCells(*copy);
        if (NewRow() >= 0) {
            ReadNewRow();
            ParseNewRow(*copy);
        }
        if (CommitIfChanged(Store().GetCurrentIndex(), record, *copy))
            AfterStore(record);
    }
    FillRecord(record);
}

void CGridView::AfterStore(CDBObject& /*record*/)
{
    ShowInGraphics();
}

void CGridView::ShowNewRow()
{
    const int row = NewRow();
    for (int column = 1; row >= 0 && column <= DataColumns(); ++column)
        SetCellText(row, column, m_newRowBuffer[static_cast<std::size_t>(column - 1)]);
}

void CGridView::ReadNewRow()
{
    const int row = NewRow();
    for (int column = 1; row >= 0 && column <= DataColumns(); ++column)
        m_newRowBuffer[static_cast<std::size_t>(column - 1)] = GetCellText(row, column);
}

void CGridView::ClearNewRow()
{
    for (std::string& text : m_newRowBuffer)
        text.clear();
}

bool CGridView::CommitIfChanged(int index, const CDBObject& record, const CDBObject& copy)
{
    if (!copy.DiffersContent(record))
        return false;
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
    change(*copy, rows);
    Store().CommitObject(Store().GetCurrentIndex(), copy.get());
    AfterStore(*record);
    FillRecord(*record);
}

void CGridView::DeleteSelectedRecords(const CClassID& recordClass)
{
    const std::vector<int> rows = GetSelectedDataIndices();
    std::vector<int> indices;
    CDataBase& store = Store();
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

void CGridView::SetActivationColors(bool active)
{
    const StcTitleColors colours = GetTitleColors(palette(), active);
    const CGridUpdateLock lock(*this);
    for (int column = 0; column <= DataColumns(); ++column)
        m_model->SetColors(kTitleRow, column, colours.background, colours.text);
}

// Selection

std::vector<int> CGridView::GetSelectedRows() const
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

std::vector<int> CGridView::GetSelectedDataIndices() const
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

bool CGridView::HasSelectedRows() const
{
    const int lastColumn = m_model->columnCount() - 1;
    const QItemSelection selection = selectionModel()->selection();
    return std::any_of(selection.begin(), selection.end(), [lastColumn](const QItemSelectionRange& range) {
        return range.left() == 0 && range.right() == lastColumn;
    });
}

void CGridView::SelectRows(int top, int bottom, bool select)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, m_model->rowCount() - 1);
    if (top > bottom)
        return;
    const QItemSelection rows(m_model->index(top, 0), m_model->index(bottom, m_model->columnCount() - 1));
    selectionModel()->select(rows, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void CGridView::SelectAllDataRows(bool select)
{
    if (!m_layout.rowSelection)
        return;
    // Never the new row; deselecting takes it along, should a row that became it be selected.
    // Without data rows the range to select is empty, so nothing is selected.
    SelectRows(FirstDataRow(), select ? FirstDataRow() + DataRowCount() - 1 : m_model->rowCount() - 1, select);
    UpdateCommandState();
}

bool CGridView::CanChangeSelection(StcGridRange* range, bool /*dragging*/, bool /*key*/)
{
    if (!range)
        return true;
    // Whole data rows only: never the title, a heading or the new row.
    const int lastDataRow = FirstDataRow() + DataRowCount() - 1;
    return range->IsWholeRows() && range->top >= FirstDataRow() && range->bottom <= lastDataRow &&
           range->top <= range->bottom;
}

void CGridView::OnChangedSelection(const StcGridRange* range, bool dragging, bool key)
{
    if (!range || !(dragging || key) || !IsShowingExpectedRecord())
        return;
    AbandonEdit();
    HighlightSelectedGroups();
    UpdateCommandState();
}

void CGridView::HighlightSelectedGroups()
{
    if (m_layout.groupKind < 0)
        return;
    CGeoDrawing& drawing = Drawing();
    drawing.HighlightGroupsOfKind(m_layout.groupKind, 0, 1);
    for (const int index : GetSelectedDataIndices())
        drawing.HighlightGroup(FindRowGroup(index), 1, 1);
}

void CGridView::SelectRowsFromGraphics()
{
    if (m_layout.groupKind < 0)
        return;
    const int count = DataRowCount();
    if (count > 0 && IsShowingExpectedRecord()) {
        const CGeoDrawing& drawing = Drawing();
        std::vector<bool> picked(static_cast<std::size_t>(count), false);
        StcVkGeoGroup group;
        for (int i = 0; i < drawing.GetGroupCount(); ++i) {
            if (drawing.GetGroup(i, group) && group.Kind == m_layout.groupKind && group.Highlighted != 0 &&
                group.Id >= 0 && group.Id < count)
                picked[static_cast<std::size_t>(group.Id)] = true;
        }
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
    UpdateCommandState();
}

void CGridView::UpdateCommandState()
{
    if (m_mainFrame)
        m_mainFrame->UpdateCommands();
}

bool CGridView::RequestSelection(const StcGridRange* range, bool dragging, bool key)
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

void CGridView::MoveRowSelection(int step, bool extend)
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

// The current cell and editing

bool CGridView::CanBeCurrent(int row, int column) const
{
    return row >= FrozenRows() && row < m_model->rowCount() && column >= 1 && column <= DataColumns() &&
           m_model->GetCell(row, column).enabled;
}

void CGridView::SetCurrentCell(int row, int column)
{
    const QModelIndex current = currentIndex();
    if (m_enterFlag) {
        m_enterFlag = false;
        if (current.isValid())
            std::tie(row, column) = EnterTarget(current.row(), current.column());
    }
    if (!CanBeCurrent(row, column)) {
        RefocusEditor();
        return;
    }
    const QModelIndex target = m_model->index(row, column);
    if (m_delegate->GetOpenEditor()) {
        if (target == m_editCell) {
            RefocusEditor();
            return;
        }
        EndEdit(true);
        if (!CanBeCurrent(row, column))
            return;
    }
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    scrollTo(target);
}

std::pair<int, int> CGridView::EnterTarget(int row, int column) const
{
    const int lastRow = m_model->rowCount() - 1;
    const int columns = DataColumns();
    const auto next = [&](int& r, int& c) {
        if (++c > columns) {
            c = 1;
            if (r < lastRow)
                ++r;
        }
    };
    // Cells that cannot become current are passed over in the same order.
    int r = row;
    int c = column;
    next(r, c);
    for (int steps = (lastRow + 1) * columns; !CanBeCurrent(r, c) && steps > 0; --steps)
        next(r, c);
    return {r, c};
}

void CGridView::MoveCurrentCell(int rowStep, int columnStep)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row();
    int column = current.column();
    const int rows = m_model->rowCount();
    do {
        row += rowStep;
        column += columnStep;
        if (row < FrozenRows() || row >= rows || column < 1 || column > DataColumns())
            return;
    } while (!CanBeCurrent(row, column));
    SetCurrentCell(row, column);
}

void CGridView::OnEnterPressed()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    if (!m_layout.enterNavigation) {
        MoveCurrentCell(1, 0);
        return;
    }
    const int row = current.row();
    const int column = current.column();
    if (row == NewRow() && !m_editing && GetTableObject()) {
        if (const std::optional<std::string> text = ProposeNewRowText(column, GetCellText(row, column))) {
            m_newRowBuffer[static_cast<std::size_t>(column - 1)] = *text;
            SetCellText(row, column, *text);
            TransferData(true);
        }
    }
    m_enterFlag = true;
    SetCurrentCell(row, column);
}

bool CGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The edit counts as begun before the editor sees the key that opened it: a list may take
    // its item from that key and end the edit at once.
    const bool opening = index.isValid() && !m_delegate->GetOpenEditor() && state() != EditingState &&
                         (m_model->flags(index) & Qt::ItemIsEditable);
    if (opening)
        OnStartEditing(index, m_model->GetText(index.row(), index.column()));
    if (!QTableView::edit(index, trigger, event)) {
        if (opening)
            m_editing = false;
        return false;
    }
    // A list chosen with the mouse or F2 opens at once.
    if (auto* list = qobject_cast<QComboBox*>(m_delegate->GetOpenEditor()); opening && list && trigger != AnyKeyPressed)
        list->showPopup();
    return true;
}

void CGridView::OnStartEditing(const QModelIndex& index, const QString& text)
{
    m_editing = true;
    m_editStartText = text;
    m_editCell = index;
}

void CGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt moves no cell of its own: the grid's rules decide below.
    m_closingEditor = true;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_closingEditor = false;
    OnEndEditing();
    if (m_enterFlag) {
        const QModelIndex current = currentIndex();
        if (!m_layout.enterNavigation) {
            m_enterFlag = false;
            MoveCurrentCell(1, 0);
        } else if (current.isValid()) {
            SetCurrentCell(current.row(), current.column());
        }
    } else if (hint == QAbstractItemDelegate::EditNextItem) {
        MoveCurrentCell(0, 1);
    } else if (hint == QAbstractItemDelegate::EditPreviousItem) {
        MoveCurrentCell(0, -1);
    }
}

void CGridView::OnEndEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    if (m_editCell.isValid() && m_model->GetText(m_editCell.row(), m_editCell.column()) != m_editStartText)
        TransferData(true);
}

void CGridView::OnEditorDestroyed()
{
    // An editor that went without being closed (its row went away) stores nothing.
    if (!m_closingEditor)
        m_editing = false;
}

void CGridView::EndEdit(bool commit)
{
    QWidget* editor = m_delegate->GetOpenEditor();
    if (!editor)
        return;
    if (commit)
        commitData(editor);
    closeEditor(editor, commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

void CGridView::AbandonEdit()
{
    const bool wasEditing = m_editing;
    m_editing = false;
    EndEdit(false);
    if (wasEditing)
        TransferData(false);
}

void CGridView::RefocusEditor()
{
    if (QWidget* editor = m_delegate->GetOpenEditor())
        editor->setFocus(Qt::OtherFocusReason);
}

bool CGridView::OwnsFocusWidget(const QWidget* widget) const
{
    return widget == this || widget == viewport() || widget == m_frozen || widget == m_frozen->viewport();
}

bool CGridView::OnLButtonClickedRowCol(int row, int column)
{
    return m_model->GetCell(row, column).enabled;
}

// The user's input

void CGridView::PressCell(const QModelIndex& index, Qt::KeyboardModifiers modifiers, bool doubleClick)
{
    if (!index.isValid()) {
        EndEdit(true);
        return;
    }
    const int row = index.row();
    const int column = index.column();
    if (column == 0) {
        if (!m_layout.rowSelection) {
            RefocusEditor();
            return;
        }
        // Whole rows in the label column; Shift extends from where the selection began.
        const int anchor = (modifiers & Qt::ShiftModifier) && m_anchorRow >= 0 ? m_anchorRow : row;
        m_anchorRow = anchor;
        m_cursorRow = row;
        m_draggingRows = true;
        const StcGridRange range = StcGridRange::Rows(std::min(anchor, row), std::max(anchor, row));
        RequestSelection(&range, true, false);
        RefocusEditor();
        return;
    }
    if (m_delegate->GetOpenEditor() && index != m_editCell)
        EndEdit(true);
    const bool clicked = OnLButtonClickedRowCol(row, column);
    if (!CanBeCurrent(row, column)) {
        // A cell that cannot become current asks for a selection of itself, which only a table
        // of its own rules takes (as its row, say).
        if (m_layout.rowSelection) {
            const StcGridRange cell = {row, row, column, column};
            RequestSelection(&cell, true, false);
        }
        RefocusEditor();
        return;
    }
    if (!clicked) {
        RefocusEditor();
        return;
    }
    if (m_layout.rowSelection && HasSelectedRows())
        RequestSelection(nullptr, true, false);
    SetCurrentCell(row, column);
    const QModelIndex cell = m_model->index(row, column);
    if (doubleClick || m_model->GetCell(row, column).kind == ECellKind::DropDown)
        edit(cell, AllEditTriggers, nullptr);
}

void CGridView::DragRows(const QModelIndex& index)
{
    if (!m_draggingRows || !index.isValid() || index.row() == m_cursorRow)
        return;
    m_cursorRow = index.row();
    const StcGridRange range = StcGridRange::Rows(std::min(m_anchorRow, m_cursorRow), std::max(m_anchorRow, m_cursorRow));
    RequestSelection(&range, true, false);
}

void CGridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PressCell(indexAt(event->position().toPoint()), event->modifiers(), false);
}

void CGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        DragRows(indexAt(event->position().toPoint()));
}

void CGridView::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_draggingRows = false;
}

void CGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PressCell(indexAt(event->position().toPoint()), event->modifiers(), true);
}

bool CGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_frozen->viewport())
        return QTableView::eventFilter(watched, event);
    // The frozen rows are part of this table: their clicks and wheel turns are its own.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            PressCell(m_frozen->indexAt(mouse->position().toPoint()), mouse->modifiers(),
                      event->type() == QEvent::MouseButtonDblClick);
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton)
            DragRows(m_frozen->indexAt(mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_draggingRows = false;
        return true;
    case QEvent::Wheel:
        QApplication::sendEvent(viewport(), event);
        return true;
    default:
        return false;
    }
}

void CGridView::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const QModelIndex current = currentIndex();
    const int page = std::max(viewport()->height() / std::max(rowHeight(FrozenRows()), 1) - FrozenRows(), 1);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in an editor reaches the view too: the edit's end then moves the cell.
        if (!m_delegate->GetOpenEditor())
            OnEnterPressed();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (current.isValid())
            MoveCurrentCell(event->key() == Qt::Key_Up ? -1 : 1, 0);
        else if (m_layout.rowSelection)
            MoveRowSelection(event->key() == Qt::Key_Up ? -1 : 1, shift);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        MoveCurrentCell(event->key() == Qt::Key_PageUp ? -page : page, 0);
        break;
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        MoveCurrentCell(0, -1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        MoveCurrentCell(0, 1);
        break;
    case Qt::Key_Space:
        // A check box answers the space bar like a click.
        if (current.isValid() && m_model->GetCell(current.row(), current.column()).kind == ECellKind::CheckBox) {
            OnLButtonClickedRowCol(current.row(), current.column());
            break;
        }
        [[fallthrough]];
    default:
        if (event->key() == Qt::Key_F2 && current.isValid()) {
            edit(current, EditKeyPressed, event);
            break;
        }
        // A typed character opens the editor of the current cell with it.
        if (current.isValid() && !event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier) &&
            edit(current, AnyKeyPressed, event))
            break;
        event->ignore();
        return;
    }
    event->accept();
}

void CGridView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Reached by the keyboard, the table offers its first cell that can be typed into.
    if (currentIndex().isValid() || event->reason() == Qt::MouseFocusReason)
        return;
    for (int row = FrozenRows(); row < m_model->rowCount(); ++row) {
        for (int column = 1; column <= DataColumns(); ++column) {
            if (CanBeCurrent(row, column)) {
                SetCurrentCell(row, column);
                return;
            }
        }
    }
}

void CGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The frozen rows cover the top of the body: a row above the first one below them is
    // brought to just below them.
    if (index.isValid() && index.row() >= FrozenRows()) {
        const int firstVisible = verticalScrollBar()->value() + FrozenRows();
        if (index.row() < firstVisible) {
            verticalScrollBar()->setValue(index.row() - FrozenRows());
            return;
        }
    }
    QTableView::scrollTo(index, hint);
}

void CGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    Refresh();
    PlaceFrozenRows();
}
