// Publishing to a real camera server (nginx with its rtmp module): the
// recorded stream must read back as the H.264 that was sent.
#include "NginxRtmpServer.h"
#include "room/camera/RtmpApi.h"
#include "X264TestEncoder.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <chrono>
#include <thread>

namespace {
// At 12 frames a second this gives two key frames a second. Of the 60 frames sent below, 0, 6, 12
// and so on up to 54 must be key frames, and the recording is checked for that pattern.
constexpr int kWidth = 640, kHeight = 480, kFps = 12, kKeyInt = 6;

// Frees the connection when the test returns, also when a QVERIFY returns early. It must not be
// copied, as both copies would free the same pointer.
struct Record {
    tagCONN_INFO* p = RtmpNewConnection();
    ~Record() { RtmpFreeConnection(p); }
};

// Waits up to 30 s and returns standard output followed by standard error, so a tool's complaint
// shows up in the text that the checks print. A crashed tool gives exit code -1.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

bool connectAndPublish(tagCONN_INFO* r, const QString& url)
{
    return RtmpConnect(r, url.toLatin1().constData()) && RtmpPublish(r, "live");
}
} // namespace

class tst_RtmpNginx : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void publishIsRecorded();
    void secondPublisherRefused();
};

void tst_RtmpNginx::initTestCase()
{
    // A failure in initTestCase makes QtTest skip the tests that follow, so a machine without a
    // usable server reports this one reason.
    const QString reason = NginxRtmpServer::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
}

void tst_RtmpNginx::publishIsRecorded()
{
    NginxRtmpServer::Options options;
    options.record = true;
    options.applicationLines << "meta copy;";   // keep our metadata as sent
    NginxRtmpServer server(options);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));

    // 60 frames, encoded before connecting so that encoding time stays out of the pacing below.
    const int frames = 5 * kFps;
    X264TestEncoder enc(kWidth, kHeight, kFps, kKeyInt);
    QVERIFY(enc.isOpen());
    QList<QByteArray> encoded;
    for (int i = 0; i < frames; ++i) {
        encoded << enc.encode(i);
        // Each picture must give its packet at once: the frame count and the key frame pattern
        // checked later rest on one packet per picture.
        QVERIFY(!encoded.last().isEmpty());
    }

    Record rec;
    QVERIFY2(connectAndPublish(rec.p, server.url("cam1")), qPrintable(server.errorLog()));
    TInvokeBuffer* meta = RtmpBeginMetadata();
    RtmpAddMetadataNumber(meta, "width", kWidth);
    RtmpAddMetadataNumber(meta, "height", kHeight);
    RtmpAddMetadataText(meta, "Createor", "Lumidrax");
    QVERIFY(RtmpSendMetadata(rec.p, meta));
    // a live reader sees the metadata as sent (the recording keeps only media)
    QProcess live;
    // The reader is started but not waited for: it needs the frames sent by the loop below to
    // recognise the stream. Its limits are in microseconds, 8 s for a read and 1 s for analysis.
    live.start("ffprobe", {"-v", "error", "-rw_timeout", "8000000", "-analyzeduration", "1000000", "-probesize",
                           "65536", "-show_entries", "format_tags=Createor:stream=codec_name,width,height", "-of",
                           "default=nw=1", server.url("cam1")});
    QVERIFY(live.waitForStarted(5000));

    // paced like the sender: each frame carries the milliseconds since the last
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    for (int i = 0; i < frames; ++i) {
        // Deadlines count from the start (83, 166, 250 ms), so a late wake-up does not push back
        // the frames after it.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(i * 1000 / kFps));
        const auto now = Clock::now();
        const int delta = i == 0 ? 0 : int(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
        last = now;
        QVERIFY(RtmpWriteMedia(rec.p, reinterpret_cast<const uint8_t*>(encoded[i].constData()), encoded[i].size(),
                               delta, 9));
    }
    QVERIFY(RtmpIsConnected(rec.p));
    QVERIFY(live.waitForFinished(10000));
    const QString liveProbe = QString::fromUtf8(live.readAll());
    QVERIFY(RtmpClose(rec.p));
    QVERIFY2(liveProbe.contains("TAG:Createor=Lumidrax"), qPrintable(liveProbe));
    QVERIFY2(liveProbe.contains("codec_name=h264") && liveProbe.contains("width=640"), qPrintable(liveProbe));

    // nginx finishes the recording when the publisher has gone
    const QString file = server.recordPath("cam1");
    QString probe;
    // Polls for about 5 s plus the probing time, until all 60 frames can be read. If that never
    // happens, the checks below fail and print the last probe, which is empty when no file
    // appeared.
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        if (!QFileInfo::exists(file))
            continue;
        probe = run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                "stream=codec_name,width,height,nb_read_frames", "-of",
                                "default=nw=1", file});
        if (probe.contains(QStringLiteral("nb_read_frames=%1").arg(frames)))
            break;
    }
    // The runs of ffprobe and ffmpeg below still read the file, so stopping the server must leave
    // the recording in place.
    server.stop();
    QVERIFY2(probe.contains("codec_name=h264"), qPrintable(probe));
    QVERIFY2(probe.contains("width=640"), qPrintable(probe));
    QVERIFY2(probe.contains("height=480"), qPrintable(probe));
    QVERIFY2(probe.contains(QStringLiteral("nb_read_frames=%1").arg(frames)), qPrintable(probe));

    const QStringList keys = run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                             "frame=key_frame", "-of", "csv=p=0", file})
                                 .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(keys.size(), frames);
    for (int i = 0; i < frames; ++i)
        QCOMPARE(keys[i].section(QLatin1Char(','), 0, 0).trimmed(), QString(i % kKeyInt == 0 ? "1" : "0"));

    int code = 0;
    // Decodes the whole recording and discards the pictures. Both the exit code and the printed
    // errors are checked.
    const QString decodeErrors = run("ffmpeg", {"-v", "error", "-xerror", "-i", file, "-f", "null", "-"}, &code);
    QCOMPARE(code, 0);
    QVERIFY2(decodeErrors.trimmed().isEmpty(), qPrintable(decodeErrors));
}

void tst_RtmpNginx::secondPublisherRefused()
{
    NginxRtmpServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    X264TestEncoder enc(320, 240, kFps, kKeyInt);
    const QByteArray frame = enc.encode(0);

    Record first, second;
    QVERIFY(connectAndPublish(first.p, server.url("dup")));
    QVERIFY(RtmpWriteMedia(first.p, reinterpret_cast<const uint8_t*>(frame.constData()), frame.size(), 0, 9));
    // The connect succeeds even though the name is taken; the refusal comes with the publish,
    // closes the second connection and leaves the first one up.
    QVERIFY(RtmpConnect(second.p, server.url("dup").toLatin1().constData()));
    QVERIFY(!RtmpPublish(second.p, "live"));
    QVERIFY(!RtmpIsConnected(second.p));
    QVERIFY(RtmpIsConnected(first.p));
    // another name is free
    Record third;
    QVERIFY(connectAndPublish(third.p, server.url("other")));
}

QTEST_GUILESS_MAIN(tst_RtmpNginx)
#include "tst_rtmpnginx.moc"
