/*
 * Keeps a device's drawing state and unit mapping, and forwards the primitives to the On... hooks
 * that a back-end implements. The state setters swap in the new value and hand back the old one,
 * so a caller can restore it later. Scales are worked out afresh from mapping mode, resolution and
 * extents, so a change to these takes effect at once. Coordinates reach the hooks still in logical
 * units: neither scale nor clip rectangle is applied to them here.
 */
#include "CVkDevice.h"

#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

int ClampToDevice(double value)
{
    constexpr double limit = VkDeviceLimit;
    // std::clamp passes NaN through, and ClampToInt makes it 0.
    return ClampToInt(std::clamp(value, -limit, limit));
}

// At 8 pixels per mm, LoMetric gives 0.8 pixels per unit and HiMetric 0.08. A zero window extent
// falls back to 1.0 instead of dividing by zero.
double CVkDevice::GetScaleX() const
{
    switch (m_mapMode) {
    case EVkMapMode::LoMetric:
        return GetPixelsPerMmX() / 10.0;
    case EVkMapMode::HiMetric:
        return GetPixelsPerMmX() / 100.0;
    case EVkMapMode::Anisotropic:
        return m_windowExt.cx != 0 ? static_cast<double>(m_viewportExt.cx) / m_windowExt.cx : 1.0;
    case EVkMapMode::Text:
        break;
    }
    return 1.0;
}

double CVkDevice::GetScaleY() const
{
    switch (m_mapMode) {
    case EVkMapMode::LoMetric:
        return -GetPixelsPerMmY() / 10.0;
    case EVkMapMode::HiMetric:
        return -GetPixelsPerMmY() / 100.0;
    case EVkMapMode::Anisotropic:
        return m_windowExt.cy != 0 ? static_cast<double>(m_viewportExt.cy) / m_windowExt.cy : 1.0;
    case EVkMapMode::Text:
        break;
    }
    return 1.0;
}

void CVkDevice::DeviceToLogical(StcVkDeviceSize& size) const
{
    const double sx = std::abs(GetScaleX());
    const double sy = std::abs(GetScaleY());
    // A viewport extent of 0 makes the scale 0; the size then stays in pixels, since no division
    // is possible.
    size.cx = sx > 0.0 ? ClampToDevice(std::round(size.cx / sx)) : size.cx;
    size.cy = sy > 0.0 ? ClampToDevice(std::round(size.cy / sy)) : size.cy;
}

void CVkDevice::LogicalToDevice(StcVkDeviceSize& size) const
{
    size.cx = ClampToDevice(std::round(size.cx * std::abs(GetScaleX())));
    size.cy = ClampToDevice(std::round(size.cy * std::abs(GetScaleY())));
}

void CVkDevice::IntersectClipRect(const StcVkDeviceRect& pixels)
{
    if (!m_hasClip) {
        m_clip = pixels;
        m_hasClip = true;
        return;
    }
    // Rectangles that do not overlap leave left beyond right or top beyond bottom; the result is
    // not normalised.
    m_clip.left = std::max(m_clip.left, pixels.left);
    m_clip.top = std::max(m_clip.top, pixels.top);
    m_clip.right = std::min(m_clip.right, pixels.right);
    m_clip.bottom = std::min(m_clip.bottom, pixels.bottom);
}

StcVkPen CVkDevice::SelectPen(const StcVkPen& pen)
{
    return std::exchange(m_pen, pen);
}

StcVkBrush CVkDevice::SelectBrush(const StcVkBrush& brush)
{
    return std::exchange(m_brush, brush);
}

StcVkFont CVkDevice::SelectFont(const StcVkFont& font)
{
    return std::exchange(m_font, font);
}

int CVkDevice::SetTextAlign(int flags)
{
    return std::exchange(m_textAlign, flags);
}

std::uint32_t CVkDevice::SetTextColor(std::uint32_t color)
{
    return std::exchange(m_textColor, color);
}

int CVkDevice::SetBkMode(int mode)
{
    return std::exchange(m_bkMode, mode);
}

void CVkDevice::LineTo(int x, int y)
{
    const StcVkDevicePoint to{x, y};
    // The position moves only after the hook returns, so GetCurrentPosition still gives the start
    // of the line inside OnLine.
    OnLine(m_position, to);
    m_position = to;
}

void CVkDevice::Polyline(std::span<const StcVkDevicePoint> points)
{
    if (points.size() >= 2)
        OnPolyline(points);
}

void CVkDevice::Polygon(std::span<const StcVkDevicePoint> points)
{
    if (points.size() >= 2)
        OnPolygon(points);
}

void CVkDevice::Ellipse(const StcVkDeviceRect& box)
{
    OnEllipse(box);
}

void CVkDevice::Arc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end)
{
    OnArc(box, start, end);
}

void CVkDevice::TextOut(int x, int y, std::string_view text)
{
    if (!text.empty())
        OnText({x, y}, text);
}

StcVkDeviceSize CVkDevice::GetTextExtent(std::string_view text)
{
    return OnMeasureText(text);
}
