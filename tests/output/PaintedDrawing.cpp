/*
 * Paints a recorded drawing into a white image and finds the image pixel for a point of the
 * drawing plane. The constructor sets the window target before it records and zooms, then paints.
 * Pixel maps through a second device prepared from the same view, and Count tests the pixels
 * around its result.
 */
#include "PaintedDrawing.h"

#include "CVkDisplay.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kDotsPerMeter = 3780; // 96 dots per inch

} // namespace

std::unique_ptr<CVkDevice> CImageWindow::CreateDevice()
{
    return std::make_unique<CPainterDevice>(kPixelsPerMm, kPixelsPerMm);
}

QImage PaintDrawing(CGeoDrawing& drawing, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is returned.
        QPainter painter(&image);
        CPainterDevice dc(painter, kPixelsPerMm, kPixelsPerMm);
        drawing.PrepareDC(&dc);
        PaintDisplayList(drawing, dc);
    }
    return image;
}

CPaintedDrawing::CPaintedDrawing(int width, int height, const std::function<void(CGeoDrawing&)>& record)
    : window(width, height)
{
    drawing.SetWindowTarget(&window);
    record(drawing);
    drawing.ZoomAll();
    image = PaintDrawing(drawing, width, height);
    m_mapping = std::make_unique<CPainterDevice>(kPixelsPerMm, kPixelsPerMm);
    drawing.PrepareDC(m_mapping.get());
}

QPoint CPaintedDrawing::Pixel(double x, double y) const
{
    const StcVkDevicePoint d = drawing.WorldToDevice(CVkPunkt(x, y, 0));
    // Floor keeps points just left of or above the image outside it: -0.4 becomes -1, where a
    // plain cast gives 0.
    return QPoint(static_cast<int>(std::floor(m_mapping->MapX(d.x))), static_cast<int>(std::floor(m_mapping->MapY(d.y))));
}

int CPaintedDrawing::Count(double x, double y, int r, const std::function<bool(QRgb)>& test) const
{
    const QPoint p = Pixel(x, y);
    int n = 0;
    // Scans a square of side 2r + 1, so 9 pixels for r = 1, skipping those off the image.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (image.valid(p.x() + dx, p.y() + dy) && test(image.pixel(p.x() + dx, p.y() + dy)))
                ++n;
    return n;
}
