// The Room Settings page on its own, sending into a recording line sink:
// each tab's line and its field rules, the page reloaded from the session
// state after a line, the welcome message's limit, the controls below level
// 4, and the values a refused or empty choice leaves alone.
#include "AdminTestSupport.h"

#include "room/admin/base/ColorPanel.h"
#include "room/admin/roomsettings/MngRoom.h"
#include "room/session/LineSink.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "shared/Base64.h"
#include "tests/support/RoomWindowFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

// The cases share the Constant statics and the MngRoom global. Each one sets its Constant values
// before Page(), because the page takes its controls from them when it is built and shown. A value
// changed later shows only after a reload, which happens on Apply or by calling
// LoadRoomSettings().
class tst_RoomSettingsPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnDesign();
    void tabLines_data();
    void tabLines();
    void designLine_data();
    void designLine();
    void welcomeMessageLimit_data();
    void welcomeMessageLimit();
    void loadRoomSettings_data();
    void loadRoomSettings();
    void belowLevelFourStillSendsLockAndGate();
    void onlyTheShownTabIsSent();
    void emptyChoicesKeepTheRoomsValues();
    void withoutSinkValuesAreStoredButNothingSent();

private:
    // The reference points at the page held in MngRoom, which cleanup() deletes. Call it once per
    // test: a second call would point MngRoom at a new page, and cleanup() would no longer reach
    // the first.
    TMngRoom &Page(const TAdminLinks &links);
    TMngRoom &Page() { return Page({nullptr, &m_sink}); }
    // Goes through the MngRoom global, so Page() has to run first.
    void ShowTab(int tab) { MngRoom->RoomManageDesignTab->setCurrentIndex(tab); }
    TRecordingLineSink m_sink;
};

void tst_RoomSettingsPage::init()
{
    // The reset comes first, since the calls after it fill in what the cases start from. Level 4
    // is the level at which the lock and gate controls are enabled.
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(4);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    // "none" is the stored form of "no address"; the page shows it as an empty edit.
    Constant::RoomBgImageUrl = QStringLiteral("none");
    Constant::RoomBannerUrl = QStringLiteral("none");
    // The five times all differ, so two swapped fields would show up in the voice line as a
    // changed order of 60,120,300,600,0.
    Constant::GuestTalkTime = QStringLiteral("60");
    Constant::MemberTalkTime = QStringLiteral("120");
    Constant::AdminTalkTime = QStringLiteral("300");
    Constant::SuperAdminTalkTime = QStringLiteral("600");
    Constant::MasterTalkTime = QStringLiteral("0");
    // One test object serves every function and every data row, so lines left from the row before
    // would break the exact list comparisons.
    m_sink.Lines.clear();
}

void tst_RoomSettingsPage::cleanup()
{
    // The page is deleted before the session state is reset, so no page is alive over emptied
    // values, and the next test starts without one.
    delete MngRoom.data();
    ResetRoomSession();
}

TMngRoom &tst_RoomSettingsPage::Page(const TAdminLinks &links)
{
    MngRoom = new TMngRoom(links);
    MngRoom->resize(700, 380);
    // Qt reports a child as visible only while its window is shown, so the panel checks with
    // isVisible() depend on this call.
    MngRoom->show(); // FormShow
    return *MngRoom;
}

void tst_RoomSettingsPage::opensOnDesign()
{
    TMngRoom &page = Page();
    QCOMPARE(page.TargetDes, QStringLiteral("Design"));
    QVERIFY(page.RoomDesignPanel->isVisible());
    for (QWidget *panel : {page.RoomVoicePanel, page.RoomCamPanel, page.RoomSmilyesPanel, page.RoomMessagesPanel,
                           page.RoomAdvancedPanel})
        QVERIFY(!panel->isVisible());
    QCOMPARE(page.RoomManageDesignTab->count(), 6);
    QCOMPARE(page.RoomManageDesignTab->tabText(5), QStringLiteral("Advanced Settings"));
    QCOMPARE(page.Applybtn->text(), QStringLiteral("Apply Settings"));
    // Talk times take digits only.
    page.GTimeED->clear();
    // The text is typed key by key because a line edit's validator filters typed input but not
    // setText(). The letter and the minus are dropped, so "4a5-" leaves "45".
    QTest::keyClicks(page.GTimeED, QStringLiteral("4a5-"));
    QCOMPARE(page.GTimeED->text(), QStringLiteral("45"));
    // Each tab shows its panel and names its line.
    const QStringList keys = {"Design", "Voice", "Cam", "Smiley", "messages", "Advanced"};
    const QList<QWidget *> panels = {page.RoomDesignPanel,   page.RoomVoicePanel,    page.RoomCamPanel,
                                     page.RoomSmilyesPanel,  page.RoomMessagesPanel, page.RoomAdvancedPanel};
    // The page opens on tab 0, so counting down from 5 makes every step a real change of tab, the
    // last one to tab 0 included.
    for (int tab = 5; tab >= 0; --tab) {
        ShowTab(tab);
        QCOMPARE(page.TargetDes, keys[tab]);
        // All six panels are checked at each step, which also catches a panel left visible from
        // the tab before.
        for (int p = 0; p < 6; ++p)
            QCOMPARE(panels[p]->isVisible(), p == tab);
    }
    // Moving between tabs must not send anything; only Apply does.
    QVERIFY(m_sink.Lines.isEmpty());
}

// A line is a command word followed by fields that each end in "|". Tab 0 has its own test,
// designLine(), because its line depends on more inputs.
void tst_RoomSettingsPage::tabLines_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("line");
    // Each talk time is followed by a comma, the last one too. The cleared member time keeps its
    // place as an empty item, giving "30,,90", so the later times do not move up.
    QTest::newRow("voice, an empty member time") << 1 << "1UpdVoice|Admins|L|NO|30,,90,120,150,|";
    QTest::newRow("webcam") << 2 << "1UpdCam|Member|";
    QTest::newRow("smileys") << 3 << "1UpdSmile|S3|";
    QTest::newRow("messaging") << 4 << "1UpdMsgs|Disable|Admins|";
    // The fields are the lock policy, the gate, the protect flag and the close message. The
    // message is typed as "Closed| now" and loses its bar, which would otherwise end the field
    // early.
    QTest::newRow("advanced, bar removed") << 5 << "1UpAdvn|Admins|YES|YES|Closed now|";
}

// Every row edits the controls of tabs 1 to 5 but applies only the tab it shows, so the expected
// line also proves that the other tabs' edits stay out of it.
void tst_RoomSettingsPage::tabLines()
{
    QFETCH(int, tab);
    QFETCH(QString, line);
    TMngRoom &page = Page();
    ShowTab(tab);
    page.AdminsTlk->setChecked(true);
    // List positions stand for the words in the line: quality index 2 gives "L", and smiley index
    // 2 below gives "S3".
    page.QualityList->setCurrentIndex(2);
    page.AllowQuality->setChecked(false);
    page.GTimeED->setText(QStringLiteral("30"));
    page.MemTimeED->clear();
    page.AdTimeED->setText(QStringLiteral("90"));
    page.SuperTimeED->setText(QStringLiteral("120"));
    page.MasterTimeED->setText(QStringLiteral("150"));
    page.rcamMemadmin->setChecked(true);
    page.SmileyList->setCurrentIndex(2);
    page.prDisable->setChecked(true);
    page.TexAdminsonly->setChecked(true);
    page.RlockAdminsOnly->setChecked(true);
    page.RGate->setChecked(true);
    page.rprotect->setChecked(true);
    page.EDCloseMsg->setText(QStringLiteral("Closed| now"));
    page.Applybtn->click();
    // Comparing the whole list checks the count as well: one click gives exactly one line.
    QCOMPARE(m_sink.Lines, QStringList{line});
    // The session state holds what was sent, and the page shows it again.
    switch (tab) {
    case 1:
        QCOMPARE(Constant::RoomTalkPolicy, QStringLiteral("Admins"));
        QCOMPARE(Constant::RoomDefaultQuality, QStringLiteral("L"));
        // A cleared time is stored as an empty string; the 120 from init() is not kept.
        QCOMPARE(Constant::MemberTalkTime, QString());
        // The combined times and the quality in use stay for the server's notice.
        QCOMPARE(Constant::RoomTalkTimes, QStringLiteral("60,120,300,600,0"));
        QCOMPARE(Constant::VoiceQuality, QStringLiteral("M"));
        break;
    case 3:
        QCOMPARE(Constant::RoomSmileySet, QStringLiteral("S3"));
        break;
    case 5:
        QCOMPARE(Constant::RoomCloseMsg, QStringLiteral("Closed now"));
        // The edit held "Closed| now" before Apply, so finding it without the bar shows that the
        // page was filled again from the stored value.
        QCOMPARE(page.EDCloseMsg->text(), QStringLiteral("Closed now"));
        QCOMPARE(Constant::RoomGateEnabled, QStringLiteral("YES"));
        break;
    }
}

void tst_RoomSettingsPage::designLine_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("welcome");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("line");
    // The field expected for an empty address. The second row builds its address fields with
    // EncodeBase64 instead, so there the line is checked for agreement with that function.
    const QString none = QStringLiteral("bm9uZQ==");
    // The break in "a\nb" travels as "<br>", which keeps the message on one line and in one field.
    QTest::newRow("empty addresses, two lines")
        << "My Room" << "a\nb" << "" << ""
        << "1UpdDesign|102030|D6E0EE|" + none + "|A9C1E0|FFFFFF|My Room|a<br>b|Classic|R|FFFFFF|" + none + "|";
    // The title loses its bar and the welcome message loses both the bar and the ampersand, so
    // "x|y&z" becomes "xyz". A bar left in would shift all the fields after it.
    QTest::newRow("bars removed, addresses in Base64")
        << "My|Room" << "x|y&z" << "http://a/b.png" << "http://a/c.png"
        << "1UpdDesign|102030|D6E0EE|" + EncodeBase64("http://a/b.png") + "|A9C1E0|FFFFFF|MyRoom|xyz|Classic|R|FFFFFF|" +
               EncodeBase64("http://a/c.png") + "|";
}

void tst_RoomSettingsPage::designLine()
{
    QFETCH(QString, title);
    QFETCH(QString, welcome);
    QFETCH(QString, background);
    QFETCH(QString, banner);
    QFETCH(QString, line);
    TMngRoom &page = Page();
    // Colours travel as six hex digits without a "#": 0x10, 0x20, 0x30 becomes "102030".
    page.PnlBorderclr->SetColor(QColor(0x10, 0x20, 0x30));
    // Style index 1 stands for "Classic", and direction index 0 on the next line for "R".
    page.chatStylelist->setCurrentIndex(1);
    page.ListDirBox->setCurrentIndex(0);
    page.RTitleED->setText(title);
    page.RMsgMem->setPlainText(welcome);
    page.RbgimgUrl->setText(background);
    page.RBannerURL->setText(banner);
    page.Applybtn->click();
    QCOMPARE(m_sink.Lines, QStringList{line});
    QCOMPARE(Constant::RoomBorderColor, QStringLiteral("102030"));
    QCOMPARE(Constant::RoomChatStyle, QStringLiteral("Classic"));
    QCOMPARE(Constant::RoomListDir, QStringLiteral("R"));
    // Reloaded: addresses "none" as empty edits, line breaks back.
    QCOMPARE(page.RbgimgUrl->text(), background);
    QCOMPARE(page.RBannerURL->text(), banner);
    // The edit is empty while the stored value is "none", so the two forms are converted in both
    // directions: on Apply and again on the reload.
    QCOMPARE(Constant::RoomBgImageUrl, background.isEmpty() ? QStringLiteral("none") : background);
    // Only the row with a break is compared with its input. The other row loses characters on the
    // way, so its reloaded text rightly differs from what was typed.
    if (welcome.contains(u'\n'))
        QCOMPARE(page.RMsgMem->toPlainText(), welcome);
}

// The limit of 300 applies to the text as it would be sent, so the rows sit just on and just over
// it in that form.
void tst_RoomSettingsPage::welcomeMessageLimit_data()
{
    QTest::addColumn<QString>("welcome");
    QTest::addColumn<bool>("sent");
    QTest::newRow("300") << QString(300, u'w') << true;
    QTest::newRow("301") << QString(301, u'w') << false;
    // A line break counts as the four characters of "<br>".
    QTest::newRow("296 and a break") << QString(148, u'w') + u'\n' + QString(148, u'w') << true;
    // 149 + 148 letters plus 4 for the break make 301, one too many. Counted as a single
    // character, the break would give 298 and the message would wrongly pass.
    QTest::newRow("297 and a break") << QString(149, u'w') + u'\n' + QString(148, u'w') << false;
    // The count is taken after "|" and "&" went.
    QTest::newRow("300 and two removed") << QString(300, u'w') + QStringLiteral("|&") << true;
}

void tst_RoomSettingsPage::welcomeMessageLimit()
{
    QFETCH(QString, welcome);
    QFETCH(bool, sent);
    // Declared before Apply is clicked, so that it is in place to collect the text of the refusal
    // box.
    TMessageBoxes boxes;
    TMngRoom &page = Page();
    // The new title and frame colour are valid by themselves. They are here to show that a refused
    // welcome message holds back the whole tab and not just its own field.
    page.RTitleED->setText(QStringLiteral("New title"));
    page.PnlFrameColor->SetColor(Qt::red);
    page.RMsgMem->setPlainText(welcome);
    page.Applybtn->click();
    QCOMPARE(m_sink.Lines.size(), sent ? 1 : 0);
    if (sent) {
        QVERIFY(boxes.Texts.isEmpty());
        QCOMPARE(Constant::RoomTitle, QStringLiteral("New title"));
        return;
    }
    QCOMPARE(boxes.Texts, QStringList{"Welcome message is very big maximum number is 300"});
    // Refused: no value of the session state changed, the edits stay.
    QCOMPARE(Constant::RoomTitle, QStringLiteral("Varnesk Lounge"));
    QCOMPARE(Constant::RoomFrameColor, QStringLiteral("A9C1E0"));
    QCOMPARE(Constant::RoomWelcomeMsg, QStringLiteral("Welcome %name%"));
    QCOMPARE(page.RTitleED->text(), QStringLiteral("New title"));
    QCOMPARE(page.RMsgMem->toPlainText(), welcome);
    // Arabic message.
    Constant::UiLanguage = QStringLiteral("1");
    // The edit still holds the long text, so a second Apply is refused again. The page was built
    // before the language changed, so the language is read when the box is shown.
    page.Applybtn->click();
    QCOMPARE(boxes.Texts.value(1), QStringLiteral("رسالة الترحيب كبيرة الحد الأقصى هو 300 حرف للرسالة"));
}

void tst_RoomSettingsPage::loadRoomSettings_data()
{
    QTest::addColumn<QString>("welcome");
    QTest::addColumn<QString>("closeMsg");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shownWelcome");
    QTest::addColumn<QString>("shownClose");
    QTest::addColumn<QString>("shownAddress");
    // The close message uses "None" and the addresses use "none" for empty. The last row swaps the
    // two spellings and expects both to be shown as they stand, so the comparison is
    // case-sensitive.
    QTest::newRow("none and None") << "hi" << "None" << "none" << "hi" << "" << "";
    QTest::newRow("breaks in any case") << "a<BR>b<br>c" << "Bye" << "http://x/y.png" << "a\r\nb\r\nc" << "Bye"
                                        << "http://x/y.png";
    QTest::newRow("other case of none kept") << "" << "none" << "None" << "" << "none" << "None";
}

void tst_RoomSettingsPage::loadRoomSettings()
{
    QFETCH(QString, welcome);
    QFETCH(QString, closeMsg);
    QFETCH(QString, address);
    QFETCH(QString, shownWelcome);
    QFETCH(QString, shownClose);
    QFETCH(QString, shownAddress);
    // Set after init() and before Page(), so these override the demo values and are what the page
    // loads.
    Constant::RoomWelcomeMsg = welcome;
    Constant::RoomCloseMsg = closeMsg;
    Constant::RoomBgImageUrl = address;
    Constant::RoomBannerUrl = address;
    Constant::RoomTalkPolicy = QStringLiteral("Member");
    Constant::RoomCamPolicy = QStringLiteral("Disable");
    Constant::RoomLockPolicy = QStringLiteral("Admins");
    Constant::RoomGateEnabled = QStringLiteral("YES");
    Constant::RoomSmileySet = QStringLiteral("S2");
    Constant::RoomDefaultQuality = QStringLiteral("H");
    Constant::RoomListDir = QStringLiteral("L");
    TMngRoom &page = Page();
    // QPlainTextEdit keeps a line break as one: compare the lines.
    QCOMPARE(page.RMsgMem->toPlainText(), QString(shownWelcome).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(page.EDCloseMsg->text(), shownClose);
    QCOMPARE(page.RbgimgUrl->text(), shownAddress);
    QCOMPARE(page.RBannerURL->text(), shownAddress);
    // The stored word "Member" selects the MemAdminsTlk button; the names of word and button
    // differ.
    QVERIFY(page.MemAdminsTlk->isChecked());
    QVERIFY(page.rcamDisable->isChecked());
    QVERIFY(page.RlockAdminsOnly->isChecked());
    QVERIFY(page.RGate->isChecked());
    QVERIFY(!page.rprotect->isChecked());
    QCOMPARE(page.SmileyList->currentIndex(), 1);
    // The button's icon follows the chosen set. With no set chosen it is null, as
    // emptyChoicesKeepTheRoomsValues() checks.
    QVERIFY(!page.Smileybutton->icon().isNull());
    // The words map to list positions: quality "H" is 0, direction "L" is 1 and smiley set "S2" is
    // 1.
    QCOMPARE(page.QualityList->currentIndex(), 0);
    QCOMPARE(page.ListDirBox->currentIndex(), 1);
    QCOMPARE(page.chatStylelist->currentIndex(), 0);
    QCOMPARE(page.PnlBorderclr->Color(), QColor(0x1f, 0x3a, 0x63));
    QCOMPARE(page.MemTimeED->text(), QStringLiteral("120"));
}

void tst_RoomSettingsPage::belowLevelFourStillSendsLockAndGate()
{
    // Replaces the level 4 given by init(), and must come before Page(), which decides there what
    // is enabled.
    Constant::MyLevel = 3;
    Constant::RoomLockPolicy = QStringLiteral("Member");
    Constant::RoomGateEnabled = QStringLiteral("YES");
    TMngRoom &page = Page();
    for (QWidget *control : std::initializer_list<QWidget *>{page.RlockAllusers, page.RlockMemb, page.RlockAdminsOnly,
                                                              page.RlockDisable, page.RGate, page.rprotect}) {
        QVERIFY(!control->isEnabled());
        // isVisible() would be false here anyway, because the page still shows the Design tab.
        // isHidden() looks only at whether the control itself was hidden, so it separates
        // "disabled" from "taken away".
        QVERIFY(!control->isHidden());
    }
    QVERIFY(page.EDCloseMsg->isEnabled());
    ShowTab(5);
    page.EDCloseMsg->clear();
    page.Applybtn->click();
    // An empty close message goes as "None" and shows as an empty edit.
    QCOMPARE(m_sink.Lines, QStringList{"1UpAdvn|Member|YES|NO|None|"});
    // The stored "None" is turned back into an empty edit by the reload.
    QCOMPARE(page.EDCloseMsg->text(), QString());
    Constant::MyLevel = 4;
    // The level is looked at again on each load, so a raised level enables the controls without
    // building a new page.
    page.LoadRoomSettings();
    QVERIFY(page.RGate->isEnabled());
}

void tst_RoomSettingsPage::onlyTheShownTabIsSent()
{
    TMngRoom &page = Page();
    // Edits on the Design tab that are never applied, since the Voice tab is shown when Apply is
    // clicked.
    page.PnlBorderclr->SetColor(Qt::green);
    page.RTitleED->setText(QStringLiteral("Unsent"));
    ShowTab(1);
    page.Applybtn->click();
    QCOMPARE(m_sink.Lines, QStringList{"1UpdVoice|All|M|YES|60,120,300,600,0,|"});
    // The reload drops the other tabs' edits.
    QCOMPARE(page.PnlBorderclr->Color(), QColor(0x1f, 0x3a, 0x63));
    QCOMPARE(page.RTitleED->text(), QStringLiteral("Varnesk Lounge"));
    // The stored colour is unchanged too, so the edit was dropped and not quietly saved.
    QCOMPARE(Constant::RoomBorderColor, QStringLiteral("1F3A63"));
}

void tst_RoomSettingsPage::emptyChoicesKeepTheRoomsValues()
{
    // Words outside the lists: nothing chosen, and Apply keeps the values.
    Constant::RoomDefaultQuality = QStringLiteral("X");
    Constant::RoomSmileySet = QStringLiteral("S9");
    Constant::RoomTalkPolicy = QStringLiteral("Nobody");
    Constant::RoomCamPolicy = QStringLiteral("Nobody");
    TMngRoom &page = Page();
    QCOMPARE(page.QualityList->currentIndex(), -1);
    QCOMPARE(page.SmileyList->currentIndex(), -1);
    QVERIFY(page.Smileybutton->icon().isNull());
    // A button group answers -1 when none of its buttons is checked.
    QCOMPARE(page.AllusrTlk->group()->checkedId(), -1);
    ShowTab(1);
    page.Applybtn->click();
    ShowTab(2);
    page.Applybtn->click();
    ShowTab(3);
    page.Applybtn->click();
    // The unknown words go out again unchanged, so applying a tab does not overwrite a value the
    // page has no choice for. The outer parentheses are needed because commas inside braces would
    // split the macro's arguments.
    QCOMPARE(m_sink.Lines, (QStringList{"1UpdVoice|Nobody|X|YES|60,120,300,600,0,|", "1UpdCam|Nobody|",
                                        "1UpdSmile|S9|"}));
    QCOMPARE(Constant::RoomDefaultQuality, QStringLiteral("X"));
    QCOMPARE(Constant::RoomSmileySet, QStringLiteral("S9"));
}

void tst_RoomSettingsPage::withoutSinkValuesAreStoredButNothingSent()
{
    // These links are built without m_sink, so Apply has to get through with nowhere to send.
    TMngRoom &page = Page(TAdminLinks{});
    ShowTab(2);
    page.rcamadminonly->setChecked(true);
    page.Applybtn->click();
    QCOMPARE(Constant::RoomCamPolicy, QStringLiteral("Admins"));
    // The choice survives the reload after Apply, so storing and reloading do not depend on a line
    // being sent.
    QVERIFY(page.rcamadminonly->isChecked());
    QVERIFY(m_sink.Lines.isEmpty());
}

// Widgets need a full application object, which QTEST_MAIN creates. The moc include follows
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_RoomSettingsPage)
#include "tst_roomsettingspage.moc"
