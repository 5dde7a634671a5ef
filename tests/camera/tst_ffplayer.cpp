// The viewer's player against nginx with its rtmp module fed by ffmpeg, a
// silent RTMP peer and files: what opens, what fails and how fast, and that
// stopping or freeing it at any moment is clean.
#include "FfmpegPublisher.h"
#include "NginxRtmpServer.h"
#include "ScriptedRtmpPeer.h"
#include "room/camera/player/CameraUrl.h"
#include "room/camera/player/FFPlayer.h"
#include "room/camera/player/VideoScreen.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Stands in for the viewer's window and records what the player hands it. Tests read frames both
// to wait for pictures and to prove that none arrived.
class Screen : public QObject, public TVideoScreen
{
public:
    void ShowVideoFrame(const QImage &picture, double aspectRatio) override
    {
        last = picture;
        aspect = aspectRatio;
        ++frames;
    }
    QImage last;
    double aspect = 0;
    int frames = 0;
};

bool waitFor(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    // qWait() runs the event loop, so queued signals and pictures can arrive while waiting; a
    // plain sleep would block them. The condition is evaluated once more after the loop, so it may
    // turn true at the last moment.
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(5);
    return cond();
}

bool near(QRgb a, QColor b, int tolerance = 40)
{
    // Compares each channel on its own, since lossy video does not return exact colours. With the
    // default of 40, red (255, 0, 0) accepts a red value from 215 up and green and blue up to 40.
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}
} // namespace

class tst_FFPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void streamUrls_data();
    void streamUrls();
    void playsPublishedStream_data();
    void playsPublishedStream();
    void failsWithinReadTimeout_data();
    void failsWithinReadTimeout();
    void stopMidOpenReturnsAtOnce();
    void freedMidOpenOrMidPlay_data();
    void freedMidOpenOrMidPlay();
    void endedStreamKeepsLastFrame();
    void fileAddressPlaysNothing();
};

void tst_FFPlayer::initTestCase()
{
    // When initTestCase() fails, Qt Test runs none of the test functions, so a machine without a
    // usable nginx reports this one reason and not a series of time-outs.
    const QString reason = NginxRtmpServer::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
}

void tst_FFPlayer::streamUrls_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("stream");
    // An empty url means that the server and stream pair must be refused.
    QTest::addColumn<QString>("url");
    const QString base = "rtmp://127.0.0.1:1935/live/";
    QTest::newRow("plain") << base << "cam77" << base + "cam77";
    // The scheme is matched without regard to case, and the address keeps its spelling.
    QTest::newRow("upper-case scheme") << "RTMP://host/app/"
                                       << "c"
                                       << "RTMP://host/app/c";
    QTest::newRow("empty name") << base << ""
                                << "";
    QTest::newRow("slash in name") << base << "a/b"
                                   << "";
    QTest::newRow("colon in name") << base << "a:b"
                                   << "";
    QTest::newRow("question mark") << base << "a?b=1"
                                   << "";
    QTest::newRow("line feed") << base << "a\nb"
                               << "";
    // Built from pieces because a NUL inside a plain literal would end the string at "a".
    QTest::newRow("NUL") << base << QString("a") + QChar(0) + "b"
                         << "";
    QTest::newRow("file base") << "file:///tmp/"
                               << "cam.flv"
                               << "";
    QTest::newRow("http base") << "http://127.0.0.1/live/"
                               << "cam1"
                               << "";
    QTest::newRow("no application") << "rtmp://127.0.0.1/"
                                    << "cam1"
                                    << "";
    // The name is appended directly, so a base without the slash would give "livecam1".
    QTest::newRow("no slash at the end") << "rtmp://127.0.0.1/live"
                                         << "cam1"
                                         << "";
    QTest::newRow("empty base") << ""
                                << "cam1"
                                << "";
}

void tst_FFPlayer::streamUrls()
{
    QFETCH(QString, server);
    QFETCH(QString, stream);
    QFETCH(QString, url);
    QCOMPARE(CameraStreamUrl(server, stream), url);
}

void tst_FFPlayer::playsPublishedStream_data()
{
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QSize>("size");
    QTest::newRow("video only") << false << QSize(320, 240);
    QTest::newRow("with audio") << true << QSize(320, 240);
    // rows of a width that is no multiple of 16: the converter's blocks stay inside
    QTest::newRow("636 x 480") << false << QSize(636, 480);
}

void tst_FFPlayer::playsPublishedStream()
{
    QFETCH(bool, audio);
    QFETCH(QSize, size);
    NginxRtmpServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    // Declared after the server and therefore destroyed before it: ffmpeg stops while nginx is
    // still there.
    FfmpegPublisher camera;
    FfmpegPublisher::Options o;
    o.audio = audio;
    o.width = size.width();
    o.height = size.height();
    QVERIFY(camera.start(server.url("cam77"), o));
    QVERIFY2(camera.waitPublished(server, "cam77"), qPrintable(camera.output() + server.errorLog()));

    // The player gets a plain pointer to the screen, so the screen is declared first and outlives
    // it.
    Screen screen;
    TFFPlayer player;
    // 320 x 240 has a ratio of about 1.33, so finding 1.4 at the screen shows that this setting
    // was passed on and not worked out from the picture.
    player.AspectRatio = 1.4;
    QVERIFY(player.AVLibLoaded());
    QVERIFY(player.LoadAVLib("LibC"));
    // The spies must be attached before TryOpen(), or an early signal would be missed.
    QSignalSpy opened(&player, &TFFPlayer::OnFileOpen);
    QSignalSpy failed(&player, &TFFPlayer::OnOpenFailed);
    QElapsedTimer t;
    t.start();
    QVERIFY(player.TryOpen(server.url("cam77"), &screen, false));
    QVERIFY2(waitFor([&] { return opened.count() > 0; }, 6500), qPrintable(server.errorLog()));
    const qint64 openMs = t.elapsed();
    // the audio an RTMP input announces is not waited for (a probe for it
    // would take 5 s)
    QVERIFY2(openMs < 4000, qPrintable(QString::number(openMs)));
    // The first picture is on the screen by the time the open is reported. At 12 a second the next
    // one is about 83 ms away, while waitFor() looks every 5 ms.
    QCOMPARE(screen.frames, 1);
    QVERIFY(player.Playing());
    QCOMPARE(screen.last.size(), size);
    QCOMPARE(screen.aspect, 1.4);
    // The publisher draws a red box over a quarter of the width and height, 80 x 60 pixels at the
    // smallest size here, so (20, 20) lies well inside it. This also catches a picture that is
    // upside down or has red and blue swapped.
    QVERIFY2(near(screen.last.pixel(20, 20), Qt::red), qPrintable(QColor(screen.last.pixel(20, 20)).name()));
    // a second later it still shows new pictures, about 12 a second
    const int before = screen.frames;
    QTest::qWait(1000);
    // Leaves room around the nominal 12 for timer jitter.
    QVERIFY2(screen.frames - before >= 8 && screen.frames - before <= 16,
             qPrintable(QString::number(screen.frames - before)));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(player.CurrentFrame(), screen.last);
    player.Stop();
    QVERIFY(!player.Playing());
}

void tst_FFPlayer::failsWithinReadTimeout_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("nobody publishes, idle streams off") << "idle off";
    QTest::newRow("nobody publishes, idle streams on") << "idle on";
    QTest::newRow("silent peer") << "silent";
    QTest::newRow("closed port") << "closed";
}

void tst_FFPlayer::failsWithinReadTimeout()
{
    QFETCH(QString, what);
    std::unique_ptr<NginxRtmpServer> server;
    std::unique_ptr<ScriptedRtmpPeer> peer;
    QString url;
    if (what.startsWith("idle")) {
        NginxRtmpServer::Options options;
        if (what == "idle on")
            options.applicationLines << "idle_streams on;";
        // The options are handed over on construction, so the extra line has to be added before
        // this.
        server = std::make_unique<NginxRtmpServer>(options);
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));
        url = server->url("nobody");
    } else if (what == "silent") {
        peer = std::make_unique<ScriptedRtmpPeer>();
        peer->setHandshake(ScriptedRtmpPeer::Handshake::Silent);
        peer->start();
        url = peer->url("cam1");
    } else {
        // Listening on port 0 lets the system pick a free port. The number is read before close(),
        // which then leaves an address where nobody listens.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        url = QStringLiteral("rtmp://127.0.0.1:%1/live/cam1").arg(probe.serverPort());
        probe.close();
    }
    Screen screen;
    TFFPlayer player;
    // The waits in this test are built on this default: 6000 ms plus 500 ms of slack gives the
    // 6500 below.
    QCOMPARE(player.ReadTimeout, 6000);
    QVERIFY(player.DisableAudio);
    QSignalSpy opened(&player, &TFFPlayer::OnFileOpen);
    QSignalSpy failed(&player, &TFFPlayer::OnOpenFailed);
    QElapsedTimer t;
    t.start();
    // TryOpen() returns true even though the address leads nowhere. It only starts the attempt;
    // the outcome comes later through one of the two signals.
    QVERIFY(player.TryOpen(url, &screen));
    QVERIFY2(waitFor([&] { return failed.count() > 0; }, 6500), qPrintable(QString::number(t.elapsed())));
    // Gives a second, unwanted failure signal time to arrive before the count is checked.
    QTest::qWait(50);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(opened.count(), 0);
    QCOMPARE(screen.frames, 0);
    QVERIFY(player.CurrentFrame().isNull());
    if (peer)
        peer->stop();
}

void tst_FFPlayer::stopMidOpenReturnsAtOnce()
{
    ScriptedRtmpPeer peer;
    peer.setHandshake(ScriptedRtmpPeer::Handshake::Silent);
    peer.start();
    Screen screen;
    TFFPlayer player;
    QSignalSpy opened(&player, &TFFPlayer::OnFileOpen);
    QSignalSpy failed(&player, &TFFPlayer::OnOpenFailed);
    QVERIFY(player.TryOpen(peer.url("cam1"), &screen));
    // Lets the open get under way, so that Stop() meets it waiting for a peer that never answers
    // the handshake.
    QTest::qWait(300);
    QElapsedTimer t;
    t.start();
    // With false, Stop() only asks the worker to end and returns, hence the limit of 20 ms.
    player.Stop(false);
    QVERIFY2(t.elapsed() < 20, qPrintable(QString::number(t.elapsed())));
    // and a stopped open reports nothing, also after its time-out
    QTest::qWait(300);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(opened.count(), 0);
    t.restart();
    // With true it waits for the worker. The limit of 500 ms is far below the 6000 ms read
    // time-out, so it holds only if the pending read is interrupted.
    player.Stop(true); // the worker saw the stop
    QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
    peer.stop();
}

void tst_FFPlayer::freedMidOpenOrMidPlay_data()
{
    QTest::addColumn<bool>("playing");
    QTest::newRow("opening") << false;
    QTest::newRow("playing") << true;
}

void tst_FFPlayer::freedMidOpenOrMidPlay()
{
    QFETCH(bool, playing);
    NginxRtmpServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    FfmpegPublisher camera;
    QVERIFY(camera.start(server.url("cam5"), {}));
    QVERIFY2(camera.waitPublished(server, "cam5"), qPrintable(camera.output()));
    Screen screen;
    // Held by pointer so that the player can be freed at a chosen moment while the screen lives on
    // to be checked.
    auto player = std::make_unique<TFFPlayer>();
    QSignalSpy opened(player.get(), &TFFPlayer::OnFileOpen);
    QVERIFY(player->TryOpen(server.url("cam5"), &screen));
    // The "opening" row skips this wait and frees the player straight after TryOpen().
    if (playing)
        QVERIFY(waitFor([&] { return screen.frames >= 3; }, 6500));
    QElapsedTimer t;
    t.start();
    // No Stop() comes first: the destructor alone has to end the worker, and quickly, whatever
    // stage it is in.
    player.reset();
    QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    const int frames = screen.frames;
    QTest::qWait(200); // nothing queued reaches the screen afterwards
    QCOMPARE(screen.frames, frames);
}

void tst_FFPlayer::endedStreamKeepsLastFrame()
{
    NginxRtmpServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    FfmpegPublisher camera;
    QVERIFY(camera.start(server.url("cam9"), {}));
    QVERIFY2(camera.waitPublished(server, "cam9"), qPrintable(camera.output()));
    Screen screen;
    TFFPlayer player;
    // Shorter than the default of 6000, so that a stream that falls silent is given up within the
    // 4000 ms allowed below.
    player.ReadTimeout = 1500;
    QSignalSpy opened(&player, &TFFPlayer::OnFileOpen);
    QSignalSpy failed(&player, &TFFPlayer::OnOpenFailed);
    QVERIFY(player.TryOpen(server.url("cam9"), &screen));
    QVERIFY(waitFor([&] { return screen.frames >= 5; }, 6500));
    // Ends the publisher while the player is still reading.
    camera.stop();
    QVERIFY(waitFor([&] { return !player.Playing(); }, 4000));
    // The end of a stream that had opened is not an open failure, so neither signal fires again.
    QCOMPARE(failed.count(), 0);
    QCOMPARE(opened.count(), 1);
    QVERIFY(!player.CurrentFrame().isNull());
    QCOMPARE(player.CurrentFrame(), screen.last);
}

void tst_FFPlayer::fileAddressPlaysNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("cam.flv");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-nostdin", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=12", "-t", "2",
                            "-c:v", "libx264", "-f", "flv", file});
    QVERIFY(ffmpeg.waitForFinished(30000));
    // Makes sure there is a real video to refuse; otherwise the failures below could come from a
    // missing file.
    QVERIFY(QFileInfo(file).size() > 1000);
    // the viewer never makes such an address, and the player refuses it too
    QCOMPARE(CameraStreamUrl("file://" + dir.path() + "/", "cam.flv"), QString());
    // Four ways to name the same local file: a file URL, a bare path, and two ffmpeg protocols
    // that wrap another address. Checking for "file:" alone would let the other three through.
    for (const QString &url : {"file://" + file, file, "subfile,,start,0,end,0,,:" + file, "concat:" + file}) {
        Screen screen;
        TFFPlayer player;
        QSignalSpy failed(&player, &TFFPlayer::OnOpenFailed);
        QVERIFY(player.TryOpen(url, &screen));
        // 2000 ms is well below the default read time-out, so a failure in time is a refusal and
        // not a read that ran out.
        QVERIFY2(waitFor([&] { return failed.count() > 0; }, 2000), qPrintable(url));
        QCOMPARE(screen.frames, 0);
    }
}

// No window is shown here, so the tests run without a GUI application object and need no display.
QTEST_GUILESS_MAIN(tst_FFPlayer)
#include "tst_ffplayer.moc"
