// The stand-in room server's demo room over real sockets, with plain
// clients that speak the protocol by hand: login answers, the sequence,
// join and leave announcements, text and voice relay.
#include "RoomServer.h"

#include "room/identity/ProtectedText.h"
#include "shared/DeploymentSettings.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

namespace {

// A client that keeps every line it receives, in order, and leaves the judging to the tests.
// Nothing arrives unless the event loop runs, so each check on new lines has to wait with a QTRY_
// macro or qWait().
class TRawClient
{
public:
    // Returns before the connection stands. Lines written in the meantime are buffered by the
    // socket, so a test may log in straight away.
    explicit TRawClient(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            pending += tcp.readAll();
            qsizetype end;
            // TCP keeps no line borders: one read may bring several lines or half of one. From
            // "a|\nb" the loop takes "a|" and leaves "b" in pending until its line break comes.
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
        // Port 0 lets the system choose a free port, so several clients can live side by side in
        // one test.
        udp.bind(QHostAddress::LocalHost, 0);
        this->port = port;
    }
    // Builds the 14 login fields, each closed by "|", and sends them encrypted behind a '2'; the
    // plain commands in these tests start with '1'. The fields count by position, so an unused
    // password still takes its empty place.
    void Login(const QString &name, const QString &type, const QString &roomPass = {},
               const QString &regPass = {}, const QString &account = QStringLiteral("demo"))
    {
        const QStringList fields = {QStringLiteral("Login"), name, roomPass, regPass, type, account,
                                    QStringLiteral("dev"), QStringLiteral("machine"), QStringLiteral("4"),
                                    QStringLiteral("100"), QStringLiteral("DES"), QStringLiteral("1"),
                                    QStringLiteral("NO"), QStringLiteral("UnMute")};
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    // The prefix should include the "|": "GULIST" alone would also match "GULISTReady|".
    bool Has(const QString &prefix) const
    {
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                return true;
        return false;
    }
    // Gives the first matching line, or an empty string. Splitting an empty string yields a single
    // field, so the field counts checked by the tests fail on a missing line.
    QString Find(const QString &prefix) const
    {
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                return line;
        return {};
    }
    // Runs the login sequence up to the join.
    void Enter(const QString &name)
    {
        Login(name, QStringLiteral("Gue"));
        QTRY_VERIFY(Has(QStringLiteral("GLogged|")));
        Send(QStringLiteral("1GSTYLE|"));
        Send(QStringLiteral("1GSETTINGS|"));
        Send(QStringLiteral("1GULIST|"));
        // This line closes the user list, so once it is here all GULIST lines are too, and tests
        // may look at them without waiting again.
        QTRY_VERIFY(Has(QStringLiteral("GULISTReady|")));
        Send(QStringLiteral("1Join|"));
        // The user id is field 8 of the login answer. value() gives an empty string on a shorter
        // line where an index would assert.
        userId = Find(QStringLiteral("GLogged|")).split(u'|').value(8);
        // Both values are filled in by one arg() call, so a "%" sequence inside the id could not
        // be replaced by the name.
        const QString plain = QStringLiteral("AULogin|%1|demo|100|%2||").arg(userId, name);
        // The UDP login carries the id from the TCP login and leaves from the same socket on which
        // voiceRelay() later expects the sound.
        udp.writeDatagram('2' + EncryptProtectedText(plain).toLatin1(), QHostAddress::LocalHost, port);
    }
    QTcpSocket tcp;
    QUdpSocket udp;
    QByteArray pending;
    QStringList lines;
    QString userId;
    quint16 port = 0;
};

} // namespace

class tst_RoomServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loginAnswers_data();
    void loginAnswers();
    void loginSequence();
    void joinLeaveAndText();
    void voiceRelay();

private:
    // One server for all tests of this class, owned by the test object. Its state carries over
    // from test to test, which is why clients that enter the room use different names.
    TRoomServer *m_server = nullptr;
};

void tst_RoomServer::initTestCase()
{
    DeploymentSettings settings;
    // The reader returns an error text, so an empty result means success.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
    m_server = new TRoomServer(TDemoRoom::Default(), this);
    // The system picks the port, and the clients ask for it with Port().
    QVERIFY2(m_server->Listen(0), qPrintable(m_server->ErrorText()));
}

// An empty class name marks a login that must be refused; loginAnswers() takes its other branch
// for it.
void tst_RoomServer::loginAnswers_data()
{
    QTest::addColumn<QStringList>("login"); // name, type, room password, name password, account
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("className");
    QTest::newRow("guest") << QStringList{"Visitor", "Gue", "", "", "demo"} << "GLogged" << "Guest";
    QTest::newRow("member") << QStringList{"Sami", "Mem", "member1", "", "demo"} << "ULogged" << "Member";
    QTest::newRow("admin") << QStringList{"hala", "Mem", "admin1", "", "demo"} << "ULogged" << "Admin";
    QTest::newRow("registered") << QStringList{"Nour", "Reg", "", "nour1", "demo"} << "RLogged" << "Guest";
    QTest::newRow("wrong member password") << QStringList{"Sami", "Mem", "x", "", "demo"} << "REGERR" << "";
    QTest::newRow("unknown member") << QStringList{"Nobody", "Mem", "x", "", "demo"} << "REGERR" << "";
    QTest::newRow("wrong name password") << QStringList{"Nour", "Reg", "", "x", "demo"} << "REGERR" << "";
    // A guest who takes a registered name and one who takes a member's name get different words,
    // so both rows are needed.
    QTest::newRow("guest with registered name") << QStringList{"Nour", "Gue", "", "", "demo"} << "REGF" << "";
    QTest::newRow("guest with member name") << QStringList{"Sami", "Gue", "", "", "demo"} << "NAMEEXIST" << "";
    QTest::newRow("short name") << QStringList{"Al", "Gue", "", "", "demo"} << "SHORTNM" << "";
    QTest::newRow("other room") << QStringList{"Visitor", "Gue", "", "", "other"} << "ACCERR" << "";
}

void tst_RoomServer::loginAnswers()
{
    QFETCH(QStringList, login);
    QFETCH(QString, answer);
    QFETCH(QString, className);
    TRawClient client(m_server->Port());
    QVERIFY(client.tcp.waitForConnected(2000));
    client.Login(login[0], login[1], login[2], login[3], login[4]);
    QTRY_VERIFY(client.Has(answer + u'|'));
    if (className.isEmpty()) {
        // A refusal: the word alone, then the server closes.
        QCOMPARE(client.lines, QStringList{answer + u'|'});
        // The client never closes by itself here, so reaching this state shows that the server
        // hung up.
        QTRY_COMPARE(client.tcp.state(), QAbstractSocket::UnconnectedState);
        return;
    }
    // Room data first, then the answer with the own class and a user id.
    QVERIFY(client.lines.first().startsWith(QStringLiteral("ChatGenData|")));
    // The word, 11 fields and the empty rest behind the last "|" make 13.
    QCOMPARE(client.lines.first().split(u'|').size(), 13);
    const QStringList fields = client.Find(answer + u'|').split(u'|');
    // The answer for a registered name is longer than the other two; field 10 of it is checked
    // below.
    QCOMPARE(fields.size(), answer == u"RLogged" ? 30 : 11);
    QCOMPARE(fields[1], className);
    QVERIFY(fields[8].toInt() > 1000);
    if (answer == u"RLogged")
        QCOMPARE(fields[10], QStringLiteral("GOLD"));
}

void tst_RoomServer::loginSequence()
{
    TRawClient client(m_server->Port());
    client.Enter(QStringLiteral("Seq"));
    // Style 11 fields, settings 12, the own user in the list, then the end.
    const QStringList style = client.Find(QStringLiteral("GSTYLE|")).split(u'|');
    // Counted as the word, the 11 fields and the empty rest. The settings come to 14 in the same
    // way, with 12 fields.
    QCOMPARE(style.size(), 13);
    QCOMPARE(style[6], QStringLiteral("Demo Room"));
    QCOMPARE(client.Find(QStringLiteral("GSETTINGS|")).split(u'|').size(), 14);
    const QStringList own = client.Find(QStringLiteral("GULIST|")).split(u'|');
    QCOMPARE(own.size(), 28);
    QCOMPARE(own[1], QStringLiteral("Seq"));
    QCOMPARE(own[3], client.userId);
    // The keep-alive is taken without an answer and without a close.
    const int before = int(client.lines.size());
    client.Send(QStringLiteral("1isalive|"));
    // The wait runs the event loop, so an answer or a close would have time to arrive. Without it
    // the comparison below would hold whatever the server does.
    QTest::qWait(100);
    QCOMPARE(client.lines.size(), before);
    QCOMPARE(client.tcp.state(), QAbstractSocket::ConnectedState);
}

void tst_RoomServer::joinLeaveAndText()
{
    TRawClient first(m_server->Port());
    first.Enter(QStringLiteral("First"));
    TRawClient second(m_server->Port());
    second.Enter(QStringLiteral("Second"));
    // The first sees the second join; the second's list holds the first.
    QTRY_VERIFY(first.Has(QStringLiteral("Join|Second|Guest|")));
    // No waiting here: Enter() returned only after the end of the list, so the line is already in.
    QVERIFY(second.Has(QStringLiteral("GULIST|First|")));
    QCOMPARE(first.Find(QStringLiteral("Join|")).split(u'|').size(), 28);
    // Text goes to everyone, the sender included.
    second.Send(QStringLiteral("1msg|hello there|FF0000|"));
    // The sender gives only the text and the colour; its name and class in this line come from the
    // server.
    const QString relayed = QStringLiteral("msg|Second|Guest|4|hello there|FF0000||");
    QTRY_VERIFY(first.lines.contains(relayed));
    QTRY_VERIFY(second.lines.contains(relayed));
    // So does a posted picture, its address as the sender gave it.
    second.Send(QStringLiteral("1Upmsg|aHR0cDovL2gvcC5wbmc=|FF0000|"));
    const QString picture = QStringLiteral("Upmsg|Second|Guest|4|aHR0cDovL2gvcC5wbmc=|FF0000||");
    QTRY_VERIFY(first.lines.contains(picture));
    QTRY_VERIFY(second.lines.contains(picture));
    // Leaving is announced with name and id.
    const QString secondId = second.userId;
    // Only the TCP side is closed, and that must be enough for the server to announce the leaving.
    second.tcp.disconnectFromHost();
    QTRY_VERIFY(first.lines.contains(QStringLiteral("Left|Second|%1|").arg(secondId)));
}

void tst_RoomServer::voiceRelay()
{
    TRawClient a(m_server->Port());
    a.Enter(QStringLiteral("Talker"));
    TRawClient b(m_server->Port());
    b.Enter(QStringLiteral("Listener"));
    TRawClient c(m_server->Port());
    c.Enter(QStringLiteral("Other"));
    QTest::qWait(100); // the UDP logins land
    // Each datagram is a 6-byte tag and 160 sound bytes. The two fill values differ, so a mixed-up
    // tag or body shows in the comparison.
    const QByteArray main = "Audio1" + QByteArray(160, '\x55');
    const QByteArray duplex = "Audio2" + QByteArray(160, '\x2a');
    a.udp.writeDatagram(main, QHostAddress::LocalHost, m_server->Port());
    // Sent between the two sound datagrams on purpose: if it were relayed, it would take the
    // second place in the list each listener collects.
    a.udp.writeDatagram("1PING|", QHostAddress::LocalHost, m_server->Port());
    a.udp.writeDatagram(duplex, QHostAddress::LocalHost, m_server->Port());
    for (TRawClient *listener : {&b, &c}) {
        QList<QByteArray> got;
        for (int i = 0; i < 2; ++i) {
            QTRY_VERIFY(listener->udp.hasPendingDatagrams());
            got.append(listener->udp.receiveDatagram().data());
        }
        // The channel tag travels as sent; the ping is not relayed.
        QCOMPARE(got, (QList<QByteArray>{main, duplex}));
    }
    // Time for an echo to arrive; the speaker must not get its own sound back.
    QTest::qWait(50);
    QVERIFY(!a.udp.hasPendingDatagrams());
    // A stranger's datagram is not relayed.
    QUdpSocket stranger;
    // This socket has never sent an AULogin. The relay counter is compared instead of what
    // listeners receive, so one check covers them all.
    stranger.bind(QHostAddress::LocalHost, 0);
    const int relayed = m_server->DatagramsRelayed();
    stranger.writeDatagram(main, QHostAddress::LocalHost, m_server->Port());
    QTest::qWait(100);
    QCOMPARE(m_server->DatagramsRelayed(), relayed);
}

// No window or picture is used, so a plain core application with an event loop is enough.
QTEST_GUILESS_MAIN(tst_RoomServer)
#include "tst_roomserver.moc"
