// The room window taking 1,000 room messages a second for 10 s, as the
// server sends them: each line through the dispatcher, rendered by the text
// chat and appended to the real chat view. Measured: the event loop's
// latency meanwhile (a 10 ms timer's lateness, worst and 99th percentile;
// target under 50 ms), how long the view needs after the last line to show
// all of them, and the memory of the whole program afterwards (PSS of this
// process and of every process it started, the web engine's renderer
// included). CI_SHORT=1 runs 1 s. Offscreen, in a private data folder.
#include "room/core/Constant.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatEngine.h"
#include "room/window/textchat/RoomTextChat.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <unistd.h>

namespace {

// The room window with its real chat view; nothing is sent anywhere.
class TBenchRoom : public TRecordingRoom
{
public:
    using TRecordingRoom::TRecordingRoom;
    void WriteChatPage() override { Tchatu::WriteChatPage(); }
    void AddSystemLine(const QString &lead, const QString &text, const QString &tail) override
    {
        Tchatu::AddSystemLine(lead, text, tail);
    }
};

template <typename F> bool WaitUntil(F done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

double PssMiB(int pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// This process and all it started, by the parent field of /proc/<pid>/stat.
double ProgramPssMiB()
{
    QList<int> family{int(getpid())};
    bool grew = true;
    while (grew) {
        grew = false;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool ok = false;
            const int pid = entry.toInt(&ok);
            if (!ok || family.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (family.contains(fields.value(1).toInt())) {
                family << pid;
                grew = true;
            }
        }
    }
    double total = 0;
    for (int pid : family)
        total += PssMiB(pid);
    return total;
}

// The lines of a busy room: names, classes, icons, colours and texts vary;
// some carry smileys, some mention the reader.
QString RoomLine(int i)
{
    static const char *const names[] = {"Mona", "Sam", "Nour", "Hala", "سامي", "Guest41"};
    static const char *const classes[] = {"Guest", "Member", "Admin", "SuperAdmin", "Master"};
    static const char *const colours[] = {"1F34F1", "E60000", "008029", "FF00FF", "000000"};
    static const char *const types[] = {"", "GOLD", "", "PROTECT", "PRIME"};
    QString text = QStringLiteral("line %1 of a busy room, with some more words to read :%2.").arg(i).arg(i % 30 + 1);
    if (i % 50 == 0)
        text = QStringLiteral("Tester, line %1 is for you").arg(i);
    return QStringList{QStringLiteral("msg"), QString::fromUtf8(names[i % 6]), QString::fromLatin1(classes[i % 5]),
                       QString::number(i % 45), text, QString::fromLatin1(colours[i % 5]),
                       QString::fromLatin1(types[i % 5]), QString()}
        .join(u'|');
}

void BM_IncomingMessages(benchmark::State &state)
{
    const int seconds = qEnvironmentVariableIsSet("CI_SHORT") ? 1 : 10;
    const int perSecond = 1000;
    const int total = seconds * perSecond;
    for (auto _ : state) {
        ResetRoomSession();
        FillLaunchState();
        FillOwnUser(0);
        StoreRoomStyle(DemoStyleFields(true));
        StoreRoomSettings(DemoSettingsFields());
        Constant::RoomSmileySet = QStringLiteral("S1");
        Constant::ChatPaused = QStringLiteral("NO");
        auto room = std::make_unique<TBenchRoom>();
        room->setAttribute(Qt::WA_DeleteOnClose, false);
        chatu = room.get();
        ApplyLoginSequence(*room);
        room->resize(1280, 800);
        room->show();
        if (!WaitUntil([&] { return room->ChatWB && room->ChatWB->isReady(); }, 30000)) {
            state.SkipWithError("the chat document did not load");
            return;
        }
        // The probe: a 10 ms timer, and how late each of its turns comes.
        QList<double> lateness;
        QElapsedTimer probeClock;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(10);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            lateness << std::max(0.0, probeClock.nsecsElapsed() / 1e6 - 10.0);
            probeClock.restart();
        });
        // The feed: every 5 ms, the lines due by now (1 per millisecond).
        int sent = 0;
        QElapsedTimer clock;
        QTimer feed;
        feed.setTimerType(Qt::PreciseTimer);
        feed.setInterval(5);
        QObject::connect(&feed, &QTimer::timeout, [&] {
            const int due = std::min(total, int(clock.elapsed() * perSecond / 1000));
            while (sent < due)
                room->ProcessServerLine(RoomLine(sent++));
        });
        clock.start();
        probeClock.start();
        probe.start();
        feed.start();
        WaitUntil([&] { return sent >= total; }, seconds * 1000 + 30000);
        feed.stop();
        const double feedMs = clock.nsecsElapsed() / 1e6;
        // The view shows every line.
        int shown = -1;
        QElapsedTimer catchUp;
        catchUp.start();
        WaitUntil(
            [&] {
                int lines = -1;
                bool done = false;
                room->ChatWB->RunInDocument(QStringLiteral("__chat.lines()"), [&](const QVariant &n) {
                    lines = n.toInt();
                    done = true;
                });
                WaitUntil([&] { return done; }, 20000);
                shown = lines;
                return shown >= total;
            },
            120000);
        const double catchUpMs = catchUp.nsecsElapsed() / 1e6;
        probe.stop();
        state.SetIterationTime(feedMs / 1000.0);
        if (shown != total) {
            state.SkipWithError("lines are missing from the view");
            return;
        }
        std::sort(lateness.begin(), lateness.end());
        const double worst = lateness.isEmpty() ? 0 : lateness.last();
        const double p99 = lateness.isEmpty() ? 0 : lateness.at(int(lateness.size() * 0.99));
        // Let the engine settle and release what it no longer holds.
        WaitUntil([] { return false; }, 3000);
        state.counters["lines"] = total;
        state.counters["lines_per_s"] = total / (feedMs / 1000.0);
        state.counters["loop_latency_max_ms"] = worst;
        state.counters["loop_latency_p99_ms"] = p99;
        state.counters["view_catch_up_ms"] = catchUpMs;
        state.counters["pss_MiB"] = ProgramPssMiB();
        if (worst >= 50)
            state.SkipWithError("the event loop was held 50 ms or more");
        room.reset();
        ResetRoomSession();
    }
}

} // namespace

BENCHMARK(BM_IncomingMessages)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen, and folders of its own: nothing of the user's is touched.
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, QFile::encodeName(home.path()));
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    PrepareChatEngine();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
