// The drawing board's window with a drawing of 10,000 elements (5,000 groups of a wall line and
// a wall point, in the plane view with grid and axis cross): painting it, one wheel step with
// the redraw the tables then ask for, and a band selection across half of it.
// Then the program's main window on a project with a large single cross-section (a folded zigzag
// of 2000 or 8000 wall points, calculated), shown whole: selecting it in the explorer, from a
// small one, in a freshly opened program up to the end of the first paint; a repaint of its
// picture; a wheel step over it.

#include "BenchBuilding.h"
#include "BenchProject.h"
#include "MinorFaults.h"

#include "database/CDrawingBoard.h"
#include "ui/CDrawingBoardWindow.h"
#include "ui/CExpView.h"
#include "ui/CGrfFrame.h"
#include "ui/CGrfView.h"
#include "ui/CMainFrame.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <benchmark/benchmark.h>


#include <algorithm>
#include <memory>

namespace {

constexpr int GroupCount = 5000; // two elements each
constexpr int WallPointsView = 6;

struct StcBoard
{
    StcBoard()
    {
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
        CGeoDrawing& g = board.GetDrawing();
        g.Clear();
        board.SetAxes(1, CDrawingBoard::PlaneXY);
        board.SetViewType(WallPointsView);
        g.EnableGrouping(1);
        for (int i = 0; i < GroupCount; ++i) {
            const double x = i % 100;
            const double y = i / 100;
            g.BeginGroup(1, i);
            g.AddLine(CVkPunkt(x, y, 0), CVkPunkt(x + 0.8, y + 0.5, 0));
            g.AddPoint(CVkPunkt(x, y, 0));
            g.EndGroup();
        }
        board.ZoomToView();
        board.Redraw();
        // What the tables do when the view changed.
        QObject::connect(&window, &CDrawingBoardWindow::viewChanged, [this] {
            board.StoreView();
            board.Redraw();
        });
    }

    QWidget& Area() { return *window.GetDrawingArea(); }
    void Paint() { Area().render(&canvas); }

    CDrawingBoard board;
    CDrawingBoardWindow window{board};
    QImage canvas{window.GetDrawingArea()->size(), QImage::Format_ARGB32_Premultiplied};
};

void PaintBoard(benchmark::State& state)
{
    EnsureApplication();
    StcBoard b;
    for (auto _ : state) {
        b.Paint();
        benchmark::DoNotOptimize(b.canvas.constBits());
    }
    state.SetItemsProcessed(state.iterations() * b.board.GetDrawing().GetElementCount());
}

void WheelStep(benchmark::State& state)
{
    EnsureApplication();
    StcBoard b;
    const QPointF at(300, 200);
    int direction = 1;
    for (auto _ : state) {
        // In and out in turn, so that the zoom stays within its bounds.
        QWheelEvent event(at, b.Area().mapToGlobal(at), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&b.Area(), &event);
        b.Paint();
        direction = -direction;
        benchmark::DoNotOptimize(b.canvas.constBits());
    }
}

void BandSelection(benchmark::State& state)
{
    EnsureApplication();
    StcBoard b;
    // Over the left half of the drawing.
    const QPointF from(5, 5);
    const QPointF to(b.Area().width() / 2, b.Area().height() - 5);
    const auto send = [&b](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, b.Area().mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&b.Area(), &event);
    };
    for (auto _ : state) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    int selected = 0;
    for (int i = 0; i < b.board.GetDrawing().GetGroupCount(); ++i) {
        StcVkGeoGroup group;
        b.board.GetDrawing().GetGroup(i, group);
        selected += group.Highlighted != 0 ? 1 : 0;
    }
    state.counters["groups selected"] = selected;
}

// The project of the section benchmarks: a small single cross-section of two walls along the
// edges of the large one, current when the project opens, so that the view it leaves shows
// the large one whole; and the calculated zigzag of the given number of wall points. Written
// once per run.
QString SectionProject(int points)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("section%1.tvd").arg(points));
    if (!QFile::exists(path)) {
        const CSectionBuilder large = ZigzagWalls(points);
        CDataBase store;
        store.New();
        AddWallSection(store, "Klein", FrameWalls(large));
        AddWallSection(store, "Gross", large);
        store.CalculateAll(true);
        store.SetCurrentIndex(CDataBase::FirstUserIndex);
        store.Save(QFile::encodeName(path).toStdString());
    }
    return path;
}

// The program opened on that project in a window of 1600 x 1000, shown and painted, with the
// small section current.
struct StcOpenProgram
{
    explicit StcOpenProgram(int points) : app(std::make_unique<CtarvelApp>())
    {
        opened = app->InitInstance({SectionProject(points)});
        if (opened)
            Frame().resize(1600, 1000);
        QApplication::processEvents();
    }

    CMainFrame& Frame() { return *app->GetMainWnd(); }
    QWidget& Area() { return *Frame().GetGraphicsPane()->GetGraphicsView()->GetBoardWindow()->GetDrawingArea(); }
    // Selects the large section in the explorer and handles what that brings, paints included.
    void SelectLargeSection()
    {
        const CDBObject* record = app->GetDataBase().GetObjectAt(CDataBase::FirstUserIndex + 1);
        Frame().GetExplorerView()->setCurrentItem(static_cast<QTreeWidgetItem*>(record->GetTreeItem()));
        QApplication::processEvents();
    }

    std::unique_ptr<CtarvelApp> app;
    bool opened = false;
};

void SelectLargeSection(benchmark::State& state)
{
    EnsureApplication();
    const int points = static_cast<int>(state.range(0));
    TimeOnFreshProgram(
        state, [points] { return std::make_unique<StcOpenProgram>(points); },
        [](StcOpenProgram& program) { program.SelectLargeSection(); });
}

void RepaintLargeSection(benchmark::State& state)
{
    EnsureApplication();
    StcOpenProgram program(static_cast<int>(state.range(0)));
    program.SelectLargeSection();
    QImage canvas(program.Area().size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        program.Area().render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}

void WheelOverLargeSection(benchmark::State& state)
{
    EnsureApplication();
    StcOpenProgram program(static_cast<int>(state.range(0)));
    program.SelectLargeSection();
    TimeWheelSteps(state, program.Area());
}

} // namespace

BENCHMARK(SelectLargeSection)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintLargeSection)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(WheelOverLargeSection)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(WheelStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BandSelection)->Unit(benchmark::kMillisecond);
