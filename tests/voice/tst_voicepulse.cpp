// A tone captured by one room client is heard on another, through a relay
// that stands in for the room server, with real sound devices: a private
// PulseAudio daemon whose probe sink records mouth and ear on one clock.
#include "PrivatePulse.h"
#include "ToneProbe.h"
#include "UdpRelayPeer.h"

#include "room/core/Constant.h"
#include "room/window/voice/Voice.h"
#include "room/window/voice/VoiceEngine.h"

#include <QtTest>

namespace {
constexpr int ProbeRate = 16000;
constexpr int ToneHz = 700;
} // namespace

// The daemon is started once in initTestCase and shared, while each test builds its own Room, so
// ports, counters and clients start fresh. The tone goes from PlayIntoMouth through the talker's
// capture, the relay and the listener's player, and TProbeRecorder takes both ends as one stereo
// recording.
class tst_VoicePulse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void toneHeardThroughTheRelay_data();
    void toneHeardThroughTheRelay();
    void mutedListenerHearsNothing();

private:
    struct Room;
    TPrivatePulse m_pulse;
};

// Members are destroyed in reverse order, so both clients are gone before the relay they send to.
struct tst_VoicePulse::Room {
    TUdpRelayPeer relay;
    TVoice talker;
    TVoice listener;

    bool Join()
    {
        relay.SetRelay(true);
        if (!talker.Activate(QStringLiteral("127.0.0.1"), relay.Port())
            || !listener.Activate(QStringLiteral("127.0.0.1"), relay.Port()))
            return false;
        talker.SendDatagram("2login");
        listener.SendDatagram("2login");
        // Waiting for both logins makes sure the relay knows the listener's port before the first
        // tone is sent.
        return QTest::qWaitFor([this] { return relay.Clients().size() == 2; }, 5000);
    }
};

void tst_VoicePulse::initTestCase()
{
    QString error;
    QVERIFY2(m_pulse.Start(&error), qPrintable(error));
    QVERIFY2(m_pulse.KeepProbeAwake(&error), qPrintable(error));
    Constant::TcpConnected = 1;
    Constant::SoundOn = 1;
    Constant::TalkerIgnored = 0;
    // With "NO" the talker's blocks go out as "Audio1", which the listener plays on ply; the
    // checks on IsPlyActive and IsUPlyActive rely on it.
    Constant::DuplexMic = "NO";
    Constant::InPrivateCall = QStringLiteral("NO");
}

void tst_VoicePulse::toneHeardThroughTheRelay_data()
{
    QTest::addColumn<QString>("letter");
    QTest::newRow("H") << "H";
    QTest::newRow("M") << "M";
    QTest::newRow("L") << "L";
}

void tst_VoicePulse::toneHeardThroughTheRelay()
{
    QFETCH(QString, letter);
    Room room;
    QVERIFY(room.Join());
    // Both ends need the same letter. Sent at H (32000 Hz) and played at L (8000 Hz), the 700 Hz
    // tone would come out at 175 Hz.
    room.talker.SetRecQuality(letter);
    room.listener.SetPlyQuality(letter);
    room.talker.Stoprec(true);

    TProbeRecorder recorder(m_pulse, ProbeRate);
    QVERIFY(recorder.Start());
    QTest::qWait(150);
    const int bursts = 3;
    QVERIFY(PlayIntoMouth(m_pulse, MakeToneBursts(ProbeRate, ToneHz, bursts, 200, 400, 200), ProbeRate));
    // The ear lags the mouth, so recording runs on until the last burst has come through.
    QTest::qWait(300);
    const QByteArray stereo = recorder.Take();
    room.talker.Stoprec(false);

    const TToneOnsets onsets = FindToneOnsets(stereo, ProbeRate);
    QCOMPARE(onsets.mouthMs.size(), bursts);
    const QList<double> delays = MouthToEarDelays(onsets);
    // One delay per burst: a burst lost on the way fails here, before the pitch is judged.
    QCOMPARE(delays.size(), bursts);
    // The ear hears the same pitch: capture and playback run at one rate.
    const TTonePitch pitch = TonePitch(stereo, ProbeRate, onsets);
    qInfo("%s: mouth %.0f Hz, ear %.0f Hz, mouth-to-ear %.0f ms (median of %lld)", qPrintable(letter), pitch.mouthHz,
          pitch.earHz, Median(delays), qlonglong(delays.size()));
    // 5% of 700 Hz allows 665 to 735 Hz at the mouth; the ear is then held to within 3% of the
    // measured mouth pitch, about 21 Hz.
    QVERIFY2(qAbs(pitch.mouthHz - ToneHz) < ToneHz * 0.05, qPrintable(QString::number(pitch.mouthHz)));
    QVERIFY2(qAbs(pitch.earHz - pitch.mouthHz) < pitch.mouthHz * 0.03, qPrintable(QString::number(pitch.earHz)));
    QVERIFY(room.listener.IsPlyActive());
    QVERIFY(!room.listener.IsUPlyActive());
    QVERIFY(room.talker.Status().datagramsSent > 0);
    QVERIFY(room.listener.Status().datagramsPlayedMain > 0);
}

void tst_VoicePulse::mutedListenerHearsNothing()
{
    Room room;
    QVERIFY(room.Join());
    room.talker.Stoprec(true);
    TProbeRecorder recorder(m_pulse, ProbeRate);
    QVERIFY(recorder.Start());
    QTest::qWait(150);
    // Both clients share Constant in this process, so the talker's blocks
    // still go out; the listener drops what arrives.
    Constant::SoundOn = 0;
    QVERIFY(PlayIntoMouth(m_pulse, MakeToneBursts(ProbeRate, ToneHz, 2, 200, 300, 100), ProbeRate));
    QTest::qWait(300);
    const TToneOnsets onsets = FindToneOnsets(recorder.Take(), ProbeRate);
    // Restored before the comparisons, because a failing one returns from the method at once and
    // initTestCase sets the switch just once.
    Constant::SoundOn = 1;
    // Two mouth onsets prove that the recording worked, so an empty ear list means silence and not
    // a missing recording.
    QCOMPARE(onsets.mouthMs.size(), 2);
    QCOMPARE(onsets.earMs.size(), 0);
    // Drops show that voice did reach the listener and was refused there.
    QVERIFY(room.listener.Status().datagramsDropped > 0);
}

QTEST_GUILESS_MAIN(tst_VoicePulse)
#include "tst_voicepulse.moc"
