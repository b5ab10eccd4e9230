#pragma once
// The drawing board's data: the screen drawing context, one stored view per view type (the
// visible area and the view rotation), the grid and the rotation step, and their block in the
// project file. The graphics window of the user interface wraps it.

#include "geometry/CGeoDrawing.h"
#include "geometry/CVkGerade.h"
#include "geometry/CVkMatrix.h"

#include <array>
#include <cstdint>
#include <string_view>

class CBinaryReader;
class CBinaryWriter;
struct StcDrawingBoardBlock;

// One stored drawing view.
class CViewScaling
{
public:
    CViewScaling() { Reset(); }

    // No stored area, no rotation.
    void Reset();
    void Set(const CVkGerade& area, const CVkMatrix& rotation);
    // The line record (48 bytes), then the matrix record (128 bytes).
    void Save(CBinaryWriter& file) const;
    bool Load(CBinaryReader& file, std::uint32_t version);

    CVkGerade area;     // diagonal of the visible area; degenerate: none stored
    CVkMatrix rotation; // the drawing's input matrix while the view type is shown
};

// Where the rotation of a group of views reaches the page composer's drawing kinds.
class CDrawingViewReceiver
{
public:
    virtual ~CDrawingViewReceiver() = default;
    virtual void StoreDrawingView(int kind, const CVkMatrix& rotation) = 0;
};

// The window that shows the board's drawing. The tables redraw the picture and write the
// minimum and maximum texts into its corners through the board, which forwards here.
class CBoardWindowLink
{
public:
    virtual ~CBoardWindowLink() = default;
    // Fits the scale, decides what is drawn and repaints; clears the corner texts.
    virtual void Redraw() = 0;
    // Sets the text of a corner (0 lower left, 1 lower right, 2 upper right, 3 upper left) at
    // factor × the text height from its edge, replacing the text held at that place.
    virtual void DrawCornerText(int corner, double factor, std::uint32_t color, std::string_view text) = 0;
    // Empties the coordinate readout, which belongs to the picture shown before.
    virtual void ClearReadout() = 0;
};

class CDrawingBoard
{
public:
    static constexpr int ViewCount = 23;
    // View modes: what the board offers for the shown view type.
    static constexpr int ViewModeNone = 0;    // no picture
    static constexpr int ViewModePlane = 1;   // a plane view with the coordinate readout
    static constexpr int ViewModeSpatial = 2; // a spatial view that the rotations turn
    // View planes: the axis cross and the readout name their coordinates by them.
    static constexpr int PlaneXY = 0;
    static constexpr int PlaneXZ = 1;
    static constexpr int PlaneYZ = 2;
    // The rotation command that brings back the view type's standard perspective.
    static constexpr int RotateStandard = 6;

    // The default views of every group, grid on with 1.0 m, rotation step 5 degrees.
    CDrawingBoard();

    void SetViewReceiver(CDrawingViewReceiver* receiver) { m_receiver = receiver; }
    // The window showing the drawing; null while there is none (then the two calls below do
    // nothing).
    void SetWindow(CBoardWindowLink* window) { m_window = window; }
    CBoardWindowLink* GetWindow() const { return m_window; }
    void Redraw()
    {
        if (m_window != nullptr)
            m_window->Redraw();
    }
    void DrawCornerText(int corner, double factor, std::uint32_t color, std::string_view text)
    {
        if (m_window != nullptr)
            m_window->DrawCornerText(corner, factor, color, text);
    }

    // The default rotation of the group whose views reach the page composer's drawing kind;
    // the identity for a kind no group reaches.
    static CVkMatrix GetDefaultKindRotation(int kind);
    // Resets the default view of every group, each reaching the page composer.
    void ResetAllViews();
    // The default view of the type's group into every view of the group; the group's first
    // view then reaches the page composer. Nothing for a type without a group.
    void ResetView(int viewType);
    // The current visible area and input matrix into every view of the current type's group;
    // the group's first view then reaches the page composer. The area is taken only from a
    // window that is laid out; until then the group keeps the area it has.
    void StoreView();
    // Stores the type of the picture about to be shown; for a type of 0 or more selects its
    // base text height and makes its rotation the drawing's input matrix. The window's readout
    // is cleared.
    void SetViewType(int viewType);
    int GetViewType() const { return m_viewType; }
    // 0 no picture, 1 plane view, 2 spatial view; also selects the base text height.
    int GetViewMode();
    void SetAxes(int axes, int plane);
    int GetAxes() const { return m_axes; }
    int GetPlane() const { return m_plane; }
    // Fits the drawing and then shows the stored area of the current view type.
    void ZoomToView();
    // Whether the last ZoomToView ran before the window was laid out, so that the window has
    // to run it again at its real size.
    bool IsViewPending() const { return m_viewPending; }
    // Commands 0 to 5 turn the input matrix by one step about y, z or x (spatial views only);
    // 6 resets the current type's view.
    void RotateView(int command);

    // The block of the project file: views, grid flag and size, drawing settings, rotation step.
    void SaveViews(CBinaryWriter& file) const;
    // Reads the block and applies it; false (board unchanged) when the file ends early.
    bool LoadViews(CBinaryReader& file, std::uint32_t version);
    // Reads the block without applying it. A view count other than 23 is read as far as the
    // file holds it: missing views keep their reset state, views beyond 23 are skipped.
    static bool ReadViews(CBinaryReader& file, std::uint32_t version, StcDrawingBoardBlock& block);
    // Takes a block read before; the rotations of the groups reach the page composer.
    void ApplyViews(const StcDrawingBoardBlock& block);

    CGeoDrawing& GetDrawing() { return m_drawing; }
    const CGeoDrawing& GetDrawing() const { return m_drawing; }
    const CViewScaling& GetView(int viewType) const { return m_views[static_cast<std::size_t>(viewType)]; }
    CViewScaling& GetView(int viewType) { return m_views[static_cast<std::size_t>(viewType)]; }

    int gridFlag = 1;
    double gridSize = 1.0;
    double rotationStep = 5.0;

private:
    // The group of a view type, 0 to 8 (A to I); -1 for none.
    static int GetGroup(int viewType);

    std::array<CViewScaling, ViewCount> m_views;
    CGeoDrawing m_drawing;
    CDrawingViewReceiver* m_receiver = nullptr;
    CBoardWindowLink* m_window = nullptr;
    int m_viewType = -1;
    bool m_viewPending = false;
    int m_axes = 0;
    int m_plane = 0;
};

// The drawing-board block as read from a file, before it is applied.
struct StcDrawingBoardBlock
{
    std::array<CViewScaling, CDrawingBoard::ViewCount> views;
    std::int32_t gridFlag = 1;
    double gridSize = 1.0;
    StcDrawingSettings settings;
    double rotationStep = 5.0;
};
