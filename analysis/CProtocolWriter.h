#pragma once
// The row-by-row writing of protocol tables through the page composer: every block is
// reserved in both composition passes and drawn only on the pages the drawing pass records,
// with its lower edge at the print area's upper edge minus the cursor.

#include "Composer.h"

#include "geometry/CGeoDrawing.h"
#include "geometry/CVkPunkt.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Drawing kinds of the page graphics: each has its graphics height and its stored view.
inline constexpr int DrawingKindSingleSection = 0;
inline constexpr int DrawingKindBundle = 1;
inline constexpr int DrawingKindStack = 2;
inline constexpr int DrawingKindUnitStresses = 3;
inline constexpr int DrawingKindLoadCase = 4;
inline constexpr int DrawingKindForces = 7;

// String-table lines naming the contribution of each unit-stress kind.
inline constexpr int TextContributions = 2103;

// " %d" and " %.3lf": the cell texts of integers and decimals.
std::string FormatCellInt(long long value);
std::string FormatCellDecimal(double value);
// Line k of the string-table text id.
std::string GetStringTableLine(int id, int k);

class CProtocolWriter
{
public:
    CProtocolWriter(const CDBAusgabe& protocol, CComposer& composer);

    // Reserves a block; the page of the drawing pass to draw it on, nullptr in the measuring
    // pass.
    CPageCanvas* Reserve(double height);
    CPageCanvas* ReserveRow() { return Reserve(rowHeight); }
    // One text height of space below a table, without a page break.
    void AdvanceAfterTable();
    // The lower edge of the block just reserved.
    double GetBlockBottom() const;

    // Pen solid, width 1, table frame colour (when asked), and the text font at angle 0.
    void SetTableStyle(CPageCanvas& page, bool pen = true) const;
    // One line of text in the body text colour.
    void DrawText(CPageCanvas& page, std::string_view text, double x, double y, double width, double height,
                  int horizontal, int vertical) const;
    // A heading line at the table's left edge across the print-area width, left and top aligned.
    void DrawHeading(CPageCanvas& page, std::string_view text) const;
    // A cell in the header style: centred both ways and framed with the given sides.
    void DrawHeaderCell(CPageCanvas& page, std::string_view text, double x, double y, double width,
                        double height, int sides = FrameUpper | FrameRight) const;

    // One row of a table at the left edge x0: the frame of the whole row, then the cells, in the
    // header style or as data cells (left aligned, vertically centred, no frame of their own).
    // Empty texts are not drawn; of a header row only the first framedHeaderCells cells
    // (all when negative) get their frames.
    void DrawTableRow(CPageCanvas& page, std::span<const double> widths, const std::vector<std::string>& cells,
                      bool header, int framedHeaderCells = -1) const;
    // Reserves one row for a heading and draws it with the table style (with or without its
    // pen) set for what follows.
    void WriteHeading(std::string_view text, bool pen = true);
    // Reserves one row and draws it on a recorded page. The cells are texts, or a function that
    // makes them, called only for a row that is drawn.
    template <class Cells = std::vector<std::string>>
    void WriteTableRow(std::span<const double> widths, const Cells& cells, bool header, int framedHeaderCells = -1)
    {
        CPageCanvas* page = ReserveRow();
        if (!page || !page->IsRecording())
            return;
        if constexpr (std::is_invocable_v<const Cells&>)
            DrawTableRow(*page, widths, cells(), header, framedHeaderCells);
        else
            DrawTableRow(*page, widths, cells, header, framedHeaderCells);
    }

    // A graphic of a drawing kind in a rectangle of the current page: the output drawing is
    // emptied, prepared for the kind and aimed at the rectangle; record() fills it, and it is
    // played onto the page. Nothing happens on a page that is not recorded.
    template <class Record>
    void DrawGraphic(int kind, const CVkPunkt& corner, double width, double height, Record&& record)
    {
        const CPageCanvas* page = composer.GetCurrentPage();
        if (!page || !page->IsRecording())
            return;
        CGeoDrawing& drawing = composer.GetOutputDrawing();
        drawing.Clear();
        composer.SelectDrawingKind(kind);
        composer.SetDrawingTarget(corner, width, height);
        record(drawing);
        composer.FlushDrawing();
    }
    // Four framed graphics of a drawing kind side by side in the block just reserved, each with
    // the line title(k) at its top left; record(drawing, k) fills graphic k.
    template <class Title, class Record>
    void DrawGraphicsRow(CPageCanvas& page, int kind, Title&& title, Record&& record)
    {
        if (!page.IsRecording())
            return;
        const double inset = pageLayout.Inset[0];
        const double graphicsInset = pageLayout.Inset[2];
        const double width = (areaWidth - 5 * inset) / 4;
        const double height = tableLayout.GraphicsHeight[kind];
        const double y = GetBlockBottom();
        for (int k = 0; k < 4; ++k) {
            const double x = lowerLeft.x + inset + k * (inset + width);
            DrawText(page, title(k), x + inset, y + inset, width, textHeight, TextLeft, TextTop);
            page.DrawFrame(CVkPunkt(x, y, 0.0), width, height, FrameAll);
            DrawGraphic(kind, CVkPunkt(x + graphicsInset, y + graphicsInset, 0.0), width - 2 * graphicsInset,
                        height - 2 * graphicsInset, [&](CGeoDrawing& drawing) { record(drawing, k); });
        }
    }
    // Whether graphics of a drawing kind are drawn: a height of 0 reserves nothing for them.
    bool HasGraphics(int kind) const { return tableLayout.GraphicsHeight[kind] > 0.0; }
    // A graphic of a drawing kind across the print area in a block of the kind's graphics
    // height, followed by one text height of space; nothing for a kind without height. The
    // picture keeps the page's fit margin free within the block, as long as the block is larger
    // than that, lest it touch the header's frame line at the top of a page.
    template <class Record>
    void WritePageGraphic(int kind, Record&& record)
    {
        if (!HasGraphics(kind))
            return;
        const double height = tableLayout.GraphicsHeight[kind];
        if (Reserve(height)) {
            const double fitMargin = composer.GetOutputDrawing().GetPageFitMargin();
            const double margin = height > 2 * fitMargin && areaWidth > 2 * fitMargin ? fitMargin : 0.0;
            DrawGraphic(kind, CVkPunkt(lowerLeft.x + margin, GetBlockBottom() + margin, 0.0), areaWidth - 2 * margin,
                        height - 2 * margin, record);
        }
        AdvanceAfterTable();
    }

    const CDBAusgabe& protocol;
    CComposer& composer;
    const StcPageLayout& pageLayout;
    const StcTableLayout& tableLayout;
    double textHeight;
    double rowHeight;   // line spacing x text height
    double areaHeight;  // H
    double areaWidth;   // W
    CVkPunkt lowerLeft; // of the print area
    CVkPunkt upperRight;
    double x0;          // left edge of tables and text lines
};
