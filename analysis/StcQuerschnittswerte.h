#pragma once
// Result blocks of a cross-section: its section values, and the extreme unit stresses.

#include "geometry/NumericHelpers.h"

#include <array>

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
    double invAww2 = 0.0;      // 1 / Aww2, 0 when Aww2 <= 1e-6

    void Reset() { *this = StcQuerschnittswerte(); }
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
