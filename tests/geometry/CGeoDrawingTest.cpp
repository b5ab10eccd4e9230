// The drawing context: settings block, targets, fitting, zoom and pan, and the highlighting of
// groups, on the recording device.

#include "BinaryFile.h"
#include "CGeoDrawing.h"
#include "CVkRechteck.h"
#include "GeoTestSupport.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A window of 400 x 300 pixels at (10, 20) whose devices have 10 pixels per mm, so that one
// logical unit of 0.1 mm is one pixel.
class CFakeWindow final : public CGeoWindow
{
public:
    StcVkDeviceRect GetScreenRect() const override { return rect; }
    std::unique_ptr<CVkDevice> CreateDevice() override
    {
        ++devices;
        return std::make_unique<CRecordingDevice>(10.0);
    }
    void Invalidate() override { ++repaints; }

    StcVkDeviceRect rect{10, 20, 410, 320};
    int devices = 0;
    int repaints = 0;
};

// Device points are truncated toward zero from their places, which a scale and offset computed
// in floating point may put a hair short: a unit of tolerance.
void ExpectNearPoint(const StcVkDevicePoint& actual, const StcVkDevicePoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1);
    EXPECT_NEAR(actual.y, expected.y, 1);
}

class WindowTargetTest : public ::testing::Test
{
protected:
    WindowTargetTest()
    {
        drawing.SetWindowTarget(&window);
        drawing.EnableGrouping(1);
        for (int g = 0; g < 3; ++g) {
            drawing.BeginGroup(g == 2 ? 2 : 1, g);
            drawing.AddLine(CVkPunkt(0, g, 0), CVkPunkt(4, g, 0));
            drawing.EndGroup();
        }
    }

    int Highlighted(int group) const
    {
        StcVkGeoGroup g;
        drawing.GetGroup(group, g);
        return g.Highlighted;
    }

    CFakeWindow window;
    CGeoDrawing drawing;
};

} // namespace

TEST(CGeoDrawingSettings, DefaultsAndTextHeights)
{
    CGeoDrawing drawing;
    EXPECT_EQ(drawing.GetMarkerBaseSize(), 4);
    EXPECT_EQ(drawing.GetTargetKind(), VkTargetNone);
    drawing.SetCurrentBaseTextHeight(0.4);
    const double factors[7] = {1.0, 0.7, 0.35, 0.7, 0.35, 0.7, 0.35};
    for (int k = 0; k < 7; ++k)
        EXPECT_DOUBLE_EQ(drawing.GetTextHeight(k), 0.4 * factors[k]) << k;
    EXPECT_EQ(drawing.GetTextHeight(7), 0.0);
    const StcDrawingSettings& s = drawing.Settings();
    EXPECT_EQ(s.PageMarkerRadius, 0.075);
    EXPECT_EQ(s.WallDivision[1], 10);
    EXPECT_EQ(s.SizeFactor[2], 0.001);
}

TEST(CGeoDrawingSettings, BlockRoundTripsBitForBit)
{
    CGeoDrawing drawing;
    StcDrawingSettings& s = drawing.Settings();
    s.BaseTextHeight = {0.1, 0.2, 0.3};
    s.TextFactor = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};
    s.PageMarkerRadius = 0.123456789;
    s.WallDivision = {7, 999};
    s.SizeFactor = {11.0, 0.0001, 100000.0, 0.3};
    CBinaryWriter writer;
    drawing.SaveSettings(writer);
    ASSERT_EQ(writer.Bytes().size(), 128u);
    // Offsets of the block: page marker radius at 80, wall divisions at 88 and 92.
    double radius = 0.0;
    std::int32_t division = 0;
    std::memcpy(&radius, writer.Bytes().data() + 80, 8);
    std::memcpy(&division, writer.Bytes().data() + 92, 4);
    EXPECT_EQ(radius, 0.123456789);
    EXPECT_EQ(division, 999);

    CGeoDrawing loaded;
    CBinaryReader reader(writer.Bytes());
    ASSERT_TRUE(loaded.LoadSettings(reader, 2));
    EXPECT_EQ(reader.BytesLeft(), 0u);
    CBinaryWriter again;
    loaded.SaveSettings(again);
    EXPECT_EQ(again.Bytes(), writer.Bytes());
}

TEST(CGeoDrawingSettings, LoadBringsValuesIntoTheDialogRanges)
{
    CGeoDrawing source;
    StcDrawingSettings& s = source.Settings();
    s.TextFactor[3] = 0.0;
    s.SizeFactor[0] = 1e9;
    s.WallDivision = {0, 5000};
    CBinaryWriter writer;
    source.SaveSettings(writer);

    CGeoDrawing loaded;
    CBinaryReader reader(writer.Bytes());
    ASSERT_TRUE(loaded.LoadSettings(reader, 2));
    EXPECT_EQ(loaded.Settings().TextFactor[3], 0.0001);
    EXPECT_EQ(loaded.Settings().SizeFactor[0], 100000.0);
    EXPECT_EQ(loaded.Settings().WallDivision[0], 2);
    EXPECT_EQ(loaded.Settings().WallDivision[1], 999);

    // A block cut short changes nothing.
    const std::vector<std::uint8_t> shortBlock(writer.Bytes().begin(), writer.Bytes().begin() + 100);
    CBinaryReader cut(shortBlock);
    CGeoDrawing untouched;
    EXPECT_FALSE(untouched.LoadSettings(cut, 2));
    EXPECT_EQ(untouched.Settings().WallDivision[0], 10);
}

TEST(CGeoDrawingRect, ZoomAllFitsAndCentresOnThePageRectangle)
{
    CRecordingDevice page;
    CGeoDrawing drawing;
    drawing.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(10, 5, 0));
    drawing.AddText(CVkPunkt(0, 0, 0), 0.5, 0.0, 0, "unmeasured");
    drawing.SetRectTarget(&page, CVkPunkt(1, 2, 0), 20.0, 10.0);
    EXPECT_EQ(drawing.GetTargetKind(), VkTargetRect);
    EXPECT_EQ(drawing.GetTargetRect(), (StcVkDeviceRect{1000, 2000, 21000, 12000}));
    EXPECT_EQ(page.FontLoads(), 1);
    EXPECT_EQ(drawing.GetDC().get(), &page);

    drawing.ZoomAll();
    // Without texts the 10 x 5 m drawing fills the 20000 x 10000 units: scale 2000, text factor
    // 1000 / 2000. Measured with that factor the text is 0.5 x 0.5 = 0.25 high, hanging below
    // its reference point (aligned to the top), and 10 x 0.125 wide: box 0 .. 10 by -0.25 .. 5,
    // scale min(20000 / 10, 10000 / 5.25) = 1904.76.
    const double scale = 10000.0 / 5.25;
    EXPECT_NEAR(drawing.GetFitScale(), scale, 1e-9);
    EXPECT_NEAR(drawing.GetTextFactor(), 1000.0 / scale, 1e-12);
    EXPECT_EQ(drawing.GetZoom(), 1.0);
    // The box centre (5, 2.375) lands on the rectangle's centre (11000, 7000).
    const StcVkDevicePoint centre = drawing.WorldToDevice(CVkPunkt(5, 2.375, 0));
    EXPECT_NEAR(centre.x, 11000, 1);
    EXPECT_NEAR(centre.y, 7000, 1);
    EXPECT_GT(page.Measurements(), 0);
}

TEST(CGeoDrawingRect, SinglePointFitsByTheTargetSize)
{
    CRecordingDevice page;
    CGeoDrawing drawing;
    drawing.AddPoint(CVkPunkt(3, 4, 0));
    drawing.SetRectTarget(&page, CVkPunkt(0, 0, 0), 2.0, 1.0);
    drawing.ResetView(&page, 0);
    drawing.FitScale(&page);
    EXPECT_EQ(drawing.GetFitScale(), 1000.0); // extents of 0 count as 1.0: min(2000, 1000)
}

TEST(CGeoDrawingRect, RectangleWithoutAreaNeitherCollapsesNorMirrorsTheDrawing)
{
    // A 20 cm wide rectangle at (1, 2) cm of no height and of negative height: no scale fits,
    // so the scale stays 1 and the text factor becomes 1000 / 1. The box 0..10 x 0..5 is then
    // centred: its centre (5, 2.5) lands on the rectangle's centre, x = 1000 + 20000 / 2 and
    // y = 2000 + height / 2.
    const struct
    {
        double height;
        int centreY;
    } cases[] = {{0.0, 2000}, {-1.0, 1500}};
    for (const auto& c : cases) {
        CRecordingDevice page;
        CGeoDrawing drawing;
        drawing.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(10, 5, 0));
        drawing.SetRectTarget(&page, CVkPunkt(1, 2, 0), 20.0, c.height);
        drawing.ZoomAll();
        EXPECT_EQ(drawing.GetFitScale(), 1.0) << c.height;
        EXPECT_EQ(drawing.GetTextFactor(), 1000.0) << c.height;
        EXPECT_EQ(drawing.WorldToDevice(CVkPunkt(5, 2.5, 0)), (StcVkDevicePoint{11000, c.centreY})) << c.height;
    }
}

TEST_F(WindowTargetTest, PrepareMapsTenthsOfAMillimetreUpwardFromTheLowerLeft)
{
    EXPECT_EQ(drawing.GetTargetKind(), VkTargetWindow);
    CRecordingDevice dc(10.0);
    drawing.PrepareDC(&dc);
    EXPECT_EQ(dc.GetClipRect(), (StcVkDeviceRect{0, 0, 401, 301}));
    EXPECT_EQ(dc.GetViewportOrg(), (StcVkDevicePoint{0, 300}));
    EXPECT_EQ(dc.GetMapMode(), EVkMapMode::LoMetric);
    EXPECT_EQ(dc.MapY(100), 200.0); // 10 mm up from the lower edge
    EXPECT_EQ(drawing.GetTargetRect(), (StcVkDeviceRect{10, 20, 410, 320}));
}

TEST_F(WindowTargetTest, ScreenPointsAndZoomAtAPoint)
{
    drawing.ZoomAll();
    // Box 0..4 x 0..2 in 400 x 300 units less a margin of 8 on each side: scale
    // min(384 / 4, 284 / 2) = 96; centred: x 0..4 over 8..392, y 0..2 over 54..246.
    EXPECT_EQ(drawing.GetFitScale(), 96.0);
    EXPECT_TRUE(Near(drawing.ScreenToModel(10 + 8, 320 - 54), CVkPunkt(0, 0, 0), 1e-9));
    EXPECT_EQ(drawing.ModelToScreen(CVkPunkt(4, 2, 0)), (StcVkDevicePoint{10 + 392, 320 - 246}));

    const StcVkDevicePoint cursor{310, 100};
    const CVkPunkt under = drawing.ScreenToModel(cursor.x, cursor.y);
    drawing.ZoomAtPoint(cursor, 0.5);
    EXPECT_DOUBLE_EQ(drawing.GetZoom(), 1.5);
    EXPECT_TRUE(Near(drawing.ScreenToModel(cursor.x, cursor.y), under, 0.011)); // one pixel

    // Steps of 0.1: from 1.5 fifteen steps out reach the floor 0.001 and stay there; the next
    // step in gives 0.101; a hundred steps in stop at 10.
    for (int i = 0; i < 16; ++i)
        drawing.ZoomAtPoint(cursor, -0.1);
    EXPECT_EQ(drawing.GetZoom(), 0.001);
    drawing.ZoomAtPoint(cursor, 0.1);
    EXPECT_DOUBLE_EQ(drawing.GetZoom(), 0.101);
    for (int i = 0; i < 100; ++i)
        drawing.ZoomAtPoint(cursor, 0.1);
    EXPECT_EQ(drawing.GetZoom(), 10.0);
}

// Point marks are drawn with a radius of 4 pixels about their points, outside the extents, so a
// window fits the extents within a margin of that radius and 4 pixels more on every side; the
// limiting side fills the rest and the other is centred. A window no larger than its margins
// fits the extents into all of itself; a page rectangle keeps no margin (ZoomAllFitsAndCentres).
TEST_F(WindowTargetTest, AFitKeepsTheRadiusOfThePointMarksAndFourPixelsFreeAllRound)
{
    const struct
    {
        const char* name;
        StcVkDeviceRect window;
        int markerRadius;
        double scale;         // for the box 0..4 x 0..2
        StcVkDevicePoint low; // the box's lower left and upper right corner, in screen pixels
        StcVkDevicePoint high;
    } cases[] = {
        // min((400 - 16) / 4, (300 - 16) / 2) = 96: x over 8..392, y centred over 54..246.
        {"400 x 300", {10, 20, 410, 320}, 4, 96.0, {10 + 8, 320 - 54}, {10 + 392, 320 - 246}},
        // min((200 - 16) / 4, (300 - 16) / 2) = 46: x over 8..192, y over 104..196.
        {"200 x 300", {0, 0, 200, 300}, 4, 46.0, {8, 300 - 104}, {192, 300 - 196}},
        // A radius of 10: margins of 14; min((400 - 28) / 4, (300 - 28) / 2) = 93: x over
        // 14..386, y over 57..243.
        {"radius 10", {10, 20, 410, 320}, 10, 93.0, {10 + 14, 320 - 57}, {10 + 386, 320 - 243}},
        // 16 x 12 pixels, no larger than the margins: min(16 / 4, 12 / 2) = 4, x over 0..16,
        // y over 2..10.
        {"16 x 12", {0, 0, 16, 12}, 4, 4.0, {0, 12 - 2}, {16, 12 - 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.rect = c.window;
        drawing.SetMarkerBaseSize(c.markerRadius);
        drawing.ZoomAll();
        EXPECT_EQ(drawing.GetFitScale(), c.scale);
        ExpectNearPoint(drawing.ModelToScreen(CVkPunkt(0, 0, 0)), c.low);
        ExpectNearPoint(drawing.ModelToScreen(CVkPunkt(4, 2, 0)), c.high);
    }
}

TEST_F(WindowTargetTest, ZoomToLineShowsTheStoredArea)
{
    drawing.ZoomAll();
    const CVkGerade area(CVkPunkt(1, 0.5, 0), CVkPunkt(2, 1.25, 0)); // a quarter of the view diagonal
    drawing.ZoomToLine(area);
    const CVkGerade view = drawing.GetViewDiagonal();
    EXPECT_TRUE(Near(view.PointAt(0.5), area.PointAt(0.5), 1e-9));
    EXPECT_NEAR(view.GetLength(), area.GetLength(), 1e-9);
    const double zoom = drawing.GetZoom();
    drawing.ZoomToLine(VkNullLine);
    EXPECT_EQ(drawing.GetZoom(), zoom);
}

TEST_F(WindowTargetTest, HighlightingGroups)
{
    EXPECT_EQ(drawing.HighlightGroup(3, 1, 1), 0);
    EXPECT_EQ(drawing.HighlightGroup(-1, 1, 1), 0);
    EXPECT_EQ(window.repaints, 0);

    EXPECT_EQ(drawing.HighlightGroup(1, 2, 1), 1);
    EXPECT_EQ(Highlighted(1), 1);
    EXPECT_EQ(drawing.HighlightGroup(1, 2, 0), 1);
    EXPECT_EQ(Highlighted(1), 0); // toggled twice
    EXPECT_EQ(drawing.HighlightGroup(1, 1, 0), 1);
    EXPECT_EQ(drawing.HighlightGroup(1, 1, 0), 1);
    EXPECT_EQ(Highlighted(1), 1);
    EXPECT_EQ(window.repaints, 1);

    EXPECT_EQ(drawing.HighlightGroupsOfKind(-1, 0, 1), 1);
    EXPECT_EQ(Highlighted(1), 0);
    EXPECT_EQ(drawing.HighlightGroupsOfKind(-1, 0, 1), 1); // groups but none highlighted
    EXPECT_EQ(drawing.HighlightGroupsOfKind(5, 1, 1), 0);

    // Picking with 0.1 model units: the line at y = 2 (kind 2) only for kind -1 or 2.
    EXPECT_EQ(drawing.HighlightGroupAt(1, CVkPunkt(1, 1.95, 0), 1, 0), 0);
    EXPECT_EQ(drawing.HighlightGroupAt(-1, CVkPunkt(1, 1.95, 0), 1, 0), 1);
    EXPECT_EQ(Highlighted(2), 1);
    EXPECT_EQ(drawing.HighlightGroupAt(-1, CVkPunkt(1, 0.5, 0), 1, 0), 0);

    const CVkRechteck band(VkPlaneXY, -1.0, -0.5, 5.0, 1.5);
    EXPECT_EQ(drawing.HighlightGroupsInRegion(1, band, 1, 0), 1);
    EXPECT_EQ(Highlighted(0), 1);
    EXPECT_EQ(Highlighted(1), 1);
    EXPECT_EQ(drawing.HighlightGroupsInRegion(2, band, 1, 0), 0);
}

TEST_F(WindowTargetTest, ShowElementCopiesAndRepaints)
{
    CVkGeoElement e;
    EXPECT_EQ(drawing.ShowElement(5, e, 1), 0);
    EXPECT_EQ(window.repaints, 0);
    EXPECT_EQ(drawing.ShowElement(1, e, 1), 1);
    EXPECT_TRUE(Near(e.P0, CVkPunkt(0, 1, 0), 0.0));
    EXPECT_EQ(window.repaints, 1);
}

TEST_F(WindowTargetTest, GridAxesAndCornerTexts)
{
    drawing.ZoomAll(); // scale 96 units per m; world x 0..4 over 8..392, y 0..2 over 54..246
    CRecordingDevice dc(10.0);
    drawing.PrepareDC(&dc);

    // Grid of 1 m: world x from (0 - 8) / 96 -> xs = trunc(-0.08) = 0, to (400 - 8) / 96 = 4.08
    // -> xe = 4; y from (0 - 54) / 96 = -0.56 -> ys = trunc = 0, to (300 - 54) / 96 = 2.56 ->
    // ye = floor = 2. Vertical lines run from y = -1 (device -96 + 54) to 3 (3 * 96 + 54),
    // horizontal ones from x = -1 (-96 + 8) to 5 (5 * 96 + 8).
    drawing.DrawGrid(&dc, {400, 300}, 1.0);
    ASSERT_EQ(dc.Calls().size(), 5u + 3u);
    ASSERT_EQ(dc.Calls()[0].points.size(), 2u);
    ExpectNearPoint(dc.Calls()[0].points[0], {8, -42});
    ExpectNearPoint(dc.Calls()[0].points[1], {8, 342});
    ASSERT_EQ(dc.Calls()[5].points.size(), 2u);
    ExpectNearPoint(dc.Calls()[5].points[0], {-88, 54});
    ExpectNearPoint(dc.Calls()[5].points[1], {488, 54});
    EXPECT_EQ(dc.Calls()[0].pen, (StcVkPen{VkPenDot, 1, 0x7f7f7f}));
    dc.ClearCalls();
    drawing.DrawGrid(&dc, {400, 300}, 0.04); // 3.84 pixels apart
    EXPECT_TRUE(dc.Calls().empty());

    // The world origin lies at (8, 54); in the Y-Z plane y runs to the left edge, z down.
    drawing.DrawAxes(&dc, {400, 300}, 2, 17);
    ASSERT_EQ(dc.Calls().size(), 4u);
    EXPECT_EQ(dc.Calls()[0].points, (std::vector<StcVkDevicePoint>{{8, 54}, {0, 54}}));
    EXPECT_EQ(dc.Calls()[0].pen, (StcVkPen{VkPenDash, 5, 0xff0000}));
    EXPECT_EQ(dc.Calls()[1].text, "Y");
    EXPECT_EQ(dc.Calls()[1].align, VkAlignLeft | VkAlignBottom);
    EXPECT_EQ(dc.Calls()[1].font.height, 17);
    EXPECT_EQ(dc.Calls()[3].points, (std::vector<StcVkDevicePoint>{{8, 0}}));
    dc.ClearCalls();

    // Corner 2: upper right, 1.5 heights of 20 below the top edge.
    drawing.DrawCornerText(&dc, 2, 1.5, 0xff, 20, "Ansicht");
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].points, (std::vector<StcVkDevicePoint>{{400, 270}}));
    EXPECT_EQ(dc.Calls()[0].align, VkAlignRight | VkAlignTop);
    EXPECT_EQ(dc.Calls()[0].font, (StcVkFont{"Arial", 20, 0}));
    EXPECT_EQ(dc.Calls()[0].textColor, 0xffu);
    drawing.DrawCornerText(&dc, 4, 1.5, 0xff, 20, "none");
    EXPECT_EQ(dc.Calls().size(), 1u);
}
