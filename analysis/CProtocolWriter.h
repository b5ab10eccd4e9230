#pragma once
// The row-by-row writing of protocol tables through the page composer: every block is
// reserved in both composition passes and drawn only in the drawing pass, with its lower edge
// at the print area's upper edge minus the cursor.

#include "CGeoDrawing.h"
#include "CVkPunkt.h"
#include "Composer.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// " %d" and " %.3lf": the cell texts of integers and decimals.
std::string FormatCellInt(int value);
std::string FormatCellDecimal(double value);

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
    // Reserves one row and draws it in the drawing pass.
    void WriteTableRow(std::span<const double> widths, const std::vector<std::string>& cells, bool header,
                       int framedHeaderCells = -1);

    // A graphic of a drawing kind in a rectangle of the current page: the output drawing is
    // emptied, prepared for the kind and aimed at the rectangle; record() fills it, and it is
    // played onto the page.
    template <class Record>
    void DrawGraphic(int kind, const CVkPunkt& corner, double width, double height, Record&& record)
    {
        CGeoDrawing& drawing = composer.GetOutputDrawing();
        drawing.Clear();
        composer.SelectDrawingKind(kind);
        composer.SetDrawingTarget(corner, width, height);
        record(drawing);
        composer.FlushDrawing();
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
