// A project with one record of every kind, calculated and composed with the default outline,
// played into a PDF whose text must show the chapters the records write: their headings,
// table headings and computed values in the right rows; its pages recorded one at a time, as
// the preview records them, are the pages of the whole composition; every word stands where
// the same pages put it when they draw their texts one by one.
//
// The project: a single cross-section, the closed box of centre-line sides 4 (along y) and
// 2 with walls 0.25 thick centred on the origin; one bundle of it with three storeys of 3 m;
// a load case with Fy = 10 kN at the top x = 9 through the shear centre; a combination of
// that load case with the factor 1.5.

#include "PdfStrokes.h"
#include "PdfText.h"
#include "PdfWordsInPlace.h"
#include "ScriptedPrintDialog.h"

#include "analysis/CProtocolWriter.h"
#include "output/CDocumentComposition.h"
#include "output/CPrintDoc.h"
#include "output/PagePrinting.h"
#include "output/PrintJob.h"

#include "database/CDBAusgabe.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"
#include "RecordingMessages.h"
#include "geometry/StringTable.h"
#include "tests/analysis/SectionBuilder.h"
#include "tests/database/OneBundleBuilding.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

namespace {

class ProtocolChaptersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.New();
        CSectionBuilder box;
        box.Ring({{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, 0.25);
        CEinwirkung wind;
        wind.type = 0; // Fy
        wind.value = 10.0;
        wind.x = 9.0;
        ASSERT_TRUE((StcOneBundleBuilding{"Kern", "Schaft", "Wind", "Bemessung"}.AppendTo(store, box.section, wind)));

        store.CalculateAll(true);
        protocol.BuildDefaultOutline(store);
        for (CPrintDocPoint& entry : protocol.Outline)
            entry.SetPrint(1);
    }

    int Compose()
    {
        CDocumentComposition(protocol, store, doc).ComposeDocument();
        return doc.PageCount;
    }

    CRecordingMessages messages;
    CDataBase store;
    CDBAusgabe protocol;
    CPrintDoc doc;
    QTemporaryDir dir;
};

TEST_F(ProtocolChaptersTest, ChaptersShowTheirTablesAndComputedValues)
{
    const int pages = Compose();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(Compose(), pages);
    const QString path = dir.filePath("protocol.pdf");
    ASSERT_TRUE(WritePagesToPdf(doc, path));
    const QString text = PdfPageText(path);
    ASSERT_FALSE(text.isEmpty());
    auto expectLine = [&](const char* pattern) { EXPECT_TRUE(HasLine(text, pattern)) << pattern; };

    // Project data.
    expectLine(R"(Elastizitätsmodul: 30000000\.000 kN/m\^2)");
    expectLine(R"(sekundäre Schubverformungen: nein)");

    // Single cross-section: the input and the section values. A = 2 (4 + 2) 0.25 = 3;
    // Iy = Azz = b t h^2 / 2 + t h^3 / 6 = 2 + 0.3333; Iz = Ayy = h t b^2 / 2 + t b^3 / 6
    // = 4 + 2.6667; Bredt: IT closed = 4 (b h)^2 t / (2 (b + h)) = 4 * 64 * 0.25 / 12 = 5.3333.
    expectLine(R"(Tabelle Wandpunkte:)");
    expectLine(R"(^\s*Nr\.\s+BPkt\.\s+y \[m\]\s+z \[m\]\s*$)");
    expectLine(R"(^\s*3\s+3\s+2\.000\s+1\.000\s*$)");
    expectLine(R"(^\s*Nr\.\s+AP\s+EP\s+t \[m\]\s+l \[m\]\s+al \[°\]\s*$)");
    expectLine(R"(^\s*2\s+2\s+3\s+0\.250\s+2\.000\s+90\.000\s*$)");
    expectLine(R"(^\s*Ax brutto \[m\^2\]\s+Ax netto \[m\^2\]\s*$)");
    expectLine(R"(^\s*3\.000\s+3\.000\s*$)");
    expectLine(R"(^\s*2\.333\s+6\.667\s+\S+\s*$)");
    expectLine(R"(^\s*\S+\s+\S+\s+5\.333\s*$)");

    // Bundle: the member table and the titles of the unit-stress pictures.
    expectLine(R"(Tabelle Teilquerschnitte:)");
    expectLine(R"(^\s*Nr\.\s+Querschnitt\s+y \[m\]\s+z \[m\]\s+al \[°Grad\]\s*$)");
    expectLine(R"(^\s*1\s+1\s+0\.000\s+0\.000\s+0\.000\s*$)");
    expectLine(R"(Normalspannungen \[kN/m2\] infolge:)");
    expectLine(R"(Schubspannungen \[kN/m2\] infolge:)");

    // Load case: the horizontal load and the clamp moment Mz = Fy H = 90 kNm; the clamp
    // stress sigma = Mz y / Iz = 90 * 2 / 6.6667 = 27 kN/m^2. Combination: 1.5 times both.
    expectLine(R"(Tabelle horizontale Lasten:)");
    expectLine(R"(^\s*1\s+Fy \[kN\]\s+10\.000\s+9\.000\s+0\.000\s*$)");
    expectLine(R"(^\s*min\s+x \[m\]\s+max\s+x \[m\]\s*$)");
    expectLine(R"(^\s*Mz \[kNm\]\s+0\.000\s+\S+\s+90\.000\s+0\.000\s*$)");
    expectLine(R"(^\s*Mz \[kNm\]\s+0\.000\s+\S+\s+135\.000\s+0\.000\s*$)");
    expectLine(R"(Tabelle max\. Normalspannungen:)");
    expectLine(R"(^\s*1\s+0\.000\s+\d\s+\S+\s+27\.000\s+-?0\.000\s+-?0\.000\s+27\.000\s+-?0\.000\s*$)");
    expectLine(R"(^\s*1\s+0\.000\s+\d\s+\S+\s+40\.500\s+-?0\.000\s+-?0\.000\s+40\.500\s+-?0\.000\s*$)");
    expectLine(R"(Tabelle min\. Schubspannungen:)");
    expectLine(R"(Tabelle Lastfälle:)");
    expectLine(R"(^\s*1\s+1\s+1\.500\s*$)");
}

// Values that round to zero from below print as zero: Fy = -0.0004 kN at the top x = 9 gives
// Vy = Fy over the height (-0.0006 in the combination) and Mz = Fy (9 - x), -0.0036 kNm at the
// clamp; the maxima of both are never reached and stay 0 at x = 0.
TEST_F(ProtocolChaptersTest, ValuesThatRoundToZeroPrintWithoutASign)
{
    for (int i = 0; i < store.GetSlotCount(); ++i) {
        if (const auto* loadCase = dynamic_cast<const CDBLastfall*>(store.GetObjectAt(i))) {
            CDBLastfall copy(*loadCase);
            copy.bundle.horizontal.front().value = -0.0004;
            ASSERT_TRUE(store.SetObject(i, &copy));
        }
    }
    store.CalculateAll(true);
    ASSERT_GT(Compose(), 1);
    const QString path = dir.filePath("zeros.pdf");
    ASSERT_TRUE(WritePagesToPdf(doc, path));
    const QString text = PdfPageText(path);
    auto expectLine = [&](const char* pattern) { EXPECT_TRUE(HasLine(text, pattern)) << pattern; };

    expectLine(R"(^\s*1\s+Fy \[kN\]\s+0\.000\s+9\.000\s+0\.000\s*$)");
    expectLine(R"(^\s*Vy \[kN\]\s+0\.000\s+\S+\s+0\.000\s+0\.000\s*$)");
    expectLine(R"(^\s*Vy \[kN\]\s+-0\.001\s+\S+\s+0\.000\s+0\.000\s*$)");
    expectLine(R"(^\s*Mz \[kNm\]\s+-0\.004\s+0\.000\s+0\.000\s+0\.000\s*$)");
    expectLine(R"(^\s*Mz \[kNm\]\s+-0\.005\s+0\.000\s+0\.000\s+0\.000\s*$)");
    const QRegularExpression negativeZero(QStringLiteral(R"((?<![\d.])-0\.0+(?![\d]))"));
    EXPECT_FALSE(text.contains(negativeZero)) << text.toStdString();
}

// The box made one straight wall: the section values still print, but the bundle has no unit
// stresses and the load case and the combination stay uncalculated, so no page shows a picture
// or a row of stresses without values; the bundle's unit-stress chapter says in one line why.
TEST_F(ProtocolChaptersTest, ASectionWithoutBendingStiffnessPrintsNoStresses)
{
    CDBEinzelquerschnitt wall(*static_cast<const CDBEinzelquerschnitt*>(store.GetObjectAt(6)));
    ASSERT_EQ(wall.GetName(), "Kern");
    wall.section.points.resize(2);
    wall.section.axes.resize(1);
    ASSERT_TRUE(store.SetObject(6, &wall));
    store.CalculateAll(true);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{FormatText(2058, "Wind", "Schaft"), FormatText(2036, "Bemessung", 1)}));
    ASSERT_GT(Compose(), 1);
    const QString path = dir.filePath("wall.pdf");
    ASSERT_TRUE(WritePagesToPdf(doc, path));
    const QString text = PdfPageText(path);

    // A = 4 x 0.25 of the wall from (-2, -1) to (2, -1), in both chapters.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral(R"((?m)^\s*1\.000\s+1\.000\s*$)"))), 2) << text.toStdString();
    EXPECT_TRUE(HasLine(text, R"(Tabelle horizontale Lasten:)"));
    for (const char* absent : {"infolge:", "Tabelle min. Normalspannungen:", "Tabelle max. Normalspannungen:",
                               "Tabelle min. Schubspannungen:", "Tabelle max. Schubspannungen:", "Abs."})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_FALSE(HasLine(text, R"(^\s*min\s+x \[m\]\s+max\s+x \[m\]\s*$)"));
    // Under the chapter's heading, in place of the pictures.
    const QString chapter = QStringLiteral("Grafik Einheitsspannungen");
    const QString line = QStringLiteral("Die Einheitsspannungen sind nicht berechenbar, da der Querschnitt in einer "
                                        "Richtung keine Biegesteifigkeit hat.");
    ASSERT_EQ(text.count(line), 1) << text.toStdString();
    const qsizetype heading = text.lastIndexOf(chapter, text.indexOf(line));
    ASSERT_GE(heading, 0);
    EXPECT_TRUE(text.mid(heading + chapter.size(), text.indexOf(line) - heading - chapter.size()).trimmed().isEmpty())
        << text.mid(heading, 400).toStdString();
}

TEST_F(ProtocolChaptersTest, PagesRecordedOneAtATimeAreThePagesOfTheWholeComposition)
{
    // Forty storeys: the stress tables run on over pages with the pen and font set above them.
    std::vector<int> bundles;
    ASSERT_EQ(store.CollectIndices(bundles, CID_DBQuerbuendel), 1);
    CDBQuerbuendel taller(*static_cast<const CDBQuerbuendel*>(store.GetObjectAt(bundles[0])));
    taller.storeyCount = 40;
    taller.needsPrepare = 1;
    ASSERT_TRUE(store.SetObject(bundles[0], &taller));
    store.CalculateAll(true);
    const int pages = Compose();
    ASSERT_GT(pages, 1);
    const QString whole = dir.filePath("whole.pdf");
    ASSERT_TRUE(WritePagesToPdf(doc, whole));

    // Backwards, so that every page but the last is recorded after passing over the pages
    // before it, and none of them is left over from recording another.
    CPrintDoc single;
    CDocumentComposition composition(protocol, store, single);
    ASSERT_TRUE(composition.MeasureDocument());
    ASSERT_EQ(single.PageCount, pages);
    for (int p = pages; p >= 1; --p) {
        composition.RecordPages(p, p);
        for (int n = 1; n <= pages; ++n)
            ASSERT_EQ(single.IsPageRecorded(n), n >= p) << "page " << n << " after recording " << p;
    }
    const QString oneByOne = dir.filePath("one-by-one.pdf");
    ASSERT_TRUE(WritePagesToPdf(single, oneByOne));

    const std::vector<StcPdfWord> expected = PdfWords(whole);
    const std::vector<StcPdfWord> words = PdfWords(oneByOne);
    ASSERT_GT(expected.size(), 1000u);
    ExpectWordsInPlace(expected, words);
}

// The printed protocol against the same pages drawn the straightforward way: the pictures the
// preview records, one drawText per text, played onto a PDF writer. A picture lays its texts out
// again when played, some thousandths of a millimetre off, which can change pdftotext's columns
// and reading order; so words are compared line by line, not the laid-out text.
TEST_F(ProtocolChaptersTest, PrintedWordsStandWhereTextsDrawnOneByOneStand)
{
    const int pages = Compose();
    const QString printed = dir.filePath("printed.pdf");
    ASSERT_TRUE(WritePagesToPdf(doc, printed));
    const QString reference = dir.filePath("reference.pdf");
    {
        constexpr double UnitsPerInch = 2540.0;
        QPdfWriter writer(reference);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        writer.setResolution(1200);
        QPainter painter(&writer);
        for (int n = 1; n <= pages; ++n) {
            if (n > 1)
                writer.newPage();
            const QPicture& page = *doc.GetPage(n);
            // A picture plays itself scaled by the device's resolution over its own.
            painter.save();
            painter.scale(page.logicalDpiX() / UnitsPerInch, page.logicalDpiY() / UnitsPerInch);
            painter.drawPicture(0, 0, page);
            painter.restore();
        }
    }

    // Words line by line, left to right: pdftotext may read the two files in another order.
    const auto wordsLineByLine = [](const QString& pdf) {
        std::vector<StcPdfWord> words = PdfWords(pdf);
        std::sort(words.begin(), words.end(), [](const StcPdfWord& a, const StcPdfWord& b) {
            return std::tuple(a.page, std::lround(a.yMin), a.xMin) < std::tuple(b.page, std::lround(b.yMin), b.xMin);
        });
        return words;
    };
    const std::vector<StcPdfWord> expected = wordsLineByLine(reference);
    ASSERT_FALSE(expected.empty());
    ExpectWordsInPlace(expected, wordsLineByLine(printed));
}

// A section picture that starts a page keeps below the header's frame line the room that a fit
// on the screen keeps round a picture: the radius of the point marks (0.075 cm on the page) and
// four pixels of the screen (4 x 2.54 / 96 cm), 0.181 cm. An upright ring of 1 x 8 m fills the
// height of its block, which is as high as the print area less one heading, so that it cannot
// follow the three headings on page 1 and starts page 2.
TEST_F(ProtocolChaptersTest, ASectionPictureAtTheTopOfAPageKeepsTheFitMarginBelowTheHeader)
{
    CSectionBuilder ring;
    ring.Ring({{-0.5, -4}, {0.5, -4}, {0.5, 4}, {-0.5, 4}}, 0.25);
    CDBEinzelquerschnitt upright;
    upright.SetName("Scheibe");
    upright.section = ring.section;
    ASSERT_TRUE(store.SetObject(-1, &upright));
    const int record = store.GetSlotCount() - 1;
    store.CalculateAll(true);
    protocol.BuildDefaultOutline(store);
    bool picture = false;
    for (CPrintDocPoint& entry : protocol.Outline) {
        // The bands, the chapter, the record and the picture, its first part, after it.
        const bool print = (entry.Group == 0 && entry.Key <= 2203) || (entry.Group == 0 && entry.Key == 2206) ||
                           (entry.Group == 1 && entry.Key == record) || picture;
        picture = entry.Group == 1 && entry.Key == record;
        entry.SetPrint(print);
    }
    Compose();
    const double top = doc.PrintAreaUpperRight.y;
    const double area = top - doc.PrintAreaLowerLeft.y;
    const double height = area - doc.PageLayout.GetHeadingLineHeight();
    doc.TableLayout.GraphicsHeight[DrawingKindSingleSection] = height;
    ASSERT_EQ(Compose(), 2);

    // The fitted extents of the picture drawn last, that on page 2, in units of 0.01 mm.
    const double room = 4 * 2.54 / 96;
    const double margin = doc.OutputDrawing.Settings().PageMarkerRadius + room;
    CGeoDrawing& drawing = doc.OutputDrawing;
    const double extentsTop = drawing.WorldToDevice(CVkPunkt(0.0, drawing.GetYMax(), 0.0)).y;
    const double extentsBottom = drawing.WorldToDevice(CVkPunkt(0.0, drawing.GetYMin(), 0.0)).y;
    EXPECT_NEAR(extentsTop, 1000.0 * (top - margin), 2.0);
    EXPECT_NEAR(extentsBottom, 1000.0 * (top - height + margin), 2.0);

    // Played at 10 pixels per mm, the band from 1 cm above the frame line to 3 cm below it: the
    // frame line, then white down to the picture's first dark pixel, which lies at least four
    // pixels of the screen (1.06 mm) below the line: the top of a point mark, a radius above its
    // point, or a label inside its measured box.
    constexpr double PixelsPerCm = 100.0;
    const double lineRow = PixelsPerCm * 1.0;
    QImage band(static_cast<int>(PixelsPerCm * 21.0), static_cast<int>(PixelsPerCm * 4.0), QImage::Format_RGB32);
    band.fill(Qt::white);
    {
        QPainter painter(&band);
        const double pageTop = PixelsPerCm * (29.7 - top) - lineRow;
        doc.GetPageDrawing(2)->Play(painter, QRectF(0.0, -pageTop, PixelsPerCm * 21.0, PixelsPerCm * 29.7));
    }
    // Columns well inside the print area, away from the page frame's sides.
    const int left = static_cast<int>(PixelsPerCm * (doc.PrintAreaLowerLeft.x + 1.0));
    const int right = static_cast<int>(PixelsPerCm * (doc.PrintAreaUpperRight.x - 1.0));
    const auto darkPixels = [&](int y) {
        int count = 0;
        for (int x = left; x < right; ++x)
            count += qGray(band.pixel(x, y)) < 128 ? 1 : 0;
        return count;
    };
    int frameLine = static_cast<int>(lineRow) - 2;
    while (frameLine < band.height() && darkPixels(frameLine) < (right - left) / 2)
        ++frameLine;
    ASSERT_NEAR(frameLine, lineRow, 1.0);
    int inked = frameLine + 1;
    while (inked < band.height() && darkPixels(inked) > 0)
        ++inked;
    while (inked < band.height() && darkPixels(inked) == 0)
        ++inked;
    ASSERT_LT(inked, band.height());
    EXPECT_GE(inked - frameLine, PixelsPerCm * room - 1.0);
    EXPECT_TRUE(band.save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_picture_below_header.png")));
}

// Every line of the printed protocol shows on screen and on paper: the thin pens of its tables
// and pictures (the hatching of the unit-stress and internal-force pictures, the axis crosses)
// go out as hairlines, which every viewer and printer draws one of its dots wide, and no line is
// thinner than 0.02 mm, the thinnest pen of a width of its own (two units of 0.01 mm).
TEST_F(ProtocolChaptersTest, EveryPrintedLineIsAHairlineOrAtLeastTwoHundredthsOfAMillimetreWide)
{
    CScriptedPrintDialog dialog;
    const QString path = dir.filePath("printed.pdf");
    dialog.ScriptPdf(path);
    PrintProtocol(protocol, store, doc, QStringLiteral("Projekt"), dialog);
    ASSERT_GT(doc.PageCount, 1);
    ASSERT_EQ(PdfPageCount(path), doc.PageCount);

    constexpr double ThinnestMm = 0.02;
    std::vector<int> strokesOnPage(doc.PageCount + 1);
    for (const StcPdfStroke& stroke : PdfStrokes(path)) {
        ++strokesOnPage[stroke.page];
        EXPECT_TRUE(stroke.widthMm == 0.0 || stroke.widthMm > ThinnestMm - 1e-9)
            << stroke.widthMm << " mm on page " << stroke.page;
    }
    // Every page strokes its frames at least.
    for (int n = 1; n <= doc.PageCount; ++n)
        EXPECT_GT(strokesOnPage[n], 0) << "page " << n;
}

// A viewer shows a page near 100 % at about 150 dpi, a pixel of 0.17 mm: the dashes and gaps of
// broken lines must be longer than that to be seen. The pictures draw the walls' centre lines
// and the principal axes dash-dotted, the storey stack its hidden edges dashed.
TEST_F(ProtocolChaptersTest, EveryBrokenLineHasDashesAndGapsThatAViewerShows)
{
    CScriptedPrintDialog dialog;
    const QString path = dir.filePath("printed.pdf");
    dialog.ScriptPdf(path);
    PrintProtocol(protocol, store, doc, QStringLiteral("Projekt"), dialog);
    ASSERT_EQ(PdfPageCount(path), doc.PageCount);

    constexpr double ShortestDashMm = 0.25;
    constexpr double ShortestGapMm = 0.4;
    int brokenLines = 0;
    for (const StcPdfStroke& stroke : PdfStrokes(path)) {
        if (stroke.dashesMm.empty())
            continue;
        ++brokenLines;
        // The array holds dash, gap, dash, gap ... in turn.
        for (std::size_t k = 0; k < stroke.dashesMm.size(); ++k) {
            const bool gap = k % 2 == 1;
            EXPECT_GE(stroke.dashesMm[k], gap ? ShortestGapMm : ShortestDashMm)
                << (gap ? "gap " : "dash ") << k << " on page " << stroke.page;
        }
    }
    EXPECT_GT(brokenLines, 0);
}

} // namespace
