/*
 * Checks a straight line in space held as a base point and a direction, which serves both as an
 * unbounded line and as the segment from parameter 0 to 1. Parameters are fractions of the
 * direction's length, and this scale runs through the tests for points, crossings, feet, offsets
 * and extensions. Several calls take a switch that limits the answer to the segment; without it,
 * parameters outside 0 to 1 are valid results. Most operations return 1 or 0 and deliver their
 * value through an output argument.
 */
#include "CVkEbene.h"
#include "GeoTestSupport.h"

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(CVkGerade, ConstructionLengthAndPoints)
{
    const CVkGerade line(CVkPunkt(0, 0, 0), CVkPunkt(2, 0, 0));
    EXPECT_EQ(line.GetTypeId(), 5);
    EXPECT_DOUBLE_EQ(line.GetLength(), 2.0);
    EXPECT_EQ(line.PointAt(0.5), CVkPunkt(1, 0, 0));
    EXPECT_FALSE(line.IsDegenerate());
    // The two ends are about 1e-6 apart, and a length that small counts as zero.
    EXPECT_TRUE(CVkGerade(CVkPunkt(1, 1, 1), CVkPunkt(1, 1, 1.000001)).IsDegenerate());
    // Vectors give base and direction, points give start and end.
    const CVkGerade fromVectors(CVkVektor(1, 1, 0), CVkVektor(1, 1, 0));
    // The second vector is a direction, so t = 1 gives (1,1,0) + (1,1,0). Read as an end point it
    // would have made a line of no length.
    EXPECT_EQ(fromVectors.PointAt(1.0), CVkPunkt(2, 2, 0));
    const CVkGerade reversed = line.GetReversed();
    // Reversing moves the base to the old end and negates the direction, so the same segment is
    // covered from the other side.
    EXPECT_EQ(reversed.base, CVkPunkt(2, 0, 0));
    EXPECT_EQ(reversed.direction, CVkPunkt(-2, 0, 0));
}

TEST(CVkGerade, ParameterOfPointsAtTheSegmentLimit)
{
    const CVkGerade line(CVkPunkt(0, 0, 0), CVkPunkt(2, 0, 0));
    struct Case { CVkPunkt p; int segment; int result; double t; };
    // The slack is 1e-6 in the parameter, not in length. On this line of length 2, a point 2e-6
    // before the start is t = -1e-6 and still accepted, while 1e-5 past the end is t = 1.000005
    // and refused unless the segment switch is off.
    const Case cases[] = {
        {{2.000001, 0, 0}, 1, 1, 1.0000005}, // t = x / 2
        {{2.00001, 0, 0}, 1, 0, 1.000005},
        {{2.00001, 0, 0}, 0, 1, 1.000005},
        {{-0.000002, 0, 0}, 1, 1, -0.000001}, // exactly at -1e-6
        {{-0.000004, 0, 0}, 1, 0, -0.000002},
    };
    for (const Case& c : cases) {
        double t = 99.0;
        EXPECT_EQ(line.GetParameter(c.p, &t, c.segment), c.result) << c.p.x;
        // The parameter is checked for refused points too: it is delivered even when the segment
        // limit turns the result to 0.
        EXPECT_NEAR(t, c.t, 1e-12);
    }
    double t = 99.0;
    // Dropping the segment limit does not drop the test for lying on the line: 0.1 beside it still
    // fails.
    EXPECT_EQ(line.GetParameter(CVkPunkt(1, 0.1, 0), &t, 0), 0);
}

TEST(CVkGerade, Intersections)
{
    const CVkGerade a(CVkPunkt(0, 0, 0), CVkPunkt(2, 0, 0));
    const CVkGerade b(CVkPunkt(1, -1, 0), CVkPunkt(1, 1, 0));
    CVkPunkt x;
    double t = 0.0;
    EXPECT_EQ(a.Intersect(b, x), 1);
    EXPECT_EQ(x, CVkPunkt(1, 0, 0));
    // The parameter belongs to the line the method is called on, not to the argument. Both calls
    // give 0.5 here because the lines halve each other.
    EXPECT_EQ(a.IntersectParameter(b, &t), 1);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_EQ(b.IntersectParameter(a, &t), 1);
    EXPECT_DOUBLE_EQ(t, 0.5);

    // Lines in space along different components: (1,2,3)+t(1,1,1) meets (0,0,0)+s(0,0,1)?
    // No: x = 0 needs t = -1, then y = 1. They meet (3,4,3)+s(0,0,1) at t = 2: (3,4,5).
    const CVkGerade diagonal(CVkVektor(1, 2, 3), CVkVektor(1, 1, 1));
    EXPECT_EQ(diagonal.Intersect(CVkGerade(CVkVektor(0, 0, 0), CVkVektor(0, 0, 1)), x), 0);
    EXPECT_EQ(diagonal.Intersect(CVkGerade(CVkVektor(3, 4, 3), CVkVektor(0, 0, 1)), x), 1);
    EXPECT_EQ(x, CVkPunkt(3, 4, 5));

    const CVkGerade skewA(CVkVektor(0, 0, 0), CVkVektor(1, 0, 0));
    const CVkGerade skewB(CVkVektor(0, 1, 1), CVkVektor(0, 0, 1));
    EXPECT_EQ(skewA.Intersect(skewB, x), 0);
    double d = 0.0;
    EXPECT_EQ(skewA.Distance(skewB, &d), 1);
    // (d x e).(a - b) / |d x e| = (0,-1,0).(0,-1,-1) / 1 = 1.
    EXPECT_DOUBLE_EQ(d, 1.0);

    // For parallel lines the cross product of the directions is zero, so the formula for skew
    // lines cannot be used. There is no crossing, yet the distance must still come out, here the
    // gap of 3 in y.
    const CVkGerade parallel(CVkVektor(0, 3, 0), CVkVektor(5, 0, 0));
    EXPECT_EQ(skewA.IntersectParameter(parallel, &t), 0);
    EXPECT_EQ(skewA.Distance(parallel, &d), 1);
    EXPECT_DOUBLE_EQ(d, 3.0);
    EXPECT_EQ(skewA.Intersect(CVkGerade(), x), 0) << "a degenerate line meets nothing";
}

TEST(CVkGerade, FeetAndDistancesOfPoints)
{
    const CVkGerade line(CVkPunkt(0, 0, 0), CVkPunkt(2, 0, 0));
    struct Case { CVkPunkt p; double t; double distance; int end; };
    // The foot is not held to the segment, so t may reach 3. For the nearer end the split is at t
    // = 0.5, and a tie goes to the end (1), not the start (0).
    const Case cases[] = {
        {{1, 5, 0}, 0.5, 5.0, 1},
        {{1, 0, 0}, 0.5, 0.0, 1},
        {{0.6, 0, -4}, 0.3, 4.0, 0},
        {{6, 3, 4}, 3.0, 5.0, 1}, // foot (6,0,0) beyond the end, 3-4-5
    };
    for (const Case& c : cases) {
        double t = -9.0, distance = -9.0;
        EXPECT_EQ(line.FootOfPerpendicular(c.p, &t, &distance), 1);
        EXPECT_NEAR(t, c.t, 1e-12);
        EXPECT_NEAR(distance, c.distance, 1e-12);
        CVkPunkt foot;
        EXPECT_EQ(line.GetFootPoint(c.p, foot), 1);
        // The direction is (2,0,0) from the origin, so the foot's x is twice the parameter.
        EXPECT_EQ(foot, CVkPunkt(2 * c.t, 0, 0));
        int end = -1;
        EXPECT_EQ(line.GetNearerEnd(c.p, &end), 1);
        EXPECT_EQ(end, c.end);
        double pointDistance = -9.0;
        EXPECT_EQ(line.DistanceToPoint(c.p, &pointDistance), 1);
        // Compared by magnitude, so this test does not fix a sign for the distance.
        EXPECT_NEAR(std::fabs(pointDistance), c.distance, 1e-12);
    }
    CVkGerade perpendicular;
    EXPECT_EQ(line.GetPerpendicular(CVkPunkt(1, 0, 0), perpendicular), 0) << "a point on the line has none";
    EXPECT_EQ(line.GetPerpendicular(CVkPunkt(1, 2, 0), perpendicular), 1);
    // The perpendicular runs from the given point to its foot, which is why t = 1 lands on the
    // line.
    EXPECT_EQ(perpendicular.PointAt(1.0), CVkPunkt(1, 0, 0));
}

TEST(CVkGerade, AxisPlaneCrossings)
{
    const CVkGerade line(CVkPunkt(1, 2, 3), CVkPunkt(2, 4, 4)); // direction (1,2,1)
    struct Case { int code; int result; CVkPunkt expected; };
    // All three crossings lie before the base, at negative t, so the line counts as unbounded.
    // Code 0 is the plane z = 0: 3 + t = 0. At t = -1 both x and y vanish, hence the same point
    // for codes 1 and 2.
    const Case cases[] = {
        {0, 1, {-2, -4, 0}}, // t = -3
        {1, 1, {0, 0, 2}},   // t = -1
        {2, 1, {0, 0, 2}},   // t = -1
    };
    for (const Case& c : cases) {
        CVkPunkt out;
        EXPECT_EQ(line.IntersectAxisPlane(out, c.code), c.result);
        EXPECT_EQ(out, c.expected);
    }
    CVkPunkt out;
    // The line stays at z = 1 and so has no crossing with z = 0.
    EXPECT_EQ(CVkGerade(CVkPunkt(0, 0, 1), CVkPunkt(1, 0, 1)).IntersectAxisPlane(out, 0), 0);
}

TEST(CVkGerade, OffsetPerpendicularAndRotationInAPlane)
{
    const CVkGerade line(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0));
    CVkGerade out;
    // A positive distance moves to the left of the direction as seen in the plane, a negative one
    // to the right. The length and direction stay the same.
    EXPECT_EQ(line.Offset(out, 2.0, VkPlaneXY), 1);
    EXPECT_EQ(out.PointAt(0), CVkPunkt(0, 2, 0));
    EXPECT_EQ(out.PointAt(1), CVkPunkt(1, 2, 0));
    EXPECT_EQ(line.Offset(out, -2.0, VkPlaneXY), 1);
    EXPECT_EQ(out.PointAt(0), CVkPunkt(0, -2, 0));
    EXPECT_EQ(out.PointAt(1), CVkPunkt(1, -2, 0));
    // A line along the plane's normal has no direction within the plane, so no side to move to.
    EXPECT_EQ(CVkGerade(CVkPunkt(0, 0, 0), CVkPunkt(0, 0, 1)).Offset(out, 1.0, VkPlaneXY), 0);
    // In the y-z plane a line along y moves toward +z.
    EXPECT_EQ(CVkGerade(CVkPunkt(4, 0, 0), CVkPunkt(4, 1, 0)).Offset(out, 0.5, VkPlaneYZ), 1);
    EXPECT_EQ(out.PointAt(0), CVkPunkt(4, 0, 0.5));

    EXPECT_EQ(line.GetPerpendicularAt(out, 0.5, 3.0, VkPlaneXY), 1);
    EXPECT_EQ(out.PointAt(0), CVkPunkt(0.5, 0, 0));
    EXPECT_EQ(out.PointAt(1), CVkPunkt(0.5, 3, 0));

    CVkGerade turned(CVkPunkt(0, 0, 0), CVkPunkt(2, 0, 0));
    // The pivot is the point at t = 0.5, (1,0,0), and the turn is counter-clockwise. The start
    // lies at (-1,0) from the pivot and goes to (0,-1), giving (1,-1,0).
    turned.Rotate(0.5, kPi / 2, VkPlaneXY);
    EXPECT_EQ(turned.PointAt(0), CVkPunkt(1, -1, 0));
    EXPECT_EQ(turned.PointAt(1), CVkPunkt(1, 1, 0));

    // Direction sense and position do not matter: the other line runs backwards and lies 5 away.
    EXPECT_TRUE(line.IsParallelInPlane(CVkGerade(CVkPunkt(5, 5, 0), CVkPunkt(3, 5, 0)), VkPlaneXY));
    EXPECT_TRUE(line.IsPerpendicularInPlane(CVkGerade(CVkPunkt(5, 5, 0), CVkPunkt(5, 3, 0)), VkPlaneXY));
    EXPECT_FALSE(line.IsPerpendicularInPlane(CVkGerade(CVkPunkt(0, 0, 0), CVkPunkt(1, 1, 0)), VkPlaneXY));
}

TEST(CVkGerade, UniteAndExtend)
{
    const CVkGerade a(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0));
    struct Case { CVkGerade other; int result; CVkPunkt start, end; };
    // The union spans the smallest to the largest parameter measured on the first line: 0.5 to 3
    // joined with 0 to 1 gives 0 to 3. The last row is parallel but 1 higher, so it is refused.
    const Case cases[] = {
        {{CVkPunkt(0.5, 0, 0), CVkPunkt(3, 0, 0)}, 1, {0, 0, 0}, {3, 0, 0}},
        {{CVkPunkt(-2, 0, 0), CVkPunkt(0.5, 0, 0)}, 1, {-2, 0, 0}, {1, 0, 0}},
        {{CVkPunkt(0.2, 0, 0), CVkPunkt(0.4, 0, 0)}, 1, {0, 0, 0}, {1, 0, 0}},
        {{CVkPunkt(2, 1, 0), CVkPunkt(3, 1, 0)}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        CVkGerade united;
        EXPECT_EQ(a.Unite(c.other, &united), c.result);
        if (c.result) {
            EXPECT_EQ(united.PointAt(0), c.start);
            EXPECT_EQ(united.PointAt(1), c.end);
        }
    }
    // Without a place for the result the call reports failure, even for two identical segments.
    EXPECT_EQ(a.Unite(a, nullptr), 0);

    // The wall (3,-1)-(3,-0.5) extended at its end reaches the x axis at (3,0).
    const CVkGerade wall(CVkPunkt(3, -1, 0), CVkPunkt(3, -0.5, 0));
    CVkGerade out;
    // On the wall the crossing has t = 2, past its end, so the extension runs from that end. On
    // the x axis it has t = 3, which is allowed because the last argument is 0.
    EXPECT_EQ(a.GetExtensionTo(wall, 1, out, 0), 1);
    EXPECT_EQ(out.PointAt(0), CVkPunkt(3, -0.5, 0));
    EXPECT_EQ(out.PointAt(1), CVkPunkt(3, 0, 0));
    EXPECT_EQ(a.GetExtensionTo(wall, 0, out, 0), 0) << "the crossing lies beyond the end, not the start";
    EXPECT_EQ(a.GetExtensionTo(wall, 1, out, 1), 0) << "the crossing lies off this segment";
}

TEST(CVkGerade, FileRecordIsBaseThenDirection)
{
    const CVkGerade line(CVkPunkt(1, 2, 3), CVkPunkt(5, 7, 9));
    CBinaryWriter writer;
    line.WriteToFile(writer);
    // The last three values are the direction (5-1, 7-2, 9-3), not the end point.
    EXPECT_EQ(writer.Bytes(), DoubleBytes({1, 2, 3, 4, 5, 6}));
    CVkGerade back;
    CBinaryReader reader(writer.Bytes());
    EXPECT_TRUE(back.ReadFromFile(reader));
    EXPECT_EQ(back.base, line.base);
    EXPECT_EQ(back.direction, line.direction);

    EXPECT_EQ(VkNullLine.base, CVkPunkt(0, 0, 0));
    EXPECT_TRUE(VkNullLine.IsDegenerate());
}

} // namespace
