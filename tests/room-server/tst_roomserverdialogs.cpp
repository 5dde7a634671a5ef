// The stand-in's answers to the small dialogs, against plain clients: a
// broadcast from a holder of BROADCAST to everyone or to admins only, a
// warning from staff to its addressee only, reports kept without an
// answer, and a member's room password change (the next login needs the
// new one; the passwords never reach the log).
#include "RoomServer.h"

#include "room/identity/ProtectedText.h"
#include "shared/DeploymentSettings.h"

#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTest>

namespace {

// A client for text lines only, as the dialogs need no voice. Everything received since the
// connection stays in lines, and the tests search it by prefix. The readyRead slot captures this,
// so an object must not move; here they are locals or members of TRoomOfFour.
class TLineClient
{
public:
    explicit TLineClient(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            // One read may hold several lines or part of one. Complete lines are cut off at the
            // newline and the rest waits in pending for the next read.
            pending += tcp.readAll();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    QStringList All(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                found.append(line);
        return found;
    }
    // The first match, or an empty string when there is none.
    QString Find(const QString &prefix) const { return All(prefix).value(0); }
    // Sends the login and waits for nothing, so a test can use it to look for a refusal.
    void Login(const QString &name, const QString &type, const QString &password)
    {
        const QStringList fields = {"Login",   name, password, QString(), type, "demo", "dev",
                                    "machine", "4",  "100",    "DES",     "1",  "NO",   "UnMute"};
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
    }
    // True means the users list has arrived and "Join" was sent, not that the server has read it.
    // Tests that need everyone in the room add AllJoined().
    bool Enter(const QString &name, const QString &type, const QString &password = {})
    {
        Login(name, type, password);
        Send(QStringLiteral("1GULIST|"));
        if (!Expect(QStringLiteral("GULISTReady|")))
            return false;
        Send(QStringLiteral("1Join|"));
        return true;
    }
    // Counts all matching lines since the connection, not just new ones: a wait for a second line
    // of the same prefix needs a count of 2.
    bool Expect(const QString &prefix, int count = 1)
    {
        return QTest::qWaitFor([&] { return All(prefix).size() >= count; }, 5000);
    }
    // The own user id of the login answer.
    QString OwnId() const { return Find(QStringLiteral("ULogged|")).split(u'|').value(8); }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
};

// Joined adds 0 or 1 per client. The number must match exactly, so one client too many fails as
// surely as one missing, after five seconds.
bool AllJoined(TRoomServer &server, int count)
{
    return QTest::qWaitFor(
        [&] {
            int joined = 0;
            for (const TRoomClient *client : server.Clients())
                joined += client->Joined;
            return joined == count;
        },
        5000);
}

// Global because a Qt message handler is a plain function and cannot carry a pointer to the test.
QStringList g_logged;
void RecordMessage(QtMsgType, const QMessageLogContext &, const QString &message) { g_logged.append(message); }

// Lina (SuperAdmin with BROADCAST), Hala (Admin without it), Sami (Member)
// and a guest, joined in the demo room.
struct TRoomOfFour {
    // All four connect in the constructor, so the server must be listening before a TRoomOfFour is
    // made.
    explicit TRoomOfFour(TRoomServer &server)
        : lina(server.Port()), hala(server.Port()), sami(server.Port()), guest(server.Port())
    { }
    bool Enter(TRoomServer &server)
    {
        // Stops at the first one who fails. AllJoined() comes last, since each Enter() returns
        // once its "Join" is sent and a broadcast before that could miss someone.
        return lina.Enter("Lina", "Mem", "super1") && hala.Enter("Hala", "Mem", "admin1")
               && sami.Enter("Sami", "Mem", "member1") && guest.Enter("Guesty", "Gue") && AllJoined(server, 4);
    }
    TLineClient *ByName(const QString &name)
    {
        // A name that is none of the three members gives the guest, even when misspelt.
        return name == u"Lina" ? &lina : name == u"Hala" ? &hala : name == u"Sami" ? &sami : &guest;
    }
    QList<TLineClient *> All() { return {&lina, &hala, &sami, &guest}; }
    TLineClient lina, hala, sami, guest;
};

} // namespace

// There is no init() here: each test makes its own server and then its clients, so the clients are
// destroyed first. A changed password or a kept report therefore never reaches another test or
// row.
class tst_RoomServerDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void broadcast_data();
    void broadcast();
    void warning_data();
    void warning();
    void reportKeptWithoutAnswer();
    void passwordChange_data();
    void passwordChange();
    void passwordsNeverLogged();
};

void tst_RoomServerDialogs::initTestCase()
{
    DeploymentSettings settings;
    // An empty returned text means success; the settings must be in place before the tests create
    // their servers.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_RoomServerDialogs::broadcast_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer"); // "" for none
    QTest::addColumn<QStringList>("receivers");
    // Includes the sender, who gets the own broadcast back.
    const QStringList everyone = {"Lina", "Hala", "Sami", "Guesty"};
    QTest::newRow("to everyone") << "Lina"
                                 << "1BroadCastMsg|a<br>b|NO|NO|"
                                 << "BroadCastMsg|a<br>b|NO|Lina|NO|" << everyone;
    // The sender's name goes between the two flags: "hi|YES|NO|" arrives as "hi|YES|Lina|NO|".
    QTest::newRow("in a new window") << "Lina"
                                     << "1BroadCastMsg|hi|YES|NO|"
                                     << "BroadCastMsg|hi|YES|Lina|NO|" << everyone;
    // A SuperAdmin counts as an admin here, so Lina receives it along with Hala.
    QTest::newRow("to admins only") << "Lina"
                                    << "1BroadCastMsg|hi|NO|YES|"
                                    << "BroadCastMsg|hi|NO|Lina|YES|" << QStringList{"Lina", "Hala"};
    // Both flags are left out and count as NO.
    QTest::newRow("short line") << "Lina"
                                << "1BroadCastMsg|hi|"
                                << "BroadCastMsg|hi|NO|Lina|NO|" << everyone;
    QTest::newRow("admin without the right") << "Hala"
                                             << "1BroadCastMsg|hi|NO|NO|"
                                             << "" << QStringList();
    QTest::newRow("member") << "Sami"
                            << "1BroadCastMsg|hi|NO|NO|"
                            << "" << QStringList();
}

void tst_RoomServerDialogs::broadcast()
{
    QFETCH(QString, sender);
    QFETCH(QString, line);
    QFETCH(QString, answer);
    QFETCH(QStringList, receivers);
    TRoomServer server;
    QVERIFY(server.Listen());
    TRoomOfFour room(server);
    QVERIFY(room.Enter(server));
    room.ByName(sender)->Send(line);
    // A broadcast to everyone after it: when it has arrived, the first one
    // has arrived wherever it went.
    room.lina.Send(QStringLiteral("1BroadCastMsg|marker|NO|NO|"));
    for (TLineClient *client : room.All()) {
        QVERIFY(client->Expect(QStringLiteral("BroadCastMsg|marker|")));
        // Turns the client back into its name by address, the reverse of ByName().
        const bool receives = receivers.contains(client == &room.guest  ? QStringLiteral("Guesty")
                                                 : client == &room.lina ? QStringLiteral("Lina")
                                                 : client == &room.hala ? QStringLiteral("Hala")
                                                                        : QStringLiteral("Sami"));
        // Two for the tested line and the marker, one for the marker alone.
        QCOMPARE(client->All(QStringLiteral("BroadCastMsg|")).size(), receives ? 2 : 1);
        // Find() gives the earliest match, which is the tested line because the marker was sent
        // after it.
        if (receives)
            QCOMPARE(client->Find(QStringLiteral("BroadCastMsg|")), answer);
    }
}

void tst_RoomServerDialogs::warning_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("addressee");
    QTest::addColumn<bool>("sent");
    QTest::newRow("admin to member") << "Hala"
                                     << "Sami" << true;
    // Staff can be warned as well, so what decides is the sender's standing and not that the
    // addressee is a plain member.
    QTest::newRow("superadmin to admin") << "Lina"
                                         << "Hala" << true;
    QTest::newRow("member to admin") << "Sami"
                                     << "Hala" << false;
    QTest::newRow("guest to member") << "Guesty"
                                     << "Sami" << false;
}

void tst_RoomServerDialogs::warning()
{
    QFETCH(QString, sender);
    QFETCH(QString, addressee);
    QFETCH(bool, sent);
    TRoomServer server;
    QVERIFY(server.Listen());
    TRoomOfFour room(server);
    QVERIFY(room.Enter(server));
    TLineClient *to = room.ByName(addressee);
    QString id;
    // The warning is addressed by id, which is looked up by name in the server's own list.
    for (const TRoomClient *client : server.Clients())
        if (client->Name == addressee)
            id = client->UserId;
    room.ByName(sender)->Send(QStringLiteral("1SendWarning|stop that|%1|").arg(id));
    // Then one from Lina to the same addressee, which always goes.
    room.lina.Send(QStringLiteral("1SendWarning|marker|%1|").arg(id));
    QVERIFY(to->Expect(QStringLiteral("SendWarning|marker|Lina|")));
    // The line that arrives carries the sender's name in place of the id.
    QCOMPARE(to->All(QStringLiteral("SendWarning|stop that|")),
             sent ? QStringList{"SendWarning|stop that|" + sender + "|"} : QStringList());
    // Nobody else heard of it.
    room.lina.Send(QStringLiteral("1BroadCastMsg|marker|NO|NO|"));
    for (TLineClient *client : room.All()) {
        QVERIFY(client->Expect(QStringLiteral("BroadCastMsg|marker|")));
        if (client != to)
            QVERIFY(client->All(QStringLiteral("SendWarning|")).isEmpty());
    }
}

void tst_RoomServerDialogs::reportKeptWithoutAnswer()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient sami(server.Port());
    QVERIFY(sami.Enter("Sami", "Mem", "member1"));
    // Taken before the report, so the check at the end can count what came after it.
    const int before = sami.lines.size();
    sami.Send(QStringLiteral("1SendReport|bad words in the room|"));
    sami.Send(QStringLiteral("1GSTYLE|"));
    QVERIFY(sami.Expect(QStringLiteral("GSTYLE|")));
    // With no answer to look at, the test reads the stored reports from the server itself.
    QCOMPARE(server.Room().Reports, QStringList{"bad words in the room"});
    // The one new line is the "GSTYLE|" answer, so the report produced none.
    QCOMPARE(sami.lines.size(), before + 1);
}

void tst_RoomServerDialogs::passwordChange_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("password"); // the account's afterwards
    QTest::newRow("right old password") << "1ChangeUserPass|member1|n3w|n3w|"
                                        << "n3w";
    // The old password is compared with its case, so "MEMBER1" does not match "member1".
    QTest::newRow("old in capitals") << "1ChangeUserPass|MEMBER1|n3w|n3w|"
                                     << "member1";
    // The two new ones differ only in the case of the last letter, which is enough to refuse the
    // change.
    QTest::newRow("repetition differs") << "1ChangeUserPass|member1|n3w|n3W|"
                                        << "member1";
    // New and repetition are equal here, and the change is still refused because both are empty.
    QTest::newRow("empty new") << "1ChangeUserPass|member1|||"
                               << "member1";
    QTest::newRow("short line") << "1ChangeUserPass|member1|"
                                << "member1";
}

void tst_RoomServerDialogs::passwordChange()
{
    QFETCH(QString, line);
    QFETCH(QString, password);
    TRoomServer server;
    QVERIFY(server.Listen());
    {
        TLineClient sami(server.Port());
        QVERIFY(sami.Enter("Sami", "Mem", "member1"));
        sami.Send(line);
        // Answered on the same connection after the change was read, so the wait shows that the
        // change has been dealt with, whether accepted or not.
        sami.Send(QStringLiteral("1GSTYLE|"));
        QVERIFY(sami.Expect(QStringLiteral("GSTYLE|")));
        sami.tcp.disconnectFromHost();
        // The next login uses the same name, so the server must have let go of this Sami first.
        QVERIFY(QTest::qWaitFor([&] { return !server.FindByName(QStringLiteral("Sami")); }, 5000));
    }
    // The next logins: the old password and the new one.
    for (const QString &tried : {QStringLiteral("member1"), QStringLiteral("n3w")}) {
        TLineClient again(server.Port());
        again.Login(QStringLiteral("Sami"), QStringLiteral("Mem"), tried);
        // Exactly one of the two may work. After "right old password" "member1" gets "REGERR|" and
        // "n3w" gets "ULogged|"; in the other rows it is the other way round.
        const QString expected = tried == password ? QStringLiteral("ULogged|") : QStringLiteral("REGERR|");
        QVERIFY2(again.Expect(expected), qPrintable(tried));
        again.tcp.disconnectFromHost();
        QVERIFY(QTest::qWaitFor([&] { return !server.FindByName(QStringLiteral("Sami")); }, 5000));
    }
}

void tst_RoomServerDialogs::passwordsNeverLogged()
{
    // Turns on debug output of all categories, so that the search below also covers messages which
    // are normally off.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    g_logged.clear();
    // From here messages are recorded and not printed. The block below ends the client and the
    // server while the recorder is still installed, so what they log on their way out is searched
    // as well.
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    {
        TRoomServer server;
        QVERIFY(server.Listen());
        TLineClient sami(server.Port());
        QVERIFY(sami.Enter("Sami", "Mem", "member1"));
        // A valid change, so that both the old and the new password pass through the server.
        sami.Send(QStringLiteral("1ChangeUserPass|member1|Se3cretN|Se3cretN|"));
        sami.Send(QStringLiteral("1GSTYLE|"));
        QVERIFY(sami.Expect(QStringLiteral("GSTYLE|")));
    }
    // Put back before the checks, so that their failures are reported as usual.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // With nothing recorded the loop below would pass without having tested anything.
    QVERIFY(!g_logged.isEmpty());
    // Reads the list through a const reference, so the loop does not detach it.
    for (const QString &message : std::as_const(g_logged))
        for (const char *secret : {"member1", "Se3cretN"})
            QVERIFY2(!message.contains(QLatin1String(secret)), qPrintable(message));
}

QTEST_GUILESS_MAIN(tst_RoomServerDialogs)
#include "tst_roomserverdialogs.moc"
