// The stand-in's private calls against plain clients: a call asked for,
// rung, answered and stopped; the refusals; the voice of a connected call
// between its two partners only; a partner who leaves.
#include "RoomServer.h"

#include "room/identity/ProtectedText.h"
#include "shared/DeploymentSettings.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace {

// Speaks to the server over both transports on the same port number: text lines over TCP, login
// and voice over UDP. Arriving data is only collected, in lines and heard, while a QTest wait runs
// the event loop; the tests compare afterwards. The slots capture this, so an object must stay at
// its address, which the unique_ptr members of the test class ensure.
class TCallClient
{
public:
    explicit TCallClient(quint16 serverPort) : port(serverPort)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            // TCP may cut or join lines anywhere, so the unfinished tail stays in pending. After
            // "CallReady|\nDoC" one line is stored and "DoC" waits for its rest.
            pending += tcp.readAll();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
        // Port 0 lets the system pick a free port, so several clients can run on one host.
        udp.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&udp, &QUdpSocket::readyRead, [this] {
            while (udp.hasPendingDatagrams()) {
                const QByteArray data = udp.receiveDatagram().data();
                // Voice() sends the six characters "Audio1" and then equal fill bytes, so index 6
                // is the first fill byte and one char per datagram tells who spoke. The size check
                // drops shorter datagrams and keeps at(6) in range.
                if (data.size() > 6)
                    heard.append(data.at(6));
            }
        });
    }
    // The socket queues what is written while it is still connecting, so Enter() can send right
    // after construction.
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    QStringList All(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                found.append(line);
        return found;
    }
    // Logs in (a member with its password, else a guest), joins and logs in
    // over UDP.
    bool Enter(const QString &name, const QString &password = {})
    {
        const QString type = password.isEmpty() ? QStringLiteral("Gue") : QStringLiteral("Mem");
        const QStringList fields = {"Login",   name, password, QString(), type, "demo", "dev",
                                    "machine", "4",  "100",    "DES",     "1",  "NO",   "UnMute"};
        // A line with an encrypted body starts with '2', a plain one with '1'. The extra bar
        // closes the last field.
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        // Sent without waiting for the login's answer; the wait for "GULISTReady|" below covers
        // both. Without that line within five seconds Enter() gives up.
        Send(QStringLiteral("1GULIST|"));
        if (!QTest::qWaitFor([this] { return !All(QStringLiteral("GULISTReady|")).isEmpty(); }, 5000))
            return false;
        // The login answer differs for members and guests but has the id at index 8 in both,
        // counting the first word as 0. A shorter line gives an empty id, which makes Enter()
        // return false.
        for (const QString &line : lines)
            if (line.startsWith(u"ULogged|") || line.startsWith(u"GLogged|"))
                userId = line.split(u'|').value(8);
        Send(QStringLiteral("1Join|"));
        // One arg() call with three values fills them in a single pass, so a "%2" inside a name
        // would not be replaced again.
        const QString plain = QStringLiteral("AULogin|%1|demo|100|%2|%3|").arg(userId, name, password);
        // Nothing here waits for the UDP login to be accepted; init() does that through
        // UdpLoggedIn.
        udp.writeDatagram('2' + EncryptProtectedText(plain).toLatin1(), QHostAddress::LocalHost, port);
        return !userId.isEmpty();
    }
    void Voice(char fill) { udp.writeDatagram("Audio1" + QByteArray(160, fill), QHostAddress::LocalHost, port); }
    // The fill bytes of the voice heard since the last Heard().
    QByteArray Heard() { return std::exchange(heard, {}); }
    QTcpSocket tcp;
    QUdpSocket udp;
    QByteArray pending;
    // One fill byte per voice datagram, in order of arrival.
    QByteArray heard;
    QStringList lines;
    QString userId;
    quint16 port = 0;
};

} // namespace

// init() and cleanup() run around each test and each data row, so each starts with a fresh server
// and three new clients, with no call open. Call() is the shared prelude that brings Lina and Sam
// into a ringing or connected call.
class tst_RoomServerCalls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callRingsConnectsAndStops();
    void refusals_data();
    void refusals();
    void onlyTheCalleeAnswers();
    void noRoomMicrophoneDuringACall();
    void partnerWhoLeavesEndsTheCall();

private:
    // Lina (with PRVROOM) calls Sam; both answered when connect is set.
    void Call(bool connect);
    std::unique_ptr<TRoomServer> m_server;
    std::unique_ptr<TCallClient> m_lina, m_sam, m_other;
};

void tst_RoomServerCalls::initTestCase()
{
    DeploymentSettings settings;
    // The read succeeds when the returned text is empty. The settings are put in place once,
    // before the first init() creates a server.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_RoomServerCalls::init()
{
    m_server = std::make_unique<TRoomServer>();
    // The clients ask Port() for the number actually taken, so no fixed port has to be free.
    QVERIFY2(m_server->Listen(0), qPrintable(m_server->ErrorText()));
    m_lina = std::make_unique<TCallClient>(m_server->Port());
    QVERIFY(m_lina->Enter(QStringLiteral("Lina"), QStringLiteral("super1")));
    m_sam = std::make_unique<TCallClient>(m_server->Port());
    QVERIFY(m_sam->Enter(QStringLiteral("Sam")));
    m_other = std::make_unique<TCallClient>(m_server->Port());
    QVERIFY(m_other->Enter(QStringLiteral("Other")));
    // Enter() returns as soon as its datagram is written. Without this wait a test could send
    // voice before the server knows the sender's UDP side. The lookup is checked first, so a
    // missing name is retried and not dereferenced.
    for (const char *name : {"Lina", "Sam", "Other"})
        QTRY_VERIFY2(m_server->FindByName(QString::fromLatin1(name))
                         && m_server->FindByName(QString::fromLatin1(name))->UdpLoggedIn,
                     name);
}

void tst_RoomServerCalls::cleanup()
{
    // The clients go before the server they are connected to.
    m_lina.reset();
    m_sam.reset();
    m_other.reset();
    m_server.reset();
}

// Usable once per test, as it expects exactly one "CallReady|" at Lina since she connected. A
// failed check leaves only this function: the calling test goes on, already marked as failed.
void tst_RoomServerCalls::Call(bool connect)
{
    m_lina->Send(QStringLiteral("1DoCall|%1|").arg(m_sam->userId));
    QTRY_COMPARE(m_lina->All(QStringLiteral("CallReady|")).size(), 1);
    QTRY_COMPARE(m_sam->All(QStringLiteral("DoCall|")),
                 QStringList{QStringLiteral("DoCall|Lina|%1|").arg(m_lina->userId)});
    if (connect) {
        m_sam->Send(QStringLiteral("1AnswerCall|%1|").arg(m_lina->userId));
        QTRY_COMPARE(m_lina->All(QStringLiteral("answerCall|")),
                     QStringList{QStringLiteral("answerCall|%1|Sam|").arg(m_sam->userId)});
        QTRY_COMPARE(m_sam->All(QStringLiteral("StrPrivateCall|")).size(), 1);
    }
}

void tst_RoomServerCalls::callRingsConnectsAndStops()
{
    // Ringing: the voice still goes to the room.
    Call(false);
    m_lina->Voice('a');
    // QTRY_COMPARE evaluates its expression repeatedly, so it reads the field and clear() follows.
    // Heard() empties the buffer at each call and suits only the single QCOMPARE checks.
    QTRY_COMPARE(m_other->heard, QByteArray("a"));
    m_other->heard.clear();
    QTRY_COMPARE(m_sam->heard, QByteArray("a"));
    m_sam->heard.clear();

    m_sam->Send(QStringLiteral("1AnswerCall|%1|").arg(m_lina->userId));
    // The answer travels over TCP and the voice over UDP, with no common order. Waiting here makes
    // sure the call is connected before anyone speaks.
    QTRY_COMPARE(m_sam->All(QStringLiteral("StrPrivateCall|")).size(), 1);
    // Connected: each partner hears the other only, the room hears neither,
    // and the partners hear nothing of the room.
    m_lina->Voice('b');
    m_sam->Voice('c');
    m_other->Voice('d');
    QTRY_COMPARE(m_sam->heard, QByteArray("b"));
    m_sam->heard.clear();
    QTRY_COMPARE(m_lina->heard, QByteArray("c"));
    m_lina->heard.clear();
    // Silence cannot be waited for, so stray datagrams get 100 ms to arrive before the buffers are
    // checked for being empty.
    QTest::qWait(100);
    QCOMPARE(m_other->Heard(), QByteArray());
    QCOMPARE(m_sam->Heard() + m_lina->Heard(), QByteArray());

    // Either side's stop reaches the other once; the other's own stop
    // after it changes nothing.
    m_lina->Send(QStringLiteral("1StpCall|%1|").arg(m_sam->userId));
    QTRY_COMPARE(m_sam->All(QStringLiteral("StpCall|")),
                 QStringList{QStringLiteral("StpCall|%1|").arg(m_lina->userId)});
    m_sam->Send(QStringLiteral("1StpCall|%1|").arg(m_lina->userId));
    m_other->Voice('e');
    QTRY_COMPARE(m_lina->heard, QByteArray("e"));
    m_lina->heard.clear();
    QTRY_COMPARE(m_sam->heard, QByteArray("e"));
    m_sam->heard.clear();
    QCOMPARE(m_lina->All(QStringLiteral("StpCall|")), QStringList{});
}

void tst_RoomServerCalls::refusals_data()
{
    QTest::addColumn<QString>("caller"); // lina, sam or other
    QTest::addColumn<QString>("callee");
    QTest::addColumn<bool>("callFirst"); // Lina and Sam talk first
    QTest::addColumn<QString>("answer"); // to the caller; empty: nothing
    QTest::newRow("without the right") << "sam"
                                       << "other" << false << "";
    QTest::newRow("the own id") << "lina"
                                << "lina" << false << "";
    // The empty name finds no client, so refusals() sends "1DoCall||".
    QTest::newRow("nobody") << "lina"
                            << "" << false << "";
    QTest::newRow("caller in a call") << "lina"
                                      << "other" << true << "ClCallFirst|";
    // With an empty answer the test waits for no text; it checks that neither "CallReady|" nor
    // "DoCall|" is added.
    QTest::newRow("callee in a call") << "other"
                                      << "sam" << true << "";
}

void tst_RoomServerCalls::refusals()
{
    QFETCH(QString, caller);
    QFETCH(QString, callee);
    QFETCH(bool, callFirst);
    QFETCH(QString, answer);
    if (callFirst)
        Call(true);
    const QHash<QString, TCallClient *> clients = {{QStringLiteral("lina"), m_lina.get()},
                                                   {QStringLiteral("sam"), m_sam.get()},
                                                   {QStringLiteral("other"), m_other.get()}};
    TCallClient *from = clients.value(caller);
    TCallClient *to = clients.value(callee);
    // Counted before the attempt because Call(true) leaves lines behind: for "caller in a call"
    // Lina already has one "CallReady|", and the count must still be 1 afterwards.
    const int ready = int(from->All(QStringLiteral("CallReady|")).size());
    const int rings = to ? int(to->All(QStringLiteral("DoCall|")).size()) : 0;
    from->Send(QStringLiteral("1DoCall|%1|").arg(to ? to->userId : QString()));
    if (!answer.isEmpty())
        QTRY_COMPARE(from->All(answer).size(), 1);
    QTest::qWait(100);
    QCOMPARE(from->All(QStringLiteral("CallReady|")).size(), ready);
    if (to)
        QCOMPARE(to->All(QStringLiteral("DoCall|")).size(), rings);
}

void tst_RoomServerCalls::onlyTheCalleeAnswers()
{
    Call(false);
    m_other->Send(QStringLiteral("1AnswerCall|%1|").arg(m_lina->userId));
    // The caller cannot answer its own call either.
    m_lina->Send(QStringLiteral("1AnswerCall|%1|").arg(m_sam->userId));
    QTest::qWait(100);
    QCOMPARE(m_lina->All(QStringLiteral("answerCall|")), QStringList{});
    QCOMPARE(m_sam->All(QStringLiteral("StrPrivateCall|")), QStringList{});
}

void tst_RoomServerCalls::noRoomMicrophoneDuringACall()
{
    Call(false);
    // Ringing or talking, neither partner takes the room's microphone.
    m_sam->Send(QStringLiteral("1Tlk|"));
    QTRY_COMPARE(m_sam->All(QStringLiteral("ClCallFirst|")).size(), 1);
    m_sam->Send(QStringLiteral("1AnswerCall|%1|").arg(m_lina->userId));
    m_lina->Send(QStringLiteral("1Tlk|"));
    QTRY_COMPARE(m_lina->All(QStringLiteral("ClCallFirst|")).size(), 1);
    // After the call it is free again.
    m_lina->Send(QStringLiteral("1StpCall|%1|").arg(m_sam->userId));
    // Both lines use Lina's connection, so the server reads the stop before the new request.
    m_lina->Send(QStringLiteral("1Tlk|"));
    QTRY_COMPARE(m_other->All(QStringLiteral("Tlk|")),
                 QStringList{QStringLiteral("Tlk|%1|0|YES|Lina|M|").arg(m_lina->userId)});
}

void tst_RoomServerCalls::partnerWhoLeavesEndsTheCall()
{
    Call(true);
    // Copied first, because the next line destroys the client that holds it.
    const QString samId = m_sam->userId;
    // Closes Sam's sockets without a "StpCall" line, so the server has only the lost connection to
    // go by.
    m_sam.reset();
    QTRY_VERIFY(m_lina->lines.contains(QStringLiteral("Left|Sam|%1|").arg(samId)));
    // Lina is free again.
    m_lina->Send(QStringLiteral("1DoCall|%1|").arg(m_other->userId));
    // One from Call(true) and one from the new call.
    QTRY_COMPARE(m_lina->All(QStringLiteral("CallReady|")).size(), 2);
    QTRY_COMPARE(m_other->All(QStringLiteral("DoCall|")).size(), 1);
}

// Supplies the core event loop the sockets need, without a GUI. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_RoomServerCalls)
#include "tst_roomservercalls.moc"
