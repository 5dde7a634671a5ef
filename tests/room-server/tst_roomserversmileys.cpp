// The stand-in's smiley set: the demo room's settings give it, the Room
// Manager's "1UpdSmile" changes it for a member with the right, and tests
// can make the server announce "UpdSmile" themselves.
#include "RoomServer.h"
#include "SmileyCommands.h"

#include "room/identity/ProtectedText.h"
#include "shared/DeploymentSettings.h"

#include <QTcpSocket>
#include <QTest>

namespace {
// Line-based client for these tests: it sends text lines and keeps the received ones in arrival
// order. Everything arrives through readyRead, so lines grows only while an event loop runs, as in
// qWaitFor or the QTRY macros.
class TLineClient
{
public:
    explicit TLineClient(quint16 port)
    {
        // Connecting is asynchronous. Enter can still write at once, because QTcpSocket buffers
        // what is written while the connection is being made.
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            pending += tcp.readAll();
            qsizetype end;
            // A read may end in the middle of a line or hold several. For "A|\nB" this stores "A|"
            // and leaves "B" in pending until its newline comes. Splitting the bytes before
            // decoding keeps a multi-byte UTF-8 character whole.
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    // Returns the oldest line with the prefix, so a later notice of the same kind stays hidden
    // behind the first. An empty result means none has arrived yet, which lets callers poll it.
    QString Find(const QString &prefix) const
    {
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                return line;
        return {};
    }
    // Logs in and joins; type "Gue" or "Mem".
    bool Enter(const QString &name, const QString &type, const QString &password = {})
    {
        const QStringList fields = {QStringLiteral("Login"),
                                    name,
                                    password,
                                    QString(),
                                    type,
                                    QStringLiteral("demo"),
                                    QStringLiteral("dev"),
                                    QStringLiteral("machine"),
                                    QStringLiteral("4"),
                                    QStringLiteral("100"),
                                    QStringLiteral("DES"),
                                    QStringLiteral("1"),
                                    QStringLiteral("NO"),
                                    QStringLiteral("UnMute")};
        // The login goes out encrypted behind a '2', while the requests after it are plain text
        // behind a '1'. The fields are positional and each ends with a bar, so the empty fourth
        // one must stay.
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        Send(QStringLiteral("1GSETTINGS|"));
        Send(QStringLiteral("1GULIST|"));
        if (!QTest::qWaitFor([this] { return !Find(QStringLiteral("GULISTReady|")).isEmpty(); }, 5000))
            return false;
        // True means that Join was written, not that the server has handled it. Tests that need a
        // present member wait on Joined() afterwards.
        Send(QStringLiteral("1Join|"));
        return true;
    }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
};

int Joined(const TRoomServer &server)
{
    int joined = 0;
    for (const TRoomClient *client : server.Clients())
        joined += client->Joined;
    return joined;
}
} // namespace

class tst_RoomServerSmileys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsGiveTheSet();
    void roomManagerChangesTheSet();
    void testsMakeTheServerAnnounce();
};

void tst_RoomServerSmileys::initTestCase()
{
    DeploymentSettings settings;
    // The reader returns an error text, empty on success. Comparing it with an empty string prints
    // that text when the test fails.
    QCOMPARE(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings), QString());
    SetDeployment(settings);
}

void tst_RoomServerSmileys::settingsGiveTheSet()
{
    TRoomServer server;
    QCOMPARE(server.Room().Settings.value(0), QStringLiteral("S1"));
    // Settings[0] holds the set. It is changed before Listen, so the client can only be given the
    // new value.
    server.Room().Settings[0] = QStringLiteral("S3");
    QVERIFY(server.Listen());
    TLineClient a(server.Port());
    QVERIFY(a.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    // Splitting "GSETTINGS|S3|..." at the bars puts the command at index 0 and the set at index 1.
    // Enter waits only for GULISTReady, so this relies on the settings answer coming before the
    // end of the list.
    QCOMPARE(a.Find(QStringLiteral("GSETTINGS|")).split(u'|').value(1), QStringLiteral("S3"));
}

void tst_RoomServerSmileys::roomManagerChangesTheSet()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    TLineClient guest(server.Port());
    TLineClient member(server.Port());
    QVERIFY(owner.Enter(QStringLiteral("Owner"), QStringLiteral("Mem"), QStringLiteral("owner1")));
    QVERIFY(guest.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    QVERIFY(member.Enter(QStringLiteral("Sami"), QStringLiteral("Mem"), QStringLiteral("member1")));
    // Enter returns before its Join is handled, so all three must be counted as joined before a
    // change is sent; each of them is expected to get the notice.
    QTRY_COMPARE(Joined(server), 3);

    // Without the right, or with a word that is no set: nothing changes.
    guest.Send(QStringLiteral("1UpdSmile|S2|"));
    member.Send(QStringLiteral("1UpdSmile|S2|"));
    // Both owner requests share one connection and so arrive in this order. As Find returns the
    // first match, a notice for S9 would be found instead of the expected S3 one.
    owner.Send(QStringLiteral("1UpdSmile|S9|"));
    owner.Send(QStringLiteral("1UpdSmile|S3|"));
    QTRY_COMPARE(guest.Find(QStringLiteral("UpdSmile|")), QStringLiteral("UpdSmile|S3|Owner|"));
    QTRY_COMPARE(owner.Find(QStringLiteral("UpdSmile|")), QStringLiteral("UpdSmile|S3|Owner|"));
    QTRY_COMPARE(member.Find(QStringLiteral("UpdSmile|")), QStringLiteral("UpdSmile|S3|Owner|"));
    QCOMPARE(server.Room().Settings.value(0), QStringLiteral("S3"));
    // Find would not reveal a second notice, so the guest's stored lines are counted directly.
    int notices = 0;
    for (const QString &line : guest.lines)
        notices += line.startsWith(QStringLiteral("UpdSmile|"));
    QCOMPARE(notices, 1);

    // The next settings answer carries it.
    TLineClient late(server.Port());
    QVERIFY(late.Enter(QStringLiteral("Latecomer"), QStringLiteral("Gue")));
    QCOMPARE(late.Find(QStringLiteral("GSETTINGS|")).split(u'|').value(1), QStringLiteral("S3"));
}

void tst_RoomServerSmileys::testsMakeTheServerAnnounce()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient a(server.Port());
    QVERIFY(a.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    QTRY_COMPARE(Joined(server), 1);
    // The refused call comes first: had it announced anything, Find below would return that line
    // instead of the "Disable" one. "Tester" is no connected client here; the name is simply
    // passed on as the last field of the notice.
    QVERIFY(!ChangeSmileySet(server, QStringLiteral("s2"), QStringLiteral("Tester")));
    QVERIFY(ChangeSmileySet(server, QStringLiteral("Disable"), QStringLiteral("Tester")));
    QTRY_COMPARE(a.Find(QStringLiteral("UpdSmile|")), QStringLiteral("UpdSmile|Disable|Tester|"));
    QCOMPARE(server.Room().Settings.value(0), QStringLiteral("Disable"));
}

QTEST_GUILESS_MAIN(tst_RoomServerSmileys)
#include "tst_roomserversmileys.moc"
