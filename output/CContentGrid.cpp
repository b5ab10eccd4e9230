#include "CContentGrid.h"

#include "CDocumentComposition.h"
#include "CPrintDoc.h"
#include "QtTexts.h"

#include "database/CDBAusgabe.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int TableOfContentsTextId = 2320;
constexpr double PageColumnShare = 0.1;
// How far kerning may take a text's width from the sum of its characters' advances.
constexpr double KerningAllowancePixels = 4.0;
constexpr double KerningAllowanceShare = 0.03;

QColor ButtonColor()
{
    return QGuiApplication::palette().color(QPalette::Button);
}

// Draws the cells without the focus frame of a current cell: the grid has none, and the
// highlight alone marks the shown page, in its own colour, also while the grid has the focus.
class CNoFocusFrameDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

CContentModel::CContentModel(QObject* parent) : QAbstractTableModel(parent) {}

bool CContentModel::SetRows(std::vector<StcRow> rows)
{
    const bool changed = rows != m_rows;
    beginResetModel();
    m_rows = std::move(rows);
    m_highlighted = 0;
    endResetModel();
    return changed;
}

void CContentModel::SetHighlightedPage(int p)
{
    if (p == m_highlighted)
        return;
    const int previous = m_highlighted;
    m_highlighted = p;
    EmitPageChanged(previous);
    EmitPageChanged(p);
}

void CContentModel::EmitPageChanged(int p)
{
    const auto first = std::find_if(m_rows.begin(), m_rows.end(), [p](const StcRow& row) { return row.page == p; });
    if (first == m_rows.end())
        return;
    const auto end = std::find_if(first, m_rows.end(), [p](const StcRow& row) { return row.page != p; });
    const int top = static_cast<int>(first - m_rows.begin());
    const int bottom = static_cast<int>(end - m_rows.begin()) - 1;
    emit dataChanged(index(top, PageColumn), index(bottom, PageColumn), {Qt::BackgroundRole});
}

int CContentModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CContentModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CContentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const StcRow& row = m_rows[static_cast<std::size_t>(index.row())];
    if (index.column() == PageColumn) {
        switch (role) {
        case Qt::DisplayRole:
            return row.firstOfPage ? QVariant(QString::fromStdString(FormatPrintf("%d", {row.page}))) : QVariant();
        case Qt::BackgroundRole:
            return row.page == m_highlighted ? QColor(HighlightColor) : ButtonColor();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row.text;
    case Qt::BackgroundRole:
        return ButtonColor();
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(ContentPointSize);
        font.setBold(true);
        return font;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant CContentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
        return QAbstractTableModel::headerData(section, orientation, role);
    return GetQText(section == PageColumn ? 2323 : 2324);
}

Qt::ItemFlags CContentModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Nothing can be selected or edited; the cells still look like ordinary cells.
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

CContentGrid::CContentGrid(QWidget* parent) : QTableView(parent), m_model(new CContentModel(this))
{
    setObjectName(QStringLiteral("ContentGrid"));
    setAccessibleName(QString::fromStdString(GetText(TableOfContentsTextId)));
    setModel(m_model);
    setItemDelegate(new CNoFocusFrameDelegate(this));
    // Nothing to select: a click or a key only picks a page.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line per row. The columns are as wide as their headings and texts, so a pane too
    // narrow for them scrolls sideways.
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0); // the widths follow the grid's down to their texts
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this, &CContentGrid::OnLButtonClickedRowCol);
}

void CContentGrid::SizeColumns(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    const int w = std::max(width - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 0);
    const int pageColumn =
        std::max(static_cast<int>(std::trunc(w * PageColumnShare)), NeededWidth(CContentModel::PageColumn));
    setColumnWidth(CContentModel::PageColumn, pageColumn);
    setColumnWidth(CContentModel::ContentColumn, std::max(w - pageColumn, NeededWidth(CContentModel::ContentColumn)));
}

int CContentGrid::NeededWidth(int column)
{
    int& width = m_neededWidths[static_cast<std::size_t>(column)];
    if (width < 0)
        width = std::max(horizontalHeader()->sectionSizeHint(column), WidestCellWidth(column));
    return width;
}

int CContentGrid::WidestCellWidth(int column) const
{
    // The view's own size hint lays out every cell, which takes long for the thousands of rows
    // of a long protocol. The texts of a column share one font: the sums of their characters'
    // advances pick the texts that can be the widest, allowing for kerning; only those are
    // shaped, and only the widest of them laid out as the view does.
    const int rows = m_model->rowCount();
    if (rows == 0)
        return 0;
    const QVariant font = m_model->index(0, column).data(Qt::FontRole);
    const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : this->font());
    QHash<QChar, double> charAdvances;
    std::vector<double> sums(static_cast<std::size_t>(rows), -1.0);
    double widest = -1.0;
    for (int r = 0; r < rows; ++r) {
        const QString text = m_model->index(r, column).data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        double sum = 0.0;
        for (const QChar c : text) {
            auto advance = charAdvances.constFind(c);
            if (advance == charAdvances.cend())
                advance = charAdvances.insert(c, metrics.horizontalAdvance(c));
            sum += *advance;
        }
        sums[static_cast<std::size_t>(r)] = sum;
        widest = std::max(widest, sum);
    }
    // The candidates' shaped widths; of those within a pixel of the widest, one cell of each
    // width is laid out.
    const double kerningAllowance = std::max(KerningAllowancePixels, widest * KerningAllowanceShare);
    std::vector<std::pair<double, int>> candidates; // shaped width, row
    for (int r = 0; r < rows; ++r) {
        const double sum = sums[static_cast<std::size_t>(r)];
        if (sum >= 0.0 && sum + kerningAllowance >= widest)
            candidates.emplace_back(
                metrics.horizontalAdvance(m_model->index(r, column).data(Qt::DisplayRole).toString()), r);
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    int width = 0;
    for (std::size_t k = 0; k < candidates.size() && candidates[k].first + 1.0 >= candidates.front().first; ++k) {
        if (k == 0 || candidates[k].first != candidates[k - 1].first)
            width = std::max(width, sizeHintForIndex(m_model->index(candidates[k].second, column)).width());
    }
    // The grid line beside the cell, as the view counts it.
    return width > 0 && showGrid() ? width + 1 : width;
}

void CContentGrid::Fill(const CDBAusgabe& protocol, const CDataBase& store, const CPrintDoc& doc)
{
    const int pageCount = std::max(doc.PageCount, 0);
    // The rows of each page, in the order of the table of contents.
    std::vector<std::vector<const StcContent*>> pages(static_cast<std::size_t>(pageCount) + 1);
    std::vector<QString> texts;
    texts.reserve(doc.Toc.size());
    for (const StcContent& row : doc.Toc) {
        for (int p = std::max(row.FirstPage, 1); p <= std::min(row.LastPage, pageCount); ++p)
            pages[static_cast<std::size_t>(p)].push_back(&row);
    }
    std::vector<CContentModel::StcRow> rows;
    m_pageRows.assign(2 * static_cast<std::size_t>(pageCount), 0);
    clearSpans();
    for (int p = 1; p <= pageCount; ++p) {
        const int first = static_cast<int>(rows.size());
        for (const StcContent* row : pages[static_cast<std::size_t>(p)]) {
            const std::string text = FormatPrintf("%s %s", {CDocumentComposition::FormatChapterNumber(*row),
                                                            protocol.GetEntryText(row->Entry, store)});
            rows.push_back({p, rows.size() == static_cast<std::size_t>(first), QString::fromStdString(text)});
        }
        const int last = static_cast<int>(rows.size()) - 1;
        m_pageRows[2 * static_cast<std::size_t>(p) - 2] = first;
        m_pageRows[2 * static_cast<std::size_t>(p) - 1] = last;
        if (last > first)
            setSpan(first, CContentModel::PageColumn, last - first + 1, 1);
    }
    // The widths are measured again only for other texts: a page click fills the same rows.
    if (m_model->SetRows(std::move(rows)))
        m_neededWidths = {-1, -1};
    m_currentPage = std::min(m_currentPage, pageCount);
    if (m_currentPage == 0 && pageCount > 0)
        m_currentPage = 1;
    HighlightPage(m_currentPage, true);
}

void CContentGrid::HighlightPage(int p, bool on)
{
    const std::size_t last = 2 * static_cast<std::size_t>(p) - 1;
    if (p < 1 || last >= m_pageRows.size() || m_pageRows[last] < m_pageRows[last - 1])
        return;
    if (on)
        m_model->SetHighlightedPage(p);
    else if (m_model->GetHighlightedPage() == p)
        m_model->SetHighlightedPage(0);
}

void CContentGrid::SelectPage(int p)
{
    HighlightPage(m_currentPage, false);
    m_currentPage = p;
    HighlightPage(p, true);
}

void CContentGrid::OnLButtonClickedRowCol(const QModelIndex& index)
{
    if (index.column() != CContentModel::PageColumn)
        return;
    bool ok = false;
    const int p = index.data().toString().toInt(&ok);
    if (ok)
        ChoosePage(p);
}

void CContentGrid::ChoosePage(int p)
{
    if (p == m_currentPage)
        return;
    SelectPage(p);
    emit PageSelected();
}

void CContentGrid::keyPressEvent(QKeyEvent* event)
{
    const std::optional<int> p = PageForKey(event->key());
    if (!p) {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    if (*p < 1)
        return;
    ChoosePage(*p);
    // The page shown may lie outside the view; it is the page chosen unless the preview
    // composed the document anew with fewer pages.
    if (m_currentPage >= 1 && m_currentPage <= GetPageCount())
        scrollTo(m_model->index(m_pageRows[2 * static_cast<std::size_t>(m_currentPage) - 2], CContentModel::PageColumn));
}

std::optional<int> CContentGrid::PageForKey(int key) const
{
    const int count = GetPageCount();
    int p = 0;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left: p = m_currentPage - 1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: p = m_currentPage + 1; break;
    case Qt::Key_PageUp: p = PageAScreenAway(-1); break;
    case Qt::Key_PageDown: p = PageAScreenAway(1); break;
    case Qt::Key_Home: p = 1; break;
    case Qt::Key_End: p = count; break;
    default: return std::nullopt;
    }
    return count > 0 ? std::clamp(p, 1, count) : 0;
}

int CContentGrid::PageAScreenAway(int direction) const
{
    const int count = GetPageCount();
    if (count == 0)
        return 0;
    const int current = std::clamp(m_currentPage, 1, count);
    const QRect cell =
        visualRect(m_model->index(m_pageRows[2 * static_cast<std::size_t>(current) - 2], CContentModel::PageColumn));
    const int screen = viewport()->height();
    const int row = rowAt(direction > 0 ? cell.bottom() + screen : cell.top() - screen);
    if (row < 0)
        return direction > 0 ? count : 1;
    const int p = m_model->GetPage(row);
    return direction > 0 ? std::max(p, current + 1) : std::min(p, current - 1);
}
