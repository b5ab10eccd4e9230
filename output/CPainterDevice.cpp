#include "CPainterDevice.h"

#include "EmbeddedFont.h"

#include "geometry/NumericHelpers.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double MmPerInch = 25.4;

QPen MakePen(const StcVkPen& pen, double pixelsPerUnit, double dashUnit)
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
    ScaleDashes(result, dashUnit);
    result.setCapStyle(width > 1.5 ? Qt::RoundCap : Qt::FlatCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

// The surface in device pixels where the painter paints pixels; empty for a picture or a
// printer, which are not known to end at their size.
QRectF RasterSurface(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return {};
    return QRectF(0.0, 0.0, painter.device()->width(), painter.device()->height());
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

double DashUnitOf(const QPaintDevice& device)
{
    if (dynamic_cast<const QPagedPaintDevice*>(&device) == nullptr)
        return 1.0;
    return device.logicalDpiX() / VkScreenDotsPerInch;
}

void ScaleDashes(QPen& pen, double unit)
{
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen || pen.widthF() > 0.0 || unit == 1.0)
        return;
    QList<qreal> pattern = pen.dashPattern();
    for (qreal& length : pattern)
        length *= unit;
    pen.setDashPattern(pattern);
}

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
    return CPainterTextCache().Measure(font, text);
}

CPainterTextCache::StcFace::StcFace(const StcVkFont& deviceFont, int pixelSize, bool hinted)
    : font(MakeDeviceFont(deviceFont, pixelSize)), metrics(font)
{
    // The font has a pixel size, so its metrics are those on any paint device.
    if (!hinted) {
        font.setHintingPreference(QFont::PreferNoHinting);
        metrics = QFontMetricsF(font);
    }
}

CPainterTextCache::StcFace& CPainterTextCache::GetFace(const StcVkFont& font, int pixelSize, bool hinted)
{
    // Zooming through many sizes leaves faces behind; past this many they start afresh.
    constexpr std::size_t MaxFaces = 64;
    auto key = std::make_tuple(font.face, pixelSize, hinted);
    auto found = m_faces.find(key);
    if (found != m_faces.end())
        return found->second;
    if (m_faces.size() >= MaxFaces) {
        m_faces.clear();
        m_widthCount = 0;
    }
    return m_faces.try_emplace(std::move(key), font, pixelSize, hinted).first->second;
}

double CPainterTextCache::GetWidth(StcFace& face, std::string_view text)
{
    // Some megabytes of widths; beyond them only the face in use keeps its own.
    constexpr std::size_t MaxWidths = 100'000;
    // Asking how a face lays out numbers costs the layout of some hundred texts.
    constexpr std::size_t WidthsBeforeNumbers = 256;
    if (!face.numbersAsked && face.widths.size() >= WidthsBeforeNumbers) {
        face.numbers = CNumberAdvances::Of(face.metrics);
        face.numbersAsked = true;
    }
    if (face.numbers) {
        if (const int units = face.numbers->UnitsOf(text); units >= 0)
            return static_cast<double>(units) / CNumberAdvances::UnitsPerPixel;
    }
    const std::string key(text);
    if (const auto found = face.widths.find(key); found != face.widths.end())
        return found->second;
    if (m_widthCount >= MaxWidths) {
        for (auto& [other, kept] : m_faces) {
            if (&kept != &face)
                kept.widths.clear();
        }
        m_widthCount = face.widths.size();
    }
    const double width = face.metrics.horizontalAdvance(ToQString(text));
    face.widths.emplace(key, width);
    ++m_widthCount;
    return width;
}

StcVkDeviceSize CPainterTextCache::Measure(const StcVkFont& font, std::string_view text)
{
    const int height = std::abs(font.height);
    if (height == 0)
        return {};
    StcFace& face = GetFace(font, height, false);
    return {ClampToDevice(std::round(GetWidth(face, text))),
            ClampToDevice(std::round(face.metrics.ascent() + face.metrics.descent()))};
}

CPainterDevice::CPainterDevice(QPainter& painter)
    : m_painter(&painter),
      m_surface(RasterSurface(painter)),
      m_dashUnit(DashUnitOf(*painter.device())),
      m_pixelsPerMmX(painter.device()->logicalDpiX() / MmPerInch),
      m_pixelsPerMmY(painter.device()->logicalDpiY() / MmPerInch)
{
}

CPainterDevice::CPainterDevice(QPainter& painter, double pixelsPerMmX, double pixelsPerMmY)
    : m_painter(&painter),
      m_surface(RasterSurface(painter)),
      m_dashUnit(DashUnitOf(*painter.device())),
      m_pixelsPerMmX(pixelsPerMmX),
      m_pixelsPerMmY(pixelsPerMmY)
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
    if (HasClipRect() && m_preparedClip != GetClipRect()) {
        const StcVkDeviceRect& clip = GetClipRect();
        m_painter->setClipRect(QRectF(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
        m_preparedClip = clip;
    }
    const double scale = std::abs(GetScaleX());
    if (!(GetPen() == m_madePenOf) || scale != m_madePenScale) {
        m_madePen = MakePen(GetPen(), scale, m_dashUnit);
        m_madePenOf = GetPen();
        m_madePenScale = scale;
    }
    m_painter->setPen(m_madePen);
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

bool CPainterDevice::MayReachSurface(QPointF at, std::size_t length, int pixelSize) const
{
    if (m_surface.isEmpty())
        return true;
    // No glyph of the faces reaches further than two of its sizes from where the previous one
    // ended, nor the text's cell further than that from its reference point in any direction,
    // whatever its alignment and escapement.
    const double reach = 2.0 * pixelSize * (static_cast<double>(length) + 1.0);
    const QRectF around(at.x() - reach, at.y() - reach, 2.0 * reach, 2.0 * reach);
    return m_painter->transform().mapRect(around).intersects(m_surface);
}

void CPainterDevice::OnText(StcVkDevicePoint at, std::string_view text)
{
    const StcVkFont& font = GetFont();
    const int pixelSize = ClampToDevice(std::round(std::abs(font.height) * std::abs(GetScaleY())));
    // A font of no height draws nothing, as a text too small for one pixel, or one that lies
    // wholly beyond the surface.
    if (font.height == 0 || pixelSize < 1 || !Prepare(false) || !MayReachSurface(Map(at), text.size(), pixelSize))
        return;
    std::optional<CPainterTextCache::StcFace> uncached;
    CPainterTextCache::StcFace& face =
        m_texts ? m_texts->GetFace(font, pixelSize, true) : uncached.emplace(font, pixelSize, true);
    const QFontMetricsF& metrics = face.metrics;
    const double width = m_texts ? m_texts->GetWidth(face, text) : metrics.horizontalAdvance(ToQString(text));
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
    m_painter->setFont(face.font);
    m_painter->setPen(ColorFromColorRef(GetTextColor()));
    const QString string = ToQString(text);
    if (m_asPicture) {
        const QFontMetrics whole(face.font);
        m_painter->drawText(QRectF(QPointF(x, y - whole.ascent()), QSizeF(1.0, 1.0)),
                            Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight, string);
    } else {
        m_painter->drawText(QPointF(x, y), string);
    }
    m_painter->restore();
}

StcVkDeviceSize CPainterDevice::OnMeasureText(std::string_view text)
{
    return m_texts ? m_texts->Measure(GetFont(), text) : MeasureDeviceText(GetFont(), text);
}
