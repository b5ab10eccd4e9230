/*
 * Shows the material values and the minimum division of one project record in a fixed form and
 * takes edits back. The layout builds labels and units from heading rows alone; FillCells then
 * turns cells of the value column into edit cells and writes the record's fields into them. When a
 * changed edit ends, the base runs StoreCells on a clone, commits it if it differs and fills
 * again, so a refused value gives way to the stored one.
 */
#include "CGridView01.h"

#include "analysis/ProjectContext.h"
#include "database/CDBProjekt.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <string>

namespace {

constexpr int kMaterialRow = 1;
constexpr int kParameterRow = 5;
constexpr int kUnitColumn = 2;
// A division below two parts or above MaxMinimumDivision is refused, as are E, G and the unit
// weight below CDBProjekt::LowestMaterialValue.
constexpr int kLowestDivision = 2;
// The division is rounded to a whole number before it is truncated, so 2.6 gives 3.
constexpr StcGridColumn kDivisionRule{
    .value = ECellValue::WholeNumber, .decimals = 0, .lowest = kLowestDivision, .highest = MaxMinimumDivision};

// A heading over the label, value and unit columns, in bold.
void AddHeading(StcGridLayout& layout, int row, const std::string& text)
{
    layout.headings.push_back({.row = row, .column = 0, .text = text, .columnSpan = 3, .bold = true});
    // The covered cells hold the same text, as a heading that merges equal cells does.
    layout.headings.push_back({.row = row, .column = 1, .text = text, .bold = true});
    layout.headings.push_back({.row = row, .column = 2, .text = text, .bold = true});
}

StcGridLayout ProjectLayout()
{
    StcGridLayout layout;
    layout.number = 1;
    layout.title = 2105;
    // The six rows below the title are all heading rows and no data rows are added, so the value
    // cells are reached by fixed row numbers.
    layout.headerRows = 6;
    layout.freezeHeadings = false;
    layout.rowSelection = false;
    layout.rowNumbers = false;
    layout.enterNavigation = false;
    layout.recordClass = CID_DBProjekt;
    layout.columns = {{.width = 6.0}, {.width = 3.0, .value = ECellValue::Number}, {.width = 1.0}};
    AddHeading(layout, kMaterialRow, GetText(2147));
    layout.headings.push_back({.row = CGridView01::ElasticModulusRow, .column = 0, .text = GetText(2148)});
    layout.headings.push_back({.row = CGridView01::ElasticModulusRow, .column = kUnitColumn, .text = "kN/m^2"});
    layout.headings.push_back({.row = CGridView01::ShearModulusRow, .column = 0, .text = GetText(2149)});
    layout.headings.push_back({.row = CGridView01::ShearModulusRow, .column = kUnitColumn, .text = "kN/m^2"});
    layout.headings.push_back({.row = CGridView01::UnitWeightRow, .column = 0, .text = GetText(2150)});
    layout.headings.push_back({.row = CGridView01::UnitWeightRow, .column = kUnitColumn, .text = "kN/m^3"});
    AddHeading(layout, kParameterRow, GetText(2151));
    layout.headings.push_back({.row = CGridView01::MinimumDivisionRow, .column = 0, .text = GetText(2152)});
    return layout;
}

} // namespace

CGridView01::CGridView01(const StcTableLinks& links, QWidget* parent) : CGridView(ProjectLayout(), links, parent) {}

void CGridView01::FillCells(const CDBObject& record)
{
    // The cast relies on the base passing only records of the class declared in the layout.
    const auto& project = static_cast<const CDBProjekt&>(record);
    const auto show = [this](int row, const std::string& text) {
        SetCellText(row, ValueColumn, text);
        SetCellStyle(row, ValueColumn, ECellKind::Edit, true);
    };
    show(ElasticModulusRow, FormatFixed(RoundDecimals(project.E, 3), 3));
    show(ShearModulusRow, FormatFixed(RoundDecimals(project.G, 3), 3));
    show(UnitWeightRow, FormatFixed(RoundDecimals(project.unitWeight, 3), 3));
    show(MinimumDivisionRow, std::to_string(project.minDivision));
}

void CGridView01::StoreCells(CDBObject& copy)
{
    auto& project = static_cast<CDBProjekt&>(copy);
    const auto take = [this](int row, double& field) {
        // Read into a local first, so that a number below the lowest material value does not reach
        // the field, which keeps its old value for the refill to show.
        double value = 0.0;
        if (ReadCell(row, ValueColumn, value) && value >= CDBProjekt::LowestMaterialValue)
            field = value;
    };
    take(ElasticModulusRow, project.E);
    take(ShearModulusRow, project.G);
    take(UnitWeightRow, project.unitWeight);
    // ReadCell would apply the column's rule, which is for decimal numbers, so the division is
    // read by its own rule and the check for a change is made here. A refused text such as 1,
    // below the lowest of 2, leaves minDivision as it is.
    if (IsCellChanged(MinimumDivisionRow, ValueColumn))
        ReadValue(kDivisionRule, GetCellText(MinimumDivisionRow, ValueColumn), project.minDivision);
}
