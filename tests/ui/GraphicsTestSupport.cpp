/*
 * Puts pictures on the drawing board of the running program and reads them back as pixels, world
 * points and group indices. SetUp starts the program and answers each viewChanged signal by
 * storing the view and redrawing. ShowBox and ShowSpatial both go through Show, which replaces the
 * whole drawing. The lookups read the drawing as it stands, so a picture has to be shown first.
 */
#include "GraphicsTestSupport.h"

#include "geometry/CVkGeoElement.h"
#include "tests/analysis/SectionBuilder.h"

#include <QApplication>

#include <string>

CQuerschnitt MakeBox()
{
    CSectionBuilder box;
    box.Ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 0.3);
    return box.section;
}

void CGraphicsTest::SetUp()
{
    ASSERT_TRUE(Start());
    QApplication::processEvents();
    // What the tables do when the board reports a changed view.
    QObject::connect(&Window(), &CDrawingBoardWindow::viewChanged, &Window(), [this] {
        ++tableRedraws;
        Board().StoreView();
        Board().Redraw();
        // Read at each signal, so a test can switch the texts on after SetUp.
        if (!writeCornerTexts)
            return;
        const std::string n = std::to_string(tableRedraws);
        Board().DrawCornerText(0, 0.1, VkColorRed, "min " + n);
        Board().DrawCornerText(0, 1.2, VkColorBlue, "max " + n);
        Board().DrawCornerText(2, 0.1, VkColorBlack, "Schnitt " + n);
    });
}

void CGraphicsTest::Show(int viewType, int axes, int plane, const std::function<void(CGeoDrawing&)>& record)
{
    Drawing().Clear();
    Board().SetAxes(axes, plane);
    Board().SetViewType(viewType);
    // Recorded before the zoom and redraw below, which then work on the new picture.
    record(Drawing());
    Board().ZoomToView();
    Board().Redraw();
}

void CGraphicsTest::ShowBox(int plane)
{
    // Draws the member box as it is at this call, including a test's changes to it.
    Show(WallPointsView, 1, plane, [this](CGeoDrawing& g) { box.Draw(&g); });
}

void CGraphicsTest::ShowSpatial(int viewType)
{
    Show(viewType, 0, CDrawingBoard::PlaneYZ, [](CGeoDrawing& g) {
        g.EnableGrouping(1);
        g.BeginGroup(5, 0);
        g.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(12, 0, 0));
        g.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(0, 6, 0));
        g.AddLine(CVkPunkt(0, 0, 0), CVkPunkt(0, 0, 4));
        g.EndGroup();
    });
}

QPoint CGraphicsTest::Pixel(double x, double y)
{
    const StcVkDevicePoint p = Drawing().ModelToScreen(CVkPunkt(x, y, 0));
    return {p.x, p.y};
}

CVkPunkt CGraphicsTest::World(QPoint pixel)
{
    // Pixel yields whole pixels, so a point sent through both returns only approximately.
    return Drawing().ScreenToModel(pixel.x(), pixel.y());
}

std::set<int> CGraphicsTest::Highlighted()
{
    std::set<int> groups;
    for (int i = 0; i < Drawing().GetGroupCount(); ++i) {
        StcVkGeoGroup group;
        Drawing().GetGroup(i, group);
        if (group.Highlighted != 0)
            groups.insert(i);
    }
    return groups;
}

int CGraphicsTest::GroupOf(int kind, int id)
{
    // The first match in list order wins; -1 means no such group.
    for (int i = 0; i < Drawing().GetGroupCount(); ++i) {
        StcVkGeoGroup group;
        Drawing().GetGroup(i, group);
        if (group.Kind == kind && group.Id == id)
            return i;
    }
    return -1;
}
