/*
 * Turns a list of geometric elements into drawing calls on a CVkDevice and works out the model box
 * they occupy. DrawList hands the elements to DrawElement, which chooses by type, converts model
 * points with the shared offset, zoom and fit scale, and draws through helpers that select a pen
 * for one call. Straight pieces go through DrawSegment, which cuts them in model units before
 * scaling. ComputeExtents uses the same outline helpers as the drawing code for symbols and framed
 * texts, so a changed shape there affects both picture and box. ResetView makes the view neutral
 * and refreshes the stored box.
 */
#include "CVkDeviceContext.h"

#include "CVkEbene.h"
#include "CVkKreisbogen.h"
#include "CVkRechteck.h"
#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Drops z, so that lengths, angles and parameters computed from the result are those of the XY
// plane that is drawn.
CVkPunkt Flat(const CVkPunkt& p)
{
    return CVkPunkt(p.x, p.y, 0.0);
}

// Creates the pen for one drawing call and puts the previous one back afterwards.
class CPenScope
{
public:
    CPenScope(CVkDevice& dc, int style, int width, std::uint32_t color)
        : m_dc(dc), m_previous(dc.SelectPen({style, width, color}))
    {
    }
    ~CPenScope() { m_dc.SelectPen(m_previous); }
    // A copy would select the previous pen a second time when it is destroyed, possibly in the
    // middle of another drawing call.
    CPenScope(const CPenScope&) = delete;
    CPenScope& operator=(const CPenScope&) = delete;

private:
    CVkDevice& m_dc;
    StcVkPen m_previous;
};

// The box of a circle in device units, each side clamped to the device range on its own, so that
// a side on the sheet stays where it is when the circle reaches far beyond it.
StcVkDeviceRect CircleBox(StcVkDevicePoint centre, double radius)
{
    const double x = centre.x;
    const double y = centre.y;
    return {ClampToDevice(x - radius), ClampToDevice(y - radius), ClampToDevice(x + radius),
            ClampToDevice(y + radius)};
}

// Moves the end (u, v) of a segment from (ou, ov) along the segment onto the bound of u that it
// lies beyond, measured from the other end so that a near end keeps its precision; false when
// both ends lie beyond the same bound. (u, v) stands for (x, y) or for (y, x).
bool PullWithin(double& u, double& v, double ou, double ov, double low, double high)
{
    // NaN in u fails this test too and ends up in v through the division below, so CanPlace in
    // DrawSegment rejects the point afterwards.
    if (u >= low && u <= high)
        return true;
    const double side = u < low ? low : high;
    // A positive product means that both ends lie strictly beyond the chosen bound. With bounds
    // -10 and 10, the end (20, 10) seen from (0, 0) gives (0 - 10) * (20 - 10) = -100, so it is
    // pulled to u = 10, v = 0 + 10 * (10 / 20) = 5.
    if ((ou - side) * (u - side) > 0.0)
        return false;
    v = ov + (side - ou) * ((v - ov) / (u - ou));
    u = side;
    return true;
}

} // namespace

StcVkFont CreateTextFont(std::string_view face, int height, int escapement)
{
    return StcVkFont{std::string(face), height, escapement};
}

// Only ever widens the box, so the caller has to seed it first. ComputeExtents seeds it inside
// out, with the minimum above the maximum, and passes one point twice when it has no pair.
void GrowBox(double* xMin, double* yMin, double* xMax, double* yMax, const CVkPunkt& a, const CVkPunkt& b)
{
    for (const CVkPunkt* p : {&a, &b}) {
        // A point without finite coordinates has no place on a device, and an infinite box
        // would leave nothing that could be fitted.
        if (!std::isfinite(p->x) || !std::isfinite(p->y))
            continue;
        *xMin = std::min(*xMin, p->x);
        *yMin = std::min(*yMin, p->y);
        *xMax = std::max(*xMax, p->x);
        *yMax = std::max(*yMax, p->y);
    }
}

// A result of 0 tells DrawClippedLine that there is no area to cut against, and infinite lines and
// rays are then left out.
int CVkDeviceContext::GetVisibleArea(CVkRechteck& /*area*/)
{
    return 0;
}

// A result of 0 makes ComputeExtents and DrawElement pass over a framed text without reading the
// corners.
int CVkDeviceContext::GetTextBox(const CVkGeoElement& /*element*/, std::array<CVkPunkt, 4>& /*corners*/)
{
    return 0;
}

void CVkDeviceContext::ResetView(CVkDevice* dc, int withTexts)
{
    m_fitScale = 1.0;
    m_zoom = 1.0;
    m_offsetX = 0.0;
    m_offsetY = 0.0;
    // Without elements ComputeExtents would leave its inside-out seed values in the box, so an
    // empty list gets a square of 20 by 20 units around the origin.
    if (m_elements.empty()) {
        m_xMin = m_yMin = -10.0;
        m_xMax = m_yMax = 10.0;
        return;
    }
    // The pair -1, -1 stands for the whole list.
    ComputeExtents(&m_xMin, &m_yMin, &m_xMax, &m_yMax, dc, withTexts, -1, -1);
}

std::pair<double, double> CVkDeviceContext::ToLogical(const CVkPunkt& p) const
{
    // The scale first: a zoom that makes up for a tiny fit scale must not overflow on its own.
    const double scale = m_zoom * m_fitScale;
    return {(p.x - m_offsetX) * scale, (p.y - m_offsetY) * scale};
}

// Infinite results pass, because ClampToDevice brings them to the limit. NaN has to be caught
// here: the clamp would turn it into 0 and the point would be drawn at the logical origin.
bool CVkDeviceContext::CanPlace(const CVkPunkt& p) const
{
    const auto [x, y] = ToLogical(p);
    return !std::isnan(x) && !std::isnan(y);
}

// With offset 100, zoom 4 and fit scale 0.5, x = 130 becomes 30 * 2 = 60. Fractions are cut off
// toward zero.
StcVkDevicePoint CVkDeviceContext::WorldToDevice(const CVkPunkt& p) const
{
    const auto [x, y] = ToLogical(p);
    return {ClampToDevice(x), ClampToDevice(y)};
}

// Reverses the scale and offset of WorldToDevice, but not its truncation or clamping, so a round
// trip can shift a point by up to almost one device unit. Both scale factors must be non-zero, and
// z comes back as 0.
CVkPunkt CVkDeviceContext::DeviceToWorld(StcVkDevicePoint d) const
{
    return CVkPunkt(d.x / m_zoom / m_fitScale + m_offsetX, d.y / m_zoom / m_fitScale + m_offsetY, 0.0);
}

void CVkDeviceContext::DrawLine(CVkDevice* dc, StcVkDevicePoint a, StcVkDevicePoint b, int penStyle, int penWidth,
                                std::uint32_t color)
{
    if (dc == nullptr)
        return;
    // The scope object needs a name: an unnamed temporary would put the old pen back before the
    // line is drawn.
    const CPenScope pen(*dc, penStyle, penWidth, color);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}

void CVkDeviceContext::DrawSegment(CVkDevice* dc, CVkPunkt a, CVkPunkt b, int style, int width,
                                   std::uint32_t color) const
{
    // Cut to the model area that the device range shows, before the scale is applied, so that
    // an end that would overflow once scaled keeps the segment's direction.
    const double reach = VkDeviceLimit / (m_zoom * m_fitScale);
    const double left = m_offsetX - reach;
    const double right = m_offsetX + reach;
    const double bottom = m_offsetY - reach;
    const double top = m_offsetY + reach;
    // Moves b first, in x and then in y, and then a against the b already moved. The chain stops
    // at the first bound that both ends lie beyond, and nothing is drawn. The points are taken by
    // value, so the caller's element keeps its full length.
    if (PullWithin(b.x, b.y, a.x, a.y, left, right) && PullWithin(b.y, b.x, a.y, a.x, bottom, top) &&
        PullWithin(a.x, a.y, b.x, b.y, left, right) && PullWithin(a.y, a.x, b.y, b.x, bottom, top) && CanPlace(a) &&
        CanPlace(b))
        DrawLine(dc, WorldToDevice(a), WorldToDevice(b), style, width, color);
}

// Takes two opposite corners in either order and traces the four sides as lines, so the brush
// plays no part and the interior stays untouched.
void CVkDeviceContext::DrawRectangle(CVkDevice* dc, StcVkDevicePoint a, StcVkDevicePoint b, int penStyle,
                                     int penWidth, std::uint32_t color)
{
    if (dc == nullptr)
        return;
    const CPenScope pen(*dc, penStyle, penWidth, color);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, a.y);
    dc->LineTo(b.x, b.y);
    dc->LineTo(a.x, b.y);
    dc->LineTo(a.x, a.y);
}

void CVkDeviceContext::DrawCircle(CVkDevice* dc, StcVkDevicePoint centre, StcVkDevicePoint onCircle, int penStyle,
                                  int penWidth, std::uint32_t color)
{
    if (dc == nullptr)
        return;
    // Doubles are needed for the squares, which would overflow an int for distant points. The
    // radius is then cut to whole units: a rim point 5 across and 5 up gives 7.07, hence 7.
    const double dx = static_cast<double>(onCircle.x) - centre.x;
    const double dy = static_cast<double>(onCircle.y) - centre.y;
    const CPenScope pen(*dc, penStyle, penWidth, color);
    dc->Ellipse(CircleBox(centre, std::trunc(std::sqrt(dx * dx + dy * dy))));
}

void CVkDeviceContext::DrawArc(CVkDevice* dc, StcVkDevicePoint centre, StcVkDevicePoint start, StcVkDevicePoint end,
                               int penStyle, int penWidth, std::uint32_t color)
{
    if (dc == nullptr)
        return;
    // The radius comes from start alone. The end point only gives the direction of the ray at
    // which the arc stops, so it need not lie exactly on the circle.
    const double r = std::trunc(std::hypot(static_cast<double>(start.x) - centre.x, static_cast<double>(start.y) - centre.y));
    const CPenScope pen(*dc, penStyle, penWidth, color);
    dc->Arc(CircleBox(centre, r), start, end);
}

// The triangle is built around the given point, not behind it: its corners lie at the radius in
// the directions angle, angle + 150 and angle - 150 degrees. For point (0, 0), radius 11 and angle
// 0 they are (11, 0), (-9, 5) and (-9, -5) after truncation.
void CVkDeviceContext::DrawArrowhead(CVkDevice* dc, StcVkDevicePoint tip, int radius, double angle, int penStyle,
                                     int penWidth, std::uint32_t color)
{
    constexpr double side = 2.6179938779914944; // 150 degrees
    StcVkDevicePoint corners[3];
    const double angles[3] = {angle, angle + side, angle - side};
    for (int i = 0; i < 3; ++i)
        corners[i] = {ClampToDevice(tip.x + std::trunc(std::cos(angles[i]) * radius)),
                      ClampToDevice(tip.y + std::trunc(std::sin(angles[i]) * radius))};
    for (int i = 0; i < 3; ++i)
        DrawLine(dc, corners[i], corners[(i + 1) % 3], penStyle, penWidth, color);
}

// Uses the text colour already set on the device, so the caller must set it beforehand.
void CVkDeviceContext::DrawText(CVkDevice* dc, StcVkDevicePoint at, std::string_view face, int height,
                                int escapement, int alignment, std::string_view text)
{
    if (dc == nullptr)
        return;
    const StcVkFont previous = dc->SelectFont(CreateTextFont(face, height, escapement));
    dc->SetTextAlign(alignment);
    dc->TextOut(at.x, at.y, text);
    dc->SelectFont(previous);
    // Unlike the font, the alignment is not put back to its earlier value but set to 0, which is
    // left and top.
    dc->SetTextAlign(0);
}

// Builds the corners of a symbol from its axis P0 to P1, in drawing order and without repeating
// the first one. Returns 0 with no points when the axis is too short or the subtype is unknown;
// the axis itself is set in either case.
int CVkDeviceContext::GetSymbolOutline(const CVkGeoElement& element, CVkGerade& axis,
                                       std::vector<CVkPunkt>& points) const
{
    points.clear();
    axis.Set(Flat(element.P0), Flat(element.P1));
    const double r = axis.GetLength() / 2.0;
    if (r <= VkTolerance)
        return 0;
    // A band of the axis: its two ends moved sideways by the distance (positive to the left).
    const auto sidePoint = [&](double distance, double t) {
        CVkGerade side;
        axis.Offset(side, distance, VkPlaneXY);
        return side.PointAt(t);
    };
    switch (element.Subtype) {
    case VkSymbolCircle: {
        double angle = 0.0;
        if (!axis.GetAngleInPlane(&angle, VkPlaneXY))
            angle = 0.0;
        // ComputeExtents grows its box by these points, while DrawElement uses the axis alone and
        // draws a true circle.
        GetFlatArcPoints(axis.PointAt(0.5), r, angle, 2.0 * std::numbers::pi, 8, points);
        break;
    }
    case VkSymbolRectangle:
    case VkSymbolRectangle2:
    case VkSymbolSquare: {
        // An axis 10 long has r = 5. The square extends 5 to each side and is 10 wide; the
        // rectangles extend 2.5 and are 5 wide.
        const double half = element.Subtype == VkSymbolSquare ? r : r / 2.0;
        points = {sidePoint(-half, 0.0), sidePoint(-half, 1.0), sidePoint(half, 1.0), sidePoint(half, 0.0)};
        break;
    }
    case VkSymbolHexagon: {
        // The axis joins two opposite corners, and the other four sit above and below its quarter
        // points. For an axis from (0, 0) to (10, 0), h is 4.33 and the corner (2.5, 4.33) is
        // again 5 away from the centre.
        const double h = std::cos(std::numbers::pi / 6.0) * r;
        points = {axis.PointAt(0.0), sidePoint(h, 0.25), sidePoint(h, 0.75),
                  axis.PointAt(1.0), sidePoint(-h, 0.75), sidePoint(-h, 0.25)};
        break;
    }
    case VkSymbolArrowhead: {
        CVkGerade turned = axis;
        turned.Rotate(0.0, 2.0 * std::numbers::pi / 3.0, VkPlaneXY);
        CVkPunkt left = turned.PointAt(1.0);
        turned.Rotate(0.0, 2.0 * std::numbers::pi / 3.0, VkPlaneXY);
        CVkPunkt right = turned.PointAt(1.0);
        // Keeps only the middle third of the line between the two turned ends, so a base 9 long
        // shrinks to 3 and the head becomes slender. Equal ends span no line to divide and are
        // used as they are.
        if (!(left == right)) {
            const CVkGerade base(left, right);
            left = base.PointAt(1.0 / 3.0);
            right = base.PointAt(2.0 / 3.0);
        }
        points = {axis.PointAt(1.0), left, right};
        break;
    }
    default:
        break;
    }
    return points.empty() ? 0 : 1;
}

// Gives the corners of a text in model units, starting at the lower left and going round
// counter-clockwise before the text is turned. Without a device, a text or a measurable height,
// the four corners fall on the reference point P0.
void CVkDeviceContext::GetTextCorners(CVkDevice* dc, const CVkGeoElement& element, std::array<CVkPunkt, 4>& corners,
                                      std::string_view face) const
{
    StcVkDeviceSize extent;
    const std::string* text = GetTextOf(element);
    if (dc != nullptr && text != nullptr) {
        // The height of 200 is only for measuring: just the ratio of width to height is used
        // below, and a large font loses less of it to whole units.
        const StcVkFont previous = dc->SelectFont(CreateTextFont(face, 200, 0));
        extent = dc->GetTextExtent(*text);
        dc->SelectFont(previous);
    }
    if (extent.cy < 1) {
        corners.fill(element.P0);
        return;
    }
    const double h = element.P1.y * m_textFactor;
    // A measured extent of 400 by 200 and a text height of 10 give a width of 20.
    const double w = h * extent.cx / extent.cy;
    double x = w;
    double y = h;
    const int a = element.Alignment;
    // Here x and y become the upper right corner relative to the reference point. The values
    // combine the VkAlign flags: 6 and 14 are centred, 2 and 10 right-aligned, and 0, 2 and 6 hang
    // below the point. With w = 20 and h = 10, alignment 6 gives a box from (-10, -10) to (10, 0).
    if (a == 6 || a == 14)
        x -= w / 2.0;
    else if (a == 2 || a == 10)
        x -= w;
    if (a == 0 || a == 6 || a == 2)
        y -= h;
    corners = {CVkPunkt(x - w, y - h, 0.0), CVkPunkt(x, y - h, 0.0), CVkPunkt(x, y, 0.0), CVkPunkt(x - w, y, 0.0)};
    for (CVkPunkt& corner : corners) {
        // Turning has to come before moving, while the corners are still relative to the reference
        // point; the text then turns about P0. The angle P1.x is in radians.
        corner.Rotate(element.P1.x, VkPlaneXY);
        corner += element.P0;
    }
}

// A negative first or last selects the whole list; otherwise last is included and indices outside
// the list are ignored. If no element contributes a point, the box stays inside out, from 1e12
// down to -1e12. Infinite lines add nothing, because they have no ends to fit.
void CVkDeviceContext::ComputeExtents(double* xMin, double* yMin, double* xMax, double* yMax, CVkDevice* dc,
                                      int withTexts, int first, int last)
{
    if (first < 0 || last < 0) {
        first = 0;
        last = GetElementCount() - 1;
    }
    *xMin = *yMin = 1e12;
    *xMax = *yMax = -1e12;
    const auto growAll = [&](const auto& points) {
        for (const CVkPunkt& p : points)
            GrowBox(xMin, yMin, xMax, yMax, p, p);
    };
    std::vector<CVkPunkt> points;
    std::array<CVkPunkt, 4> corners;
    for (int i = std::max(first, 0); i <= last && i < GetElementCount(); ++i) {
        const CVkGeoElement& e = m_elements[i];
        switch (e.Type) {
        case VkElementPoint:
        // A ray counts only with its starting point, since its other side has no end.
        case VkElementRay:
            GrowBox(xMin, yMin, xMax, yMax, e.P0, e.P0);
            break;
        case VkElementLine:
        case VkElementPolylinePiece:
            GrowBox(xMin, yMin, xMax, yMax, e.P0, e.P1);
            break;
        case VkElementArc:
            if (GetArcOutline(e, 24, points))
                growAll(points);
            break;
        case VkElementText:
        case VkElementSymbolText:
            if (withTexts) {
                GetTextCorners(dc, e, corners, e.Type == VkElementText ? VkTextFace : VkSymbolFace);
                growAll(corners);
            }
            break;
        case VkElementSymbol: {
            CVkGerade axis;
            if (GetSymbolOutline(e, axis, points))
                growAll(points);
            break;
        }
        case VkElementFramedText:
            if (withTexts && GetTextBox(e, corners))
                growAll(corners);
            break;
        case VkElementStraightWall: {
            CVkGerade segment;
            CVkGerade left;
            CVkGerade right;
            // The box reaches 1.5 times d to the left of the wall line and half of d to the right:
            // 6 and 2 for d = 4.
            const double d = e.P2.x;
            if (GetWallSegment(e, segment) && segment.Offset(left, 1.5 * d, VkPlaneXY) &&
                segment.Offset(right, -d / 2.0, VkPlaneXY)) {
                GrowBox(xMin, yMin, xMax, yMax, left.PointAt(0.0), left.PointAt(1.0));
                GrowBox(xMin, yMin, xMax, yMax, right.PointAt(0.0), right.PointAt(1.0));
            }
            break;
        }
        case VkElementCurvedWall: {
            const double d = e.P2.x;
            // The same margins as for the straight wall, taken along the radius: radius 10 and d =
            // 4 give arcs at 16 and 8.
            for (const double radius : {e.P1.x + 1.5 * d, e.P1.x - d / 2.0}) {
                if (GetFlatArcPoints(e.P0, radius, e.P1.y, e.P1.z, 24, points))
                    growAll(points);
            }
            break;
        }
        default:
            break;
        }
    }
}

void CVkDeviceContext::DrawElement(CVkDevice* dc, CVkGeoElement* element)
{
    if (dc == nullptr || element == nullptr)
        return;
    CVkGeoElement& e = *element;
    // An element whose points have no place on the device (NaN in them or in the view) is not
    // drawn. Every type uses P0; the others are checked where they are used.
    if (!CanPlace(e.P0))
        return;
    // The group index is checked against the list first, so an element with a negative or outdated
    // group is drawn in its own colour.
    const bool highlighted = e.Group >= 0 && e.Group < GetGroupCount() && m_groups[e.Group].Highlighted != 0;
    const std::uint32_t c = highlighted ? VkHighlightColor : e.Color;
    // The low byte is the device's pen style; the arrow flag is tested on the full PenStyle
    // further down.
    const int style = e.PenStyle & 0xff;
    const int width = e.PenWidth;
    const StcVkDevicePoint d0 = WorldToDevice(e.P0);
    switch (e.Type) {
    case VkElementPoint: {
        // The marker radius is in device units, so a point keeps its size on the device at any
        // zoom.
        const StcVkDevicePoint rim{ClampToDevice(static_cast<double>(d0.x) + m_markerRadius), d0.y};
        DrawCircle(dc, d0, rim, style, width, c);
        // Drawing changes the element here: P1 receives the rim as a model point. A marker radius
        // of 6 at a total scale of 2 puts it about 3 model units from P0, and the next drawing at
        // another zoom overwrites it.
        e.P1 = DeviceToWorld(rim);
        break;
    }
    case VkElementLine:
    case VkElementPolylinePiece: {
        DrawSegment(dc, e.P0, e.P1, style, width, c);
        double angle = 0.0;
        const CVkGerade flat(Flat(e.P0), Flat(e.P1));
        // This is the middle of the whole line, not of the part left after cutting. The arrowhead
        // always gets a thin solid pen, so that a dashed line does not break up its short sides.
        const CVkPunkt middle = flat.PointAt(0.5);
        if ((e.PenStyle & VkPenArrowFlag) != 0 && flat.GetAngleInPlane(&angle, VkPlaneXY) && CanPlace(middle))
            DrawArrowhead(dc, WorldToDevice(middle), m_markerRadius, angle, 0, 1, c);
        break;
    }
    case VkElementArc:
        if (!CanPlace(e.P1) || !CanPlace(e.P2))
            break;
        // Equal end points stand for a full circle around P0; GetArcOutline follows the same rule.
        if (e.P1 == e.P2)
            DrawCircle(dc, d0, WorldToDevice(e.P1), style, width, c);
        else
            DrawArc(dc, d0, WorldToDevice(e.P1), WorldToDevice(e.P2), style, width, c);
        break;
    case VkElementText:
    case VkElementSymbolText: {
        const std::string* text = GetTextOf(e);
        if (text == nullptr || std::isnan(e.P1.x) || std::isnan(e.P1.y))
            break;
        dc->SetTextColor(c);
        // The device counts tenths of a degree, so a quarter turn of 1.5708 radians becomes about
        // 900.
        const int escapement = ClampToInt(e.P1.x * 10.0 * DegreesPerRadian);
        // The height takes the same scale as the coordinates, so text grows with the zoom. The
        // factor m_textFactor also enters GetTextCorners and must match there, or the box would
        // not fit the text.
        const int height = ClampToDevice(e.P1.y * m_zoom * m_fitScale * m_textFactor);
        DrawText(dc, d0, e.Type == VkElementText ? VkTextFace : VkSymbolFace, height, escapement, e.Alignment, *text);
        break;
    }
    case VkElementInfiniteLine:
    case VkElementRay:
        DrawClippedLine(dc, e, style, width, c);
        break;
    case VkElementSymbol: {
        CVkGerade axis;
        std::vector<CVkPunkt> outline;
        if (!GetSymbolOutline(e, axis, outline))
            break;
        if (e.Subtype == VkSymbolCircle) {
            const CVkPunkt m = axis.PointAt(0.5);
            // DrawCircle takes its radius from a point on the circle, so half the axis length is
            // laid off to the right of the centre.
            const CVkPunkt rim = m + CVkPunkt(axis.GetLength() / 2.0, 0.0, 0.0);
            if (CanPlace(m) && CanPlace(rim))
                DrawCircle(dc, WorldToDevice(m), WorldToDevice(rim), style, width, c);
        } else if (e.Subtype <= VkSymbolArrowhead) {
            // The modulo joins the last corner to the first and closes the outline.
            for (std::size_t i = 0; i < outline.size(); ++i)
                DrawSegment(dc, outline[i], outline[(i + 1) % outline.size()], style, width, c);
        }
        break;
    }
    case VkElementFramedText: {
        std::array<CVkPunkt, 4> corners;
        if (GetTextBox(e, corners)) {
            // Only the frame is drawn for this type, with a solid pen whatever the element's own
            // style.
            for (int i = 0; i < 4; ++i)
                DrawSegment(dc, corners[i], corners[(i + 1) % 4], 0, width, c);
        }
        break;
    }
    case VkElementStraightWall:
        DrawStraightWall(dc, e, width, c);
        break;
    case VkElementCurvedWall:
        DrawCurvedWall(dc, e, width, c);
        break;
    default:
        break;
    }
}

void CVkDeviceContext::DrawList(CVkDevice* dc)
{
    const auto isHighlighted = [&](const CVkGeoElement& e) {
        return e.Group >= 0 && e.Group < GetGroupCount() && m_groups[e.Group].Highlighted != 0;
    };
    // Two passes put highlighted elements on top of the others; within each pass the list order
    // decides what covers what. The test has to agree with the one in DrawElement, or an element
    // would be coloured in the wrong pass.
    for (const bool highlighted : {false, true}) {
        for (CVkGeoElement& e : m_elements) {
            if (isHighlighted(e) == highlighted)
                DrawElement(dc, &e);
        }
    }
}

// Draws the wall line and a cross stroke for each entry in Points. A wall without entries is not
// drawn at all, not even its line.
void CVkDeviceContext::DrawStraightWall(CVkDevice* dc, const CVkGeoElement& e, int width, std::uint32_t c) const
{
    const CVkGerade line{CVkVektor(e.P0), CVkVektor(e.P1)};
    CVkGerade segment;
    if (e.Points.empty() || !GetWallSegment(e, segment))
        return;
    DrawSegment(dc, segment.PointAt(0.0), segment.PointAt(1.0), 0, width, c);
    const double d = e.P2.x;
    for (const CVkPunkt& p : e.Points) {
        double t = 0.0;
        CVkGerade tick;
        // The parameter t belongs to the line from P0 to P1, so the perpendicular must be taken
        // from that line and not from the segment drawn above. Running from -0.5 to 0.5 centres
        // the stroke on the perpendicular's starting point.
        if (line.FootOfPerpendicular(p, &t) && line.GetPerpendicularAt(tick, t, d, VkPlaneXY))
            DrawSegment(dc, tick.PointAt(-0.5), tick.PointAt(0.5), 0, width, c);
    }
}

int CVkDeviceContext::GetFlatArcPoints(const CVkPunkt& centre, double radius, double start, double sweep, int pieces,
                                       std::vector<CVkPunkt>& points)
{
    // The list is emptied first, so points from an earlier element do not remain when a caller
    // reuses its vector, as ComputeExtents does.
    points.clear();
    CVkEbene plane;
    plane.SetAxisPlane(0, centre);
    const CVkKreisbogen arc(plane, radius, start, sweep);
    return arc.GetPolyline(points, pieces) > 0 ? 1 : 0;
}

int CVkDeviceContext::GetArcOutline(const CVkGeoElement& element, int pieces, std::vector<CVkPunkt>& points)
{
    points.clear();
    // Coinciding P1 and P2 cannot span a plane with P0, so the full circle is laid flat in the
    // axis plane instead.
    if (element.P1 == element.P2)
        return GetFlatArcPoints(element.P0, element.P0.Distance(element.P1), 0.0, 2.0 * std::numbers::pi, pieces,
                                points);
    const CVkEbene plane(element.P0, element.P1, element.P2);
    if (plane.IsDegenerate())
        return 0;
    double sweep = 0.0;
    // The sweep is the angle of P2 as seen from the centre, measured in the arc's own plane, which
    // may be tilted against the drawing plane.
    if (!CVkVektor(element.P2 - element.P0).GetAngleInPlane(&sweep, plane))
        sweep = 0.0;
    const CVkKreisbogen arc(plane, element.P0.Distance(element.P1), 0.0, sweep);
    return arc.GetPolyline(points, pieces) > 0 ? 1 : 0;
}

void CVkDeviceContext::DrawClippedLine(CVkDevice* dc, const CVkGeoElement& e, int style, int width,
                                       std::uint32_t color)
{
    CVkRechteck area;
    if (!GetVisibleArea(area))
        return;
    const CVkGerade line(Flat(e.P0), Flat(e.P1));
    std::vector<CVkPunkt> crossings;
    // Exactly two crossings are needed to give a visible piece.
    if (line.IsDegenerate() || area.IntersectLine(line, crossings) != 2)
        return;
    if (e.Type == VkElementInfiniteLine) {
        DrawSegment(dc, crossings[0], crossings[1], style, width, color);
        return;
    }
    double t0 = 0.0;
    double t1 = 0.0;
    // Parameters count from P0 toward P1, so a negative one lies behind the start of the ray. With
    // t0 = -2 and t1 = 3 the ray runs from P0 to the second crossing; if both are negative, the
    // area lies behind the start and nothing is drawn.
    if (line.GetParameter(crossings[0], &t0, 0) && line.GetParameter(crossings[1], &t1, 0) && (t0 >= 0.0 || t1 >= 0.0))
        DrawSegment(dc, e.P0, t0 > t1 ? crossings[0] : crossings[1], style, width, color);
}

// P1 holds no point here but radius, start angle and sweep, and P2.x the thickness, as
// ComputeExtents also reads them. Without entries in Points nothing is drawn.
void CVkDeviceContext::DrawCurvedWall(CVkDevice* dc, const CVkGeoElement& e, int width, std::uint32_t c) const
{
    if (e.Points.empty())
        return;
    CVkEbene plane;
    plane.SetAxisPlane(0, e.P0);
    const CVkKreisbogen arc(plane, e.P1.x, e.P1.y, e.P1.z);
    const CVkPunkt start = arc.GetStartPoint();
    const CVkPunkt end = arc.GetEndPoint();
    if (CanPlace(start) && CanPlace(end))
        DrawArc(dc, WorldToDevice(e.P0), WorldToDevice(start), WorldToDevice(end), 0, width, c);
    const double halfThickness = e.P2.x / 2.0;
    for (const CVkPunkt& p : e.Points) {
        double angle = 0.0;
        // A point for which the arc yields no angle loses only its own stroke; the loop goes on
        // with the others.
        if (!arc.GetAngleOfPoint(p, &angle, nullptr))
            continue;
        // Moves the point onto the arc, so the stroke starts on the wall line even if the stored
        // point lies beside it.
        const CVkPunkt q = arc.GetPointAt(angle);
        CVkVektor outward(q - e.P0);
        // Fails when no outward direction can be formed, and the stroke is then left out.
        if (!outward.SetLength(halfThickness))
            continue;
        // Two halves drawn from the arc, one toward the centre and one away from it: a thickness
        // of 4 gives 2 on each side.
        DrawSegment(dc, q, q - outward, 0, width, c);
        DrawSegment(dc, q, q + outward, 0, width, c);
    }
}
