// The search of the extreme wall stresses against its definition: over every place in its order
// (both ends of every wall segment, and for the shear stress the top of its parabola inside the
// segment), the normal and shear stresses compared rounded to six decimals and the St. Venant
// shear stress as it is, the first place keeps a tie. The reference below visits every place and
// finds the top of a parabola from three of its values, not as the search does. Checked on a
// building's bundle, on sections long enough that the search skips most of their walls, on
// random sections and against closed forms of a box.

#include "CQuerschnitt.h"
#include "CTeilquerschnitt.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"

#include "geometry/NumericHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

enum { Nx, My, Mz, Mw, Vy, Vz, MTr, MTw };
// Forces in the order Vy, Vz, MT, My, Mz, Mw, MTr, MTw.
using Forces = std::array<double, 8>;

struct StcPlace
{
    int part, element;
    double s;
    double u[CQuerschnitt::UnitStressKinds];
};

// The normal (0), shear (1) and St. Venant shear stress (2) at a place.
double StressAt(const StcPlace& place, int stress, double normal, const Forces& F)
{
    const double* u = place.u;
    if (stress == 0)
        return u[Nx] * normal + u[My] * F[3] + u[Mz] * F[4] + u[Mw] * F[5];
    if (stress == 1)
        return u[Vy] * F[0] + u[Vz] * F[1] + u[MTw] * F[7];
    return u[MTr] * F[6];
}

// Every place with unit stresses, in the order of the search, under the forces: the ends of each
// segment, then, where the shear stress has its top strictly inside, that place.
std::vector<StcPlace> Places(const CQuerschnitt& q, const Forces& F)
{
    std::vector<StcPlace> places;
    auto add = [&](int p, int e, double s) {
        StcPlace place{p, e, s, {}};
        if (q.GetUnitStresses(p, e, s, place.u))
            places.push_back(place);
        return place;
    };
    for (int p = 0; p < static_cast<int>(q.parts.size()); ++p) {
        const auto& elements = q.parts[p]->elements;
        for (int e = 0; e < static_cast<int>(elements.size()); ++e) {
            const CWandelement& element = elements[e];
            double d0 = 0.0;
            for (std::size_t k = 0; k + 1 < element.points.size(); ++k) {
                const auto &a = element.points[k], &b = element.points[k + 1];
                const double length = std::hypot(b.y - a.y, b.z - a.z);
                if (k % 2 == 0) {
                    const double s0 = d0 / element.L, s1 = (d0 + length) / element.L;
                    const StcPlace start = add(p, e, s0), end = add(p, e, s1);
                    StcPlace middle{p, e, (s0 + s1) / 2, {}};
                    if (length > VkTolerance && q.GetUnitStresses(p, e, middle.s, middle.u)) {
                        // tau(x) = t0 + x (t1 - t0) + 4 c x (x - 1) on x in [0, 1], c the sag of its middle.
                        const double t0 = StressAt(start, 1, 0.0, F), t1 = StressAt(end, 1, 0.0, F);
                        const double c = (t0 + t1) / 2 - StressAt(middle, 1, 0.0, F);
                        const double x = c != 0.0 ? 0.5 - (t1 - t0) / (8 * c) : -1.0;
                        if (x > 1e-9 && x < 1 - 1e-9)
                            add(p, e, s0 + x * (s1 - s0));
                    }
                }
                d0 += length;
            }
        }
    }
    return places;
}

struct StcExtremes
{
    StcSpannungExtremwert out[6];
    double largest[2] = {0.0, 0.0};
};

// The extremes by their definition.
StcExtremes Reference(const CQuerschnitt& q, const std::vector<double>& Nx_, const Forces& F)
{
    StcExtremes x;
    const std::vector<StcPlace> places = Places(q, F);
    for (int stress = 0; stress < 3; ++stress) {
        for (int side = 0; side < 2; ++side) {
            StcSpannungExtremwert& record = x.out[2 * stress + side];
            for (const StcPlace& place : places) {
                const double normal = place.part < static_cast<int>(Nx_.size()) ? Nx_[place.part] : 0.0;
                const double sum = StressAt(place, stress, normal, F);
                const double value = stress < 2 ? RoundDecimals(sum, 6) : sum;
                if (std::isnan(value))
                    continue;
                if (!record.HasValue() || (side == 0 ? value < record.value : value > record.value)) {
                    record.part = place.part;
                    record.element = place.element;
                    record.s = place.s;
                    record.value = value;
                }
            }
            if (record.HasValue())
                x.largest[stress < 1 ? 0 : 1] = std::max(x.largest[stress < 1 ? 0 : 1], std::abs(record.value));
        }
    }
    return x;
}

StcExtremes Search(const CQuerschnitt& q, const std::vector<double>& Nx_, const Forces& F)
{
    StcExtremes x;
    q.FindStressExtremes(Nx_, F.data(), x.out, x.largest);
    return x;
}

// The search finds what the reference finds: at an end the same value and place; at the top of
// a parabola, which the reference finds its own way, the same wall and value within rounding.
void ExpectSameExtremes(const CQuerschnitt& q, const std::vector<double>& Nx_, const Forces& F,
                        const std::string& what)
{
    const StcExtremes found = Search(q, Nx_, F), expected = Reference(q, Nx_, F);
    for (int i = 0; i < 6; ++i) {
        const StcSpannungExtremwert &a = found.out[i], &b = expected.out[i];
        SCOPED_TRACE(what + ", extreme " + std::to_string(i));
        ASSERT_EQ(a.HasValue(), b.HasValue());
        if (!b.HasValue())
            continue;
        EXPECT_EQ(a.part, b.part);
        EXPECT_EQ(a.element, b.element);
        EXPECT_NEAR(a.s, b.s, 1e-6);
        EXPECT_NEAR(a.value, b.value, 2e-6 + 1e-12 * std::abs(b.value));
    }
    EXPECT_NEAR(found.largest[0], expected.largest[0], 2e-6 + 1e-12 * expected.largest[0]) << what;
    EXPECT_NEAR(found.largest[1], expected.largest[1], 2e-6 + 1e-12 * expected.largest[1]) << what;
}

void Calculate(CSectionBuilder& s)
{
    CRecordingMessages messages;
    ASSERT_TRUE(s.section.Calculate(nullptr));
    ASSERT_TRUE(s.section.HasUnitStresses());
}

// Forces as a storey of a building sees them, and some that only one kind of stress feels.
const std::vector<Forces> BuildingForces = {
    {120.0, -45.0, 30.0, 800.0, -2500.0, 15.0, 12.0, 18.0},
    {-60.0, 210.0, -75.0, -3100.0, 400.0, -40.0, -50.0, -25.0},
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 35.0, -35.0},
};

// The building's bundle: a three-cell core 9 x 6 and four single walls 5 m long around it, two of
// them turned by 90 degrees; the core is one partial cross-section, each wall another.
TEST(StressSearch, FindsTheExtremesOfEveryPlaceOfABuildingsBundle)
{
    CSectionBuilder s;
    s.Ring({{0, 0}, {3, 0}, {6, 0}, {9, 0}, {9, 6}, {6, 6}, {3, 6}, {0, 6}}, 0.3);
    s.Wall(3, 0, 3, 6, 0.25);
    s.Wall(6, 0, 6, 6, 0.25);
    s.Wall(-12, -8, -7, -8, 0.25);
    s.Wall(16, -8, 21, -8, 0.25);
    s.Wall(-10, 10, -10, 15, 0.25);
    s.Wall(19, 10, 19, 15, 0.25);
    Calculate(s);
    ASSERT_EQ(s.section.parts.size(), 5u);
    const std::vector<double> normal = {-4200.0, -310.0, -290.0, 150.0, -330.0};
    for (std::size_t f = 0; f < BuildingForces.size(); ++f)
        ExpectSameExtremes(s.section, normal, BuildingForces[f], "forces " + std::to_string(f));
}

// A meander of 400 walls 0.25 thick with a door in every tenth: its extremes lie in a few of its
// walls, so that the search passes over most of them.
TEST(StressSearch, FindsTheExtremesOfEveryPlaceOfALongMeander)
{
    CSectionBuilder s;
    const auto corner = [](int i) { return std::pair(static_cast<double>((i + 1) / 2), i / 2 % 2 == 0 ? 0.0 : 2.0); };
    for (int i = 0; i + 1 < 400; ++i) {
        const auto [y1, z1] = corner(i);
        const auto [y2, z2] = corner(i + 1);
        const int wall = s.Wall(y1, z1, y2, z2, 0.25);
        if (i % 10 == 0)
            s.Opening(wall, 0.2, 0.6, 0.05);
    }
    Calculate(s);
    for (std::size_t f = 0; f < BuildingForces.size(); ++f)
        ExpectSameExtremes(s.section, {-1500.0}, BuildingForces[f], "forces " + std::to_string(f));
}

// Random bundles: cells, chains with doors, single walls side by side, some turned, in metres and
// in millimetres, under random forces with some components 0.
TEST(StressSearch, FindsTheExtremesOfEveryPlaceOfRandomBundles)
{
    std::mt19937_64 random(53);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int calculated = 0;
    for (int n = 0; n < 40; ++n) {
        const double scale = n % 5 == 4 ? 1000.0 : 1.0;
        CSectionBuilder s(0.0, 0.0, n % 3 == 0 ? 6.28 * unit(random) : 0.0);
        for (int member = 0; member < 1 + n % 3; ++member) {
            const double y0 = 60.0 * member * scale;
            if ((n + member) % 3 == 0) {
                const int cells = 1 + (n + member) % 3;
                const double w = (2 + 3 * unit(random)) * scale, h = (2 + 4 * unit(random)) * scale;
                for (int c = 0; c <= cells; ++c)
                    s.Wall(y0 + c * w, 0, y0 + c * w, h, 0.2 * scale);
                for (int c = 0; c < cells; ++c) {
                    s.Wall(y0 + c * w, 0, y0 + (c + 1) * w, 0, 0.3 * scale);
                    s.Wall(y0 + c * w, h, y0 + (c + 1) * w, h, 0.3 * scale);
                }
            } else if ((n + member) % 3 == 1) {
                double y = y0, z = 0.0;
                for (int i = 0; i < 6 + n; ++i) {
                    const double step = (0.5 + 2 * unit(random)) * scale;
                    const double ny = i % 2 == 0 ? y + step : y, nz = i % 2 == 0 ? z : (z > 0 ? 0.0 : step);
                    const int wall = s.Wall(y, z, ny, nz, (0.15 + 0.2 * unit(random)) * scale);
                    const double l = std::hypot(ny - y, nz - z);
                    if (i % 4 == 3 && l > 1.5 * scale)
                        s.Opening(wall, 0.35 * l, 0.3 * l, 0.05 * scale);
                    y = ny, z = nz;
                }
            } else {
                s.Wall(y0, -3 * scale, y0 + 4 * scale * unit(random) + scale, -3 * scale, 0.25 * scale);
            }
        }
        CRecordingMessages messages;
        if (!s.section.Calculate(nullptr) || !s.section.HasUnitStresses())
            continue;
        ++calculated;
        std::vector<double> normal(s.section.parts.size());
        for (double& N : normal)
            N = -1000 * unit(random);
        for (int f = 0; f < 4; ++f) {
            Forces F;
            for (double& force : F)
                force = f == 3 && unit(random) < 0.5 ? 0.0 : 200 * unit(random) - 100;
            ExpectSameExtremes(s.section, normal, F, "bundle " + std::to_string(n) + ", forces " + std::to_string(f));
        }
    }
    EXPECT_EQ(calculated, 40) << "every bundle is sound input";
}

// A square box 4 x 4 of walls 0.2 thick, each side typed as eight walls in a row, so that the
// search bounds it in several runs. Under My the normal stress is My z / Azz, the same at every
// place of the top side, so the first of them keeps the maximum; under Vz the shear stress at the
// middle of each side wall is Vz S / (Azz t) with S = t (b h / 4 + h^2 / 8); under MTr alone
// every place has the same St. Venant shear stress, and the very first place keeps both.
TEST(StressSearch, TheFirstPlaceKeepsATieAndTheExtremesMatchTheBox)
{
    constexpr double b = 4.0, h = 4.0, t = 0.2;
    constexpr double Azz = b * t * h * h / 2 + t * h * h * h / 6;
    CSectionBuilder s;
    const double corners[5][2] = {{0, 0}, {b, 0}, {b, h}, {0, h}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < 8; ++i) {
            auto at = [&](double x, int c) { return corners[side][c] + x * (corners[side + 1][c] - corners[side][c]); };
            s.Wall(at(i / 8.0, 0), at(i / 8.0, 1), at((i + 1) / 8.0, 0), at((i + 1) / 8.0, 1), t);
        }
    }
    Calculate(s);

    const Forces bending = {0, 0, 0, 100.0, 0, 0, 0, 0};
    const StcExtremes x = Search(s.section, {0.0}, bending);
    EXPECT_NEAR(x.out[1].value, 100.0 * (h / 2) / Azz, 1e-6);
    std::vector<StcPlace> tied;
    for (const StcPlace& place : Places(s.section, bending)) {
        if (RoundDecimals(StressAt(place, 0, 0.0, bending), 6) == x.out[1].value)
            tied.push_back(place);
    }
    ASSERT_GE(tied.size(), 9u) << "every end on the top side";
    EXPECT_EQ(x.out[1].element, tied.front().element);
    EXPECT_EQ(x.out[1].s, tied.front().s);
    ExpectSameExtremes(s.section, {0.0}, bending, "My");

    const Forces shear = {0, 50.0, 0, 0, 0, 0, 0, 0};
    const StcExtremes y = Search(s.section, {0.0}, shear);
    const double tau = 50.0 * t * (b * h / 4 + h * h / 8) / (Azz * t);
    EXPECT_NEAR(std::max(-y.out[2].value, y.out[3].value), tau, 1e-6);
    ExpectSameExtremes(s.section, {0.0}, shear, "Vz");

    const Forces torsion = {0, 0, 0, 0, 0, 0, 10.0, 0};
    const StcExtremes z = Search(s.section, {0.0}, torsion);
    const StcPlace first = Places(s.section, torsion).front();
    for (const StcSpannungExtremwert& extreme : {z.out[4], z.out[5]}) {
        EXPECT_EQ(extreme.element, first.element);
        EXPECT_EQ(extreme.s, first.s);
        EXPECT_EQ(extreme.value, z.out[4].value);
    }
}

} // namespace
