/*
 * Checks points and vectors: comparison, arithmetic, angles and rotations inside a plane, and the
 * 24-byte record. EXPECT_EQ on two points goes through their own ==, which forgives 1e-6 in a
 * coordinate, so finer checks use Near with 1e-12 or compare single coordinates. Many calls report
 * success as 1 and hand the result back through a pointer or reference. For these the tests preset
 * the output to a marker such as -1 or 99 and check that a refused call leaves it there.
 */
#include "CVkEbene.h"
#include "GeoTestSupport.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(CVkPunkt, EqualityHoldsUpToTheToleranceInclusive)
{
    // 1e-6 apart is equal (<= 1e-6); 1.1e-6 apart differs.
    struct Case { CVkPunkt b; bool equal; };
    const CVkPunkt a(1.0, 2.0, 3.0);
    // The tolerance applies to each coordinate by itself, not to the distance. In the last row y
    // and z are both off by 9e-7, which is about 1.27e-6 in a straight line, and the points still
    // count as equal.
    const Case cases[] = {
        {CVkPunkt(1.0000009, 2.0, 3.0), true},
        {CVkPunkt(1.0000011, 2.0, 3.0), false},
        {CVkPunkt(1.0, 2.0, 2.9999989), false},
        {CVkPunkt(1.0, 1.9999991, 3.0000009), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a == c.b, c.equal) << c.b.x << " " << c.b.y << " " << c.b.z;
        EXPECT_EQ(a != c.b, !c.equal);
    }
}

TEST(CVkPunkt, TypeIdsComeFromTheConstructorAndSurviveAssignment)
{
    CVkPunkt p(1.0, 2.0, 3.0);
    const CVkVektor v(4.0, 5.0, 6.0);
    EXPECT_EQ(p.GetTypeId(), 1);
    EXPECT_EQ(v.GetTypeId(), 4);
    p = v;
    // Assignment takes over the coordinates only. If the id were copied as well, p would report 4
    // from here on.
    EXPECT_EQ(p.GetTypeId(), 1);
    EXPECT_EQ(p, CVkPunkt(4.0, 5.0, 6.0));
    CVkVektor w;
    w = CVkPunkt(7.0, 8.0, 9.0);
    EXPECT_EQ(w.GetTypeId(), 4);
    EXPECT_EQ(CVkPunkt(v).GetTypeId(), 1) << "a point copied from a vector is a point";
    EXPECT_EQ(CVkGeoObjekt().GetTypeId(), 0);
}

TEST(CVkPunkt, ArithmeticAndDeterminant)
{
    const CVkPunkt a(1.0, 2.0, 3.0);
    const CVkPunkt b(4.0, -1.0, 0.5);
    EXPECT_EQ(a + b, CVkPunkt(5.0, 1.0, 3.5));
    EXPECT_EQ(a - b, CVkPunkt(-3.0, 3.0, 2.5));
    // The product of two points works coordinate by coordinate, (1*4, 2*-1, 3*0.5), and is not a
    // dot product.
    EXPECT_EQ(a * b, CVkPunkt(4.0, -2.0, 1.5));
    EXPECT_EQ(a * 2.0, CVkPunkt(2.0, 4.0, 6.0));
    EXPECT_DOUBLE_EQ(CVkPunkt(3.0, 4.0, 12.0).GetLength(), 13.0); // 9 + 16 + 144 = 169
    EXPECT_DOUBLE_EQ(a.Distance(CVkPunkt(4.0, 6.0, 3.0)), 5.0);    // 3-4-5 triangle
    EXPECT_DOUBLE_EQ(CVkPunkt::Determinant(CVkPunkt(1, 0, 0), CVkPunkt(0, 1, 0), CVkPunkt(0, 0, 1)), 1.0);
    // Rows (1,2,3), (0,1,4), (5,6,0): 1(0-24) - 2(0-20) + 3(0-5) = -24 + 40 - 15 = 1.
    EXPECT_DOUBLE_EQ(CVkPunkt::Determinant(CVkPunkt(1, 2, 3), CVkPunkt(0, 1, 4), CVkPunkt(5, 6, 0)), 1.0);
}

TEST(CVkPunkt, OrderCornersGivesMinimumAndMaximum)
{
    CVkPunkt a(3.0, -1.0, 2.0);
    CVkPunkt b(1.0, 4.0, 2.0);
    // Each coordinate is ordered on its own, so the results need not be either input: a takes x =
    // 1 from b but keeps its own y = -1. The equal z values stay as they are.
    CVkPunkt::OrderCorners(a, b);
    EXPECT_EQ(a, CVkPunkt(1.0, -1.0, 2.0));
    EXPECT_EQ(b, CVkPunkt(3.0, 4.0, 2.0));
}

TEST(CVkPunkt, DimetricProjection)
{
    // x maps to (cos 7deg, -sin 7deg), y to 0.7 (cos 42deg, sin 42deg), z straight up.
    const double c7 = std::cos(7.0 * kPi / 180.0), s7 = std::sin(7.0 * kPi / 180.0);
    const double c42 = std::cos(42.0 * kPi / 180.0), s42 = std::sin(42.0 * kPi / 180.0);
    struct Case { CVkPunkt p; CVkPunkt expected; };
    const Case cases[] = {
        {CVkPunkt(1, 0, 0), CVkPunkt(c7, -s7, 0)},
        {CVkPunkt(0, 1, 0), CVkPunkt(0.7 * c42, 0.7 * s42, 0)},
        {CVkPunkt(0, 0, 1), CVkPunkt(0, 1, 0)},
    };
    for (const Case& c : cases) {
        // The projection overwrites the point it is called on, so it works on a copy of the table
        // entry.
        CVkPunkt p = c.p;
        p.ProjectDimetric();
        EXPECT_TRUE(Near(p, c.expected, 1e-12));
    }
}

TEST(CVkPunkt, ShellSortByKeyIsAscending)
{
    std::vector<CVkPunkt> points = {{3, 9, 1}, {1, 7, 5}, {2, 8, 0}, {0, 6, 4}};
    ShellSortPoints(points, 1);
    EXPECT_EQ(points[0].y, 6);
    EXPECT_EQ(points[3].y, 9);
    // After the sort by y the z values stand as 4, 5, 0, 1, so the sort by key 2 has real work to
    // do and cannot pass by leaving the list alone.
    ShellSortPoints(points, 2);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_LE(points[i - 1].z, points[i].z);
}

TEST(CVkVektor, LengthNullAndSetLength)
{
    CVkVektor tiny(1e-6, 0.0, 0.0);
    EXPECT_TRUE(tiny.IsNull());
    EXPECT_EQ(tiny.SetLength(1.0), 0);
    // Compared as a plain number, because == on points would also accept an x that had been set to
    // 0.
    EXPECT_EQ(tiny.x, 1e-6);
    EXPECT_FALSE(CVkVektor(1.1e-6, 0.0, 0.0).IsNull());

    CVkVektor unit(1.0, 0.0, 0.0);
    // A negative length is refused and does not reverse the vector.
    EXPECT_EQ(unit.SetLength(-2.0), 0);
    EXPECT_EQ(unit.SetLength(1e-6), 0) << "a length of 1e-6 is refused";
    CVkVektor v(3.0, 4.0, 0.0);
    EXPECT_EQ(v.SetLength(10.0), 1);
    EXPECT_TRUE(Near(v, CVkPunkt(6.0, 8.0, 0.0), 1e-12));
    // The argument is a factor on the length: 5 * 2 = 10.
    EXPECT_DOUBLE_EQ(CVkVektor(3.0, 4.0, 0.0).GetLength(2.0), 10.0);
}

TEST(CVkVektor, DotCrossAndAngles)
{
    const CVkVektor x(1, 0, 0), y(0, 2, 0);
    EXPECT_EQ(x.Cross(y), CVkPunkt(0, 0, 2));
    EXPECT_EQ(CVkVektor(1, 2, 3).Cross(CVkVektor(4, 5, 6)), CVkPunkt(-3, 6, -3)); // (12-15, 12-6, 5-8)
    EXPECT_EQ(CVkVektor(1, 2, 3).Dot(CVkVektor(4, 5, 6)), 32.0);
    double angle = -1.0;
    EXPECT_EQ(x.AngleBetween(y, &angle), 1);
    EXPECT_DOUBLE_EQ(angle, kPi / 2);
    // The length of 3 has no influence, only the opposite direction counts.
    EXPECT_EQ(x.AngleBetween(CVkVektor(-3, 0, 0), &angle), 1);
    EXPECT_DOUBLE_EQ(angle, kPi);
    // The marker is set again because the calls above have left pi in angle.
    angle = -1.0;
    EXPECT_EQ(x.AngleBetween(CVkVektor(), &angle), 0);
    EXPECT_EQ(angle, -1.0);
    // Nearly equal long vectors: the cosine rounds past 1 unless clamped.
    EXPECT_EQ(CVkVektor(0.1, 0.7, 0.3).AngleBetween(CVkVektor(0.1, 0.7, 0.3) * 3.0, &angle), 1);
    // The arc cosine of a value just above 1 is NaN, so the return value of 1 alone would not
    // prove that the angle is usable.
    EXPECT_FALSE(std::isnan(angle));
}

TEST(CVkVektor, ParallelAndAxisParallel)
{
    struct Case { CVkVektor a, b; bool parallel; double k; };
    // The factor k satisfies b = k * a, as in -2 = -2 * 1 in the first row. It is written even
    // when the answer is false: the second row gets k = 1 from z and then fails in y.
    const Case cases[] = {
        {{1, 2, 3}, {-2, -4, -6}, true, -2.0},
        {{0, 0, 1}, {0, 1, 1}, false, 1.0}, // k from z, then (0,0,1) != (0,1,1)
        {{0, 2, 0}, {0, 3, 0}, true, 1.5},
        {{1, 0, 0}, {0, 0, 0}, true, 0.0}, // the null vector is 0 times any vector
    };
    for (const Case& c : cases) {
        double k = 99.0;
        EXPECT_EQ(c.a.IsParallel(c.b, &k), c.parallel);
        EXPECT_DOUBLE_EQ(k, c.k);
    }
    // The roles are not symmetric. A null vector as the argument is parallel with k = 0, but as
    // the object it offers no component to divide by, so the answer is false and k is left alone.
    double k = 99.0;
    EXPECT_FALSE(CVkVektor().IsParallel(CVkVektor(1, 0, 0), &k));
    EXPECT_EQ(k, 99.0);

    // At most one component may exceed 1e-6 in magnitude, which is why the null vector passes too.
    EXPECT_TRUE(CVkVektor(0, 5, 1e-6).IsAxisParallel());
    EXPECT_TRUE(CVkVektor().IsAxisParallel());
    EXPECT_FALSE(CVkVektor(0, 5, 1.1e-6).IsAxisParallel());
}

TEST(CVkVektor, AnglesInPlaneXY)
{
    struct Case { CVkVektor v; double angle; };
    // Angles run counter-clockwise from local x and are not negative: (1,-1) gives 7pi/4 where
    // atan2 would give -pi/4. The part along the normal is ignored, as the z of 7 in the last row
    // shows.
    const Case cases[] = {
        {{1, 0, 0}, 0.0}, {{0, 1, 0}, kPi / 2}, {{-1, 0, 0}, kPi}, {{0, -1, 0}, 3 * kPi / 2},
        {{1, -1, 0}, 7 * kPi / 4}, {{-1, -1, 0}, 5 * kPi / 4}, {{-1, 1, 7}, 3 * kPi / 4},
    };
    for (const Case& c : cases) {
        double angle = -1.0;
        EXPECT_EQ(c.v.GetAngleInPlane(&angle, VkPlaneXY), 1);
        EXPECT_NEAR(angle, c.angle, 1e-12) << c.v.x << " " << c.v.y;
    }
    double angle = -1.0;
    EXPECT_EQ(CVkVektor(0, 0, 5).GetAngleInPlane(&angle, VkPlaneXY), 0);
    EXPECT_EQ(CVkVektor(1, 0, 0).GetAngleInPlane(&angle, VkNullPlane), 0);
    EXPECT_EQ(angle, -1.0);
}

TEST(CVkVektor, TurnSideAndPerpendicular)
{
    int side = -1;
    // Side 0 is a counter-clockwise turn and side 2 a clockwise one, as seen in the given plane.
    EXPECT_EQ(CVkVektor(1, 0, 0).GetTurnSide(CVkVektor(0, 1, 0), &side, VkPlaneXY), 1);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(CVkVektor(1, 0, 0).GetTurnSide(CVkVektor(0, -1, 0), &side, VkPlaneXY), 1);
    EXPECT_EQ(side, 2);
    EXPECT_EQ(CVkVektor(0, -1, 0).GetTurnSide(CVkVektor(1, 0, 0), &side, VkPlaneXY), 1);
    EXPECT_EQ(side, 0) << "from 3pi/2 to 0 is a quarter turn counter-clockwise";

    CVkVektor out;
    // The result takes its length from the argument, 3, and not from the vector's own length of 2.
    // A positive value turns counter-clockwise and a negative one the other way.
    EXPECT_EQ(CVkVektor(2, 0, 0).GetPerpendicular(out, 3.0, VkPlaneXY), 1);
    EXPECT_TRUE(Near(out, CVkPunkt(0, 3, 0), 1e-12));
    EXPECT_EQ(CVkVektor(2, 0, 0).GetPerpendicular(out, -3.0, VkPlaneXY), 1);
    EXPECT_TRUE(Near(out, CVkPunkt(0, -3, 0), 1e-12));
    // No in-plane direction to turn: along the normal, or in a plane without a frame.
    out.Set(7, 7, 7);
    EXPECT_EQ(CVkVektor(0, 0, 5).GetPerpendicular(out, 3.0, VkPlaneXY), 0);
    EXPECT_EQ(CVkVektor(2, 0, 0).GetPerpendicular(out, 3.0, VkNullPlane), 0);
    EXPECT_EQ(out, CVkPunkt(7, 7, 7));
}

TEST(CVkPunkt, RotateInPlane)
{
    CVkPunkt p(2, 0, 5);
    p.Rotate(kPi / 2, VkPlaneXY);
    EXPECT_EQ(p.x, 0.0) << "cos(pi/2) * 2 snaps to exactly 0";
    EXPECT_EQ(p, CVkPunkt(0, 2, 5));
    // A point on the axis has no direction inside the plane to turn, yet it must come back
    // unchanged and keep its height of 5.
    CVkPunkt onAxis(0, 0, 5);
    onAxis.Rotate(1.0, VkPlaneXY);
    EXPECT_EQ(onAxis, CVkPunkt(0, 0, 5));
    // In the y-z plane, local x = global y turns toward local y = global z.
    CVkPunkt q(7, 1, 0);
    q.Rotate(kPi / 2, VkPlaneYZ);
    EXPECT_TRUE(Near(q, CVkPunkt(7, 0, 1), 1e-12));
    CVkPunkt r(3, 1, 0);
    // The offset from the centre is (1,0,0), half a turn makes it (-1,0,0), and adding the centre
    // (2,1,0) gives (1,1,0).
    r.RotateAbout(CVkPunkt(2, 1, 0), kPi, VkPlaneXY);
    EXPECT_TRUE(Near(r, CVkPunkt(1, 1, 0), 1e-12));
}

TEST(CVkPunkt, FileRecordIsXYZAsLittleEndianDoubles)
{
    const CVkPunkt p(1.5, -2.25, 1e300);
    CBinaryWriter writer;
    p.WriteToFile(writer);
    EXPECT_EQ(writer.Bytes(), DoubleBytes({1.5, -2.25, 1e300}));

    // The record holds no type id, so a vector can read what a point has written and stays a
    // vector.
    CVkVektor back;
    CBinaryReader reader(writer.Bytes());
    EXPECT_TRUE(back.ReadFromFile(reader));
    EXPECT_EQ(back.x, 1.5);
    EXPECT_EQ(back.z, 1e300);
    EXPECT_EQ(back.GetTypeId(), 4);

    // A short record leaves the point as it was and fails the reader.
    const std::vector<std::uint8_t> shortRecord(writer.Bytes().begin(), writer.Bytes().end() - 1);
    // With 23 of 24 bytes x and y are complete and only z falls short, so this also catches a read
    // that stores the coordinates one at a time.
    CBinaryReader shortReader(shortRecord);
    CVkPunkt untouched(7, 8, 9);
    EXPECT_FALSE(untouched.ReadFromFile(shortReader));
    EXPECT_EQ(untouched, CVkPunkt(7, 8, 9));
    EXPECT_TRUE(shortReader.Failed());
}

TEST(CVkPunkt, StreamRecordMatchesTheFileRecord)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(CVkPunkt(1.5, -2.25, 3.0).WriteToStream(stream));
    EXPECT_EQ(std::ftell(stream), 24);
    std::rewind(stream);
    CVkPunkt back;
    // This read uses up all 24 bytes, which leaves nothing for the second one below.
    EXPECT_TRUE(back.ReadFromStream(stream));
    EXPECT_EQ(back, CVkPunkt(1.5, -2.25, 3.0));
    EXPECT_FALSE(back.ReadFromStream(stream)) << "the stream is at its end";
    std::fclose(stream);
}

} // namespace
