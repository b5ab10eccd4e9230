// The drawings of a cross-section, a bundle stack with loads and an internal-force diagram
// painted through the painter device into images, saved as PNG files in the build folder:
// walls where their coordinates say, y upward, labels upright.

#include "CStabbuendel.h"
#include "PaintedDrawing.h"
#include "RecordingMessages.h"
#include "tests/analysis/BarTestHelpers.h"
#include "tests/analysis/DrawingTestSupport.h"
#include "tests/analysis/FakeProject.h"
#include "tests/analysis/SectionBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int ImageWidth = 600;
constexpr int ImageHeight = 450;

// Records a drawing with texts 0.5 high, paints it and saves it as name.png. The test
// program's environment provides the application that fonts need.
class CSavedPicture : public CPaintedDrawing
{
public:
    CSavedPicture(const char* name, const std::function<void(CGeoDrawing&)>& record)
        : CPaintedDrawing(ImageWidth, ImageHeight, [&](CGeoDrawing& g) {
              g.SetCurrentBaseTextHeight(0.5);
              record(g);
          })
    {
        image.save(QString(TARVEL_BUILD_DIR) + "/" + name + ".png");
    }

    int Dark(double x, double y, int r = 2) const
    {
        return Count(x, y, r, [](QRgb c) { return qGray(c) < 100; });
    }
    int Green(double x, double y, int r = 2) const
    {
        return Count(x, y, r, [](QRgb c) { return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100; });
    }
};

const std::vector<StcWall> Box = {{0, 0, 4, 0, 0.2}, {4, 0, 4, 2, 0.2}, {4, 2, 0, 2, 0.2}, {0, 2, 0, 0, 0.2}};

} // namespace

TEST(AnalysisDrawingRender, CrossSectionInPlan)
{
    CRecordingMessages messages;
    CSectionBuilder s;
    s.Ring({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 0.2);
    ASSERT_TRUE(s.section.Calculate(nullptr));
    const CSavedPicture picture("drawing-cross-section", [&](CGeoDrawing& g) {
        const CVkMatrix plan = PlanWithHeight(0.0, 0.0);
        g.SetInputMatrix(&plan);
        s.section.Draw(&g);
    });
    // The wall sides 0.1 either side of the axis z = 0 and of y = 4; the box is wider than
    // high and its upper wall (z = 2) lies above the lower one.
    EXPECT_GT(picture.Dark(2.5, 0.1), 0);
    EXPECT_GT(picture.Dark(2.5, -0.1), 0);
    EXPECT_GT(picture.Dark(4.1, 1.4), 0);
    EXPECT_EQ(picture.Dark(1.0, 0.5, 3), 0) << "inside the box, away from the centre marks";
    EXPECT_LT(picture.Pixel(2.5, 2.0).y(), picture.Pixel(2.5, 0.0).y());
    // The label "3" of point (4, 2) stands to its left and above it (right-bottom aligned,
    // 0.5 high): ink up there, none in the mirrored place below.
    int above = 0, below = 0;
    for (double dz = 0.15; dz < 0.45; dz += 0.05) {
        above += picture.Dark(3.8, 2.0 + dz, 1);
        below += picture.Dark(3.8, 2.0 - dz - 0.15, 1);
    }
    EXPECT_GT(above, 0);
    EXPECT_EQ(below, 0);
}

TEST(AnalysisDrawingRender, StackWithLoads)
{
    CRecordingMessages messages;
    CFakeProject project;
    project.AddBundle(Box, 3.0, 1);
    project.AddBundle(Box, 3.0, 1);
    CStabbuendel bar;
    bar.Init(&project);
    bar.vertical = {Vertical(0, -10.0, 0, 1, 0, 1.0)};
    bar.horizontal = {HorizontalLine(4, 2.0, 2.0, 0.0, 0.0, 1.0)};
    const CSavedPicture picture("drawing-stack-loads", [&](CGeoDrawing& g) {
        // Height upward, y to the right, z obliquely: (x, y, z) -> (y + 0.5 z, x + 0.25 z).
        const CVkMatrix view = Elevation(0.5, 0.25);
        g.SetInputMatrix(&view);
        g.Settings().SizeFactor[3] = 0.5;
        bar.DrawLoadCase(&g);
    });
    // Black upper edge of the front wall (z = 0) at the height 6; nothing above the stack
    // except the Fx arrows at y = 1.
    EXPECT_GT(picture.Dark(2.5, 6.0), 0);
    EXPECT_GT(picture.Dark(2.5, 3.0), 0);
    EXPECT_EQ(picture.Dark(2.5, 7.5, 3), 0);
    // qy = 2 shown 5 long: its green line at y = -5 (view x = -4.5) from the foot to the top,
    // and the Fx arrows of length 5 above the storey tops 3 and 6 at y = 1.
    EXPECT_GT(picture.Green(-4.5, 3.0), 0);
    EXPECT_GT(picture.Green(1.0, 9.0), 0);
    EXPECT_EQ(picture.Green(3.0, 9.0, 3), 0);
}

TEST(AnalysisDrawingRender, ShearForceDiagram)
{
    CRecordingMessages messages;
    CFakeProject project;
    project.AddBundle(Box, 3.0, 1);
    project.AddBundle(Box, 3.0, 1);
    CStabbuendel bar;
    bar.horizontal = {HorizontalLine(4, 2.0, 2.0, 0.0, 0.0, 1.0)};
    ASSERT_TRUE(bar.Calculate(&project));
    const CSavedPicture picture("drawing-force-diagram", [&](CGeoDrawing& g) {
        g.Settings().SizeFactor[2] = 0.1;
        bar.DrawForceDiagram(&g, 0, 1); // Vy
    });
    // Vy = 2 (6 - x) scaled by 36 / 12 x 0.1 = 0.3: 3.6 below the axis at the foot, 1.8 at
    // the middle, the height running to the right.
    EXPECT_GT(picture.Dark(0.0, -3.6), 0);
    EXPECT_GT(picture.Dark(3.0, -1.8), 0);
    EXPECT_EQ(picture.Dark(3.0, 1.8, 3), 0);
    EXPECT_LT(picture.Pixel(3.0, 0.0).y(), picture.Pixel(3.0, -1.8).y());
}
