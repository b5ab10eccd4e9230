#pragma once
// Elliptic arc or whole ellipse lying in a plane: centre at the plane's origin, semi-axis a
// along the local x axis and b along the local y axis. Start and sweep are polar angles (the
// directions of the end points seen from the centre), the sweep counter-clockwise. The file
// record is the plane's only: axes and angles are not stored.

#include "CVkFlaeche.h"

#include <vector>

class CVkEllipse : public CVkFlaeche
{
public:
    CVkEllipse();
    // Plane with origin p0 (the centre), u = p1 - p0, v = p2 - p0; then the shape setter.
    CVkEllipse(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2, double semiA, double semiB, double angle1,
               double angle2, int parameterFlag);
    CVkEllipse(const CVkEbene& plane, double semiA, double semiB, double angle1, double angle2, int parameterFlag);
    CVkEllipse(const CVkEllipse& other);
    ~CVkEllipse() override;

    CVkEllipse& operator=(const CVkEllipse& other);
    void Set(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2, double semiA, double semiB, double angle1,
             double angle2, int parameterFlag);
    void Set(const CVkEbene& plane, double semiA, double semiB, double angle1, double angle2, int parameterFlag);
    void Set(const CVkEllipse& other);
    // Shape setter: axes as magnitudes; with the parameter flag the angles are an eccentric
    // start parameter and sweep, else polar start and sweep. A sweep of 0 means 2pi.
    void Set(double semiA, double semiB, double angle1, double angle2, int parameterFlag);

    // ratio (when given) = b / a; 0 when an axis is 1e-6 or less.
    int GetAxisRatio(double* ratio) const;
    int IsFullEllipse() const;
    // Point of the ellipse in the direction start + t.
    CVkPunkt GetPointAt(double t) const;
    // Polar angle of the point with eccentric parameter e.
    double GetPolarAngle(double e) const;
    // Eccentric parameter of the point in the polar direction theta.
    double GetParameter(double theta) const;
    int GetChords(std::vector<CVkGerade>& chords, int k) const;
    int GetPolyline(std::vector<CVkPunkt>& points, int k) const;

    int IsEmpty() const override;
    int IsOnOutline(const CVkPunkt& p, double* angle, int range) const override;
    // The points where the line meets the whole ellipse.
    int IntersectLine(const CVkGerade& line, std::vector<CVkPunkt>& points) const override;
    // The whole ellipse's area, whatever the sweep.
    int Contains(const CVkPunkt& p) const override;

    using CVkEbene::IntersectLine;

    double a = 0.0;
    double b = 0.0;
    double start = 0.0;
    double sweep = 0.0;

private:
    CVkPunkt GetLocalPointAt(double t) const;
};
