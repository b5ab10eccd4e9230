/*
 * Solves the questions plane figures share by moving points and lines into the figure's own frame,
 * where the ellipse is centred on the origin. Derived figures supply IsEmpty and IsOnOutline
 * through virtual calls, which the helpers consult before they use a point or a line. The two
 * sweep tests need no object and work on local coordinates alone.
 */
#include "CVkFlaeche.h"
#include "NumericHelpers.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

int CVkFlaeche::IsEmpty() const { return 0; }
int CVkFlaeche::IsOnOutline(const CVkPunkt&, double*, int) const { return 0; }
int CVkFlaeche::IntersectLine(const CVkGerade&, std::vector<CVkPunkt>&) const { return 0; }
int CVkFlaeche::Contains(const CVkPunkt&) const { return 0; }
CVkPunkt CVkFlaeche::GetCentre() const { return GetOrigin(); }

int CVkFlaeche::GetLocalPointInPlane(const CVkPunkt& p, CVkPunkt& local) const
{
    double a = 0.0;
    double b = 0.0;
    return !IsEmpty() && GetParameters(p, &a, &b) && GlobalToLocal(p, local);
}

int CVkFlaeche::IsFullSweep(double sweep) { return sweep <= VkTolerance || sweep + VkTolerance >= kTwoPi; }

int CVkFlaeche::IsWithinSweep(const CVkPunkt& local, double start, double sweep, double* angle, int range)
{
    double phi = 0.0;
    if (!CVkVektor(local.x, local.y, 0.0).GetAngleInPlane(&phi, VkPlaneXY))
        return 0;
    const double relative = NormalizeAngle(phi - start);
    if (angle)
        *angle = relative;
    // A direction just before the start wraps to nearly 2pi, such as 2pi - 1e-7, and still counts
    // as the start.
    return !range || IsFullSweep(sweep) || relative <= sweep + VkTolerance || relative >= kTwoPi - VkTolerance;
}

int CVkFlaeche::IntersectLineEllipse(const CVkGerade& line, double a, double b, CVkPunkt out[2]) const
{
    if (IsEmpty() || line.IsDegenerate())
        return 0;
    CVkPunkt crossing;
    if (CVkEbene::IntersectLine(line, crossing)) {
        // Range flag 0 admits the whole outline, whatever an arc's sweep.
        if (!IsOnOutline(crossing, nullptr, 0))
            return 0;
        out[0] = crossing;
        return 1;
    }
    // The line runs parallel to the plane; it must lie in it.
    CVkPunkt p0 = line.PointAt(0.0);
    CVkPunkt p1 = line.PointAt(1.0);
    if (!GlobalToLocal(p0) || !GlobalToLocal(p1) || std::fabs(p0.z) > VkTolerance || std::fabs(p1.z) > VkTolerance)
        return 0;
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    // Scaled by a * a, the outline reads x * x + y * y / k = a * a. With a = 2, b = 1 and a line
    // from (-4, 0) to (0, 0), p = -1, q = 0.75 and d = 0.25, so t is 0.5 and 1.5, and x is -2 and
    // 2.
    const double k = (b / a) * (b / a);
    const double qa = dx * dx + dy * dy / k;
    const double qb = 2.0 * (dx * p0.x + dy * p0.y / k);
    const double qc = p0.x * p0.x + p0.y * p0.y / k - a * a;
    if (std::fabs(qa) <= VkTolerance)
        return 0;
    const double p = qb / qa / 2.0;
    const double q = qc / qa;
    const double d = p * p - q;
    if (d < 0.0)
        return 0;
    // Roots at most 0.001 either side of -p merge into one touching point.
    const int count = d <= VkTolerance ? 1 : 2;
    const double root = std::sqrt(d);
    for (int i = 0; i < count; ++i) {
        const double t = i == 0 ? -p - root : -p + root;
        out[i] = CVkPunkt(p0.x + t * dx, p0.y + t * dy, 0.0);
        LocalToGlobal(out[i]);
    }
    return count;
}
