// The whole encoder (x264, threads, RTMP) against nginx with its rtmp
// module: what it publishes reads back as the video that went in, and it
// finds its way back after the server restarts or hangs.
#include "CameraTestSupport.h"
#include "NginxRtmpServer.h"
#include "room/camera/capture/TestPatternCapture.h"
#include "room/camera/encoder/MediaEncoder.h"
#include "room/camera/encoder/MediaEncoderApi.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace CameraTest;

namespace {
constexpr int kWidth = 640, kHeight = 480, kFps = 12;

tagENCODER_PARAM params(const QString &url, int bitrate = 120)
{
    tagENCODER_PARAM p;
    p.nVideoWidth = kWidth;
    p.nVideoHeight = kHeight;
    p.nCps = kCspBgr24BottomUp;
    p.nVideoFPS = kFps;
    p.nVideoKeyFrameInterval = 6;
    p.nVideoQuality = 100;
    p.nBitrate = bitrate;
    p.nAudioSampleRate = 16000;
    p.nAudioSampleBit = 16;
    p.nAudioChanel = 1;
    SetEncoderUrl(p, url.toLatin1().constData());
    return p;
}

QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

bool waitFor(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(10);
    return cond();
}

// A camera: hands the encoder a new test frame 12 times a second.
class FrameSource
{
public:
    explicit FrameSource(TMediaEncoder *encoder) : m_encoder(encoder)
    {
        for (int i = 0; i < 24; ++i)
            m_frames.push_back(TestFrame(kWidth, kHeight, i));
        m_thread = std::thread([this] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; m_run; ++i) {
                std::this_thread::sleep_until(start + std::chrono::milliseconds(i * 1000 / kFps));
                const auto &f = m_frames[size_t(i) % m_frames.size()];
                MediaEncoderPutVideo(m_encoder, f.data(), int32_t(f.size()));
            }
        });
    }
    ~FrameSource() { stop(); }
    void stop()
    {
        m_run = false;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    TMediaEncoder *m_encoder;
    std::vector<std::vector<uint8_t>> m_frames;
    std::atomic<bool> m_run{true};
    std::thread m_thread;
};

int publishes(const NginxRtmpServer &server, const QString &stream)
{
    return int(server.errorLog().count(QStringLiteral("publish: name='%1'").arg(stream)));
}

// ffprobe of a finished recording, once nginx has written all of it.
QString probeRecording(const NginxRtmpServer &server, const QString &stream, const QStringList &entries)
{
    QString out;
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        if (!QFileInfo::exists(server.recordPath(stream)))
            continue;
        out = run("ffprobe", QStringList{"-v", "error", "-select_streams", "v:0"} + entries
                                 + QStringList{server.recordPath(stream)});
        if (!out.trimmed().isEmpty())
            break;
    }
    return out;
}

// What ffmpeg says decoding the whole recording, empty when all is well.
// Frames keep the file's own times (a burst of catch-up frames lies 1 ms
// apart, which the frame rate's time base would merge).
QString decodeErrors(const NginxRtmpServer &server, const QString &stream)
{
    int code = 0;
    const QString out = run("ffmpeg",
                            {"-v", "error", "-xerror", "-i", server.recordPath(stream), "-fps_mode", "passthrough",
                             "-enc_time_base", "-1", "-f", "null", "-"},
                            &code);
    return code == 0 ? out.trimmed() : QStringLiteral("exit %1: %2").arg(code).arg(out);
}

QStringList keyFlags(const NginxRtmpServer &server, const QString &stream)
{
    QStringList keys;
    for (const QString &line : probeRecording(server, stream, {"-show_entries", "frame=key_frame", "-of", "csv=p=0"})
                                   .split('\n', Qt::SkipEmptyParts))
        keys << line.section(QLatin1Char(','), 0, 0).trimmed();
    return keys;
}
} // namespace

class tst_MediaEncoderNginx : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rawFramesBecomeH264Stream();
    void testPatternSourceIsPublished();
    void serverRestartEndsInRepublish();
    void hungServerEndsInRepublish();
};

void tst_MediaEncoderNginx::initTestCase()
{
    const QString reason = NginxRtmpServer::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
}

void tst_MediaEncoderNginx::rawFramesBecomeH264Stream()
{
    NginxRtmpServer::Options options;
    options.record = true;
    NginxRtmpServer server(options);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));

    const tagENCODER_PARAM p = params(server.url("cam1"));
    TMediaEncoder *enc = MediaEncoderCreate(&p);
    QVERIFY(enc);
    QVERIFY2(MediaEncoderStart(enc), qPrintable(server.errorLog()));
    {
        FrameSource camera(enc);
        QTest::qWait(3000);
        camera.stop(); // the source stops first: nothing reaches a freed encoder
        QVERIFY(MediaEncoderStop(enc));
    }
    MediaEncoderFree(enc);

    const QString probe = probeRecording(
        server, "cam1",
        {"-count_frames", "-show_entries", "stream=codec_name,width,height,nb_read_frames", "-of", "default=nw=1"});
    QVERIFY2(probe.contains("codec_name=h264"), qPrintable(probe));
    QVERIFY2(probe.contains("width=640") && probe.contains("height=480"), qPrintable(probe));
    const int frames = QRegularExpression("nb_read_frames=(\\d+)").match(probe).captured(1).toInt();
    QVERIFY2(frames >= 30 && frames <= 40, qPrintable(probe));
    // the frame rate the timer set, from the timestamps nginx kept (the
    // first frame's also counts the connect)
    const QStringList pts = probeRecording(server, "cam1", {"-show_entries", "packet=pts_time", "-of", "csv=p=0"})
                                .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(pts.size(), frames);
    const double fps = (frames - 2) / (pts.last().toDouble() - pts[1].toDouble());
    QVERIFY2(fps > 11 && fps < 13, qPrintable(QString::number(fps) + "\n" + pts.join(' ')));

    const QStringList keys = keyFlags(server, "cam1");
    QCOMPARE(keys.size(), frames);
    for (int i = 0; i < frames; ++i)
        QCOMPARE(keys[i], QString(i % 6 == 0 ? "1" : "0"));
    const QString errors = decodeErrors(server, "cam1");
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const QString shots = qEnvironmentVariable("VARNESK_SHOT_DIR");
    if (!shots.isEmpty())
        run("ffmpeg", {"-v", "error", "-y", "-i", server.recordPath("cam1"), "-vf", "select=eq(n\\,18)", "-frames:v",
                       "1", shots + "/published-frame.png"});
}

void tst_MediaEncoderNginx::testPatternSourceIsPublished()
{
    // The camera window's chain with the stand-in camera: a size rounded
    // down to a multiple of 4, frames from the source's own thread.
    NginxRtmpServer::Options options;
    options.record = true;
    NginxRtmpServer server(options);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    tagENCODER_PARAM p = params(server.url("pattern"));
    p.nVideoWidth = 636;
    TMediaEncoder *enc = MediaEncoderCreate(&p);
    QVERIFY(MediaEncoderStart(enc));
    std::atomic<int> accepted{0};
    {
        TTestPatternCapture camera;
        QCOMPARE(camera.Open2(0, nullptr, 636, 480, kFps), 0);
        camera.GrabVideoFrames(true, [&](double, const uint8_t *buffer, int32_t size) {
            if (MediaEncoderPutVideo(enc, buffer, size))
                ++accepted;
        });
        QTest::qWait(2500);
        QCOMPARE(camera.Close(), 0); // the capture closes before the encoder goes
    }
    MediaEncoderFree(enc);
    QVERIFY2(accepted >= 25, qPrintable(QString::number(accepted)));
    const QString probe =
        probeRecording(server, "pattern", {"-show_entries", "stream=codec_name,width,height", "-of", "default=nw=1"});
    QVERIFY2(probe.contains("codec_name=h264") && probe.contains("width=636") && probe.contains("height=480"),
             qPrintable(probe));
    const QString errors = decodeErrors(server, "pattern");
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const QString shots = qEnvironmentVariable("VARNESK_SHOT_DIR");
    if (!shots.isEmpty())
        run("ffmpeg", {"-v", "error", "-y", "-i", server.recordPath("pattern"), "-vf", "select=eq(n\\,18)", "-frames:v",
                       "1", shots + "/published-test-pattern.png"});
}

void tst_MediaEncoderNginx::serverRestartEndsInRepublish()
{
    // nginx goes away and comes back on the same port: within the reconnect
    // period there is a new connect, publish and metadata, and the new
    // recording begins with a key frame and its sequence header.
    NginxRtmpServer::Options options;
    options.record = true;
    options.applicationLines << "meta copy;";
    NginxRtmpServer server(options);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    const tagENCODER_PARAM p = params(server.url("cam1"));
    TMediaEncoder *enc = MediaEncoderCreate(&p);
    QVERIFY(MediaEncoderStart(enc));
    FrameSource camera(enc);
    QTest::qWait(1500);

    server.stop();
    QTest::qWait(700);
    QVERIFY2(server.restart(&error), qPrintable(error));
    QElapsedTimer sinceRestart;
    sinceRestart.start();
    QVERIFY2(waitFor([&] { return enc->Publishes() == 2; }, 4000), qPrintable(server.errorLog()));
    QVERIFY2(sinceRestart.elapsed() < 3000, qPrintable(QString::number(sinceRestart.elapsed())));
    qInfo("published again %lld ms after nginx listened again", sinceRestart.elapsed());
    QCOMPARE(publishes(server, "cam1"), 2);
    // the metadata came again on the new connection
    const QString live =
        run("ffprobe", {"-v", "error", "-rw_timeout", "8000000", "-analyzeduration", "1000000", "-probesize", "65536",
                        "-show_entries", "format_tags=Createor:stream=codec_name,width,height", "-of", "default=nw=1",
                        server.url("cam1")});
    QVERIFY2(live.contains("TAG:Createor=Lumidrax") && live.contains("width=640"), qPrintable(live));
    QTest::qWait(1000);
    camera.stop();
    MediaEncoderFree(enc);

    const QStringList keys = keyFlags(server, "cam1");
    QVERIFY2(keys.size() >= 12, qPrintable(keys.join(',')));
    QCOMPARE(keys[0], QString("1"));
    const QString errors = decodeErrors(server, "cam1");
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void tst_MediaEncoderNginx::hungServerEndsInRepublish()
{
    // nginx stops (SIGSTOP) while we publish: the sends back up, one times
    // out and closes the connection, reconnects fail while nginx sleeps, and
    // once it wakes a new connection publishes. nginx never sees a message
    // cut short followed by another.
    NginxRtmpServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    TEncoderSeams seams;
    seams.sendTimeoutMs = 1000; // the default is 5 s
    // a high rate fills the socket buffers in well under a second
    TMediaEncoder enc(params(server.url("cam1"), 4000), seams);
    QVERIFY(enc.OnStart());
    FrameSource camera(&enc);
    QTest::qWait(2000);
    QVERIFY(enc.Connected());

    server.suspend();
    QElapsedTimer stalled;
    stalled.start();
    QVERIFY(waitFor([&] { return !enc.Connected(); }, 8000));
    const qint64 noticed = stalled.elapsed();
    QVERIFY2(noticed >= 900, qPrintable(QString::number(noticed)));
    qInfo("the connection closed %lld ms into the stall", noticed);
    QTest::qWait(3000);
    QCOMPARE(enc.Publishes(), 1); // nothing gets through to a sleeping server

    server.resume();
    QElapsedTimer awake;
    awake.start();
    QVERIFY2(waitFor([&] { return enc.Publishes() == 2 && enc.Connected(); }, 8000), qPrintable(server.errorLog()));
    qInfo("published again %lld ms after nginx woke", awake.elapsed());
    QTest::qWait(1000);
    QVERIFY(enc.Connected());
    camera.stop();
    QVERIFY(enc.OnStop());
    const QString log = server.errorLog();
    QCOMPARE(publishes(server, "cam1"), 2);
    QVERIFY2(!log.contains("too big") && !log.contains("chunk"), qPrintable(log));
}

QTEST_GUILESS_MAIN(tst_MediaEncoderNginx)
#include "tst_mediaencodernginx.moc"
