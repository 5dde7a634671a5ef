// The room window: opening it (creation with its fixed steps, the login
// sequence's style, settings and design, the first paint) and closing it;
// writing the Uicons folder on a first run; a design notice and a language
// switch on an open window. Targets: open and close within 60 ms, the
// Uicons folder within 40 ms, a design or language change within 5 ms.
// Runs offscreen in a private data folder.
#include "room/core/Constant.h"
#include "room/window/frame/RoomDataFiles.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PrepareSession()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
}

void BM_OpenAndCloseRoomWindow(benchmark::State &state)
{
    for (auto _ : state) {
        PrepareSession();
        const auto start = std::chrono::steady_clock::now();
        {
            auto room = NewRecordingRoom();
            ApplyLoginSequence(*room);
            room->show();
            benchmark::DoNotOptimize(room->grab());
        }
        state.SetIterationTime(Seconds(start));
    }
}

void BM_WriteUiconsFolder(benchmark::State &state)
{
    QTemporaryDir data;
    const QString folder = data.path() + u'/';
    for (auto _ : state) {
        QDir(folder + QStringLiteral("Uicons")).removeRecursively();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(WriteUiconsFolderWhenMissing(folder));
        state.SetIterationTime(Seconds(start));
    }
}

void BM_DesignNotice(benchmark::State &state)
{
    PrepareSession();
    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);
    room->show();
    bool modern = false;
    for (auto _ : state) {
        StoreRoomStyle(DemoStyleFields(modern = !modern));
        const auto start = std::chrono::steady_clock::now();
        room->DesignUpdated(QStringLiteral("Moderator"));
        benchmark::DoNotOptimize(room->grab());
        state.SetIterationTime(Seconds(start));
    }
}

void BM_LanguageSwitch(benchmark::State &state)
{
    PrepareSession();
    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);
    room->show();
    bool arabic = false;
    for (auto _ : state) {
        Constant::UiLanguage = (arabic = !arabic) ? QStringLiteral("1") : QStringLiteral("0");
        const auto start = std::chrono::steady_clock::now();
        room->ApplyLanguage();
        benchmark::DoNotOptimize(room->grab());
        state.SetIterationTime(Seconds(start));
    }
}

BENCHMARK(BM_OpenAndCloseRoomWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUiconsFolder)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignNotice)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageSwitch)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Never the real user's data folder or settings.
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, QFile::encodeName(home.path()));
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
