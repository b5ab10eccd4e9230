// The graphics pane: which pane it shows for the selected record, which toolbar commands it
// enables, the settings dialogs of both panes, zoom all and the rotations of spatial views.

#include "GraphicsTestSupport.h"

#include "CommandIds.h"

#include "database/CDataBase.h"
#include "geometry/CVkMatrix.h"
#include "output/CPrintDoc.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QStackedWidget>

#include <cmath>
#include <numbers>

namespace {

// The position of an id in this list carries no meaning; where a test needs a rotation's number it
// takes the distance of the id from ID_ROTATE_PLUS_Y.
constexpr int RotationCommands[] = {ID_ROTATE_PLUS_Y, ID_ROTATE_MINUS_Y, ID_ROTATE_PLUS_Z, ID_ROTATE_MINUS_Z,
                                    ID_ROTATE_PLUS_X, ID_ROTATE_MINUS_X, ID_ROTATE_STANDARD};

// Folders of the empty project.

// The right-hand rotation by a about one axis (0 x, 1 y, 2 z), written out.
CVkMatrix Turn(int axis, double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Only four elements are written below, so the result is a rotation only because a
    // default-constructed CVkMatrix is the identity.
    CVkMatrix r;
    // The two axes that turn, in cyclic order, which keeps the sign right-handed for each axis.
    // For y (1) they are i = 2 and j = 0, so -s goes to m[2][0] and s to m[0][2].
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    r.m[i][i] = c;
    r.m[i][j] = -s;
    r.m[j][i] = s;
    r.m[j][j] = c;
    return r;
}

// The matrix product a * b, row by column; the order of the factors matters to the callers.
CVkMatrix Product(const CVkMatrix& a, const CVkMatrix& b)
{
    CVkMatrix p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Cleared first because the sum is added up in place and a fresh matrix already holds
            // ones on its diagonal.
            p.m[r][c] = 0.0;
            for (int k = 0; k < 4; ++k)
                p.m[r][c] += a.m[r][k] * b.m[k][c];
        }
    return p;
}

// The largest absolute difference between two elements at the same place, so one tolerance bounds
// the whole matrix.
double Distance(const CVkMatrix& a, const CVkMatrix& b)
{
    double largest = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            largest = std::max(largest, std::abs(a.m[r][c] - b.m[r][c]));
    return largest;
}

class CGrfFrameTest : public CGraphicsTest
{
protected:
    // Reads the state the action has now. A test that changes the board or a dialog directly calls
    // Frame().UpdateCommands() first, or it would see the earlier state.
    bool Enabled(int id) { return Pane().GetCommand(id)->isEnabled(); }
    // Adds an output protocol through the command "Neu"; the explorer selects it.
    int AddProtocol()
    {
        AddThroughCommand(ProtocolFolder);
        return Store().GetCurrentIndex();
    }
};

} // namespace

TEST_F(CGrfFrameTest, ShowsThePreviewForProtocolsAndTheDrawingOtherwise)
{
    auto* panes = Pane().findChild<QStackedWidget*>();
    ASSERT_NE(panes, nullptr);
    EXPECT_FALSE(Pane().IsPreviewShown());
    const int first = AddProtocol();
    EXPECT_TRUE(Pane().IsPreviewShown());
    EXPECT_EQ(panes->currentWidget(), Pane().GetPreview());

    // A second protocol keeps the preview without switching panes.
    const int second = AddProtocol();
    ASSERT_NE(first, second);
    // The spy starts only after both protocols exist, so the switch from the drawing to the
    // preview is not counted.
    QSignalSpy switches(panes, &QStackedWidget::currentChanged);
    Select(first);
    Select(second);
    EXPECT_TRUE(Pane().IsPreviewShown());
    EXPECT_EQ(switches.count(), 0);

    Select(SectionFolder);
    EXPECT_FALSE(Pane().IsPreviewShown());
    EXPECT_EQ(panes->currentWidget(), Pane().GetGraphicsView());
    // The spy has counted since before the two protocol selections, so 1 means that the folder
    // alone caused a switch.
    EXPECT_EQ(switches.count(), 1);
}

TEST_F(CGrfFrameTest, AnInstalledPreviewTakesTheSlotAndIsRefreshed)
{
    int refreshes = 0;
    // The protocol is selected before the new widget is installed, so the exchange happens while
    // the preview is the pane shown.
    AddProtocol();
    auto* preview = new QWidget;
    Pane().SetPreview(preview, [&refreshes] { ++refreshes; });
    EXPECT_EQ(Pane().GetPreview(), preview);
    EXPECT_TRUE(Pane().IsPreviewShown());
    Frame().UpdateViews(CMainFrame::UpdatePreview);
    // The count runs from the installation on, so exactly 1 also means that SetPreview itself did
    // not call the refresh function.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(CGrfFrameTest, EnablesTheToolbarByPaneAndViewMode)
{
    // Both panes get a dialog, so a missing one cannot be what disables the settings command. The
    // commands are not triggered here, so the result false is not used.
    Pane().SetDrawingSettingsDialog([](QWidget*) { return false; });
    Pane().SetOutputSettingsDialog([](QWidget*) { return false; });
    const int protocol = AddProtocol();
    struct StcCase
    {
        const char* name;
        int record;
        int viewType; // as the record's active table sets it
        // The expected state of zoom all, of the settings and of all seven rotation commands.
        bool zoom, settings, rotations;
    } const cases[] = {
        {"project: no picture", 0, 0, false, false, false},
        {"plane view", SectionFolder, WallPointsView, true, true, false},
        {"spatial view", BundleFolder, BundleListView, true, true, true},
        // The preview keeps the zoom and the rotations off whatever the board shows.
        {"preview", protocol, BundleListView, false, true, false},
    };
    for (const StcCase& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.record);
        // Set after the selection, because selecting a record can bring its own view type and
        // would override an earlier value.
        Board().SetViewType(c.viewType);
        Frame().UpdateCommands();
        EXPECT_EQ(Enabled(ID_GRAPHICS_ZOOM_ALL), c.zoom);
        EXPECT_EQ(Enabled(ID_GRAPHICS_SETTINGS), c.settings);
        for (const int id : RotationCommands)
            EXPECT_EQ(Enabled(id), c.rotations) << id;
    }
}

TEST_F(CGrfFrameTest, SettingsNeedTheDialogOfTheShownPane)
{
    // The program installs the drawing-settings dialog at start; here the pane starts without.
    Pane().SetDrawingSettingsDialog({});
    Select(SectionFolder);
    Board().SetViewType(WallPointsView);
    Frame().UpdateCommands();
    EXPECT_FALSE(Enabled(ID_GRAPHICS_SETTINGS));
    // A dialog for the output pane must not enable the command while the drawing is shown.
    Pane().SetOutputSettingsDialog([](QWidget*) { return true; });
    Frame().UpdateCommands();
    EXPECT_FALSE(Enabled(ID_GRAPHICS_SETTINGS));
    Pane().SetDrawingSettingsDialog([](QWidget*) { return true; });
    Frame().UpdateCommands();
    EXPECT_TRUE(Enabled(ID_GRAPHICS_SETTINGS));
}

// OK recomposes; Cancel recomposes only when values reached the composer while the sheet was
// open, which marked it.
TEST_F(CGrfFrameTest, OutputSettingsRecomposeOnOkAndOnCancelAfterAChange)
{
    int refreshes = 0;
    AddProtocol();
    Pane().SetPreview(new QWidget, [&refreshes] { ++refreshes; });
    CPrintDoc& doc = app->GetPrintDoc();
    const struct
    {
        const char* name;
        bool ok;
        bool changes;
    } cases[] = {{"Cancel", false, false}, {"Cancel after a change", false, true}, {"OK", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The function holds the case by reference; it runs inside the trigger below, within the
        // same pass, and the next pass replaces it.
        Pane().SetOutputSettingsDialog([&](QWidget* parent) {
            EXPECT_NE(parent, nullptr);
            if (c.changes)
                doc.SetModified(true);
            return c.ok;
        });
        // Mark and counter are cleared after the setup, so what is checked below comes from this
        // one trigger.
        doc.SetModified(false);
        refreshes = 0;
        Frame().UpdateCommands();
        Pane().GetCommand(ID_GRAPHICS_SETTINGS)->trigger();
        const bool recomposed = c.ok || c.changes;
        // The mark is still set after the refresh because the refresh function installed here only
        // counts and composes nothing. For OK without a change the mark must come from the command
        // itself.
        EXPECT_EQ(doc.IsModified(), recomposed);
        EXPECT_EQ(refreshes, recomposed ? 1 : 0);
    }
}

TEST_F(CGrfFrameTest, DrawingSettingsStoreTheViewOnOk)
{
    Select(SectionFolder);
    ShowBox();
    // Zooming first gives the view a visible area of its own, which OK then has to write to the
    // board.
    Drawing().ZoomAtPoint({10, 10}, 0.5);
    Pane().SetDrawingSettingsDialog([](QWidget*) { return true; });
    Frame().UpdateCommands();
    Pane().GetCommand(ID_GRAPHICS_SETTINGS)->trigger();
    const CVkGerade visible = Drawing().GetViewDiagonal();
    // The visible area is kept as a diagonal, so comparing its two ends, at 0 and 1, compares the
    // whole rectangle.
    EXPECT_TRUE(Board().GetView(WallPointsView).area.PointAt(0.0) == visible.PointAt(0.0));
    EXPECT_TRUE(Board().GetView(WallPointsView).area.PointAt(1.0) == visible.PointAt(1.0));
}

TEST_F(CGrfFrameTest, ZoomAllFitsTheWholeDrawingAgain)
{
    Select(SectionFolder);
    ShowBox();
    Drawing().ZoomAtPoint({10, 10}, 0.7);
    Frame().UpdateCommands();
    ASSERT_TRUE(Enabled(ID_GRAPHICS_ZOOM_ALL));
    Pane().GetCommand(ID_GRAPHICS_ZOOM_ALL)->trigger();
    EXPECT_EQ(Drawing().GetZoom(), 1.0);
    // The whole box is in sight, and the middle of the drawing's extents (the box with its
    // labels) lies in the middle of the area.
    for (const auto& [x, y] : {std::pair(0.0, 0.0), std::pair(-6.0, 0.0), std::pair(-6.0, -4.0), std::pair(0.0, -4.0)})
        EXPECT_TRUE(Area().rect().contains(Pixel(x, y))) << x << " " << y;
    const QPoint middle =
        Pixel((Drawing().GetXMin() + Drawing().GetXMax()) / 2, (Drawing().GetYMin() + Drawing().GetYMax()) / 2);
    // Pixels are whole numbers while half the width may not be: for a width of 401 the middle is
    // 200.5, and both 200 and 201 pass.
    EXPECT_NEAR(middle.x(), Area().width() / 2.0, 1.0);
    EXPECT_NEAR(middle.y(), Area().height() / 2.0, 1.0);
}

TEST_F(CGrfFrameTest, RotationsTurnOnlySpatialViews)
{
    Select(SectionFolder);
    ShowBox();
    Frame().UpdateCommands();
    const CVkMatrix plan = Drawing().GetInputMatrix();
    for (const int id : RotationCommands) {
        EXPECT_FALSE(Enabled(id)) << id;
        Pane().GetCommand(id)->trigger();
        // Calls the board directly, past the disabled command, so the board too has to refuse the
        // turn. The argument is 0 for ID_ROTATE_PLUS_Y.
        Board().RotateView(id - ID_ROTATE_PLUS_Y);
        // Compared with exactly 0.0, since a plane view must keep its matrix untouched and no
        // rounding is to be allowed for.
        EXPECT_EQ(Distance(Drawing().GetInputMatrix(), plan), 0.0) << id;
    }
}

TEST_F(CGrfFrameTest, EachTurnIsOneStepAboutItsAxisAndIsStored)
{
    // +y and +z turn right-handed by the step, +x the other way round.
    const double step = 5.0 * std::numbers::pi / 180.0;
    const struct
    {
        int id;
        int axis;
        double angle;
    } turns[] = {{ID_ROTATE_PLUS_Y, 1, step},  {ID_ROTATE_MINUS_Y, 1, -step}, {ID_ROTATE_PLUS_Z, 2, step},
                 {ID_ROTATE_MINUS_Z, 2, -step}, {ID_ROTATE_PLUS_X, 0, -step}, {ID_ROTATE_MINUS_X, 0, step}};
    // A load case: its first table shows the vertical loads, whose view is turned.
    AddThroughCommand(LoadCaseFolder);
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.id);
        ShowSpatial(VerticalLoadView);
        Frame().UpdateCommands();
        ASSERT_TRUE(Enabled(turn.id));
        // Read anew in each pass, so the check holds whether or not earlier turns are still in the
        // view.
        const CVkMatrix before = Drawing().GetInputMatrix();
        Pane().GetCommand(turn.id)->trigger();
        // The turn is the right-hand factor: with column vectors it acts before the existing view,
        // so it goes about the axes of the drawing and not those of the screen.
        const CVkMatrix expected = Product(before, Turn(turn.axis, turn.angle));
        EXPECT_LT(Distance(Drawing().GetInputMatrix(), expected), 1e-12);
        // The board's stored view must have taken the turn as well as the picture shown.
        EXPECT_LT(Distance(Board().GetView(VerticalLoadView).rotation, expected), 1e-12);
    }
}

TEST_F(CGrfFrameTest, StandardPerspectiveRestoresTheDefaultsAndKeepsTheStoredArea)
{
    // Taken before any turn, so it holds the default rotation that the last command has to bring
    // back.
    const CVkMatrix standard = Board().GetView(VerticalLoadView).rotation;
    AddThroughCommand(LoadCaseFolder);
    ShowSpatial(VerticalLoadView);
    Frame().UpdateCommands();
    Pane().GetCommand(ID_ROTATE_PLUS_Z)->trigger();
    Pane().GetCommand(ID_ROTATE_PLUS_X)->trigger();
    // Makes sure the view has really left the default; otherwise the check after the standard
    // command would pass without it doing anything. One step of 5 degrees already gives a sine of
    // about 0.087, well above 0.01.
    ASSERT_GT(Distance(Board().GetView(VerticalLoadView).rotation, standard), 0.01);
    // Read after the turns, so only the standard command can be the cause of a difference found
    // below.
    const CVkGerade stored = Board().GetView(VerticalLoadView).area;

    Pane().GetCommand(ID_ROTATE_STANDARD)->trigger();
    EXPECT_LT(Distance(Board().GetView(VerticalLoadView).rotation, standard), 1e-12);
    EXPECT_TRUE(Board().GetView(VerticalLoadView).area.PointAt(0.0) == stored.PointAt(0.0));
    EXPECT_TRUE(Board().GetView(VerticalLoadView).area.PointAt(1.0) == stored.PointAt(1.0));
}
