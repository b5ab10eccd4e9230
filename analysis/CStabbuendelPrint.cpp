/*
 * Prints the results chapter of one load case: load tables, force diagrams, force extremes and
 * stress tables, with the bundle drawing as a separate page. PrintLoadCaseChapter turns a part
 * number into calls of the private printers, and each of these creates its own CProtocolWriter,
 * which supplies the column widths and hands out the space on the page. The load tables show input
 * and need no calculation, while the other parts print only when results exist. A constant flag
 * table decides which cells of a load row are filled.
 */
#include "CStabbuendel.h"

#include "AnalysisOwner.h"
#include "CProtocolWriter.h"
#include "CQuerschnitt.h"

#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <array>
#include <type_traits>

namespace {

// Rows 0 to 4 vertical (any, Fx, Mx, Mw, qx), rows 5 to 11 horizontal (any, Fy, Fz, My, Mz, qy, qz).
constexpr int VerticalRows = 1 + CEinwirkung::VerticalTypeCount;
constexpr int HorizontalRows = 1 + CEinwirkung::HorizontalTypeCount;
// The columns stand for the cells after the row number and the type: value, qa, qe, three for the
// place of the load, a and L. The three place columns hold storey from, storey to and wall for a
// vertical load, and x, y, z for a horizontal one.
constexpr int ComponentColumns = 8;
// A 1 means that the type uses the component. Row 1, a vertical Fx, has 1, 0, 0, 1, 1, 1, 1, 0: it
// shows its value, both storeys, the wall and a, but neither qa, qe nor L. The order of the rows
// must follow the type numbers, since TypeRow finds a row by arithmetic alone.
constexpr int ComponentFlags[VerticalRows + HorizontalRows][ComponentColumns] = {
    {1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 1, 1, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 0},
    {1, 0, 0, 1, 1, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 0, 1, 0, 1, 0, 0}, {1, 0, 0, 1, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 0, 0},
    {1, 0, 0, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 1, 1, 1}, {0, 1, 1, 0, 1, 0, 1, 1},
};

// One writer prints both load tables: a row number, the type, then one column per component of
// the flag table. A column for one kind of load is therefore a column of the other kind too.
constexpr std::size_t LoadTableColumns = 2 + std::extent_v<decltype(ComponentFlags), 1>;
// Ten columns result from 2 + 8. PrintLoadTable addresses its header cells by fixed numbers up to
// 10, so a new component also needs a change there.
static_assert(std::tuple_size_v<decltype(StcTableLayout::VerticalLoadWidth)> == LoadTableColumns &&
                  std::tuple_size_v<decltype(StcTableLayout::HorizontalLoadWidth)> == LoadTableColumns,
              "the load tables' print widths must follow the component flags of both kinds");

// The load type itself is the line number within the first two of these texts, so their lines must
// keep the order of the types.
constexpr int TextVerticalLoads = 2100;
constexpr int TextHorizontalLoads = 2101;
constexpr int TextForceRows = 2102;
constexpr int TextDiagramTitles = 2104;

} // namespace

// Mode 0 selects the vertical rows, any other mode the horizontal ones. A row or column outside
// the table counts as a component that does not apply.
double CEinwirkung::GetComponentFlag(int mode, int row, int column)
{
    // The row is tested against the mode's own rows before it moves to them: a row read from a
    // file may stand anywhere in int.
    const int rows = mode == 0 ? VerticalRows : HorizontalRows;
    if (row < 0 || row >= rows || column < 0 || column >= ComponentColumns)
        return 0.0;
    // The horizontal rows lie behind the vertical ones. Horizontal row 5 becomes row 5 + 5 = 10 of
    // the table, which is qy.
    return ComponentFlags[mode == 0 ? row : VerticalRows + row][column];
}

// Type -1 leads to row 0 and type 0 to row 1. If OffsetIndex yields no number the result is -1, a
// row that GetComponentFlag answers with 0.
int CEinwirkung::TypeRow(int type)
{
    return OffsetIndex(type, 1).value_or(-1);
}

// Part 0 prints the loads, 1 the diagrams, 2 the force extremes, 3 the normal and 4 the shear
// stresses. An unknown part prints nothing.
void CStabbuendel::PrintLoadCaseChapter(const CDBAusgabe& protocol, CComposer& composer, int part)
{
    if (part == 0) {
        PrintLoadTable(protocol, composer, 0);
        PrintLoadTable(protocol, composer, 1);
        return;
    }
    // Everything below reads results, so it is left out until the load case has been calculated.
    if (calculated == 0)
        return;
    switch (part) {
    case 1:
        PrintForceDiagrams(protocol, composer);
        break;
    case 2:
        PrintForceExtremes(protocol, composer);
        break;
    case 3:
        PrintStressTable(protocol, composer, SigmaMin);
        PrintStressTable(protocol, composer, SigmaMax);
        break;
    case 4:
        PrintStressTable(protocol, composer, TauMin);
        PrintStressTable(protocol, composer, TauMax);
        break;
    default:
        break;
    }
}

// An empty list prints nothing at all, not even its heading.
void CStabbuendel::PrintLoadTable(const CDBAusgabe& protocol, CComposer& composer, int mode) const
{
    const std::vector<CEinwirkung>& loads = mode == 0 ? vertical : horizontal;
    if (loads.empty())
        return;
    CProtocolWriter writer(protocol, composer);
    const std::array<double, LoadTableColumns>& widths =
        mode == 0 ? writer.tableLayout.VerticalLoadWidth : writer.tableLayout.HorizontalLoadWidth;
    // x[k] is the left edge of column k and the right edge of column k - 1, which is why there is
    // one entry more than there are columns.
    std::array<double, LoadTableColumns + 1> x{writer.x0};
    for (std::size_t k = 0; k < widths.size(); ++k)
        x[k + 1] = x[k] + widths[k];
    const double h = writer.rowHeight;

    writer.WriteHeading(GetText(mode == 0 ? 2255 : 2256));

    // The two header lines are one block, so that a page break never parts them.
    if (CPageCanvas* page = writer.Reserve(2 * h)) {
        // Heights grow upwards from the bottom of the block, so the upper header line starts one
        // row height above y.
        const double y = writer.GetBlockBottom();
        const double upper = y + h;
        page->DrawFrame(CVkPunkt(x[0], y, 0.0), x[LoadTableColumns] - x[0], 2 * h, FrameAll);
        writer.DrawHeaderCell(*page, GetText(2640), x[0], y, widths[0], 2 * h);
        // The two words are drawn without frames of their own, and one frame then surrounds both
        // lines, so they read as a single title.
        auto twoLines = [&](int k, std::string_view top, std::string_view bottom) {
            writer.DrawHeaderCell(*page, top, x[k], upper, widths[k], h, 0);
            writer.DrawHeaderCell(*page, bottom, x[k], y, widths[k], h, 0);
            page->DrawFrame(CVkPunkt(x[k], y, 0.0), widths[k], 2 * h, FrameUpper | FrameRight);
        };
        // A title over columns from..to - 1 of the upper line, with the lower line's cells.
        auto group = [&](int from, int to, std::string_view title) {
            writer.DrawHeaderCell(*page, title, x[from], upper, x[to] - x[from], h, FrameRight);
        };
        auto lower = [&](int from, int to, std::string_view text) {
            writer.DrawHeaderCell(*page, text, x[from], y, x[to] - x[from], h);
        };
        twoLines(1, GetText(2666), GetText(2667));
        twoLines(2, GetText(2668), GetText(2669));
        group(3, 5, GetText(2670));
        lower(3, 4, "qa");
        lower(4, 5, "qe");
        if (mode == 0) {
            group(5, 10, GetText(2671));
            lower(5, 7, GetText(2672));
            lower(7, 8, GetText(2673));
        } else {
            group(5, 8, GetText(2674));
            lower(5, 6, "x [m]");
            lower(6, 7, "y [m]");
            lower(7, 8, "z [m]");
            group(8, 10, GetText(2671));
        }
        lower(8, 9, GetText(2675));
        lower(9, 10, "L [m]");
    }

    const int typeText = mode == 0 ? TextVerticalLoads : TextHorizontalLoads;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const CEinwirkung& load = loads[i];
        writer.WriteTableRow(widths, [&] {
            // A type that the list does not know, read from a file, shows no cell: not even type
            // -1, whose row is that of a load without a type yet.
            const bool known = CEinwirkung::IsKnownType(mode, load.type);
            // The column counts components, so it is two less than the column of the printed
            // table.
            auto applies = [&](int column) {
                return known && CEinwirkung::GetComponentFlag(mode, CEinwirkung::TypeRow(load.type), column) != 0.0;
            };
            // A component that does not apply gives an empty string instead of no cell, because a
            // missing cell would move the following ones to the left.
            auto decimal = [&](int column, double value) {
                return applies(column) ? FormatCellDecimal(value) : std::string();
            };
            auto integer = [&](int column, long long value) {
                return applies(column) ? FormatCellInt(value) : std::string();
            };
            std::vector<std::string> cells{FormatCellInt(static_cast<int>(i) + 1),
                                           GetStringTableLine(typeText, load.type), decimal(0, load.value),
                                           decimal(1, load.qa), decimal(2, load.qe)};
            if (mode == 0) {
                cells.push_back(integer(3, OneBasedNumber(load.storeyFrom)));
                cells.push_back(integer(4, OneBasedNumber(load.storeyTo)));
                cells.push_back(integer(5, OneBasedNumber(load.wall)));
            } else {
                cells.push_back(decimal(3, load.x));
                cells.push_back(decimal(4, load.y));
                cells.push_back(decimal(5, load.z));
            }
            cells.push_back(decimal(6, load.a));
            cells.push_back(decimal(7, load.L));
            return cells;
        }, false);
    }
    writer.AdvanceAfterTable();
}

// Prints eight diagrams in two rows of four. Each row is reserved as its own block, so a page
// break can fall between the rows but not inside one.
void CStabbuendel::PrintForceDiagrams(const CDBAusgabe& protocol, CComposer& composer)
{
    CProtocolWriter writer(protocol, composer);
    if (!writer.HasGraphics(DrawingKindForces))
        return;
    const double height = writer.tableLayout.GraphicsHeight[DrawingKindForces];
    // MT has no diagram of its own: it is MTr + MTw.
    constexpr std::array<std::array<int, 4>, 2> rows{{{0, 1, 2, 4}, {5, 6, 7, 8}}};

    for (const std::array<int, 4>& indices : rows) {
        if (CPageCanvas* page = writer.Reserve(height)) {
            writer.SetTableStyle(*page);
            // The same index picks the title and the diagram, so the text lines and the numbering
            // in DrawForceDiagram must agree.
            writer.DrawGraphicsRow(
                *page, DrawingKindForces, [&](int k) { return GetStringTableLine(TextDiagramTitles, indices[k]); },
                [&](CGeoDrawing& drawing, int k) { DrawForceDiagram(&drawing, 1, indices[k]); });
        }
        writer.AdvanceAfterTable();
    }
}

void CStabbuendel::PrintForceExtremes(const CDBAusgabe& protocol, CComposer& composer) const
{
    CProtocolWriter writer(protocol, composer);
    const std::array<double, 5>& widths = writer.tableLayout.InternalForceWidth;

    if (CPageCanvas* page = writer.ReserveRow()) {
        writer.SetTableStyle(*page);
        writer.DrawTableRow(*page, widths, {"", GetText(2676), "x [m]", GetText(2677), "x [m]"}, true);
    }
    const std::string nxLabel = GetStringTableLine(TextForceRows, 0);
    for (int r = 1; r <= P + ForceCount; ++r) {
        writer.WriteTableRow(widths, [&] {
            std::vector<std::string> cells{r <= P ? FormatPrintf(nxLabel, {r})
                                                  : GetStringTableLine(TextForceRows, r - P)};
            // Each row owns two neighbouring entries of extremes: row 3 reads entries 4 and 5.
            // Entries beyond the end are skipped, so the row then shows its label alone.
            for (int k = 2 * (r - 1); k <= 2 * (r - 1) + 1; ++k) {
                if (k < static_cast<int>(extremes.size())) {
                    cells.push_back(FormatCellDecimal(extremes[k].value));
                    cells.push_back(FormatCellDecimal(extremes[k].x));
                }
            }
            return cells;
        }, false);
    }
    writer.AdvanceAfterTable();
}

// Translates the place of an extreme, stored as part and element, into the index of a wall axis.
// The result counts from zero and is -1 when the project, the bundle or its cross-section is not
// available.
int CStabbuendel::GetStressWall(const CStababschnitt& section, const StcSpannungExtremwert& extreme) const
{
    const CProjectContext* project = owner ? owner->GetProject() : nullptr;
    StcBundleData bundle;
    if (!project || !project->GetBundleAt(section.bundle, bundle) || !bundle.section)
        return -1;
    return bundle.section->GetAxisOfElement(extreme.part, extreme.element);
}

// Prints two rows for each section, first its start and then its end. The kind serves both as
// offset of the heading and as index into the stresses of an end.
void CStabbuendel::PrintStressTable(const CDBAusgabe& protocol, CComposer& composer, int kind) const
{
    // The headings of the kinds SigmaMin, SigmaMax, TauMin and TauMax follow one another.
    constexpr int firstHeading = 2257;
    const bool normal = kind == SigmaMin || kind == SigmaMax;
    // Contributions: Nx, My, Mz, Mw of a normal stress; Vy, Vz, MTw of a shear stress.
    const std::array<int, 4> labels = normal ? std::array<int, 4>{0, 1, 2, 3} : std::array<int, 4>{4, 5, 7, -1};
    const int contributions = normal ? 4 : 3;

    CProtocolWriter writer(protocol, composer);
    const std::array<double, 9>& widths = writer.tableLayout.StressWidth;
    writer.WriteHeading(GetText(firstHeading + kind));

    // The header is filled up to nine cells with an empty text, but only 5 + 4 = 9 or 5 + 3 = 8
    // columns are announced to the writer.
    std::vector<std::string> header{GetText(2678), "x [m]", GetText(2673), "dl/l", "kN/m^2"};
    for (int k = 0; k < 4; ++k)
        header.push_back(labels[k] >= 0 ? GetStringTableLine(TextContributions, labels[k]) : std::string());
    writer.WriteTableRow(widths, header, true, 5 + contributions);

    // Entry 0 of the sections is not printed, so the index is also the printed number.
    for (std::size_t j = 1; j < sections.size(); ++j) {
        const CStababschnitt& section = sections[j];
        for (int end = 0; end < 2; ++end) {
            writer.WriteTableRow(widths, [&] {
                const StcSpannungExtremwert& extreme = (end == 0 ? section.stressesStart : section.stressesEnd)[kind];
                const double height = end == 0 ? section.start : section.start + section.length;
                std::vector<std::string> cells;
                cells.reserve(widths.size());
                // Only the first row of the pair carries the section number.
                cells.push_back(end == 0 ? FormatCellInt(static_cast<int>(j)) : std::string());
                cells.push_back(FormatCellDecimal(RoundDecimals(height, 3)));
                // An end where no wall stress was found leaves its cells empty.
                if (extreme.HasValue()) {
                    const int wall = GetStressWall(section, extreme);
                    // Without a wall the cell stays empty but is still added, so that the stress
                    // values keep their columns.
                    cells.push_back(wall >= 0 ? FormatCellInt(wall + 1) : std::string());
                    cells.push_back(FormatCellDecimal(extreme.s));
                    cells.push_back(FormatCellDecimal(extreme.value));
                    for (int k = 0; k < contributions; ++k)
                        cells.push_back(FormatCellDecimal(extreme.contributions[k]));
                }
                return cells;
            }, false);
        }
    }
    writer.AdvanceAfterTable();
}

// The callback refers to the local project pointer, so it may only run while this call lasts.
void CStabbuendel::DrawBundlePage(const CDBAusgabe& protocol, CComposer& composer, const CProjectContext* project)
{
    CProtocolWriter(protocol, composer).WritePageGraphic(
        DrawingKindStack, [&](CGeoDrawing& drawing) { DrawBundle3D(&drawing, project); });
}
