#pragma once
// Plane figure: a plane that bounds an area and can say whether it is usable, whether a point
// lies on its outline or inside, where a line cuts its outline and where its centre is. Base
// of polygons, rectangles and circular and elliptic arcs; the base bodies answer 0.

#include "CVkEbene.h"
#include "NumericHelpers.h"

#include <vector>

class CVkFlaeche : public CVkEbene
{
public:
    constexpr ~CVkFlaeche() override {}

    // 1 when the figure is unusable; every other query of an unusable figure answers 0.
    virtual int IsEmpty() const;
    // position receives, when given, the parameter along the edge hit (polygons) or the angle
    // from the start (arcs); the range flag restricts arcs to their sweep.
    virtual int IsOnOutline(const CVkPunkt& p, double* position, int range) const;
    // Points where the infinite line cuts the outline; returns how many.
    virtual int IntersectLine(const CVkGerade& line, std::vector<CVkPunkt>& points) const;
    // 1 when the point lies inside or on the outline.
    virtual int Contains(const CVkPunkt& p) const;
    virtual CVkPunkt GetCentre() const;

    // The plane's own crossing with a line stays reachable beside the outline crossings.
    using CVkEbene::IntersectLine;

protected:
    constexpr explicit CVkFlaeche(int typeId) : CVkEbene(typeId) {}
    // Points where a line meets the outline (x / a)^2 + (y / b)^2 = 1 of the local frame (a
    // circle for a = b): a line through the plane at its crossing when that lies on the outline,
    // a line in the plane at up to two points, the first at the smaller line parameter. Returns
    // how many; 0 for an empty figure or a degenerate line.
    int IntersectLineEllipse(const CVkGerade& line, double a, double b, CVkPunkt out[2]) const;
    // Local coordinates of a point lying in the figure's plane; 0 when the figure is empty or
    // the point lies off its plane.
    int GetLocalPointInPlane(const CVkPunkt& p, CVkPunkt& local) const;
    // Arcs: a sweep of 1e-6 or less or within 1e-6 of 2pi closes the figure.
    static int IsFullSweep(double sweep);
    // Arcs: the angle from the start of the local point's direction, in [0, 2pi), into angle
    // when given; 1 when the range flag is 0 or the angle lies on the sweep, 0 also for a point
    // at the centre.
    static int IsWithinSweep(const CVkPunkt& local, double start, double sweep, double* angle, int range);
    // Derived copies start from the type-id constructor so that they keep their own id.
    CVkFlaeche(const CVkFlaeche&) = delete;
    CVkFlaeche& operator=(const CVkFlaeche&) = default;
};

// Polyline of a circular or elliptic arc: its points at the angles 0, sweep / n, ..., sweep
// from the start, n = SegmentCount(sweep, k), appended; returns n + 1, or 0 when the arc is
// empty or n is 0.
template <class Arc>
int AppendArcPolyline(const Arc& arc, std::vector<CVkPunkt>& points, int k)
{
    if (arc.IsEmpty())
        return 0;
    const int n = SegmentCount(arc.sweep, k);
    if (n == 0)
        return 0;
    const double step = arc.sweep / n;
    for (int i = 0; i <= n; ++i)
        points.push_back(arc.GetPointAt(i * step));
    return n + 1;
}
