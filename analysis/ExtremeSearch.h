#pragma once
// What the search of the extreme unit stresses and the searches of the extreme wall stresses of
// a cross-section share.

// The unit-stress kinds in the order of CQuerschnitt's unit stresses.
enum EKind { Nx, My, Mz, Mw, Vy, Vz, MTr, MTw };

// Whether value becomes the new minimum or maximum of an extreme search. The first value always
// does, so that no start value bounds what can be found (a section typed in metres can have
// unit stresses beyond 1e12); a later one only when strictly smaller or greater, so that the
// first place found keeps a tie.
template <class Extreme>
bool IsNewMinimum(const Extreme& minimum, double value)
{
    return !minimum.HasValue() || value < minimum.value;
}

template <class Extreme>
bool IsNewMaximum(const Extreme& maximum, double value)
{
    return !maximum.HasValue() || value > maximum.value;
}

// The place x within [0, length] of a wall segment where g x + h vanishes: there a shear stress
// that varies as a parabola along the segment is extreme. Only the place, a length like the
// segment's, decides; g has a dimension of its own, which no fixed bound may judge.
inline bool RootWithin(double g, double h, double length, double& x)
{
    if (g == 0.0)
        return false;
    x = -h / g;
    return x >= 0.0 && x <= length;
}
