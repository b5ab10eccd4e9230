#pragma once
// The device on a QPainter: screen widgets, pictures, printers and images. Every logical point
// is mapped to the painter's coordinates here, so that y may run upward while texts stay
// upright; the painter itself is never flipped. Without a painter the device only measures.

#include "NumberAdvances.h"

#include "geometry/CVkDevice.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPolygonF>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

class QPaintDevice;
class QPainter;

// A colour of the drawings (0x00bbggrr) as Qt holds it.
QColor ColorFromColorRef(std::uint32_t color);
// A Qt colour as the drawings hold it (0x00bbggrr).
std::uint32_t ColorRefFromColor(const QColor& color);

// The device pixels in one pixel of the dashes of a thin broken line. On paper and in a PDF file
// dashes are counted in pixels of the screen, so that they keep the millimetres the screen shows
// instead of running together into a solid line at the device's fine resolution (a PDF file is
// written at 2540 dpi); every other device counts them in its own pixels, as the screen does.
double DashUnitOf(const QPaintDevice& device);
// Scales the dashes of a thin (hairline) broken pen by that unit; other pens keep theirs.
void ScaleDashes(QPen& pen, double unit);

// The font that draws a device font at the given pixel size.
QFont MakeDeviceFont(const StcVkFont& font, int pixelSize);

// Width and cell height of a text in a device font, in that font's own units.
StcVkDeviceSize MeasureDeviceText(const StcVkFont& font, std::string_view text);

// Fonts, their metrics and the widths of texts in them, kept beyond one device. A window
// repaints thousands of labels in a few fonts, and laying each one out again is the dearest part
// of its painting; kept here, a label is laid out once for each face and size it is shown in. A
// changed text, face or size (a zoom) is a new entry; the oldest widths are let go once many
// have gathered.
class CPainterTextCache
{
public:
    // A font as drawn (hinted) or as measured (without hinting), with its metrics and the widths
    // of the texts laid out in it so far.
    struct StcFace
    {
        StcFace(const StcVkFont& font, int pixelSize, bool hinted);
        QFont font;
        QFontMetricsF metrics;
        std::unordered_map<std::string, double> widths;
        // How the face lays out numbers, once it laid out enough texts for that to pay; the
        // widths of numbers are then summed and not kept.
        std::optional<CNumberAdvances> numbers;
        bool numbersAsked = false;
    };

    StcFace& GetFace(const StcVkFont& font, int pixelSize, bool hinted);
    // The advance of the text in the face.
    double GetWidth(StcFace& face, std::string_view text);
    // Width and cell height of the text in the device font at its own height, without hinting.
    StcVkDeviceSize Measure(const StcVkFont& font, std::string_view text);

private:
    std::map<std::tuple<std::string, int, bool>, StcFace> m_faces;
    std::size_t m_widthCount = 0;
};

class CPainterDevice final : public CVkDevice
{
public:
    // Draws on the painter at the resolution of its paint device.
    explicit CPainterDevice(QPainter& painter);
    // Draws on the painter at the given resolution.
    CPainterDevice(QPainter& painter, double pixelsPerMmX, double pixelsPerMmY);
    // Measures only, at the given resolution; drawing calls do nothing.
    CPainterDevice(double pixelsPerMmX, double pixelsPerMmY);

    // Draws as a picture recorded of the drawing plays it back: a line as a polyline of its two
    // ends, a text from the top of its font's ascent in whole units. The pages of the output
    // documents play their graphics so.
    void SetDrawsAsPicture(bool on) { m_asPicture = on; }

    // Lays out texts through the cache, which outlives the device; without one every text is
    // laid out anew.
    void SetTextCache(CPainterTextCache* cache) { m_texts = cache; }

    // Lines between the points taken in pairs, drawn with the current pen as one path.
    void Lines(std::span<const StcVkDevicePoint> ends);

    double GetPixelsPerMmX() const override { return m_pixelsPerMmX; }
    double GetPixelsPerMmY() const override { return m_pixelsPerMmY; }
    void LoadEmbeddedFont() override;

protected:
    void OnLine(StcVkDevicePoint from, StcVkDevicePoint to) override;
    void OnPolyline(std::span<const StcVkDevicePoint> points) override;
    void OnPolygon(std::span<const StcVkDevicePoint> points) override;
    void OnEllipse(const StcVkDeviceRect& box) override;
    void OnArc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end) override;
    void OnText(StcVkDevicePoint at, std::string_view text) override;
    StcVkDeviceSize OnMeasureText(std::string_view text) override;

private:
    // Applies clip, pen and brush to the painter; false when there is nothing to draw on.
    bool Prepare(bool withBrush);
    QPointF Map(StcVkDevicePoint p) const;
    QRectF Map(const StcVkDeviceRect& box) const;
    QPolygonF Map(std::span<const StcVkDevicePoint> points) const;

    // Whether a text of that size at the point in painter coordinates may reach the painted
    // surface; false only for one that lies wholly beyond it.
    bool MayReachSurface(QPointF at, std::size_t length, int pixelSize) const;

    QPainter* m_painter = nullptr;
    // The clip that Prepare last gave the painter, which keeps it until the device's clip
    // changes: nothing else sets a clip on the painter that it does not take back.
    std::optional<StcVkDeviceRect> m_preparedClip;
    // The painter's pen of the device's pen at the scale it was made for, made again only when
    // either changes; the painter takes the same pen again at no cost.
    StcVkPen m_madePenOf;
    double m_madePenScale = -1.0;
    QPen m_madePen;
    // Where texts are left out beyond: the painted pixels, empty where that is not known.
    QRectF m_surface;
    CPainterTextCache* m_texts = nullptr;
    double m_dashUnit = 1.0;
    bool m_asPicture = false;
    double m_pixelsPerMmX;
    double m_pixelsPerMmY;
};
