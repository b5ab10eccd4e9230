// Starting the program on a project file, as the user waits for it: the project is read and
// recalculated, the main window built, shown and painted. The project is a calculated building
// whose output protocol has some 1500 pages (three bundles of 34 storeys, 50 load cases, 12
// combinations), saved once with its core's single cross-section current and once with the
// protocol current.

#include "BenchBuilding.h"
#include "BenchProject.h"

#include "CtarvelApp.h"

#include "database/CDBAusgabe.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum ECurrentRecord { CurrentSection, CurrentProtocol };

// The building's project file with the given record current; written once per run.
QString BuildingFile(ECurrentRecord current)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(current == CurrentSection ? "section.tvd" : "protocol.tvd");
    if (!QFile::exists(path)) {
        CDataBase store;
        BuildBuilding(store, 34, 50, 12);
        store.CalculateAll(true);
        CDBAusgabe protocol;
        protocol.BuildDefaultOutline(store);
        store.SetObject(-1, &protocol);
        store.SetCurrentIndex(current == CurrentSection ? CDataBase::FirstUserIndex : store.GetCurrentIndex());
        store.Save(QFile::encodeName(path).toStdString());
    }
    return path;
}

void StartWithCurrentRecord(benchmark::State& state)
{
    EnsureApplication();
    const QString path = BuildingFile(static_cast<ECurrentRecord>(state.range(0)));
    for (auto _ : state) {
        auto app = std::make_unique<CtarvelApp>();
        if (!app->InitInstance({path})) {
            state.SkipWithError("the project does not open");
            break;
        }
        // The shown window's first paint.
        QApplication::processEvents();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(StartWithCurrentRecord)->Arg(CurrentSection)->Arg(CurrentProtocol)->Unit(benchmark::kMillisecond);
