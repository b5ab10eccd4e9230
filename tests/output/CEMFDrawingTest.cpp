// The page canvas: cm with y upward become picture units of 0.01 mm with y downward on an
// A4 page of 21000 x 29700 units; pens, fonts, frames and texts land where the page says.

#include "PictureRecorder.h"

#include "output/CEMFDrawing.h"
#include "output/CPainterDevice.h"

#include "geometry/CVkDevice.h"
#include "geometry/CVkPunkt.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Picture y of a page y in cm.
double PictureY(double cm)
{
    return 29700.0 - 1000.0 * cm;
}

StcRecordedPage Record(const std::function<void(CEMFDrawing&)>& draw)
{
    CEMFDrawing page;
    EXPECT_TRUE(page.OpenPage());
    draw(page);
    EXPECT_TRUE(page.ClosePage());
    return RecordPicture(*page.GetMetafile());
}

// Primitives of every kind in several pens, brushes, fonts and text alignments, in page units.
void DrawGraphics(CVkDevice& dc)
{
    dc.SelectPen({VkPenSolid, 30, 0x0000ff});
    dc.MoveTo(1000, 20000);
    dc.LineTo(8000, 25000);
    dc.SelectPen({VkPenDash, 1, VkColorGrey});
    dc.MoveTo(20000, 19000);
    dc.LineTo(9000, 19000);
    // Lines of no length, as the steps of a diagram draw them.
    dc.SelectPen({VkPenSolid, 1, VkColorBlack});
    for (int x = 2000; x < 19000; x += 206) {
        dc.MoveTo(x, 12468);
        dc.LineTo(x, 12468);
    }
    const StcVkDevicePoint zigzag[] = {{1000, 15000}, {3000, 17000}, {5000, 15000}, {7000, 17000}};
    dc.Polyline(zigzag);
    dc.SelectBrush({false, 0x00ff00});
    const StcVkDevicePoint triangle[] = {{9000, 15000}, {13000, 15000}, {11000, 18000}};
    dc.Polygon(triangle);
    dc.Ellipse({14000, 15000, 18000, 18000});
    dc.SelectBrush({true, 0});
    dc.Arc({1000, 8000, 6000, 13000}, {6000, 10500}, {3500, 13000});
    const struct { int align; int escapement; } texts[] = {
        {VkAlignLeft | VkAlignTop, 0}, {VkAlignCenter | VkAlignBaseline, 0}, {VkAlignRight | VkAlignBottom, 0},
        {VkAlignLeft | VkAlignBaseline, 900}, {VkAlignCenter | VkAlignTop, 300}};
    int y = 6000;
    for (const auto& t : texts) {
        dc.SelectFont({"Arial", 350, t.escapement});
        dc.SetTextAlign(t.align);
        dc.SetTextColor(0x800000);
        dc.TextOut(10000, y, "Nx 12.345 kN");
        y -= 1000;
    }
}

// An A4 page at about 100 dots per inch, white.
QImage BlankSheet()
{
    QImage sheet(827, 1170, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    return sheet;
}

} // namespace

TEST(CEMFDrawing, ConvertsCentimetresByTruncatingTowardZero)
{
    const struct { double cm; int units; } cases[] = {
        {0.5, 500}, {1.2345, 1234}, {-0.0019, -1}, {29.7, 29700}, {0.00099, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CEMFDrawing::ToUnits(c.cm), c.units) << c.cm;
}

TEST(CEMFDrawing, SetsTheWholeFontOnlyWhileOpen)
{
    CEMFDrawing page;
    page.SetFont("Arial", 0.0, 0.5);
    EXPECT_EQ(page.GetFontState(), StcFontState()); // closed: unchanged

    ASSERT_TRUE(page.OpenPage());
    page.SetFont(std::string(40, 'F'), 12.34, 0.5);
    const StcFontState font = page.GetFontState();
    EXPECT_EQ(font.Height, -500); // -|1000 x 0.5|
    EXPECT_EQ(font.Width, 200);   // fixed 2 mm average character width
    EXPECT_EQ(font.Escapement, 123);
    EXPECT_EQ(font.Orientation, 123);
    EXPECT_EQ(font.Weight, 400);
    EXPECT_EQ(font.PitchAndFamily, 0x10);
    EXPECT_EQ(font.FaceName, std::string(31, 'F'));
}

TEST(CEMFDrawing, EveryPageCoversTheWholeSheet)
{
    CEMFDrawing page;
    EXPECT_EQ(page.GetMetafile(), nullptr);
    ASSERT_TRUE(page.OpenPage());
    page.DrawLine(CVkPunkt(1.0, 1.0, 0.0), CVkPunkt(2.0, 2.0, 0.0));
    ASSERT_TRUE(page.ClosePage());
    EXPECT_FALSE(page.ClosePage());
    EXPECT_EQ(page.GetMetafile()->boundingRect(), QRect(0, 0, 21000, 29700));
}

TEST(CEMFDrawing, DrawsTheChosenSidesOfAFrame)
{
    // Corner (1, 2) cm, 3 x 4 cm: x 1000..4000, page y 2000..6000.
    const QLineF lower(1000, PictureY(2), 4000, PictureY(2));
    const QLineF right(4000, PictureY(2), 4000, PictureY(6));
    const QLineF upper(4000, PictureY(6), 1000, PictureY(6));
    const QLineF left(1000, PictureY(6), 1000, PictureY(2));
    const struct { int mask; std::vector<QLineF> lines; } cases[] = {
        {0, {}},
        {0x0c, {right, upper}},
        {2, {lower}},
        {0x1e, {lower, right, upper, left}},
    };
    for (const auto& c : cases) {
        const StcRecordedPage page = Record([&](CEMFDrawing& canvas) {
            canvas.DrawFrame(CVkPunkt(1.0, 2.0, 0.0), 3.0, 4.0, c.mask);
        });
        ASSERT_EQ(page.lines.size(), c.lines.size()) << c.mask;
        for (std::size_t k = 0; k < c.lines.size(); ++k)
            EXPECT_EQ(page.lines[k].line, c.lines[k]) << c.mask << " side " << k;
    }
}

TEST(CEMFDrawing, PenSetWhileClosedServesTheNextPage)
{
    CEMFDrawing page;
    page.SetPen(1, 50, 0x0000ff);
    page.DrawLine(CVkPunkt(0.0, 0.0, 0.0), CVkPunkt(1.0, 1.0, 0.0)); // closed: nothing, no failure
    EXPECT_EQ(page.GetMetafile(), nullptr);

    ASSERT_TRUE(page.OpenPage());
    page.DrawLine(CVkPunkt(0.0, 0.0, 0.0), CVkPunkt(1.0, 1.0, 0.0));
    ASSERT_TRUE(page.ClosePage());
    const StcRecordedPage recorder = RecordPicture(*page.GetMetafile());
    ASSERT_EQ(recorder.lines.size(), 1u);
    EXPECT_EQ(recorder.lines[0].pen.style(), Qt::DashLine);
    EXPECT_EQ(recorder.lines[0].pen.width(), 50);
    EXPECT_EQ(recorder.lines[0].pen.color(), QColor(255, 0, 0)); // 0x0000ff is red
}

TEST(CEMFDrawing, NullPenDrawsNothingVisible)
{
    const StcRecordedPage page = Record([](CEMFDrawing& canvas) {
        canvas.SetPen(5, 1, 0);
        canvas.DrawFrame(CVkPunkt(0.0, 0.0, 0.0), 21.0, 29.7, 0x1e);
    });
    for (const StcRecordedLine& line : page.lines)
        EXPECT_EQ(line.pen.style(), Qt::NoPen);
}

TEST(CEMFDrawing, AlignsASingleLineInItsBox)
{
    // Box x 2..12 cm, y 5..6 cm; the recorded text's advance decides where it starts.
    const struct { int horizontal; double expectedStart; } cases[] = {
        {TextLeft, 2000.0}, {TextCenter, 7000.0}, {TextRight, 12000.0}};
    for (const auto& c : cases) {
        const StcRecordedPage page = Record([&](CEMFDrawing& canvas) {
            canvas.SetFont("Arial", 0.0, 0.35);
            canvas.DrawTextBox("Nr.", CVkPunkt(2.0, 5.0, 0.0), 10.0, 1.0, 0xff0000, c.horizontal, TextTop);
        });
        ASSERT_EQ(page.texts.size(), 1u);
        const StcRecordedText& text = page.texts[0];
        EXPECT_EQ(text.text, "Nr.");
        EXPECT_EQ(text.color, QColor(0, 0, 255));
        EXPECT_EQ(text.font.pixelSize(), 350);
        const double advance = QFontMetricsF(text.font).horizontalAdvance(text.text);
        const double start = c.horizontal == TextLeft ? text.baseline.x()
                             : c.horizontal == TextCenter ? text.baseline.x() + advance / 2.0
                                                          : text.baseline.x() + advance;
        EXPECT_NEAR(start, c.expectedStart, 5.0) << c.horizontal;
        // Top-aligned: the baseline lies in the upper part of the box.
        EXPECT_GT(text.baseline.y(), PictureY(6.0));
        EXPECT_LT(text.baseline.y(), PictureY(5.5));
    }
}

TEST(CEMFDrawing, StretchesTheFaceToTheFixedAverageWidth)
{
    const StcRecordedPage page = Record([](CEMFDrawing& canvas) {
        canvas.SetFont("Arial", 0.0, 0.35);
        canvas.DrawTextBox("x", CVkPunkt(1.0, 1.0, 0.0), 5.0, 1.0, 0, TextLeft, TextTop);
    });
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_NEAR(QFontMetricsF(page.texts[0].font).averageCharWidth(), 200.0, 5.0);
}

// Multi-line texts with a 0.5 cm font and spacing 1.5: one line every 750 units.
TEST(CEMFDrawing, DrawsLinesFromTheTopOfTheBoxUntilItsBottom)
{
    const struct {
        std::string text;
        double boxHeight;
        int line;
        std::vector<QString> expected;
    } cases[] = {
        {"A\r\nB\r\nC", 1.5, 0, {"A", "B"}},           // two pitches: two lines
        {"A\r\nB\r\nC", 1.875, 0, {"A", "B", "C"}},    // two and a half: the third, cut
        {"A\r\nB\r\nC", 1.5, 2, {"B"}},                // only the second, at the top
        {"Projekt:\r\n\r\nProgramm:", 3.0, 0, {"Projekt:", "", "Programm:"}},
        {"xy\nz", 3.0, 0, {"xy", "z"}},                // a bare LF loses no character
        {"ab\rc", 3.0, 0, {"ab", "c"}},                // nor does a bare CR
        {"", 3.0, 0, {}},
    };
    for (const auto& c : cases) {
        const StcRecordedPage page = Record([&](CEMFDrawing& canvas) {
            canvas.SetFont("Arial", 0.0, 0.5);
            canvas.DrawMultilineText(c.text, CVkPunkt(1.0, 10.0, 0.0), 8.0, c.boxHeight, 1.5, 0, c.line, TextLeft);
        });
        std::vector<QString> drawn;
        std::vector<double> baselines;
        for (const StcRecordedText& text : page.texts) {
            drawn.push_back(text.text);
            baselines.push_back(text.baseline.y());
        }
        // An empty line records no text item; compare the non-empty ones.
        std::vector<QString> expected;
        for (const QString& s : c.expected)
            if (!s.isEmpty())
                expected.push_back(s);
        EXPECT_EQ(drawn, expected) << c.text;
        if (c.line > 0 && !baselines.empty()) {
            // At the top of the box: within one line height below its upper edge.
            EXPECT_GT(baselines[0], PictureY(10.0 + c.boxHeight));
            EXPECT_LT(baselines[0], PictureY(10.0 + c.boxHeight) + 750.0);
        }
    }
}

TEST(CEMFDrawing, SkipsEmptyLinesWithoutLosingTheirPitch)
{
    const StcRecordedPage page = Record([](CEMFDrawing& canvas) {
        canvas.SetFont("Arial", 0.0, 0.5);
        canvas.DrawMultilineText("Projekt:\r\n\r\nProgramm:", CVkPunkt(1.0, 10.0, 0.0), 8.0, 3.0, 1.5, 0, 0, TextLeft);
    });
    ASSERT_EQ(page.texts.size(), 2u);
    // "Programm:" stands on the third line: two pitches of 750 units below "Projekt:".
    EXPECT_NEAR(page.texts[1].baseline.y() - page.texts[0].baseline.y(), 1500.0, 1.0);
}

TEST(CEMFDrawing, DrawingOnAClosedPageRecordsNothing)
{
    CEMFDrawing page;
    page.SetFont("Arial", 0.0, 0.5);
    page.DrawTextBox("x", CVkPunkt(1.0, 1.0, 0.0), 1.0, 1.0, 0, 0, 0);
    page.DrawMultilineText("x", CVkPunkt(1.0, 1.0, 0.0), 1.0, 1.0, 1.5, 0, 0, 0);
    page.DrawFrame(CVkPunkt(1.0, 1.0, 0.0), 1.0, 1.0, 0x1e);
    page.DrawImage(nullptr, CVkPunkt(1.0, 1.0, 0.0), 1.0, 1.0, 1.0, 1.0);
    EXPECT_FALSE(page.IsOpen());
    EXPECT_EQ(page.GetMetafile(), nullptr);
}

TEST(CEMFDrawing, GraphicsOnThePageDeviceUseThePageUnits)
{
    CEMFDrawing page;
    EXPECT_EQ(page.GetDC(), nullptr);
    ASSERT_TRUE(page.OpenPage());
    ASSERT_NE(page.GetDC(), nullptr);
    // 0.01 mm with y upward: (1000, 2000) is 1 cm from the left and 2 cm from the bottom.
    page.GetDC()->MoveTo(1000, 2000);
    page.GetDC()->LineTo(4000, 6000);
    ASSERT_TRUE(page.ClosePage());
    EXPECT_EQ(page.GetDC(), nullptr);
    const StcRecordedPage recorded = RecordPicture(*page.GetMetafile());
    ASSERT_EQ(recorded.lines.size(), 1u);
    EXPECT_EQ(recorded.lines[0].line, QLineF(1000, PictureY(2.0), 4000, PictureY(6.0)));
}

TEST(CEMFDrawing, KeepsTheOrderOfPageAndDeviceDrawings)
{
    // The page's own lines and the device's graphics alternate; each lies one cm lower.
    const StcRecordedPage page = Record([](CEMFDrawing& canvas) {
        canvas.SetPen(0, 10, 0);
        canvas.DrawLine(CVkPunkt(1.0, 9.0, 0.0), CVkPunkt(2.0, 9.0, 0.0));
        canvas.GetDC()->MoveTo(1000, 8000);
        canvas.GetDC()->LineTo(2000, 8000);
        canvas.DrawLine(CVkPunkt(1.0, 7.0, 0.0), CVkPunkt(2.0, 7.0, 0.0));
        canvas.DrawLine(CVkPunkt(1.0, 6.0, 0.0), CVkPunkt(2.0, 6.0, 0.0));
        canvas.GetDC()->MoveTo(1000, 5000);
        canvas.GetDC()->LineTo(2000, 5000);
    });
    ASSERT_EQ(page.lines.size(), 5u);
    for (std::size_t k = 0; k < page.lines.size(); ++k)
        EXPECT_EQ(page.lines[k].line.y1(), PictureY(9.0 - static_cast<double>(k))) << k;
}

TEST(CEMFDrawing, PlaysDeviceGraphicsAsAPictureRecordedOfThemPlays)
{
    // The reference: the graphics recorded into a picture by a painter device in page units,
    // the picture played so that the A4 page fills the sheet.
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        CPainterDevice device(painter, 100.0, 100.0);
        device.SetMapMode(EVkMapMode::HiMetric);
        device.SetViewportOrg(0, CEMFDrawing::PageHeightUnits);
        device.SetBkMode(VkBackgroundTransparent);
        DrawGraphics(device);
    }
    picture.setBoundingRect(QRect(0, 0, CEMFDrawing::PageWidthUnits, CEMFDrawing::PageHeightUnits));
    QImage expected = BlankSheet();
    {
        QPainter painter(&expected);
        painter.scale(1.0 * expected.width() / CEMFDrawing::PageWidthUnits * picture.logicalDpiX() / expected.logicalDpiX(),
                      1.0 * expected.height() / CEMFDrawing::PageHeightUnits * picture.logicalDpiY() / expected.logicalDpiY());
        painter.drawPicture(0, 0, picture);
    }

    CEMFDrawing page;
    ASSERT_TRUE(page.OpenPage());
    DrawGraphics(*page.GetDC());
    ASSERT_TRUE(page.ClosePage());
    QImage played = BlankSheet();
    {
        QPainter painter(&played);
        page.Play(painter, played.rect());
    }

    EXPECT_NE(played, BlankSheet());
    EXPECT_EQ(played, expected);
}

TEST(CEMFDrawing, APageOpenedWithoutRecordingKeepsOnlyItsPenAndFont)
{
    CEMFDrawing page;
    ASSERT_TRUE(page.OpenPage());
    page.DrawLine(CVkPunkt(1.0, 1.0, 0.0), CVkPunkt(2.0, 2.0, 0.0));
    ASSERT_TRUE(page.ClosePage());
    ASSERT_TRUE(page.HasPage());

    ASSERT_TRUE(page.OpenPage(false));
    EXPECT_FALSE(page.IsRecording());
    page.SetPen(1, 50, 0x0000ff);
    page.SetFont("Arial", 0.0, 0.35);
    page.DrawFrame(CVkPunkt(1.0, 1.0, 0.0), 3.0, 4.0, FrameAll);
    page.DrawTextBox("x", CVkPunkt(1.0, 1.0, 0.0), 1.0, 1.0, 0, TextLeft, TextTop);
    page.GetDC()->MoveTo(1000, 2000);
    page.GetDC()->LineTo(4000, 6000);
    EXPECT_EQ(page.GetPenState(), (StcPenState{1, 50, 0x0000ff}));
    EXPECT_EQ(page.GetFontState().Height, -350);
    ASSERT_TRUE(page.ClosePage());
    // The page recorded before is gone, and nothing took its place.
    EXPECT_FALSE(page.HasPage());
    EXPECT_EQ(page.GetMetafile(), nullptr);
}
