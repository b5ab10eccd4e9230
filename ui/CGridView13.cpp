#include "CGridView13.h"

#include "database/CDBQuerbuendel.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"
#include "geometry/TextHelpers.h"

#include <array>

namespace {

constexpr int kTableNumber = 13;
constexpr int kKindNames = 2103; // "Nx\nMy\nMz\nMw\nVy\nVz\nMTr\nMTw"
constexpr int kKinds = CQuerschnitt::UnitStressKinds;
constexpr int kKindsPerBlock = kKinds / 2;
// The first kind row of the normal and of the shear stresses.
constexpr int kNormalRow = 4;
constexpr int kShearRow = 11;
constexpr int kColumnsPerExtreme = 3; // wall, dl/l, value
// The row that says, in place of both blocks, that the section has no unit stresses.
constexpr int kNoStressesRow = kShearRow + kKindsPerBlock;
constexpr int kNoStressesText = 2057;

// The names in the corner texts; the warping torsion moment is written "Mtw" there.
constexpr std::array<const char*, kKinds> kCornerNames = {"Nx", "My", "Mz", "Mw", "Vy", "Vz", "MTr", "Mtw"};

// The headings of a block: its title, "min" and "max" over the column headings.
void AddBlock(StcGridLayout& layout, int titleRow, const char* title, EInterior titleInterior)
{
    const int lastColumn = 2 * kColumnsPerExtreme;
    layout.headings.push_back({.row = titleRow, .column = 0, .text = title, .columnSpan = lastColumn + 1,
                               .alignment = Qt::AlignCenter, .bold = true, .interior = titleInterior});
    layout.headings.push_back({.row = titleRow + 1, .column = 0, .text = " ", .rowSpan = 2, .bold = true});
    const char* extremes[] = {GetText(2730).c_str(), GetText(2731).c_str()};
    const char* columns[] = {GetText(2724).c_str(), "dl/l", "kN/m^2"};
    for (int m = 0; m < 2; ++m) {
        const int first = 1 + m * kColumnsPerExtreme;
        layout.headings.push_back({.row = titleRow + 1, .column = first, .text = extremes[m],
                                   .columnSpan = kColumnsPerExtreme, .alignment = Qt::AlignCenter, .bold = true,
                                   .interior = EInterior::ButtonFace});
        for (int c = 0; c < kColumnsPerExtreme; ++c)
            layout.headings.push_back(
                {.row = titleRow + 2, .column = first + c, .text = columns[c], .interior = EInterior::ButtonFace});
    }
}

} // namespace

CGridView13::CGridView13(const StcTableLinks& links, QWidget* parent)
    : CGridViewResult(Layout(), links, parent)
{
}

StcGridLayout CGridView13::Layout()
{
    StcGridLayout layout;
    layout.number = kTableNumber;
    layout.title = 2116;
    layout.headerRows = kNoStressesRow;
    layout.freezeHeadings = false;
    layout.recordClass = CID_DBQuerbuendel;
    layout.columns = {{.width = 1}};
    for (int c = 0; c < 2 * kColumnsPerExtreme; ++c)
        layout.columns.push_back({.width = 2});
    AddBlock(layout, kNormalRow - 3, GetText(2740).c_str(), EInterior::Plain);
    AddBlock(layout, kShearRow - 3, GetText(2741).c_str(), EInterior::ButtonFace);
    std::string name;
    for (int kind = 0; kind < kKinds; ++kind) {
        GetTextLine(name, GetText(kKindNames), kind);
        layout.headings.push_back({.row = kind < kKindsPerBlock ? kNormalRow + kind : kShearRow + kind - kKindsPerBlock,
                                   .column = 0, .text = name});
    }
    // Its text is set only while the row shows, so that it widens no column of the blocks.
    layout.headings.push_back({.row = kNoStressesRow, .column = 0, .text = {}, .columnSpan = 1 + 2 * kColumnsPerExtreme});
    return layout;
}

const CQuerschnitt& CGridView13::SectionOf(const CDBObject& record)
{
    return static_cast<const CDBQuerbuendel&>(record).section;
}

bool CGridView13::ListsKinds(const CDBObject& record)
{
    // Rows without values would pass for results of a calculated section that has none.
    const CQuerschnitt& section = SectionOf(record);
    return section.valid == 0 || section.HasUnitStresses();
}

int CGridView13::ComponentCount(const CDBObject& record) const
{
    // A bundle has the eight rows with results or before its calculation.
    return ListsKinds(record) ? kKinds : 0;
}

int CGridView13::RowOfComponent(int component) const
{
    return component <= kKindsPerBlock ? kNormalRow + component - 1 : kShearRow + component - kKindsPerBlock - 1;
}

int CGridView13::ComponentOfRow(int row) const
{
    if (row >= kNormalRow && row < kNormalRow + kKindsPerBlock)
        return row - kNormalRow + 1;
    if (row >= kShearRow && row < kShearRow + kKindsPerBlock)
        return row - kShearRow + kKindsPerBlock + 1;
    return 0;
}

void CGridView13::FillCells(const CDBObject& record)
{
    const CQuerschnitt& section = SectionOf(record);
    const bool valid = section.valid != 0;
    const bool listed = ListsKinds(record);
    for (int row = kNormalRow - 3; row < kNoStressesRow; ++row)
        setRowHidden(row, !listed);
    setRowHidden(kNoStressesRow, listed);
    SetCellText(kNoStressesRow, 0, listed ? std::string() : GetText(kNoStressesText));
    for (int kind = 0; kind < kKinds; ++kind) {
        const int row = RowOfComponent(kind + 1);
        for (int m = 0; m < 2; ++m) {
            const StcEinheitsspannungExtremwert& extreme = section.extremes[2 * kind + m];
            // An extreme without a value names no partial cross-section and so no wall axis.
            const int wall = valid ? section.GetAxisOfElement(extreme.part, extreme.element) : -1;
            const int first = 1 + m * kColumnsPerExtreme;
            // The values as the analysis found them, unrounded.
            const bool shown = valid && extreme.HasValue();
            SetCellText(row, first, wall >= 0 ? FormatPrintf("%d", {wall + 1}) : "");
            SetCellText(row, first + 1, shown ? FormatPrintf("%.3lf", {extreme.s}) : "");
            SetCellText(row, first + 2, shown ? FormatPrintf("%.4lf", {extreme.value}) : "");
        }
    }
}

void CGridView13::DrawComponent(CDBObject& record, CGeoDrawing& drawing, int component)
{
    static_cast<CDBQuerbuendel&>(record).DrawUnitStresses(&drawing, component - 1);
}

void CGridView13::WriteCornerTexts(const CDBObject& record, int component)
{
    const CQuerschnitt& section = SectionOf(record);
    if (section.valid == 0)
        return;
    const int kind = component - 1;
    const char* stress = kind < kKindsPerBlock ? GetText(2742).c_str() : GetText(2743).c_str();
    std::string texts[2];
    const char* extremes[] = {GetText(2730).c_str(), GetText(2731).c_str()};
    for (int m = 0; m < 2; ++m) {
        const StcEinheitsspannungExtremwert& extreme = section.extremes[2 * kind + m];
        if (extreme.HasValue())
            texts[m] = FormatPrintf(GetText(2744),
                                    {extremes[m], stress, kCornerNames[static_cast<std::size_t>(kind)], extreme.value});
    }
    WriteExtremeTexts(texts[0], texts[1]);
}
