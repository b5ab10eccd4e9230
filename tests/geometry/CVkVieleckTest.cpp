/*
 * Checks polygons and rectangles that lie in a plane and are described by local x, y pairs.
 * Construction validates the ring: it drops repeated vertices, turns the order counter-clockwise,
 * and leaves the polygon empty when the ring crosses or touches itself, has too few vertices or
 * too little area. Containment, outline positions, line crossings, area and centre are then
 * checked on valid shapes, with points given and returned in global coordinates unless a name says
 * local. The file record carries only the plane, so reading one validates the reader's own
 * vertices again.
 */
#include "CVkRechteck.h"
#include "GeoTestSupport.h"

#include <vector>

namespace {

// Splits a flat x, y list into the two arrays that the constructor takes, so that a table row can
// hold a whole ring.
CVkVieleck Polygon(const CVkEbene& plane, std::vector<double> xy)
{
    std::vector<double> x, y;
    // Testing i + 1 against the size keeps an empty list out of the loop, where size() - 1 would
    // wrap around, and skips an unpaired last value.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        x.push_back(xy[i]);
        y.push_back(xy[i + 1]);
    }
    return CVkVieleck(plane, x.data(), y.data(), static_cast<int>(x.size()));
}

// Gives the vertices back in the flat form that Polygon takes. Comparing two such lists is exact
// and also fixes the starting vertex and the direction.
std::vector<double> LocalVertices(const CVkVieleck& polygon)
{
    std::vector<double> xy;
    for (int i = 0; i < polygon.GetVertexCount(); ++i) {
        xy.push_back(polygon.GetLocalVertex(i).x);
        xy.push_back(polygon.GetLocalVertex(i).y);
    }
    return xy;
}

TEST(CVkVieleck, ValidationCleansAndOrients)
{
    struct Case { const char* name; std::vector<double> in; bool valid; std::vector<double> out; };
    // A reversed ring starts with what was its last vertex, here (1,0). Of two near repeats the
    // later one survives, so (1,0) gives way to (1.0000009, 1e-6). A vertex in the middle of a
    // straight run is kept, and only folding back is refused. The area limit is exclusive: half of
    // 1 * 2e-6 is exactly 1e-6 and fails, while 1.1e-6 passes.
    const Case cases[] = {
        {"counter-clockwise stays", {0, 0, 1, 0, 1, 1, 0, 1}, true, {0, 0, 1, 0, 1, 1, 0, 1}},
        {"clockwise is reversed", {0, 0, 0, 1, 1, 1, 1, 0}, true, {1, 0, 1, 1, 0, 1, 0, 0}},
        {"closing repeat removed", {0, 0, 1, 0, 1, 1, 0, 1, 0, 0}, true, {0, 0, 1, 0, 1, 1, 0, 1}},
        {"near repeat removed", {0, 0, 1, 0, 1.0000009, 1e-6, 1, 1}, true, {0, 0, 1.0000009, 1e-6, 1, 1}},
        {"straight continuation", {0, 0, 1, 0, 2, 0, 2, 1}, true, {0, 0, 1, 0, 2, 0, 2, 1}},
        {"bow-tie", {0, 0, 1, 1, 1, 0, 0, 1}, false, {}},
        {"spike folding back", {0, 0, 2, 0, 1, 0, 1, 1}, false, {}},
        {"vertex touching an edge", {0, 0, 4, 0, 4, 4, 2, 0, 0, 4}, false, {}},
        {"two vertices", {0, 0, 1, 0}, false, {}},
        {"repeats leave two", {0, 0, 1, 0, 1, 0, 0, 0}, false, {}},
        {"area 1e-6 is too small", {0, 0, 1, 0, 0, 2e-6}, false, {}},
        {"area just above 1e-6", {0, 0, 1, 0, 0, 2.2e-6}, true, {0, 0, 1, 0, 0, 2.2e-6}},
    };
    for (const Case& c : cases) {
        const CVkVieleck polygon = Polygon(VkPlaneXY, c.in);
        EXPECT_EQ(polygon.IsEmpty(), c.valid ? 0 : 1) << c.name;
        if (c.valid) {
            EXPECT_EQ(LocalVertices(polygon), c.out) << c.name;
            EXPECT_GT(polygon.GetArea(), 0.0) << c.name;
        }
    }
    EXPECT_EQ(Polygon(VkNullPlane, {0, 0, 1, 0, 1, 1}).IsEmpty(), 1);
    EXPECT_EQ(CVkVieleck().IsEmpty(), 1);
    EXPECT_EQ(CVkVieleck().GetTypeId(), 11);
    EXPECT_EQ(CVkRechteck().GetVertex(0), CVkPunkt(0, 0, 0)) << "no vertices: no read past the list";
}

TEST(CVkVieleck, ContainmentIncludesTheOutline)
{
    // An L-shape, so that one test point lies in the notch.
    const CVkVieleck ell = Polygon(VkPlaneXY, {0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2});
    struct Case { CVkPunkt p; int inside; };
    const Case cases[] = {
        {{0.5, 0.5, 0}, 1},     {{1.5, 0.5, 0}, 1},     {{0.5, 1.5, 0}, 1},
        {{1.5, 1.5, 0}, 0},     {{3, 0.5, 0}, 0},       {{-1, -1, 0}, 0},
        {{1, 0, 0}, 1},         {{2, 1, 0}, 1},          {{0, 0, 0}, 1}, // on an edge, at vertices
        {{1, 1.5, 0}, 1},       {{1.5, 1.001, 0}, 0},   {{2.001, 0.5, 0}, 0},
        {{0.5, 0.5, 0.001}, 0}, // off the plane, though its projection is inside
        {{2.0000009, 0.5, 0}, 1}, // within the tolerance of the edge x = 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(ell.Contains(c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;

    // Winding across opposite quadrants: the diamond's edges jump from quadrant 1 to 3.
    const CVkVieleck diamond = Polygon(VkPlaneXY, {0, -1, 1, 0, 0, 1, -1, 0});
    // These calls take plane coordinates directly. The diamond is |x| + |y| <= 1, so (0.2,0.1)
    // with 0.3 is inside, while (0.9,0.9) with 1.8 and (-0.6,-0.6) with 1.2 are outside although
    // they lie within its bounding box.
    EXPECT_EQ(diamond.ContainsLocal(0.2, 0.1), 1);
    EXPECT_EQ(diamond.ContainsLocal(0.9, 0.9), 0);
    EXPECT_EQ(diamond.ContainsLocal(-0.6, -0.6), 0);
}

TEST(CVkVieleck, ContainmentInATiltedPlane)
{
    // Unit square in the y-z plane offset to x = 3: local (x, y) = global (y, z).
    const CVkEbene plane(CVkVektor(3, 0, 0), CVkVektor(0, 1, 0), CVkVektor(0, 0, 1));
    const CVkRechteck square(plane, 0.0, 0.0, 1.0, 1.0);
    EXPECT_EQ(square.Contains(CVkPunkt(3, 0.5, 0.5)), 1);
    // This point has the same local coordinates (0.5,0.5) as the one before, but lies 3 away from
    // the plane.
    EXPECT_EQ(square.Contains(CVkPunkt(0, 0.5, 0.5)), 0);
    EXPECT_EQ(square.GetVertex(2), CVkPunkt(3, 1, 1));
    EXPECT_EQ(square.GetCentre(), CVkPunkt(3, 0.5, 0.5));
}

TEST(CVkVieleck, OutlineParametersAlongEdges)
{
    // With two numbers the rectangle reaches from the local origin to (2,2).
    const CVkRechteck square(VkPlaneXY, 2.0, 2.0);
    struct Case { CVkPunkt p; int on; double position; };
    // The position is the fraction of the edge already covered and does not tell which edge it
    // was: edges 1 and 3 both give 0.25 here. On edge 3, which runs downwards, y = 1.5 is 0.5 of 2
    // past its start. The last point lies above the middle of edge 0 and is refused for its
    // height.
    const Case cases[] = {
        {{1, 0, 0}, 1, 0.5},      // edge 0 from (0,0) to (2,0)
        {{2, 0.5, 0}, 1, 0.25},   // edge 1 from (2,0) to (2,2)
        {{2, 0, 0}, 1, 1.0},      // the vertex ends edge 0 first
        {{0, 1.5, 0}, 1, 0.25},   // edge 3 from (0,2) to (0,0)
        {{1, 1, 0}, 0, -1.0},
        {{1, 0, 1}, 0, -1.0},
    };
    for (const Case& c : cases) {
        double position = -1.0;
        EXPECT_EQ(square.IsOnOutline(c.p, &position, 0), c.on);
        EXPECT_DOUBLE_EQ(position, c.position);
    }
}

TEST(CVkVieleck, LineCrossingsInEdgeOrderWithoutRepeats)
{
    const CVkRechteck square(VkPlaneXY, 0.0, 0.0, 1.0, 1.0);
    struct Case { const char* name; CVkGerade line; std::vector<CVkPunkt> points; };
    // The line is unbounded, so two points far to the right still cut the square. The diagonal
    // meets two edges at each corner it passes, but each corner is listed once. The points follow
    // the numbering of the edges: (1,0) on edge 1 comes before (0,0) on edge 3.
    const Case cases[] = {
        {"diagonal through two vertices", {CVkPunkt(-1, -1, 0), CVkPunkt(2, 2, 0)}, {{0, 0, 0}, {1, 1, 0}}},
        {"along an edge", {CVkPunkt(5, 0, 0), CVkPunkt(6, 0, 0)}, {{1, 0, 0}, {0, 0, 0}}},
        {"across, from the right", {CVkPunkt(3, 0.5, 0), CVkPunkt(2, 0.5, 0)}, {{1, 0.5, 0}, {0, 0.5, 0}}},
        {"missing", {CVkPunkt(0, 2, 0), CVkPunkt(1, 3, 0)}, {}},
    };
    for (const Case& c : cases) {
        // The entry placed here beforehand must be gone afterwards, even for the line that misses.
        std::vector<CVkPunkt> points = {CVkPunkt(9, 9, 9)};
        EXPECT_EQ(square.IntersectLine(c.line, points), static_cast<int>(c.points.size())) << c.name;
        ASSERT_EQ(points.size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i], c.points[i]) << c.name << " " << i;
    }
    // An empty polygon returns before it touches the list, unlike a valid polygon that the line
    // misses, which clears it.
    std::vector<CVkPunkt> untouched = {CVkPunkt(9, 9, 9)};
    EXPECT_EQ(CVkVieleck().IntersectLine(CVkGerade(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0)), untouched), 0);
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(CVkVieleck, CentreAndArea)
{
    // Triangle (0,0), (3,0), (0,3): area 4.5, centroid (1,1).
    const CVkVieleck triangle = Polygon(VkPlaneXY, {0, 0, 3, 0, 0, 3});
    EXPECT_DOUBLE_EQ(triangle.GetArea(), 4.5);
    EXPECT_TRUE(Near(triangle.GetCentre(), CVkPunkt(1, 1, 0), 1e-12));
    // The L-shape: squares of area 2 at (1, 0.5) and 1 at (0.5, 1.5) give (2.5/3, 2.5/3).
    const CVkVieleck ell = Polygon(VkPlaneXY, {0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2});
    EXPECT_DOUBLE_EQ(ell.GetArea(), 3.0);
    // The centre is weighted by area, x = (2 * 1 + 1 * 0.5) / 3. The mean of the six vertices
    // would give x = 1 instead.
    EXPECT_TRUE(Near(ell.GetCentre(), CVkPunkt(2.5 / 3, 2.5 / 3, 0), 1e-12));

    const CVkEbene offset(0, CVkPunkt(5, 5, 5));
    EXPECT_EQ(CVkVieleck(offset, nullptr, nullptr, 0).GetCentre(), CVkPunkt(0, 0, 0)) << "the global origin";
}

TEST(CVkRechteck, CornersAndOrientation)
{
    struct Case { const char* name; CVkRechteck rectangle; bool valid; std::vector<double> vertices; };
    // Corner pairs are ordered first, so the ring starts at the smallest corner (-1,3). The form
    // with width and height walks from the origin instead, and a negative width makes that walk
    // clockwise, so it comes out reversed and starts at (0,1). Global corners lose their height of
    // 7 above the plane. The strip 9e-7 wide has an area of 4.5e-6, so it is the closeness of its
    // corners that empties it and not the area limit.
    const Case cases[] = {
        {"corners", {VkPlaneXY, 2.0, 3.0, -1.0, 5.0}, true, {-1, 3, 2, 3, 2, 5, -1, 5}},
        {"global corners", {VkPlaneXY, CVkPunkt(2, 3, 7), CVkPunkt(-1, 5, 7)}, true, {-1, 3, 2, 3, 2, 5, -1, 5}},
        {"negative width reversed", {VkPlaneXY, -2.0, 1.0}, true, {0, 1, -2, 1, -2, 0, 0, 0}},
        {"equal corners", {VkPlaneXY, 1.0, 1.0, 1.0, 1.0}, false, {}},
        {"equal in x within 1e-6", {VkPlaneXY, 1.0, 0.0, 1.0000009, 5.0}, false, {}},
        {"equal in y", {VkPlaneXY, 0.0, 2.0, 5.0, 2.0}, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rectangle.IsEmpty(), c.valid ? 0 : 1) << c.name;
        EXPECT_EQ(c.rectangle.GetTypeId(), 12);
        if (c.valid) {
            EXPECT_EQ(LocalVertices(c.rectangle), c.vertices) << c.name;
        }
    }
    CVkRechteck copy;
    copy = CVkRechteck(VkPlaneYZ, 1.0, 2.0);
    EXPECT_EQ(copy.GetTypeId(), 12);
    // In this plane local x is global y and local y is global z, so the local corner (1,2) becomes
    // (0,1,2).
    EXPECT_EQ(copy.GetVertex(2), CVkPunkt(0, 1, 2));
    const CVkFlaeche& figure = copy;
    EXPECT_EQ(figure.Contains(CVkPunkt(0, 0.5, 1.5)), 1);
}

TEST(CVkVieleck, RecordHoldsThePlaneOnly)
{
    const CVkVieleck triangle = Polygon(CVkEbene(0, CVkPunkt(0, 0, 1)), {0, 0, 3, 0, 0, 3});
    CBinaryWriter writer;
    triangle.WriteToFile(writer);
    // Nine doubles: the origin (0,0,1), then the direction of local x and that of local y. Neither
    // the vertices nor their number are stored.
    EXPECT_EQ(writer.Bytes(), DoubleBytes({0, 0, 1, 1, 0, 0, 0, 1, 0}));

    // Read into another polygon: the plane comes from the record, the vertices stay the
    // reader's own and are validated against the new plane.
    CVkVieleck square = Polygon(VkPlaneXY, {0, 0, 1, 0, 1, 1, 0, 1});
    CBinaryReader reader(writer.Bytes());
    EXPECT_TRUE(square.ReadFromFile(reader));
    EXPECT_EQ(square.GetVertexCount(), 4);
    EXPECT_EQ(square.GetOrigin(), CVkPunkt(0, 0, 1));
    EXPECT_EQ(square.Contains(CVkPunkt(0.5, 0.5, 1)), 1);

    CBinaryWriter degenerate;
    VkNullPlane.WriteToFile(degenerate);
    CBinaryReader degenerateReader(degenerate.Bytes());
    // The return value speaks only for the reading of the record. It is true here although the
    // polygon ends up empty, so a caller has to ask IsEmpty as well.
    EXPECT_TRUE(square.ReadFromFile(degenerateReader));
    EXPECT_EQ(square.IsEmpty(), 1) << "a polygon on a degenerate plane is empty";
}

} // namespace
