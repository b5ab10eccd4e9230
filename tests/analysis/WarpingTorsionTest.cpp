// Warping torsion of a cantilever clamped at x = 0 and free at x = H, against the closed forms
// of E Iw phi'' - G IT phi = -MT(x), phi = theta' the twist rate, lambda^2 = G IT / (E Iw),
// phi(0) = 0 (warping restrained) and E Iw phi'(H) = bimoment applied at the top. The
// hyperbolic ratios are written with decaying exponentials so that lambda H = 300 stays exact.

#include "WarpingTorsion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double Tolerance = 1e-6; // relative to the scale of each quantity

// cosh(l(H-x)) / cosh(lH), sinh(l(H-x)) / cosh(lH), sinh(lx) / cosh(lH), cosh(lx) / cosh(lH)
struct Ratios
{
    double coshUpper, sinhUpper, sinhLower, coshLower;
};

Ratios MakeRatios(double lambda, double H, double x)
{
    const double d = 1.0 + std::exp(-2.0 * lambda * H);
    const double eLow = std::exp(-lambda * x), eHigh = std::exp(-lambda * (H - x));
    return {eLow * (1.0 + std::exp(-2.0 * lambda * (H - x))) / d,
            eLow * (1.0 - std::exp(-2.0 * lambda * (H - x))) / d,
            eHigh * (1.0 - std::exp(-2.0 * lambda * x)) / d,
            eHigh * (1.0 + std::exp(-2.0 * lambda * x)) / d};
}

// Sections between the given heights, all with the same stiffness.
std::vector<StcTorsionSection> MakeBar(const std::vector<double>& heights, double GIT, double EIw)
{
    std::vector<StcTorsionSection> bar;
    for (std::size_t i = 1; i < heights.size(); ++i) {
        StcTorsionSection s;
        s.length = heights[i] - heights[i - 1];
        s.GIT = GIT;
        s.EIw = EIw;
        bar.push_back(s);
    }
    return bar;
}

struct Expected
{
    double MTr, MTw, Mw;
};

void ExpectEnds(const std::vector<StcTorsionSection>& bar, double scaleT, double scaleB,
                auto expectedAt)
{
    double x = 0.0;
    for (const StcTorsionSection& s : bar) {
        for (int end = 0; end < 2; ++end) {
            const double h = x + end * s.length;
            const Expected e = expectedAt(h);
            EXPECT_NEAR(s.MTr[end], e.MTr, Tolerance * scaleT) << "MTr at " << h;
            EXPECT_NEAR(s.MTw[end], e.MTw, Tolerance * scaleT) << "MTw at " << h;
            EXPECT_NEAR(s.Mw[end], e.Mw, Tolerance * scaleB) << "Mw at " << h;
        }
        x += s.length;
    }
}

const std::vector<double> Heights = {0.0, 1.5, 3.0, 4.0, 7.5, 9.0, 13.0, 15.0, 21.0, 30.0};
constexpr double H = 30.0;
constexpr double EIw = 3e7 * 120.0;

class TorsionCharacteristic : public ::testing::TestWithParam<double>
{
protected:
    // G IT chosen so that lambda H takes the parameter's value.
    double Lambda() const { return GetParam() / H; }
    double GIT() const { return Lambda() * Lambda() * EIw; }
};

// Top torque T: phi = T/GIT (1 - cosh(l(H-x))/cosh(lH)), so MTr = T (1 - ratio), MTw = T ratio
// and Mw = E Iw phi' = T/l sinh(l(H-x))/cosh(lH).
TEST_P(TorsionCharacteristic, TopTorqueMatchesClosedForm)
{
    const double T = 250.0, l = Lambda();
    std::vector<StcTorsionSection> bar = MakeBar(Heights, GIT(), EIw);
    double MT = T;
    for (StcTorsionSection& s : bar)
        s.MTFoot = MT;
    SolveWarpingTorsion(bar);
    ExpectEnds(bar, T, T / l, [&](double x) {
        const Ratios r = MakeRatios(l, H, x);
        return Expected{T * (1.0 - r.coshUpper), T * r.coshUpper, T / l * r.sinhUpper};
    });
}

// Uniform torque m: MT = m (H - x); phi = m/GIT ((H - x) - H cosh(l(H-x))/cosh(lH)
// + sinh(lx)/(l cosh(lH))), and Mw = E Iw phi' = m/l^2 (-1 + lH sinh(l(H-x))/cosh(lH)
// + cosh(lx)/cosh(lH)).
TEST_P(TorsionCharacteristic, UniformTorqueMatchesClosedForm)
{
    const double m = 12.0, l = Lambda();
    std::vector<StcTorsionSection> bar = MakeBar(Heights, GIT(), EIw);
    double x = 0.0;
    for (StcTorsionSection& s : bar) {
        s.MTFoot = m * (H - x);
        s.mFoot = s.mTop = m;
        x += s.length;
    }
    SolveWarpingTorsion(bar);
    ExpectEnds(bar, m * H, m * H / l, [&](double h) {
        const Ratios r = MakeRatios(l, H, h);
        const double MTr = m * ((H - h) - H * r.coshUpper + r.sinhLower / l);
        return Expected{MTr, m * (H - h) - MTr,
                        m / (l * l) * (-1.0 + l * H * r.sinhUpper + r.coshLower)};
    });
}

// Bimoment B at the top, no torque: phi = C sinh(lx) with E Iw C l cosh(lH) = B, so
// Mw = B cosh(lx)/cosh(lH), MTr = G IT phi = l B sinh(lx)/cosh(lH) and MTw = -MTr.
TEST_P(TorsionCharacteristic, TopBimomentMatchesClosedForm)
{
    const double B = 80.0, l = Lambda();
    std::vector<StcTorsionSection> bar = MakeBar(Heights, GIT(), EIw);
    bar.back().bimomentTop = B;
    SolveWarpingTorsion(bar);
    ExpectEnds(bar, l * B, B, [&](double x) {
        const Ratios r = MakeRatios(l, H, x);
        return Expected{l * B * r.sinhLower, -l * B * r.sinhLower, B * r.coshLower};
    });
}

// Open cores (lambda H below 1 to 20) and closed box cores (80, 300); 1e-3 is nearly pure
// warping torsion.
INSTANTIATE_TEST_SUITE_P(Cores, TorsionCharacteristic,
                         ::testing::Values(1e-3, 0.7, 2.5, 19.0, 80.0, 300.0));

// A section on its own clamp with no stiffness against warping carries torsion by St. Venant
// torsion alone, whatever lies around it.
TEST(WarpingTorsion, SectionsWithoutWarpingStiffnessCarryStVenantTorsionOnly)
{
    std::vector<StcTorsionSection> bar = MakeBar({0.0, 3.0, 6.0, 9.0}, 5e5, 0.0);
    bar[1].EIw = 2e6;
    bar[1].bimomentTop = 40.0; // applied next to a section without warping: not carried
    for (StcTorsionSection& s : bar)
        s.MTFoot = 10.0;
    SolveWarpingTorsion(bar);
    for (int j : {0, 2})
        for (int end = 0; end < 2; ++end) {
            EXPECT_DOUBLE_EQ(bar[j].MTr[end], 10.0);
            EXPECT_DOUBLE_EQ(bar[j].MTw[end], 0.0);
            EXPECT_DOUBLE_EQ(bar[j].Mw[end], 0.0);
        }
    // The middle section is free to warp at its foot (no bimoment there) and carries the
    // bimoment load at its top: phi'' = l^2 (phi - MT/GIT) with E Iw phi'(0) = 0 and
    // E Iw phi'(3) = 40 gives phi = MT/GIT + 40 cosh(lx) / (E Iw l sinh(3l)).
    const double l = std::sqrt(5e5 / 2e6);
    EXPECT_NEAR(bar[1].Mw[0], 0.0, 1e-9);
    EXPECT_NEAR(bar[1].Mw[1], 40.0, 1e-9);
    EXPECT_NEAR(bar[1].MTr[0], 10.0 + 5e5 * 40.0 / (2e6 * l * std::sinh(3.0 * l)), 1e-9);
}

// Two bundles stacked, top torque T. Below h: phi1 = T/GIT1 (1 - cosh(l1 x)) + B1 sinh(l1 x)
// (phi1(0) = 0); above: phi2 = T/GIT2 + C cosh(l2 (H - x)) (no bimoment at the top). Twist rate
// and bimoment E Iw phi' continuous at h give two equations for B1 and C.
TEST(WarpingTorsion, StackedBundlesKeepBimomentContinuousAndTorqueBalanced)
{
    const double T = 100.0, h = 9.0, Htop = 21.0;
    const double GIT1 = 4e5, EIw1 = 1.44e7, GIT2 = 1e5, EIw2 = 2.25e7;
    const double l1 = std::sqrt(GIT1 / EIw1), l2 = std::sqrt(GIT2 / EIw2);
    std::vector<StcTorsionSection> bar = MakeBar({0.0, 3.0, 6.0, 9.0, 14.0, 21.0}, GIT1, EIw1);
    for (int j = 3; j < 5; ++j) {
        bar[j].GIT = GIT2;
        bar[j].EIw = EIw2;
    }
    for (StcTorsionSection& s : bar)
        s.MTFoot = T;
    SolveWarpingTorsion(bar);

    const double ch1 = std::cosh(l1 * h), sh1 = std::sinh(l1 * h);
    const double ch2 = std::cosh(l2 * (Htop - h)), sh2 = std::sinh(l2 * (Htop - h));
    // sh1 B1 - ch2 C = T/GIT2 - T/GIT1 (1 - ch1);  EIw1 l1 ch1 B1 + EIw2 l2 sh2 C = EIw1 l1 T/GIT1 sh1
    const double a11 = sh1, a12 = -ch2, r1 = T / GIT2 - T / GIT1 * (1.0 - ch1);
    const double a21 = EIw1 * l1 * ch1, a22 = EIw2 * l2 * sh2, r2 = EIw1 * l1 * T / GIT1 * sh1;
    const double det = a11 * a22 - a12 * a21;
    const double B1 = (r1 * a22 - a12 * r2) / det, C = (a11 * r2 - a21 * r1) / det;
    const double MwAtChange = -EIw2 * C * l2 * sh2;

    EXPECT_NEAR(bar[2].Mw[1], MwAtChange, Tolerance * T / l1);
    EXPECT_NEAR(bar[3].Mw[0], MwAtChange, Tolerance * T / l1);
    EXPECT_NEAR(bar[2].MTr[1], GIT1 * (T / GIT1 * (1.0 - ch1) + B1 * sh1), Tolerance * T);
    EXPECT_NEAR(bar[0].Mw[0], EIw1 * l1 * B1, Tolerance * T / l1); // phi1'(0) = l1 B1
    EXPECT_NEAR(bar[4].Mw[1], 0.0, Tolerance * T / l1);
    for (const StcTorsionSection& s : bar)
        for (int end = 0; end < 2; ++end)
            EXPECT_NEAR(s.MTr[end] + s.MTw[end], T, 1e-9 * T);
}

// A torque growing linearly with height, mT = m x / H: the ends shared by a coarse and a fine
// division must carry the same results, as the exact solution does not depend on the cuts.
TEST(WarpingTorsion, LinearTorqueDoesNotDependOnTheDivision)
{
    const double m = 6.0, Htop = 12.0, GIT = 2e5, EIwL = 5e6;
    auto solve = [&](const std::vector<double>& heights) {
        std::vector<StcTorsionSection> bar = MakeBar(heights, GIT, EIwL);
        for (std::size_t j = 0; j < bar.size(); ++j) {
            const double x0 = heights[j], x1 = heights[j + 1];
            bar[j].mFoot = m * x0 / Htop;
            bar[j].mTop = m * x1 / Htop;
            bar[j].MTFoot = m * (Htop * Htop - x0 * x0) / (2.0 * Htop); // resultant above x0
        }
        SolveWarpingTorsion(bar);
        return bar;
    };
    const auto coarse = solve({0.0, 5.0, 12.0});
    const auto fine = solve({0.0, 0.4, 1.0, 2.5, 5.0, 5.5, 8.0, 9.1, 12.0});
    EXPECT_NEAR(coarse[0].Mw[0], fine[0].Mw[0], 1e-9 * std::abs(coarse[0].Mw[0]));
    EXPECT_NEAR(coarse[0].MTw[0], fine[0].MTw[0], 1e-9 * std::abs(coarse[0].MTw[0]));
    EXPECT_NEAR(coarse[0].Mw[1], fine[3].Mw[1], 1e-9 * std::abs(coarse[0].Mw[0]));
    EXPECT_NEAR(coarse[0].MTr[1], fine[3].MTr[1], 1e-9 * std::abs(coarse[0].MTw[0]));
    EXPECT_NEAR(coarse[1].Mw[1], 0.0, 1e-9 * std::abs(coarse[0].Mw[0]));
}

} // namespace
