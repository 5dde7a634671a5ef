// The room window's 120 ms housekeeping tick (Timerval) in a room of 5,000
// users with a non-empty ignore list, so that the talkers are looked for on
// every tick: the talker standing first, nobody talking (the whole list is
// looked through), and the full tick with the list's repaint. Target: the
// lookup a small part of the repaint, far below the 120 ms interval.
// Runs offscreen in a private data folder.
#include "room/core/Constant.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int RoomSize = 5000;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// talker: whether the first user holds the main microphone.
std::unique_ptr<TRecordingRoom> FullRoom(bool talker)
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    Constant::DisableSoundAlerts = QStringLiteral("YES");
    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);
    for (int i = 0; i < RoomSize; ++i) {
        const bool talks = talker && i == 0;
        QStringList f(26, QStringLiteral("NO"));
        f[0] = QStringLiteral("User %1").arg(i);
        f[1] = QStringLiteral("Guest");
        f[2] = QString::number(1000 + i);
        f[3] = QStringLiteral("3");
        f[4] = talks ? QStringLiteral("0") : QStringLiteral("503");
        f[5] = QStringLiteral("000000");
        f[14] = QStringLiteral("0");
        f[15] = talks ? QStringLiteral("YES") : QStringLiteral("NO");
        f[18] = QStringLiteral("M");
        f[24] = QStringLiteral("0");
        room->ProcessServerLine(QStringLiteral("GULIST|") + f.join(u'|') + u'|');
    }
    room->ProcessServerLine(QStringLiteral("GULISTReady|"));
    room->Timerval->stop();
    Constant::IgnoreList->append(QStringLiteral("User 0"));
    QCoreApplication::processEvents();
    return room;
}

void BM_TalkerLookup5000(benchmark::State &state)
{
    auto room = FullRoom(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(room->UpdateTalkerIgnored());
    if (int(Constant::TalkerIgnored) != int(state.range(0)))
        state.SkipWithError("the ignored talker was not found");
}

void BM_TimervalTick5000(benchmark::State &state)
{
    auto room = FullRoom(state.range(0) != 0);
    QTreeView &view = room->Users().View();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        room->TimervalTimer();
        view.viewport()->repaint();
        state.SetIterationTime(Seconds(start));
    }
}

} // namespace

BENCHMARK(BM_TalkerLookup5000)->Arg(1)->Arg(0)->ArgName("talker_first")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimervalTick5000)->Arg(1)->Arg(0)->ArgName("talker_first")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Never the real user's data folder or settings.
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
