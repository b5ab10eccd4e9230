#pragma once
// Straight line and line segment: the point at parameter t is base + t * direction, and t from
// 0 to 1 is the segment. File record: base, then direction (48 bytes).

#include "CVkVektor.h"

#include <vector>

class CVkEbene;

class CVkGerade : public CVkGeoObjekt
{
public:
    constexpr CVkGerade() : CVkGeoObjekt(VkTypeGerade) {}
    // From a start point to an end point.
    CVkGerade(const CVkPunkt& start, const CVkPunkt& end);
    // From a base point and a direction (note: vectors, not points, select this form).
    constexpr CVkGerade(const CVkVektor& b, const CVkVektor& d) : CVkGeoObjekt(VkTypeGerade), base(b), direction(d) {}
    constexpr CVkGerade(const CVkGerade& l) : CVkGeoObjekt(VkTypeGerade), base(l.base), direction(l.direction) {}
    constexpr ~CVkGerade() override {}

    void Set(const CVkPunkt& start, const CVkPunkt& end);
    void SetBaseDirection(const CVkVektor& b, const CVkVektor& d);
    void Set(const CVkGerade& l);
    CVkGerade& operator=(const CVkGerade& l);

    // Direction of length 1e-6 or less.
    bool IsDegenerate() const;
    CVkPunkt PointAt(double t) const;
    // Length of f times the direction.
    double GetLength(double f = 1.0) const;
    CVkGerade GetReversed() const;
    void Reverse();

    int GetAngleInPlane(double* angle, const CVkEbene& plane) const;
    int AngleBetween(const CVkGerade& other, double* angle) const;
    bool IsPerpendicularInPlane(const CVkGerade& other, const CVkEbene& plane) const;
    bool IsParallelInPlane(const CVkGerade& other, const CVkEbene& plane) const;

    // Parameter on this line of the crossing with other, from two of the component equations;
    // 0 for degenerate or parallel lines. Whether the lines really meet is Intersect's business.
    int IntersectParameter(const CVkGerade& other, double* t) const;
    // The crossing point; 0 for parallel or skew lines (off by more than 1e-6 per component).
    int Intersect(const CVkGerade& other, CVkPunkt& out) const;
    // Parameter of a point on the line; with segment nonzero only -1e-6 <= t <= 1.000001 passes.
    int GetParameter(const CVkPunkt& p, double* t, int segment) const;
    // The line from p to its foot on this line; 0 when p lies on the line.
    int GetPerpendicular(const CVkPunkt& p, CVkGerade& out) const;
    int FootOfPerpendicular(const CVkPunkt& p, double* t, double* distance = nullptr) const;
    int GetFootPoint(const CVkPunkt& p, CVkPunkt& out, double* distance = nullptr) const;
    // end = 1 when the foot of p lies at t >= 0.5, else 0.
    int GetNearerEnd(const CVkPunkt& p, int* end) const;
    // Signed distance of skew lines, the plain distance of parallel ones.
    int Distance(const CVkGerade& other, double* d) const;
    int DistanceToPoint(const CVkPunkt& p, double* d) const;
    // Crossing with the plane z = 0 (code 0), y = 0 (code 1) or x = 0 (code 2).
    int IntersectAxisPlane(CVkPunkt& out, int code) const;

    // Parallel line at distance to the left of the direction in the plane (negative: right).
    int Offset(CVkGerade& out, double distance, const CVkEbene& plane) const;
    // Segment of the given length from PointAt(t), turned +pi/2 from the direction in the plane.
    int GetPerpendicularAt(CVkGerade& out, double t, double length, const CVkEbene& plane) const;
    // Shortest segment covering this and a collinear other; 0 when not collinear.
    int Unite(const CVkGerade& other, CVkGerade* out) const;
    // Extends other at its start (atEnd 0) or end to its crossing with this line.
    int GetExtensionTo(const CVkGerade& other, int atEnd, CVkGerade& out, int onThis) const;
    // Turns the segment about its point at t, counter-clockwise in the plane.
    void Rotate(double t, double angle, const CVkEbene& plane);

    bool ReadFromStream(std::FILE* stream) override;
    bool ReadFromFile(CBinaryReader& file) override;
    bool WriteToStream(std::FILE* stream) const override;
    void WriteToFile(CBinaryWriter& file) const override;

    CVkVektor base;
    CVkVektor direction;
};

// A line from the origin to the origin: a stored view without a visible area.
inline constexpr CVkGerade VkNullLine{CVkVektor(VkOrigin), CVkVektor()};

// The chords between consecutive points of a polyline, appended; returns how many.
int AppendChords(std::span<const CVkPunkt> points, std::vector<CVkGerade>& chords);
