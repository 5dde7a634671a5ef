// Two room clients take turns on the microphone of the stand-in's demo
// room, with a private PulseAudio daemon: this process is one (a guest,
// with the guests' talk time of 120 s), mic_peer the other (the session
// state is one per process). The first takes the microphone; the second
// shows the talker with the countdown and hears the tone; then the second
// asks, the first gives the microphone back and the turn passes.
// With VARNESK_SHOTS_DIR set, both windows are saved there at each step.
#include "PrivatePulse.h"
#include "RoomServer.h"
#include "ToneProbe.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/voice/Voice.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace {

constexpr int ProbeRate = 16000;
constexpr int ToneHz = 700;

struct TPeerReport {
    bool capture = false;
    int rate = 0;
    qint64 played = 0;
    QString talker, timer;
    bool down = false;
};

} // namespace

class tst_MicQueueDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void twoClientsTakeTurns();

private:
    QString PeerSays(const QString &word);
    TPeerReport PeerReport();
    // Tone bursts into the microphone: how many the ear heard.
    int BurstsHeard(int bursts);
    void Shots(const QString &step);

    TPrivatePulse m_pulse;
    std::unique_ptr<TRoomServer> m_server;
    QPointer<Tchatu> m_room;
    QProcess m_peer;
    QStringList m_peerLines;
};

void tst_MicQueueDemo::initTestCase()
{
    QString error;
    QVERIFY2(m_pulse.Start(&error), qPrintable(error));
    QVERIFY2(m_pulse.KeepProbeAwake(&error), qPrintable(error));
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
    EndWithThisProcess(m_peer);
    m_peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_peer, &QProcess::readyReadStandardOutput, this, [this] {
        while (m_peer.canReadLine())
            m_peerLines.append(QString::fromUtf8(m_peer.readLine()).trimmed());
    });
}

void tst_MicQueueDemo::cleanup()
{
    delete m_room.data();
    if (m_peer.state() != QProcess::NotRunning) {
        m_peer.closeWriteChannel();
        if (!m_peer.waitForFinished(5000))
            m_peer.kill();
    }
    m_peerLines.clear();
    m_server.reset();
    ResetRoomSession();
}

QString tst_MicQueueDemo::PeerSays(const QString &word)
{
    QString found;
    [[maybe_unused]] const bool said = QTest::qWaitFor(
        [&] {
            for (qsizetype i = 0; i < m_peerLines.size(); ++i) {
                if (m_peerLines[i].startsWith(word)) {
                    found = m_peerLines.takeAt(i);
                    return true;
                }
            }
            return false;
        },
        10000);
    return found;
}

TPeerReport tst_MicQueueDemo::PeerReport()
{
    m_peer.write("report\n");
    const QString line = PeerSays(QStringLiteral("report "));
    static const QRegularExpression form(QStringLiteral("^report (\\d) (\\d+) (\\d+) (.*)\\|(.*)\\|(\\d)$"));
    const QRegularExpressionMatch m = form.match(line);
    TPeerReport report;
    if (!m.hasMatch())
        return report;
    report.capture = m.captured(1) == u"1";
    report.rate = m.captured(2).toInt();
    report.played = m.captured(3).toLongLong();
    report.talker = m.captured(4);
    report.timer = m.captured(5);
    report.down = m.captured(6) == u"1";
    return report;
}

int tst_MicQueueDemo::BurstsHeard(int bursts)
{
    TProbeRecorder recorder(m_pulse, ProbeRate);
    if (!recorder.Start())
        return -1;
    QTest::qWait(150);
    if (!PlayIntoMouth(m_pulse, MakeToneBursts(ProbeRate, ToneHz, bursts, 200, 400, 200), ProbeRate))
        return -1;
    QTest::qWait(400);
    return int(MouthToEarDelays(FindToneOnsets(recorder.Take(), ProbeRate)).size());
}

void tst_MicQueueDemo::Shots(const QString &step)
{
    const QString folder = qEnvironmentVariable("VARNESK_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    m_room->grab().save(folder + QStringLiteral("/%1-tester.png").arg(step));
    m_peer.write(QStringLiteral("shot %1/%2-sam.png\n").arg(folder, step).toUtf8());
    PeerSays(QStringLiteral("shot "));
}

void tst_MicQueueDemo::twoClientsTakeTurns()
{
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>(TDemoRoom::Default());
    QVERIFY(m_server->Listen(0));

    // The second client, a guest, in its own process.
    m_peer.start(QStringLiteral(VARNESK_MIC_PEER), {QString::number(m_server->Port()), QStringLiteral("Sam")});
    QVERIFY(m_peer.waitForStarted());
    QVERIFY(!PeerSays(QStringLiteral("in")).isEmpty());

    // This client: the guest "Tester".
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    m_room = new Tchatu();
    QTRY_VERIFY_WITH_TIMEOUT(m_room && m_room->isVisible(), 10000);
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Tester"))
                && m_server->FindByName(QStringLiteral("Tester"))->UdpLoggedIn
                && m_server->FindByName(QStringLiteral("Sam"))->UdpLoggedIn);
    const QString sam = m_server->FindByName(QStringLiteral("Sam"))->UserId;
    QTRY_VERIFY(m_room->FindUserNode(sam));
    QCOMPARE(Constant::OwnTalkLimit, 120);
    TRoomFrame &frame = m_room->Frame();

    // Talk: the microphone is free, the turn is this client's.
    frame.micbutton->click();
    QTRY_VERIFY(m_room->RecRunning());
    QTRY_COMPARE(m_room->Voice().Status().recRate.load(), 16000);
    QVERIFY(frame.micbutton->isChecked());
    QCOMPARE(frame.lblTalker->text(), QStringLiteral("Tester is Talking"));
    QVERIFY(m_room->tmrMic->isActive());
    // The first seconds of the countdown, then the remaining time goes out.
    m_room->tmrMicTimer();
    m_room->tmrMicTimer();
    QCOMPARE(frame.lblTlkTimer->text().left(6), QStringLiteral("00:01:"));
    const int remaining = Constant::OwnTalkRemaining;
    QVERIFY2(remaining > 100 && remaining <= 118, qPrintable(QString::number(remaining)));
    m_room->updateTlkTimerTimer();

    // The other client shows the talker and the countdown from that time.
    TPeerReport peer;
    QTRY_VERIFY((peer = PeerReport()).talker == u"Tester is Talking");
    QTRY_VERIFY((peer = PeerReport()).timer != u"-" || (m_peer.write("tick\n"), false));
    static const QRegularExpression clock(QStringLiteral("^00:01:\\d\\d$"));
    QVERIFY2(clock.match(peer.timer).hasMatch(), qPrintable(peer.timer));
    QVERIFY2(peer.timer < SecondsToClock(remaining), qPrintable(peer.timer));
    QVERIFY(!peer.capture);
    // ... and hears the tone.
    QCOMPARE(BurstsHeard(2), 2);
    QVERIFY(PeerReport().played > 0);
    Shots(QStringLiteral("1-tester-talks"));

    // The other client asks: its hand is queued, its button down.
    m_peer.write("talk\n");
    QTRY_VERIFY(PeerReport().down);
    QVERIFY(!PeerReport().capture);
    QTRY_VERIFY(m_room->FindUserNode(sam)->Fuserhand < 503);

    // This client gives the microphone back: the turn passes.
    frame.micbutton->click();
    QVERIFY(!frame.micbutton->isChecked());
    QTRY_VERIFY(!m_room->RecRunning());
    QTRY_COMPARE(frame.lblTalker->text(), QStringLiteral("Sam is Talking"));
    QTRY_VERIFY((peer = PeerReport()).capture);
    QCOMPARE(peer.talker, QStringLiteral("Sam is Talking"));
    QVERIFY(peer.down);
    QCOMPARE(peer.rate, 16000);
    const qint64 playedBefore = m_room->Voice().Status().datagramsPlayedMain;
    QCOMPARE(BurstsHeard(2), 2);
    QVERIFY(m_room->Voice().Status().datagramsPlayedMain > playedBefore);
    Shots(QStringLiteral("2-sam-talks"));
}

QTEST_MAIN(tst_MicQueueDemo)
#include "tst_micqueuedemo.moc"
