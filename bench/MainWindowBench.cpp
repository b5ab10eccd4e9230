// The clicks of an engineer in the program's window on a large project, each up to the end of the
// paint it brings, as long as the window does not answer: selecting a record in the explorer, a
// tab of the table pane, "Zoom all", a wheel step over the drawing, an edited wall point stored
// from its table, undo and redo of that edit, and "Alles berechnen". Selecting the large section
// is timed twice: again and again from the small one, and once in a freshly opened program, where
// its drawing, its tables and the heap they need are all new. The project is a calculated
// building of three bundles of 34 storeys with 50 load cases and 12 combinations, whose output
// protocol has some 1500 pages, and a single cross-section of 2000 wall points (the zigzag of the
// drawing benchmarks); the window is 1600 x 1000 and shows the large section whole. A press on
// an explorer item that the tree shows cut is followed for 0.8 s: the interface thread's CPU time
// in that while, and the part of it that comes later than 0.2 s after the press.

#include "BenchBuilding.h"
#include "BenchProject.h"
#include "MinorFaults.h"

#include "database/CDBAusgabe.h"
#include "ui/CDrawingBoardWindow.h"
#include "ui/CExpView.h"
#include "ui/CGridFrame.h"
#include "ui/CGridView.h"
#include "ui/CGrfFrame.h"
#include "ui/CGrfView.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr int kLargeSectionPoints = 2000;
constexpr int kWallPointTable = 7;
constexpr int kFirstWallPoint = 2; // title row 0, heading row 1
constexpr int kEditedPoint = 1000;
constexpr int kYColumn = 2;

// The records the benchmarks select, by name.
enum ERecord { LargeSection, SmallSection, Bundle, LoadCase, Combination, Protocol };
const char* const kRecordNames[] = {"Gross", "Klein", "QB 2", "LF 25", "LK 6", "Ausgabe"};

// The slot of the record, -1 if there is none.
int IndexOf(const CDataBase& store, ERecord record)
{
    for (int i = CDataBase::FirstUserIndex; i < store.GetSlotCount(); ++i) {
        const CDBObject* object = store.GetObjectAt(i);
        if (object && object->GetName() == kRecordNames[record])
            return i;
    }
    return -1;
}

// The project file, written once per run; the small section current, so that the view the large
// one opens with shows it whole.
QString LargeProject()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.tvd"));
    if (!QFile::exists(path)) {
        CDataBase store;
        BuildBuilding(store, 34, 50, 12);
        const CSectionBuilder large = ZigzagWalls(kLargeSectionPoints);
        AddWallSection(store, kRecordNames[LargeSection], large);
        AddWallSection(store, kRecordNames[SmallSection], FrameWalls(large));
        CDBAusgabe protocol;
        protocol.SetName(kRecordNames[Protocol]);
        protocol.BuildDefaultOutline(store);
        store.SetObject(-1, &protocol);
        store.CalculateAll(true);
        store.SetCurrentIndex(IndexOf(store, SmallSection));
        store.Save(QFile::encodeName(path).toStdString());
    }
    return path;
}

// The program on the project, its window shown and painted, then the given record current with
// its first tab.
class CLargeProject
{
public:
    explicit CLargeProject(ERecord current = LargeSection) : m_app(std::make_unique<CtarvelApp>())
    {
        opened = m_app->InitInstance({LargeProject()});
        if (!opened)
            return;
        Frame().resize(1600, 1000);
        QApplication::processEvents();
        Select(current);
    }

    CMainFrame& Frame() { return *m_app->GetMainWnd(); }
    CDataBase& Store() { return m_app->GetDataBase(); }
    QWidget& Area() { return *Frame().GetGraphicsPane()->GetGraphicsView()->GetBoardWindow()->GetDrawingArea(); }
    CGridView& Table(int number) { return *Frame().GetTablePane()->GetTable(number); }

    // Clicks the record in the explorer.
    void Select(ERecord record)
    {
        const CDBObject* object = Store().GetObjectAt(IndexOf(Store(), record));
        Frame().GetExplorerView()->setCurrentItem(static_cast<QTreeWidgetItem*>(object->GetTreeItem()));
        QApplication::processEvents();
    }
    // Clicks the tab at the index.
    void OpenTab(int index)
    {
        Frame().GetTablePane()->GetTabBar()->setCurrentIndex(index);
        QApplication::processEvents();
    }
    void Command(QAction* command)
    {
        command->trigger();
        QApplication::processEvents();
    }
    // Types the text into the cell of the table and ends the edit with Enter.
    void TypeIntoCell(CGridView& table, int row, int column, const QString& text)
    {
        table.setFocus();
        static_cast<QAbstractItemView&>(table).edit(table.GetModel().index(row, column));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return;
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
    }
    // Stores a new y of the edited wall point, another one each time.
    void EditWallPoint()
    {
        m_edits = (m_edits + 1) % 2;
        TypeIntoCell(Table(kWallPointTable), kFirstWallPoint + kEditedPoint, kYColumn,
                     QString::number(EditedY(m_edits), 'f', 3));
    }
    static double EditedY(int edit) { return edit == 0 ? 1.0 : 1.5; }
    // Whether the large section holds the y of the last edit, so that the edits were stored.
    bool HoldsLastEdit()
    {
        const auto* section = dynamic_cast<const CDBEinzelquerschnitt*>(Store().GetObjectAt(Store().GetCurrentIndex()));
        return section && section->section.points.size() > kEditedPoint &&
               section->section.points[kEditedPoint].y == EditedY(m_edits);
    }

    bool opened = false;

private:
    std::unique_ptr<CtarvelApp> m_app;
    int m_edits = 0;
};

void SelectRecord(benchmark::State& state)
{
    EnsureApplication();
    CLargeProject project;
    if (!project.opened) {
        state.SkipWithError("the project does not open");
        return;
    }
    const auto target = static_cast<ERecord>(state.range(0));
    // From another record of the same kind, or from the large section to the small one.
    const ERecord from = target == LargeSection ? SmallSection : LargeSection;
    for (auto _ : state) {
        state.PauseTiming();
        project.Select(from);
        state.ResumeTiming();
        project.Select(target);
    }
    state.SetLabel(kRecordNames[target]);
}

void FirstSelectLargeSection(benchmark::State& state)
{
    EnsureApplication();
    TimeOnFreshProgram(
        state, [] { return std::make_unique<CLargeProject>(SmallSection); },
        [](CLargeProject& project) { project.Select(LargeSection); });
}

// A tab of the record's tables, from the first tab or, for the first, from the second.
void SwitchTab(benchmark::State& state)
{
    EnsureApplication();
    CLargeProject project(static_cast<ERecord>(state.range(0)));
    const int tab = static_cast<int>(state.range(1));
    const int from = tab == 0 ? 1 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        project.OpenTab(from);
        state.ResumeTiming();
        project.OpenTab(tab);
    }
    state.SetLabel(project.Frame().GetTablePane()->GetTabBar()->tabText(tab).toStdString());
}

void ZoomAll(benchmark::State& state)
{
    EnsureApplication();
    CLargeProject project;
    QAction* zoomAll = project.Frame().GetGraphicsPane()->GetCommand(ID_GRAPHICS_ZOOM_ALL);
    for (auto _ : state)
        project.Command(zoomAll);
}

void WheelStep(benchmark::State& state)
{
    EnsureApplication();
    CLargeProject project;
    TimeWheelSteps(state, project.Area());
}

void StoreWallPointEdit(benchmark::State& state)
{
    EnsureApplication();
    CLargeProject project;
    for (auto _ : state)
        project.EditWallPoint();
    if (!project.HoldsLastEdit())
        state.SkipWithError("the edit was not stored");
}

// Undo (or redo) of a stored wall-point edit; the other command puts the edit back between.
void UndoRedoWallPointEdit(benchmark::State& state)
{
    EnsureApplication();
    CLargeProject project;
    project.EditWallPoint();
    QAction* undo = project.Frame().GetCommand(ID_UNDO);
    QAction* redo = project.Frame().GetCommand(ID_REDO);
    project.Frame().UpdateCommands();
    project.Command(undo);
    const bool undone = !project.HoldsLastEdit();
    project.Frame().UpdateCommands();
    project.Command(redo);
    if (!undone || !project.HoldsLastEdit()) {
        state.SkipWithError("undo and redo do not take back and put back the edit");
        return;
    }
    const bool undoing = state.range(0) == 0;
    for (auto _ : state) {
        project.Frame().UpdateCommands();
        if (!undoing) {
            state.PauseTiming();
            project.Command(undo);
            project.Frame().UpdateCommands();
            state.ResumeTiming();
        }
        project.Command(undoing ? undo : redo);
        if (undoing) {
            state.PauseTiming();
            project.Frame().UpdateCommands();
            project.Command(redo);
            state.ResumeTiming();
        }
    }
    state.SetLabel(undoing ? "undo" : "redo");
}

// The CPU time of the calling thread, in seconds.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The explorer's item that its lowest line shows cut, or none.
QTreeWidgetItem* CutItem(CExpView& tree)
{
    const int bottom = tree.viewport()->height();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const QRect r = tree.visualItemRect(*it);
        if (r.top() < bottom - 2 && r.bottom() >= bottom)
            return *it;
    }
    return nullptr;
}

// A mouse press and release on the cut item, from the small section with the tree at its top;
// the thread's CPU time over the 0.8 s that follow, and (counter "late_ms") over the part of
// them after 0.2 s, in which nothing should be left to do.
void PressCutExplorerItem(benchmark::State& state)
{
    EnsureApplication();
    CLargeProject project(SmallSection);
    CExpView& tree = *project.Frame().GetExplorerView();
    tree.expandAll();
    QApplication::processEvents();
    double late = 0.0;
    for (auto _ : state) {
        project.Select(SmallSection);
        tree.scrollToTop();
        QApplication::processEvents();
        QTreeWidgetItem* cut = CutItem(tree);
        if (!cut) {
            state.SkipWithError("the explorer shows no item cut");
            return;
        }
        const QPoint at = tree.visualItemRect(cut).topLeft() + QPoint(20, 1);
        const double start = ThreadSeconds();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, tree.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(tree.viewport(), &event);
        }
        double early = 0.0;
        QEventLoop loop;
        QTimer::singleShot(200, [&] { early = ThreadSeconds(); });
        QTimer::singleShot(800, &loop, &QEventLoop::quit);
        loop.exec();
        const double end = ThreadSeconds();
        state.SetIterationTime(end - start);
        late += end - early;
    }
    state.counters["late_ms"] = benchmark::Counter(late * 1000.0, benchmark::Counter::kAvgIterations);
}

void CalculateAll(benchmark::State& state)
{
    EnsureApplication();
    CLargeProject project;
    const auto current = static_cast<ERecord>(state.range(0));
    project.Select(current);
    QAction* calculate = project.Frame().GetCommand(ID_CALCULATE_ALL);
    for (auto _ : state)
        project.Command(calculate);
    state.SetLabel(kRecordNames[current]);
}

} // namespace

BENCHMARK(SelectRecord)
    ->DenseRange(LargeSection, Protocol)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstSelectLargeSection)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchTab)
    ->ArgsProduct({{LargeSection}, {0, 1, 2, 3}})
    ->ArgsProduct({{LoadCase}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomAll)->Unit(benchmark::kMillisecond);
BENCHMARK(WheelStep)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreWallPointEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoRedoWallPointEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PressCutExplorerItem)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateAll)->Arg(LargeSection)->Arg(LoadCase)->Arg(Protocol)->Unit(benchmark::kMillisecond);
