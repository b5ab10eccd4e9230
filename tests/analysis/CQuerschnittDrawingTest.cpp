// Cross-section drawings read back from the display list: groups per input row, label and
// symbol positions of a two-point wall and of a calculated 4 x 2 box, member groups of a
// bundle, unit-stress and stress diagrams with their ordinates, and extruded walls.
// Positions are hand-derived in the plan (y to the right, z upward); tolerance 1e-9.

#include "CGeoDrawing.h"
#include "CQuerschnitt.h"
#include "DrawingTestSupport.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Tol = 1e-9;

void ExpectAt(const CVkPunkt& p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.x, x, Tol) << what;
    EXPECT_NEAR(p.y, y, Tol) << what;
}

class SectionDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const CVkMatrix plan = PlanWithHeight(0.0, 0.0);
        g.SetInputMatrix(&plan);
        g.SetCurrentBaseTextHeight(1.0);
    }

    // The 4 x 2 box of 0.2 thick walls, points (0,0), (4,0), (4,2), (0,2), calculated.
    static void Box(CSectionBuilder& s)
    {
        s.Ring({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 0.2);
        CRecordingMessages messages;
        ASSERT_TRUE(s.section.Calculate(nullptr));
    }

    // Texts of the list as (text, type, alignment, position).
    const CVkGeoElement* FindText(const std::vector<CVkGeoElement>& elements, const std::string& text, int type) const
    {
        for (const CVkGeoElement& e : elements)
            if (e.Type == type && TextOf(g, e) == text)
                return &e;
        return nullptr;
    }

    CGeoDrawing g;
    CRecordingMessages messages;
};

TEST_F(SectionDrawingTest, WallWithoutResultsHasRowGroupsArrowAndLabels)
{
    CQuerschnitt q;
    q.points = {CWandpunkt(1, 0.0, 0.0), CWandpunkt(2, 4.0, 0.0), CWandpunkt(3, 1.0, 1.0)};
    CWandachse axis;
    axis.start = 0;
    axis.end = 1;
    axis.t = 0.2;
    CWandachse bad = axis;
    bad.end = 7;      // no such point: no group
    CWandachse zero = axis;
    zero.start = zero.end = 2; // no length: no arrow
    q.axes = {axis, bad, zero};
    CWandoeffnung opening;
    opening.axis = 0;
    opening.a = 1.0;
    opening.b = 2.0;
    CWandoeffnung onBad = opening;
    onBad.axis = 1;
    q.openings = {opening, onBad};

    q.Draw(&g);

    const std::vector<StcGroupKey> expected = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    EXPECT_EQ(GroupKeys(g), expected);
    EXPECT_EQ(q.points[1].graphic, 1);
    EXPECT_EQ(q.axes[0].graphic, 3);
    EXPECT_EQ(q.axes[1].graphic, -1);
    EXPECT_EQ(q.axes[2].graphic, 4);
    EXPECT_EQ(q.openings[0].graphic, 5);
    EXPECT_EQ(q.openings[1].graphic, -1);

    // Point 2: its mark and its row number at the right bottom, base text height.
    const auto point = GroupElements(g, 1);
    ASSERT_EQ(point.size(), 2u);
    EXPECT_EQ(point[0].Type, VkElementPoint);
    ExpectAt(point[0].P0, 4.0, 0.0, "point");
    EXPECT_EQ(TextOf(g, point[1]), "2");
    EXPECT_EQ(point[1].Alignment, 10);
    EXPECT_NEAR(point[1].P1.y, 1.0, Tol);

    // Axis 1: solid black line, arrowhead from the middle (2, 0) 0.35 (text factor 2) toward
    // the end, label "1" at the middle, centred at the top, 0.7 high, horizontal.
    const auto wall = GroupElements(g, 3);
    ASSERT_EQ(wall.size(), 3u);
    EXPECT_EQ(wall[0].Type, VkElementLine);
    EXPECT_EQ(wall[0].PenStyle, 0);
    EXPECT_EQ(wall[0].Color, 0u);
    ExpectAt(wall[0].P0, 0.0, 0.0, "axis start");
    ExpectAt(wall[0].P1, 4.0, 0.0, "axis end");
    EXPECT_EQ(wall[1].Type, VkElementSymbol);
    EXPECT_EQ(wall[1].Subtype, VkSymbolArrowhead);
    ExpectAt(wall[1].P0, 2.0, 0.0, "arrow base");
    ExpectAt(wall[1].P1, 2.35, 0.0, "arrow tip");
    EXPECT_EQ(TextOf(g, wall[2]), "1");
    ExpectAt(wall[2].P0, 2.0, 0.0, "axis label");
    EXPECT_EQ(wall[2].Alignment, 6);
    EXPECT_NEAR(wall[2].P1.x, 0.0, Tol);
    EXPECT_NEAR(wall[2].P1.y, 0.7, Tol);

    // The axis without length: line and label, no arrowhead.
    const auto degenerate = GroupElements(g, 4);
    ASSERT_EQ(degenerate.size(), 2u);
    EXPECT_EQ(degenerate[0].Type, VkElementLine);
    EXPECT_EQ(TextOf(g, degenerate[1]), "3");

    // The opening a = 1, b = 2 on the 4 long axis: green from 0.25 to 0.75 of the axis.
    const auto hole = GroupElements(g, 5);
    ASSERT_EQ(hole.size(), 1u);
    EXPECT_EQ(hole[0].Color, 0xff00u);
    ExpectAt(hole[0].P0, 1.0, 0.0, "opening start");
    ExpectAt(hole[0].P1, 3.0, 0.0, "opening end");
}

TEST_F(SectionDrawingTest, CalculatedBoxShowsOutlinesCentresAndPrincipalAxes)
{
    // Arrowheads small enough to stay inside the wall outline, which then spans
    // -0.1 .. 4.1 by -0.1 .. 2.1: R = 4.2 / 2 = 2.1.
    g.Settings().TextFactor[2] = 0.01;
    g.Settings().TextFactor[6] = 0.01;
    for (const bool page : {false, true}) {
        SCOPED_TRACE(page ? "page" : "no page");
        CSectionBuilder s;
        Box(s);
        CQuerschnitt& q = s.section;
        // Doubly symmetric: no product moment, so the principal axes are y and z, and the
        // shear centre lies at the centroid (2, 1).
        ASSERT_NEAR(q.values.phi, 0.0, Tol);
        g.Clear();
        if (page)
            g.SetRectTarget(nullptr, VkOrigin, 10.0, 10.0);
        q.Draw(&g);

        std::vector<StcGroupKey> expected;
        for (int i = 0; i < 4; ++i)
            expected.push_back({0, i, 0});
        for (int k = 0; k < 4; ++k)
            expected.push_back({1, k, 0});
        expected.push_back({3, 0, 0});
        EXPECT_EQ(GroupKeys(g), expected);

        // Axis 1 from (0,0) to (4,0): dash-dotted centre line; joined at both ends, so only
        // the two solid sides at z = -0.1 and z = +0.1.
        const auto wall = GroupElements(g, 4);
        EXPECT_EQ(wall[0].PenStyle, 3);
        std::vector<double> sides;
        for (std::size_t i = 3; i < wall.size(); ++i) {
            EXPECT_EQ(wall[i].PenStyle, 0);
            EXPECT_NEAR(wall[i].P0.y, wall[i].P1.y, Tol);
            sides.push_back(wall[i].P0.y);
        }
        std::sort(sides.begin(), sides.end());
        ASSERT_EQ(sides.size(), 2u);
        EXPECT_NEAR(sides[0], -0.1, Tol);
        EXPECT_NEAR(sides[1], 0.1, Tol);

        const auto centres = GroupElements(g, 8);
        for (const CVkGeoElement& e : centres)
            EXPECT_EQ(e.Color, 0xff0000u);
        // Principal axes: symbol-font labels at S + (R, 0) and S + (0, R).
        const CVkGeoElement* y = FindText(centres, "y", VkElementSymbolText);
        const CVkGeoElement* z = FindText(centres, "z", VkElementSymbolText);
        ASSERT_TRUE(y && z);
        ExpectAt(y->P0, 4.1, 1.0, "principal y");
        EXPECT_EQ(y->Alignment, 10);
        ExpectAt(z->P0, 2.0, 3.1, "principal z");
        EXPECT_EQ(z->Alignment, 0);
        const CVkGeoElement* S = FindText(centres, "S", VkElementText);
        const CVkGeoElement* M = FindText(centres, "M", VkElementText);
        ASSERT_TRUE(S && M);
        ExpectAt(S->P0, 2.0, 1.0, "centroid");
        EXPECT_EQ(S->Alignment, 10);
        ExpectAt(M->P0, 2.0, 1.0, "shear centre");
        EXPECT_EQ(M->Alignment, 0);

        // The coordinate axes at the origin only on a page: "y" at (R, 0), "z" at (0, R).
        const CVkGeoElement* origin = FindText(centres, "0", VkElementText);
        const CVkGeoElement* axisY = FindText(centres, "y", VkElementText);
        const CVkGeoElement* axisZ = FindText(centres, "z", VkElementText);
        EXPECT_EQ(origin != nullptr, page);
        if (page) {
            ASSERT_TRUE(axisY && axisZ);
            ExpectAt(axisY->P0, 2.1, 0.0, "axis y");
            ExpectAt(axisZ->P0, 0.0, 2.1, "axis z");
            EXPECT_EQ(origin->Alignment, 8);
        } else {
            EXPECT_FALSE(axisY || axisZ);
        }
    }
}

TEST_F(SectionDrawingTest, BundleMembersEachMakeOneGroup)
{
    // Members 0 and 2 (the middle entry skipped): one wall each, an opening on the second.
    CQuerschnitt q;
    q.points = {CWandpunkt(0, 0.0, 0.0), CWandpunkt(0, 2.0, 0.0), CWandpunkt(2, 0.0, 3.0), CWandpunkt(2, 2.0, 3.0)};
    CWandachse a;
    a.t = 0.2;
    a.start = 0;
    a.end = 1;
    CWandachse b = a;
    b.start = 2;
    b.end = 3;
    q.axes = {a, b};
    CWandoeffnung o;
    o.axis = 1;
    o.a = 0.5;
    o.b = 1.0;
    q.openings = {o};

    q.DrawByMember(&g);

    const std::vector<StcGroupKey> expected = {{4, 0, 0}, {4, 2, 0}};
    EXPECT_EQ(GroupKeys(g), expected);
    EXPECT_EQ(q.points[0].graphic, 0);
    EXPECT_EQ(q.points[1].graphic, 0);
    EXPECT_EQ(q.axes[0].graphic, 0);
    EXPECT_EQ(q.points[2].graphic, 1);
    EXPECT_EQ(q.points[3].graphic, 1);
    EXPECT_EQ(q.axes[1].graphic, 1);
    EXPECT_EQ(q.openings[0].graphic, 1);

    // Second group: the axis at z = 3, the green opening from y = 0.5 to 1.5, then the points
    // labelled with their row numbers 3 and 4.
    const auto second = GroupElements(g, 1);
    ASSERT_EQ(second.size(), 8u);
    ExpectAt(second[0].P0, 0.0, 3.0, "axis");
    EXPECT_EQ(second[3].Color, 0xff00u);
    ExpectAt(second[3].P0, 0.5, 3.0, "opening start");
    ExpectAt(second[3].P1, 1.5, 3.0, "opening end");
    EXPECT_EQ(TextOf(g, second[5]), "3");
    EXPECT_EQ(TextOf(g, second[7]), "4");
    EXPECT_EQ(second[7].Color, 0u);
}

// A row that the next drawing leaves out names no group, neither its old one nor the group
// that now has that index.
TEST_F(SectionDrawingTest, ARowLeftOutOfTheNextDrawingForgetsItsGroup)
{
    CSectionBuilder s;
    s.Wall(0.0, 0.0, 4.0, 0.0, 0.2);
    s.Opening(0, 1.0, 1.0, 0.2);
    s.Point(0.0, 2.0);
    CQuerschnitt& q = s.section;
    for (const bool byMember : {false, true}) {
        SCOPED_TRACE(byMember ? "members" : "rows");
        q.axes[0].end = 1;
        byMember ? q.DrawByMember(&g) : q.Draw(&g);
        g.Clear();
        ASSERT_GE(q.axes[0].graphic, 0);
        ASSERT_GE(q.openings[0].graphic, 0);

        q.axes[0].end = 7; // no such point
        byMember ? q.DrawByMember(&g) : q.Draw(&g);
        g.Clear();
        EXPECT_EQ(q.axes[0].graphic, -1);
        EXPECT_EQ(q.openings[0].graphic, -1);
        EXPECT_GE(q.points[2].graphic, 0);
    }
}

// Grey ordinates of a diagram: lines whose start lies on the box's walls and which run
// along x, drawn with (x, y, z) -> (y + 0.5 x, z + 0.25 x).
struct StcOrdinate
{
    double y, z, length;
};

std::vector<StcOrdinate> Ordinates(const CVkAusgabe& list)
{
    std::vector<StcOrdinate> out;
    for (const CVkGeoElement& e : AllElements(list)) {
        if (e.Type != VkElementLine || e.Color != 0x7f7f7fu)
            continue;
        const double dx = e.P1.x - e.P0.x, dy = e.P1.y - e.P0.y;
        const bool onWall = std::abs(e.P0.y) < Tol || std::abs(e.P0.y - 2) < Tol || std::abs(e.P0.x) < Tol ||
                            std::abs(e.P0.x - 4) < Tol;
        if (onWall && std::abs(dx - 2 * dy) < Tol && std::abs(dx) > Tol)
            out.push_back({e.P0.x, e.P0.y, dx / 0.5});
    }
    std::sort(out.begin(), out.end(), [](const StcOrdinate& a, const StcOrdinate& b) {
        return a.y != b.y ? a.y < b.y : a.z < b.z;
    });
    return out;
}

TEST_F(SectionDrawingTest, UnitStressOrdinatesStepAlongEveryWall)
{
    CSectionBuilder s;
    Box(s);
    const CQuerschnitt& q = s.section;
    ASSERT_NEAR(q.shortestAxis, 2.0, Tol);
    const CVkMatrix oblique = PlanWithHeight(0.5, 0.25);
    g.SetInputMatrix(&oblique);

    // Division count, step (shortest axis 2 / count, clamped to 2 .. 999).
    const struct
    {
        int division;
        double step;
    } cases[] = {{8, 0.25}, {2, 1.0}, {-3, 1.0}, {0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.division);
        g.Clear();
        g.Settings().WallDivision[0] = c.division;
        q.DrawUnitStresses(&g, 0, 3.0);
        // Nx: 1 / A everywhere, A = 12 x 0.2 = 2.4; ordinates 3 / 2.4 = 1.25 long.
        std::vector<StcOrdinate> expected;
        auto walk = [&](double y0, double z0, double y1, double z1) {
            const double length = std::hypot(y1 - y0, z1 - z0);
            for (double d = 0.0; d <= length + Tol; d += c.step)
                expected.push_back({y0 + (y1 - y0) * d / length, z0 + (z1 - z0) * d / length, 1.25});
        };
        walk(0, 0, 4, 0);
        walk(4, 0, 4, 2);
        walk(4, 2, 0, 2);
        walk(0, 2, 0, 0);
        std::sort(expected.begin(), expected.end(), [](const StcOrdinate& a, const StcOrdinate& b) {
            return a.y != b.y ? a.y < b.y : a.z < b.z;
        });
        const std::vector<StcOrdinate> got = Ordinates(g);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].y, expected[i].y, Tol) << i;
            EXPECT_NEAR(got[i].z, expected[i].z, Tol) << i;
            EXPECT_NEAR(got[i].length, 1.25, Tol) << i;
        }
        // Both ends of each of the four walls carry the unscaled value, a fifth as high as
        // the base text.
        int labels = 0;
        for (const CVkGeoElement& e : AllElements(g)) {
            if (e.Type != VkElementText)
                continue;
            ++labels;
            EXPECT_EQ(TextOf(g, e), "0.4167");
            EXPECT_NEAR(e.P1.y, 0.2, Tol);
        }
        EXPECT_EQ(labels, 8);
        EXPECT_EQ(g.GetGroupCount(), 0);
    }
    g.Clear();
    q.DrawUnitStresses(&g, 8, 3.0);
    q.DrawUnitStresses(&g, -1, 3.0);
    EXPECT_EQ(g.GetElementCount(), 0);
}

TEST_F(SectionDrawingTest, StressPictureLeavesOutExtremesWithoutValue)
{
    CSectionBuilder s;
    Box(s);
    const CQuerschnitt& q = s.section;
    const CVkMatrix oblique = PlanWithHeight(0.5, 0.25);
    g.SetInputMatrix(&oblique);
    g.Settings().WallDivision[1] = 2;
    const double Nx[1] = {24.0};
    const double forces[8] = {};
    StcSpannungExtremwert ext[6];
    // Only the maximum normal stress is known: 24 / 2.4 = 10 on the element's middle.
    ext[1].part = 0;
    ext[1].element = 0;
    ext[1].s = 0.5;
    ext[1].value = 10.0;

    q.DrawStresses(&g, 0, Nx, forces, ext, 0.1);

    int red = 0, blue = 0, labels = 0;
    for (const CVkGeoElement& e : AllElements(g)) {
        if (e.Type == VkElementText) {
            ++labels;
            EXPECT_EQ(TextOf(g, e), "10.00");
        }
        red += e.Color == 0xffu ? 1 : 0;
        if (e.Color == 0xff0000u) {
            ++blue;
            // From a wall's middle, 10 x 0.1 = 1 along x.
            EXPECT_NEAR(e.P1.x - e.P0.x, 0.5, Tol);
            EXPECT_NEAR(e.P1.y - e.P0.y, 0.25, Tol);
            const bool middle = (std::abs(e.P0.x - 2) < Tol && (std::abs(e.P0.y) < Tol || std::abs(e.P0.y - 2) < Tol)) ||
                                (std::abs(e.P0.y - 1) < Tol && (std::abs(e.P0.x) < Tol || std::abs(e.P0.x - 4) < Tol));
            EXPECT_TRUE(middle) << e.P0.x << ", " << e.P0.y;
        }
    }
    EXPECT_EQ(labels, 8);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(blue, 1);
    for (const StcOrdinate& o : Ordinates(g))
        EXPECT_NEAR(o.length, 1.0, Tol);

    g.Clear();
    q.DrawStresses(&g, 2, Nx, forces, ext, 0.1);
    EXPECT_EQ(g.GetElementCount(), 0);
}

TEST_F(SectionDrawingTest, ExtrudedWallsGrowTheBox)
{
    CQuerschnitt empty;
    CVkPunkt min(1, 1, 1), max(2, 2, 2);
    empty.DrawExtruded(&g, 0.0, 3.0, min, max);
    EXPECT_EQ(g.GetElementCount(), 0);
    EXPECT_FALSE(min != CVkPunkt(1, 1, 1));
    EXPECT_FALSE(max != CVkPunkt(2, 2, 2));

    CQuerschnitt q;
    q.points = {CWandpunkt(1, -1.0, 0.5), CWandpunkt(2, 3.0, 0.5)};
    CWandachse a;
    a.start = 0;
    a.end = 1;
    q.axes = {a};
    const CVkMatrix identity;
    g.SetInputMatrix(&identity); // x (height) to the right, y upward
    q.DrawExtruded(&g, 2.0, 3.0, min, max);
    // Bottom edge at x = 2, top edge at x = 5, dashed grey verticals at y = -1 and 3.
    const auto e = AllElements(g);
    ASSERT_EQ(e.size(), 4u);
    ExpectAt(e[0].P0, 2.0, -1.0, "bottom");
    ExpectAt(e[0].P1, 2.0, 3.0, "bottom");
    ExpectAt(e[1].P0, 5.0, -1.0, "top");
    EXPECT_EQ(e[1].Color, 0u);
    EXPECT_EQ(e[2].Color, 0x7f7f7fu);
    EXPECT_EQ(e[2].PenStyle, 1);
    ExpectAt(e[3].P0, 2.0, 3.0, "vertical");
    ExpectAt(e[3].P1, 5.0, 3.0, "vertical");
    EXPECT_FALSE(min != CVkPunkt(1, -1, 0.5));
    EXPECT_FALSE(max != CVkPunkt(5, 3, 2));
}

} // namespace
