// The lobby from its window's start to a fully listed category of 500
// rooms whose pictures are all in the cache, against the web panel
// stand-in on a thread of its own. The loaders keep their pause of 10 ms
// per line, so 500 rows take at least 5 s of pauses. Target: at most 5.5 s
// in all. Counters: the rows, the pauses' share of the time, and the
// process's resident memory with the rows listed, and the heap that the
// window with its rows and pictures holds.
// CI_SHORT=1 lists 50 rooms instead.
#include "PanelServer.h"
#include "lobby/core/ListLoaders.h"
#include "lobby/core/LobbyConstant.h"
#include "lobby/window/CatForm.h"
#include "lobby/window/RoomList.h"
#include "shared/ExeFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

int RoomCount() { return qEnvironmentVariableIsSet("CI_SHORT") ? 50 : 500; }

double ResidentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes in use on the heap (what the rows and their pictures hold).
double HeapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

QByteArray Picture(int i)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The panel's fixture folder and the cache, filled once.
struct TBenchPanel {
    QTemporaryDir root;
    QThread thread;
    QObject context;
    PanelServer *server = nullptr;

    TBenchPanel()
    {
        QDir(root.path()).mkpath(QStringLiteral("lobby"));
        const int rooms = RoomCount();
        auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile f(root.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        };
        write(QStringLiteral("lobby/categories.txt"),
              QStringLiteral("Big~{panel}/pics/big.png~%1~%2~كبير\nSmall~{panel}/pics/small.png~1~1~صغير\n")
                  .arg(rooms)
                  .arg(rooms * 3)
                  .toUtf8());
        QByteArray lines;
        QDir().mkpath(LobbyConstant::CacheFolder());
        for (int i = 0; i < rooms; ++i) {
            lines += QStringLiteral("Big~room%1~Room number %1~%2~%3~%4~{panel}/pics/r%1.png~%5~127.0.0.1~9330~"
                                    "127.0.0.1~9330~rtmp://127.0.0.1/live/~12~80~NEW\n")
                         .arg(i)
                         .arg(i % 3 ? QStringLiteral("NOR") : QStringLiteral("MALK"))
                         .arg(i % 17 ? QString() : QStringLiteral("R"))
                         .arg(i % 2 ? QStringLiteral("none") : QStringLiteral("Details of room %1").arg(i))
                         .arg((i * 7919) % 300)
                         .toUtf8();
            QFile cached(LobbyConstant::CacheFolder() + QStringLiteral("r%1.png").arg(i));
            cached.open(QIODevice::WriteOnly);
            cached.write(Picture(i));
        }
        for (const char *name : {"big.png", "small.png"}) {
            QFile cached(LobbyConstant::CacheFolder() + QLatin1String(name));
            cached.open(QIODevice::WriteOnly);
            cached.write(Picture(1));
        }
        write(QStringLiteral("lobby/rooms.txt"), lines);
        write(QStringLiteral("lobby/messages.txt"), "<b>Welcome</b>\nSecond line\n");

        // The server is made on its own thread, so its sockets live there.
        thread.start();
        context.moveToThread(&thread);
        bool listening = false;
        QMetaObject::invokeMethod(
            &context,
            [&] {
                server = new PanelServer({root.path()});
                listening = server->listen(0);
            },
            Qt::BlockingQueuedConnection);
        if (!listening)
            qFatal("the panel did not listen");
        LobbyConstant::SetPanelAddresses(QStringLiteral("http://127.0.0.1:%1/").arg(server->port()),
                                         QStringLiteral("Vrnk"));
    }
    ~TBenchPanel()
    {
        QMetaObject::invokeMethod(
            &context, [&] { delete server; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
};

TBenchPanel *g_panel = nullptr;

void BM_StartToListedCategory(benchmark::State &state)
{
    const int rooms = RoomCount();
    double lastRss = 0, addedHeap = 0;
    for (auto _ : state) {
        const double heapBefore = HeapMegabytes();
        QElapsedTimer timer;
        timer.start();
        auto *form = new TCatForm;
        form->show();
        // The event loop runs as the program's would; a check every
        // millisecond ends it once the last row is there and the loader done.
        qint64 firstRow = -1;
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (firstRow < 0 && form->RoomModel()->rowCount() > 0)
                firstRow = timer.elapsed();
            if (form->RoomModel()->rowCount() >= rooms && !form->RoomListFed())
                loop.quit();
        });
        check.start(1);
        loop.exec();
        check.stop();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        lastRss = ResidentMegabytes();
        addedHeap = HeapMegabytes() - heapBefore;
        state.counters["pause_share"] = double(rooms) * LoaderLinePauseMs / 1000.0 / seconds;
        state.counters["first_row_ms"] = double(firstRow);
        delete form;
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = rooms;
    state.counters["rss_MB"] = lastRss;
    state.counters["heap_added_MB"] = addedHeap;
}
BENCHMARK(BM_StartToListedCategory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // A private data folder and no display needed.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // English, no first-run chooser.
    QDir().mkpath(GetDataFolder());
    QFile settings(LobbyConstant::SettingsPath());
    settings.open(QIODevice::WriteOnly);
    settings.write("0\r\n000000\r\n14\r\n\r\n\r\n\r\nNO\r\nNO\r\nNO\r\nNO\r\n");
    settings.close();
    TBenchPanel panel;
    g_panel = &panel;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
