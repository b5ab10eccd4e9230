// The display list: recording through the pen and the input matrix, group bookkeeping, picking
// and region selection.

#include "CVkAusgabe.h"
#include "CVkRechteck.h"
#include "GeoTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

StcVkGeoGroup Group(const CVkAusgabe& list, int i)
{
    StcVkGeoGroup g;
    EXPECT_EQ(list.GetGroup(i, g), 1);
    return g;
}

CVkGeoElement Element(const CVkAusgabe& list, int i)
{
    CVkGeoElement e;
    EXPECT_EQ(list.CopyElement(i, &e), 1);
    return e;
}

} // namespace

TEST(CVkAusgabe, GroupsAreNotRecordedWhileGroupingIsOff)
{
    CVkAusgabe list;
    EXPECT_EQ(list.BeginGroup(0, 0), -1);
    list.AddPoint(CVkPunkt(1, 2, 3));
    list.EndGroup();
    EXPECT_EQ(list.GetGroupCount(), 0);
    EXPECT_EQ(Element(list, 0).Group, -1);
    EXPECT_TRUE(Near(Element(list, 0).P0, CVkPunkt(1, 2, 0), 0.0));
}

TEST(CVkAusgabe, NestedGroupsKnowTheirParentAndCloseInnermostFirst)
{
    CVkAusgabe list;
    list.EnableGrouping(1);
    EXPECT_EQ(list.BeginGroup(4, 7), 0);
    list.AddPoint(CVkPunkt());
    EXPECT_EQ(list.BeginGroup(1, 2), 1);
    list.AddLine(CVkPunkt(), CVkPunkt(1, 0, 0));
    list.EndGroup();
    list.AddPoint(CVkPunkt(2, 0, 0)); // still carries the latest group begun
    list.EndGroup();
    list.EndGroup(); // nothing open: no change
    EXPECT_EQ(list.BeginGroup(0, 0), 2);
    list.EndGroup(); // empty group

    const StcVkGeoGroup outer = Group(list, 0);
    const StcVkGeoGroup inner = Group(list, 1);
    const StcVkGeoGroup empty = Group(list, 2);
    EXPECT_EQ(outer.Parent, -1);
    EXPECT_EQ(outer.First, 0);
    EXPECT_EQ(outer.Last, 2);
    EXPECT_EQ(inner.Parent, 0);
    EXPECT_EQ(inner.First, 1);
    EXPECT_EQ(inner.Last, 1);
    EXPECT_EQ(empty.First, 3);
    EXPECT_EQ(empty.Last, 2);
    EXPECT_EQ(Element(list, 2).Group, 1);
    EXPECT_EQ(list.FindChildGroup(0, 1, 2), 1);
    EXPECT_EQ(list.FindChildGroup(0, 1, 3), -1);
    EXPECT_EQ(list.FindChildGroup(3, 1, 2), -1);
    StcVkGeoGroup untouched;
    untouched.Kind = 99;
    EXPECT_EQ(list.GetGroup(3, untouched), 0);
    EXPECT_EQ(untouched.Kind, 99);
}

// A recording written as a script: '(' begins a group (the n-th call with kind n % 2 and id n),
// ')' ends one, 'p' adds a point, '-' and '+' switch grouping off and on, 'c' clears the list.
struct StcExpectedGroup
{
    int parent, kind, id, first, last;
};

struct StcNestingCase
{
    const char* script;
    std::vector<int> begun; // what each '(' returned
    std::vector<StcExpectedGroup> groups;
};

TEST(CVkAusgabe, NestedRecordingsGiveEachGroupItsParentAndElementRange)
{
    const StcNestingCase cases[] = {
        {"(p)(p)(pp)", {0, 1, 2}, {{-1, 0, 0, 0, 0}, {-1, 1, 1, 1, 1}, {-1, 0, 2, 2, 3}}},
        {"(p(p(p)p)p)", {0, 1, 2}, {{-1, 0, 0, 0, 4}, {0, 1, 1, 1, 3}, {1, 0, 2, 2, 2}}},
        {"(p(p)(p)p)(p)", {0, 1, 2, 3}, {{-1, 0, 0, 0, 3}, {0, 1, 1, 1, 1}, {0, 0, 2, 2, 2}, {-1, 1, 3, 4, 4}}},
        // The outer group stays open; the empty inner one ends before its first.
        {"(()p", {0, 1}, {{-1, 0, 0, 0, -2}, {0, 1, 1, 0, -1}}},
        // Ends without an open group change nothing.
        {"))(p)))(p)", {0, 1}, {{-1, 0, 0, 0, 0}, {-1, 1, 1, 1, 1}}},
        // While grouping is off neither the end nor the begin counts.
        {"(p-)(p+(p)", {0, -1, 1}, {{-1, 0, 0, 0, -2}, {0, 0, 2, 2, 2}}},
        // Clearing forgets the groups left open.
        {"((pc(p)(p", {0, 1, 0, 1}, {{-1, 0, 2, 0, 0}, {-1, 1, 3, 1, -2}}},
        {"(p(p(p)))(p)", {0, 1, 2, 3}, {{-1, 0, 0, 0, 2}, {0, 1, 1, 1, 2}, {1, 0, 2, 2, 2}, {-1, 1, 3, 3, 3}}},
    };
    for (const StcNestingCase& c : cases) {
        SCOPED_TRACE(c.script);
        CVkAusgabe list;
        list.EnableGrouping(1);
        std::vector<int> begun;
        for (const char* step = c.script; *step != '\0'; ++step) {
            const int n = static_cast<int>(begun.size());
            switch (*step) {
            case '(':
                begun.push_back(list.BeginGroup(n % 2, n));
                break;
            case ')':
                list.EndGroup();
                break;
            case 'p':
                list.AddPoint(CVkPunkt());
                break;
            case '-':
                list.EnableGrouping(0);
                break;
            case '+':
                list.EnableGrouping(1);
                break;
            case 'c':
                list.Clear();
                break;
            }
        }
        EXPECT_EQ(begun, c.begun);
        ASSERT_EQ(list.GetGroupCount(), static_cast<int>(c.groups.size()));
        for (int i = 0; i < list.GetGroupCount(); ++i) {
            const StcVkGeoGroup g = Group(list, i);
            const StcExpectedGroup& e = c.groups[static_cast<std::size_t>(i)];
            EXPECT_EQ(g.Parent, e.parent) << i;
            EXPECT_EQ(g.Kind, e.kind) << i;
            EXPECT_EQ(g.Id, e.id) << i;
            EXPECT_EQ(g.First, e.first) << i;
            EXPECT_EQ(g.Last, e.last) << i;
        }
    }
}

TEST(CVkAusgabe, ClearKeepsPenMatrixAndFlags)
{
    CVkAusgabe list;
    list.EnableGrouping(1);
    list.SetColor(0xff00);
    list.SetPenStyle(2);
    list.AddPenFlags(VkPenArrowFlag);
    CVkMatrix shift;
    shift.Translate(1.0, 0.0, 0.0);
    list.SetInputMatrix(&shift);
    list.BeginGroup(0, 0);
    list.AddText(CVkPunkt(), 1.0, 0.0, 0, "a");
    list.Clear();
    EXPECT_EQ(list.GetElementCount(), 0);
    EXPECT_EQ(list.GetGroupCount(), 0);
    list.AddLine(CVkPunkt(), CVkPunkt(1, 0, 0));
    const CVkGeoElement e = Element(list, 0);
    EXPECT_EQ(e.Color, 0xff00u);
    EXPECT_EQ(e.PenStyle, 2 | VkPenArrowFlag);
    EXPECT_EQ(e.Group, -1);
    EXPECT_TRUE(Near(e.P0, CVkPunkt(1, 0, 0), 0.0));
    EXPECT_EQ(list.BeginGroup(0, 0), 0);
    list.TogglePenFlags(VkPenArrowFlag);
    EXPECT_EQ(list.GetPen().PenStyle, 2);
}

TEST(CVkAusgabe, TextsAreIndexedAndEmptyTextsRecordNothing)
{
    CVkAusgabe list;
    list.AddText(CVkPunkt(1, 1, 5), 0.5, 0.25, 8, "");
    EXPECT_EQ(list.GetElementCount(), 0);
    list.AddText(CVkPunkt(1, 1, 5), 0.5, 0.25, 8, "A1");
    list.AddSymbolText(CVkPunkt(), 0.5, 0.0, 0, "B");
    list.AddFramedText(3, CVkPunkt(), 0.5, 0.0, 0, "C");
    const CVkGeoElement text = Element(list, 0);
    EXPECT_EQ(text.Type, VkElementText);
    EXPECT_TRUE(Near(text.P0, CVkPunkt(1, 1, 0), 0.0));
    EXPECT_TRUE(Near(text.P1, CVkPunkt(0.25, 0.5, 0), 0.0));
    EXPECT_EQ(text.Alignment, 8);
    EXPECT_EQ(*list.GetTextOf(text), "A1");
    EXPECT_EQ(Element(list, 1).Type, VkElementSymbolText);
    EXPECT_EQ(*list.GetTextOf(Element(list, 2)), "C");
    EXPECT_EQ(Element(list, 2).PenStyle, 3);
    EXPECT_EQ(list.GetPen().PenStyle, 0); // the frame style holds for its element only
    EXPECT_EQ(list.GetPen().TextIndex, -1);
}

TEST(CVkAusgabe, RectangleIsFourPiecesInOrder)
{
    CVkAusgabe list;
    list.AddRectangle(CVkPunkt(0, 0, 0), CVkPunkt(2, 1, 0));
    const CVkPunkt expected[4][2] = {{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 1, 0}}, {{0, 1, 0}, {2, 1, 0}},
                                     {{0, 1, 0}, {0, 0, 0}}};
    ASSERT_EQ(list.GetElementCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Element(list, i).Type, VkElementPolylinePiece);
        EXPECT_TRUE(Near(Element(list, i).P0, expected[i][0], 0.0)) << i;
        EXPECT_TRUE(Near(Element(list, i).P1, expected[i][1], 0.0)) << i;
    }
}

TEST(CVkAusgabe, AxisCrossSkipsAnAxisWithoutLengthInTheDrawingPlane)
{
    CVkAusgabe list;
    CVkMatrix turn;
    turn.Rotate(pi / 2.0, 0.0, 0.0); // y goes to z: the y axis collapses to a point
    list.SetInputMatrix(&turn);
    list.AddAxisCross(CVkPunkt(), CVkPunkt(1, 1, 1), 0.3, 0.25);
    ASSERT_EQ(list.GetElementCount(), 6);
    EXPECT_EQ(*list.GetTextOf(Element(list, 2)), "x");
    EXPECT_EQ(*list.GetTextOf(Element(list, 5)), "z");
    // z (0, 0, 1) turned by +90 degrees about x lies at (0, -1, 0); its arrowhead runs from
    // 0.75 of the axis to its end.
    EXPECT_TRUE(Near(Element(list, 3).P1, CVkPunkt(0, -1, 0), 1e-12));
    EXPECT_EQ(Element(list, 4).Type, VkElementSymbol);
    EXPECT_EQ(Element(list, 4).Subtype, VkSymbolArrowhead);
    EXPECT_TRUE(Near(Element(list, 4).P0, CVkPunkt(0, -0.75, 0), 1e-12));
    EXPECT_EQ(Element(list, 0).Color, 0xff0000u);
}

TEST(CVkAusgabe, NormalizeTextAngleKeepsTextReadable)
{
    const struct
    {
        double in;
        double out;
    } cases[] = {
        {pi / 2.0, 3.0 * pi / 2.0},      // pointing up: turned to read downward-left
        {pi / 6.0, pi / 6.0},             // bounds themselves stay
        {7.0 * pi / 6.0, 7.0 * pi / 6.0},
        {-pi / 2.0, 3.0 * pi / 2.0},      // reduced into [0, 2pi)
        {pi, 0.0},                        // turned by pi and reduced again
        {5.0 * pi, 0.0},                  // 5pi reduces to pi
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CVkAusgabe::NormalizeTextAngle(c.in), c.out, 1e-12) << c.in;
}

TEST(CVkAusgabe, HitTestOfPointsAndLines)
{
    CVkAusgabe list;
    list.AddPoint(CVkPunkt(0, 0, 0));
    list.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(1, 0, 0));
    const CVkGeoElement point = Element(list, 0);
    const CVkGeoElement line = Element(list, 1);
    const struct
    {
        const CVkGeoElement* element;
        CVkPunkt at;
        int hit;
        double distance;
    } cases[] = {
        {&point, CVkPunkt(0.5 + 1e-6, 0, 0), 1, 0.5 + 1e-6}, // tolerance + 1e-6 still hits
        {&point, CVkPunkt(0.5 + 3e-6, 0, 0), 0, 0.0},
        {&line, CVkPunkt(0.5, 0.3, 0), 1, 0.3},             // perpendicular distance
        {&line, CVkPunkt(1.05, 0, 0), 0, 0.0},              // beyond the end, though within tolerance
        {&line, CVkPunkt(0.5, -0.6, 0), 0, 0.0},
    };
    for (const auto& c : cases) {
        double d = -1.0;
        EXPECT_EQ(list.HitTest(*c.element, c.at, 0.5, &d), c.hit) << c.at.x << ", " << c.at.y;
        if (c.hit)
            EXPECT_NEAR(d, c.distance, 1e-12);
        else
            EXPECT_EQ(d, -1.0);
    }
}

TEST(CVkAusgabe, PickGroupTakesTheNearestAndKeepsTheFirstOnATie)
{
    CVkAusgabe list;
    list.EnableGrouping(1);
    list.BeginGroup(1, 0);
    list.AddLine(CVkPunkt(0, 1, 0), CVkPunkt(2, 1, 0));
    list.EndGroup();
    list.BeginGroup(1, 1);
    list.AddLine(CVkPunkt(0, -1, 0), CVkPunkt(2, -1, 0));
    list.EndGroup();
    list.SetNewGroupsVisible(0);
    list.BeginGroup(6, 0);
    list.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(2, 0, 0));
    list.EndGroup();

    EXPECT_EQ(list.PickGroup(-1, CVkPunkt(1, 0, 0), 1.5), 0);   // tie between 0 and 1; hidden 2 ignored
    EXPECT_EQ(list.PickGroup(-1, CVkPunkt(1, -0.2, 0), 1.5), 1); // strictly nearer later element
    EXPECT_EQ(list.PickGroup(0, CVkPunkt(1, 1, 0), 0.1), -1);    // kind differs
    EXPECT_EQ(list.PickGroup(6, CVkPunkt(1, 0, 0), 0.1), -1);    // hidden group
}

TEST(CVkAusgabe, SelectGroupsInRegionTakesGroupsWhollyInside)
{
    CVkAusgabe list;
    list.EnableGrouping(1);
    list.BeginGroup(1, 0); // inside
    list.AddLine(CVkPunkt(1, 1, 0), CVkPunkt(2, 2, 0));
    list.EndGroup();
    list.BeginGroup(1, 1); // one end outside
    list.AddLine(CVkPunkt(1, 1, 0), CVkPunkt(5, 2, 0));
    list.EndGroup();
    list.BeginGroup(2, 2); // texts only: no tested point
    list.AddText(CVkPunkt(50, 50, 0), 1.0, 0.0, 0, "t");
    list.EndGroup();
    list.BeginGroup(1, 3); // empty
    list.EndGroup();
    list.BeginGroup(0, 4); // circle: its centre lies outside, its two rim points inside
    list.AddCircle(CVkPunkt(-0.5, 1, 0), 1.0);
    list.EndGroup();
    list.SetNewGroupsVisible(0);
    list.BeginGroup(6, 5); // hidden
    list.AddPoint(CVkPunkt(1, 1, 0));
    list.EndGroup();
    list.SetNewGroupsVisible(1);
    list.BeginGroup(1, 6); // still open
    list.AddPoint(CVkPunkt(1, 1, 0));

    const CVkRechteck region(VkPlaneXY, 0.0, 0.0, 3.0, 3.0);
    std::vector<int> found{99};
    EXPECT_EQ(list.SelectGroupsInRegion(found, -1, region), 1);
    EXPECT_EQ(found, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(list.SelectGroupsInRegion(found, 1, region), 1);
    EXPECT_EQ(found, (std::vector<int>{0}));
    EXPECT_EQ(list.SelectGroupsInRegion(found, 3, region), 0);
    EXPECT_TRUE(found.empty());
}

TEST(CVkAusgabe, RemoveElementsMovesTheGroupRanges)
{
    // Groups over elements 0-1, 2-4, 5-6 and an open one from 7; removing 3 and 4 shrinks the
    // second to 2-2 and moves the later ones down by two.
    CVkAusgabe list;
    list.EnableGrouping(1);
    const int sizes[] = {2, 3, 2};
    for (int g = 0; g < 3; ++g) {
        list.BeginGroup(0, g);
        for (int i = 0; i < sizes[g]; ++i)
            list.AddPoint(CVkPunkt(g, i, 0));
        list.EndGroup();
    }
    list.BeginGroup(0, 3);
    list.AddPoint(CVkPunkt());

    EXPECT_EQ(list.RemoveElements(3, 6), 0); // beyond the end
    EXPECT_EQ(list.RemoveElements(-1, 1), 0);
    EXPECT_EQ(list.RemoveElements(3, 2), 1);
    EXPECT_EQ(list.GetElementCount(), 6);
    const int expected[4][2] = {{0, 1}, {2, 2}, {3, 4}, {5, -2}};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(Group(list, g).First, expected[g][0]) << g;
        EXPECT_EQ(Group(list, g).Last, expected[g][1]) << g;
    }
    // Removing a whole group's elements leaves it empty in place.
    EXPECT_EQ(list.RemoveElements(3, 2), 1);
    EXPECT_EQ(Group(list, 2).First, 3);
    EXPECT_EQ(Group(list, 2).Last, 2);
    EXPECT_EQ(Group(list, 3).First, 3);
}

TEST(CVkAusgabe, WallsKeepTheirLineAndThePointRange)
{
    CVkAusgabe list;
    const CVkPunkt points[] = {CVkPunkt(1, 1, 0), CVkPunkt(3, -1, 0)};
    list.AddStraightWall(2, points, CVkPunkt(0, 0, 0), CVkVektor(2, 0, 0), 4);
    list.AddStraightWall(2, {}, CVkPunkt(0, 0, 0), CVkVektor(2, 0, 0), 4);
    list.AddStraightWall(2, points, CVkPunkt(0, 0, 0), CVkVektor(), 4);
    ASSERT_EQ(list.GetElementCount(), 1);
    const CVkGeoElement wall = Element(list, 0);
    EXPECT_EQ(wall.Type, VkElementStraightWall);
    EXPECT_EQ(wall.PenStyle, 2);
    EXPECT_EQ(wall.Subtype, 4);
    // Feet at x = 1 and 3 on a line of direction length 2: parameters 0.5 and 1.5.
    EXPECT_TRUE(Near(wall.P2, CVkPunkt(0.5, 0.5, 1.5), 1e-12));
    EXPECT_EQ(wall.Points.size(), 2u);
    EXPECT_TRUE(list.GetPen().Points.empty());
    // The band lengthened by half the thickness (0.25 model units = 0.125 in the parameter).
    double d = 0.0;
    EXPECT_EQ(list.HitTest(wall, CVkPunkt(0.8, 0.1, 0), 0.2, &d), 1);
    EXPECT_EQ(list.HitTest(wall, CVkPunkt(0.7, 0.1, 0), 0.2, &d), 0);
}
