// The voice thread over real UDP on 127.0.0.1, with a private PulseAudio
// daemon as the sound system: 20 ms datagrams at H, M and L from the real
// microphone, the send gates, the receive gates by sender, and the players'
// switches and rates.
#include "PrivatePulse.h"
#include "UdpRelayPeer.h"

#include "room/core/Constant.h"
#include "room/window/voice/Voice.h"
#include "room/window/voice/VoiceEngine.h"
#include "room/window/voice/VoicePlayer.h"
#include "room/window/voice/codec/VoiceQuality.h"

#include <QtTest>

namespace {

// Leaves out session datagrams such as "2login" and "1PING|" and keeps the order of arrival, so
// last() is the newest voice datagram. The match is case-sensitive.
QList<TUdpRelayPeer::Received> VoiceOnly(const QList<TUdpRelayPeer::Received> &all)
{
    QList<TUdpRelayPeer::Received> voice;
    for (const auto &d : all)
        if (d.data.startsWith("Audio"))
            voice.append(d);
    return voice;
}

// The size is the 6-byte tag plus the codes: 320 codes make the 326-byte datagram of quality M.
QByteArray VoiceDatagram(const char *tag, int codes) { return QByteArray(tag) + QByteArray(codes, char(0xD5)); }

// Waits until everything queued to the voice thread so far has run.
void Settle(TVoice &voice)
{
    voice.RunOnVoiceThread([](TVoiceEngine &) {});
}

} // namespace

// Each test has its own TVoice, and those that use the network have their own peer, so counters
// start at zero. Sending is driven by the real microphone and by FeedCapturedPcm, receiving by
// peer.SendTo. Work runs on the voice thread, so tests either poll with QTRY or call Settle before
// they read a state once.
class tst_VoiceUdp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void datagramsAtEachQuality_data();
    void datagramsAtEachQuality();
    void duplexMicSendsAudio2();
    void nothingSentWhileTcpDown();
    void nothingSentWhileChannelInactive();
    void sessionDatagramsShareTheSocket();
    void voiceOnlyFromThePeer();
    void soundOffAndIgnoredTalkerDrop();
    void recQualityKeepsCaptureState();
    void playbackRateSwitchesPlayerOff();
    void privateCallLocksPlaybackRates();
    void backToRoomQuality();
    void deactivateStopsTheChannel();

private:
    TPrivatePulse m_pulse;
};

void tst_VoiceUdp::initTestCase()
{
    QString error;
    QVERIFY2(m_pulse.Start(&error), qPrintable(error));
    QVERIFY2(m_pulse.KeepProbeAwake(&error), qPrintable(error));
}

// Runs before each test and each data row. Constant is shared by the whole process, and a failed
// check leaves its test early, so without this reset one failure would pass its switches on to the
// next test.
void tst_VoiceUdp::init()
{
    Constant::TcpConnected = 1;
    Constant::SoundOn = 1;
    Constant::TalkerIgnored = 0;
    Constant::DuplexMic = "NO";
    Constant::InPrivateCall = QStringLiteral("NO");
}

void tst_VoiceUdp::datagramsAtEachQuality_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("size");
    // 20 ms at one code per sample plus the 6-byte tag: 32000 Hz gives 640 + 6, 16000 Hz gives 320
    // + 6, and 8000 Hz gives 160 + 6.
    QTest::newRow("H") << "H" << 646;
    QTest::newRow("M") << "M" << 326;
    QTest::newRow("L") << "L" << 166;
}

void tst_VoiceUdp::datagramsAtEachQuality()
{
    QFETCH(QString, letter);
    QFETCH(int, size);
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    voice.SetRecQuality(letter);
    // Read without Settle: the letter is stored by the time SetRecQuality returns, while the
    // device change itself may still be waiting for the voice thread.
    QCOMPARE(Constant::VoiceQuality, letter);
    voice.Stoprec(true);
    // Let the device settle, then count one second of talk.
    QTRY_VERIFY_WITH_TIMEOUT(VoiceOnly(peer.Datagrams()).size() >= 5, 5000);
    const qint64 start = VoiceOnly(peer.Datagrams()).last().atMs;
    // 300 ms longer than the counted second, so late datagrams of that second are still in the
    // list.
    QTest::qWait(1300);
    voice.Stoprec(false);
    const auto sent = VoiceOnly(peer.Datagrams());
    int inSecond = 0;
    for (const auto &d : sent) {
        QCOMPARE(d.data.size(), size);
        QVERIFY(d.data.startsWith("Audio1"));
        // The datagram that sets the start is left out. At one per 20 ms the window holds about
        // 50, and the check below allows 45 to 55.
        if (d.atMs > start && d.atMs <= start + 1000)
            ++inSecond;
    }
    qInfo("%s: %d datagrams of %d bytes in one second", qPrintable(letter), inSecond, size);
    QVERIFY2(inSecond >= 45 && inSecond <= 55, qPrintable(QString::number(inSecond)));
    QCOMPARE(voice.Status().recRate.load(), VoiceRateForQuality(letter));
}

void tst_VoiceUdp::duplexMicSendsAudio2()
{
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    Constant::DuplexMic = "YES";
    QVERIFY(Constant::DuplexMic == "YES");
    voice.FeedCapturedPcm(QByteArray(640 * 3, '\0'));
    QTRY_COMPARE(VoiceOnly(peer.Datagrams()).size(), 0); // capture is off: nothing is cut
    voice.Stoprec(true);
    // At 16000 Hz a 20 ms block is 320 samples of two bytes, so 640 * 3 bytes make three blocks.
    // The microphone is running too, hence "at least three" below.
    voice.FeedCapturedPcm(QByteArray(640 * 3, '\0'));
    QTRY_VERIFY(VoiceOnly(peer.Datagrams()).size() >= 3);
    for (const auto &d : VoiceOnly(peer.Datagrams()))
        QVERIFY(d.data.startsWith("Audio2"));
    Constant::DuplexMic = "NO";
    peer.ClearDatagrams();
    QTRY_VERIFY(VoiceOnly(peer.Datagrams()).size() >= 2);
    // Blocks tagged before the switch may still arrive after ClearDatagrams, so just the newest
    // datagram is judged.
    QVERIFY(VoiceOnly(peer.Datagrams()).last().data.startsWith("Audio1"));
}

void tst_VoiceUdp::nothingSentWhileTcpDown()
{
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    // Set before capture starts, so that no block can slip out ahead of the gate.
    Constant::TcpConnected = 0;
    voice.Stoprec(true);
    voice.FeedCapturedPcm(QByteArray(640 * 5, '\0'));
    // Five blocks are fed, so reaching ten also needs blocks from the real microphone.
    QTRY_VERIFY(voice.Status().blocksCaptured >= 10);
    Settle(voice);
    QCOMPARE(voice.Status().datagramsSent.load(), qint64(0));
    QTest::qWait(50);
    QCOMPARE(VoiceOnly(peer.Datagrams()).size(), 0);
    // Blocks captured meanwhile are not queued for later.
    Constant::TcpConnected = 1;
    QTRY_VERIFY(VoiceOnly(peer.Datagrams()).size() >= 1);
    // The blocks captured while TCP was down stay missing from the sent count. Had they been kept
    // and sent later, the two counters could meet again.
    QVERIFY(voice.Status().datagramsSent < voice.Status().blocksCaptured);
}

void tst_VoiceUdp::nothingSentWhileChannelInactive()
{
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(!voice.IsActive());
    // Capture does not depend on the channel: blocks are cut and counted here although Activate
    // has not been called.
    voice.Stoprec(true);
    voice.FeedCapturedPcm(QByteArray(640 * 5, '\0'));
    QTRY_VERIFY(voice.Status().blocksCaptured >= 5);
    voice.SendDatagram("1PING|");
    Settle(voice);
    QCOMPARE(voice.Status().datagramsSent.load(), qint64(0));
    // Voice and session datagrams have separate counters, and an inactive channel must hold back
    // both.
    QCOMPARE(voice.Status().otherDatagramsSent.load(), qint64(0));
    QTest::qWait(50);
    QCOMPARE(peer.Datagrams().size(), 0);
    // Names under ".invalid" are reserved and do not resolve, so this takes the failed lookup
    // path. Activate must then return false and leave the channel inactive; port 0 is refused as
    // well.
    QVERIFY(!voice.Activate(QStringLiteral("no-such-host.invalid"), peer.Port()));
    QVERIFY(!voice.IsActive());
    QVERIFY(!voice.Activate(QStringLiteral("127.0.0.1"), 0));
}

void tst_VoiceUdp::sessionDatagramsShareTheSocket()
{
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    QVERIFY(voice.IsActive());
    voice.SendDatagram("2login");
    voice.Stoprec(true);
    voice.FeedCapturedPcm(QByteArray(640, '\0'));
    voice.SendDatagram("1PING|");
    // The login, at least one voice datagram and the ping.
    QTRY_VERIFY(peer.Datagrams().size() >= 3);
    const auto all = peer.Datagrams();
    // The login is queued before capture is switched on, so no voice can overtake it.
    QCOMPARE(all.first().data, QByteArray("2login"));
    bool ping = false;
    for (const auto &d : all) {
        // Voice and session traffic must leave from one local port, since the peer tells its
        // clients apart by it; a second socket would show up as a second client below.
        QCOMPARE(d.fromPort, voice.LocalPort());
        ping = ping || d.data == "1PING|";
    }
    QVERIFY(ping);
    QCOMPARE(peer.Clients().size(), 1);
}

void tst_VoiceUdp::voiceOnlyFromThePeer()
{
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    voice.SendDatagram("2login");
    QTRY_COMPARE(peer.Clients().size(), 1);
    const quint16 client = voice.LocalPort();
    QVERIFY(client != 0);

    // Another port on the same address.
    QUdpSocket otherPort;
    // Port 0 lets the system pick a free port, so the address matches the peer's and the port does
    // not.
    QVERIFY(otherPort.bind(QHostAddress::LocalHost, 0));
    for (int i = 0; i < 5; ++i)
        otherPort.writeDatagram(VoiceDatagram("Audio1", 320), QHostAddress::LocalHost, client);
    // Another address (the loopback net answers on all of 127/8).
    QUdpSocket otherAddress;
    // The reverse case: the peer's port number on another address. The receive gate has to compare
    // both parts to refuse both senders.
    QVERIFY(otherAddress.bind(QHostAddress(QStringLiteral("127.0.0.2")), peer.Port()));
    for (int i = 0; i < 5; ++i)
        otherAddress.writeDatagram(VoiceDatagram("Audio2", 320), QHostAddress::LocalHost, client);
    // Five datagrams from each stranger. They have a counter of their own and must neither play
    // nor switch a player on.
    QTRY_COMPARE(voice.Status().datagramsFromOthers.load(), qint64(10));
    QCOMPARE(voice.Status().datagramsPlayedMain.load(), qint64(0));
    QCOMPARE(voice.Status().datagramsPlayedDuplex.load(), qint64(0));
    QVERIFY(!voice.IsPlyActive());
    QVERIFY(!voice.IsUPlyActive());

    // The same from the peer plays on both channels.
    for (int i = 0; i < 5; ++i) {
        peer.SendTo(client, VoiceDatagram("Audio1", 320));
        peer.SendTo(client, VoiceDatagram("Audio2", 320));
    }
    QTRY_COMPARE(voice.Status().datagramsPlayedMain.load(), qint64(5));
    QTRY_COMPARE(voice.Status().datagramsPlayedDuplex.load(), qint64(5));
    QVERIFY(voice.IsPlyActive());
    QVERIFY(voice.IsUPlyActive());
    // Still ten: the peer's own datagrams were not counted as foreign.
    QCOMPARE(voice.Status().datagramsFromOthers.load(), qint64(10));
}

void tst_VoiceUdp::soundOffAndIgnoredTalkerDrop()
{
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    voice.SendDatagram("2login");
    QTRY_COMPARE(peer.Clients().size(), 1);
    const quint16 client = voice.LocalPort();
    Constant::SoundOn = 0;
    peer.SendTo(client, VoiceDatagram("Audio2", 320));
    // The switch has to stay as it is until the drop is counted. The voice thread reads it when
    // the datagram arrives, so an earlier change would leave the result to timing.
    QTRY_COMPARE(voice.Status().datagramsDropped.load(), qint64(1));
    Constant::SoundOn = 1;
    Constant::TalkerIgnored = 1;
    peer.SendTo(client, VoiceDatagram("Audio1", 320));
    QTRY_COMPARE(voice.Status().datagramsDropped.load(), qint64(2));
    Constant::TalkerIgnored = 0;
    // A tag in the wrong case and a tag without its channel digit are both dropped although sound
    // is on, which takes the count from 2 to 4.
    peer.SendTo(client, QByteArray("audio1") + QByteArray(320, 'x'));
    peer.SendTo(client, QByteArray("Audio"));
    QTRY_COMPARE(voice.Status().datagramsDropped.load(), qint64(4));
    QVERIFY(!voice.IsPlyActive());
    QVERIFY(!voice.IsUPlyActive());
    // A datagram that is only the tag switches its player on.
    peer.SendTo(client, QByteArray("Audio2"));
    QTRY_VERIFY(voice.IsUPlyActive());
    QVERIFY(!voice.IsPlyActive());
}

void tst_VoiceUdp::recQualityKeepsCaptureState()
{
    TUdpRelayPeer peer;
    TVoice voice;
    // Each takeFirst() below removes the signal it reads, so the second call sees the signal of
    // the second change.
    QSignalSpy menu(&voice, &TVoice::recQualityChanged);
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    voice.SetRecQuality(QStringLiteral("L"));
    Settle(voice);
    // Changing the rate must not start a microphone that was off; further down, the same call must
    // not stop one that is on.
    QVERIFY(!voice.Status().recActive);
    QCOMPARE(voice.Status().recRate.load(), 8000);
    QCOMPARE(menu.takeFirst().at(0).toString(), QStringLiteral("L"));

    voice.Stoprec(true);
    // At 8000 Hz a 20 ms block is 160 samples or 320 bytes, so this feeds one block, sent as 160
    // codes plus the tag: 166 bytes.
    voice.FeedCapturedPcm(QByteArray(320, '\0'));
    QTRY_VERIFY(!VoiceOnly(peer.Datagrams()).isEmpty());
    QCOMPARE(VoiceOnly(peer.Datagrams()).first().data.size(), 166);
    voice.SetRecQuality(QStringLiteral("?"));
    // An unknown letter is stored as given, while the signal reports "M" and capture runs at 16000
    // Hz.
    QCOMPARE(Constant::VoiceQuality, QStringLiteral("?"));
    QCOMPARE(menu.takeFirst().at(0).toString(), QStringLiteral("M"));
    Settle(voice);
    QVERIFY(voice.Status().recActive);
    QVERIFY(voice.IsRecActive());
    QCOMPARE(voice.Status().recRate.load(), 16000);
    QTest::qWait(30); // datagrams of the old rate still on their way
    // Without this the 166-byte datagrams from before the change would fail the size check in the
    // loop.
    peer.ClearDatagrams();
    voice.FeedCapturedPcm(QByteArray(640, '\0'));
    QTRY_VERIFY(!VoiceOnly(peer.Datagrams()).isEmpty());
    for (const auto &d : VoiceOnly(peer.Datagrams()))
        QCOMPARE(d.data.size(), 326);
    voice.Stoprec(false);
    Settle(voice);
    QVERIFY(!voice.Status().recActive);
}

void tst_VoiceUdp::playbackRateSwitchesPlayerOff()
{
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    voice.SendDatagram("2login");
    QTRY_COMPARE(peer.Clients().size(), 1);
    const quint16 client = voice.LocalPort();
    peer.SendTo(client, VoiceDatagram("Audio1", 320));
    QTRY_VERIFY(voice.IsPlyActive());
    voice.SetPlyQuality(QStringLiteral("H"));
    Settle(voice);
    // A new playback rate switches the player off and leaves SoundOn alone, so the listener is not
    // muted and the next datagram can start the player again.
    QVERIFY(!voice.IsPlyActive());
    QCOMPARE(voice.Status().plyRate.load(), 32000);
    QCOMPARE(Constant::SoundOn.load(), quint8(1));
    // The next datagram of its channel switches it on at the new rate.
    peer.SendTo(client, VoiceDatagram("Audio1", 640));
    QTRY_VERIFY(voice.IsPlyActive());
    QCOMPARE(voice.Status().plyRate.load(), 32000);
    bool sinkAtRate = false;
    // The sink belongs to the voice thread and is looked at there. The call returns once the
    // lambda has run, so capturing a local by reference works.
    voice.RunOnVoiceThread(
        [&](TVoiceEngine &e) { sinkAtRate = e.ply()->Sink() && e.ply()->Sink()->format().sampleRate() == 32000; });
    QVERIFY(sinkAtRate);
    // uply is not touched.
    QCOMPARE(voice.Status().uplyRate.load(), 16000);
    voice.SetUPlyQuality(QStringLiteral("L"));
    Settle(voice);
    QCOMPARE(voice.Status().uplyRate.load(), 8000);
    // The change of uply's rate leaves ply running, just as ply's change left uply's rate alone.
    QVERIFY(voice.IsPlyActive());
    voice.SetPlyActive(false);
    Settle(voice);
    QVERIFY(!voice.IsPlyActive());
}

void tst_VoiceUdp::privateCallLocksPlaybackRates()
{
    TVoice voice;
    Constant::InPrivateCall = QStringLiteral("YES");
    voice.SetPlyQuality(QStringLiteral("L"));
    voice.SetUPlyQuality(QStringLiteral("H"));
    Settle(voice);
    // Outside a call the letters would have given 8000 and 32000 Hz; during one both players stay
    // at 16000.
    QCOMPARE(voice.Status().plyRate.load(), 16000);
    QCOMPARE(voice.Status().uplyRate.load(), 16000);
    // Capture follows its letter during a call.
    voice.SetRecQuality(QStringLiteral("L"));
    Settle(voice);
    QCOMPARE(voice.Status().recRate.load(), 8000);
}

void tst_VoiceUdp::backToRoomQuality()
{
    TVoice voice;
    Constant::InPrivateCall = QStringLiteral("NO");
    // An entry whose first flag is set gives ply its letter, and one whose second flag is set
    // gives uply its letter. The first entry has neither, so its "L" is passed over and ply ends
    // at 32000 Hz from "H".
    voice.BackToRoomQuality(
        {{false, false, QStringLiteral("L")}, {true, false, QStringLiteral("H")}, {false, true, QStringLiteral("L")}});
    Settle(voice);
    QCOMPARE(voice.Status().plyRate.load(), 32000);
    QCOMPARE(voice.Status().uplyRate.load(), 8000);
    // Nobody talking: nothing changes.
    voice.BackToRoomQuality({{false, false, QStringLiteral("M")}});
    Settle(voice);
    // Had "M" been applied, ply would now be at 16000 Hz.
    QCOMPARE(voice.Status().plyRate.load(), 32000);
}

void tst_VoiceUdp::deactivateStopsTheChannel()
{
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    voice.SendDatagram("2login");
    QTRY_COMPARE(peer.Clients().size(), 1);
    voice.Deactivate();
    QVERIFY(!voice.IsActive());
    voice.SendDatagram("1PING|");
    // Capture may be switched on while the channel is closed, and it stays on through the next
    // Activate.
    voice.Stoprec(true);
    voice.FeedCapturedPcm(QByteArray(640, '\0'));
    Settle(voice);
    QTest::qWait(50);
    // Just the first login: the ping and the captured blocks were sent nowhere.
    QCOMPARE(peer.Datagrams().size(), 1);
    QCOMPARE(voice.LocalPort(), quint16(0));
    // A new activation opens a new local port; capture, still on, sends again.
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    voice.SendDatagram("2login");
    QTRY_VERIFY(VoiceOnly(peer.Datagrams()).size() >= 2);
    QCOMPARE(peer.Datagrams().at(1).data, QByteArray("2login"));
    // The peer counts the new local port as a second client.
    QCOMPARE(peer.Clients().size(), 2);
}

QTEST_GUILESS_MAIN(tst_VoiceUdp)
#include "tst_voiceudp.moc"
