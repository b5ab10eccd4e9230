/*
 * Shows a display list in a widget and converts between widget pixels and model points for
 * panning, zooming, picking and snapping. A conversion takes two steps: a device scales between
 * pixels and logical units, and the inherited WorldToDevice or DeviceToWorld applies the current
 * view. Painting and measuring both set up their device with PrepareDevice, so that a point under
 * the mouse matches what was drawn there. paintEvent refits the scale first, so that a resized
 * widget is drawn at its new size.
 */
#include "CVkDisplay.h"

#include "CPainterDevice.h"

#include "geometry/CVkRechteck.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;

} // namespace

void PaintDisplayList(CVkDeviceContext& list, CVkDevice& dc)
{
    dc.SelectBrush({true, 0});
    // The base size is a length in device units. With size 4 at 96 dpi in a LoMetric window, 4
    // pixels are about 1.06 mm or 10.6 logical units, which wins over the plain 4.
    StcVkDeviceSize marker{list.GetMarkerBaseSize(), list.GetMarkerBaseSize()};
    dc.DeviceToLogical(marker);
    list.SetMarkerRadius(std::max(marker.cx, list.GetMarkerBaseSize()));
    list.DrawList(&dc);
}

CVkDisplay::CVkDisplay(QWidget* parent) : QWidget(parent)
{
    m_targetKind = VkTargetWindow;
    SetMarkerBaseSize(4);
}

void CVkDisplay::SetAxes(const CVkMatrix* view, int horizontalCorner, int verticalCorner)
{
    if (view == nullptr) {
        m_axesOn = 0;
        return;
    }
    m_view = *view;
    m_horizontalCorner = horizontalCorner;
    m_verticalCorner = verticalCorner;
    m_axesOn = 1;
}

CPainterDevice CVkDisplay::MakeDevice() const
{
    CPainterDevice dc(logicalDpiX() / MmPerInch, logicalDpiY() / MmPerInch);
    PrepareDevice(dc);
    return dc;
}

void CVkDisplay::PrepareDevice(CPainterDevice& dc) const
{
    // The clip rectangle is given in pixels, so it is set before the map mode that makes a unit a
    // tenth of a millimetre.
    dc.IntersectClipRect({0, 0, width() + 1, height() + 1});
    dc.SetViewportOrg(0, height());
    dc.SetMapMode(EVkMapMode::LoMetric);
}

StcVkDeviceSize CVkDisplay::GetLogicalSize(const CPainterDevice& dc) const
{
    StcVkDeviceSize size{width(), height()};
    dc.DeviceToLogical(size);
    return size;
}

QPoint CVkDisplay::WorldToWindow(const CVkPunkt& p) const
{
    const CPainterDevice dc = MakeDevice();
    const StcVkDevicePoint d = WorldToDevice(p);
    // Held as a size, the point is scaled but not shifted by the viewport origin, so y is flipped
    // by hand. At 96 dpi in a widget 300 pixels high, 254 units up are 96 pixels and give y = 204.
    StcVkDeviceSize pixels{d.x, d.y};
    dc.LogicalToDevice(pixels);
    return {pixels.cx, height() - pixels.cy};
}

CVkPunkt CVkDisplay::WindowToWorld(QPoint p) const
{
    const CPainterDevice dc = MakeDevice();
    StcVkDeviceSize d{p.x(), height() - p.y()};
    dc.DeviceToLogical(d);
    return DeviceToWorld({d.cx, d.cy});
}

CVkGerade CVkDisplay::GetVisibleDiagonal() const
{
    const StcVkDeviceSize size = GetLogicalSize(MakeDevice());
    return CVkGerade(DeviceToWorld({0, 0}), DeviceToWorld({size.cx, size.cy}));
}

CVkPunkt CVkDisplay::GetVisibleCentre() const
{
    return GetVisibleDiagonal().PointAt(0.5);
}

void CVkDisplay::Pan(double dx, double dy)
{
    SetOffset(GetOffsetX() + dx, GetOffsetY() + dy);
}

void CVkDisplay::CentreAt(QPoint p)
{
    const CVkPunkt m = WindowToWorld(p);
    const CVkPunkt c = GetVisibleCentre();
    Pan(m.x - c.x, m.y - c.y);
}

void CVkDisplay::ZoomAtPoint(QPoint p, double delta)
{
    const CVkPunkt before = WindowToWorld(p);
    // The new zoom alone would bring another model point under p. If p showed x = 10 before and
    // shows 12 now, the pan by -2 brings 10 back.
    m_zoom = std::clamp(m_zoom + delta, 0.001, 10.0);
    const CVkPunkt after = WindowToWorld(p);
    Pan(before.x - after.x, before.y - after.y);
}

void CVkDisplay::FitToSurface(const CPainterDevice& dc)
{
    const StcVkDeviceSize size = GetLogicalSize(dc);
    FitScaleTo(size.cx, size.cy);
}

void CVkDisplay::ZoomAll()
{
    CPainterDevice dc = MakeDevice();
    ResetView(&dc, 1);
    FitToSurface(dc);
    m_zoom = 1.0;
    // Starts at the lower left of the extents, then pans by the distance between the centres. For
    // extents 0 to 10 in a window showing 0 to 20, that is 5 - 10 = -5.
    m_offsetX = m_xMin;
    m_offsetY = m_yMin;
    const CVkPunkt c = GetVisibleCentre();
    Pan((m_xMax - m_xMin) / 2.0 + m_xMin - c.x, (m_yMax - m_yMin) / 2.0 + m_yMin - c.y);
    update();
}

void CVkDisplay::ShowDiagonal(const CVkGerade& diagonal)
{
    ZoomAll();
    if (diagonal.IsDegenerate())
        return;
    const CVkPunkt target = diagonal.PointAt(0.5);
    CVkPunkt centre = GetVisibleCentre();
    Pan(target.x - centre.x, target.y - centre.y);
    // The plain ratio is enough because ZoomAll left the zoom at 1: a visible diagonal of 20 and a
    // wanted one of 5 give 4. The new zoom shifts the centre, hence the second pan.
    m_zoom = GetVisibleDiagonal().GetLength() / diagonal.GetLength();
    centre = GetVisibleCentre();
    Pan(target.x - centre.x, target.y - centre.y);
}

void CVkDisplay::HighlightGroup(int group, int state)
{
    if (group < 0 || group >= GetGroupCount())
        return;
    m_groups[group].Highlighted = state;
    update();
}

int CVkDisplay::HitElement(const CVkGeoElement& e, const CVkPunkt& m, double tolerance, double* distance) const
{
    switch (e.Type) {
    case VkElementPoint: {
        // The distance from the marker's rim, whose model point the last painting stored.
        const double d = std::fabs(e.P0.Distance(e.P1) - e.P0.Distance(m));
        // With a rim radius of 5 and a tolerance of 2, a point 4 from the centre is 1 away and
        // hits; the centre itself is 5 away and misses.
        if (d > tolerance)
            return 0;
        *distance = d;
        return 1;
    }
    case VkElementLine:
    case VkElementPolylinePiece:
    case VkElementStraightWall:
        return HitTest(e, m, tolerance, distance);
    default:
        return 0;
    }
}

int CVkDisplay::PickGroupAt(QPoint p, double tolerance)
{
    const CVkPunkt m = WindowToWorld(p);
    int found = -1;
    double best = 0.0;
    for (const CVkGeoElement& e : m_elements) {
        if (e.Group < 0 || e.Group >= GetGroupCount() || m_groups[e.Group].Hidden != 0)
            continue;
        double d = 0.0;
        // The strict comparison keeps the first of equally near elements.
        if (HitElement(e, m, tolerance, &d) && (found < 0 || d < best)) {
            found = e.Group;
            best = d;
        }
    }
    return found;
}

CVkPunkt CVkDisplay::SnapPoint(QPoint p, double capture, int snap)
{
    const CVkPunkt m = WindowToWorld(p);
    if (snap == 0)
        return m;
    bool found = false;
    CVkPunkt best;
    double bestDistance = 0.0;
    const auto consider = [&](const CVkPunkt& candidate) {
        const double d = std::hypot(candidate.x - m.x, candidate.y - m.y);
        // Here the last of equally near candidates wins, and z does not count.
        if (!found || d <= bestDistance) {
            best = candidate;
            bestDistance = d;
            found = true;
        }
    };
    for (const CVkGeoElement& e : m_elements) {
        if (e.Group < 0 || e.Group >= GetGroupCount() || m_groups[e.Group].Hidden != 0)
            continue;
        consider(e.P0);
        // P1 of a point element lies on its marker's rim, so it is not offered.
        if (e.Type == VkElementLine || e.Type == VkElementPolylinePiece)
            consider(e.P1);
    }
    return found && bestDistance <= capture ? best : m;
}

int CVkDisplay::GetElement(int i, CVkGeoElement& element)
{
    if (!CVkDeviceContext::GetElement(i, element))
        return 0;
    update();
    return 1;
}

int CVkDisplay::GetVisibleArea(CVkRechteck& area)
{
    const CVkGerade diagonal = GetVisibleDiagonal();
    const CVkPunkt a = diagonal.PointAt(0.0);
    const CVkPunkt b = diagonal.PointAt(1.0);
    area.Set(VkPlaneXY, a.x, a.y, b.x, b.y);
    return area.IsEmpty() ? 0 : 1;
}

void CVkDisplay::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    CPainterDevice dc(painter, logicalDpiX() / MmPerInch, logicalDpiY() / MmPerInch);
    PrepareDevice(dc);
    FitToSurface(dc);
    const StcVkDeviceSize size = GetLogicalSize(dc);
    DrawRectangle(&dc, {0, 0}, {size.cx, size.cy}, VkPenSolid, 1, 0);
    if (m_axesOn)
        DrawAxes(dc);
    PaintDisplayList(*this, dc);
}

void CVkDisplay::DrawAxes(CPainterDevice& dc)
{
    const StcVkDeviceSize surface = GetLogicalSize(dc);
    // A corner origin stands one axis and one label from both edges, leaving room for an axis that
    // points outward. A surface of 1200 by 900 gives size 150 and label 50, so the lower left
    // origin is at 200, 200.
    const int size = std::min(surface.cx, surface.cy) / 6;
    const int label = size / 3;
    StcVkDevicePoint origin;
    if (m_horizontalCorner < 0 || m_verticalCorner < 0) {
        origin = WorldToDevice(m_view.Transform(VkOrigin));
    } else {
        origin.x = m_horizontalCorner == 0 ? size + label : surface.cx - (size + label);
        origin.y = m_verticalCorner == 0 ? size + label : surface.cy - (size + label);
    }
    dc.SetTextColor(0xff0000);
    const CVkPunkt base = m_view.Transform(VkOrigin);
    const CVkPunkt units[3] = {CVkPunkt(size, 0.0, 0.0), CVkPunkt(0.0, size, 0.0), CVkPunkt(0.0, 0.0, size)};
    const char* const labels[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        // Subtracting the base removes any shift in the matrix. The length is in logical units, so
        // zooming does not change the cross.
        const CVkPunkt d = m_view.Transform(units[i]) - base;
        const StcVkDevicePoint end{ClampToDevice(origin.x + std::trunc(d.x)), ClampToDevice(origin.y + std::trunc(d.y))};
        DrawLine(&dc, origin, end, VkPenSolid, 1, 0xff0000);
        DrawText(&dc, {end.x, end.y - label / 2}, VkTextFace, label, 0, VkAlignCenter | VkAlignBottom, labels[i]);
    }
}
