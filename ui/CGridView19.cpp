/*
 * Shows the outline of an output protocol as rows of check boxes and writes clicks back to it. A
 * click passes through OnLButtonClickedRowCol, which changes boxes in the grid and then calls
 * TransferData(true) to store them and refresh the preview. Between the two steps the grid alone
 * holds the new state, so TogglePrinted reads the boxes and takes just the tree structure from the
 * protocol.
 */
#include "CGridView19.h"

#include "CMainFrame.h"

#include "database/CDBAusgabe.h"
#include "database/CDataBase.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kPrintedColumn = 1;
constexpr int kEntryColumn = 2;
constexpr int kPageBreakColumn = 3;

// The entry texts by outline level: chapters plain, deeper levels indented with a hyphen.
constexpr std::array<const char*, 3> kEntryFormats = {"%s", "  -%s", "    -%s"};

StcGridLayout Layout()
{
    const StcGridColumn box{.width = 1,
                            .kind = ECellKind::CheckBox,
                            .value = ECellValue::WholeNumber,
                            .decimals = 0,
                            .lowest = 0,
                            .alignment = Qt::AlignCenter};
    StcGridLayout layout;
    layout.number = 19;
    layout.title = 2122;
    layout.headerRows = 1;
    layout.rowSelection = false;
    layout.rowNumbers = false;
    layout.recordClass = CID_DBAusgabe;
    // Column 0 has no width, so the table shows no row labels.
    layout.columns = {{.width = 0}, box, {.width = 6}, box};
    layout.headings = {{.row = 1, .column = kEntryColumn, .text = GetText(2711)},
                       {.row = 1, .column = kPageBreakColumn, .text = GetText(2712)}};
    return layout;
}

} // namespace

CGridView19::CGridView19(const StcTableLinks& links, QWidget* parent) : CGridView(Layout(), links, parent) {}

CDBAusgabe* CGridView19::GetSelectedProtocol() const
{
    return dynamic_cast<CDBAusgabe*>(GetTableObject());
}

void CGridView19::TransferData(bool save)
{
    // For a current record of another class the dynamic cast gives null, and neither the rows nor
    // the preview are touched.
    if (!GetSelectedProtocol())
        return;
    CGridView::TransferData(save);
    if (save && GetMainFrame())
        GetMainFrame()->UpdateViews(CMainFrame::UpdatePreview);
}

void CGridView19::FillCells(const CDBObject& record)
{
    const auto& protocol = static_cast<const CDBAusgabe&>(record);
    const CDataBase& store = Store();
    const int count = static_cast<int>(protocol.Outline.size());
    // Row i always stands for outline entry i. The minimum keeps the styling within the rows of a
    // protocol that has fewer than five entries.
    if (SetDataRowCount(count)) {
        for (int i = 0; i < std::min(count, FixedEntries); ++i)
            SetCellStyle(FirstDataRow() + i, kPageBreakColumn, ECellKind::ReadOnly, false);
    }
    for (int i = 0; i < count; ++i) {
        const CPrintDocPoint& entry = protocol.Outline[static_cast<std::size_t>(i)];
        const int row = FirstDataRow() + i;
        SetChecked(row, kPrintedColumn, entry.IsPrinted() != 0);
        // A level outside the three formats takes the nearest one: -1 is shown as a chapter, 5
        // like level 2.
        const int level = std::clamp(entry.Level, 0, static_cast<int>(kEntryFormats.size()) - 1);
        SetCellText(row, kEntryColumn, FormatPrintf(kEntryFormats[static_cast<std::size_t>(level)],
                                                    {protocol.GetEntryText(i, store)}));
        if (i >= FixedEntries)
            SetChecked(row, kPageBreakColumn, entry.IsNewPage() != 0);
    }
}

void CGridView19::StoreCells(CDBObject& copy)
{
    auto& protocol = static_cast<CDBAusgabe&>(copy);
    for (int i = 0; i < static_cast<int>(protocol.Outline.size()); ++i) {
        CPrintDocPoint& entry = protocol.Outline[static_cast<std::size_t>(i)];
        const int row = FirstDataRow() + i;
        // An empty cell (the fixed entries' page breaks) leaves its flag alone.
        int value = 0;
        if (ReadCell(row, kPrintedColumn, value))
            entry.SetPrint(value != 0);
        if (ReadCell(row, kPageBreakColumn, value))
            entry.SetNewPage(value != 0);
    }
}

bool CGridView19::OnLButtonClickedRowCol(int row, int column)
{
    const CDBAusgabe* protocol = GetSelectedProtocol();
    if (!protocol || !CGridView::OnLButtonClickedRowCol(row, column))
        return false;
    if (column == kPrintedColumn) {
        // However many boxes this switches, the single TransferData after it stores them together
        // as one change.
        TogglePrinted(*protocol, row);
        TransferData(true);
    } else if (column == kPageBreakColumn) {
        ToggleCheckBox(row, column);
        TransferData(true);
    }
    return true;
}

void CGridView19::TogglePrinted(const CDBAusgabe& protocol, int row)
{
    const bool printed = !IsChecked(row, kPrintedColumn);
    const int entry = row - FirstDataRow();
    // The entry and its subtree are set before the ancestors are visited, because the test below
    // reads these boxes.
    SetCheckedByUser(row, kPrintedColumn, printed);
    std::vector<int> subtree;
    protocol.CollectChildren(entry, subtree);
    for (const int child : subtree)
        SetCheckedByUser(FirstDataRow() + child, kPrintedColumn, printed);
    // Up the ancestors: on switches each on; off switches off those with nothing printed below.
    for (int parent = protocol.FindParentEntry(entry); parent >= 0; parent = protocol.FindParentEntry(parent)) {
        // Take a chapter with two printed entries. Switching the first off leaves the chapter on,
        // since the second is still checked; switching that off too clears the chapter. Going from
        // the bottom up matters: a parent cleared here already counts as off when its own parent
        // is tested.
        if (!printed) {
            protocol.CollectChildren(parent, subtree);
            if (std::any_of(subtree.begin(), subtree.end(),
                            [this](int child) { return IsChecked(FirstDataRow() + child, kPrintedColumn); }))
                continue;
        }
        SetCheckedByUser(FirstDataRow() + parent, kPrintedColumn, printed);
    }
}
