#pragma once
// The page composer: turns an output protocol into numbered A4 pages. It holds the page,
// header, footer and table settings, the cursor that places blocks on a page, the page
// canvases, the table of contents, the drawing context of the document's graphics with the
// stored view of each drawing kind, and the flag that asks for a new composition.

#include "CEMFDrawing.h"

#include "analysis/Composer.h"
#include "geometry/CGeoDrawing.h"
#include "geometry/CVkMatrix.h"
#include "geometry/CVkPunkt.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class CDBImage;

// The header band.
struct StcHeaderLayout
{
    StcHeaderLayout();
    ~StcHeaderLayout();

    std::array<std::unique_ptr<CDBImage>, 2> Picture; // left [0] and right [1] picture
    std::array<int, 2> PictureOn{1, 1};
    std::array<double, 2> PictureWidth{3.0, 3.0};
    double LineHeight = 3.0;
    std::string Font = "Arial";
    std::uint32_t Color = 0;
    double TextHeight = 0.5;
    std::string Text; // lines separated by CR LF
};

// The footer band.
struct StcFooterLayout
{
    double LineHeight = 2.2;
    std::string Font = "Arial";
    std::uint32_t Color = 0;
    double TextHeight = 0.5;
    int DateOn = 1;
    int PageNumberOn = 1;
    // Title column, description column, date-label column.
    std::array<double, 3> ColumnWidth{3.5, 11.0, 1.5};
};

// One row of the table of contents.
struct StcContent
{
    int Entry = 0;                // outline index of the printed entry
    std::array<int, 3> Number{}; // chapter numbers of levels 0 to 2; 0 = level not used
    int FirstPage = 0;
    int LastPage = 0;
};

class CPrintDoc final : public CComposer
{
public:
    static constexpr double PageWidth = 21.0;
    static constexpr double PageHeight = 29.7;
    static constexpr int DrawingKindCount = 8;

    CPrintDoc();
    ~CPrintDoc() override;
    CPrintDoc(const CPrintDoc&) = delete;
    CPrintDoc& operator=(const CPrintDoc&) = delete;

    void SetModified(bool modified) override { Modified = modified; }
    bool IsModified() const { return Modified; }

    int GetMeasurePass() const override { return MeasurePass; }
    double GetCursor() const override { return Cursor; }
    CVkPunkt GetPrintAreaLowerLeft() const override { return PrintAreaLowerLeft; }
    CVkPunkt GetPrintAreaUpperRight() const override { return PrintAreaUpperRight; }
    double GetPrintAreaWidth() const override { return PrintAreaUpperRight.x - PrintAreaLowerLeft.x; }
    double GetPrintAreaHeight() const override { return PrintAreaUpperRight.y - PrintAreaLowerLeft.y; }
    const StcPageLayout& GetPageLayout() const override { return PageLayout; }
    const StcTableLayout& GetTableLayout() const override { return TableLayout; }
    CPageCanvas* GetCurrentPage() override { return CurrentPage; }

    void ReserveHeight(const CDBAusgabe& protocol, double areaHeight, double height) override;
    void AdvanceCursor(double areaHeight, double distance) override;

    CGeoDrawing& GetOutputDrawing() override { return OutputDrawing; }
    void SelectBaseTextHeight(int kind);
    void SelectDrawingKind(int kind) override;
    void SetDrawingTarget(const CVkPunkt& corner, double width, double height) override;
    void FlushDrawing() override;
    // Takes over the rotation of a stored view for a drawing kind; true when it changed.
    bool StoreDrawingView(int kind, const CVkMatrix& rotation);

    // Starts a pass: the first block opens a page. The drawing pass records pages first to last
    // (1-based) only; it passes over the pages before them keeping only the pen and font set on
    // them, and opens no page after them.
    void BeginPass(int measurePass, double areaHeight, int firstRecorded = 1,
                   int lastRecorded = std::numeric_limits<int>::max());
    // Ends a pass by closing an open page.
    void EndPass();
    // Whether the drawing pass has left its last recorded page behind.
    bool IsPastRecordedPages() const { return MeasurePass == 0 && PageNumber > m_lastRecorded; }
    // Drops every recorded page, before a new composition.
    void DropPages();
    // The recorded page n (1-based) of the composed document; nullptr outside 1..PageCount and
    // for a page that is not recorded.
    const QPicture* GetPage(int n) const;
    const CEMFDrawing* GetPageDrawing(int n) const;
    bool IsPageRecorded(int n) const;

    StcPageLayout PageLayout;
    StcHeaderLayout HeaderLayout;
    StcFooterLayout FooterLayout;
    StcTableLayout TableLayout;
    int MeasurePass = 0;
    CEMFDrawing* CurrentPage = nullptr;
    int TocRow = 0;
    double Cursor = 0.0;
    CVkPunkt PrintAreaLowerLeft;
    CVkPunkt PrintAreaUpperRight;
    int PageNumber = 0;
    int PageCount = 0;
    int PreviousLevel = 0;
    CGeoDrawing OutputDrawing;
    // The view rotation of each drawing kind; the standard perspective of its views at first.
    std::array<CVkMatrix, DrawingKindCount> DrawingViews;
    std::vector<std::unique_ptr<CEMFDrawing>> Pages; // entry k is page k + 1
    CEMFDrawing BlankPage;
    std::vector<StcContent> Toc;
    bool Modified = true;
    // Draws header, footer and frame of every new page of the drawing pass; the document
    // composition installs it.
    std::function<void(const CDBAusgabe&, CEMFDrawing&)> PageFrame;

private:
    void BreakPage(const CDBAusgabe& protocol);

    int m_firstRecorded = 1;
    int m_lastRecorded = std::numeric_limits<int>::max();
    // The page that the drawing pass passes over.
    CEMFDrawing m_passedPage;
};
