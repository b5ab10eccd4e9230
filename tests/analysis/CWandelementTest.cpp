// Partial cross-sections and wall elements: numbering, points broken at openings, outlines
// mitred at the nodes, junction corrections, locating positions and turning.

#include "CQuerschnitt.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Gap(const CEinheitsverschiebung& a, const CEinheitsverschiebung& b) { return std::hypot(b.y - a.y, b.z - a.z); }

void ExpectPoint(const CVkPunkt& p, double y, double z)
{
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(WallElements, SeparateWallsFormPartsNumberedByTheirLowestPoint)
{
    CSectionBuilder s;
    s.Point(9, 9);     // point 0, reached only by the second wall
    s.Wall(0, 0, 4, 0, 0.2);
    s.Wall(9, 9, 9, 5, 0.2);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    ASSERT_EQ(s.section.parts.size(), 2u);
    EXPECT_EQ(s.section.GetPartOfAxis(1), 0);
    EXPECT_EQ(s.section.GetPartOfAxis(0), 1);
}

TEST(WallElements, OpeningsBreakTheWallInOrderOfTheirDistance)
{
    CSectionBuilder s;
    const int axis = s.Wall(0, 0, 8, 0, 0.3);
    s.Opening(axis, 5, 1, 0.1); // typed first, lies second
    s.Opening(axis, 1, 2, 0.2);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    const CWandelement& e = *s.section.GetWallElement(0);
    ASSERT_EQ(e.points.size(), 6u);
    const double place[] = {0, 1, 3, 5, 6, 8};
    const double t[] = {0.3, 0.3, 0.2, 0.3, 0.1, 0.3}; // a point ending an opening carries ti
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(Gap(e.points[0], e.points[k]), place[k], 1e-12) << k;
        EXPECT_EQ(e.points[k].t, t[k]) << k;
    }
    EXPECT_DOUBLE_EQ(e.L, 8.0);
    EXPECT_DOUBLE_EQ(s.section.values.A, 5 * 0.3);
    EXPECT_DOUBLE_EQ(s.section.shortestAxis, 8.0);

    double local = 0.0;
    EXPECT_EQ(e.LocateSegment(0.0, local), 0);
    EXPECT_EQ(local, 0.0);
    EXPECT_EQ(e.LocateSegment(1.0, local), 4);
    EXPECT_NEAR(local, 1.0, 1e-12);
    EXPECT_EQ(e.LocateSegment(2.0 / 8, local), 2) << "inside an opening: the next segment";
    EXPECT_NEAR(local, -0.5, 1e-12);
}

// Outline corners and corrections, from the walls' centre lines offset by t/2.
TEST(WallElements, SingleWallKeepsTheRectangleOfItsAxis)
{
    CSectionBuilder s;
    s.Wall(0, 0, 4, 0, 0.2);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    const CWandelement& e = *s.section.GetWallElement(0);
    ExpectPoint(e.outline[0], 0, 0.1); // side A lies left of the direction
    ExpectPoint(e.outline[1], 4, 0.1);
    ExpectPoint(e.outline[2], 0, -0.1);
    ExpectPoint(e.outline[3], 4, -0.1);
    EXPECT_EQ(e.joined[0] + e.joined[1], 0);
    EXPECT_EQ(e.corr[0] + e.corr[1], 0.0);
}

TEST(WallElements, CornerOfAnLIsMitredWithoutCorrection)
{
    CSectionBuilder s;
    s.Wall(0, 0, 4, 0, 0.2);
    s.Wall(4, 0, 4, 3, 0.2);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    const CWandelement& a = *s.section.GetWallElement(0);
    const CWandelement& b = *s.section.GetWallElement(1);
    ExpectPoint(a.outline[1], 3.9, 0.1); // inner corner
    ExpectPoint(a.outline[3], 4.1, -0.1); // outer corner
    ExpectPoint(b.outline[0], 3.9, 0.1);
    ExpectPoint(b.outline[2], 4.1, -0.1);
    EXPECT_EQ(a.joined[1], 1);
    EXPECT_EQ(b.joined[0], 1);
    EXPECT_EQ(a.joined[0] + b.joined[1], 0);
    EXPECT_DOUBLE_EQ(s.section.values.An, s.section.values.A);
}

// The junction polygon of a T of equal walls is a triangle of area t^2/2, of a cross a
// square t^2; it is booked on the wall with the smallest direction angle at the node.
TEST(WallElements, JunctionsBookTheirOverlap)
{
    const double t = 0.2;
    CSectionBuilder tee;
    tee.Wall(-2, 0, 0, 0, t);
    tee.Wall(0, 0, 2, 0, t); // direction angle 0 at the node
    tee.Wall(0, 0, 0, -3, t);
    CRecordingMessages messages;
    ASSERT_TRUE(tee.section.Calculate(nullptr));
    EXPECT_NEAR(tee.section.GetWallElement(1)->corr[0], -t * t / 2, 1e-12);
    EXPECT_EQ(tee.section.GetWallElement(0)->corr[1], 0.0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(tee.section.GetWallElement(k)->joined[k == 0 ? 1 : 0], 1);

    CSectionBuilder cross;
    cross.Wall(0, 0, -2, 0, t);
    cross.Wall(0, 0, 0, 2, t);
    cross.Wall(0, 0, 2, 0, t); // direction angle 0
    cross.Wall(0, 0, 0, -2, t);
    ASSERT_TRUE(cross.section.Calculate(nullptr));
    EXPECT_NEAR(cross.section.GetWallElement(2)->corr[0], -t * t, 1e-12);
    EXPECT_NEAR(cross.section.values.An, cross.section.values.A - t * t, 1e-12);
}

// A fan of walls t = 0.2 to (3, 0), (2, 2) and (0, 3): the outline keeps its outer mitre at
// (-0.1, -0.1), where the faces across the gap of 270 degrees cross behind the node, while
// the junction polygon takes the first wall's own corner (0, -0.1) there. Its other corners
// are the crossings (0.1 + 0.1 sqrt 2, 0.1) and (0.1, 0.1 + 0.1 sqrt 2): area 0.01 + 0.015 sqrt 2.
TEST(WallElements, FanKeepsItsOuterMitreButBooksOnlyTheOverlap)
{
    CSectionBuilder fan;
    fan.Wall(0, 0, 3, 0, 0.2);
    fan.Wall(0, 0, 2, 2, 0.2);
    fan.Wall(0, 0, 0, 3, 0.2);
    CRecordingMessages messages;
    ASSERT_TRUE(fan.section.Calculate(nullptr));
    const CWandelement& first = *fan.section.GetWallElement(0);
    const CWandelement& last = *fan.section.GetWallElement(2);
    ExpectPoint(first.outline[CWandelement::BCornerStart], -0.1, -0.1);
    ExpectPoint(last.outline[CWandelement::ACornerStart], -0.1, -0.1);
    ExpectPoint(first.outline[CWandelement::ACornerStart], 0.1 + 0.1 * std::sqrt(2.0), 0.1);
    EXPECT_NEAR(first.corr[0], -(0.01 + 0.015 * std::sqrt(2.0)), 1e-12);
}

TEST(WallElements, SolvedElementsRunAlongTheirAxesAgain)
{
    CSectionBuilder s;
    s.Ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0.2);
    s.Wall(4, 3, 7, 3, 0.2);
    s.Wall(7, 3, 7, 6, 0.2);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    for (int k = 0; k < static_cast<int>(s.section.axes.size()); ++k) {
        const CWandelement& e = *s.section.GetWallElement(k);
        EXPECT_EQ(e.axis, k);
        EXPECT_EQ(e.nodeI, s.section.axes[k].start);
        EXPECT_EQ(e.reversed, 0);
        EXPECT_EQ(e.used, k < 4 ? 1 : 0);
    }
    EXPECT_EQ(s.section.values.closed, 4);
    EXPECT_EQ(s.section.values.open, 2);
    EXPECT_EQ(s.section.values.cells, 1);
    // The free end of the open arm has no first moments left.
    const CEinheitsverschiebung& end = s.section.GetWallElement(5)->points.back();
    EXPECT_NEAR(end.Sy, 0.0, 1e-12);
    EXPECT_NEAR(end.Sz, 0.0, 1e-12);
    EXPECT_NEAR(end.Sw, 0.0, 1e-12);
}

// A T shifted to (1, 2), walked from (-1, 2): about the origin w = -2 (y + 1) on the flange
// (z = 2) and w = z - 6 on the web (y = 1), whose mean over A = 7t is (-16 - 16.5) / 7.
TEST(WallElements, MeanWarpingOrdinateCountsFromTheStartOfTheWalk)
{
    CSectionBuilder s(1, 2);
    s.Wall(-2, 0, 0, 0, 0.25);
    s.Wall(0, 0, 2, 0, 0.25);
    s.Wall(0, 0, 0, -3, 0.25);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    EXPECT_NEAR(s.section.parts[0]->values.wm, -32.5 / 7, 1e-12);
    EXPECT_EQ(s.section.values.wm, 0.0);
    for (int k = 0; k < 3; ++k) {
        const CWandelement& e = *s.section.GetWallElement(k);
        const CEinheitsverschiebung& free = k == 0 ? e.points.front() : e.points.back();
        EXPECT_NEAR(free.Sw, 0.0, 1e-12) << "first moments vanish at the free ends";
        EXPECT_NEAR(free.Sy, 0.0, 1e-12);
    }
}

TEST(WallElements, TurningTwiceRestoresEveryField)
{
    CSectionBuilder s;
    const int axis = s.Wall(0, 0, 8, 0, 0.3);
    s.Opening(axis, 2, 1, 0.1);
    s.Wall(8, 0, 8, 4, 0.3);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    const CWandelement original = *s.section.GetWallElement(0);
    CWandelement e = original;
    e.Reverse();
    EXPECT_EQ(e.nodeI, original.nodeJ);
    EXPECT_EQ(e.points[1].t, original.points.back().t);
    EXPECT_EQ(e.points[2].t, 0.1) << "the opening keeps its ideal thickness on its far point";
    e.Reverse();
    EXPECT_EQ(e.nodeI, original.nodeI);
    EXPECT_EQ(e.joined[1], original.joined[1]);
    EXPECT_EQ(e.corr[1], original.corr[1]);
    EXPECT_EQ(e.reversed, 0);
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(e.outline[c] == original.outline[c]);
    ASSERT_EQ(e.points.size(), original.points.size());
    for (std::size_t k = 0; k < e.points.size(); ++k) {
        EXPECT_EQ(e.points[k].t, original.points[k].t);
        EXPECT_EQ(e.points[k].y, original.points[k].y);
        EXPECT_EQ(e.points[k].Sz, original.points[k].Sz);
    }
}

} // namespace
