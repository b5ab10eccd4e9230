#include "CDrawingBoardWindow.h"

#include "geometry/CVkRechteck.h"
#include "geometry/CVkVektor.h"
#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "output/CEmfFileDevice.h"
#include "output/CPainterDevice.h"
#include "output/QtTexts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <system_error>

namespace {

constexpr double MmPerInch = 25.4;
// Wheel angle of one zoom step, and the zoom one step adds or takes away.
constexpr int WheelStepAngle = 120;
constexpr double WheelZoomStep = 0.1;
// One line or page of a scroll bar moves the view by this many model units.
constexpr double ScrollStep = 1.0;
// Pen width of the band, in 0.1 mm.
constexpr int BandPenWidth = 3;

} // namespace

// The white area the drawing is painted on. It is the drawing context's window: positions are
// its own widget pixels, and its events go to the board window.
class CDrawingArea final : public QWidget, public CGeoWindow
{
public:
    explicit CDrawingArea(CDrawingBoardWindow& board) : QWidget(&board), m_board(board)
    {
        setObjectName(QStringLiteral("DrawingArea"));
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
    }

    StcVkDeviceRect GetScreenRect() const override { return {0, 0, width(), height()}; }
    bool IsLaidOut() const override { return isVisible() && width() > 0 && height() > 0; }
    std::unique_ptr<CVkDevice> CreateDevice() override
    {
        auto dc = std::make_unique<CPainterDevice>(PixelsPerMmX(), PixelsPerMmY());
        dc->SetTextCache(&m_texts);
        return dc;
    }
    void Invalidate() override { update(); }

    double PixelsPerMmX() const { return logicalDpiX() / MmPerInch; }
    double PixelsPerMmY() const { return logicalDpiY() / MmPerInch; }
    // What the measuring and painting devices of the area have laid out.
    CPainterTextCache& Texts() { return m_texts; }

protected:
    void showEvent(QShowEvent*) override
    {
        if (m_board.ShowPendingView())
            m_board.OnViewMoved();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_board.PaintArea(painter);
    }
    void mousePressEvent(QMouseEvent* event) override { m_board.OnMousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { m_board.OnMouseMove(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { m_board.OnMouseRelease(event); }
    void wheelEvent(QWheelEvent* event) override { m_board.OnWheel(event); }

private:
    CDrawingBoardWindow& m_board;
    CPainterTextCache m_texts;
};

CDrawingBoardWindow::CDrawingBoardWindow(CDrawingBoard& board, QWidget* parent)
    : QWidget(parent), m_board(board), m_drawing(board.GetDrawing())
{
    setObjectName(QStringLiteral("DrawingBoard"));
    setAccessibleName(GetQText(2338));
    m_area = new CDrawingArea(*this);
    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("Readout"));
    m_readout->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_readout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        bar->setFocusPolicy(Qt::ClickFocus);
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, bar](int action) { OnScrollAction(bar->orientation(), action); });
    }
    auto* save = new QShortcut(QKeySequence(Qt::Key_F12), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, &CDrawingBoardWindow::SaveGraphic);

    m_drawing.SetWindowTarget(m_area);
    m_board.SetWindow(this);
}

CDrawingBoardWindow::~CDrawingBoardWindow()
{
    m_board.SetWindow(nullptr);
    m_drawing.SetWindowTarget(nullptr);
}

QWidget* CDrawingBoardWindow::GetDrawingArea() const
{
    return m_area;
}

QScrollBar* CDrawingBoardWindow::GetScrollBar(Qt::Orientation orientation) const
{
    return orientation == Qt::Vertical ? m_vertical : m_horizontal;
}

QString CDrawingBoardWindow::GetReadout() const
{
    return m_readout->text();
}

int CDrawingBoardWindow::GetControlHeight() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void CDrawingBoardWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int cx = width();
    const int cy = height();
    const int v = GetControlHeight();
    const int h = v;
    const QSize before = m_area->size();
    const CVkPunkt centre = m_drawing.GetViewDiagonal().PointAt(0.5);
    m_area->setGeometry(0, h, cx - v, cy - 2 * h);
    m_readout->setGeometry(0, 0, cx, h);
    m_vertical->setGeometry(cx - v, h, v, cy - 2 * h);
    m_horizontal->setGeometry(0, cy - h, cx - v, h);
    if (m_area->size() == before)
        return;
    if (!ShowPendingView()) {
        // The scale fits the new size at the same zoom, about the same centre.
        const std::unique_ptr<CVkDevice> dc = m_area->CreateDevice();
        m_drawing.PrepareDC(dc.get());
        m_drawing.FitScale(dc.get());
        const CVkPunkt moved = m_drawing.GetViewDiagonal().PointAt(0.5);
        m_drawing.Pan(centre.x - moved.x, centre.y - moved.y);
    }
    UpdateScrollBars();
    emit viewChanged();
}

bool CDrawingBoardWindow::ShowPendingView()
{
    if (!m_board.IsViewPending() || !m_area->IsLaidOut())
        return false;
    m_board.ZoomToView();
    return true;
}

void CDrawingBoardWindow::Redraw()
{
    m_cornerTexts.clear();
    const std::unique_ptr<CVkDevice> dc = m_area->CreateDevice();
    m_drawing.PrepareDC(dc.get());
    m_drawing.FitScale(dc.get());
    // Point marks keep their size in pixels whatever the resolution.
    StcVkDeviceSize marker{m_drawing.GetMarkerBaseSize(), m_drawing.GetMarkerBaseSize()};
    dc->DeviceToLogical(marker);
    m_drawing.SetMarkerRadius(std::max(marker.cx, marker.cy));
    UpdateScrollBars();
    m_area->update();
}

void CDrawingBoardWindow::ClearReadout()
{
    m_readout->clear();
}

void CDrawingBoardWindow::DrawCornerText(int corner, double factor, std::uint32_t color, std::string_view text)
{
    m_cornerTexts[{corner, factor}] = StcCornerText{color, std::string(text)};
    m_area->update();
}

void CDrawingBoardWindow::PaintArea(QPainter& painter)
{
    CPainterDevice dc(painter, m_area->PixelsPerMmX(), m_area->PixelsPerMmY());
    dc.SetTextCache(&m_area->Texts());
    m_drawing.PrepareDC(&dc);
    StcVkDeviceSize size{m_area->width(), m_area->height()};
    dc.DeviceToLogical(size);
    CVkDeviceContext::DrawRectangle(&dc, {0, 0}, {size.cx, size.cy}, VkPenSolid, 1, VkColorWhite);
    dc.SelectBrush({true, 0});
    dc.SetBkMode(VkBackgroundTransparent);
    if (m_board.GetViewMode() != CDrawingBoard::ViewModeNone) {
        if (m_board.gridFlag)
            m_drawing.DrawGrid(&dc, size, m_board.gridSize);
        if (m_board.GetAxes())
            m_drawing.DrawAxes(&dc, size, m_board.GetPlane(), GetControlHeight());
        m_drawing.DrawList(&dc);
    }
    for (const auto& [place, corner] : m_cornerTexts)
        m_drawing.DrawCornerText(&dc, place.first, place.second, corner.color, GetControlHeight(), corner.text);
    if (m_bandActive && m_bandMoved) {
        CVkDeviceContext::DrawRectangle(&dc, m_drawing.WorldToDevice(m_bandStart), m_drawing.WorldToDevice(m_bandEnd),
                                        VkPenSolid, BandPenWidth, VkColorBlue);
    }
}

void CDrawingBoardWindow::UpdateScrollBars()
{
    // The board's rectangle in the drawing area's pixels; each bar spans it less a bar's
    // extent at both ends, and its position is where the world origin appears.
    const QRect board(m_area->mapFrom(this, QPoint(0, 0)), size());
    const int v = GetControlHeight();
    const int h = v;
    const StcVkDevicePoint origin = m_drawing.ModelToScreen(CVkPunkt(0, 0, 0));
    const QSignalBlocker blockHorizontal(m_horizontal);
    const QSignalBlocker blockVertical(m_vertical);
    m_horizontal->setRange(board.left() + v, board.left() + board.width() - v);
    m_vertical->setRange(board.top() + h, board.top() + board.height() - h);
    m_horizontal->setPageStep(v);
    m_vertical->setPageStep(h);
    m_horizontal->setValue(origin.x);
    m_vertical->setValue(origin.y);
}

void CDrawingBoardWindow::OnScrollAction(Qt::Orientation orientation, int action)
{
    const bool vertical = orientation == Qt::Vertical;
    // Up and left move the view towards smaller screen coordinates: up is +y in the world.
    const double forward = vertical ? -ScrollStep : ScrollStep;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
        m_drawing.Pan(vertical ? 0.0 : forward, vertical ? forward : 0.0);
        break;
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
        m_drawing.Pan(vertical ? 0.0 : -forward, vertical ? -forward : 0.0);
        break;
    case QAbstractSlider::SliderMove: {
        // The world origin goes where the thumb is.
        const int position = GetScrollBar(orientation)->sliderPosition();
        const CVkPunkt p = m_drawing.ScreenToModel(vertical ? 0 : position, vertical ? position : 0);
        m_drawing.Pan(vertical ? 0.0 : -p.x, vertical ? -p.y : 0.0);
        break;
    }
    default:
        break;
    }
    OnViewMoved();
}

void CDrawingBoardWindow::OnViewMoved()
{
    UpdateScrollBars();
    m_area->update();
    emit viewChanged();
}

void CDrawingBoardWindow::OnWheel(QWheelEvent* event)
{
    event->accept();
    const int angle = event->angleDelta().y();
    // Fine-grained wheels send parts of a step; they add up until a whole step is reached. A
    // turn the other way starts afresh.
    if ((angle > 0 && m_wheelAngle < 0) || (angle < 0 && m_wheelAngle > 0))
        m_wheelAngle = 0;
    m_wheelAngle += angle;
    const QPoint at = event->position().toPoint();
    while (std::abs(m_wheelAngle) >= WheelStepAngle) {
        const int direction = m_wheelAngle > 0 ? 1 : -1;
        m_wheelAngle -= direction * WheelStepAngle;
        m_drawing.ZoomAtPoint({at.x(), at.y()}, direction * WheelZoomStep);
        OnViewMoved();
    }
}

void CDrawingBoardWindow::OnMousePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        m_drawing.HighlightGroupsOfKind(-1, 0, 1);
        if (m_drawing.GetGroupCount() > 0)
            emit selectionChanged();
    }
    if (!m_bandActive) {
        m_bandActive = true;
        m_bandMoved = false;
        m_bandStart = m_bandEnd = m_drawing.ScreenToModel(at.x(), at.y());
        // The mouse is where it was pressed, so that any move from there stretches the band.
        m_lastMouse = at;
    }
}

void CDrawingBoardWindow::OnMouseMove(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!m_area->rect().contains(at) || at == m_lastMouse)
        return;
    m_lastMouse = at;
    const CVkPunkt p = m_drawing.ScreenToModel(at.x(), at.y());
    if (!m_bandActive) {
        FormatReadout(p, p);
        return;
    }
    m_bandMoved = true;
    m_bandEnd = p;
    m_area->update();
    FormatReadout(m_bandStart, m_bandEnd);
}

void CDrawingBoardWindow::OnMouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bandActive)
        return;
    m_bandActive = false;
    if (m_bandMoved)
        m_area->update();
    m_bandMoved = false;
    int toggled = 0;
    if (m_bandStart != m_bandEnd) {
        CVkPunkt low = m_bandStart;
        CVkPunkt high = m_bandEnd;
        CVkPunkt::OrderCorners(low, high);
        toggled = m_drawing.HighlightGroupsInRegion(-1, CVkRechteck(VkPlaneXY, low, high), 2, 1);
    } else {
        toggled = m_drawing.HighlightGroupAt(-1, m_bandStart, 2, 1);
    }
    if (toggled)
        emit selectionChanged();
}

void CDrawingBoardWindow::FormatReadout(const CVkPunkt& p, const CVkPunkt& q)
{
    const int plane = m_board.GetPlane();
    if (m_board.GetViewMode() != CDrawingBoard::ViewModePlane || plane < 0 || plane > 2) {
        m_readout->clear();
        return;
    }
    const CVkPunkt d = q - p;
    double a = 0.0;
    if (!CVkVektor(d).GetAngleInPlane(&a, VkPlaneXY)) {
        // Drawn upward -z in plane X-Z; rightward -y and upward -z in plane Y-Z.
        const std::pair<double, double> shown[3] = {{p.x, p.y}, {-p.y, p.x}, {-p.x, -p.y}};
        const auto [first, second] = shown[plane];
        m_readout->setText(QString::fromStdString(FormatPrintf(FixedText::ReadoutPoint[plane], {first, second})));
        return;
    }
    const double length = CVkVektor(d).GetLength();
    struct StcBand
    {
        double first, second, dFirst, dSecond, angle;
    };
    const StcBand shown[3] = {
        {p.x, p.y, d.x, d.y, a},
        {-p.y, p.x, -d.y, d.x, a - 3.0 * std::numbers::pi / 2.0},
        {-p.x, -p.y, -d.x, -d.y, a - std::numbers::pi},
    };
    const StcBand& b = shown[plane];
    m_readout->setText(QString::fromStdString(FormatPrintf(
        FixedText::ReadoutBand[plane], {b.first, b.second, b.dFirst, b.dSecond, length, b.angle * DegreesPerRadian})));
}

void CDrawingBoardWindow::SaveGraphic()
{
    if (m_drawing.GetElementCount() == 0)
        return;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error) / "grafik.emf";
    if (error)
        return;
    CEmfFileDevice dc(path);
    if (!dc.IsOpen())
        return;
    // Logical units as on the screen, one to a pixel, y upward from the area's lower edge.
    const StcVkDeviceRect& area = m_drawing.GetTargetRect();
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    dc.SetMapMode(EVkMapMode::Anisotropic);
    dc.SetWindowExt(w + 2, h + 2);
    dc.SetViewportExt(w, -h);
    dc.SetViewportOrg(0, h);
    dc.SetBkMode(VkBackgroundTransparent);
    CVkGeoElement element;
    for (int i = 0; i < m_drawing.GetElementCount(); ++i) {
        if (m_drawing.GetElement(i, element))
            m_drawing.DrawElement(&dc, &element);
    }
    if (!dc.Close())
        return;
    Messages().ShowStop(FormatText(2127, path.string()));
}
