#pragma once
// A small window that shows a display list with its own fit, zoom, pan, pick, snap and axis
// cross. Window points are widget pixels with y downward.

#include "geometry/CVkDeviceContext.h"

#include <QPoint>
#include <QWidget>

class CPainterDevice;
class CVkDevice;

// Draws a display list on a device prepared for it, as every window and picture does: with a
// hollow brush, and point marks of the list's base size in device units but never smaller than
// that many logical units.
void PaintDisplayList(CVkDeviceContext& list, CVkDevice& dc);

class CVkDisplay : public QWidget, public CVkDeviceContext
{
    Q_OBJECT

public:
    explicit CVkDisplay(QWidget* parent = nullptr);

    // With a matrix the axis cross shows that rotation in the chosen corner (0 left/bottom,
    // other values right/top; a negative value puts it at the model origin); nullptr hides it.
    void SetAxes(const CVkMatrix* view, int horizontalCorner, int verticalCorner);

    QPoint WorldToWindow(const CVkPunkt& p) const;
    CVkPunkt WindowToWorld(QPoint p) const;
    CVkGerade GetVisibleDiagonal() const;
    CVkPunkt GetVisibleCentre() const;
    void Pan(double dx, double dy);
    void CentreAt(QPoint p);
    // Adds delta to the zoom, kept within 0.001 to 10, keeping the model point under p.
    void ZoomAtPoint(QPoint p, double delta);
    void ZoomAll();
    // Fits all, then shows the area with that diagonal.
    void ShowDiagonal(const CVkGerade& diagonal);
    void HighlightGroup(int group, int state);
    // The group of the nearest element within the tolerance (model units); -1 for none.
    int PickGroupAt(QPoint p, double tolerance);
    // The model point under p, or with snap the nearest element point within the capture distance.
    CVkPunkt SnapPoint(QPoint p, double capture, int snap);

    int GetElement(int i, CVkGeoElement& element) override;
    int GetVisibleArea(CVkRechteck& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A measuring device of this window, prepared as for painting.
    CPainterDevice MakeDevice() const;
    void PrepareDevice(CPainterDevice& dc) const;
    // The surface size in logical units.
    StcVkDeviceSize GetLogicalSize(const CPainterDevice& dc) const;
    void FitToSurface(const CPainterDevice& dc);
    void DrawAxes(CPainterDevice& dc);
    int HitElement(const CVkGeoElement& element, const CVkPunkt& m, double tolerance, double* distance) const;

    int m_axesOn = 0;
    int m_verticalCorner = 0;
    int m_horizontalCorner = 0;
    CVkMatrix m_view;
};
