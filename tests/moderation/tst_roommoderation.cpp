// Moderation on the room window, through the dispatcher: the own rights to
// the tools one can reach and press; the senders on the focused user; the
// mute, kick and ban words for the own user, another one and one not
// listed; user information, warnings and broadcasts; the room change; the
// gate; the administration lists with and without their page.
#include "ModerationRoom.h"

#include "room/admin/AdminForm.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/gate/GateFrm.h"
#include "room/core/Constant.h"
#include "room/session/RoomSession.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/moderation/ModerationTools.h"
#include "room/window/moderation/lines/ModerationRights.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

QStringList AllRights() { return QStringList(Constant::RightWords.begin(), Constant::RightWords.end()); }

} // namespace

// The test room records what it would do in Calls and what it would send in Lines. A test feeds
// server lines or presses tools, then compares these two lists and the widgets. The own user is
// Tester with id 7.
class tst_RoomModeration : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rightsOnTheWindow_data();
    void rightsOnTheWindow();
    void ownIconThatIsNoNumber();
    void roomManagerPages();
    void backToRoomAfterAccountUpdate();
    void senders_data();
    void senders();
    void sendersFollowTheFocus();
    void mutes_data();
    void mutes();
    void voiceMuteWhileCapturingAndResort();
    void unmuteOwn_data();
    void unmuteOwn();
    void shortAndEmptyLines_data();
    void shortAndEmptyLines();
    void removalOfAnother_data();
    void removalOfAnother();
    void ownRemoval_data();
    void ownRemoval();
    void infoWarningBroadcast_data();
    void infoWarningBroadcast();
    void roomChange();
    void gate();
    void listLinesWithAndWithoutPage();
    void accountLinesNeverLogged();

private:
    void Feed(const QStringList &lines)
    {
        // Goes in at the point where a received line is dispatched. Each line is handled before
        // the call returns, so the tests check its effects without waiting.
        for (const QString &line : lines)
            m_room->ProcessServerLine(line);
    }
    // ApplyRights() comes last because it works from the constants set before it. Without a third
    // argument the registration is emptied, which also undoes one from an earlier call.
    void SetRights(int level, const QStringList &rights, const QString &regType = QString())
    {
        FillOwnUser(level);
        Constant::MyRights = RightsList(rights);
        Constant::RegType = regType;
        m_room->ApplyRights();
    }
    // Stricter than the function of the same name in the rules test: an item counts only if its
    // parents, up to the top, can be reached as well. An unknown item counts as out of reach.
    bool Reachable(const QString &item) const
    {
        if (QAction *action = m_room->Menus().Item(item); !action || !action->isVisible())
            return false;
        const QString parent = ParentOfItem(item);
        // The help menu hangs on a button of the frame, not on a menu item, so the climb ends
        // there. isHidden() is asked because isVisible() would be false for a button in a window
        // not yet shown.
        if (parent == u"helpbtn")
            return !m_room->Frame().helpbtn->isHidden();
        return parent.isEmpty() || Reachable(parent);
    }
    // Finds the button by its object name; the result is null if there is none.
    QToolButton *Button(const QString &name) const { return m_room->findChild<QToolButton *>(name); }
    // Null once the user is no longer listed, which the removal tests rely on.
    TUSERDATACLASS *User(const char *id) const { return m_room->FindUserNode(QString::fromLatin1(id)); }
    void FocusOn(const char *id) { m_room->Users().SetFocusedUser(User(id)); }

    std::unique_ptr<TModerationRoom> m_room;
};

// Every row starts from a logged-in room at level 2 with three listed users: the own one (7) and
// two others (42 and 43).
void tst_RoomModeration::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    m_room = std::make_unique<TModerationRoom>();
    // The unique_ptr owns the room. Closing it, as ownRemoval() does, must not delete it as well.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    // The code under test reaches the room through this global, so it has to point here before the
    // login runs.
    chatu = m_room.get();
    ApplyLoginSequence(*m_room);
    Feed({UserLine("GULIST", "Tester", "7"), UserLine("GULIST", "Sami", "42"), UserLine("GULIST", "Hala", "43")});
    // Drops what the login and the user list caused, so a test can compare the complete lists.
    m_room->Calls.clear();
    m_room->Lines.clear();
}

// The two forms go while the room still exists, and the session is reset when nothing uses it any
// more.
void tst_RoomModeration::cleanup()
{
    delete GateFrm.data();
    delete AdminForm.data();
    m_room.reset();
    ResetRoomSession();
}

// ---- Rights ---------------------------------------------------------------------

void tst_RoomModeration::rightsOnTheWindow_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QString>("regType");
    QTest::addColumn<QStringList>("reach");
    QTest::addColumn<QStringList>("press");

    // The items that an admin has without rights. The order within the rows does not matter, as
    // both lists are sorted before the comparison.
    const QStringList admin = {"A3", "A1", "S2", "G1", "R5"};
    QTest::newRow("level 5 without BAN") << 5 << QStringList{"KICK", "MUTE"} << QString()
                                         << admin + QStringList{"t1",  "K1", "M3",  "M5",        "M6",
                                                                "M11", "M7", "M10", "UnMuteALL1"}
                                         << QStringList{"GateButton", "KickButton", "UserinfoButton"};
    QTest::newRow("level 7 with BAN") << 7 << QStringList{"BAN"} << QString()
                                      << admin + QStringList{"t1", "B2", "E2", "B4", "C2", "B5"}
                                      << QStringList{"BanButton", "GateButton", "UserinfoButton"};
    QTest::newRow("only LOG") << 2 << QStringList{"LOG"} << QString() << admin + QStringList{"M4"}
                              << QStringList{"AdminButton", "GateButton", "UserinfoButton"};
    // Neither the right nor the registration opens more than R5 at level 1, and no button can be
    // pressed.
    QTest::newRow("level 1 with PRVROOM")
        << 1 << QStringList{"PRVROOM"} << QStringLiteral("GOLD") << QStringList{"R5"} << QStringList{};
    QTest::newRow("guest") << 0 << QStringList{} << QString() << QStringList{} << QStringList{};
}

void tst_RoomModeration::rightsOnTheWindow()
{
    QFETCH(int, level);
    QFETCH(QStringList, rights);
    QFETCH(QString, regType);
    QFETCH(QStringList, reach);
    QFETCH(QStringList, press);
    // Everything first, to see that the next rights take it away again.
    SetRights(9, AllRights(), QStringLiteral("PRIME"));
    // Reduces the full set just applied to that of the row. Code that only ever switched tools on
    // would pass without the first call and fails with it.
    SetRights(level, rights, regType);

    QStringList reached;
    // Goes through the real menus, so an item inside a submenu that stayed hidden is not counted.
    for (const QString &item : ModerationItems())
        if (Reachable(item))
            reached << item;
    reached.sort();
    reach.sort();
    QCOMPARE(reached, reach);
    QStringList pressed;
    for (const QString &name : ModerationButtons()) {
        QToolButton *button = Button(name);
        // Rights enable or disable a button but do not hide it. It also keeps its tooltip when it
        // is disabled.
        QVERIFY2(button && !button->isHidden(), qPrintable(name));
        QCOMPARE(button->toolTip().isEmpty(), false);
        if (button->isEnabled())
            pressed << name;
    }
    pressed.sort();
    press.sort();
    QCOMPARE(pressed, press);
    // The upload button is hidden rather than disabled, and only the registration decides.
    QCOMPARE(m_room->Frame().uploadImgBtn->isHidden(), regType.isEmpty());
    // These two items stay in place and are disabled below level 1 and level 5.
    QCOMPARE(m_room->Menus().Item("C4")->isEnabled(), level >= 1);
    QCOMPARE(m_room->Menus().Item("C6")->isEnabled(), level >= 5);
    QCOMPARE(Button("KickButton")->toolTip(), QStringLiteral("KickOut"));
    QCOMPARE(Button("backrmbtn")->toolTip(), QStringLiteral("Back To Room"));
}

void tst_RoomModeration::ownIconThatIsNoNumber()
{
    // A text that is no number leaves the button without a picture and must not stop the rest of
    // the rights from being applied.
    Constant::MyIcon = QStringLiteral("x");
    SetRights(7, {"BAN"});
    QVERIFY(m_room->Frame().mebtnmain->icon().isNull());
    // ApplyRights went on to the end.
    QVERIFY(Button("BanButton")->isEnabled());
    // A valid number brings the picture at the next ApplyRights(), so the bad value leaves nothing
    // behind.
    Constant::MyIcon = QStringLiteral("12");
    m_room->ApplyRights();
    QVERIFY(!m_room->Frame().mebtnmain->icon().isNull());
}

void tst_RoomModeration::roomManagerPages()
{
    // LOG alone is enough to enable AdminButton, so the click opens the manager.
    SetRights(2, {"LOG"});
    Button("AdminButton")->click();
    QVERIFY(AdminForm);
    QStringList enabled;
    // Indexed by the page number, so the order has to follow TAdminForm::TPage, and a page added
    // there needs a name here.
    const char *const names[] = {"General", "Accounts", "RoomSettings", "Banned", "LogHistory", "Filter", "Reports"};
    for (int page = 0; page < TAdminForm::PageCount; ++page)
        if (AdminForm->PageButton(TAdminForm::TPage(page))->isEnabled())
            enabled << QString::fromLatin1(names[page]);
    // General is enabled although no right for it was granted; LogHistory comes from LOG.
    QCOMPARE(enabled, (QStringList{"General", "LogHistory"}));
}

void tst_RoomModeration::backToRoomAfterAccountUpdate()
{
    SetRights(4, {"MEETING"});
    QVERIFY(!Button("backrmbtn")->isEnabled());
    // 99 is the code of the meeting room and 1 that of the main room. The button needs both the
    // right and the room.
    Feed({"CHRMLISTDone|99|"});
    QVERIFY(Button("backrmbtn")->isEnabled());
    // An administrator changes the own account while in the meeting room.
    Feed({"updateMyuser|SuperAdmin|" + RightsList({"MEETING", "KICK"}) + "|||pw|"});
    // The account line applies the rights anew. The room has to be remembered apart from them, or
    // the user would lose the way back while still in the meeting room.
    QVERIFY(Button("backrmbtn")->isEnabled());
    QVERIFY(Button("KickButton")->isEnabled());
    Button("backrmbtn")->click();
    // The last line is compared because entering the room has already sent one.
    QCOMPARE(m_room->Lines.last(), QStringLiteral("1BACKTOROOM|"));
    Feed({"CHRMLISTDone|1|"});
    // The server's answer, not the click, ends the stay and disables the button.
    QVERIFY(!Button("backrmbtn")->isEnabled());
    // A new connection starts in the main room.
    Feed({"CHRMLISTDone|99|"});
    m_room->ConnectRoom(QStringLiteral("127.0.0.1"), QStringLiteral("0"));
    // Applied by hand, since no login follows here. The right is still granted, so the button is
    // disabled because the room was forgotten.
    m_room->ApplyRights();
    QVERIFY(!Button("backrmbtn")->isEnabled());
    QVERIFY(m_room->CurrentRoomCode().isEmpty());
}

// ---- Senders ----------------------------------------------------------------------

void tst_RoomModeration::senders_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("line");
    // The lines are those of the rules test, reached here through the real menus and buttons.
    // backrmbtn is left out because it is disabled in the main room;
    // backToRoomAfterAccountUpdate() presses it.
    const struct {
        const char *tool, *line;
    } rows[] = {
        {"M6", "1DOMUTE|42|TEXT|"},
        {"M11", "1DOMUTE|42|PM|"},
        {"M5", "1DOMUTE|42|VOICE|"},
        {"M7", "1DOMUTE|42|CAM|"},
        {"M10", "1DOMUTE|42|ALL|"},
        {"UnMuteALL1", "1DOMUTE|42|UNMUTE|"},
        {"K1", "1Kick|42|"},
        {"KickButton", "1Kick|42|"},
        {"E2", "1Ban|42|BANHD|"},
        {"BanButton", "1Ban|42|BANHD|"},
        {"B4", "1Ban|42|BANIP|"},
        {"C2", "1Ban|42|BANC|"},
        {"B5", "1Ban|42|BANSER|"},
        {"C1", "1ClearText|"},
        {"ClearButton", "1ClearText|"},
        {"G1", "1UserInfo|42|"},
        {"UserinfoButton", "1UserInfo|42|"},
        {"I2", "1INVITETOMEET|42|"},
        {"J1", "1JOINMEETING|"},
        {"J2", "1JOINMEETING|"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.tool) << row.tool << row.line;
}

void tst_RoomModeration::senders()
{
    QFETCH(QString, tool);
    QFETCH(QString, line);
    // Everything is granted because a disabled button or item ignores a click or trigger, and the
    // row would then see no line.
    SetRights(9, AllRights());
    FocusOn("42");
    // One column serves both sorts of tool: a name that is no menu item is taken as a button.
    if (QAction *item = m_room->Menus().Item(tool))
        item->trigger();
    else
        Button(tool)->click();
    // Compares the whole list, so a tool connected twice, which would send its line twice, fails.
    QCOMPARE(m_room->Lines, QStringList{line});
}

void tst_RoomModeration::sendersFollowTheFocus()
{
    SetRights(9, AllRights());
    QAction *banIp = m_room->Menus().Item("B4");
    // No focused user: nothing, neither from the menu nor from a button.
    banIp->trigger();
    Button("KickButton")->click();
    Button("UserinfoButton")->click();
    QVERIFY(m_room->Lines.isEmpty());
    // The focused user left the room: nothing.
    FocusOn("42");
    // Removing the user has to clear the focus too, or it would still point to a record that is
    // gone.
    Feed({"Left|Sami|42|"});
    QVERIFY(!m_room->Users().FocusedUser());
    banIp->trigger();
    QVERIFY(m_room->Lines.isEmpty());
    // The popup opened on another row: that row is the target.
    FocusOn("7");
    // The rows need a laid-out view, since the click position is taken from the row's rectangle.
    m_room->show();
    QTreeView &view = m_room->Users().View();
    const QRect row = view.visualRect(m_room->Users().Model().IndexOf(User("43")));
    // Asking for the popup moves the focus to the row under the point. The ban below therefore
    // goes to 43, not to 7, which had the focus before.
    QCOMPARE(m_room->Users().USERLISTVDGetPopupMenu(row.center()), m_room->Menus().UserpopUp);
    banIp->trigger();
    QCOMPARE(m_room->Lines, QStringList{"1Ban|43|BANIP|"});
    // The focus follows its user through a re-sort.
    m_room->Lines.clear();
    // The raised hand moves 43 to the top row. The focus is tied to the user and not to the row
    // number, so the kick still goes to 43.
    Feed({"hand|43|0|"});
    QCOMPARE(m_room->Users().Model().UserAt(0), User("43"));
    Button("KickButton")->click();
    QCOMPARE(m_room->Lines, QStringList{"1Kick|43|"});
}

// ---- Mutes ------------------------------------------------------------------------

void tst_RoomModeration::mutes_data()
{
    // A mute line holds the word, the name, the id, who did it, and YES or NO. The last field
    // decides whether the chat shows a notice; the mute itself applies either way.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("id");         // whose record is checked ("" none)
    QTest::addColumn<QString>("flag");       // the record's flag that is "YES"
    QTest::addColumn<QStringList>("notice"); // system lines
    // The four values are joined without a separator, so YESNONONO means that only the text is
    // muted.
    QTest::addColumn<QString>("own");        // own flags TextMuted, PrivateMuted, MicBlocked, CamMuted
    QTest::addColumn<QStringList>("calls");  // other calls

    QTest::newRow("text, another, notice")
        << "MUTETEXT|Sami|42|Hala|YES|"
        << "42"
        << "FmuteText" << QStringList{"Hala| Has Muted The Text To |Sami"} << "NONONONO" << QStringList{};
    // The own user's mute is kept twice, in the record of the list and in the own flags, and both
    // have to change.
    QTest::newRow("text, own, no notice") << "MUTETEXT|Tester|7|Hala|NO|"
                                          << "7"
                                          << "FmuteText" << QStringList{} << "YESNONONO" << QStringList{};
    // For an id that is not listed even the wanted notice is left out.
    QTest::newRow("text, not listed") << "MUTETEXT|Ghost|99|Hala|YES|"
                                      << ""
                                      << "" << QStringList{} << "NONONONO" << QStringList{};
    QTest::newRow("private, own") << "MUTEPM|Tester|7|Hala|YES|"
                                  << "7"
                                  << "Fmutepm" << QStringList{"Hala| Has Muted The Private To |Tester"} << "NOYESNONO"
                                  << QStringList{};
    QTest::newRow("voice, another, no notice") << "MUTEVOICE|Sami|42|Hala|NO|"
                                               << "42"
                                               << "Fmutevoice" << QStringList{} << "NONONONO" << QStringList{};
    QTest::newRow("voice, another, notice")
        << "MUTEVOICE|Sami|42|Hala|YES|"
        << "42"
        << "Fmutevoice" << QStringList{"Hala| Has Muted The Voice To |Sami"} << "NONONONO" << QStringList{};
    QTest::newRow("voice, own") << "MUTEVOICE|Tester|7|Hala|YES|"
                                << "7"
                                << "Fmutevoice" << QStringList{"Hala| Has Muted The Voice To |Tester"} << "NONOYESNO"
                                << QStringList{};
    // Muting a camera also ends the own view of it.
    QTest::newRow("camera, another: its viewer stops")
        << "MUTECAM|Sami|42|Hala|YES|"
        << "42"
        << "FMutecam" << QStringList{"Hala| Has Muted The Camera To |Sami"} << "NONONONO"
        << QStringList{"StopCamViewOf|42"};
    // The viewer is stopped by the id alone, so it must not depend on finding a record in the
    // list.
    QTest::newRow("camera, not listed: the viewer still stops")
        << "MUTECAM|Ghost|99|Hala|YES|"
        << ""
        << "" << QStringList{} << "NONONONO" << QStringList{"StopCamViewOf|99"};
    // The own camera is closed first, then a view of it. The order of the calls is part of the
    // check.
    QTest::newRow("camera, own") << "MUTECAM|Tester|7|Hala|NO|"
                                 << "7"
                                 << "FMutecam" << QStringList{} << "NONONOYES"
                                 << QStringList{"CloseOwnCamera", "StopCamViewOf|7"};
    // This line has no id, only the two names, so it cannot mark a record.
    QTest::newRow("global mute: a line only")
        << "GMUTEALL|Sami|Hala|"
        << ""
        << "" << QStringList{"Hala| Did Global Mute To |Sami"} << "NONONONO" << QStringList{};
}

void tst_RoomModeration::mutes()
{
    QFETCH(QString, line);
    QFETCH(QString, id);
    QFETCH(QString, flag);
    QFETCH(QStringList, notice);
    QFETCH(QString, own);
    QFETCH(QStringList, calls);
    Feed({line});
    if (!id.isEmpty()) {
        const TUSERDATACLASS *user = m_room->FindUserNode(id);
        QVERIFY(user);
        const QMap<QString, QString> flags = {{"FmuteText", user->FmuteText},
                                              {"Fmutepm", user->Fmutepm},
                                              {"Fmutevoice", user->Fmutevoice},
                                              {"FMutecam", user->FMutecam}};
        // Goes through all four flags, so a mute that sets a second flag or the wrong one fails,
        // not just one that sets none.
        for (auto it = flags.cbegin(); it != flags.cend(); ++it)
            QCOMPARE(it.value(), it.key() == flag ? QStringLiteral("YES") : QStringLiteral("NO"));
    }
    QCOMPARE(m_room->CallsOf("AddSystemLine"), notice);
    using namespace Constant;
    // Starts from four times NO, so a mute of someone else has to leave NONONONO.
    QCOMPARE(TextMuted + PrivateMuted + MicBlocked + CamMuted, own);
    QStringList other;
    // Notices were compared above; what remains is the camera work.
    for (const QString &call : m_room->Calls)
        if (!call.startsWith(u"AddSystemLine"))
            other << call;
    QCOMPARE(other, calls);
    TRoomFrame &frame = m_room->Frame();
    // No exclamation mark here: this is the text the box has from the start. The one set by an
    // unmute ends in a mark.
    QCOMPARE(frame.EdMessage->placeholderText(),
             TextMuted == u"YES" ? QStringLiteral("Your Text is Muted !") : QStringLiteral("Write A Message"));
    QCOMPARE(frame.micbutton->isEnabled(), MicBlocked != u"YES");
    QCOMPARE(frame.camerabtn->isEnabled(), CamMuted != u"YES");
}

void tst_RoomModeration::voiceMuteWhileCapturingAndResort()
{
    // Field 5 is the hand and field 16 tells that the user is talking. Hand 0 sorts before hand 1,
    // so 50 starts on top.
    Feed({UserLine("GULIST", "Talker", "50", {{5, "0"}, {16, "YES"}}), UserLine("GULIST", "Raised", "51", {{5, "1"}})});
    TUsersModel &model = m_room->Users().Model();
    QCOMPARE(model.UserAt(0), User("50"));
    // A voice mute has to end the talking at once: the hand goes from 0 to 503 and both talking
    // flags to NO.
    Feed({"MUTEVOICE|Talker|50|Hala|NO|"});
    // Looked up after the line, so the checks see the record as the mute left it.
    const TUSERDATACLASS *talker = User("50");
    QCOMPARE(talker->Fuserhand, 503);
    QCOMPARE(talker->FuserTalking, QStringLiteral("NO"));
    QCOMPARE(talker->FUserTalkingMulti, QStringLiteral("NO"));
    // Re-sorted: the raised hand comes first now.
    QCOMPARE(model.UserAt(0), User("51"));

    // The own microphone is open: it is blocked at once.
    m_room->Recording = true;
    // Together with the recording flag and the enabled button, this sets up the state of a user
    // who is speaking, so that the mute has something to undo.
    m_room->Frame().lblTlkTimer->show();
    m_room->Frame().micbutton->setEnabled(true);
    Feed({"MUTEVOICE|Tester|7|Hala|YES|"});
    QVERIFY(!m_room->Frame().micbutton->isEnabled());
    QVERIFY(m_room->Frame().lblTlkTimer->isHidden());
    QCOMPARE(Constant::MicBlocked, QStringLiteral("YES"));
}

// Lifting a mute does not simply enable both devices; the room's policies and the own level
// decide. Level 0 fails "Member", level 1 fails "Admins", and level 2 passes it.
void tst_RoomModeration::unmuteOwn_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("talkPolicy");
    QTest::addColumn<QString>("camPolicy");
    QTest::addColumn<bool>("mic");
    QTest::addColumn<bool>("camera");
    QTest::newRow("all allowed") << 0 << "All"
                                 << "All" << true << true;
    // "Disable" holds for an admin too, so the level does not help here.
    QTest::newRow("talk disabled") << 2 << "Disable"
                                   << "All" << false << true;
    QTest::newRow("members' camera, a guest") << 0 << "All"
                                              << "Member" << true << false;
    QTest::newRow("admins only, an admin") << 2 << "Admins"
                                           << "Admins" << true << true;
    QTest::newRow("admins only, a member") << 1 << "Admins"
                                           << "Admins" << false << false;
}

void tst_RoomModeration::unmuteOwn()
{
    QFETCH(int, level);
    QFETCH(QString, talkPolicy);
    QFETCH(QString, camPolicy);
    QFETCH(bool, mic);
    QFETCH(bool, camera);
    // Level and policies have to be in place before the unmute, which reads them to decide about
    // the two buttons.
    FillOwnUser(level);
    Constant::RoomTalkPolicy = talkPolicy;
    Constant::RoomCamPolicy = camPolicy;
    // All four mutes come without a notice, so the unmute's line is the only system line to
    // compare.
    Feed({"MUTETEXT|Tester|7|Hala|NO|", "MUTEPM|Tester|7|Hala|NO|", "MUTEVOICE|Tester|7|Hala|NO|",
          "MUTECAM|Tester|7|Hala|NO|"});
    TRoomFrame &frame = m_room->Frame();
    QVERIFY(!frame.micbutton->isEnabled());
    QVERIFY(!frame.camerabtn->isEnabled());
    // The camera mute has recorded calls of its own, which are dropped here.
    m_room->Calls.clear();

    Feed({"UNMUTEALL|Tester|7|Hala|"});
    using namespace Constant;
    QCOMPARE(TextMuted + PrivateMuted + MicBlocked + CamMuted, QStringLiteral("NONONONO"));
    const TUSERDATACLASS *own = User("7");
    // The record in the list is cleared along with the own flags, although a single line lifts all
    // four mutes.
    QCOMPARE(own->FmuteText + own->Fmutepm + own->Fmutevoice + own->FMutecam, QStringLiteral("NONONONO"));
    QCOMPARE(m_room->CallsOf("AddSystemLine"), QStringList{"Hala| Has UnMuted |Tester"});
    QCOMPARE(frame.micbutton->isEnabled(), mic);
    QCOMPARE(frame.camerabtn->isEnabled(), camera);
    QCOMPARE(frame.EdMessage->placeholderText(), QStringLiteral("Write A Message!"));
}

// An empty own id is the hard case: compared as plain text, an empty target field would equal it,
// and the line would be taken as meant for the own user.
void tst_RoomModeration::shortAndEmptyLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("ownId");
    QTest::newRow("mute without fields") << "MUTETEXT|"
                                         << "7";
    QTest::newRow("empty target, own id empty") << "MUTETEXT|x||Hala|YES|"
                                                << "";
    QTest::newRow("kick without fields") << "Kick|"
                                         << "7";
    QTest::newRow("kick, empty target, own id empty") << "Kick|x||Hala|"
                                                      << "";
    QTest::newRow("ban from the service without fields") << "BanServ|"
                                                         << "";
    QTest::newRow("unmute without fields") << "UNMUTEALL|"
                                           << "";
    QTest::newRow("broadcast without fields") << "BroadCastMsg|"
                                              << "7";
    QTest::newRow("room entered without a code") << "CHRMLISTDone|"
                                                 << "7";
    QTest::newRow("gate without fields") << "GJoin|"
                                         << "7";
}

void tst_RoomModeration::shortAndEmptyLines()
{
    QFETCH(QString, line);
    QFETCH(QString, ownId);
    // Set after the login of init(), so the list still holds the three users and only the own id
    // changes.
    Constant::MyUserId = ownId;
    Feed({line});
    // Nobody is the own user or a listed one by an empty id.
    QCOMPARE(Constant::StopReconnect, quint8(0));
    QCOMPARE(Constant::TextMuted, QStringLiteral("NO"));
    // The three users of init() are all still there, so no empty id removed a record.
    QCOMPARE(m_room->Users().Model().Count(), 3);
    QVERIFY(m_room->Frame().EdMessage->isEnabled());
}

// ---- Kicks and bans ----------------------------------------------------------------

void tst_RoomModeration::removalOfAnother_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("notice");
    QTest::newRow("kick en") << "0"
                             << "Kick|Sami|42|Hala|" << QStringList{"Sami| has been Kicked by |Hala"};
    QTest::newRow("kick ar") << "1"
                             << "Kick|Sami|42|Hala|" << QStringList{"Hala| قام بطرد |Sami"};
    QTest::newRow("ban en") << "0"
                            << "Ban|Sami|42|Hala|" << QStringList{"Sami| has been Banned by |Hala"};
    QTest::newRow("ban ar") << "1"
                            << "Ban|Sami|42|Hala|" << QStringList{"Hala| قام بحظر |Sami"};
    // The line names nobody who acted, so there is nothing to announce, but the user still goes.
    QTest::newRow("service ban: silently") << "0"
                                           << "BanServ|Sami|42|" << QStringList{};
}

void tst_RoomModeration::removalOfAnother()
{
    QFETCH(QString, language);
    QFETCH(QString, line);
    QFETCH(QStringList, notice);
    Constant::UiLanguage = language;
    Feed({line});
    // Checked before the calls: the record is gone, whichever of the words removed it.
    QVERIFY(!User("42"));
    // As if the user had left: the leave line and its steps, then the notice.
    QStringList kinds;
    // Keeps the part before the first bar, the name of the call; its arguments do not matter here.
    for (const QString &call : m_room->Calls)
        kinds << call.section(u'|', 0, 0);
    // The order is checked as well. The steps follow the leave line, and the notice comes after
    // all of them.
    QStringList expected = {"Chat", "CallStopped", "LockPrivateWindow", "StopCamViewOf", "DeleteCamRequest", "Sound"};
    if (!notice.isEmpty())
        expected << "AddSystemLine";
    QCOMPARE(kinds, expected);
    QCOMPARE(m_room->CallsOf("AddSystemLine"), notice);
    // Someone else's removal must not stop the own client from reconnecting.
    QCOMPARE(Constant::StopReconnect, quint8(0));
}

void tst_RoomModeration::ownRemoval_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("alert");
    QTest::newRow("kick en") << "0"
                             << "Kick|Tester|7|Hala|" << QStringList{"You are Kicked", "Kicked By Hala", ""};
    QTest::newRow("kick ar") << "1"
                             << "Kick|Tester|7|Hala|" << QStringList{"تم طردك", "من قبل Hala", ""};
    QTest::newRow("ban en") << "0"
                            << "Ban|Tester|7|Hala|"
                            << QStringList{"You are Banned", "Banned By Hala", "Banned Forever"};
    QTest::newRow("service ban en") << "0"
                                    << "BanServ|Tester|7|"
                                    << QStringList{"You are Banned", "You are banned From The Application", ""};
}

void tst_RoomModeration::ownRemoval()
{
    QFETCH(QString, language);
    QFETCH(QString, line);
    QFETCH(QStringList, alert);
    Constant::UiLanguage = language;
    // Shown first, or the check at the end that the window has closed would prove nothing.
    m_room->show();
    Feed({line});
    QVERIFY(WarnFrm);
    QCOMPARE((QStringList{WarnFrm->lblWarnMsg->text(), WarnFrm->lblActionBy->text(), WarnFrm->ActionType->text()}),
             alert);
    QCOMPARE(WarnFrm->Picture(), 4);
    // This flag makes closing the alert close the room. User information, warnings and broadcasts
    // leave it unset.
    QVERIFY(WarnFrm->aCloseApp);
    QCOMPARE(Constant::StopReconnect, quint8(1));
    QVERIFY(!m_room->Frame().EdMessage->isEnabled());
    // The own user stays listed; no leave line.
    QVERIFY(User("7"));
    QVERIFY(m_room->CallsOf("Chat").isEmpty());
    // The reconnect timer's tick connects nowhere (the closed socket is
    // seen against the stand-in).
    QSignalSpy events(&m_room->Session(), &TRoomSession::lifecycle);
    m_room->tmrReconnectTimer();
    // Other session events are allowed; only an attempt to reconnect fails the test.
    for (const QList<QVariant> &event : events)
        QVERIFY(event.value(0).value<SessionEvent>() != SessionEvent::ReconnectAttempt);
    // Closing the alert closes the room window.
    WarnFrm->CloseProfileClick();
    // The room object lives on in m_room, so the global is emptied by the closing and not by a
    // deletion.
    QTRY_VERIFY(!chatu);
    QVERIFY(!m_room->isVisible());
}

// ---- Information, warnings, broadcasts ---------------------------------------------------

void tst_RoomModeration::infoWarningBroadcast_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("alert"); // message, action by, action type, icon; empty: none
    QTest::addColumn<QStringList>("calls");
    // The third field, here x, appears nowhere in the alert, and the address is shown before the
    // country.
    QTest::newRow("user info") << "UserInfo|Sami|x|JO|10.0.0.9|"
                               << QStringList{"username : Sami", " User Ip : 10.0.0.9", "Country : JO", "3"}
                               << QStringList{};
    // The markup arrives and is shown as typed, and the window flashes.
    QTest::newRow("warning") << "SendWarning|Stop <b>it</b>|Hala|"
                             << QStringList{" Warning Message From Hala", "Stop <b>it</b>", "", "4"}
                             << QStringList{"Flash"};
    // The fields are the message, whether it opens a window, the sender, and whether it is for
    // admins. With YES in the second field nothing goes to the chat, and the break becomes CR LF.
    QTest::newRow("broadcast in a new window, to admins")
        << "BroadCastMsg|one<br>two|YES|Hala|YES|" << QStringList{" Message To Admins From Hala", "one\r\ntwo", "", "0"}
        << QStringList{};
    // NO in the second field sends the same text to the chat, flashes the window and opens no
    // alert.
    QTest::newRow("broadcast in the chat")
        << "BroadCastMsg|one<br>two|NO|Hala|NO|" << QStringList{} << QStringList{"Chat|BroadcastFragment", "Flash"};
    // The sender's name is checked before the choice between window and chat, so neither happens.
    QTest::newRow("broadcast of an ignored sender")
        << "BroadCastMsg|hi|YES|Ignored|NO|" << QStringList{} << QStringList{};
    QTest::newRow("ban logged") << "BlogDone|Sami|Hala|" << QStringList{}
                                << QStringList{"AddSystemLine|Hala| has been Banned by  |Sami"};
}

void tst_RoomModeration::infoWarningBroadcast()
{
    QFETCH(QString, line);
    QFETCH(QStringList, alert);
    QFETCH(QStringList, calls);
    // Needed by the one row whose sender has this name; the other rows run with the same entry and
    // are not affected by it.
    Constant::IgnoreList->append(QStringLiteral("Ignored"));
    Feed({line});
    if (alert.isEmpty()) {
        QVERIFY(!WarnFrm);
    } else {
        QVERIFY(WarnFrm);
        QCOMPARE((QStringList{WarnFrm->lblWarnMsg->text(), WarnFrm->lblActionBy->text(), WarnFrm->ActionType->text(),
                              QString::number(WarnFrm->Picture())}),
                 alert);
        QVERIFY(!WarnFrm->aCloseApp);
        // Senders and messages come from other users, so the label must show markup as text and
        // not interpret it.
        QCOMPARE(WarnFrm->lblActionBy->textFormat(), Qt::PlainText);
    }
    QStringList seen = m_room->Calls;
    // The fragment's exact markup is the rules test's subject. Here it shrinks to a label once its
    // frame and message are recognised; a different fragment stays as it is and fails the
    // comparison.
    for (QString &call : seen)
        if (call.startsWith(u"Chat|<DIV class=\"AA2\">") && call.contains(u"one<br>two"))
            call = QStringLiteral("Chat|BroadcastFragment");
    QCOMPARE(seen, calls);
}

// ---- The meeting room ----------------------------------------------------------------

void tst_RoomModeration::roomChange()
{
    SetRights(4, {"MEETING"});
    // A talker and a running timer are put on the window, so that their clearing can be seen.
    m_room->Frame().lblTalker->setText(QStringLiteral("Sami"));
    m_room->Frame().lblTlkTimer->show();
    // The server asks for the change. The client empties its list and the talker display, and
    // answers with a line of its own.
    Feed({"DOJOINROOM|"});
    QCOMPARE(m_room->Users().Model().Count(), 0);
    QCOMPARE(m_room->Lines, QStringList{"1CHANGROOM|"});
    QVERIFY(m_room->Frame().lblTalker->text().isEmpty());
    QVERIFY(m_room->Frame().lblTlkTimer->isHidden());
    QVERIFY(m_room->Calls.contains("StopTalkerCountdown"));

    m_room->Calls.clear();
    m_room->Lines.clear();
    // The new room's users come one by one, and the final line carries the room's code. The entry
    // is complete only with that line.
    Feed({UserLine("CHRMLIST", "Tester", "7"), UserLine("CHRMLIST", "Lina", "60"), "CHRMLISTDone|99|"});
    QCOMPARE(m_room->Users().Model().Count(), 2);
    // The old chat is cleared before the meeting text is written; the other way round the text
    // would be lost. The list lines cause no calls.
    QCOMPARE(m_room->Calls,
             (QStringList{"ClearChat", "Chat|<DIV class=wl3><DIV class=wl4><p style=\"font-size:15px;\"> Tester You "
                                       "are Now In The Meeting Room </p><BR></DIV></DIV>"}));
    QVERIFY(Button("backrmbtn")->isEnabled());
    // Sent after the list is complete, once for each change of room.
    QCOMPARE(m_room->Lines, QStringList{"1JoinR|"});

    m_room->Calls.clear();
    m_room->Lines.clear();
    Feed({"DOJOINROOM|", "CHRMLISTDone|1|"});
    // Skips the calls that the request to change caused, which were checked on the way in. Code 1
    // brings the room's welcome in place of the meeting text.
    QCOMPARE(m_room->Calls.mid(m_room->Calls.indexOf("ClearChat")),
             (QStringList{"ClearChat", "Chat|<DIV class=wl3><DIV class=wl4><p style=\"font-size:15px;\">Welcome "
                                       "Tester </p><BR></DIV></DIV>"}));
    QVERIFY(!Button("backrmbtn")->isEnabled());
    QCOMPARE(m_room->Lines, (QStringList{"1CHANGROOM|", "1JoinR|"}));
}

// ---- The gate ---------------------------------------------------------------------

void tst_RoomModeration::gate()
{
    // Level 2 without rights is enough for the gate.
    SetRights(2, {});
    TModerationTools &tools = m_room->Moderation();
    QCOMPARE(tools.TmrGtenotfiy()->interval(), 1000);
    QVERIFY(!tools.TmrGtenotfiy()->isActive());
    // "GateAppr" without a gate window: the line only.
    Feed({"GateAppr|Visitor|Hala|80|"});
    QCOMPARE(m_room->CallsOf("AddSystemLine"), QStringList{"Hala| Approved Gate Login request |Visitor"});
    QVERIFY(!GateFrm);
    // Neither an approval nor a departure creates the gate window; only a visitor who arrives
    // does.
    Feed({"GLeft|Visitor|80|"});
    QVERIFY(!GateFrm);

    m_room->Calls.clear();
    Feed({"GJoin|Visitor|80|5|", "GJoin|Other|81|6|"});
    QVERIFY(GateFrm);
    // The window is filled while hidden, so visitors gather in it until the button is pressed.
    QVERIFY(!GateFrm->isVisible());
    QCOMPARE(GateFrm->RowCount(), 2);
    QCOMPARE(m_room->CallsOf("Sound"), (QStringList{"DOOR", "DOOR"}));
    QVERIFY(tools.TmrGtenotfiy()->isActive());

    TGlassButton &button = *m_room->Frame().GateButton;
    // The ticks are called by hand, so the test sees each state without waiting for the timer.
    // Each tick flips the flag: lit, plain, lit.
    m_room->TmrGtenotfiyTimer();
    QVERIFY(tools.GateButtonFlash);
    QVERIFY(!button.Flat());
    QVERIFY(button.Glossy());
    QCOMPARE(button.GlossyLevel(), 80);
    QCOMPARE(button.GlassColor(), QColor(0xFF, 0x80, 0x00));
    QCOMPARE(button.FrameColor(), QColor(0xFF, 0x80, 0x00));
    m_room->TmrGtenotfiyTimer();
    QVERIFY(!tools.GateButtonFlash);
    // The plain state has to restore every property that the lit one changed, or the button would
    // keep a trace of the flash.
    QVERIFY(button.Flat());
    QCOMPARE(button.GlossyLevel(), 37);
    QCOMPARE(button.GlassColor(), QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(button.PressedColor(), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(button.FrameColor(), QColor(0x80, 0x80, 0x80));
    m_room->TmrGtenotfiyTimer();
    // Left lit on purpose, so that the click below has to put the button back as well as stop the
    // timer.
    QVERIFY(tools.GateButtonFlash);

    // The click: plain, no flashing, the window shown.
    button.click();
    QVERIFY(!tools.TmrGtenotfiy()->isActive());
    QVERIFY(button.Flat());
    QVERIFY(GateFrm->isVisible());
    // Both lines take out a row by its id, which is the second field of GLeft but the third of
    // GateAppr, after the name of who approved.
    Feed({"GLeft|Visitor|80|", "GateAppr|Other|Hala|81|"});
    QCOMPARE(GateFrm->RowCount(), 0);
}

// ---- Administration lists --------------------------------------------------------------

void tst_RoomModeration::listLinesWithAndWithoutPage()
{
    SetRights(4, {"MACCOUNTS"});
    // The rights list has commas inside and no bars, so it fills a single field of the line.
    const QString account = QStringLiteral("GAUList|1|Sami|secret|Member|00FF00|%1|NO|NO|NO|1|").arg(RightsList({}));
    // No page open: dropped.
    Feed({account});
    // A list line must not open the page that it is meant for.
    QVERIFY(!userEditorFrm);
    m_room->ShowRoomManager();
    AdminForm->AccountsBtnClick();
    QVERIFY(userEditorFrm);
    // The second line belongs to the list of bans, whose page is not open. It is dropped, so the
    // total of accounts stays at 1.
    Feed({account, "GBANHD|1|Sami|Member|2027-01-01|Hala|"});
    QCOMPARE(userEditorFrm->lblTotalCount->text(), QStringLiteral("Total : 1"));
}

namespace {
// A message handler is a plain function and cannot capture anything, so what it collects has to be
// global.
QStringList g_logged;
void RecordMessage(QtMsgType, const QMessageLogContext &, const QString &message) { g_logged << message; }
} // namespace

void tst_RoomModeration::accountLinesNeverLogged()
{
    // "GAUList" carries each account's password in its third field.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    // Emptied before the handler is installed, so only messages from this test are judged.
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    // The accounts page is opened before the lines are fed, so they take the full path into the
    // list and are not dropped at the door.
    SetRights(4, {"MACCOUNTS"});
    m_room->ShowRoomManager();
    AdminForm->AccountsBtnClick();
    // The second line is too short for an account, which covers the path where a malformed line
    // might be reported. Both carry the same prefix that is searched for below.
    Feed({QStringLiteral("GAUList|1|Sami|Pw-9f3k2|Member|00FF00|%1|NO|NO|NO|1|").arg(RightsList({})),
          QStringLiteral("GAUList|Pw-short|")});
    // Put back before the checks, so that what they report goes the usual way and not into the
    // list being read.
    qInstallMessageHandler(previous);
    // Empty rules bring back the default filtering for whatever runs afterwards.
    QLoggingCategory::setFilterRules(QString());
    for (const QString &message : std::as_const(g_logged))
        QVERIFY2(!message.contains(u"Pw-"), qPrintable(message));
}

// Builds a QApplication, as the room and its forms are widgets.
QTEST_MAIN(tst_RoomModeration)
#include "tst_roommoderation.moc"
