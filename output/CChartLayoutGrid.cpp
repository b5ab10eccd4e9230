/*
 * Builds a two-column grid from one static table of groups and moves numbers between its value
 * cells and the arrays of a document's table layout. BuildRows and ExchangeWidths walk Groups() in
 * the same order with their own row counters, so the row number alone links a cell to its entry.
 * BuildRows has to run before ExchangeWidths, which otherwise finds no cells and changes nothing.
 * Text read back passes through ReadWidth, which leaves an entry as it was when it does not accept
 * the text. Column sizes follow the viewport after a build and after each resize.
 */
#include "CChartLayoutGrid.h"

#include "CPrintDoc.h"

#include "database/CDBAusgabe.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <QHeaderView>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kTitleText = 2125;
constexpr double kLabelShare = 0.7;
constexpr int kRowPadding = 6; // pixels above and below a row's text
constexpr std::uint16_t kWidthDecimals = 2;
// A width or height must stay below the width of the page.
constexpr double kWidthLimit = 21.0;

// One group of rows: its title, the labels of its entries and the entries they show.
struct StcLayoutGroup
{
    int title;
    std::vector<std::string> labels;
    // Has to return as many pointers as there are labels: BuildRows counts rows by labels,
    // ExchangeWidths by entries, and a difference would shift the cells of all later groups.
    std::function<std::vector<double*>(StcTableLayout&)> entries;
};

// The pointers lead into the caller's array, so writing through them changes the layout itself;
// they hold only as long as that layout lives.
template <std::size_t N>
std::vector<double*> Entries(std::array<double, N>& values)
{
    std::vector<double*> entries;
    for (double& value : values)
        entries.push_back(&value);
    return entries;
}

const std::vector<StcLayoutGroup>& Groups()
{
    // Built on the first call and kept, so the labels stay as GetText gave them then.
    static const std::vector<StcLayoutGroup> groups = {
        {CDBAusgabe::KeyToc, {GetText(2600), GetText(2601)}, [](StcTableLayout& t) { return Entries(t.TocWidth); }},
        {2111, {GetText(2602), GetText(2603), "y [m]", "z [m]"},
         [](StcTableLayout& t) { return Entries(t.WallPointWidth); }},
        {2112, {GetText(2602), GetText(2604), GetText(2605), "t [m]", "l [m]", GetText(2606)},
         [](StcTableLayout& t) { return Entries(t.WallAxisWidth); }},
        {2113, {GetText(2602), GetText(2607), "ti [m]", "a [m]", "b [m]", "h [m]", GetText(2608)},
         [](StcTableLayout& t) { return Entries(t.OpeningWidth); }},
        {2114, {GetText(2609), GetText(2610), GetText(2611)},
         [](StcTableLayout& t) { return Entries(t.SectionValueWidth); }},
        {2106, {GetText(2602), GetText(2609), GetText(2612)},
         [](StcTableLayout& t) { return Entries(t.SectionListWidth); }},
        {2107, {GetText(2602), GetText(2609), GetText(2466), "n", GetText(2612), GetText(2613)},
         [](StcTableLayout& t) { return Entries(t.BundleListWidth); }},
        {2108, {GetText(2602), GetText(2609), GetText(2614), GetText(2615), GetText(2612)},
         [](StcTableLayout& t) { return Entries(t.LoadCaseListWidth); }},
        {2109, {GetText(2602), GetText(2609), GetText(2612)},
         [](StcTableLayout& t) { return Entries(t.CombinationListWidth); }},
        {2115, {GetText(2602), GetText(2616), "y [m]", "z [m]", GetText(2606)},
         [](StcTableLayout& t) { return Entries(t.BundleEntryWidth); }},
        {2118,
         {GetText(2602), GetText(2617), GetText(2618), GetText(2619), GetText(2620), GetText(2621), GetText(2622),
          GetText(2607), GetText(2623), GetText(2467)},
         [](StcTableLayout& t) { return Entries(t.VerticalLoadWidth); }},
        {2119,
         {GetText(2602), GetText(2617), GetText(2618), GetText(2619), GetText(2620), GetText(2624), GetText(2625),
          GetText(2626), GetText(2623), GetText(2467)},
         [](StcTableLayout& t) { return Entries(t.HorizontalLoadWidth); }},
        {2123, {GetText(2609), GetText(2627), "x [m]", GetText(2628), "x [m]"},
         [](StcTableLayout& t) { return Entries(t.InternalForceWidth); }},
        {2124,
         {GetText(2629), "x [m]", GetText(2607), "dl/l", GetText(2630), "Nx/Vy [%]", "My/Vz [%]", "Mz/MTw [%]",
          "Mw [%]"},
         [](StcTableLayout& t) { return Entries(t.StressWidth); }},
        {2117, {GetText(2602), GetText(2631), GetText(2614)},
         [](StcTableLayout& t) { return Entries(t.CombinationEntryWidth); }},
        // Kinds 5 and 6 are drawn by no chapter and have no row.
        {2126,
         {GetText(2468), GetText(2469), GetText(2470), GetText(2471), GetText(2472), GetText(2473)},
         [](StcTableLayout& t) {
             // Row position and array index part here: the sixth label belongs to h[7], not h[5].
             auto& h = t.GraphicsHeight;
             return std::vector<double*>{&h[0], &h[1], &h[2], &h[3], &h[4], &h[7]};
         }},
    };
    return groups;
}

// The flags replace the item's default ones, so a cell is editable only when the caller says so.
// The table takes ownership of the item once it is set.
QTableWidgetItem* MakeItem(const QString& text, Qt::ItemFlags flags, bool bold = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(flags);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

} // namespace

CChartLayoutGrid::CChartLayoutGrid(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("Grid1100"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Nothing is selected, and columns and rows keep their sizes.
    setSelectionMode(QAbstractItemView::NoSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row as high as one line of text, as the title row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    // A value cell is edited as soon as it is clicked or typed into.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
}

void CChartLayoutGrid::BuildRows()
{
    const Qt::ItemFlags fixed = Qt::ItemIsEnabled;
    const Qt::ItemFlags value = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    clear();
    // Spans belong to the view and not to the items, so a rebuild has to remove them separately
    // before it sets new ones.
    clearSpans();
    // The title row, then per group its title and a row per label.
    int rows = 1;
    // With two labels in the first group, the grid title is row 0, the group title row 1, its
    // entries rows 2 and 3, and the next group title row 4.
    for (const StcLayoutGroup& group : Groups())
        rows += 1 + static_cast<int>(group.labels.size());
    setRowCount(rows);
    setColumnCount(2);
    int row = 0;
    // Captures row by reference and so writes to the current row. Only group titles are bold,
    // since the grid title sits in row 0. The covered value cell gets a fixed item too, because a
    // cell without an item would be editable by default.
    const auto title = [&](int id) {
        setSpan(row, LabelColumn, 1, 2);
        setItem(row, LabelColumn, MakeItem(QString::fromStdString(GetText(id)), fixed, row > 0));
        setItem(row, ValueColumn, MakeItem({}, fixed));
    };
    title(kTitleText);
    for (const StcLayoutGroup& group : Groups()) {
        ++row;
        title(group.title);
        for (const std::string& label : group.labels) {
            ++row;
            setItem(row, LabelColumn, MakeItem(QString::fromStdString(label), fixed));
            setItem(row, ValueColumn, MakeItem({}, value));
        }
    }
    // Widths can be set only once the columns exist, so a resize that came before the build had no
    // effect on them.
    SizeColumns();
}

void CChartLayoutGrid::SizeColumns()
{
    const int width = viewport()->width();
    // A viewport without area, as before the first layout, keeps the widths it has.
    if (width <= 0 || viewport()->height() <= 0)
        return;
    // At a width of 301 the labels get trunc(210.7) = 210 pixels and the values 301 - 210 - 1 =
    // 90.
    const int labels = static_cast<int>(std::trunc(width * kLabelShare));
    setColumnWidth(LabelColumn, labels);
    setColumnWidth(ValueColumn, width - labels - 1);
}

void CChartLayoutGrid::ExchangeWidths(int direction, CPrintDoc& doc)
{
    int row = 0;
    for (const StcLayoutGroup& group : Groups()) {
        // Steps onto the group's title row, which has no entry; the first entry is thus in row 2.
        ++row;
        for (double* entry : group.entries(doc.TableLayout)) {
            ++row;
            QTableWidgetItem* cell = item(row, ValueColumn);
            if (!cell)
                continue;
            // Reading back takes in untouched cells as well, so an entry of 2.346 is shown as
            // "2.346" and returns as 2.35. The result of ReadWidth is not needed, since a refused
            // text leaves the entry alone.
            if (direction == 0)
                cell->setText(QString::fromStdString(FormatPrintf("%g", {*entry})));
            else
                ReadWidth(cell->text().toStdString(), *entry);
        }
    }
}

bool CChartLayoutGrid::ReadWidth(const std::string& text, double& value)
{
    std::string copy = text;
    double read = 0.0;
    if (!ParseNumberAlone(copy, read))
        return false;
    // Rounding comes before the range check: 20.994 becomes 20.99 and is taken, while 20.996
    // becomes 21 and is not.
    read = RoundDecimals(read, kWidthDecimals);
    // A negative value rounded to -0 counts as 0 and is held as 0.
    if (read >= 0.0 && read < kWidthLimit)
        value = read + 0.0;
    return true;
}

void CChartLayoutGrid::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that the viewport has its new geometry when its width is read.
    QTableWidget::resizeEvent(event);
    SizeColumns();
}
