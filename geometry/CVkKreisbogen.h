#pragma once
// Circular arc or full circle lying in a plane: the centre is the plane's origin; radius, start
// angle and sweep are measured in the plane's local frame, the sweep running counter-clockwise.
// A sweep of 1e-6 or less or within 1e-6 of 2pi is a full circle. File record: the plane, then
// radius, start and sweep (96 bytes).

#include "CVkFlaeche.h"

#include <vector>

class CVkKreisbogen : public CVkFlaeche
{
public:
    CVkKreisbogen();
    CVkKreisbogen(int axis, const CVkPunkt& centre, double r, double startAngle, double sweepAngle);
    CVkKreisbogen(const CVkEbene& plane, const CVkPunkt& p1, const CVkPunkt& p2, const CVkPunkt& p3);
    CVkKreisbogen(const CVkKreisbogen& other);
    CVkKreisbogen(const CVkEbene& plane, double r, double startAngle, double sweepAngle);
    CVkKreisbogen(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2, double r, double startAngle,
                  double sweepAngle);
    ~CVkKreisbogen() override;

    CVkKreisbogen& operator=(const CVkKreisbogen& other);

    // Coordinate plane of the axis code through the centre.
    virtual void Set(int axis, const CVkPunkt& centre, double r, double startAngle, double sweepAngle);
    // Arc from p1 counter-clockwise to p3 on the circle through the three points, projected
    // onto the plane (or in the plane of the points when the given plane is degenerate). When
    // no circle exists the plane is replaced but the shape kept.
    virtual void Set(const CVkEbene& plane, const CVkPunkt& p1, const CVkPunkt& p2, const CVkPunkt& p3);
    virtual void Set(const CVkKreisbogen& other);
    virtual void Set(const CVkEbene& plane, double r, double startAngle, double sweepAngle);
    // Plane with origin p0 (the centre), u = p1 - p0, v = p2 - p0.
    virtual void Set(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2, double r, double startAngle,
                     double sweepAngle);
    // radius = |r|, start normalised to [0, 2pi), sweep normalised with 0 meaning 2pi.
    virtual void Set(double r, double startAngle, double sweepAngle);

    int IsEmpty() const override;
    // position receives the angle from the start in [0, 2pi); range 1 restricts to the arc.
    int IsOnOutline(const CVkPunkt& p, double* angle, int range) const override;
    // The points where the line meets the full circle.
    int IntersectLine(const CVkGerade& line, std::vector<CVkPunkt>& points) const override;
    // The disc, whatever the sweep.
    int Contains(const CVkPunkt& p) const override;
    CVkPunkt GetCentre() const override;

    using CVkEbene::IntersectLine;

    // Point at the angle t from the start.
    CVkPunkt GetPointAt(double t) const;
    CVkPunkt GetStartPoint() const;
    CVkPunkt GetEndPoint() const;
    int IsFullCircle() const;
    double GetLength() const;
    // Central angle of a chord of length c (a chord beyond the diameter counts as the diameter).
    int GetChordAngle(double c, double* angle) const;

    // Meeting points with a line or with a coplanar circle, the first at the smaller line
    // parameter; return how many (0 to 2).
    int IntersectLineCircle(const CVkGerade& line, CVkPunkt out[2]) const;
    int IntersectCircle(const CVkKreisbogen& other, CVkPunkt out[2]) const;
    // Of the meeting points, the one nearer to the start (end flag nonzero) or the end (0).
    int IntersectLineNearEnd(const CVkGerade& line, int endFlag, CVkPunkt& out) const;
    int IntersectCircleNearEnd(const CVkKreisbogen& other, int endFlag, CVkPunkt& out) const;
    int ChooseNearEnd(const CVkPunkt points[2], int count, int endFlag, CVkPunkt& out) const;
    // 1 when a point of the circle lies angularly nearer to the end than to the start.
    int IsNearerToEnd(const CVkPunkt& p) const;

    // |distance from the centre - radius|; side 2 outside, 0 inside or on the circle.
    int GetDistance(const CVkPunkt& p, double* distance, int* side) const;
    // Angle from the start of the point's radial projection onto the circle.
    int GetAngleOfPoint(const CVkPunkt& p, double* angle, double* distance) const;
    int ProjectPoint(const CVkPunkt& p, CVkPunkt& out, double* distance) const;
    // out = 1 when the point's angle from the start is at least half the sweep.
    int IsInSecondHalf(const CVkPunkt& p, int* out) const;
    // Counter-clockwise tangent segment of the given length centred on the point at angle t.
    int GetTangent(double t, double length, CVkGerade& out) const;

    // Chords or polyline points with k pieces per full turn (|k| pieces for k <= 0), appended.
    int GetChords(std::vector<CVkGerade>& chords, int k) const;
    int GetPolyline(std::vector<CVkPunkt>& points, int k) const;

    bool ReadFromStream(std::FILE* stream) override;
    bool ReadFromFile(CBinaryReader& file) override;
    bool WriteToStream(std::FILE* stream) const override;
    void WriteToFile(CBinaryWriter& file) const override;

    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;

private:
    CVkPunkt GetLocalPointAt(double t) const;
    // Angle from the start (folded to [0, pi]) and from the end of a point on the circle.
    int GetFoldedDistances(const CVkPunkt& p, double* fromStart, double* fromEnd) const;
};
