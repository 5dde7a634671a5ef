// Voice between two room windows through the stand-in room server, with a
// private PulseAudio daemon: each window's voice thread is its session's
// UDP channel, the room's default quality sets the rates, and a tone played
// into the talker's microphone comes out of the listener's speaker. Also
// the window's mute button and "MuteAud".
#include "PrivatePulse.h"
#include "RoomServer.h"
#include "ToneProbe.h"

#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/session/RoomSession.h"
#include "room/window/Tchatu.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/voice/Voice.h"
#include "room/window/voicectl/VoiceControls.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QTest>
#include <QUuid>

namespace {
constexpr int ProbeRate = 16000;
constexpr int ToneHz = 700;
} // namespace

class tst_RoomVoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void toneFromOneRoomWindowToAnother_data();
    void toneFromOneRoomWindowToAnother();
    void muteButtonTellsTheServer();
    void muteAudReachesTheUsersList();

private:
    // Opens a room window for name and waits until the server has its UDP login.
    QPointer<Tchatu> Enter(const QString &name);
    void StartServer(const QString &quality);

    TPrivatePulse m_pulse;
    std::unique_ptr<TRoomServer> m_server;
    QList<QPointer<Tchatu>> m_rooms;
};

void tst_RoomVoice::initTestCase()
{
    QString error;
    QVERIFY2(m_pulse.Start(&error), qPrintable(error));
    QVERIFY2(m_pulse.KeepProbeAwake(&error), qPrintable(error));
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_RoomVoice::cleanup()
{
    for (const QPointer<Tchatu> &room : m_rooms)
        delete room;
    m_rooms.clear();
    m_server.reset();
    ResetRoomSession();
}

void tst_RoomVoice::StartServer(const QString &quality)
{
    ResetRoomSession();
    FillLaunchState();
    TDemoRoom room = TDemoRoom::Default();
    room.Settings[8] = quality; // the room's default quality
    m_server = std::make_unique<TRoomServer>(room);
    QVERIFY(m_server->Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

QPointer<Tchatu> tst_RoomVoice::Enter(const QString &name)
{
    // One process, one session state: the windows enter one after the other,
    // and the next one's session must not take the connection for its own.
    Constant::MyName = name;
    Constant::TcpConnected = 0;
    QPointer<Tchatu> room = new Tchatu();
    m_rooms.append(room);
    const bool in = QTest::qWaitFor(
        [&] {
            const TRoomClient *client = m_server->FindByName(name);
            return room && room->isVisible() && client && client->Joined && client->UdpLoggedIn;
        },
        10000);
    return in ? room : nullptr;
}

void tst_RoomVoice::toneFromOneRoomWindowToAnother_data()
{
    QTest::addColumn<QString>("quality");
    QTest::addColumn<int>("rate");
    QTest::newRow("H") << "H" << 32000;
    QTest::newRow("L") << "L" << 8000;
}

void tst_RoomVoice::toneFromOneRoomWindowToAnother()
{
    QFETCH(QString, quality);
    QFETCH(int, rate);
    StartServer(quality);
    const QPointer<Tchatu> talker = Enter(QStringLiteral("Talker"));
    QVERIFY(talker);
    const QPointer<Tchatu> listener = Enter(QStringLiteral("Listener"));
    QVERIFY(listener);
    // The UDP logins came from the voice threads' sockets.
    QCOMPARE(m_server->FindByName(QStringLiteral("Talker"))->UdpPort, talker->Voice().LocalPort());
    QCOMPARE(m_server->FindByName(QStringLiteral("Listener"))->UdpPort, listener->Voice().LocalPort());
    // "GSETTINGS" gave both windows the room's quality.
    QCOMPARE(Constant::VoiceQuality, quality);
    QTRY_COMPARE(talker->Voice().Status().recRate.load(), rate);
    QTRY_COMPARE(listener->Voice().Status().plyRate.load(), rate);

    // The microphone queue would switch capture on at "Tlk".
    talker->Stoprec(true);
    QVERIFY(talker->RecRunning());
    TProbeRecorder recorder(m_pulse, ProbeRate);
    QVERIFY(recorder.Start());
    QTest::qWait(150);
    QVERIFY(PlayIntoMouth(m_pulse, MakeToneBursts(ProbeRate, ToneHz, 3, 200, 300, 200), ProbeRate));
    QTest::qWait(300);
    const QByteArray stereo = recorder.Take();
    talker->Stoprec(false);

    const TToneOnsets onsets = FindToneOnsets(stereo, ProbeRate);
    QCOMPARE(onsets.mouthMs.size(), 3);
    const QList<double> delays = MouthToEarDelays(onsets);
    QCOMPARE(delays.size(), 3);
    const TTonePitch pitch = TonePitch(stereo, ProbeRate, onsets);
    qInfo("%s: mouth %.0f Hz, ear %.0f Hz, mouth-to-ear %.0f ms through the room server", qPrintable(quality),
          pitch.mouthHz, pitch.earHz, Median(delays));
    QVERIFY2(qAbs(pitch.mouthHz - ToneHz) < ToneHz * 0.05, qPrintable(QString::number(pitch.mouthHz)));
    QVERIFY2(qAbs(pitch.earHz - pitch.mouthHz) < pitch.mouthHz * 0.03, qPrintable(QString::number(pitch.earHz)));
    QVERIFY(m_server->DatagramsRelayed() > 0);
    QVERIFY(listener->Voice().Status().datagramsPlayedMain > 0);
    // The talker hears no echo of itself.
    QCOMPARE(talker->Voice().Status().datagramsFromPeer.load(), qint64(0));
    // Closing the connection switches the devices off.
    listener->CloseConnection();
    QTRY_VERIFY(!listener->Voice().IsPlyActive());
    QVERIFY(!listener->Voice().IsActive());
}

void tst_RoomVoice::muteButtonTellsTheServer()
{
    StartServer(QStringLiteral("M"));
    const QPointer<Tchatu> room = Enter(QStringLiteral("Tester"));
    QVERIFY(room);
    QStringList words;
    connect(m_server.get(), &TRoomServer::clientLine, this, [&](const QString &word) { words.append(word); });
    room->Frame().mutbtn->click();
    QVERIFY(room->Frame().mutbtn->isChecked());
    QCOMPARE(Constant::SoundOn.load(), quint8(0));
    QTRY_VERIFY(words.contains(QStringLiteral("MUTEMYAUD")));
    room->Frame().mutbtn->click();
    QVERIFY(!room->Frame().mutbtn->isChecked());
    QCOMPARE(Constant::SoundOn.load(), quint8(1));
    QTRY_COMPARE(words.count(QStringLiteral("MUTEMYAUD")), 2);
}

void tst_RoomVoice::muteAudReachesTheUsersList()
{
    StartServer(QStringLiteral("M"));
    const QPointer<Tchatu> room = Enter(QStringLiteral("Tester"));
    QVERIFY(room);
    QStringList stored;
    room->VoiceControls().SetUserMuteAudioHandler(
        [&](const QString &id, const QString &flag) { stored << id << flag; });
    room->ProcessServerLine(QStringLiteral("MuteAud|1002|YES|"));
    room->ProcessServerLine(QStringLiteral("MuteAud|"));
    QCOMPARE(stored, (QStringList{"1002", "YES", "", ""}));
}

QTEST_MAIN(tst_RoomVoice)
#include "tst_roomvoice.moc"
