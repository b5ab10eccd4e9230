#pragma once
// The page composer as the analysis and the records see it: the protocol chapters write through
// it, and the record store marks it for recomposition. The output documents implement it.
//
// A chapter writer, with H the print-area height:
//   1. ReserveHeight(protocol, H, h) for every block, in both passes;
//   2. only when GetMeasurePass() is 0: draw the block on GetCurrentPage() with its lower-left
//      corner at (lower-left x + inset, upper-right y - GetCursor());
//      a graphic of kind k: GetOutputDrawing().Clear(), SelectDrawingKind(k),
//      SetDrawingTarget(block corner, width, height), record the drawing, FlushDrawing();
//   3. optionally AdvanceCursor(H, gap) for the space below the block.
// All lengths are centimetres on the A4 page (21.0 x 29.7), origin at the lower-left corner,
// y upward. Colours are 0x00bbggrr.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CVkPunkt;
class CGeoDrawing;
class CDBAusgabe; // the output protocol being composed; only passed on
class CDBImage;   // a picture; only passed on to the canvas

// The page settings.
struct StcPageLayout
{
    double MarginLeft = 2.0;
    double MarginRight = 0.5;
    double MarginTop = 0.5;
    double MarginBottom = 0.5;
    std::uint32_t FrameColor = 0;
    std::array<std::string, 2> Font{"Arial", "Arial"}; // [0] headings, [1] body text
    std::array<std::uint32_t, 2> Color{0, 0};
    std::array<double, 2> Height{0.5, 0.35};
    double LineSpacing = 1.5; // a line is LineSpacing x Height high
    // Left indents of headings [0] and body text [1] from the print area's left edge; [2] the
    // margin kept inside the frame of a graphic.
    std::array<double, 3> Inset{0.1, 1.0, 0.1};

    double GetHeadingLineHeight() const { return LineSpacing * Height[0]; }
    double GetBodyLineHeight() const { return LineSpacing * Height[1]; }
};

// The table settings: column widths of the output tables and the graphics heights of the eight
// drawing kinds.
struct StcTableLayout
{
    std::uint32_t FrameColor = 0;
    std::array<double, 2> TocWidth{1.5, 11.0};
    std::array<double, 4> WallPointWidth{2.0, 2.0, 2.5, 2.5};
    std::array<double, 6> WallAxisWidth{2.0, 2.0, 2.0, 2.5, 2.5, 2.5};
    std::array<double, 7> OpeningWidth{2.0, 2.0, 2.5, 2.5, 2.5, 2.5, 2.5};
    std::array<double, 3> SectionValueWidth{4.0, 4.0, 4.0};
    std::array<double, 3> SectionListWidth{2.0, 4.0, 2.0};
    std::array<double, 6> BundleListWidth{2.0, 4.0, 2.5, 2.5, 2.0, 2.0};
    std::array<double, 5> LoadCaseListWidth{2.0, 4.0, 2.5, 2.0, 2.0};
    std::array<double, 3> CombinationListWidth{2.0, 4.0, 2.0};
    std::array<double, 5> BundleEntryWidth{2.0, 2.5, 2.5, 2.5, 2.5};
    std::array<double, 10> VerticalLoadWidth{1.0, 2.4, 2.0, 1.9, 1.9, 1.2, 1.2, 1.5, 2.0, 2.0};
    std::array<double, 10> HorizontalLoadWidth{1.0, 2.4, 2.0, 1.9, 1.9, 1.3, 1.3, 1.3, 2.0, 2.0};
    std::array<double, 5> InternalForceWidth{3.0, 3.0, 2.5, 3.0, 2.5};
    std::array<double, 9> StressWidth{1.5, 2.0, 1.5, 1.5, 2.5, 2.0, 2.0, 2.0, 2.0};
    std::array<double, 3> CombinationEntryWidth{2.0, 2.0, 2.5};
    std::array<double, 8> GraphicsHeight{8.0, 8.0, 8.0, 4.0, 8.0, 8.0, 8.0, 4.0};
};

// Text alignment flags of the canvas.
enum : int
{
    TextLeft = 0,
    TextCenter = 1,
    TextRight = 2,
    TextTop = 0,
    TextVCenter = 4,
    TextBottom = 8
};

// Sides of DrawFrame.
enum : int
{
    FrameLower = 2,
    FrameRight = 4,
    FrameUpper = 8,
    FrameLeft = 16,
    FrameAll = 30
};

// One page of the document. Drawing calls do nothing while the page is not open, nor on a page
// that the composition passes over: such a page keeps only the pen and font set on it, which
// carry over to the next page.
class CPageCanvas
{
public:
    virtual ~CPageCanvas() = default;

    // Whether what is drawn on the page is kept; a writer may skip preparing what it would draw.
    virtual bool IsRecording() const = 0;

    // Pen style as GDI has it (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none),
    // width in 0.01 mm.
    virtual void SetPen(int style, int width, std::uint32_t color) = 0;
    // Face, angle in degrees counter-clockwise, character height in cm.
    virtual void SetFont(const std::string& face, double angle, double height) = 0;
    virtual void DrawLine(const CVkPunkt& from, const CVkPunkt& to) = 0;
    // The chosen sides (FrameLower | FrameRight | ...) of the rectangle from the corner.
    virtual void DrawFrame(const CVkPunkt& corner, double width, double height, int sides) = 0;
    // One line of text in the box; horizontal TextLeft/TextCenter/TextRight, vertical
    // TextTop/TextVCenter/TextBottom.
    virtual void DrawTextBox(std::string_view text, const CVkPunkt& corner, double width,
                             double height, std::uint32_t color, int horizontal,
                             int vertical) = 0;
    // One line per line break, each font height x spacing below the previous one, from the top
    // of the box down to its bottom; line > 0 draws only that line (1-based) at the top.
    virtual void DrawMultilineText(const std::string& text, const CVkPunkt& corner, double width,
                                   double height, double spacing, std::uint32_t color, int line,
                                   int horizontal) = 0;
    // The picture scaled into the rectangle from the corner, clipped to clipWidth x clipHeight.
    virtual void DrawImage(const CDBImage* picture, const CVkPunkt& corner, double width,
                           double height, double clipWidth, double clipHeight) = 0;
};

class CComposer
{
public:
    virtual ~CComposer() = default;

    // Sets or clears the rebuild flag; while it is set the next preview composes anew.
    virtual void SetModified(bool modified) = 0;

    // 1 during the measuring pass, 0 during the drawing pass; writers draw only at 0.
    virtual int GetMeasurePass() const = 0;
    // Distance from the print area's upper edge down to the lower edge of the last block.
    virtual double GetCursor() const = 0;
    virtual CVkPunkt GetPrintAreaLowerLeft() const = 0;
    virtual CVkPunkt GetPrintAreaUpperRight() const = 0;
    virtual double GetPrintAreaWidth() const = 0;
    virtual double GetPrintAreaHeight() const = 0;
    virtual const StcPageLayout& GetPageLayout() const = 0;
    virtual const StcTableLayout& GetTableLayout() const = 0;
    // The open page of the drawing pass; nullptr in the measuring pass and on pages the drawing
    // pass does not record.
    virtual CPageCanvas* GetCurrentPage() = 0;

    // Makes room for a block of the given height below the cursor, breaking the page first when
    // it does not fit; a block never straddles a page.
    virtual void ReserveHeight(const CDBAusgabe& protocol, double areaHeight, double height) = 0;
    // Moves the cursor down without breaking the page (to the area's bottom at most).
    virtual void AdvanceCursor(double areaHeight, double distance) = 0;

    // The drawing context every graphic of the document is recorded into.
    virtual CGeoDrawing& GetOutputDrawing() = 0;
    // Prepares the output drawing for a graphic of a drawing kind (0 to 7): base text height
    // and view rotation of that kind.
    virtual void SelectDrawingKind(int kind) = 0;
    // Aims the output drawing at a rectangle of the current page.
    virtual void SetDrawingTarget(const CVkPunkt& corner, double width, double height) = 0;
    // Fits the output drawing to its target and plays it onto the current page.
    virtual void FlushDrawing() = 0;
};
