// A private call between two room windows through the stand-in room server,
// with a private PulseAudio daemon: the caller here, the callee in a process
// of its own (call_peer, as the session state is one per process). The
// call's voice runs at 8000 Hz both ways and between the partners only; the
// room's talker changes neither player during the call and has the main
// player back after it; hanging up ends it on both sides.
#include "PrivatePulse.h"
#include "RoomServer.h"

#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/calls/CallForm.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UsersList.h"
#include "room/window/voice/Voice.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>

namespace {

// A third user of the room who takes the room's microphone at quality "H",
// over a plain connection.
class TRoomTalker
{
public:
    explicit TRoomTalker(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] { received += tcp.readAll(); });
    }
    bool Enter()
    {
        const QStringList fields = {"Login",   "Talker", "",    "",    "Gue", "demo", "dev",
                                    "machine", "4",      "100", "DES", "1",   "NO",   "UnMute"};
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        Send(QStringLiteral("1GULIST|"));
        if (!QTest::qWaitFor([this] { return received.contains("GULISTReady|"); }, 5000))
            return false;
        Send(QStringLiteral("1Join|"));
        Send(QStringLiteral("1updQ|H|"));
        return true;
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    QTcpSocket tcp;
    QByteArray received;
};

struct TRelay {
    QString from, to;
    int bytes = 0;
};

} // namespace

class tst_CallsRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void callPlacedAnsweredAndEnded_data();
    void callPlacedAnsweredAndEnded();

private:
    // The peer's next line that starts with word.
    QString PeerSays(const QString &word);
    // The sizes relayed from one user to another since the last call.
    QList<int> Relayed(const QString &from, const QString &to);

    TPrivatePulse m_pulse;
    std::unique_ptr<TRoomServer> m_server;
    QPointer<Tchatu> m_room;
    QProcess m_peer;
    QStringList m_peerLines;
    QList<TRelay> m_relays;
    QStringList m_callWords; // the call words the server received
};

void tst_CallsRoom::initTestCase()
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

void tst_CallsRoom::cleanup()
{
    delete CallFrm.data();
    delete m_room.data();
    if (m_peer.state() != QProcess::NotRunning) {
        m_peer.closeWriteChannel();
        if (!m_peer.waitForFinished(5000))
            m_peer.kill();
    }
    m_peerLines.clear();
    m_relays.clear();
    m_callWords.clear();
    m_server.reset();
    ResetRoomSession();
    Constant::InPrivateCall = QStringLiteral("NO");
}

QString tst_CallsRoom::PeerSays(const QString &word)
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

QList<int> tst_CallsRoom::Relayed(const QString &from, const QString &to)
{
    QList<int> sizes;
    for (const TRelay &relay : std::exchange(m_relays, {}))
        if (relay.from == from && relay.to == to)
            sizes.append(relay.bytes);
    return sizes;
}

void tst_CallsRoom::callPlacedAnsweredAndEnded_data()
{
    QTest::addColumn<bool>("callerHangsUp");
    QTest::newRow("the caller hangs up") << true;
    QTest::newRow("the callee hangs up") << false;
}

void tst_CallsRoom::callPlacedAnsweredAndEnded()
{
    QFETCH(bool, callerHangsUp);
    ResetRoomSession();
    FillLaunchState();
    Constant::InPrivateCall = QStringLiteral("NO");
    m_server = std::make_unique<TRoomServer>(TDemoRoom::Default());
    QVERIFY(m_server->Listen(0));
    connect(m_server.get(), &TRoomServer::clientLine, this, [this](const QString &word) {
        if (word.contains(u"Call"))
            m_callWords.append(word);
    });
    connect(m_server.get(), &TRoomServer::voiceRelayed, this,
            [this](const QString &from, const QString &to, int bytes) {
                m_relays.append({from, to, bytes});
            });

    // The callee, a guest, in its own process.
    m_peer.start(QStringLiteral(VARNESK_CALL_PEER), {QString::number(m_server->Port()), QStringLiteral("Sam")});
    QVERIFY(m_peer.waitForStarted());
    QVERIFY(!PeerSays(QStringLiteral("in")).isEmpty());

    // The caller: a member whose account grants "PRVROOM".
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::MyName = QStringLiteral("Lina");
    Constant::LoginType = QStringLiteral("Mem");
    Constant::MemberPassword = QStringLiteral("super1");
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    m_room = new Tchatu();
    QTRY_VERIFY_WITH_TIMEOUT(m_room && m_room->isVisible(), 10000);
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Lina"))
                && m_server->FindByName(QStringLiteral("Lina"))->UdpLoggedIn
                && m_server->FindByName(QStringLiteral("Sam"))->UdpLoggedIn);
    const QString lina = m_server->FindByName(QStringLiteral("Lina"))->UserId;
    const QString sam = m_server->FindByName(QStringLiteral("Sam"))->UserId;
    QTRY_VERIFY(m_room->FindUserNode(sam));

    // The room's talker, at "H".
    TRoomTalker talker(m_server->Port());
    QVERIFY(talker.Enter());
    talker.Send(QStringLiteral("1Tlk|"));
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Talker"))
                && m_server->FindByName(QStringLiteral("Talker"))->Talking);
    QTRY_COMPARE(m_room->Voice().Status().plyRate.load(), 32000);
    QCOMPARE(m_room->Voice().Status().uplyRate.load(), 16000);

    // In the room the own microphone runs at the room's rate ("M").
    m_room->Stoprec(true);
    QTRY_VERIFY(!m_relays.isEmpty());
    m_relays.clear();
    QTest::qWait(300);
    const QList<int> inRoom = Relayed(lina, sam);
    QVERIFY(!inRoom.isEmpty());
    QCOMPARE(QSet<int>(inRoom.begin(), inRoom.end()), QSet<int>{326});

    m_room->Users().SetFocusedUser(m_room->FindUserNode(sam));
    m_room->Menus().Item(QStringLiteral("P3"))->trigger();
    QTRY_VERIFY(CallFrm && CallFrm->isVisible());
    QCOMPARE(PeerSays(QStringLiteral("ringing")), QStringLiteral("ringing Call From Lina"));
    QCOMPARE(PeerSays(QStringLiteral("connected")), QStringLiteral("connected 8000 8000 8000"));
    QTRY_COMPARE(Constant::InPrivateCall, QStringLiteral("YES"));
    QCOMPARE(CallFrm->lblMsg->text(), QStringLiteral(" You are Talking With Sam"));
    QTRY_COMPARE(m_room->Voice().Status().recRate.load(), 8000);
    QTRY_COMPARE(m_room->Voice().Status().plyRate.load(), 8000);
    QTRY_COMPARE(m_room->Voice().Status().uplyRate.load(), 8000);
    QVERIFY(m_room->RecRunning());
    // The room's microphone changes hands during the call: neither player
    // follows.
    talker.Send(QStringLiteral("1Stp|"));
    talker.Send(QStringLiteral("1Tlk|"));
    QTRY_VERIFY(talker.received.count("Tlk|") >= 2);
    QTest::qWait(100);
    QCOMPARE(m_room->Voice().Status().plyRate.load(), 8000);
    QCOMPARE(m_room->Voice().Status().uplyRate.load(), 8000);

    // Both ways at 8000 Hz: 20 ms of A-law is 160 bytes after the tag.
    m_relays.clear();
    QTest::qWait(600);
    const QList<TRelay> relays = std::exchange(m_relays, {});
    QSet<int> toSam, toLina;
    for (const TRelay &relay : relays) {
        QVERIFY2((relay.from == lina && relay.to == sam) || (relay.from == sam && relay.to == lina),
                 qPrintable(relay.from + u'>' + relay.to));
        (relay.to == sam ? toSam : toLina).insert(relay.bytes);
    }
    QCOMPARE(toSam, QSet<int>{166});
    QCOMPARE(toLina, QSet<int>{166});
    QTRY_VERIFY(m_room->Voice().Status().datagramsPlayedMain.load() > 0);

    if (callerHangsUp)
        CallFrm->CloseBtn->click();
    else
        m_peer.write("close\n");
    QVERIFY(!PeerSays(QStringLiteral("ended")).isEmpty());
    QTRY_VERIFY(!CallFrm);
    QTRY_COMPARE(Constant::InPrivateCall, QStringLiteral("NO"));
    QVERIFY(!m_room->RecRunning());
    // The talker's rate is back (nobody holds the second microphone, so its
    // player keeps the call's rate); capture keeps the call's rate too.
    QTRY_COMPARE(m_room->Voice().Status().plyRate.load(), 32000);
    QCOMPARE(m_room->Voice().Status().recRate.load(), 8000);
    const TRoomClient *caller = m_server->FindByName(QStringLiteral("Lina"));
    QVERIFY(caller->CallPartner.isEmpty() && !caller->CallConnected);
    QVERIFY(m_server->FindByName(QStringLiteral("Sam"))->CallPartner.isEmpty());
    // One stop from each side: the one who hung up, and the other's dialog
    // closed by the server's "StpCall".
    QTRY_COMPARE(m_callWords, (QStringList{"DoCall", "AnswerCall", "StpCall", "StpCall"}));
    // Capture stopped with the call: nothing more from either side.
    QTest::qWait(200);
    m_relays.clear();
    QTest::qWait(300);
    QCOMPARE(m_relays.size(), 0);
}

QTEST_MAIN(tst_CallsRoom)
#include "tst_callsroom.moc"
