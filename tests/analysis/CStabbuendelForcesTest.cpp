// Internal forces of the bar against closed forms of a cantilever clamped at x = 0, free at
// x = H: each force at a height is the resultant of the actions above it. Torsion follows
// E Iw phi'' - G IT phi = -MT(x) with phi the twist rate, phi(0) = 0 and E Iw phi'(H) = the
// bimoment at the top; MTr = G IT phi, Mw = E Iw phi', MTw = MT - MTr. Every table compares to
// 1e-6 relative to the scale of the case.

#include "BarTestHelpers.h"
#include "FakeProject.h"
#include "RecordingMessages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Tolerance = 1e-6;

// A closed box 6 x 4 (centre (3, 2)) and an open channel: web on y = 0, flanges towards +y.
const std::vector<StcWall> Box = {{0, 0, 6, 0, 0.3}, {6, 0, 6, 4, 0.3}, {6, 4, 0, 4, 0.3}, {0, 4, 0, 0, 0.3}};
std::vector<StcWall> Channel(double t)
{
    return {{3, 0, 0, 0, t}, {0, 0, 0, 6, t}, {0, 6, 3, 6, t}};
}

struct StcBendingCase
{
    const char* name;
    std::vector<CEinwirkung> loads; // levers filled in at the shear centre
    // Vy, Vz, My, Mz at height x; top tells the end of a section just below x.
    std::function<std::array<double, 4>(double x, bool top)> expected;
    double scale;
};

// H = 9 from three storeys of 3 m; all loads at the shear centre (no torsion).
const double H = 9.0;
const StcBendingCase BendingCases[] = {
    // Fy at the top: Vy = 10, Mz = 10 (H - x).
    {"TopForce", {HorizontalPoint(0, 10.0, 9.0)}, [](double x, bool) {
         return std::array<double, 4>{10.0, 0.0, 0.0, 10.0 * (H - x)};
     }, 90.0},
    // Uniform qy = 2: Vy = 2 (H - x), Mz = (H - x)^2.
    {"UniformLine", {HorizontalLine(4, 2.0, 2.0, 0.0, 0.0, 0.0)}, [](double x, bool) {
         return std::array<double, 4>{2.0 * (H - x), 0.0, 0.0, (H - x) * (H - x)};
     }, 81.0},
    // qy = 2 s / H: Vy = (H^2 - x^2) / H, Mz = int_x^H 2s/H (s - x) ds
    // = 2/H ((H^3 - x^3)/3 - x (H^2 - x^2)/2).
    {"TriangularLine", {HorizontalLine(4, 0.0, 2.0, 0.0, 0.0, 0.0)}, [](double x, bool) {
         return std::array<double, 4>{(H * H - x * x) / H, 0.0, 0.0,
                                      2.0 / H * ((H * H * H - x * x * x) / 3.0 - x * (H * H - x * x) / 2.0)};
     }, 54.0},
    // qz = 4 on 2 <= s <= 5: Vz = 4 (5 - max(x, 2)), My = -2 (5 - x)^2 inside, -12 (3.5 - x) below.
    {"PartialLine", {HorizontalLine(5, 4.0, 4.0, 2.0, 3.0, 0.0)}, [](double x, bool) {
         if (x >= 5.0)
             return std::array<double, 4>{0.0, 0.0, 0.0, 0.0};
         if (x >= 2.0)
             return std::array<double, 4>{0.0, 4.0 * (5.0 - x), -2.0 * (5.0 - x) * (5.0 - x), 0.0};
         return std::array<double, 4>{0.0, 12.0, -12.0 * (3.5 - x), 0.0};
     }, 50.0},
    // qy = 1 from 5e-7 below the top over 1.2e-6 lies within the tolerance of the top: a force
    // of 1.2e-6 there, Vy = 1.2e-6 and Mz = 1.2e-6 (H - x) (its centre 1e-7 above H would
    // change Mz by 1.2e-13).
    {"LineJustBelowTheTop", {HorizontalLine(4, 1.0, 1.0, H - 5e-7, 1.2e-6, 0.0)}, [](double x, bool) {
         return std::array<double, 4>{1.2e-6, 0.0, 0.0, 1.2e-6 * (H - x)};
     }, 1e-5},
    // Fz = 7 at 4.3 inside a storey, My = 5 at 6.0, Mz = 3 at 7.5: each acts below its height.
    {"PointsInsideStoreys",
     {HorizontalPoint(1, 7.0, 4.3), HorizontalPoint(2, 5.0, 6.0), HorizontalPoint(3, 3.0, 7.5)},
     [](double x, bool top) {
         auto below = [&](double h) { return top ? x <= h + 1e-9 : x < h - 1e-9; };
         return std::array<double, 4>{0.0, below(4.3) ? 7.0 : 0.0,
                                      (below(4.3) ? -7.0 * (4.3 - x) : 0.0) + (below(6.0) ? 5.0 : 0.0),
                                      below(7.5) ? 3.0 : 0.0};
     }, 35.0},
};

class Bending : public ::testing::TestWithParam<std::tuple<StcBendingCase, int>>
{
};

TEST_P(Bending, MatchesStaticsAtEverySectionEnd)
{
    const auto& [c, division] = GetParam();
    CFakeProject project;
    project.minDivision = division;
    const CQuerschnitt& box = project.AddBundle(Box, 3.0, 3);
    ASSERT_TRUE(box.valid);
    CStabbuendel bar;
    for (CEinwirkung load : c.loads) {
        load.y = box.values.yM;
        load.z = box.values.zM;
        bar.horizontal.push_back(load);
    }
    ASSERT_TRUE(bar.Calculate(&project));
    EXPECT_DOUBLE_EQ(bar.H, H);
    ForEachEnd(bar, [&](double x, bool top, const std::vector<double>&, const std::array<double, ForceCount>& F) {
        const auto e = c.expected(x, top);
        EXPECT_NEAR(F[ForceVy], e[0], Tolerance * c.scale) << "Vy at " << x;
        EXPECT_NEAR(F[ForceVz], e[1], Tolerance * c.scale) << "Vz at " << x;
        EXPECT_NEAR(F[ForceMy], e[2], Tolerance * c.scale) << "My at " << x;
        EXPECT_NEAR(F[ForceMz], e[3], Tolerance * c.scale) << "Mz at " << x;
        EXPECT_NEAR(F[ForceMT], 0.0, Tolerance * c.scale) << "MT at " << x;
    });
}

INSTANTIATE_TEST_SUITE_P(Loads, Bending,
                         ::testing::Combine(::testing::ValuesIn(BendingCases), ::testing::Values(0, 7, 20)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_N" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(Bending, ExtremesKeepTheLowestHeightAndResetWhenLoadsGo)
{
    CFakeProject project;
    const CQuerschnitt& box = project.AddBundle(Box, 3.0, 3);
    CStabbuendel bar;
    bar.horizontal.push_back(HorizontalPoint(0, 10.0, 9.0, 0.0, box.values.zM));
    ASSERT_TRUE(bar.Calculate(&project));
    const int mz = bar.ForceExtremeIndex(ForceMz);
    EXPECT_NEAR(bar.extremes[mz + 1].value, 90.0, 1e-9); // 10 H at the clamp
    EXPECT_DOUBLE_EQ(bar.extremes[mz + 1].x, 0.0);
    EXPECT_DOUBLE_EQ(bar.extremes[mz].value, 0.0);        // minimum stays 0
    const int vy = bar.ForceExtremeIndex(ForceVy);
    EXPECT_DOUBLE_EQ(bar.extremes[vy + 1].x, 0.0); // Vy = 10 everywhere: the lowest height stays
    EXPECT_NEAR(bar.maxForce, 90.0, 1e-9);

    bar.horizontal.clear();
    ASSERT_TRUE(bar.Calculate(&project));
    for (const StcSKExtremwert& e : bar.extremes) {
        EXPECT_DOUBLE_EQ(e.value, 0.0);
        EXPECT_DOUBLE_EQ(e.x, 0.0);
    }
}

// Closed-form torsion of one bundle: top torque T, uniform torque m, top bimoment B.
struct StcTorsionExpected
{
    double MTr, MTw, Mw;
};

struct StcCantilever
{
    double lambda, H;
    // cosh(l(H-x))/cosh(lH), sinh(l(H-x))/cosh(lH), sinh(lx)/cosh(lH), cosh(lx)/cosh(lH) with
    // decaying exponentials only.
    std::array<double, 4> Ratios(double x) const
    {
        const double l = lambda, d = 1.0 + std::exp(-2.0 * l * H);
        const double lo = std::exp(-l * x), hi = std::exp(-l * (H - x));
        return {lo * (1.0 + std::exp(-2.0 * l * (H - x))) / d, lo * (1.0 - std::exp(-2.0 * l * (H - x))) / d,
                hi * (1.0 - std::exp(-2.0 * l * x)) / d, hi * (1.0 + std::exp(-2.0 * l * x)) / d};
    }
    // phi = T/GIT (1 - cosh(l(H-x))/cosh(lH)).
    StcTorsionExpected TopTorque(double T, double x) const
    {
        const auto r = Ratios(x);
        return {T * (1.0 - r[0]), T * r[0], T / lambda * r[1]};
    }
    // phi = m/GIT ((H-x) - H cosh(l(H-x))/cosh(lH) + sinh(lx)/(l cosh(lH))).
    StcTorsionExpected UniformTorque(double m, double x) const
    {
        const auto r = Ratios(x);
        const double MTr = m * ((H - x) - H * r[0] + r[2] / lambda);
        return {MTr, m * (H - x) - MTr, m / (lambda * lambda) * (-1.0 + lambda * H * r[1] + r[3])};
    }
    // phi = B sinh(lx) / (E Iw l cosh(lH)).
    StcTorsionExpected TopBimoment(double B, double x) const
    {
        const auto r = Ratios(x);
        return {lambda * B * r[2], -lambda * B * r[2], B * r[3]};
    }
};

void ExpectTorsion(const CStabbuendel& bar, double scaleT, double scaleB,
                   const std::function<StcTorsionExpected(double)>& expected)
{
    ForEachEnd(bar, [&](double x, bool, const std::vector<double>&, const std::array<double, ForceCount>& F) {
        const StcTorsionExpected e = expected(x);
        EXPECT_NEAR(F[ForceMTr], e.MTr, Tolerance * scaleT) << "MTr at " << x;
        EXPECT_NEAR(F[ForceMTw], e.MTw, Tolerance * scaleT) << "MTw at " << x;
        EXPECT_NEAR(F[ForceMw], e.Mw, Tolerance * scaleB) << "Mw at " << x;
    });
}

class OpenCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const CQuerschnitt& c = project.AddBundle(Channel(0.3), 3.0, 10);
        ASSERT_TRUE(c.valid);
        values = c.values;
        ASSERT_GT(values.Aww2, 1.0);
        beam = {std::sqrt(project.G * (values.ITo + values.ITc) / (project.E * values.Aww2)), 30.0};
    }
    CFakeProject project;
    StcQuerschnittswerte values;
    StcCantilever beam{};
    CStabbuendel bar;
};

TEST_F(OpenCore, TopTorqueFollowsVlasov)
{
    bar.vertical.push_back(Vertical(1, 250.0, 9, 9));
    ASSERT_TRUE(bar.Calculate(&project));
    ExpectTorsion(bar, 250.0, 250.0 / beam.lambda, [&](double x) { return beam.TopTorque(250.0, x); });
    // Warping restrained at the clamp, free at the top.
    EXPECT_NEAR(bar.sections[1].forcesStart[ForceMTr], 0.0, 1e-9);
    EXPECT_NEAR(bar.sections.back().forcesEnd[ForceMw], 0.0, 1e-9);
}

// qy = -12 at one metre above the shear centre: mT = -qy (z - zM) = 12 per metre.
TEST_F(OpenCore, UniformTorqueFollowsVlasov)
{
    bar.horizontal.push_back(HorizontalLine(4, -12.0, -12.0, 0.0, 0.0, values.zM + 1.0));
    ASSERT_TRUE(bar.Calculate(&project));
    ExpectTorsion(bar, 360.0, 360.0 / beam.lambda, [&](double x) { return beam.UniformTorque(12.0, x); });
}

TEST_F(OpenCore, TopBimomentFollowsVlasov)
{
    bar.vertical.push_back(Vertical(2, 80.0, 9, 9));
    ASSERT_TRUE(bar.Calculate(&project));
    ExpectTorsion(bar, 80.0 * beam.lambda, 80.0, [&](double x) { return beam.TopBimoment(80.0, x); });
    EXPECT_NEAR(bar.sections.back().forcesEnd[ForceMw], 80.0, 1e-9);
}

// A torque growing linearly with the height (a triangular qy off the shear centre): the
// exact solution does not depend on the cuts, so neither may the results at the storey ends.
TEST_F(OpenCore, LinearTorqueDoesNotDependOnTheDivision)
{
    bar.horizontal.push_back(HorizontalLine(4, 0.0, -6.0, 0.0, 0.0, values.zM + 1.5));
    std::vector<std::array<double, ForceCount>> coarse;
    for (int division : {1, 17, 100}) {
        project.minDivision = division;
        ASSERT_TRUE(bar.Calculate(&project));
        std::vector<std::array<double, ForceCount>> atStoreys;
        ForEachEnd(bar, [&](double x, bool top, const std::vector<double>&, const std::array<double, ForceCount>& F) {
            const double storeys = x / 3.0;
            if (top && std::abs(storeys - std::round(storeys)) < 1e-9)
                atStoreys.push_back(F);
        });
        ASSERT_EQ(atStoreys.size(), 10u);
        if (coarse.empty()) {
            coarse = atStoreys;
            continue;
        }
        for (std::size_t k = 0; k < atStoreys.size(); ++k)
            for (int f = 0; f < ForceCount; ++f)
                EXPECT_NEAR(atStoreys[k][f], coarse[k][f], 1e-9 * (1.0 + std::abs(coarse[0][ForceMz])))
                    << "force " << f << " at storey " << k << " with N " << division;
    }
}

// A closed box core: G is chosen so that lambda H takes the parameter's value.
class BoxCore : public ::testing::TestWithParam<double>
{
};

TEST_P(BoxCore, TopTorqueStaysExactForLargeCharacteristics)
{
    CFakeProject project;
    const CQuerschnitt& box = project.AddBundle(Box, 3.0, 20);
    ASSERT_GT(box.values.Aww2, 1e-3);
    const double IT = box.values.ITo + box.values.ITc;
    const double lambda = GetParam() / 60.0;
    project.G = lambda * lambda * project.E * box.values.Aww2 / IT;
    const StcCantilever beam{lambda, 60.0};
    CStabbuendel bar;
    bar.vertical.push_back(Vertical(1, 500.0, 19, 19));
    ASSERT_TRUE(bar.Calculate(&project));
    ExpectTorsion(bar, 500.0, 500.0 / lambda, [&](double x) { return beam.TopTorque(500.0, x); });
}

INSTANTIATE_TEST_SUITE_P(Characteristics, BoxCore, ::testing::Values(80.0, 300.0));

// Two channels of different wall thickness stacked; a torque T at the top.
TEST(StackedBundles, BimomentContinuousAndTorqueBalanced)
{
    CFakeProject project;
    project.AddBundle(Channel(0.3), 3.0, 5);
    project.AddBundle(Channel(0.2), 3.0, 5);
    CStabbuendel bar;
    bar.vertical.push_back(Vertical(1, 100.0, 9, 9));
    ASSERT_TRUE(bar.Calculate(&project));
    const CStababschnitt* below = nullptr;
    for (std::size_t i = 1; i < bar.sections.size(); ++i) {
        const CStababschnitt& s = bar.sections[i];
        for (const auto* F : {&s.forcesStart, &s.forcesEnd})
            EXPECT_NEAR((*F)[ForceMTr] + (*F)[ForceMTw], 100.0, 1e-9);
        if (std::abs(s.start - 15.0) < 1e-9)
            below = &bar.sections[i - 1];
        if (below == &bar.sections[i - 1]) {
            EXPECT_NE(s.bundle, below->bundle);
            EXPECT_NEAR(s.forcesStart[ForceMw], below->forcesEnd[ForceMw], 1e-9 * std::abs(below->forcesEnd[ForceMw]));
            // The twist rate MTr / G IT is continuous too.
            const StcQuerschnittswerte& v0 = project.Bundles()[0].section->values;
            const StcQuerschnittswerte& v1 = project.Bundles()[1].section->values;
            EXPECT_NEAR(s.forcesStart[ForceMTr] / (v1.ITo + v1.ITc), below->forcesEnd[ForceMTr] / (v0.ITo + v0.ITc),
                        1e-9 * std::abs(below->forcesEnd[ForceMTr] / (v0.ITo + v0.ITc)));
        }
    }
    ASSERT_NE(below, nullptr);
    EXPECT_GT(std::abs(below->forcesEnd[ForceMw]), 1.0); // the change carries a bimoment
}

// A square box (no warping stiffness) between two channels, a torque T at the top. The box
// lets the channels warp freely at their ends next to it: the lower channel is a cantilever of
// height 12 with no bimoment at its top, the upper one carries T by St. Venant torsion alone.
TEST(StackedBundles, BundleWithoutWarpingStiffnessBetweenWarpingOnes)
{
    CFakeProject project;
    const CQuerschnitt& channel = project.AddBundle(Channel(0.3), 3.0, 4);
    const CQuerschnitt& square = project.AddBundle({{0, 0, 4, 0, 0.3}, {4, 0, 4, 4, 0.3}, {4, 4, 0, 4, 0.3}, {0, 4, 0, 0, 0.3}}, 3.0, 4);
    project.AddBundle(Channel(0.3), 3.0, 4);
    ASSERT_LE(square.values.Aww2, 1e-6);
    const double GIT = project.G * (channel.values.ITo + channel.values.ITc);
    const StcCantilever lower{std::sqrt(GIT / (project.E * channel.values.Aww2)), 12.0};
    CStabbuendel bar;
    bar.vertical.push_back(Vertical(1, 100.0, 11, 11));
    ASSERT_TRUE(bar.Calculate(&project));
    ForEachEnd(bar, [&](double x, bool top, const std::vector<double>&, const std::array<double, ForceCount>& F) {
        const bool inLower = top ? x <= 12.0 + 1e-9 : x < 12.0 - 1e-9;
        const StcTorsionExpected e = inLower ? lower.TopTorque(100.0, x) : StcTorsionExpected{100.0, 0.0, 0.0};
        EXPECT_NEAR(F[ForceMTr], e.MTr, Tolerance * 100.0) << "MTr at " << x;
        EXPECT_NEAR(F[ForceMTw], e.MTw, Tolerance * 100.0) << "MTw at " << x;
        EXPECT_NEAR(F[ForceMw], e.Mw, Tolerance * 100.0 / lower.lambda) << "Mw at " << x;
    });
}

// Self-weight with load factor 1.35 on two separate walls: Nx(x) of each = -A (H - x) 25 1.35;
// a force Fx = 50 on the upright wall at the top of both storeys adds 50 per storey top above.
TEST(SelfWeight, NormalForcePerWallGroupWithFactor)
{
    CFakeProject project;
    const CQuerschnitt& c = project.AddBundle({{0, 0, 4, 0, 0.25}, {10, 0, 10, 5, 0.25}}, 3.0, 2);
    ASSERT_EQ(c.parts.size(), 2u);
    const double A[2] = {1.0, 1.25};
    CStabbuendel bar;
    bar.vertical.push_back(Vertical(0, 50.0, 0, 1, 1, 2.0));
    bar.SetLoadFactor(true, 1.35, false);
    ASSERT_TRUE(bar.Calculate(&project));
    ForEachEnd(bar, [&](double x, bool top, const std::vector<double>& Nx, const std::array<double, ForceCount>&) {
        auto above = [&](double h) { return top ? x <= h + 1e-9 : x < h - 1e-9; };
        const double forces = 50.0 * (above(3.0) + above(6.0));
        EXPECT_NEAR(Nx[0], -A[0] * (6.0 - x) * 25.0 * 1.35, 1e-9) << x;
        EXPECT_NEAR(Nx[1], forces - A[1] * (6.0 - x) * 25.0 * 1.35, 1e-9) << x;
    });
    // Entries 2 and 3: minimum and maximum of the upright wall's normal force.
    EXPECT_NEAR(bar.extremes[2].value, 100.0 - 1.25 * 6.0 * 33.75, 1e-9);
    EXPECT_DOUBLE_EQ(bar.extremes[2].x, 0.0);
    EXPECT_NEAR(bar.extremes[3].value, 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(bar.extremes[3].x, 6.0);
}

} // namespace
