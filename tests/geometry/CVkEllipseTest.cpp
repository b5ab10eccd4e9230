/*
 * Checks an elliptic arc in space: how it turns directions into points, which points and lines it
 * meets, how it is cut into chords and what it writes to a file. The arc lives in a plane with
 * semi-axes a and b, and its start and sweep are stored as polar directions, not as ellipse
 * parameters. Much of the expected data rests on that difference, since the two agree on the axes
 * and differ between them. Tables of hand-worked cases feed one loop per test, with a tolerance
 * wherever roots or angles are involved.
 */
#include "CVkEllipse.h"
#include "GeoTestSupport.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;

TEST(CVkEllipse, PointsInPolarDirections)
{
    // a = 2, b = 1: polar radius a b / sqrt(b^2 cos^2 + a^2 sin^2).
    const CVkEllipse ellipse(VkPlaneXY, 2.0, 1.0, 0.0, 0.0, 0);
    struct Case { double direction; CVkPunkt expected; };
    const Case cases[] = {
        {kPi / 4, {2 / std::sqrt(5.0), 2 / std::sqrt(5.0), 0}}, // rho = 2 / sqrt(2.5)
        {0, {2, 0, 0}},
        {kPi, {-2, 0, 0}},
        {3 * kPi / 2, {0, -1, 0}},
        {kPi / 2, {0, 1, 0}},
        {-kPi / 6, {std::sqrt(4.0 / 1.75) * std::cos(kPi / 6), -std::sqrt(4.0 / 1.75) * 0.5, 0}}, // 0.75 + 4 * 0.25
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(ellipse.GetPointAt(c.direction), c.expected, 1e-12)) << c.direction;
    // The same with a < b takes the other form of the radius.
    const CVkEllipse tall(VkPlaneXY, 1.0, 2.0, kPi / 2, kPi, 0);
    // Directions count from the arc's start with their sign kept: pi/2 - pi/4 = pi/4, so the point
    // has x = y although the argument is negative.
    EXPECT_TRUE(Near(tall.GetPointAt(-kPi / 4), CVkPunkt(2 / std::sqrt(5.0), 2 / std::sqrt(5.0), 0), 1e-12));
    EXPECT_EQ(tall.GetTypeId(), 10);
}

TEST(CVkEllipse, ShapeSetterAndParameters)
{
    struct Case { double a, b, angle1, angle2; int flag; double start, sweep; };
    // With flag 1 the angles come in as ellipse parameters and are converted to polar directions;
    // with flag 0 they are directions already. The second row shows the normalising: negative axes
    // lose their sign, -pi/2 becomes 3pi/2 and a zero sweep means the whole ellipse.
    const Case cases[] = {
        {2, 1, 0, kPi / 2, 1, 0, kPi / 2},       // parameter pi/2 is the point (0,1), direction pi/2
        {-2, -1, -kPi / 2, 0, 0, 3 * kPi / 2, kTwoPi},
        // Parameter pi/4 gives (sqrt2, sqrt2/2): direction atan(1/2).
        {2, 1, 0, kPi / 4, 1, 0, std::atan(0.5)},
    };
    for (const Case& c : cases) {
        const CVkEllipse ellipse(VkPlaneXY, c.a, c.b, c.angle1, c.angle2, c.flag);
        EXPECT_EQ(ellipse.a, std::fabs(c.a));
        EXPECT_EQ(ellipse.b, std::fabs(c.b));
        EXPECT_NEAR(ellipse.start, c.start, 1e-12);
        EXPECT_NEAR(ellipse.sweep, c.sweep, 1e-12);
    }

    const CVkEllipse ellipse(VkPlaneXY, 2.0, 1.0, 0.0, 0.0, 0);
    EXPECT_EQ(ellipse.IsFullEllipse(), 1);
    EXPECT_NEAR(ellipse.GetParameter(3 * kPi / 2), 3 * kPi / 2, 1e-12);
    // The direction belongs to the point (sqrt2, -sqrt2/2), where cos t = sqrt2/2 and sin t =
    // -sqrt2/2. The negative angle from atan2 comes back as 7pi/4, not -pi/4.
    EXPECT_NEAR(ellipse.GetParameter(std::atan2(-std::sqrt(2.0) / 2, std::sqrt(2.0))), 7 * kPi / 4, 1e-12);
    EXPECT_NEAR(ellipse.GetPolarAngle(kPi / 4), std::atan(0.5), 1e-12);
    double ratio = 0;
    EXPECT_EQ(ellipse.GetAxisRatio(&ratio), 1);
    EXPECT_EQ(ratio, 0.5);
    // A semi-axis of 1e-6 already counts as zero, so there is no ratio to give, and the ellipse is
    // empty whichever axis is the short one.
    EXPECT_EQ(CVkEllipse(VkPlaneXY, 2.0, 1e-6, 0, 0, 0).GetAxisRatio(nullptr), 0);
    EXPECT_EQ(CVkEllipse(VkPlaneXY, 2.0, 1e-6, 0, 0, 0).IsEmpty(), 1);
    EXPECT_EQ(CVkEllipse(VkPlaneXY, 1e-6, 1.0, 0, 0, 0).IsEmpty(), 1);
    EXPECT_EQ(CVkEllipse().IsEmpty(), 1);
}

TEST(CVkEllipse, OutlineAndContainment)
{
    // Upper half of the ellipse a = 2, b = 1, centred at (1,1,0).
    const CVkEllipse half(CVkEbene(0, CVkPunkt(1, 1, 0)), 2.0, 1.0, 0.0, kPi, 0);
    // onCurve ignores the sweep and onArc respects it, chosen by the last argument of IsOnOutline.
    // Contains looks at the full ellipse, border included, so the lower vertex (1,0,0) is inside
    // although the arc covers just the upper half.
    struct Case { CVkPunkt p; int onCurve; int onArc; int inside; };
    const Case cases[] = {
        {{3, 1, 0}, 1, 1, 1},
        {{1, 0, 0}, 1, 0, 1},                                  // lower vertex: on the ellipse, not the arc
        {{1 + std::sqrt(2.0), 1 + std::sqrt(0.5), 0}, 1, 1, 1}, // 2/4 + 0.5/1 = 1
        {{1, 1, 0}, 0, 0, 1},                                  // the centre
        {{1, 2.001, 0}, 0, 0, 0},
        {{1, 1.999, 0}, 0, 0, 1},
        {{3, 1, 0.1}, 0, 0, 0},                                // off the plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(half.IsOnOutline(c.p, nullptr, 0), c.onCurve) << c.p.x << " " << c.p.y;
        EXPECT_EQ(half.IsOnOutline(c.p, nullptr, 1), c.onArc) << c.p.x << " " << c.p.y;
        EXPECT_EQ(half.Contains(c.p), c.inside) << c.p.x << " " << c.p.y;
    }
    double angle = -1;
    EXPECT_EQ(half.IsOnOutline(CVkPunkt(1, 0, 0), &angle, 0), 1);
    EXPECT_NEAR(angle, 3 * kPi / 2, 1e-12);
    EXPECT_EQ(half.GetCentre(), CVkPunkt(1, 1, 0));
}

TEST(CVkEllipse, LinesMeetTheWholeEllipse)
{
    // The sweep of pi/4 is deliberately short: crossings such as (-2,0,0) lie far outside it and
    // must still be reported.
    const CVkEllipse ellipse(VkPlaneXY, 2.0, 1.0, 0.0, kPi / 4, 0);
    struct Case { const char* name; CVkGerade line; std::vector<CVkPunkt> points; };
    // Points are expected in the order in which the line runs, so the y axis, drawn downwards from
    // (0,5,0), gives (0,1,0) first. That segment stops at y = 4, which shows that the line counts
    // as unbounded.
    const Case cases[] = {
        {"x axis", {CVkPunkt(-5, 0, 0), CVkPunkt(5, 0, 0)}, {{-2, 0, 0}, {2, 0, 0}}},
        {"y axis", {CVkPunkt(0, 5, 0), CVkPunkt(0, 4, 0)}, {{0, 1, 0}, {0, -1, 0}}},
        {"tangent y = 1", {CVkPunkt(-5, 1, 0), CVkPunkt(5, 1, 0)}, {{0, 1, 0}}},
        {"x = 1: y = +-sqrt(3)/2", {CVkPunkt(1, -3, 0), CVkPunkt(1, 3, 0)},
         {{1, -std::sqrt(0.75), 0}, {1, std::sqrt(0.75), 0}}},
        {"piercing at a vertex", {CVkPunkt(2, 0, -1), CVkPunkt(2, 0, 1)}, {{2, 0, 0}}},
        {"piercing inside", {CVkPunkt(0, 0, -1), CVkPunkt(0, 0, 1)}, {}},
        {"missing", {CVkPunkt(-5, 3, 0), CVkPunkt(5, 3, 0)}, {}},
    };
    for (const Case& c : cases) {
        // The stale point must be gone afterwards, also when nothing is hit, because the sizes are
        // compared exactly.
        std::vector<CVkPunkt> points = {CVkPunkt(9, 9, 9)};
        EXPECT_EQ(ellipse.IntersectLine(c.line, points), static_cast<int>(c.points.size())) << c.name;
        ASSERT_EQ(points.size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(Near(points[i], c.points[i], 1e-9)) << c.name;
    }
}

TEST(CVkEllipse, PolylineFollowsPolarDirections)
{
    const CVkEllipse quarter(VkPlaneXY, 2.0, 1.0, 0.0, kPi / 2, 0);
    std::vector<CVkPunkt> points;
    // A positive count is per full turn: 8 pieces give the quarter 2 pieces and 3 points. The
    // middle one lies in direction pi/4; the parameter pi/4 would give (sqrt2, sqrt2/2) instead.
    EXPECT_EQ(quarter.GetPolyline(points, 8), 3);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(Near(points[0], CVkPunkt(2, 0, 0), 1e-12));
    EXPECT_TRUE(Near(points[1], CVkPunkt(2 / std::sqrt(5.0), 2 / std::sqrt(5.0), 0), 1e-12));
    EXPECT_TRUE(Near(points[2], CVkPunkt(0, 1, 0), 1e-12));
    std::vector<CVkGerade> chords;
    // A negative count is the number of pieces for the arc itself, here 3 whatever the sweep.
    EXPECT_EQ(quarter.GetChords(chords, -3), 3);
    EXPECT_EQ(chords.size(), 3u);
    EXPECT_EQ(quarter.GetPolyline(points, 0), 0);
}

TEST(CVkEllipse, RecordHoldsThePlaneOnly)
{
    const CVkEllipse ellipse(CVkEbene(0, CVkPunkt(1, 2, 3)), 2.0, 1.0, 0.5, 1.0, 0);
    CBinaryWriter writer;
    ellipse.WriteToFile(writer);
    // Nine doubles: origin, u and v. Axes, start and sweep are not in the record, so whoever reads
    // it must supply them separately.
    EXPECT_EQ(writer.Bytes(), DoubleBytes({1, 2, 3, 1, 0, 0, 0, 1, 0}));

    // Read back, the plane is restored and the reader keeps its own axes and angles.
    CVkEllipse back(VkPlaneYZ, 5.0, 4.0, 0.0, 1.0, 0);
    CBinaryReader reader(writer.Bytes());
    EXPECT_TRUE(back.ReadFromFile(reader));
    EXPECT_EQ(back.GetOrigin(), CVkPunkt(1, 2, 3));
    EXPECT_EQ(back.GetU(), CVkPunkt(1, 0, 0));
    EXPECT_EQ(back.a, 5.0);
    EXPECT_EQ(back.b, 4.0);
    EXPECT_EQ(back.sweep, 1.0);
    EXPECT_EQ(back.GetTypeId(), 10);
}

} // namespace
