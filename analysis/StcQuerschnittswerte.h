#pragma once
// Result blocks of a cross-section: its section values, and the extreme unit stresses.

#include "geometry/NumericHelpers.h"

#include <array>
#include <cmath>

// Whether a section value counts as zero beside scale, a quantity of the same dimension taken
// from the section itself. The bound is relative, never absolute, because a section's values
// must not depend on the unit its dimensions are typed in: the determinant Ayy Azz - Ayz^2
// (length^8) of a sound channel 100 x 300 x 10 mm is 3e-10 in metres and 3e14 in millimetres.
// The factor lies far above the rounding of the sums (about 1e-16 of the scale) and far below
// any sound section. The scales are powers of the polar moment Ayy + Azz, which no section with
// walls lacks; Ayy Azz cannot serve, as it is 0 for one wall along an axis and mere rounding for
// one wall off the axes.
inline constexpr double SectionTolerance = 1e-10;
inline bool IsNegligible(double value, double scale) { return std::abs(value) <= SectionTolerance * std::abs(scale); }

// Section values of a whole cross-section or of one partial cross-section. Coordinates are
// those of the plan; Aww, Ayw and Azw take the plan origin as the pole of the warping ordinate.
struct StcQuerschnittswerte
{
    int closed = 0; // structure elements of closed cells
    int open = 0;   // open structure elements
    int cells = 0;
    double yS = 0.0, zS = 0.0; // centroid
    double wm = 0.0;           // mean warping ordinate of a partial cross-section, 0 in the whole
    double phi = 0.0;          // principal-axis angle
    double yM = 0.0, zM = 0.0; // shear centre
    double A = 0.0;            // gross area
    double An = 0.0;           // net area
    double ITo = 0.0;          // St. Venant constant of the walls as open walls
    double ITc = 0.0;          // St. Venant constant of the closed cells
    double ITs = 0.0;          // secondary torsion constant
    double Ayy = 0.0, Azz = 0.0, Aww = 0.0, Ayz = 0.0, Ayw = 0.0, Azw = 0.0;
    double I2 = 0.0, I1 = 0.0; // principal values on the Ayy and on the Azz side
    double Aww2 = 0.0;         // Aww about the shear centre
    double invDet = 0.0;       // 1 / (Ayy Azz - Ayz^2), 0 when that is degenerate
    double invAww2 = 0.0;      // 1 / Aww2, 0 without warping stiffness

    void Reset() { *this = StcQuerschnittswerte(); }

    double Determinant() const { return Ayy * Azz - Ayz * Ayz; }
    // Whether the section bends about every axis; walls on one line do not bend across it. The
    // determinant is the product of the principal values, measured against (Ayy + Azz)^2.
    bool HasBendingStiffness() const { return !IsNegligible(Determinant(), PolarScale(2)); }
    // Whether Aww2 is a warping stiffness, measured against (Ayy + Azz)^2 / A [length^6].
    bool HasWarpingStiffness() const { return Aww2 > 0.0 && !IsNegligible(Aww2, PolarScale(2) / A); }
    // Whether the principal axes follow from the second moments: false when Azz and Ayy are equal.
    bool HasDistinctPrincipalValues() const { return !IsNegligible(Azz - Ayy, PolarScale(1)); }
    // ITs := Aww2^2 / J from the secondary torsion integral J, 0 without a warping stiffness or
    // when J is negligible beside Aww2 (Ayy + Azz) / A [length^8]. J integrates the squared
    // first moment of the warping ordinate over t, so it is about Aww2 times a squared length
    // of the section; beside (Ayy + Azz)^3 / A^2 a section whose small Aww2 is still a warping
    // stiffness would lose its ITs.
    void SetSecondaryTorsion(double J)
    {
        ITs = HasWarpingStiffness() && J > 0.0 && !IsNegligible(J, Aww2 * PolarScale(1) / A) ? Aww2 * Aww2 / J : 0.0;
    }
    bool IsFinite() const
    {
        return AllFinite(std::array{yS, zS, wm, phi, yM, zM, A, An, ITo, ITc, ITs, Ayy, Azz, Aww, Ayz, Ayw, Azw, I2,
                                    I1, Aww2, invDet, invAww2});
    }
    // Adds the counts, areas and moments of a partial cross-section, and its centroid weighted
    // by its area: divided by the summed area, that gives the centroid of the whole.
    void AddPart(const StcQuerschnittswerte& part)
    {
        closed += part.closed;
        open += part.open;
        cells += part.cells;
        A += part.A;
        An += part.An;
        ITo += part.ITo;
        ITc += part.ITc;
        Ayy += part.Ayy;
        Azz += part.Azz;
        Aww += part.Aww;
        Ayz += part.Ayz;
        Ayw += part.Ayw;
        Azw += part.Azw;
        yS += part.yS * part.A;
        zS += part.zS * part.A;
    }

private:
    // (Ayy + Azz)^n, the n-th power of the polar moment about the centroids.
    double PolarScale(int n) const { return std::pow(Ayy + Azz, n); }
};

// One extreme unit stress; part is -1 when no position of the cross-section gave a value (a
// degenerate determinant), and value is then 0 and means nothing.
struct StcEinheitsspannungExtremwert
{
    int part = -1;
    int element = -1;
    double s = 0.0; // relative position along the wall element
    double value = 0.0;

    bool HasValue() const { return part >= 0; }
};
