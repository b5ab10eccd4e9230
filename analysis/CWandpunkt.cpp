#include "CWandpunkt.h"

#include <cmath>

namespace {

bool Near(double a, double b) { return std::abs(a - b) <= 1e-6; }

} // namespace

CWandpunkt::CWandpunkt(int number_, double y_, double z_)
{
    Init();
    number = number_;
    y = y_;
    z = z_;
}

void CWandpunkt::Init()
{
    number = 0;
    y = 0.0;
    z = 0.0;
    part = -1;
    graphic = -1;
}

void CWandpunkt::Copy(const CWandpunkt& other)
{
    number = other.number;
    y = other.y;
    z = other.z;
    part = other.part;
    graphic = other.graphic;
}

bool CWandpunkt::operator==(const CWandpunkt& other) const
{
    return number == other.number && Near(y, other.y) && Near(z, other.z);
}

bool CWandpunkt::Load(CBinaryReader& reader, int /*version*/)
{
    std::int32_t n = 0;
    double yy = 0.0, zz = 0.0;
    if (!reader.Read(n) || !reader.Read(yy) || !reader.Read(zz))
        return false;
    number = n;
    y = yy;
    z = zz;
    return true;
}

void CWandpunkt::Save(CBinaryWriter& writer) const
{
    writer.Write(std::int32_t{number});
    writer.Write(y);
    writer.Write(z);
}

void CWandachse::Init()
{
    start = 0;
    end = 0;
    t = 0.0;
    element = -1;
    graphic = -1;
}

void CWandachse::Copy(const CWandachse& other)
{
    start = other.start;
    end = other.end;
    t = other.t;
    element = other.element;
    graphic = other.graphic;
}

bool CWandachse::operator==(const CWandachse& other) const
{
    return start == other.start && end == other.end && Near(t, other.t);
}

bool CWandachse::Load(CBinaryReader& reader, int /*version*/)
{
    std::int32_t s = 0, e = 0;
    double tt = 0.0;
    if (!reader.Read(s) || !reader.Read(e) || !reader.Read(tt))
        return false;
    start = s;
    end = e;
    t = tt;
    return true;
}

void CWandachse::Save(CBinaryWriter& writer) const
{
    writer.Write(std::int32_t{start});
    writer.Write(std::int32_t{end});
    writer.Write(t);
}

void CWandoeffnung::Init()
{
    axis = 0;
    ti = 0.0;
    a = 0.0;
    b = 0.0;
    h = 0.0;
    BrH = 0.0;
    graphic = -1;
}

void CWandoeffnung::Copy(const CWandoeffnung& other)
{
    axis = other.axis;
    ti = other.ti;
    a = other.a;
    b = other.b;
    h = other.h;
    BrH = other.BrH;
    graphic = other.graphic;
}

bool CWandoeffnung::operator==(const CWandoeffnung& other) const
{
    return axis == other.axis && Near(ti, other.ti) && Near(a, other.a) && Near(b, other.b) && Near(h, other.h)
           && Near(BrH, other.BrH);
}

bool CWandoeffnung::Load(CBinaryReader& reader, int /*version*/)
{
    std::int32_t ax = 0;
    double v[5] = {};
    if (!reader.Read(ax))
        return false;
    for (double& value : v) {
        if (!reader.Read(value))
            return false;
    }
    axis = ax;
    ti = v[0];
    a = v[1];
    b = v[2];
    h = v[3];
    BrH = v[4];
    return true;
}

void CWandoeffnung::Save(CBinaryWriter& writer) const
{
    writer.Write(std::int32_t{axis});
    for (double value : {ti, a, b, h, BrH})
        writer.Write(value);
}
