// Texts of played pages go out as glyph runs: each text stands in its box where its alignment
// puts it, read back from the printed PDF, every row of a table from the same place; a text that
// overflows its box is clipped; drawing order holds where colours differ; plain numbers come out
// as the font shapes them.

#include "PdfText.h"

#include "output/CEMFDrawing.h"
#include "output/CPageTextRuns.h"
#include "output/CPrintDoc.h"
#include "output/PagePrinting.h"

#include "analysis/Composer.h"
#include "geometry/CVkPunkt.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr double MmPerCm = 10.0;
constexpr double ToleranceMm = 0.01;

// A document of one page drawn by the function.
struct StcOnePage
{
    explicit StcOnePage(const std::function<void(CEMFDrawing&)>& draw)
    {
        auto page = std::make_unique<CEMFDrawing>();
        EXPECT_TRUE(page->OpenPage());
        draw(*page);
        EXPECT_TRUE(page->ClosePage());
        doc.Pages.push_back(std::move(page));
        doc.PageCount = 1;
    }

    CPrintDoc doc;
};

// The page played onto an image of 10 px per mm.
QImage PlayAt10PxPerMm(const CEMFDrawing& page)
{
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.Play(painter, QRectF(image.rect()));
    return image;
}

} // namespace

// The word's box, read back from the PDF, against its text box on the page: left, centre or
// right; top, centre or bottom. x from the sheet's left edge, y from its top edge.
TEST(CPageTextRuns, TextsStandInTheirBoxesAsTheirAlignmentSays)
{
    const struct
    {
        const char* text;
        int horizontal;
        int vertical;
    } cases[] = {
        {"Tabelle", TextLeft, TextTop},
        {"Wandpunkte", TextCenter, TextTop},
        {"-12.345", TextRight, TextTop},
        {"Querschnitt", TextLeft, TextVCenter},
        {"1117.110", TextCenter, TextVCenter},
        {"Lastfälle", TextRight, TextVCenter},
        {"AV-Wert", TextLeft, TextBottom},
        {"0.000", TextCenter, TextBottom},
        {"Normalspannungen", TextRight, TextBottom},
    };
    const double left = 2.0;
    const double width = 8.0;
    const double height = 1.0;
    const auto boxBottom = [](int k) { return 25.0 - 1.5 * k; };
    StcOnePage one([&](CEMFDrawing& page) {
        page.SetFont("Arial", 0.0, 0.35);
        for (int k = 0; k < static_cast<int>(std::size(cases)); ++k)
            page.DrawTextBox(cases[k].text, CVkPunkt(left, boxBottom(k), 0.0), width, height, 0, cases[k].horizontal,
                             cases[k].vertical);
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath("aligned.pdf");
    ASSERT_TRUE(WritePagesToPdf(one.doc, pdf));
    const std::vector<StcPdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), std::size(cases));

    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.text);
        const QRectF word(QPointF(words[k].xMin, words[k].yMin), QPointF(words[k].xMax, words[k].yMax));
        EXPECT_EQ(words[k].text, QString::fromUtf8(c.text));
        // The box on the sheet in mm, its top 29.7 cm less the page y of its upper edge.
        const QRectF box(QPointF(left, CPrintDoc::PageHeight - boxBottom(k) - height) * MmPerCm,
                         QSizeF(width, height) * MmPerCm);
        const double x = c.horizontal == TextLeft ? word.left() - box.left()
                         : c.horizontal == TextRight ? word.right() - box.right()
                                                     : word.center().x() - box.center().x();
        const double y = c.vertical == TextTop      ? word.top() - box.top()
                         : c.vertical == TextBottom ? word.bottom() - box.bottom()
                                                    : word.center().y() - box.center().y();
        EXPECT_NEAR(x, 0.0, ToleranceMm);
        EXPECT_NEAR(y, 0.0, ToleranceMm);
    }
}

// A table of 40 rows of 8 numbers: the first numbers of all rows start at the same x, to the
// last digit pdftotext gives, however many texts come before them on the page. A printer
// writes the glyphs of a run as rounded steps from one to the next; runs that went on from
// row to row would carry the rounding down the page.
TEST(CPageTextRuns, EveryRowOfATableStartsAtTheSamePlace)
{
    constexpr int Rows = 40;
    constexpr int Columns = 8;
    const double left = 2.0;
    StcOnePage one([&](CEMFDrawing& page) {
        page.SetFont("Arial", 0.0, 0.35);
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Columns; ++c)
                page.DrawTextBox(std::to_string(1000 * r + 7 * c) + ".125", CVkPunkt(left + 2.0 * c, 27.0 - 0.6 * r, 0.0),
                                 2.0, 0.5, 0, TextLeft, TextVCenter);
        }
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath("table.pdf");
    ASSERT_TRUE(WritePagesToPdf(one.doc, pdf));
    const std::vector<StcPdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(Rows * Columns));
    for (int r = 1; r < Rows; ++r)
        EXPECT_EQ(words[r * Columns].xMin, words[0].xMin) << "row " << r;
}

// A text wider than its box is cut at the box's edges; the same text in a wide box is not.
TEST(CPageTextRuns, ATextThatOverflowsItsBoxIsClippedToIt)
{
    const std::string text = "Wandspannungen im Aussteifungssystem";
    const auto darkColumns = [](const QImage& image, int top, int bottom) {
        int first = image.width();
        int last = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return std::pair{first, last};
    };
    // Boxes 2 to 5 cm and 2 to 19 cm from the left, 1 cm high, their tops 3 cm below the
    // sheet's top: rows 300 to 400 at 10 px per mm.
    StcOnePage narrow([&](CEMFDrawing& page) {
        page.SetFont("Arial", 0.0, 0.5);
        page.DrawTextBox(text, CVkPunkt(2.0, 25.7, 0.0), 3.0, 1.0, 0, TextLeft, TextTop);
    });
    StcOnePage wide([&](CEMFDrawing& page) {
        page.SetFont("Arial", 0.0, 0.5);
        page.DrawTextBox(text, CVkPunkt(2.0, 25.7, 0.0), 17.0, 1.0, 0, TextLeft, TextTop);
    });
    const auto [narrowFirst, narrowLast] = darkColumns(PlayAt10PxPerMm(*narrow.doc.GetPageDrawing(1)), 300, 400);
    const auto [wideFirst, wideLast] = darkColumns(PlayAt10PxPerMm(*wide.doc.GetPageDrawing(1)), 300, 400);
    EXPECT_GE(narrowFirst, 200);
    EXPECT_LT(narrowLast, 500);
    EXPECT_GT(wideLast, 500);
}

// A line drawn after a text covers it where its colour differs, as the page has them in turn;
// in the texts' own colour it may go first, which looks the same.
TEST(CPageTextRuns, ALineOfAnotherColourStaysOverTheTextBeforeIt)
{
    constexpr std::uint32_t Red = 0x0000ff;
    // A row of capital I 1 cm high at the bottom of a box from 2 to 10 cm, struck through.
    StcOnePage one([&](CEMFDrawing& page) {
        page.SetFont("Arial", 0.0, 1.0);
        page.DrawTextBox(std::string(12, 'I'), CVkPunkt(2.0, 20.0, 0.0), 8.0, 1.5, 0, TextLeft, TextBottom);
        page.SetPen(0, 100, Red);
        page.DrawLine(CVkPunkt(2.0, 20.35, 0.0), CVkPunkt(10.0, 20.35, 0.0));
    });
    const QImage image = PlayAt10PxPerMm(*one.doc.GetPageDrawing(1));
    // Along the line, 9.35 cm below the sheet's top, every dark pixel is red.
    int dark = 0;
    for (int x = 200; x < 1000; ++x) {
        const QColor c = image.pixelColor(x, 935);
        if (c.lightness() < 200) {
            ++dark;
            EXPECT_GT(c.red(), 200) << x;
            EXPECT_LT(c.green(), 60) << x;
        }
    }
    EXPECT_GT(dark, 700);
}

// Plain numbers, which the runs lay out from the steps between their characters, against the
// layout QTextLayout gives them: the same glyphs at the same places, but for the leading spaces,
// which draw nothing and are left out; the same widths. Liberation Sans kerns "11"; the table
// font is narrowed to its 2 mm average width, the title font more.
TEST(CPageTextRuns, PlainNumbersComeOutAsTheFontShapesThem)
{
    const struct
    {
        const char* face;
        int pixelSize;
        int stretch;
    } fonts[] = {{"Liberation Sans", 350, 99}, {"Liberation Sans", 500, 69}, {"DejaVu Sans", 300, 100}};
    const char* numbers[] = {"0", "1117.110", " -12.345", "   11", "+1,5", "-0.000", "2.333", "  ,-+.9"};
    for (const auto& f : fonts) {
        QFont font(QString::fromUtf8(f.face));
        font.setPixelSize(f.pixelSize);
        font.setStretch(f.stretch);
        font.setHintingPreference(QFont::PreferNoHinting);
        CShapedTexts shaped;
        for (const char* number : numbers) {
            SCOPED_TRACE(std::string(f.face) + " " + std::to_string(f.pixelSize) + " '" + number + "'");
            const QString text = QString::fromUtf8(number);
            QTextLayout layout(text, font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(1e6);
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            ASSERT_EQ(runs.size(), 1);
            const qsizetype spaces = text.indexOf(QRegularExpression("[^ ]"));

            const StcShapedLine& got = shaped.Get(font, text);
            ASSERT_EQ(got.runs.size(), 1u);
            EXPECT_EQ(got.runs.front().glyphs, runs.front().glyphIndexes().mid(spaces));
            EXPECT_EQ(got.runs.front().positions, runs.front().positions().mid(spaces));
            EXPECT_EQ(got.naturalWidth, line.naturalTextWidth());
            EXPECT_EQ(got.advance, line.horizontalAdvance());
            EXPECT_EQ(got.height, line.ascent() + line.descent());
        }
    }
}
