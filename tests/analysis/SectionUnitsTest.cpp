// A cross-section's values do not depend on the unit its dimensions are typed in. Small sound
// sections are typed in metres and again in millimetres (every length times k = 1000): the
// shear centre scales with k, the net area with k^2, Aww2 with k^6, ITs with k^4, the angle
// stays, and a unit stress (a stress per unit force, per unit moment, ...) scales with k^-2 for
// Nx, Vy, Vz, k^-3 for My, Mz, MTr, MTw and k^-4 for Mw. In metres their determinants
// Ayy Azz - Ayz^2 lie far below 1e-6 (the angle 6e-7, the channel 3.2e-10), a junction's overlap
// can lie below 1e-6 m^2 and a unit stress above 1e12, so no absolute bound may decide about
// them. Tolerance: 1e-9 relative to the size of each quantity in the section.

#include "BoxClosedForms.h"
#include "CQuerschnitt.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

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
struct StcChannel
{
    double b, h, t;
    // Shear centre behind the web. A shear force Vz runs through the flanges as q(s) = Vz t s
    // (h/2) / Iy, s from the free tip, so each flange carries F = Vz t b^2 h / (4 Iy), the two in
    // opposite directions. Their couple F h about the web balances Vz at the distance e from the
    // web: e = t b^2 h^2 / (4 Iy), and with Iy = t h^3 / 12 + 2 b t (h/2)^2 = t h^2 (h + 6b) / 12,
    // e = 3 b^2 / (6b + h).
    constexpr double E() const { return 3 * b * b / (6 * b + h); }
    // Iw = t b^3 h^2 (3b + 2h) / (12 (6b + h)) about that shear centre.
    constexpr double Iw() const { return t * b * b * b * h * h * (3 * b + 2 * h) / (12 * (6 * b + h)); }
    // Its corners book no overlap.
    constexpr double A() const { return (2 * b + h) * t; }
    CQuerschnitt Build(double k) const
    {
        return Walls(k, {{b, h / 2, 0, h / 2, t}, {0, h / 2, 0, -h / 2, t}, {0, -h / 2, b, -h / 2, t}});
    }
};
constexpr StcChannel Channel{0.1, 0.3, 0.01}; // e = 0.0333... m
// 2 x 2 mm with 0.01 mm walls: its St. Venant shear stress per unit torque, t / IT with
// IT = (2b + h) t^3 / 3, is 3 / ((2b + h) t^2) = 5e12 everywhere typed in metres.
constexpr StcChannel TinyChannel{0.002, 0.002, 0.00001};

// Thin-walled beam theory of an open chain of walls from each point to the next, worked out
// apart from the program's walk of the walls. About the first point as the pole the warping
// ordinate grows along the chain by the doubled swept area, w(i+1) = w(i) + r(i) x r(i+1), r
// the place relative to the pole. About the shear centre M it is wM = w + c0 + c1 y + c2 z with
// the c that leave wM without a share in 1, y and z (integral of wM f t ds = 0 for f = 1, y, z),
// three equations in the products (f, g) = integral of f g t ds, which for functions linear
// along a wall of length L are L t (2 fa ga + fa gb + fb ga + 2 fb gb) / 6. Moving the pole
// to M turns w into w - (yM - yO) z + (zM - zO) y + const, so yM = yO - c2, zM = zO + c1.
// Then Aww2 = (wM, wM), and the secondary torsion integral J is the integral of S^2 / t ds
// with S(s) = integral of wM t ds from the chain's free start, a quadratic along each wall,
// whose square the three-point Gauss rule integrates exactly; ITs = Aww2^2 / J.
struct StcChainTheory
{
    double A, yM, zM, Aww2, J;
    double ITs() const { return Aww2 * Aww2 / J; }
};

StcChainTheory ChainTheory(std::span<const std::array<double, 2>> points, std::span<const double> t)
{
    const std::size_t n = t.size();
    const double yO = points[0][0], zO = points[0][1];
    std::vector<std::array<double, 4>> f(n + 1); // 1, y, z, w relative to the pole at each point
    for (std::size_t i = 0; i <= n; ++i) {
        const double y = points[i][0] - yO, z = points[i][1] - zO;
        const double w = i == 0 ? 0.0 : f[i - 1][3] + f[i - 1][1] * z - y * f[i - 1][2];
        f[i] = {1.0, y, z, w};
    }
    std::vector<double> L(n);
    for (std::size_t i = 0; i < n; ++i)
        L[i] = std::hypot(f[i + 1][1] - f[i][1], f[i + 1][2] - f[i][2]);
    double G[4][4] = {};
    for (std::size_t i = 0; i < n; ++i) {
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                G[a][b] += L[i] * t[i]
                           * (2 * f[i][a] * f[i][b] + f[i][a] * f[i + 1][b] + f[i + 1][a] * f[i][b]
                              + 2 * f[i + 1][a] * f[i + 1][b])
                           / 6;
            }
        }
    }
    // (f, wM) = 0 for f = 1, y, z: the products of 1, y, z times c = -(f, w), by Cramer's rule
    // (the determinant with column k replaced by the right side; none replaced for k = -1).
    const auto det = [&G](int k) {
        double m[3][3];
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b)
                m[a][b] = b == k ? -G[a][3] : G[a][b];
        }
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
               + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double D = det(-1);
    const double c[3] = {det(0) / D, det(1) / D, det(2) / D};
    std::vector<double> wM(n + 1);
    for (std::size_t i = 0; i <= n; ++i)
        wM[i] = f[i][3] + c[0] + c[1] * f[i][1] + c[2] * f[i][2];
    double Aww2 = 0.0, J = 0.0, S = 0.0;
    const double gauss[3][2] = {{-std::sqrt(0.6), 5.0 / 9}, {0.0, 8.0 / 9}, {std::sqrt(0.6), 5.0 / 9}};
    for (std::size_t i = 0; i < n; ++i) {
        const double wa = wM[i], wb = wM[i + 1];
        Aww2 += L[i] * t[i] * (wa * wa + wa * wb + wb * wb) / 3;
        const auto Sat = [&](double s) { return S + t[i] * (wa * s + (wb - wa) * s * s / (2 * L[i])); };
        for (const auto& [x, weight] : gauss) {
            const double s = L[i] * (1 + x) / 2;
            J += weight * L[i] / 2 * Sat(s) * Sat(s) / t[i];
        }
        S = Sat(L[i]);
    }
    return {G[0][0], yO - c[2], zO + c[1], Aww2, J};
}

// An open polygon of five walls that runs nearly straight to (10.849, 7.499), turns, and runs
// nearly straight on: Aww2 is 7e-10 of (Ayy + Azz)^2 / A and J 1.7e-11 of (Ayy + Azz)^3 / A^2,
// yet the section warps and has a secondary torsion constant.
constexpr std::array<std::array<double, 2>, 6> PolygonPoints = {
    {{4.515, -3.286}, {6.098, -0.592}, {6.992, 0.932}, {10.849, 7.499}, {10.522, 12.711}, {10.127, 19.0}}};
constexpr std::array<double, 5> PolygonThickness = {0.5, 0.25, 0.2, 0.25, 0.4};
const StcChainTheory Polygon = ChainTheory(PolygonPoints, PolygonThickness);

CQuerschnitt PolygonWalls(double k)
{
    CSectionBuilder s;
    for (std::size_t i = 0; i < PolygonThickness.size(); ++i) {
        const auto& a = PolygonPoints[i];
        const auto& b = PolygonPoints[i + 1];
        s.Wall(a[0] * k, a[1] * k, b[0] * k, b[1] * k, PolygonThickness[i] * k);
    }
    return s.section;
}

// Box of centre-line sides 0.2 (along y) and 0.1, 10 mm walls, centred on the origin.
constexpr StcBox SmallBox{0.2, 0.1, 0.01};

struct StcUnitCase
{
    const char* name;
    std::function<CQuerschnitt(double k)> build;
    // In metres: the shear centre and Aww2 of thin-walled beam theory, and the net area: the
    // centre-line area less the overlap of the walls at each junction of three or more.
    double yM, zM, Aww2, An;
};

const StcUnitCase UnitCases[] = {
    // Two legs meet at the corner (0.3, 0.2): both shear flows pass through it, so it is the
    // shear centre, and about it the warping ordinate vanishes.
    {"angle 1.0 x 0.6 m with 10 mm walls",
     [](double k) { return Walls(k, {{1.3, 0.2, 0.3, 0.2, 0.01}, {0.3, 0.2, 0.3, 0.8, 0.01}}); }, 0.3, 0.2, 0.0,
     1.6 * 0.01},
    {"channel 100 x 300 x 10 mm", [](double k) { return Channel.Build(k); }, -Channel.E(), 0.0, Channel.Iw(),
     Channel.A()},
    // Every MTr unit stress lies above 1e12 typed in metres.
    {"channel 2 x 2 mm with 0.01 mm walls", [](double k) { return TinyChannel.Build(k); }, -TinyChannel.E(), 0.0,
     TinyChannel.Iw(), TinyChannel.A()},
    {"box 200 x 100 x 10 mm",
     [](double k) {
         const double b = SmallBox.b / 2, h = SmallBox.h / 2, t = SmallBox.t;
         return Walls(k, {{-b, -h, b, -h, t}, {b, -h, b, h, t}, {b, h, -b, h, t}, {-b, h, -b, -h, t}});
     },
     0.0, 0.0, SmallBox.Iw(), SmallBox.A()},
    // Flange 200 mm at z = 0 split at the web, web 300 mm downward: the walls meet at one
    // node, which is the shear centre, and about it nothing warps. The web overlaps the flange
    // by half its thickness: t^2 / 2 comes off the area.
    {"T 200 x 300 x 10 mm",
     [](double k) { return Walls(k, {{-0.1, 0, 0, 0, 0.01}, {0, 0, 0.1, 0, 0.01}, {0, 0, 0, -0.3, 0.01}}); }, 0.0,
     0.0, 0.0, 0.5 * 0.01 - 0.01 * 0.01 / 2},
    // The same with 1 mm walls, flange and web 100 mm: the overlap, 5e-7 m^2, is no rounding.
    {"T 100 x 100 x 1 mm",
     [](double k) { return Walls(k, {{-0.05, 0, 0, 0, 0.001}, {0, 0, 0.05, 0, 0.001}, {0, 0, 0, -0.1, 0.001}}); },
     0.0, 0.0, 0.0, 0.2 * 0.001 - 0.001 * 0.001 / 2},
    // Point symmetric about the origin, which is centroid and shear centre; the principal
    // axes are turned.
    {"Z 100 x 300 x 10 mm",
     [](double k) {
         return Walls(k, {{0, 0.15, 0.1, 0.15, 0.01}, {0, -0.15, 0, 0.15, 0.01}, {-0.1, -0.15, 0, -0.15, 0.01}});
     },
     0.0, 0.0, std::nan(""), 0.5 * 0.01},
    {"polygon of five walls", PolygonWalls, Polygon.yM, Polygon.zM, Polygon.Aww2, Polygon.A},
};

// The power of the length in each unit stress: Nx, My, Mz, Mw, Vy, Vz, MTr, MTw.
constexpr std::array<int, CQuerschnitt::UnitStressKinds> UnitStressPower = {-2, -3, -3, -4, -2, -2, -3, -3};

// Whether a unit stress is divided by Aww2: Mw and MTw.
constexpr std::array<bool, CQuerschnitt::UnitStressKinds> DividedByAww2 = {false, false, false, true,
                                                                          false, false, false, true};

// (Ayy + Azz)^2 / A, the size of a warping constant in the section.
double WarpingSize(const StcQuerschnittswerte& v) { return (v.Ayy + v.Azz) * (v.Ayy + v.Azz) / v.A; }

// Aww2 is what is left of sums of the size (Ayy + Azz)^2 / A. Where it is far smaller (the
// polygon's is 7e-10 of it), their rounding, some 1e-14 of them, is a share of Aww2 that every
// value divided by it carries, differently in each unit.
double WarpingTolerance(const StcQuerschnittswerte& v)
{
    return v.HasWarpingStiffness() ? std::max(Tolerance, 1e-14 * WarpingSize(v) / v.Aww2) : Tolerance;
}

void ExpectScaled(const char* what, double millimetres, double metres, int power, double size,
                  double tolerance = Tolerance)
{
    const double f = std::pow(Millimetres, power);
    EXPECT_NEAR(millimetres / f, metres, tolerance * size) << what;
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
    EXPECT_NEAR(v.An, GetParam().An, Tolerance * v.A);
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
    ExpectScaled("An", b.An, a.An, 2, a.A);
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
        const double tolerance = DividedByAww2[kind] ? WarpingTolerance(m.values) : Tolerance;
        const std::string what = "kind " + std::to_string(kind);
        for (std::size_t i = 0; i < inMetres.size(); ++i) {
            ExpectScaled(what.c_str(), inMillimetres[i][kind], inMetres[i][kind], UnitStressPower[kind], size,
                         tolerance);
        }
        for (int end = 0; end < 2; ++end) {
            const StcEinheitsspannungExtremwert& a = m.extremes[2 * kind + end];
            const StcEinheitsspannungExtremwert& b = mm.extremes[2 * kind + end];
            ASSERT_TRUE(a.HasValue() && b.HasValue()) << what;
            ExpectScaled(what.c_str(), b.value, a.value, UnitStressPower[kind], size, tolerance);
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

// The polygon's warping constant and secondary torsion constant are those of the theory above
// in both units. The theory agrees with an independent 60-digit computation of the same chain:
// Aww2 = 1.670e-5 m^6 and ITs = Aww2^2 / J = 1.199e-5 m^4 with the secondary torsion integral
// J = 2.326e-5 m^8 (not the St. Venant sum of l t^3 / 3, 0.321 m^4, which gives 8.7e-10). J is
// 1.7e-11 of (Ayy + Azz)^3 / A^2 but 0.025 of Aww2 (Ayy + Azz) / A. Tolerance 1e-6 relative:
// Aww2 is 7e-10 of (Ayy + Azz)^2 / A, the size of the sums it is left over from.
TEST(SectionUnitsPolygon, KeepsTheSecondaryTorsionConstantOfThinWalledTheoryInAnyUnit)
{
    EXPECT_NEAR(Polygon.Aww2, 1.670e-5, 0.0005e-5);
    EXPECT_NEAR(Polygon.ITs(), 1.199e-5, 0.0005e-5);
    for (double k : {1.0, Millimetres}) {
        CRecordingMessages messages;
        CQuerschnitt q = PolygonWalls(k);
        ASSERT_TRUE(q.Calculate(nullptr));
        EXPECT_NEAR(q.values.Aww2 / std::pow(k, 6), Polygon.Aww2, 1e-6 * Polygon.Aww2) << "k = " << k;
        EXPECT_NEAR(q.values.ITs / std::pow(k, 4), Polygon.ITs(), 1e-6 * Polygon.ITs()) << "k = " << k;
    }
}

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
