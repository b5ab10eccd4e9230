/*
 * Compares the input rows of a cross-section and moves them to and from binary records. Each Load
 * reads in the order its Save writes, without tags or lengths, so both must change together.
 * Values go into locals first and reach the row only after the last read succeeds, so a failed
 * Load leaves the row as it was.
 */
#include "CWandpunkt.h"

#include "geometry/NumericHelpers.h"

#include <cmath>

namespace {

// The bound itself counts as equal. NaN equals nothing, not even itself. Closeness does not chain:
// a near b and b near c need not make a near c.
bool Near(double a, double b) { return std::abs(a - b) <= VkTolerance; }

} // namespace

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
    // The explicit type fixes the field at 4 bytes, which with two doubles makes 20.
    writer.Write(std::int32_t{number});
    writer.Write(y);
    writer.Write(z);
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

bool CWandoeffnung::operator==(const CWandoeffnung& other) const
{
    return axis == other.axis && Near(ti, other.ti) && Near(a, other.a) && Near(b, other.b) && Near(h, other.h)
           && Near(BrH, other.BrH);
}

bool CWandoeffnung::Load(CBinaryReader& reader, int /*version*/)
{
    std::int32_t ax = 0;
    // Holds ti, a, b, h, BrH in file order.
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
    // This order must match v[0] to v[4] in Load; 4 + 5 x 8 gives the 44 bytes.
    for (double value : {ti, a, b, h, BrH})
        writer.Write(value);
}
