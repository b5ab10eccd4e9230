// The print job of an output protocol: composed anew, the page range of the print dialog
// played one A4 page per sheet into a PDF file through the printer, at the page's own scale on
// A4 and larger paper and scaled down to fit smaller paper, and each failing step reported with
// its message. Failures a PDF printer cannot
// produce come from a stand-in sheet.

#include "PdfStrokes.h"
#include "PdfText.h"
#include "PdfWordsInPlace.h"
#include "ScriptedPrintDialog.h"

#include "output/CDocumentComposition.h"
#include "output/CEMFDrawing.h"
#include "output/CPainterDevice.h"
#include "output/CPrintDoc.h"
#include "output/PagePrinting.h"
#include "output/PrintJob.h"

#include "RecordingMessages.h"
#include "database/CDBAusgabe.h"
#include "database/CDataBase.h"
#include "geometry/CVkDevice.h"
#include "geometry/CVkPunkt.h"
#include "geometry/StringTable.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using EKind = CRecordingMessages::EKind;

// A sheet of 1 px per mm (210 x 297 px) that can refuse to start a page, report no
// resolution or fail at the end of the job.
class CFakeSheet final : public CPageSink
{
public:
    static constexpr double DotsPerInch = 25.4; // 1 px per mm

    QPainter* BeginJob() override
    {
        sheet.fill(Qt::white);
        m_painter.begin(&sheet);
        pagesStarted = 1;
        return &m_painter;
    }
    QSizeF GetResolution() const override { return noResolution ? QSizeF() : QSizeF(DotsPerInch, DotsPerInch); }
    QSizeF GetSheetSize() const override { return QSizeF(sheet.size()); }
    bool StartPage() override
    {
        ++pagesStarted;
        return pagesStarted != refusedPage;
    }
    bool EndJob() override
    {
        m_painter.end();
        ended = true;
        return !endFails;
    }
    void AbortJob() override
    {
        m_painter.end();
        aborted = true;
    }

    QImage sheet{210, 297, QImage::Format_RGB32};
    bool noResolution = false;
    int refusedPage = 0; // the page (counted from the job's first) whose start fails
    bool endFails = false;
    int pagesStarted = 0;
    bool aborted = false;
    bool ended = false;

private:
    QPainter m_painter;
};

class PrintJobTest : public ::testing::Test
{
protected:
    // Five pages: the table of contents alone, then the four list chapters each on a page of
    // its own with its heading: 2 "Einzelquerschnitte" ... 5 "Lastfallkombinationen".
    void SetUp() override
    {
        protocol.BuildDefaultOutline(store);
        for (CPrintDocPoint& entry : protocol.Outline)
            entry.SetPrint(entry.Group == 0 && entry.Key != 2205 && entry.Key != 2212);
        for (const int key : {2206, 2211, 2219, 2227})
            protocol.Outline[protocol.FindChapterEntry(key)].SetNewPage(1);
    }

    void Print(const QString& documentName = QStringLiteral("Projekt A"))
    {
        PrintProtocol(protocol, store, doc, documentName, dialog);
    }

    // The one message shown, in the plain box.
    void ExpectPlainMessage(std::string_view text) const
    {
        ASSERT_EQ(messages.Texts(), std::vector<std::string>{std::string(text)});
        EXPECT_EQ(messages.Shown().front().kind, EKind::Plain);
    }

    CRecordingMessages messages;
    CDataBase store;
    CDBAusgabe protocol;
    CPrintDoc doc;
    CScriptedPrintDialog dialog;
    QTemporaryDir dir;
};

} // namespace

TEST_F(PrintJobTest, PrintsTheChosenRangeIntoAPdfFile)
{
    const QString path = dir.filePath("range.pdf");
    dialog.ScriptPdf(path, 2, 3);
    Print();

    // The dialog came up for A4 pages under the document's name with every page preset.
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(dialog.shownPageCount, 5);
    EXPECT_EQ(dialog.shownFirst, 1);
    EXPECT_EQ(dialog.shownLast, 5);
    EXPECT_EQ(dialog.shownDocName, QStringLiteral("Projekt A"));
    EXPECT_EQ(dialog.shownPageSize, QPageSize::A4);
    EXPECT_TRUE(messages.Shown().empty());

    ASSERT_EQ(PdfPageCount(path), 2);
    const QString second = PdfPageText(path, 1);
    const QString third = PdfPageText(path, 2);
    EXPECT_TRUE(HasLine(second, R"(S 2/5)")) << second.toStdString();
    EXPECT_TRUE(HasLine(second, R"(^\s*2 Einzelquerschnitte\s*$)"));
    EXPECT_TRUE(HasLine(second, R"(^\s*2\.1 Liste Einzelquerschnitte\s*$)"));
    EXPECT_TRUE(HasLine(third, R"(S 3/5)")) << third.toStdString();
    EXPECT_TRUE(HasLine(third, R"(^\s*3 Querschnittsbündel\s*$)"));
    const QString both = PdfPageText(path);
    for (const char* other : {"S 1/5", "S 4/5", "S 5/5", "4 Lastfälle", "Inhaltsverzeichnis"})
        EXPECT_FALSE(both.contains(QString::fromUtf8(other))) << other;
}

TEST_F(PrintJobTest, TheWholeRangePrintsWhatThePdfExportWrites)
{
    const QString printed = dir.filePath("printed.pdf");
    dialog.ScriptPdf(printed);
    Print();
    const QString exported = dir.filePath("exported.pdf");
    ASSERT_TRUE(WritePagesToPdf(doc, exported));
    EXPECT_EQ(PdfPageCount(printed), 5);
    EXPECT_EQ(PdfPageText(printed), PdfPageText(exported));
}

TEST_F(PrintJobTest, CancelPrintsAndShowsNothing)
{
    dialog.ScriptCancel();
    Print();
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PrintJobTest, APrinterThatCannotStartSaysSoAndLeavesNoFile)
{
    const QString path = dir.filePath("missing/folder/out.pdf");
    dialog.ScriptPdf(path);
    Print();
    ExpectPlainMessage(FixedText::PrinterNotInitialized);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrintJobTest, ADocumentWithoutPagesStartsNoJob)
{
    // The previous composition had pages; the job composes anew and finds none.
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    ASSERT_EQ(doc.PageCount, 5);
    for (CPrintDocPoint& entry : protocol.Outline)
        entry.SetPrint(0);
    dialog.ScriptPdf(dir.filePath("none.pdf"));
    Print();
    EXPECT_EQ(doc.PageCount, 0);
    EXPECT_EQ(dialog.calls, 0);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PrintJobTest, TheJobComposesTheCurrentOutline)
{
    // Composed with five pages, then the page breaks are dropped without telling the composer.
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    for (CPrintDocPoint& entry : protocol.Outline)
        entry.SetNewPage(0);
    const QString path = dir.filePath("fresh.pdf");
    dialog.ScriptPdf(path);
    Print();
    EXPECT_EQ(dialog.shownPageCount, 1);
    EXPECT_EQ(PdfPageCount(path), 1);
}

TEST_F(PrintJobTest, EachFailingStepShowsItsMessage)
{
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    const struct
    {
        const char* name;
        bool noResolution;
        int refusedPage;
        bool endFails;
        std::string_view message;
        bool aborted;
        int pagesStarted;
    } cases[] = {
        {"no resolution", true, 0, false, FixedText::NoResolutionInfo, true, 1},
        {"second page refused", false, 2, false, FixedText::PageNotStarted, true, 2},
        {"last page refused", false, 5, false, FixedText::PageNotStarted, true, 5},
        {"end of job fails", false, 0, true, FixedText::PrinterNotInitialized, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        CFakeSheet sheet;
        sheet.noResolution = c.noResolution;
        sheet.refusedPage = c.refusedPage;
        sheet.endFails = c.endFails;
        EXPECT_FALSE(PlayPrintJob(doc, sheet, 1, 5));
        ExpectPlainMessage(c.message);
        EXPECT_EQ(sheet.aborted, c.aborted);
        EXPECT_EQ(sheet.ended, !c.aborted);
        EXPECT_EQ(sheet.pagesStarted, c.pagesStarted);
    }
}

TEST_F(PrintJobTest, PlaybackReportsTheStepAndPageThatFailed)
{
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    CFakeSheet refusing;
    refusing.refusedPage = 2;
    const StcPlayResult refused = PlayPages(doc, refusing, 3, 5);
    EXPECT_EQ(refused.failed, EPlayStep::StartPage);
    EXPECT_EQ(refused.page, 4); // the second sheet of the job holds page 4

    // A range outside the document starts no job.
    for (const auto& [first, last] : {std::pair{0, 2}, std::pair{4, 6}, std::pair{3, 2}}) {
        CFakeSheet sheet;
        EXPECT_EQ(PlayPages(doc, sheet, first, last).failed, EPlayStep::StartJob) << first << "-" << last;
        EXPECT_EQ(sheet.pagesStarted, 0);
    }
    CFakeSheet fine;
    EXPECT_TRUE(PlayPages(doc, fine, 1, 5).Succeeded());
    EXPECT_TRUE(fine.ended);
    EXPECT_EQ(fine.pagesStarted, 5);
    EXPECT_TRUE(messages.Shown().empty());
}

// The whole A4 page fills the sheet from its corner: at 1 px per mm the page frame lies on the
// sheet's top and left edges, the margins' frame 20 px in from the left (2.0 cm) and 5 px in
// from the right and the bottom (0.5 cm).
TEST_F(PrintJobTest, APageFillsTheWholeSheetFromItsCorner)
{
    CDocumentComposition(protocol, store, doc).ComposeDocument();
    CFakeSheet sheet;
    ASSERT_TRUE(PlayPages(doc, sheet, 1, 1).Succeeded());
    const auto dark = [&](int x, int y) { return qGray(sheet.sheet.pixel(x, y)) < 128; };
    const int middle = 150;
    const auto darkColumns = [&](int y) {
        std::vector<int> columns;
        for (int x = 0; x < sheet.sheet.width(); ++x) {
            if (dark(x, y))
                columns.push_back(x);
        }
        return columns;
    };
    EXPECT_EQ(darkColumns(middle), (std::vector<int>{0, 20, 205}));
    EXPECT_TRUE(dark(100, 0));
    EXPECT_TRUE(dark(100, 292));
    EXPECT_FALSE(dark(100, 294));
}

// The page printed on A4, Letter and A3 sheets of a PDF printer, read back at 254 dpi (0.1 mm a
// pixel): a line 10 cm long across the page, 2 cm to 12 cm from its left edge and 9.7 cm below
// its top, and one 10 cm long down it, 15 cm from the left and 14.7 cm to 24.7 cm below the
// top, stand on A4 and A3 sheets just so: 10 cm long at the same distances from the sheet's
// edges. Letter, 279.4 mm high, is smaller than A4 and takes the whole page scaled down by
// 279.4 / 297 from its corner: the lengths and distances shrink by that factor.
TEST_F(PrintJobTest, APrintedPageKeepsItsCornerOnAnyPaperAndItsScaleOnA4AndLarger)
{
    constexpr int DotsPerInch = 254;
    auto page = std::make_unique<CEMFDrawing>();
    ASSERT_TRUE(page->OpenPage());
    page->SetPen(0, 1, 0);
    page->DrawLine(CVkPunkt(2.0, 20.0, 0.0), CVkPunkt(12.0, 20.0, 0.0));
    page->DrawLine(CVkPunkt(15.0, 15.0, 0.0), CVkPunkt(15.0, 5.0, 0.0));
    ASSERT_TRUE(page->ClosePage());
    doc.Pages.push_back(std::move(page));
    doc.PageCount = 1;

    // The dark pixels of the image in a band of rows or of columns: the first and last along it.
    const auto darkRange = [](const QImage& image, bool across, int from, int to) {
        int first = INT_MAX;
        int last = -1;
        const int length = across ? image.width() : image.height();
        for (int band = from; band <= to; ++band) {
            for (int k = 0; k < length; ++k) {
                if (qGray(across ? image.pixel(k, band) : image.pixel(band, k)) < 128) {
                    first = std::min(first, k);
                    last = std::max(last, k);
                }
            }
        }
        return std::pair{first, last};
    };
    const struct
    {
        const char* name;
        QPageSize::PageSizeId paper;
        QSize sheet; // pixels at 254 dpi, 0.1 mm each
        double scale;
    } papers[] = {
        {"A4", QPageSize::A4, {2100, 2970}, 1.0},
        {"Letter", QPageSize::Letter, {2159, 2794}, 279.4 / 297.0},
        {"A3", QPageSize::A3, {2970, 4200}, 1.0},
    };
    for (const auto& p : papers) {
        SCOPED_TRACE(p.name);
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(p.name));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(p.paper));
        printer.setPageOrientation(QPageLayout::Portrait);
        CPrinterSink sink(printer);
        ASSERT_TRUE(PlayPages(doc, sink, 1, 1).Succeeded());
        const QImage sheet(RenderPdfPage(path, 1, DotsPerInch, dir.path()));
        // The PDF gives the sheet's size in whole points, which may add up to 0.2 mm.
        EXPECT_NEAR(sheet.width(), p.sheet.width(), 2);
        EXPECT_NEAR(sheet.height(), p.sheet.height(), 2);

        const double s = p.scale;
        const int row = static_cast<int>(std::lround(970 * s));
        const auto [left, right] = darkRange(sheet, true, row - 5, row + 5);
        EXPECT_NEAR(left, 200 * s, 1);
        EXPECT_NEAR(right + 1 - left, 1000 * s, 2);
        const int column = static_cast<int>(std::lround(1500 * s));
        const auto [top, bottom] = darkRange(sheet, false, column - 5, column + 5);
        EXPECT_NEAR(top, 1470 * s, 1);
        EXPECT_NEAR(bottom + 1 - top, 1000 * s, 2);
    }
}

// The protocol printed onto A4, A3 and Letter through the print dialog. On A3 every word stands
// where it stands on A4. Letter, 215.9 mm by 279.4 mm, is lower than A4 and takes the whole page
// scaled down by 279.4 / 297 from the sheet's corner: every word stands at its place on A4 so
// scaled and lies on the sheet, the footer's "Programm:" and "S n/5" on every page among them.
TEST_F(PrintJobTest, PaperSmallerThanA4TakesTheWholePageWithItsFooter)
{
    const auto printOn = [&](QPageSize::PageSizeId paper, const char* name) {
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(name));
        dialog.ScriptPdf(path);
        dialog.ScriptPaper(paper);
        Print();
        return PdfWords(path);
    };
    const std::vector<StcPdfWord> a4 = printOn(QPageSize::A4, "A4");
    const std::vector<StcPdfWord> a3 = printOn(QPageSize::A3, "A3");
    const std::vector<StcPdfWord> letter = printOn(QPageSize::Letter, "Letter");
    EXPECT_TRUE(messages.Shown().empty());

    ExpectWordsInPlace(a4, a3);
    constexpr double LetterWidthMm = 215.9;
    constexpr double LetterHeightMm = 279.4;
    ExpectWordsInPlace(a4, letter, LetterHeightMm / (CPrintDoc::PageHeight * 10.0));
    for (const StcPdfWord& word : letter) {
        EXPECT_TRUE(word.xMin >= 0.0 && word.xMax <= LetterWidthMm && word.yMin >= 0.0 && word.yMax <= LetterHeightMm)
            << word.text.toStdString() << " on page " << word.page << " at " << word.xMax << ", " << word.yMax;
    }
    // Each page's footer: "Programm:", and the page number behind an "S".
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const auto on = [&](const QString& text) {
            return std::any_of(letter.begin(), letter.end(),
                               [&](const StcPdfWord& word) { return word.page == n && word.text == text; });
        };
        EXPECT_TRUE(on(QStringLiteral("Programm:")));
        EXPECT_TRUE(on(QStringLiteral("S")));
        EXPECT_TRUE(on(QStringLiteral("%1/5").arg(n)));
    }
}

// The pens of a printed page as the PDF file writes them: a thin pen, solid or broken, no wider
// than the page's unit of 0.01 mm, of the page itself or of a picture on it, is written as a
// hairline, which a viewer and a printer draw one of their dots wide; a pen of a width of its own
// keeps it, 3 units of the page's pen 0.03 mm and 5 units of a picture's pen 0.05 mm.
TEST_F(PrintJobTest, ThinPensPrintAsHairlinesAndWiderPensAtTheirOwnWidth)
{
    auto page = std::make_unique<CEMFDrawing>();
    ASSERT_TRUE(page->OpenPage());
    for (const int width : {1, 3}) {
        page->SetPen(VkPenSolid, width, VkColorBlack);
        page->DrawLine(CVkPunkt(2.0, 20.0 + width, 0.0), CVkPunkt(12.0, 20.0 + width, 0.0));
    }
    CVkDevice& picture = *page->GetDC();
    for (const int width : {0, 1, 5}) {
        picture.SelectPen({VkPenSolid, width, 0xff0000});
        picture.MoveTo(2000, 10000 + 100 * width);
        picture.LineTo(12000, 10000 + 100 * width);
    }
    picture.SelectPen({VkPenDash, 1, 0xff0000});
    picture.Arc({2000, 5000, 4000, 7000}, {4000, 6000}, {4000, 6000});
    ASSERT_TRUE(page->ClosePage());
    doc.Pages.push_back(std::move(page));
    doc.PageCount = 1;

    const QString path = dir.filePath("pens.pdf");
    ASSERT_TRUE(WritePagesToPdf(doc, path));
    std::vector<double> widths;
    for (const StcPdfStroke& stroke : PdfStrokes(path))
        widths.push_back(stroke.widthMm);
    using ::testing::DoubleNear;
    constexpr double Exact = 1e-6;
    EXPECT_THAT(widths, ::testing::ElementsAre(0.0, DoubleNear(0.03, Exact), 0.0, 0.0, DoubleNear(0.05, Exact), 0.0));
}

// The dashes of thin broken lines in a PDF file are as long as the screen shows them at 96 dpi,
// counted in its pixels: a picture's dashed pen 18 pixels and gaps of 6, 18 x 25.4 / 96 = 4.76 mm
// and 1.59 mm; its dash-dotted pen 9, 6, 3, 6 pixels; a dashed pen of the page Qt's dash of 4 and
// gap of 2 pixels, 1.06 mm and 0.53 mm. Counted in the file's dots of 2540 dpi, or in those of a
// printer, they would be so short that a viewer shows the lines solid.
TEST_F(PrintJobTest, ThinBrokenLinesKeepTheDashesOfTheScreen)
{
    auto page = std::make_unique<CEMFDrawing>();
    ASSERT_TRUE(page->OpenPage());
    page->SetPen(VkPenDash, 1, VkColorBlack);
    page->DrawLine(CVkPunkt(2.0, 20.0, 0.0), CVkPunkt(12.0, 20.0, 0.0));
    CVkDevice& picture = *page->GetDC();
    picture.SelectPen({VkPenDash, 1, 0xff0000});
    picture.MoveTo(2000, 10000);
    picture.LineTo(12000, 10000);
    picture.SelectPen({VkPenDashDot, 1, 0xff0000});
    picture.MoveTo(2000, 11000);
    picture.LineTo(12000, 11000);
    ASSERT_TRUE(page->ClosePage());
    doc.Pages.push_back(std::move(page));
    doc.PageCount = 1;

    const QString path = dir.filePath("dashes.pdf");
    ASSERT_TRUE(WritePagesToPdf(doc, path));
    std::vector<std::vector<double>> dashes;
    for (const StcPdfStroke& stroke : PdfStrokes(path))
        dashes.push_back(stroke.dashesMm);
    constexpr double MmPerPixel = 25.4 / 96;
    auto pixels = [](std::initializer_list<double> counts) {
        std::vector<::testing::Matcher<double>> lengths;
        for (const double count : counts)
            lengths.push_back(::testing::DoubleNear(count * MmPerPixel, 1e-6));
        return ::testing::ElementsAreArray(lengths);
    };
    EXPECT_THAT(dashes, ::testing::ElementsAre(pixels({4, 2}), pixels({18, 6}), pixels({9, 6, 3, 6})));
}

// Only paper and PDF files count dashes in pixels of the screen; the screen, and an image of any
// resolution, in their own pixels.
TEST(DashUnitOf, IsThePixelOfTheScreenOnPaperAndOneDevicePixelElsewhere)
{
    QImage screen(10, 10, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780); // 96 dpi
    QImage fine(10, 10, QImage::Format_RGB32);
    fine.setDotsPerMeterX(47244); // 1200 dpi
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setResolution(2540);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    EXPECT_EQ(DashUnitOf(screen), 1.0);
    EXPECT_EQ(DashUnitOf(fine), 1.0);
    EXPECT_DOUBLE_EQ(DashUnitOf(pdf), 2540.0 / 96.0);
    EXPECT_DOUBLE_EQ(DashUnitOf(printer), 600.0 / 96.0);
}
