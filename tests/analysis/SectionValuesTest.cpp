// Section values against closed forms of thin-walled beam theory. The model: centre-line
// walls (no t^3 terms), partial cross-sections added without parallel-axis terms, the
// warping ordinate about the plan origin in Aww, Ayw, Azw and about the shear centre in Aww2.
// Tolerance: 1e-9 relative (absolute for values near 0).

#include "BoxClosedForms.h"
#include "CQuerschnitt.h"
#include "RecordingMessages.h"
#include "SectionBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {

using std::numbers::pi;

struct StcExpected
{
    std::optional<double> A{}, An{}, yS{}, zS{}, yM{}, zM{}, Ayy{}, Azz{}, Ayz{}, Aww2{}, ITo{}, ITc{}, ITs{}, phi{}, I1{}, I2{};
    // Explicit first-normalisation values; without them they follow from moving the pole from
    // the shear centre to the origin: w_O = w_M + yM z - zM y.
    std::optional<double> Aww{}, Ayw{}, Azw{};
    std::optional<double> invAww2{};
    int cells = 0;
};

struct StcValuesCase
{
    const char* name;
    std::function<CQuerschnitt()> build;
    StcExpected expected;
};

// Bredt-Batho over the face cells of the irregular grid below, solved by elimination.
double FaceCellTorsion()
{
    const double t = 0.2, b[2] = {2, 5}, h[2] = {1.5, 3};
    double F[4][5] = {};
    for (int i = 0; i < 4; ++i) {
        const double bi = b[i % 2], hi = h[i / 2];
        F[i][i] = 2 * (bi + hi) / t;
        F[i][4] = 2 * bi * hi;
    }
    auto share = [&](int i, int j, double length) { F[i][j] = F[j][i] = -length / t; };
    share(0, 1, h[0]);
    share(2, 3, h[1]);
    share(0, 2, b[0]);
    share(1, 3, b[1]);
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 4; ++r) {
            if (r == p)
                continue;
            const double f = F[r][p] / F[p][p];
            for (int c = 0; c < 5; ++c)
                F[r][c] -= f * F[p][c];
        }
    }
    double itc = 0.0;
    for (int i = 0; i < 4; ++i)
        itc += 2 * b[i % 2] * h[i / 2] * F[i][4] / F[i][i];
    return itc;
}

CQuerschnitt Box(const StcBox& box, double y0, double z0)
{
    CSectionBuilder s(y0, z0);
    const double b = box.b / 2, h = box.h / 2;
    s.Ring({{-b, -h}, {b, -h}, {b, h}, {-b, h}}, box.t);
    return s.section;
}

// I-section: flanges b x tf at z = +-h/2, web h x tw; split at the web.
constexpr double Ib = 3.0, Ih = 6.0, Itf = 0.3, Itw = 0.25;
CQuerschnitt ISection()
{
    CSectionBuilder s;
    for (double z : {Ih / 2, -Ih / 2}) {
        s.Wall(-Ib / 2, z, 0, z, Itf);
        s.Wall(0, z, Ib / 2, z, Itf);
    }
    s.Wall(0, -Ih / 2, 0, Ih / 2, Itw);
    return s.section;
}

// Channel: web h at y = 0, flanges b toward +y, thickness t throughout.
constexpr double Cb = 2.0, Ch = 5.0, Ct = 0.25;
CQuerschnitt Channel(double y0, double z0, double angle)
{
    CSectionBuilder s(y0, z0, angle);
    s.Wall(Cb, Ch / 2, 0, Ch / 2, Ct);
    s.Wall(0, Ch / 2, 0, -Ch / 2, Ct);
    s.Wall(0, -Ch / 2, Cb, -Ch / 2, Ct);
    return s.section;
}
// yS = b^2 / (h + 2b); Ayy = h t yS^2 + 2 t (b^3/3 - b^2 yS + b yS^2); Azz = t h^3/12 + b t h^2/2;
// shear centre 3b^2 / (6b + h) behind the web; Iw = t b^3 h^2 (3b + 2h) / (12 (6b + h)).
constexpr double CyS = Cb * Cb / (Ch + 2 * Cb);
constexpr double CAyy = Ch * Ct * CyS * CyS + 2 * Ct * (Cb * Cb * Cb / 3 - Cb * Cb * CyS + Cb * CyS * CyS);
constexpr double CAzz = Ct * Ch * Ch * Ch / 12 + Cb * Ct * Ch * Ch / 2;
constexpr double CyM = -3 * Cb * Cb / (6 * Cb + Ch);
constexpr double CIw = Ct * Cb * Cb * Cb * Ch * Ch * (3 * Cb + 2 * Ch) / (12 * (6 * Cb + Ch));

// Unequal angle with its corner at (3, -2): legs b along +y and h along +z.
constexpr double Lb = 4.0, Lh = 2.5, Lt = 0.3, Ly0 = 3.0, Lz0 = -2.0;
constexpr double LyS = Lb * Lb / (2 * (Lb + Lh)), LzS = Lh * Lh / (2 * (Lb + Lh)); // from the corner

// Two walls t = 0.3 at y = 0 (z 0..6) and y = 10 (z 0..4): each has Ayy = 0 about its own
// centroid, so the determinant vanishes and the shear centre is the centroid of the whole,
// yM = (1.8 * 0 + 1.2 * 10) / 3 = 4, zM = (1.8 * 3 + 1.2 * 2) / 3 = 2.6. About it the warping
// ordinate of a wall at y = c is (c - yM)(z - its middle), so Aww2 = sum (c - yM)^2 t h^3 / 12
// = 16 * 5.4 + 36 * 1.6 = 144 wherever the pair lies; its first moment gives
// J = sum (c - yM)^2 t h^5 / 120 = 311.04 + 92.16 = 403.2 and ITs = 144^2 / J = 360 / 7.
CQuerschnitt UnbracedPair(double y0, double z0, double angle)
{
    CSectionBuilder s(y0, z0, angle);
    s.Wall(0, 0, 0, 6, 0.3);
    s.Wall(10, 0, 10, 4, 0.3);
    return s.section;
}
const StcExpected UnbracedPairValues = {.A = 3.0, .Aww2 = 144, .ITs = 360.0 / 7, .invAww2 = 1.0 / 144};
StcExpected UnbracedPairAt(double y0, double z0, double angle)
{
    StcExpected e = UnbracedPairValues;
    e.yM = y0 + 4 * std::cos(angle) - 2.6 * std::sin(angle);
    e.zM = z0 + 4 * std::sin(angle) + 2.6 * std::cos(angle);
    return e;
}

// Net area at a node of three walls: the junction polygon runs through the crossings of
// neighbouring faces in front of the node; where they cross behind it (or beyond a wall's far
// end) the first wall of the pair keeps its own corner, and a polygon that then runs clockwise
// takes nothing off.
// Fold: walls to (4, 0) t 0.2, to (-0.7, 2.4) t 0.5 and from (0, -2) t 0.2. The faces of the
// second and third walls cross at (-0.1, -0.55), behind the node on the second wall, whose
// corner (-0.24, -0.07) stands in; with (0.23125, 0.1) and (0.1, -0.1) the triangle has the
// area 0.03596875, and A = 0.8 + 1.25 + 0.4.
// Fan of walls t 0.2 to (3, 0), (2, 2), (0, 3): the closing faces cross at (-0.1, -0.1) behind
// the node, so the corner (0, -0.1) of the first wall closes the triangle with
// (0.1 + 0.1 sqrt 2, 0.1) and (0.1, 0.1 + 0.1 sqrt 2): area 0.01 + 0.015 sqrt 2.
// Walls t 0.2 to (3, 0), (0.2, 0.15) and (-1.2, 1.6): the faces of the first two cross beyond
// the short wall's far end, those of the last and the first behind the node; the polygon
// (0, 0.1), (0.02, 0.14), (0, -0.1) runs clockwise, so An = A = 0.2 * 5.25.

// Walls from the origin to the given ends, all of thickness t.
CQuerschnitt Fan(std::initializer_list<std::pair<double, double>> ends, double t)
{
    CSectionBuilder s;
    for (const auto& [y, z] : ends)
        s.Wall(0, 0, y, z, t);
    return s.section;
}

const StcValuesCase ValuesCases[] = {
    // Iw = tf b^3 h^2 / 24; ITs = Iw^2 / J with J = 2 (h^2 tf b^5 / 480) from the flanges'
    // first moments of w, so ITs = 5/12 tf b h^2. Two T-junctions book -tw tf / 2 each.
    {"doubly symmetric I", ISection,
     {.A = 2 * Ib * Itf + Ih * Itw, .An = 2 * Ib * Itf + Ih * Itw - Itw * Itf, .yS = 0, .zS = 0, .yM = 0, .zM = 0,
      .Ayy = 2 * Itf * Ib * Ib * Ib / 12, .Azz = 2 * Ib * Itf * Ih * Ih / 4 + Itw * Ih * Ih * Ih / 12, .Ayz = 0,
      .Aww2 = Itf * Ib * Ib * Ib * Ih * Ih / 24, .ITo = (2 * Ib * Itf * Itf * Itf + Ih * Itw * Itw * Itw) / 3, .ITc = 0,
      .ITs = 5.0 / 12 * Itf * Ib * Ih * Ih, .phi = 0, .I1 = 2 * Ib * Itf * Ih * Ih / 4 + Itw * Ih * Ih * Ih / 12,
      .I2 = 2 * Itf * Ib * Ib * Ib / 12}},
    {"channel", [] { return Channel(0, 0, 0); },
     {.A = (Ch + 2 * Cb) * Ct, .An = (Ch + 2 * Cb) * Ct, .yS = CyS, .zS = 0, .yM = CyM, .zM = 0, .Ayy = CAyy, .Azz = CAzz,
      .Ayz = 0, .Aww2 = CIw, .ITo = (Ch + 2 * Cb) * Ct * Ct * Ct / 3, .ITc = 0}},
    // Turned by 30 degrees about the origin: centre and shear centre turn with it, the second
    // moments transform as a tensor (Ayz = cs (Ayy0 - Azz0)), phi = 30 degrees, I2 = Ayy0.
    {"channel turned by 30 degrees", [] { return Channel(0, 0, pi / 6); },
     {.yS = CyS * std::cos(pi / 6), .zS = CyS * std::sin(pi / 6), .yM = CyM * std::cos(pi / 6),
      .zM = CyM * std::sin(pi / 6), .Ayy = 0.75 * CAyy + 0.25 * CAzz, .Azz = 0.25 * CAyy + 0.75 * CAzz,
      .Ayz = std::cos(pi / 6) * std::sin(pi / 6) * (CAyy - CAzz), .Aww2 = CIw, .phi = pi / 6, .I1 = CAzz, .I2 = CAyy}},
    // Two legs meeting at the corner: shear centre at the corner, no warping about it.
    {"unequal angle away from the origin", [] {
         CSectionBuilder s(Ly0, Lz0);
         s.Wall(Lb, 0, 0, 0, Lt);
         s.Wall(0, 0, 0, Lh, Lt);
         return s.section;
     },
     {.A = (Lb + Lh) * Lt, .yS = Ly0 + LyS, .zS = Lz0 + LzS, .yM = Ly0, .zM = Lz0,
      .Ayy = Lt * (Lb * Lb * Lb / 3 - Lb * Lb * LyS + Lb * LyS * LyS) + Lh * Lt * LyS * LyS,
      .Azz = Lt * (Lh * Lh * Lh / 3 - Lh * Lh * LzS + Lh * LzS * LzS) + Lb * Lt * LzS * LzS,
      .Ayz = -LzS * Lt * (Lb * Lb / 2 - Lb * LyS) - LyS * Lt * (Lh * Lh / 2 - Lh * LzS), .Aww2 = 0, .ITs = 0}},
    // T: flange b at z = 0 (split at the web), web h downward; zS = -h^2 / (2 (b + h)); shear
    // centre at the junction; one junction of equal walls books -t^2/2.
    {"T", [] {
         CSectionBuilder s;
         s.Wall(-2, 0, 0, 0, 0.25);
         s.Wall(0, 0, 2, 0, 0.25);
         s.Wall(0, 0, 0, -3, 0.25);
         return s.section;
     },
     {.A = 7 * 0.25, .An = 7 * 0.25 - 0.25 * 0.25 / 2, .yS = 0, .zS = -9.0 / 14, .yM = 0, .zM = 0, .Ayy = 0.25 * 64 / 12,
      // Azz = b t zS^2 + t ((h + zS)^3 - zS^3) / 3
      .Azz = 4 * 0.25 * 81.0 / 196 + 0.25 * (std::pow(3 - 9.0 / 14, 3) + std::pow(9.0 / 14, 3)) / 3, .Ayz = 0, .Aww2 = 0}},
    {"rectangular box", [] { return Box({6, 4, 0.3}, 0, 0); },
     {.A = StcBox{6, 4, 0.3}.A(), .An = StcBox{6, 4, 0.3}.A(), .yS = 0, .zS = 0, .yM = 0, .zM = 0,
      .Ayy = StcBox{6, 4, 0.3}.Ayy(), .Azz = StcBox{6, 4, 0.3}.Azz(), .Ayz = 0, .Aww2 = StcBox{6, 4, 0.3}.Iw(),
      .ITo = StcBox{6, 4, 0.3}.ITo(), .ITc = StcBox{6, 4, 0.3}.ITc(), .cells = 1}},
    {"box traced clockwise", [] {
         CSectionBuilder s;
         s.Ring({{-3, -2}, {-3, 2}, {3, 2}, {3, -2}}, 0.3);
         return s.section;
     },
     {.yM = 0, .zM = 0, .Aww2 = StcBox{6, 4, 0.3}.Iw(), .ITc = StcBox{6, 4, 0.3}.ITc(), .cells = 1}},
    {"shifted box", [] { return Box({6, 4, 0.3}, 12, -7); },
     {.yS = 12, .zS = -7, .yM = 12, .zM = -7, .Ayy = StcBox{6, 4, 0.3}.Ayy(), .Azz = StcBox{6, 4, 0.3}.Azz(), .Ayz = 0,
      .Aww2 = StcBox{6, 4, 0.3}.Iw(), .ITc = StcBox{6, 4, 0.3}.ITc(), .cells = 1}},
    // Two equal cells b x h side by side: the middle wall carries no torsion flow and no
    // warping, so ITc and Iw are those of the outer 2b x h box; Ayy = 2 h t b^2 + 4/3 t b^3,
    // Azz = 2 (2b) t (h/2)^2 + 3 t h^3 / 12.
    {"symmetric two-cell box", [] {
         CSectionBuilder s;
         s.Ring({{-3, -2}, {0, -2}, {3, -2}, {3, 2}, {0, 2}, {-3, 2}}, 0.25);
         s.Wall(0, -2, 0, 2, 0.25);
         return s.section;
     },
     {.A = (4 * 3 + 3 * 4) * 0.25, .An = (4 * 3 + 3 * 4) * 0.25 - 0.25 * 0.25, .yS = 0, .zS = 0, .yM = 0, .zM = 0,
      .Ayy = 2 * 4 * 0.25 * 9 + 4.0 / 3 * 0.25 * 27, .Azz = 2 * 6 * 0.25 * 4 + 3 * 0.25 * 64 / 12, .Ayz = 0,
      .Aww2 = StcBox{6, 4, 0.25}.Iw(), .ITc = StcBox{6, 4, 0.25}.ITc(), .cells = 2}},
    // Cells 2 x 3 and 5 x 3: Bredt-Batho F = [(2b1 + 2h)/t, -h/t; -h/t, (2b2 + 2h)/t],
    // q = F^-1 (2 b1 h, 2 b2 h), ITc = 2A . q; symmetric about z = 0, so zM = zS = 0.
    {"unequal two-cell box", [] {
         CSectionBuilder s;
         s.Ring({{0, -1.5}, {2, -1.5}, {7, -1.5}, {7, 1.5}, {2, 1.5}, {0, 1.5}}, 0.3);
         s.Wall(2, -1.5, 2, 1.5, 0.3);
         return s.section;
     },
     {.A = (14 + 9) * 0.3, .zS = 0, .zM = 0, .Azz = 2 * 7 * 0.3 * 2.25 + 3 * 0.3 * 27.0 / 12, .Ayz = 0, .ITc = [] {
          const double f11 = 10 / 0.3, f22 = 16 / 0.3, f12 = -3 / 0.3, a1 = 12, a2 = 30;
          const double det = f11 * f22 - f12 * f12;
          const double q1 = (f22 * a1 - f12 * a2) / det, q2 = (f11 * a2 - f12 * a1) / det;
          return a1 * q1 + a2 * q2;
      }(),
      .cells = 2}},
    // 2 x 2 cells of 3 x 2: by symmetry the inner cross carries no torsion flow and no warping,
    // so ITc and Iw are those of the outer 6 x 4 box. The cross node books -t^2, the four
    // T-junctions -t^2/2 each.
    {"2x2 cell grid", [] {
         CSectionBuilder s;
         s.Ring({{-3, -2}, {0, -2}, {3, -2}, {3, 0}, {3, 2}, {0, 2}, {-3, 2}, {-3, 0}}, 0.25);
         s.Wall(0, -2, 0, 0, 0.25);
         s.Wall(0, 0, 0, 2, 0.25);
         s.Wall(-3, 0, 0, 0, 0.25);
         s.Wall(0, 0, 3, 0, 0.25);
         return s.section;
     },
     {.A = 30 * 0.25, .An = 30 * 0.25 - 3 * 0.0625, .yS = 0, .zS = 0, .yM = 0, .zM = 0,
      .Ayy = StcBox{6, 4, 0.25}.Ayy() + 0.25 * 216 / 12, .Azz = StcBox{6, 4, 0.25}.Azz() + 0.25 * 64 / 12, .Ayz = 0,
      .Aww2 = StcBox{6, 4, 0.25}.Iw(), .ITc = StcBox{6, 4, 0.25}.ITc(), .cells = 4}},
    // Irregular 2 x 2 grid: columns 2 and 5 wide, rows 1.5 and 3 high. Bredt-Batho over the
    // four face cells: F_ii = perimeter / t, F_ij = -(shared wall) / t, 2A_i = 2 b h; ITc = 2A . q.
    {"irregular 2x2 cell grid", [] {
         CSectionBuilder s;
         s.Ring({{0, 0}, {2, 0}, {7, 0}, {7, 1.5}, {7, 4.5}, {2, 4.5}, {0, 4.5}, {0, 1.5}}, 0.2);
         s.Wall(2, 0, 2, 1.5, 0.2);
         s.Wall(2, 1.5, 2, 4.5, 0.2);
         s.Wall(0, 1.5, 2, 1.5, 0.2);
         s.Wall(2, 1.5, 7, 1.5, 0.2);
         return s.section;
     },
     {.A = (7 * 3 + 4.5 * 3) * 0.2, .ITc = FaceCellTorsion(), .cells = 4}},
    // Regular hexagon of side a: area 3 sqrt(3)/2 a^2, ITc = 4 A^2 t / (6a); Ayy = Azz = half
    // the polar moment 6 a t (3a^2/4 + a^2/12); r = apothem everywhere, so no warping.
    {"regular hexagonal tube", [] {
         CSectionBuilder s;
         std::vector<std::pair<double, double>> c;
         for (int i = 0; i < 6; ++i)
             c.emplace_back(3 * std::cos(i * pi / 3), 3 * std::sin(i * pi / 3));
         s.Ring({c[0], c[1], c[2], c[3], c[4], c[5]}, 0.2);
         return s.section;
     },
     {.A = 18 * 0.2, .yS = 0, .zS = 0, .yM = 0, .zM = 0, .Ayy = 2.5 * 27 * 0.2, .Azz = 2.5 * 27 * 0.2, .Ayz = 0, .Aww2 = 0,
      .ITc = 4 * std::pow(1.5 * std::sqrt(3.0) * 9, 2) * 0.2 / 18, .phi = 0, .cells = 1}},
    // Box 6 x 4, t = 0.3, with an opening 1.5 wide (ti = 0.1) in the middle of the top wall:
    // Bredt with the integral of ds/t over (20 - 1.5)/0.3 + 1.5/0.1; the missing strip lowers
    // zS by 1.5 t h/2 / A and Azz, Ayy by its own terms.
    {"box with an opening", [] {
         CSectionBuilder s;
         s.Wall(-3, -2, 3, -2, 0.3);
         s.Wall(3, -2, 3, 2, 0.3);
         const int top = s.Wall(3, 2, -3, 2, 0.3);
         s.Wall(-3, 2, -3, -2, 0.3);
         s.Opening(top, 2.25, 1.5, 0.1);
         return s.section;
     },
     {.A = 18.5 * 0.3, .yS = 0, .zS = -1.5 * 0.3 * 2 / (18.5 * 0.3),
      .Ayy = StcBox{6, 4, 0.3}.Ayy() - 0.3 * 1.5 * 1.5 * 1.5 / 12,
      .Azz = StcBox{6, 4, 0.3}.Azz() - 1.5 * 0.3 * 4 - 18.5 * 0.3 * std::pow(1.5 * 0.3 * 2 / (18.5 * 0.3), 2), .Ayz = 0,
      .ITo = 18.5 * 0.027 / 3, .ITc = 4 * 576 / (18.5 / 0.3 + 15), .cells = 1}},
    // Two vertical walls h = 4, t = 0.3 at y = 1 and 5: Ayy = 0 about their own centroids, so
    // the determinant vanishes and the shear centre is the centroid (3, 0). With I = t h^3/12
    // and w = y z about the origin: Aww = (1 + 25) I, Azw = (1 + 5) I, Aww2 = 8 I; the first
    // moment of w about (3, 0) gives J = 8 t h^5 / 120, so ITs = 64 I^2 / J = 20/3 t h.
    {"separate walls", [] {
         CSectionBuilder s;
         s.Wall(1, -2, 1, 2, 0.3);
         s.Wall(5, -2, 5, 2, 0.3);
         return s.section;
     },
     {.A = 2.4, .yS = 3, .zS = 0, .yM = 3, .zM = 0, .Ayy = 0, .Azz = 2 * 0.3 * 64 / 12, .Ayz = 0, .Aww2 = 8 * 0.3 * 64 / 12,
      .ITs = 20.0 / 3 * 0.3 * 4, .Aww = 26 * 0.3 * 64 / 12, .Ayw = 0, .Azw = 6 * 0.3 * 64 / 12}},
    // Boxes 3 x 2 (t = 0.2) centred at (2, 3) and (14, 3): values doubled without parallel-axis
    // terms; the shear centre lies midway, Aww2 = 2 Iw + 2 * 6^2 * Azz_box.
    {"two separate boxes", [] {
         CQuerschnitt q = Box({3, 2, 0.2}, 2, 3);
         const CQuerschnitt right = Box({3, 2, 0.2}, 14, 3);
         const int offset = static_cast<int>(q.points.size());
         for (CWandpunkt p : right.points)
             q.points.push_back(p);
         for (CWandachse a : right.axes) {
             a.start += offset;
             a.end += offset;
             q.axes.push_back(a);
         }
         return q;
     },
     {.A = 2 * StcBox{3, 2, 0.2}.A(), .yS = 8, .zS = 3, .yM = 8, .zM = 3, .Ayy = 2 * StcBox{3, 2, 0.2}.Ayy(),
      .Azz = 2 * StcBox{3, 2, 0.2}.Azz(), .Ayz = 0, .Aww2 = 2 * StcBox{3, 2, 0.2}.Iw() + 72 * StcBox{3, 2, 0.2}.Azz(),
      .ITc = 2 * StcBox{3, 2, 0.2}.ITc(), .cells = 2}},
    {"unbraced pair", [] { return UnbracedPair(0, 0, 0); }, UnbracedPairAt(0, 0, 0)},
    {"unbraced pair shifted by 100 m", [] { return UnbracedPair(100, 100, 0); }, UnbracedPairAt(100, 100, 0)},
    {"unbraced pair turned by 45 degrees", [] { return UnbracedPair(0, 0, pi / 4); }, UnbracedPairAt(0, 0, pi / 4)},
    {"junction folded behind a wall", [] {
         CSectionBuilder s;
         s.Wall(0, 0, 4, 0, 0.2);
         s.Wall(0, 0, -0.7, 2.4, 0.5);
         s.Wall(0, -2, 0, 0, 0.2);
         return s.section;
     },
     {.A = 2.45, .An = 2.45 - 0.03596875}},
    {"fan with a gap over 180 degrees", [] { return Fan({{3, 0}, {2, 2}, {0, 3}}, 0.2); },
     {.A = 0.2 * (6 + 2 * std::sqrt(2.0)), .An = 0.2 * (6 + 2 * std::sqrt(2.0)) - (0.01 + 0.015 * std::sqrt(2.0))}},
    {"junction polygon running clockwise", [] { return Fan({{3, 0}, {0.2, 0.15}, {-1.2, 1.6}}, 0.2); },
     {.A = 1.05, .An = 1.05}},
};

void ExpectNear(const char* what, double actual, std::optional<double> expected)
{
    if (!expected)
        return;
    EXPECT_NEAR(actual, *expected, 1e-9 * std::max(1.0, std::abs(*expected))) << what;
}

class SectionValuesTest : public testing::TestWithParam<StcValuesCase>
{
};

TEST_P(SectionValuesTest, MatchClosedForms)
{
    CRecordingMessages messages;
    CQuerschnitt q = GetParam().build();
    ASSERT_TRUE(q.Calculate(nullptr)) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
    ASSERT_EQ(q.valid, 1u);
    const StcQuerschnittswerte& v = q.values;
    const StcExpected& e = GetParam().expected;
    ExpectNear("A", v.A, e.A);
    ExpectNear("An", v.An, e.An);
    ExpectNear("yS", v.yS, e.yS);
    ExpectNear("zS", v.zS, e.zS);
    ExpectNear("yM", v.yM, e.yM);
    ExpectNear("zM", v.zM, e.zM);
    ExpectNear("Ayy", v.Ayy, e.Ayy);
    ExpectNear("Azz", v.Azz, e.Azz);
    ExpectNear("Ayz", v.Ayz, e.Ayz);
    ExpectNear("Aww2", v.Aww2, e.Aww2);
    ExpectNear("ITo", v.ITo, e.ITo);
    ExpectNear("ITc", v.ITc, e.ITc);
    ExpectNear("ITs", v.ITs, e.ITs);
    ExpectNear("phi", v.phi, e.phi);
    ExpectNear("I1", v.I1, e.I1);
    ExpectNear("I2", v.I2, e.I2);
    EXPECT_EQ(v.cells, e.cells);
    if (e.yM && e.zM && e.Ayy && e.Azz && e.Ayz && e.Aww2 && !e.Aww) {
        const double yM = *e.yM, zM = *e.zM;
        ExpectNear("Aww", v.Aww, *e.Aww2 + yM * yM * *e.Azz - 2 * yM * zM * *e.Ayz + zM * zM * *e.Ayy);
        ExpectNear("Ayw", v.Ayw, yM * *e.Ayz - zM * *e.Ayy);
        ExpectNear("Azw", v.Azw, yM * *e.Azz - zM * *e.Ayz);
    }
    ExpectNear("Aww", v.Aww, e.Aww);
    ExpectNear("Ayw", v.Ayw, e.Ayw);
    ExpectNear("Azw", v.Azw, e.Azw);
    ExpectNear("invAww2", v.invAww2, e.invAww2);
    EXPECT_LE(v.An, v.A) << "the junctions never add area";
    EXPECT_TRUE(messages.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionValuesTest, testing::ValuesIn(ValuesCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
});

// Site coordinates some hundred kilometres from the origin cost no precision in the values
// about the centroid and the shear centre.
TEST(SectionValuesFarAway, ChannelAtSiteCoordinates)
{
    constexpr double Y0 = 412345.678, Z0 = 5312345.125;
    CRecordingMessages messages;
    CQuerschnitt q = Channel(Y0, Z0, 0);
    ASSERT_TRUE(q.Calculate(nullptr));
    const StcQuerschnittswerte& v = q.values;
    EXPECT_NEAR(v.yS - Y0, CyS, 1e-9);
    EXPECT_NEAR(v.zS - Z0, 0.0, 1e-9);
    EXPECT_NEAR(v.yM - Y0, CyM, 1e-9);
    EXPECT_NEAR(v.zM - Z0, 0.0, 1e-9);
    EXPECT_NEAR(v.Ayy, CAyy, 1e-9 * CAyy);
    EXPECT_NEAR(v.Azz, CAzz, 1e-9 * CAzz);
    EXPECT_NEAR(v.Aww2, CIw, 1e-9 * CIw);
    // The pole at the origin: Aww = Iw + yM^2 Azz + zM^2 Ayy (Ayz = 0), huge but consistent.
    const double yM = Y0 + CyM;
    const double aww = CIw + yM * yM * CAzz + Z0 * Z0 * CAyy;
    EXPECT_NEAR(v.Aww, aww, 1e-9 * aww);
}

// A single straight wall: the determinant vanishes, the shear centre is its centroid wherever
// the origin lies, and its warping constant vanishes.
TEST(SectionValuesDegenerate, SingleWallTakesItsCentroidAsShearCentre)
{
    for (double y0 : {0.0, 50.0}) {
        CRecordingMessages messages;
        CSectionBuilder s(y0, 0.0);
        s.Wall(0, 0, 4, 3, 0.3);
        ASSERT_TRUE(s.section.Calculate(nullptr));
        const StcQuerschnittswerte& v = s.section.values;
        EXPECT_NEAR(v.yM, y0 + 2, 1e-9);
        EXPECT_NEAR(v.zM, 1.5, 1e-9);
        EXPECT_EQ(v.invDet, 0.0);
        EXPECT_NEAR(v.Aww2, 0.0, 1e-9);
        EXPECT_EQ(v.invAww2, 0.0);
        for (const StcEinheitsspannungExtremwert& x : s.section.extremes)
            EXPECT_FALSE(x.HasValue()) << "no position gives a unit stress";
    }
}

} // namespace
