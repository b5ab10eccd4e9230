#pragma once
// Plane given by an origin and two directions u and v, with its orthonormal local frame
// (x along u, z along u x v, y = z x x on the side of v) and the two matrices between local and
// global coordinates. In-plane angles run from local x toward local y. File record: origin, u,
// v (72 bytes); the matrices are rebuilt after reading.

#include "CVkGerade.h"
#include "CVkMatrix.h"

#include <vector>

class CVkEbene : public CVkGeoObjekt
{
public:
    // Null origin and directions (a degenerate plane), identity matrices.
    constexpr CVkEbene() : CVkGeoObjekt(VkTypeEbene) {}
    // origin = p0, u = p1 - p0, v = p2 - p0.
    CVkEbene(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2);
    CVkEbene(const CVkVektor& origin, const CVkVektor& u, const CVkVektor& v);
    CVkEbene(const CVkEbene& plane);
    // Axis code 0: u = x, v = y; 1: u = z, v = x; any other: u = y, v = z; through p.
    CVkEbene(int axis, const CVkPunkt& p);
    constexpr ~CVkEbene() override {}

    void Set(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2);
    void Set(const CVkVektor& origin, const CVkVektor& u, const CVkVektor& v);
    void Set(const CVkEbene& plane);
    CVkEbene& operator=(const CVkEbene& plane);
    void SetAxisPlane(int axis, const CVkPunkt& p);
    void UpdateMatrices();

    const CVkVektor& GetOrigin() const { return m_origin; }
    const CVkVektor& GetU() const { return m_u; }
    const CVkVektor& GetV() const { return m_v; }
    CVkVektor GetNormal() const { return m_u.Cross(m_v); }
    const CVkMatrix& GetLocalToGlobal() const { return m_localToGlobal; }
    const CVkMatrix& GetGlobalToLocal() const { return m_globalToLocal; }

    // u or v null, or v parallel to u.
    bool IsDegenerate() const;

    // 0 for a degenerate plane (out unchanged).
    int LocalToGlobal(const CVkPunkt& local, CVkPunkt& global) const;
    int GlobalToLocal(const CVkPunkt& global, CVkPunkt& local) const;
    int LocalToGlobal(CVkPunkt& p) const;
    int GlobalToLocal(CVkPunkt& p) const;

    // origin + a u + b v.
    CVkPunkt PointAt(double a, double b) const;
    // a, b with p = origin + a u + b v; 0 when p lies off the plane.
    int GetParameters(const CVkPunkt& p, double* a, double* b) const;
    // Signed distance, positive on the side of u x v.
    int GetDistance(const CVkPunkt& p, double* d) const;
    // Crossing of the infinite line; 0 when it runs parallel to the plane.
    int IntersectLine(const CVkGerade& line, CVkPunkt& out) const;
    int ProjectLine(const CVkGerade& line, CVkGerade& out) const;
    // Segment from p to its foot on the plane.
    int GetPerpendicular(const CVkPunkt& p, CVkGerade& out) const;
    // Line through PointAt(a, b) along u x v.
    int GetNormalLine(double a, double b, CVkGerade& out) const;
    int GetLineDistance(const CVkGerade& line, double* d) const;
    int GetLineAngle(const CVkGerade& line, double* angle) const;
    int GetPlaneAngle(const CVkEbene& other, double* angle) const;
    // Line through this origin along the direction both planes share; 0 for parallel planes.
    int IntersectPlane(const CVkEbene& other, CVkGerade& out) const;
    // Projects the lines into the plane and unites those that overlap or touch.
    void ProjectAndMergeLines(std::vector<CVkGerade>& lines) const;

    // The three defining points are moved (about the global origin for the elementary ones).
    void Transform(const CVkMatrix& matrix);
    void Translate(double tx, double ty, double tz);
    void Translate(const CVkPunkt& t);
    void Scale(double sx, double sy, double sz);
    void Rotate(double ax, double ay, double az);

    bool ReadFromStream(std::FILE* stream) override;
    bool ReadFromFile(CBinaryReader& file) override;
    bool WriteToStream(std::FILE* stream) const override;
    void WriteToFile(CBinaryWriter& file) const override;

protected:
    // The degenerate default plane for a derived class with its own type id.
    constexpr explicit CVkEbene(int typeId) : CVkGeoObjekt(typeId) {}

private:
    struct UnitAxesTag {};
    friend struct VkReferencePlanes;

    // Plane through the global origin whose u, v and u x v are unit axes: its frame matrix has
    // them as columns and the inverse is the transpose, so it is built as a constant.
    constexpr CVkEbene(const CVkVektor& u, const CVkVektor& v, UnitAxesTag)
        : CVkGeoObjekt(VkTypeEbene), m_u(u), m_v(v)
    {
        const CVkVektor axes[3] = {u, u.Cross(v).Cross(u), u.Cross(v)};
        for (int i = 0; i < 3; ++i) {
            const double column[3] = {axes[i].x, axes[i].y, axes[i].z};
            for (int r = 0; r < 3; ++r) {
                m_localToGlobal.m[r][i] = column[r];
                m_globalToLocal.m[i][r] = column[r];
            }
        }
    }

    CVkVektor m_origin;
    CVkVektor m_u;
    CVkVektor m_v;
    CVkMatrix m_localToGlobal;
    CVkMatrix m_globalToLocal;
};

struct VkReferencePlanes
{
    static constexpr CVkEbene AxisPlane(const CVkVektor& u, const CVkVektor& v)
    {
        return CVkEbene(u, v, CVkEbene::UnitAxesTag{});
    }
};

// Reference planes through the origin, constant from before any code runs.
inline constexpr CVkEbene VkNullPlane{};
inline constexpr CVkEbene VkPlaneXY = VkReferencePlanes::AxisPlane(CVkVektor(1.0, 0.0, 0.0), CVkVektor(0.0, 1.0, 0.0));
inline constexpr CVkEbene VkPlaneXZ = VkReferencePlanes::AxisPlane(CVkVektor(0.0, 0.0, 1.0), CVkVektor(1.0, 0.0, 0.0));
inline constexpr CVkEbene VkPlaneYZ = VkReferencePlanes::AxisPlane(CVkVektor(0.0, 1.0, 0.0), CVkVektor(0.0, 0.0, 1.0));

// Angle reduced to [0, 2pi).
double NormalizeAngle(double a);
// Nonzero when text at angle a reads upright: a >= -pi/3 and (a <= 2pi/3 or a >= 5pi/3).
int IsReadableTextAngle(double a);
// a turned by pi when not readable, then normalised.
double ReadableTextAngle(double a);
// Quadrant 0 to 3 of the normalised angle.
int AngleQuadrant(double a);
