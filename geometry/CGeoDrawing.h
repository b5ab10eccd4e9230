#pragma once
// The drawing context of every drawing of the program: a display list aimed at a window or at a
// rectangle of a page, with the drawing settings, fitting, zoom and pan, and the highlighting of
// groups. It holds no window itself; the window is reached through a small interface.

#include "CVkDeviceContext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class CBinaryReader;
class CBinaryWriter;
class CVkFlaeche;

// The window a drawing context shows its list in.
class CGeoWindow
{
public:
    virtual ~CGeoWindow() = default;
    // The drawing area in the pixel coordinates that mouse positions are given in.
    virtual StcVkDeviceRect GetScreenRect() const = 0;
    // A fresh device of the window for measuring and converting; painting happens when the
    // window repaints.
    virtual std::unique_ptr<CVkDevice> CreateDevice() = 0;
    // Asks the window to repaint its drawing.
    virtual void Invalidate() = 0;
    // Whether the drawing area is shown at its real size. Before it is laid out its size is
    // none that a fit or a stored view could take.
    virtual bool IsLaidOut() const { return true; }
};

// The drawing settings; their order is that of the file block.
struct StcDrawingSettings
{
    // Single cross-sections, cross-section bundles, bar bundles.
    std::array<double, 3> BaseTextHeight{0.5, 0.5, 0.5};
    // 0 wall points, 1 wall axes, 2 wall-axis arrows, 3 bar axes, 4 bar-axis arrows,
    // 5 principal axes, 6 principal-axis arrows.
    std::array<double, 7> TextFactor{1.0, 0.7, 0.35, 0.7, 0.35, 0.7, 0.35};
    double PageMarkerRadius = 0.075; // cm of the page
    // Unit-stress diagrams, stress pictures.
    std::array<std::int32_t, 2> WallDivision{10, 10};
    // Unit stresses, stresses, internal forces, loads.
    std::array<double, 4> SizeFactor{10.0, 5.0, 0.001, 0.05};
};

inline constexpr double DrawingSettingMin = 0.0001;
inline constexpr double DrawingSettingMax = 100000.0;
inline constexpr std::int32_t WallDivisionMin = 2;
inline constexpr std::int32_t WallDivisionMax = 999;

class CGeoDrawing : public CVkDeviceContext
{
public:
    // A device of the target: owned when it was made for a window, borrowed for a rectangle.
    class CDeviceHandle
    {
    public:
        CDeviceHandle() = default;
        explicit CDeviceHandle(std::unique_ptr<CVkDevice> owned) : m_owned(std::move(owned)), m_dc(m_owned.get()) {}
        explicit CDeviceHandle(CVkDevice* borrowed) : m_dc(borrowed) {}
        CVkDevice* get() const { return m_dc; }
        CVkDevice* operator->() const { return m_dc; }
        explicit operator bool() const { return m_dc != nullptr; }

    private:
        std::unique_ptr<CVkDevice> m_owned;
        CVkDevice* m_dc = nullptr;
    };

    CGeoDrawing();

    // Targets: a window (kind 1) or a rectangle of a page device in cm (kind 2); both make sure
    // the embedded font is loaded.
    void SetWindowTarget(CGeoWindow* window);
    void SetRectTarget(CVkDevice* dc, const CVkPunkt& origin, double width, double height);
    CDeviceHandle GetDC() const;
    // Window target: clips to the drawing area and maps 0.1 mm with y upward from its lower
    // left corner. Nothing for a rectangle target.
    void PrepareDC(CVkDevice* dc);
    // Window target: pixels to logical units (magnitudes). Nothing for a rectangle target.
    void DeviceToLogical(CVkDevice* dc, StcVkDeviceSize& size) const;
    const StcVkDeviceRect& GetTargetRect() const { return m_targetRect; }
    // Whether the target has its real size: a rectangle always, a window once it is laid out.
    bool IsTargetLaidOut() const;

    // Screen pixels (y downward) and world points.
    StcVkDevicePoint ModelToScreen(const CVkPunkt& p);
    CVkPunkt ScreenToModel(int x, int y);
    // The visible area from its lower left to its upper right corner.
    CVkGerade GetViewDiagonal();

    // Fitting, zoom and pan. FitScale takes the largest scale that shows the extents in the
    // target, in a window within a margin of the point marks' radius and a few pixels more, and
    // keeps the scale when the target has no area.
    void FitScale(CVkDevice* dc);
    // The room a picture that fills a block of a page keeps free all round, in cm of the page:
    // what a window keeps, the radius of the point marks (on the page) and four pixels of the
    // screen, so that marks and labels stay off the lines round the block.
    double GetPageFitMargin() const;
    void ZoomAll();
    // Adds delta to the zoom (kept within 0.001 to 10) about the world point under the screen point.
    void ZoomAtPoint(StcVkDevicePoint screen, double delta);
    // Shows the stored visible area (right after a zoom all); a line without length is ignored.
    void ZoomToLine(const CVkGerade& diagonal);
    void Pan(double dx, double dy) { SetOffset(GetOffsetX() + dx, GetOffsetY() + dy); }

    // Settings.
    StcDrawingSettings& Settings() { return m_settings; }
    const StcDrawingSettings& Settings() const { return m_settings; }
    void SetCurrentBaseTextHeight(double height) { m_currentTextHeight = height; }
    double GetCurrentBaseTextHeight() const { return m_currentTextHeight; }
    // Current base text height × text factor k (0 to 6); 0 for another k.
    double GetTextHeight(int k) const;
    // The 128-byte block of the project file.
    void SaveSettings(CBinaryWriter& file) const;
    // Reads the block; values outside the ranges the dialogs accept are brought into them.
    // false (settings unchanged) when the file ends early.
    bool LoadSettings(CBinaryReader& file, unsigned version);

    // Highlighting: state 0 off, 1 on, 2 toggle; redraw repaints the window target.
    int HighlightGroup(int group, int state, int redraw);
    int HighlightGroupAt(int kind, const CVkPunkt& p, int state, int redraw);
    int HighlightGroupsInRegion(int kind, const CVkFlaeche& region, int state, int redraw);
    int HighlightGroupsOfKind(int kind, int state, int redraw);

    // Copies element i; with draw the window shows it at its next repaint. 0 for a bad index.
    virtual int ShowElement(int i, CVkGeoElement& element, int draw);

    // Decorations outside the list, drawn on a prepared device. Text heights are given in
    // pixels (the window's standard control height) and converted to logical units.
    // Corner 0 lower left, 1 lower right, 2 upper right, 3 upper left; the text sits
    // factor × its height away from the upper or lower edge.
    void DrawCornerText(CVkDevice* dc, int corner, double factor, std::uint32_t color, int pixelHeight,
                        std::string_view text);
    // Dotted grey lines every gridSize model units over the area; nothing when they would lie
    // closer than 5 pixels.
    void DrawGrid(CVkDevice* dc, StcVkDeviceSize area, double gridSize);
    // The axes of the view plane (0 X-Y, 1 X-Z, 2 Y-Z) through the world origin.
    void DrawAxes(CVkDevice* dc, StcVkDeviceSize area, int plane, int pixelHeight);

private:
    // Target size in logical units; the part of it that a fit fills.
    StcVkDeviceSize GetTargetSize(CVkDevice* dc) const;
    StcVkDeviceSize GetFitSize(CVkDevice* dc) const;
    void Redraw();

    CGeoWindow* m_window = nullptr;
    CVkDevice* m_dc = nullptr;
    StcDrawingSettings m_settings;
    double m_currentTextHeight = 0.5;
    StcVkDeviceRect m_targetRect;
};
