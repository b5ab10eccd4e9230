/*
 * Prints the tables of a cross-section into a protocol, either the input (wall points, wall axes,
 * openings) or the calculated section values. PrintTables chooses between the two by part number,
 * and each printing method creates its own CProtocolWriter, which supplies the column widths and
 * the row positions. The input tables hand whole rows to the writer, while the section values are
 * drawn cell by cell through local lambdas that share that writer. All methods are const and only
 * read the section's data.
 */
#include "CQuerschnitt.h"

#include "CProtocolWriter.h"

#include "geometry/CVkEbene.h"
#include "geometry/CVkGerade.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <array>

namespace {

// Rounds before formatting, so the section values go to the cell formatter with at most three
// decimals.
std::string Rounded(double value) { return FormatCellDecimal(RoundDecimals(value, 3)); }

} // namespace

// Builds a line from end 0 to end 1 of the axis and takes its angle in the y-z plane, so swapping
// the ends changes the direction measured.
double CQuerschnitt::GetAxisAngleDegrees(int axis) const
{
    double radians = 0.0;
    const CVkGerade line(GetAxisEndPoint(axis, 0), GetAxisEndPoint(axis, 1));
    // A return of 0 means no angle was found; the result is then set to zero whatever the call
    // left in radians.
    if (line.GetAngleInPlane(&radians, VkPlaneYZ) == 0)
        radians = 0.0;
    return radians * DegreesPerRadian;
}

// Part 0 prints the input whether or not results exist; part 1 prints only while valid is set.
// Other part numbers print nothing.
void CQuerschnitt::PrintTables(const CDBAusgabe& protocol, CComposer& composer, int part) const
{
    if (part == 0)
        PrintInputTables(protocol, composer);
    else if (part == 1 && valid != 0)
        PrintSectionValues(protocol, composer);
}

// Each list prints its own table, and an empty list leaves out heading, column titles and the
// advance after the table. The first column counts rows from 1.
void CQuerschnitt::PrintInputTables(const CDBAusgabe& protocol, CComposer& composer) const
{
    CProtocolWriter writer(protocol, composer);
    const StcTableLayout& table = writer.tableLayout;

    if (!points.empty()) {
        writer.WriteHeading(GetText(2250));
        writer.WriteTableRow(table.WallPointWidth, {GetText(2640), GetText(2648), "y [m]", "z [m]"}, true);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const CWandpunkt& p = points[i];
            // The row callable captures the loop's variables by reference, so it may be called
            // only during this iteration and must not be stored.
            writer.WriteTableRow(table.WallPointWidth, [&] {
                return std::vector<std::string>{FormatCellInt(static_cast<int>(i) + 1), FormatCellInt(p.number),
                                                FormatCellDecimal(p.y), FormatCellDecimal(p.z)};
            }, false);
        }
        writer.AdvanceAfterTable();
    }

    if (!axes.empty()) {
        writer.WriteHeading(GetText(2251));
        writer.WriteTableRow(table.WallAxisWidth,
                             {GetText(2640), GetText(2649), GetText(2650), "t [m]", "l [m]", "al [°]"}, true);
        for (std::size_t k = 0; k < axes.size(); ++k) {
            writer.WriteTableRow(table.WallAxisWidth, [&] {
                const CWandachse& a = axes[k];
                // Length and direction are shown only while the results are valid.
                double length = 0.0;
                double angle = 0.0;
                // Without a wall element for this axis the row is still printed, with 0 for length
                // and angle. The length comes from the element, the angle from the axis end
                // points.
                if (const CWandelement* element = GetWallElement(static_cast<int>(k))) {
                    length = RoundDecimals(element->L, 3);
                    angle = RoundDecimals(GetAxisAngleDegrees(static_cast<int>(k)), 3);
                }
                return std::vector<std::string>{FormatCellInt(static_cast<int>(k) + 1),
                                                FormatCellInt(OneBasedNumber(a.start)),
                                                FormatCellInt(OneBasedNumber(a.end)), FormatCellDecimal(a.t),
                                                FormatCellDecimal(length), FormatCellDecimal(angle)};
            }, false);
        }
        writer.AdvanceAfterTable();
    }

    if (!openings.empty()) {
        writer.WriteHeading(GetText(2252), false);
        writer.WriteTableRow(table.OpeningWidth,
                             {GetText(2640), GetText(2651), "ti [m]", "a [m]", "b [m]", "h [m]", GetText(2652)}, true);
        for (std::size_t k = 0; k < openings.size(); ++k) {
            const CWandoeffnung& o = openings[k];
            writer.WriteTableRow(table.OpeningWidth, [&] {
                // The opening stores its axis as an index; OneBasedNumber converts it to match the
                // row numbers of the axis table.
                return std::vector<std::string>{FormatCellInt(static_cast<int>(k) + 1),
                                                FormatCellInt(OneBasedNumber(o.axis)),
                                                FormatCellDecimal(o.ti), FormatCellDecimal(o.a),
                                                FormatCellDecimal(o.b), FormatCellDecimal(o.h),
                                                FormatCellDecimal(o.BrH)};
            }, false);
        }
        writer.AdvanceAfterTable();
    }
}

// Draws all blocks as one continuous table: each title, header and value row reserves its own row,
// and the advance after the table comes once at the end.
void CQuerschnitt::PrintSectionValues(const CDBAusgabe& protocol, CComposer& composer) const
{
    CProtocolWriter writer(protocol, composer);
    const std::array<double, 3>& c = writer.tableLayout.SectionValueWidth;
    const double width3 = c[0] + c[1] + c[2];
    const double h = writer.rowHeight;
    const double x0 = writer.x0;

    bool styled = false;
    // Returns null where no page is given for the row, and callers must then draw nothing. The
    // table style is set once, on the first page obtained, so a null page before that does not use
    // it up.
    auto reserve = [&]() -> CPageCanvas* {
        CPageCanvas* page = writer.ReserveRow();
        if (page && !styled) {
            writer.SetTableStyle(*page);
            styled = true;
        }
        return page;
    };
    auto title = [&](std::string_view text) {
        // The bottom edge is read after the row is reserved, here and in the other row lambdas;
        // keep that order.
        if (CPageCanvas* page = reserve())
            writer.DrawText(*page, text, x0, writer.GetBlockBottom(), width3, h, TextLeft, TextVCenter);
    };
    // Cells of a row from the left edge; a row of two cells splits the three columns in halves.
    auto cellWidths = [&](std::size_t count) {
        // Rows must have two or three cells, since a fourth would read past the widths returned
        // here.
        return count == 2 ? std::vector<double>{width3 / 2, width3 / 2} : std::vector<double>{c[0], c[1], c[2]};
    };
    auto header = [&](std::initializer_list<std::string_view> texts) {
        CPageCanvas* page = reserve();
        if (!page)
            return;
        const std::vector<double> widths = cellWidths(texts.size());
        double x = x0;
        std::size_t k = 0;
        for (std::string_view text : texts) {
            writer.DrawHeaderCell(*page, text, x, writer.GetBlockBottom(), widths[k], h, FrameAll);
            x += widths[k++];
        }
    };
    // Value cells frame the lower side and the table's outer sides unless sides are given.
    auto valueRow = [&](const std::vector<std::string>& texts, std::array<int, 3> sides = {18, 2, 6}) {
        CPageCanvas* page = reserve();
        if (!page)
            return;
        const std::vector<double> widths = cellWidths(texts.size());
        // A row of two cells replaces even sides passed by the caller, so that its second cell
        // takes the right-hand frame a third cell would have.
        if (texts.size() == 2)
            sides = {18, 6, 0};
        const double y = writer.GetBlockBottom();
        double x = x0;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            writer.DrawText(*page, texts[k], x, y, widths[k], h, TextLeft, TextVCenter);
            // A side value of 0 draws the text without any frame.
            if (sides[k] != 0)
                page->DrawFrame(CVkPunkt(x, y, 0.0), widths[k], h, sides[k]);
            x += widths[k];
        }
    };

    const StcQuerschnittswerte& v = this->values;
    title(GetText(2261));
    header({GetText(2653), GetText(2654), GetText(2655)});
    valueRow({FormatCellInt(static_cast<int>(parts.size())), FormatPrintf(" %d + %d", {v.open, v.closed}),
            FormatCellInt(v.cells)});
    title(GetText(2262));
    header({GetText(2656), GetText(2657)});
    valueRow({Rounded(v.A), Rounded(v.An)});
    title(GetText(2263));
    header({GetText(2658), GetText(2659), GetText(2660)});
    // The total is rounded after adding, so it can differ from the sum of the printed parts:
    // 0.0004 + 0.0004 gives 0.001 beside two zeros.
    valueRow({Rounded(v.ITo + v.ITc), Rounded(v.ITo), Rounded(v.ITc)});
    title(GetText(2264));
    header({"yS [m]", "zS [m]"});
    valueRow({Rounded(v.yS), Rounded(v.zS)});
    title(GetText(2265));
    header({"Azz (Iy) [m^4]", "Ayy (Iz) [m^4]", "Aww (Iw) [m^6]"});
    // The header below closes these cells from underneath.
    valueRow({Rounded(v.Azz), Rounded(v.Ayy), Rounded(v.Aww)}, {FrameLeft, 0, FrameRight});
    header({"Ayz [m^4]", "Azw [m^5]", "Ayw [m^5]"});
    valueRow({Rounded(v.Ayz), Rounded(v.Azw), Rounded(v.Ayw)});
    title(GetText(2266));
    header({"yM [m]", "zM [m]", "phi [°]"});
    // phi is held in radians and converted to match its heading.
    valueRow({Rounded(v.yM), Rounded(v.zM), Rounded(v.phi * DegreesPerRadian)});
    title(GetText(2267));
    // These headings repeat those of the earlier block but stand over I1, I2 and Aww2, so only the
    // title row tells the two blocks apart.
    header({"Azz (Iy) [m^4]", "Ayy (Iz) [m^4]", "Aww (Iw) [m^6]"});
    valueRow({Rounded(v.I1), Rounded(v.I2), Rounded(v.Aww2)});
    writer.AdvanceAfterTable();
}
