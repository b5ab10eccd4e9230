/*
 * Replays a picture through a painter on a device that draws nothing and notes what arrives. The
 * painter reports state changes to the engine, which keeps the current pen, clip and transform.
 * Each later drawing call combines these with its own geometry and adds the result to the page
 * that RecordPicture returns. The engine holds that page by reference, so the page has to outlive
 * the device.
 */
#include "PictureRecorder.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>

#include <climits>
#include <memory>

#include <gtest/gtest.h>

namespace {

class CRecordingEngine final : public QPaintEngine
{
public:
    // Claiming AllFeatures keeps the painter from emulating transforms, so coordinates arrive
    // unmapped and each draw call applies m_transform itself.
    explicit CRecordingEngine(StcRecordedPage& owner) : QPaintEngine(AllFeatures), m_owner(owner) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            // Reset first, so that switching clipping off leaves an empty rectangle instead of the
            // previous clip.
            m_clip = QRectF();
            if (state.painter()->hasClipping())
                m_clip = state.painter()->clipBoundingRect();
        }
        m_transform = state.painter()->transform();
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int k = 0; k < count; ++k)
            m_owner.lines.push_back({m_transform.map(lines[k]), m_pen});
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        m_owner.texts.push_back({item.text(), m_transform.map(p), item.font(), m_pen.color(),
                                 m_transform.mapRect(m_clip)});
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        ++m_owner.images;
        m_owner.lastImageTarget = m_transform.mapRect(r);
    }

    // A page records its lines as two-point polylines.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // Only open polylines count; filled polygons are ignored. Three points give two lines, a
        // single point none.
        if (mode == PolylineMode)
            for (int k = 0; k + 1 < count; ++k)
                m_owner.lines.push_back({m_transform.map(QLineF(points[k], points[k + 1])), m_pen});
    }

    // Device lines of one pen come as one stroked path of two-point subpaths.
    void drawPath(const QPainterPath& path) override
    {
        // Starts at 1 because each line runs from the element before it. Move, line, move, line
        // yields lines at k = 1 and 3; the moves between subpaths and curve elements add none.
        for (int k = 1; k < path.elementCount(); ++k) {
            if (path.elementAt(k).isLineTo())
                m_owner.lines.push_back({m_transform.map(QLineF(path.elementAt(k - 1), path.elementAt(k))), m_pen});
        }
    }

private:
    StcRecordedPage& m_owner;
    QPen m_pen;
    QRectF m_clip;
    QTransform m_transform;
};

class CRecordingDevice final : public QPaintDevice
{
public:
    explicit CRecordingDevice(StcRecordedPage& page) : m_engine(page) {}
    QPaintEngine* paintEngine() const override { return const_cast<CRecordingEngine*>(&m_engine); }

    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        // A4 in units of 0.01 mm: 210 mm x 100 = 21000.
        case PdmWidth: return 21000;
        case PdmHeight: return 29700;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        // The picture's own resolution, so that playing it does not scale it.
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return QPicture().logicalDpiX();
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // Qt expects the ratio multiplied by this scale, so the bare scale means a ratio of 1, as
        // in the case above.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    CRecordingEngine m_engine;
};

} // namespace

StcRecordedPage RecordPicture(const QPicture& picture)
{
    StcRecordedPage page;
    CRecordingDevice device(page);
    QPainter painter(&device);
    painter.drawPicture(0, 0, picture);
    // Ends painting while the device and its engine still exist, before the page is handed back.
    painter.end();
    return page;
}
