/*
 * Places the headings, rows and cell texts of a table on a page and keeps count of the height they
 * take. Reserve moves the composer's cursor by the height of a block, and GetBlockBottom derives
 * the block's lower edge from that cursor, so a block has to be drawn before the next reservation.
 * SetTableStyle sets the font and pen that later drawing calls on that page use. The page measures
 * are taken from the composer once, when the writer is made.
 */
#include "CProtocolWriter.h"

#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"
#include "geometry/TextHelpers.h"

// Written straight, without reading a format: a protocol has hundreds of thousands of cells.
std::string FormatCellInt(long long value) { return ' ' + std::to_string(value); }

// 1.5 becomes " 1.500"; the leading blank keeps a left-aligned text off the frame line of its
// cell.
std::string FormatCellDecimal(double value) { return ' ' + FormatFixed(value, 3); }

std::string GetStringTableLine(int id, int k)
{
    std::string line;
    GetTextLine(line, GetText(id), k);
    return line;
}

// Protocol, composer and layouts are held by reference and must outlive the writer. Members are
// initialised in the order of their declaration, so x0 can use lowerLeft and pageLayout.
CProtocolWriter::CProtocolWriter(const CDBAusgabe& protocol_, CComposer& composer_)
    : protocol(protocol_),
      composer(composer_),
      pageLayout(composer_.GetPageLayout()),
      tableLayout(composer_.GetTableLayout()),
      textHeight(pageLayout.Height[1]),
      rowHeight(pageLayout.GetBodyLineHeight()),
      areaHeight(composer_.GetPrintAreaHeight()),
      areaWidth(composer_.GetPrintAreaWidth()),
      lowerLeft(composer_.GetPrintAreaLowerLeft()),
      upperRight(composer_.GetPrintAreaUpperRight()),
      x0(lowerLeft.x + pageLayout.Inset[1])
{
}

CPageCanvas* CProtocolWriter::Reserve(double height)
{
    composer.ReserveHeight(protocol, areaHeight, height);
    // Asked for after the reservation, because that may have moved on to a new page.
    return composer.GetMeasurePass() == 0 ? composer.GetCurrentPage() : nullptr;
}

void CProtocolWriter::AdvanceAfterTable() { composer.AdvanceCursor(areaHeight, textHeight); }

double CProtocolWriter::GetBlockBottom() const { return upperRight.y - composer.GetCursor(); }

void CProtocolWriter::SetTableStyle(CPageCanvas& page, bool pen) const
{
    if (pen)
        page.SetPen(VkPenSolid, 1, tableLayout.FrameColor);
    page.SetFont(pageLayout.Font[1], 0.0, textHeight);
}

void CProtocolWriter::DrawText(CPageCanvas& page, std::string_view text, double x, double y, double width,
                               double height, int horizontal, int vertical) const
{
    page.DrawTextBox(text, CVkPunkt(x, y, 0.0), width, height, pageLayout.Color[1], horizontal, vertical);
}

void CProtocolWriter::DrawHeading(CPageCanvas& page, std::string_view text) const
{
    DrawText(page, text, x0, GetBlockBottom(), areaWidth, rowHeight, TextLeft, TextTop);
}

void CProtocolWriter::DrawHeaderCell(CPageCanvas& page, std::string_view text, double x, double y, double width,
                                     double height, int sides) const
{
    // An empty text still leaves the frame to be drawn, so the grid of a header stays closed.
    if (!text.empty())
        DrawText(page, text, x, y, width, height, TextCenter, TextVCenter);
    if (sides != 0)
        page.DrawFrame(CVkPunkt(x, y, 0.0), width, height, sides);
}

void CProtocolWriter::DrawTableRow(CPageCanvas& page, std::span<const double> widths,
                                   const std::vector<std::string>& cells, bool header, int framedHeaderCells) const
{
    const double y = GetBlockBottom();
    double tableWidth = 0.0;
    for (double w : widths)
        tableWidth += w;
    page.DrawFrame(CVkPunkt(x0, y, 0.0), tableWidth, rowHeight, FrameAll);

    double x = x0;
    // Ends at the shorter of the two lists; columns without a cell stay blank inside the row's
    // frame.
    for (std::size_t k = 0; k < widths.size() && k < cells.size(); ++k) {
        if (header) {
            // With framedHeaderCells = 2, cells 0 and 1 are framed and cell 2 gets its text alone.
            const bool framed = framedHeaderCells < 0 || static_cast<int>(k) < framedHeaderCells;
            DrawHeaderCell(page, cells[k], x, y, widths[k], rowHeight, framed ? FrameUpper | FrameRight : 0);
        } else if (!cells[k].empty()) {
            DrawText(page, cells[k], x, y, widths[k], rowHeight, TextLeft, TextVCenter);
        }
        x += widths[k];
    }
}

void CProtocolWriter::WriteHeading(std::string_view text, bool pen)
{
    if (CPageCanvas* page = ReserveRow()) {
        SetTableStyle(*page, pen);
        DrawHeading(*page, text);
    }
}
