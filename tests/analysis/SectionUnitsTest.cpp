// A cross-section's values do not depend on the unit its dimensions are typed in. Small sound
// sections are typed in metres and again in millimetres (every length times k = 1000): the
// shear centre scales with k, Aww2 with k^6, ITs with k^4, the angle stays, and a unit stress
// (a stress per unit force, per unit moment, ...) scales with k^-2 for Nx, Vy, Vz, k^-3 for My,
// Mz, MTr, MTw and k^-4 for Mw. In metres their determinants Ayy Azz - Ayz^2 lie far below 1e-6
// (the angle 6e-7, the channel 3.2e-10), so no absolute bound may decide about them.
// Tolerance: 1e-9 relative to the size of each quantity in the section.

#include "BoxClosedForms.h"
#include "CQuerschnitt.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr double Millimetres = 1000.0;
constexpr double Tolerance = 1e-9;

struct StcWall
{
    double y1, z1, y2, z2, t;
};

// The walls with every length times k.
CQuerschnitt Walls(double k, std::initializer_list<StcWall> walls)
{
    CSectionBuilder s;
    for (const StcWall& w : walls)
        s.Wall(w.y1 * k, w.z1 * k, w.y2 * k, w.z2 * k, w.t * k);
    return s.section;
}

// Channel of centre-line width b (flanges toward +y) and height h (web at y = 0), t thick.
constexpr double Cb = 0.1, Ch = 0.3, Ct = 0.01;
// Shear centre behind the web. A shear force Vz runs through the flanges as q(s) = Vz t s (h/2)
// / Iy, s from the free tip, so each flange carries F = Vz t b^2 h / (4 Iy), the two in opposite
// directions. Their couple F h about the web balances Vz at the distance e from the web:
// e = t b^2 h^2 / (4 Iy), and with Iy = t h^3 / 12 + 2 b t (h/2)^2 = t h^2 (h + 6b) / 12,
// e = 3 b^2 / (6b + h) = 0.0333... m.
constexpr double ChannelE = 3 * Cb * Cb / (6 * Cb + Ch);
// Iw = t b^3 h^2 (3b + 2h) / (12 (6b + h)) about that shear centre.
constexpr double ChannelIw = Ct * Cb * Cb * Cb * Ch * Ch * (3 * Cb + 2 * Ch) / (12 * (6 * Cb + Ch));

// Box of centre-line sides 0.2 (along y) and 0.1, 10 mm walls, centred on the origin.
constexpr StcBox SmallBox{0.2, 0.1, 0.01};

struct StcUnitCase
{
    const char* name;
    std::function<CQuerschnitt(double k)> build;
    // In metres: the shear centre and Aww2 of thin-walled beam theory.
    double yM, zM, Aww2;
};

const StcUnitCase UnitCases[] = {
    // Two legs meet at the corner (0.3, 0.2): both shear flows pass through it, so it is the
    // shear centre, and about it the warping ordinate vanishes.
    {"angle 1.0 x 0.6 m with 10 mm walls",
     [](double k) { return Walls(k, {{1.3, 0.2, 0.3, 0.2, 0.01}, {0.3, 0.2, 0.3, 0.8, 0.01}}); }, 0.3, 0.2, 0.0},
    {"channel 100 x 300 x 10 mm",
     [](double k) {
         return Walls(k, {{Cb, Ch / 2, 0, Ch / 2, Ct}, {0, Ch / 2, 0, -Ch / 2, Ct}, {0, -Ch / 2, Cb, -Ch / 2, Ct}});
     },
     -ChannelE, 0.0, ChannelIw},
    {"box 200 x 100 x 10 mm",
     [](double k) {
         const double b = SmallBox.b / 2, h = SmallBox.h / 2, t = SmallBox.t;
         return Walls(k, {{-b, -h, b, -h, t}, {b, -h, b, h, t}, {b, h, -b, h, t}, {-b, h, -b, -h, t}});
     },
     0.0, 0.0, SmallBox.Iw()},
    // Flange 200 mm at z = 0 split at the web, web 300 mm downward: the walls meet at one
    // node, which is the shear centre, and about it nothing warps.
    {"T 200 x 300 x 10 mm",
     [](double k) { return Walls(k, {{-0.1, 0, 0, 0, 0.01}, {0, 0, 0.1, 0, 0.01}, {0, 0, 0, -0.3, 0.01}}); }, 0.0,
     0.0, 0.0},
    // Point symmetric about the origin, which is centroid and shear centre; the principal
    // axes are turned.
    {"Z 100 x 300 x 10 mm",
     [](double k) {
         return Walls(k, {{0, 0.15, 0.1, 0.15, 0.01}, {0, -0.15, 0, 0.15, 0.01}, {-0.1, -0.15, 0, -0.15, 0.01}});
     },
     0.0, 0.0, std::nan("")},
};

// The power of the length in each unit stress: Nx, My, Mz, Mw, Vy, Vz, MTr, MTw.
constexpr std::array<int, CQuerschnitt::UnitStressKinds> UnitStressPower = {-2, -3, -3, -4, -2, -2, -3, -3};

// (Ayy + Azz)^2 / A, the size of a warping constant in the section.
double WarpingSize(const StcQuerschnittswerte& v) { return (v.Ayy + v.Azz) * (v.Ayy + v.Azz) / v.A; }

void ExpectScaled(const char* what, double millimetres, double metres, int power, double size)
{
    const double f = std::pow(Millimetres, power);
    EXPECT_NEAR(millimetres / f, metres, Tolerance * size) << what;
}

class SectionUnitsTest : public testing::TestWithParam<StcUnitCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m.Calculate(nullptr));
        ASSERT_TRUE(mm.Calculate(nullptr));
        EXPECT_TRUE(messages.Shown().empty());
    }

    CRecordingMessages messages;
    CQuerschnitt m = GetParam().build(1.0);
    CQuerschnitt mm = GetParam().build(Millimetres);
};

TEST_P(SectionUnitsTest, ShearCentreAndWarpingConstantFollowBeamTheoryInMetres)
{
    const StcQuerschnittswerte& v = m.values;
    const double size = std::sqrt(v.Ayy + v.Azz); // a length of the section's size
    EXPECT_NEAR(v.yM, GetParam().yM, Tolerance * size);
    EXPECT_NEAR(v.zM, GetParam().zM, Tolerance * size);
    if (!std::isnan(GetParam().Aww2)) {
        EXPECT_NEAR(v.Aww2, GetParam().Aww2, Tolerance * WarpingSize(v));
    }
    EXPECT_EQ(v.invAww2 != 0.0, GetParam().Aww2 != 0.0) << "warping stiffness where the section warps";
    EXPECT_TRUE(v.HasBendingStiffness());
}

TEST_P(SectionUnitsTest, ValuesInMillimetresAreTheValuesInMetresScaled)
{
    const StcQuerschnittswerte& a = m.values;
    const StcQuerschnittswerte& b = mm.values;
    const double size = std::sqrt(a.Ayy + a.Azz);
    ExpectScaled("yM", b.yM, a.yM, 1, size);
    ExpectScaled("zM", b.zM, a.zM, 1, size);
    ExpectScaled("yS", b.yS, a.yS, 1, size);
    ExpectScaled("Ayy", b.Ayy, a.Ayy, 4, a.Ayy + a.Azz);
    ExpectScaled("Aww2", b.Aww2, a.Aww2, 6, WarpingSize(a));
    ExpectScaled("ITs", b.ITs, a.ITs, 4, a.Ayy + a.Azz);
    EXPECT_NEAR(b.phi, a.phi, Tolerance);
    EXPECT_EQ(b.invAww2 == 0.0, a.invAww2 == 0.0);
    EXPECT_EQ(b.ITs == 0.0, a.ITs == 0.0);
    EXPECT_TRUE(b.HasBendingStiffness());
}

TEST_P(SectionUnitsTest, UnitStressesInMillimetresAreThoseInMetresScaled)
{
    // Along every wall element at five places.
    std::vector<std::array<double, CQuerschnitt::UnitStressKinds>> inMetres, inMillimetres;
    for (int p = 0; p < static_cast<int>(m.parts.size()); ++p) {
        for (int e = 0; e < static_cast<int>(m.parts[p]->elements.size()); ++e) {
            for (double s : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                double a[CQuerschnitt::UnitStressKinds], b[CQuerschnitt::UnitStressKinds];
                ASSERT_TRUE(m.GetUnitStresses(p, e, s, a)) << p << ", " << e << ", " << s;
                ASSERT_TRUE(mm.GetUnitStresses(p, e, s, b)) << p << ", " << e << ", " << s;
                inMetres.push_back(std::to_array(a));
                inMillimetres.push_back(std::to_array(b));
            }
        }
    }
    for (int kind = 0; kind < CQuerschnitt::UnitStressKinds; ++kind) {
        double size = 0.0;
        for (const auto& u : inMetres)
            size = std::max(size, std::abs(u[kind]));
        const std::string what = "kind " + std::to_string(kind);
        for (std::size_t i = 0; i < inMetres.size(); ++i)
            ExpectScaled(what.c_str(), inMillimetres[i][kind], inMetres[i][kind], UnitStressPower[kind], size);
        for (int end = 0; end < 2; ++end) {
            const StcEinheitsspannungExtremwert& a = m.extremes[2 * kind + end];
            const StcEinheitsspannungExtremwert& b = mm.extremes[2 * kind + end];
            ASSERT_TRUE(a.HasValue() && b.HasValue()) << what;
            ExpectScaled(what.c_str(), b.value, a.value, UnitStressPower[kind], size);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionUnitsTest, testing::ValuesIn(UnitCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
});

// Walls on one line do not bend across it in any unit: no unit stress exists. A kink of 1e-3
// rad between two walls of 4 m and 3 m already bends (the determinant, the product of the
// principal values, is 6e-8 of (Ayy + Azz)^2), one of 1e-7 rad (6e-16 of it, the size of the
// rounding) does not.
TEST(SectionUnitsOnOneLine, WallsOnOneLineHaveNoUnitStressesInAnyUnit)
{
    struct StcLineCase
    {
        const char* name;
        double kink; // the second wall's slope against the first's direction
        bool bends;
    };
    const StcLineCase cases[] = {{"straight", 0.0, false}, {"kink of 1e-7", 1e-7, false}, {"kink of 1e-3", 1e-3, true}};
    for (const StcLineCase& c : cases) {
        for (double k : {1.0, Millimetres}) {
            CRecordingMessages messages;
            // Two walls of 4 m and 3 m along the direction (4, 3) from (1, 2).
            CQuerschnitt q = Walls(k, {{1, 2, 1 + 3.2, 2 + 2.4, 0.3},
                                       {1 + 3.2, 2 + 2.4, 1 + 5.6 - 1.8 * c.kink, 2 + 4.2 + 2.4 * c.kink, 0.3}});
            ASSERT_TRUE(q.Calculate(nullptr)) << c.name;
            EXPECT_EQ(q.values.HasBendingStiffness(), c.bends) << c.name << " at k = " << k;
            EXPECT_EQ(q.extremes[2].HasValue(), c.bends) << c.name << " at k = " << k;
            EXPECT_EQ(q.values.invDet != 0.0, c.bends) << c.name << " at k = " << k;
        }
    }
}

} // namespace
