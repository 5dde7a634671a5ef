// The room's settings on the room window: "GSETTINGS" (ApplySettings),
// the message settings (ApplyMsgSettings) and the settings notices.
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"

#include <QLineEdit>
#include <QMenu>
#include <QtTest>

// Drives the room window with stored settings and compares what its widgets, the Constant values
// and the recorded calls become. A test takes the demo field list, replaces the field under test
// and stores it in the session, then either runs the whole login through Apply or calls
// ApplySettings or ApplyMsgSettings alone. The settings live in Constant, which the tests share,
// so init rebuilds that state before each row and cleanup drops the window and resets it. The
// notice tests write Constant directly and then call the notice's method, as the stored values
// must be there first.
class tst_RoomSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // Qt Test runs a slot ending in _data first and then calls its partner once per row, with init
    // and cleanup around each of those runs, so no row sees a window from the row before.
    void talkPolicyEnablesTheTalkButton_data();
    void talkPolicyEnablesTheTalkButton();
    void cameraPolicyEnablesTheCameraButton_data();
    void cameraPolicyEnablesTheCameraButton();
    void textPolicySetsHintAndSending_data();
    void textPolicySetsHintAndSending();
    void restrictedHintReturnsOnlyWithTheSettings();
    void smileySetChoosesThePicture_data();
    void smileySetChoosesThePicture();
    void qualityChangeGivesTheDropDown_data();
    void qualityChangeGivesTheDropDown();
    void qualityLetterSetsTheRates_data();
    void qualityLetterSetsTheRates();
    void talkTimesGiveTheLimits_data();
    void talkTimesGiveTheLimits();
    void recordingRestartsTheOwnCountdown();
    void noticesWriteTheirLineAndApply_data();
    void noticesWriteTheirLineAndApply();
    void messagingNoticeForgetsPrivatePartners();

private:
    void Apply(const QStringList &settings, int level);
    // Owned here rather than by a test body, so that cleanup still frees the window when a failed
    // check returns early from the test.
    std::unique_ptr<TRecordingRoom> m_room;
};

void tst_RoomSettings::init()
{
    // The reset comes first because the two calls after it fill the session again.
    ResetRoomSession();
    FillLaunchState();
    StoreRoomStyle(DemoStyleFields());
}

void tst_RoomSettings::cleanup()
{
    // The window goes before the session it was built on is reset.
    m_room.reset();
    ResetRoomSession();
}

// Brings a room through the login with the given settings and own level. User and settings have to
// be stored before ApplyLoginSequence runs, since the policies and the own talk limit are worked
// out from both at that moment.
void tst_RoomSettings::Apply(const QStringList &settings, int level)
{
    FillOwnUser(level);
    StoreRoomSettings(settings);
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
}

namespace {

// Policy x level -> enabled, and an unknown word leaves the button as it was.
void PolicyRows()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("enabled");
    // Each case runs from both starting states. A row such as "All" must reach its result from
    // either one, while the unknown words expect the starting state back, so a fallback that
    // simply enabled or disabled the button would fail one of the two rounds.
    for (bool before : {false, true}) {
        const QByteArray start = before ? "enabled before" : "disabled before";
        QTest::newRow(start + ", All, guest") << "All" << 0 << before << true;
        // Disable wins over the level: even level 4 gets a disabled button.
        QTest::newRow(start + ", Disable, master") << "Disable" << 4 << before << false;
        QTest::newRow(start + ", Member, guest") << "Member" << 0 << before << false;
        QTest::newRow(start + ", Member, member") << "Member" << 1 << before << true;
        // Admins is a lower bound on the level: 1 stays out, 2 and 6 pass.
        QTest::newRow(start + ", Admins, member") << "Admins" << 1 << before << false;
        QTest::newRow(start + ", Admins, admin") << "Admins" << 2 << before << true;
        QTest::newRow(start + ", Admins, root") << "Admins" << 6 << before << true;
        QTest::newRow(start + ", unknown word") << "Everyone" << 4 << before << before;
        QTest::newRow(start + ", empty") << "" << 4 << before << before;
    }
}

} // namespace

void tst_RoomSettings::talkPolicyEnablesTheTalkButton_data() { PolicyRows(); }

void tst_RoomSettings::talkPolicyEnablesTheTalkButton()
{
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(bool, before);
    QFETCH(bool, enabled);
    FillOwnUser(level);
    m_room = NewRecordingRoom();
    // The starting state is set after creation and right before the settings are applied, so the
    // rows with an unknown word have a known value to keep.
    m_room->Frame().micbutton->setEnabled(before);
    QStringList settings = DemoSettingsFields();
    // Field 1 of the settings is the talk policy.
    settings[1] = policy;
    StoreRoomSettings(settings);
    m_room->ApplySettings();
    QCOMPARE(m_room->Frame().micbutton->isEnabled(), enabled);
}

void tst_RoomSettings::cameraPolicyEnablesTheCameraButton_data() { PolicyRows(); }

void tst_RoomSettings::cameraPolicyEnablesTheCameraButton()
{
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(bool, before);
    QFETCH(bool, enabled);
    FillOwnUser(level);
    m_room = NewRecordingRoom();
    m_room->Frame().camerabtn->setEnabled(before);
    QStringList settings = DemoSettingsFields();
    // Field 2 is the camera policy. It is applied by ApplyMsgSettings, together with the text and
    // smiley settings, while the talk policy goes through ApplySettings.
    settings[2] = policy;
    StoreRoomSettings(settings);
    m_room->ApplyMsgSettings();
    QCOMPARE(m_room->Frame().camerabtn->isEnabled(), enabled);
}

void tst_RoomSettings::textPolicySetsHintAndSending_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("All") << "0" << "All" << 0 << "Write A Message" << true;
    QTest::newRow("Member, member") << "0" << "Member" << 1 << "Write A Message" << true;
    QTest::newRow("Member, guest") << "0" << "Member" << 0 << "Text Chat is Available Only For Admin And Members!"
                                   << false;
    // The capitals differ from the hint of the "All" row. The comparison is case-sensitive, so the
    // two hints can't be swapped.
    QTest::newRow("Admins, admin") << "0" << "Admins" << 2 << "write a Message" << true;
    QTest::newRow("Admins, member") << "0" << "Admins" << 1 << "Text Chat is Available Only For Admins!" << false;
    // Level 9 lies above the levels in the other rows and still can't write, so Disable is checked
    // without regard to the level.
    QTest::newRow("Disable") << "0" << "Disable" << 9 << "Text Chat is Disabled!" << false;
    QTest::newRow("Arabic, All") << "1" << "All" << 0 << "أكتب رسالة" << true;
    QTest::newRow("Arabic, Member, guest") << "1" << "Member" << 0 << "الرسائل متاحه للأعضاء و المشرفين فقط"
                                           << false;
    QTest::newRow("Arabic, Admins, admin") << "1" << "Admins" << 2 << "أكتب رسالة" << true;
    QTest::newRow("Arabic, Admins, member") << "1" << "Admins" << 1 << "الرسائل متاحة فقط للمشرفين" << false;
    QTest::newRow("Arabic, Disable") << "1" << "Disable" << 0 << "الرسائل ممنوعة!" << false;
}

void tst_RoomSettings::textPolicySetsHintAndSending()
{
    QFETCH(QString, language);
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    // The language is set before Apply because the hint's text is chosen while the settings are
    // applied.
    Constant::UiLanguage = language;
    QStringList settings = DemoSettingsFields();
    // Field 4 is the text policy.
    settings[4] = policy;
    Apply(settings, level);
    TRoomFrame &frame = m_room->Frame();
    QCOMPARE(frame.EdMessage->placeholderText(), hint);
    QCOMPARE(frame.Sendbtn->isEnabled(), enabled);
    // The image upload follows the same policy as sending text.
    QCOMPARE(frame.uploadImgBtn->isEnabled(), enabled);

    // A word outside the four leaves hint and buttons as they are.
    Constant::RoomTextPolicy = QStringLiteral("Nobody");
    m_room->ApplyMsgSettings();
    QCOMPARE(frame.EdMessage->placeholderText(), hint);
    QCOMPARE(frame.Sendbtn->isEnabled(), enabled);
}

void tst_RoomSettings::restrictedHintReturnsOnlyWithTheSettings()
{
    QStringList settings = DemoSettingsFields();
    settings[4] = QStringLiteral("Admins");
    // Level 1 is below the 2 that Admins asks for, so the room starts restricted, with the
    // admins-only hint and sending off.
    Apply(settings, 1);
    // The language switch shows the plain prompt, even while restricted...
    m_room->Menus().Item("A4")->trigger();
    QCOMPARE(m_room->Frame().EdMessage->placeholderText(), QStringLiteral("أكتب رسالة"));
    // The switch changes the hint alone; the policy still holds, so the send button stays off
    // although the prompt invites to write.
    QVERIFY(!m_room->Frame().Sendbtn->isEnabled());
    // ...until the next settings change.
    m_room->SmileySettingsUpdated(QStringLiteral("Moderator"));
    // A smiley notice is enough to bring the restriction back, since it applies the message
    // settings as a whole, text policy included. The hint is now Arabic because the menu item
    // above changed the language.
    QCOMPARE(m_room->Frame().EdMessage->placeholderText(), QStringLiteral("الرسائل متاحة فقط للمشرفين"));
}

void tst_RoomSettings::smileySetChoosesThePicture_data()
{
    QTest::addColumn<QString>("smileySet");
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("S1") << "S1" << 20 << true;
    QTest::newRow("S2") << "S2" << 21 << true;
    QTest::newRow("S3") << "S3" << 22 << true;
    // Disable shows picture 20, the same as S1, so the enabled state is what tells the two apart.
    QTest::newRow("Disable") << "Disable" << 20 << false;
    // Another word leaves the button as "S2" made it.
    QTest::newRow("other") << "S4" << 21 << true;
}

void tst_RoomSettings::smileySetChoosesThePicture()
{
    QFETCH(QString, smileySet);
    QFETCH(int, picture);
    QFETCH(bool, enabled);
    QStringList settings = DemoSettingsFields();
    // Starting from S2 gives picture 21. The S1, S3 and Disable rows must therefore change it, and
    // the unknown word "S4" must leave 21 in place.
    settings[0] = QStringLiteral("S2");
    Apply(settings, 0);
    Constant::RoomSmileySet = smileySet;
    m_room->ApplyMsgSettings();
    QCOMPARE(m_room->Frame().SmileyPicture(), picture);
    QCOMPARE(m_room->Frame().Smilebtn->isEnabled(), enabled);
}

void tst_RoomSettings::qualityChangeGivesTheDropDown_data()
{
    QTest::addColumn<QString>("allow");
    QTest::addColumn<bool>("dropDown");
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("NO") << "NO" << false;
    // The word is compared with its case, so "yes" counts as not allowed.
    QTest::newRow("yes") << "yes" << false;
}

void tst_RoomSettings::qualityChangeGivesTheDropDown()
{
    QFETCH(QString, allow);
    QFETCH(bool, dropDown);
    QStringList settings = DemoSettingsFields();
    // Field 9 says whether users may change the quality.
    settings[9] = allow;
    Apply(settings, 0);
    TGlassButton *mic = m_room->Frame().micbutton;
    // Menu, popup mode and width have to change together: with "YES" the button gets the quality
    // menu, a separate arrow part and 89 pixels instead of 78; otherwise it has no menu at all.
    QCOMPARE(mic->menu(), dropDown ? m_room->Menus().Qualitypop : nullptr);
    QCOMPARE(mic->popupMode() == QToolButton::MenuButtonPopup, dropDown);
    QCOMPARE(mic->width(), dropDown ? 89 : 78);
}

void tst_RoomSettings::qualityLetterSetsTheRates_data()
{
    QTest::addColumn<QString>("quality");
    QTest::addColumn<bool>("rates");
    QTest::newRow("H") << "H" << true;
    QTest::newRow("M") << "M" << true;
    QTest::newRow("L") << "L" << true;
    QTest::newRow("lower case") << "h" << false;
    QTest::newRow("other") << "X" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_RoomSettings::qualityLetterSetsTheRates()
{
    QFETCH(QString, quality);
    QFETCH(bool, rates);
    QStringList settings = DemoSettingsFields();
    // Field 8 is the default quality letter.
    settings[8] = quality;
    Apply(settings, 0);
    // For "H" the expected calls are SetRecQuality|H, SetPlyQuality|H and SetUPlyQuality|H, in
    // this order. A letter outside the upper-case three must set no rate rather than fall back to
    // a default.
    const QStringList expected = rates ? QStringList{"SetRecQuality|" + quality, "SetPlyQuality|" + quality,
                                                     "SetUPlyQuality|" + quality}
                                       : QStringList{};
    QStringList setters;
    // The login records other calls too, so only the setters are kept. Comparing the whole list
    // also fails when a rate is set twice.
    for (const QString &call : m_room->Calls) {
        if (call.startsWith("Set"))
            setters << call;
    }
    QCOMPARE(setters, expected);
}

void tst_RoomSettings::talkTimesGiveTheLimits_data()
{
    QTest::addColumn<QString>("talkTimes");
    QTest::addColumn<QStringList>("limits");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("ownLimit");
    // The list is ordered by level, so the level works as an index: level 2 takes the third value,
    // 300, and level 4 the fifth, 900.
    QTest::newRow("five values") << "60,120,300,600,900" << QStringList{"60", "120", "300", "600", "900"} << 2 << 300;
    QTest::newRow("master") << "60,120,300,600,900" << QStringList{"60", "120", "300", "600", "900"} << 4 << 900;
    QTest::newRow("above master: none") << "60,120,300,600,900" << QStringList{"60", "120", "300", "600", "900"}
                                        << 5 << 0;
    // Missing values are filled up with 0. Level 3 would take the fourth value, which isn't there,
    // so its limit is 0.
    QTest::newRow("two values") << "60,120" << QStringList{"60", "120", "0", "0", "0"} << 3 << 0;
    QTest::newRow("empty") << "" << QStringList{"0", "0", "0", "0", "0"} << 0 << 0;
    // An entry that isn't a whole number becomes 0 and keeps its place: "a", "1.5", the empty
    // entry and "x" give 0, while 60 stays second and is still the limit of level 1.
    QTest::newRow("not numbers") << "a,60,1.5,,x" << QStringList{"0", "60", "0", "0", "0"} << 1 << 60;
    // The sixth value is dropped and doesn't shift the others; level 0 still gets 1.
    QTest::newRow("more than five") << "1,2,3,4,5,6" << QStringList{"1", "2", "3", "4", "5"} << 0 << 1;
}

void tst_RoomSettings::talkTimesGiveTheLimits()
{
    QFETCH(QString, talkTimes);
    QFETCH(QStringList, limits);
    QFETCH(int, level);
    QFETCH(int, ownLimit);
    QStringList settings = DemoSettingsFields();
    settings[10] = talkTimes;
    Apply(settings, level);
    using namespace Constant;
    // The extra parentheses keep the commas inside the braces from being read by the preprocessor
    // as further arguments of QCOMPARE. The five times are texts, while OwnTalkLimit is a number.
    QCOMPARE((QStringList{GuestTalkTime, MemberTalkTime, AdminTalkTime, SuperAdminTalkTime, MasterTalkTime}), limits);
    QCOMPARE(OwnTalkLimit, ownLimit);
    // The login goes on: the users list is asked for by the session next.
    QVERIFY(!m_room->Calls.contains("StartTalkTimers"));
}

void tst_RoomSettings::recordingRestartsTheOwnCountdown()
{
    Apply(DemoSettingsFields(), 1);
    // Drops what the login recorded, so a countdown found below was started by the second
    // ApplySettings.
    m_room->Calls.clear();
    m_room->Recording = true;
    // The raw list is replaced and nothing else, so ApplySettings has to split it again. Level 1
    // takes the second value, 45.
    Constant::RoomTalkTimes = QStringLiteral("30,45,60,90,120");
    m_room->ApplySettings();
    QCOMPARE(Constant::OwnTalkLimit, 45);
    // The start must be the last recorded call. In talkTimesGiveTheLimits the same settings arrive
    // without Recording set, and there it must not be called.
    QCOMPARE(m_room->Calls.last(), QStringLiteral("StartTalkTimers"));
}

void tst_RoomSettings::noticesWriteTheirLineAndApply_data()
{
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    // The spaces around each text are part of the expected line, as the text is joined to the
    // actor's name.
    QTest::newRow("VIEWNOT") << "VIEWNOT" << "0" << " Viewed Your Profile ";
    QTest::newRow("UpAdvn") << "UpAdvn" << "0" << " Change Advanced Settings ";
    QTest::newRow("UpdMsgs") << "UpdMsgs" << "0" << " Change Messaging Settings ";
    QTest::newRow("UpdSmile") << "UpdSmile" << "0" << " Change Smileys Settings ";
    QTest::newRow("UpdCam") << "UpdCam" << "0" << " Change Webcam Settings ";
    QTest::newRow("UpdVoice") << "UpdVoice" << "0" << " Change Voice Settings ";
    QTest::newRow("VIEWNOT ar") << "VIEWNOT" << "1" << " شاهد ملفك الشخصي ";
    QTest::newRow("UpAdvn ar") << "UpAdvn" << "1" << " قام بتغير الأعدادات المتقدمة ";
    QTest::newRow("UpdMsgs ar") << "UpdMsgs" << "1" << " قام بتغير أعدادات الرسائل ";
    QTest::newRow("UpdSmile ar") << "UpdSmile" << "1" << " قام بتغير الأبتسامات ";
    QTest::newRow("UpdCam ar") << "UpdCam" << "1" << " قام بتغير أعدادات الكاميرا ";
    QTest::newRow("UpdVoice ar") << "UpdVoice" << "1" << " قام بتغير أعدادات الصوت ";
}

void tst_RoomSettings::noticesWriteTheirLineAndApply()
{
    QFETCH(QString, notice);
    QFETCH(QString, language);
    QFETCH(QString, text);
    Constant::UiLanguage = language;
    Apply(DemoSettingsFields(), 1);
    // The notice's own line must be the first call, so the calls of the login are removed.
    m_room->Calls.clear();
    // The session stored the new values before the notice.
    Constant::RoomSmileySet = QStringLiteral("S3");
    // Each new value leaves its own trace at level 1: S3 shows picture 22, Disable turns the
    // camera button off, Admins turns the talk button off and "L" appears in SetRecQuality. The
    // traces present afterwards show which group of settings a notice applied.
    Constant::RoomCamPolicy = QStringLiteral("Disable");
    Constant::RoomTalkPolicy = QStringLiteral("Admins");
    Constant::RoomDefaultQuality = QStringLiteral("L");
    // The name holds markup characters and must reach AddSystemLine unchanged, so it is passed on
    // as given at this point.
    const QString actor = QStringLiteral("Mod & <b>");
    if (notice == "VIEWNOT")
        m_room->ProfileViewed(actor);
    else if (notice == "UpAdvn")
        m_room->AdvancedSettingsUpdated(actor);
    else if (notice == "UpdMsgs")
        m_room->MessagingSettingsUpdated(actor);
    else if (notice == "UpdSmile")
        m_room->SmileySettingsUpdated(actor);
    else if (notice == "UpdCam")
        m_room->CameraSettingsUpdated(actor);
    else if (notice == "UpdVoice")
        m_room->VoiceSettingsUpdated(actor);
    // The line is written before the settings are applied, hence index 0. value(0) yields an empty
    // text on an empty list, so a missing line fails the comparison instead of stopping the
    // program.
    QCOMPARE(m_room->Calls.value(0), "AddSystemLine||" + text + "|" + actor);

    // What each notice applies afterwards.
    TRoomFrame &frame = m_room->Frame();
    // These three notices apply the whole message group, so a smiley notice also switches the
    // camera button. VIEWNOT and UpAdvn belong to neither group and must leave all of the traces
    // absent.
    const bool messageSettings = notice == "UpdMsgs" || notice == "UpdSmile" || notice == "UpdCam";
    // Comparing with the flag checks both directions: the other notices must not show picture 22
    // even though S3 is already stored.
    QCOMPARE(frame.SmileyPicture() == 22, messageSettings);
    QCOMPARE(frame.camerabtn->isEnabled(), !messageSettings);
    const bool voice = notice == "UpdVoice";
    QCOMPARE(frame.micbutton->isEnabled(), !voice);
    QCOMPARE(m_room->Calls.contains("SetRecQuality|L"), voice);
}

void tst_RoomSettings::messagingNoticeForgetsPrivatePartners()
{
    Apply(DemoSettingsFields(), 0);
    *Constant::PrivatePartners << "12" << "30";
    // The camera notice applies the same message settings but has to keep both partners; the list
    // is emptied by the messaging notice alone.
    m_room->CameraSettingsUpdated("Moderator");
    QCOMPARE(Constant::PrivatePartners->size(), 2);
    m_room->MessagingSettingsUpdated("Moderator");
    QVERIFY(Constant::PrivatePartners->isEmpty());
}

// Expands to the program's main. The moc file is included below because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(tst_RoomSettings)
#include "tst_roomsettings.moc"
