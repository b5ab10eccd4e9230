// The drawing board's window with a drawing of 10,000 elements (5,000 groups of a wall line and
// a wall point, in the plane view with grid and axis cross): painting it, one wheel step with
// the redraw the tables then ask for, and a band selection across half of it.

#include "BenchProject.h"

#include "database/CDrawingBoard.h"
#include "ui/CDrawingBoardWindow.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(PaintBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(WheelStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BandSelection)->Unit(benchmark::kMillisecond);
