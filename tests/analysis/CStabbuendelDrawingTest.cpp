// Bar-bundle drawings read back from the display list, for a two-storey building of two
// bundles (one 3 m storey each) with the 4 x 2 box plan of 0.2 thick walls: the stack, the
// load arrows, the internal-force diagrams under a uniform line load qy = 2 and the stress
// picture at the foot. Positions are hand-derived; tolerance 1e-9.

#include "BarTestHelpers.h"
#include "CGeoDrawing.h"
#include "CStabbuendel.h"
#include "DrawingTestSupport.h"
#include "FakeProject.h"
#include "RecordingMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

constexpr double Tol = 1e-9;
const std::vector<StcWall> Box = {{0, 0, 4, 0, 0.2}, {4, 0, 4, 2, 0.2}, {4, 2, 0, 2, 0.2}, {0, 2, 0, 0, 0.2}};

void ExpectAt(const CVkPunkt& p, double x, double y, const std::string& what)
{
    EXPECT_NEAR(p.x, x, Tol) << what;
    EXPECT_NEAR(p.y, y, Tol) << what;
}

class BarDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.minDivision = 20;
        project.AddBundle(Box, 3.0, 1);
        project.AddBundle(Box, 3.0, 1);
        bar.Init(&project);
        // Drawn with (x, y, z) -> (y + 0.5 z, x + 0.25 z): the height upward.
        const CVkMatrix view = Elevation(0.5, 0.25);
        g.SetInputMatrix(&view);
        g.SetCurrentBaseTextHeight(1.0); // arrowheads 0.35 apart
        g.Settings().SizeFactor[3] = 0.5;
    }

    // The projection of the view.
    static CVkPunkt View(double x, double y, double z) { return CVkPunkt(y + 0.5 * z, x + 0.25 * z, 0.0); }

    void ExpectLine(const CVkGeoElement& e, const CVkPunkt& a, const CVkPunkt& b, const std::string& what)
    {
        EXPECT_EQ(e.Type, VkElementLine) << what;
        ExpectAt(e.P0, a.x, a.y, what + " start");
        ExpectAt(e.P1, b.x, b.y, what + " end");
    }

    // An arrow from a to b with one head 0.35 before b.
    void ExpectArrow(const std::vector<CVkGeoElement>& e, std::size_t i, const CVkPunkt& a, const CVkPunkt& b,
                     const std::string& what)
    {
        ASSERT_LT(i + 1, e.size()) << what;
        ExpectLine(e[i], View(a.x, a.y, a.z), View(b.x, b.y, b.z), what);
        const double length = std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
        const double t = 1.0 - 0.35 / length;
        EXPECT_EQ(e[i + 1].Type, VkElementSymbol) << what;
        const CVkPunkt head = View(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
        ExpectAt(e[i + 1].P0, head.x, head.y, what + " head");
        const CVkPunkt tip = View(b.x, b.y, b.z);
        ExpectAt(e[i + 1].P1, tip.x, tip.y, what + " tip");
    }

    CFakeProject project;
    CStabbuendel bar;
    CGeoDrawing g;
    CRecordingMessages messages;
};

TEST_F(BarDrawingTest, StackHasOneGroupPerBundleAndAHiddenAxisCross)
{
    CStabbuendel::DrawBundle3D(&g, &project);
    const std::vector<StcGroupKey> expected = {{5, 0, 0}, {5, 1, 0}, {6, 0, 1}};
    EXPECT_EQ(GroupKeys(g), expected);

    // Upper bundle: wall 1 from (y, z) = (0, 0) to (4, 0) between the heights 3 and 6.
    const auto upper = GroupElements(g, 1);
    ASSERT_EQ(upper.size(), 16u);
    ExpectLine(upper[0], View(3, 0, 0), View(3, 4, 0), "lower edge");
    ExpectLine(upper[1], View(6, 0, 0), View(6, 4, 0), "upper edge");
    ExpectLine(upper[2], View(3, 0, 0), View(6, 0, 0), "vertical edge");
    EXPECT_EQ(upper[2].PenStyle, 1);

    // The axis cross reaches the box maximum (6, 4, 2).
    std::map<std::string, CVkPunkt> labels;
    for (const CVkGeoElement& e : GroupElements(g, 2))
        if (e.Type == VkElementText)
            labels[TextOf(g, e)] = e.P0;
    ASSERT_EQ(labels.size(), 3u);
    ExpectAt(labels["x"], View(6, 0, 0).x, View(6, 0, 0).y, "x");
    ExpectAt(labels["y"], View(0, 4, 0).x, View(0, 4, 0).y, "y");
    ExpectAt(labels["z"], View(0, 0, 2).x, View(0, 0, 2).y, "z");

    // Without bundles: an empty stack and an axis cross of no length.
    CFakeProject empty;
    g.Clear();
    CStabbuendel::DrawBundle3D(&g, &empty);
    EXPECT_EQ(GroupKeys(g), std::vector<StcGroupKey>({{6, 0, 1}}));
    EXPECT_EQ(g.GetElementCount(), 0);
}

TEST_F(BarDrawingTest, LoadsAreArrowsInTheirRowsGroups)
{
    bar.vertical = {Vertical(0, -10.0, 0, 1, 0, 1.0), Vertical(0, 5.0, 0, 2, 0, 1.0)};
    bar.horizontal = {HorizontalLine(4, 2.0, 2.0, 0.0, 0.0, 1.0)};

    bar.DrawLoadCase(&g);

    const std::vector<StcGroupKey> expected = {{7, 0, 0}, {7, 1, 0}, {8, 0, 0}, {6, 0, 1}};
    EXPECT_EQ(GroupKeys(g), expected);
    EXPECT_EQ(bar.vertical[0].graphic, 0);
    EXPECT_EQ(bar.vertical[1].graphic, 1);
    EXPECT_EQ(bar.horizontal[0].graphic, 2);
    // Largest point force 10, line load 2: maxLoad 10; arrows of each group reach
    // 0.5 x 10 = 5, so Fx scales by 0.5 and qy by 2.5.
    EXPECT_NEAR(bar.maxLoad, 10.0, Tol);

    // Fx = -10 at a = 1 on wall 1 of storeys 1 and 2: pointing down onto the wall at the
    // storey tops 3 and 6, from 5 above.
    const auto fx = GroupElements(g, 0);
    ASSERT_EQ(fx.size(), 4u);
    for (const CVkGeoElement& e : fx)
        EXPECT_EQ(e.Color, 0xff00u);
    ExpectArrow(fx, 0, CVkPunkt(8, 1, 0), CVkPunkt(3, 1, 0), "storey 1");
    ExpectArrow(fx, 2, CVkPunkt(11, 1, 0), CVkPunkt(6, 1, 0), "storey 2");

    // Storeys 1 to 3 of a two-storey stack: a single point at the origin.
    const auto bad = GroupElements(g, 1);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].Type, VkElementPoint);
    ExpectAt(bad[0].P0, 0.0, 0.0, "origin");

    // qy = 2 at lever z = 1 over the whole height 6, positive: on the near face y = 0, the
    // arrows 2 x 2.5 = 5 long coming from y = -5.
    const auto qy = GroupElements(g, 2);
    ASSERT_EQ(qy.size(), 6u);
    ExpectLine(qy[0], View(0, 0, 1), View(6, 0, 1), "load line");
    ExpectLine(qy[1], View(0, -5, 1), View(6, -5, 1), "ordinate line");
    ExpectArrow(qy, 2, CVkPunkt(0, -5, 1), CVkPunkt(0, 0, 1), "foot arrow");
    ExpectArrow(qy, 4, CVkPunkt(6, -5, 1), CVkPunkt(6, 0, 1), "top arrow");
}

TEST_F(BarDrawingTest, HorizontalLoadsStartOnTheFaceTheyPushAgainst)
{
    // The box runs from (0, 0, 0) to (6, 4, 2). Largest point force 4, moment 4, line load 2:
    // maxLoad 4, so forces and moments scale by 0.5 x 4 / 4 = 0.5 and line loads by 0.5 x 4 / 2 = 1.
    bar.horizontal = {HorizontalPoint(0, -2.0, 3.0, 0.0, 0.5), HorizontalPoint(1, -4.0, 2.0, 1.0),
                      HorizontalPoint(1, 2.0, 5.0, 3.0), HorizontalPoint(3, -4.0, 4.0, 2.0),
                      HorizontalLine(5, -2.0, -1.0, 1.0, 0.0, 1.5)};
    bar.DrawLoadCase(&g);
    EXPECT_NEAR(bar.maxLoad, 4.0, Tol);
    const struct
    {
        const char* what;
        std::size_t elements;
        CVkPunkt from, to; // the arrow onto the face
    } points[] = {
        // Negative Fy: on the far face y = 4, from 2 x 0.5 = 1 beyond it.
        {"Fy = -2", 2, CVkPunkt(3, 5, 0.5), CVkPunkt(3, 4, 0.5)},
        // Negative Fz: on the far face z = 2, from 4 x 0.5 = 2 beyond it.
        {"Fz = -4", 2, CVkPunkt(2, 1, 4), CVkPunkt(2, 1, 2)},
        // Positive Fz: on the near face z = 0, from 2 x 0.5 = 1 before it.
        {"Fz = 2", 2, CVkPunkt(5, 3, -1), CVkPunkt(5, 3, 0)},
        // Negative Mz: as the force, with two heads.
        {"Mz = -4", 3, CVkPunkt(4, 2, 4), CVkPunkt(4, 2, 2)},
    };
    for (int i = 0; i < 4; ++i) {
        const auto e = GroupElements(g, i);
        ASSERT_EQ(e.size(), points[i].elements) << points[i].what;
        ExpectArrow(e, 0, points[i].from, points[i].to, points[i].what);
    }

    // qz with qa = -2, qe = -1 from a = 1 to the top (L' = H - a = 5), lever y = 1.5: on the far
    // face z = 2 from x = 1 to 6, the ordinates 2 x 1 and 1 x 1 beyond it at z = 4 and 3.
    const auto qz = GroupElements(g, 4);
    ASSERT_EQ(qz.size(), 6u);
    ExpectLine(qz[0], View(1, 1.5, 2), View(6, 1.5, 2), "load line");
    ExpectLine(qz[1], View(1, 1.5, 4), View(6, 1.5, 3), "ordinate line");
    ExpectArrow(qz, 2, CVkPunkt(1, 1.5, 4), CVkPunkt(1, 1.5, 2), "foot arrow");
    ExpectArrow(qz, 4, CVkPunkt(6, 1.5, 3), CVkPunkt(6, 1.5, 2), "top arrow");
}

TEST_F(BarDrawingTest, LoadMaximaPerGroup)
{
    const struct
    {
        std::vector<CEinwirkung> vertical, horizontal;
        double point, moment, line;
    } cases[] = {
        {{}, {}, 0, 0, 0},
        {{Vertical(1, -7, 0, 0), Vertical(2, 3, 0, 0)}, {HorizontalPoint(1, -4, 3)}, 4, 7, 0},
        // A horizontal line load reaches the maximum with its qe as well as its qa.
        {{Vertical(0, 2, 0, 0)}, {HorizontalLine(5, 1, -6, 0, 0, 0), HorizontalPoint(3, 9, 1)}, 2, 9, 6},
        // Unknown types count for nothing.
        {{Vertical(7, 50, 0, 0)}, {HorizontalPoint(6, 50, 0)}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        bar.vertical = c.vertical;
        bar.horizontal = c.horizontal;
        double out[3];
        bar.GetLoadMaxima(out);
        EXPECT_NEAR(out[0], c.point, Tol);
        EXPECT_NEAR(out[1], c.moment, Tol);
        EXPECT_NEAR(out[2], c.line, Tol);
        EXPECT_NEAR(bar.maxLoad, std::max({c.point, c.moment, c.line}), Tol);
    }
}

TEST_F(BarDrawingTest, CombinationGroupsLoadsByEntry)
{
    bar.vertical = {Vertical(0, -10.0, 0, 0, 0, 1.0), Vertical(1, 4.0, 1, 1)};
    bar.vertical[0].member = 0;
    bar.vertical[1].member = 0;
    bar.horizontal = {HorizontalPoint(0, 3.0, 4.5, 0.0, 1.0)};
    bar.horizontal[0].member = 1;

    bar.DrawLoadCombination(&g, 2);

    const std::vector<StcGroupKey> expected = {{9, 0, 0}, {9, 1, 0}, {6, 0, 1}};
    EXPECT_EQ(GroupKeys(g), expected);
    EXPECT_EQ(bar.vertical[0].graphic, 0);
    EXPECT_EQ(bar.vertical[1].graphic, 0);
    EXPECT_EQ(bar.horizontal[0].graphic, 1);
    // Mx = 4 at the shear centre (2, 1) of storey 2, top 6: two heads, 0.5 x 10 = 5 long.
    const auto first = GroupElements(g, 0);
    ASSERT_EQ(first.size(), 5u);
    ExpectLine(first[2], View(6, 2, 1), View(11, 2, 1), "Mx");
    EXPECT_EQ(first[3].Type, VkElementSymbol);
    EXPECT_EQ(first[4].Type, VkElementSymbol);
    ExpectAt(first[4].P0, View(10.3, 2, 1).x, View(10.3, 2, 1).y, "second head");
    ExpectAt(first[4].P1, View(10.65, 2, 1).x, View(10.65, 2, 1).y, "second head");
    // Fy = 3 at x = 4.5, lever z = 1: from y = -1.5 onto the face y = 0.
    const auto second = GroupElements(g, 1);
    ASSERT_EQ(second.size(), 2u);
    ExpectLine(second[0], View(4.5, -1.5, 1), View(4.5, 0, 1), "Fy");
}

class ForceDiagramTest : public BarDrawingTest
{
protected:
    void SetUp() override
    {
        BarDrawingTest::SetUp();
        // qy = 2 over the height 6 at the shear centre's lever z = 1: no torsion;
        // Vy = 2 (6 - x), Mz = (6 - x)^2, largest force 36.
        bar.horizontal = {HorizontalLine(4, 2.0, 2.0, 0.0, 0.0, 1.0)};
        ASSERT_TRUE(bar.Calculate(&project));
        ASSERT_EQ(bar.P, 1);
        ASSERT_NEAR(bar.maxForce, 36.0, 1e-9);
    }
};

TEST_F(ForceDiagramTest, OrdinatesFollowTheForceScaledToTheLargest)
{
    auto Vy = [](double x) { return 2.0 * (6.0 - x); };
    auto Mz = [](double x) { return (6.0 - x) * (6.0 - x); };
    auto zero = [](double) { return 0.0; };
    const struct
    {
        int mode, index;
        std::function<double(double)> force;
        double scale;
    } cases[] = {
        {0, 1 + ForceVy, Vy, 36.0 / 12.0 * 0.001}, // largest Vy 12
        {0, 1 + ForceMz, Mz, 36.0 / 36.0 * 0.001},
        {0, 1 + ForceMT, zero, 0.001},             // zero everywhere: the bare size factor
        {1, 1 + ForceMTr, zero, 0.001},
        {1, 1 + ForceMz, Mz, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        bar.DrawForceDiagram(&g, c.mode, c.index);
        EXPECT_EQ(g.GetGroupCount(), 0);
        int ordinates = 0;
        for (const CVkGeoElement& e : AllElements(g)) {
            if (e.Type != VkElementLine || e.Color != 0u)
                continue;
            for (const CVkPunkt& p : {e.P0, e.P1}) {
                if (std::abs(p.y) < 1e-12)
                    continue; // on the bar axis
                ++ordinates;
                EXPECT_NEAR(p.y, -c.force(p.x) * c.scale, Tol) << "at x = " << p.x;
            }
        }
        // Twenty sections of 0.3, four ordinate ends each, less the two at the top where the
        // force vanishes.
        if (c.index != 1 + ForceMT && c.index != 1 + ForceMTr) {
            EXPECT_EQ(ordinates, 78);
        }
    }
    // Out of range: an empty drawing.
    for (const auto& [mode, index] : {std::pair{0, 9}, std::pair{0, -1}, std::pair{1, 9}}) {
        bar.DrawForceDiagram(&g, mode, index);
        EXPECT_EQ(g.GetElementCount(), 0);
    }
}

TEST_F(ForceDiagramTest, StressPictureAtTheFoot)
{
    const CVkMatrix plan = PlanWithHeight(0.5, 0.25);
    g.SetInputMatrix(&plan);
    g.Settings().WallDivision[1] = 2;
    bar.DrawSectionStresses(&g, 0, 0, 0);

    // At the foot Mz = 36 and sigma = -Mz y' / Iyy with y' = y - 2 and
    // Iyy = 2 x 0.2 x 4^3 / 12 + 2 x 0.2 x 2 x 2^2 = 5.3333: +-13.5 on the walls y = 0 and 4.
    // The scale 5 / 13.5 draws those ordinates 5 long (2.5 across, 1.25 up in the view).
    std::map<std::string, int> labels;
    int extremes = 0;
    std::vector<CVkGeoElement> picture = AllElements(g);
    ASSERT_GT(picture.size(), 9u);
    picture.resize(picture.size() - 9); // the axis cross: three lines, heads and labels
    for (const CVkGeoElement& e : picture) {
        if (e.Type == VkElementText && e.Color == 0x7f7f7fu)
            ++labels[TextOf(g, e)];
        if (e.Type == VkElementLine && (e.Color == 0xffu || e.Color == 0xff0000u)) {
            ++extremes;
            EXPECT_NEAR(std::abs(e.P1.x - e.P0.x), 2.5, 1e-6);
            EXPECT_NEAR(e.P0.x, e.Color == 0xffu ? 4.0 : 0.0, 1e-6) << "minimum at y = 4, maximum at y = 0";
        }
    }
    EXPECT_EQ(labels["13.50"], 4);
    EXPECT_EQ(labels["-13.50"], 4);
    EXPECT_EQ(extremes, 2);
    // The axis cross arms are 5 / 2 = 2.5 long.
    std::map<std::string, CVkPunkt> axes;
    for (const CVkGeoElement& e : AllElements(g))
        if (e.Type == VkElementText && e.Color == 0xff0000u)
            axes[TextOf(g, e)] = e.P0;
    ExpectAt(axes["x"], 1.25, 0.625, "x");
    ExpectAt(axes["y"], 2.5, 0.0, "y");
    ExpectAt(axes["z"], 0.0, 2.5, "z");

    // A row beyond the sections, a bad end or kind, or an uncalculated bar: nothing.
    for (const auto& [row, end, kind] : {std::tuple{20, 0, 0}, std::tuple{-1, 0, 0}, std::tuple{0, 2, 0},
                                         std::tuple{0, 0, 2}}) {
        g.Clear();
        bar.DrawSectionStresses(&g, row, end, kind);
        EXPECT_EQ(g.GetElementCount(), 0) << row << " " << end << " " << kind;
    }
    bar.calculated = 0;
    bar.DrawSectionStresses(&g, 0, 0, 0);
    EXPECT_EQ(g.GetElementCount(), 0);
}

// A channel core (web on y = 0, flanges towards +y) of two 3 m storeys, clamped at the foot with
// warping restrained there and free at the top, under a torque T = 100 at the top: MT = 100 all
// along, split into MTr = T (1 - cosh(lambda (H - x)) / cosh(lambda H)) and MTw = MT - MTr with
// lambda^2 = G IT / (E Iw).
class TorsionDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const CQuerschnitt& c = project.AddBundle({{3, 0, 0, 0, 0.3}, {0, 0, 0, 6, 0.3}, {0, 6, 3, 6, 0.3}}, 3.0, 2);
        ASSERT_TRUE(c.valid);
        lambda = std::sqrt(project.G * (c.values.ITo + c.values.ITc) / (project.E * c.values.Aww2));
        bar.Init(&project);
        bar.vertical = {Vertical(1, T, 1, 1)};
        ASSERT_TRUE(bar.Calculate(&project));
        ASSERT_EQ(bar.P, 1);
    }

    double MTr(double x) const { return T * (1.0 - std::cosh(lambda * (6.0 - x)) / std::cosh(lambda * 6.0)); }

    static constexpr double T = 100.0;
    double lambda = 0.0;
    CFakeProject project;
    CStabbuendel bar;
    CGeoDrawing g;
    CRecordingMessages messages;
};

TEST_F(TorsionDrawingTest, TorqueDiagramShowsItsTwoPartsInGreen)
{
    bar.DrawForceDiagram(&g, 0, bar.P + ForceMT);
    // MT = T is the largest MT, so s = maxForce / T x 0.001 and an ordinate v ends at y = -v s.
    const double s = bar.maxForce / T * 0.001;
    int dashed = 0, dotted = 0;
    for (const CVkGeoElement& e : AllElements(g)) {
        if (e.Type != VkElementLine || e.Color != 0xff00u)
            continue;
        ASSERT_TRUE(e.PenStyle == 1 || e.PenStyle == 2) << e.PenStyle;
        ++(e.PenStyle == 1 ? dashed : dotted);
        for (const CVkPunkt& p : {e.P0, e.P1}) {
            const double part = e.PenStyle == 1 ? MTr(p.x) : T - MTr(p.x);
            EXPECT_NEAR(p.y, -part * s, Tol) << "pen " << e.PenStyle << " at x = " << p.x;
        }
        // At the clamp MTr vanishes and MTw carries the whole MT.
        if (std::abs(e.P0.x) < Tol) {
            EXPECT_NEAR(e.P0.y, e.PenStyle == 1 ? 0.0 : -T * s, Tol);
        }
    }
    // One of each per section.
    EXPECT_EQ(dashed, static_cast<int>(bar.sections.size()) - 1);
    EXPECT_EQ(dotted, dashed);

    // The page diagram of MT has no green curves.
    bar.DrawForceDiagram(&g, 1, 1 + ForceMT);
    for (const CVkGeoElement& e : AllElements(g))
        EXPECT_NE(e.Color, 0xff00u);
}

TEST_F(TorsionDrawingTest, ShearPictureFollowsTheWarpingTorque)
{
    // Drawn flat, (x, y, z) -> (x, y): every point's x is its ordinate, stress x scale. At the
    // foot Vy = Vz = 0, so the shear stress is u(MTw) x MTw alone: it ignores MT and MTr and
    // grows in proportion to MTw, with the scale from maxTau unchanged.
    g.SetInputMatrix(nullptr);
    auto ordinates = [&] {
        g.Clear();
        bar.DrawSectionStresses(&g, 0, 0, 1);
        std::vector<double> out;
        for (const CVkGeoElement& e : AllElements(g))
            if (e.Type == VkElementLine && e.Color == 0x7f7f7fu)
                out.insert(out.end(), {e.P0.x, e.P1.x});
        return out;
    };
    std::array<double, ForceCount>& F = bar.sections[1].forcesStart;
    ASSERT_NEAR(F[ForceVy], 0.0, 1e-9);
    ASSERT_NEAR(F[ForceVz], 0.0, 1e-9);
    ASSERT_NEAR(F[ForceMTw], T, 1e-6);
    const std::vector<double> base = ordinates();
    ASSERT_FALSE(base.empty());
    EXPECT_GT(std::abs(*std::max_element(base.begin(), base.end(), [](double a, double b) {
        return std::abs(a) < std::abs(b);
    })), 1e-3);

    F[ForceMT] = 7.0;
    F[ForceMTr] = 55.0;
    const std::vector<double> other = ordinates();
    ASSERT_EQ(other.size(), base.size());
    for (std::size_t i = 0; i < base.size(); ++i)
        EXPECT_NEAR(other[i], base[i], Tol) << i;

    F[ForceMTw] *= 2.0;
    const std::vector<double> doubled = ordinates();
    ASSERT_EQ(doubled.size(), base.size());
    for (std::size_t i = 0; i < base.size(); ++i)
        EXPECT_NEAR(doubled[i], 2.0 * base[i], Tol) << i;
}

} // namespace
