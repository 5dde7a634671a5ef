// The room's chat view taking 10,000 lines, one per turn of the event loop
// as they come from the server: time per line, and the memory of the whole
// program afterwards (PSS of this process and of every process it started,
// the web engine's renderer included). Targets: at most 0.5 ms per line,
// at most 200 MiB. CI_SHORT=1 appends 500 lines. Runs offscreen in a
// private data folder.
#include "room/core/Constant.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatDocument.h"
#include "room/window/chatview/ChatEngine.h"
#include "shared/ExeFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// The condition is tested before the clock, so one that already holds succeeds even with no time
// left. Events are pumped between tests, because the results waited for are delivered by this same
// event loop.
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
        // The colon matters: it keeps out lines such as Pss_Anon. From "Pss:   2048 kB" the code
        // cuts the label, trims, takes 2048 and returns 2.0 MiB.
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
    // A child can be listed before its parent, so one pass may miss it. Passes repeat until one
    // adds nobody, which also brings in grandchildren.
    while (grew) {
        grew = false;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool ok = false;
            // /proc also holds entries that are not processes; the failed number conversion drops
            // them.
            const int pid = entry.toInt(&ok);
            if (!ok || family.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            // The program name stands in parentheses and may itself contain spaces or brackets, so
            // the split starts after the last one. "42 (a b) S 7 1" becomes "S 7 1", where field 1
            // is the parent, 7.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (family.contains(fields.value(1).toInt())) {
                family << pid;
                grew = true;
            }
        }
    }
    // PSS divides each shared page among the processes that map it, so adding up the family does
    // not count common libraries several times. A process that has ended or cannot be read adds 0.
    double total = 0;
    for (int pid : family) {
        if (qEnvironmentVariableIsSet("PSS_EACH"))
            qInfo("pid %d: %.1f MiB", pid, PssMiB(pid));
        total += PssMiB(pid);
    }
    return total;
}

// The four kinds of room lines, as the chat parts build them.
QString Fragment(int i)
{
    const QString icons = QUrl::fromLocalFile(GetDataFolder() + QStringLiteral("Uicons/")).toString();
    // The kinds alternate by i % 4, so any run of four lines has one of each. Kinds 0 and 2 also
    // carry i in their text, which makes those lines differ from each other.
    switch (i % 4) {
    case 0:
        return QStringLiteral(
                   "<div class=\"Q2\"><img class=\"p\" src=\"%1U3.png\" /><DIV class=\"ti\">10:15 - pm</DIV>"
                   "<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"Sam : hello %2\" style=\"text-decoration: "
                   "none; border: 0; color: #000000;\">Sam</a></SPAN></DIV><DIV class=\"t2\" style=\"font-family:"
                   "Tahoma; font-style: ; font-weight: bold; text-decoration:; font-size:14px;color:1F34F1;\">"
                   "hello, this is line %2 of the room</DIV></DIV></DIV>")
            .arg(icons)
            .arg(i);
    case 1:
        return QStringLiteral(
                   "<DIV class=AA2><IMG class=\"p\" src=\"%1Alert.png\"><DIV class=\"t3\"><B>Mona</B>  Give Mic "
                   "To  <B>Sam</B></DIV></DIV>")
            .arg(icons);
    case 2:
        return QStringLiteral("<DIV class=AA2><IMG class=\"p\" src=\"%1IN.png\"><DIV class=\"t4\"><B>Guest%2</B> has "
                              "joined the room</DIV></DIV>")
            .arg(icons)
            .arg(i);
    default:
        return QStringLiteral(
                   "<div class=\"Q1\"><img class=\"p\" src=\"%1U7.png\" /><DIV class=\"ti\">10:16 - pm</DIV>"
                   "<DIV class=\"n2\"><SPAN>Mona</SPAN></DIV><DIV class=\"t2\"><img  src=\"%1U7.png\" border=\"0\" "
                   " width=\"250\" height=\"250\"></DIV></DIV></DIV>")
            .arg(icons);
    }
}

void BM_Append10000ChatLines(benchmark::State &state)
{
    const int lines = qEnvironmentVariableIsSet("CI_SHORT") ? 500 : 10000;
    for (auto _ : state) {
        Constant::ChatPaused = QStringLiteral("NO");
        Constant::RoomBgImageUrl = QStringLiteral("none");
        Constant::RoomTextBgColor = QStringLiteral("FFFFFF");
        auto view = std::make_unique<ChatBrowser>(ChatBrowser::Kind::Room);
        view->resize(800, 500);
        view->show();
        OpenBlankPage(view.get());
        WriteChatPage(view.get());
        // Appending starts only once the document reports ready, so loading the page is not part
        // of the line time.
        if (!WaitUntil([&] { return view->isReady(); }, 30000)) {
            state.SkipWithError("the chat document did not load");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < lines; ++i) {
            AppendChatHtml(view.get(), Fragment(i));
            // One turn per line keeps the lines separate, as when they arrive from a server;
            // without it the loop would issue them all before the view could react.
            QCoreApplication::processEvents();
        }
        // -1 means no answer yet, so a reply of 0 lines still ends the wait. If no reply comes
        // within 120 s the value stays -1 and the comparison below fails the run.
        int shown = -1;
        view->RunInDocument(QStringLiteral("__chat.lines()"), [&](const QVariant &n) { shown = n.toInt(); });
        WaitUntil([&] { return shown >= 0; }, 120000);
        // Taken after the document has answered, so the time covers lines arriving in the page and
        // not merely the calls that sent them. 4000 ms for 10,000 lines is 0.4 ms per line.
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000.0);
        if (shown != lines) {
            state.SkipWithError("lines are missing");
            return;
        }
        // Let the engine settle and release what it no longer holds.
        WaitUntil([] { return false; }, 3000);
        state.counters["ms_per_line"] = ms / lines;
        state.counters["lines"] = lines;
        // The view is still alive here, so its page and renderer are in the figure. Gathering it
        // happens after the time was set and costs the result nothing.
        state.counters["pss_MiB"] = ProgramPssMiB();
    }
}

} // namespace

BENCHMARK(BM_Append10000ChatLines)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen, and a data folder of its own: nothing of the user's is touched.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept ahead of the QApplication constructor, because some Qt settings take effect only if
    // made before the application object exists.
    PrepareChatEngine();
    QApplication app(argc, argv);
    // QFile::copy does not create folders, so the path is made first. The four names below are the
    // ones Fragment refers to; a new picture there has to be added here too.
    QDir().mkpath(GetDataFolder() + QStringLiteral("Uicons"));
    for (const char *name : {"U3.png", "U7.png", "Alert.png", "IN.png"})
        QFile::copy(QStringLiteral(VARNESK_SOURCE_DIR "/resources/Uicons/") + QLatin1String(name),
                    GetDataFolder() + QStringLiteral("Uicons/") + QLatin1String(name));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
