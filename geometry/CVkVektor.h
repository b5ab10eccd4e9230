#pragma once
// Free vector: x, y, z are its components. Its file record is the point's 24 bytes.

#include "CVkPunkt.h"

class CVkVektor : public CVkPunkt
{
public:
    constexpr CVkVektor() : CVkPunkt(VkTypeVektor, 0.0, 0.0, 0.0) {}
    constexpr CVkVektor(double vx, double vy, double vz) : CVkPunkt(VkTypeVektor, vx, vy, vz) {}
    // The position vector of a point.
    constexpr CVkVektor(const CVkPunkt& p) : CVkPunkt(VkTypeVektor, p.x, p.y, p.z) {}
    constexpr CVkVektor(const CVkVektor& v) : CVkPunkt(VkTypeVektor, v.x, v.y, v.z) {}
    constexpr ~CVkVektor() override {}

    using CVkPunkt::Set;
    CVkVektor& operator=(const CVkPunkt& p);
    CVkVektor& operator=(const CVkVektor& v);

    CVkVektor& operator+=(const CVkVektor& v);
    CVkVektor& operator-=(const CVkVektor& v);
    CVkVektor& operator*=(double f);
    CVkVektor operator+(const CVkVektor& v) const;
    CVkVektor operator-(const CVkVektor& v) const;
    CVkVektor operator*(double f) const;

    double Dot(const CVkVektor& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr CVkVektor Cross(const CVkVektor& v) const
    {
        return CVkVektor(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }

    // Length of f times the vector.
    double GetLength(double f = 1.0) const;
    // Scales to the length len; 0 (unchanged) for a null vector or len <= 1e-6.
    int SetLength(double len);
    // Length at most 1e-6.
    bool IsNull() const;
    CVkPunkt GetScaledPoint(double t) const;
    // Whether other equals k times this vector within 1e-6 per component; k (when given) is
    // written whenever this vector is not null.
    bool IsParallel(const CVkVektor& other, double* k) const;
    // At least two components of magnitude 1e-6 or less.
    bool IsAxisParallel() const;
    // Angle between the two vectors, 0 to pi; 0 when either is null.
    int AngleBetween(const CVkVektor& other, double* angle) const;

    // Polar angle in [0, 2pi) in the plane's local frame; 0 when the vector has no component
    // in the plane (within 1e-6) or the plane is degenerate.
    int GetAngleInPlane(double* angle, const CVkEbene& plane) const;
    // side = 0 when other lies 0 to pi counter-clockwise from this vector, else 2.
    int GetTurnSide(const CVkVektor& other, int* side, const CVkEbene& plane) const;
    // This vector turned by +pi/2 (length > 0) or -pi/2 in the plane, scaled to |length|.
    int GetPerpendicular(CVkVektor& out, double length, const CVkEbene& plane) const;
};
