#include "CPainterDevice.h"

#include "EmbeddedFont.h"

#include "geometry/NumericHelpers.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;

QPen MakePen(const StcVkPen& pen, double pixelsPerUnit)
{
    if (pen.style == VkPenNull)
        return QPen(Qt::NoPen);
    // A pen no wider than a pixel draws the thinnest line of whatever device the painting ends
    // up on: one pixel on a screen or an image, a hairline in a PDF file, whose device pixels
    // are too fine to be seen.
    const double width = pen.width * pixelsPerUnit <= 1.0 ? 0.0 : pen.width * pixelsPerUnit;
    QPen result(ColorFromColorRef(pen.color), width);
    // Broken styles exist only for thin pens; a wider pen of such a style is drawn solid.
    switch (pen.width > 1 ? VkPenSolid : pen.style) {
    case VkPenDash:
        result.setDashPattern({18.0, 6.0});
        break;
    case VkPenDot:
        result.setDashPattern({3.0, 3.0});
        break;
    case VkPenDashDot:
        result.setDashPattern({9.0, 6.0, 3.0, 6.0});
        break;
    case VkPenDashDotDot:
        result.setDashPattern({9.0, 3.0, 3.0, 3.0, 3.0, 3.0});
        break;
    default:
        break;
    }
    result.setCapStyle(width > 1.5 ? Qt::RoundCap : Qt::FlatCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Visual angle in degrees (counter-clockwise as seen) of a point about a centre in painter
// coordinates, whose y runs downward.
double VisualAngle(QPointF centre, QPointF p)
{
    return std::atan2(centre.y() - p.y(), p.x() - centre.x()) * DegreesPerRadian;
}

} // namespace

QColor ColorFromColorRef(std::uint32_t color)
{
    return QColor(static_cast<int>(color & 0xff), static_cast<int>((color >> 8) & 0xff),
                  static_cast<int>((color >> 16) & 0xff));
}

std::uint32_t ColorRefFromColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    return static_cast<std::uint32_t>(qRed(rgb)) | static_cast<std::uint32_t>(qGreen(rgb)) << 8 |
           static_cast<std::uint32_t>(qBlue(rgb)) << 16;
}

QFont MakeDeviceFont(const StcVkFont& font, int pixelSize)
{
    QFont result(ResolveFontFace(font.face));
    result.setPixelSize(std::max(1, pixelSize));
    result.setWeight(QFont::Normal);
    result.setStyleHint(QFont::SansSerif);
    return result;
}

StcVkDeviceSize MeasureDeviceText(const StcVkFont& font, std::string_view text)
{
    const int height = std::abs(font.height);
    if (height == 0)
        return {};
    QFont measured = MakeDeviceFont(font, height);
    measured.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(measured);
    return {ClampToDevice(std::round(metrics.horizontalAdvance(ToQString(text)))),
            ClampToDevice(std::round(metrics.ascent() + metrics.descent()))};
}

CPainterDevice::CPainterDevice(QPainter& painter)
    : m_painter(&painter),
      m_pixelsPerMmX(painter.device()->logicalDpiX() / MmPerInch),
      m_pixelsPerMmY(painter.device()->logicalDpiY() / MmPerInch)
{
}

CPainterDevice::CPainterDevice(QPainter& painter, double pixelsPerMmX, double pixelsPerMmY)
    : m_painter(&painter), m_pixelsPerMmX(pixelsPerMmX), m_pixelsPerMmY(pixelsPerMmY)
{
}

CPainterDevice::CPainterDevice(double pixelsPerMmX, double pixelsPerMmY)
    : m_pixelsPerMmX(pixelsPerMmX), m_pixelsPerMmY(pixelsPerMmY)
{
}

void CPainterDevice::LoadEmbeddedFont()
{
    ::LoadEmbeddedFont();
}

bool CPainterDevice::Prepare(bool withBrush)
{
    if (m_painter == nullptr)
        return false;
    if (HasClipRect()) {
        const StcVkDeviceRect& clip = GetClipRect();
        m_painter->setClipRect(QRectF(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    }
    m_painter->setPen(MakePen(GetPen(), std::abs(GetScaleX())));
    if (withBrush && !GetBrush().hollow)
        m_painter->setBrush(ColorFromColorRef(GetBrush().color));
    else
        m_painter->setBrush(Qt::NoBrush);
    return true;
}

QPointF CPainterDevice::Map(StcVkDevicePoint p) const
{
    return {MapX(p.x), MapY(p.y)};
}

QRectF CPainterDevice::Map(const StcVkDeviceRect& box) const
{
    return QRectF(Map(StcVkDevicePoint{box.left, box.top}), Map(StcVkDevicePoint{box.right, box.bottom})).normalized();
}

QPolygonF CPainterDevice::Map(std::span<const StcVkDevicePoint> points) const
{
    QPolygonF polygon;
    for (const StcVkDevicePoint& p : points)
        polygon << Map(p);
    return polygon;
}

void CPainterDevice::OnLine(StcVkDevicePoint from, StcVkDevicePoint to)
{
    if (!Prepare(false))
        return;
    if (m_asPicture) {
        const QPointF ends[] = {Map(from), Map(to)};
        m_painter->drawPolyline(ends, 2);
    } else {
        m_painter->drawLine(Map(from), Map(to));
    }
}

void CPainterDevice::Lines(std::span<const StcVkDevicePoint> ends)
{
    if (!Prepare(false))
        return;
    QPainterPath path;
    for (std::size_t k = 0; k + 1 < ends.size(); k += 2) {
        path.moveTo(Map(ends[k]));
        path.lineTo(Map(ends[k + 1]));
    }
    m_painter->strokePath(path, m_painter->pen());
}

void CPainterDevice::OnPolyline(std::span<const StcVkDevicePoint> points)
{
    if (Prepare(false))
        m_painter->drawPolyline(Map(points));
}

void CPainterDevice::OnPolygon(std::span<const StcVkDevicePoint> points)
{
    if (Prepare(true))
        m_painter->drawPolygon(Map(points));
}

void CPainterDevice::OnEllipse(const StcVkDeviceRect& box)
{
    if (Prepare(true))
        m_painter->drawEllipse(Map(box));
}

void CPainterDevice::OnArc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end)
{
    if (!Prepare(false))
        return;
    const QRectF rect = Map(box);
    const double from = VisualAngle(rect.center(), Map(start));
    double sweep = VisualAngle(rect.center(), Map(end)) - from;
    while (sweep <= 0.0)
        sweep += 360.0;
    // Qt takes sixteenths of a degree, counter-clockwise as seen.
    m_painter->drawArc(rect, static_cast<int>(std::lround(from * 16.0)), static_cast<int>(std::lround(sweep * 16.0)));
}

void CPainterDevice::OnText(StcVkDevicePoint at, std::string_view text)
{
    const StcVkFont& font = GetFont();
    const int pixelSize = ClampToDevice(std::round(std::abs(font.height) * std::abs(GetScaleY())));
    // A font of no height draws nothing, as a text too small for one pixel.
    if (font.height == 0 || pixelSize < 1 || !Prepare(false))
        return;
    const QFont qfont = MakeDeviceFont(font, pixelSize);
    const QFontMetricsF metrics(qfont, m_painter->device());
    const QString string = ToQString(text);
    const double width = metrics.horizontalAdvance(string);
    const int align = GetTextAlign();
    double x = 0.0;
    if ((align & VkAlignCenter) == VkAlignCenter)
        x = -width / 2.0;
    else if ((align & VkAlignCenter) == VkAlignRight)
        x = -width;
    double y = metrics.ascent();
    if ((align & VkAlignBaseline) == VkAlignBaseline)
        y = 0.0;
    else if ((align & VkAlignBaseline) == VkAlignBottom)
        y = -metrics.descent();

    m_painter->save();
    m_painter->translate(Map(at));
    m_painter->rotate(-font.escapement / 10.0);
    if (GetBkMode() == VkBackgroundOpaque)
        m_painter->fillRect(QRectF(x, y - metrics.ascent(), width, metrics.ascent() + metrics.descent()), Qt::white);
    m_painter->setFont(qfont);
    m_painter->setPen(ColorFromColorRef(GetTextColor()));
    if (m_asPicture) {
        const QFontMetrics whole(qfont);
        m_painter->drawText(QRectF(QPointF(x, y - whole.ascent()), QSizeF(1.0, 1.0)),
                            Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight, string);
    } else {
        m_painter->drawText(QPointF(x, y), string);
    }
    m_painter->restore();
}

StcVkDeviceSize CPainterDevice::OnMeasureText(std::string_view text)
{
    return MeasureDeviceText(GetFont(), text);
}
