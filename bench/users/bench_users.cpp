// The users list in a room of 5,000 users: the login from the first
// "GULIST" to the room shown (target: 500 ms at most), the memory per
// listed user, one repaint tick of the list (the room window repaints it
// every 120 ms), a page of scrolling, and a join and a leave in the full
// room. Runs offscreen in a private data folder.
#include "room/core/Constant.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "shared/Base64.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>

namespace {

constexpr int RoomSize = 5000;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The session lives in globals that outlast a room, so this runs before each new room. The reset
// goes first, and the fills then start from the same state each time.
void PrepareSession()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    // The sounds play through the sound device, not measured here.
    Constant::DisableSoundAlerts = QStringLiteral("YES");
}

// A room as a server lists it: mostly guests and members without a hand,
// every 50th a GOLD name with a picture address, a talker and a few hands.
QStringList RoomLines(const QString &word, int count, int firstId = 1000)
{
    // Six entries for i % 6: of each six users three are guests, two members and one an admin.
    static const char *const classes[] = {"Guest", "Member", "Admin", "Guest", "Member", "Guest"};
    // Encoded once for all rows. The address is a loopback one, so a picture request stays on this
    // machine.
    const QString picture = EncodeBase64(QStringLiteral("http://127.0.0.1:9/pics/p.png"));
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        const bool gold = i % 50 == 7;
        // The test for row 3 comes first and gives the hand 0. Rows 11, 411 and so on to 4811, 13
        // in a room of 5000, get 1 to 7: row 11 gives 11 % 7 + 1 = 5. The rest carry 503.
        const QString hand = i == 3 ? QStringLiteral("0") : i % 400 == 11 ? QString::number(i % 7 + 1) : u"503"_qs;
        // The 26 fields are told apart by position alone, so an unused one stays in the list as an
        // empty string; leaving it out would shift all that follow. Row 3 is the talker, with hand
        // 0 and YES in the 16th field.
        QStringList f = {QStringLiteral("User %1 name").arg(id),
                         QString::fromLatin1(classes[i % 6]),
                         QString::number(id),
                         QString::number(i % 45),
                         hand,
                         QStringLiteral("92499E"),
                         QStringLiteral("NO"),
                         QString(),
                         gold ? QStringLiteral("GOLD") : QString(),
                         gold ? QStringLiteral("Title of %1").arg(id) : QString(),
                         gold ? picture : QString(),
                         QStringLiteral("NO"),
                         QStringLiteral("NO"),
                         i % 90 == 5 ? u"YES"_qs : u"NO"_qs,
                         QString::number(i % 6),
                         i == 3 ? u"YES"_qs : u"NO"_qs,
                         QStringLiteral("NO"),
                         QStringLiteral("NO"),
                         QStringLiteral("M"),
                         i % 30 == 2 ? u"YES"_qs : u"NO"_qs,
                         QStringLiteral("NO"),
                         QStringLiteral("NO"),
                         gold ? u"FFF8DC"_qs : QString(),
                         gold ? u"YES"_qs : u"NO"_qs,
                         gold ? QString::number(i % 35 + 1) : u"0"_qs,
                         QString()};
        lines << word + u'|' + f.join(u'|') + u'|';
    }
    return lines;
}

// The session must be filled before the room is made, and the login applied before the list.
// Events are run at the end so that work queued by filling does not fall into a caller's first
// timed turn. The caller owns the room and must keep it for as long as it uses the view.
std::unique_ptr<TRecordingRoom> FullRoom()
{
    PrepareSession();
    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);
    for (const QString &line : RoomLines(QStringLiteral("GULIST"), RoomSize))
        room->ProcessServerLine(line);
    room->ProcessServerLine(QStringLiteral("GULISTReady|"));
    QCoreApplication::processEvents();
    return room;
}

void BM_LoginIntoRoomOf5000(benchmark::State &state)
{
    // Built once, outside the loop, so making the text is not part of the login time. Preparing
    // the session and the room is repeated each turn but also stays before the clock.
    const QStringList lines = RoomLines(QStringLiteral("GULIST"), RoomSize);
    for (auto _ : state) {
        PrepareSession();
        auto room = NewRecordingRoom();
        ApplyLoginSequence(*room);
        const auto start = std::chrono::steady_clock::now();
        for (const QString &line : lines)
            room->ProcessServerLine(line);
        room->ProcessServerLine(QStringLiteral("GULISTReady|"));
        QCoreApplication::processEvents();
        // grab() renders the whole room into a pixmap, so the time runs up to a painted room and
        // not just a filled model.
        benchmark::DoNotOptimize(room->grab());
        state.SetIterationTime(Seconds(start));
        // Checked after the time is taken. A room that dropped rows would look fast, so 4999 users
        // or a hidden window make the run an error.
        if (room->Users().Model().Count() != RoomSize || !room->isVisible())
            state.SkipWithError("the room did not fill");
    }
}

void BM_MemoryPerUser(benchmark::State &state)
{
    PrepareSession();
    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);
    const QStringList lines = RoomLines(QStringLiteral("GULIST"), RoomSize);
    double perUser = 0;
    for (auto _ : state) {
        // Emptying the list before the first reading makes the growth belong to this fill alone.
        room->ClearUsersList();
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        for (const QString &line : lines)
            room->ProcessServerLine(line);
        const size_t after = mallinfo2().uordblks;
        // The growth covers what the line handling keeps on the heap, not only the model:
        // 5,000,000 bytes more would give 1000 per user. No events run between the readings, so
        // painting is not included.
        perUser = double(after - before) / RoomSize;
    }
    state.counters["bytes_per_user"] = perUser;
}

void BM_RepaintTick5000(benchmark::State &state)
{
    auto room = FullRoom();
    QTreeView &view = room->Users().View();
    // Half-way down the list, where rows of every kind are.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    for (auto _ : state) {
        // Switched before the clock starts, so each tick paints the other phase from the one
        // before, as in a blinking room.
        Constant::BlinkPhase = Constant::BlinkPhase ? 0 : 1;
        const auto start = std::chrono::steady_clock::now();
        room->Users().RepaintList();
        // Forces the painting to happen now; what RepaintList only queues would otherwise fall
        // outside the time.
        view.viewport()->repaint();
        state.SetIterationTime(Seconds(start));
    }
}

void BM_ScrollAPage5000(benchmark::State &state)
{
    auto room = FullRoom();
    QTreeView &view = room->Users().View();
    QScrollBar &bar = *view.verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        // Goes back to the top when a full page no longer fits. With a maximum of 1000 and a page
        // of 300 the values are 300, 600, 900 and then 0, since 1200 is too far. That jump back is
        // timed like the other steps.
        value = value + bar.pageStep() > bar.maximum() ? 0 : value + bar.pageStep();
        const auto start = std::chrono::steady_clock::now();
        bar.setValue(value);
        view.viewport()->repaint();
        state.SetIterationTime(Seconds(start));
    }
}

void BM_JoinAndLeaveIn5000(benchmark::State &state)
{
    auto room = FullRoom();
    // The id lies outside 1000 to 5999, the ids of the full room, so it cannot clash with a listed
    // user. As row 0 of its own list it is a plain guest, and the name built here must match the
    // one in the leave line.
    const QString join = RoomLines(QStringLiteral("Join"), 1, 99999).first();
    const QString leave = QStringLiteral("Left|User 99999 name|99999|");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        room->ProcessServerLine(join);
        // The leave follows in the same turn, so each turn starts from the same 5000 users. Events
        // run once after both lines, and queued work for the two is timed together.
        room->ProcessServerLine(leave);
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
    }
}

// Manual time is needed wherever the loop calls SetIterationTime. The memory run has a fixed
// single turn instead, because its result is the counter and not its time.
BENCHMARK(BM_LoginIntoRoomOf5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerUser)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintTick5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollAPage5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinAndLeaveIn5000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Never the real user's data folder or settings.
    QTemporaryDir home;
    // Set before QApplication exists, so that paths looked up from its start on already lead to
    // the temporary folder. That folder is declared before the application and is removed after
    // it.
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
