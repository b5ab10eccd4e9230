// The preview of the composition benchmark's document (1000 single cross-sections, some 600
// pages): switching to another page as a click does, with the paint of that page, and one
// refresh after a change, which composes the document anew.

#include "BenchProject.h"

#include "output/CContentGrid.h"
#include "output/CEMFCtrl.h"
#include "output/CPrintDoc.h"
#include "output/CPrintDocPreview.h"

#include "database/CDBAusgabe.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr int SectionCount = 1000;

// The preview of the protocol, shown; the application must exist first.
struct StcPreviewProject
{
    StcPreviewProject()
    {
        AddSections(store, SectionCount);
        CDBAusgabe protocol;
        protocol.BuildDefaultOutline(store);
        store.SetObject(-1, &protocol); // appended as the current record
        store.SetComposer(&doc);
        preview.resize(1200, 800);
        preview.Refresh();
    }
    ~StcPreviewProject() { store.SetComposer(nullptr); }

    CDataBase store;
    CPrintDoc doc;
    CPrintDocPreview preview{store, doc};
};

void SwitchPreviewPage(benchmark::State& state)
{
    EnsureApplication();
    StcPreviewProject project;
    CEMFCtrl& page = project.preview.GetPageCtrl();
    QImage canvas(page.size(), QImage::Format_ARGB32_Premultiplied);
    int p = 1;
    for (auto _ : state) {
        p = p % project.doc.PageCount + 1;
        project.preview.GetContentGrid().SelectPage(p);
        project.preview.Refresh();
        page.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["pages"] = project.doc.PageCount;
}

void RefreshPreviewAfterChange(benchmark::State& state)
{
    EnsureApplication();
    StcPreviewProject project;
    for (auto _ : state) {
        project.doc.SetModified(true);
        project.preview.Refresh();
        benchmark::DoNotOptimize(project.doc.PageCount);
    }
    state.counters["pages"] = project.doc.PageCount;
}

} // namespace

BENCHMARK(SwitchPreviewPage)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshPreviewAfterChange)->Unit(benchmark::kMillisecond);
