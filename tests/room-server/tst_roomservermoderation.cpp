// The stand-in's moderation against plain clients over real sockets: a
// command whose right the sender lacks gets no answer; mutes reach the room
// and the next login; kicks and bans drop the target without "Left", and a
// banned machine is refused; the meeting room keeps its text apart.
#include "LineClient.h"
#include "RoomServer.h"

#include "room/identity/ProtectedText.h"
#include "shared/DeploymentSettings.h"

#include <QtTest>

namespace {

// The login with a machine of its own, then the room as Enter does.
bool EnterFrom(TLineClient &client, const QString &name, const QString &type, const QString &password,
               const QString &machine)
{
    // The machine is the eighth field. The ban tests vary it to tell one device from another while
    // every client connects from the same host.
    const QStringList fields = {"Login", name, password, QString(), type, "demo", "dev",
                                machine, "4",  "100",    "DES",     "1",  "NO",   "UnMute"};
    client.Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
    client.Send(QStringLiteral("1GULIST|"));
    // Gives up after five seconds with false and sends no Join, as happens when a login doesn't
    // get as far as the user list.
    if (!QTest::qWaitFor([&] { return !client.Find(QStringLiteral("GULISTReady|")).isEmpty(); }, 5000))
        return false;
    client.Send(QStringLiteral("1Join|"));
    return true;
}

// Waits until exactly count clients of the whole server are joined. Being an equality it works in
// both directions: removals() calls it with 3 after the logins and with 2 after the target is
// dropped.
bool AllJoined(TRoomServer &server, int count)
{
    return QTest::qWaitFor([&] {
        int joined = 0;
        // The client list is read afresh on each poll, since clients come and go while the event
        // loop runs. Joined is a bool that adds 0 or 1.
        for (const TRoomClient *client : server.Clients())
            joined += client->Joined;
        return joined == count;
    });
}

// Gives an empty id for an unknown name instead of failing, so callers first make sure with
// AllJoined that the user is there.
QString IdOf(TRoomServer &server, const QString &name)
{
    const TRoomClient *client = server.FindByName(name);
    return client ? client->UserId : QString();
}

// The words of the lines a client got since a mark, without the status
// lines used as marks.
QStringList WordsSince(const TLineClient &client, qsizetype mark)
{
    // The mark is an index into client.lines, so the list must not be cleared between taking the
    // mark and this call. Of "MUTETEXT|Guesty|7|" only "MUTETEXT" is kept.
    QStringList words;
    for (qsizetype i = mark; i < client.lines.size(); ++i)
        if (!client.lines[i].startsWith(u"STATUS|"))
            words << client.lines[i].section(u'|', 0, 0);
    return words;
}

} // namespace

// Each test builds its own server and clients as locals, the server first, so that it is destroyed
// last. The pattern is to log in, wait for AllJoined, send a raw command, wait for a line that
// must follow it, and only then check what did or didn't arrive. Bans and kept mutes therefore
// never carry over between tests.
class tst_RoomServerModeration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void noRightNoAnswer_data();
    void noRightNoAnswer();
    void mutes_data();
    void mutes();
    void muteKeptForTheNextLogin();
    void removals_data();
    void removals();
    void bannedMachineRefused();
    void clearAndUserInfo();
    void meetingRoom();
};

void tst_RoomServerModeration::initTestCase()
{
    DeploymentSettings settings;
    // An empty result counts as success here too, so a missing or bad settings file stops the run
    // before any server is started.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_RoomServerModeration::noRightNoAnswer_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("password");
    // Commands without %1 are sent as they stand.
    QTest::addColumn<QString>("command"); // %1: the target's id
    QTest::newRow("member mutes") << "Sami"
                                  << "member1"
                                  << "1DOMUTE|%1|TEXT|";
    QTest::newRow("member kicks") << "Sami"
                                  << "member1"
                                  << "1Kick|%1|";
    QTest::newRow("member bans") << "Sami"
                                 << "member1"
                                 << "1Ban|%1|BANHD|";
    QTest::newRow("member clears") << "Sami"
                                   << "member1"
                                   << "1ClearText|";
    QTest::newRow("member asks for info") << "Sami"
                                          << "member1"
                                          << "1UserInfo|%1|";
    QTest::newRow("member invites") << "Sami"
                                    << "member1"
                                    << "1INVITETOMEET|%1|";
    QTest::newRow("member to the meeting") << "Sami"
                                           << "member1"
                                           << "1JOINMEETING|";
    // Hala may ban by device and address, as removals() shows, so this row and the next pin the
    // limit to the kind of ban.
    QTest::newRow("admin bans by country") << "Hala"
                                           << "admin1"
                                           << "1Ban|%1|BANC|";
    QTest::newRow("admin bans from the service") << "Hala"
                                                 << "admin1"
                                                 << "1Ban|%1|BANSER|";
    QTest::newRow("admin to the meeting without MEETING") << "Hala"
                                                          << "admin1"
                                                          << "1JOINMEETING|";
    // Lina can use the meeting room, but she is still in the main room here, so there is nothing
    // to come back from.
    QTest::newRow("back from the main room") << "Lina"
                                             << "super1"
                                             << "1BACKTOROOM|";
    // In meetingRoom() this command follows a JOINMEETING or BACKTOROOM; without one before it, it
    // gets no answer.
    QTest::newRow("a room change never asked for") << "Lina"
                                                   << "super1"
                                                   << "1CHANGROOM|";
    // LOUD is none of the kinds listed in mutes_data().
    QTest::newRow("unknown mute kind") << "Lina"
                                       << "super1"
                                       << "1DOMUTE|%1|LOUD|";
    QTest::newRow("nobody by that id") << "Lina"
                                       << "super1"
                                       << "1Kick|999|";
}

void tst_RoomServerModeration::noRightNoAnswer()
{
    QFETCH(QString, actor);
    QFETCH(QString, password);
    QFETCH(QString, command);
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient moderator(server.Port());
    TLineClient target(server.Port());
    QVERIFY(moderator.Enter(actor, QStringLiteral("Mem"), password));
    QVERIFY(target.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    QVERIFY(AllJoined(server, 2));
    // Guesty's Join line has to be in before the mark is taken, or it would be counted as an
    // answer to the command.
    QVERIFY(moderator.Expect(QStringLiteral("Join|Guesty|")));
    const qsizetype moderatorMark = moderator.lines.size();
    const qsizetype targetMark = target.lines.size();
    // The check avoids calling arg() on a text with no place marker, for which Qt prints a
    // warning.
    moderator.Send(command.contains(u"%1") ? command.arg(IdOf(server, QStringLiteral("Guesty"))) : command);
    // A status afterwards: once both have it, the command was handled.
    moderator.Send(QStringLiteral("1STATUS|2|"));
    QVERIFY(target.Expect(QStringLiteral("STATUS|")));
    QVERIFY(moderator.Expect(QStringLiteral("STATUS|")));
    // An empty list means no line but STATUS came, neither to the sender nor, below, to the
    // target.
    QCOMPARE(WordsSince(moderator, moderatorMark), QStringList());
    QCOMPARE(WordsSince(target, targetMark), QStringList());
    // Catches a kick or ban that was carried out without a word to anyone.
    QCOMPARE(target.tcp.state(), QAbstractSocket::ConnectedState);
}

void tst_RoomServerModeration::mutes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines"); // %1: the target's id
    // The four flags stand for text, private, voice and camera in that order, as the single-kind
    // rows show.
    QTest::addColumn<QString>("flags");     // GULIST fields 12, 13, 14, 18 for a newcomer
    QTest::newRow("text") << "TEXT" << QStringList{"MUTETEXT|Guesty|%1|Hala|YES|"} << "YES NO NO NO";
    QTest::newRow("private") << "PM" << QStringList{"MUTEPM|Guesty|%1|Hala|YES|"} << "NO YES NO NO";
    QTest::newRow("voice") << "VOICE" << QStringList{"MUTEVOICE|Guesty|%1|Hala|YES|"} << "NO NO YES NO";
    QTest::newRow("camera") << "CAM" << QStringList{"MUTECAM|Guesty|%1|Hala|YES|"} << "NO NO NO YES";
    // One command gives five lines: the announcement, then one per kind ending in NO, where a
    // single mute ends in YES. The newcomer's flags are YES for all four either way.
    QTest::newRow("all") << "ALL"
                         << QStringList{"GMUTEALL|Guesty|Hala|", "MUTETEXT|Guesty|%1|Hala|NO|",
                                        "MUTEPM|Guesty|%1|Hala|NO|", "MUTEVOICE|Guesty|%1|Hala|NO|",
                                        "MUTECAM|Guesty|%1|Hala|NO|"}
                         << "YES YES YES YES";
    QTest::newRow("unmute") << "UNMUTE" << QStringList{"UNMUTEALL|Guesty|%1|Hala|"} << "NO NO NO NO";
}

void tst_RoomServerModeration::mutes()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    QFETCH(QString, flags);
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient hala(server.Port());
    TLineClient guest(server.Port());
    QVERIFY(hala.Enter(QStringLiteral("Hala"), QStringLiteral("Mem"), QStringLiteral("admin1")));
    QVERIFY(guest.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    QVERIFY(AllJoined(server, 2));
    const QString id = IdOf(server, QStringLiteral("Guesty"));
    // There must be something to undo, so everything is muted first.
    if (kind == u"UNMUTE")
        hala.Send(QStringLiteral("1DOMUTE|%1|ALL|").arg(id));
    // Skips the five lines of that preparing ALL before they have arrived. With 12 lines in the
    // list the mark is 17, and the UNMUTEALL line is expected at index 17.
    const qsizetype mark = guest.lines.size() + (kind == u"UNMUTE" ? 5 : 0);
    hala.Send(QStringLiteral("1DOMUTE|%1|%2|").arg(id, kind));
    QVERIFY(guest.Expect(lines.last().arg(id).section(u'|', 0, 0) + u'|', kind == u"ALL" ? 1 : 1));
    // Waits for the number of lines, so that the comparison below doesn't run on a list still
    // being filled.
    QVERIFY(QTest::qWaitFor([&] { return guest.lines.size() >= mark + lines.size(); }));
    QStringList expected;
    for (const QString &line : lines)
        expected << line.arg(id);
    // Takes everything from the mark to the end, so a surplus line fails as surely as a missing
    // one.
    QCOMPARE(guest.lines.mid(mark), expected);
    // The moderator sees the announcement too, and exactly once.
    QCOMPARE(hala.All(lines.first().arg(id)).size(), 1);
    // A newcomer's list shows the marks.
    TLineClient late(server.Port());
    QVERIFY(late.Enter(QStringLiteral("Late"), QStringLiteral("Gue")));
    // The row is found by its name field; the flags sit at 12, 13, 14 and 18, not side by side.
    const QStringList row = late.Find(QStringLiteral("GULIST|Guesty|")).split(u'|');
    QCOMPARE(QStringList({row.value(12), row.value(13), row.value(14), row.value(18)}).join(u' '), flags);
}

void tst_RoomServerModeration::muteKeptForTheNextLogin()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient hala(server.Port());
    QVERIFY(hala.Enter(QStringLiteral("Hala"), QStringLiteral("Mem"), QStringLiteral("admin1")));
    {
        // The block ends Sami's first session: leaving it destroys the client and closes the
        // connection.
        TLineClient sami(server.Port());
        QVERIFY(sami.Enter(QStringLiteral("Sami"), QStringLiteral("Mem"), QStringLiteral("member1")));
        QVERIFY(AllJoined(server, 2));
        // The login answer carries the same four marks as a user list row, but at fields 5, 6, 7
        // and 9. They are checked before the mutes so that the YES values at the end can only come
        // from them.
        const QStringList login = sami.Find(QStringLiteral("ULogged|")).split(u'|');
        QCOMPARE(QStringList({login.value(5), login.value(6), login.value(7), login.value(9)}).join(u' '),
                 QStringLiteral("NO NO NO NO"));
        hala.Send(QStringLiteral("1DOMUTE|%1|TEXT|").arg(IdOf(server, QStringLiteral("Sami"))));
        hala.Send(QStringLiteral("1DOMUTE|%1|CAM|").arg(IdOf(server, QStringLiteral("Sami"))));
        // Hala's commands are handled in order over one connection, so once the camera mute has
        // arrived the text mute is done as well.
        QVERIFY(sami.Expect(QStringLiteral("MUTECAM|")));
    }
    // Makes sure the server has let the first session go before the same account logs in again.
    QVERIFY(hala.Expect(QStringLiteral("Left|Sami|")));
    TLineClient again(server.Port());
    QVERIFY(again.Enter(QStringLiteral("Sami"), QStringLiteral("Mem"), QStringLiteral("member1")));
    const QStringList login = again.Find(QStringLiteral("ULogged|")).split(u'|');
    // Text and camera were muted, voice and private were not: the first and last mark are YES. The
    // server has kept them for the account while nobody was logged in with it.
    QCOMPARE(QStringList({login.value(5), login.value(6), login.value(7), login.value(9)}).join(u' '),
             QStringLiteral("YES NO NO YES"));
}

void tst_RoomServerModeration::removals_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");   // %1: the target's id
    // This also decides which branch of the final check in removals() runs.
    QTest::addColumn<QString>("listed"); // the ban list's kind, "" for none
    QTest::newRow("kick") << "Hala"
                          << "admin1"
                          << "1Kick|%1|"
                          << "Kick|Guesty|%1|Hala|"
                          << "";
    QTest::newRow("device ban") << "Hala"
                                << "admin1"
                                << "1Ban|%1|BANHD|"
                                << "Ban|Guesty|%1|Hala|"
                                << "BANHD";
    QTest::newRow("address ban") << "Hala"
                                 << "admin1"
                                 << "1Ban|%1|BANIP|"
                                 << "Ban|Guesty|%1|Hala|"
                                 << "BANIP";
    // The country ban needs another actor, since the same command from Hala goes unanswered in
    // noRightNoAnswer().
    QTest::newRow("country ban") << "Rami"
                                 << "manager1"
                                 << "1Ban|%1|BANC|"
                                 << "Ban|Guesty|%1|Rami|"
                                 << "BANC";
    // This line has a word of its own and doesn't name the moderator, and the ban isn't added to
    // the room's list.
    QTest::newRow("service ban") << "Support"
                                 << "support1"
                                 << "1Ban|%1|BANSER|"
                                 << "BanServ|Guesty|%1|"
                                 << "";
}

void tst_RoomServerModeration::removals()
{
    QFETCH(QString, actor);
    QFETCH(QString, password);
    QFETCH(QString, command);
    QFETCH(QString, line);
    QFETCH(QString, listed);
    TDemoRoom room = TDemoRoom::Default();
    // A copy of an existing member, so the fields not set below keep usable values. It must not be
    // a reference, because append() may move the list's storage.
    TDemoAccount support = room.Members.last();
    support.Name = QStringLiteral("Support");
    support.Password = QStringLiteral("support1");
    support.ClassName = QStringLiteral("Support");
    room.Members.append(support);
    // The account is added before the server is built from the room, so that Support can log in.
    TRoomServer server(room);
    QVERIFY(server.Listen());
    TLineClient moderator(server.Port());
    TLineClient other(server.Port());
    TLineClient guest(server.Port());
    QVERIFY(moderator.Enter(actor, QStringLiteral("Mem"), password));
    QVERIFY(other.Enter(QStringLiteral("Other"), QStringLiteral("Gue")));
    QVERIFY(EnterFrom(guest, QStringLiteral("Guesty"), QStringLiteral("Gue"), QString(), QStringLiteral("m-2")));
    QVERIFY(AllJoined(server, 3));
    const QString id = IdOf(server, QStringLiteral("Guesty"));
    // The room may start with bans of its own, so the checks below compare against this count
    // instead of zero.
    const int bans = int(server.Room().Lists.Bans.size());
    moderator.Send(command.arg(id));
    // The target gets the line as well, before its connection is closed.
    for (TLineClient *client : {&moderator, &other, &guest})
        QVERIFY(client->Expect(line.arg(id)));
    QTRY_COMPARE(guest.tcp.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(AllJoined(server, 2));
    // No "Left": the room learnt it from the kick or ban.
    other.Send(QStringLiteral("1STATUS|1|"));
    // The status answer comes after anything the removal sent to this client, so a Left line would
    // be here by now.
    QVERIFY(other.Expect(QStringLiteral("STATUS|")));
    QVERIFY(other.Find(QStringLiteral("Left|Guesty|")).isEmpty());
    if (listed.isEmpty()) {
        QCOMPARE(int(server.Room().Lists.Bans.size()), bans);
    } else {
        // Exactly one entry more, and the new one is the last in the list.
        QCOMPARE(int(server.Room().Lists.Bans.size()), bans + 1);
        QCOMPARE(server.Room().Lists.Bans.last().Kind, listed);
        QCOMPARE(server.Room().Lists.Bans.last().Name, QStringLiteral("Guesty"));
    }
}

void tst_RoomServerModeration::bannedMachineRefused()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient hala(server.Port());
    TLineClient guest(server.Port());
    QVERIFY(hala.Enter(QStringLiteral("Hala"), QStringLiteral("Mem"), QStringLiteral("admin1")));
    QVERIFY(EnterFrom(guest, QStringLiteral("Guesty"), QStringLiteral("Gue"), QString(), QStringLiteral("m-9")));
    QVERIFY(AllJoined(server, 2));
    hala.Send(QStringLiteral("1Ban|%1|BANHD|").arg(IdOf(server, QStringLiteral("Guesty"))));
    // The ban has taken hold once the target is cut off; only then does the same machine try
    // again.
    QTRY_COMPARE(guest.tcp.state(), QAbstractSocket::UnconnectedState);
    // The same machine under another name is refused; another machine is not.
    TLineClient back(server.Port());
    // The result is ignored because this login is meant to fail; the refusal line and the closed
    // socket below are the proof.
    EnterFrom(back, QStringLiteral("Newname"), QStringLiteral("Gue"), QString(), QStringLiteral("m-9"));
    QVERIFY(back.Expect(QStringLiteral("UBanned|")));
    QTRY_COMPARE(back.tcp.state(), QAbstractSocket::UnconnectedState);
    TLineClient fresh(server.Port());
    // Same name as the refused login and the same host, only the machine differs, so the ban can
    // have gone by nothing but the machine.
    QVERIFY(EnterFrom(fresh, QStringLiteral("Newname"), QStringLiteral("Gue"), QString(), QStringLiteral("m-10")));
}

void tst_RoomServerModeration::clearAndUserInfo()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient hala(server.Port());
    TLineClient guest(server.Port());
    QVERIFY(hala.Enter(QStringLiteral("Hala"), QStringLiteral("Mem"), QStringLiteral("admin1")));
    QVERIFY(guest.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    QVERIFY(AllJoined(server, 2));
    hala.Send(QStringLiteral("1ClearText|"));
    QVERIFY(guest.Expect(QStringLiteral("ClearText|Hala|")));
    hala.Send(QStringLiteral("1UserInfo|%1|").arg(IdOf(server, QStringLiteral("Guesty"))));
    QVERIFY(hala.Expect(QStringLiteral("UserInfo|")));
    // The whole line is compared. The address is the loopback one because the clients run on the
    // server's own host.
    QCOMPARE(hala.Find(QStringLiteral("UserInfo|")), QStringLiteral("UserInfo|Guesty|0|Local|127.0.0.1|"));
    // The answer goes to the asker alone; the guest isn't told that someone looked.
    QVERIFY(guest.Find(QStringLiteral("UserInfo|")).isEmpty());
}

// A change of room takes three steps each time: ask and wait for DOJOINROOM, send CHANGROOM and
// read the CHRMLIST rows up to CHRMLISTDone, then send JoinR. The old room gets a Left line and
// the new one a Join line.
void tst_RoomServerModeration::meetingRoom()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient lina(server.Port());
    TLineClient guest(server.Port());
    TLineClient other(server.Port());
    QVERIFY(lina.Enter(QStringLiteral("Lina"), QStringLiteral("Mem"), QStringLiteral("super1")));
    QVERIFY(guest.Enter(QStringLiteral("Guesty"), QStringLiteral("Gue")));
    QVERIFY(other.Enter(QStringLiteral("Other"), QStringLiteral("Gue")));
    QVERIFY(AllJoined(server, 3));
    const QString linaId = IdOf(server, QStringLiteral("Lina"));
    const QString guestId = IdOf(server, QStringLiteral("Guesty"));

    // Lina goes to the meeting room.
    lina.Send(QStringLiteral("1JOINMEETING|"));
    QVERIFY(lina.Expect(QStringLiteral("DOJOINROOM|")));
    // Cleared so that the rows counted below belong to this room's list alone.
    lina.lines.clear();
    lina.Send(QStringLiteral("1CHANGROOM|"));
    QVERIFY(lina.Expect(QStringLiteral("CHRMLISTDone|")));
    // The meeting room is empty, so the only row is Lina's own: the list includes the one who is
    // arriving.
    QCOMPARE(lina.All(QStringLiteral("CHRMLIST|")).size(), 1);
    QVERIFY(
        lina.Find(QStringLiteral("CHRMLIST|")).startsWith(QStringLiteral("CHRMLIST|Lina|SuperAdmin|") + linaId + u'|'));
    // The end line carries the room's number, 99 for the meeting here and 1 for the main room
    // further down.
    QCOMPARE(lina.Find(QStringLiteral("CHRMLISTDone|")), QStringLiteral("CHRMLISTDone|99|"));
    lina.Send(QStringLiteral("1JoinR|"));
    QVERIFY(other.Expect(QStringLiteral("Left|Lina|") + linaId + u'|'));

    // The invited guest follows.
    lina.Send(QStringLiteral("1INVITETOMEET|%1|").arg(guestId));
    // The guest has to wait for the invitation, as it is what lets him in; Sami's uninvited
    // JOINMEETING goes unanswered in noRightNoAnswer().
    QVERIFY(guest.Expect(QStringLiteral("INVITEMEET|Lina|")));
    guest.Send(QStringLiteral("1JOINMEETING|"));
    QVERIFY(guest.Expect(QStringLiteral("DOJOINROOM|")));
    guest.Send(QStringLiteral("1CHANGROOM|"));
    QVERIFY(guest.Expect(QStringLiteral("CHRMLISTDone|99|")));
    // Lina, who is already there, and the guest himself.
    QCOMPARE(guest.All(QStringLiteral("CHRMLIST|")).size(), 2);
    guest.Send(QStringLiteral("1JoinR|"));
    QVERIFY(lina.Expect(QStringLiteral("Join|Guesty|")));
    QVERIFY(other.Expect(QStringLiteral("Left|Guesty|")));

    // Text stays within a room.
    lina.Send(QStringLiteral("1msg|in the meeting|000000|"));
    other.Send(QStringLiteral("1msg|in the main room|000000|"));
    // Each room's own text is awaited first, so the two checks for absence below run after both
    // messages were handled.
    QVERIFY(guest.Expect(QStringLiteral("msg|Lina|")));
    QVERIFY(other.Expect(QStringLiteral("msg|Other|")));
    QVERIFY(other.Find(QStringLiteral("msg|Lina|")).isEmpty());
    QVERIFY(guest.Find(QStringLiteral("msg|Other|")).isEmpty());

    // Back to the main room.
    lina.lines.clear();
    lina.Send(QStringLiteral("1BACKTOROOM|"));
    QVERIFY(lina.Expect(QStringLiteral("DOJOINROOM|")));
    lina.Send(QStringLiteral("1CHANGROOM|"));
    QVERIFY(lina.Expect(QStringLiteral("CHRMLISTDone|1|")));
    QCOMPARE(lina.All(QStringLiteral("CHRMLIST|")).size(), 2); // Lina and Other
    lina.Send(QStringLiteral("1JoinR|"));
    QVERIFY(other.Expect(QStringLiteral("Join|Lina|")));
    // The guest stays behind in the meeting room, so it is he who is told that Lina left, while
    // Other sees her join.
    QVERIFY(guest.Expect(QStringLiteral("Left|Lina|")));
}

QTEST_GUILESS_MAIN(tst_RoomServerModeration)
#include "tst_roomservermoderation.moc"
