// Unit stresses and their extremes against thin-walled beam theory, for an open, a closed and a
// multi-part cross-section, and the extreme wall stresses under given forces. S at a point is
// the first moment of the wall behind it (toward the element's start), so a shear unit stress
// is S / (I t). Tolerance: 1e-9 relative.

#include "CQuerschnitt.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

enum { Nx, My, Mz, Mw, Vy, Vz, MTr, MTw };

void ExpectExtremes(const CQuerschnitt& q, int kind, double min, double max)
{
    const StcEinheitsspannungExtremwert& lo = q.extremes[2 * kind];
    const StcEinheitsspannungExtremwert& hi = q.extremes[2 * kind + 1];
    ASSERT_TRUE(lo.HasValue() && hi.HasValue()) << kind;
    EXPECT_NEAR(lo.value, min, 1e-9 * std::max(1.0, std::abs(min))) << "minimum of kind " << kind;
    EXPECT_NEAR(hi.value, max, 1e-9 * std::max(1.0, std::abs(max))) << "maximum of kind " << kind;
}

// I-section b = 3, h = 6, tf = 0.3, tw = 0.25; elements: top-left, top-right, bottom-left,
// bottom-right flange halves (each from -y to +y), web upward.
constexpr double b = 3, h = 6, tf = 0.3, tw = 0.25;
constexpr double A = 2 * b * tf + h * tw;
constexpr double Ayy = 2 * tf * b * b * b / 12, Azz = 2 * b * tf * h * h / 4 + tw * h * h * h / 12;
constexpr double Iw = tf * b * b * b * h * h / 24, IT = (2 * b * tf * tf * tf + h * tw * tw * tw) / 3;

// Built in place: a copy of a cross-section carries its input, not its results.
void ISection(CSectionBuilder& s)
{
    for (double z : {h / 2, -h / 2}) {
        s.Wall(-b / 2, z, 0, z, tf);
        s.Wall(0, z, b / 2, z, tf);
    }
    s.Wall(0, -h / 2, 0, h / 2, tw);
    CRecordingMessages messages;
    EXPECT_TRUE(s.section.Calculate(nullptr));
}

TEST(UnitStresses, OpenISection)
{
    CSectionBuilder s;
    ISection(s);
    const CQuerschnitt& q = s.section;
    ExpectExtremes(q, Nx, 1 / A, 1 / A);
    ExpectExtremes(q, My, -(h / 2) / Azz, (h / 2) / Azz);
    ExpectExtremes(q, Mz, -(b / 2) / Ayy, (b / 2) / Ayy);
    // w = -+ (h/2) y on the top and bottom flange about the shear centre at the origin.
    ExpectExtremes(q, Mw, -(h * b / 4) / Iw, (h * b / 4) / Iw);
    // Both halves of a flange carry -tf b^2/8 at the web; the web carries none.
    ExpectExtremes(q, Vy, -b * b / (8 * Ayy), 0.0);
    // Web centre (an interior root): half the section's moment Q = b tf h/2 + tw h^2/8 over
    // tw; flange at the web: (b/2) tf (h/2) over tf.
    ExpectExtremes(q, Vz, -(b * tf * h / 2 + tw * h * h / 8) / (Azz * tw), b * h / (4 * Azz));
    ExpectExtremes(q, MTr, tw / IT, tf / IT);
    // Half a flange's moment of w: (h/2) tf b^2 / 8, over tf.
    ExpectExtremes(q, MTw, -h * b * b / (16 * Iw), h * b * b / (16 * Iw));
    // The largest magnitude over all kinds is the St. Venant stress in the thicker flanges.
    EXPECT_NEAR(q.largestUnitStress, tf / IT, 1e-9);

    // Ties keep the first position: the maximum of My lies at both top tips; the top-left
    // element's start comes first.
    const StcEinheitsspannungExtremwert& myMax = q.extremes[2 * My + 1];
    EXPECT_EQ(myMax.part, 0);
    EXPECT_EQ(myMax.element, 0);
    EXPECT_EQ(myMax.s, 0.0);
    // The minimum of Vz lies at the web's middle.
    const StcEinheitsspannungExtremwert& vzMin = q.extremes[2 * Vz];
    EXPECT_EQ(vzMin.element, 4);
    EXPECT_NEAR(vzMin.s, 0.5, 1e-9);
}

TEST(UnitStresses, QueryRejectsBadArgumentsSilently)
{
    CSectionBuilder s;
    ISection(s);
    const CQuerschnitt& q = s.section;
    double u[8];
    for (double& x : u)
        x = 7.0;
    CRecordingMessages messages;
    EXPECT_FALSE(q.GetUnitStresses(1, 0, 0.5, u));
    EXPECT_FALSE(q.GetUnitStresses(0, 5, 0.5, u));
    EXPECT_FALSE(q.GetUnitStresses(0, -1, 0.5, u));
    EXPECT_FALSE(q.GetUnitStresses(0, 0, -2e-6, u));
    EXPECT_FALSE(q.GetUnitStresses(0, 0, 1.000002, u));
    EXPECT_EQ(u[0], 7.0) << "outputs untouched";
    EXPECT_TRUE(q.GetUnitStresses(0, 0, -1e-6, u));
    EXPECT_TRUE(q.GetUnitStresses(0, 0, 1.0 + 1e-9, u));
    EXPECT_TRUE(messages.Shown().empty());
}

// Box b = 6, h = 4, t = 0.3, walls counter-clockwise. Bredt flow per unit twist bht/(b+h),
// so MTr = bh / ((b + h) IT) in every wall; shear flows symmetric about both axes. The same at
// site coordinates far from the origin.
class ClosedBoxTest : public testing::TestWithParam<std::pair<double, double>>
{
};

TEST_P(ClosedBoxTest, MatchesBredtAndBeamTheory)
{
    constexpr double B = 6, H = 4, T = 0.3;
    CSectionBuilder s(GetParam().first, GetParam().second);
    s.Ring({{-3, -2}, {3, -2}, {3, 2}, {-3, 2}}, T);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    const CQuerschnitt& q = s.section;
    const double ayy = H * T * B * B / 2 + T * B * B * B / 6, azz = B * T * H * H / 2 + T * H * H * H / 6;
    const double itc = 2 * B * B * H * H * T / (B + H), ito = 2 * (B + H) * T * T * T / 3;
    const double iw = T * B * B * H * H * (B - H) * (B - H) / (24 * (B + H));
    const double omega = B * H * (H - B) / (4 * (B + H));
    ExpectExtremes(q, My, -(H / 2) / azz, (H / 2) / azz);
    ExpectExtremes(q, Mz, -(B / 2) / ayy, (B / 2) / ayy);
    ExpectExtremes(q, Mw, -std::abs(omega) / iw, std::abs(omega) / iw);
    // Zero flow at the middle of the walls across the load: Q = (b/2) t h/2 + t h^2/8 at the
    // neutral axis.
    ExpectExtremes(q, Vz, -(B * H / 4 + H * H / 8) / azz, (B * H / 4 + H * H / 8) / azz);
    ExpectExtremes(q, Vy, -(H * B / 4 + B * B / 8) / ayy, (H * B / 4 + B * B / 8) / ayy);
    ExpectExtremes(q, MTr, B * H / ((B + H) * (ito + itc)), B * H / ((B + H) * (ito + itc)));
    const CWandelement* wall = q.GetWallElement(0);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->used, 1);
    EXPECT_NEAR(wall->q, B * H * T / (B + H) / itc, 1e-12) << "q = 1 / (2 b h) per unit torsion moment";
    EXPECT_NEAR(q.parts[0]->GetCellShearFlow(0), B * H * T / (B + H), 1e-12) << "2A / F = 2bh t / (2 (b + h))";
}

INSTANTIATE_TEST_SUITE_P(Places, ClosedBoxTest,
                         testing::Values(std::pair{0.0, 0.0}, std::pair{412345.678, 5312345.125}));

// A 6 x 4 box (t = 0.3) and a 3 x 2 box (t = 0.2) far apart: each wall with the values of the
// whole, its coordinates about its own box's centroid and Nx over its own box's area.
TEST(UnitStresses, TwoPartsShareTheWholesValues)
{
    CSectionBuilder s;
    s.Ring({{-3, -2}, {3, -2}, {3, 2}, {-3, 2}}, 0.3);
    s.Ring({{18.5, -1}, {21.5, -1}, {21.5, 1}, {18.5, 1}}, 0.2);
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    const CQuerschnitt& q = s.section;
    ASSERT_EQ(q.parts.size(), 2u);
    const double ayy = (4 * 0.3 * 36 / 2 + 0.3 * 216 / 6) + (2 * 0.2 * 9 / 2 + 0.2 * 27 / 6);
    const double azz = (6 * 0.3 * 16 / 2 + 0.3 * 64 / 6) + (3 * 0.2 * 4 / 2 + 0.2 * 8 / 6);
    const double it = 2 * 36 * 16 * 0.3 / 10 + 2 * 9 * 4 * 0.2 / 5 + 20 * 0.027 / 3 + 10 * 0.008 / 3;
    ExpectExtremes(q, Nx, 1 / 6.0, 1 / 2.0);
    ExpectExtremes(q, My, -2 / azz, 2 / azz);
    ExpectExtremes(q, Mz, -3 / ayy, 3 / ayy);
    ExpectExtremes(q, MTr, 1.2 / it, 2.4 / it);
    EXPECT_EQ(q.GetPartOfAxis(5), 1);
    EXPECT_EQ(q.GetWallElement(5)->axis, 5);
}

TEST(StressExtremes, CombineTheForcesWithTheirContributions)
{
    CSectionBuilder s;
    ISection(s);
    const CQuerschnitt& q = s.section;
    const double Nx_[1] = {50.0};
    // Vy, Vz, MT, My, Mz, Mw, MTr, MTw
    const double forces[8] = {0.0, 10.0, 0.0, 100.0, 0.0, 0.0, 5.0, 0.0};
    StcSpannungExtremwert out[6];
    double largest[2] = {0.0, 1e6};
    q.FindStressExtremes(Nx_, forces, out, largest);

    // sigma = Nx / A + My z / Azz, extreme at z = +-h/2; tau = Vz S / (Azz t).
    const double sMax = 50 / A + 100 * (h / 2) / Azz, sMin = 50 / A - 100 * (h / 2) / Azz;
    EXPECT_NEAR(out[0].value, sMin, 1e-6);
    EXPECT_NEAR(out[1].value, sMax, 1e-6);
    EXPECT_NEAR(out[1].contributions[0], 50 / A, 1e-9);
    EXPECT_NEAR(out[1].contributions[1], 100 * (h / 2) / Azz, 1e-9);
    EXPECT_EQ(out[1].contributions[2], 0.0);
    EXPECT_NEAR(out[2].value, -10 * (b * tf * h / 2 + tw * h * h / 8) / (Azz * tw), 1e-6);
    EXPECT_NEAR(out[2].s, 0.5, 1e-9) << "the shear minimum lies inside the web";
    EXPECT_NEAR(out[3].value, 10 * b * h / (4 * Azz), 1e-6);
    EXPECT_NEAR(out[4].value, 5 * tw / IT, 1e-9);
    EXPECT_NEAR(out[5].value, 5 * tf / IT, 1e-9);
    EXPECT_NEAR(out[5].contributions[0], 5 * tf / IT, 1e-9);
    EXPECT_NEAR(largest[0], sMax, 1e-6);
    EXPECT_EQ(largest[1], 1e6) << "raised, never reset";
}

// The extreme wall stresses of the built section, calculated, under the normal force of its one
// partial cross-section and the forces Vy, Vz, MT, My, Mz, Mw, MTr, MTw; largest starts at start.
struct StcStressSearch
{
    StcSpannungExtremwert out[6];
    double largest[2];
};

StcStressSearch SearchStresses(CSectionBuilder& s, double normal, const double (&forces)[8], double start)
{
    CRecordingMessages messages;
    EXPECT_TRUE(s.section.Calculate(nullptr));
    StcStressSearch search{{}, {start, start}};
    const double Nx_[1] = {normal};
    s.section.FindStressExtremes(Nx_, forces, search.out, search.largest);
    return search;
}

TEST(StressExtremes, DegenerateSectionGivesNoValue)
{
    CSectionBuilder s;
    s.Wall(0, 0, 4, 0, 0.3);
    const StcStressSearch search = SearchStresses(s, 10.0, {1, 1, 1, 1, 1, 1, 1, 1}, 0.5);
    for (const StcSpannungExtremwert& x : search.out) {
        EXPECT_FALSE(x.HasValue());
        EXPECT_EQ(x.value, 0.0) << "no start value leaks out";
    }
    EXPECT_EQ(search.largest[0], 0.5);
    EXPECT_EQ(search.largest[1], 0.5);
}

// A channel 2 x 2 mm with 0.01 mm walls typed in metres: under MTr = 1 every St. Venant shear
// stress is t / IT with IT = (2b + h) t^3 / 3, that is 3 / ((2b + h) t^2) = 5e12, above any
// value a search might start from; its minimum and its maximum are found all the same.
TEST(StressExtremes, StressesBeyondAnyStartValueAreFound)
{
    const double b = 0.002, h = 0.002, t = 0.00001;
    CSectionBuilder s;
    s.Wall(b, h / 2, 0, h / 2, t);
    s.Wall(0, h / 2, 0, -h / 2, t);
    s.Wall(0, -h / 2, b, -h / 2, t);
    const StcStressSearch search = SearchStresses(s, 0.0, {0, 0, 0, 0, 0, 0, 1, 0}, 0.0);
    const double tau = 3 / ((2 * b + h) * t * t);
    for (const StcSpannungExtremwert& x : {search.out[4], search.out[5]}) {
        ASSERT_TRUE(x.HasValue());
        EXPECT_NEAR(x.value, tau, 1e-9 * tau);
    }
    EXPECT_NEAR(search.largest[1], tau, 1e-9 * tau);
}

} // namespace
