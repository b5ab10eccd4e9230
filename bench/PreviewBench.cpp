// The preview, shown, of two documents: the composition benchmark's document of 1000 single
// cross-sections (some 600 nearly empty pages), where switching to another page as a click
// does, with the paint of that page, and one refresh after a change are measured; and the
// document of a calculated building of some 1500 pages of tables and graphics (three bundles of
// 34 storeys, 50 load cases, 12 combinations), where the user waits for the preview when
// selecting the protocol after a change elsewhere, and for "Alles berechnen" while the preview
// shows, with its first or its last page shown. Each of these ends with the paint of the shown
// page; the heap that the composed document holds is counted too.

#include "BenchBuilding.h"
#include "BenchProject.h"

#include "output/CContentGrid.h"
#include "output/CEMFCtrl.h"
#include "output/CPrintDoc.h"
#include "output/CPrintDocPreview.h"

#include "database/CDBAusgabe.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int SectionCount = 1000;

// The preview of a project's protocol, shown; the application must exist first.
struct StcPreviewProject
{
    explicit StcPreviewProject(const std::function<void(CDataBase&)>& build)
    {
        build(store);
        CDBAusgabe protocol;
        protocol.BuildDefaultOutline(store);
        store.SetObject(-1, &protocol); // appended as the current record
        protocolIndex = store.GetCurrentIndex();
        store.SetComposer(&doc);
        preview.resize(1200, 800);
        const std::size_t before = HeapInUse();
        preview.show();
        preview.Refresh();
        composedHeap = static_cast<double>(HeapInUse()) - static_cast<double>(before);
    }
    ~StcPreviewProject() { store.SetComposer(nullptr); }

    // Paints the shown page, as the screen does after a refresh.
    void PaintPage()
    {
        CEMFCtrl& page = preview.GetPageCtrl();
        if (canvas.size() != page.size())
            canvas = QImage(page.size(), QImage::Format_ARGB32_Premultiplied);
        page.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }

    CDataBase store;
    CPrintDoc doc;
    CPrintDocPreview preview{store, doc};
    int protocolIndex = -1;
    double composedHeap = 0.0;
    QImage canvas;
};

void BuildSections(CDataBase& store)
{
    AddSections(store, SectionCount);
}

// Three bundles of 34 storeys, 50 load cases and 12 combinations, calculated.
void BuildLargeBuilding(CDataBase& store)
{
    BuildBuilding(store, 34, 50, 12);
    store.CalculateAll(true);
}

enum EShownPage { FirstPage, LastPage };

// Shows the first or the last page of the document.
void ShowPage(StcPreviewProject& project, EShownPage shown)
{
    project.preview.GetContentGrid().SelectPage(shown == FirstPage ? 1 : project.doc.PageCount);
    project.preview.Refresh();
}

void CountBuilding(benchmark::State& state, const StcPreviewProject& project)
{
    state.counters["pages"] = project.doc.PageCount;
    state.counters["heap"] = benchmark::Counter(project.composedHeap, benchmark::Counter::kDefaults,
                                                benchmark::Counter::kIs1024);
}

void SwitchPreviewPage(benchmark::State& state)
{
    EnsureApplication();
    StcPreviewProject project(BuildSections);
    int p = 1;
    for (auto _ : state) {
        p = p % project.doc.PageCount + 1;
        project.preview.GetContentGrid().SelectPage(p);
        project.preview.Refresh();
        project.PaintPage();
    }
    state.counters["pages"] = project.doc.PageCount;
}

void RefreshPreviewAfterChange(benchmark::State& state)
{
    EnsureApplication();
    StcPreviewProject project(BuildSections);
    for (auto _ : state) {
        project.doc.SetModified(true);
        project.preview.Refresh();
        benchmark::DoNotOptimize(project.doc.PageCount);
    }
    state.counters["pages"] = project.doc.PageCount;
}

// A change made while a single cross-section is current, then the protocol selected again.
void SelectProtocolAfterChange(benchmark::State& state)
{
    EnsureApplication();
    StcPreviewProject project(BuildLargeBuilding);
    ShowPage(project, static_cast<EShownPage>(state.range(0)));
    const int section = CDataBase::FirstUserIndex;
    for (auto _ : state) {
        project.store.SetCurrentIndex(section);
        project.preview.hide();
        project.doc.SetModified(true);
        project.preview.Refresh();
        project.store.SetCurrentIndex(project.protocolIndex);
        project.preview.show();
        project.preview.Refresh();
        project.PaintPage();
    }
    CountBuilding(state, project);
}

// "Alles berechnen" with the protocol current: every record calculated anew, the composer marked
// and the preview refreshed.
void CalculateAllWithPreview(benchmark::State& state)
{
    EnsureApplication();
    StcPreviewProject project(BuildLargeBuilding);
    ShowPage(project, static_cast<EShownPage>(state.range(0)));
    for (auto _ : state) {
        project.store.CalculateAll(true);
        project.doc.SetModified(true);
        project.preview.Refresh();
        project.PaintPage();
    }
    CountBuilding(state, project);
}

} // namespace

BENCHMARK(SwitchPreviewPage)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshPreviewAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectProtocolAfterChange)->Arg(FirstPage)->Arg(LastPage)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateAllWithPreview)->Arg(FirstPage)->Arg(LastPage)->Unit(benchmark::kMillisecond);
