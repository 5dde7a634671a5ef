// The session against a scripted room server over real sockets on
// 127.0.0.1: the login sequence, the UDP login and keep-alive, closing,
// refusals and the reconnect cycle. Timers are checked for their interval
// and their handlers called; no test waits for a real interval.
#include "SessionTestSupport.h"

#include "ScriptedRoomPeer.h"
#include "room/session/UdpTransport.h"

#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

namespace {

const QString GenData = QStringLiteral("ChatGenData|m@x||Owner|100|20|10||5||2099-12-31|200|");
const QString Guest = QStringLiteral("GLogged|Guest||||NO|NO|NO|1005|NO|");
const QString Style = QStringLiteral("GSTYLE|2B4C7E|E8EEF6||567EBB|FFFFFF|Demo|Hi|Modern|R|FFFFFF||");
const QString Settings = QStringLiteral("GSETTINGS|S1|All|All|All|All|All|NO|NO|M|YES|0,0,0,0,0|None|");
QString UserLine(const QString &name, const QString &id)
{
    QStringList f = {
        QStringLiteral("GULIST"), name, QStringLiteral("Guest"), id, QStringLiteral("3"), QStringLiteral("503"),
        QStringLiteral("000000")};
    while (f.size() < 27)
        f.append(QStringLiteral("NO"));
    return f.join(u'|') + u'|';
}

} // namespace

class tst_SessionLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loginSequence_data();
    void loginSequence();
    void keepAlive();
    void linesDroppedWhileClosed();
    void reconnectAfterClose();
    void connectRefused();
    void connectAttemptsDoNotPileUp();
    void refusalsOverTheWire_data();
    void refusalsOverTheWire();
    void lineBeforeTheCloseComesFirst();
    void gateKeepsAlive();
    void updatedPasswordOnReconnect();
    void udpSourceChecked();

private:
    // Script the peer through "GULISTReady" and run the session into the room.
    void ScriptLogin(TScriptedRoomPeer &peer);
    // Made anew by init and deleted by cleanup. They are members and not locals because a failing
    // QCOMPARE returns from the test at once, while cleanup still runs.
    TUdpChannel *m_udp = nullptr;
    TRoomSession *m_session = nullptr;
    TSessionRecorder *m_recorder = nullptr;
};

// When this fails, Qt Test runs none of the tests, so a missing deployment shows up once and not
// as a failure of each.
void tst_SessionLogin::initTestCase() { QVERIFY(LoadTestDeployment()); }

void tst_SessionLogin::init()
{
    // The reset comes before the session is built, so that no values left by the previous test are
    // there when it starts. The order below follows the dependencies: the session takes the
    // channel, the recorder takes the session.
    ResetSessionState();
    m_udp = new TUdpChannel(this);
    m_session = new TRoomSession(m_udp, this);
    m_recorder = new TSessionRecorder(*m_session, true);
}

void tst_SessionLogin::cleanup()
{
    // Reverse order of creation: the recorder was built on the session and the session on the
    // channel. Channel and session are also children of the test object and would otherwise live
    // on, with their timers, into the following tests.
    delete m_recorder;
    delete m_session;
    delete m_udp;
    m_recorder = nullptr;
    m_session = nullptr;
    m_udp = nullptr;
}

// Only queues steps; they run once the session connects. Their order is the contract: each
// ExpectLine holds back the next answer until the client has asked for it, so a client that asks
// early, late or twice does not match the script.
void tst_SessionLogin::ScriptLogin(TScriptedRoomPeer &peer)
{
    // A keep-alive line may fall between any two steps, so it must not count as an unexpected
    // line.
    peer.Ignore(QStringLiteral("1isalive|"));
    peer.ExpectLogin();
    peer.Send({GenData, Guest});
    peer.ExpectLine(QStringLiteral("1GSTYLE|"));
    peer.Send(Style);
    peer.ExpectLine(QStringLiteral("1GSETTINGS|"));
    peer.Send(Settings);
    peer.ExpectLine(QStringLiteral("1GULIST|"));
    // The two rows and the end marker go out together. Only the marker makes the client join and
    // send its UDP login, which the next two steps wait for.
    peer.Send({UserLine(QStringLiteral("Sami"), QStringLiteral("1002")),
               UserLine(QStringLiteral("Tester"), QStringLiteral("1005")), QStringLiteral("GULISTReady|")});
    peer.ExpectLine(QStringLiteral("1Join|"));
    peer.ExpectDatagram("2");
}

void tst_SessionLogin::loginSequence_data()
{
    QTest::addColumn<quint8>("soundOn");
    QTest::addColumn<QString>("soundWord");
    // The flag decides field 13 of the login line: 1 gives "UnMute", 0 gives "Mute".
    QTest::newRow("sound on") << quint8(1) << "UnMute";
    QTest::newRow("sound off") << quint8(0) << "Mute";
}

void tst_SessionLogin::loginSequence()
{
    QFETCH(quint8, soundOn);
    QFETCH(QString, soundWord);
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    Constant::SoundOn = soundOn;
    Constant::BlockPrivate = QStringLiteral("YES");
    Constant::MemberPassword = QStringLiteral("room pass");
    Constant::RegPassword = QStringLiteral("reg pass");
    ScriptLogin(peer);
    // A second "GULISTReady" joins again but sends no second UDP login.
    peer.Send(QStringLiteral("GULISTReady|"));
    peer.ExpectLine(QStringLiteral("1Join|"));

    m_session->ConnectRoom(Constant::ServerHost, QString::number(Constant::ServerPort));
    QTRY_VERIFY2(peer.Done() || peer.Failed(), qPrintable(peer.Progress()));
    QVERIFY2(!peer.Failed(), qPrintable(peer.Progress()));
    QCOMPARE(Constant::ClientVersion, QStringLiteral("100"));

    // The protected login line: "Login" and 14 fields (the last split part is
    // the line end after the final "|").
    const QStringList login = peer.LoginFields();
    QCOMPARE(login.size(), 15);
    QCOMPARE(login[0], QStringLiteral("Login"));
    QCOMPARE(login[1], QStringLiteral("Tester"));
    QCOMPARE(login[2], QStringLiteral("room pass"));
    QCOMPARE(login[3], QStringLiteral("reg pass"));
    QCOMPARE(login[4], QStringLiteral("Gue"));
    QCOMPARE(login[5], QStringLiteral("demo"));
    QVERIFY(!login[6].isEmpty()); // device identifier (protected text)
    QVERIFY(DecryptProtectedText(login[6]).startsWith(QStringLiteral("-1FD-")));
    QCOMPARE(login[7], Constant::MachineId);
    QCOMPARE(login[8], QStringLiteral("7"));
    QCOMPARE(login[9], QStringLiteral("100"));
    QCOMPARE(login[10], QStringLiteral("DES"));
    bool numeric = false;
    login[11].toULongLong(&numeric);
    QVERIFY(numeric);
    QCOMPARE(login[12], QStringLiteral("YES"));
    QCOMPARE(login[13], soundWord);
    QCOMPARE(login[14], QString());
    QVERIFY(peer.Lines().first().startsWith(u'2'));
    QVERIFY(!peer.Lines().first().contains(QStringLiteral("Tester")));

    // The UDP login: once, from the channel, deciphered to its fields.
    QCOMPARE(peer.UdpLogins().size(), 1);
    const QStringList udp = peer.UdpLogins().first();
    QCOMPARE(udp, (QStringList{"AULogin", "1005", "demo", "100", "Tester", "room pass", ""}));
    QCOMPARE(peer.ClientUdpPort(), m_udp->LocalPort());

    // What the client did, in order.
    QCOMPARE(Constant::MyUserId, QStringLiteral("1005"));
    QCOMPARE(Constant::RoomOwner, QStringLiteral("Owner"));
    QCOMPARE(Constant::VoiceQuality, QStringLiteral("M"));
    const QList<SessionEvent> expected = {
        SessionEvent::CloseCameraWindows, SessionEvent::PreparingConnect, SessionEvent::ReconnectUiOff,
        SessionEvent::Connected,          SessionEvent::LoggedIn,         SessionEvent::UserListReady,
        SessionEvent::JoiningRoom,        SessionEvent::OwnJoin,          SessionEvent::UserListReady,
        SessionEvent::JoiningRoom,        SessionEvent::OwnJoin};
    QCOMPARE(m_recorder->events, expected);
    QCOMPARE(m_recorder->RoutedWords(),
             (QList<ServerWord>{ServerWord::ChatGenData, ServerWord::GSTYLE, ServerWord::GSETTINGS, ServerWord::GULIST,
                                ServerWord::GULIST}));
    // A connect while connected only closes the camera windows.
    m_recorder->Clear();
    m_session->ConnectRoom(Constant::ServerHost, QString::number(Constant::ServerPort));
    QCOMPARE(m_recorder->events, QList<SessionEvent>{SessionEvent::CloseCameraWindows});
    QTest::qWait(50);
    QCOMPARE(peer.Connections(), 1);
}

void tst_SessionLogin::keepAlive()
{
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    QCOMPARE(m_session->KeepAlive()->interval(), 5000);
    QVERIFY(!m_session->KeepAlive()->isActive());
    peer.ExpectLogin();
    // Runs inside the script, after the login line has arrived and before any answer goes out.
    // Being connected is thus not enough to start the timer; after "GLogged" it must be active.
    peer.Run([this] { QVERIFY(!m_session->KeepAlive()->isActive()); });
    peer.Send({GenData, Guest});
    peer.ExpectLine(QStringLiteral("1GSTYLE|"));
    m_session->ConnectRoom(Constant::ServerHost, QString::number(peer.Port()));
    QTRY_VERIFY2(peer.Done() || peer.Failed(), qPrintable(peer.Progress()));
    QVERIFY(m_session->KeepAlive()->isActive());

    // Before the UDP login: the TCP line only.
    m_session->KeepAliveTimer();
    // last() needs a list that is not empty, which the login line and "1GSTYLE|" already ensure.
    QTRY_COMPARE(peer.Lines().last(), QStringLiteral("1isalive|"));
    QTest::qWait(50);
    // A datagram sent by mistake has had 50 ms to arrive, so an empty list means something here.
    QVERIFY(peer.Datagrams().isEmpty());

    // After "GULISTReady": "1PING|" too.
    m_session->ProcessServerLine(QStringLiteral("GULISTReady|"));
    // The script has ended, so the line is handed to the session directly and not through the
    // socket. The UDP login must be in before the next tick, or the ping could not be told from it
    // by its place in the list.
    QTRY_COMPARE(peer.UdpLogins().size(), 1);
    m_session->KeepAliveTimer();
    // Two datagrams: the UDP login and the ping.
    QTRY_COMPARE(peer.Datagrams().size(), 2);
    QCOMPARE(peer.Datagrams().last(), QByteArray("1PING|"));
    // One line for each of the two direct calls. The timer's own interval of 5 s is far longer
    // than the waits that normally occur here.
    QCOMPARE(peer.Lines().count(QStringLiteral("1isalive|")), 2);
}

void tst_SessionLogin::linesDroppedWhileClosed()
{
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    // Sent before there is a connection. The line must be dropped and not kept for later: it may
    // not turn up after the login.
    m_session->SendDataLine(QStringLiteral("1early|"));
    peer.ExpectLogin();
    m_session->ConnectRoom(Constant::ServerHost, QString::number(peer.Port()));
    QTRY_VERIFY(peer.Done());
    m_session->SendDataLine(QStringLiteral("1msg|one|000000|"));
    // Closing right after a send must still deliver that line, so the close may not throw away
    // what waits to be written.
    m_session->CloseConnection();
    QCOMPARE(Constant::TcpConnected, quint8(0));
    m_session->SendDataLine(QStringLiteral("1late|"));
    m_session->KeepAliveTimer();
    // Two lines: the login and "1msg|one|000000|". The early line, the late one and the keep-alive
    // after the close are all missing.
    QTRY_COMPARE(peer.Lines().size(), 2);
    QTest::qWait(50);
    QCOMPARE(peer.Lines().last(), QStringLiteral("1msg|one|000000|"));
    // Our own close is no lost session: no reconnect armed.
    QVERIFY(!m_session->tmrReconnect()->isActive());
    QCOMPARE(m_recorder->Count(SessionEvent::SessionClosed), 0);
}

void tst_SessionLogin::reconnectAfterClose()
{
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    ScriptLogin(peer);
    // The peer hangs up after a complete login. The steps that follow belong to the second
    // connection, whose script ends at "1GSTYLE|".
    peer.Close();
    peer.ExpectConnection();
    peer.ExpectLogin();
    peer.Send({GenData, Guest});
    peer.ExpectLine(QStringLiteral("1GSTYLE|"));
    m_session->ConnectRoom(Constant::ServerHost, QString::number(peer.Port()));
    // This event marks the end of the closed path, so the values below can be read without further
    // waiting.
    QTRY_COMPARE(m_recorder->Count(SessionEvent::ReconnectUiOn), 1);
    // Closed: private tabs close, the 35 s cycle is armed.
    QCOMPARE(Constant::TcpConnected, quint8(0));
    QCOMPARE(m_recorder->Count(SessionEvent::SessionClosed), 1);
    QCOMPARE(m_session->tmrReconnect()->interval(), 35000);
    QVERIFY(m_session->tmrReconnect()->isActive());
    // The attempt's time-out must be the shorter one, so that an attempt ends by itself before the
    // next tick would replace it.
    QVERIFY(m_session->ConnectTimer()->interval() < m_session->tmrReconnect()->interval());
    // The tick: one attempt, which logs in again.
    m_session->tmrReconnectTimer();
    QCOMPARE(m_recorder->Count(SessionEvent::ReconnectAttempt), 1);
    QTRY_VERIFY2(peer.Done() || peer.Failed(), qPrintable(peer.Progress()));
    QVERIFY2(!peer.Failed(), qPrintable(peer.Progress()));
    // One connection and one login before the close, and one of each after the tick.
    QCOMPARE(peer.Connections(), 2);
    QCOMPARE(peer.Logins().size(), 2);
    QVERIFY(!m_session->tmrReconnect()->isActive());
    QCOMPARE(m_recorder->events.last(), SessionEvent::LoggedIn);
    // A tick once connected switches the reconnect bar off, and connects nothing.
    m_session->tmrReconnectTimer();
    QCOMPARE(m_recorder->events.last(), SessionEvent::ReconnectUiOff);
    QCOMPARE(m_recorder->Count(SessionEvent::ReconnectAttempt), 1);
}

void tst_SessionLogin::connectRefused()
{
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    peer.Refuse();
    // Qt reports a refused connect as an error, never as a close: it still
    // takes the closed path, and every tick tries again.
    m_session->ConnectRoom(Constant::ServerHost, QString::number(peer.Port()));
    QTRY_COMPARE(m_recorder->Count(SessionEvent::ReconnectUiOn), 1);
    // One refused attempt counts as one closed session, although it never got as far as a
    // connection.
    QCOMPARE(m_recorder->Count(SessionEvent::SessionClosed), 1);
    m_session->tmrReconnectTimer();
    // The second refusal takes the same path again and leaves the cycle armed, so the client keeps
    // trying.
    QTRY_COMPARE(m_recorder->Count(SessionEvent::SessionClosed), 2);
    QVERIFY(m_session->tmrReconnect()->isActive());
    // The peer listens again before the third attempt, and a completed login must then stop the
    // cycle.
    peer.Accept();
    peer.ExpectLogin();
    m_session->tmrReconnectTimer();
    QTRY_VERIFY2(peer.Done() || peer.Failed(), qPrintable(peer.Progress()));
    QVERIFY(!m_session->tmrReconnect()->isActive());
    QCOMPARE(Constant::TcpConnected, quint8(1));
}

void tst_SessionLogin::connectAttemptsDoNotPileUp()
{
    // An address that never answers (or is unreachable at once): either the
    // attempt's own time-out or the error ends it, on the closed path.
    ResetSessionState(9);
    // Shortened so that the attempt's end falls well within the time QTRY_COMPARE waits.
    m_session->ConnectTimer()->setInterval(100);
    // The address belongs to a range reserved for documentation, so no real host should answer.
    m_session->ConnectRoom(QStringLiteral("192.0.2.1"), QStringLiteral("9"));
    // A tick while the attempt is under way gives it up for a new one.
    m_session->tmrReconnectTimer();
    QCOMPARE(m_recorder->Count(SessionEvent::ReconnectAttempt), 1);
    // Two attempts were started but only one close is counted: the one given up by the tick must
    // end silently.
    QTRY_COMPARE(m_recorder->Count(SessionEvent::SessionClosed), 1);
    // Three times the time-out, so a late end of the abandoned attempt would show up as a second
    // close.
    QTest::qWait(300);
    QCOMPARE(m_recorder->Count(SessionEvent::SessionClosed), 1);
    QVERIFY(m_session->tmrReconnect()->isActive());
    QCOMPARE(Constant::TcpConnected, quint8(0));
}

void tst_SessionLogin::refusalsOverTheWire_data()
{
    QTest::addColumn<QString>("word");
    // Whether the cycle is armed once the server has closed. All six words give a fatal error, but
    // only UBanned and RLockDis leave the client trying again.
    QTest::addColumn<bool>("reconnects");
    QTest::newRow("InvalidVEr") << "InvalidVEr" << false;
    QTest::newRow("InvalidCharName") << "InvalidCharName" << false;
    QTest::newRow("GaBanned") << "GaBanned" << false;
    QTest::newRow("UBanned") << "UBanned" << true;
    QTest::newRow("RLockDis") << "RLockDis" << true;
    QTest::newRow("GReject") << "GReject" << false;
}

void tst_SessionLogin::refusalsOverTheWire()
{
    QFETCH(QString, word);
    QFETCH(bool, reconnects);
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    peer.ExpectLogin();
    // The refusal takes the place of "GLogged", for example "UBanned|Closed for today|".
    peer.Send({GenData, word + QStringLiteral("|Closed for today|")});
    m_session->ConnectRoom(Constant::ServerHost, QString::number(peer.Port()));
    // The peer closes only after the refusal has been handled, since the session must already know
    // the reason when the close arrives.
    QTRY_COMPARE(m_recorder->errors.size(), 1);
    QVERIFY(m_recorder->errors[0].fatal);
    // The server closes a moment later.
    peer.Close();
    QTRY_COMPARE(Constant::TcpConnected, quint8(0));
    // Leaves time for a wrongly armed cycle to show before its absence is checked.
    QTest::qWait(50);
    QCOMPARE(m_session->tmrReconnect()->isActive(), reconnects);
    QCOMPARE(m_recorder->Count(SessionEvent::ReconnectUiOn), reconnects ? 1 : 0);
    if (!reconnects) {
        // A tick after a final refusal tries nothing.
        m_session->tmrReconnectTimer();
        QCOMPARE(m_recorder->Count(SessionEvent::ReconnectAttempt), 0);
    }
}

void tst_SessionLogin::lineBeforeTheCloseComesFirst()
{
    // A final refusal and the server's close at once: the refusal is read
    // first, so no reconnect starts.
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    peer.ExpectLogin();
    peer.Send({GenData, QStringLiteral("InvalidVEr|")});
    peer.Close();
    m_session->ConnectRoom(Constant::ServerHost, QString::number(peer.Port()));
    QTRY_COMPARE(m_recorder->errors.size(), 1);
    QTRY_COMPARE(Constant::TcpConnected, quint8(0));
    QTest::qWait(50);
    QCOMPARE(Constant::StopReconnect, quint8(1));
    QCOMPARE(m_recorder->Count(SessionEvent::ReconnectUiOn), 0);
    QVERIFY(!m_session->tmrReconnect()->isActive());
}

void tst_SessionLogin::gateKeepsAlive()
{
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    peer.ExpectLogin();
    peer.Send({GenData, QStringLiteral("GateReq|")});
    // Unlike ScriptLogin, this script does not ignore keep-alive lines. It lets the user in only
    // after one has come, which proves that the session sends them while waiting at the gate.
    peer.ExpectLine(QStringLiteral("1isalive|"));
    // A moderator lets the user in: the normal answer follows.
    peer.Send(Guest);
    peer.ExpectLine(QStringLiteral("1GSTYLE|"));
    // The zero timer calls the handler after the signal has returned, not in the middle of
    // handling the "GateReq" line. The connection ends when cleanup deletes the session.
    QObject::connect(m_session, &TRoomSession::lifecycle, this, [this](SessionEvent e) {
        if (e == SessionEvent::GateWaiting)
            QTimer::singleShot(0, m_session, &TRoomSession::KeepAliveTimer);
    });
    m_session->ConnectRoom(Constant::ServerHost, QString::number(peer.Port()));
    QTRY_VERIFY2(peer.Done() || peer.Failed(), qPrintable(peer.Progress()));
    QVERIFY2(!peer.Failed(), qPrintable(peer.Progress()));
    QCOMPARE(m_recorder->Count(SessionEvent::GateWaiting), 1);
    QCOMPARE(m_recorder->errors.size(), 1);
    // Waiting at the gate is reported through the same list as the refusals, but not as fatal, and
    // the session goes on to log in.
    QVERIFY(!m_recorder->errors[0].fatal);
    QVERIFY(m_session->KeepAlive()->isActive());
}

void tst_SessionLogin::updatedPasswordOnReconnect()
{
    TScriptedRoomPeer peer;
    ResetSessionState(peer.Port());
    Constant::LoginType = QStringLiteral("Mem");
    Constant::MemberPassword = QStringLiteral("old-pass");
    peer.ExpectLogin();
    // The update changes the password during the session. Only a new login can show that it was
    // kept, hence the close and the second connection.
    peer.Send({GenData, QStringLiteral("ULogged|Member||||NO|NO|NO|1005|NO|"),
               QStringLiteral("updateMyuser|Admin|BAN|||new-pass|")});
    peer.ExpectLine(QStringLiteral("1GSTYLE|"));
    peer.Close();
    peer.ExpectConnection();
    peer.ExpectLogin();
    m_session->ConnectRoom(Constant::ServerHost, QString::number(peer.Port()));
    QTRY_COMPARE(m_recorder->Count(SessionEvent::ReconnectUiOn), 1);
    m_session->tmrReconnectTimer();
    QTRY_VERIFY2(peer.Done() || peer.Failed(), qPrintable(peer.Progress()));
    QCOMPARE(peer.Logins().size(), 2);
    // Field 2 of the login line is the member password, as in loginSequence. The first login must
    // carry the old one and the second the one from the update.
    QCOMPARE(peer.Logins()[0].value(2), QStringLiteral("old-pass"));
    QCOMPARE(peer.Logins()[1].value(2), QStringLiteral("new-pass"));
    QCOMPARE(Constant::MyLevel, 2);
}

void tst_SessionLogin::udpSourceChecked()
{
    QUdpSocket server;
    // Port 0 lets the system pick a free port for each socket, so the two differ only in their
    // port.
    QVERIFY(server.bind(QHostAddress::LocalHost, 0));
    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress::LocalHost, 0));
    TUdpChannel channel;
    QList<QByteArray> received;
    connect(&channel, &TUdpChannel::datagramReceived, this, [&](const QByteArray &d) { received.append(d); });
    QVERIFY(channel.Activate(QStringLiteral("127.0.0.1"), server.localPort()));
    QVERIFY(channel.IsActive());
    // The stranger sends first and with the same beginning, so neither the order nor the content
    // can decide. Both come from the same host, which leaves the source port as the difference.
    stranger.writeDatagram("Audio1xxxx", QHostAddress::LocalHost, channel.LocalPort());
    server.writeDatagram("Audio1yyyy", QHostAddress::LocalHost, channel.LocalPort());
    QTRY_COMPARE(received.size(), 1);
    // Waited for separately, because the two datagrams need not be handled in the same turn of the
    // event loop.
    QTRY_COMPARE(channel.DroppedFromOthers(), 1);
    QCOMPARE(received.first(), QByteArray("Audio1yyyy"));
    channel.SendDatagram("1PING|");
    QTRY_VERIFY(server.hasPendingDatagrams());
    channel.Deactivate();
    QVERIFY(!channel.IsActive());
    // Names under "invalid" are reserved and do not resolve, so Activate must return false.
    QVERIFY(!channel.Activate(QStringLiteral("no.such.host.invalid"), 9));
}

QTEST_GUILESS_MAIN(tst_SessionLogin)
#include "tst_sessionlogin.moc"
