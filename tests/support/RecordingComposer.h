#pragma once
// A page composer for tests of protocol chapters: it places blocks on A4 pages and breaks
// pages as the real composer does, and records every composer and canvas call of both passes.

#include "analysis/Composer.h"
#include "geometry/CGeoDrawing.h"
#include "geometry/CVkPunkt.h"

#include <functional>
#include <string>
#include <vector>

struct StcComposerCall
{
    enum Kind
    {
        Reserve,
        Advance,
        Pen,
        Font,
        Line,
        Frame,
        Text,
        MultilineText,
        Image,
        SelectKind,
        Target,
        Flush
    };
    Kind kind = Reserve;
    int pass = 1; // the composer's measuring flag when the call was made
    int page = 0;
    std::string text;
    CVkPunkt corner;
    double width = 0.0;
    double height = 0.0; // also the reserved or advanced height
    double number = 0.0; // font angle, line spacing
    std::uint32_t color = 0;
    int flags = 0;      // horizontal alignment, frame sides, pen style, drawing kind
    int vertical = 0;   // vertical alignment, pen width, line number of a multi-line text
    double cursor = 0.0; // the cursor after the call
};

// The room a graphic across the print area keeps free round it within its block, in cm, with the
// default drawing settings: the point marks' radius of 0.075 cm on the page and four pixels of
// the screen at 96 dpi, 4 x 2.54 / 96 cm.
inline constexpr double PageGraphicMargin = 0.075 + 4 * 2.54 / 96;

class CRecordingComposer final : public CComposer, public CPageCanvas
{
public:
    // Print area of an A4 page inside the default margins.
    CRecordingComposer();

    // Runs the writer once in the measuring pass and once in the drawing pass, each from the
    // top of page 1.
    void Compose(const std::function<void()>& writer);
    // Starts a pass without running anything (for writers that are called by hand).
    void BeginPass(int measurePass);

    std::vector<StcComposerCall> CallsOfPass(int pass) const;
    std::vector<StcComposerCall> CallsOfKind(StcComposerCall::Kind kind) const;
    // The reservations and advances of one pass, as (kind, height) pairs.
    std::vector<std::pair<int, double>> CursorMovesOfPass(int pass) const;
    // The texts of the drawing pass grouped into lines: one line per page and lower edge of
    // the text box, from the top of the page down, each line's texts from left to right.
    std::vector<std::vector<std::string>> TextRows() const;
    // The row that starts with the text; empty when there is none.
    std::vector<std::string> RowStartingWith(const std::string& first) const;

    // CComposer
    void SetModified(bool modified) override { m_modified = modified; }
    int GetMeasurePass() const override { return m_measurePass; }
    double GetCursor() const override { return m_cursor; }
    CVkPunkt GetPrintAreaLowerLeft() const override { return lowerLeft; }
    CVkPunkt GetPrintAreaUpperRight() const override { return upperRight; }
    double GetPrintAreaWidth() const override { return upperRight.x - lowerLeft.x; }
    double GetPrintAreaHeight() const override { return upperRight.y - lowerLeft.y; }
    const StcPageLayout& GetPageLayout() const override { return pageLayout; }
    const StcTableLayout& GetTableLayout() const override { return tableLayout; }
    CPageCanvas* GetCurrentPage() override { return m_measurePass == 0 ? this : nullptr; }
    void ReserveHeight(const CDBAusgabe& protocol, double areaHeight, double height) override;
    void AdvanceCursor(double areaHeight, double distance) override;
    CGeoDrawing& GetOutputDrawing() override { return drawing; }
    void SelectDrawingKind(int kind) override;
    void SetDrawingTarget(const CVkPunkt& corner, double width, double height) override;
    void FlushDrawing() override;

    // CPageCanvas: it records every page of the drawing pass.
    bool IsRecording() const override { return m_measurePass == 0; }
    void SetPen(int style, int width, std::uint32_t color) override;
    void SetFont(const std::string& face, double angle, double height) override;
    void DrawLine(const CVkPunkt& from, const CVkPunkt& to) override;
    void DrawFrame(const CVkPunkt& corner, double width, double height, int sides) override;
    void DrawTextBox(std::string_view text, const CVkPunkt& corner, double width, double height,
                     std::uint32_t color, int horizontal, int vertical) override;
    void DrawMultilineText(const std::string& text, const CVkPunkt& corner, double width, double height,
                           double spacing, std::uint32_t color, int line, int horizontal) override;
    void DrawImage(const CDBImage* picture, const CVkPunkt& corner, double width, double height,
                   double clipWidth, double clipHeight) override;

    StcPageLayout pageLayout;
    StcTableLayout tableLayout;
    CVkPunkt lowerLeft{2.0, 0.5, 0.0};
    CVkPunkt upperRight{20.5, 29.2, 0.0};
    CGeoDrawing drawing;
    std::vector<StcComposerCall> calls;
    // Elements in the output drawing at each flush.
    std::vector<int> flushedElements;
    int page = 1;

private:
    StcComposerCall& Record(StcComposerCall::Kind kind);

    int m_measurePass = 1;
    double m_cursor = 0.0;
    bool m_modified = false;
};
