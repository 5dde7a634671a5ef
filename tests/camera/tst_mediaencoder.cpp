// The media encoder's threads, timer, states and timestamps, against a
// scripted RTMP peer, with a clock that moves only when the test says and a
// stand-in H.264 codec.
#include "CameraTestSupport.h"
#include "ScriptedRtmpPeer.h"
#include "room/camera/encoder/MediaEncoder.h"
#include "room/camera/encoder/MediaEncoderApi.h"

#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

using namespace CameraTest;
using Peer = ScriptedRtmpPeer;

namespace {
constexpr int kWidth = 640, kHeight = 480;

// Queues the server's side of publishing, where each reply waits for the command before it.
void scriptPublish(Peer &peer)
{
    peer.expectCommand("connect");
    peer.send(Peer::serverControl() + Peer::connectReply(1, "NetConnection.Connect.Success"));
    peer.expectCommand("createStream");
    peer.send(Peer::createStreamReply(2));
    peer.expectCommand("publish");
    peer.send(Peer::onStatus("NetStream.Publish.Start", "status"));
    // The last step waits for the stream's metadata, so a finished script means that publishing is
    // fully under way.
    peer.expectCommand("@setDataFrame");
}

// Gives one valid set of settings, so a test changes just the value it is about.
tagENCODER_PARAM params(const QString &url, int fps = 12, int bitrate = 120)
{
    tagENCODER_PARAM p;
    p.nVideoWidth = kWidth;
    p.nVideoHeight = kHeight;
    p.nCps = kCspBgr24BottomUp;
    p.nVideoFPS = fps;
    p.nVideoKeyFrameInterval = 6;
    p.nVideoQuality = 100;
    p.nBitrate = bitrate;
    p.nAudioSampleRate = 16000;
    p.nAudioSampleBit = 16;
    p.nAudioChanel = 1;
    SetEncoderUrl(p, url.toLatin1().constData());
    return p;
}

// Used because encoding and sending happen on other threads; a count has to be waited for and
// cannot be read straight after moving the clock.
bool waitFor(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(5);
    return cond();
}

// Picks the messages of type 9, which is video in RTMP, in the order received. The H.264 sequence
// header is among them, so counts are one higher than the number of frames.
QList<ChunkMessage> video(const Peer &peer)
{
    QList<ChunkMessage> out;
    for (const auto &r : peer.received()) {
        if (r.message.type == 9)
            out << r.message;
    }
    return out;
}

// A peer, a fake clock and a stand-in codec around one encoder.
struct Rig {
    Peer peer;
    FakeTickClock clock;
    StandInCodec codec;
    // Declared last and so destroyed first, while the peer, clock and codec it works with still
    // exist.
    std::unique_ptr<TMediaEncoder> encoder;

    // The script is written before the peer starts, and the peer starts before the encoder
    // connects. Success means that the encoder started and the peer saw the whole script within 5
    // seconds.
    bool start(int fps = 12, int reconnectMs = 2000)
    {
        scriptPublish(peer);
        peer.start();
        TEncoderSeams seams;
        seams.clock = &clock;
        seams.codec = &codec;
        seams.reconnectPeriodMs = reconnectMs;
        encoder = std::make_unique<TMediaEncoder>(params(peer.url("cam1"), fps), seams);
        return encoder->OnStart() && peer.waitScript(5000);
    }
    // Needs a successful start() first, since the frame is sized from the encoder's video context.
    // The id lets the codec report which frame it was given.
    bool put(quint32 id)
    {
        const std::vector<uint8_t> f = IdFrame(encoder->VideoContext(), id);
        return encoder->PutVideoData(f.data(), int32_t(f.size()));
    }
};
} // namespace

class tst_MediaEncoder : public QObject
{
    Q_OBJECT
private slots:
    void timerPeriod_data();
    void timerPeriod();
    void ticksCaughtUpWithNewestFrame();
    void timestampsOnTheWire();
    void startFails_data();
    void startFails();
    void rateControl_data();
    void rateControl();
    void statesAndFrameSizes();
    void framesDuringStop();
    void stopDuringReconnectToSilentServer();
};

// The period is 1000 / fps with the fraction dropped: 7 fps gives 142.86 and so 142.
void tst_MediaEncoder::timerPeriod_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("period");
    QTest::newRow("12 fps") << 12 << 83;
    QTest::newRow("30 fps") << 30 << 33;
    QTest::newRow("7 fps") << 7 << 142;
    QTest::newRow("1 fps") << 1 << 1000;
}

void tst_MediaEncoder::timerPeriod()
{
    QFETCH(int, fps);
    QFETCH(int, period);
    Rig rig;
    QVERIFY(rig.start(fps));
    QCOMPARE(int(rig.encoder->TimePeriod()), period);
    QCOMPARE(int(TMediaEncoder::TimerPeriodMs(fps)), period);
    // A tick needs a picture to encode, so one is put in before the clock moves.
    QVERIFY(rig.put(1));
    rig.clock.advance(period - 1);
    QTest::qWait(100);
    QCOMPARE(rig.codec.encodes(), 0);
    rig.clock.advance(1);
    QVERIFY(waitFor([&] { return rig.codec.encodes() == 1; }, 2000));
    // No new frame has been put in: the second tick encodes the last one again.
    rig.clock.advance(period);
    QVERIFY(waitFor([&] { return rig.codec.encodes() == 2; }, 2000));
    QTest::qWait(50);
    QCOMPARE(rig.codec.encodes(), 2);
}

void tst_MediaEncoder::ticksCaughtUpWithNewestFrame()
{
    // Three ticks at once: the newest frame goes out three times, and each
    // encoded frame is sent.
    Rig rig;
    QVERIFY(rig.start());
    QVERIFY(rig.put(5));
    // Replaces frame 5 before any tick has come, so 5 never reaches the codec.
    QVERIFY(rig.put(7));
    rig.clock.advance(3 * 83);
    QVERIFY(waitFor([&] { return rig.codec.encodes() == 3; }, 2000));
    QVERIFY(rig.put(8));
    rig.clock.advance(83);
    QVERIFY(waitFor([&] { return rig.codec.encodes() == 4; }, 2000));
    QTest::qWait(100);
    QCOMPARE(rig.codec.frameIds(), (QList<quint32>{7, 7, 7, 8}));
    QVERIFY(waitFor([&] { return video(rig.peer).size() == 5; }, 2000)); // sequence header, four frames
}

void tst_MediaEncoder::timestampsOnTheWire()
{
    // Each video message carries the time since the previous one went out;
    // the first counts from the start, and more than 10 s gives 0.
    Rig rig;
    QVERIFY(rig.start());
    QVERIFY(rig.put(1));
    // Longer than 10 s, so the first frame gets time 0. It also counts as far behind for the
    // timer, which sends one frame here and not the 144 that 12000 / 83 would give.
    rig.clock.advance(12000);
    QVERIFY(waitFor([&] { return video(rig.peer).size() == 2; }, 2000));
    rig.clock.advance(83);
    QVERIFY(waitFor([&] { return video(rig.peer).size() == 3; }, 2000));
    // 250 ms hold three periods of 83. The first frame of the burst takes the whole step, 83 + 250
    // = 333, and the next two, with no time between them, are moved on by 1 ms each.
    rig.clock.advance(250); // three ticks: frames sent in one burst
    QVERIFY(waitFor([&] { return video(rig.peer).size() == 6; }, 2000));
    // The clock now stands 83 + 250 + 83 = 416 ms after the first frame. The last message says 416
    // and not 335 + 83 = 418, because the 2 ms added in the burst are taken off.
    rig.clock.advance(83);
    QVERIFY(waitFor([&] { return video(rig.peer).size() == 7; }, 2000));
    QList<quint32> times;
    for (const ChunkMessage &m : video(rig.peer))
        times << m.timestamp;
    // no two frames share a time; the burst's extra milliseconds are taken back
    QCOMPARE(times, (QList<quint32>{0, 0, 83, 333, 334, 335, 416}));
    // The second byte of an H.264 video payload is its packet type, and 0 marks the sequence
    // header.
    QCOMPARE(quint8(video(rig.peer)[0].payload[1]), quint8(0)); // the sequence header first
}

// The reasons are plain words that the test matches to decide which part to break, so a new row
// needs a branch of its own there.
void tst_MediaEncoder::startFails_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("nobody listening") << "unreachable";
    QTest::newRow("address too long") << "long url";
    QTest::newRow("no frame rate") << "fps 0";
    QTest::newRow("H.264 does not open") << "codec";
}

void tst_MediaEncoder::startFails()
{
    QFETCH(QString, why);
    auto peer = std::make_unique<Peer>();
    // Read before the peer may be destroyed below, which leaves an address where nobody listens.
    QString url = peer->url("cam1");
    peer->start();
    if (why == "unreachable")
        peer.reset();
    FakeTickClock clock;
    StandInCodec codec;
    codec.openResult = why != "codec";
    tagENCODER_PARAM p = params(url, why == "fps 0" ? 0 : 12);
    // The refused call leaves no usable address in the record, so the start must fail on that.
    if (why == "long url")
        QVERIFY(!SetEncoderUrl(p, (url + QString(300, 'x')).toLatin1().constData()));
    TEncoderSeams seams;
    seams.clock = &clock;
    seams.codec = &codec;
    TMediaEncoder encoder(p, seams);
    QElapsedTimer t;
    t.start();
    QVERIFY(!encoder.OnStart());
    QVERIFY(t.elapsed() < 2000);
    // A failed start does not go back to an earlier state: the encoder stays in kStarting, refuses
    // frames, and still has to be stopped.
    QCOMPARE(encoder.State(), int(TMediaEncoder::kStarting));
    const std::vector<uint8_t> frame(size_t(kWidth * kHeight * 3));
    QVERIFY(!encoder.PutVideoData(frame.data(), int32_t(frame.size())));
    if (peer) {
        QTest::qWait(100);
        QVERIFY(peer->c0c1().isEmpty()); // refused before anything was sent
    }
    QVERIFY(encoder.OnStop());
    QCOMPARE(encoder.State(), int(TMediaEncoder::kStopped));
    // The codec is opened before connecting, so it needs closing only when the connection was what
    // failed. In the other three cases it never opened.
    QCOMPARE(codec.closes.load(), why == "unreachable" ? 1 : 0);
}

// A bit rate of 0 selects mode 0, and a value above it, even 1, selects mode 2.
void tst_MediaEncoder::rateControl_data()
{
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("mode");
    QTest::newRow("no bit rate") << 0 << 0;
    QTest::newRow("120") << 120 << 2;
    QTest::newRow("1") << 1 << 2;
}

void tst_MediaEncoder::rateControl()
{
    QFETCH(int, bitrate);
    QFETCH(int, mode);
    StandInCodec codec;
    TEncoderSeams seams;
    seams.codec = &codec;
    TMediaEncoder encoder(params("rtmp://127.0.0.1:1/live/cam1", 12, bitrate), seams);
    // The result is ignored, because the test looks at the settings the codec was opened with and
    // not at the connection.
    encoder.OnStart(); // the codec opens before the connect fails
    const _CodecContext c = codec.opened();
    QCOMPARE(c.rc_mode, mode);
    QCOMPARE(c.bit_rate, bitrate);
    QCOMPARE(c.width, kWidth);
    QCOMPARE(c.height, kHeight);
    // params() passes the named constant; the literal here pins its number.
    QCOMPARE(c.csp, 4103);
    QCOMPARE(c.frame_rate, 12);
    QCOMPARE(c.key_frame_interval, 6);
    QCOMPARE(c.quality, 100);
}

// Goes through running and stopped on one encoder, trying frames of wrong sizes in between.
void tst_MediaEncoder::statesAndFrameSizes()
{
    Rig rig;
    const std::vector<uint8_t> early(size_t(kWidth * kHeight * 3));
    QVERIFY(rig.start());
    QCOMPARE(rig.encoder->State(), int(TMediaEncoder::kRunning));
    QVERIFY(!rig.encoder->OnStart()); // one start per encoder

    const int32_t size = rig.encoder->VideoContext().data_in_size;
    QCOMPARE(size, kWidth * kHeight * 3);
    // One byte longer than a frame, so the call with size + 1 still describes memory that exists.
    std::vector<uint8_t> big(size_t(size) + 1, 0);
    QVERIFY(!rig.encoder->PutVideoData(big.data(), size + 1));
    // A frame must have exactly 640 * 480 * 3 = 921600 bytes; one byte more or less is refused, as
    // are an empty and a null one.
    QVERIFY(!rig.encoder->PutVideoData(big.data(), size - 1));
    QVERIFY(!rig.encoder->PutVideoData(big.data(), 0));
    QVERIFY(!rig.encoder->PutVideoData(nullptr, size));
    QVERIFY(rig.encoder->PutVideoData(big.data(), size));

    QVERIFY(rig.encoder->OnStop());
    QCOMPARE(rig.encoder->State(), int(TMediaEncoder::kStopped));
    QCOMPARE(rig.codec.closes.load(), 1);
    // A repeated stop reports success but must not close the codec a second time.
    QVERIFY(rig.encoder->OnStop()); // again: nothing
    QCOMPARE(rig.codec.closes.load(), 1);
    QVERIFY(!rig.encoder->PutVideoData(big.data(), size));
    // the server sees the connection end
    QVERIFY(waitFor([&] { return rig.peer.error().isEmpty(); }, 100));
}

void tst_MediaEncoder::framesDuringStop()
{
    // A source that keeps handing frames while the encoder stops and goes.
    Rig rig;
    QVERIFY(rig.start(30));
    const std::vector<uint8_t> f = IdFrame(rig.encoder->VideoContext(), 3);
    std::atomic<bool> run{true};
    // The thread works with the plain pointer, so the encoder has to stay alive until that thread
    // is joined.
    TMediaEncoder *enc = rig.encoder.get();
    std::thread source([&] {
        // Pushes without a pause, so calls are likely to fall before, during and after the stop.
        while (run)
            MediaEncoderPutVideo(enc, f.data(), int32_t(f.size()));
    });
    for (int i = 0; i < 10; ++i) {
        rig.clock.advance(33);
        QTest::qWait(5);
    }
    // The source is still pushing at this point; ending it first would take away the overlap under
    // test.
    QVERIFY(MediaEncoderStop(enc));
    run = false;
    source.join();
    QVERIFY(rig.codec.encodes() > 0);
    // Freed only after the join, when nobody can call into the encoder any more.
    rig.encoder.reset();
}

void tst_MediaEncoder::stopDuringReconnectToSilentServer()
{
    // The server drops the connection; the reconnect finds a port that takes
    // the connection and never answers the handshake. Stopping then must not
    // wait out the handshake, nor free what the reconnect still uses.
    Peer peer;
    scriptPublish(peer);
    // The pause keeps the first connection open for a moment after publishing, so the loss hits an
    // encoder that is already running.
    peer.pause(200);
    peer.closeConnection();
    peer.start();
    StandInCodec codec;
    TEncoderSeams seams;
    // No clock is set here, since the reconnect has to run in real time.
    seams.codec = &codec;
    seams.reconnectPeriodMs = 100;
    // Without parameters there is nothing to build, and the call gives null.
    TMediaEncoder *enc = MediaEncoderCreate(nullptr);
    QVERIFY(!enc);
    enc = new TMediaEncoder(params(peer.url("cam1")), seams);
    QVERIFY(MediaEncoderStart(enc));
    QVERIFY(peer.waitScript(5000));
    // 800 ms leave ample room for the 200 ms pause and the 100 ms reconnect period.
    QTest::qWait(800); // reconnecting by now, inside the silent handshake
    // The count stays at 1 because the second connection never got as far as publishing.
    QCOMPARE(enc->Publishes(), 1);
    QElapsedTimer t;
    t.start();
    QVERIFY(MediaEncoderStop(enc));
    // The limit allows for threads winding down but not for a handshake that runs into its
    // timeout.
    QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    // Takes over the raw pointer made above, so it must not be used or deleted afterwards.
    MediaEncoderFree(enc);
    peer.stop();
}

// Runs on a core application, which still provides the event loop that qWait uses.
QTEST_GUILESS_MAIN(tst_MediaEncoder)
#include "tst_mediaencoder.moc"
