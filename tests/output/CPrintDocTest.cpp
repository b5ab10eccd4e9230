// The composer's block placement: a block never straddles a page, a block taller than the
// print area fills exactly one page, pen and font run on over a page break, the measuring
// pass opens no page, and a drawing pass records only the pages asked for.

#include "output/CPrintDoc.h"

#include "PictureRecorder.h"

#include "database/CDBAusgabe.h"
#include "database/CDrawingBoard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The print area of the default settings with header and footer: 29.7 - 0.5 - 3.0 at the top,
// 0.5 + 2.2 at the bottom.
constexpr double AreaHeight = 23.5;

struct CComposerFixture : ::testing::Test
{
    // Counts the frames drawn and draws one with its own pen and font, as the page frame does.
    void SetUp() override
    {
        doc.PageFrame = [this](const CDBAusgabe&, CEMFDrawing& page) {
            ++frames;
            page.SetPen(5, 1, 0);
            page.SetFont("Arial", 0.0, 0.5);
        };
    }

    CDBAusgabe protocol;
    CPrintDoc doc;
    int frames = 0;
};

} // namespace

TEST_F(CComposerFixture, StartsWithAnEmptyRecordedBlankPageAndAsksForComposition)
{
    EXPECT_TRUE(doc.IsModified());
    ASSERT_NE(doc.BlankPage.GetMetafile(), nullptr);
    EXPECT_EQ(doc.BlankPage.GetMetafile()->boundingRect(), QRect(0, 0, 21000, 29700));
    EXPECT_TRUE(doc.Pages.empty());
    EXPECT_EQ(doc.GetPage(1), nullptr);
}

TEST_F(CComposerFixture, BreaksThePageOnlyWhenABlockDoesNotFit)
{
    const struct {
        std::vector<double> blocks;
        int pages;
        double cursor;
    } cases[] = {
        {{10.0, 13.5}, 1, 23.5},                 // exactly the area height fits
        {{10.0, 13.5000005}, 1, 23.5000005},     // within the tolerance of 1e-6
        {{10.0, 13.6}, 2, 13.6},                 // the second block opens page 2
        {{30.0}, 1, 23.5},                       // taller than the area: one area high
        {{5.0, 30.0, 1.0}, 3, 1.0},              // ... on a page of its own, the next on page 3
    };
    for (const auto& c : cases) {
        for (int pass : {1, 0}) {
            doc.BeginPass(pass, AreaHeight);
            for (double h : c.blocks)
                doc.ReserveHeight(protocol, AreaHeight, h);
            EXPECT_EQ(doc.PageNumber, c.pages) << c.blocks.size() << " pass " << pass;
            EXPECT_NEAR(doc.Cursor, c.cursor, 1e-12) << c.blocks.size() << " pass " << pass;
            doc.EndPass();
        }
    }
}

TEST_F(CComposerFixture, AdvancingPastTheBottomLeavesNoGapOnTheNextPage)
{
    doc.BeginPass(0, AreaHeight);
    doc.ReserveHeight(protocol, AreaHeight, 20.0);
    doc.AdvanceCursor(AreaHeight, 2.0);
    EXPECT_DOUBLE_EQ(doc.Cursor, 22.0);
    doc.AdvanceCursor(AreaHeight, 5.0);
    EXPECT_DOUBLE_EQ(doc.Cursor, AreaHeight);
    EXPECT_EQ(doc.PageNumber, 1); // advancing never breaks the page
    doc.ReserveHeight(protocol, AreaHeight, 1.0);
    EXPECT_EQ(doc.PageNumber, 2);
    EXPECT_DOUBLE_EQ(doc.Cursor, 1.0);
    doc.EndPass();
}

TEST_F(CComposerFixture, MeasuringPassOpensNoPageAndNotesTheLastPageOfTheEntry)
{
    doc.Toc.assign(1, StcContent());
    doc.BeginPass(1, AreaHeight);
    for (int k = 0; k < 3; ++k)
        doc.ReserveHeight(protocol, AreaHeight, 20.0);
    EXPECT_EQ(doc.PageNumber, 3);
    EXPECT_EQ(doc.Toc[0].LastPage, 3);
    EXPECT_EQ(doc.CurrentPage, nullptr);
    EXPECT_TRUE(doc.Pages.empty());
    EXPECT_EQ(frames, 0);
    doc.EndPass();
}

TEST_F(CComposerFixture, GrowsThePageListTenPagesAhead)
{
    doc.BeginPass(0, AreaHeight);
    const struct { int page; std::size_t listSize; } steps[] = {{1, 11}, {11, 11}, {12, 22}};
    int page = 0;
    for (const auto& step : steps) {
        while (page < step.page) {
            doc.ReserveHeight(protocol, AreaHeight, AreaHeight);
            ++page;
        }
        EXPECT_EQ(doc.Pages.size(), step.listSize) << step.page;
        EXPECT_EQ(doc.CurrentPage, doc.Pages[step.page - 1].get());
    }
    EXPECT_EQ(frames, 12);
    doc.EndPass();
    doc.PageCount = doc.PageNumber;
    for (int n = 1; n <= 12; ++n)
        EXPECT_NE(doc.GetPage(n), nullptr) << n;
    EXPECT_EQ(doc.GetPage(13), nullptr);
}

TEST_F(CComposerFixture, PenAndFontRunOnOverAPageBreak)
{
    doc.BeginPass(0, AreaHeight);
    doc.ReserveHeight(protocol, AreaHeight, 1.0);
    doc.CurrentPage->SetPen(0, 1, 0x123456);
    doc.CurrentPage->SetFont("Arial", 0.0, 0.35);
    const StcPenState pen = doc.CurrentPage->GetPenState();
    const StcFontState font = doc.CurrentPage->GetFontState();

    doc.ReserveHeight(protocol, AreaHeight, 23.0);
    EXPECT_EQ(doc.PageNumber, 2);
    EXPECT_EQ(frames, 2);
    // The frame drew with its own pen and font; the writer's are back afterwards.
    EXPECT_EQ(doc.CurrentPage->GetPenState(), pen);
    EXPECT_EQ(doc.CurrentPage->GetFontState(), font);
    EXPECT_EQ(doc.CurrentPage->GetFontState().Height, -350);
    doc.EndPass();
    EXPECT_FALSE(doc.Pages[1]->IsOpen());
}

TEST_F(CComposerFixture, RecordsOnlyTheChosenPagesWithThePenAndFontSetOnThePagesBefore)
{
    // Five pages of one block each; the writer draws a line on every page and then sets a font
    // of page k tenths of a centimetre.
    constexpr int Pages = 5;
    const struct { int first; int last; } cases[] = {{1, 5}, {3, 3}, {2, 4}, {5, 5}, {1, 1}};
    for (const auto& c : cases) {
        doc.DropPages();
        frames = 0;
        doc.BeginPass(0, AreaHeight, c.first, c.last);
        for (int k = 1; k <= Pages; ++k) {
            doc.ReserveHeight(protocol, AreaHeight, AreaHeight);
            EXPECT_EQ(doc.IsPastRecordedPages(), k > c.last) << c.first << "-" << c.last << " page " << k;
            if (k > c.last) {
                EXPECT_EQ(doc.CurrentPage, nullptr) << c.first << "-" << c.last << " page " << k;
                continue;
            }
            ASSERT_NE(doc.CurrentPage, nullptr);
            EXPECT_EQ(doc.CurrentPage->IsRecording(), k >= c.first) << c.first << "-" << c.last << " page " << k;
            // The font of the page before runs on, also when that page was passed over.
            if (k > 1) {
                EXPECT_EQ(doc.CurrentPage->GetFontState().Height, -100 * (k - 1)) << c.first << "-" << c.last;
            }
            doc.CurrentPage->SetPen(0, 1, 0);
            doc.CurrentPage->DrawLine(CVkPunkt(1.0, 1.0, 0.0), CVkPunkt(2.0, 2.0, 0.0));
            doc.CurrentPage->SetFont("Arial", 0.0, 0.1 * k);
        }
        doc.EndPass();
        doc.PageCount = Pages;
        EXPECT_EQ(frames, c.last) << c.first << "-" << c.last;
        for (int n = 1; n <= Pages; ++n) {
            const bool recorded = n >= c.first && n <= c.last;
            EXPECT_EQ(doc.IsPageRecorded(n), recorded) << c.first << "-" << c.last << " page " << n;
            if (recorded) {
                EXPECT_EQ(RecordPicture(*doc.GetPage(n)).lines.size(), 1u) << n;
            }
        }
    }
}

TEST_F(CComposerFixture, TheFirstPageOfAPassKeepsThePenAndFontOfItsFrame)
{
    doc.BeginPass(0, AreaHeight);
    doc.ReserveHeight(protocol, AreaHeight, 1.0);
    EXPECT_EQ(doc.CurrentPage->GetPenState().Style, 5);
    EXPECT_EQ(doc.CurrentPage->GetFontState().Height, -500);
    doc.EndPass();
}

TEST_F(CComposerFixture, DrawingKindChoosesTheBaseTextHeightOfItsClass)
{
    doc.OutputDrawing.Settings().BaseTextHeight = {0.1, 0.2, 0.3}; // section, bundle, bar
    const double expected[] = {0.1, 0.2, 0.3, 0.2, 0.3, 0.2, 0.2, 0.3};
    for (int kind = 0; kind < 8; ++kind) {
        doc.SelectDrawingKind(kind);
        EXPECT_DOUBLE_EQ(doc.OutputDrawing.GetCurrentBaseTextHeight(), expected[kind]) << kind;
    }
}

TEST_F(CComposerFixture, StoresAViewOnlyWhenItsRotationDiffers)
{
    doc.SetModified(false);
    const CVkMatrix held = doc.DrawingViews[3];
    EXPECT_FALSE(doc.StoreDrawingView(3, held));
    EXPECT_FALSE(doc.IsModified());

    CVkMatrix turned;
    turned.Rotate(0.5, 0.0, 0.0);
    EXPECT_TRUE(doc.StoreDrawingView(3, turned));
    EXPECT_TRUE(doc.IsModified());
    doc.SelectDrawingKind(3);
    EXPECT_EQ(doc.OutputDrawing.GetInputMatrix(), turned);
    doc.SelectDrawingKind(2);
    EXPECT_EQ(doc.OutputDrawing.GetInputMatrix(), doc.DrawingViews[2]);
}

TEST_F(CComposerFixture, EveryDrawingKindStartsInTheStandardPerspectiveOfItsViews)
{
    // The first view type of the group whose views reach each drawing kind.
    const int firstView[CPrintDoc::DrawingKindCount] = {6, 10, 2, 12, 13, 15, 17, 19};
    const CDrawingBoard board;
    for (int kind = 0; kind < CPrintDoc::DrawingKindCount; ++kind) {
        EXPECT_EQ(doc.DrawingViews[kind], board.GetView(firstView[kind]).rotation) << kind;
        EXPECT_FALSE(doc.DrawingViews[kind] == CVkMatrix()) << kind;
    }
}

TEST_F(CComposerFixture, FlushPlaysTheDrawingFittedIntoItsBlock)
{
    doc.BeginPass(0, AreaHeight);
    doc.ReserveHeight(protocol, AreaHeight, 5.0);
    doc.OutputDrawing.Clear();
    // An unturned view shows the line as it is recorded.
    doc.StoreDrawingView(0, CVkMatrix());
    doc.SelectDrawingKind(0);
    doc.SetDrawingTarget(CVkPunkt(3.0, 10.0, 0.0), 10.0, 5.0);
    // A 4 x 2 m line fills the 10 x 5 cm block exactly.
    doc.OutputDrawing.AddLine(CVkPunkt(0.0, 0.0, 0.0), CVkPunkt(4.0, 2.0, 0.0));
    doc.FlushDrawing();
    doc.EndPass();
    doc.PageCount = doc.PageNumber;

    const StcRecordedPage page = RecordPicture(*doc.GetPage(1));
    ASSERT_FALSE(page.lines.empty());
    const QLineF& line = page.lines.back().line;
    EXPECT_NEAR(line.x1(), 3000.0, 2.0);
    EXPECT_NEAR(line.y1(), 29700.0 - 10000.0, 2.0);
    EXPECT_NEAR(line.x2(), 13000.0, 2.0);
    EXPECT_NEAR(line.y2(), 29700.0 - 15000.0, 2.0);
}
