#pragma once
// The drawing board's window: a white drawing area under a one-line coordinate readout, with a
// vertical scroll bar at its right and a horizontal one below. It shows the board's drawing,
// zooms with the mouse wheel, pans with the scroll bars, selects groups by click and band,
// holds the corner texts of the tables, and saves the drawing as a metafile on F12. Everything
// is painted from the state kept here; the tables learn of a changed selection or view through
// the two signals.

#include "database/CDrawingBoard.h"

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class CDrawingArea;
class QLabel;
class QMouseEvent;
class QPainter;
class QScrollBar;
class QWheelEvent;

class CDrawingBoardWindow final : public QWidget, public CBoardWindowLink
{
    Q_OBJECT

public:
    // One corner text: its colour (0x00bbggrr) and text.
    struct StcCornerText
    {
        std::uint32_t color = 0;
        std::string text;
    };
    // The corner texts by corner (0 lower left to 3 upper left) and line factor.
    using CornerTexts = std::map<std::pair<int, double>, StcCornerText>;

    // Registers itself as the board's window and as the target of its drawing.
    explicit CDrawingBoardWindow(CDrawingBoard& board, QWidget* parent = nullptr);
    ~CDrawingBoardWindow() override;

    // Fits the scale to the drawing area, places the scroll bars and repaints; the corner
    // texts are cleared.
    void Redraw() override;
    void DrawCornerText(int corner, double factor, std::uint32_t color, std::string_view text) override;
    void ClearReadout() override;

    // Writes the drawing as "grafik.emf" into the current directory and names the file; an
    // empty drawing writes nothing, and a file that cannot be written is skipped in silence.
    void SaveGraphic();

    QWidget* GetDrawingArea() const;
    QScrollBar* GetScrollBar(Qt::Orientation orientation) const;
    QString GetReadout() const;
    const CornerTexts& GetCornerTexts() const { return m_cornerTexts; }

signals:
    // The set of highlighted groups may have changed.
    void selectionChanged();
    // The visible area changed (scroll, wheel, resize): the active table redraws.
    void viewChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CDrawingArea;

    void PaintArea(QPainter& painter);
    void OnMousePress(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseRelease(QMouseEvent* event);
    void OnWheel(QWheelEvent* event);
    void OnScrollAction(Qt::Orientation orientation, int action);
    // Ranges and positions of the scroll bars from the board's rectangle and the world origin.
    void UpdateScrollBars();
    // The readout for a point, or for a band from p to q; empty outside plane views.
    void FormatReadout(const CVkPunkt& p, const CVkPunkt& q);
    // Height of the readout, the corner texts and the axis labels: the scroll-bar extent.
    int GetControlHeight() const;
    // The view moved: repaint with the scroll bars in step and tell the tables.
    void OnViewMoved();
    // The area is shown or has a new size: a view zoomed before the area was laid out is
    // zoomed again now that it is. False when no view waited for that.
    bool ShowPendingView();

    CDrawingBoard& m_board;
    CGeoDrawing& m_drawing;
    CDrawingArea* m_area = nullptr;
    QLabel* m_readout = nullptr;
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
    CornerTexts m_cornerTexts;

    // The band: open from a left press in the area to the next left release.
    bool m_bandActive = false;
    bool m_bandMoved = false;
    CVkPunkt m_bandStart;
    CVkPunkt m_bandEnd;
    QPoint m_lastMouse{-1, -1};
    // Wheel angle not yet turned into zoom steps.
    int m_wheelAngle = 0;
};
