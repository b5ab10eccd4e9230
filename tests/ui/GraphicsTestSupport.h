#pragma once
// The running program with its graphics pane, and what the tables do with the drawing board:
// show a picture in a view type and redraw it with its corner texts when the view changed.

#include "UiTestSupport.h"

#include "CDrawingBoardWindow.h"
#include "CGrfFrame.h"
#include "CGrfView.h"

#include "analysis/CQuerschnitt.h"

#include <QPoint>

#include <functional>
#include <set>
#include <utility>

// View types of the pictures the tests show, by the tables that show them.
inline constexpr int WallPointsView = 6;  // "Tabelle Wandpunkte": plane view, cross-sections
inline constexpr int BundleListView = 2;  // "Tabelle Liste Querschnittsbündel": spatial view
inline constexpr int VerticalLoadView = 13; // "Tabelle vertikale Lasten": spatial view, another group

// A closed box 6 m wide and 4 m high with walls 0.3 m thick: wall points 0 (0, 0), 1 (6, 0),
// 2 (6, 4), 3 (0, 4), wall axis k from point k to point k + 1. The wall-points view shows the
// point (y, z) at the world point (-y, -z).
CQuerschnitt MakeBox();

class CGraphicsTest : public CTarvelAppTest
{
protected:
    // Starts the program; a table stand-in redraws the picture after every changed view.
    void SetUp() override;

    CDrawingBoard& Board() { return app->GetDrawingBoard(); }
    CGeoDrawing& Drawing() { return app->GetGeoDrawing(); }
    CGrfFrame& Pane() { return *Frame().GetGraphicsPane(); }
    CDrawingBoardWindow& Window() { return *Pane().GetGraphicsView()->GetBoardWindow(); }
    QWidget& Area() { return *Window().GetDrawingArea(); }

    // Shows a picture as a table does: clear, axes and plane, view type, record, zoom to the
    // stored view, redraw.
    void Show(int viewType, int axes, int plane, const std::function<void(CGeoDrawing&)>& record);
    // The box in the wall-points view with the axis cross of the plane (Y-Z unless told).
    void ShowBox(int plane = CDrawingBoard::PlaneYZ);
    // A small spatial drawing (three lines of a tower) in another view type.
    void ShowSpatial(int viewType);

    // The pixel of the drawing area where a world point appears.
    QPoint Pixel(double x, double y);
    CVkPunkt World(QPoint pixel);
    // Indices of the highlighted groups, and the index of the group of a kind and id.
    std::set<int> Highlighted();
    int GroupOf(int kind, int id);

    // What the stand-in writes into the corners after each redraw: lines 0.1 and 1.2 of the
    // lower-left corner and line 0.1 of the upper-right one, numbered by the redraw.
    bool writeCornerTexts = false;
    int tableRedraws = 0;
    CQuerschnitt box = MakeBox();
};
