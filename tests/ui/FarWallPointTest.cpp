// A wall point typed far beyond any building (1e300 m) is taken by the table and refused only
// by the next calculation. Until then the drawing board shows whatever of the section lies on
// the sheet and stays usable: repaint, "Zoom Alles", scroll bars, wheel, band and F12.

#include "InputTableTestSupport.h"
#include "MetafileWalker.h"

#include "analysis/DrawingGroups.h"
#include "database/CDBEinzelquerschnitt.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kPoints = 7;
constexpr int kAxes = 8;
constexpr int kFirst = 2; // the first data row: title row 0, heading row 1

class CFarWallPointTest : public CInputTableTest
{
protected:
    void SetUp() override { StartWith(SectionFolder); }

    CQuerschnitt& Section() { return dynamic_cast<CDBEinzelquerschnitt&>(*Store().GetCurrentObject()).section; }
    CDrawingBoardWindow& Board() { return *Frame().GetGraphicsPane()->GetGraphicsView()->GetBoardWindow(); }
    QPoint Pixel(double x, double y)
    {
        const StcVkDevicePoint p = Drawing().ModelToScreen(CVkPunkt(x, y, 0.0));
        return {p.x, p.y};
    }
    void Wheel(QPoint at, int angle)
    {
        QWheelEvent event(at, DrawingArea().mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&DrawingArea(), &event);
    }
    void Band(QPoint from, QPoint to)
    {
        QTest::mousePress(&DrawingArea(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, DrawingArea().mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&DrawingArea(), &move);
        QTest::mouseRelease(&DrawingArea(), Qt::LeftButton, {}, to);
    }
    // Whether black pixels, the colour of the walls, lie within two pixels of row y at column x.
    static bool WallAt(const QImage& image, int x, int y)
    {
        for (int dy = -2; dy <= 2; ++dy) {
            const QRgb pixel = image.valid(x, y + dy) ? image.pixel(x, y + dy) : qRgb(255, 255, 255);
            if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 64)
                return true;
        }
        return false;
    }
};

TEST_F(CFarWallPointTest, AWallPointAtTenToTheThreeHundredIsDrawnAndTheBoardStaysUsable)
{
    // The 4 x 2 box, wall point k + 1 at its k-th corner counter-clockwise from (0, 0).
    CGridView& points = Open(kPoints);
    Click(points, kFirst, 1);
    Enter({"1", "", ""});
    Enter({"2", "4", ""});
    Enter({"3", "", "2"});
    Enter({"4", "0", ""});
    CGridView& axes = Open(kAxes);
    Click(axes, kFirst, 1);
    Enter({"", "", "0.25"});
    Enter({"", "", ""});
    Enter({"", "", ""});
    Enter({"", "1", ""});
    ASSERT_EQ(Section().axes.size(), 4U);
    // A view of the box of its own, which the tables keep and show again.
    Wheel(QPoint(DrawingArea().width() / 2, DrawingArea().height() / 2), 120);

    // y of wall point 2 typed as 1e300: taken as it stands. The kept view of the box shows the
    // wall from it to wall point 3 coming in from the left, level with wall point 3 on the sheet.
    // (The view shows the point (y, z) at the world point (-y, -z).)
    Open(kPoints);
    Click(points, kFirst + 1, 2);
    Type("1e300");
    Key(Qt::Key_Return);
    ASSERT_EQ(Section().points[1].y, 1e300);
    const QPoint point3 = Pixel(-4, -2);
    EXPECT_TRUE(WallAt(DrawingArea().grab().toImage(), point3.x() / 2, point3.y()));

    // "Zoom Alles" fits the whole wall: it runs along the world x axis across the sheet.
    QAction* zoomAll = Frame().GetGraphicsPane()->GetCommand(ID_GRAPHICS_ZOOM_ALL);
    ASSERT_TRUE(zoomAll->isEnabled());
    zoomAll->trigger();
    const QImage fitted = DrawingArea().grab().toImage();
    for (const double share : {0.1, 0.5, 0.9})
        EXPECT_TRUE(WallAt(fitted, static_cast<int>(share * fitted.width()), Pixel(0, 0).y())) << share;

    // Lines and pages of both scroll bars; then each thumb to its middle, which brings the world
    // origin, and with it the box, there.
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar* bar = Board().GetScrollBar(orientation);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        bar->setSliderPosition((bar->minimum() + bar->maximum()) / 2);
    }
    const QPoint box = Pixel(0, 0);
    ASSERT_TRUE(DrawingArea().rect().adjusted(12, 12, -12, -12).contains(box));
    Wheel(box, 120);
    Wheel(box, -240);
    (void)DrawingArea().grab();

    // At this scale the other three wall points lie within a pixel of the origin, and the far
    // one lies far off the sheet: a band round the origin takes wall points 1, 3 and 4 and the
    // two walls between them.
    Band(Pixel(0, 0) + QPoint(-12, -12), Pixel(0, 0) + QPoint(12, 12));
    EXPECT_EQ(Highlighted(), (std::set<int>{GroupOf(GroupWallPoint, 0), GroupOf(GroupWallPoint, 2),
                                            GroupOf(GroupWallPoint, 3), GroupOf(GroupWallAxis, 2),
                                            GroupOf(GroupWallAxis, 3)}));
    EXPECT_FALSE(Board().GetReadout().isEmpty());

    // F12 writes the drawing as a metafile that a reader walks.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    DrawingArea().setFocus();
    QTest::keyClick(&DrawingArea(), Qt::Key_F12);
    ASSERT_TRUE(QDir::setCurrent(previous));
    QFile written(QDir(dir.path()).filePath("grafik.emf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(WalkMetafile(written.readAll()).valid);

    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_far_wall_point.png")));
}

} // namespace
