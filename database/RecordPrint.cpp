// The records' sub-chapters of an output protocol. The composition calls each record's Print
// in the measuring pass and in each drawing pass that reaches it, with the number of the
// sub-entry.

#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"

#include "analysis/CProtocolWriter.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"
#include "geometry/TextHelpers.h"

#include <array>

// Writes the description, if there is one, then the material values and the calculation options,
// one reserved row per line. The part number is ignored, as the project has a single sub-chapter.
void CDBProjekt::Print(const CDBAusgabe& protocol, CComposer& composer, int /*part*/)
{
    CProtocolWriter writer(protocol, composer);
    const double inset = writer.pageLayout.Inset[1];
    const double labelX = writer.lowerLeft.x + inset;
    const double valueX = labelX + inset;
    // One line at x reaching to the print area's right edge; a line of the description when
    // descriptionLine is above 0.
    auto line = [&](double x, const std::string& text, int descriptionLine = 0) {
        // The row is asked for in every pass; without a page only the drawing is skipped, so the
        // space taken does not depend on whether the page is drawn.
        CPageCanvas* page = writer.ReserveRow();
        if (!page)
            return;
        page->SetFont(writer.pageLayout.Font[1], 0.0, writer.textHeight);
        const CVkPunkt corner(x, writer.GetBlockBottom(), 0.0);
        const std::uint32_t color = writer.pageLayout.Color[1];
        // The width is reckoned for text that starts at valueX, two insets in from the left edge.
        // A description line at another x would need another width.
        if (descriptionLine > 0)
            page->DrawMultilineText(text, corner, writer.areaWidth - 2 * inset, writer.rowHeight, 0.0, color,
                                    descriptionLine, TextLeft);
        else
            page->DrawTextBox(text, corner, writer.upperRight.x - x, writer.rowHeight, color, TextLeft, TextTop);
    };

    const std::string& description = GetDescription();
    // An empty description drops its heading too, so no label stands without text.
    if (!description.empty()) {
        line(labelX, GetText(2268));
        // Each printed line takes a row of its own. The whole text is passed each time and n,
        // counted from 1, picks the line: a text of three lines makes three calls with n from 1 to
        // 3.
        const int lines = static_cast<int>(SplitPrintedLines(description).size());
        for (int n = 1; n <= lines; ++n)
            line(valueX, description, n);
    }
    line(labelX, GetText(2269));
    line(valueX, FormatText(2270, E));
    line(valueX, FormatText(2271, G));
    line(valueX, FormatText(2272, unitWeight));
    line(labelX, GetText(2273));
    line(valueX, FormatText(2274, minDivision));
    // The flag only selects which of two texts is set into the line's format.
    line(valueX, FormatText(2275, GetText(secondaryShear ? 2276 : 2277)));
    writer.AdvanceAfterTable();
}

// A part number that matches no case prints nothing and takes no space.
void CDBEinzelquerschnitt::Print(const CDBAusgabe& protocol, CComposer& composer, int part)
{
    switch (part) {
    case SectionPartPicture:
        CProtocolWriter(protocol, composer)
            .WritePageGraphic(DrawingKindSingleSection, [&](CGeoDrawing& drawing) { DrawSection(&drawing); });
        break;
    case SectionPartInput:
        // The last argument selects the tables: 0 for the input here, 1 for the section values in
        // the next case.
        section.PrintTables(protocol, composer, 0);
        break;
    case SectionPartValues:
        section.PrintTables(protocol, composer, 1);
        break;
    default:
        break;
    }
}

// Of the parts handled here, the unit stress pictures may run Prepare and so change the section.
// The picture part calls section.Draw directly because this record's DrawSection could run Prepare
// as well.
void CDBQuerbuendel::Print(const CDBAusgabe& protocol, CComposer& composer, int part)
{
    switch (part) {
    case BundlePartPicture:
        // The combined section as it stands: no prepare is run for the page.
        CProtocolWriter(protocol, composer)
            .WritePageGraphic(DrawingKindBundle, [&](CGeoDrawing& drawing) { section.Draw(&drawing); });
        break;
    case BundlePartMembers: {
        CProtocolWriter writer(protocol, composer);
        const std::array<double, 5>& widths = writer.tableLayout.BundleEntryWidth;
        writer.WriteHeading(GetText(2253));
        writer.WriteTableRow(widths, {GetText(2640), GetText(2661), "y [m]", "z [m]", GetText(2662)}, true);
        for (std::size_t r = 0; r < entries.size(); ++r) {
            const CIndexEinzelquerschnitt& entry = entries[r];
            // The cells are passed as a callable, which leaves it to WriteTableRow whether they
            // are formatted at all; the heading row above passes finished texts.
            writer.WriteTableRow(widths, [&] {
                // The first column counts the rows from 1, while the second shows the number of
                // the single section the entry refers to, so the same section may appear in
                // several rows.
                return std::vector<std::string>{FormatCellInt(static_cast<int>(r) + 1),
                                                FormatCellInt(OneBasedNumber(entry.ordinal)),
                                                FormatCellDecimal(entry.y), FormatCellDecimal(entry.z),
                                                FormatCellDecimal(entry.al)};
            }, false);
        }
        writer.AdvanceAfterTable();
        break;
    }
    case BundlePartValues:
        section.PrintTables(protocol, composer, 1);
        break;
    case BundlePartUnitStressPictures:
        PrintUnitStressPictures(protocol, composer);
        break;
    default:
        break;
    }
}

// Writes two titled rows of pictures, or one line of text when a finished section has no unit
// stresses. May run Prepare, so the bundle can be changed by printing it.
void CDBQuerbuendel::PrintUnitStressPictures(const CDBAusgabe& protocol, CComposer& composer)
{
    CProtocolWriter writer(protocol, composer);
    const double inset = writer.pageLayout.Inset[0];
    const double left = writer.lowerLeft.x;
    auto textLine = [&](std::string_view text) {
        // As in the project's chapter, the row is reserved first and drawn only when a page comes
        // back.
        if (CPageCanvas* page = writer.ReserveRow()) {
            writer.SetTableStyle(*page);
            writer.DrawText(*page, text, left + inset, writer.GetBlockBottom(), writer.areaWidth, writer.rowHeight,
                            TextLeft, TextTop);
        }
    };
    // Empty pictures would pass for results of a calculated section that has none: the chapter
    // says in their place that none exist.
    if (needsPrepare == 0 && section.valid != 0 && !section.HasUnitStresses()) {
        // This is reached only with no prepare pending: a bundle still to be prepared may gain its
        // unit stresses further down, so its present state says nothing yet.
        textLine(GetText(2057));
        writer.AdvanceAfterTable();
        return;
    }
    // Without graphics of this kind the chapter ends before its titles and before the bundle is
    // rebuilt.
    if (!writer.HasGraphics(DrawingKindUnitStresses))
        return;
    // The pictures show the bundle rebuilt from its members. It is rebuilt when the chapter is
    // composed, also when the pages of the pictures are not recorded.
    if (needsPrepare != 0)
        Prepare();
    const double height = writer.tableLayout.GraphicsHeight[DrawingKindUnitStresses];
    const std::array<std::string_view, 2> titles{GetText(2664), GetText(2665)};

    for (int row = 0; row < 2; ++row) {
        // The title takes its row before the picture block is reserved, so the order of these two
        // calls is the order on the page.
        textLine(titles[row]);
        if (CPageCanvas* page = writer.Reserve(height)) {
            writer.DrawGraphicsRow(
                *page, DrawingKindUnitStresses,
                [&](int k) { return GetStringTableLine(TextContributions, 4 * row + k); },
                [&](CGeoDrawing& drawing, int k) { DrawUnitStresses(&drawing, 4 * row + k); });
        }
        // Advances whether or not a page was returned, so the rows that follow do not depend on
        // the pass.
        writer.AdvanceAfterTable();
    }
}

// Parts from LoadCasePartInput on are passed to the bundle as chapters counted from 0. A smaller
// number other than the picture's prints nothing.
void CDBLastfall::Print(const CDBAusgabe& protocol, CComposer& composer, int part)
{
    if (part == LoadCasePartPicture)
        CProtocolWriter(protocol, composer)
            .WritePageGraphic(DrawingKindLoadCase, [&](CGeoDrawing& drawing) { bundle.DrawLoadCase(&drawing); });
    else if (part >= LoadCasePartInput)
        bundle.PrintLoadCaseChapter(protocol, composer, part - LoadCasePartInput);
}

void CDBLastkombi::Print(const CDBAusgabe& protocol, CComposer& composer, int part)
{
    // The parts after the input are those of a load case.
    static_assert(CombinationPartShearStresses - CombinationPartInput ==
                  LoadCasePartShearStresses - LoadCasePartInput);
    // The first part after the input becomes chapter 1. Chapter 0, the input of a load case, is
    // therefore never requested here; the combination prints its own table of entries instead.
    if (part > CombinationPartInput) {
        bundle.PrintLoadCaseChapter(protocol, composer, part - CombinationPartInput);
        return;
    }
    // What remains is the input part or a number below it, and the latter prints nothing.
    if (part != CombinationPartInput)
        return;
    CProtocolWriter writer(protocol, composer);
    const std::array<double, 3>& widths = writer.tableLayout.CombinationEntryWidth;
    writer.WriteHeading(GetText(2254));
    writer.WriteTableRow(widths, {GetText(2640), GetText(2663), GetText(2644)}, true);
    // A combination without entries still gets the heading and the column titles, with no rows
    // under them.
    for (std::size_t r = 0; r < entries.size(); ++r)
        writer.WriteTableRow(widths, [&] {
            // The row number, the number of the load case referred to and its factor, in the order
            // of the column titles.
            return std::vector<std::string>{FormatCellInt(static_cast<int>(r) + 1),
                                            FormatCellInt(OneBasedNumber(entries[r].ordinal)),
                                            FormatCellDecimal(entries[r].factor)};
        }, false);
}
