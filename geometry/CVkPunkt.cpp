/*
 * Provides coordinate arithmetic, tolerant comparison, rotation in a plane and a flat pictorial
 * projection for points. The compound operators and the rotations change the point itself, while
 * the binary operators return new points. Rotation borrows the local frame of a plane: the point
 * is taken into it, turned there in polar form and brought back. Reading, writing and sorting work
 * on the plain coordinates.
 */
#include "CVkPunkt.h"

#include "CVkEbene.h"
#include "NumericHelpers.h"

#include <cmath>

CVkPunkt::CVkPunkt(const double* xyz) : CVkGeoObjekt(VkTypePunkt), x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

CVkPunkt& CVkPunkt::Set(double px, double py, double pz)
{
    x = px;
    y = py;
    z = pz;
    return *this;
}

void CVkPunkt::Set(const double* xyz) { Set(xyz[0], xyz[1], xyz[2]); }

void CVkPunkt::Set(const CVkPunkt& p) { Set(p.x, p.y, p.z); }

void CVkPunkt::GetCoordinates(double* xyz) const
{
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
}

CVkPunkt& CVkPunkt::operator=(const CVkPunkt& p) { return Set(p.x, p.y, p.z); }

bool CVkPunkt::operator==(const CVkPunkt& p) const
{
    // Each axis is compared on its own, so two equal points can be up to about 1.7e-6 apart along
    // a diagonal.
    return std::fabs(x - p.x) <= VkTolerance && std::fabs(y - p.y) <= VkTolerance && std::fabs(z - p.z) <= VkTolerance;
}

CVkPunkt& CVkPunkt::operator+=(const CVkPunkt& p) { return Set(x + p.x, y + p.y, z + p.z); }
CVkPunkt& CVkPunkt::operator-=(const CVkPunkt& p) { return Set(x - p.x, y - p.y, z - p.z); }
CVkPunkt& CVkPunkt::operator*=(double f) { return Set(x * f, y * f, z * f); }
CVkPunkt CVkPunkt::operator+(const CVkPunkt& p) const { return CVkPunkt(x + p.x, y + p.y, z + p.z); }
CVkPunkt CVkPunkt::operator-(const CVkPunkt& p) const { return CVkPunkt(x - p.x, y - p.y, z - p.z); }
CVkPunkt CVkPunkt::operator*(const CVkPunkt& p) const { return CVkPunkt(x * p.x, y * p.y, z * p.z); }
CVkPunkt CVkPunkt::operator*(double f) const { return CVkPunkt(x * f, y * f, z * f); }

double CVkPunkt::GetLength() const { return std::sqrt(x * x + y * y + z * z); }

double CVkPunkt::Distance(const CVkPunkt& p) const { return (*this - p).GetLength(); }

// This is the signed volume of the box spanned by the three position vectors. It is 0 when they
// lie in one plane with the origin, and the unit points on x, y and z in that order give 1.
double CVkPunkt::Determinant(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2)
{
    return p0.x * p1.y * p2.z - p0.x * p2.y * p1.z + p1.x * p2.y * p0.z - p1.x * p0.y * p2.z + p2.x * p0.y * p1.z -
           p2.x * p1.y * p0.z;
}

// The coordinates are exchanged axis by axis, so the results can be corners that were not passed
// in: (3, 1, 0) and (1, 2, 0) become (1, 1, 0) and (3, 2, 0).
void CVkPunkt::OrderCorners(CVkPunkt& a, CVkPunkt& b)
{
    OrderAscending(a.x, b.x);
    OrderAscending(a.y, b.y);
    OrderAscending(a.z, b.z);
}

void CVkPunkt::ProjectDimetric()
{
    const double alpha = -0.12217304763960307; // -7 degrees
    const double beta = -0.7330382858376184;   // -42 degrees
    // The y axis is drawn at 0.7 of its length and z goes straight up, so (0, 0, 5) becomes (0, 5,
    // 0). Both results are computed before Set because py still needs the old x.
    const double px = x * std::cos(alpha) - 0.7 * (-y) * std::cos(beta);
    const double py = x * std::sin(alpha) + 0.7 * (-y) * std::sin(beta) + z;
    Set(px, py, 0.0);
}

// The axis is the plane's normal through its origin. The local z is left alone, so the point keeps
// its height above the plane.
void CVkPunkt::Rotate(double angle, const CVkEbene& plane)
{
    CVkPunkt local;
    if (!plane.GlobalToLocal(*this, local))
        return;
    double phi = 0.0;
    // A point on the axis has no angle, and turning would not move it, so it is left as it is.
    if (!CVkVektor(local.x, local.y, 0.0).GetAngleInPlane(&phi, VkPlaneXY))
        return;
    const double r = std::hypot(local.x, local.y);
    local.x = r * std::cos(phi + angle);
    local.y = r * std::sin(phi + angle);
    CVkPunkt global;
    // The point is replaced only when the way back succeeds; otherwise it keeps its old place.
    if (plane.LocalToGlobal(local, global))
        *this = global;
}

void CVkPunkt::RotateAbout(const CVkPunkt& centre, double angle, const CVkEbene& plane)
{
    CVkPunkt d = *this - centre;
    d.Rotate(angle, plane);
    *this = d + centre;
}

namespace {

// The record x, y, z, the same for a stream and for the file.
template <class Source>
bool ReadRecord(Source& source, CVkPunkt& p)
{
    // The point is set only after all three values have been read, so a failure leaves it
    // unchanged.
    double xyz[3];
    if (!ReadGeoDoubles(source, xyz, 3))
        return false;
    p.Set(xyz);
    return true;
}

template <class Sink>
bool WriteRecord(Sink& sink, const CVkPunkt& p)
{
    const double xyz[3] = {p.x, p.y, p.z};
    return WriteGeoDoubles(sink, xyz, 3);
}

} // namespace

bool CVkPunkt::ReadFromStream(std::FILE* stream) { return ReadRecord(stream, *this); }
bool CVkPunkt::ReadFromFile(CBinaryReader& file) { return ReadRecord(file, *this); }
bool CVkPunkt::WriteToStream(std::FILE* stream) const { return WriteRecord(stream, *this); }
void CVkPunkt::WriteToFile(CBinaryWriter& file) const { WriteRecord(file, *this); }

void ShellSortPoints(std::span<CVkPunkt> points, std::uint8_t key)
{
    // Key 0 selects x, key 1 selects y and every other value z. The remaining coordinates take no
    // part, and a Shell sort does not promise to keep points that tie in their former order.
    auto coordinate = [key](const CVkPunkt& p) { return key == 0 ? p.x : key == 1 ? p.y : p.z; };
    ShellSort(points, true, [&](const CVkPunkt& a, const CVkPunkt& b) { return coordinate(a) > coordinate(b); });
}
