/*
 * Records figures as flat elements in one list and later answers which of them lie near a point or
 * inside a region. Adders fill the shared pen element m_current, and AppendElement stamps it with
 * a group index and stores a copy, so whatever an adder leaves in m_current passes on to the next
 * element. Groups hold index ranges into the element list, and texts lie in a list of their own
 * that elements refer to by index. BeginGroup and EndGroup must enclose the adders whose elements
 * form a group, and RemoveElements keeps the ranges in step with the list.
 */
#include "CVkAusgabe.h"

#include "CVkEbene.h"
#include "CVkEllipse.h"
#include "CVkHelix.h"
#include "CVkFlaeche.h"
#include "CVkKreisbogen.h"
#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void CVkAusgabe::Clear()
{
    m_elements.clear();
    m_groups.clear();
    // The open groups are indices into m_groups, so they must go with it; otherwise the next
    // EndGroup would write to a group that no longer exists.
    m_openGroups.clear();
    m_texts.clear();
}

void CVkAusgabe::Reserve(int elements, int texts)
{
    // The room is counted on top of what is already recorded, and a negative number counts as
    // none.
    m_elements.reserve(m_elements.size() + static_cast<std::size_t>(std::max(elements, 0)));
    m_texts.reserve(m_texts.size() + static_cast<std::size_t>(std::max(texts, 0)));
}

void CVkAusgabe::SetInputMatrix(const CVkMatrix* matrix)
{
    if (matrix != nullptr)
        m_inputMatrix = *matrix;
    else
        m_inputMatrix.SetIdentity();
}

CVkPunkt CVkAusgabe::TransformInput(const CVkPunkt& p) const
{
    CVkPunkt result = m_inputMatrix.Transform(p);
    // z is dropped only after the matrix has acted, so a matrix that turns the model decides which
    // of its directions stay visible in the plane.
    result.z = 0.0;
    return result;
}

int CVkAusgabe::BeginGroup(int kind, int id)
{
    if (m_grouping == 0)
        return -1;
    const int parent = m_openGroups.empty() ? -1 : m_openGroups.back();
    // First is the index the next element will get. Last stays -2 while the group is open; -1
    // would not do as the mark, because a group closed empty at the start of the list ends with
    // Last = -1.
    m_groups.push_back({m_newGroupsVisible == 0 ? 1 : 0, 0, kind, id, GetElementCount(), -2, parent});
    m_openGroups.push_back(GetGroupCount() - 1);
    return GetGroupCount() - 1;
}

void CVkAusgabe::EndGroup()
{
    if (m_grouping == 0 || m_openGroups.empty())
        return;
    // A group that recorded nothing ends with Last = First - 1, which SelectGroupsInRegion and
    // RemoveElements read as an empty range. Elements of child groups lie within the range of
    // their parent too.
    m_groups[m_openGroups.back()].Last = GetElementCount() - 1;
    m_openGroups.pop_back();
}

int CVkAusgabe::GetGroup(int i, StcVkGeoGroup& group) const
{
    if (i < 0 || i >= GetGroupCount())
        return 0;
    group = m_groups[i];
    return 1;
}

int CVkAusgabe::FindChildGroup(int parent, int kind, int id) const
{
    if (parent < 0 || parent >= GetGroupCount())
        return -1;
    // A child is always appended after its parent, so the search can start behind it. Only direct
    // children match, and a parent of -1 finds nothing, so groups without a parent cannot be
    // looked up here.
    for (int i = parent + 1; i < GetGroupCount(); ++i) {
        const StcVkGeoGroup& g = m_groups[i];
        if (g.Parent == parent && g.Kind == kind && g.Id == id)
            return i;
    }
    return -1;
}

void CVkAusgabe::AppendElement()
{
    // Elements belong to the latest group begun, open or closed.
    m_current.Group = GetGroupCount() - 1;
    m_elements.push_back(m_current);
}

void CVkAusgabe::AddPoint(const CVkPunkt& p)
{
    m_current.Type = VkElementPoint;
    m_current.P0 = TransformInput(p);
    m_current.P1 = m_current.P0;
    AppendElement();
}

void CVkAusgabe::AddLine(const CVkPunkt& a, const CVkPunkt& b)
{
    m_current.Type = VkElementLine;
    m_current.P0 = TransformInput(a);
    m_current.P1 = TransformInput(b);
    AppendElement();
}

void CVkAusgabe::AddSegment(const CVkGerade& line)
{
    AddLine(line.PointAt(0.0), line.PointAt(1.0));
}

void CVkAusgabe::AddInfiniteLine(const CVkGerade& line)
{
    m_current.Type = VkElementInfiniteLine;
    m_current.P0 = TransformInput(line.PointAt(0.0));
    m_current.P1 = TransformInput(line.PointAt(1.0));
    AppendElement();
}

void CVkAusgabe::AddRay(const CVkGerade& line)
{
    m_current.Type = VkElementRay;
    m_current.P0 = TransformInput(line.PointAt(0.0));
    m_current.P1 = TransformInput(line.PointAt(1.0));
    AppendElement();
}

void CVkAusgabe::AddRectangle(const CVkPunkt& a, const CVkPunkt& b)
{
    // The sides run parallel to x and y before the input matrix acts, so under a turning matrix
    // the rectangle is recorded turned. It becomes four separate pieces, each of which can be hit
    // on its own.
    const CVkPunkt pieces[4][2] = {{a, CVkPunkt(b.x, a.y, a.z)},
                                   {CVkPunkt(b.x, a.y, b.z), b},
                                   {CVkPunkt(a.x, b.y, b.z), b},
                                   {CVkPunkt(a.x, b.y, a.z), a}};
    m_current.Type = VkElementPolylinePiece;
    for (const auto& piece : pieces) {
        m_current.P0 = TransformInput(piece[0]);
        m_current.P1 = TransformInput(piece[1]);
        AppendElement();
    }
}

void CVkAusgabe::AppendPolyline(const std::vector<CVkPunkt>& points)
{
    m_current.Type = VkElementPolylinePiece;
    // Writing the test as i + 1 < size keeps it right for an empty list, where size - 1 would wrap
    // around. Four points give three pieces; a single point gives none.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        m_current.P0 = TransformInput(points[i]);
        m_current.P1 = TransformInput(points[i + 1]);
        AppendElement();
    }
}

void CVkAusgabe::AddArc(const CVkPunkt& centre, const CVkPunkt& start, const CVkPunkt& end)
{
    m_current.Type = VkElementArc;
    m_current.P0 = TransformInput(centre);
    m_current.P1 = TransformInput(start);
    m_current.P2 = TransformInput(end);
    AppendElement();
}

void CVkAusgabe::AddCircle(const CVkPunkt& centre, double radius)
{
    m_current.Type = VkElementArc;
    m_current.P0 = TransformInput(centre);
    // The radius is laid off after the transform, so the input matrix moves the centre but leaves
    // the radius as given. Start and end are the same point.
    m_current.P1 = m_current.P0 + CVkPunkt(radius, 0.0, 0.0);
    m_current.P2 = m_current.P1;
    AppendElement();
}

void CVkAusgabe::AppendText(int type, const CVkPunkt& position, double height, double angle, int alignment,
                            std::string_view text)
{
    // An empty text leaves before anything is stored, so neither the text list nor the element
    // list grows.
    if (text.empty())
        return;
    m_texts.emplace_back(text);
    m_current.Type = type;
    m_current.P0 = TransformInput(position);
    // For texts P1 is no point: x holds the angle and y the height, and neither passes the input
    // matrix.
    m_current.P1 = CVkPunkt(angle, height, 0.0);
    m_current.Alignment = alignment;
    m_current.TextIndex = static_cast<int>(m_texts.size()) - 1;
    AppendElement();
    // The index is taken back so that lines and points recorded next do not refer to this text.
    m_current.TextIndex = -1;
}

void CVkAusgabe::AddText(const CVkPunkt& position, double height, double angle, int alignment, std::string_view text)
{
    AppendText(VkElementText, position, height, angle, alignment, text);
}

void CVkAusgabe::AddSymbolText(const CVkPunkt& position, double height, double angle, int alignment,
                               std::string_view text)
{
    m_current.Subtype = 0;
    AppendText(VkElementSymbolText, position, height, angle, alignment, text);
}

void CVkAusgabe::AddFramedText(int frameStyle, const CVkPunkt& position, double height, double angle, int alignment,
                               std::string_view text)
{
    const int saved = m_current.PenStyle;
    // The element has no field of its own for the frame, so its style travels in PenStyle and the
    // caller's pen style is put back afterwards.
    m_current.PenStyle = frameStyle;
    AppendText(VkElementFramedText, position, height, angle, alignment, text);
    m_current.PenStyle = saved;
}

void CVkAusgabe::AddSymbol(const CVkPunkt& from, const CVkPunkt& to, std::uint8_t subtype, int textIndex)
{
    m_current.Type = VkElementSymbol;
    m_current.P0 = TransformInput(from);
    m_current.P1 = TransformInput(to);
    m_current.Subtype = subtype;
    m_current.TextIndex = textIndex;
    AppendElement();
    m_current.TextIndex = -1;
}

void CVkAusgabe::AddSymbolAt(int penStyle, const CVkPunkt& p, double parameter)
{
    const int saved = m_current.PenStyle;
    m_current.PenStyle = penStyle;
    m_current.Type = VkElementSymbol;
    m_current.Subtype = VkSymbolArrowhead;
    m_current.P0 = TransformInput(p);
    m_current.Parameter = parameter;
    AppendElement();
    m_current.PenStyle = saved;
}

void CVkAusgabe::AddStraightWall(int penStyle, std::span<const CVkPunkt> points, const CVkPunkt& base,
                                 const CVkVektor& direction, int subtype)
{
    const CVkGerade line{CVkVektor(base), direction};
    if (points.empty() || line.IsDegenerate())
        return;
    // The range of the points along the wall's line is gathered in multiples of the direction
    // vector. With base (0, 0), direction (2, 0) and points at x = 0 and x = 4, it runs from 0 to
    // 2.
    double smallest = 1e12;
    double largest = -1e12;
    for (const CVkPunkt& p : points) {
        double t = 0.0;
        if (line.FootOfPerpendicular(p, &t)) {
            smallest = std::min(smallest, t);
            largest = std::max(largest, t);
        }
    }
    const int saved = m_current.PenStyle;
    m_current.PenStyle = penStyle;
    m_current.Type = VkElementStraightWall;
    m_current.P0 = base;
    m_current.P1 = direction;
    // P2 packs three numbers that GetWallSegment unpacks again: thickness, smallest and largest
    // parameter. The thickness is asked for at recording time, so an override of GetWallThickness
    // takes effect here and not when the wall is picked.
    m_current.P2 = CVkPunkt(GetWallThickness(penStyle), smallest, largest);
    m_current.Points.assign(points.begin(), points.end());
    m_current.Subtype = subtype;
    AppendElement();
    // The pen element is copied into each later element, so points left in it would be carried
    // along by all of them.
    m_current.Points.clear();
    m_current.PenStyle = saved;
}

void CVkAusgabe::AddAxisCross(const CVkPunkt& /*reference*/, const CVkPunkt& lengths, double textHeight,
                              double arrowLength)
{
    m_current.PenStyle = 0;
    m_current.Color = 0xff0000;
    const CVkPunkt ends[3] = {CVkPunkt(lengths.x, 0.0, 0.0), CVkPunkt(0.0, lengths.y, 0.0),
                              CVkPunkt(0.0, 0.0, lengths.z)};
    const char* const labels[3] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        const CVkPunkt& end = ends[axis];
        // The length is tested after the transform: with the identity matrix the z axis shrinks to
        // a point and is left out. An axis that passes also has a length before the transform, so
        // the division by it below is sound.
        if (CVkGerade(TransformInput(VkOrigin), TransformInput(end)).IsDegenerate())
            continue;
        const CVkGerade line(VkOrigin, end);
        AddSegment(line);
        // The arrowhead covers the last arrowLength of the axis. For an axis of length 5 and an
        // arrow of 0.5 it starts at parameter 0.9.
        AddSymbol(line.PointAt(1.0 - arrowLength / line.GetLength()), end, VkSymbolArrowhead, -1);
        AddText(end, textHeight, 0.0, 0, labels[axis]);
    }
}

double CVkAusgabe::NormalizeTextAngle(double angle)
{
    constexpr double fullTurn = 2.0 * std::numbers::pi;
    // trunc rounds towards zero, so a negative angle keeps its sign here and needs the full turn
    // added below.
    double a = angle - std::trunc(angle / fullTurn) * fullTurn;
    if (a < 0.0)
        a += fullTurn;
    // Angles strictly between 30 and 210 degrees are turned by half a turn, and both limits stay
    // as they are. 90 degrees becomes 270, and 200 becomes 380, which the second reduction brings
    // to 20.
    if (a > std::numbers::pi / 6.0 && a < 7.0 * std::numbers::pi / 6.0) {
        a += std::numbers::pi;
        a -= std::trunc(a / fullTurn) * fullTurn;
    }
    return a;
}

int CVkAusgabe::GetElement(int i, CVkGeoElement& element)
{
    return CopyElement(i, &element);
}

int CVkAusgabe::CopyElement(int i, CVkGeoElement* element) const
{
    if (element == nullptr || i < 0 || i >= GetElementCount())
        return 0;
    *element = m_elements[i];
    return 1;
}

const std::string* CVkAusgabe::GetTextOf(const CVkGeoElement& element) const
{
    if (element.TextIndex < 0 || element.TextIndex >= static_cast<int>(m_texts.size()))
        return nullptr;
    // The pointer leads into the text list and holds only until a text is added or the list is
    // cleared. RemoveElements leaves the texts alone, so the indices of the remaining elements
    // stay right.
    return &m_texts[element.TextIndex];
}

int CVkAusgabe::RemoveElements(int first, int count)
{
    // Comparing with the count left after first avoids the sum first + count, which could
    // overflow. It also refuses a first beyond the end, where the difference is negative.
    if (first < 0 || count < 0 || count > GetElementCount() - first)
        return 0;
    m_elements.erase(m_elements.begin() + first, m_elements.begin() + first + count);
    const int removedEnd = first + count;
    // Elements after the removed range move down; a group keeps the elements it had left.
    const auto moved = [&](int i) { return i < first ? i : (i < removedEnd ? first : i - count); };
    for (StcVkGeoGroup& g : m_groups) {
        const int oldFirst = g.First;
        g.First = moved(oldFirst);
        // An open group has no end yet; EndGroup sets it later from the element count, which
        // already reflects the removal.
        if (g.Last == -2)
            continue;
        // Counts the group's own elements among those removed. For a group from 3 to 6 and
        // elements 5 to 7 removed, the overlap is 2, First stays 3 and Last becomes 4. A group
        // that loses everything ends as an empty range, and since no group is deleted, the group
        // indices in the elements stay valid.
        const int overlap = std::max(0, std::min(g.Last + 1, removedEnd) - std::max(oldFirst, first));
        g.Last = g.First + (g.Last - oldFirst + 1 - overlap) - 1;
    }
    return 1;
}

void CVkAusgabe::FitScaleTo(double width, double height)
{
    double dx = m_xMax - m_xMin;
    double dy = m_yMax - m_yMin;
    if (dx <= VkTolerance && dy <= VkTolerance)
        dx = dy = 1.0;
    // The tighter direction decides: extents of 10 by 10 in 200 by 100 give a scale of 10. A
    // drawing without width divides to infinity there, so the height alone sets the scale.
    const double scale = std::min(width / dx, height / dy);
    if (scale > 0.0 && std::isfinite(scale))
        m_fitScale = scale;
}

double CVkAusgabe::GetWallThickness(int /*penStyle*/) const
{
    return 0.5;
}

int CVkAusgabe::GetWallSegment(const CVkGeoElement& wall, CVkGerade& segment)
{
    const CVkGerade line{CVkVektor(wall.P0), CVkVektor(wall.P1)};
    if (line.IsDegenerate())
        return 0;
    // Half the thickness is a length, while the stored range counts in direction vectors, so it is
    // divided by the direction's length. With thickness 0.5, direction length 2 and a range from 0
    // to 2, the segment runs from -0.125 to 2.125.
    const double halfThickness = wall.P2.x / 2.0 / line.GetLength();
    segment.Set(line.PointAt(wall.P2.y - halfThickness), line.PointAt(wall.P2.z + halfThickness));
    return 1;
}

int CVkAusgabe::HitSegment(const CVkGerade& segment, const CVkPunkt& p, double tolerance, double* distance)
{
    // The band is the rectangle of the segment widened by the tolerance to both sides in the
    // drawing plane; its outline counts as inside, and a band without area holds nothing.
    const CVkGerade flat(CVkPunkt(segment.base.x, segment.base.y, 0.0),
                         CVkPunkt(segment.base.x + segment.direction.x, segment.base.y + segment.direction.y, 0.0));
    const double length = flat.GetLength();
    if (flat.IsDegenerate() || 2.0 * tolerance * length <= VkTolerance)
        return 0;
    const double ux = flat.direction.x / length;
    const double uy = flat.direction.y / length;
    const double dx = p.x - flat.base.x;
    const double dy = p.y - flat.base.y;
    // The point is split into its distance along the segment and its distance beside it. For a
    // segment from (0, 0) to (10, 0) and a tolerance of 0.5, the point (4, 0.3) is hit at distance
    // 0.3, while (10.2, 0) misses because the band is not lengthened at its ends.
    const double along = dx * ux + dy * uy;
    const double across = std::fabs(dx * uy - dy * ux);
    if (along < -VkTolerance || along > length + VkTolerance || across > tolerance + VkTolerance)
        return 0;
    *distance = across;
    return 1;
}

int CVkAusgabe::HitTest(const CVkGeoElement& element, const CVkPunkt& p, double tolerance, double* distance) const
{
    switch (element.Type) {
    case VkElementPoint: {
        const double d = p.Distance(element.P0);
        if (tolerance + VkTolerance < d)
            return 0;
        *distance = d;
        return 1;
    }
    case VkElementLine:
    case VkElementPolylinePiece:
        return HitSegment(CVkGerade(element.P0, element.P1), p, tolerance, distance);
    case VkElementStraightWall: {
        CVkGerade segment;
        return GetWallSegment(element, segment) ? HitSegment(segment, p, tolerance, distance) : 0;
    }
    // Arcs, texts, symbols, rays, infinite lines and curved walls are never hit, so a group made
    // only of these cannot be picked.
    default:
        return 0;
    }
}

int CVkAusgabe::PickGroup(int kind, const CVkPunkt& p, double tolerance) const
{
    int found = -1;
    double best = 0.0;
    for (const CVkGeoElement& e : m_elements) {
        if (e.Group < 0 || e.Group >= GetGroupCount())
            continue;
        const StcVkGeoGroup& g = m_groups[e.Group];
        if (g.Hidden != 0 || (kind != -1 && g.Kind != kind))
            continue;
        double d = 0.0;
        // Only a strictly smaller distance replaces the find, so of equally near elements the one
        // recorded first wins.
        if (HitTest(e, p, tolerance, &d) && (found < 0 || best > d)) {
            found = e.Group;
            best = d;
        }
    }
    return found;
}

int CVkAusgabe::SelectGroupsInRegion(std::vector<int>& result, int kind, const CVkFlaeche& region) const
{
    result.clear();
    for (int i = 0; i < GetGroupCount(); ++i) {
        const StcVkGeoGroup& g = m_groups[i];
        // Last < First skips empty groups and, through the -2 mark, groups that are still open.
        if ((kind != -1 && g.Kind != kind) || g.Hidden != 0 || g.First < 0 || g.Last < g.First)
            continue;
        bool inside = true;
        for (int k = g.First; inside && k <= g.Last && k < GetElementCount(); ++k) {
            const CVkGeoElement& e = m_elements[k];
            const CVkPunkt* tested[2] = {nullptr, nullptr};
            switch (e.Type) {
            case VkElementPoint:
                tested[0] = &e.P0;
                break;
            case VkElementLine:
            case VkElementPolylinePiece:
                tested[0] = &e.P0;
                tested[1] = &e.P1;
                break;
            case VkElementArc:
                tested[0] = &e.P1;
                tested[1] = &e.P2;
                break;
            // Other types are not tested and cannot exclude a group, so a group holding only texts
            // counts as inside any region.
            default:
                break;
            }
            for (const CVkPunkt* p : tested) {
                if (p != nullptr && !region.Contains(CVkPunkt(p->x, p->y, 0.0))) {
                    inside = false;
                    break;
                }
            }
        }
        if (inside)
            result.push_back(i);
    }
    return result.empty() ? 0 : 1;
}

void CVkAusgabe::AddArcPolyline(const CVkKreisbogen& arc, int pieces)
{
    std::vector<CVkPunkt> points;
    arc.GetPolyline(points, pieces);
    AppendPolyline(points);
}

void CVkAusgabe::AddEllipsePolyline(const CVkEllipse& ellipse, int pieces)
{
    std::vector<CVkPunkt> points;
    ellipse.GetPolyline(points, pieces);
    AppendPolyline(points);
}

void CVkAusgabe::AddHelixPolyline(const CVkHelix& helix, int pieces)
{
    std::vector<CVkPunkt> points;
    helix.GetPolyline(points, pieces);
    AppendPolyline(points);
}

void CVkAusgabe::AddCurvedWall(int penStyle, std::span<const CVkPunkt> points, const CVkKreisbogen& arc,
                               double parameter, int subtype)
{
    if (points.empty() || arc.IsEmpty())
        return;
    const int saved = m_current.PenStyle;
    m_current.PenStyle = penStyle;
    m_current.Type = VkElementCurvedWall;
    // The arc is stored as numbers: its centre in P0, and radius, start and sweep in P1. P2
    // carries just the thickness, without the range a straight wall has.
    m_current.P0 = arc.GetCentre();
    m_current.P1 = CVkPunkt(arc.radius, arc.start, arc.sweep);
    m_current.P2 = CVkPunkt(GetWallThickness(penStyle), 0.0, 0.0);
    m_current.Points.assign(points.begin(), points.end());
    m_current.Parameter = parameter;
    m_current.Subtype = subtype;
    AppendElement();
    m_current.Points.clear();
    m_current.PenStyle = saved;
}
