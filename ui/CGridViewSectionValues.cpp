/*
 * Shows the results of one calculated cross-section as a fixed form: the row table supplies labels
 * and units when the layout is built, and a fill writes just the value column between them. A
 * row's place in that table fixes its grid row, so the table and the row numbers used in the fill
 * must change together. Both record kinds lead to the same kind of section object; they are told
 * apart when the layout names its record class, when the section is fetched and when the picture
 * is drawn.
 */
#include "CGridViewSectionValues.h"

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDrawingBoard.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <array>

namespace {

constexpr int kSingleSection = 10;
constexpr int kValueColumn = 1;
constexpr int kUnitColumn = 2;
// The combined texts of rows 4, 6 and 8 spell out three decimals in their patterns, so a change
// here has to be made there too.
constexpr std::uint16_t kDecimals = 3;
constexpr int kAxisCross = 1;

// One fixed row: a heading across the row, or a label with its unit.
struct StcValueRow
{
    // Just pointers are kept, so the strings behind them must live as long as the table.
    const char* text;
    const char* unit;
    bool heading;
};

// Rows 1 to 26.
const std::array<StcValueRow, 26> kRows = {{
    {GetText(2153).c_str(), "", true},
    {"n", "", false},
    {GetText(2154).c_str(), "", true},
    {"Ax", "m^2", false},
    {GetText(2155).c_str(), "", true},
    {GetText(2726).c_str(), "m^4", false},
    {GetText(2156).c_str(), "", true},
    {GetText(2727).c_str(), "m^4/-", false},
    {GetText(2157).c_str(), "", true},
    {"yS", "m", false},
    {"zS", "m", false},
    {GetText(2158).c_str(), "", true},
    {"Azz (Iy)", "m^4", false},
    {"Ayy (Iz)", "m^4", false},
    {"Aww (Iw)", "m^6", false},
    {"Ayz", "m^4", false},
    {"Azw", "m^5", false},
    {"Ayw", "m^5", false},
    {GetText(2159).c_str(), "", true},
    {"yM", "m", false},
    {"zM", "m", false},
    {"phi", GetText(2728).c_str(), false},
    {GetText(2160).c_str(), "", true},
    {"Azz (I1)", "m^4", false},
    {"Ayy (I2)", "m^4", false},
    {"Aww (Iw)", "m^6", false},
}};

double Rounded(double value) { return RoundDecimals(value, kDecimals); }

std::string Value(double value) { return FormatFixed(Rounded(value), kDecimals); }

} // namespace

CGridViewSectionValues::CGridViewSectionValues(int number, const StcTableLinks& links, QWidget* parent)
    : CGridView(Layout(number), links, parent)
{
}

// Static because the constructor calls it for the base class, before this object exists.
StcGridLayout CGridViewSectionValues::Layout(int number)
{
    StcGridLayout layout;
    layout.number = number;
    layout.title = 2114;
    // Every row below the title counts as a header row, which leaves no data rows.
    layout.headerRows = static_cast<int>(kRows.size());
    layout.freezeHeadings = false;
    layout.rowSelection = false;
    // Any number other than 10 gets the bundle's record class.
    layout.recordClass = number == kSingleSection ? CID_DBEinzelquerschnitt : CID_DBQuerbuendel;
    layout.columns = {{.width = 6}, {.width = 3}, {.width = 1}};
    for (int row = 1; row <= static_cast<int>(kRows.size()); ++row) {
        // Grid row 0 is the title, so entry 0 belongs to row 1 and entry 25 to row 26.
        const StcValueRow& entry = kRows[static_cast<std::size_t>(row - 1)];
        if (entry.heading) {
            layout.headings.push_back({.row = row, .column = 0, .text = entry.text, .columnSpan = 3, .bold = true});
            continue;
        }
        layout.headings.push_back({.row = row, .column = 0, .text = entry.text});
        layout.headings.push_back({.row = row, .column = kUnitColumn, .text = entry.unit});
    }
    return layout;
}

const CQuerschnitt& CGridViewSectionValues::SectionOf(const CDBObject& record)
{
    if (const auto* bundle = dynamic_cast<const CDBQuerbuendel*>(&record))
        return bundle->section;
    // Unchecked: a record that is not a bundle must be a single cross-section.
    return static_cast<const CDBEinzelquerschnitt&>(record).section;
}

void CGridViewSectionValues::TransferData(bool save)
{
    if (!save)
        CGridView::TransferData(false);
}

void CGridViewSectionValues::FillCells(const CDBObject& record)
{
    const CQuerschnitt& section = SectionOf(record);
    const bool valid = section.valid != 0;
    const StcQuerschnittswerte& v = section.values;
    // An invalid section blanks the value cells instead of leaving the numbers of the record shown
    // before.
    const auto write = [&](int row, const std::string& text) { SetCellText(row, kValueColumn, valid ? text : ""); };

    // The sum is written out, not added up: 5 parts, 3 open, 2 closed and 1 cell give "5 / 3 + 2 /
    // 1".
    write(2, FormatPrintf("%d / %d + %d / %d", {static_cast<int>(section.parts.size()), v.open, v.closed, v.cells}));
    write(4, FormatPrintf("%.3lf (netto=%.3lf)", {Rounded(v.A), Rounded(v.An)}));
    // The total is rounded from the exact sum, so 0.0004 and 0.0004 show as 0.000 / 0.000 / 0.001.
    write(6, FormatPrintf("%.3lf / %.3lf / %.3lf", {Rounded(v.ITo), Rounded(v.ITc), Rounded(v.ITo + v.ITc)}));
    // The share of the St. Venant stiffness in the torsion: 1 without secondary torsion. The
    // section values leave ITs at 0 where they judge it absent against the section's own size,
    // so no bound of the input unit is needed here.
    const double factor = v.ITs > 0.0 ? 1.0 / ((v.ITo + v.ITc) / v.ITs + 1.0) : 1.0;
    write(8, FormatPrintf("%.3lf / %.3lf", {Rounded(v.ITs), Rounded(factor)}));
    write(10, Value(v.yS));
    write(11, Value(v.zS));
    write(13, Value(v.Azz));
    write(14, Value(v.Ayy));
    write(15, Value(v.Aww));
    write(16, Value(v.Ayz));
    write(17, Value(v.Azw));
    write(18, Value(v.Ayw));
    write(20, Value(v.yM));
    write(21, Value(v.zM));
    // The angle is held in radians: 0.5 is shown as 28.648.
    write(22, Value(v.phi * DegreesPerRadian));
    write(24, Value(v.I1));
    write(25, Value(v.I2));
    // Same label as row 15, but a different field.
    write(26, Value(v.Aww2));
}

void CGridViewSectionValues::ShowInGraphics()
{
    CDBObject* record = GetTableObject();
    if (!record) {
        CGridView::ShowInGraphics();
        return;
    }
    CGeoDrawing& drawing = StartDrawing(kAxisCross);
    if (auto* bundle = dynamic_cast<CDBQuerbuendel*>(record))
        bundle->DrawSection(&drawing);
    else
        static_cast<CDBEinzelquerschnitt*>(record)->DrawSection(&drawing);
    // The section is recorded before the view is fitted, and the redraw comes last so that it uses
    // the fitted view.
    Board().ZoomToView();
    Board().Redraw();
}
