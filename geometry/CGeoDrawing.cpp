/*
 * Maps between model coordinates and a target, which is either a window or a fixed rectangle on a
 * given device, and controls the visible part of the model. GetDC supplies the device and
 * PrepareDC sets it up; for a window, PrepareDC also refreshes the target rectangle, so it has to
 * run before sizes or positions are worked out. ZoomAll fits the picture and sets zoom and
 * offsets, which the other zoom functions then change. Highlighting only alters flags of the
 * groups and asks the window to repaint. Settings are written and read as a plain sequence of
 * values.
 */
#include "CGeoDrawing.h"

#include "BinaryFile.h"
#include "CVkFlaeche.h"
#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels a window keeps free around a fitted picture beyond the radius of its point marks,
// which are drawn in pixels about their points and so lie outside the extents: room for the
// pens and for texts drawn a little wider than measured.
constexpr int kFitRoomPixels = 4;

// The length of a diagonal in the x-y plane, which stays finite where the squares of its
// coordinates would not.
double DiagonalLength(const CVkGerade& diagonal)
{
    // The parameters 0 and 1 give the two ends of the line; a difference in z is ignored.
    const CVkPunkt a = diagonal.PointAt(0.0);
    const CVkPunkt b = diagonal.PointAt(1.0);
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

CGeoDrawing::CGeoDrawing()
{
    SetMarkerBaseSize(4);
}

// Clears m_dc, because a window target creates a device for each use.
void CGeoDrawing::SetWindowTarget(CGeoWindow* window)
{
    m_targetKind = VkTargetWindow;
    m_window = window;
    m_dc = nullptr;
    if (m_window != nullptr) {
        // This device lives only to the end of the statement and serves just to load the font.
        if (const std::unique_ptr<CVkDevice> dc = m_window->CreateDevice())
            dc->LoadEmbeddedFont();
    }
}

void CGeoDrawing::SetRectTarget(CVkDevice* dc, const CVkPunkt& origin, double width, double height)
{
    m_targetKind = VkTargetRect;
    m_window = nullptr;
    m_dc = dc;
    // Target coordinates are thousandths of the page's unit: an origin x of 2 with a width of 15
    // gives left 2000 and right 17000. Clamping keeps oversized values within the device range.
    m_targetRect = {ClampToDevice(1000.0 * origin.x), ClampToDevice(1000.0 * origin.y),
                    ClampToDevice(1000.0 * (origin.x + width)), ClampToDevice(1000.0 * (origin.y + height))};
    if (m_dc != nullptr)
        m_dc->LoadEmbeddedFont();
}

// A window's new device is handed over as a unique_ptr, the rectangle's as the plain pointer it
// was set with. A window target without a window ends at the last line, with the null that
// SetWindowTarget stored.
CGeoDrawing::CDeviceHandle CGeoDrawing::GetDC() const
{
    if (m_targetKind == VkTargetWindow && m_window != nullptr)
        return CDeviceHandle(m_window->CreateDevice());
    return CDeviceHandle(m_dc);
}

void CGeoDrawing::PrepareDC(CVkDevice* dc)
{
    if (m_targetKind != VkTargetWindow || m_window == nullptr || dc == nullptr)
        return;
    // Read anew on each call, since the window may have been moved or resized since the last one.
    m_targetRect = m_window->GetScreenRect();
    const int w = m_targetRect.right - m_targetRect.left;
    const int h = m_targetRect.bottom - m_targetRect.top;
    // The clip rectangle is in pixels, so it is set before the map mode changes the unit.
    // Afterwards the origin lies at the lower left corner and y grows upwards, which the
    // conversions below rely on.
    dc->IntersectClipRect({0, 0, w + 1, h + 1});
    dc->SetViewportOrg(0, h);
    dc->SetMapMode(EVkMapMode::LoMetric);
}

// A rectangle has its size from the start, while a window has to be asked. With no target the
// answer is false.
bool CGeoDrawing::IsTargetLaidOut() const
{
    if (m_targetKind == VkTargetRect)
        return true;
    return m_targetKind == VkTargetWindow && m_window != nullptr && m_window->IsLaidOut();
}

void CGeoDrawing::DeviceToLogical(CVkDevice* dc, StcVkDeviceSize& size) const
{
    if (m_targetKind == VkTargetWindow && dc != nullptr)
        dc->DeviceToLogical(size);
}

// For a window the size is turned from pixels into logical units; a rectangle's size is already in
// the units drawn with.
StcVkDeviceSize CGeoDrawing::GetTargetSize(CVkDevice* dc) const
{
    StcVkDeviceSize size{m_targetRect.right - m_targetRect.left, m_targetRect.bottom - m_targetRect.top};
    DeviceToLogical(dc, size);
    return size;
}

StcVkDevicePoint CGeoDrawing::ModelToScreen(const CVkPunkt& p)
{
    const CDeviceHandle dc = GetDC();
    PrepareDC(dc.get());
    const StcVkDevicePoint d = WorldToDevice(p);
    StcVkDeviceSize pixels{d.x, d.y};
    if (m_targetKind == VkTargetWindow && dc)
        dc->LogicalToDevice(pixels);
    // Screen y runs downwards and device y upwards, hence the subtraction: with bottom 500 and cy
    // 120 the screen y is 380.
    return {m_targetRect.left + pixels.cx, m_targetRect.bottom - pixels.cy};
}

// Undoes ModelToScreen step by step in reverse: the target's corner is taken off, pixels become
// logical units, and these become model coordinates.
CVkPunkt CGeoDrawing::ScreenToModel(int x, int y)
{
    const CDeviceHandle dc = GetDC();
    PrepareDC(dc.get());
    StcVkDeviceSize d{x - m_targetRect.left, m_targetRect.bottom - y};
    DeviceToLogical(dc.get(), d);
    return DeviceToWorld({d.cx, d.cy});
}

CVkGerade CGeoDrawing::GetViewDiagonal()
{
    const CDeviceHandle dc = GetDC();
    // Has to come before GetTargetSize, which reads the rectangle refreshed here.
    PrepareDC(dc.get());
    const StcVkDeviceSize size = GetTargetSize(dc.get());
    return CVkGerade(DeviceToWorld({0, 0}), DeviceToWorld({size.cx, size.cy}));
}

StcVkDeviceSize CGeoDrawing::GetFitSize(CVkDevice* dc) const
{
    StcVkDeviceSize size{m_targetRect.right - m_targetRect.left, m_targetRect.bottom - m_targetRect.top};
    // A window shows the whole picture with a margin all round, as long as it is larger than
    // its margins.
    const int margins = 2 * (GetMarkerBaseSize() + kFitRoomPixels);
    // With a marker base size of 4 the margins are 2 * (4 + 4) = 16 pixels, so a window of 800 by
    // 600 fits its picture into 784 by 584. A window no larger than that keeps its full size, as
    // the rest would be zero or negative.
    if (m_targetKind == VkTargetWindow && size.cx > margins && size.cy > margins) {
        size.cx -= margins;
        size.cy -= margins;
    }
    // The margins are in pixels, so the conversion has to follow the subtraction.
    DeviceToLogical(dc, size);
    return size;
}

void CGeoDrawing::FitScale(CVkDevice* dc)
{
    const StcVkDeviceSize size = GetFitSize(dc);
    double w = m_xMax - m_xMin;
    double h = m_yMax - m_yMin;
    // A picture without any extent, such as a single point, is treated as one unit square, so that
    // there is something to divide by.
    if (w <= VkTolerance && h <= VkTolerance)
        w = h = 1.0;
    // An axis without extent does not limit the scale.
    double scale = 0.0;
    // The smaller of the two scales lets both axes fit: an area of 2000 by 1000 and a picture of 4
    // by 5 give 500 and 200, and 200 is taken.
    if (w <= VkTolerance)
        scale = size.cy / h;
    else if (h <= VkTolerance)
        scale = size.cx / w;
    else
        scale = std::min(size.cx / w, size.cy / h);
    // A target without area fits nothing: a scale of 0 could not be inverted and a negative one
    // would mirror the drawing, so the scale stays as it was.
    if (scale > 0.0 && std::isfinite(scale))
        m_fitScale = scale;
}

double CGeoDrawing::GetPageFitMargin() const
{
    constexpr double CmPerInch = 2.54;
    // The pixels are converted to centimetres at the screen's resolution, so that they can be
    // added to the mark's radius on the page.
    return m_settings.PageMarkerRadius + kFitRoomPixels * CmPerInch / VkScreenDotsPerInch;
}

void CGeoDrawing::ZoomAll()
{
    const CDeviceHandle dc = GetDC();
    PrepareDC(dc.get());
    const bool window = m_targetKind == VkTargetWindow;
    // A rectangle is fitted without its texts at first, because their height on the page depends
    // on the scale being sought.
    ResetView(dc.get(), window ? 1 : 0);
    FitScale(dc.get());
    if (!window) {
        // Fit once more with the texts measured at the height they get on the page.
        m_textFactor = 1000.0 / m_fitScale;
        ResetView(dc.get(), 1);
        FitScale(dc.get());
        // The second fit may have changed the scale, so the factor follows it once more: a scale
        // of 50 gives 20.
        m_textFactor = 1000.0 / m_fitScale;
    }
    m_zoom = 1.0;
    // Provisional offsets: the view starts at the picture's lower corner, and its centre is then
    // measured from there.
    m_offsetX = m_xMin;
    m_offsetY = m_yMin;
    const StcVkDeviceSize size = GetTargetSize(dc.get());
    // PrepareDC has moved a window's origin to its own corner, so it starts at 0; a rectangle lies
    // at its place on the page.
    const StcVkDevicePoint origin = window ? StcVkDevicePoint{0, 0} : StcVkDevicePoint{m_targetRect.left, m_targetRect.top};
    const CVkPunkt a = DeviceToWorld(origin);
    const CVkPunkt b = DeviceToWorld({origin.x + size.cx, origin.y + size.cy});
    const double mx = (a.x + b.x) / 2.0;
    const double my = (a.y + b.y) / 2.0;
    // Moves the view's centre onto the picture's. With x from 2 to 10 and a view 12 wide, the
    // provisional centre is 8 and the offset becomes 4 + 4 - 8 = 0; the view then spans 0 to 12
    // around the picture's centre 6.
    m_offsetX = (m_xMax - m_xMin) / 2.0 + 2.0 * m_offsetX - mx;
    m_offsetY = (m_yMax - m_yMin) / 2.0 + 2.0 * m_offsetY - my;
}

void CGeoDrawing::ZoomAtPoint(StcVkDevicePoint screen, double delta)
{
    const CDeviceHandle dc = GetDC();
    PrepareDC(dc.get());
    StcVkDeviceSize d{screen.x - m_targetRect.left, m_targetRect.bottom - screen.y};
    DeviceToLogical(dc.get(), d);
    // The model point under the given screen point is taken before and after the change of zoom;
    // shifting the offsets by the difference keeps that point in place.
    const CVkPunkt before = DeviceToWorld({d.cx, d.cy});
    // The zoom changes by addition and stays positive through the lower limit. Once a limit is
    // reached, both points agree and the offsets do not move.
    m_zoom = std::clamp(m_zoom + delta, 0.001, 10.0);
    const CVkPunkt after = DeviceToWorld({d.cx, d.cy});
    m_offsetX -= after.x - before.x;
    m_offsetY -= after.y - before.y;
}

void CGeoDrawing::ZoomToLine(const CVkGerade& diagonal)
{
    // A line without length would make the division below fail, so the view stays as it is.
    if (diagonal.IsDegenerate())
        return;
    m_zoom = DiagonalLength(GetViewDiagonal()) / DiagonalLength(diagonal);
    // The centre is placed from offsets of 0, where the view's own size keeps its precision
    // however far the fitted view reached.
    SetOffset(0.0, 0.0);
    // Panning by the distance between the two midpoints brings the middle of the line to the
    // middle of the view.
    const CVkPunkt target = diagonal.PointAt(0.5);
    const CVkPunkt centre = GetViewDiagonal().PointAt(0.5);
    Pan(target.x - centre.x, target.y - centre.y);
}

// An index outside the table gives a height of 0.
double CGeoDrawing::GetTextHeight(int k) const
{
    if (k < 0 || k >= static_cast<int>(m_settings.TextFactor.size()))
        return 0.0;
    return m_currentTextHeight * m_settings.TextFactor[k];
}

// The values carry no names or counts, so their order and types are the format: a change here
// needs the same change in LoadSettings.
void CGeoDrawing::SaveSettings(CBinaryWriter& file) const
{
    for (const double v : m_settings.BaseTextHeight)
        file.Write(v);
    for (const double v : m_settings.TextFactor)
        file.Write(v);
    file.Write(m_settings.PageMarkerRadius);
    for (const std::int32_t v : m_settings.WallDivision)
        file.Write(v);
    for (const double v : m_settings.SizeFactor)
        file.Write(v);
}

bool CGeoDrawing::LoadSettings(CBinaryReader& file, unsigned /*version*/)
{
    // The values go into a local copy first, so a file that ends early leaves the current settings
    // untouched. Single reads need no check, as a failed reader stays failed.
    StcDrawingSettings read;
    for (double& v : read.BaseTextHeight)
        file.Read(v);
    for (double& v : read.TextFactor)
        file.Read(v);
    file.Read(read.PageMarkerRadius);
    for (std::int32_t& v : read.WallDivision)
        file.Read(v);
    for (double& v : read.SizeFactor)
        file.Read(v);
    if (file.Failed())
        return false;
    // A value can be finite and still useless for drawing, so it is brought into its range instead
    // of refusing the file.
    const auto clampSetting = [](double& v) { v = std::clamp(v, DrawingSettingMin, DrawingSettingMax); };
    std::ranges::for_each(read.BaseTextHeight, clampSetting);
    std::ranges::for_each(read.TextFactor, clampSetting);
    std::ranges::for_each(read.SizeFactor, clampSetting);
    for (std::int32_t& v : read.WallDivision)
        v = std::clamp(v, WallDivisionMin, WallDivisionMax);
    m_settings = read;
    return true;
}

void CGeoDrawing::Redraw()
{
    // Only a window can be asked to repaint; for a rectangle the call does nothing.
    if (m_targetKind == VkTargetWindow && m_window != nullptr)
        m_window->Invalidate();
}

int CGeoDrawing::HighlightGroup(int group, int state, int redraw)
{
    if (group < 0 || group >= GetGroupCount())
        return 0;
    StcVkGeoGroup& g = m_groups[group];
    // A state of 2 or more toggles the group, while a lower one is stored as given.
    g.Highlighted = state >= 2 ? (g.Highlighted == 0 ? 1 : 0) : state;
    if (redraw)
        Redraw();
    return 1;
}

int CGeoDrawing::HighlightGroupAt(int kind, const CVkPunkt& p, int state, int redraw)
{
    const int group = PickGroup(kind, p, 0.1);
    // A negative index means that no group was hit, and 0 tells the caller so.
    if (group < 0)
        return 0;
    HighlightGroup(group, state, redraw);
    return 1;
}

int CGeoDrawing::HighlightGroupsInRegion(int kind, const CVkFlaeche& region, int state, int redraw)
{
    std::vector<int> groups;
    if (!SelectGroupsInRegion(groups, kind, region))
        return 0;
    for (const int group : groups)
        HighlightGroup(group, state, redraw);
    return 1;
}

int CGeoDrawing::HighlightGroupsOfKind(int kind, int state, int redraw)
{
    int found = 0;
    for (int i = 0; i < GetGroupCount(); ++i) {
        // A kind of -1 stands for every kind.
        if (kind == -1 || m_groups[i].Kind == kind) {
            HighlightGroup(i, state, redraw);
            found = 1;
        }
    }
    return found;
}

int CGeoDrawing::ShowElement(int i, CVkGeoElement& element, int draw)
{
    if (!GetElement(i, element))
        return 0;
    if (draw)
        Redraw();
    return 1;
}

void CGeoDrawing::DrawCornerText(CVkDevice* dc, int corner, double factor, std::uint32_t color, int pixelHeight,
                                 std::string_view text)
{
    if (dc == nullptr || corner < 0 || corner > 3)
        return;
    dc->SetTextColor(color);
    const StcVkDeviceSize area = GetTargetSize(dc);
    // The height comes in pixels but the text is placed in logical units, so it is converted
    // first.
    StcVkDeviceSize height{0, pixelHeight};
    DeviceToLogical(dc, height);
    const int h = height.cy;
    const int o = ClampToDevice(h * factor);
    // Corners 0 and 1 lie on the edge at y 0 from left to right, 2 and 3 on the opposite edge from
    // right to left. Each is moved inwards by o: a height of 40 with a factor of 1.5 gives 60. The
    // alignments follow the same order.
    const StcVkDevicePoint at[4] = {{0, o}, {area.cx, o}, {area.cx, area.cy - o}, {0, area.cy - o}};
    const int alignment[4] = {VkAlignLeft | VkAlignBottom, VkAlignRight | VkAlignBottom, VkAlignRight | VkAlignTop,
                              VkAlignLeft | VkAlignTop};
    DrawText(dc, at[corner], VkTextFace, h, 0, alignment[corner], text);
}

void CGeoDrawing::DrawGrid(CVkDevice* dc, StcVkDeviceSize area, double gridSize)
{
    if (dc == nullptr)
        return;
    const StcVkDevicePoint origin = WorldToDevice(CVkPunkt(0, 0, 0));
    const StcVkDevicePoint step = WorldToDevice(CVkPunkt(gridSize, gridSize, 0));
    StcVkDeviceSize spacing{step.x - origin.x, step.y - origin.y};
    if (m_targetKind == VkTargetWindow)
        dc->LogicalToDevice(spacing);
    // Lines closer than 5 units, which are pixels in a window, would merge into a surface. A grid
    // size of 0 gives a spacing of 0 and also ends here, before the divisions below.
    if (std::abs(spacing.cx) < 5 || std::abs(spacing.cy) < 5)
        return;
    const CVkPunkt a = DeviceToWorld({0, 0});
    const CVkPunkt b = DeviceToWorld({area.cx, area.cy});
    // Within the device range the counters below never step past the largest int.
    const int xs = ClampToDevice(a.x / gridSize);
    const int xe = ClampToDevice(b.x / gridSize);
    const int ys = ClampToDevice(a.y / gridSize);
    const int ye = ClampToDevice(std::floor(b.y / gridSize));
    const auto line = [&](double x0, double y0, double x1, double y1) {
        DrawLine(dc, WorldToDevice(CVkPunkt(x0, y0, 0)), WorldToDevice(CVkPunkt(x1, y1, 0)), VkPenDot, 1, 0x7f7f7f);
    };
    // Lines are drawn at whole multiples of the grid size, so they keep their place in the model
    // when the view moves. Each is lengthened by one cell at both ends, so that rounding of the
    // indices does not leave it short.
    for (int k = xs; k <= xe; ++k)
        line(k * gridSize, ys * gridSize - gridSize, k * gridSize, ye * gridSize + gridSize);
    for (int k = ys; k <= ye; ++k)
        line(xs * gridSize - gridSize, k * gridSize, xe * gridSize + gridSize, k * gridSize);
}

void CGeoDrawing::DrawAxes(CVkDevice* dc, StcVkDeviceSize area, int plane, int pixelHeight)
{
    if (dc == nullptr || plane < 0 || plane > 2)
        return;
    const StcVkDevicePoint o = WorldToDevice(CVkPunkt(0, 0, 0));
    StcVkDeviceSize height{0, pixelHeight};
    DeviceToLogical(dc, height);
    dc->SetTextColor(0xff0000);
    struct StcAxis
    {
        StcVkDevicePoint end;
        const char* label;
        int alignment;
    };
    const StcAxis right{{area.cx, o.y}, "X", VkAlignRight | VkAlignTop};
    // One pair of axes per plane: 0 shows X and Y, 1 shows X and Z, 2 shows Y and Z. Z runs
    // towards y 0 of the area, and in plane 2 Y runs towards x 0, so those labels are aligned to
    // the left and bottom.
    const StcAxis axes[3][2] = {
        {right, {{o.x, area.cy}, "Y", VkAlignRight | VkAlignTop}},
        {right, {{o.x, 0}, "Z", VkAlignLeft | VkAlignBottom}},
        {{{0, o.y}, "Y", VkAlignLeft | VkAlignBottom}, {{o.x, 0}, "Z", VkAlignLeft | VkAlignBottom}},
    };
    // Each axis runs from the model's origin to the edge of the area, with its label at that end.
    for (const StcAxis& axis : axes[plane]) {
        DrawLine(dc, o, axis.end, VkPenDash, 5, 0xff0000);
        DrawText(dc, axis.end, VkTextFace, height.cy, 0, axis.alignment, axis.label);
    }
}
