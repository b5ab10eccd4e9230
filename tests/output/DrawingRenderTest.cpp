// A small drawing painted through the painter device into an image, written as a metafile
// file and shown in the display window: what matters on a real surface (y upward, upright
// texts, true colours, arcs counter-clockwise) and a metafile that a reader accepts. And
// elements reaching far beyond the sheet, or at NaN, on the window, a page, a metafile file
// and a printed block: nothing overflows, what lies on the sheet is drawn, and an element
// without a place draws nothing.

#include "CEMFDrawing.h"
#include "CEmfFileDevice.h"
#include "CGeoDrawing.h"
#include "CPainterDevice.h"
#include "CPrintDoc.h"
#include "CVkDisplay.h"
#include "CVkMetaFile.h"
#include "EmbeddedFont.h"
#include "MetafileWalker.h"
#include "PaintedDrawing.h"
#include "RecordingMessages.h"

#include "database/CDBAusgabe.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr int ImageWidth = 400;
constexpr int ImageHeight = 300;

// Walls in black with a red one on top, a blue arrow, a quarter arc and a large "L" at
// 30 degrees, in a 10 x 6 m frame.
void RecordDrawing(CVkAusgabe& list)
{
    list.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(10, 0, 0));
    list.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(0, 6, 0));
    list.AddLine(CVkPunkt(10, 0, 0), CVkPunkt(10, 6, 0));
    list.SetColor(0x0000ff);
    list.AddLine(CVkPunkt(0, 6, 0), CVkPunkt(10, 6, 0));
    list.SetColor(0xff0000);
    list.AddPenFlags(VkPenArrowFlag);
    list.AddLine(CVkPunkt(1, 5, 0), CVkPunkt(5, 5, 0));
    list.TogglePenFlags(VkPenArrowFlag);
    list.SetColor(0);
    list.AddArc(CVkPunkt(8, 3, 0), CVkPunkt(9, 3, 0), CVkPunkt(8, 4, 0));
    list.AddText(CVkPunkt(2, 1, 0), 2.0, pi / 6.0, VkAlignLeft | VkAlignBottom, "L");
}

class DrawingRenderTest : public ::testing::Test
{
protected:
    // Image pixel of a model point.
    QPoint Pixel(double x, double y) const { return picture.Pixel(x, y); }

    // Whether a pixel of the colour lies within r pixels of the model point.
    bool ColourNear(double x, double y, QRgb colour, int r = 1) const
    {
        return picture.Count(x, y, r, [colour](QRgb c) { return c == colour; }) > 0;
    }

    bool InkNear(double x, double y, int r = 1) const
    {
        return picture.Count(x, y, r, [](QRgb c) { return qGray(c) < 160; }) > 0;
    }

    const CPaintedDrawing picture{ImageWidth, ImageHeight, [](CGeoDrawing& g) { RecordDrawing(g); }};
};

} // namespace

TEST_F(DrawingRenderTest, YPointsUpAndColoursAreTrue)
{
    // 0x0000ff is red, 0xff0000 blue; the wall at y = 6 lies above the one at y = 0.
    EXPECT_TRUE(ColourNear(5, 6, qRgb(255, 0, 0)));
    EXPECT_FALSE(ColourNear(5, 0, qRgb(255, 0, 0)));
    EXPECT_TRUE(ColourNear(5, 0, qRgb(0, 0, 0)));
    EXPECT_LT(Pixel(5, 6).y(), Pixel(5, 0).y());
    EXPECT_TRUE(ColourNear(2, 5, qRgb(0, 0, 255)));
    // The arrowhead at the arrow's middle (3, 5) reaches beside the line.
    // The arrowhead at the arrow's middle (3, 5) adds blue pixels beside the line's own row.
    const QPoint middle = Pixel(3, 5);
    int lineRow = 0;
    int lineCount = 0;
    int total = 0;
    for (int dy = -5; dy <= 5; ++dy) {
        int count = 0;
        for (int dx = -8; dx <= 8; ++dx)
            count += picture.image.pixel(middle.x() + dx, middle.y() + dy) == qRgb(0, 0, 255) ? 1 : 0;
        total += count;
        if (count > lineCount) {
            lineCount = count;
            lineRow = dy;
        }
    }
    EXPECT_GT(total - lineCount, 0) << "line row " << lineRow;
}

TEST_F(DrawingRenderTest, ArcsRunCounterClockwise)
{
    // From (9, 3) counter-clockwise to (8, 4) about (8, 3): the upper right quarter.
    const double d = std::sqrt(0.5);
    EXPECT_TRUE(InkNear(8 + d, 3 + d));
    EXPECT_FALSE(InkNear(8 - d, 3 - d));
    EXPECT_FALSE(InkNear(8 - d, 3 + d));
}

TEST_F(DrawingRenderTest, TextAtThirtyDegreesIsUpright)
{
    // The ink of the "L", taken into the text's own frame (turned back by 30 degrees about the
    // reference point, y upward), must lie above and to the right of the reference point, with
    // the upright stroke on the left and the foot at the bottom.
    const QPoint origin = Pixel(2, 1);
    const double c = std::cos(pi / 6.0);
    const double s = std::sin(pi / 6.0);
    std::vector<QPointF> ink;
    for (int y = 0; y < ImageHeight; ++y) {
        for (int x = 0; x < ImageWidth; ++x) {
            const QRgb pixel = picture.image.pixel(x, y);
            const bool grey = std::abs(qRed(pixel) - qGreen(pixel)) < 30 && std::abs(qGreen(pixel) - qBlue(pixel)) < 30;
            if (!grey || qGray(pixel) >= 128)
                continue;
            const double u = x - origin.x();
            const double v = origin.y() - y; // upward
            const double along = u * c + v * s;
            const double across = -u * s + v * c;
            if (along > -5 && across > -5 && along < 70 && across < 95)
                ink.push_back({along, across});
        }
    }
    ASSERT_GT(ink.size(), 50u);
    double minA = 1e9, maxA = -1e9, minB = 1e9, maxB = -1e9;
    for (const QPointF& p : ink) {
        minA = std::min(minA, p.x());
        maxA = std::max(maxA, p.x());
        minB = std::min(minB, p.y());
        maxB = std::max(maxB, p.y());
    }
    EXPECT_GT(minA, -3.0);
    EXPECT_GT(minB, -3.0);
    const double width = maxA - minA;
    const double height = maxB - minB;
    ASSERT_GT(width, 10.0);
    ASSERT_GT(height, width);
    int topRight = 0;
    int bottomRight = 0;
    for (const QPointF& p : ink) {
        const bool right = p.x() > minA + 0.6 * width;
        topRight += right && p.y() > minB + 0.75 * height ? 1 : 0;
        bottomRight += right && p.y() < minB + 0.2 * height ? 1 : 0;
    }
    EXPECT_EQ(topRight, 0);
    EXPECT_GT(bottomRight, 5);
}

// The device gives the painter its clip and pen only when they changed, so a clip, a narrower
// one, a pen of another colour, and the same pen at another scale must each take effect on the
// next line.
TEST(CPainterDevice, EveryNewClipPenOrScaleTakesEffectOnTheNextLine)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CPainterDevice dc(painter, 1.0, 1.0);
        const StcVkPen red{VkPenSolid, 2, 0x0000ff};
        dc.SelectPen(red);
        dc.MoveTo(0, 5);
        dc.LineTo(60, 5);
        // Four pixels a unit: the red pen is 8 pixels wide about y = 12.
        dc.SetMapMode(EVkMapMode::Anisotropic);
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(4, 4);
        dc.IntersectClipRect({0, 0, 50, 40});
        dc.MoveTo(10, 3);
        dc.LineTo(14, 3);
        dc.IntersectClipRect({0, 0, 30, 40});
        dc.SelectPen({VkPenSolid, 1, 0xff0000});
        dc.MoveTo(0, 6);
        dc.LineTo(15, 6);
    }
    EXPECT_EQ(image.pixel(50, 5), qRgb(255, 0, 0)) << "the first line";
    EXPECT_EQ(image.pixel(50, 7), qRgb(255, 255, 255)) << "two pixels wide at one pixel a unit";
    EXPECT_EQ(image.pixel(45, 15), qRgb(255, 0, 0)) << "eight pixels wide at four";
    EXPECT_EQ(image.pixel(53, 12), qRgb(255, 255, 255)) << "and clipped";
    EXPECT_EQ(image.pixel(20, 24), qRgb(0, 0, 255)) << "the blue line within the clip";
    EXPECT_EQ(image.pixel(45, 24), qRgb(255, 255, 255)) << "and none of it beyond";
}

TEST(CVkMetaFile, WritesAMetafileThatAReaderWalks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("grafik.emf").toStdString();
    CVkMetaFile list;
    RecordDrawing(list);
    list.AddPoint(CVkPunkt(5, 3, 0));
    ASSERT_TRUE(list.Write(path, 15.0, 10.0));

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const StcMetafileRecords records = WalkMetafile(bytes);
    ASSERT_TRUE(records.valid);
    // The header's frame is the 15 x 10 cm in 0.01 mm: right 15000, bottom 10000.
    EXPECT_EQ(U32(bytes, 32), 15000u);
    EXPECT_EQ(U32(bytes, 36), 10000u);
    // Mapping, pens, lines, the arc, the point marker, and the text with its font.
    const std::uint32_t setMapMode = 17, moveTo = 27, lineTo = 54, createPen = 38, ellipse = 42, arc = 45,
                        createFont = 82, textOut = 84, setTextAlign = 22;
    for (const std::uint32_t type : {setMapMode, moveTo, lineTo, createPen, ellipse, arc, createFont, textOut, setTextAlign})
        EXPECT_GT(records.counts.count(type), 0u) << type;
    // Five lines of the drawing, three of the arrowhead and four of the white frame.
    EXPECT_EQ(records.counts.at(lineTo), 12);
    // The mapping is anisotropic, and the text record holds "L" in UTF-16.
    bool foundText = false;
    for (const auto& body : records.bodies) {
        const QByteArray record = QByteArray::fromRawData(reinterpret_cast<const char*>(body.data()), body.size());
        if (U32(record, 0) == setMapMode) {
            EXPECT_EQ(U32(record, 8), 8u);
        }
        foundText |= U32(record, 0) == textOut && record.contains(QByteArray("L\0", 2));
    }
    EXPECT_TRUE(foundText);

    // A file in a folder that does not exist is reported, and nothing is left behind.
    EXPECT_FALSE(list.Write(dir.filePath("missing/grafik.emf").toStdString(), 15.0, 10.0));
}

TEST(CVkMetaFile, RectangleWithoutAreaKeepsTheScaleOfTheReset)
{
    // Neither 0 x 10 (scale 0) nor -1 x 10 (scale -1000 / 2, a mirror image) fits the box
    // 2 x 4; the scale stays 1.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const double width : {0.0, -1.0}) {
        CVkMetaFile list;
        list.AddLine(CVkPunkt(-1, -1, 0), CVkPunkt(1, 3, 0));
        list.Write(dir.filePath("flach.emf").toStdString(), width, 10.0);
        EXPECT_EQ(list.GetFitScale(), 1.0) << width;
    }
}

TEST(EmbeddedFont, LoadsTheSubstituteOnceAndServesArial)
{
    CRecordingMessages messages;
    EXPECT_EQ(LoadEmbeddedFont(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ResolveFontFace("tvfont"), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(ResolveFontFace("Arial"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(MakeDeviceFont({"Arial", 20, 0}, 20)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(ColorFromColorRef(0x0000ff), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromColorRef(0x7f7f7f), QColor(127, 127, 127));
}

TEST(CVkDisplay, ZoomIsClampedAndPointsArePickedAtTheMarkerRim)
{
    CVkDisplay display;
    display.resize(400, 300);
    display.EnableGrouping(1);
    display.BeginGroup(0, 0);
    display.AddPoint(CVkPunkt(0, 0, 0));
    display.EndGroup();
    display.BeginGroup(1, 0);
    display.AddLine(CVkPunkt(-1, -1, 0), CVkPunkt(1, -1, 0));
    display.EndGroup();
    display.ZoomAll();
    (void)display.grab(); // paints, so that the point learns its rim

    CVkGeoElement point;
    static_cast<CVkAusgabe&>(display).CopyElement(0, &point);
    const double rim = point.P0.Distance(point.P1);
    ASSERT_GT(rim, 0.0);
    // Picked near the rim, not at the centre.
    EXPECT_EQ(display.PickGroupAt(display.WorldToWindow(CVkPunkt(rim, 0, 0)), 0.05), 0);
    EXPECT_EQ(display.PickGroupAt(display.WorldToWindow(CVkPunkt(0, 0, 0)), 0.5 * rim), -1);
    EXPECT_EQ(display.PickGroupAt(display.WorldToWindow(CVkPunkt(0.5, -1, 0)), 0.05), 1);

    const QPoint at = display.WorldToWindow(CVkPunkt(0.5, 0.5, 0));
    for (int i = 0; i < 12; ++i)
        display.ZoomAtPoint(at, -0.1);
    EXPECT_EQ(display.GetZoom(), 0.001);
    display.ZoomAtPoint(at, 0.1);
    EXPECT_DOUBLE_EQ(display.GetZoom(), 0.101);
    for (int i = 0; i < 120; ++i)
        display.ZoomAtPoint(at, 0.1);
    EXPECT_EQ(display.GetZoom(), 10.0);
}

TEST(CVkDisplay, SurfaceWithoutAreaKeepsTheScaleAndCentresTheBox)
{
    // With no surface the scale of the reset (1) stays; the visible centre is the offset point,
    // so centring moves the offsets to the centre (0, 1) of the box -1..1 x -1..3.
    CVkDisplay display;
    display.resize(0, 0);
    display.AddLine(CVkPunkt(-1, -1, 0), CVkPunkt(1, 3, 0));
    display.ZoomAll();
    EXPECT_EQ(display.GetFitScale(), 1.0);
    EXPECT_EQ(display.GetOffsetX(), 0.0);
    EXPECT_EQ(display.GetOffsetY(), 1.0);
}

namespace {

// Coordinates far beyond any sheet, up to the largest double, whose logical units overflow to
// infinity; infinities themselves, and NaN.
constexpr double Largest = std::numeric_limits<double>::max();
constexpr double Infinity = std::numeric_limits<double>::infinity();
const double FarValues[] = {1e20,     -1e20,     1e300,   -1e300, Largest, -Largest,
                            Infinity, -Infinity, std::numeric_limits<double>::quiet_NaN()};

std::string FarValueName(double v)
{
    if (std::isnan(v))
        return "NaN";
    const double m = std::abs(v);
    return (v > 0 ? "Plus" : "Minus") +
           std::string(m == Infinity ? "Infinity" : m == Largest ? "Largest" : m > 1e100 ? "1e300" : "1e20");
}

// The sheet shows the frame (0, 0)-(10, 6) m; P is a point in its middle.
const CVkPunkt P(5, 3, 0);

// An element recorded with one far coordinate v, and the points of the sheet its drawing must
// ink (none when it lies wholly beyond the sheet). s is the sign of v.
struct StcFarElement
{
    const char* name;
    std::function<void(CVkAusgabe&, double v)> record;
    std::function<std::vector<CVkPunkt>(double s)> onSheet;
};

void PrintTo(const StcFarElement& element, std::ostream* out)
{
    *out << element.name;
}

const auto OffTheSheet = [](double) { return std::vector<CVkPunkt>(); };

const StcFarElement FarElements[] = {
    {"PointMarker", [](CVkAusgabe& g, double v) { g.AddPoint(CVkPunkt(v, 3, 0)); }, OffTheSheet},
    // Both ends beyond opposite edges: the line crosses the whole sheet at y = 3.
    {"LineAcross", [](CVkAusgabe& g, double v) { g.AddLine(CVkPunkt(v, 3, 0), CVkPunkt(-v, 3, 0)); },
     [](double) { return std::vector<CVkPunkt>{P}; }},
    // From P to a far end at a slope of 1/2: the part on the sheet keeps its direction.
    {"SlopeOutward", [](CVkAusgabe& g, double v) { g.AddLine(P, CVkPunkt(5 + v, 3 + v / 2, 0)); },
     [](double s) { return std::vector<CVkPunkt>{CVkPunkt(5 + 2 * s, 3 + s, 0)}; }},
    {"ArrowAcross",
     [](CVkAusgabe& g, double v) {
         g.AddPenFlags(VkPenArrowFlag);
         g.AddLine(CVkPunkt(v, 3, 0), CVkPunkt(-v, 3, 0));
         g.TogglePenFlags(VkPenArrowFlag);
     },
     [](double) { return std::vector<CVkPunkt>{P}; }},
    {"SmallCircle", [](CVkAusgabe& g, double v) { g.AddCircle(CVkPunkt(v, 3, 0), 1.0); }, OffTheSheet},
    // A full circle about a far centre through P: on the sheet its rim is the vertical through P.
    {"CircleThroughTheSheet", [](CVkAusgabe& g, double v) { g.AddArc(CVkPunkt(v, 3, 0), P, P); },
     [](double) { return std::vector<CVkPunkt>{CVkPunkt(5, 4, 0)}; }},
    {"ArcOfAFarRadius", [](CVkAusgabe& g, double v) { g.AddArc(P, CVkPunkt(5 + v, 3, 0), CVkPunkt(5, 3 + v, 0)); },
     OffTheSheet},
    // Two sides leave P along the axes toward the far corner.
    {"RectangleToAFarCorner", [](CVkAusgabe& g, double v) { g.AddRectangle(P, CVkPunkt(5 + v, 3 + v, 0)); },
     [](double s) { return std::vector<CVkPunkt>{CVkPunkt(5 + s, 3, 0), CVkPunkt(5, 3 + s, 0)}; }},
    // A hexagon (the polygon of the symbols) round the whole sheet.
    {"HexagonRoundTheSheet",
     [](CVkAusgabe& g, double v) { g.AddSymbol(CVkPunkt(v, 3, 0), CVkPunkt(-v, 3, 0), VkSymbolHexagon, -1); },
     OffTheSheet},
    {"Text", [](CVkAusgabe& g, double v) { g.AddText(CVkPunkt(v, 3, 0), 1.0, 0.0, VkAlignLeft, "Fern"); },
     OffTheSheet},
};

void RecordFrame(CVkAusgabe& g)
{
    g.AddRectangle(CVkPunkt(0, 0, 0), CVkPunkt(10, 6, 0));
}

// Whether a dark pixel lies within two pixels of a point of the image.
bool InkNear(const QImage& image, QPointF at)
{
    const QPoint p = at.toPoint();
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.valid(p.x() + dx, p.y() + dy) && qGray(image.pixel(p.x() + dx, p.y() + dy)) < 128)
                return true;
    return false;
}

class FarCoordinateTest : public ::testing::TestWithParam<std::tuple<StcFarElement, double>>
{
protected:
    const StcFarElement& Element() const { return std::get<0>(GetParam()); }
    double Value() const { return std::get<1>(GetParam()); }
    // The frame alone, or the frame with the far element recorded after the view was fitted to
    // the frame.
    void Record(CGeoDrawing& g, bool withElement) const
    {
        RecordFrame(g);
        g.ZoomAll();
        if (withElement)
            Element().record(g, Value());
    }
    // The frame fitted into the image window.
    QImage PaintWindow(bool withElement)
    {
        window.SetWindowTarget(&imageWindow);
        window.Clear();
        Record(window, withElement);
        return PaintDrawing(window, ImageWidth, ImageHeight);
    }
    QPointF WindowPixel(const CVkPunkt& p)
    {
        CPainterDevice dc(kPixelsPerMm, kPixelsPerMm);
        window.PrepareDC(&dc);
        const StcVkDevicePoint d = window.WorldToDevice(p);
        return {dc.MapX(d.x), dc.MapY(d.y)};
    }
    // A page played at two pixels a millimetre.
    static QImage PlayPage(const CEMFDrawing& page)
    {
        QImage image(2 * 210, 2 * 297, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page.Play(painter, QRectF(0, 0, image.width(), image.height()));
        return image;
    }
    // The frame fitted into a 10 x 6 cm block of a page.
    QImage PaintPage(bool withElement)
    {
        CEMFDrawing page;
        page.OpenPage();
        block.Clear();
        block.SetRectTarget(page.GetDC(), CVkPunkt(2, 5, 0), 10.0, 6.0);
        Record(block, withElement);
        PaintDisplayList(block, *page.GetDC());
        page.ClosePage();
        return PlayPage(page);
    }
    // The frame and the element printed into such a block as the composer prints a drawing:
    // fitted to all of it.
    QImage PrintBlock(bool withElement) const
    {
        constexpr double areaHeight = 23.5;
        CPrintDoc doc;
        const CDBAusgabe protocol;
        doc.BeginPass(0, areaHeight);
        doc.ReserveHeight(protocol, areaHeight, 6.0);
        doc.SetDrawingTarget(CVkPunkt(2, 5, 0), 10.0, 6.0);
        RecordFrame(doc.OutputDrawing);
        if (withElement)
            Element().record(doc.OutputDrawing, Value());
        doc.FlushDrawing();
        doc.EndPass();
        return PlayPage(*doc.Pages.front());
    }
    QPointF PagePixel(const CVkPunkt& p) const
    {
        // Page units are 0.01 mm with y upward from the sheet's lower edge.
        const StcVkDevicePoint d = block.WorldToDevice(p);
        return {d.x / 50.0, (CEMFDrawing::PageHeightUnits - d.y) / 50.0};
    }
    // The window's drawing written into a metafile file.
    StcMetafileRecords WriteFile(bool withElement)
    {
        window.SetWindowTarget(&imageWindow);
        window.Clear();
        Record(window, withElement);
        QTemporaryDir dir;
        const std::string path = dir.filePath("fern.emf").toStdString();
        {
            CEmfFileDevice dc(path);
            window.PrepareDC(&dc);
            PaintDisplayList(window, dc);
        }
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return WalkMetafile(file.readAll());
    }

    CImageWindow imageWindow{ImageWidth, ImageHeight};
    CGeoDrawing window;
    CGeoDrawing block;
};

} // namespace

TEST_P(FarCoordinateTest, DrawsWhatLiesOnTheSheetAndNothingWithoutAPlace)
{
    // An infinite coordinate turns into NaN on its way through the list's input matrix (0 × ∞):
    // like NaN it leaves the element without a place, and nothing of it is drawn.
    const double v = Value();
    const bool placed = std::isfinite(v);
    const std::vector<CVkPunkt> expected = placed ? Element().onSheet(v > 0 ? 1 : -1) : std::vector<CVkPunkt>();

    const QImage windowImage = PaintWindow(true);
    if (expected.empty()) {
        EXPECT_EQ(windowImage, PaintWindow(false)) << "window";
    }
    for (const CVkPunkt& p : expected)
        EXPECT_TRUE(InkNear(windowImage, WindowPixel(p))) << "window " << p.x << " " << p.y;

    const QImage pageImage = PaintPage(true);
    if (expected.empty()) {
        EXPECT_EQ(pageImage, PaintPage(false)) << "page";
    }
    for (const CVkPunkt& p : expected)
        EXPECT_TRUE(InkNear(pageImage, PagePixel(p))) << "page " << p.x << " " << p.y;

    // A metafile reader walks the file; the box of every ellipse and arc has its corners in order.
    const StcMetafileRecords file = WriteFile(true);
    ASSERT_TRUE(file.valid);
    const std::uint32_t ellipse = 42, arc = 45;
    for (const auto& body : file.bodies) {
        const QByteArray record = QByteArray::fromRawData(reinterpret_cast<const char*>(body.data()), body.size());
        if (U32(record, 0) != ellipse && U32(record, 0) != arc)
            continue;
        const auto word = [&record](int k) { return static_cast<std::int32_t>(U32(record, 8 + 4 * k)); };
        EXPECT_LE(word(0), word(2));
        EXPECT_LE(word(1), word(3));
    }
    if (!placed) {
        EXPECT_EQ(file.order, WriteFile(false).order) << "metafile";
    }

    const QImage printed = PrintBlock(true);
    if (!placed) {
        EXPECT_EQ(printed, PrintBlock(false)) << "printed";
    }
}

INSTANTIATE_TEST_SUITE_P(Elements, FarCoordinateTest,
                         ::testing::Combine(::testing::ValuesIn(FarElements), ::testing::ValuesIn(FarValues)),
                         [](const ::testing::TestParamInfo<FarCoordinateTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    FarValueName(std::get<1>(info.param));
                         });
