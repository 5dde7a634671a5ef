// The stand-in's gate and the lists of the Room Manager's pages against
// plain clients over real sockets: a guest held at the gate with the gate
// on and let in, refused or banned by the staff; its leaving the gate; the
// ban lists and lifting a ban; the log with each logout, the global logins,
// the filter and the reports, paged by 50; each list only for its right.
#include "LineClient.h"
#include "RoomServer.h"

#include "shared/DeploymentSettings.h"

#include <QTest>

namespace {

// Writes the gate's setting straight into the running server's room, with no announcement.
// gateAfterRoomSettings takes the other way, through a line from the staff.
void GateOn(TRoomServer &server, bool on) { server.Room().Settings[6] = on ? QStringLiteral("YES") : "NO"; }

// The field of a line.
QString FieldOf(const QString &line, int index) { return line.split(u'|').value(index); }

} // namespace

// Each test has its own server, so the starting numbers (120 log entries, 60 global logins, 55
// filter words, two device bans) hold anew in each of them.
class tst_RoomServerAdminPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void guestWaitsAtTheGate();
    void gateOffLetsGuestsIn();
    void gateAnswers_data();
    void gateAnswers();
    void deviceBanHoldsUntilLifted();
    void leavingTheGate();
    void gateAfterRoomSettings();
    void banLists();
    void logWithEachLogout();
    void globalLogins();
    void filterChanges();
    void reportsOfActions();
    void listsNeedTheirRight_data();
    void listsNeedTheirRight();
};

void tst_RoomServerAdminPages::initTestCase()
{
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_RoomServerAdminPages::guestWaitsAtTheGate()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    GateOn(server, true);
    TLineClient owner(server.Port()), member(server.Port()), guest(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    QVERIFY(member.Enter("Sami", "Mem", "member1"));
    // SendLogin and not Enter: Enter waits for the user list, which a guest held at the gate
    // doesn't get, and would return false after 5 seconds.
    guest.SendLogin("Visitor", "Gue");
    QVERIFY(guest.Expect("GateReq|"));
    QVERIFY(owner.Expect("GJoin|"));
    // Field 1 is the guest's name and field 2 the id by which the staff answers. The staff's
    // commands below carry that id, not the name.
    const QString join = owner.Find("GJoin|");
    QCOMPARE(FieldOf(join, 1), QStringLiteral("Visitor"));
    QCOMPARE(FieldOf(join, 3), QStringLiteral("4"));
    const QString id = FieldOf(join, 2);
    QVERIFY(!id.isEmpty());
    // Not logged in: no answer, and the room's words are not taken.
    guest.Send("1GULIST|");
    // The guest tries to let itself in, and then a member without the right tries it. Both lines
    // must be without effect.
    guest.Send("1ApproveG|" + id + "|");
    member.Send("1ApproveG|" + id + "|");
    // Silence is expected, so there is no line to wait for; the fixed time lets the server take
    // all three requests first.
    QTest::qWait(100);
    QVERIFY(guest.Find("GLogged|").isEmpty());
    QVERIFY(guest.Find("GULIST").isEmpty());
    QVERIFY(member.Find("GJoin|").isEmpty());
    // The staff lets it in; its login goes on.
    owner.Send("1ApproveG|" + id + "|");
    QVERIFY(guest.Expect("GLogged|"));
    QVERIFY(!guest.Find("ChatGenData|").isEmpty());
    // The id is the same at the gate and in the room, so the staff's client can match the waiting
    // guest with the one who came in.
    QCOMPARE(FieldOf(guest.Find("GLogged|"), 8), id);
    QVERIFY(owner.Expect("GateAppr|"));
    // Names the guest, then who let it in, then the id. It goes to the staff; Sami gets no such
    // line.
    QCOMPARE(owner.Find("GateAppr|"), "GateAppr|Visitor|Owner|" + id + "|");
    QVERIFY(member.Find("GateAppr|").isEmpty());
    guest.Send("1GSTYLE|");
    // The same request that got no answer at the gate now brings the list.
    guest.Send("1GULIST|");
    QVERIFY(guest.Expect("GULISTReady|"));
}

void tst_RoomServerAdminPages::gateOffLetsGuestsIn()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port()), guest(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    // That Enter succeeds already shows the guest wasn't held, since it needs the user list.
    QVERIFY(guest.Enter("Visitor", "Gue"));
    QVERIFY(guest.Find("GateReq|").isEmpty());
    // Members are never held.
    GateOn(server, true);
    TLineClient member(server.Port());
    QVERIFY(member.Enter("Sami", "Mem", "member1"));
    // Covers both halves of the test: the guest who came with the gate off and the member who came
    // with it on must not have been reported to Owner.
    QVERIFY(owner.Find("GJoin|").isEmpty());
}

// Each row is one answer of the staff to a waiting guest. The test puts the guest's id in place of
// %1.
void tst_RoomServerAdminPages::gateAnswers_data()
{
    QTest::addColumn<QString>("answer"); // with %1 for the id
    QTest::addColumn<QString>("bans");   // the ban list asked for afterwards
    QTest::addColumn<QString>("banned"); // its line's start, empty for none
    QTest::addColumn<QString>("report"); // the report's action
    // Rejecting turns the guest away without a ban, so the empty third column means that no ban
    // line may name it.
    QTest::newRow("reject") << "1RejectG|%1|"
                            << "1GBANHD|"
                            << ""
                            << "Reject Gate";
    QTest::newRow("ban device") << "1Ban|%1|BANHD|"
                                << "1GBANHD|"
                                << "GBANHD|"
                                << "Hdban";
    QTest::newRow("ban IP") << "1Ban|%1|BANIP|"
                            << "1GBANIP|"
                            << "GBANIP|"
                            << "BanIp";
}

void tst_RoomServerAdminPages::gateAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, bans);
    QFETCH(QString, banned);
    QFETCH(QString, report);
    TRoomServer server;
    QVERIFY(server.Listen());
    GateOn(server, true);
    TLineClient owner(server.Port()), guest(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    guest.SendLogin("Pest", "Gue");
    QVERIFY(owner.Expect("GJoin|"));
    const QString id = FieldOf(owner.Find("GJoin|"), 2);
    owner.Send(answer.arg(id));
    QVERIFY(guest.Expect("GReject|"));
    // The refusal has two steps, the "GReject|" line and then the closed connection. The line
    // alone would not show that the server also hangs up.
    QVERIFY(QTest::qWaitFor([&] { return guest.tcp.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // Leaving the gate, it leaves the other staff's lists.
    QVERIFY(owner.Expect("GLeft|"));
    QCOMPARE(owner.Find("GLeft|"), "GLeft|Pest|" + id + "|");
    // Asked for before the reports on the same connection, so the ban list is complete once a
    // report line has arrived.
    owner.Send(bans);
    owner.Send("1RepC|");
    owner.Send("1GetReports|0|");
    QVERIFY(owner.Expect("GetReports|"));
    // Reports come newest first, so the first line is the action just taken: field 2 is who did
    // it, field 3 the action and field 4 whom it hit.
    const QString reportLine = owner.Find("GetReports|");
    QCOMPARE(FieldOf(reportLine, 2), QStringLiteral("Owner"));
    QCOMPARE(FieldOf(reportLine, 3), report);
    QCOMPARE(FieldOf(reportLine, 4), QStringLiteral("Pest"));
    bool found = false;
    // Every line starts with an empty prefix, so for the reject row "GBAN" stands in and keeps the
    // search to ban lines.
    for (const QString &line : owner.All(banned.isEmpty() ? "GBAN" : banned))
        found = found || FieldOf(line, 2) == u"Pest";
    // One check for both cases: Pest must be found after a ban and must not be found after a
    // reject.
    QCOMPARE(found, !banned.isEmpty());
}

void tst_RoomServerAdminPages::deviceBanHoldsUntilLifted()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    GateOn(server, true);
    TLineClient owner(server.Port()), pest(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    pest.SendLogin("Pest", "Gue");
    QVERIFY(owner.Expect("GJoin|"));
    owner.Send("1Ban|" + FieldOf(owner.Find("GJoin|"), 2) + "|BANHD|");
    QVERIFY(pest.Expect("GReject|"));
    // The same machine again: refused.
    TLineClient again(server.Port());
    // The test client sends the same machine field with each login, so a new connection under
    // another name still counts as the banned device.
    again.SendLogin("Pest2", "Gue");
    QVERIFY(again.Expect("UBanned|"));
    owner.Send("1GBANHD|");
    // Two device bans are there from the start and Pest's makes three.
    QVERIFY(owner.Expect("GBANHD|", 3));
    QString id;
    // Looks for the ban by name, so its place in the list doesn't matter. Field 1 is the id that
    // lifting needs.
    for (const QString &ban : owner.All("GBANHD|"))
        if (FieldOf(ban, 2) == u"Pest")
            id = FieldOf(ban, 1);
    QVERIFY(!id.isEmpty());
    owner.Send("1DELHD|" + id + "|");
    // The next login comes over another socket, and nothing orders the two. Without this wait it
    // could be handled before the ban is lifted and be refused.
    QVERIFY(QTest::qWaitFor([&] { return server.Room().BannedMachines.isEmpty(); }, 5000));
    // Lifted: the machine waits at the gate again.
    TLineClient lifted(server.Port());
    lifted.SendLogin("Pest3", "Gue");
    QVERIFY(lifted.Expect("GateReq|"));
}

void tst_RoomServerAdminPages::leavingTheGate()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    GateOn(server, true);
    TLineClient owner(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    {
        // The block's end destroys the client and with it the socket, which is how this guest
        // leaves the gate.
        TLineClient guest(server.Port());
        guest.SendLogin("Shy", "Gue");
        QVERIFY(owner.Expect("GJoin|"));
    }
    QVERIFY(owner.Expect("GLeft|"));
    QCOMPARE(FieldOf(owner.Find("GLeft|"), 1), QStringLiteral("Shy"));
    // A guest at the gate never was in the room: no logout is logged.
    owner.Send("1GLOGC|");
    QVERIFY(owner.Expect("GLOGC|"));
    // 120 is the count the log starts with, so the guest's leaving added no entry.
    QCOMPARE(owner.Find("GLOGC|"), QStringLiteral("GLOGC|120|"));
}

void tst_RoomServerAdminPages::gateAfterRoomSettings()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    // The first YES is the gate. Waiting for the announcement makes sure the setting is in place
    // before the guest logs in over its own socket.
    owner.Send("1UpAdvn|All|YES|NO|None|");
    QVERIFY(owner.Expect("UpAdvn|"));
    TLineClient guest(server.Port());
    guest.SendLogin("Visitor", "Gue");
    QVERIFY(guest.Expect("GateReq|"));
    QVERIFY(owner.Expect("GJoin|"));
}

void tst_RoomServerAdminPages::banLists()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    owner.Send("1GBANHD|");
    owner.Send("1GBANIP|");
    owner.Send("1GBANC|");
    // The last of the three requests. When both country lines are in, the device and address lists
    // have come before them.
    QVERIFY(owner.Expect("GBANC|", 2));
    const QStringList devices = owner.All("GBANHD|");
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices[0].split(u'|').size(), 7); // word, 5 fields, the rest
    // value(0) gives an empty string for an empty list, so a missing answer fails the size check
    // and doesn't read past the end.
    QCOMPARE(owner.All("GBANIP|").value(0).split(u'|').size(), 8);
    QCOMPARE(owner.All("GBANC|").value(0).split(u'|').size(), 6);
    QCOMPARE(FieldOf(owner.All("GBANC|").value(1), 2), QStringLiteral("Lemuria"));
    // Lifting one: the next list lacks it.
    const QString country = FieldOf(owner.All("GBANC|").value(0), 1);
    owner.Send("1DELBC|" + country + "|");
    owner.Send("1DELHD|" + country + "|"); // another kind's id: nothing
    // Without this the first device list, still in the lines, would satisfy the wait for two
    // "GBANHD|" lines at once, before the new answers are in.
    owner.lines.clear();
    owner.Send("1GBANC|");
    owner.Send("1GBANHD|");
    QVERIFY(owner.Expect("GBANHD|", 2));
    // One of the two countries is left, while the device list still had its two entries: the
    // country's id lifted no device ban.
    QCOMPARE(owner.All("GBANC|").size(), 1);
}

void tst_RoomServerAdminPages::logWithEachLogout()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    owner.Send("1GLOGC|");
    QVERIFY(owner.Expect("GLOGC|"));
    QCOMPARE(owner.Find("GLOGC|"), QStringLiteral("GLOGC|120|"));
    owner.Send("1GetLog|0|");
    QVERIFY(owner.Expect("GetLog|", 50));
    // The first 50 lines end the wait above. This gives a 51st the time to arrive, so the size
    // check can tell a full page from an overlong one.
    QTest::qWait(50);
    QCOMPARE(owner.All("GetLog|").size(), 50);
    QCOMPARE(owner.All("GetLog|")[0].split(u'|').size(), 10);
    owner.lines.clear();
    owner.Send("1GetLog|100|");
    owner.Send("1GetLog|x|");
    owner.Send("1GetLog|-50|");
    // The number asked for is where the page starts: from 100, 20 of the 120 entries are left. The
    // requests with "x" and "-50" must bring nothing, or the count below would be above 20.
    QVERIFY(owner.Expect("GetLog|", 20));
    QTest::qWait(50);
    QCOMPARE(owner.All("GetLog|").size(), 20);
    {
        TLineClient guest(server.Port());
        QVERIFY(guest.Enter("Leaver", "Gue"));
        // The guest must have joined before its block ends, since a client that never was in the
        // room leaves no log entry. It connected second, so it is at index 1.
        QVERIFY(QTest::qWaitFor([&] { return server.Clients().size() == 2 && server.Clients()[1]->Joined; }));
    }
    // The entry is written when the server notices the closed connection, so asking sooner could
    // still give 120.
    QVERIFY(QTest::qWaitFor([&] { return server.Clients().size() == 1; }));
    owner.lines.clear();
    owner.Send("1GLOGC|");
    owner.Send("1GetLog|0|");
    QVERIFY(owner.Expect("GetLog|"));
    QCOMPARE(owner.Find("GLOGC|"), QStringLiteral("GLOGC|121|"));
    const QString newest = owner.Find("GetLog|");
    QCOMPARE(FieldOf(newest, 2), QStringLiteral("Leaver"));
    QCOMPARE(FieldOf(newest, 3), QStringLiteral("Guest"));
    QCOMPARE(FieldOf(newest, 4), QStringLiteral("0"));
    QCOMPARE(FieldOf(newest, 5), QStringLiteral("127.0.0.1"));
    // Clearing (level 5 and up) empties it.
    owner.Send("1ClearLog|");
    // Received lines are added from the event loop, which doesn't run between Send and this call.
    // The clearing drops old lines and can't lose an answer to the line just sent.
    owner.lines.clear();
    owner.Send("1GLOGC|");
    QVERIFY(owner.Expect("GLOGC|"));
    QCOMPARE(owner.Find("GLOGC|"), QStringLiteral("GLOGC|121|")); // Owner is a Master, level 4
    TLineClient manager(server.Port());
    QVERIFY(manager.Enter("Rami", "Mem", "manager1"));
    manager.Send("1ClearLog|");
    manager.Send("1GLOGC|");
    QVERIFY(manager.Expect("GLOGC|"));
    QCOMPARE(manager.Find("GLOGC|"), QStringLiteral("GLOGC|0|"));
}

void tst_RoomServerAdminPages::globalLogins()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    owner.Send("1MLOGC|");
    owner.Send("1GetgLog|50|");
    // 60 logins in all, so the page from 50 holds the last 10.
    QVERIFY(owner.Expect("GetgLog|", 10));
    QCOMPARE(owner.Find("MLOGC|"), QStringLiteral("MLOGC|60|"));
    const QString first = owner.Find("GetgLog|");
    QCOMPARE(first.split(u'|').size(), 8);
    const QString id = FieldOf(first, 1);
    QCOMPARE(FieldOf(first, 6), QStringLiteral("NO"));
    // Approving turns field 6 of that login from NO to YES. The same page is asked for again, and
    // the login must still be first on it.
    owner.Send("1ApprGlog|" + id + "|");
    owner.lines.clear();
    owner.Send("1GetgLog|50|");
    QVERIFY(owner.Expect("GetgLog|", 10));
    QCOMPARE(FieldOf(owner.Find("GetgLog|"), 6), QStringLiteral("YES"));
    owner.Send("1DelGlog|" + id + "|");
    owner.lines.clear();
    owner.Send("1MLOGC|");
    QVERIFY(owner.Expect("MLOGC|"));
    // Deleting takes the login out of the count as well: 60 becomes 59.
    QCOMPARE(owner.Find("MLOGC|"), QStringLiteral("MLOGC|59|"));
}

void tst_RoomServerAdminPages::filterChanges()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port()), admin(server.Port()), member(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    QVERIFY(admin.Enter("Hala", "Mem", "admin1"));
    QVERIFY(member.Enter("Sami", "Mem", "member1"));
    owner.Send("1FilterC|");
    owner.Send("1GetFilter|50|");
    // 55 words, so the page from 50 has 5. After the word added below it has 6, with the new one
    // last.
    QVERIFY(owner.Expect("GetFilter|", 5));
    QCOMPARE(owner.Find("FilterC|"), QStringLiteral("FilterC|55|"));
    owner.Send("1AddFilter|rude|nice|");
    owner.Send("1AddFilter||nice|"); // an empty word is refused
    QVERIFY(owner.Expect("FilterUPDT|"));
    QVERIFY(admin.Expect("FilterUPDT|"));
    // Gives a second notice time to arrive, in case the empty word was taken after all.
    QTest::qWait(50);
    QCOMPARE(owner.All("FilterUPDT|").size(), 1);
    QVERIFY(member.Find("FilterUPDT|").isEmpty());
    owner.lines.clear();
    owner.Send("1FilterC|");
    owner.Send("1GetFilter|50|");
    QVERIFY(owner.Expect("GetFilter|", 6));
    QCOMPARE(owner.Find("FilterC|"), QStringLiteral("FilterC|56|"));
    const QString added = owner.All("GetFilter|").last();
    QCOMPARE(FieldOf(added, 2), QStringLiteral("rude"));
    QCOMPARE(FieldOf(added, 3), QStringLiteral("nice"));
    // Room text takes the filter.
    member.Send("1msg|so RUDE of you|000000|");
    QVERIFY(admin.Expect("msg|"));
    // The word is stored as "rude" and written as "RUDE", so the filter ignores case. Just the
    // word is replaced; the text around it stays.
    QCOMPARE(FieldOf(admin.Find("msg|"), 4), QStringLiteral("so nice of you"));
    owner.Send("1DelFilter|" + FieldOf(added, 1) + "|");
    // The lines were cleared after the first notice, so this one can only come from the deletion.
    QVERIFY(owner.Expect("FilterUPDT|"));
    owner.lines.clear();
    owner.Send("1FilterC|");
    QVERIFY(owner.Expect("FilterC|"));
    QCOMPARE(owner.Find("FilterC|"), QStringLiteral("FilterC|55|"));
}

void tst_RoomServerAdminPages::reportsOfActions()
{
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient owner(server.Port());
    QVERIFY(owner.Enter("Owner", "Mem", "owner1"));
    owner.Send("1RepC|");
    QVERIFY(owner.Expect("RepC|"));
    // The room starts with some reports, so the test counts on from their number.
    const int before = FieldOf(owner.Find("RepC|"), 1).toInt();
    QVERIFY(before > 0);
    owner.Send("1AddFilter|rude|nice|");
    QVERIFY(owner.Expect("FilterUPDT|"));
    owner.Send("1GetLog|0|");
    QVERIFY(owner.Expect("GetLog|", 50));
    // Bans by a log entry: the id picks the entry, and BANC bans its country.
    owner.Send("1BanLog|" + FieldOf(owner.Find("GetLog|"), 1) + "|BANC|");
    owner.lines.clear();
    owner.Send("1RepC|");
    owner.Send("1GetReports|0|");
    // Two actions, two new reports. All of them must fit on one page of 50, so this holds while
    // the room starts with at most 48.
    QVERIFY(owner.Expect("GetReports|", before + 2));
    QCOMPARE(FieldOf(owner.Find("RepC|"), 1).toInt(), before + 2);
    const QStringList reports = owner.All("GetReports|");
    QCOMPARE(reports[0].split(u'|').size(), 7);
    // Newest first.
    QCOMPARE(FieldOf(reports[0], 3), QStringLiteral("BANC"));
    QCOMPARE(FieldOf(reports[1], 3), QStringLiteral("Filter"));
    QCOMPARE(FieldOf(reports[1], 4), QStringLiteral("rude"));
    // The country ban is listed.
    owner.Send("1GBANC|");
    // The two countries of the start and the one just banned from the log.
    QVERIFY(owner.Expect("GBANC|", 3));
}

// Each row pairs a request with a member who holds its right, given as name and password with a
// colon between them.
void tst_RoomServerAdminPages::listsNeedTheirRight_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("member"); // a member holding the right
    QTest::newRow("devices") << "1GBANHD|"
                             << "GBANHD|"
                             << "Hala:admin1";
    QTest::newRow("log count") << "1GLOGC|"
                               << "GLOGC|"
                               << "Lina:super1";
    QTest::newRow("global logins") << "1MLOGC|"
                                   << "MLOGC|"
                                   << "Maya:masterg1";
    QTest::newRow("filter") << "1FilterC|"
                            << "FilterC|"
                            << "Lina:super1";
    QTest::newRow("reports") << "1RepC|"
                             << "RepC|"
                             << "Rami:manager1";
}

void tst_RoomServerAdminPages::listsNeedTheirRight()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QFETCH(QString, member);
    TRoomServer server;
    QVERIFY(server.Listen());
    TLineClient without(server.Port()), holder(server.Port());
    QVERIFY(without.Enter("Sami", "Mem", "member1"));
    // "Hala:admin1" gives Hala and admin1. The second section runs to the end, so a password with
    // a colon in it would stay whole.
    QVERIFY(holder.Enter(member.section(u':', 0, 0), "Mem", member.section(u':', 1)));
    without.Send(request);
    holder.Send(request);
    QVERIFY(holder.Expect(answer));
    // The two clients have separate sockets, so the holder's answer doesn't show that Sami's
    // request has been handled. The wait leaves time for an answer that must not come.
    QTest::qWait(50);
    QVERIFY(without.Find(answer).isEmpty());
}

QTEST_GUILESS_MAIN(tst_RoomServerAdminPages)
#include "tst_roomserveradminpages.moc"
