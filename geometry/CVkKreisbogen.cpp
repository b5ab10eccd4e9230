/*
 * Holds an arc as a radius, a start angle and a sweep in the local frame of the inherited plane,
 * whose origin is the centre. The longer Set overloads settle the plane first and then pass the
 * three numbers to the shortest one, which normalises them. Point tests bring a point into the
 * local frame and compare its distance from the centre with the radius, while the intersections
 * with lines and circles end in one line-circle routine. The angles these tests return count from
 * the start of the arc, not from the local x axis, and GetPointAt expects them in that form.
 */
#include "CVkKreisbogen.h"
#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 6.283185307179586;

// Angular distance folded into [0, pi].
double Fold(double v) { return v > kTwoPi - v ? kTwoPi - v : v; }
}

CVkKreisbogen::CVkKreisbogen() : CVkFlaeche(VkTypeKreisbogen) {}

CVkKreisbogen::CVkKreisbogen(int axis, const CVkPunkt& centre, double r, double startAngle, double sweepAngle)
    : CVkFlaeche(VkTypeKreisbogen)
{
    Set(axis, centre, r, startAngle, sweepAngle);
}

CVkKreisbogen::CVkKreisbogen(const CVkEbene& plane, const CVkPunkt& p1, const CVkPunkt& p2, const CVkPunkt& p3)
    : CVkFlaeche(VkTypeKreisbogen)
{
    Set(plane, p1, p2, p3);
}

CVkKreisbogen::CVkKreisbogen(const CVkKreisbogen& other) : CVkFlaeche(VkTypeKreisbogen) { Set(other); }

CVkKreisbogen::CVkKreisbogen(const CVkEbene& plane, double r, double startAngle, double sweepAngle)
    : CVkFlaeche(VkTypeKreisbogen)
{
    Set(plane, r, startAngle, sweepAngle);
}

CVkKreisbogen::CVkKreisbogen(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2, double r, double startAngle,
                             double sweepAngle)
    : CVkFlaeche(VkTypeKreisbogen)
{
    Set(p0, p1, p2, r, startAngle, sweepAngle);
}

CVkKreisbogen::~CVkKreisbogen() = default;

CVkKreisbogen& CVkKreisbogen::operator=(const CVkKreisbogen& other)
{
    Set(other);
    return *this;
}

void CVkKreisbogen::Set(int axis, const CVkPunkt& centre, double r, double startAngle, double sweepAngle)
{
    SetAxisPlane(axis, centre);
    Set(r, startAngle, sweepAngle);
}

// The centre is the crossing of two perpendicular bisectors. The second point helps to fix the
// circle but not the direction: with p1 at 0, p2 at 270 and p3 at 90 degrees the arc is the
// quarter from p1 to p3, and p2 lies outside it.
void CVkKreisbogen::Set(const CVkEbene& plane, const CVkPunkt& p1, const CVkPunkt& p2, const CVkPunkt& p3)
{
    CVkPunkt q1 = p1;
    CVkPunkt q2 = p2;
    CVkPunkt q3 = p3;
    if (!plane.IsDegenerate()) {
        CVkEbene::Set(plane);
        for (CVkPunkt* q : {&q1, &q2, &q3}) {
            // Clearing the local z drops the point along the normal onto the plane; the way back
            // is needed because the chords below are built from global points.
            GlobalToLocal(*q);
            q->z = 0.0;
            LocalToGlobal(*q);
        }
    } else {
        CVkEbene::Set(q1, q2, q3);
    }
    // Leaving here, or at either return below, keeps the earlier radius, start and sweep.
    if (IsDegenerate())
        return;

    // A point on the bisector of a chord is equally far from both its ends, so the crossing of the
    // two is equally far from all three points.
    CVkGerade bisector1;
    CVkGerade bisector2;
    CVkPunkt centre;
    // The chords are taken between the projected points, so that the centre lies in the plane.
    if (!CVkGerade(q1, q2).GetPerpendicularAt(bisector1, 0.5, 1.0, *this) ||
        !CVkGerade(q1, q3).GetPerpendicularAt(bisector2, 0.5, 1.0, *this) || !bisector1.Intersect(bisector2, centre))
        return;
    // Both angles are measured while the old plane is still set. They stay valid afterwards
    // because the move below keeps the directions of the axes.
    double a1 = 0.0;
    double a3 = 0.0;
    if (!CVkGerade(centre, q1).GetAngleInPlane(&a1, *this) || !CVkGerade(centre, q3).GetAngleInPlane(&a3, *this))
        return;

    // Move the plane to the centre without turning its frame.
    const CVkMatrix& frame = GetLocalToGlobal();
    // Columns 0 and 1 of the local-to-global matrix are the directions of the local x and y axes.
    // They are copied into vectors before the plane is replaced.
    CVkEbene::Set(CVkVektor(centre), CVkVektor(frame.m[0][0], frame.m[1][0], frame.m[2][0]),
                  CVkVektor(frame.m[0][1], frame.m[1][1], frame.m[2][1]));
    // The difference may be negative and is normalised by Set: a1 at 270 and a3 at 90 degrees give
    // -180, which becomes a sweep of 180.
    Set(q1.Distance(centre), a1, a3 - a1);
}

void CVkKreisbogen::Set(const CVkKreisbogen& other)
{
    CVkEbene::Set(other);
    Set(other.radius, other.start, other.sweep);
}

void CVkKreisbogen::Set(const CVkEbene& plane, double r, double startAngle, double sweepAngle)
{
    CVkEbene::Set(plane);
    Set(r, startAngle, sweepAngle);
}

void CVkKreisbogen::Set(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2, double r, double startAngle,
                        double sweepAngle)
{
    CVkEbene::Set(p0, p1, p2);
    Set(r, startAngle, sweepAngle);
}

void CVkKreisbogen::Set(double r, double startAngle, double sweepAngle)
{
    radius = std::fabs(r);
    start = NormalizeAngle(startAngle);
    sweep = NormalizeAngle(sweepAngle);
    // Normalising turns a sweep of 2pi into 0, so without this step a full circle would collapse
    // to a single point.
    if (std::fabs(sweep) <= VkTolerance)
        sweep = kTwoPi;
}

int CVkKreisbogen::IsEmpty() const { return IsDegenerate() || radius <= VkTolerance; }

// The point must lie in the plane and then at the radius from the centre, both within the
// tolerance. Only after that is its angle worked out, so a return of 0 from the first two tests
// leaves angle unwritten.
int CVkKreisbogen::IsOnOutline(const CVkPunkt& p, double* angle, int range) const
{
    CVkPunkt local;
    if (!GetLocalPointInPlane(p, local))
        return 0;
    if (std::fabs(local.GetLength() - radius) > VkTolerance)
        return 0;
    return IsWithinSweep(local, start, sweep, angle, range);
}

int CVkKreisbogen::IntersectLine(const CVkGerade& line, std::vector<CVkPunkt>& points) const
{
    // The caller's list is replaced here, whereas GetPolyline and GetChords append to theirs.
    points.clear();
    CVkPunkt found[2];
    const int count = IntersectLineCircle(line, found);
    points.assign(found, found + count);
    return count;
}

int CVkKreisbogen::Contains(const CVkPunkt& p) const
{
    CVkPunkt local;
    if (!GetLocalPointInPlane(p, local))
        return 0;
    // The rim belongs to the disc, with the tolerance added outside: at radius 5 a point 5.0000005
    // from the centre still counts.
    return radius - std::hypot(local.x, local.y) >= -VkTolerance;
}

CVkPunkt CVkKreisbogen::GetCentre() const { return GetOrigin(); }

CVkPunkt CVkKreisbogen::GetLocalPointAt(double t) const
{
    return CVkPunkt(radius * std::cos(start + t), radius * std::sin(start + t), 0.0);
}

CVkPunkt CVkKreisbogen::GetPointAt(double t) const
{
    CVkPunkt p = GetLocalPointAt(t);
    LocalToGlobal(p);
    return p;
}

CVkPunkt CVkKreisbogen::GetStartPoint() const { return GetPointAt(0.0); }

CVkPunkt CVkKreisbogen::GetEndPoint() const { return GetPointAt(sweep); }

int CVkKreisbogen::IsFullCircle() const { return IsFullSweep(sweep); }

// A sweep within the tolerance of 2pi gets the exact circumference rather than a slightly
// different product.
double CVkKreisbogen::GetLength() const { return IsFullCircle() ? kTwoPi * radius : radius * sweep; }

int CVkKreisbogen::GetChordAngle(double c, double* angle) const
{
    // An empty arc is refused first because the radius is a divisor below. Half the chord over the
    // radius is the sine of half the angle: radius 5 and chord 5 give asin(0.5) = pi/6, so the
    // angle is pi/3.
    if (IsEmpty())
        return 0;
    *angle = 2.0 * std::asin(std::clamp(c / 2.0 / radius, -1.0, 1.0));
    return 1;
}

int CVkKreisbogen::IntersectLineCircle(const CVkGerade& line, CVkPunkt out[2]) const
{
    // A circle is passed as an ellipse with two equal half axes.
    return IntersectLineEllipse(line, radius, radius, out);
}

// The two circles are reduced to one line through their meeting points, and that line is cut with
// this circle. A point on both the line and this circle is also on the other circle, so the second
// circle needs no further test.
int CVkKreisbogen::IntersectCircle(const CVkKreisbogen& other, CVkPunkt out[2]) const
{
    if (IsEmpty() || other.IsEmpty())
        return 0;
    // The values of a and b are not used; what counts is whether the calls succeed. The other
    // plane's origin and the tips of its two axes must all lie in this plane, which makes the
    // circles coplanar.
    double a = 0.0;
    double b = 0.0;
    const CVkPunkt otherOrigin = other.GetOrigin();
    if (!GetParameters(otherOrigin, &a, &b) || !GetParameters(otherOrigin + other.GetU(), &a, &b) ||
        !GetParameters(otherOrigin + other.GetV(), &a, &b))
        return 0;
    CVkPunkt c1 = GetOrigin();
    CVkPunkt c2 = otherOrigin;
    GlobalToLocal(c1);
    GlobalToLocal(c2);
    // Circles with a common centre have no such line, as la and lb would both be 0. Identical
    // circles therefore also report no meeting points.
    if (CVkPunkt(c1.x, c1.y, 0.0) == CVkPunkt(c2.x, c2.y, 0.0))
        return 0;
    // The radical line la x + lb y = lc through both meeting points.
    const double la = 2.0 * (c2.x - c1.x);
    const double lb = 2.0 * (c2.y - c1.y);
    // The line is the difference of the two circle equations. With both radii 5 and the other
    // centre at (6, 0), la is 12, lb is 0 and lc is 25 - (25 - 36) = 36, so x = 3 and the circles
    // meet at y = 4 and y = -4.
    const double lc = (radius * radius - c1.x * c1.x - c1.y * c1.y) -
                      (other.radius * other.radius - c2.x * c2.x - c2.y * c2.y);
    CVkPunkt q1;
    CVkPunkt q2;
    // The centres differ by more than the tolerance in x or y, so la is usable as a divisor
    // whenever lb is too small. This branch takes the points at y = 0 and y = 1, the other one
    // those at x = 0 and x = 1.
    if (std::fabs(lb) <= VkTolerance) {
        q1.Set(lc / la, 0.0, 0.0);
        q2.Set(lc / la - lb / la, 1.0, 0.0);
    } else {
        q1.Set(0.0, lc / lb, 0.0);
        q2.Set(1.0, lc / lb - la / lb, 0.0);
    }
    LocalToGlobal(q1);
    LocalToGlobal(q2);
    return IntersectLineCircle(CVkGerade(q1, q2), out);
}

int CVkKreisbogen::IntersectLineNearEnd(const CVkGerade& line, int endFlag, CVkPunkt& out) const
{
    CVkPunkt points[2];
    const int count = IntersectLineCircle(line, points);
    return count > 0 && ChooseNearEnd(points, count, endFlag, out);
}

int CVkKreisbogen::IntersectCircleNearEnd(const CVkKreisbogen& other, int endFlag, CVkPunkt& out) const
{
    CVkPunkt points[2];
    const int count = IntersectCircle(other, points);
    return count > 0 && ChooseNearEnd(points, count, endFlag, out);
}

int CVkKreisbogen::GetFoldedDistances(const CVkPunkt& p, double* fromStart, double* fromEnd) const
{
    // Range 0 accepts points anywhere on the circle, also outside the arc. With a sweep of pi/2
    // and a point 3pi/2 from the start, the distances are pi/2 from the start and pi from the end.
    double a = 0.0;
    if (!IsOnOutline(p, &a, 0))
        return 0;
    *fromStart = Fold(a);
    *fromEnd = Fold(std::fabs(a - sweep));
    return 1;
}

int CVkKreisbogen::ChooseNearEnd(const CVkPunkt points[2], int count, int endFlag, CVkPunkt& out) const
{
    // A single meeting point is used twice, so the loop and the choice below need no special case
    // and points[1] is not read.
    const CVkPunkt candidates[2] = {points[0], count > 1 ? points[1] : points[0]};
    double near[2];
    double far[2];
    for (int i = 0; i < 2; ++i) {
        double a = 0.0;
        double e = 0.0;
        if (!GetFoldedDistances(candidates[i], &a, &e))
            return 0;
        // near: distance from the wanted end, far: from the other one.
        near[i] = endFlag ? a : e;
        far[i] = endFlag ? e : a;
    }
    // A candidate qualifies only if it is strictly nearer to the wanted end than to the other one.
    // If neither qualifies there is no result and out stays as it was; if both do, the smaller
    // distance wins.
    const bool nearer0 = far[0] > near[0];
    const bool nearer1 = far[1] > near[1];
    if (!nearer0 && !nearer1)
        return 0;
    if (nearer0 && nearer1)
        out = near[0] < near[1] ? candidates[0] : candidates[1];
    else
        out = nearer0 ? candidates[0] : candidates[1];
    return 1;
}

int CVkKreisbogen::IsNearerToEnd(const CVkPunkt& p) const
{
    double a = 0.0;
    double e = 0.0;
    // A point off the circle gives 0 as well, so 0 alone does not mean that the start is nearer.
    return GetFoldedDistances(p, &a, &e) && a > e;
}

int CVkKreisbogen::GetDistance(const CVkPunkt& p, double* distance, int* side) const
{
    if (IsEmpty())
        return 0;
    const CVkVektor fromCentre = CVkVektor(p) - GetOrigin();
    // The sign tells the side: negative inside, positive outside. The length is taken in space,
    // without projecting p onto the plane.
    const double d = fromCentre.IsNull() ? -radius : fromCentre.GetLength() - radius;
    *distance = std::fabs(d);
    if (side)
        *side = d > 0.0 ? 2 : 0;
    return 1;
}

int CVkKreisbogen::GetAngleOfPoint(const CVkPunkt& p, double* angle, double* distance) const
{
    if (IsEmpty())
        return 0;
    const CVkGerade ray(GetCentre(), p);
    // The centre itself has no direction, and its zero length would be a divisor below.
    if (ray.IsDegenerate())
        return 0;
    const double length = ray.GetLength();
    if (distance)
        *distance = std::fabs(length - radius);
    // The ray is cut or extended to the radius: at radius 5 and a point 10 away the parameter is
    // 0.5. IsOnOutline also tests the plane, so this can fail for a point off it, although
    // distance has been written by then.
    return IsOnOutline(ray.PointAt(radius / length), angle, 0);
}

int CVkKreisbogen::ProjectPoint(const CVkPunkt& p, CVkPunkt& out, double* distance) const
{
    double angle = 0.0;
    if (!GetAngleOfPoint(p, &angle, distance))
        return 0;
    out = GetPointAt(angle);
    return 1;
}

int CVkKreisbogen::IsInSecondHalf(const CVkPunkt& p, int* out) const
{
    // The angle covers the whole circle, so points past the end of the arc count as second half
    // too: with a sweep of pi/2, an angle of pi gives 1.
    double angle = 0.0;
    if (!GetAngleOfPoint(p, &angle, nullptr))
        return 0;
    *out = angle >= sweep * 0.5 ? 1 : 0;
    return 1;
}

int CVkKreisbogen::GetTangent(double t, double length, CVkGerade& out) const
{
    if (IsEmpty() || length <= VkTolerance)
        return 0;
    const double phi = start + t;
    const CVkPunkt p = GetLocalPointAt(t);
    // This starts as half the length pointing outwards and becomes the tangent by a quarter turn.
    // At phi = 0 and length 2, (1, 0) turns into (0, 1), and the segment runs from (radius, -1) to
    // (radius, 1).
    CVkPunkt h(length / 2.0 * std::cos(phi), length / 2.0 * std::sin(phi), 0.0);
    h.Rotate(kPi / 2.0, VkPlaneXY);
    CVkPunkt from = p - h;
    CVkPunkt to = p + h;
    LocalToGlobal(from);
    LocalToGlobal(to);
    out.Set(from, to);
    return 1;
}

int CVkKreisbogen::GetChords(std::vector<CVkGerade>& chords, int k) const
{
    std::vector<CVkPunkt> points;
    GetPolyline(points, k);
    return AppendChords(points, chords);
}

int CVkKreisbogen::GetPolyline(std::vector<CVkPunkt>& points, int k) const
{
    return AppendArcPolyline(*this, points, k);
}

namespace {

// The record: the plane, then radius, start and sweep, the same for a stream and for the file.
template <class Source>
bool ReadRecord(Source& source, CVkKreisbogen& arc)
{
    // Plane and shape are both read into locals, so the arc changes only when the whole record has
    // arrived.
    CVkEbene plane;
    double shape[3];
    if (!ReadGeoPart(source, plane) || !ReadGeoDoubles(source, shape, 3))
        return false;
    arc.CVkEbene::Set(plane);
    // The numbers are stored directly rather than through Set, so they come back exactly as
    // written, without being normalised again.
    arc.radius = shape[0];
    arc.start = shape[1];
    arc.sweep = shape[2];
    return true;
}

template <class Sink>
bool WriteRecord(Sink& sink, const CVkKreisbogen& arc)
{
    const double shape[3] = {arc.radius, arc.start, arc.sweep};
    return WriteGeoPart<CVkEbene>(sink, arc) && WriteGeoDoubles(sink, shape, 3);
}

} // namespace

bool CVkKreisbogen::ReadFromStream(std::FILE* stream) { return ReadRecord(stream, *this); }
bool CVkKreisbogen::ReadFromFile(CBinaryReader& file) { return ReadRecord(file, *this); }
bool CVkKreisbogen::WriteToStream(std::FILE* stream) const { return WriteRecord(stream, *this); }
void CVkKreisbogen::WriteToFile(CBinaryWriter& file) const { WriteRecord(file, *this); }
