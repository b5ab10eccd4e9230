/*
 * Checks a circular arc in a plane, described by centre, radius, start angle and a
 * counter-clockwise sweep. Constructors bring these values into a normal form, whereas reading a
 * record takes them as stored. Angles passed in or out are measured from the arc's start, not from
 * the u axis. Whether the sweep matters depends on the question: end points, length and polylines
 * use it, while disc containment and crossings with lines treat the arc as its whole circle. The
 * near-end functions then pick one crossing by its angular distance from the two ends.
 */
#include "CVkKreisbogen.h"
#include "GeoTestSupport.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;

TEST(CVkKreisbogen, ShapeSetterNormalises)
{
    struct Case { double r, start, sweep; double radius, expectedStart, expectedSweep; bool full; };
    // The radius loses its sign, the start is brought into 0 to 2pi (5pi loses two turns and
    // becomes pi) and a negative sweep gains one turn. A sweep of 3e-7 is below 1e-6 and counts as
    // zero, hence as a full circle. Just under 2pi the value is kept, and IsFullCircle applies the
    // tolerance instead.
    const Case cases[] = {
        {-2, -kPi / 2, 0, 2, 3 * kPi / 2, kTwoPi, true},         // zero sweep is a full circle
        {1, 0, kTwoPi, 1, 0, kTwoPi, true},                       // 2pi normalises to 0, then 2pi
        {1, 0, -kPi / 2, 1, 0, 3 * kPi / 2, false},               // counter-clockwise complement
        {1, 5 * kPi, kPi / 3, 1, kPi, kPi / 3, false},
        {1, 0, 3e-7, 1, 0, kTwoPi, true},
        {1, 0, kTwoPi - 1e-7, 1, 0, kTwoPi - 1e-7, true},         // kept, but within 1e-6 of 2pi
        {1, 0, kTwoPi - 2e-6, 1, 0, kTwoPi - 2e-6, false},
    };
    for (const Case& c : cases) {
        CVkKreisbogen arc(VkPlaneXY, c.r, c.start, c.sweep);
        EXPECT_EQ(arc.radius, c.radius);
        EXPECT_NEAR(arc.start, c.expectedStart, 1e-12) << c.start;
        EXPECT_NEAR(arc.sweep, c.expectedSweep, 1e-12) << c.sweep;
        EXPECT_EQ(arc.IsFullCircle(), c.full ? 1 : 0) << c.sweep;
        EXPECT_EQ(arc.GetTypeId(), 9);
    }
}

TEST(CVkKreisbogen, PointsLengthAndOutline)
{
    // Unit arc from pi/2 over pi: the left half circle.
    const CVkKreisbogen arc(VkPlaneXY, 1.0, kPi / 2, kPi);
    EXPECT_EQ(arc.GetStartPoint(), CVkPunkt(0, 1, 0));
    // The angle counts from the start at pi/2, so pi/2 more points to -x.
    EXPECT_EQ(arc.GetPointAt(kPi / 2), CVkPunkt(-1, 0, 0));
    EXPECT_EQ(arc.GetEndPoint(), CVkPunkt(0, -1, 0));
    EXPECT_DOUBLE_EQ(arc.GetLength(), kPi);
    // The zero sweep has become 2pi, so the length is 2 x 2pi.
    EXPECT_DOUBLE_EQ(CVkKreisbogen(VkPlaneXY, 2.0, 1.0, 0.0).GetLength(), 4 * kPi);

    struct Case { CVkPunkt p; int range; int on; double angle; };
    // (1,0,0) lies at angle 0, which is 3pi/2 on from the start at pi/2. With range 1 it is
    // refused as being beyond the sweep of pi, but a point 5e-7 past the end is still accepted.
    const Case cases[] = {
        {{1, 0, 0}, 0, 1, 3 * kPi / 2},
        {{1, 0, 0}, 1, 0, 3 * kPi / 2},
        {{-1, 0, 0}, 0, 1, kPi / 2},
        {{-1, 0, 0}, 1, 1, kPi / 2},
        {{0, -1, 0}, 1, 1, kPi},                               // the end point
        {{std::cos(1.5 * kPi + 5e-7), std::sin(1.5 * kPi + 5e-7), 0}, 1, 1, kPi + 5e-7},
        {{1.0000009, 0, 0}, 0, 1, 3 * kPi / 2},                // within 1e-6 of the circle
        {{1.000002, 0, 0}, 0, 0, -1},
        {{-1, 0, 0.5}, 0, 0, -1},                              // off the plane
        {{0, 0, 0}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // The -1 shows when the angle is written: it is replaced for points on the circle, even if
        // the range refuses them, and stays for points off the circle.
        double angle = -1.0;
        EXPECT_EQ(arc.IsOnOutline(c.p, &angle, c.range), c.on) << c.p.x << " " << c.p.y;
        EXPECT_NEAR(angle, c.angle, 1e-9) << c.p.x << " " << c.p.y;
    }
}

TEST(CVkKreisbogen, ContainsTheDiscWhateverTheSweep)
{
    const CVkKreisbogen arc(VkPlaneYZ, 2.0, 0.0, kPi / 4);
    struct Case { CVkPunkt p; int inside; };
    // The second point is sqrt(3.25), about 1.8, from the centre and far outside the sweep of
    // pi/4, but inside the disc. The rim has a slack of 1e-6: 9e-7 beyond it is in, 1.1e-6 is out.
    const Case cases[] = {
        {{0, 0, 0}, 1}, {{0, -1.5, -1}, 1}, {{0, 0, 2.0000009}, 1}, {{0, 0, 2.0000011}, 0}, {{0.1, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arc.Contains(c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
    // At a radius of 1e-6 the arc is empty and does not contain even its own centre.
    EXPECT_EQ(CVkKreisbogen(VkPlaneYZ, 1e-6, 0.0, 1.0).Contains(VkOrigin), 0) << "empty";
}

TEST(CVkKreisbogen, LinesMeetTheCircle)
{
    const CVkKreisbogen circle(VkPlaneXY, 1.0, 0.0, kPi / 2); // a quarter arc; the circle counts
    struct Case { const char* name; CVkGerade line; std::vector<CVkPunkt> points; };
    // The points follow the direction of the line, so reversing it swaps them. The perpendicular
    // segments end well above the plane and still pierce it, as lines are unbounded here.
    const Case cases[] = {
        {"through the centre", {CVkPunkt(-2, 0, 0), CVkPunkt(2, 0, 0)}, {{-1, 0, 0}, {1, 0, 0}}},
        {"reversed", {CVkPunkt(2, 0, 0), CVkPunkt(-2, 0, 0)}, {{1, 0, 0}, {-1, 0, 0}}},
        {"tangent y = 1", {CVkPunkt(-2, 1, 0), CVkPunkt(2, 1, 0)}, {{0, 1, 0}}},
        {"missing y = 2", {CVkPunkt(-2, 2, 0), CVkPunkt(2, 2, 0)}, {}},
        {"perpendicular through (1,0,5)", {CVkPunkt(1, 0, 5), CVkPunkt(1, 0, 6)}, {{1, 0, 0}}},
        {"perpendicular inside", {CVkPunkt(0.5, 0, 5), CVkPunkt(0.5, 0, 6)}, {}},
        {"parallel above the plane", {CVkPunkt(-2, 0, 1), CVkPunkt(2, 0, 1)}, {}},
    };
    for (const Case& c : cases) {
        std::vector<CVkPunkt> points = {CVkPunkt(9, 9, 9)};
        EXPECT_EQ(circle.IntersectLine(c.line, points), static_cast<int>(c.points.size())) << c.name;
        ASSERT_EQ(points.size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(Near(points[i], c.points[i], 1e-12)) << c.name;
    }
    std::vector<CVkPunkt> points = {CVkPunkt(9, 9, 9)};
    EXPECT_EQ(CVkKreisbogen().IntersectLine(cases[0].line, points), 0);
    EXPECT_TRUE(points.empty()) << "an empty arc empties the array";
}

TEST(CVkKreisbogen, CoplanarCirclesMeet)
{
    const CVkKreisbogen first(VkPlaneXY, 1.0, 0.0, 0.0);
    const CVkKreisbogen second(0, CVkPunkt(1, 0, 0), 1.0, 0.0, 0.0);
    // The caller provides room for two points. The returned count says how many are filled, so it
    // is asserted before the array is read.
    CVkPunkt points[2];
    ASSERT_EQ(first.IntersectCircle(second, points), 2);
    // x = 1/2 on both circles, y = +-sqrt(1 - 1/4).
    EXPECT_TRUE(Near(points[0], CVkPunkt(0.5, -std::sqrt(0.75), 0), 1e-12));
    EXPECT_TRUE(Near(points[1], CVkPunkt(0.5, std::sqrt(0.75), 0), 1e-12));

    // Centres (0,0) and (0,3), radii 1 and 2: they touch at (0,1).
    ASSERT_EQ(first.IntersectCircle(CVkKreisbogen(0, CVkPunkt(0, 3, 0), 2.0, 0.0, 0.0), points), 1);
    EXPECT_TRUE(Near(points[0], CVkPunkt(0, 1, 0), 1e-12));

    EXPECT_EQ(first.IntersectCircle(CVkKreisbogen(VkPlaneXY, 2.0, 0.0, 0.0), points), 0) << "concentric";
    // Both circles share centre and radius, but their planes differ, and circles in different
    // planes are reported as not meeting.
    EXPECT_EQ(first.IntersectCircle(CVkKreisbogen(VkPlaneXZ, 1.0, 0.0, 0.0), points), 0) << "not coplanar";
    EXPECT_EQ(first.IntersectCircle(CVkKreisbogen(0, CVkPunkt(5, 0, 0), 1.0, 0.0, 0.0), points), 0) << "apart";
}

TEST(CVkKreisbogen, ChoosesTheCrossingNearAnEnd)
{
    // Arc from 0 over pi/2 in the xy plane; the x axis meets the circle at (1,0) (the start)
    // and (-1,0) (pi from the start, pi/2 from the end).
    const CVkKreisbogen arc(VkPlaneXY, 1.0, 0.0, kPi / 2);
    const CVkGerade xAxis(CVkPunkt(-2, 0, 0), CVkPunkt(2, 0, 0));
    CVkPunkt out;
    // The second argument names the end: 1 is the start, 0 the end. A crossing qualifies if it is
    // nearer to that end than to the other, measured as an angle folded to at most pi.
    EXPECT_EQ(arc.IntersectLineNearEnd(xAxis, 1, out), 1);
    EXPECT_EQ(out, CVkPunkt(1, 0, 0));
    EXPECT_EQ(arc.IntersectLineNearEnd(xAxis, 0, out), 1);
    EXPECT_EQ(out, CVkPunkt(-1, 0, 0));
    // The y axis meets it at (0,-1): 3pi/2 folds to pi/2 from the start, pi from the end; and (0,1), the end.
    const CVkGerade yAxis(CVkPunkt(0, -2, 0), CVkPunkt(0, 2, 0));
    EXPECT_EQ(arc.IntersectLineNearEnd(yAxis, 0, out), 1);
    EXPECT_EQ(out, CVkPunkt(0, 1, 0));
    EXPECT_EQ(arc.IntersectLineNearEnd(yAxis, 1, out), 1);
    // The chosen point (0,-1,0) is outside the sweep: the circle is searched, and the sweep just
    // fixes where the two ends are.
    EXPECT_EQ(out, CVkPunkt(0, -1, 0));
    // Two crossings both nearer to the start: the one with the smaller distance from the start.
    const CVkPunkt both[2] = {CVkPunkt(std::cos(-0.3), std::sin(-0.3), 0), CVkPunkt(std::cos(0.2), std::sin(0.2), 0)};
    // The points lie 0.3 and 0.2 from the start, on either side of it, and each is more than 1.3
    // from the end. The order in the array does not decide.
    EXPECT_EQ(arc.ChooseNearEnd(both, 2, 1, out), 1);
    EXPECT_EQ(out, both[1]);
    EXPECT_EQ(arc.ChooseNearEnd(both, 2, 0, out), 0) << "neither is nearer to the end";

    // The border is halfway along the arc, at pi/4 or about 0.785. At 1.0 the end is 0.57 away and
    // the start 1.0.
    EXPECT_EQ(arc.IsNearerToEnd(CVkPunkt(std::cos(1.0), std::sin(1.0), 0)), 1);
    EXPECT_EQ(arc.IsNearerToEnd(CVkPunkt(std::cos(0.5), std::sin(0.5), 0)), 0);

    const CVkKreisbogen other(0, CVkPunkt(1, 1, 0), 1.0, 0.0, 0.0); // meets at (1,0) and (0,1)
    EXPECT_EQ(arc.IntersectCircleNearEnd(other, 0, out), 1);
    EXPECT_TRUE(Near(out, CVkPunkt(0, 1, 0), 1e-12));
}

TEST(CVkKreisbogen, DistancesAndProjections)
{
    const CVkKreisbogen arc(0, CVkPunkt(1, 1, 0), 2.0, 0.0, kPi);
    struct Case { CVkPunkt p; double distance; int side; };
    // The distance is the gap between the point's distance to the centre and the radius, without
    // sign; the side tells inside or on (0) from outside (2). It is measured in space without
    // projecting, so (1,1,2), exactly 2 above the centre, gives 0.
    const Case cases[] = {
        {{1, 1, 0}, 2.0, 0}, // the centre: r, inside
        {{4, 1, 0}, 1.0, 2},
        {{1, 2, 0}, 1.0, 0},
        {{1, 1, 2}, 0.0, 0},   // in space: |(0,0,2)| - 2
        {{1, 5, 3}, 3.0, 2},   // |(0,4,3)| - 2
    };
    for (const Case& c : cases) {
        double distance = -1;
        int side = -1;
        EXPECT_EQ(arc.GetDistance(c.p, &distance, &side), 1);
        EXPECT_DOUBLE_EQ(distance, c.distance);
        EXPECT_EQ(side, c.side);
    }

    double angle = -1, distance = -1;
    EXPECT_EQ(arc.GetAngleOfPoint(CVkPunkt(1, 4, 0), &angle, &distance), 1);
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(distance, 1.0);
    // The distance output may be null; callers that need just the angle can leave it out.
    EXPECT_EQ(arc.GetAngleOfPoint(CVkPunkt(1, 1, 0), &angle, nullptr), 0) << "the centre has no direction";
    CVkPunkt projected;
    EXPECT_EQ(arc.ProjectPoint(CVkPunkt(0, 0, 0), projected, nullptr), 1);
    // From the centre the origin lies in direction (-1,-1), so the projection is 2/sqrt2 = sqrt2
    // back on both axes. That direction, 5pi/4, is outside the sweep of pi: the point is projected
    // onto the whole circle.
    EXPECT_TRUE(Near(projected, CVkPunkt(1 - std::sqrt(2.0), 1 - std::sqrt(2.0), 0), 1e-12));
    int second = -1;
    EXPECT_EQ(arc.IsInSecondHalf(CVkPunkt(0, 1.5, 0), &second), 1); // angle pi >= pi/2
    EXPECT_EQ(second, 1);
    // The return value reports that the question could be answered; the answer itself is in the
    // output. Here the offset (2, 0.5) has an angle of about 0.24, below half the sweep.
    EXPECT_EQ(arc.IsInSecondHalf(CVkPunkt(3, 1.5, 0), &second), 1);
    EXPECT_EQ(second, 0);

    double chordAngle = 0;
    // The angle is 2 asin(chord / 2r) = 2 asin(2/4) = pi/3. A chord of 9 exceeds the diameter 4
    // and is capped at half a turn, which keeps the arcsine in its range.
    EXPECT_EQ(arc.GetChordAngle(2.0, &chordAngle), 1); // chord = r: the sixth of a turn
    EXPECT_NEAR(chordAngle, kPi / 3, 1e-12);
    EXPECT_EQ(arc.GetChordAngle(9.0, &chordAngle), 1);
    EXPECT_NEAR(chordAngle, kPi, 1e-12);

    CVkGerade tangent;
    // The second argument is the full length, laid half to each side of the point of contact: from
    // x = 2 to x = 0 around x = 1.
    EXPECT_EQ(arc.GetTangent(kPi / 2, 2.0, tangent), 1); // at (1,3), running toward -x
    EXPECT_TRUE(Near(tangent.PointAt(0), CVkPunkt(2, 3, 0), 1e-12));
    EXPECT_TRUE(Near(tangent.PointAt(1), CVkPunkt(0, 3, 0), 1e-12));
    // A tangent of length 1e-6 would be degenerate, so none is given.
    EXPECT_EQ(arc.GetTangent(0.0, 1e-6, tangent), 0);
}

TEST(CVkKreisbogen, ArcThroughThreePoints)
{
    struct Case { const char* name; CVkEbene plane; CVkPunkt p1, p2, p3; CVkPunkt centre; double r, start, sweep; };
    // The three points fix the circle, but the arc always runs counter-clockwise from the first to
    // the third. In the reversed row it therefore covers the lower half and does not pass through
    // the middle point (0,1,0). Given a usable plane, that plane sets the zero direction and the
    // sense; the null plane is replaced by one built from the points.
    const Case cases[] = {
        {"upper half", VkPlaneXY, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1, 0, kPi},
        {"reversed: the lower half", VkPlaneXY, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, 1, kPi, kPi},
        // Circle through (0,0), (4,0), (0,2): centre (2,1), radius sqrt5; from (0,0) at
        // atan2(-1,-2) to (0,2) at atan2(1,-2).
        {"offset", VkPlaneXY, {0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {2, 1, 0}, std::sqrt(5.0),
         kPi + std::atan(0.5), kTwoPi - 2 * std::atan(0.5)},
        {"points above the plane are projected", VkPlaneXY, {1, 0, 3}, {0, 1, 3}, {-1, 0, 3}, {0, 0, 0}, 1, 0, kPi},
        // Plane u = (0,-1,1), v = (0,-2,0): local x = (0,-1,1)/sqrt2, y = (0,-1,-1)/sqrt2, so the
        // start direction (0,1,0) lies at 5pi/4 and the end direction (0,-1,0) at pi/4.
        {"plane from the points", VkNullPlane, {3, 1, 0}, {3, 0, 1}, {3, -1, 0}, {3, 0, 0}, 1, 5 * kPi / 4, kPi},
    };
    for (const Case& c : cases) {
        const CVkKreisbogen arc(c.plane, c.p1, c.p2, c.p3);
        EXPECT_TRUE(Near(arc.GetCentre(), c.centre, 1e-12)) << c.name;
        EXPECT_NEAR(arc.radius, c.r, 1e-12) << c.name;
        EXPECT_NEAR(arc.start, c.start, 1e-12) << c.name;
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-12) << c.name;
    }
    // Collinear points on a degenerate plane leave the shape as it was.
    CVkKreisbogen arc(VkPlaneXY, 5.0, 1.0, 2.0);
    // Three points on one line have no circle, so there is nothing to set. Radius and sweep must
    // keep their old values rather than be half overwritten.
    arc.Set(VkNullPlane, CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0), CVkPunkt(2, 0, 0));
    EXPECT_EQ(arc.radius, 5.0);
    EXPECT_EQ(arc.sweep, 2.0);
}

TEST(CVkKreisbogen, PolylinesAndChords)
{
    const CVkKreisbogen quarter(VkPlaneXY, 1.0, 0.0, kPi / 2);
    struct Case { int k; int points; };
    // A positive count is pieces per full circle, rounded up for the part covered: 8 gives the
    // quarter 2 pieces, 6 gives 1.5 and so 2, 4 gives 1. A negative count is the pieces of the arc
    // itself, so -5 makes 5 pieces and 6 points. Zero yields nothing.
    const Case cases[] = {{8, 3}, {6, 3}, {-5, 6}, {0, 0}, {4, 2}};
    for (const Case& c : cases) {
        // The stale point stays at index 0 because polylines are appended, unlike the crossings of
        // IntersectLine, which replace the contents.
        std::vector<CVkPunkt> points = {CVkPunkt(9, 9, 9)};
        EXPECT_EQ(quarter.GetPolyline(points, c.k), c.points) << c.k;
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.points + 1)) << "appended";
        if (c.points > 0) {
            EXPECT_EQ(points[1], CVkPunkt(1, 0, 0));
            EXPECT_EQ(points.back(), CVkPunkt(0, 1, 0));
        }
    }
    // k = 6: pieces of pi/3 need 2 for the quarter, evenly pi/4 each.
    std::vector<CVkPunkt> points;
    quarter.GetPolyline(points, 6);
    EXPECT_TRUE(Near(points[1], CVkPunkt(std::sqrt(0.5), std::sqrt(0.5), 0), 1e-12));

    std::vector<CVkGerade> chords;
    EXPECT_EQ(CVkKreisbogen(VkPlaneXY, 1.0, 0.0, 0.0).GetChords(chords, 4), 4);
    ASSERT_EQ(chords.size(), 4u);
    // The last chord must end on the start point, otherwise the outline would have a gap.
    EXPECT_EQ(chords[3].PointAt(1), CVkPunkt(1, 0, 0)) << "a full circle closes on its start";
    EXPECT_EQ(CVkKreisbogen().GetChords(chords, 4), 0);
}

TEST(CVkKreisbogen, RecordIsPlaneThenShapeAndReadsRaw)
{
    const CVkKreisbogen arc(0, CVkPunkt(1, 2, 3), 4.0, 0.5, 1.5);
    CBinaryWriter writer;
    arc.WriteToFile(writer);
    // Twelve doubles: the nine of the plane, then radius, start and sweep.
    EXPECT_EQ(writer.Bytes(), DoubleBytes({1, 2, 3, 1, 0, 0, 0, 1, 0, 4, 0.5, 1.5}));

    // A record with a zero sweep and a start beyond 2pi is taken as it stands.
    CBinaryWriter raw;
    CVkEbene(0, CVkPunkt(0, 0, 0)).WriteToFile(raw);
    for (double value : {2.0, 7.0, 0.0})
        raw.Write(value);
    CVkKreisbogen back;
    CBinaryReader reader(raw.Bytes());
    // Reading skips the normalising of the constructors, so start 7 and sweep 0 stay. IsFullCircle
    // and GetLength must therefore accept a zero sweep as a whole turn themselves: 2 x 2pi = 4pi.
    EXPECT_TRUE(back.ReadFromFile(reader));
    EXPECT_EQ(back.start, 7.0);
    EXPECT_EQ(back.sweep, 0.0);
    EXPECT_EQ(back.IsFullCircle(), 1);
    EXPECT_DOUBLE_EQ(back.GetLength(), 4 * kPi);

    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(arc.WriteToStream(stream));
    // Twelve doubles of 8 bytes, the same size as the record in memory.
    EXPECT_EQ(std::ftell(stream), 96);
    // The stream must go back to its beginning, since writing left the position behind the record.
    std::rewind(stream);
    CVkKreisbogen fromStream;
    EXPECT_TRUE(fromStream.ReadFromStream(stream));
    EXPECT_EQ(fromStream.GetCentre(), CVkPunkt(1, 2, 3));
    EXPECT_EQ(fromStream.radius, 4.0);
    EXPECT_EQ(fromStream.sweep, 1.5);
    std::fclose(stream);

    // A record cut short leaves the arc as it was.
    const std::vector<std::uint8_t> cut(writer.Bytes().begin(), writer.Bytes().end() - 8);
    // Without its last 8 bytes the record lacks the sweep, although the plane and radius could
    // still be read. Nothing may be taken over until the whole record is in, so u and the radius
    // must still be the old ones.
    CBinaryReader cutReader(cut);
    CVkKreisbogen untouched(VkPlaneYZ, 1.0, 0.0, 1.0);
    EXPECT_FALSE(untouched.ReadFromFile(cutReader));
    EXPECT_EQ(untouched.GetU(), CVkPunkt(0, 1, 0));
    EXPECT_EQ(untouched.radius, 1.0);
}

} // namespace
