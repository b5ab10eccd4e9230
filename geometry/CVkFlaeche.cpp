#include "CVkFlaeche.h"

#include <cmath>

namespace {
constexpr double kTolerance = 1e-6;
}

int CVkFlaeche::IsEmpty() const { return 0; }
int CVkFlaeche::IsOnOutline(const CVkPunkt&, double*, int) const { return 0; }
int CVkFlaeche::IntersectLine(const CVkGerade&, std::vector<CVkPunkt>&) const { return 0; }
int CVkFlaeche::Contains(const CVkPunkt&) const { return 0; }
CVkPunkt CVkFlaeche::GetCentre() const { return GetOrigin(); }

int CVkFlaeche::IntersectLineEllipse(const CVkGerade& line, double a, double b, CVkPunkt out[2]) const
{
    if (IsEmpty() || line.IsDegenerate())
        return 0;
    CVkPunkt crossing;
    if (CVkEbene::IntersectLine(line, crossing)) {
        if (!IsOnOutline(crossing, nullptr, 0))
            return 0;
        out[0] = crossing;
        return 1;
    }
    // The line runs parallel to the plane; it must lie in it.
    CVkPunkt p0 = line.PointAt(0.0);
    CVkPunkt p1 = line.PointAt(1.0);
    if (!GlobalToLocal(p0) || !GlobalToLocal(p1) || std::fabs(p0.z) > kTolerance || std::fabs(p1.z) > kTolerance)
        return 0;
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    const double k = (b / a) * (b / a);
    const double qa = dx * dx + dy * dy / k;
    const double qb = 2.0 * (dx * p0.x + dy * p0.y / k);
    const double qc = p0.x * p0.x + p0.y * p0.y / k - a * a;
    if (std::fabs(qa) <= kTolerance)
        return 0;
    const double p = qb / qa / 2.0;
    const double q = qc / qa;
    const double d = p * p - q;
    if (d < 0.0)
        return 0;
    const int count = d <= kTolerance ? 1 : 2;
    const double root = std::sqrt(d);
    for (int i = 0; i < count; ++i) {
        const double t = i == 0 ? -p - root : -p + root;
        out[i] = CVkPunkt(p0.x + t * dx, p0.y + t * dy, 0.0);
        LocalToGlobal(out[i]);
    }
    return count;
}
