// The first picture of each kind as the running program shows it in the window it starts with:
// after starting on a project file, after New with a cross-section typed in, and after opening
// another file, the drawing lies inside the drawing area with a margin for its point marks and
// fills it along one side, with no "Zoom Alles" in between.

#include "GraphicsTestSupport.h"
#include "InputTableTestSupport.h"

#include "CtarvelDoc.h"

#include "database/CDBEinzelquerschnitt.h"

#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPoints = 7; // the table of wall points
constexpr int kFirst = 2;  // its first data row

const QString kProject = QStringLiteral(TARVEL_SOURCE_DIR "/tests/database/data/all-classes.tvd");

class CFittedPictureTest : public CInputTableTest
{
protected:
    // The first record of a class in database order.
    int First(const CClassID& id)
    {
        std::vector<int> indices;
        Store().CollectIndices(indices, id);
        return indices.empty() ? -1 : indices.front();
    }

    // The drawing's extents, texts included, in pixels of the drawing area.
    QRect Drawn()
    {
        CGeoDrawing& drawing = Drawing();
        const StcVkDevicePoint a = drawing.ModelToScreen(CVkPunkt(drawing.GetXMin(), drawing.GetYMin(), 0.0));
        const StcVkDevicePoint b = drawing.ModelToScreen(CVkPunkt(drawing.GetXMax(), drawing.GetYMax(), 0.0));
        return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    }

    // Dark pixels of the drawing area (the drawing's black lines, point marks and labels, not
    // the grey grid, the blue axes or the white frame) that lie within a few pixels of its edges.
    int DarkPixelsAtTheEdges()
    {
        constexpr int kBand = 3;
        const QImage image = DrawingArea().grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool edge = x < kBand || y < kBand || x >= image.width() - kBand || y >= image.height() - kBand;
                const QColor c = image.pixelColor(x, y);
                dark += edge && c.red() < 100 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
            }
        }
        return dark;
    }

    // The picture, texts included, lies within the drawing area with room for the point marks
    // of 4 pixels about its outer points and a few pixels more, so that nothing drawn touches the
    // area's edges; and it fills at least half of the area along one side. The screenshot shows
    // the whole window.
    void ExpectFitted(const char* screenshot)
    {
        QApplication::processEvents();
        ASSERT_GT(Drawing().GetElementCount(), 0);
        const QRect area = DrawingArea().rect();
        const QRect drawn = Drawn();
        const auto text = [](const QRect& r) {
            return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" +
                   std::to_string(r.height());
        };
        const int room = Drawing().GetMarkerBaseSize() + 2;
        EXPECT_TRUE(area.adjusted(room, room, -room, -room).contains(drawn)) << text(drawn) << " in " << text(area);
        EXPECT_EQ(DarkPixelsAtTheEdges(), 0);
        const double filled = std::max(static_cast<double>(drawn.width()) / area.width(),
                                       static_cast<double>(drawn.height()) / area.height());
        EXPECT_GE(filled, 0.5) << text(drawn) << " in " << text(area);
        EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/") + QLatin1String(screenshot)));
    }

    // Starts on the project file in the window the main frame opens with.
    void StartOnProject()
    {
        ASSERT_TRUE(Start({kProject}));
        QApplication::processEvents();
    }
};

TEST_F(CFittedPictureTest, TheFirstSectionAndBundleAfterStartAreFitted)
{
    StartOnProject();
    Select(First(CID_DBEinzelquerschnitt));
    ExpectFitted("tarvel_fitted_section.png");
    Select(First(CID_DBQuerbuendel));
    ExpectFitted("tarvel_fitted_bundle.png");
}

TEST_F(CFittedPictureTest, ThePictureOfTheRecordCurrentAtStartShowsFittedWithoutASelection)
{
    // The project saved with its first cross-section current.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("querschnitt.tvd"));
    StartOnProject();
    Select(First(CID_DBEinzelquerschnitt));
    ASSERT_TRUE(Store().Save(saved.toStdString()));
    Stop();

    ASSERT_TRUE(Start({saved}));
    ExpectFitted("tarvel_fitted_at_start.png");
}

TEST_F(CFittedPictureTest, ASectionTypedAfterNewIsFitted)
{
    StartOnProject();
    Select(First(CID_DBEinzelquerschnitt));
    ASSERT_TRUE(app->GetDocument().OnFileNew());
    AddThroughCommand(SectionFolder);
    CGridView& points = Open(kPoints);
    Click(points, kFirst, 1);
    Enter({"1", "", ""}); // at (0, 0) as proposed
    Enter({"2", "3", ""});
    Enter({"3", "", "1"});
    ASSERT_EQ(Drawing().GetGroupCount(), 3);
    ExpectFitted("tarvel_fitted_after_new.png");
}

TEST_F(CFittedPictureTest, TheSectionOfAnotherOpenedFileIsFitted)
{
    // Another project: the box as its only cross-section, current when saved.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString other = dir.filePath(QStringLiteral("kasten.tvd"));
    ASSERT_TRUE(Start());
    CDBEinzelquerschnitt box;
    box.SetName("TQ 1");
    box.section = MakeBox();
    ASSERT_TRUE(Store().SetObject(-1, &box));
    ASSERT_TRUE(Store().Save(other.toStdString()));
    Stop();

    StartOnProject();
    Select(First(CID_DBEinzelquerschnitt));
    ASSERT_TRUE(app->GetDocument().OpenDocumentFile(other));
    Select(First(CID_DBEinzelquerschnitt));
    ExpectFitted("tarvel_fitted_after_open.png");
}

} // namespace
