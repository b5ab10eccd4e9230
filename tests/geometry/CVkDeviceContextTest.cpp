// Rendering a display list: the world-to-device mapping, the extents and the exact device calls
// of every element type, checked on the recording device.

#include "CVkDeviceContext.h"
#include "CVkKreisbogen.h"
#include "GeoTestSupport.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
using EKind = CRecordingDevice::EKind;

class CHighlightable : public CVkDeviceContext
{
public:
    void SetHighlighted(int group, int on) { m_groups[group].Highlighted = on; }
    void SetTargetKind(int kind) { m_targetKind = kind; }
};

// A list mapped with scale 100, zoom 1, offset 0 and a marker radius of 10.
class DeviceContextTest : public ::testing::Test
{
protected:
    DeviceContextTest()
    {
        list.SetFitScale(100.0);
        list.SetMarkerRadius(10);
    }

    void DrawAll()
    {
        CVkGeoElement e;
        for (int i = 0; list.GetElement(i, e); ++i)
            list.DrawElement(&dc, &e);
    }

    CHighlightable list;
    CRecordingDevice dc;
};

std::vector<StcVkDevicePoint> Pts(std::initializer_list<StcVkDevicePoint> points)
{
    return points;
}

} // namespace

TEST(CVkDeviceContextMapping, WorldAndDevicePoints)
{
    CVkDeviceContext list;
    list.SetFitScale(2.0);
    list.SetZoom(1.5);
    list.SetOffset(1.0, 1.0);
    // (2 - 1) * 1.5 * 2 = 3, (3 - 1) * 3 = 6; (1.3 - 1) * 3 = 0.9 and (0.7 - 1) * 3 = -0.9
    // truncate toward zero.
    EXPECT_EQ(list.WorldToDevice(CVkPunkt(2, 3, 7)), (StcVkDevicePoint{3, 6}));
    EXPECT_TRUE(Near(list.DeviceToWorld({3, 6}), CVkPunkt(2, 3, 0), 1e-12));
    EXPECT_EQ(list.WorldToDevice(CVkPunkt(1.3, 1, 0)).x, 0);
    EXPECT_EQ(list.WorldToDevice(CVkPunkt(0.7, 1, 0)).x, 0);
    // Far outside the device range the device point is clamped to it.
    EXPECT_EQ(list.WorldToDevice(CVkPunkt(1e12, 1, 0)).x, VkDeviceLimit);
}

TEST(ClampToDevice, KeepsEveryDoubleWithinTheDeviceRange)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        int expected;
    } cases[] = {
        {-2.7, -2}, // truncated toward zero
        {VkDeviceLimit + 0.9, VkDeviceLimit},
        {1e20, VkDeviceLimit},
        {-1e300, -VkDeviceLimit},
        {inf, VkDeviceLimit},
        {-inf, -VkDeviceLimit},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampToDevice(c.value), c.expected) << c.value;
}

TEST(CVkDeviceContextMapping, ResetViewAndExtents)
{
    CVkDeviceContext list;
    list.SetZoom(3.0);
    list.ResetView(nullptr, 0);
    EXPECT_EQ(list.GetXMin(), -10.0);
    EXPECT_EQ(list.GetYMax(), 10.0);
    EXPECT_EQ(list.GetZoom(), 1.0);
    EXPECT_EQ(list.GetFitScale(), 1.0);

    list.AddText(CVkPunkt(1, 1, 0), 1.0, 0.0, 0, "ab");
    double box[4];
    list.ComputeExtents(&box[0], &box[1], &box[2], &box[3], nullptr, 0, -1, -1);
    EXPECT_EQ(box[0], 1e12);
    EXPECT_EQ(box[2], -1e12);

    // Measured: "ab" at height 200 is 200 wide and 200 high on the recording device, so the
    // box of a text 1 high reaches 1 to the right and, aligned to the top, 1 below.
    CRecordingDevice dc;
    list.AddCircle(CVkPunkt(-3, 0, 0), 2.0);
    list.ResetView(&dc, 1);
    EXPECT_NEAR(list.GetXMin(), -5.0, 1e-9);
    EXPECT_NEAR(list.GetXMax(), 2.0, 1e-9);
    EXPECT_NEAR(list.GetYMin(), -2.0, 1e-9);
    EXPECT_NEAR(list.GetYMax(), 2.0, 1e-9);
}

TEST(CVkDeviceContextMapping, FitScaleToShowsTheExtentsWhole)
{
    const struct
    {
        CVkPunkt from, to;
        double width, height, scale;
    } cases[] = {
        {CVkPunkt(0, 0, 0), CVkPunkt(4, 2, 0), 100.0, 100.0, 25.0},
        {CVkPunkt(0, 0, 0), CVkPunkt(4, 2, 0), 100.0, 10.0, 5.0},
        // Without width the height alone decides; extents of no size count as a unit square.
        {CVkPunkt(1, 0, 0), CVkPunkt(1, 2, 0), 100.0, 100.0, 50.0},
        {CVkPunkt(2, 3, 0), CVkPunkt(2, 3, 0), 30.0, 40.0, 30.0},
        // An area without size keeps the scale.
        {CVkPunkt(0, 0, 0), CVkPunkt(4, 2, 0), 0.0, 100.0, 7.0},
        {CVkPunkt(0, 0, 0), CVkPunkt(4, 2, 0), -10.0, 100.0, 7.0},
        {CVkPunkt(2, 3, 0), CVkPunkt(2, 3, 0), 0.0, 0.0, 7.0},
    };
    for (const auto& c : cases) {
        CVkDeviceContext list;
        list.AddLine(c.from, c.to);
        list.ResetView(nullptr, 0);
        list.SetFitScale(7.0);
        list.FitScaleTo(c.width, c.height);
        EXPECT_EQ(list.GetFitScale(), c.scale) << c.width << " x " << c.height;
    }
}

TEST_F(DeviceContextTest, PointMarkerKeepsItsDeviceSizeAtEveryZoom)
{
    list.AddPoint(CVkPunkt(1, 2, 0));
    for (const double zoom : {1.0, 2.0}) {
        list.SetZoom(zoom);
        dc.ClearCalls();
        CVkGeoElement e;
        list.GetElement(0, e);
        list.DrawElement(&dc, &e);
        const int x = static_cast<int>(100 * zoom);
        const int y = static_cast<int>(200 * zoom);
        ASSERT_EQ(dc.Calls().size(), 1u);
        EXPECT_EQ(dc.Calls()[0].kind, EKind::Ellipse);
        EXPECT_EQ(dc.Calls()[0].points, Pts({{x - 10, y - 10}, {x + 10, y + 10}}));
        // The element learns the model point on the marker's rim: 10 device units to the right.
        EXPECT_TRUE(Near(e.P1, CVkPunkt(1 + 10 / (100 * zoom), 2, 0), 1e-12));
    }
}

// Elements reaching far beyond the device range (L = VkDeviceLimit, at scale 100): a line is cut
// where it leaves the range and keeps its direction, a circle keeps the side that lies within
// the range, and an element with NaN draws nothing.
TEST_F(DeviceContextTest, FarElementsAreCutToTheDeviceRange)
{
    constexpr int L = VkDeviceLimit;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    using StcExpectedCall = std::pair<EKind, std::vector<StcVkDevicePoint>>;
    const struct
    {
        const char* name;
        std::function<void(CVkAusgabe&)> record;
        std::vector<StcExpectedCall> calls;
    } cases[] = {
        // From the origin at a slope of 1/2: it leaves the range at x = L with y = L / 2.
        {"line from the origin outward",
         [](CVkAusgabe& g) { g.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(1e20, 5e19, 0)); },
         {{EKind::Line, Pts({{0, 0}, {L, L / 2}})}}},
        // Ends beyond opposite sides: the part across the range at y = 1 (100 device units).
        {"line across the range",
         [](CVkAusgabe& g) { g.AddLine(CVkPunkt(-1e300, 1, 0), CVkPunkt(1e300, 1, 0)); },
         {{EKind::Line, Pts({{-L, 100}, {L, 100}})}}},
        {"line wholly beyond one side",
         [](CVkAusgabe& g) { g.AddLine(CVkPunkt(1e20, 0, 0), CVkPunkt(2e20, 1, 0)); },
         {}},
        // About (1e20, 0) through the origin: from the clamped centre (L, 0) the radius is L, so
        // the left side stays at the origin and the right side (2 L) is clamped.
        {"circle about a far centre through the origin",
         [](CVkAusgabe& g) { g.AddArc(CVkPunkt(1e20, 0, 0), CVkPunkt(0, 0, 0), CVkPunkt(0, 0, 0)); },
         {{EKind::Ellipse, Pts({{0, -L}, {L, L}})}}},
        {"point at NaN", [](CVkAusgabe& g) { g.AddPoint(CVkPunkt(nan, 0, 0)); }, {}},
        {"line to NaN", [](CVkAusgabe& g) { g.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(nan, 1, 0)); }, {}},
        {"arc ending at NaN", [](CVkAusgabe& g) { g.AddArc(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0), CVkPunkt(0, nan, 0)); },
         {}},
        {"text of NaN height", [](CVkAusgabe& g) { g.AddText(CVkPunkt(0, 0, 0), nan, 0.0, 0, "a"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        c.record(list);
        dc.ClearCalls();
        DrawAll();
        std::vector<StcExpectedCall> calls;
        for (const CRecordingDevice::StcCall& call : dc.Calls())
            calls.emplace_back(call.kind, call.points);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(DeviceContextTest, HighlightedGroupsAreRed)
{
    list.SetColor(0xff00);
    list.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0)); // no group
    list.EnableGrouping(1);
    for (int g = 0; g < 2; ++g) {
        list.BeginGroup(1, g);
        list.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0));
        list.EndGroup();
    }
    for (const int on : {1, 0}) {
        list.SetHighlighted(0, on);
        dc.ClearCalls();
        DrawAll();
        ASSERT_EQ(dc.Calls().size(), 3u);
        EXPECT_EQ(dc.Calls()[0].pen.color, 0xff00u);
        EXPECT_EQ(dc.Calls()[1].pen.color, on ? VkHighlightColor : 0xff00u);
        EXPECT_EQ(dc.Calls()[2].pen.color, 0xff00u);
        EXPECT_EQ(dc.Calls()[1].points, Pts({{0, 0}, {100, 0}}));
    }
    // The device's pen is the previous one again after each call.
    EXPECT_EQ(dc.GetPen(), StcVkPen{});
}

TEST_F(DeviceContextTest, LineWithArrowFlagGetsAnArrowheadAtItsMiddle)
{
    list.SetPenStyle(VkPenDash | VkPenArrowFlag);
    list.SetPenWidth(3);
    list.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(1, 2, 0));
    DrawAll();
    ASSERT_EQ(dc.Calls().size(), 4u);
    EXPECT_EQ(dc.Calls()[0].pen, (StcVkPen{VkPenDash, 3, 0}));
    EXPECT_EQ(dc.Calls()[0].points, Pts({{0, 0}, {100, 200}}));
    // Tip (50, 100), radius 10, a = atan(2) = 63.435 degrees: corners at a, a + 150 and
    // a - 150 degrees: (4.47, 8.94) -> (54, 108); (-8.35, -5.51) -> (42, 95);
    // (0.60, -9.98) -> (50, 91), each truncated toward zero.
    const std::vector<StcVkDevicePoint> expected[3] = {Pts({{54, 108}, {42, 95}}), Pts({{42, 95}, {50, 91}}),
                                                       Pts({{50, 91}, {54, 108}})};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dc.Calls()[1 + i].points, expected[i]) << i;
        EXPECT_EQ(dc.Calls()[1 + i].pen, (StcVkPen{VkPenSolid, 1, 0}));
    }
}

TEST_F(DeviceContextTest, CirclesAndArcs)
{
    list.AddCircle(CVkPunkt(1, 1, 0), 0.5);
    list.AddArc(CVkPunkt(0, 0, 0), CVkPunkt(0.3, 0.4, 0), CVkPunkt(-0.5, 0, 0));
    for (const int kind : {VkTargetWindow, VkTargetRect}) {
        dc.ClearCalls();
        list.SetTargetKind(kind);
        DrawAll();
        ASSERT_EQ(dc.Calls().size(), 2u);
        EXPECT_EQ(dc.Calls()[0].kind, EKind::Ellipse);
        EXPECT_EQ(dc.Calls()[0].points, Pts({{50, 50}, {150, 150}}));
        // Radius |(30, 40)| = 50; start and end as recorded on every target.
        EXPECT_EQ(dc.Calls()[1].kind, EKind::Arc);
        EXPECT_EQ(dc.Calls()[1].points, Pts({{-50, -50}, {50, 50}, {30, 40}, {-50, 0}}));
    }
}

TEST_F(DeviceContextTest, TextsCarryHeightEscapementFaceAndAlignment)
{
    list.SetColor(0xff0000);
    list.AddText(CVkPunkt(1, 0.5, 0), 0.5, pi / 2.0, VkAlignCenter | VkAlignBottom, "Wand");
    list.AddSymbolText(CVkPunkt(0, 0, 0), 0.25, 0.0, 0, "s");
    list.SetTextFactor(2.0);
    dc.SetTextAlign(VkAlignRight);
    DrawAll();
    ASSERT_EQ(dc.Calls().size(), 2u);
    const CRecordingDevice::StcCall& text = dc.Calls()[0];
    EXPECT_EQ(text.kind, EKind::Text);
    EXPECT_EQ(text.text, "Wand");
    EXPECT_EQ(text.points, Pts({{100, 50}}));
    // 0.5 m x scale 100 x zoom 1 x text factor 2 = 100 units; pi/2 = 900 tenths of a degree.
    EXPECT_EQ(text.font, (StcVkFont{"Arial", 100, 900}));
    EXPECT_EQ(text.align, VkAlignCenter | VkAlignBottom);
    EXPECT_EQ(text.textColor, 0xff0000u);
    EXPECT_EQ(dc.Calls()[1].font, (StcVkFont{"tvfont", 50, 0}));
    // Afterwards the alignment is 0 and the font the previous one.
    EXPECT_EQ(dc.GetTextAlign(), 0);
    EXPECT_EQ(dc.GetFont(), StcVkFont{});
}

TEST_F(DeviceContextTest, SymbolsAreDrawnAsOutlines)
{
    list.AddSymbol(CVkPunkt(0, 0, 0), CVkPunkt(1.01, 0, 0), VkSymbolArrowhead, -1);
    list.AddSymbol(CVkPunkt(0, 0, 0), CVkPunkt(2, 0, 0), VkSymbolCircle, -1);
    list.AddSymbol(CVkPunkt(0, 0, 0), CVkPunkt(0, 0, 0), VkSymbolArrowhead, -1); // no axis
    DrawAll();
    ASSERT_EQ(dc.Calls().size(), 4u);
    // Arrowhead: tip (1.01, 0) and the base corners 1.01 x (-0.5, +-0.2887) = (-0.505, +-0.2916),
    // at scale 100 truncated toward zero.
    EXPECT_EQ(dc.Calls()[0].points, Pts({{101, 0}, {-50, 29}}));
    EXPECT_EQ(dc.Calls()[1].points, Pts({{-50, 29}, {-50, -29}}));
    EXPECT_EQ(dc.Calls()[2].points, Pts({{-50, -29}, {101, 0}}));
    // Circle about the axis' midpoint (1, 0) with half its length as radius.
    EXPECT_EQ(dc.Calls()[3].kind, EKind::Ellipse);
    EXPECT_EQ(dc.Calls()[3].points, Pts({{0, -100}, {200, 100}}));
}

TEST(CVkDeviceContextOutline, ArrowheadAndSquare)
{
    CVkDeviceContext list;
    CVkGeoElement e;
    e.Type = VkElementSymbol;
    e.Subtype = VkSymbolArrowhead;
    e.P1 = CVkPunkt(1, 0, 0);
    CVkGerade axis;
    std::vector<CVkPunkt> outline;
    ASSERT_EQ(list.GetSymbolOutline(e, axis, outline), 1);
    ASSERT_EQ(outline.size(), 3u);
    // Equilateral triangle about the origin with a corner at (1, 0): the other corners at
    // (-0.5, +-sqrt(3)/2), pulled to a third of the way in: +-sqrt(3)/6 = 0.288675.
    EXPECT_TRUE(Near(outline[0], CVkPunkt(1, 0, 0), 1e-4));
    EXPECT_TRUE(Near(outline[1], CVkPunkt(-0.5, 0.2887, 0), 1e-4));
    EXPECT_TRUE(Near(outline[2], CVkPunkt(-0.5, -0.2887, 0), 1e-4));

    e.Subtype = VkSymbolSquare;
    e.P1 = CVkPunkt(2, 0, 0);
    ASSERT_EQ(list.GetSymbolOutline(e, axis, outline), 1);
    const CVkPunkt square[4] = {{0, -1, 0}, {2, -1, 0}, {2, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(outline[i], square[i], 1e-12)) << i;
    e.Subtype = 9;
    EXPECT_EQ(list.GetSymbolOutline(e, axis, outline), 0);
}

TEST(CVkDeviceContextOutline, TextCornersFollowTheAlignment)
{
    // "ab" measures 200 x 200 at height 200 on the recording device, so a text 1 high is 1 wide.
    CVkDeviceContext list;
    CRecordingDevice dc;
    const struct
    {
        int alignment;
        double angle;
        CVkPunkt corners[4];
    } cases[] = {
        {0, 0.0, {{0, -1, 0}, {1, -1, 0}, {1, 0, 0}, {0, 0, 0}}},          // left, top: below
        {8, 0.0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},            // left, bottom: above
        {6, 0.0, {{-0.5, -1, 0}, {0.5, -1, 0}, {0.5, 0, 0}, {-0.5, 0, 0}}}, // centred, top
        {10, 0.0, {{-1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}}},         // right, bottom
        {8, pi / 2.0, {{0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}}},     // turned a quarter
    };
    for (const auto& c : cases) {
        list.Clear();
        list.AddText(CVkPunkt(2, 3, 0), 1.0, c.angle, c.alignment, "ab");
        CVkGeoElement e;
        list.GetElement(0, e);
        std::array<CVkPunkt, 4> corners;
        list.GetTextCorners(&dc, e, corners, VkTextFace);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(corners[i], c.corners[i] + CVkPunkt(2, 3, 0), 1e-12)) << c.alignment << " " << i;
    }
    EXPECT_EQ(dc.GetFont(), StcVkFont{}); // the measuring font is put back
}

TEST_F(DeviceContextTest, FramedTextWithoutKnownCornersDrawsNothing)
{
    list.AddFramedText(0, CVkPunkt(1, 1, 0), 1.0, 0.0, 0, "frame");
    DrawAll();
    EXPECT_TRUE(dc.Calls().empty());
    double box[4];
    list.ComputeExtents(&box[0], &box[1], &box[2], &box[3], &dc, 1, -1, -1);
    EXPECT_EQ(box[0], 1e12);
}

TEST_F(DeviceContextTest, StraightWallIsItsLineWithATickAtEveryPoint)
{
    const CVkPunkt points[] = {CVkPunkt(1, 0, 0), CVkPunkt(2, 0, 0)};
    list.AddStraightWall(0, points, CVkPunkt(0, 0, 0), CVkVektor(1, 0, 0), 0);
    DrawAll();
    // Thickness 0.5: the line from 1 - 0.25 to 2 + 0.25, ticks 0.5 long across it.
    ASSERT_EQ(dc.Calls().size(), 3u);
    EXPECT_EQ(dc.Calls()[0].points, Pts({{75, 0}, {225, 0}}));
    EXPECT_EQ(dc.Calls()[1].points, Pts({{100, -25}, {100, 25}}));
    EXPECT_EQ(dc.Calls()[2].points, Pts({{200, -25}, {200, 25}}));
}

TEST_F(DeviceContextTest, DrawListPutsHighlightedGroupsOnTop)
{
    list.EnableGrouping(1);
    for (int g = 0; g < 3; ++g) {
        list.BeginGroup(1, g);
        list.AddLine(CVkPunkt(0, g, 0), CVkPunkt(1, g, 0));
        list.EndGroup();
    }
    list.SetHighlighted(0, 1);
    list.DrawList(&dc);
    ASSERT_EQ(dc.Calls().size(), 3u);
    EXPECT_EQ(dc.Calls()[0].points[0].y, 100);
    EXPECT_EQ(dc.Calls()[1].points[0].y, 200);
    EXPECT_EQ(dc.Calls()[2].points[0].y, 0);
    EXPECT_EQ(dc.Calls()[2].pen.color, VkHighlightColor);
}

TEST_F(DeviceContextTest, CurvedWallAndArcPolylines)
{
    const CVkPunkt points[] = {CVkPunkt(0.5, 0.5, 0)};
    const CVkKreisbogen quarter(VkPlaneXY, 1.0, 0.0, pi / 2.0);
    list.AddCurvedWall(0, points, quarter, 0.0, 0);
    DrawAll();
    ASSERT_EQ(dc.Calls().size(), 3u);
    EXPECT_EQ(dc.Calls()[0].kind, EKind::Arc);
    EXPECT_EQ(dc.Calls()[0].points, Pts({{-100, -100}, {100, 100}, {100, 0}, {0, 100}}));
    // The point projects onto the arc at 45 degrees: (0.7071, 0.7071); the tick reaches half
    // the thickness (0.25) inward to 0.5303 and outward to 0.8839 on the diagonal.
    EXPECT_EQ(dc.Calls()[1].points, Pts({{70, 70}, {53, 53}}));
    EXPECT_EQ(dc.Calls()[2].points, Pts({{70, 70}, {88, 88}}));

    // A quarter arc with 4 pieces per turn is one piece from its start to its end.
    list.Clear();
    list.AddArcPolyline(quarter, 4);
    ASSERT_EQ(list.GetElementCount(), 1);
    CVkGeoElement piece;
    list.GetElement(0, piece);
    EXPECT_EQ(piece.Type, VkElementPolylinePiece);
    EXPECT_TRUE(Near(piece.P0, CVkPunkt(1, 0, 0), 1e-12));
    EXPECT_TRUE(Near(piece.P1, CVkPunkt(0, 1, 0), 1e-12));

    // The extents of an arc element follow its polyline: the quarter from (1, 0) to (0, 1).
    list.Clear();
    list.AddArc(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0), CVkPunkt(0, 1, 0));
    double box[4];
    list.ComputeExtents(&box[0], &box[1], &box[2], &box[3], nullptr, 0, -1, -1);
    EXPECT_NEAR(box[0], 0.0, 1e-12);
    EXPECT_NEAR(box[1], 0.0, 1e-12);
    EXPECT_NEAR(box[2], 1.0, 1e-12);
    EXPECT_NEAR(box[3], 1.0, 1e-12);
}
