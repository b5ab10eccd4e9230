#pragma once
// A drawing painted on white into an image through the painter device, at 96 dots per inch, and
// the image pixel of a point of the drawing plane: what the render tests look at.

#include "CGeoDrawing.h"
#include "CPainterDevice.h"

#include <QImage>

#include <functional>
#include <memory>

inline constexpr double kPixelsPerMm = 96.0 / 25.4;

// A window as large as the image, drawn on by the painter device.
class CImageWindow final : public CGeoWindow
{
public:
    CImageWindow(int width, int height) : m_width(width), m_height(height) {}
    StcVkDeviceRect GetScreenRect() const override { return {0, 0, m_width, m_height}; }
    std::unique_ptr<CVkDevice> CreateDevice() override;
    void Invalidate() override {}

private:
    int m_width;
    int m_height;
};

// The drawing as it stands (its window and view already set) painted into a new image.
QImage PaintDrawing(CGeoDrawing& drawing, int width, int height);

// Records a drawing, fits it into a window of the image's size and paints it.
class CPaintedDrawing
{
public:
    CPaintedDrawing(int width, int height, const std::function<void(CGeoDrawing&)>& record);

    // Image pixel of a point of the drawing plane.
    QPoint Pixel(double x, double y) const;
    // Pixels within r of the point for which the test holds.
    int Count(double x, double y, int r, const std::function<bool(QRgb)>& test) const;

    CImageWindow window;
    CGeoDrawing drawing;
    QImage image;

private:
    // The device that maps the drawing's device points to image pixels.
    std::unique_ptr<CPainterDevice> m_mapping;
};
