// Rate, device and switch changes from the UI thread while 100 voice
// datagrams a second arrive and the microphone runs: the voice thread owns
// every device and the socket, so nothing races. tools/ci/voice-tsan.sh
// runs this test under ThreadSanitizer.
#include "PrivatePulse.h"
#include "UdpRelayPeer.h"

#include "room/core/Constant.h"
#include "room/window/voice/Voice.h"
#include "room/window/voice/VoiceDevices.h"
#include "room/window/voice/VoiceEngine.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace {

// Qt's own complaints about objects used from a thread that does not own
// them (timers, socket notifiers, children), which ThreadSanitizer cannot
// see inside Qt's libraries.
QStringList ThreadWarnings;
// What qInstallMessageHandler returned: WatchThreadWarnings passes messages on to it, and
// cleanupTestCase puts it back.
QtMessageHandler PreviousHandler = nullptr;

// Debug and info messages are not collected, so a plain log line that mentions a thread fails
// nothing. Every message is still passed on, which keeps the log complete.
void WatchThreadWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1StringView("thread"), Qt::CaseInsensitive))
        ThreadWarnings.append(message);
    PreviousHandler(type, context, message);
}

} // namespace

// The message handler stays installed across both tests, and cleanupTestCase judges what it
// gathered. A thread warning therefore fails the run there, even when the test that caused it
// passed.
class tst_VoiceStress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void changesWhileVoiceArrives();
    void closingWhileVoiceArrives();
    void cleanupTestCase();

private:
    TPrivatePulse m_pulse;
};

void tst_VoiceStress::initTestCase()
{
    QString error;
    QVERIFY2(m_pulse.Start(&error), qPrintable(error));
    QVERIFY2(m_pulse.KeepProbeAwake(&error), qPrintable(error));
    PreviousHandler = qInstallMessageHandler(WatchThreadWarnings);
    Constant::TcpConnected = 1;
    Constant::SoundOn = 1;
    Constant::TalkerIgnored = 0;
    Constant::DuplexMic = "NO";
    Constant::InPrivateCall = QStringLiteral("NO");
}

void tst_VoiceStress::changesWhileVoiceArrives()
{
    // Unset, zero, negative or non-numeric values fall back to 2 seconds.
    const int seconds = qEnvironmentVariableIntValue("VARNESK_STRESS_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("VARNESK_STRESS_SECONDS")
                            : 2;
    TUdpRelayPeer peer;
    TVoice voice;
    QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
    voice.SendDatagram("2login");
    QTRY_COMPARE(peer.Clients().size(), 1);
    const quint16 client = voice.LocalPort();
    voice.Stoprec(true);

    QList<QByteArray> outputs{QByteArray()};
    for (const QAudioDevice &d : VoiceOutputDevices())
        outputs.append(d.id());
    QList<QByteArray> inputs{QByteArray()};
    for (const QAudioDevice &d : VoiceInputDevices())
        inputs.append(d.id());
    // The empty id plus at least two real outputs, so device changes move between real devices.
    // With three entries, steps 2, 9 and 16 pick indexes 2, 0 and 1.
    QVERIFY(outputs.size() >= 3);

    // 100 datagrams a second: both channels every 20 ms, at a rate that
    // changes under them.
    int sent = 0;
    // The timer fires on this thread, and just while qWait runs the event loop, so the lambda and
    // the loop below share "sent" without a lock.
    QTimer arrivals;
    arrivals.setTimerType(Qt::PreciseTimer);
    arrivals.setInterval(20);
    connect(&arrivals, &QTimer::timeout, [&] {
        // "sent" grows by two per tick, so sent / 2 is the tick number: ticks 0, 1 and 2 send 640,
        // 320 and 160 codes, which are 20 ms at 32000, 16000 and 8000 Hz.
        const int codes = (sent / 2) % 3 == 0 ? 640 : (sent / 2) % 3 == 1 ? 320 : 160;
        peer.SendTo(client, QByteArray("Audio1") + QByteArray(codes, char(0xD5 ^ (sent & 0x0F))));
        peer.SendTo(client, QByteArray("Audio2") + QByteArray(codes, char(0x55 ^ (sent & 0x0F))));
        sent += 2;
    });
    arrivals.start();

    // "x" is none of the quality letters, so the setters also meet an unknown one.
    const QStringList letters{QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("x")};
    int step = 0;
    int recChanges = 0;
    qint64 lastRecChange = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        // Four letters against seven actions repeat after 28 steps, so each setter gets all the
        // letters: case 0 sees H, x, L and M at steps 0, 7, 14 and 21.
        const QString &letter = letters.at(step % letters.size());
        switch (step % 7) {
        case 0: voice.SetPlyQuality(letter); break;
        case 1: voice.SetUPlyQuality(letter); break;
        case 2: voice.SetPlayDevice(outputs.at(step % outputs.size())); break;
        case 3:
            voice.SetSoundVolume(step % 101);
            voice.SetMicVolume(100 - step % 101);
            break;
        case 4:
            // One player goes on as the other goes off: step 4 switches ply on and uply off, step
            // 11 the reverse.
            voice.SetPlyActive(step % 4 == 0);
            voice.SetUPlyActive(step % 4 != 0);
            break;
        case 5:
            Constant::SoundOn = quint8(step % 5 != 0);
            Constant::TalkerIgnored = quint8(step % 7 == 0);
            break;
        case 6: Constant::DuplexMic = step % 3 == 0 ? "YES" : "NO"; break;
        }
        // The microphone restarts on each of its changes; leave it time to
        // deliver blocks in between.
        if (clock.elapsed() - lastRecChange > 250) {
            lastRecChange = clock.elapsed();
            // Four changes make a cycle of about a second, with capture off for roughly one slot
            // of it, between case 2 and case 3.
            switch (recChanges++ % 4) {
            case 0: voice.SetRecQuality(letter); break;
            case 1: voice.SetRecDevice(inputs.at(recChanges % inputs.size())); break;
            case 2: voice.Stoprec(false); break;
            case 3: voice.Stoprec(true); break;
            }
        }
        ++step;
        (void)voice.IsPlyActive();
        (void)voice.RecLevel();
        // Besides pacing the changes, this runs the event loop; without it the arrivals timer
        // would not fire.
        QTest::qWait(7);
    }
    arrivals.stop();
    Constant::SoundOn = 1;
    Constant::TalkerIgnored = 0;
    Constant::DuplexMic = "NO";
    QTest::qWait(100);
    // The wait lets datagrams in flight arrive, and the empty call returns after the voice thread
    // has run what was queued. The counters must be at rest before they are compared.
    voice.RunOnVoiceThread([](TVoiceEngine &) {});

    const TVoiceStatus &s = voice.Status();
    qInfo("%d datagrams sent, %lld arrived, %lld played on ply, %lld on uply, %lld dropped; %d changes; "
          "%lld blocks captured, %lld voice datagrams out",
          sent, qlonglong(s.datagramsFromPeer.load()), qlonglong(s.datagramsPlayedMain.load()),
          qlonglong(s.datagramsPlayedDuplex.load()), qlonglong(s.datagramsDropped.load()), step,
          qlonglong(s.blocksCaptured.load()), qlonglong(s.datagramsSent.load()));
    // Half the nominal rate is enough, which leaves room for a slow run: 2 seconds should send
    // about 200, and 100 pass.
    QVERIFY(sent >= 50 * seconds);
    // UDP may lose datagrams even on loopback, so a tenth may go missing: of 200 sent, 180 must
    // arrive.
    QVERIFY(s.datagramsFromPeer >= sent * 9 / 10);
    // Each datagram from the peer ends in exactly one of three counters: played on ply, played on
    // uply, or dropped. A new outcome on the receive path needs a place in this sum.
    QCOMPARE(s.datagramsPlayedMain + s.datagramsPlayedDuplex + s.datagramsDropped, s.datagramsFromPeer.load());
    QVERIFY(s.datagramsPlayedMain > 0);
    QVERIFY(s.datagramsPlayedDuplex > 0);
    QCOMPARE(s.datagramsFromOthers.load(), qint64(0));
    QVERIFY(step > 50);
    QVERIFY(s.datagramsSent > 0);
}

void tst_VoiceStress::closingWhileVoiceArrives()
{
    // Voice objects come and go (a reconnect, the window closing) while
    // datagrams keep coming.
    TUdpRelayPeer peer;
    for (int round = 0; round < 5; ++round) {
        // Built inside the loop, so its destructor runs at the end of each round, with datagrams
        // possibly still on their way to its port.
        TVoice voice;
        QVERIFY(voice.Activate(QStringLiteral("127.0.0.1"), peer.Port()));
        voice.SendDatagram("2login");
        QTRY_VERIFY(voice.LocalPort() != 0);
        voice.Stoprec(true);
        // Kept in a variable because LocalPort() returns 0 after Deactivate, while the later
        // datagrams must still go to the old port.
        const quint16 client = voice.LocalPort();
        for (int i = 0; i < 20; ++i) {
            peer.SendTo(client, QByteArray("Audio1") + QByteArray(320, char(0xD5)));
            voice.SendDatagram("1PING|");
            // The nine passes after this one send to a port that has been closed and call
            // SendDatagram on an inactive channel. Neither may crash or raise a thread warning.
            if (i == 10)
                voice.Deactivate();
            QTest::qWait(2);
        }
    }
}

void tst_VoiceStress::cleanupTestCase()
{
    // The old handler goes back before the check, so the failure report does not pass through
    // WatchThreadWarnings.
    qInstallMessageHandler(PreviousHandler);
    QVERIFY2(ThreadWarnings.isEmpty(), qPrintable(ThreadWarnings.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_VoiceStress)
#include "tst_voicestress.moc"
