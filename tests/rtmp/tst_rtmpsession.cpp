// The connection against a scripted RTMP peer: handshake bytes, the order of
// the commands and their waits, ping answers, acknowledgements, refusals and
// time-outs.
#include "room/camera/Connection.h"
#include "room/camera/RtmpApi.h"
#include "RtmpTestUtil.h"
#include "ScriptedRtmpPeer.h"

#include "room/camera/RtmpLog.h"

#include <QtTest>
#include <memory>
#include <mutex>
#include <thread>

using namespace RtmpTest;

namespace {
using Peer = ScriptedRtmpPeer;

// Tests declare this after the peer, so the connection is freed while the peer still exists.
struct Record {
    tagCONN_INFO* p = RtmpNewConnection();
    ~Record() { RtmpFreeConnection(p); }
};

// Queues the steps up to an accepted connect. Nothing is played until the test calls start(), so
// further steps can be added behind these.
void scriptConnect(Peer& peer)
{
    peer.expectCommand("connect");
    peer.send(Peer::serverControl() + Peer::connectReply(1, "NetConnection.Connect.Success"));
}

// The full way to a running publish. The createStream reply has to be queued before the wait for
// publish, because the client sends publish after it.
void scriptPublish(Peer& peer)
{
    scriptConnect(peer);
    peer.expectCommand("createStream");
    peer.send(Peer::createStreamReply(2));
    peer.expectCommand("publish");
    peer.send(Peer::onStatus("NetStream.Publish.Start", "status"));
}

// On the wire the first key frame becomes two video messages, a sequence header and the picture,
// while an inter frame becomes one. That is why three written frames are counted as four messages
// below.
const QByteArray kKeyFrame = hex("00000001 6742c01eaabbcc 00000001 68ce3c80 000001 0605ffee 000001 65888400ff");
const QByteArray kInterFrame = hex("00000001 419a0102");

// ts is the time since the previous frame, not a running time: 40, 83, 83 must arrive as 40, 123,
// 206.
bool writeFrame(tagCONN_INFO* r, const QByteArray& f, int ts)
{
    return RtmpWriteMedia(r, reinterpret_cast<const uint8_t*>(f.constData()), f.size(), ts, 9);
}

// Keeps the order of arrival. The types asked for here are RTMP's own: 3 acknowledgement, 4 user
// control, 9 video, 20 command.
QList<ChunkMessage> ofType(const QList<Peer::Received>& all, int type)
{
    QList<ChunkMessage> out;
    for (const auto& r : all) {
        if (r.message.type == type)
            out << r.message;
    }
    return out;
}

// What the library logs while a test runs.
std::mutex g_logMutex;
// Guarded by g_logMutex, since the library may log from a thread other than the test's:
// abortEndsWait connects from a second one.
QStringList g_log;
void collectLog(TRtmpLogLevel, const char* line)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log << QString::fromUtf8(line);
}
// Hands over the lines and empties the list in one locked step, so a line logged meanwhile is
// neither lost nor returned twice.
QStringList takeLog()
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    return std::exchange(g_log, {});
}

// A key frame of about size bytes: parameter sets, then one large slice.
QByteArray bigKeyFrame(int size)
{
    QByteArray f = hex("00000001 6742c01eaabbcc 00000001 68ce3c80 00000001 65");
    // The filler runs from 0x11 to 0xD8 and starts again after 200 bytes. A size below that of the
    // header returns the header alone.
    for (int i = 0; f.size() < size; ++i)
        f += char(0x11 + (i % 200));   // no zero bytes: no start code inside
    return f;
}

// Keeps the event loop running between checks. The condition is asked once more at the end, so one
// that comes true right at the deadline still counts.
bool waitFor(const std::function<bool()>& cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(5);
    return cond();
}
} // namespace

class tst_RtmpSession : public QObject {
    Q_OBJECT
private slots:
    void publishSession();
    void pingAnsweredWithoutBreakingTheTimeline();
    void acknowledgementAtWindow();
    void publishRefused_data();
    void publishRefused();
    void connectFails_data();
    void connectFails();
    void serverCloseEndsConnection();
    void badChunkSizeClosesConnection();
    void failedSendClosesConnection();
    void abortEndsWait_data();
    void abortEndsWait();

    // Emptying the log here keeps lines from an earlier test out of the checks that expect exactly
    // one matching line.
    void init() { RtmpSetLogCallback(&collectLog), takeLog(); }
    void cleanup() { RtmpSetLogCallback(nullptr); }
};

void tst_RtmpSession::publishSession()
{
    Peer peer;
    scriptPublish(peer);
    peer.expectCommand("@setDataFrame");
    peer.expectMessageType(9);
    peer.start();

    Record rec;
    QVERIFY(RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()));
    QVERIFY(RtmpIsConnected(rec.p));
    QVERIFY(RtmpPublish(rec.p, "live"));
    TInvokeBuffer* meta = RtmpBeginMetadata();
    RtmpAddMetadataNumber(meta, "width", 640);
    RtmpAddMetadataNumber(meta, "height", 480);
    RtmpAddMetadataText(meta, "Createor", "Lumidrax");
    QVERIFY(RtmpSendMetadata(rec.p, meta));
    QVERIFY(writeFrame(rec.p, kKeyFrame, 40));
    QVERIFY(writeFrame(rec.p, kInterFrame, 83));
    QVERIFY(writeFrame(rec.p, kInterFrame, 83));
    QVERIFY2(peer.waitScript(5000), qPrintable(peer.error()));
    // The script ends at the first video message, so the other three are awaited here before the
    // connection is closed.
    QVERIFY(waitFor([&] { return ofType(peer.received(), 9).size() == 4; }, 2000));
    QVERIFY(RtmpClose(rec.p));
    QVERIFY(!RtmpIsConnected(rec.p));
    peer.stop();

    // handshake: C0 = 3, C1 with a time and four zero bytes, C2 = S1
    const QByteArray c0c1 = peer.c0c1();
    // One version byte and the 1536 bytes of C1.
    QCOMPARE(c0c1.size(), 1537);
    QCOMPARE(int(c0c1[0]), 3);
    QVERIFY(c0c1.mid(1, 4) != QByteArray(4, '\0'));
    QCOMPARE(c0c1.mid(5, 4), QByteArray(4, '\0'));
    QCOMPARE(peer.c2(), peer.s1());

    QCOMPARE(peer.commands(), (QStringList{"connect", "createStream", "publish", "@setDataFrame"}));
    const auto all = peer.received();
    const auto commands = ofType(all, 20);
    QCOMPARE(commands[0].csid, 3);
    QVERIFY(commands[0].payload.contains(amfName("app") + amfString("live")));
    QVERIFY(commands[0].payload.contains(amfName("tcUrl") + amfString(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(peer.port()).toLatin1())));
    // createStream still belongs to message stream 0. publish moves to stream 1 and chunk stream
    // 4, where the video messages must follow.
    QCOMPARE(commands[1].csid, 3);
    QCOMPARE(commands[1].streamId, 0u);
    QCOMPARE(commands[2].csid, 4);
    QCOMPARE(commands[2].streamId, 1u);
    QVERIFY(commands[2].payload.endsWith(amfString("cam1") + amfString("live")));
    // the pause between createStream and publish
    qint64 createdAt = 0, publishedAt = 0;
    for (const auto& r : all) {
        if (r.commandName == "createStream")
            createdAt = r.atMs;
        if (r.commandName == "publish")
            publishedAt = r.atMs;
    }
    // Both times are taken by the peer on arrival. The command list checked above guarantees that
    // both were set, so neither is still 0 here.
    QVERIFY(publishedAt - createdAt >= 90);

    const auto video = ofType(all, 9);
    QCOMPARE(video.size(), 4);
    // In FLV video tags 0x17 stands for an H.264 key frame and 0x27 for an inter frame. The 00 in
    // second place marks the sequence header, which must come before the first picture.
    QCOMPARE(video[0].payload.left(5).toHex(), QByteArray("1700000000"));
    QCOMPARE(video[1].payload.left(1).toHex(), QByteArray("17"));
    QCOMPARE(video[2].payload.left(1).toHex(), QByteArray("27"));
    // The header goes out at 0 and the deltas add up behind it: 40, 40 + 83 = 123, 123 + 83 = 206.
    QCOMPARE(video[0].timestamp, 0u);
    QCOMPARE(video[1].timestamp, 40u);
    QCOMPARE(video[2].timestamp, 123u);
    QCOMPARE(video[3].timestamp, 206u);
    for (const auto& v : video) {
        QCOMPARE(v.csid, 4);
        QCOMPARE(v.streamId, 1u);
    }
}

void tst_RtmpSession::pingAnsweredWithoutBreakingTheTimeline()
{
    Peer peer;
    scriptPublish(peer);
    // The ping is held back until video is flowing, so the answer has to fit in between media
    // messages.
    peer.expectMessageType(9);
    peer.send(Peer::pingRequest(0x01020304));
    peer.expectMessageType(4);
    peer.start();

    Record rec;
    QVERIFY(RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()));
    QVERIFY(RtmpPublish(rec.p, "live"));
    QVERIFY(writeFrame(rec.p, kKeyFrame, 50));
    // The next frames wait until the answer has arrived, which places it between the key frame and
    // the inter frames.
    QVERIFY(waitFor([&] { return !ofType(peer.received(), 4).isEmpty(); }, 3000));
    QVERIFY(writeFrame(rec.p, kInterFrame, 83));
    QVERIFY(writeFrame(rec.p, kInterFrame, 83));
    QVERIFY2(peer.waitScript(3000), qPrintable(peer.error()));
    QVERIFY(waitFor([&] { return ofType(peer.received(), 9).size() == 4; }, 2000));
    RtmpClose(rec.p);
    peer.stop();

    const auto pings = ofType(peer.received(), 4);
    QCOMPARE(pings.size(), 1);
    // Event type 7, the ping response, followed by the four bytes of the request unchanged. It
    // travels on chunk stream 2 and message stream 0, as RTMP asks of control messages.
    QCOMPARE(pings[0].payload.toHex(), QByteArray("000701020304"));
    QCOMPARE(pings[0].csid, 2);
    QCOMPARE(pings[0].streamId, 0u);
    const auto video = ofType(peer.received(), 9);
    QCOMPARE(video.size(), 4);
    // 50 + 83 = 133 and 133 + 83 = 216: the answer in between must not shift or restart the
    // video's time.
    QCOMPARE(video[2].timestamp, 133u);
    QCOMPARE(video[3].timestamp, 216u);
}

void tst_RtmpSession::acknowledgementAtWindow()
{
    Peer peer;
    scriptConnect(peer);
    peer.sendFiller(5242880);
    // The peer waits for the first acknowledgement before sending more, so the two cannot merge
    // into one.
    peer.expectMessageType(3);
    peer.sendFiller(2 * 5242880);
    peer.expectMessageType(3);
    peer.start();

    Record rec;
    QVERIFY(RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()));
    QVERIFY2(peer.waitScript(10000), qPrintable(peer.error()));
    RtmpClose(rec.p);
    peer.stop();
    const auto acks = ofType(peer.received(), 3);
    QCOMPARE(acks.size(), 2);
    // The value is the total received since the connection began, not the amount since the last
    // acknowledgement, so the second one is twice the first.
    QCOMPARE(acks[0].payload.toHex(), be32(5242880).toHex());
    QCOMPARE(acks[1].payload.toHex(), be32(10485760).toHex());
    QCOMPARE(acks[0].csid, 2);
}

void tst_RtmpSession::publishRefused_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("minMs");
    QTest::newRow("bad name") << Peer::onStatus("NetStream.Publish.BadName", "error") << 0;
    QTest::newRow("_error") << chunked(3, 20, 0, command("_error", 3, hex("05"))) << 0;
    // An empty answer means the peer stays quiet, and the publish must then hold out for 3 s
    // before it gives up.
    QTest::newRow("no answer") << QByteArray() << 3000;
}

void tst_RtmpSession::publishRefused()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, minMs);
    Peer peer;
    scriptConnect(peer);
    peer.expectCommand("createStream");
    // the createStream answer alone does not make the publish a success
    peer.send(Peer::createStreamReply(2));
    peer.expectCommand("publish");
    if (!answer.isEmpty())
        peer.send(answer);
    peer.start();

    Record rec;
    QVERIFY(RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()));
    QElapsedTimer t;
    t.start();
    QVERIFY(!RtmpPublish(rec.p, "live"));
    // The lower bound shows that silence is waited out, the upper one that a refusal ends the
    // wait: refusals have 1.5 s, the silent row must fall between 3 and 4.5 s.
    QVERIFY(t.elapsed() >= minMs);
    QVERIFY(t.elapsed() < minMs + 1500);
    // refused: the connection is closed so the caller can reconnect
    QVERIFY(!RtmpIsConnected(rec.p));
    QVERIFY(!writeFrame(rec.p, kKeyFrame, 0));
    RtmpClose(rec.p);
    peer.stop();
}

void tst_RtmpSession::connectFails_data()
{
    QTest::addColumn<int>("mode");   // 0 rejected, 1 no answer, 2 silent server, 3 nobody listening
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::newRow("rejected") << 0 << 0 << 1000;
    QTest::newRow("no answer") << 1 << 3000 << 4500;
    QTest::newRow("silent server") << 2 << 3900 << 5500;
    QTest::newRow("nobody listening") << 3 << 0 << 1000;
}

void tst_RtmpSession::connectFails()
{
    QFETCH(int, mode);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    auto peer = std::make_unique<Peer>();
    // The address is taken while the peer exists. Mode 3 then destroys the peer, which leaves an
    // address where nobody listens.
    const QString url = peer->url("cam1");
    if (mode == 0) {
        peer->expectCommand("connect");
        peer->send(Peer::serverControl() + Peer::connectReply(1, "NetConnection.Connect.Rejected", "error"));
    } else if (mode == 1) {
        peer->expectCommand("connect");
    } else if (mode == 2) {
        peer->setHandshake(Peer::Handshake::Silent);
    }
    if (mode == 3)
        peer.reset();
    else
        peer->start();

    Record rec;
    QElapsedTimer t;
    t.start();
    QVERIFY(!RtmpConnect(rec.p, url.toLatin1().constData()));
    QVERIFY2(t.elapsed() >= minMs && t.elapsed() <= maxMs, qPrintable(QString::number(t.elapsed())));
    // A failed connect leaves no connection object behind, and a publish on such a record must
    // return false.
    QVERIFY(!rec.p->pConn);
    QVERIFY(!RtmpIsConnected(rec.p));
    QVERIFY(!RtmpPublish(rec.p, "live"));
}

void tst_RtmpSession::serverCloseEndsConnection()
{
    Peer peer;
    scriptConnect(peer);
    // The pause gives the client time to see itself connected before the server hangs up.
    peer.pause(300);
    peer.closeConnection();
    peer.start();
    Record rec;
    QVERIFY(RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()));
    QVERIFY(RtmpIsConnected(rec.p));
    QVERIFY(peer.waitScript(3000));
    QVERIFY(waitFor([&] { return !RtmpIsConnected(rec.p); }, 1000));
    QElapsedTimer t;
    t.start();
    // Closing a connection that the server has already ended still counts as success and must not
    // wait for a time-out.
    QVERIFY(RtmpClose(rec.p));
    QVERIFY(t.elapsed() < 500);
    peer.stop();
}

void tst_RtmpSession::badChunkSizeClosesConnection()
{
    Peer peer;
    scriptConnect(peer);
    peer.pause(200);
    peer.send(Peer::setChunkSize(0));
    // The peer keeps the socket open a while after the bad value.
    peer.pause(300);
    peer.start();
    Record rec;
    QVERIFY(RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()));
    QVERIFY(peer.waitScript(3000));
    QVERIFY(waitFor([&] { return !RtmpIsConnected(rec.p); }, 1000));
    RtmpClose(rec.p);
    peer.stop();
    // the reason reaches the program's log
    const QStringList log = takeLog();
    // The failure is reported in one line, not repeated, and the port in the log tells which
    // connection it was.
    QVERIFY2(log.filter("chunk size").size() == 1, qPrintable(log.join('\n')));
    QVERIFY(log.filter(QString::number(peer.port())).size() == 1);
}

void tst_RtmpSession::failedSendClosesConnection()
{
    // The server stops reading: sends back up until one times out part way
    // through a message. The connection closes then, or the next message
    // would follow the fragment and the server would read garbage.
    Peer peer;
    scriptPublish(peer);
    peer.holdReading(3000);
    peer.start();
    Record rec;
    // Set before connecting. 300 ms is far below the 3 s for which the peer holds its reading, so
    // the time-out must strike while the peer is still stalled.
    RtmpSetSendTimeout(rec.p, 300);
    QVERIFY(RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()));
    QVERIFY(RtmpPublish(rec.p, "live"));

    const QByteArray frame = bigKeyFrame(100000);
    int accepted = 0;
    bool failed = false;
    QElapsedTimer t;
    t.start();
    // At most 30 frames of 100,000 bytes, 3 MB in all, are offered to fill the buffers between the
    // two sides. accepted counts the writes that returned true.
    for (int i = 0; i < 30 && !failed; ++i) {
        failed = !writeFrame(rec.p, frame, 83);
        if (!failed)
            ++accepted;
    }
    QVERIFY(failed);
    QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    QVERIFY(!RtmpIsConnected(rec.p));   // at once, not when the server answers
    t.restart();
    // On the closed connection a write must fail at once, without using up another 300 ms send
    // time-out.
    QVERIFY(!writeFrame(rec.p, kInterFrame, 83));
    QVERIFY(t.elapsed() < 100);

    // once the server reads again it finds every accepted message whole, and
    // nothing after the broken one
    QVERIFY(peer.waitScript(8000));
    QVERIFY(waitFor([&] { return ofType(peer.received(), 9).size() >= accepted + 1; }, 3000));
    // Leaves time for a stray message to arrive, so that the exact count below can catch it. With
    // 7 accepted frames it must be 8.
    QTest::qWait(200);
    peer.stop();
    QCOMPARE(ofType(peer.received(), 9).size(), accepted + 1);   // the sequence header, then the frames
    const QStringList log = takeLog();
    QVERIFY2(log.filter(QRegularExpression("send failed after \\d+ of \\d+ bytes")).size() == 1,
             qPrintable(log.join('\n')));
    QVERIFY(RtmpClose(rec.p));
}

void tst_RtmpSession::abortEndsWait_data()
{
    QTest::addColumn<bool>("silent");   // no handshake, or no answer to connect
    QTest::newRow("handshake") << true;
    QTest::newRow("connect answer") << false;
}

void tst_RtmpSession::abortEndsWait()
{
    QFETCH(bool, silent);
    Peer peer;
    if (silent)
        peer.setHandshake(Peer::Handshake::Silent);
    else
        peer.expectCommand("connect");
    peer.start();
    Record rec;
    // Starts as true, so the false checked below can only come from RtmpConnect.
    bool connected = true;
    QElapsedTimer t;
    t.start();
    // The thread uses this function's variables by reference. It has to be joined before connected
    // is read, and no QVERIFY may stand before the join: an early return would destroy a running
    // std::thread and end the program.
    std::thread connecting([&] { connected = RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()); });
    QTest::qWait(300);
    RtmpAbort(rec.p);
    connecting.join();
    QVERIFY(!connected);
    // 500 ms after the abort at most, well short of the 3 s and 3.9 s that connectFails sees when
    // such waits run out.
    QVERIFY2(t.elapsed() < 800, qPrintable(QString::number(t.elapsed())));
    QVERIFY(!rec.p->pConn);
    // and later attempts fail at once
    t.restart();
    // The abort sticks to the record: a new attempt fails without a wait, although the peer is
    // still there.
    QVERIFY(!RtmpConnect(rec.p, peer.url("cam1").toLatin1().constData()));
    QVERIFY(t.elapsed() < 100);
    peer.stop();
}

QTEST_GUILESS_MAIN(tst_RtmpSession)
#include "tst_rtmpsession.moc"
