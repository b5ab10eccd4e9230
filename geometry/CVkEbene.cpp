#include "CVkEbene.h"
#include "NumericHelpers.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}

CVkEbene::CVkEbene(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2) : CVkGeoObjekt(VkTypeEbene)
{
    Set(p0, p1, p2);
}

CVkEbene::CVkEbene(const CVkVektor& origin, const CVkVektor& u, const CVkVektor& v) : CVkGeoObjekt(VkTypeEbene)
{
    Set(origin, u, v);
}

CVkEbene::CVkEbene(const CVkEbene& plane) : CVkGeoObjekt(VkTypeEbene) { Set(plane); }

CVkEbene::CVkEbene(int axis, const CVkPunkt& p) : CVkGeoObjekt(VkTypeEbene) { SetAxisPlane(axis, p); }

void CVkEbene::Set(const CVkPunkt& p0, const CVkPunkt& p1, const CVkPunkt& p2)
{
    Set(CVkVektor(p0), CVkVektor(p1 - p0), CVkVektor(p2 - p0));
}

void CVkEbene::Set(const CVkVektor& origin, const CVkVektor& u, const CVkVektor& v)
{
    m_origin = origin;
    m_u = u;
    m_v = v;
    UpdateMatrices();
}

void CVkEbene::Set(const CVkEbene& plane) { Set(plane.m_origin, plane.m_u, plane.m_v); }

CVkEbene& CVkEbene::operator=(const CVkEbene& plane)
{
    Set(plane);
    return *this;
}

void CVkEbene::SetAxisPlane(int axis, const CVkPunkt& p)
{
    if (axis == 0)
        Set(CVkVektor(p), CVkVektor(1.0, 0.0, 0.0), CVkVektor(0.0, 1.0, 0.0));
    else if (axis == 1)
        Set(CVkVektor(p), CVkVektor(0.0, 0.0, 1.0), CVkVektor(1.0, 0.0, 0.0));
    else
        Set(CVkVektor(p), CVkVektor(0.0, 1.0, 0.0), CVkVektor(0.0, 0.0, 1.0));
}

void CVkEbene::UpdateMatrices()
{
    m_localToGlobal.SetIdentity();
    m_globalToLocal.SetIdentity();
    // A degenerate plane has no frame; its transformations refuse to work.
    if (IsDegenerate())
        return;
    const CVkVektor z = m_u.Cross(m_v);
    const CVkVektor axes[3] = {m_u, z.Cross(m_u), z};
    for (int j = 0; j < 3; ++j) {
        const double length = axes[j].GetLength();
        m_localToGlobal.m[0][j] = axes[j].x / length;
        m_localToGlobal.m[1][j] = axes[j].y / length;
        m_localToGlobal.m[2][j] = axes[j].z / length;
    }
    m_localToGlobal.m[0][3] = m_origin.x;
    m_localToGlobal.m[1][3] = m_origin.y;
    m_localToGlobal.m[2][3] = m_origin.z;
    m_localToGlobal.Invert(m_globalToLocal);
}

bool CVkEbene::IsDegenerate() const { return m_u.IsNull() || m_v.IsNull() || m_u.IsParallel(m_v, nullptr); }

int CVkEbene::LocalToGlobal(const CVkPunkt& local, CVkPunkt& global) const
{
    if (IsDegenerate())
        return 0;
    global = m_localToGlobal.Transform(local);
    return 1;
}

int CVkEbene::GlobalToLocal(const CVkPunkt& global, CVkPunkt& local) const
{
    if (IsDegenerate())
        return 0;
    local = m_globalToLocal.Transform(global);
    return 1;
}

int CVkEbene::LocalToGlobal(CVkPunkt& p) const { return LocalToGlobal(CVkPunkt(p), p); }

int CVkEbene::GlobalToLocal(CVkPunkt& p) const { return GlobalToLocal(CVkPunkt(p), p); }

CVkPunkt CVkEbene::PointAt(double a, double b) const
{
    return m_origin + m_u.GetScaledPoint(a) + m_v.GetScaledPoint(b);
}

int CVkEbene::GetParameters(const CVkPunkt& p, double* a, double* b) const
{
    if (IsDegenerate())
        return 0;
    const CVkGerade alongU(m_origin, m_u);
    const CVkGerade alongV(CVkVektor(p), m_v * -1.0);
    CVkPunkt crossing;
    if (!alongU.Intersect(alongV, crossing))
        return 0;
    double ta = 0.0;
    double tb = 0.0;
    if (!alongU.IntersectParameter(alongV, &ta) || !alongV.IntersectParameter(alongU, &tb))
        return 0;
    *a = ta;
    *b = tb;
    return 1;
}

int CVkEbene::GetDistance(const CVkPunkt& p, double* d) const
{
    CVkPunkt local;
    if (!GlobalToLocal(p, local))
        return 0;
    *d = local.z;
    return 1;
}

int CVkEbene::IntersectLine(const CVkGerade& line, CVkPunkt& out) const
{
    if (IsDegenerate() || line.IsDegenerate())
        return 0;
    const CVkVektor minusU = m_u * -1.0;
    const CVkVektor minusV = m_v * -1.0;
    const double d = CVkPunkt::Determinant(line.direction, minusU, minusV);
    if (std::fabs(d) <= VkTolerance)
        return 0;
    const double t = CVkPunkt::Determinant(m_origin - line.base, minusU, minusV) / d;
    out = line.PointAt(t);
    return 1;
}

int CVkEbene::ProjectLine(const CVkGerade& line, CVkGerade& out) const
{
    if (line.IsDegenerate())
        return 0;
    CVkPunkt start = line.PointAt(0.0);
    CVkPunkt end = line.PointAt(1.0);
    if (!GlobalToLocal(start) || !GlobalToLocal(end))
        return 0;
    start.z = 0.0;
    end.z = 0.0;
    if (!LocalToGlobal(start) || !LocalToGlobal(end))
        return 0;
    const CVkGerade projected(start, end);
    if (projected.IsDegenerate())
        return 0;
    out = projected;
    return 1;
}

int CVkEbene::GetPerpendicular(const CVkPunkt& p, CVkGerade& out) const
{
    if (IsDegenerate())
        return 0;
    CVkPunkt foot;
    if (!IntersectLine(CVkGerade(CVkVektor(p), GetNormal()), foot))
        return 0;
    out.Set(p, foot);
    return 1;
}

int CVkEbene::GetNormalLine(double a, double b, CVkGerade& out) const
{
    if (IsDegenerate())
        return 0;
    out.SetBaseDirection(PointAt(a, b), GetNormal());
    return 1;
}

int CVkEbene::GetLineDistance(const CVkGerade& line, double* d) const
{
    if (IsDegenerate() || line.IsDegenerate())
        return 0;
    CVkPunkt crossing;
    if (IntersectLine(line, crossing)) {
        *d = 0.0;
        return 1;
    }
    return GetDistance(line.base, d);
}

int CVkEbene::GetLineAngle(const CVkGerade& line, double* angle) const
{
    if (IsDegenerate() || line.IsDegenerate())
        return 0;
    CVkPunkt crossing;
    if (!IntersectLine(line, crossing)) {
        *angle = 0.0;
        return 1;
    }
    double h = 0.0;
    GetDistance(crossing + line.direction, &h);
    *angle = std::asin(std::fmin(std::fabs(h) / line.GetLength(), 1.0));
    return 1;
}

int CVkEbene::GetPlaneAngle(const CVkEbene& other, double* angle) const
{
    if (IsDegenerate() || other.IsDegenerate())
        return 0;
    double phi = 0.0;
    if (!GetNormal().AngleBetween(other.GetNormal(), &phi)) {
        *angle = 0.0;
        return 1;
    }
    if (std::fabs(phi) - 0.5 * kPi >= VkTolerance)
        *angle = phi > 0.0 ? phi - 0.5 * kPi : phi + 0.5 * kPi;
    else
        *angle = phi > 0.0 ? phi + 0.5 * kPi : phi - 0.5 * kPi;
    return 1;
}

int CVkEbene::IntersectPlane(const CVkEbene& other, CVkGerade& out) const
{
    if (IsDegenerate() || other.IsDegenerate())
        return 0;
    const CVkPunkt p1 = m_origin + other.m_u;
    const CVkPunkt p2 = m_origin + other.m_v;
    double a = 0.0;
    double b = 0.0;
    if (GetParameters(p1, &a, &b) && GetParameters(p2, &a, &b))
        return 0;
    const CVkGerade line(p1, p2);
    CVkPunkt crossing;
    if (IntersectLine(line, crossing)) {
        out.Set(m_origin, crossing);
        return 1;
    }
    return ProjectLine(line, out);
}

void CVkEbene::ProjectAndMergeLines(std::vector<CVkGerade>& lines) const
{
    if (IsDegenerate())
        return;
    for (CVkGerade& line : lines) {
        CVkGerade projected;
        if (ProjectLine(line, projected))
            line = projected;
    }
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size();) {
            CVkGerade united;
            if (lines[i].Unite(lines[j], &united) &&
                united.GetLength() - (lines[i].GetLength() + lines[j].GetLength()) <= VkTolerance) {
                lines[i] = united;
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
                j = i + 1;
            } else {
                ++j;
            }
        }
    }
}

void CVkEbene::Transform(const CVkMatrix& matrix)
{
    const CVkPunkt p0 = matrix.Transform(m_origin);
    const CVkPunkt p1 = matrix.Transform(m_origin + m_u);
    const CVkPunkt p2 = matrix.Transform(m_origin + m_v);
    CVkEbene::Set(p0, p1, p2);
}

void CVkEbene::Translate(double tx, double ty, double tz)
{
    CVkMatrix matrix;
    matrix.Translate(tx, ty, tz);
    Transform(matrix);
}

void CVkEbene::Translate(const CVkPunkt& t) { Translate(t.x, t.y, t.z); }

void CVkEbene::Scale(double sx, double sy, double sz)
{
    CVkMatrix matrix;
    matrix.Scale(sx, sy, sz);
    Transform(matrix);
}

void CVkEbene::Rotate(double ax, double ay, double az)
{
    CVkMatrix matrix;
    matrix.Rotate(ax, ay, az);
    Transform(matrix);
}

namespace {

// The record origin, u, v, the same for a stream and for the file.
template <class Source>
bool ReadRecord(Source& source, CVkEbene& plane)
{
    CVkVektor origin;
    CVkVektor u;
    CVkVektor v;
    if (!ReadGeoPart(source, origin) || !ReadGeoPart(source, u) || !ReadGeoPart(source, v))
        return false;
    plane.CVkEbene::Set(origin, u, v);
    return true;
}

template <class Sink>
bool WriteRecord(Sink& sink, const CVkEbene& plane)
{
    return WriteGeoPart(sink, plane.GetOrigin()) && WriteGeoPart(sink, plane.GetU()) &&
           WriteGeoPart(sink, plane.GetV());
}

} // namespace

bool CVkEbene::ReadFromStream(std::FILE* stream) { return ReadRecord(stream, *this); }
bool CVkEbene::ReadFromFile(CBinaryReader& file) { return ReadRecord(file, *this); }
bool CVkEbene::WriteToStream(std::FILE* stream) const { return WriteRecord(stream, *this); }
void CVkEbene::WriteToFile(CBinaryWriter& file) const { WriteRecord(file, *this); }

double NormalizeAngle(double a)
{
    double angle = 0.0;
    CVkVektor(std::cos(a), std::sin(a), 0.0).GetAngleInPlane(&angle, VkPlaneXY);
    return angle;
}

int IsReadableTextAngle(double a)
{
    return a >= -1.0471975511965976 && (a <= 2.0943951023931953 || a >= 5.235987755982989);
}

double ReadableTextAngle(double a) { return NormalizeAngle(IsReadableTextAngle(a) ? a : a + kPi); }

int AngleQuadrant(double a)
{
    const double b = NormalizeAngle(a);
    if (b < 0.5 * kPi)
        return 0;
    if (b < kPi)
        return 1;
    if (b < 1.5 * kPi)
        return 2;
    return 3;
}
