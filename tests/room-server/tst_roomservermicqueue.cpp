// The stand-in's microphone queue against plain clients: the microphone
// taken, a hand queued, the turn passed on release and on leave, the
// remaining time relayed, the quality change, and the moderators' commands
// with the right and without it.
#include "RoomServer.h"

#include "room/identity/ProtectedText.h"
#include "shared/DeploymentSettings.h"

#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// A plain socket client that splits what arrives into whole lines and keeps them all. The list
// only grows, so seen can serve as a read position into it. The readyRead handler captures this,
// so the object has to stay at one address; the tests hold it by unique_ptr or as a local.
class TMicClient
{
public:
    explicit TMicClient(quint16 serverPort)
    {
        // The connect only starts here. Enter writes straight away, and the socket buffers those
        // bytes until the connection is up.
        tcp.connectToHost(QHostAddress::LocalHost, serverPort);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            pending += tcp.readAll();
            qsizetype end;
            // A read may end in the middle of a line or hold several. From "Tlk|7|\nha" one line
            // is taken and "ha" waits in pending for the rest. Decoding only whole lines also
            // keeps a multi-byte UTF-8 character from being cut in two.
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    // A member with its password, else a guest; logged in and joined.
    bool Enter(const QString &name, const QString &password = {})
    {
        const QString type = password.isEmpty() ? QStringLiteral("Gue") : QStringLiteral("Mem");
        // For the guest Sam this joins to
        // "Login|Sam|||Gue|demo|dev|machine|4|100|DES|1|NO|UnMute|", with password and fourth
        // field empty but still holding their places.
        const QStringList fields = {"Login",   name, password, QString(), type, "demo", "dev",
                                    "machine", "4",  "100",    "DES",     "1",  "NO",   "UnMute"};
        // The login goes encrypted behind a leading '2'; the other commands here are plain text
        // behind a '1'.
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        Send(QStringLiteral("1GULIST|"));
        // GULISTReady ends the user list, so once it is here the rows before it are in lines too,
        // which newcomerSeesTheTalker relies on.
        if (!QTest::qWaitFor([this] { return lines.contains(QStringLiteral("GULISTReady|")); }, 5000))
            return false;
        for (const QString &line : lines)
            if (line.startsWith(u"ULogged|") || line.startsWith(u"GLogged|"))
                userId = line.split(u'|').value(8);
        // Sent without waiting for an answer, so a true result doesn't yet mean the server has
        // handled the join; init() polls Joined for that.
        Send(QStringLiteral("1Join|"));
        return !userId.isEmpty();
    }
    // The microphone queue's lines received since the last call.
    QStringList Mic()
    {
        // Matched against a line's first field only. STATUS, GULIST and other traffic is dropped,
        // which lets the tests compare complete lists; a queue word absent from here would go
        // unnoticed by them.
        static const QStringList words = {"Tlk",           "Stp",
                                          "TlkMulti",      "updateMult",
                                          "updQ",          "UpdTmr",
                                          "RenewTime",     "hand",
                                          "unlimitedTime", "renewmic",
                                          "TakeMic",       "FreeMic",
                                          "LowerHand",     "LowerHandALLBUTME",
                                          "GiveMicTurn",   "LowerAllButSelected"};
        QStringList found;
        for (qsizetype i = seen; i < lines.size(); ++i)
            if (words.contains(lines[i].section(u'|', 0, 0)))
                found.append(lines[i]);
        // Moves past the skipped lines as well, so a second call with nothing new returns an empty
        // list.
        seen = lines.size();
        return found;
    }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
    qsizetype seen = 0;
    QString userId;
};

} // namespace

// Every test function, and every data row, gets a fresh server with three joined clients from
// init(). The tests send raw commands, then call Settle() and compare its lists by index: 0 is
// Hala, 1 is Sam, 2 is Omar.
class tst_RoomServerMicQueue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void takeQueueReleaseAndTheNextHand();
    void talkerWhoLeavesPassesTheTurn();
    void remainingTimeAndQuality();
    void newcomerSeesTheTalker();
    void moderatorCommands_data();
    void moderatorCommands();
    void duplexMicrophone();

private:
    // Everyone's microphone lines once the room has gone quiet.
    QList<QStringList> Settle();
    std::unique_ptr<TRoomServer> m_server;
    std::unique_ptr<TMicClient> m_hala, m_sam, m_omar;
};

void tst_RoomServerMicQueue::initTestCase()
{
    DeploymentSettings settings;
    // An empty result counts as success. The macro must expand to a string literal, since it is
    // glued to the file name at compile time.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_RoomServerMicQueue::init()
{
    m_server = std::make_unique<TRoomServer>();
    // Port 0 leaves the choice of a free port to the system; the clients ask Port() for the real
    // one.
    QVERIFY2(m_server->Listen(0), qPrintable(m_server->ErrorText()));
    // Hala is an Admin with "MICOPT"; Sam and Omar are guests.
    m_hala = std::make_unique<TMicClient>(m_server->Port());
    QVERIFY(m_hala->Enter(QStringLiteral("Hala"), QStringLiteral("admin1")));
    m_sam = std::make_unique<TMicClient>(m_server->Port());
    QVERIFY(m_sam->Enter(QStringLiteral("Sam")));
    m_omar = std::make_unique<TMicClient>(m_server->Port());
    QVERIFY(m_omar->Enter(QStringLiteral("Omar")));
    // FindByName can return null until the login is handled, so the pointer is tested before
    // Joined is read, on each poll.
    for (const char *name : {"Hala", "Sam", "Omar"})
        QTRY_VERIFY2(m_server->FindByName(QString::fromLatin1(name))
                         && m_server->FindByName(QString::fromLatin1(name))->Joined,
                     name);
    // The result is dropped on purpose: the call moves each client's read position past the login
    // traffic, so a test sees only what it caused.
    Settle();
}

void tst_RoomServerMicQueue::cleanup()
{
    // Clients go before the server they talk to. A test may have dropped one already, and reset()
    // on an empty pointer does nothing.
    m_hala.reset();
    m_sam.reset();
    m_omar.reset();
    m_server.reset();
}

QList<QStringList> tst_RoomServerMicQueue::Settle()
{
    // Each client's own status echoed, twice round: the first round has
    // every earlier command handled, the second everything it sent arrived.
    for (int round = 0; round < 2; ++round) {
        // Hala's first echo may come before Omar's earlier command is handled. Her second is asked
        // for after Omar's first echo, so it follows anything that command sent her.
        for (TMicClient *c : {m_hala.get(), m_sam.get(), m_omar.get()}) {
            if (!c)
                continue;
            const QString echo = QStringLiteral("STATUS|%1|0|").arg(c->userId);
            // The same echo text comes back each time, so the wait is for one more than before:
            // with 1 already in the list, it ends at 2. The client's own id in the text keeps
            // other users' status lines out of the count.
            const qsizetype before = c->lines.count(echo);
            c->Send(QStringLiteral("1STATUS|0|"));
            // A timeout only warns; the caller's comparison of the lines is what fails the test.
            if (!QTest::qWaitFor([&] { return c->lines.count(echo) > before; }, 5000))
                qWarning("no status echo");
        }
    }
    // A client that is gone yields an empty list, so the indexes stay the same for the others.
    return {m_hala ? m_hala->Mic() : QStringList(), m_sam ? m_sam->Mic() : QStringList(),
            m_omar ? m_omar->Mic() : QStringList()};
}

void tst_RoomServerMicQueue::takeQueueReleaseAndTheNextHand()
{
    const QString sam = m_sam->userId, omar = m_omar->userId;
    m_sam->Send(QStringLiteral("1Tlk|"));
    m_omar->Send(QStringLiteral("1Tlk|"));
    // Asking twice changes nothing.
    m_omar->Send(QStringLiteral("1Tlk|"));
    QList<QStringList> seen = Settle();
    // Sam takes the free microphone at position 0, Omar waits at 1. The lists are compared whole,
    // so a line for Omar's second request would fail the test.
    const QStringList taken = {QStringLiteral("Tlk|%1|0|YES|Sam|M|").arg(sam), QStringLiteral("hand|%1|1|").arg(omar)};
    QCOMPARE(seen[0], taken);
    QCOMPARE(seen[2], taken);
    // The talker gives it back: the next hand talks.
    m_sam->Send(QStringLiteral("1Stp|"));
    seen = Settle();
    // The release is announced before the next turn. Omar goes from hand 1 to talker 0 without
    // sending anything more.
    QCOMPARE(seen[1], QStringList({QStringLiteral("Stp|%1|503|NO|NO|").arg(sam),
                                   QStringLiteral("Tlk|%1|0|YES|Omar|M|").arg(omar)}));
    // A queued hand that leaves the queue.
    m_sam->Send(QStringLiteral("1Tlk|"));
    // Omar is talking by now, so Sam was only queued. Leaving the queue gives the same Stp line as
    // a release, but no Tlk follows because the talker hasn't changed.
    m_sam->Send(QStringLiteral("1Stp|"));
    seen = Settle();
    QCOMPARE(seen[0],
             QStringList({QStringLiteral("hand|%1|1|").arg(sam), QStringLiteral("Stp|%1|503|NO|NO|").arg(sam)}));
    // A "1Stp" of someone holding nothing says nothing.
    m_hala->Send(QStringLiteral("1Stp|"));
    QCOMPARE(Settle()[1], QStringList());
}

void tst_RoomServerMicQueue::talkerWhoLeavesPassesTheTurn()
{
    m_sam->Send(QStringLiteral("1Tlk|"));
    m_omar->Send(QStringLiteral("1Tlk|"));
    // Both requests must be handled before Sam goes, or there would be no turn to pass on.
    Settle();
    // Destroying the client closes its socket without a "1Stp", so the server has to pass the turn
    // on the disconnect alone.
    m_sam.reset();
    QTRY_VERIFY(m_hala->lines.contains(QStringLiteral("Tlk|%1|0|YES|Omar|M|").arg(m_omar->userId)));
    QVERIFY(m_server->FindByName(QStringLiteral("Omar"))->Talking);
}

void tst_RoomServerMicQueue::remainingTimeAndQuality()
{
    m_sam->Send(QStringLiteral("1Tlk|"));
    m_sam->Send(QStringLiteral("1UpdTmr|118|"));
    // Only the talker's time, and only a number.
    m_omar->Send(QStringLiteral("1UpdTmr|50|"));
    m_sam->Send(QStringLiteral("1UpdTmr|x|"));
    m_sam->Send(QStringLiteral("1updQ|H|"));
    m_omar->Send(QStringLiteral("1updQ|Q|"));
    const QList<QStringList> seen = Settle();
    const QString sam = m_sam->userId;
    // Four of the six commands leave no doubt by their order, as Sam's go over one connection:
    // Tlk, then the time, then the quality. The "x" and both of Omar's commands leave no line.
    QCOMPARE(seen[0], QStringList({QStringLiteral("Tlk|%1|0|YES|Sam|M|").arg(sam), QStringLiteral("UpdTmr|118|"),
                                   QStringLiteral("updQ|H|%1|YES|NO|").arg(sam)}));
    // The talker isn't sent his own remaining time back, while the quality change does reach him.
    QCOMPARE(seen[1], QStringList({QStringLiteral("Tlk|%1|0|YES|Sam|M|").arg(sam),
                                   QStringLiteral("updQ|H|%1|YES|NO|").arg(sam)}));
}

void tst_RoomServerMicQueue::newcomerSeesTheTalker()
{
    m_sam->Send(QStringLiteral("1Tlk|"));
    m_omar->Send(QStringLiteral("1Tlk|"));
    Settle();
    TMicClient late(m_server->Port());
    QVERIFY(late.Enter(QStringLiteral("Late")));
    QStringList users;
    for (const QString &line : late.lines)
        if (line.startsWith(u"GULIST|")) {
            const QStringList f = line.split(u'|');
            // Name, queue position and two marks are packed into one text such as "Sam:0:YES:NO".
            // Looking each up with contains() makes the order of the rows irrelevant.
            users << f.value(1) + u':' + f.value(5) + u':' + f.value(16) + u':' + f.value(17);
        }
    QVERIFY2(users.contains(QStringLiteral("Sam:0:YES:NO")), qPrintable(users.join(u' ')));
    QVERIFY2(users.contains(QStringLiteral("Omar:1:NO:NO")), qPrintable(users.join(u' ')));
    // Hala holds neither microphone nor hand, and her position field shows the same 503 that a Stp
    // line carries.
    QVERIFY2(users.contains(QStringLiteral("Hala:503:NO:NO")), qPrintable(users.join(u' ')));
}

void tst_RoomServerMicQueue::moderatorCommands_data()
{
    QTest::addColumn<bool>("moderator");
    // %H stands for Hala's id. The lines column is what Hala receives, whoever sends the command.
    QTest::addColumn<QString>("command"); // %S Sam's id, %N Omar's
    QTest::addColumn<QStringList>("lines");
    // Before each: Sam talks, Omar's hand is queued.
    QTest::newRow("FreeMic") << true << "1MicControl|%S|FreeMic|"
                             << QStringList{"FreeMic|Sam|%S|Hala|", "Stp|%S|503|NO|NO|", "Tlk|%N|0|YES|Omar|M|"};
    QTest::newRow("RenewTime") << true << "1MicControl|%S|RenewTime|" << QStringList{"renewmic|%S|Hala|Sam|RenewTime|"};
    QTest::newRow("unlimitedTime") << true << "1MicControl|%S|unlimitedTime|"
                                   << QStringList{"renewmic|%S|Hala|Sam|unlimitedTime|"};
    // The moderator takes the turn without having queued, and Omar's waiting hand is not moved up.
    QTest::newRow("TakeMic") << true << "1MicControl|%S|TakeMic|"
                             << QStringList{"TakeMic|%H|Hala||", "Stp|%S|503|NO|NO|", "Tlk|%H|0|YES|Hala|M|"};
    QTest::newRow("LowerHand") << true << "1LowTurn|%N|LowerHand|"
                               << QStringList{"LowerHand|Omar|%N|Hala|", "hand|%N|503|"};
    QTest::newRow("LowerAllButMe") << true << "1LowTurn|%N|LowerAllButMe|"
                                   << QStringList{"LowerHandALLBUTME|%H|Hala|", "hand|%N|503|"};
    // Omar is the selected user and his is the only queued hand, so the announcement comes alone,
    // with no hand line.
    QTest::newRow("LowerAllButSel") << true << "1LowTurn|%N|LowerAllButSel|"
                                    << QStringList{"LowerAllButSelected|%N|Hala|Omar|"};
    // Sam is stopped before Omar starts. The turn ends up where FreeMic would put it, so only the
    // first line tells the two apart.
    QTest::newRow("GiveMicTurn") << true << "1LowTurn|%N|GiveMicTurn|"
                                 << QStringList{"GiveMicTurn|%N|Hala|Omar|", "Stp|%S|503|NO|NO|",
                                                "Tlk|%N|0|YES|Omar|M|"};
    QTest::newRow("guest: FreeMic refused") << false << "1MicControl|%S|FreeMic|" << QStringList();
    QTest::newRow("guest: GiveMicTurn refused") << false << "1LowTurn|%N|GiveMicTurn|" << QStringList();
    QTest::newRow("unknown user") << true << "1MicControl|nobody|FreeMic|" << QStringList();
}

void tst_RoomServerMicQueue::moderatorCommands()
{
    QFETCH(bool, moderator);
    QFETCH(QString, command);
    QFETCH(QStringList, lines);
    m_sam->Send(QStringLiteral("1Tlk|"));
    m_omar->Send(QStringLiteral("1Tlk|"));
    // Throws away the lines of the setup, leaving just the command's own for the comparison below.
    Settle();
    // The text is taken by value because QString::replace changes the string it is called on.
    const auto ids = [this](QString text) {
        return text.replace(QStringLiteral("%S"), m_sam->userId)
            .replace(QStringLiteral("%N"), m_omar->userId)
            .replace(QStringLiteral("%H"), m_hala->userId);
    };
    (moderator ? m_hala : m_omar)->Send(ids(command));
    QStringList expected;
    for (const QString &line : lines)
        expected << ids(line);
    QCOMPARE(Settle()[0], expected);
}

void tst_RoomServerMicQueue::duplexMicrophone()
{
    const QString hala = m_hala->userId, sam = m_sam->userId;
    // Only the main talker with the right grants it.
    m_hala->Send(QStringLiteral("1Duplex|%1|").arg(sam));
    QCOMPARE(Settle()[1], QStringList());
    m_hala->Send(QStringLiteral("1Tlk|"));
    m_hala->Send(QStringLiteral("1Duplex|%1|").arg(sam));
    QCOMPARE(Settle()[1], QStringList({QStringLiteral("Tlk|%1|0|YES|Hala|M|").arg(hala),
                                       QStringLiteral("TlkMulti|%1|1|YES|Sam|M|Hala|").arg(sam)}));
    // The main talker stops: the duplex talker becomes the main one.
    m_hala->Send(QStringLiteral("1Stp|"));
    // Sam's position goes from 1 in the TlkMulti line to 0 here, though he never sent a "1Tlk"
    // himself.
    QCOMPARE(Settle()[2], QStringList({QStringLiteral("Stp|%1|503|NO|NO|").arg(hala),
                                       QStringLiteral("updateMult|%1|0|YES||M|").arg(sam)}));
    QVERIFY(m_server->FindByName(QStringLiteral("Sam"))->Talking);
}

QTEST_GUILESS_MAIN(tst_RoomServerMicQueue)
#include "tst_roomservermicqueue.moc"
