// The drawing board's window driven as the user drives it: clicks and bands that select groups,
// the wheel that zooms about the cursor, the scroll bars that pan by model units, the
// coordinate readout, the corner texts of the tables, stored views, and F12, which writes the
// drawing as a metafile.

#include "GraphicsTestSupport.h"
#include "MetafileWalker.h"

#include "analysis/CStabbuendel.h"
#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace {

constexpr int WallPoint = 0; // group kinds of a cross-section
constexpr int WallAxis = 1;

class CDrawingBoardWindowTest : public CGraphicsTest
{
protected:
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(&Area(), Qt::LeftButton, modifiers, at);
    }
    // Moves the mouse over the area, with the buttons held.
    void Move(QPoint to, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, to, Area().mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&Area(), &event);
    }
    void Band(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(&Area(), Qt::LeftButton, modifiers, from);
        Move(to, Qt::LeftButton);
        QTest::mouseRelease(&Area(), Qt::LeftButton, modifiers, to);
    }
    // The box with a margin of 1 m all round inside the area.
    void ShowBoxWithMargin()
    {
        ShowBox();
        Wheel(QPoint(Area().width() / 2, Area().height() / 2), -3 * 120);
    }
    void Wheel(QPoint at, int angle)
    {
        QWheelEvent event(at, Area().mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Area(), &event);
    }
    // A point of wall axis k of the box, a quarter along it, in world coordinates.
    QPoint OnAxis(int k)
    {
        const CWandpunkt& a = box.points[k];
        const CWandpunkt& b = box.points[(k + 1) % 4];
        return Pixel(-(0.75 * a.y + 0.25 * b.y), -(0.75 * a.z + 0.25 * b.z));
    }
};

// The expected readout of a point, formatted apart from the program's own formatter.
std::string Fixed(double v)
{
    return QString::number(v, 'f', 3).toStdString();
}

// Two lines with the same start and end points.
bool SameLine(const CVkGerade& a, const CVkGerade& b)
{
    return a.PointAt(0.0) == b.PointAt(0.0) && a.PointAt(1.0) == b.PointAt(1.0);
}

} // namespace

TEST_F(CDrawingBoardWindowTest, ClicksAndBandsSelectGroups)
{
    ShowBox();
    const int axis0 = GroupOf(WallAxis, 0);
    const int axis1 = GroupOf(WallAxis, 1);
    ASSERT_GE(axis0, 0);
    ASSERT_GE(axis1, 0);
    QSignalSpy selections(&Window(), &CDrawingBoardWindow::selectionChanged);

    // A plain click selects only the group under it, whatever was selected before.
    Click(OnAxis(1));
    Click(OnAxis(0));
    EXPECT_EQ(Highlighted(), std::set<int>{axis0});
    // Ctrl adds to the selection, and Ctrl on a selected group takes just that one away.
    Click(OnAxis(1), Qt::ControlModifier);
    EXPECT_EQ(Highlighted(), (std::set<int>{axis0, axis1}));
    Click(OnAxis(0), Qt::ControlModifier);
    EXPECT_EQ(Highlighted(), std::set<int>{axis1});
    Click(OnAxis(0), Qt::ShiftModifier);
    EXPECT_EQ(Highlighted(), (std::set<int>{axis0, axis1}));

    // A click on empty space (the middle of the box) clears and reports once.
    selections.clear();
    Click(Pixel(-3, -2));
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(selections.count(), 1);
}

TEST_F(CDrawingBoardWindowTest, BandsSelectTheSameGroupsInEitherDirection)
{
    ShowBoxWithMargin();
    // Around the lower wall (0, 0)-(6, 0): its axis and both its wall points.
    const QPoint left = Pixel(-7, 1);
    const QPoint right = Pixel(1, -1);
    const struct
    {
        const char* name;
        QPoint from, to;
    } bands[] = {
        {"left to right, downward", left, right},
        {"right to left, upward", right, left},
        {"right to left, downward", QPoint(right.x(), left.y()), QPoint(left.x(), right.y())},
        // The mouse was last moved to this end: the band still stretches to it.
        {"again to the same end", QPoint(right.x(), left.y()), QPoint(left.x(), right.y())},
    };
    std::set<int> first;
    for (const auto& band : bands) {
        SCOPED_TRACE(band.name);
        QSignalSpy selections(&Window(), &CDrawingBoardWindow::selectionChanged);
        Band(band.from, band.to);
        const std::set<int> selected = Highlighted();
        EXPECT_TRUE(selected.count(GroupOf(WallAxis, 0)));
        EXPECT_TRUE(selected.count(GroupOf(WallPoint, 0)));
        EXPECT_TRUE(selected.count(GroupOf(WallPoint, 1)));
        EXPECT_FALSE(selected.count(GroupOf(WallAxis, 2)));
        if (first.empty())
            first = selected;
        EXPECT_EQ(selected, first);
        // The press clears, the band toggles.
        EXPECT_EQ(selections.count(), 2);
    }
}

TEST_F(CDrawingBoardWindowTest, TheBandEndsAtAReleaseOutsideTheArea)
{
    ShowBoxWithMargin();
    QTest::mousePress(&Area(), Qt::LeftButton, {}, Pixel(-7, 1));
    Move(Pixel(1, -1), Qt::LeftButton);
    QTest::mouseRelease(&Area(), Qt::LeftButton, {}, QPoint(-20, Area().height() + 20));
    EXPECT_TRUE(Highlighted().count(GroupOf(WallAxis, 0)));
    // The next press opens a new band at its own point: a click on axis 2 selects only it.
    Click(OnAxis(2));
    EXPECT_EQ(Highlighted(), std::set<int>{GroupOf(WallAxis, 2)});
}

TEST_F(CDrawingBoardWindowTest, WheelStepsZoomAboutTheCursor)
{
    const struct
    {
        const char* name;
        std::vector<int> angles;
        int steps; // signed
    } cases[] = {
        {"one notch in", {120}, 1},
        {"one notch out", {-120}, -1},
        {"three fine parts make one step", {40, 40, 40}, 1},
        {"two fine parts make none", {60, 50}, 0},
        {"a turn back starts afresh", {100, -100, -20}, -1},
        {"two notches at once", {240}, 2},
        {"no angle", {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowBox();
        const double zoom = Drawing().GetZoom();
        // Off the centre, so that a zoom about the centre would move the point.
        const QPoint at(Area().width() / 5, Area().height() / 3);
        const CVkPunkt under = World(at);
        QSignalSpy views(&Window(), &CDrawingBoardWindow::viewChanged);
        for (const int angle : c.angles)
            Wheel(at, angle);
        EXPECT_NEAR(Drawing().GetZoom(), zoom + 0.1 * c.steps, 1e-12);
        EXPECT_EQ(views.count(), std::abs(c.steps));
        const CVkPunkt after = World(at);
        EXPECT_NEAR(after.x, under.x, 1e-9);
        EXPECT_NEAR(after.y, under.y, 1e-9);
        // A nudge the other way drops what is left of a fine part; it leaves at most one unit.
        Wheel(at, c.steps >= 0 ? -1 : 1);
    }
}

TEST_F(CDrawingBoardWindowTest, ALineOrPageScrollMovesOneModelUnitAtAnyZoom)
{
    const struct
    {
        Qt::Orientation orientation;
        QAbstractSlider::SliderAction action;
        double dx, dy; // of the world point under a fixed pixel
    } scrolls[] = {
        {Qt::Vertical, QAbstractSlider::SliderSingleStepSub, 0.0, 1.0},
        {Qt::Vertical, QAbstractSlider::SliderSingleStepAdd, 0.0, -1.0},
        {Qt::Vertical, QAbstractSlider::SliderPageStepSub, 0.0, 1.0},
        {Qt::Vertical, QAbstractSlider::SliderPageStepAdd, 0.0, -1.0},
        {Qt::Horizontal, QAbstractSlider::SliderSingleStepSub, -1.0, 0.0},
        {Qt::Horizontal, QAbstractSlider::SliderSingleStepAdd, 1.0, 0.0},
        {Qt::Horizontal, QAbstractSlider::SliderPageStepSub, -1.0, 0.0},
        {Qt::Horizontal, QAbstractSlider::SliderPageStepAdd, 1.0, 0.0},
        {Qt::Horizontal, QAbstractSlider::SliderToMaximum, 0.0, 0.0},
    };
    ShowBox();
    const QPoint at(Area().width() / 2, Area().height() / 2);
    for (const double zoom : {1.0, 0.25, 4.0}) {
        Drawing().SetZoom(zoom);
        Window().Redraw();
        for (const auto& scroll : scrolls) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + " action " + std::to_string(scroll.action));
            QSignalSpy views(&Window(), &CDrawingBoardWindow::viewChanged);
            const CVkPunkt before = World(at);
            Window().GetScrollBar(scroll.orientation)->triggerAction(scroll.action);
            const CVkPunkt after = World(at);
            EXPECT_NEAR(after.x - before.x, scroll.dx, 1e-9);
            EXPECT_NEAR(after.y - before.y, scroll.dy, 1e-9);
            EXPECT_EQ(views.count(), 1);
        }
    }
}

TEST_F(CDrawingBoardWindowTest, TheThumbPutsTheWorldOriginWhereItIs)
{
    ShowBox();
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar* bar = Window().GetScrollBar(orientation);
        const int position = (bar->minimum() + 2 * bar->maximum()) / 3;
        bar->setSliderPosition(position);
        const QPoint origin = Pixel(0, 0);
        EXPECT_NEAR(orientation == Qt::Vertical ? origin.y() : origin.x(), position, 1);
        EXPECT_NEAR(bar->value(), position, 1);
    }
}

TEST_F(CDrawingBoardWindowTest, ReadoutNamesThePlaneCoordinates)
{
    const QPoint start(Area().width() / 3, Area().height() / 2);
    // Right and up: the band's angle in the drawing is that of (dx, dy).
    const QPoint end = start + QPoint(40, -30);
    for (int plane : {CDrawingBoard::PlaneXY, CDrawingBoard::PlaneXZ, CDrawingBoard::PlaneYZ}) {
        SCOPED_TRACE(plane);
        ShowBox(plane);
        Move(start);
        const CVkPunkt p = World(start);
        const CVkPunkt q = World(end);
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double length = std::hypot(dx, dy);
        const double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        std::string point;
        std::string band;
        switch (plane) {
        case CDrawingBoard::PlaneXY:
            point = " x=" + Fixed(p.x) + ",y=" + Fixed(p.y);
            band = point + ",dx=" + Fixed(dx) + ",dy=" + Fixed(dy) + ",Länge=" + Fixed(length) +
                   ",Winkel=" + Fixed(angle);
            break;
        case CDrawingBoard::PlaneXZ:
            // Up is -z: the angle counts from -z, and may be negative.
            point = " z=" + Fixed(-p.y) + ",x=" + Fixed(p.x);
            band = point + ",dz=" + Fixed(-dy) + ",dx=" + Fixed(dx) + ",Länge=" + Fixed(length) +
                   ",Winkel=" + Fixed(angle - 270.0);
            break;
        default:
            point = " y=" + Fixed(-p.x) + ",z=" + Fixed(-p.y);
            band = point + ",dy=" + Fixed(-dx) + ",dz=" + Fixed(-dy) + ",Länge=" + Fixed(length) +
                   ",Winkel=" + Fixed(angle - 180.0);
            break;
        }
        EXPECT_EQ(Window().GetReadout().toStdString(), point);
        QTest::mousePress(&Area(), Qt::LeftButton, {}, start);
        Move(end, Qt::LeftButton);
        EXPECT_EQ(Window().GetReadout().toStdString(), band);
        QTest::mouseRelease(&Area(), Qt::LeftButton, {}, end);
    }

    // A spatial view shows no coordinates.
    ShowSpatial(VerticalLoadView);
    Move(start);
    EXPECT_TRUE(Window().GetReadout().isEmpty());
}

TEST_F(CDrawingBoardWindowTest, AnotherPictureClearsTheReadout)
{
    const struct
    {
        const char* picture;
        std::function<void()> show;
    } cases[] = {
        {"the 3-D stack of the bundles", [this] { ShowSpatial(BundleListView); }},
        {"the project table, which has no picture", [this] { Show(0, 0, CDrawingBoard::PlaneYZ, [](CGeoDrawing&) {}); }},
        {"another cross-section", [this] { ShowBox(); }},
    };
    // A move to the place of the last one is no move: each case moves somewhere else.
    QPoint mouse(Area().width() / 2, Area().height() / 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        ShowBox();
        mouse += QPoint(10, 0);
        Move(mouse);
        ASSERT_FALSE(Window().GetReadout().isEmpty());
        c.show();
        EXPECT_TRUE(Window().GetReadout().isEmpty()) << Window().GetReadout().toStdString();
    }
}

TEST_F(CDrawingBoardWindowTest, CornerTextsAreReplacedNotPiledUp)
{
    writeCornerTexts = true;
    ShowBox();
    for (int k = 0; k < 3; ++k)
        Window().GetScrollBar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const std::string n = std::to_string(tableRedraws);
    const CDrawingBoardWindow::CornerTexts expected = {{{0, 0.1}, {VkColorRed, "min " + n}},
                                                       {{0, 1.2}, {VkColorBlue, "max " + n}},
                                                       {{2, 0.1}, {VkColorBlack, "Schnitt " + n}}};
    ASSERT_EQ(Window().GetCornerTexts().size(), expected.size());
    for (const auto& [place, text] : expected) {
        EXPECT_EQ(Window().GetCornerTexts().at(place).text, text.text);
        EXPECT_EQ(Window().GetCornerTexts().at(place).color, text.color);
    }

    // A repaint by exposure reports nothing and keeps the texts; a redraw of the board clears them.
    QSignalSpy views(&Window(), &CDrawingBoardWindow::viewChanged);
    Area().repaint();
    EXPECT_EQ(views.count(), 0);
    EXPECT_EQ(Window().GetCornerTexts().size(), expected.size());
    Board().Redraw();
    EXPECT_TRUE(Window().GetCornerTexts().empty());
}

TEST_F(CDrawingBoardWindowTest, AResizeFitsTheScaleAboutTheSameCentre)
{
    ShowBox();
    Wheel(QPoint(Area().width() / 4, Area().height() / 4), 240);
    const CVkPunkt centre = Drawing().GetViewDiagonal().PointAt(0.5);
    const double zoom = Drawing().GetZoom();
    QSignalSpy views(&Window(), &CDrawingBoardWindow::viewChanged);
    Window().resize(Window().width() - 140, Window().height() - 30);
    EXPECT_EQ(views.count(), 1);
    // The same centre at the same zoom; the scale fits the box's 6 m (with its labels) into
    // the narrower width less its margins of 8 pixels (the point marks' radius 4 and 4 more).
    EXPECT_TRUE(Drawing().GetViewDiagonal().PointAt(0.5) == centre);
    EXPECT_EQ(Drawing().GetZoom(), zoom);
    const QPoint left = Pixel(Drawing().GetXMin(), 0.0);
    const QPoint right = Pixel(Drawing().GetXMax(), 0.0);
    EXPECT_NEAR(right.x() - left.x(), zoom * (Area().width() - 2 * 8), 2.0 * zoom);
    // The layout of the controls: readout on top, bars right and below.
    const int bar = Window().GetScrollBar(Qt::Vertical)->width();
    EXPECT_EQ(Area().geometry(), QRect(0, bar, Window().width() - bar, Window().height() - 2 * bar));
    EXPECT_EQ(Window().GetScrollBar(Qt::Horizontal)->geometry(),
              QRect(0, Window().height() - bar, Window().width() - bar, bar));
}

TEST_F(CDrawingBoardWindowTest, APictureShownBeforeTheWindowHadItsSizeIsFittedWhenItGetsIt)
{
    Stop();
    app = std::make_unique<CtarvelApp>();
    // The board window exists but is not laid out yet while the first picture is shown.
    CDrawingBoardWindow hidden(app->GetDrawingBoard());
    Show(WallPointsView, 1, CDrawingBoard::PlaneYZ, [this](CGeoDrawing& g) { box.Draw(&g); });
    hidden.resize(600, 400);
    hidden.show();
    QApplication::processEvents();
    // The box's extents lie within the area and its middle in the area's middle.
    QWidget& area = *hidden.GetDrawingArea();
    for (const auto& [x, y] : {std::pair(0.0, 0.0), std::pair(-6.0, -4.0)})
        EXPECT_TRUE(area.rect().contains(Pixel(x, y))) << x << " " << y;
    const QPoint middle =
        Pixel((Drawing().GetXMin() + Drawing().GetXMax()) / 2, (Drawing().GetYMin() + Drawing().GetYMax()) / 2);
    EXPECT_NEAR(middle.x(), area.width() / 2.0, 1.0);
    EXPECT_NEAR(middle.y(), area.height() / 2.0, 1.0);
}

TEST_F(CDrawingBoardWindowTest, AStoredViewShownBeforeTheWindowHadItsSizeIsShownWhenItGetsIt)
{
    Stop();
    app = std::make_unique<CtarvelApp>();
    CDrawingBoardWindow hidden(app->GetDrawingBoard());
    // What the tables do when the view changed.
    QObject::connect(&hidden, &CDrawingBoardWindow::viewChanged, &hidden, [this] {
        Board().StoreView();
        Board().Redraw();
    });
    // The stored view of the wall-points group: the box's left half.
    const CVkGerade stored(CVkPunkt(-6.0, -4.0, 0.0), CVkPunkt(-3.0, 0.0, 0.0));
    Board().GetView(WallPointsView).area = stored;
    Show(WallPointsView, 1, CDrawingBoard::PlaneYZ, [this](CGeoDrawing& g) { box.Draw(&g); });
    // A window that is not laid out has no visible area to store.
    Board().StoreView();
    EXPECT_TRUE(SameLine(Board().GetView(WallPointsView).area, stored));

    hidden.resize(600, 400);
    hidden.show();
    QApplication::processEvents();
    // Now the stored area's middle is the area's middle and its diagonal the area's diagonal;
    // the window stores it back as it shows it.
    const CVkGerade shown = Drawing().GetViewDiagonal();
    const double pixel = stored.GetLength() / std::hypot(hidden.GetDrawingArea()->width(), hidden.GetDrawingArea()->height());
    EXPECT_NEAR(shown.PointAt(0.5).x, stored.PointAt(0.5).x, pixel);
    EXPECT_NEAR(shown.PointAt(0.5).y, stored.PointAt(0.5).y, pixel);
    EXPECT_NEAR(shown.GetLength(), stored.GetLength(), pixel);
    EXPECT_TRUE(SameLine(Board().GetView(WallPointsView).area, shown));
}

TEST_F(CDrawingBoardWindowTest, AViewComesBackAfterAnotherGroupAndAfterReopening)
{
    ShowBox();
    Wheel(QPoint(Area().width() / 4, Area().height() / 4), 240);
    const CVkGerade zoomed = Drawing().GetViewDiagonal();
    ShowSpatial(VerticalLoadView);
    EXPECT_FALSE(Drawing().GetViewDiagonal().PointAt(0.0) == zoomed.PointAt(0.0));
    ShowBox();
    EXPECT_TRUE(Drawing().GetViewDiagonal().PointAt(0.0) == zoomed.PointAt(0.0));
    EXPECT_TRUE(Drawing().GetViewDiagonal().PointAt(1.0) == zoomed.PointAt(1.0));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("ansicht.tvd");
    ASSERT_TRUE(Store().Save(path.toStdString()));
    Stop();
    ASSERT_TRUE(Start({path}));
    QApplication::processEvents();
    ShowBox();
    EXPECT_TRUE(Drawing().GetViewDiagonal().PointAt(0.0) == zoomed.PointAt(0.0));
    EXPECT_TRUE(Drawing().GetViewDiagonal().PointAt(1.0) == zoomed.PointAt(1.0));
}

TEST_F(CDrawingBoardWindowTest, F12WritesTheDrawingAsMetafile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString file = QDir(dir.path()).filePath("grafik.emf");
    Frame().activateWindow();

    // An empty drawing writes and shows nothing.
    Show(WallPointsView, 1, CDrawingBoard::PlaneYZ, [](CGeoDrawing&) {});
    Area().setFocus();
    QTest::keyClick(&Area(), Qt::Key_F12);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(messages.Shown().empty());

    ShowBox();
    // From a scroll bar as well as from the drawing area.
    Window().GetScrollBar(Qt::Horizontal)->setFocus();
    QTest::keyClick(Window().GetScrollBar(Qt::Horizontal), Qt::Key_F12);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].kind, CRecordingMessages::EKind::Stop);
    EXPECT_EQ(messages.Shown()[0].text, "Die aktuelle Grafik wurde in " + file.toStdString() + " gespeichert.");

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    const StcMetafileRecords records = WalkMetafile(bytes);
    ASSERT_TRUE(records.valid);
    // The screen's mapping: window W+2 x H+2 onto a viewport W x -H from (0, H).
    const int w = Area().width();
    const int h = Area().height();
    const std::uint32_t setMapMode = 17, setWindowExt = 9, setViewportExt = 11, setViewportOrg = 12, lineTo = 54,
                        createPen = 38;
    for (const auto& body : records.bodies) {
        const QByteArray record = QByteArray::fromRawData(reinterpret_cast<const char*>(body.data()), body.size());
        const auto word = [&record](int k) { return static_cast<std::int32_t>(U32(record, 8 + 4 * k)); };
        switch (U32(record, 0)) {
        case setMapMode:
            EXPECT_EQ(word(0), 8);
            break;
        case setWindowExt:
            EXPECT_EQ(word(0), w + 2);
            EXPECT_EQ(word(1), h + 2);
            break;
        case setViewportExt:
            EXPECT_EQ(word(0), w);
            EXPECT_EQ(word(1), -h);
            break;
        case setViewportOrg:
            EXPECT_EQ(word(0), 0);
            EXPECT_EQ(word(1), h);
            break;
        case createPen:
            // Only the drawing: no grey pen of the grid.
            EXPECT_NE(word(4), static_cast<std::int32_t>(VkColorGrey));
            break;
        default:
            break;
        }
    }
    for (const std::uint32_t type : {setMapMode, setWindowExt, setViewportExt, setViewportOrg})
        EXPECT_EQ(records.counts.count(type), 1u) << type;
    EXPECT_GT(records.counts.count(lineTo), 0u);

    ASSERT_TRUE(QDir::setCurrent(previous));
}

TEST_F(CDrawingBoardWindowTest, ScreenshotOfACrossSectionInPlaneView)
{
    box.Calculate(nullptr);
    writeCornerTexts = true;
    ShowBox();
    Window().GetScrollBar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    Click(OnAxis(1));
    // A band opened inside the box, from near its left wall towards its middle.
    const QPoint from = Pixel(-5.5, -0.5);
    const QPoint to = Pixel(-3.5, -1.8);
    QTest::mousePress(&Area(), Qt::LeftButton, Qt::ControlModifier, from);
    Move(to, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Window().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/drawing_board_section.png")));
    QTest::mouseRelease(&Area(), Qt::LeftButton, Qt::ControlModifier, to);
}

TEST_F(CDrawingBoardWindowTest, ScreenshotOfTheBuildingStackInSpatialView)
{
    CDBEinzelquerschnitt single;
    single.SetName("TQ 1");
    single.section = MakeBox();
    Store().SetObject(-1, &single);
    std::vector<int> sections;
    Store().CollectIndices(sections, CID_DBEinzelquerschnitt);
    for (const int storeys : {3, 2}) {
        CDBQuerbuendel bundle;
        bundle.SetName("QB");
        bundle.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0)};
        bundle.storeyHeight = 3.0;
        bundle.storeyCount = storeys;
        bundle.needsPrepare = 1;
        Store().SetObject(-1, &bundle);
    }
    Store().CalculateAll(true);
    Show(BundleListView, 0, CDrawingBoard::PlaneYZ,
         [this](CGeoDrawing& g) { CStabbuendel::DrawBundle3D(&g, &Store()); });
    ASSERT_GT(Drawing().GetElementCount(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(Window().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/drawing_board_stack.png")));
}
