/*
 * Keeps a polygon as a flat list of local coordinates and answers outline, line, area, centroid
 * and containment queries from it. The Set overloads bring their input into that form and end in
 * Assign, which stores plane and vertices and runs Validate. Only Validate sets m_valid to 1, and
 * the outline, line and containment queries check it through IsEmpty first. Edges run from vertex
 * i to i + 1, where GetLocalVertex wraps past the end to vertex 0 and so closes the outline.
 */
#include "CVkVieleck.h"
#include "NumericHelpers.h"

#include <cmath>
#include <utility>

namespace {

// Quadrant of a vertex around the point (x, y), counted counter-clockwise.
int Quadrant(double vx, double vy, double x, double y)
{
    // Ties go to the left and lower side, so a vertex always has one quadrant: 0 lower left, 1
    // lower right, 2 upper right, 3 upper left.
    if (vx <= x)
        return vy <= y ? 0 : 3;
    return vy <= y ? 1 : 2;
}
}

CVkVieleck::CVkVieleck() : CVkFlaeche(VkTypeVieleck) {}

CVkVieleck::CVkVieleck(int typeId) : CVkFlaeche(typeId) {}

CVkVieleck::CVkVieleck(const CVkEbene& plane, const double* x, const double* y, int n) : CVkFlaeche(VkTypeVieleck)
{
    Set(plane, x, y, n);
}

CVkVieleck::CVkVieleck(const CVkEbene& plane, const CVkPunkt* points, int n) : CVkFlaeche(VkTypeVieleck)
{
    Set(plane, points, n);
}

CVkVieleck::CVkVieleck(const CVkEbene& plane, const std::vector<CVkPunkt>& points) : CVkFlaeche(VkTypeVieleck)
{
    Set(plane, points);
}

// The copy gets the plain polygon's type id even when other is of a derived type.
CVkVieleck::CVkVieleck(const CVkVieleck& other) : CVkFlaeche(VkTypeVieleck) { Set(other); }

CVkVieleck::~CVkVieleck() = default;

CVkVieleck& CVkVieleck::operator=(const CVkVieleck& other)
{
    Set(other);
    return *this;
}

void CVkVieleck::Set(const CVkEbene& plane, const double* x, const double* y, int n)
{
    std::vector<double> coordinates;
    for (int i = 0; i < n; ++i) {
        coordinates.push_back(x[i]);
        coordinates.push_back(y[i]);
    }
    Assign(plane, std::move(coordinates));
}

void CVkVieleck::Set(const CVkEbene& plane, const CVkPunkt* points, int n)
{
    std::vector<double> coordinates;
    for (int i = 0; i < n; ++i) {
        CVkPunkt local = points[i];
        plane.GlobalToLocal(local);
        coordinates.push_back(local.x);
        coordinates.push_back(local.y);
    }
    Assign(plane, std::move(coordinates));
}

void CVkVieleck::Set(const CVkEbene& plane, const std::vector<CVkPunkt>& points)
{
    Set(plane, points.data(), static_cast<int>(points.size()));
}

// Assign takes the coordinates by value, so setting a polygon from itself works on a copy.
void CVkVieleck::Set(const CVkVieleck& other) { Assign(other, other.m_coordinates); }

void CVkVieleck::Assign(const CVkEbene& plane, std::vector<double> coordinates)
{
    // The plane must be in place before Validate, which asks whether it is degenerate.
    CVkEbene::Set(plane);
    m_coordinates = std::move(coordinates);
    Validate();
}

int CVkVieleck::GetVertexCount() const { return static_cast<int>(m_coordinates.size() / 2); }

CVkPunkt CVkVieleck::GetLocalVertex(int i) const
{
    // A polygon without vertices (never shaped) answers the local origin.
    if (m_coordinates.empty() || i < 0)
        return CVkPunkt(0.0, 0.0, 0.0);
    if (i >= GetVertexCount())
        i = 0;
    return CVkPunkt(m_coordinates[2 * i], m_coordinates[2 * i + 1], 0.0);
}

CVkPunkt CVkVieleck::GetVertex(int i) const
{
    CVkPunkt vertex = GetLocalVertex(i);
    LocalToGlobal(vertex);
    return vertex;
}

double CVkVieleck::GetArea() const
{
    const int n = GetVertexCount();
    double sum = 0.0;
    // Shoelace sum: corners (0, 0), (2, 0), (2, 3), (0, 3) give 0 + 6 + 6 + 0, and half of that is
    // the area 6. Clockwise order gives -6.
    for (int i = 0; i < n; ++i) {
        const CVkPunkt a = GetLocalVertex(i);
        const CVkPunkt b = GetLocalVertex(i + 1);
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5 * sum;
}

void CVkVieleck::Validate()
{
    // Starting as invalid lets the early returns below leave the polygon empty.
    m_valid = 0;
    int n = GetVertexCount();
    if (IsDegenerate() || n < 3)
        return;

    // The index stays put after a removal, so a run of equal vertices shrinks to one. The last
    // vertex is compared with vertex 0, which drops an explicitly repeated closing point. Removed
    // vertices stay removed even if a later check fails.
    for (int i = 0; i < n;) {
        if (GetLocalVertex(i) == GetLocalVertex(i + 1)) {
            m_coordinates.erase(m_coordinates.begin() + 2 * i, m_coordinates.begin() + 2 * i + 2);
            if (--n < 3)
                return;
        } else {
            ++i;
        }
    }

    // Compares each pair of edges once; edge j = n is the closing edge back to vertex 0.
    for (int i = 1; i < n; ++i) {
        const CVkGerade a(GetLocalVertex(i - 1), GetLocalVertex(i));
        for (int j = i + 1; j <= n; ++j) {
            const CVkGerade b(GetLocalVertex(j - 1), GetLocalVertex(j));
            CVkGerade cover;
            // A cover shorter than both edges together means they share a stretch: 0 to 4 and back
            // to 1 covers 4 of 7. Edges that merely continue each other, 0 to 2 and 2 to 5, cover
            // the full 5 and are allowed.
            if (a.Unite(b, &cover) && cover.GetLength() - a.GetLength() - b.GetLength() < -VkTolerance)
                return; // the edges overlap
            // The first and the last edge share vertex 0.
            const bool adjacent = j == i + 1 || (i == 1 && j == n);
            // Neighbouring edges always meet at their common vertex, so only the others are tested
            // for a crossing.
            CVkPunkt crossing;
            double t = 0.0;
            if (!adjacent && a.Intersect(b, crossing) && a.GetParameter(crossing, &t, 1) &&
                b.GetParameter(crossing, &t, 1))
                return;
        }
    }

    const double area = GetArea();
    if (std::fabs(area) <= VkTolerance)
        return;
    // Swapping x, y pairs from both ends reverses the order; with an odd count the middle vertex
    // stays. The former last vertex becomes vertex 0.
    if (area < 0.0) {
        for (int k = 0; k < n / 2; ++k) {
            std::swap(m_coordinates[2 * k], m_coordinates[2 * (n - 1 - k)]);
            std::swap(m_coordinates[2 * k + 1], m_coordinates[2 * (n - 1 - k) + 1]);
        }
    }
    m_valid = 1;
}

int CVkVieleck::IsEmpty() const { return m_valid == 0; }

int CVkVieleck::IsOnOutline(const CVkPunkt& p, double* position, int) const
{
    double a = 0.0;
    double b = 0.0;
    if (IsEmpty() || !GetParameters(p, &a, &b))
        return 0;
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        double t = 0.0;
        // The first matching edge wins, so position is the parameter on that edge, not along the
        // whole outline. A corner other than vertex 0 is reported on the edge that ends there.
        if (CVkGerade(GetVertex(i), GetVertex(i + 1)).GetParameter(p, &t, 1)) {
            if (position)
                *position = t;
            return 1;
        }
    }
    return 0;
}

int CVkVieleck::IntersectLine(const CVkGerade& line, std::vector<CVkPunkt>& points) const
{
    if (IsEmpty() || line.IsDegenerate())
        return 0;
    points.clear();
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        const CVkGerade edge(GetVertex(i), GetVertex(i + 1));
        CVkPunkt crossing;
        double t = 0.0;
        // The crossing is limited to the edge here, not to the ends of line.
        if (edge.Intersect(line, crossing) && edge.GetParameter(crossing, &t, 1))
            points.push_back(crossing);
    }
    // A line through a corner meets both edges there, so equal points are reduced to the first
    // one.
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size();) {
            if (points[j] == points[i])
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
    }
    return static_cast<int>(points.size());
}

int CVkVieleck::Contains(const CVkPunkt& p) const
{
    CVkPunkt local;
    if (!GetLocalPointInPlane(p, local))
        return 0;
    // This call is virtual, so a derived class that overrides ContainsLocal changes this answer
    // too.
    return ContainsLocal(local.x, local.y);
}

CVkPunkt CVkVieleck::GetCentre() const
{
    const double area = GetArea();
    if (std::fabs(area) <= VkTolerance)
        return CVkPunkt(0.0, 0.0, 0.0);
    const int n = GetVertexCount();
    double sx = 0.0;
    double sy = 0.0;
    // The edge terms of the area weight the vertex sums. For the 2 by 3 rectangle at the origin sx
    // is 36 and sy is 54; divided by 6 and by the area 6 they give (1, 1.5).
    for (int i = 0; i < n; ++i) {
        const CVkPunkt a = GetLocalVertex(i);
        const CVkPunkt b = GetLocalVertex(i + 1);
        const double c = a.x * b.y - b.x * a.y;
        sx += c * (a.x + b.x);
        sy += c * (a.y + b.y);
    }
    CVkPunkt centre(sx / 6.0 / area, sy / 6.0 / area, 0.0);
    LocalToGlobal(centre);
    return centre;
}

int CVkVieleck::ContainsLocal(double x, double y) const
{
    if (IsEmpty())
        return 0;
    const int n = GetVertexCount();
    const CVkPunkt p(x, y, 0.0);
    // The outline is settled first, because the quadrant count below is meant for points off it.
    for (int i = 0; i < n; ++i) {
        double t = 0.0;
        if (CVkGerade(GetLocalVertex(i), GetLocalVertex(i + 1)).GetParameter(p, &t, 1))
            return 1;
    }

    // w counts quarter turns around the point, so a full turn is 4 or -4. For (1, 1) in the
    // triangle (0, 0), (4, 0), (0, 4) the steps are 1, 1 and 2, giving 4; for (3, 3) they are 1, 1
    // and -2, giving 0.
    int w = 0;
    CVkPunkt previous = GetLocalVertex(n - 1);
    int previousQuadrant = Quadrant(previous.x, previous.y, x, y);
    for (int i = 0; i < n; ++i) {
        const CVkPunkt vertex = GetLocalVertex(i);
        const int quadrant = Quadrant(vertex.x, vertex.y, x, y);
        // The extra + 4 makes the remainder non-negative: from quadrant 3 to 0 the difference -3
        // becomes 1, a step forward.
        switch (((quadrant - previousQuadrant) % 4 + 4) % 4) {
        case 1:
            ++w;
            break;
        case 3:
            --w;
            break;
        case 2: {
            // The edge jumps to the opposite quadrant: which side of the point it passes.
            if (std::fabs(vertex.y - previous.y) <= VkTolerance)
                return 0;
            // xc is where the edge crosses the point's height. Passing left of the point upwards,
            // or right of it downwards, is a clockwise half turn and counts -2.
            const double xc = (vertex.x - previous.x) * (y - previous.y) / (vertex.y - previous.y) + previous.x;
            if (x == xc)
                return 1;
            w += ((x > xc) == (vertex.y > previous.y)) ? -2 : 2;
            break;
        }
        default:
            break;
        }
        previous = vertex;
        previousQuadrant = quadrant;
    }
    return w % 4 == 0 && w != 0 ? 1 : 0;
}

namespace {

// The plane's record, the same for a stream and for the file; the kept vertices are then
// checked against the new plane.
template <class Source>
bool ReadRecord(Source& source, CVkVieleck& polygon)
{
    if (!ReadGeoPart<CVkEbene>(source, polygon))
        return false;
    // The new plane can make a polygon valid or invalid although its vertices were not read.
    polygon.Validate();
    return true;
}

} // namespace

bool CVkVieleck::ReadFromStream(std::FILE* stream) { return ReadRecord(stream, *this); }
bool CVkVieleck::ReadFromFile(CBinaryReader& file) { return ReadRecord(file, *this); }
