/*
 * Checks a plane given by an origin and two spanning vectors u and v, along with a few helpers for
 * angles. From these three the plane derives a pair of matrices between global coordinates and a
 * local frame whose z runs along the normal, and the tests check mapping, distances and projection
 * against hand-worked numbers. Calls that have no answer, such as mapping on a degenerate plane,
 * are expected to return 0. Moving a plane or reading it back from a record has to leave the
 * matrices in step with the defining vectors.
 */
#include "CVkEbene.h"
#include "GeoTestSupport.h"

#include <cstdio>
#include <cstring>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(CVkEbene, ReferencePlanesCarryTheirFrames)
{
    struct Case { const char* name; const CVkEbene& plane; CVkPunkt global; CVkPunkt local; };
    const Case cases[] = {
        {"xy", VkPlaneXY, {1, 2, 3}, {1, 2, 3}},
        {"yz: local x = y, y = z, z = x", VkPlaneYZ, {5, 2, 3}, {2, 3, 5}},
        {"xz: local x = z, y = x, z = y", VkPlaneXZ, {1, 2, 3}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        CVkPunkt local, global;
        EXPECT_EQ(c.plane.GlobalToLocal(c.global, local), 1);
        EXPECT_EQ(local, c.local) << c.name;
        EXPECT_EQ(c.plane.LocalToGlobal(c.local, global), 1);
        EXPECT_EQ(global, c.global) << c.name;
        EXPECT_EQ(c.plane.GetTypeId(), 6);
    }
    CVkPunkt global;
    EXPECT_EQ(VkPlaneYZ.LocalToGlobal(CVkPunkt(2, 3, 0), global), 1);
    EXPECT_EQ(global, CVkPunkt(0, 2, 3));

    // The constants equal planes built at run time through the axis codes, bit for bit.
    const CVkEbene built[] = {CVkEbene(0, VkOrigin), CVkEbene(1, VkOrigin), CVkEbene(2, VkOrigin)};
    // Ordered by axis code 0, 1, 2, so xz comes before yz, unlike in the cases above.
    const CVkEbene* constants[] = {&VkPlaneXY, &VkPlaneXZ, &VkPlaneYZ};
    for (int i = 0; i < 3; ++i) {
        // 128 bytes are sixteen doubles. Comparing bytes also tells -0.0 from 0.0, which == on
        // doubles would not.
        EXPECT_EQ(std::memcmp(built[i].GetLocalToGlobal().m, constants[i]->GetLocalToGlobal().m, 128), 0) << i;
        EXPECT_EQ(std::memcmp(built[i].GetGlobalToLocal().m, constants[i]->GetGlobalToLocal().m, 128), 0) << i;
        EXPECT_EQ(built[i].GetU(), constants[i]->GetU());
        EXPECT_EQ(built[i].GetV(), constants[i]->GetV());
    }
    EXPECT_TRUE(VkNullPlane.IsDegenerate());
    CVkPunkt p(1, 2, 3);
    EXPECT_EQ(VkNullPlane.LocalToGlobal(p), 0);
}

TEST(CVkEbene, FrameOfASkewedPlane)
{
    // u = (2,0,0), v = (1,1,0): local x = (1,0,0), normal (0,0,1), local y = (0,1,0), not v.
    const CVkEbene plane(CVkPunkt(0, 0, 0), CVkPunkt(2, 0, 0), CVkPunkt(1, 1, 0));
    EXPECT_EQ(plane.GetU(), CVkPunkt(2, 0, 0));
    EXPECT_EQ(plane.GetV(), CVkPunkt(1, 1, 0));
    // The columns hold the local axes in global coordinates: column 1 is local y, column 2 the
    // normal. They have unit length, while GetU still returns the vector of length 2.
    const CVkMatrix& m = plane.GetLocalToGlobal();
    EXPECT_EQ(CVkPunkt(m.m[0][1], m.m[1][1], m.m[2][1]), CVkPunkt(0, 1, 0));
    EXPECT_EQ(CVkPunkt(m.m[0][2], m.m[1][2], m.m[2][2]), CVkPunkt(0, 0, 1));

    // The parameters count in multiples of u and v, not in local units, and exist only for points
    // on the plane: (2, 1, 1) lies 1 above it and is refused.
    double a = 0, b = 0;
    EXPECT_EQ(plane.GetParameters(CVkPunkt(2, 1, 0), &a, &b), 1); // (2a + b, b) = (2, 1)
    EXPECT_DOUBLE_EQ(a, 0.5);
    EXPECT_DOUBLE_EQ(b, 1.0);
    EXPECT_EQ(plane.GetParameters(CVkPunkt(2, 1, 1), &a, &b), 0);
    EXPECT_EQ(plane.PointAt(0.5, 1.0), CVkPunkt(2, 1, 0));

    // A tilted plane through (1,1,1): u = (1,1,0), v = (0,0,2); normal (2,-2,0)/|..|.
    const CVkEbene tilted(CVkVektor(1, 1, 1), CVkVektor(1, 1, 0), CVkVektor(0, 0, 2));
    CVkPunkt local;
    EXPECT_EQ(tilted.GlobalToLocal(CVkPunkt(2, 0, 3), local), 1);
    // (2,0,3) - (1,1,1) = (1,-1,2): x = 0 along (1,1,0)/sqrt2, y = 2 along z, z = sqrt2.
    EXPECT_TRUE(Near(local, CVkPunkt(0, 2, std::sqrt(2.0)), 1e-12));
    // The distance carries a sign and equals local z; it is positive here because the point lies
    // on the side the normal points to.
    double distance = 0;
    EXPECT_EQ(tilted.GetDistance(CVkPunkt(2, 0, 3), &distance), 1);
    EXPECT_NEAR(distance, std::sqrt(2.0), 1e-12);
}

TEST(CVkEbene, LocalAndGlobalRoundTrip)
{
    // Skewed, offset plane: normal u x v = (2,-1,3), so local z = (p - o).(2,-1,3) / sqrt14.
    const CVkEbene plane(CVkVektor(1, -2, 3), CVkVektor(1, 2, 0), CVkVektor(-1, 1, 1));
    struct Case { CVkPunkt p; double distance; };
    // In the last row p - o = (999, -5, -2.5), so the distance is 1995.5 / sqrt14, about 533.3.
    const Case cases[] = {
        {{0, 0, 0}, -13 / std::sqrt(14.0)}, // (-1,2,-3).(2,-1,3) = -13
        {{3, -3, 6}, 14 / std::sqrt(14.0)}, // (2,-1,3) itself
        {{2, 0, 3}, 0.0},                   // o + u
        {{1e3, -7, 0.5}, (999 * 2 - 5 * -1 - 2.5 * 3) / std::sqrt(14.0)},
    };
    for (const Case& c : cases) {
        CVkPunkt local, back;
        ASSERT_EQ(plane.GlobalToLocal(c.p, local), 1);
        EXPECT_NEAR(local.z, c.distance, 1e-9);
        ASSERT_EQ(plane.LocalToGlobal(local, back), 1);
        EXPECT_TRUE(Near(back, c.p, 1e-9));
    }
    // Parameters outside 0 to 1 must survive as well, since u and v span an unbounded plane.
    double a = 0, b = 0;
    EXPECT_EQ(plane.GetParameters(plane.PointAt(0.25, -3.0), &a, &b), 1);
    EXPECT_NEAR(a, 0.25, 1e-12);
    EXPECT_NEAR(b, -3.0, 1e-12);
}

TEST(CVkEbene, DegeneratePlanesRefuse)
{
    const CVkEbene collinear(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0), CVkPunkt(2, 0, 0));
    EXPECT_TRUE(collinear.IsDegenerate());
    // Preset to a recognisable value, to show that a refused mapping leaves its output untouched.
    CVkPunkt out(9, 9, 9);
    EXPECT_EQ(collinear.LocalToGlobal(CVkPunkt(1, 1, 0), out), 0);
    EXPECT_EQ(out, CVkPunkt(9, 9, 9));
    EXPECT_TRUE(CVkEbene(CVkVektor(), CVkVektor(1, 0, 0), CVkVektor()).IsDegenerate());
    // Here u x v = (0, 0, 1.1e-6). Such a narrow angle still has to give a plane, so any tolerance
    // for parallel vectors must stay below it.
    EXPECT_FALSE(CVkEbene(CVkVektor(), CVkVektor(1, 0, 0), CVkVektor(1, 1.1e-6, 0)).IsDegenerate());
}

TEST(CVkEbene, LinesAgainstAPlane)
{
    CVkPunkt x;
    // z = 1 + 2t is 0 at t = -0.5: the line counts as unbounded.
    EXPECT_EQ(VkPlaneXY.IntersectLine(CVkGerade(CVkPunkt(1, 1, 1), CVkPunkt(1, 1, 3)), x), 1);
    EXPECT_EQ(x, CVkPunkt(1, 1, 0)) << "outside the segment";
    EXPECT_EQ(VkPlaneXY.IntersectLine(CVkGerade(CVkPunkt(0, 0, 1), CVkPunkt(1, 0, 1)), x), 0);

    CVkGerade projected;
    EXPECT_EQ(VkPlaneXY.ProjectLine(CVkGerade(CVkPunkt(0, 0, 5), CVkPunkt(1, 1, 7)), projected), 1);
    EXPECT_EQ(projected.PointAt(0), CVkPunkt(0, 0, 0));
    EXPECT_EQ(projected.PointAt(1), CVkPunkt(1, 1, 0));
    // A line along the normal projects to a single point, which leaves no direction for a result.
    EXPECT_EQ(VkPlaneXY.ProjectLine(CVkGerade(CVkPunkt(0, 0, 1), CVkPunkt(0, 0, 2)), projected), 0);

    double d = 0;
    EXPECT_EQ(VkPlaneXY.GetDistance(CVkPunkt(0, 0, -4), &d), 1);
    EXPECT_EQ(d, -4.0);
    EXPECT_EQ(VkPlaneXY.GetLineDistance(CVkGerade(CVkPunkt(0, 0, 3), CVkPunkt(1, 0, 3)), &d), 1);
    EXPECT_EQ(d, 3.0);
    // This line is not parallel to the plane and meets it when extended (3 + t = 0 at t = -3), so
    // its distance is 0. Only the parallel line above keeps a signed distance.
    EXPECT_EQ(VkPlaneXY.GetLineDistance(CVkGerade(CVkPunkt(0, 0, 3), CVkPunkt(1, 0, 4)), &d), 1);
    EXPECT_EQ(d, 0.0);

    double angle = -1;
    // Direction (1,0,1): 45 degrees to the plane.
    EXPECT_EQ(VkPlaneXY.GetLineAngle(CVkGerade(CVkPunkt(0, 0, 3), CVkPunkt(1, 0, 4)), &angle), 1);
    EXPECT_NEAR(angle, kPi / 4, 1e-12);

    CVkGerade perpendicular;
    EXPECT_EQ(VkPlaneYZ.GetPerpendicular(CVkPunkt(3, 1, 2), perpendicular), 1);
    EXPECT_EQ(perpendicular.PointAt(1), CVkPunkt(0, 1, 2));
    CVkGerade normal;
    EXPECT_EQ(VkPlaneXZ.GetNormalLine(2, 3, normal), 1); // PointAt = 2 z + 3 x, normal along +y
    EXPECT_EQ(normal.base, CVkPunkt(3, 0, 2));
    EXPECT_EQ(normal.direction, CVkPunkt(0, 1, 0));
}

TEST(CVkEbene, PlaneCrossingsAndMergedLines)
{
    CVkGerade line;
    EXPECT_EQ(VkPlaneXY.IntersectPlane(VkPlaneYZ, line), 1);
    EXPECT_TRUE(line.direction.IsParallel(CVkVektor(0, 1, 0), nullptr)) << "the common direction is y";
    EXPECT_EQ(line.base, VkOrigin);
    EXPECT_EQ(VkPlaneXY.IntersectPlane(CVkEbene(0, CVkPunkt(0, 0, 5)), line), 0) << "parallel planes";

    // Projected onto y = 0, the first three cover x from 0 to 1, 3 to 5 and 1 to 3. The first two
    // join only through the third, so merging must not stop after comparing neighbours. The fourth
    // is parallel but lies at y = 1 and stays separate.
    std::vector<CVkGerade> lines = {
        CVkGerade(CVkPunkt(0, 0, 1), CVkPunkt(1, 0, 2)),
        CVkGerade(CVkPunkt(3, 0, 0), CVkPunkt(5, 0, 0)),
        CVkGerade(CVkPunkt(1, 0, -7), CVkPunkt(3, 0, 9)), // touches both after projection
        CVkGerade(CVkPunkt(0, 1, 0), CVkPunkt(1, 1, 0)),
    };
    VkPlaneXY.ProjectAndMergeLines(lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].PointAt(0), CVkPunkt(0, 0, 0));
    EXPECT_EQ(lines[0].PointAt(1), CVkPunkt(5, 0, 0));
}

TEST(CVkEbene, TransformationsMoveTheDefiningPoints)
{
    CVkEbene plane(0, CVkPunkt(1, 0, 0));
    plane.Rotate(0, 0, kPi / 2); // origin (1,0,0) -> (0,1,0); u x -> y; v y -> -x
    EXPECT_EQ(plane.GetOrigin(), CVkPunkt(0, 1, 0));
    EXPECT_EQ(plane.GetU(), CVkPunkt(0, 1, 0));
    EXPECT_EQ(plane.GetV(), CVkPunkt(-1, 0, 0));
    // Translation moves the origin alone, since u and v are directions; scaling then doubles all
    // three: (0, 1, 2) becomes (0, 2, 4).
    plane.Translate(0, 0, 2);
    plane.Scale(2, 2, 2);
    EXPECT_EQ(plane.GetOrigin(), CVkPunkt(0, 2, 4));
    EXPECT_EQ(plane.GetU(), CVkPunkt(0, 2, 0));
    CVkPunkt global;
    // u now has length 2, yet one local unit is still one global unit, because the frame's axes
    // are normalised again.
    EXPECT_EQ(plane.LocalToGlobal(CVkPunkt(1, 1, 1), global), 1); // origin + y-axis - x-axis + z
    EXPECT_EQ(global, CVkPunkt(-1, 3, 5));
}

TEST(CVkEbene, RecordRestoresPlaneAndRebuildsMatrices)
{
    const CVkEbene plane(CVkVektor(1, 2, 3), CVkVektor(1, 1, 0), CVkVektor(0, 0, 2));
    CBinaryWriter writer;
    plane.WriteToFile(writer);
    // Only origin, u and v are stored, in this order. The matrices are recomputed on reading and
    // must match bit for bit.
    EXPECT_EQ(writer.Bytes(), DoubleBytes({1, 2, 3, 1, 1, 0, 0, 0, 2}));
    CVkEbene back;
    CBinaryReader reader(writer.Bytes());
    EXPECT_TRUE(back.ReadFromFile(reader));
    EXPECT_EQ(std::memcmp(back.GetLocalToGlobal().m, plane.GetLocalToGlobal().m, 128), 0);
    EXPECT_EQ(std::memcmp(back.GetGlobalToLocal().m, plane.GetGlobalToLocal().m, 128), 0);

    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(plane.WriteToStream(stream));
    // Nine doubles of 8 bytes each.
    EXPECT_EQ(std::ftell(stream), 72);
    // C requires repositioning between writing and reading on the same stream; here it also
    // returns to the start of the record.
    std::rewind(stream);
    CVkEbene fromStream;
    EXPECT_TRUE(fromStream.ReadFromStream(stream));
    EXPECT_EQ(fromStream.GetOrigin(), CVkPunkt(1, 2, 3));
    EXPECT_EQ(fromStream.GetLocalToGlobal(), plane.GetLocalToGlobal());
    std::fclose(stream);
}

TEST(AngleHelpers, NormaliseReadableAndQuadrant)
{
    struct Case { double a; double normalised; int quadrant; };
    // The range is half-open, so a full turn becomes 0, while -1e-10 lands just below 2 pi in
    // quadrant 3. A quadrant includes its lower bound: pi/2 belongs to 1.
    const Case cases[] = {
        {0.0, 0.0, 0},
        {2 * kPi, 0.0, 0},
        {-kPi / 2, 3 * kPi / 2, 3},
        {7 * kPi / 2, 3 * kPi / 2, 3},
        {-1e-10, 2 * kPi - 1e-10, 3},
        {kPi / 2, kPi / 2, 1},
        {-3 * kPi, kPi, 2},
    };
    for (const Case& c : cases) {
        const double n = NormalizeAngle(c.a);
        EXPECT_NEAR(n, c.normalised, 1e-12) << c.a;
        EXPECT_GE(n, 0.0);
        EXPECT_LT(n, 2 * kPi);
        EXPECT_EQ(AngleQuadrant(c.a), c.quadrant) << c.a;
    }
    // Upright from -pi/3 to 2pi/3 and from 5pi/3 on.
    EXPECT_TRUE(IsReadableTextAngle(-1.0471975511965976));
    // Just past the lower limit of -pi/3, about -1.0472.
    EXPECT_FALSE(IsReadableTextAngle(-1.05));
    EXPECT_TRUE(IsReadableTextAngle(2.0943951023931953));
    EXPECT_FALSE(IsReadableTextAngle(kPi));
    EXPECT_TRUE(IsReadableTextAngle(5.3));
    // Unreadable angles are turned by half a turn and normalised: pi becomes 2 pi and so 0, and 3
    // pi/4 becomes 7 pi/4. A readable angle such as pi/4 stays as it is.
    EXPECT_NEAR(ReadableTextAngle(kPi), 0.0, 1e-12);
    EXPECT_NEAR(ReadableTextAngle(3 * kPi / 4), 7 * kPi / 4, 1e-12);
    EXPECT_NEAR(ReadableTextAngle(kPi / 4), kPi / 4, 1e-12);
}

} // namespace
