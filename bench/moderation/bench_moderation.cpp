// From "DOJOINROOM" in the meeting room back into a main room of 5,000
// users to the welcome line in the chat view (target: 500 ms at most): the
// room left, 5,000 "CHRMLIST" lines, "CHRMLISTDone", the chat view cleared
// and the welcome appended in its document, the window painted. Runs
// offscreen in a private data folder, with the real chat view.
#include "room/core/Constant.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Times a switch between two rooms by feeding server lines straight into a room window and reading
// the result back from its chat document. One window serves all rounds: it is logged in once, then
// each round moves it to a one-user room untimed and back to the large one under the clock.
// WaitFor drives the event loop wherever the document has to answer, so the measured time includes
// that round trip. A round counts as good only if both the chat text and the user count are right.
constexpr int RoomSize = 5000;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The room window with its chat page written, as after a login.
class TBenchRoom : public TRecordingRoom
{
public:
    using TRecordingRoom::TRecordingRoom;
    void WriteChatPage() override { Tchatu::WriteChatPage(); }
};

// The condition is tested before the deadline, so one already true returns without running an
// event, and one that turns true in the last pass still counts. Events are handled in slices of
// about 5 ms between tests.
bool WaitFor(const std::function<bool()> &condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Whether the chat document holds a text, once every queued operation ran.
bool DocumentHolds(Tchatu &room, const QString &text)
{
    // The answer arrives through the event loop, so done is kept apart from holds: a text that is
    // absent ends the wait at once, and only a missing answer runs into the timeout. Both cases
    // return false.
    bool done = false;
    bool holds = false;
    room.ChatWB->RunInDocument(QStringLiteral("document.getElementById('chatC').innerText"),
                               [&](const QVariant &value) {
                                   holds = value.toString().contains(text);
                                   done = true;
                               });
    return WaitFor([&done] { return done; }) && holds;
}

QString UserLine(int id)
{
    // The 26 fields go by position, so the empty ones must stay. Id 1000 gives "User 1000 name",
    // 1000 % 45 = 10 in the fourth field and 1000 % 6 = 4 in the fifteenth.
    QStringList f = {QStringLiteral("User %1 name").arg(id),
                     QStringLiteral("Member"),
                     QString::number(id),
                     QString::number(id % 45),
                     QStringLiteral("503"),
                     QStringLiteral("92499E"),
                     QStringLiteral("NO"),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QString::number(id % 6),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("M"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QString(),
                     QStringLiteral("NO"),
                     QStringLiteral("0"),
                     QString()};
    return QStringLiteral("CHRMLIST|") + f.join(u'|') + u'|';
}

void BM_BackIntoMainRoomOf5000(benchmark::State &state)
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(4);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    Constant::DisableSoundAlerts = QStringLiteral("YES");
    Constant::RoomWelcomeMsg = QStringLiteral("Welcome %name% to the main room<br>:5.");
    auto room = std::make_unique<TBenchRoom>();
    // The unique_ptr owns the window; deletion on close would free it a second time.
    room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = room.get();
    ApplyLoginSequence(*room);
    room->ProcessServerLine(QStringLiteral("GULISTReady|"));
    if (!WaitFor([&] { return room->ChatWB->isReady(); })) {
        state.SkipWithError("the chat page did not load");
        return;
    }
    // Built ahead of the loop so that formatting the lines is not timed. The ids run from 1000 to
    // 5999, clear of the meeting room's 7.
    QStringList mainRoom;
    for (int i = 0; i < RoomSize; ++i)
        mainRoom << UserLine(1000 + i);
    int round = 0;
    for (auto _ : state) {
        // Into the meeting room first, untimed.
        room->ProcessServerLine(QStringLiteral("DOJOINROOM|"));
        room->ProcessServerLine(UserLine(7));
        room->ProcessServerLine(QStringLiteral("CHRMLISTDone|99|"));
        // A new name each round, Tester1, Tester2 and so on, keeps a welcome left from an earlier
        // round from matching. The text looked for stops before the line break in the message.
        Constant::MyName = QStringLiteral("Tester%1").arg(++round);
        const QString welcome = Constant::MyName + QStringLiteral(" to the main room");
        // Work left over from the meeting room is handled here, or it would be charged to the
        // timed part.
        QCoreApplication::processEvents();

        const auto start = std::chrono::steady_clock::now();
        room->ProcessServerLine(QStringLiteral("DOJOINROOM|"));
        for (const QString &line : mainRoom)
            room->ProcessServerLine(line);
        room->ProcessServerLine(QStringLiteral("CHRMLISTDone|1|"));
        const bool shown = DocumentHolds(*room, welcome);
        benchmark::DoNotOptimize(room->grab());
        state.SetIterationTime(Seconds(start));
        // The count must match exactly, so a meeting room user left in the list fails the round as
        // much as a missing one does.
        if (!shown || room->Users().Model().Count() != RoomSize)
            state.SkipWithError("the main room did not come back");
    }
}

BENCHMARK(BM_BackIntoMainRoomOf5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Never the real user's data folder or settings.
    QTemporaryDir home;
    // Set before the QApplication exists, as Qt picks its platform plugin when that is
    // constructed.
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
