// The stand-in's administration feature against plain clients: the room
// data's eleven fields, the accounts listed to a member with MACCOUNTS,
// changed only within the actor's rights and announced to the room, the
// changed member told "updateMyuser", and the Room Settings lines stored
// (later logins get them) and announced with the actor. No field of an
// account line reaches the server's log.
#include "LineClient.h"
#include "RoomServer.h"

#include "room/identity/ProtectedText.h"
#include "shared/DeploymentSettings.h"

#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTest>

namespace {

// Filled by RecordMessage, which has to be a plain function for Qt and so can't carry state of its
// own; hence the list at file level. accountFieldsNeverLogged clears it before it records.
QStringList g_logged;
// Has the signature qInstallMessageHandler asks for. Type and context are dropped and the text
// alone is kept, so messages aren't printed while it is installed.
void RecordMessage(QtMsgType, const QMessageLogContext &, const QString &message) { g_logged.append(message); }

// The server has taken the clients' joins (they come on other sockets).
bool AllJoined(TRoomServer &server, int count)
{
    // Enter returns as soon as "1Join|" is written, so the server may not have read it yet.
    // qWaitFor runs the event loop, which lets server and clients, all in this thread, go on while
    // the test waits; after 5 seconds the result is false.
    return QTest::qWaitFor(
        [&] {
            int joined = 0;
            // Each true adds 1. The comparison below is for equality, so a count lower than the
            // number of joined clients runs into the timeout just as a higher one does.
            for (const TRoomClient *client : server.Clients())
                joined += client->Joined;
            return joined == count;
        },
        5000);
}

// A rights field with all eighteen slots off. Each slot ends in a comma, the last one too, as in
// the rights the server sends back.
const QString Zeros = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,");

} // namespace

// Each test starts its own server on its own room and connects new clients, so accounts and
// settings changed in one test don't reach the next. Shared between them are the deployment
// settings and g_logged.
class tst_RoomServerAdmin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roomDataHasElevenFields();
    void accountsListedToAccountManagers();
    void accountChangesWithinRights_data();
    void accountChangesWithinRights();
    void addUpdateDeleteAnnounced();
    void changedMemberIsTold();
    void settingsStoredAndAnnounced();
    void lockAndGateFromLevelFour();
    void accountFieldsNeverLogged();
};

// The reader's result is empty on success. If the check fails here, Qt Test runs none of the test
// functions, so no server is started on settings that weren't read.
void tst_RoomServerAdmin::initTestCase()
{
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_RoomServerAdmin::roomDataHasElevenFields()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    // The port is known once Listen has succeeded, so that call comes first. The constructor just
    // starts the connection; Qt buffers what is written meanwhile and sends it when the socket is
    // connected.
    TLineClient guest(server.Port());
    QVERIFY(guest.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    // Enter has waited for "GULISTReady|", so the room data must have come before the end of the
    // user list. If it hadn't, Find would give an empty string, which splits into one piece and
    // fails the size check.
    const QStringList fields = guest.Find(QStringLiteral("ChatGenData|")).split(u'|');
    QCOMPARE(fields.size(), 13); // word, 11 fields, the rest after the last "|"
    // Index 0 is the word and index 12 the empty piece after the last bar, so the loop runs from 1
    // to 11. A failure prints the number of the empty field.
    for (int field = 1; field <= 11; ++field)
        QVERIFY2(!fields[field].isEmpty(), qPrintable(QString::number(field)));
}

void tst_RoomServerAdmin::accountsListedToAccountManagers()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    TLineClient admin(server.Port());
    QVERIFY(owner.Enter(QStringLiteral("Owner"), QStringLiteral("Mem"), QStringLiteral("owner1")));
    QVERIFY(admin.Enter(QStringLiteral("Hala"), QStringLiteral("Mem"), QStringLiteral("admin1")));
    admin.Send(QStringLiteral("1GAUList|"));
    owner.Send(QStringLiteral("1GAUList|"));
    // One line per account is expected, and the number is read straight from the server's room,
    // which lives in this process.
    QVERIFY(owner.Expect(QStringLiteral("GAUList|"), int(server.Room().Members.size())));
    // Find gives the first line received, so this also fixes that the account with id 1 is sent
    // first. The checks below put the id and its closing bar in the prefix, so "GAUList|5|" can't
    // match an id such as 50.
    QCOMPARE(owner.Find(QStringLiteral("GAUList|")),
             QStringLiteral("GAUList|1|Sami|member1|Member|92499E|") + Zeros + QStringLiteral("|NO|NO|NO|1|"));
    QVERIFY(owner.Find(QStringLiteral("GAUList|5|")).startsWith(u"GAUList|5|Owner|owner1|Master|CA0404|BAN,UNBAN,"));
    QVERIFY(owner.Find(QStringLiteral("GAUList|5|")).endsWith(u"|4|"));
    QVERIFY(owner.Find(QStringLiteral("GAUList|6|")).endsWith(u"|5|"));
    // A line that must not come can't be waited for. This short wait runs the event loop, so that
    // a list wrongly sent to Hala would be received before the check.
    QTest::qWait(50);
    QVERIFY(admin.All(QStringLiteral("GAUList|")).isEmpty());
    // The login answer gives the rights as the 18 slots.
    QCOMPARE(admin.Find(QStringLiteral("ULogged|")).split(u'|').value(2),
             QStringLiteral("BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,0,0,0,0,0,0,0,0,0,0,0,0,"));
}

// Each row is one login and one class to add. A false row expects both an unchanged account list
// and no announcement.
void tst_RoomServerAdmin::accountChangesWithinRights_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("added");
    QTest::newRow("Maya adds a Member (MMEMBERS)") << "Maya" << "masterg1" << "Member" << true;
    QTest::newRow("Maya adds an Admin (MADMIN)") << "Maya" << "masterg1" << "Admin" << true;
    QTest::newRow("Maya may not add a SuperAdmin") << "Maya" << "masterg1" << "SuperAdmin" << false;
    QTest::newRow("Maya may not add a Master") << "Maya" << "masterg1" << "Master" << false;
    QTest::newRow("Owner adds a Master") << "Owner" << "owner1" << "Master" << true;
    QTest::newRow("Owner may not add a ChatManager") << "Owner" << "owner1" << "ChatManager" << false;
    QTest::newRow("Rami adds a Master (level 5)") << "Rami" << "manager1" << "Master" << true;
    QTest::newRow("Rami may not add a ChatManager") << "Rami" << "manager1" << "ChatManager" << false;
    // Owner may add even a Master, so a refusal here comes from the unknown class word and not
    // from a lack of rights.
    QTest::newRow("no class word") << "Owner" << "owner1" << "King" << false;
    // Member is a class that Maya may add, so what stops Hala is the right she lacks, not the
    // class asked for.
    QTest::newRow("Hala has no MACCOUNTS") << "Hala" << "admin1" << "Member" << false;
}

void tst_RoomServerAdmin::accountChangesWithinRights()
{
    QFETCH(QString, actor);
    QFETCH(QString, password);
    QFETCH(QString, className);
    QFETCH(bool, added);
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient client(server.Port());
    QVERIFY(client.Enter(actor, QStringLiteral("Mem"), password));
    QVERIFY(AllJoined(server, 1));
    // Taken after the login, so the check below is about the growth and holds for any number of
    // accounts the room starts with.
    const qsizetype before = server.Room().Members.size();
    client.Send(QStringLiteral("1ADDUSER|Kareem|pw|%1|ABCDEF|%2|NO|").arg(className, Zeros));
    // A name taken or too short, or an empty password: never.
    client.Send(QStringLiteral("1ADDUSER|sami|pw|Member|ABCDEF|%1|NO|").arg(Zeros));
    client.Send(QStringLiteral("1ADDUSER|Nour|pw|Member|ABCDEF|%1|NO|").arg(Zeros));
    client.Send(QStringLiteral("1ADDUSER|Ab|pw|Member|ABCDEF|%1|NO|").arg(Zeros));
    client.Send(QStringLiteral("1ADDUSER|Kamal||Member|ABCDEF|%1|NO|").arg(Zeros));
    client.Send(QStringLiteral("1isalive|"));
    // In the false rows no line announces a result, so the test waits a fixed time for the server
    // to work through all the requests.
    QTest::qWait(100);
    // In a true row the list may grow by Kareem alone: the four lines after it must fail although
    // the actor holds the right. One of them is "sami", which differs from the account Sami in
    // case only, so names are compared without regard to case.
    QCOMPARE(server.Room().Members.size(), before + (added ? 1 : 0));
    QCOMPARE(client.All(QStringLiteral("USRADDED|")).size(), added ? 1 : 0);
}

void tst_RoomServerAdmin::addUpdateDeleteAnnounced()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    TLineClient guest(server.Port());
    QVERIFY(owner.Enter(QStringLiteral("Owner"), QStringLiteral("Mem"), QStringLiteral("owner1")));
    QVERIFY(guest.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    QVERIFY(AllJoined(server, 2));
    owner.Send(QStringLiteral("1ADDUSER|Kareem|Zx 9-pass!|Admin|zzzzzz|BAN,UNBAN,MROOM,x,|YES|"));
    QVERIFY(guest.Expect(QStringLiteral("USRADDED|")));
    QCOMPARE(guest.Find(QStringLiteral("USRADDED|")), QStringLiteral("USRADDED|Owner|Kareem|"));
    // A reference into the server's own list, good until that list changes. The checks after the
    // update therefore call last() again.
    const TDemoAccount &kareem = server.Room().Members.last();
    // The room starts with six accounts, so the new one gets id 7. The update and the delete below
    // address it by that id.
    QCOMPARE(kareem.Id, QStringLiteral("7"));
    QCOMPARE(kareem.Password, QStringLiteral("Zx 9-pass!"));
    QCOMPARE(kareem.Colour, QStringLiteral("1B0EBE")); // not six hex digits: the class's
    // Four values were sent and eighteen slots are stored: BAN and UNBAN keep the first two, MROOM
    // in third place and the unknown x become 0, and the other fourteen are filled with 0.
    QCOMPARE(kareem.Rights, QStringLiteral("BAN,UNBAN,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"));
    QCOMPARE(kareem.Protect, QStringLiteral("YES"));
    // It logs in with its password as typed.
    TLineClient fresh(server.Port());
    QVERIFY(fresh.Enter(QStringLiteral("Kareem"), QStringLiteral("Mem"), QStringLiteral("Zx 9-pass!")));
    QCOMPARE(fresh.Find(QStringLiteral("ULogged|")).split(u'|').value(1), QStringLiteral("Admin"));

    // The id comes last and picks the account, so the name itself can change: Kareem becomes
    // Karim, and password, class and colour are replaced with it.
    owner.Send(QStringLiteral("1UPDATEUSER|Karim|new pw|Member|00ff00|%1|NO|7|").arg(Zeros));
    QVERIFY(guest.Expect(QStringLiteral("UPDUSER|")));
    QCOMPARE(guest.Find(QStringLiteral("UPDUSER|")), QStringLiteral("UPDUSER|Owner|Karim|"));
    QCOMPARE(server.Room().Members.last().Name, QStringLiteral("Karim"));
    // A valid colour is kept but stored in capitals: 00ff00 becomes 00FF00.
    QCOMPARE(server.Room().Members.last().Colour, QStringLiteral("00FF00"));
    // An id that is no account, or a name another account has: nothing.
    owner.Send(QStringLiteral("1UPDATEUSER|Other|pw|Member|00ff00|%1|NO|99|").arg(Zeros));
    owner.Send(QStringLiteral("1UPDATEUSER|Sami|pw|Member|00ff00|%1|NO|7|").arg(Zeros));
    owner.Send(QStringLiteral("1DELUSR|99|"));
    // The own account stays.
    owner.Send(QStringLiteral("1DELUSR|5|"));
    // The one valid delete goes last. Lines of one socket are taken in order, so when its
    // announcement arrives, the refused requests before it have been handled and the counts below
    // need no timed wait.
    owner.Send(QStringLiteral("1DELUSR|7|"));
    QVERIFY(guest.Expect(QStringLiteral("DELUSER|")));
    QCOMPARE(guest.All(QStringLiteral("DELUSER|")), QStringList{"DELUSER|Owner|Karim|"});
    QCOMPARE(guest.All(QStringLiteral("UPDUSER|")).size(), 1);
    // Back to the six accounts of the start: the deletes for 99 and for Owner's own id 5 removed
    // nothing.
    QCOMPARE(server.Room().Members.size(), 6);
}

void tst_RoomServerAdmin::changedMemberIsTold()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    TLineClient sami(server.Port());
    QVERIFY(owner.Enter(QStringLiteral("Owner"), QStringLiteral("Mem"), QStringLiteral("owner1")));
    QVERIFY(sami.Enter(QStringLiteral("Sami"), QStringLiteral("Mem"), QStringLiteral("member1")));
    QVERIFY(AllJoined(server, 2));
    const QString rights = QStringLiteral("BAN,UNBAN,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,");
    // Sami's id is 1. Name and id stay, while class, password and rights change, and his client is
    // still logged in with the old ones.
    owner.Send(QStringLiteral("1UPDATEUSER|Sami|member2|Admin|1B0EBE|%1|NO|1|").arg(rights));
    QVERIFY(sami.Expect(QStringLiteral("updateMyuser|")));
    // After the word come the new class, the rights, two empty fields and the new password, so the
    // member's client learns the password it needs for its next login.
    QCOMPARE(sami.Find(QStringLiteral("updateMyuser|")), QStringLiteral("updateMyuser|Admin|%1|||member2|").arg(rights));
    QVERIFY(owner.Find(QStringLiteral("updateMyuser|")).isEmpty());
    QCOMPARE(server.FindByName(QStringLiteral("Sami"))->ClassName, QStringLiteral("Admin"));
}

void tst_RoomServerAdmin::settingsStoredAndAnnounced()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    TLineClient member(server.Port());
    QVERIFY(owner.Enter(QStringLiteral("Owner"), QStringLiteral("Mem"), QStringLiteral("owner1")));
    QVERIFY(member.Enter(QStringLiteral("Sami"), QStringLiteral("Mem"), QStringLiteral("member1")));
    QVERIFY(AllJoined(server, 2));
    // Without MROOM nothing changes.
    member.Send(QStringLiteral("1UpdCam|Disable|"));
    // Ends in a bar, so the same text serves three times: as sent, with "Owner|" added in the
    // announcement, and unchanged in the later "GSTYLE|" answer.
    const QString design = QStringLiteral("102030|D6E0EE|bm9uZQ==|A9C1E0|FFFFFF|New Title|a<br>b|Classic|L|FFFFFF|bm9uZQ==|");
    owner.Send(QStringLiteral("1UpdDesign|") + design);
    owner.Send(QStringLiteral("1UpdVoice|Admins|L|NO|30,,90,120,150,|"));
    owner.Send(QStringLiteral("1UpdCam|Member|"));
    owner.Send(QStringLiteral("1UpdMsgs|Disable|Admins|"));
    owner.Send(QStringLiteral("1UpAdvn|Admins|YES|YES|Closed now|"));
    // The last of Owner's five lines. Once its announcement is here, the four sent before it have
    // come too.
    QVERIFY(member.Expect(QStringLiteral("UpAdvn|")));
    QCOMPARE(member.Find(QStringLiteral("UpdDesign|")), QStringLiteral("UpdDesign|") + design + QStringLiteral("Owner|"));
    QCOMPARE(member.Find(QStringLiteral("UpdVoice|")), QStringLiteral("UpdVoice|Admins|L|NO|30,,90,120,150,|Owner|"));
    // The whole list is compared, so Sami's own "Disable", sent without the right, would show up
    // as an extra entry.
    QCOMPARE(member.All(QStringLiteral("UpdCam|")), QStringList{"UpdCam|Member|Owner|"});
    QCOMPARE(member.Find(QStringLiteral("UpdMsgs|")), QStringLiteral("UpdMsgs|Disable|Admins|Owner|"));
    // The actor before the close message.
    QCOMPARE(member.Find(QStringLiteral("UpAdvn|")), QStringLiteral("UpAdvn|Admins|YES|YES|Owner|Closed now|"));
    QCOMPARE(owner.Find(QStringLiteral("UpAdvn|")), member.Find(QStringLiteral("UpAdvn|")));

    // A member: with the gate now on, a guest would wait there.
    TLineClient late(server.Port());
    QVERIFY(late.Enter(QStringLiteral("Hala"), QStringLiteral("Mem"), QStringLiteral("admin1")));
    QCOMPARE(late.Find(QStringLiteral("GSTYLE|")), QStringLiteral("GSTYLE|") + design);
    // One answer built from four of the lines: Member from UpdCam, Disable from UpdMsgs, L, NO and
    // the times from UpdVoice, both YES and the close message from UpAdvn. The gap in "30,,90" has
    // to survive.
    QCOMPARE(late.Find(QStringLiteral("GSETTINGS|")),
             QStringLiteral("GSETTINGS|S1|Admins|Member|Disable|Admins|Admins|YES|YES|L|NO|30,,90,120,150,|Closed now|"));
    // An empty close message is "None".
    owner.Send(QStringLiteral("1UpAdvn|All|NO|NO||"));
    // The first announcement is still in the client's lines, so the test waits for two and reads
    // the last.
    QVERIFY(member.Expect(QStringLiteral("UpAdvn|"), 2));
    QCOMPARE(member.All(QStringLiteral("UpAdvn|")).last(), QStringLiteral("UpAdvn|All|NO|NO|Owner|None|"));
}

void tst_RoomServerAdmin::lockAndGateFromLevelFour()
{
    // The room is changed before the server is built from it, which gives one account a set of
    // rights without going through an account request.
    TDemoRoom room = TDemoRoom::Default();
    // A SuperAdmin with MROOM.
    room.Members[2].Rights = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,MROOM,0,0,0,0,0,0,");
    TRoomServer server(room);
    QVERIFY(server.Listen());
    TLineClient lina(server.Port());
    QVERIFY(lina.Enter(QStringLiteral("Lina"), QStringLiteral("Mem"), QStringLiteral("super1")));
    QVERIFY(AllJoined(server, 1));
    lina.Send(QStringLiteral("1UpAdvn|Disable|YES|YES|Bye|"));
    QVERIFY(lina.Expect(QStringLiteral("UpAdvn|")));
    // Lina sent Disable, YES, YES, but the announcement carries All, NO, NO. Her level leaves lock
    // and gate as they were, while the close message, open to her with MROOM, is taken.
    QCOMPARE(lina.Find(QStringLiteral("UpAdvn|")), QStringLiteral("UpAdvn|All|NO|NO|Lina|Bye|"));
}

void tst_RoomServerAdmin::accountFieldsNeverLogged()
{
    // Turns on debug messages of the logging categories too, so that a password written at that
    // level would be caught.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    {
        // The inner block destroys client and server before the old handler is put back, so what
        // they log while closing is recorded as well.
        TRoomServer server;
        QVERIFY(server.Listen());
        TLineClient owner(server.Port());
        QVERIFY(owner.Enter(QStringLiteral("Owner"), QStringLiteral("Mem"), QStringLiteral("owner1")));
        QVERIFY(AllJoined(server, 1));
        owner.Send(QStringLiteral("1GAUList|"));
        owner.Send(QStringLiteral("1ADDUSER|Kareem|Se3cretA|Member|ABCDEF|%1|NO|").arg(Zeros));
        owner.Send(QStringLiteral("1UPDATEUSER|Kareem|Se3cretB|Member|ABCDEF|%1|NO|7|").arg(Zeros));
        QVERIFY(owner.Expect(QStringLiteral("UPDUSER|")));
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // With nothing recorded the loop below would pass without checking anything.
    QVERIFY(!g_logged.isEmpty());
    // Each text takes another way through the server: owner1 with the login, member1 with the
    // account list, Se3cretA with the add and Se3cretB with the update.
    for (const QString &message : std::as_const(g_logged))
        for (const char *secret : {"owner1", "member1", "Se3cretA", "Se3cretB"})
            QVERIFY2(!message.contains(QLatin1String(secret)), qPrintable(message));
}

// Creates a QCoreApplication, whose event loop the sockets and qWaitFor need, without any GUI.
QTEST_GUILESS_MAIN(tst_RoomServerAdmin)
#include "tst_roomserveradmin.moc"
