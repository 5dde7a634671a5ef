// The private chats in the room window: opening from the users list (the
// opening matrix, the partner who writes first), incoming lines into new,
// unselected and selected tabs, sending, locks and unlocks, closing tabs,
// the refusal of private messages, picture uploads (also one that ends
// after its window closed), and the smiley pickers and saved messages of a
// private window.
#include "PrivateChatRoom.h"
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/session/RoomSession.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatButtons.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/pictures/PictureThreads.h"
#include "room/window/privates/TPmwindow.h"
#include "room/window/privates/TPrivateWindows.h"
#include "room/window/quickmsgs/QuickMessages.h"
#include "room/window/smileys/SmileyPickers.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "shared/Base64.h"
#include "shared/DeploymentSettings.h"
#include "tests/users/UsersTestSupport.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a private text line as the server sends it: Msgpr("Sami", "hi", "50") gives
// "msgpr|Sami|Member|12|hi|E60000||50|". The three values are put in with one arg call, so a
// percent sign in the text is not taken for a placeholder. The text goes in raw, and a bar in it
// would shift the partner id out of its field.
QString Msgpr(const QString &name, const QString &text, const QString &partner)
{
    return QStringLiteral("msgpr|%1|Member|12|%2|E60000||%3|").arg(name, text, partner);
}

// The picture counterpart of Msgpr, with the partner id in the same position. The address is sent
// as Base64, whose alphabet has no bar, so whatever characters an address has cannot split the
// line into wrong fields.
QString Upmsgprv(const QString &name, const QString &address, const QString &partner)
{
    return QStringLiteral("Upmsgprv|%1|Member|12|%2|E60000|GOLD|%3|").arg(name, EncodeBase64(address), partner);
}

} // namespace

// Drives a real room window without a working server connection: server lines are fed in by hand,
// user actions are clicks, keys or direct calls, and the results are read back from the room's
// recorded Lines and Calls, the tabs and the Constant globals. Much of the tested state is global,
// so each test depends on init and cleanup to start from known values.
class tst_PrivateChats : public QObject
{
    Q_OBJECT
    WebPanelServer m_panel;
    // Owned here, made anew in init and destroyed in cleanup. Window pointers taken from it must
    // not be kept past a test.
    std::unique_ptr<TPrivateChatRoom> m_room;

private slots:
    // QtTest finds the tests through these slots. initTestCase runs once, init and cleanup run
    // around each test and around each data row, and a slot ending in _data supplies the rows for
    // the test of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void opening_data();
    void opening();
    void partnerWritesFirst();
    void incoming_data();
    void incoming();
    void hostilePictureDropped();
    void sending_data();
    void sending();
    void locks();
    void closing_data();
    void closing();
    void closeAllAndTabZero();
    void refusingPrivateMessages();
    void pictureUpload();
    void uploadEndsAfterItsWindowClosed();
    void smileysAndSavedMessages();
    void languageSwitch();
    void savingTheConversation();

private:
    TPrivateChatRoom &Room() { return *m_room; }
    // Index 0 is the room's own tab; private tabs follow in the order they were opened, which is
    // what the fixed indexes 1 and 2 in the tests rely on.
    TRoomTabBar *Tabs() { return m_room->Frame().ChatTabs; }
    // Hands the lines to the room directly and in order, as if they had arrived from the server,
    // so the effects can be checked right after the call.
    void Feed(const QStringList &lines)
    {
        for (const QString &line : lines)
            m_room->ProcessServerLine(line);
    }
    // Looks the window up by the partner's id and gives null when that partner has no window,
    // which tests use to check that none was opened or that one is gone. Closing the tab frees the
    // window, so look it up again afterwards.
    TPmwindow *Window(const QString &id) { return m_room->PrivateWindowOf(id); }
    // Opens the window directly instead of through the "Private Chat" menu item, so a test need
    // not set up the focused user first. The arguments are name, icon and id, matching the user
    // fed in init. With select false the room stays in front and the new tab starts out marked as
    // unseen.
    void OpenSami(bool select = true)
    {
        m_room->OpenPrivateWindow(QStringLiteral("Sami"), QStringLiteral("12"), QStringLiteral("50"), false, select,
                                  QString());
    }
    // An empty text stands for no alert, so the rows with an empty alert column also check that no
    // warning came up.
    QString WarnText() const { return WarnFrm ? WarnFrm->lblWarnMsg->text() : QString(); }
    QString WarnDetail() const { return WarnFrm ? WarnFrm->lblActionBy->text() : QString(); }
};

// A failed check here makes QtTest skip all the tests, since none can run without the deployment
// settings and the local panel server.
void tst_PrivateChats::initTestCase()
{
    DeploymentSettings settings;
    // The reader returns its error as a text, so empty means success.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
}

void tst_PrivateChats::init()
{
    // What the last test left in the globals goes first; then the launch state, own user, style
    // and settings are filled in, and the room is made after that, so it starts on known values.
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(0);
    StoreRoomStyle(DemoStyleFields(true));
    StoreRoomSettings(DemoSettingsFields());
    // Points the room at the local test server, so uploads go there and the addresses it answers
    // with can be compared with m_panel.url.
    Constant::PanelRootUrl = m_panel.url();
    m_room = std::make_unique<TPrivateChatRoom>();
    // The unique_ptr owns the room. If closing the window deleted it too, the reset in cleanup
    // would free it a second time.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    // Nothing listens: the connect fails at once, which closes every private
    // tab. Past that, the next try is 35 s away.
    QTRY_VERIFY(m_room->Session().tmrReconnect()->isActive());
    // Has to come after the failed connect above: that failure closes private tabs, and a late one
    // would take away the tabs a test has just opened.
    ApplyLoginSequence(*m_room);
    // A fixed clock keeps the window's times independent of when the tests run.
    m_room->SetPrivateClock([] { return QTime(21, 41); });
    // Two partners for the tests: Sami with id 50 and icon 12, Hala with id 60 and icon 5. The
    // same icons are passed when a test opens a window directly.
    Feed({UserLine("GULIST", "Sami", "50", {{4, "12"}}), UserLine("GULIST", "Hala", "60", {{4, "5"}})});
    // Drops what the login and the user lines recorded. Many tests compare the whole of Lines, so
    // it must start empty.
    m_room->Lines.clear();
    m_room->Calls.clear();
}

void tst_PrivateChats::cleanup()
{
    // The runner is static and outlives the test that set it, and the ones set here capture that
    // test's local variables by reference. Left in place, it would point at variables that no
    // longer exist.
    TPmwindow::SetPictureDialogRunner({});
    // The room goes before the session state it was working on is reset.
    m_room.reset();
    ResetRoomSession();
}

// PrivateMuted x the target's mute x its refusal x policy x level x
// partners, from the users list's "Private Chat": an alert, "1prvnotify",
// or a window with its tab selected.
void tst_PrivateChats::opening_data()
{
    QTest::addColumn<QString>("privateMuted");
    QTest::addColumn<QString>("mutepm");
    QTest::addColumn<QString>("refuses");
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("partners");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("opened");

    // "sami" fills the partners column: it means that user 50 already counts as a partner who has
    // written.
    const QStringList none, sami{"50"};
    const QString members = "Private Chat is Available Only To Members And Admins";
    const QString admins = "Private Chat is Available Only To Admins";
    QTest::newRow("open") << "NO"
                          << "NO"
                          << "NO"
                          << "All" << 0 << none << ""
                          << "" << QStringList() << true;
    // Level 2 is enough for the "Admins" policy further down, yet the own mute still stops the
    // chat.
    QTest::newRow("own mute") << "YES"
                              << "NO"
                              << "NO"
                              << "All" << 2 << none << "You are Muted"
                              << "You are Muted From Writing Private Messages " << QStringList() << false;
    // The target both is muted and refuses. The mute wins: its alert shows and no "1prvnotify"
    // goes out, as it does in the next row.
    QTest::newRow("target muted") << "NO"
                                  << "YES"
                                  << "YES"
                                  << "All" << 0 << none << "This User is Muted"
                                  << "This user Muted From Private Messages " << QStringList() << false;
    // The one refusal that also tells the server, with the id of the user who was called.
    QTest::newRow("target refuses") << "NO"
                                    << "NO"
                                    << "YES"
                                    << "All" << 0 << none << "You Cant Write To this person"
                                    << "This Person doesnt want to recive Private Messages "
                                    << QStringList{"1prvnotify|50|"} << false;
    QTest::newRow("members, guest") << "NO"
                                    << "NO"
                                    << "NO"
                                    << "Member" << 0 << none << members << "" << QStringList() << false;
    // The same guest as in the row before, but 50 is already a partner, and that lifts the level
    // limit.
    QTest::newRow("members, guest, partner") << "NO"
                                             << "NO"
                                             << "NO"
                                             << "Member" << 0 << sami << ""
                                             << "" << QStringList() << true;
    QTest::newRow("members, member") << "NO"
                                     << "NO"
                                     << "NO"
                                     << "Member" << 1 << none << ""
                                     << "" << QStringList() << true;
    QTest::newRow("admins, member") << "NO"
                                    << "NO"
                                    << "NO"
                                    << "Admins" << 1 << none << admins << "" << QStringList() << false;
    QTest::newRow("admins, member, partner") << "NO"
                                             << "NO"
                                             << "NO"
                                             << "Admins" << 1 << sami << ""
                                             << "" << QStringList() << true;
    QTest::newRow("admins, admin") << "NO"
                                   << "NO"
                                   << "NO"
                                   << "Admins" << 2 << none << ""
                                   << "" << QStringList() << true;
    // "Disable" has no exception: level 4 together with an existing partner is still refused.
    QTest::newRow("disabled") << "NO"
                              << "NO"
                              << "NO"
                              << "Disable" << 4 << sami << "Private Chat is Disabled"
                              << "" << QStringList() << false;
}

void tst_PrivateChats::opening()
{
    QFETCH(QString, privateMuted);
    QFETCH(QString, mutepm);
    QFETCH(QString, refuses);
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(QStringList, partners);
    QFETCH(QString, alert);
    QFETCH(QString, detail);
    QFETCH(QStringList, lines);
    QFETCH(bool, opened);

    Constant::PrivateMuted = privateMuted;
    Constant::RoomPrivatePolicy = policy;
    Constant::MyLevel = level;
    *Constant::PrivatePartners = partners;
    // This is the room's own record of the user, changed in place, so the menu action below sees
    // the new values.
    TUSERDATACLASS *sami = Room().FindUserNode("50");
    sami->Fmutepm = mutepm;
    sami->FBlockMyPrivate = refuses;
    // The menu item acts on the focused user, so the focus must be set before the trigger.
    Room().Users().SetFocusedUser(sami);
    Room().Menus().Item("P1")->trigger();

    QCOMPARE(WarnText(), alert);
    QCOMPARE(WarnDetail(), detail);
    QCOMPARE(Room().Lines, lines);
    // The room's own tab counts too: 2 means one private tab, 1 means none.
    QCOMPARE(Tabs()->count(), opened ? 2 : 1);
    QCOMPARE(bool(Window("50")), opened);
    // The checks below look at the private tab and its window, which a refused row does not have.
    if (!opened)
        return;
    QCOMPARE(Tabs()->tabText(1), QStringLiteral("Sami"));
    QCOMPARE(Tabs()->tabData(1).toString(), QStringLiteral("50"));
    QVERIFY(!Tabs()->tabIcon(1).isNull());
    // Selected, so shown and not marked.
    QCOMPARE(Tabs()->currentIndex(), 1);
    QVERIFY(!Tabs()->TabModified(1));
    QCOMPARE(Constant::PrivateTabActive, 1);
    QCOMPARE(Constant::ActivePrivateUserId, QStringLiteral("50"));
    QVERIFY(!Room().Frame().MainPrivateContain->isHidden());
    QVERIFY(Room().Frame().ChatCore->isHidden());
    QCOMPARE(Window("50")->parentWidget(), Room().Frame().MainPrivateContain);
    // A second "Private Chat" on the same user opens nothing more.
    Room().Menus().Item("P1")->trigger();
    QCOMPARE(Tabs()->count(), 2);
    QCOMPARE(Constant::PrivateWindows->Count(), 1);
}

// The policy limits who may start a chat, not who may answer. The first attempt is refused; then
// the partner's line opens a window and records the partner, and from then on the user may answer
// and may open the chat again.
void tst_PrivateChats::partnerWritesFirst()
{
    Constant::RoomPrivatePolicy = QStringLiteral("Member");
    Room().Users().SetFocusedUser(Room().FindUserNode("50"));
    Room().P1Click();
    QCOMPARE(WarnText(), QStringLiteral("Private Chat is Available Only To Members And Admins"));
    QCOMPARE(Tabs()->count(), 1);

    // Sami writes first: a tab, not selected, marked, with the sound.
    Feed({Msgpr("Sami", "hello guest", "50")});
    // The window opens although the policy has just refused the user, and the room stays in front.
    QCOMPARE(Tabs()->count(), 2);
    QCOMPARE(Tabs()->currentIndex(), 0);
    QVERIFY(Tabs()->TabModified(1));
    QCOMPARE(Room().Count("Sound|IM"), 1);
    // This entry lifts the policy for Sami. It outlives the tab, which is why opening again after
    // closing works below.
    QCOMPARE(*Constant::PrivatePartners, QStringList{"50"});
    QCOMPARE(Room().PrivateFragments("50").size(), 1);
    QVERIFY(Room().PrivateFragments("50").first().contains("hello guest"));

    // Answering works.
    Tabs()->setCurrentIndex(1);
    QVERIFY(!Tabs()->TabModified(1));
    Window("50")->EdMessage->setText(QStringLiteral("hi Sami"));
    Window("50")->SendbtnClick();
    QCOMPARE(Room().Lines, QStringList{"1msgpr|hi Sami|000000|50|"});

    // And so does opening again after the tab was closed.
    Room().ChatTabsTabClose(1);
    QCOMPARE(Tabs()->count(), 1);
    Room().P1Click();
    QCOMPARE(Tabs()->count(), 2);
    QCOMPARE(Tabs()->currentIndex(), 1);
    // Hala has not written: still refused.
    Room().Users().SetFocusedUser(Room().FindUserNode("60"));
    // Removes the first alert, so the check below cannot pass on its old text.
    delete WarnFrm.data();
    Room().P1Click();
    QCOMPARE(WarnText(), QStringLiteral("Private Chat is Available Only To Members And Admins"));
    QCOMPARE(Tabs()->count(), 2);
}

void tst_PrivateChats::incoming_data()
{
    // "tab" is the state of Sami's tab before the lines arrive: "new" means no window yet,
    // "unselected" one behind the room, "selected" the one in front. "sounds" is the total for
    // both lines.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<bool>("marked");
    // Two lines each: a text line sounds once per line where it is not seen;
    // a picture line only marks, but the one that opens the window sounds.
    QTest::newRow("text, new tab") << "new" << false << 2 << true;
    QTest::newRow("text, unselected tab") << "unselected" << false << 2 << true;
    QTest::newRow("text, selected tab") << "selected" << false << 0 << false;
    QTest::newRow("picture, new tab") << "new" << true << 1 << true;
    QTest::newRow("picture, unselected tab") << "unselected" << true << 0 << true;
    QTest::newRow("picture, selected tab") << "selected" << true << 0 << false;
}

void tst_PrivateChats::incoming()
{
    QFETCH(QString, tab);
    QFETCH(bool, picture);
    QFETCH(int, sounds);
    QFETCH(bool, marked);

    if (tab != u"new") {
        OpenSami(tab == u"selected");
        if (tab == u"unselected") {
            // Seen once, so only the new lines mark it.
            Tabs()->setCurrentIndex(1);
            Tabs()->setCurrentIndex(0);
        }
        // Locks the window first, so the checks below prove that an incoming line unlocks it. With
        // "new" there is no window to lock yet.
        Feed({"CLSPRV|50|"});
        QVERIFY(Window("50")->WritingLocked());
    }
    // Leaves just the effects of the two lines to be counted.
    Room().Calls.clear();
    const QString address = m_panel.url("/pics/p.png");
    // The text is used by the text rows; a picture row sends the same address twice, so it too
    // adds two fragments.
    for (const char *text : {"one :3.", "two"})
        Feed({picture ? Upmsgprv("Sami", address, "50") : Msgpr("Sami", QString::fromUtf8(text), "50")});

    QCOMPARE(Tabs()->count(), 2);
    QCOMPARE(Room().Count("Sound|IM"), sounds);
    QCOMPARE(Tabs()->TabModified(1), marked);
    // Incoming lines do not change the tab in front, not even when they open a new one.
    QCOMPARE(Tabs()->currentIndex(), tab == u"selected" ? 1 : 0);
    QVERIFY(!Window("50")->WritingLocked());
    QVERIFY(Window("50")->PnlDisableText->isHidden());
    QCOMPARE(Window("50")->lblDisableTxt->text(), QString());
    const QStringList fragments = Room().PrivateFragments("50");
    QCOMPARE(fragments.size(), 2);
    if (picture) {
        // The address arrives as Base64 and must be decoded before it reaches the image tag.
        QVERIFY(fragments.first().contains(QStringLiteral("src=\"") + address + u'"'));
    } else {
        // The smiley code ":3." has become an image by the time the fragment is appended.
        QVERIFY(fragments.first().contains("one <img"));
        QVERIFY(fragments.last().contains("two"));
    }
    // Nothing in the room's chat.
    QVERIFY(Room().Calls.filter(QRegularExpression("^Chat\\|")).isEmpty());
}

void tst_PrivateChats::hostilePictureDropped()
{
    OpenSami(false);
    // Each of these addresses contains "http" but has another scheme, so looking for the word
    // alone is not enough. The third names user 70, who has no window, and so also checks that a
    // dropped line does not open one.
    Feed({Upmsgprv("Sami", "javascript:alert('http')", "50"), Upmsgprv("Sami", "file:///etc/passwd?http", "50"),
          Upmsgprv("Sami", "javascript:http", "70"),
          // Too short: the partner field is missing.
          "msgpr|Sami|Member|12|hi|E60000||", "Upmsgprv|Sami|Member|12|aHR0cDovL3g=|E60000|"});
    QVERIFY(Room().PrivateFragments("50").isEmpty());
    QCOMPARE(Tabs()->count(), 2);
    QVERIFY(!Tabs()->TabModified(1) || Tabs()->currentIndex() != 1);
    QCOMPARE(Room().Count("Sound|IM"), 0);
    // An ignored sender's lines are dropped too.
    Constant::IgnoreList->append(QStringLiteral("Sami"));
    // The sender is ignored by name, whichever partner id the line carries. Without that, the
    // second line would open a tab for 80 and the count would be 3.
    Feed({Msgpr("Sami", "hi", "50"), Msgpr("Sami", "hi", "80")});
    QVERIFY(Room().PrivateFragments("50").isEmpty());
    QCOMPARE(Tabs()->count(), 2);
}

void tst_PrivateChats::sending_data()
{
    // An empty "line" means that nothing is sent. "left" is what remains in the input box, and
    // "notice" is the text expected in the window.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("privateMuted");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("notice");
    QTest::newRow("plain") << "hello"
                           << "NO"
                           << "1msgpr|hello|1F34F1|50|"
                           << ""
                           << "";
    // The escaping is done before sending, so the server already gets "a&lt;b".
    QTest::newRow("less-than") << "a<b"
                               << "NO"
                               << "1msgpr|a&lt;b|1F34F1|50|"
                               << ""
                               << "";
    // The bar separates the fields of a line and would push the colour and the partner id out of
    // place. It and the ampersand are taken out, and "x|y&z" becomes "xyz".
    QTest::newRow("bar and ampersand") << "x|y&z"
                                       << "NO"
                                       << "1msgpr|xyz|1F34F1|50|"
                                       << ""
                                       << "";
    // A smiley travels as its code; the image is made when the line is shown.
    QTest::newRow("Arabic with a smiley") << "مرحبا :3."
                                          << "NO"
                                          << "1msgpr|مرحبا :3.|1F34F1|50|"
                                          << ""
                                          << "";
    // Nothing goes out, yet the box ends up empty, unlike the next two rows, where the typed text
    // stays.
    QTest::newRow("241 characters") << QString(241, u'a') << "NO"
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("only quotes") << "\"'"
                                 << "NO"
                                 << ""
                                 << "\"'"
                                 << "";
    // A muted user keeps the typed text and gets the notice in the window, not as a line to the
    // server.
    QTest::newRow("muted") << "hello"
                           << "YES"
                           << ""
                           << "hello"
                           << " You are Muted From Writing Private Messages ";
}

void tst_PrivateChats::sending()
{
    QFETCH(QString, typed);
    QFETCH(QString, privateMuted);
    QFETCH(QString, line);
    QFETCH(QString, left);
    QFETCH(QString, notice);
    // A colour other than the default 000000, so the check shows that the sent line takes it from
    // the setting.
    Constant::FontColor = QStringLiteral("1F34F1");
    Constant::PrivateMuted = privateMuted;
    OpenSami();
    Room().Calls.clear();
    TPmwindow *window = Window("50");
    window->EdMessage->setText(typed);
    // Sends through the Return key; partnerWritesFirst calls the button's handler instead.
    QTest::keyClick(window->EdMessage, Qt::Key_Return);
    QCOMPARE(Room().Lines, line.isEmpty() ? QStringList() : QStringList{line});
    QCOMPARE(window->EdMessage->text(), left);
    // Nothing shows before the server sends the line back (but a notice).
    const QStringList shown = Room().PrivateFragments("50");
    // The notice is the one thing the window shows by itself. A sent message adds no fragment yet,
    // otherwise it would appear twice once the echo arrives.
    QCOMPARE(shown.size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QVERIFY(shown.first().contains(notice));
    // Without a sent line there is nothing for the server to echo.
    if (line.isEmpty())
        return;
    // The echo names the partner, so it lands in the same window.
    Feed({QStringLiteral("msgpr|Tester|Guest|3|%1|1F34F1||50|").arg(line.section(u'|', 1, 1))});
    QCOMPARE(Tabs()->count(), 2);
    QCOMPARE(Room().PrivateFragments("50").size(), 1);
    QCOMPARE(Room().Count("Sound|IM"), 0);
}

void tst_PrivateChats::locks()
{
    OpenSami();
    TPmwindow *window = Window("50");
    // A lock has several visible parts, checked together so that a half-applied one fails: the box
    // is hidden, sending and uploading are disabled, and a panel with the reason takes the place
    // of the box.
    auto locked = [window](const QString &text) {
        return window->WritingLocked() && window->EdMessage->isHidden() && !window->Sendbtn->isEnabled()
               && !window->uploadImgBtn->isEnabled() && !window->PnlDisableText->isHidden()
               && window->lblDisableTxt->text() == text;
    };
    // The reverse of "locked" in each part, including that the old reason has been cleared.
    auto unlocked = [window] {
        return !window->WritingLocked() && !window->EdMessage->isHidden() && window->Sendbtn->isEnabled()
               && window->uploadImgBtn->isEnabled() && window->PnlDisableText->isHidden()
               && window->lblDisableTxt->text().isEmpty();
    };
    QVERIFY(unlocked());
    // Hala has no window, so the second line must leave Sami's lock and its text alone.
    Feed({"CLSPRV|50|", "CLSPRV|60|"});
    QVERIFY(locked("You Cannot Write To This Converstaion The User has Already Closed it  !"));
    // A partner who writes again has evidently come back to the conversation, so the lock goes.
    Feed({Msgpr("Sami", "back", "50")});
    QVERIFY(unlocked());

    TUSERDATACLASS *sami = Room().FindUserNode("50");
    // The cache key changes when the picture is replaced, which tells whether a new icon was
    // loaded without comparing pixels.
    const qint64 picture = sami->FusericonImg.cacheKey();
    // The fields are the id, the status, the icon and whether private messages are refused. YES
    // locks the open window with a text of its own; NO, further down, unlocks it.
    Feed({"ChngPrf|50|2|44|YES|"});
    QVERIFY(locked("You cannot Write in This Converstaion The user Closed His PM !"));
    QCOMPARE(sami->Fuserstatus, QStringLiteral("2"));
    QCOMPARE(sami->Fusericon, QStringLiteral("44"));
    QCOMPARE(sami->FBlockMyPrivate, QStringLiteral("YES"));
    QVERIFY(sami->FusericonImg.cacheKey() != picture);
    QVERIFY(!Tabs()->tabIcon(1).isNull());
    // An icon outside the set: the record's text and the tab follow, the
    // picture stays.
    const qint64 icon44 = sami->FusericonImg.cacheKey();
    Feed({"ChngPrf|50|0|77|NO|"});
    QVERIFY(unlocked());
    QCOMPARE(sami->Fusericon, QStringLiteral("77"));
    QCOMPARE(sami->FusericonImg.cacheKey(), icon44);
    QVERIFY(Tabs()->tabIcon(1).isNull());

    // The partner leaves: locked with its own text, the leave line shown.
    Room().Calls.clear();
    // The window stays open after the partner has left, so the conversation can still be read.
    Feed({"Left|Sami|50|"});
    QVERIFY(locked("You cannot Write in This Converstaion !"));
    QCOMPARE(Room().PrivateFragments("50").size(), 1);
    QVERIFY(Room().PrivateFragments("50").first().contains("Sami"));
    QVERIFY(Window("50"));
    // The next line of the conversation unlocks it.
    Feed({Upmsgprv("Sami", m_panel.url("/p.png"), "50")});
    QVERIFY(unlocked());
    // Lines for users without a window change nothing.
    Feed({"CLSPRV|99|", "ChngPrf|99|1|3|YES|", "CLSPRV|", "ChngPrf|"});
    QVERIFY(unlocked());
}

void tst_PrivateChats::closing_data()
{
    QTest::addColumn<QString>("blockPrivate");
    QTest::addColumn<QStringList>("lines");
    // While private messages are refused, closing a tab tells the partner's side, naming the
    // partner's id; otherwise closing is silent.
    QTest::newRow("refusing private messages") << "YES" << QStringList{"1CLSPRV|50|"};
    QTest::newRow("accepting them") << "NO" << QStringList();
}

void tst_PrivateChats::closing()
{
    QFETCH(QString, blockPrivate);
    QFETCH(QStringList, lines);
    Constant::BlockPrivate = blockPrivate;
    // Hala gets tab 1 and Sami tab 2. Closing Sami's must lead back to the room at 0, not to the
    // neighbour at 1.
    m_room->OpenPrivateWindow("Hala", "5", "60", false, false, QString());
    OpenSami();
    QCOMPARE(Tabs()->currentIndex(), 2);
    // The QPointer turns null when the window is destroyed, so the check after the close shows
    // that it is freed within the call and not later.
    QPointer<TPmwindow> sami = Window("50");
    Room().Calls.clear();
    Room().ChatTabsTabClose(2);
    QCOMPARE(Room().Lines, lines);
    QVERIFY(!sami);
    QCOMPARE(Tabs()->count(), 2);
    QCOMPARE(Tabs()->currentIndex(), 0);
    QCOMPARE(Constant::PrivateTabActive, 0);
    // "0" stands for the room, that is, for no private chat in front.
    QCOMPARE(Constant::ActivePrivateUserId, QStringLiteral("0"));
    QVERIFY(Room().Frame().MainPrivateContain->isHidden());
    QVERIFY(!Room().Frame().ChatCore->isHidden());
    // Closing also puts the forms away, so that a picker opened for the closed window does not
    // stay behind.
    QVERIFY(Room().Calls.contains("HideForms"));
    // Hala's tab was not shown on the way and keeps its mark.
    QVERIFY(Tabs()->TabModified(1));
    QCOMPARE(Constant::PrivateWindows->Count(), 1);
}

void tst_PrivateChats::closeAllAndTabZero()
{
    // With this on, closing a single tab sends "1CLSPRV", as the closing test shows. The empty
    // Lines at the end therefore prove that closing all of them sends nothing.
    Constant::BlockPrivate = QStringLiteral("YES");
    // The room's tab has no close button and cannot be closed.
    QVERIFY(!Tabs()->tabButton(0, QTabBar::RightSide));
    Room().ChatTabsTabClose(0);
    QCOMPARE(Tabs()->count(), 1);
    // Nor can a tab whose tag is 0.
    m_room->OpenPrivateWindow("Zero", "3", "0", false, true, QString());
    OpenSami(false);
    QVERIFY(Tabs()->tabButton(2, QTabBar::RightSide));
    // Tab 1 belongs to the user with id "0", the value that also stands for the room. The close is
    // ignored, and the tab, its window and Lines stay as they were.
    Room().ChatTabsTabClose(1);
    QCOMPARE(Tabs()->count(), 3);
    QVERIFY(Window("0"));
    QCOMPARE(Room().Lines, QStringList());
    // Empty icon or id: no window.
    m_room->OpenPrivateWindow("NoIcon", "", "70", false, true, QString());
    m_room->OpenPrivateWindow("NoId", "3", "", false, true, QString());
    QCOMPARE(Tabs()->count(), 3);
    // "Close All Privates": every tab but the room's, every window, nothing sent.
    Room().Menus().Item("C5")->trigger();
    QCOMPARE(Tabs()->count(), 1);
    QCOMPARE(Tabs()->currentIndex(), 0);
    QCOMPARE(Constant::PrivateWindows->Count(), 0);
    QCOMPARE(Constant::PrivateTabActive, 0);
    QVERIFY(Room().Frame().MainPrivateContain->isHidden());
    QCOMPARE(Room().Lines, QStringList());
}

void tst_PrivateChats::refusingPrivateMessages()
{
    QTemporaryDir dir;
    Constant::BlockPrivate = QStringLiteral("NO");
    TRoomFrame &frame = Room().Frame();
    QAction *R6 = Room().Menus().Item("R6");
    // The room's button flips the global switch, the menu item R6, the stored settings line and
    // the server's view of the user together. Triggering R6 flips them back.
    QTest::mouseClick(frame.lockbtn, Qt::LeftButton);
    QCOMPARE(Constant::BlockPrivate, QStringLiteral("YES"));
    QVERIFY(frame.lockbtn->isChecked());
    QVERIFY(R6->isChecked());
    QCOMPARE(Constant::SettingsLines->value(6), QStringLiteral("YES"));
    QCOMPARE(Room().Lines, QStringList{"1ChngPrf|3|0|YES|"});
    R6->trigger();
    QCOMPARE(Constant::BlockPrivate, QStringLiteral("NO"));
    QVERIFY(!frame.lockbtn->isChecked());
    QVERIFY(!R6->isChecked());
    QCOMPARE(Constant::SettingsLines->value(6), QStringLiteral("NO"));

    // A private window's button: the same switch, copied to the room's
    // button but not to the menu item.
    OpenSami(false);
    TPmwindow *window = Window("50");
    // Drops the lines of the two switches above, so exactly one is expected from the window's
    // button.
    Room().Lines.clear();
    window->lockbtnClick();
    QCOMPARE(Constant::BlockPrivate, QStringLiteral("YES"));
    QVERIFY(window->lockbtn->isChecked());
    QVERIFY(frame.lockbtn->isChecked());
    QVERIFY(!R6->isChecked());
    QCOMPARE(Constant::SettingsLines->value(6), QStringLiteral("YES"));
    QCOMPARE(Room().Lines, QStringList{"1ChngPrf|3|0|YES|"});
    // Every window shows the switch when it is shown.
    m_room->OpenPrivateWindow("Hala", "5", "60", false, false, QString());
    // Switches back to NO while the room's tab is in front. Sami's button was checked above and
    // catches up when its tab is selected; the two selections below check this for each window.
    Room().lockbtnClick();
    Tabs()->setCurrentIndex(2);
    QVERIFY(!Window("60")->lockbtn->isChecked());
    Tabs()->setCurrentIndex(1);
    QVERIFY(!window->lockbtn->isChecked());
}

void tst_PrivateChats::pictureUpload()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(QFile::copy(QStringLiteral(VARNESK_SOURCE_DIR "/resources/Uicons/U3.png"), file));
    // Only registered names see the button.
    OpenSami(false);
    Tabs()->setCurrentIndex(1);
    QVERIFY(Window("50")->uploadImgBtn->isHidden());
    // Set before Hala's window is opened, which then shows the upload button.
    Constant::RegType = QStringLiteral("GOLD");
    m_room->OpenPrivateWindow("Hala", "5", "60", false, true, QString());
    TPmwindow *window = Window("60");
    QVERIFY(!window->uploadImgBtn->isHidden());

    // Stands in for the file dialog: no dialog is shown, and the returned path counts as the
    // user's choice.
    TPmwindow::SetPictureDialogRunner([&](QFileDialog &) { return file; });
    window->uploadImgBtnClick();
    // The upload runs in the background, so the line to the server comes some time after the
    // click. The wait ends as soon as it is there.
    QTRY_COMPARE_WITH_TIMEOUT(Room().Lines.size(), 1, 20000);
    const QStringList fields = Room().Lines.first().split(u'|');
    QCOMPARE(fields.value(0), QStringLiteral("1Upmsgprv"));
    // The address sent on is the one the panel server answered with, in Base64, not the local file
    // path.
    QVERIFY(DecodeBase64(fields.value(1)).startsWith(m_panel.url("/uploads/")));
    QCOMPARE(fields.value(2), QStringLiteral("000000"));
    // The partner comes from the window that started the upload.
    QCOMPARE(fields.value(3), QStringLiteral("60"));

    // Muted: a notice, no dialog, no upload.
    Room().Lines.clear();
    Constant::PrivateMuted = QStringLiteral("YES");
    // Set if the dialog is reached, which shows that the mute is checked before the user is asked
    // for a file.
    bool asked = false;
    TPmwindow::SetPictureDialogRunner([&](QFileDialog &) {
        asked = true;
        return file;
    });
    window->uploadImgBtnClick();
    QVERIFY(!asked);
    QVERIFY(Room().PrivateFragments("60").last().contains(" You are Muted From Sending Pictures in Private "));
    // Answers without an address are ignored.
    Constant::PrivateMuted = QStringLiteral("NO");
    // The first answer has the private kind but no address. The second has an address but another
    // kind, so it does not belong to a private chat. Neither may send a line.
    window->PictureUploaded("MSGPRV", "large");
    window->PictureUploaded("MSG", "http://h/p.png");
    QCOMPARE(Room().Lines, QStringList());
}

void tst_PrivateChats::uploadEndsAfterItsWindowClosed()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(QFile::copy(QStringLiteral(VARNESK_SOURCE_DIR "/resources/Uicons/U3.png"), file));
    Constant::RegType = QStringLiteral("PRIME");
    // The upload belongs to its window: closing the tab ends it, so no
    // answer can reach the freed window; then closing all tabs does the same.
    OpenSami();
    // Starts the upload directly, past the button and the dialog, so that it is still running when
    // the tab is closed.
    Window("50")->StartPictureUpload(file);
    QVERIFY(Constant::ImageUploadThread);
    Room().ChatTabsTabClose(1);
    QVERIFY(!Window("50"));
    // Null again right after the close, so the upload has ended by then and not merely been left
    // to finish.
    QVERIFY(!Constant::ImageUploadThread);
    OpenSami();
    Window("50")->StartPictureUpload(file);
    Room().CloseAllPrivateTabs();
    QVERIFY(!Constant::ImageUploadThread);
    // Gives a late answer time to arrive. If an upload had survived its window, its line would
    // show up in Lines during this wait.
    QTest::qWait(200);
    QCOMPARE(Room().Lines, QStringList());
    // A window opened later still uploads.
    OpenSami();
    // Ending the earlier uploads must not block new ones, so this one has to run through to its
    // line.
    Window("50")->StartPictureUpload(file);
    QTRY_COMPARE_WITH_TIMEOUT(Room().Lines.size(), 1, 20000);
    QVERIFY(Room().Lines.first().startsWith(u"1Upmsgprv|"));
    QVERIFY(Room().Lines.first().endsWith(u"|000000|50|"));
}

void tst_PrivateChats::smileysAndSavedMessages()
{
    Constant::RoomSmileySet = QStringLiteral("S1");
    *Constant::SavedMessages = QStringList{QStringLiteral("Good evening all")};
    Room().resize(1100, 700);
    // The window really has to be on screen here, because isVisible is false for a child of a
    // window that is not shown. Tests that leave the room unshown check isHidden instead, which
    // does not depend on the parent.
    Room().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Room()));
    // Builds the menu items from the saved messages set above, so it must come after them.
    Room().loadSavedMsgList();
    OpenSami();
    TPmwindow *window = Window("50");
    QTRY_VERIFY(window->isVisible());

    // The window's smiley button opens the room's picker over it.
    QTest::mouseClick(window->Smilebtn, Qt::LeftButton);
    QTRY_VERIFY(S1Frm && S1Frm->isVisible());
    // In the room's coordinates the picker's lower edge must not reach below the top of the
    // button, so the button stays uncovered.
    QVERIFY(S1Frm->geometry().bottom() <= window->Smilebtn->mapTo(&Room(), QPoint(0, 0)).y());
    // A chosen smiley goes into the box of the chat in front, not the room's, and the picker
    // closes after it.
    Room().setSmiley(QStringLiteral(":5."));
    QCOMPARE(window->EdMessage->text(), QStringLiteral(":5."));
    QCOMPARE(Room().Frame().EdMessage->text(), QString());
    QVERIFY(!S1Frm->isVisible());
    // A click in the private box puts an open picker away.
    QTest::mouseClick(window->Smilebtn, Qt::LeftButton);
    QTRY_VERIFY(S1Frm->isVisible());
    QTest::mouseClick(window->EdMessage, Qt::LeftButton);
    QVERIFY(!S1Frm->isVisible());

    // A saved message goes to the chat in front.
    const QList<QAction *> items = Room().SavedMessagesPiece().messageItems();
    QCOMPARE(items.size(), 1);
    Room().InsertSavedMessage(items.first());
    // Saved text is added to what is already in the box: ":5." stays in front of it.
    QCOMPARE(window->EdMessage->text(), QStringLiteral(":5.Good evening all"));
    // The window's quote button opens the saved messages.
    QTimer::singleShot(0, this, [this] {
        // Scheduled before the click, so the menu can be put away even if the click that opens it
        // does not return while the menu is up.
        QTRY_VERIFY(Room().Menus().popQuote->isVisible());
        Room().Menus().popQuote->hide();
    });
    QTest::mouseClick(window->qoutbtn, Qt::LeftButton);
    QTRY_VERIFY(!Room().Menus().popQuote->isVisible());
    Room().Lines.clear();
    QTest::keyClick(window->EdMessage, Qt::Key_Return);
    QCOMPARE(Room().Lines, QStringList{"1msgpr|:5.Good evening all|000000|50|"});

    // In the room's tab both go to the room's box, and a click in the
    // room's box puts the picker away.
    Tabs()->setCurrentIndex(0);
    // The same menu item as before now fills the room's box, since the target is chosen when the
    // item is used and not when the list is built.
    Room().InsertSavedMessage(items.first());
    QCOMPARE(Room().Frame().EdMessage->text(), QStringLiteral("Good evening all"));
    // The room's button opens the same picker form that the private window used.
    QTest::mouseClick(Room().Frame().Smilebtn, Qt::LeftButton);
    QTRY_VERIFY(S1Frm->isVisible());
    QTest::mouseClick(Room().Frame().EdMessage, Qt::LeftButton);
    QVERIFY(!S1Frm->isVisible());
}

void tst_PrivateChats::languageSwitch()
{
    // Opened before the switch, so the checks show that an existing window is relabelled and not
    // just new ones.
    OpenSami();
    TPmwindow *window = Window("50");
    QCOMPARE(window->Sendbtn->text(), QStringLiteral("Send"));
    QCOMPARE(window->EdMessage->placeholderText(), QStringLiteral("Write a message"));
    QCOMPARE(window->Copy2->text(), QStringLiteral("Copy"));
    QCOMPARE(window->ClearText1->text(), QStringLiteral("ClearText"));
    Constant::UiLanguage = QStringLiteral("1");
    Room().ApplyLanguage();
    QCOMPARE(window->Sendbtn->text(), QStringLiteral("أرسال"));
    QCOMPARE(window->EdMessage->placeholderText(), QStringLiteral("اكتب رسالة"));
    QCOMPARE(window->Copy2->text(), QStringLiteral("نسخ"));
    // Notices in the window follow the language too.
    Room().Calls.clear();
    Constant::PrivateMuted = QStringLiteral("YES");
    window->EdMessage->setText(QStringLiteral("x"));
    window->SendbtnClick();
    // value(0) gives an empty text if no notice was appended, so the check fails cleanly instead
    // of reading past the end of the list.
    QVERIFY(Room().PrivateFragments("50").value(0).contains(QStringLiteral(" أنت ممنوع من كتابة الرسائل الخاصة ")));
    Feed({"CLSPRV|50|"});
    // The reason for a lock is also taken in the language in use when the lock happens.
    QCOMPARE(window->lblDisableTxt->text(), QStringLiteral("لا يمكنك الكتابة في هذه المحادثة لقد أغلقها المستخدم  !"));
}

void tst_PrivateChats::savingTheConversation()
{
    // The partner's name from the server proposes the file name: no folder
    // in it, no leading dot; the page is written as UTF-8.
    Room().RealChat = true;
    // The slashes and the backslash drop out, which leaves "...x..Sami". Then the leading dots go,
    // while the dots in the middle stay, and with the ending the proposal is "x..Sami.html".
    m_room->OpenPrivateWindow(QStringLiteral("../.x/..Sa\\mi"), QStringLiteral("12"), QStringLiteral("50"), false, true,
                              QString());
    TPmwindow *window = Window("50");
    // The view loads its page in the background. Waiting here makes sure the line below is added
    // to a page that is ready to be saved.
    QTRY_VERIFY_WITH_TIMEOUT(window->ChatWBPrivate->isReady(), 30000);
    Feed({Msgpr(QStringLiteral("Sami"), QStringLiteral("مرحبا يا صديقي"), QStringLiteral("50"))});
    QTemporaryDir dir;
    QString proposed;
    // Notes the proposed name without its folder and answers with a path in the temporary folder,
    // so the saved file ends up there whatever was proposed.
    SetChatSaveDialogRunner([&](QFileDialog &savDialg) {
        proposed = savDialg.selectedFiles().value(0).section(u'/', -1);
        return dir.filePath(QStringLiteral("saved.html"));
    });
    QTest::mouseClick(window->savebtn, Qt::LeftButton);
    // The page is written some time after the click, so the file is waited for before it is read.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("saved.html"))), 20000);
    // This runner captures local variables by reference as well, and cleanup resets just the
    // picture dialog's runner, so it has to be taken out here.
    SetChatSaveDialogRunner({});
    QCOMPARE(proposed, QStringLiteral("x..Sami.html"));
    QFile saved(dir.filePath(QStringLiteral("saved.html")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Decoding as UTF-8 gives the Arabic text back only if the file was written as UTF-8.
    QVERIFY(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("مرحبا يا صديقي")));
}

// Supplies main with an application object and runs the class. The include after it is needed
// because a class with Q_OBJECT declared in a source file has its generated code compiled in
// there.
QTEST_MAIN(tst_PrivateChats)
#include "tst_privatechats.moc"
