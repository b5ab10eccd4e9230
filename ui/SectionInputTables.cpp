#include "SectionInputTables.h"

#include "analysis/CWandelement.h"
#include "analysis/DrawingGroups.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"

namespace {

const std::string_view kWallText = GetText(2718);

// The wall-axis table's columns.
constexpr int kStartPoint = 1;
constexpr int kEndPoint = 2;

// A whole-number column that takes typed numbers from lowest on.
StcGridColumn WholeColumn(double width, ECellValue value, int lowest)
{
    return {.width = width, .kind = ECellKind::Edit, .value = value, .lowest = lowest};
}

// One heading row over the data columns; the row labels take one width unit.
StcGridLayout SectionLayout(int number, int title, int groupKind, std::vector<StcGridColumn> columns,
                            const std::vector<const char*>& headings)
{
    StcGridLayout layout;
    layout.number = number;
    layout.title = title;
    layout.headerRows = 1;
    layout.newRow = true;
    layout.groupKind = groupKind;
    layout.recordClass = CID_DBEinzelquerschnitt;
    layout.columns = {StcGridColumn{.width = 1}};
    layout.columns.insert(layout.columns.end(), columns.begin(), columns.end());
    for (std::size_t i = 0; i < headings.size(); ++i)
        layout.headings.push_back({.row = 1, .column = static_cast<int>(i) + 1, .text = headings[i]});
    return layout;
}

} // namespace

CGridView07::CGridView07(const StcTableLinks& links, QWidget* parent)
    : CInputRowsTable(SectionLayout(7, 2111, GroupWallPoint,
                                    {WholeColumn(3, ECellValue::WholeNumber, 0), NumberColumn(3), NumberColumn(3)},
                                    {GetText(2713).c_str(), "y [m]", "z [m]"}),
                      {{.whole = &CWandpunkt::number, .firstProposal = "0"},
                       {.value = &CWandpunkt::y, .firstProposal = "0.000"},
                       {.value = &CWandpunkt::z, .firstProposal = "0.000"}},
                      links, parent)
{
}

// AP and EP are positions in the wall-point table, as its row labels show them. A data row
// takes 0 (the axis then names no point, which the check reports); a new axis names points.
CGridView08::CGridView08(const StcTableLinks& links, QWidget* parent)
    : CInputRowsTable(SectionLayout(8, 2112, GroupWallAxis,
                                    {WholeColumn(1.5, ECellValue::Position, 0), WholeColumn(1.5, ECellValue::Position, 0),
                                     NumberColumn(3)},
                                    {GetText(2714).c_str(), GetText(2715).c_str(), "t [m]"}),
                      {{.whole = &CWandachse::start, .firstProposal = "1", .newRowLowest = 1},
                       {.whole = &CWandachse::end, .firstProposal = "2", .newRowLowest = 1},
                       {.value = &CWandachse::t, .firstProposal = "0.20"}},
                      links, parent)
{
}

void CGridView08::FillCells(const CDBObject& record)
{
    CInputRowsTable::FillCells(record);
    const CQuerschnitt& section = static_cast<const CDBEinzelquerschnitt&>(record).section;
    const int filler = DataColumns() + 1;
    for (int i = 0; i < static_cast<int>(section.axes.size()); ++i)
        SetCellText(FirstDataRow() + i, filler, WallText(section, i));
    SetCellText(NewRow(), filler, {});
}

std::string CGridView08::WallText(const CQuerschnitt& section, int axis)
{
    const CWandelement* element = section.GetWallElement(axis);
    if (!element)
        return {};
    return FormatPrintf(kWallText, {element->L, RoundDecimals(section.GetAxisAngleDegrees(element->axis), 3)});
}

std::optional<std::string> CGridView08::ProposeNewRowText(int column, const std::string& current) const
{
    const CDBEinzelquerschnitt* record = GetRecord();
    if (!record || record->section.axes.empty() || (column != kStartPoint && column != kEndPoint))
        return CInputRowsTable::ProposeNewRowText(column, current);
    if (column == kStartPoint)
        return WholeNumberText(kStartPoint, record->section.axes.back().end);
    // The point after the start point typed in this row; the first point while it has none.
    int start = -1;
    ReadValue(kStartPoint, GetCellText(NewRow(), kStartPoint), start);
    return WholeNumberText(kEndPoint, start + 1);
}

// The wall axis is a position in the wall-axis table; 0 names none and is not taken.
CGridView09::CGridView09(const StcTableLinks& links, QWidget* parent)
    : CInputRowsTable(SectionLayout(9, 2113, GroupOpening,
                                    {WholeColumn(1.5, ECellValue::Position, 1), NumberColumn(2), NumberColumn(2),
                                     NumberColumn(2), NumberColumn(2), NumberColumn(2)},
                                    {GetText(2716).c_str(), "ti [m]", "a [m]", "b [m]", "h [m]", GetText(2717).c_str()}),
                      {{.whole = &CWandoeffnung::axis, .firstProposal = "1"},
                       {.value = &CWandoeffnung::ti, .firstProposal = "0.0"},
                       {.value = &CWandoeffnung::a, .firstProposal = "0.0"},
                       {.value = &CWandoeffnung::b, .firstProposal = "0.0"},
                       {.value = &CWandoeffnung::h, .firstProposal = "0.0"},
                       {.value = &CWandoeffnung::BrH, .firstProposal = "0.0"}},
                      links, parent)
{
}
