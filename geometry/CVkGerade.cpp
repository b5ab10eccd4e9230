/*
 * Computes crossings, feet of perpendiculars, distances, offsets and joins of lines, mainly by
 * finding a parameter t and turning it into a point with PointAt. IntersectParameter feeds
 * Intersect, which feeds GetExtensionTo; GetPerpendicular feeds FootOfPerpendicular, on which
 * GetFootPoint and GetNearerEnd rest. Methods that divide by a direction first turn away
 * degenerate lines or components within the tolerance. The records are read and written through
 * one pair of templates for both kinds of storage.
 */
#include "CVkGerade.h"

#include "CVkEbene.h"
#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Solves a + t d = b + s e for t from the component pair (i, j), i being a component of e
// above the tolerance; false when the pair does not determine t.
bool SolvePair(const double a[3], const double d[3], const double b[3], const double e[3], int i, int j, double* t)
{
    // Component i gives s = (a[i] - b[i] + t * d[i]) / e[i]; put into component j, that leaves one
    // equation for t with den as its factor. A den near zero means the directions look parallel in
    // these two components, so the caller has to try another pair.
    const double q = d[i] / e[i];
    const double den = q * e[j] - d[j];
    if (std::fabs(den) <= VkTolerance)
        return false;
    *t = ((a[j] - b[j]) - (a[i] - b[i]) / e[i] * e[j]) / den;
    return true;
}

// Angle from the second line's direction to the first's, both measured in the plane; false
// when either line has no direction there.
bool GetAngleBetweenInPlane(const CVkGerade& line, const CVkGerade& other, const CVkEbene& plane, double* angle)
{
    double a1 = 0.0;
    double a2 = 0.0;
    if (!line.GetAngleInPlane(&a1, plane) || !other.GetAngleInPlane(&a2, plane))
        return false;
    *angle = a1 - a2;
    return true;
}
}

CVkGerade::CVkGerade(const CVkPunkt& start, const CVkPunkt& end) : CVkGeoObjekt(VkTypeGerade) { Set(start, end); }

void CVkGerade::Set(const CVkPunkt& start, const CVkPunkt& end)
{
    base = start;
    direction = end - start;
}

void CVkGerade::SetBaseDirection(const CVkVektor& b, const CVkVektor& d)
{
    base = b;
    direction = d;
}

void CVkGerade::Set(const CVkGerade& l) { SetBaseDirection(l.base, l.direction); }

CVkGerade& CVkGerade::operator=(const CVkGerade& l)
{
    Set(l);
    return *this;
}

bool CVkGerade::IsDegenerate() const { return direction.IsNull(); }

CVkPunkt CVkGerade::PointAt(double t) const { return base + direction.GetScaledPoint(t); }

double CVkGerade::GetLength(double f) const { return direction.GetLength(f); }

// The base moves to the old end, so the point at t is found at 1 - t afterwards.
CVkGerade CVkGerade::GetReversed() const { return CVkGerade(PointAt(1.0), PointAt(0.0)); }

void CVkGerade::Reverse() { *this = GetReversed(); }

int CVkGerade::GetAngleInPlane(double* angle, const CVkEbene& plane) const
{
    return direction.GetAngleInPlane(angle, plane);
}

int CVkGerade::AngleBetween(const CVkGerade& other, double* angle) const
{
    return direction.AngleBetween(other.direction, angle);
}

bool CVkGerade::IsPerpendicularInPlane(const CVkGerade& other, const CVkEbene& plane) const
{
    double angle = 0.0;
    // The sine is flat near a right angle, so deviations of up to about 0.0014 rad pass. The
    // absolute value makes the lines' orientation irrelevant.
    return GetAngleBetweenInPlane(*this, other, plane, &angle) &&
           std::fabs(std::fabs(std::sin(angle)) - 1.0) <= VkTolerance;
}

bool CVkGerade::IsParallelInPlane(const CVkGerade& other, const CVkEbene& plane) const
{
    double angle = 0.0;
    return GetAngleBetweenInPlane(*this, other, plane, &angle) &&
           std::fabs(std::fabs(std::cos(angle)) - 1.0) <= VkTolerance;
}

int CVkGerade::IntersectParameter(const CVkGerade& other, double* t) const
{
    if (IsDegenerate() || other.IsDegenerate())
        return 0;
    const double a[3] = {base.x, base.y, base.z};
    const double d[3] = {direction.x, direction.y, direction.z};
    const double b[3] = {other.base.x, other.base.y, other.base.z};
    const double e[3] = {other.direction.x, other.direction.y, other.direction.z};
    // The first usable component of the other direction picks the equations.
    static constexpr int pairs[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    // For direction (2, 0, 0) from the origin and other with base (1, -1, 0) and direction (0, 1,
    // 0), i = 0 is skipped, and i = 1 with j = 0 gives den = -2 and t = -1 / -2 = 0.5.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(e[i]) <= VkTolerance)
            continue;
        if (SolvePair(a, d, b, e, i, pairs[i][0], t) || SolvePair(a, d, b, e, i, pairs[i][1], t))
            return 1;
    }
    return 0;
}

int CVkGerade::Intersect(const CVkGerade& other, CVkPunkt& out) const
{
    double t = 0.0;
    if (!IntersectParameter(other, &t))
        return 0;
    const CVkPunkt p = PointAt(t);
    // t satisfies only two of the three components, so the point is tested against the other line
    // too; skew lines fail here and out keeps its value.
    if (!other.direction.IsParallel(CVkVektor(p - other.base), nullptr))
        return 0;
    out = p;
    return 1;
}

int CVkGerade::GetParameter(const CVkPunkt& p, double* t, int segment) const
{
    if (IsDegenerate())
        return 0;
    if (!direction.IsParallel(CVkVektor(p - base), t))
        return 0;
    // t must be given when segment is nonzero because it is read here; it holds the parameter even
    // when the range test answers 0.
    return !segment || (*t >= -VkTolerance && *t <= 1.000001);
}

int CVkGerade::GetPerpendicular(const CVkPunkt& p, CVkGerade& out) const
{
    if (IsDegenerate())
        return 0;
    // Projects p onto the direction: with base (0, 0, 0), direction (4, 0, 0) and p = (1, 3, 0),
    // lambda is 4 / 16 = 0.25 and the foot is (1, 0, 0).
    const double lambda = CVkVektor(p - base).Dot(direction) / direction.Dot(direction);
    const CVkPunkt foot = PointAt(lambda);
    CVkGerade perpendicular(p, foot);
    if (perpendicular.IsDegenerate())
        return 0;
    out = perpendicular;
    return 1;
}

int CVkGerade::FootOfPerpendicular(const CVkPunkt& p, double* t, double* distance) const
{
    if (IsDegenerate())
        return 0;
    CVkGerade perpendicular;
    // GetPerpendicular also answers 0 for a point on the line; p is then its own foot at distance
    // 0.
    CVkPunkt foot = p;
    double d = 0.0;
    if (GetPerpendicular(p, perpendicular)) {
        d = perpendicular.GetLength();
        foot = perpendicular.PointAt(1.0);
    }
    if (distance)
        *distance = d;
    return GetParameter(foot, t, 0);
}

int CVkGerade::GetFootPoint(const CVkPunkt& p, CVkPunkt& out, double* distance) const
{
    double t = 0.0;
    if (!FootOfPerpendicular(p, &t, distance))
        return 0;
    out = PointAt(t);
    return 1;
}

int CVkGerade::GetNearerEnd(const CVkPunkt& p, int* end) const
{
    double t = 0.0;
    if (!FootOfPerpendicular(p, &t))
        return 0;
    *end = t >= 0.5 ? 1 : 0;
    return 1;
}

int CVkGerade::Distance(const CVkGerade& other, double* d) const
{
    if (IsDegenerate() || other.IsDegenerate())
        return 0;
    const CVkVektor n = direction.Cross(other.direction);
    const double length = n.GetLength();
    // The determinant below is divided by this length, which vanishes for parallel directions.
    // They use the perpendicular from the other base instead, and having none means the lines
    // coincide.
    if (length <= VkTolerance) {
        CVkGerade perpendicular;
        *d = GetPerpendicular(other.base, perpendicular) ? perpendicular.GetLength() : 0.0;
        return 1;
    }
    *d = CVkPunkt::Determinant(direction, other.direction, base - other.base) / length;
    return 1;
}

int CVkGerade::DistanceToPoint(const CVkPunkt& p, double* d) const
{
    if (IsDegenerate())
        return 0;
    double t = 0.0;
    if (GetParameter(p, &t, 0)) {
        *d = 0.0;
        return 1;
    }
    // The line through p shares this direction, so Distance takes its parallel branch and the
    // result is never negative.
    return Distance(CVkGerade(CVkVektor(p), direction), d);
}

int CVkGerade::IntersectAxisPlane(CVkPunkt& out, int code) const
{
    double t;
    // A line parallel to the chosen plane answers 0 even when it lies in that plane, as does any
    // other code.
    if (code == 0 && std::fabs(direction.z) > VkTolerance)
        t = -base.z / direction.z;
    else if (code == 1 && std::fabs(direction.y) > VkTolerance)
        t = -base.y / direction.y;
    else if (code == 2 && std::fabs(direction.x) > VkTolerance)
        t = -base.x / direction.x;
    else
        return 0;
    out = PointAt(t);
    return 1;
}

int CVkGerade::Offset(CVkGerade& out, double distance, const CVkEbene& plane) const
{
    double phi = 0.0;
    if (!GetAngleInPlane(&phi, plane))
        return 0;
    phi += 0.5 * std::numbers::pi;
    const CVkPunkt o(distance * std::cos(phi), distance * std::sin(phi), 0.0);
    CVkPunkt p1;
    CVkPunkt p2;
    // The same local offset is applied at the base and at the end, in planes with the same axes,
    // so both ends shift equally and any slope out of the plane is kept.
    if (!CVkEbene(base, plane.GetU(), plane.GetV()).LocalToGlobal(o, p1) ||
        !CVkEbene(base + direction, plane.GetU(), plane.GetV()).LocalToGlobal(o, p2))
        return 0;
    const CVkGerade parallel(p1, p2);
    if (parallel.IsDegenerate())
        return 0;
    out = parallel;
    return 1;
}

int CVkGerade::GetPerpendicularAt(CVkGerade& out, double t, double length, const CVkEbene& plane) const
{
    double phi = 0.0;
    if (!GetAngleInPlane(&phi, plane))
        return 0;
    phi += 0.5 * std::numbers::pi;
    const CVkPunkt p = PointAt(t);
    CVkPunkt q;
    // A negative length puts the segment on the other side; a length of 0 leaves it degenerate and
    // answers 0.
    if (!CVkEbene(CVkVektor(p), plane.GetU(), plane.GetV())
             .LocalToGlobal(CVkPunkt(length * std::cos(phi), length * std::sin(phi), 0.0), q))
        return 0;
    const CVkGerade perpendicular(p, q);
    if (perpendicular.IsDegenerate())
        return 0;
    out = perpendicular;
    return 1;
}

int CVkGerade::Unite(const CVkGerade& other, CVkGerade* out) const
{
    if (!out || IsDegenerate() || other.IsDegenerate())
        return 0;
    double t0 = 0.0;
    double t1 = 0.0;
    if (!GetParameter(other.PointAt(0.0), &t0, 0) || !GetParameter(other.PointAt(1.0), &t1, 0))
        return 0;
    // A gap between the segments is bridged: for this from x = 0 to 10 and other from 12 to 15, t0
    // = 1.2 and t1 = 1.5, so the result runs from 0 to 15. Both ends are computed before out is
    // set, so out may be this line.
    const CVkPunkt start = PointAt(t0 < 0.0 || t1 < 0.0 ? std::min(t0, t1) : 0.0);
    const CVkPunkt end = PointAt(t0 > 1.0 || t1 > 1.0 ? std::max(t0, t1) : 1.0);
    out->Set(start, end);
    return 1;
}

int CVkGerade::GetExtensionTo(const CVkGerade& other, int atEnd, CVkGerade& out, int onThis) const
{
    CVkPunkt p;
    if (!Intersect(other, p))
        return 0;
    double t = 0.0;
    if (onThis && !GetParameter(p, &t, 1))
        return 0;
    if (!other.GetParameter(p, &t, 0))
        return 0;
    // t is now the parameter on other. A crossing within other needs no extension, and one beyond
    // the opposite end is refused: with atEnd = 1, t = 1.5 passes and t = -0.5 does not. out
    // receives only the added piece, from the chosen end to the crossing.
    if ((t >= -VkTolerance && t <= 1.000001) || (t < 0.0 && atEnd) || (t > 1.0 && !atEnd))
        return 0;
    out.Set(other.PointAt(atEnd ? 1.0 : 0.0), p);
    return 1;
}

void CVkGerade::Rotate(double t, double angle, const CVkEbene& plane)
{
    const CVkPunkt centre = PointAt(t);
    CVkPunkt start = PointAt(0.0) - centre;
    CVkPunkt end = PointAt(1.0) - centre;
    start.Rotate(angle, plane);
    end.Rotate(angle, plane);
    Set(start + centre, end + centre);
}

namespace {

// The record base, direction, the same for a stream and for the file.
template <class Source>
bool ReadRecord(Source& source, CVkGerade& line)
{
    // Both parts go into temporaries, so a record that ends after the base leaves the line
    // unchanged.
    CVkVektor b;
    CVkVektor d;
    if (!ReadGeoPart(source, b) || !ReadGeoPart(source, d))
        return false;
    line.SetBaseDirection(b, d);
    return true;
}

template <class Sink>
bool WriteRecord(Sink& sink, const CVkGerade& line)
{
    return WriteGeoPart(sink, line.base) && WriteGeoPart(sink, line.direction);
}

} // namespace

bool CVkGerade::ReadFromStream(std::FILE* stream) { return ReadRecord(stream, *this); }
bool CVkGerade::ReadFromFile(CBinaryReader& file) { return ReadRecord(file, *this); }
bool CVkGerade::WriteToStream(std::FILE* stream) const { return WriteRecord(stream, *this); }
void CVkGerade::WriteToFile(CBinaryWriter& file) const { WriteRecord(file, *this); }

int AppendChords(std::span<const CVkPunkt> points, std::vector<CVkGerade>& chords)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        chords.emplace_back(points[i - 1], points[i]);
    // n points give n - 1 chords; without the test, an empty polyline would answer -1.
    return points.empty() ? 0 : static_cast<int>(points.size()) - 1;
}
