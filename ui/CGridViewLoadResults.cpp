/*
 * Shows the calculated results of a load case or a combination as tables and draws the selected
 * row as a picture. Both classes hand a layout built from the table number to CGridViewResult,
 * which keeps the selected component, counted from 1, and calls back for the rows, the drawing and
 * the corner texts. FillCells makes as many rows as ComponentCount says, so row, component and
 * index into the bar's results must be derived from each other in the same way in every method. A
 * record without valid results yields no bar and therefore an empty table.
 */
#include "CGridViewLoadResults.h"

#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDrawingBoard.h"
#include "geometry/CVkDevice.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"
#include "geometry/TextHelpers.h"

#include <algorithm>
#include <array>

namespace {

// The numbers also serve as a switch: a stress table from 21 on shows shear, and the table of a
// combination has the number of its load case plus 2, which is how 18 is recognised without a
// constant of its own.
constexpr int kNormalOfLoadCase = 16;
constexpr int kShearOfLoadCase = 21;
constexpr int kShearOfCombination = 23;
constexpr int kForcesOfLoadCase = 20;
constexpr std::uint16_t kDecimals = 3;
constexpr int kForceNames = 2102; // "Nx(%d) [kN]\nVy [kN]\n..."

// The bar of a load case or combination while its results are valid; none else.
const CStabbuendel* ResultsOf(const CDBObject& record)
{
    // The pointer refers to the bundle inside the record, so it must not outlive the record.
    // Callers have to expect null and then show no rows.
    if (const auto* loadCase = dynamic_cast<const CDBLastfall*>(&record))
        return loadCase->IsCalculated() ? &loadCase->bundle : nullptr;
    if (const auto* combination = dynamic_cast<const CDBLastkombi*>(&record))
        return combination->IsCalculated() ? &combination->bundle : nullptr;
    return nullptr;
}

// Calls draw with the record as the load case or the combination that it is.
template <class Draw>
void DrawLoadRecord(CDBObject& record, Draw&& draw)
{
    // The two classes are told apart at run time, and draw is instantiated once for each, so a
    // generic lambda can call a method that both have under the same name. A record of another
    // class draws nothing.
    if (auto* loadCase = dynamic_cast<CDBLastfall*>(&record))
        draw(*loadCase);
    else if (auto* combination = dynamic_cast<CDBLastkombi*>(&record))
        draw(*combination);
}

CClassID RecordClassOf(bool combination) { return combination ? CID_DBLastkombi : CID_DBLastfall; }

// The stress tables: the extremes of a section end that a kind shows, and their contributions.
struct StcStressKind
{
    int title;
    int minimum; // index of the minimum among the six extremes; the maximum follows
    std::array<const char*, 4> contributions;
    // Only this many leading entries of contributions are read; the shear kind fills its fourth
    // place with an empty text.
    int contributionCount;
};

// The position is the value of m_kind: 0 normal stresses, 1 shear stresses.
constexpr std::array<StcStressKind, 2> kStressKinds = {{
    {2120, SigmaMin, {"Nx", "My", "Mz", "Mw"}, 4},
    {2121, TauMin, {"Vy", "Vz", "MTw", ""}, 3},
}};

// Columns of an extreme before its contributions: wall, dl/l, value.
constexpr int kExtremeColumns = 3;
constexpr int kFirstExtremeColumn = 2;

// The width of one extreme's block of columns: 3 + 4 = 7 for the normal stresses, 3 + 3 = 6 for
// the shear stresses. Layout and FillSectionEnd both place their columns with it, so headings and
// values stay aligned.
int ExtremeStride(const StcStressKind& kind) { return kExtremeColumns + kind.contributionCount; }

} // namespace

// Stresses

CGridViewStresses::CGridViewStresses(int number, const StcTableLinks& links, QWidget* parent)
    : CGridViewResult(Layout(number), links, parent), m_kind(number >= kShearOfLoadCase ? 1 : 0)
{
}

StcGridLayout CGridViewStresses::Layout(int number)
{
    // The constructor derives m_kind with the same comparison; both must agree, or the cells would
    // be filled for other columns than the layout has.
    const bool shear = number >= kShearOfLoadCase;
    const StcStressKind& kind = kStressKinds[shear ? 1 : 0];
    StcGridLayout layout;
    layout.number = number;
    layout.title = kind.title;
    layout.headerRows = 2;
    layout.rowNumbers = false;
    layout.recordClass = RecordClassOf(number == kNormalOfLoadCase + 2 || number == kShearOfCombination);
    const int stride = ExtremeStride(kind);
    // Two leading columns and one block each for minimum and maximum: 2 + 2 * 7 = 16 columns for
    // the normal stresses, with the blocks starting at columns 2 and 9, and 2 + 2 * 6 = 14 for the
    // shear stresses, starting at 2 and 8.
    layout.columns.assign(static_cast<std::size_t>(kFirstExtremeColumn + 2 * stride), StcGridColumn{.width = 1});
    layout.columns.front().bold = true;
    layout.headings = {{.row = 1, .column = 0, .text = GetText(2729), .rowSpan = 2},
                       {.row = 1, .column = 1, .text = "x [m]", .rowSpan = 2}};
    const char* extremes[] = {GetText(2730).c_str(), GetText(2731).c_str()};
    const char* columns[] = {GetText(2724).c_str(), "dl/l", "[kN/m^2]"};
    for (int m = 0; m < 2; ++m) {
        const int first = kFirstExtremeColumn + m * stride;
        layout.headings.push_back({.row = 1, .column = first, .text = extremes[m], .columnSpan = kExtremeColumns});
        layout.headings.push_back({.row = 1, .column = first + kExtremeColumns, .text = GetText(2732),
                                   .columnSpan = kind.contributionCount});
        for (int c = 0; c < kExtremeColumns; ++c)
            layout.headings.push_back({.row = 2, .column = first + c, .text = columns[c]});
        for (int c = 0; c < kind.contributionCount; ++c)
            layout.headings.push_back({.row = 2, .column = first + kExtremeColumns + c,
                                       .text = kind.contributions[static_cast<std::size_t>(c)]});
    }
    return layout;
}

int CGridViewStresses::ComponentCount(const CDBObject& record) const
{
    // Two rows, start and end, for every bar section but the one at the foundation.
    const CStabbuendel* bar = ResultsOf(record);
    // With 5 sections this gives 2 * 4 = 8 rows. The size is converted to int before the
    // subtraction, so a bar without sections gives -1, raised to 0, instead of wrapping around.
    return bar ? 2 * std::max(static_cast<int>(bar->sections.size()) - 1, 0) : 0;
}

void CGridViewStresses::FillCells(const CDBObject& record)
{
    SetDataRowCount(ComponentCount(record));
    const CStabbuendel* bar = ResultsOf(record);
    // Starts at 1 to leave out the section at the foundation, in step with ComponentCount; a null
    // bar ends the loop before its first pass.
    for (int section = 1; bar && section < static_cast<int>(bar->sections.size()); ++section) {
        FillSectionEnd(*bar, section, 0);
        FillSectionEnd(*bar, section, 1);
    }
}

void CGridViewStresses::FillSectionEnd(const CStabbuendel& bar, int section, int end)
{
    const StcStressKind& kind = kStressKinds[static_cast<std::size_t>(m_kind)];
    const CStababschnitt& S = bar.sections[static_cast<std::size_t>(section)];
    const auto& stresses = end == 0 ? S.stressesStart : S.stressesEnd;
    // Section 3 at its end lies 2 * 2 + 1 = 5 rows below the first data row, which makes it
    // component 6; DrawComponent reverses this.
    const int row = FirstDataRow() + 2 * (section - 1) + end;
    // The number stands only in the first row of the pair, so that both rows read as one section.
    SetCellText(row, 0, end == 0 ? FormatPrintf("%d", {section}) : "");
    // The multiplication by end adds the length only for the upper row: a start of 10 and a length
    // of 3.5 give 10.000 and 13.500.
    SetCellText(row, 1, FormatFixed(RoundDecimals(S.start + end * S.length, kDecimals), kDecimals));
    for (int m = 0; m < 2; ++m) {
        // The maximum directly follows the minimum among the extremes, so m selects one of them
        // and also its block of columns.
        const StcSpannungExtremwert& extreme = stresses[static_cast<std::size_t>(kind.minimum + m)];
        const bool shown = extreme.HasValue();
        const int wall = bar.GetStressWall(S, extreme);
        const int first = kFirstExtremeColumn + m * ExtremeStride(kind);
        // Walls are held from 0 and shown from 1; a negative wall means that there is none to
        // name, and the cell stays empty.
        SetCellText(row, first, wall >= 0 ? FormatPrintf("%d", {wall + 1}) : "");
        SetCellText(row, first + 1, shown ? FormatPrintf("%.3lf", {extreme.s}) : "");
        SetCellText(row, first + 2, shown ? FormatPrintf("%.3lf", {extreme.value}) : "");
        for (int c = 0; c < kind.contributionCount; ++c)
            SetCellText(row, first + kExtremeColumns + c,
                        shown ? FormatPrintf("%.1lf", {extreme.contributions[static_cast<std::size_t>(c)]}) : "");
    }
    if (m_kind == 1) {
        // The St. Venant shear stresses at the edges of the walls, in the column after the table.
        const StcSpannungExtremwert& minimum = stresses[TauTMin];
        const StcSpannungExtremwert& maximum = stresses[TauTMax];
        // Written even when a value is lacking, so that the cell is emptied rather than left with
        // an earlier text.
        SetCellText(row, DataColumns() + 1,
                    minimum.HasValue() && maximum.HasValue()
                        ? FormatPrintf(GetText(2733),
                                       {minimum.value, maximum.value})
                        : "");
    }
}

void CGridViewStresses::DrawComponent(CDBObject& record, CGeoDrawing& drawing, int component)
{
    // Rows come in pairs, the start and the end of a bar section counted from 0.
    const int section = (component - 1) / 2;
    // Component 6 gives section (6 - 1) / 2 = 2 and end 1, the row that the table labels section
    // 3; component 5 is the start of the same section.
    const int end = component % 2 == 0 ? 1 : 0;
    DrawLoadRecord(record, [&](auto& loadRecord) { loadRecord.DrawSectionStresses(&drawing, section, end, m_kind); });
}

// Internal forces

namespace {

// The corner texts of the internal forces after the normal forces: name and unit.
struct StcForceText
{
    const char* name;
    const char* unit;
};

// Indexed by the force constants such as ForceMT, so the order here has to follow theirs, and also
// the order of the lines after the first in the text kForceNames.
constexpr std::array<StcForceText, ForceCount> kForceTexts = {{
    {"Vy", "kN"}, {"Vz", "kN"}, {"MT", "kNm"}, {"My", "kNm"}, {"Mz", "kNm"}, {"Mw", "kNm^2"}, {"MTr", "kNm"}, {"MTw", "kNm"},
}};

// The torsion legend in the upper-left corner.
constexpr int kUpperLeft = 3;
constexpr double kLegendLines[] = {0.1, 1.1};
const char* const kLegend[] = {GetText(2734).c_str(), GetText(2735).c_str()};

} // namespace

// Every number but 20 counts as a combination, here and in Layout, which picks the record class by
// the same test.
CGridViewForces::CGridViewForces(int number, const StcTableLinks& links, QWidget* parent)
    : CGridViewResult(Layout(number), links, parent), m_combination(number != kForcesOfLoadCase)
{
}

StcGridLayout CGridViewForces::Layout(int number)
{
    StcGridLayout layout;
    layout.number = number;
    layout.title = 2123;
    layout.headerRows = 1;
    layout.rowNumbers = false;
    layout.recordClass = RecordClassOf(number != kForcesOfLoadCase);
    layout.columns = {{.width = 2.5, .bold = true}, {.width = 2}, {.width = 2}, {.width = 2}, {.width = 2}};
    // Column 0 holds the component names and has no heading, hence headings[0] belongs to column
    // 1.
    const char* headings[] = {GetText(2730).c_str(), "x [m]", GetText(2731).c_str(), "x [m]"};
    for (int column = 1; column <= 4; ++column)
        layout.headings.push_back({.row = 1, .column = column, .text = headings[column - 1], .interior = EInterior::ButtonFace});
    return layout;
}

int CGridViewForces::ComponentCount(const CDBObject& record) const
{
    const CStabbuendel* bar = ResultsOf(record);
    // Each component needs a pair of extremes, so their number limits the rows: with P = 2 and 20
    // extremes there can be at most 10 rows, and an odd extreme left over is ignored.
    return bar ? std::min(bar->P + ForceCount, static_cast<int>(bar->extremes.size()) / 2) : 0;
}

void CGridViewForces::FillCells(const CDBObject& record)
{
    const int count = ComponentCount(record);
    SetDataRowCount(count);
    const CStabbuendel* bar = ResultsOf(record);
    std::string name;
    for (int c = 0; bar && c < count; ++c) {
        const int row = FirstDataRow() + c;
        // The normal force of partial cross-section c + 1 is the first line, numbered.
        if (c < bar->P) {
            GetTextLine(name, GetText(kForceNames), 0);
            name = FormatPrintf(name, {c + 1});
        } else {
            GetTextLine(name, GetText(kForceNames), c - bar->P + 1);
        }
        SetCellText(row, 0, name);
        // The extremes lie in pairs, minimum before maximum: component index 3 reads the entries 6
        // and 7.
        const StcSKExtremwert& minimum = bar->extremes[static_cast<std::size_t>(2 * c)];
        const StcSKExtremwert& maximum = bar->extremes[static_cast<std::size_t>(2 * c + 1)];
        SetCellText(row, 1, FormatPrintf("%.3lf", {minimum.value}));
        SetCellText(row, 2, FormatPrintf("%.3lf", {minimum.x}));
        SetCellText(row, 3, FormatPrintf("%.3lf", {maximum.value}));
        SetCellText(row, 4, FormatPrintf("%.3lf", {maximum.x}));
    }
}

void CGridViewForces::DrawComponent(CDBObject& record, CGeoDrawing& drawing, int component)
{
    // Components count from 1, diagrams from 0, with the normal forces of the partial
    // cross-sections first as in the table.
    DrawLoadRecord(record, [&](auto& loadRecord) { loadRecord.DrawForceDiagram(&drawing, component - 1); });
}

void CGridViewForces::WriteCornerTexts(const CDBObject& record, int component)
{
    const CStabbuendel* bar = ResultsOf(record);
    if (!bar)
        return;
    // The component must lie within 1 to ComponentCount, since the two reads below do not check
    // their index; RedrawGraphics tests this before it calls.
    const int c = component - 1;
    const double minimum = bar->extremes[static_cast<std::size_t>(2 * c)].value;
    const double maximum = bar->extremes[static_cast<std::size_t>(2 * c + 1)].value;
    // For a normal force the component is also the number of its partial cross-section, so it goes
    // into the text unchanged.
    if (c < bar->P) {
        WriteExtremeTexts(FormatPrintf(GetText(2736), {minimum, component}),
                          FormatPrintf(GetText(2737), {maximum, component}));
        return;
    }
    const int force = c - bar->P;
    const StcForceText& text = kForceTexts[static_cast<std::size_t>(force)];
    WriteExtremeTexts(FormatPrintf(GetText(2738), {text.name, minimum, text.unit}),
                      FormatPrintf(GetText(2739), {text.name, maximum, text.unit}));
    // MT is drawn with its St. Venant and warping parts; the combination draws them with MTr
    // and MTw too.
    if (force == ForceMT || (m_combination && (force == ForceMTr || force == ForceMTw))) {
        for (int line = 0; line < 2; ++line)
            Board().DrawCornerText(kUpperLeft, kLegendLines[line], VkColorGreen, kLegend[line]);
    }
}
