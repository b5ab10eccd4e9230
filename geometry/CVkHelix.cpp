/*
 * Computes a circular helix in the local frame of its inherited plane and maps the points to
 * global space. The setters store the dimensions as given; GetTurns and GetLength therefore test
 * them and report 0 when the shape has no extent. GetPointAt evaluates the curve, and the end
 * points, the polyline and, through the polyline, the chords are built on it. Reading and writing
 * go through one template pair, so both kinds of source share a record layout.
 */
#include "CVkHelix.h"

#include "NumericHelpers.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

CVkHelix::CVkHelix() : CVkEbene(VkTypeHelix) {}

CVkHelix::CVkHelix(const CVkEbene& plane, double r, double p, double h) : CVkEbene(VkTypeHelix)
{
    Set(plane, r, p, h);
}

CVkHelix::CVkHelix(const CVkHelix& other) : CVkEbene(VkTypeHelix) { Set(other); }

CVkHelix::~CVkHelix() = default;

CVkHelix& CVkHelix::operator=(const CVkHelix& other) { return Set(other); }

CVkHelix& CVkHelix::Set(const CVkEbene& plane, double r, double p, double h)
{
    CVkEbene::Set(plane);
    radius = r;
    pitch = p;
    height = h;
    return *this;
}

CVkHelix& CVkHelix::Set(const CVkHelix& other) { return Set(other, other.radius, other.pitch, other.height); }

int CVkHelix::IsEmpty() const { return IsDegenerate() || radius <= VkTolerance || pitch <= VkTolerance; }

double CVkHelix::GetTurns() const { return height > VkTolerance && !IsEmpty() ? height / pitch : 0.0; }

double CVkHelix::GetLength() const
{
    if (height <= VkTolerance || IsEmpty())
        return 0.0;
    // Unrolled from its cylinder, the helix is the diagonal of a rectangle whose sides are the
    // height and the total way round the axis. Radius 1, pitch 1 and height 2 give 4pi round and 2
    // up, a length of about 12.72.
    const double around = kTwoPi * radius * height / pitch;
    return std::sqrt(height * height + around * around);
}

CVkPunkt CVkHelix::GetPointAt(double phi) const
{
    const double psi = std::fabs(phi);
    const double turns = std::floor(psi / kTwoPi);
    // Whole turns and the remaining fraction are added before scaling by the pitch: an angle of
    // 3pi is one turn plus a half, so the point lies 1.5 pitches up.
    const double rise = (turns + (psi - kTwoPi * turns) / kTwoPi) * pitch;
    CVkPunkt p(radius * std::cos(psi), radius * std::sin(psi), rise);
    LocalToGlobal(p);
    return p;
}

CVkPunkt CVkHelix::GetStartPoint() const { return GetPointAt(0.0); }

CVkPunkt CVkHelix::GetEndPoint() const { return GetPointAt(GetTurns() * kTwoPi); }

int CVkHelix::GetPolyline(std::vector<CVkPunkt>& points, int k) const
{
    const double turns = GetTurns();
    if (turns <= VkTolerance)
        return 0;
    const int whole = ClampToInt(std::trunc(turns));
    double phi = 0.0;
    int count = 0;
    if (whole > 0) {
        const int n = SegmentCount(kTwoPi, k);
        if (n != 0) {
            // The upper bound is inclusive so that the last whole turn is closed: 2 turns of 8
            // pieces give 17 points.
            for (int i = 0; i <= n * whole; ++i)
                points.push_back(GetPointAt(i * kTwoPi / n));
            count = n * whole + 1;
            phi = whole * kTwoPi;
        }
    }
    // The remaining part turn; its first point repeats the last point of the whole turns.
    const double restAngle = kTwoPi / pitch * (height - whole * pitch);
    // A remainder within the tolerance gets no pieces of its own. With pitch 4 and height 10 there
    // are 2.5 turns, so whole is 2 and restAngle is pi.
    const int r = turns - whole > VkTolerance ? SegmentCount(restAngle, k) : 0;
    if (r != 0) {
        const double step = restAngle / r;
        int first = 0;
        // The joint is in the list only if whole turns were written. A helix of less than one turn
        // starts here at angle 0 and writes r + 1 points.
        if (count > 0) {
            phi += step;
            first = 1;
        }
        for (int i = first; i <= r; ++i) {
            points.push_back(GetPointAt(phi));
            phi += step;
            ++count;
        }
    }
    return count;
}

int CVkHelix::GetChords(std::vector<CVkGerade>& chords, int k) const
{
    std::vector<CVkPunkt> points;
    GetPolyline(points, k);
    return AppendChords(points, chords);
}

namespace {

// The record radius, pitch, height, the same for a stream and for the file.
template <class Source>
bool ReadRecord(Source& source, CVkHelix& helix)
{
    double values[3];
    // The values go through a local array so that a failed read leaves the helix unchanged.
    if (!ReadGeoDoubles(source, values, 3))
        return false;
    helix.radius = values[0];
    helix.pitch = values[1];
    helix.height = values[2];
    return true;
}

template <class Sink>
bool WriteRecord(Sink& sink, const CVkHelix& helix)
{
    const double values[3] = {helix.radius, helix.pitch, helix.height};
    return WriteGeoDoubles(sink, values, 3);
}

} // namespace

bool CVkHelix::ReadFromStream(std::FILE* stream) { return ReadRecord(stream, *this); }
bool CVkHelix::ReadFromFile(CBinaryReader& file) { return ReadRecord(file, *this); }
bool CVkHelix::WriteToStream(std::FILE* stream) const { return WriteRecord(stream, *this); }
void CVkHelix::WriteToFile(CBinaryWriter& file) const { WriteRecord(file, *this); }
