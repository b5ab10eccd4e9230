/*
 * Checks a helix that stands on a plane, starts on the u axis and climbs along the plane's normal,
 * given by radius, pitch and total height. The number of turns is height over pitch, and length,
 * end point and polyline all follow from it. Cases with no usable shape must yield zeros and no
 * points. The file record is narrower than the object: it carries the three numbers without the
 * plane.
 */
#include "CVkHelix.h"
#include "GeoTestSupport.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(CVkHelix, TurnsLengthAndPoints)
{
    const CVkHelix helix(VkPlaneXY, 1.0, 2.0, 4.0);
    EXPECT_EQ(helix.GetTypeId(), 22);
    EXPECT_DOUBLE_EQ(helix.GetTurns(), 2.0);
    // Unrolled: a right triangle with legs 4 (rise) and 2 turns x 2pi r.
    EXPECT_DOUBLE_EQ(helix.GetLength(), std::sqrt(16.0 + 16.0 * kPi * kPi));
    EXPECT_TRUE(Near(helix.GetStartPoint(), CVkPunkt(1, 0, 0), 1e-12));
    EXPECT_TRUE(Near(helix.GetEndPoint(), CVkPunkt(1, 0, 4), 1e-12));
    EXPECT_TRUE(Near(helix.GetPointAt(kPi / 2), CVkPunkt(0, 1, 0.5), 1e-12)); // a quarter pitch up
    // The sign of the angle is dropped, so the curve is not continued below its base plane.
    EXPECT_EQ(helix.GetPointAt(-2.5), helix.GetPointAt(2.5));

    // Standing on the y-z plane it rises along x.
    const CVkHelix lying(VkPlaneYZ, 2.0, 1.0, 3.0);
    // 3pi is one and a half turns: 1.5 x pitch 1 along x, and half a turn puts the point at -2 on
    // the u axis, which is y here.
    EXPECT_TRUE(Near(lying.GetPointAt(3 * kPi), CVkPunkt(1.5, -2, 0), 1e-12));
}

TEST(CVkHelix, EmptyAndFlatHelices)
{
    struct Case { const char* name; CVkHelix helix; bool empty; };
    const Case cases[] = {
        {"pitch 0", {VkPlaneXY, 1.0, 0.0, 4.0}, true},
        {"radius 1e-6", {VkPlaneXY, 1e-6, 1.0, 4.0}, true},
        {"degenerate plane", {VkNullPlane, 1.0, 1.0, 4.0}, true},
        {"height 1e-6", {VkPlaneXY, 1.0, 1.0, 1e-6}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.helix.IsEmpty(), c.empty ? 1 : 0) << c.name;
        EXPECT_EQ(c.helix.GetTurns(), 0.0) << c.name;
        EXPECT_EQ(c.helix.GetLength(), 0.0) << c.name;
        std::vector<CVkPunkt> points;
        EXPECT_EQ(c.helix.GetPolyline(points, 4), 0) << c.name;
        EXPECT_TRUE(points.empty());
    }
}

TEST(CVkHelix, PolylineWholeTurnsAndRemainder)
{
    struct Case { double height; int k; int points; };
    // The count is pieces per turn whatever its sign, so -3 gives 2 x 3 + 1 = 7 points.
    const Case cases[] = {
        {4.0, 4, 9},  // 2 turns x 4 pieces + 1
        {5.0, 4, 11}, // + half a turn in 2 pieces, its first point not repeated
        {1.0, 4, 3},  // half a turn alone: 2 pieces, 3 points
        {4.0, -3, 7}, // 3 pieces per turn
    };
    for (const Case& c : cases) {
        const CVkHelix helix(VkPlaneXY, 1.0, 2.0, c.height);
        // The stale point must survive at index 0, so the helix begins at index 1 and the
        // comparison of heights below starts with the pair 1 and 2.
        std::vector<CVkPunkt> points = {CVkPunkt(9, 9, 9)};
        EXPECT_EQ(helix.GetPolyline(points, c.k), c.points) << c.height << " " << c.k;
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.points + 1)) << "appended";
        EXPECT_TRUE(Near(points[1], CVkPunkt(1, 0, 0), 1e-12));
        EXPECT_TRUE(Near(points.back(), helix.GetEndPoint(), 1e-9)) << c.height << " " << c.k;
        for (std::size_t i = 2; i < points.size(); ++i)
            EXPECT_LT(points[i - 1].z, points[i].z) << "rising, no repeated point";
        std::vector<CVkGerade> chords;
        // Chords join neighbouring points, so there is one fewer.
        EXPECT_EQ(helix.GetChords(chords, c.k), c.points - 1);
    }
}

TEST(CVkHelix, RecordHoldsRadiusPitchAndHeightOnly)
{
    const CVkHelix helix(CVkEbene(0, CVkPunkt(5, 5, 5)), 1.5, 2.0, 4.0);
    CBinaryWriter writer;
    helix.WriteToFile(writer);
    // The origin (5,5,5) is missing from the bytes, so a reader has to set the plane itself.
    EXPECT_EQ(writer.Bytes(), DoubleBytes({1.5, 2.0, 4.0}));

    // Read back, the values are restored and the reader keeps its own plane.
    CVkHelix back(VkPlaneYZ, 9.0, 9.0, 9.0);
    CBinaryReader reader(writer.Bytes());
    EXPECT_TRUE(back.ReadFromFile(reader));
    EXPECT_EQ(back.radius, 1.5);
    EXPECT_EQ(back.pitch, 2.0);
    EXPECT_EQ(back.height, 4.0);
    EXPECT_EQ(back.GetU(), CVkPunkt(0, 1, 0));
    EXPECT_EQ(back.GetOrigin(), CVkPunkt(0, 0, 0));
}

} // namespace
