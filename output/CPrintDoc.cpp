/*
 * Lays blocks out on numbered pages by moving a cursor down the print area. BeginPass resets the
 * shared cursor and page number, ReserveHeight breaks to a new page when a block does not fit, and
 * EndPass closes what is still open. A non-zero measure pass only counts pages and updates the
 * contents rows, while pass zero opens canvases. For graphics, the drawing kind and target are set
 * first and FlushDrawing then draws the collected elements onto the current page.
 */
#include "CPrintDoc.h"

#include "database/CDBImage.h"
#include "database/CDrawingBoard.h"
#include "geometry/CVkGeoElement.h"
#include "geometry/NumericHelpers.h"

namespace {

constexpr int PageListGrowth = 10;

} // namespace

StcHeaderLayout::StcHeaderLayout()
{
    for (auto& picture : Picture)
        picture = std::make_unique<CDBImage>();
}

// Defaulted here and not in the header, where CDBImage is only declared and unique_ptr could not
// delete it.
StcHeaderLayout::~StcHeaderLayout() = default;

CPrintDoc::CPrintDoc()
{
    // Every drawing kind starts in the standard perspective the screen gives its views.
    for (int kind = 0; kind < DrawingKindCount; ++kind)
        DrawingViews[kind] = CDrawingBoard::GetDefaultKindRotation(kind);
    BlankPage.OpenPage();
    BlankPage.ClosePage();
}

CPrintDoc::~CPrintDoc() = default;

void CPrintDoc::BeginPass(int measurePass, double areaHeight, int firstRecorded, int lastRecorded)
{
    MeasurePass = measurePass;
    // A full area makes the first block of real height overflow: with area 25 and height 2, 25 -
    // 25 - 2 is negative, so page 1 opens and the cursor ends at 2.
    Cursor = areaHeight;
    CurrentPage = nullptr;
    PageNumber = 0;
    TocRow = 0;
    m_firstRecorded = firstRecorded;
    m_lastRecorded = lastRecorded;
}

void CPrintDoc::DropPages()
{
    // The canvases stay in the list for reuse; only their recordings go.
    for (const auto& page : Pages)
        page->DeleteMetafile();
}

void CPrintDoc::EndPass()
{
    if (CurrentPage)
        CurrentPage->ClosePage();
    CurrentPage = nullptr;
}

const QPicture* CPrintDoc::GetPage(int n) const
{
    const CEMFDrawing* page = GetPageDrawing(n);
    return page ? page->GetMetafile() : nullptr;
}

const CEMFDrawing* CPrintDoc::GetPageDrawing(int n) const
{
    if (n < 1 || n > PageCount || n > static_cast<int>(Pages.size()) || !Pages[n - 1]->HasPage())
        return nullptr;
    return Pages[n - 1].get();
}

bool CPrintDoc::IsPageRecorded(int n) const
{
    return GetPageDrawing(n) != nullptr;
}

void CPrintDoc::BreakPage(const CDBAusgabe& protocol)
{
    // The pen and font current before the break carry over to the next page.
    const bool carry = MeasurePass == 0 && CurrentPage && CurrentPage->IsOpen();
    StcPenState pen;
    StcFontState font;
    if (carry) {
        pen = CurrentPage->GetPenState();
        font = CurrentPage->GetFontState();
        CurrentPage->ClosePage();
    }
    Cursor = 0.0;
    ++PageNumber;
    // Each further break overwrites LastPage, so the row ends up with the last page it reached.
    if (MeasurePass != 0) {
        if (TocRow >= 0 && TocRow < static_cast<int>(Toc.size()))
            Toc[TocRow].LastPage = PageNumber;
        return;
    }
    // The number keeps counting without a canvas, which is how IsPastRecordedPages notices the
    // end.
    if (PageNumber > m_lastRecorded) {
        CurrentPage = nullptr;
        return;
    }
    if (static_cast<int>(Pages.size()) < PageNumber) {
        const std::size_t old = Pages.size();
        // Page 1 on an empty list gives 11 entries, and page 12 the next growth, to 22. Every new
        // entry needs a canvas because DropPages and GetPageDrawing dereference them unchecked.
        Pages.resize(static_cast<std::size_t>(PageNumber) + PageListGrowth);
        for (std::size_t k = old; k < Pages.size(); ++k)
            Pages[k] = std::make_unique<CEMFDrawing>();
    }
    if (PageNumber < m_firstRecorded) {
        CurrentPage = &m_passedPage;
        CurrentPage->OpenPage(false);
    } else {
        CurrentPage = Pages[PageNumber - 1].get();
        CurrentPage->OpenPage();
        // A page mostly holds about as much as the one before it.
        if (PageNumber > 1)
            CurrentPage->ReserveLike(*Pages[PageNumber - 2]);
    }
    if (PageFrame)
        PageFrame(protocol, *CurrentPage);
    // Restored after PageFrame, so that a pen or font set for the frame does not reach the body.
    if (carry) {
        CurrentPage->SetPenState(pen);
        CurrentPage->SetFontState(font);
    }
}

void CPrintDoc::ReserveHeight(const CDBAusgabe& protocol, double areaHeight, double height)
{
    // With area 25 and cursor 20, a block of 6 breaks and leaves the cursor at 6; one of 30 leaves
    // it at 25, so the next block breaks again.
    if (areaHeight - Cursor - height < -VkTolerance) {
        BreakPage(protocol);
        // A block taller than the whole area counts as exactly one area high.
        if (areaHeight - height < -VkTolerance)
            height = areaHeight;
    }
    Cursor += height;
}

void CPrintDoc::AdvanceCursor(double areaHeight, double distance)
{
    // A gap never breaks the page; what does not fit is dropped, not carried over.
    if (areaHeight - Cursor - distance < -VkTolerance)
        Cursor = areaHeight;
    else
        Cursor += distance;
}

void CPrintDoc::SelectBaseTextHeight(int kind)
{
    // Drawing kinds by the class whose base text height they use: 0 single cross-section;
    // 1, 3, 5, 6 cross-section bundle; 2, 4, 7 bar bundle.
    static constexpr std::array<int, DrawingKindCount> textClass{0, 1, 2, 1, 2, 1, 1, 2};
    if (kind < 0 || kind >= DrawingKindCount)
        return;
    OutputDrawing.SetCurrentBaseTextHeight(OutputDrawing.Settings().BaseTextHeight[textClass[kind]]);
}

void CPrintDoc::SelectDrawingKind(int kind)
{
    if (kind < 0 || kind >= DrawingKindCount)
        return;
    SelectBaseTextHeight(kind);
    OutputDrawing.SetInputMatrix(&DrawingViews[kind]);
}

bool CPrintDoc::StoreDrawingView(int kind, const CVkMatrix& rotation)
{
    // An unchanged rotation returns early and so asks for no new composition.
    if (kind < 0 || kind >= DrawingKindCount || DrawingViews[kind] == rotation)
        return false;
    DrawingViews[kind] = rotation;
    SetModified(true);
    return true;
}

void CPrintDoc::SetDrawingTarget(const CVkPunkt& corner, double width, double height)
{
    if (CurrentPage && CurrentPage->IsOpen())
        OutputDrawing.SetRectTarget(CurrentPage->GetDC(), corner, width, height);
}

void CPrintDoc::FlushDrawing()
{
    if (!CurrentPage || !CurrentPage->IsRecording())
        return;
    // The fit comes first because the marker radius is multiplied by the fit scale.
    OutputDrawing.ZoomAll();
    const double radius = OutputDrawing.Settings().PageMarkerRadius * OutputDrawing.GetFitScale() *
                          OutputDrawing.GetTextFactor();
    OutputDrawing.SetMarkerRadius(ClampToDevice(radius));
    CVkGeoElement element;
    for (int i = 0; i < OutputDrawing.GetElementCount(); ++i)
        if (OutputDrawing.CopyElement(i, &element))
            OutputDrawing.DrawElement(CurrentPage->GetDC(), &element);
}
