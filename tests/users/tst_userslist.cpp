// The room window's users list, fed real server lines through the session's
// dispatcher: building the list from "GULIST", "Join", "CHRMLIST", "Left"
// and "LEFTJOIN"; the join and leave lines and their sounds; talkers; the
// own hand; changes to present users; pictures of GOLD and unregistered
// users; ignore across a leave and a rejoin; the focused user; the row
// menu, "View Profile" and the profile card's answer.
#include "UsersRoom.h"
#include "UsersTestSupport.h"

#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "room/window/voice/Voice.h"
#include "shared/Base64.h"
#include "shared/ExeFolder.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// The chat lines in short: "Join:name" or "Leave:name" with the name as
// placed in the fragment; other calls as they are.
QStringList Summary(const QStringList &calls, const QStringList &kinds)
{
    // The match is greedy and runs from the first "<B>" to the last "</B>" of a line. Without such
    // a pair captured(1) is empty, so the call is still listed, with no name after the colon.
    static const QRegularExpression name(QStringLiteral("<B>(.*)</B>"));
    QStringList shown;
    for (const QString &call : calls) {
        if (call.startsWith(u"Chat|")) {
            // The kind is told by a marker anywhere in the fragment: "jo2" or "t4" makes it a
            // join, and a chat call without either counts as a leave. The name is part of the
            // searched text, so names used in these tests must not contain the markers.
            const bool join = call.contains(u"jo2") || call.contains(u"t4");
            shown << (join ? QStringLiteral("Join:") : QStringLiteral("Leave:")) + name.match(call).captured(1);
        } else if (kinds.contains(call.section(u'|', 0, 0))) {
            // Kept whole, with its arguments, so that the expected lists check the ids as well as
            // the order of the steps.
            shown << call;
        }
    }
    return shown;
}

// Collects the ids in the order ForEachUser visits them. The tests compare this with the expected
// row order, so it must walk the model in row order.
QStringList ListedIds(const TUsersModel &model)
{
    QStringList ids;
    model.ForEachUser([&ids](const TUSERDATACLASS &user) { ids << user.Fuserid; });
    return ids;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each data row, so a test
// starts with a new room and an empty record of calls. The tests feed server lines through Feed()
// and then look at the model, the frame's labels and the calls the room recorded.
class tst_UsersList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listBuilding_data();
    void listBuilding();
    void noticeSwitchAndChatStyle_data();
    void noticeSwitchAndChatStyle();
    void ownJoinTellsTheRemainingTime_data();
    void ownJoinTellsTheRemainingTime();
    void talkersTakeLabelAndQuality();
    void incomingVoiceSwitchOfAUser();
    void talkerWhoLeavesClearsTheLabels();
    void ownHandPressesTalkButton_data();
    void ownHandPressesTalkButton();
    void changesToPresentUsers();
    void picturesOfGoldAndUnregisteredRows();
    void animatedPictureAndBanner();
    void ignoreAcrossLeaveAndRejoin();
    void focusFollowsItsUser();
    void rowMenuUnderThePointer();
    void viewProfileAndItsAnswer();
    void clearedListAndLanguage();
    void rowsOfEveryKind();

private:
    void Feed(const QStringList &lines);
    // The reference belongs to the present room and must not be kept beyond the test that took it.
    TUsersModel &Model() const { return m_room->Users().Model(); }
    // Owns the room; the global chatu is set to the same object without owning it.
    std::unique_ptr<TUsersRoom> m_room;
};

void tst_UsersList::init()
{
    // The session state is global and is filled before the room is constructed, so that nothing
    // from an earlier test is there when the room first reads it.
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields(true));
    StoreRoomSettings(DemoSettingsFields());
    m_room = std::make_unique<TUsersRoom>();
    // The unique_ptr owns the window. Were it also deleted on close, cleanup() would delete it a
    // second time.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    ApplyLoginSequence(*m_room);
    // The login sequence may itself leave calls and sent lines behind. They are dropped so that a
    // test sees just what its own lines cause.
    m_room->Calls.clear();
    m_room->Lines.clear();
}

void tst_UsersList::cleanup()
{
    // The room goes first, so that its destructor still runs with the session state in place.
    m_room.reset();
    ResetRoomSession();
}

void tst_UsersList::Feed(const QStringList &lines)
{
    // Lines are handled one after another within this call. The tests check the results right
    // afterwards, mostly without running the event loop.
    for (const QString &line : lines)
        m_room->ProcessServerLine(line);
}

void tst_UsersList::listBuilding_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("ids");   // listed, in row order
    QTest::addColumn<QStringList>("calls"); // chat lines, sounds and the leave steps
    // Field 5 is the hand, by which the rows are sorted. The default 503 stands for a hand that is
    // not raised and sorts behind small numbers such as 0, 1 and 2.
    const auto gulist = [](const char *name, const char *id, const char *hand = "503") {
        return UserLine("GULIST", name, id, {{5, hand}});
    };
    // What the room must do for a leaving user, in this order; %1 takes the id.
    const QStringList leaveSteps = {"CallStopped|%1", "LockPrivateWindow|%1", "StopCamViewOf|%1",
                                    "DeleteCamRequest|%1"};
    // The id is put in as the leave line writes it, which may differ in letter case from the id in
    // the list.
    const auto steps = [&](const char *id) {
        QStringList s;
        for (const QString &step : leaveSteps)
            s << step.arg(QString::fromLatin1(id));
        return s;
    };
    // Ids are compared without regard to case: "ab1" finds "AB1", so no second row appears and the
    // id stays as first written.
    QTest::newRow("ids differing in case") << QStringList{gulist("Ann", "AB1"), gulist("Bob", "ab1")}
                                           << QStringList{"AB1"} << QStringList();
    // The order is by number, lowest first: 0, 1, 2, 503 gives a, b, c, d whatever the order of
    // arrival.
    QTest::newRow("hands in any order")
        << QStringList{gulist("d", "d", "503"), gulist("c", "c", "2"), gulist("a", "a", "0"), gulist("b", "b", "1")}
        << QStringList{"a", "b", "c", "d"} << QStringList();
    // y and w both have hand 1 and come first, in the order they arrived; x and z follow with 503
    // in theirs.
    QTest::newRow("equal hands keep arrival")
        << QStringList{gulist("x", "x"), gulist("y", "y", "1"), gulist("z", "z"), gulist("w", "w", "1")}
        << QStringList{"y", "w", "x", "z"} << QStringList();
    QTest::newRow("join adds and announces") << QStringList{UserLine("Join", "Sami", "5")} << QStringList{"5"}
                                             << QStringList{"Sound|ADD", "Join:Sami"};
    // A join with an id already in the list adds no second row, yet it is announced with the name
    // from the join line.
    QTest::newRow("join of a listed id") << QStringList{gulist("Sami", "5"), UserLine("Join", "Samir", "5")}
                                         << QStringList{"5"} << QStringList{"Sound|ADD", "Join:Samir"};
    // A hand of "x" keeps the user out of the list, but the sound and the chat line come all the
    // same: announcing does not depend on the row being added.
    QTest::newRow("join without a hand number")
        << QStringList{UserLine("Join", "Sami", "5", {{5, "x"}})} << QStringList() << QStringList{"Sound|ADD", "Join:Sami"};
    // "CHRMLIST" lines fill the list silently, like "GULIST": no sound and no chat line.
    QTest::newRow("room list of a new room") << QStringList{UserLine("CHRMLIST", "a", "1"), UserLine("CHRMLIST", "b", "2")}
                                             << QStringList{"1", "2"} << QStringList();
    // The order matters here: first the chat line, then the four steps, and the sound last.
    QTest::newRow("leave") << QStringList{gulist("a", "1"), gulist("b", "2"), "Left|a|1|"} << QStringList{"2"}
                           << QStringList{"Leave:a"} + steps("1") + QStringList{"Sound|LEAVE"};
    QTest::newRow("leave into the meeting room") << QStringList{gulist("a", "1"), "LEFTJOIN|a|1|"} << QStringList()
                                                 << QStringList{"Leave:a"} + steps("1") + QStringList{"Sound|LEAVE"};
    // The row "Ab" is found by "aB" and removed, while the steps are given "aB", the spelling of
    // the leave line.
    QTest::newRow("leave in other letter case") << QStringList{gulist("a", "Ab"), "Left|a|aB|"} << QStringList()
                                                << QStringList{"Leave:a"} + steps("aB") + QStringList{"Sound|LEAVE"};
    // The chat line and the steps do not need a listed user, but the sound does: id 99 removes no
    // row, so "Sound|LEAVE" is missing.
    QTest::newRow("leave of an unknown id") << QStringList{gulist("a", "1"), "Left|zed|99|"} << QStringList{"1"}
                                            << QStringList{"Leave:zed"} + steps("99");
    // Name and id are missing, so both count as empty. The steps run with an empty id, no row is
    // removed and no sound is played.
    QTest::newRow("short leave") << QStringList{gulist("a", "1"), "Left|"} << QStringList{"1"}
                                 << QStringList{"Leave:"} + steps("");
    // User 3 goes from 503 to 1 and moves to the top. Users 1 and 2 still tie and keep their
    // order.
    QTest::newRow("hand re-sorts") << QStringList{gulist("a", "1"), gulist("b", "2"), gulist("c", "3"), "hand|3|1|"}
                                   << QStringList{"3", "1", "2"} << QStringList();
    // A hand that is not a number must leave the order as it was.
    QTest::newRow("hand that is no number") << QStringList{gulist("a", "1"), gulist("b", "2"), "hand|2|x|"}
                                            << QStringList{"1", "2"} << QStringList();
    QTest::newRow("hand of an unknown id") << QStringList{gulist("a", "1"), "hand|9|0|"} << QStringList{"1"}
                                           << QStringList();
    // A lowered hand ties with the others: the stable order keeps the row.
    QTest::newRow("lowered hand stays") << QStringList{gulist("a", "1"), gulist("b", "2", "1"), "hand|2|503|"}
                                        << QStringList{"2", "1"} << QStringList();
}

void tst_UsersList::listBuilding()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, calls);
    Feed(lines);
    QCOMPARE(ListedIds(Model()), ids);
    // The count in the label must follow the rows, also after lines that add or remove nobody.
    QCOMPARE(m_room->Frame().lblRCount->text(), QStringLiteral("Room Count %1").arg(ids.size()));
    // Calls of other kinds are left out of the comparison, so the room may record more than these
    // without breaking the rows above.
    const QStringList kinds = {"Sound", "CallStopped", "LockPrivateWindow", "StopCamViewOf", "DeleteCamRequest"};
    QCOMPARE(Summary(m_room->Calls, kinds), calls);
    QCOMPARE(m_room->Frame().lblRoomName->text(), QStringLiteral("RoomName : Test Room"));
    QCOMPARE(m_room->Frame().lblUserName->text(), QStringLiteral("UserName : Tester"));
}

void tst_UsersList::noticeSwitchAndChatStyle_data()
{
    QTest::addColumn<QString>("notices"); // DisableRoomNotice
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("notices, modern") << "NO" << true
                                     << QStringList{"Sound|ADD", "Join:&lt;i&gt;x", "Leave:&lt;i&gt;x", "Sound|LEAVE"};
    QTest::newRow("notices, classic") << "NO" << false
                                      << QStringList{"Sound|ADD", "Join:&lt;i&gt;x", "Leave:&lt;i&gt;x", "Sound|LEAVE"};
    // The switch silences the two sounds only; the chat lines are still written.
    QTest::newRow("no notices") << "YES" << true << QStringList{"Join:&lt;i&gt;x", "Leave:&lt;i&gt;x"};
}

void tst_UsersList::noticeSwitchAndChatStyle()
{
    QFETCH(QString, notices);
    QFETCH(bool, modern);
    QFETCH(QStringList, calls);
    Constant::DisableRoomNotice = notices;
    Constant::RoomChatStyle = modern ? QStringLiteral("Modern") : QStringLiteral("Classic");
    // The name carries markup on purpose. It must reach the chat as "&lt;i&gt;x", so that it shows
    // as typed and does not turn the text after it italic.
    Feed({UserLine("Join", "<i>x", "5"), "Left|<i>x|5|"});
    QCOMPARE(Summary(m_room->Calls, {"Sound"}), calls);
    // Anchored to the start and with the bar escaped, so that just the chat calls themselves are
    // taken.
    const QStringList chat = m_room->Calls.filter(QRegularExpression(QStringLiteral("^Chat\\|")));
    QCOMPARE(chat.size(), 2);
    // The line's own markup is there, the name's is not.
    for (const QString &line : chat) {
        QVERIFY2(!line.contains(u"<i>"), qPrintable(line));
        // The AA2 class must be in the modern lines and absent from the classic ones, which shows
        // that the style switch really took effect.
        QCOMPARE(line.contains(u"class=AA2"), modern);
        if (modern)
            QVERIFY(line.contains(QUrl::fromLocalFile(GetDataFolder()).toString()));
    }
}

void tst_UsersList::ownJoinTellsTheRemainingTime_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("told");
    // The timer call needs both conditions: recording under way and a limit other than 0. Each of
    // the other two rows takes one of them away.
    QTest::newRow("talking with a limit") << true << 120 << true;
    QTest::newRow("talking without a limit") << true << 0 << false;
    QTest::newRow("not talking") << false << 120 << false;
}

void tst_UsersList::ownJoinTellsTheRemainingTime()
{
    QFETCH(bool, recording);
    QFETCH(int, limit);
    QFETCH(bool, told);
    m_room->Recording = recording;
    Constant::OwnTalkLimit = limit;
    // The joining user here has id 5 and is not the own user. It is this join, coming while the
    // own user talks, that starts the timer call.
    Feed({UserLine("Join", "Sami", "5")});
    QCOMPARE(m_room->Calls.contains(QStringLiteral("StartUpdateTlkTimer")), told);
    // The own join (after "GULISTReady") writes the own name's line.
    m_room->Calls.clear();
    // Called directly with the own name, as no server line is fed for it here.
    m_room->UserJoined(Constant::MyName);
    QCOMPARE(Summary(m_room->Calls, {}), QStringList{"Join:Tester"});
}

void tst_UsersList::talkersTakeLabelAndQuality()
{
    // Field 16 marks a talker, field 17 a multi talker and field 19 carries the quality. The hands
    // 0 and 1 fix the order of the first two rows, on which the indexes further down rely.
    Feed({UserLine("GULIST", "Main", "1", {{5, "0"}, {16, "YES"}, {19, "H"}}),
          UserLine("GULIST", "Second", "2", {{5, "1"}, {17, "YES"}, {19, "L"}}),
          UserLine("GULIST", "Odd", "3", {{16, "YES"}, {19, "X"}})});
    // A talker's quality goes to SetPlyQuality and a multi talker's to SetUPlyQuality. The third
    // talker's "X" causes no call at all.
    QCOMPARE(m_room->Calls.filter(QStringLiteral("Quality|")),
             (QStringList{"SetPlyQuality|H", "SetUPlyQuality|L"}));
    // The last talker added names the label.
    QCOMPARE(m_room->Frame().lblTalker->text(), QStringLiteral("Odd is Talking"));
    // The label holds a name chosen by a user; as plain text, any markup in it is shown as
    // characters.
    QCOMPARE(m_room->Frame().lblTalker->textFormat(), Qt::PlainText);
    // After a private call, voice takes every talker's quality from the list.
    const QList<TTalkerQuality> talkers = m_room->TalkerQualities();
    QCOMPARE(talkers.size(), 3);
    QVERIFY(talkers[0].talking && !talkers[0].talkingMulti && talkers[0].quality == u"H");
    QVERIFY(!talkers[1].talking && talkers[1].talkingMulti && talkers[1].quality == u"L");
    // The quality "X" that caused no call is still handed over here unchanged, so whoever takes
    // this list must cope with such a value.
    QVERIFY(talkers[2].talking && talkers[2].quality == u"X");
}

void tst_UsersList::incomingVoiceSwitchOfAUser()
{
    Feed({UserLine("GULIST", "Sami", "5")});
    // Nobody has id 9. That line must pass without effect and leave the switch of user 5 as just
    // set.
    Feed({"MuteAud|5|YES|", "MuteAud|9|YES|"});
    QCOMPARE(m_room->FindUserNode("5")->Fmutemyaudio, QStringLiteral("YES"));
    Feed({"MuteAud|5|NO|"});
    QCOMPARE(m_room->FindUserNode("5")->Fmutemyaudio, QStringLiteral("NO"));
}

void tst_UsersList::talkerWhoLeavesClearsTheLabels()
{
    Feed({UserLine("GULIST", "Main", "1", {{5, "0"}, {16, "YES"}}), UserLine("GULIST", "Other", "2")});
    QCOMPARE(m_room->Frame().lblTalker->text(), QStringLiteral("Main is Talking"));
    // Shown by hand, so that hiding it later is a real change.
    m_room->Frame().lblTlkTimer->setVisible(true);
    // Other is not talking, so this leave must touch neither the countdown nor the label.
    Feed({"Left|Other|2|"});
    QVERIFY(!m_room->Calls.contains(QStringLiteral("StopTalkerCountdown")));
    QCOMPARE(m_room->Frame().lblTalker->text(), QStringLiteral("Main is Talking"));
    Feed({"Left|Main|1|"});
    QVERIFY(m_room->Calls.contains(QStringLiteral("StopTalkerCountdown")));
    QVERIFY(m_room->Frame().lblTalker->text().isEmpty());
    // isHidden() reads the label's own state; isVisible() would also be false merely because the
    // window is not on the screen.
    QVERIFY(m_room->Frame().lblTlkTimer->isHidden());
}

void tst_UsersList::ownHandPressesTalkButton_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ownRow");
    QTest::addColumn<bool>("pressed");
    // The button follows the own id 7 in the line, not a row in the list: it is pressed although
    // the own user is not listed.
    QTest::newRow("own hand, no own row") << "hand|7|3|" << false << true;
    QTest::newRow("own hand") << "hand|7|0|" << true << true;
    // 503 means no raised hand, so the button is up.
    QTest::newRow("own hand lowered") << "hand|7|503|" << true << false;
    QTest::newRow("own hand no number") << "hand|7|x|" << false << false;
    QTest::newRow("someone else's hand") << "hand|8|3|" << false << false;
}

void tst_UsersList::ownHandPressesTalkButton()
{
    QFETCH(QString, line);
    QFETCH(bool, ownRow);
    QFETCH(bool, pressed);
    // The own row must be there before the hand line arrives, for the cases in which a listed user
    // is changed.
    if (ownRow)
        Feed({UserLine("GULIST", "Tester", "7")});
    Feed({line});
    QCOMPARE(m_room->Frame().micbutton->isChecked(), pressed);
}

void tst_UsersList::changesToPresentUsers()
{
    Feed({UserLine("GULIST", "Sami", "5", {{9, "GOLD"}})});
    // The pointer is kept over the lines that follow: they must change this record in place and
    // not replace it.
    TUSERDATACLASS *sami = m_room->FindUserNode("5");
    QVERIFY(sami);
    Feed({"STATUS|5|2|", "UserUpdated|5|Samir|Admin|BL|FF0000|"});
    QCOMPARE(sami->Fuserstatus, QStringLiteral("2"));
    QCOMPARE(sami->Fusername, QStringLiteral("Samir"));
    // The class name "Admin" from the line is held as the number 2.
    QCOMPARE(sami->Fuserclassint, 2);
    // The outer two bytes of the colour change places: the text FF0000 is held as 0x0000FF.
    QCOMPARE(sami->Fshowcolor, quint32(0x0000FF));
    const QString url = QStringLiteral("http://127.0.0.1:9/pic/samir.png");
    Feed({QStringLiteral("UPDREG|5|Singer|FFF8DC|%1|00FF00|YES|4|F|").arg(EncodeBase64(url))});
    QCOMPARE(sami->FregisteredTitle, QStringLiteral("Singer"));
    QCOMPARE(sami->Fimgbg, QStringLiteral("4"));
    // The room records a call as its name and arguments joined by bars. The address, sent as
    // Base64, must appear here decoded.
    const QString expected =
        QStringList{"ProfileImageDownload", "5", GetDataFolder() + "cacheF/", url, "UserImage"}.join(u'|');
    QCOMPARE(m_room->Calls.filter(QStringLiteral("ProfileImageDownload|")), QStringList{expected});
    // A picture address that is not http(s) is not fetched.
    m_room->Calls.clear();
    // The address ends in "http" on purpose: a check that merely looked for that word anywhere in
    // it would let this one through.
    Feed({QStringLiteral("UPDREG|5|Singer|FFF8DC|%1|00FF00|YES|4|F|").arg(EncodeBase64("file:///etc/http"))});
    QVERIFY(m_room->Calls.filter(QStringLiteral("ProfileImageDownload|")).isEmpty());
    // Lines for an unknown id change nothing.
    Feed({"STATUS|9|3|", "UserUpdated|9|X|Master|B|000000|", "UPDREG|9|T|000000|" + EncodeBase64(url) + "|000000|NO|1|F|",
          "UserUpdated|", "STATUS|", "UPDREG|"});
    // The short lines, with no id at all, must not add a record either.
    QCOMPARE(Model().Count(), 1);
    QCOMPARE(sami->Fuserstatus, QStringLiteral("2"));
    // The calls were last cleared before the "file:" address, so this also shows that the http
    // address sent for the unknown id 9 was not fetched.
    QVERIFY(m_room->Calls.filter(QStringLiteral("ProfileImageDownload|")).isEmpty());
}

void tst_UsersList::picturesOfGoldAndUnregisteredRows()
{
    QTemporaryDir folder;
    const QString picture = folder.filePath("p.png");
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    // Nothing has to answer at this address. The room only records the download, and the test then
    // reports the finished file itself through PictureDownloaded().
    const QString goldUrl = QStringLiteral("http://127.0.0.1:9/pic/gold.png");
    const QString plainUrl = QStringLiteral("https://127.0.0.1:9/pic/plain.png");
    Feed({UserLine("GULIST", "Gold", "1", {{9, "GOLD"}, {11, EncodeBase64(goldUrl)}}),
          UserLine("GULIST", "Plain", "2", {{11, EncodeBase64(plainUrl)}}),
          UserLine("GULIST", "Local", "3", {{9, "GOLD"}, {11, EncodeBase64("file:///etc/passwd")}})});
    // Both addresses are fetched into the cache; the local one is not.
    const QString cache = GetDataFolder() + "cacheF/";
    QCOMPARE(m_room->Calls.filter(QStringLiteral("ProfileImageDownload|")),
             (QStringList{QStringList{"ProfileImageDownload", "1", cache, goldUrl, "UserImage"}.join(u'|'),
                          QStringList{"ProfileImageDownload", "2", cache, plainUrl, "UserImage"}.join(u'|')}));
    m_room->PictureDownloaded("1", picture, "UserImage");
    m_room->PictureDownloaded("2", picture, "UserImage");
    TUSERDATACLASS *gold = m_room->FindUserNode("1");
    TUSERDATACLASS *plain = m_room->FindUserNode("2");
    QCOMPARE(gold->FDownloadImageCompleted, QStringLiteral("YES"));
    // The picture is 80 by 80, above the height of 53, and comes out as 50 by 46 without keeping
    // its proportions.
    QCOMPARE(gold->FProfileimage.size(), QSize(50, 46)); // taller than 53: stretched
    // An unregistered user's picture is fetched, as seen above, but does not become the row's
    // picture: the record stays at "NO" and the row keeps its icon.
    QCOMPARE(plain->FDownloadImageCompleted, QStringLiteral("NO"));
    QVERIFY(plain->FProfileimage.isNull());

    // The rows as shown: 55 high with the picture in place of the icon, 39
    // with the icon.
    m_room->show();
    QTreeView &view = m_room->Users().View();
    // Places are asked for after the window is shown and in the view's own coordinates, the same
    // ones the grabbed viewport image uses.
    const QRect goldRow = view.visualRect(Model().IndexOf(gold));
    const QRect plainRow = view.visualRect(Model().IndexOf(plain));
    QCOMPARE(goldRow.height(), 55);
    QCOMPARE(plainRow.height(), 39);
    const QImage shown = view.viewport()->grab().toImage();
    // The point 20 by 20 lies well inside the 50 by 46 picture, away from the row's edges.
    QCOMPARE(shown.pixelColor(goldRow.left() + 20, goldRow.top() + 20), QColor(Qt::red));
    QVERIFY(shown.pixelColor(plainRow.left() + 20, plainRow.top() + 15) != QColor(Qt::red));

    // A missing file, an unknown user or another target change nothing.
    m_room->PictureDownloaded("3", folder.filePath("missing.png"), "UserImage");
    m_room->PictureDownloaded("99", picture, "UserImage");
    m_room->PictureDownloaded("3", picture, "Other");
    // User 3 is GOLD and would take a picture, so "NO" comes from the missing file and the other
    // target, not from the kind of user. The small picture below is then accepted for the same
    // user.
    QCOMPARE(m_room->FindUserNode("3")->FDownloadImageCompleted, QStringLiteral("NO"));
    // A small picture is drawn as it is.
    QImage small(30, 20, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    QVERIFY(small.save(folder.filePath("s.png")));
    m_room->PictureDownloaded("3", folder.filePath("s.png"), "UserImage");
    QCOMPARE(m_room->FindUserNode("3")->FProfileimage.size(), QSize(30, 20));
}

void tst_UsersList::animatedPictureAndBanner()
{
    // Pictures of the program's smiley set: one animated GIF, one PNG.
    const QString gif = QStringLiteral(VARNESK_SOURCE_DIR "/resources/Smileys/S3/1.gif");
    const QString png = QStringLiteral(VARNESK_SOURCE_DIR "/resources/Smileys/S1/1.png");
    Feed({UserLine("GULIST", "Prime", "1", {{9, "PRIME"}})});
    m_room->PictureDownloaded("1", gif, "UserImage");
    TUSERDATACLASS *prime = m_room->FindUserNode("1");
    QVERIFY(prime->FProfileMovie);
    QCOMPARE(prime->FProfileMovie->state(), QMovie::Running);
    // With an animation the row is still painted from a single picture, which ProfilePicture()
    // must be able to give.
    QVERIFY(!prime->ProfilePicture().isNull());

    QLabel &banner = *m_room->Frame().BannerIMG;
    m_room->PictureDownloaded("0", png, "Banner");
    QVERIFY(!banner.pixmap().isNull());
    // A label shows either a pixmap or a movie. The still picture must leave no movie behind, and
    // the GIF that follows must replace the pixmap.
    QVERIFY(!banner.movie());
    m_room->PictureDownloaded("0", gif, "Banner");
    QVERIFY(banner.movie());
    QCOMPARE(banner.movie()->state(), QMovie::Running);
}

void tst_UsersList::ignoreAcrossLeaveAndRejoin()
{
    Feed({UserLine("GULIST", "Ann", "1")});
    // The menu item acts on the focused user, so one must be set before it is triggered.
    m_room->Users().SetFocusedUser(m_room->FindUserNode("1"));
    QAction *ignore = m_room->Menus().Item("i1");
    ignore->trigger();
    // The list holds names, not ids. That is why the ignore outlives the leave and the new id.
    QCOMPARE(*Constant::IgnoreList, QStringList{"Ann"});
    QCOMPARE(m_room->FindUserNode("1")->FIGNOREUSER, QStringLiteral("YES"));
    // Ann leaves and comes back with a new id: still ignored, and the menu
    // offers to unignore.
    Feed({"Left|Ann|1|", UserLine("Join", "Ann", "2")});
    TUSERDATACLASS *ann = m_room->FindUserNode("2");
    QCOMPARE(ann->FIGNOREUSER, QStringLiteral("YES"));
    m_room->show();
    const QRect row = m_room->Users().View().visualRect(Model().IndexOf(ann));
    // Asking for the menu also focuses the row under the point and renews the item's text. The
    // triggers below need that focus, as the user focused earlier has left.
    QCOMPARE(m_room->Users().USERLISTVDGetPopupMenu(row.center()), m_room->Menus().UserpopUp);
    QCOMPARE(ignore->text(), QStringLiteral("Unignore"));
    // Unignoring removes the name wholly, also a copy put in twice.
    Constant::IgnoreList->append(QStringLiteral("Ann"));
    ignore->trigger();
    QVERIFY(Constant::IgnoreList->isEmpty());
    QCOMPARE(ann->FIGNOREUSER, QStringLiteral("NO"));
    // Ignoring twice keeps one copy.
    Constant::IgnoreList->append(QStringLiteral("Ann"));
    // The record says "NO" while the name is already in the list. The item goes by the record and
    // ignores, and must then not add the name again.
    ignore->trigger();
    QCOMPARE(*Constant::IgnoreList, QStringList{"Ann"});
    QCOMPARE(ann->FIGNOREUSER, QStringLiteral("YES"));
}

void tst_UsersList::focusFollowsItsUser()
{
    Feed({UserLine("GULIST", "a", "1"), UserLine("GULIST", "b", "2"), UserLine("GULIST", "c", "3")});
    TUsersList &users = m_room->Users();
    QCOMPARE(users.FocusedUser(), nullptr);
    // Taking the keyboard focus focuses no user by itself, also after the
    // list was emptied and filled again.
    m_room->show();
    // The event is sent straight to the view, so the test does not depend on the window really
    // becoming active. The layout is done first because the view finds its rows through it.
    const auto focusIn = [&users](Qt::FocusReason reason) {
        users.View().doItemsLayout();
        QFocusEvent event(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(&users.View(), &event);
    };
    focusIn(Qt::TabFocusReason);
    QCOMPARE(users.FocusedUser(), nullptr);
    m_room->ClearUsersList();
    Feed({UserLine("GULIST", "a", "1"), UserLine("GULIST", "b", "2"), UserLine("GULIST", "c", "3")});
    focusIn(Qt::ActiveWindowFocusReason);
    QCOMPARE(users.FocusedUser(), nullptr);
    // By itself, an item view makes its first row current when it gains the focus without a
    // current row. That must not happen here, as the current row counts as the focused user.
    QVERIFY(!users.View().currentIndex().isValid());
    TUSERDATACLASS *c = m_room->FindUserNode("3");
    users.SetFocusedUser(c);
    QCOMPARE(users.FocusedUser(), c);
    // A raised hand moves c to the top; the focus goes with it.
    Feed({"hand|3|0|"});
    QCOMPARE(ListedIds(Model()), (QStringList{"3", "1", "2"}));
    QCOMPARE(users.FocusedUser(), c);
    // The view's current row must have moved along from 2 to 0, not just the user remembered as
    // focused.
    QCOMPARE(users.View().currentIndex().row(), 0);
    // Another user leaving keeps it.
    Feed({"Left|b|2|"});
    QCOMPARE(users.FocusedUser(), c);
    // The focused user leaving clears it: no neighbour takes its place.
    Feed({"Left|c|3|"});
    QCOMPARE(users.FocusedUser(), nullptr);
    QVERIFY(!users.View().currentIndex().isValid());
    // The selection is checked apart from the current row, since the view keeps the two
    // separately.
    QVERIFY(users.View().selectionModel()->selectedIndexes().isEmpty());
    // The keyboard and the mouse move it.
    Feed({UserLine("GULIST", "d", "4")});
    // Only a is left from before, so d is in row 1.
    users.View().setCurrentIndex(Model().index(1, 0));
    QCOMPARE(users.FocusedUser(), m_room->FindUserNode("4"));
    m_room->ClearUsersList();
    // After clearing, a focus that was kept would refer to a user no longer in the list.
    QCOMPARE(users.FocusedUser(), nullptr);
}

void tst_UsersList::rowMenuUnderThePointer()
{
    // The own user, id 7, comes first and gets the status menu; field 20 is what enables the
    // camera item for the other one.
    Feed({UserLine("GULIST", "Tester", "7"), UserLine("GULIST", "Sami", "9", {{20, "YES"}})});
    m_room->show();
    TUsersList &users = m_room->Users();
    QTreeView &view = users.View();
    const QRect own = view.visualRect(Model().index(0, 0));
    const QRect other = view.visualRect(Model().index(1, 0));
    QCOMPARE(users.USERLISTVDGetPopupMenu(own.center()), m_room->Menus().StatusPop);
    // Fetching the menu moves the focus to the row under the point, so the items then act on that
    // user.
    QCOMPARE(users.FocusedUser(), m_room->FindUserNode("7"));
    QCOMPARE(users.USERLISTVDGetPopupMenu(other.center()), m_room->Menus().UserpopUp);
    QCOMPARE(users.FocusedUser(), m_room->FindUserNode("9"));
    QCOMPARE(m_room->Menus().Item("Q1")->text(), QStringLiteral("Sami"));
    QVERIFY(m_room->Menus().Item("ViewCam1")->isEnabled());
    // The point lies 30 pixels below the last row, where there is no user and so no menu.
    QCOMPARE(users.USERLISTVDGetPopupMenu(QPoint(other.center().x(), other.bottom() + 30)), nullptr);
    // A right click on a row opens the menu there.
    emit view.customContextMenuRequested(other.center());
    // The menu may open only once the event loop runs, so the test waits for it.
    QTRY_VERIFY(m_room->Menus().UserpopUp->isVisible());
    m_room->Menus().UserpopUp->close();
}

void tst_UsersList::viewProfileAndItsAnswer()
{
    const QString url = QStringLiteral("http://127.0.0.1:9/pic/nour.png");
    Feed({UserLine("GULIST", "Nour", "12", {{9, "GOLD"}, {11, EncodeBase64(url)}})});
    QAction *view = m_room->Menus().Item("V1");
    view->trigger();
    QVERIFY(m_room->Lines.isEmpty()); // nobody focused
    m_room->Users().SetFocusedUser(m_room->FindUserNode("12"));
    view->trigger();
    QCOMPARE(m_room->Lines, QStringList{"1GetUserRegData|12|"});
    // The card opens at once with the name and picture address known from the list; the server's
    // answer fills it later.
    QVERIFY(m_room->Calls.contains(QStringList{"OpenProfileCard", "Nour", url}.join(u'|')));
    // The text holds a line break in two forms, "<br>" and "amp;lt;bramp;gt;". Both must arrive in
    // the card as a carriage return and line feed, so "there amp;lt;bramp;gt;x" becomes "there ",
    // a break and "x".
    Feed({"GetUserRegData|Nour N|F|2000|Tyre|Beirut|Single|Singer|Hi<br>there amp;lt;bramp;gt;x|5|Y|3h|0|"});
    QCOMPARE(m_room->Calls.last(), QStringLiteral("FillProfileCard|Nour N|F|2000|Tyre|Beirut|Single|Singer|"
                                                  "Hi\r\nthere \r\nx|5|Y|3h|0"));
}

void tst_UsersList::clearedListAndLanguage()
{
    Feed({UserLine("GULIST", "a", "1"), UserLine("GULIST", "b", "2")});
    QCOMPARE(m_room->Frame().lblRCount->text(), QStringLiteral("Room Count 2"));
    m_room->ClearUsersList();
    QCOMPARE(Model().Count(), 0);
    // A cleared user must not be found by id any more, or later lines would change a record that
    // is not shown.
    QCOMPARE(m_room->FindUserNode("1"), nullptr);
    QCOMPARE(m_room->Frame().lblRCount->text(), QStringLiteral("Room Count 0"));
    Feed({UserLine("GULIST", "a", "1")});
    Constant::UiLanguage = QStringLiteral("1");
    // Switching the language must write the labels anew with their present values: the count of 1
    // and the own name, not just the fixed words.
    m_room->ApplyLanguage();
    QCOMPARE(m_room->Frame().lblRCount->text(), QString::fromUtf16(u"عدد المتواجدون 1"));
    QCOMPARE(m_room->Frame().lblUserName->text(), QString::fromUtf16(u"الأسم : Tester"));
}

void tst_UsersList::rowsOfEveryKind()
{
    // One row of each kind, in hand order. With VARNESK_SHOTS set, the list
    // is saved there as a picture.
    Feed({UserLine("GULIST", "Talker", "1", {{5, "0"}, {16, "YES"}, {19, "H"}, {2, "Admin"}}),
          UserLine("GULIST", "Hand raised", "2", {{5, "1"}, {15, "1"}}),
          UserLine("GULIST", "Gold Singer", "3", {{5, "2"}, {9, "GOLD"}, {10, "The title"}, {25, "7"},
                                                  {23, "FFF8DC"}, {6, "B8860B"}, {20, "YES"}}),
          UserLine("GULIST", "Prime", "4", {{9, "PRIME"}, {10, "Prime title"}, {25, "12"}, {6, "CA0404"}}),
          UserLine("GULIST", "Protected", "5", {{9, "PROTECT"}, {23, "E0F0FF"}, {6, "1B0EBE"}, {12, "YES"}}),
          UserLine("GULIST", "Muted all over", "6", {{13, "YES"}, {14, "YES"}, {18, "YES"}, {22, "YES"}}),
          UserLine("GULIST", "A rather long name that does not fit in its place", "7", {{4, "44"}}),
          UserLine("GULIST", QString::fromUtf16(u"سامي"), "8", {{15, "5"}, {6, "92499E"}}),
          UserLine("GULIST", "Ignored", "9", {{4, "10"}})});
    Constant::IgnoreList->append(QStringLiteral("Ignored"));
    // The user was listed before the name was put on the ignore list, so the record is marked by
    // hand as well.
    m_room->FindUserNode("9")->FIGNOREUSER = QStringLiteral("YES");
    m_room->show();
    m_room->resize(1131, 672);
    QTreeView &view = m_room->Users().View();
    // Lets the resize and the layout take effect before the picture is taken.
    QCoreApplication::processEvents();
    const QImage shown = view.grab().toImage();
    // Every row is painted and no two look the same.
    QSet<QByteArray> rows;
    for (int row = 0; row < Model().Count(); ++row) {
        const QRect place = view.visualRect(Model().index(row, 0));
        QVERIFY(place.isValid());
        const QImage cut = shown.copy(place);
        // The bytes are copied, so the entry stays valid after the cut image is gone.
        rows.insert(QByteArray(reinterpret_cast<const char *>(cut.constBits()), cut.sizeInBytes()));
    }
    // A set keeps equal entries once: if two of the nine rows looked alike, it would hold eight
    // and the test would fail.
    QCOMPARE(rows.size(), Model().Count());
    const QByteArray folder = qgetenv("VARNESK_SHOTS");
    if (!folder.isEmpty())
        QVERIFY(shown.save(QString::fromLocal8Bit(folder) + QStringLiteral("/users-list-rows.png")));
}

// Makes the main function with the application object that widgets need. The moc file is included
// below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_UsersList)
#include "tst_userslist.moc"
