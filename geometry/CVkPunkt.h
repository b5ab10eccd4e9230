#pragma once
// Three-dimensional point: the point type of wall points, drawing coordinates and page
// positions. Its file record is x, y, z (24 bytes).

#include "CVkGeoObjekt.h"

#include <cstdint>
#include <span>

class CVkEbene;

class CVkPunkt : public CVkGeoObjekt
{
public:
    constexpr CVkPunkt() : CVkGeoObjekt(VkTypePunkt) {}
    constexpr CVkPunkt(double px, double py, double pz) : CVkGeoObjekt(VkTypePunkt), x(px), y(py), z(pz) {}
    explicit CVkPunkt(const double* xyz);
    constexpr CVkPunkt(const CVkPunkt& p) noexcept : CVkGeoObjekt(VkTypePunkt), x(p.x), y(p.y), z(p.z) {}
    constexpr ~CVkPunkt() override {}

    CVkPunkt& Set(double px, double py, double pz);
    void Set(const double* xyz);
    void Set(const CVkPunkt& p);
    void GetCoordinates(double* xyz) const;

    // Copies the coordinates only; the type id stays that of this object.
    CVkPunkt& operator=(const CVkPunkt& p);

    // Equal when every coordinate differs by at most 1e-6.
    bool operator==(const CVkPunkt& p) const;

    CVkPunkt& operator+=(const CVkPunkt& p);
    CVkPunkt& operator-=(const CVkPunkt& p);
    CVkPunkt& operator*=(double f);
    CVkPunkt operator+(const CVkPunkt& p) const;
    CVkPunkt operator-(const CVkPunkt& p) const;
    CVkPunkt operator*(const CVkPunkt& p) const; // componentwise
    CVkPunkt operator*(double f) const;

    double GetLength() const;
    double Distance(const CVkPunkt& p) const;

    // Determinant of the 3x3 matrix with the three points as rows: p0 . (p1 x p2).
    static double Determinant(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2);
    // Afterwards a holds the componentwise minimum and b the maximum.
    static void OrderCorners(CVkPunkt& a, CVkPunkt& b);

    // Replaces the point by its dimetric drawing projection (z becomes 0).
    void ProjectDimetric();

    // Turns the point counter-clockwise in the plane's local frame about the plane's normal
    // through its origin, or through centre; a point on the axis or a degenerate plane leaves
    // the point unchanged.
    void Rotate(double angle, const CVkEbene& plane);
    void RotateAbout(const CVkPunkt& centre, double angle, const CVkEbene& plane);

    bool ReadFromStream(std::FILE* stream) override;
    bool ReadFromFile(CBinaryReader& file) override;
    bool WriteToStream(std::FILE* stream) const override;
    void WriteToFile(CBinaryWriter& file) const override;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

protected:
    constexpr CVkPunkt(int typeId, double px, double py, double pz) : CVkGeoObjekt(typeId), x(px), y(py), z(pz) {}
};

// Shell sort, ascending by x (key 0), y (key 1) or z (any other key); not stable.
void ShellSortPoints(std::span<CVkPunkt> points, std::uint8_t key);

inline constexpr CVkPunkt VkOrigin{0.0, 0.0, 0.0};
