#include "CVkEllipse.h"
#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 6.283185307179586;
}

CVkEllipse::CVkEllipse() : CVkFlaeche(VkTypeEllipse) {}

CVkEllipse::CVkEllipse(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2, double semiA, double semiB,
                       double angle1, double angle2, int parameterFlag)
    : CVkFlaeche(VkTypeEllipse)
{
    Set(p0, p1, p2, semiA, semiB, angle1, angle2, parameterFlag);
}

CVkEllipse::CVkEllipse(const CVkEbene& plane, double semiA, double semiB, double angle1, double angle2,
                       int parameterFlag)
    : CVkFlaeche(VkTypeEllipse)
{
    Set(plane, semiA, semiB, angle1, angle2, parameterFlag);
}

CVkEllipse::CVkEllipse(const CVkEllipse& other) : CVkFlaeche(VkTypeEllipse) { Set(other); }

CVkEllipse::~CVkEllipse() = default;

CVkEllipse& CVkEllipse::operator=(const CVkEllipse& other)
{
    Set(other);
    return *this;
}

void CVkEllipse::Set(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2, double semiA, double semiB,
                     double angle1, double angle2, int parameterFlag)
{
    CVkEbene::Set(p0, p1, p2);
    Set(semiA, semiB, angle1, angle2, parameterFlag);
}

void CVkEllipse::Set(const CVkEbene& plane, double semiA, double semiB, double angle1, double angle2,
                     int parameterFlag)
{
    CVkEbene::Set(plane);
    Set(semiA, semiB, angle1, angle2, parameterFlag);
}

void CVkEllipse::Set(const CVkEllipse& other)
{
    CVkEbene::Set(other);
    Set(other.a, other.b, other.start, other.sweep, 0);
}

void CVkEllipse::Set(double semiA, double semiB, double angle1, double angle2, int parameterFlag)
{
    a = std::fabs(semiA);
    b = std::fabs(semiB);
    if (parameterFlag) {
        const double end = NormalizeAngle(GetPolarAngle(angle1 + angle2));
        start = NormalizeAngle(GetPolarAngle(angle1));
        sweep = NormalizeAngle(end - start);
    } else {
        start = NormalizeAngle(angle1);
        sweep = NormalizeAngle(angle2);
    }
    if (std::fabs(sweep) <= VkTolerance)
        sweep = kTwoPi;
}

int CVkEllipse::GetAxisRatio(double* ratio) const
{
    if (a <= VkTolerance || b <= VkTolerance)
        return 0;
    if (ratio)
        *ratio = b / a;
    return 1;
}

int CVkEllipse::IsFullEllipse() const { return IsFullSweep(sweep); }

CVkPunkt CVkEllipse::GetLocalPointAt(double t) const
{
    const double theta = NormalizeAngle(start + t);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    if (std::fabs(s) <= VkTolerance)
        return CVkPunkt(theta < kPi / 2 || theta > 4.71238898038469 ? a : -a, 0.0, 0.0);
    if (std::fabs(c) <= VkTolerance)
        return CVkPunkt(0.0, theta < kPi ? b : -b, 0.0);
    // Polar radius a b / sqrt(b^2 cos^2 + a^2 sin^2), in the form that keeps e^2 below 1.
    double rho;
    if (a <= b) {
        const double e2 = (b * b - a * a) / (b * b);
        rho = std::sqrt(a * a / (1.0 - e2 * s * s));
    } else {
        const double e2 = (a * a - b * b) / (a * a);
        rho = std::sqrt(b * b / (1.0 - e2 * c * c));
    }
    return CVkPunkt(rho * c, rho * s, 0.0);
}

CVkPunkt CVkEllipse::GetPointAt(double t) const
{
    CVkPunkt p = GetLocalPointAt(t);
    LocalToGlobal(p);
    return p;
}

double CVkEllipse::GetPolarAngle(double e) const
{
    double angle = 0.0;
    if (!CVkVektor(a * std::cos(e), b * std::sin(e), 0.0).GetAngleInPlane(&angle, VkPlaneXY))
        return 0.0;
    return angle;
}

double CVkEllipse::GetParameter(double theta) const
{
    if (IsEmpty())
        return 0.0;
    const CVkPunkt q = GetLocalPointAt(theta - start);
    double e;
    if (std::fabs(q.x) <= VkTolerance)
        e = q.y < 0.0 ? 1.5 * kPi : 0.5 * kPi;
    else if (std::fabs(q.y) <= VkTolerance)
        e = q.x < 0.0 ? kPi : 0.0;
    else {
        const double c = std::acos(std::clamp(q.x / a, -1.0, 1.0));
        e = q.y > 0.0 ? c : kTwoPi - c;
    }
    return NormalizeAngle(e);
}

int CVkEllipse::GetChords(std::vector<CVkGerade>& chords, int k) const
{
    std::vector<CVkPunkt> points;
    GetPolyline(points, k);
    return AppendChords(points, chords);
}

int CVkEllipse::GetPolyline(std::vector<CVkPunkt>& points, int k) const
{
    return AppendArcPolyline(*this, points, k);
}

int CVkEllipse::IsEmpty() const { return IsDegenerate() || a <= VkTolerance || b <= VkTolerance; }

int CVkEllipse::IsOnOutline(const CVkPunkt& p, double* angle, int range) const
{
    CVkPunkt local;
    if (!GetLocalPointInPlane(p, local))
        return 0;
    if (std::fabs(local.x * local.x / (a * a) + local.y * local.y / (b * b) - 1.0) > VkTolerance)
        return 0;
    return IsWithinSweep(local, start, sweep, angle, range);
}

int CVkEllipse::IntersectLine(const CVkGerade& line, std::vector<CVkPunkt>& points) const
{
    // An empty ellipse or a degenerate line leaves the array as it was.
    if (IsEmpty() || line.IsDegenerate())
        return 0;
    CVkPunkt found[2];
    const int count = IntersectLineEllipse(line, a, b, found);
    points.assign(found, found + count);
    return count;
}

int CVkEllipse::Contains(const CVkPunkt& p) const
{
    CVkPunkt local;
    if (!GetLocalPointInPlane(p, local))
        return 0;
    double phi = 0.0;
    if (!CVkVektor(local.x, local.y, 0.0).GetAngleInPlane(&phi, VkPlaneXY))
        return 1;
    const CVkPunkt rim = GetLocalPointAt(phi - start);
    return std::hypot(rim.x, rim.y) - std::hypot(local.x, local.y) >= -VkTolerance;
}
