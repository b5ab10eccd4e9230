/*
 * Does vector arithmetic on the point's coordinates and measures lengths, angles and turns, in
 * space or within a plane. Vectors no longer than VkTolerance count as null and have no direction,
 * so the methods that need one fail on them. Those returning int give 1 on success and 0 on
 * failure. GetTurnSide builds on GetAngleInPlane, which works on the vector's components in the
 * plane's local frame.
 */
#include "CVkVektor.h"

#include "CVkEbene.h"
#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CVkVektor& CVkVektor::operator=(const CVkPunkt& p)
{
    Set(p.x, p.y, p.z);
    return *this;
}

CVkVektor& CVkVektor::operator=(const CVkVektor& v)
{
    Set(v.x, v.y, v.z);
    return *this;
}

CVkVektor& CVkVektor::operator+=(const CVkVektor& v)
{
    CVkPunkt::operator+=(v);
    return *this;
}

CVkVektor& CVkVektor::operator-=(const CVkVektor& v)
{
    CVkPunkt::operator-=(v);
    return *this;
}

CVkVektor& CVkVektor::operator*=(double f)
{
    CVkPunkt::operator*=(f);
    return *this;
}

CVkVektor CVkVektor::operator+(const CVkVektor& v) const { return CVkVektor(x + v.x, y + v.y, z + v.z); }
CVkVektor CVkVektor::operator-(const CVkVektor& v) const { return CVkVektor(x - v.x, y - v.y, z - v.z); }
CVkVektor CVkVektor::operator*(double f) const { return CVkVektor(x * f, y * f, z * f); }

double CVkVektor::GetLength(double f) const
{
    return std::sqrt((f * x) * (f * x) + (f * y) * (f * y) + (f * z) * (f * z));
}

int CVkVektor::SetLength(double len)
{
    // On failure the vector stays as it was. Otherwise one factor scales it: (3, 4, 0) set to
    // length 10 is multiplied by 10 / 5 = 2.
    if (IsNull() || len <= VkTolerance)
        return 0;
    *this *= len / GetLength(1.0);
    return 1;
}

bool CVkVektor::IsNull() const { return GetLength(1.0) <= VkTolerance; }

CVkPunkt CVkVektor::GetScaledPoint(double t) const { return CVkPunkt(t * x, t * y, t * z); }

bool CVkVektor::IsParallel(const CVkVektor& other, double* k) const
{
    if (IsNull())
        return false;
    // The factor comes from the first component large enough to divide by, and the final
    // comparison tests it on the others. (1, 2, 3) and (-2, -4, -6) give -2, so opposite
    // directions count as parallel.
    double factor;
    if (std::fabs(x) > VkTolerance)
        factor = other.x / x;
    else if (std::fabs(y) > VkTolerance)
        factor = other.y / y;
    else
        factor = other.z / z;
    if (k)
        *k = factor;
    return CVkPunkt(factor * x, factor * y, factor * z) == other;
}

bool CVkVektor::IsAxisParallel() const
{
    const int small = (std::fabs(x) <= VkTolerance) + (std::fabs(y) <= VkTolerance) + (std::fabs(z) <= VkTolerance);
    return small >= 2;
}

int CVkVektor::AngleBetween(const CVkVektor& other, double* angle) const
{
    const double product = GetLength(1.0) * other.GetLength(1.0);
    if (GetLength(1.0) <= VkTolerance || other.GetLength(1.0) <= VkTolerance)
        return 0;
    // Rounding can carry the cosine of nearly parallel vectors just past +-1.
    *angle = std::acos(std::clamp(Dot(other) / product, -1.0, 1.0));
    return 1;
}

int CVkVektor::GetAngleInPlane(double* angle, const CVkEbene& plane) const
{
    CVkPunkt local;
    // The conversion measures a point from the plane's origin, so adding the origin first makes
    // the local result the vector's own components.
    if (!plane.GlobalToLocal(CVkPunkt(plane.GetOrigin() + *this), local))
        return 0;
    const double lx = local.x;
    const double ly = local.y;
    if (std::hypot(lx, ly) <= VkTolerance)
        return 0;
    constexpr double pi = std::numbers::pi;
    // The arctangent covers only half a turn, so the quadrant decides the offset: local (-1, -1)
    // gives pi/4 + pi, and (1, -1) gives 2 pi - pi/4. Testing lx against zero keeps it from being
    // a divisor of 0.
    if (ly < 0.0)
        *angle = lx < 0.0 ? std::atan(ly / lx) + pi : lx > 0.0 ? 2.0 * pi - std::atan(-ly / lx) : 1.5 * pi;
    else if (ly > 0.0)
        *angle = lx < 0.0 ? pi - std::atan(ly / -lx) : lx > 0.0 ? std::atan(ly / lx) : 0.5 * pi;
    else
        *angle = lx < 0.0 ? pi : 0.0;
    return 1;
}

int CVkVektor::GetTurnSide(const CVkVektor& other, int* side, const CVkEbene& plane) const
{
    double a1 = 0.0;
    double a2 = 0.0;
    if (!GetAngleInPlane(&a1, plane) || !other.GetAngleInPlane(&a2, plane))
        return 0;
    // The difference is negative when the turn passes angle 0: from 1.5 pi to 0 it is -1.5 pi,
    // which becomes 0.5 pi and side 0. A difference of exactly pi still counts as side 0.
    double d = a2 - a1;
    if (d < 0.0)
        d += 2.0 * std::numbers::pi;
    *side = d <= std::numbers::pi ? 0 : 2;
    return 1;
}

int CVkVektor::GetPerpendicular(CVkVektor& out, double length, const CVkEbene& plane) const
{
    // The turn needs a plane with a frame and a vector off its rotation axis; otherwise out
    // would come back unturned.
    CVkPunkt local;
    if (!plane.GlobalToLocal(*this, local) || std::hypot(local.x, local.y) <= VkTolerance)
        return 0;
    out = *this;
    out.Rotate(length > 0.0 ? 0.5 * std::numbers::pi : -0.5 * std::numbers::pi, plane);
    // A length within the tolerance makes SetLength return 0, and out has already been overwritten
    // by then.
    return out.SetLength(std::fabs(length));
}
