// The room window's server words through the dispatcher: the login chain's
// "GSTYLE", "GSETTINGS" and "GULISTReady", and the settings notices, with
// the fields where the server puts them. Bad colours and talk times, and
// lines that are too short, still end with the room window shown.
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/Base64.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Feeds raw server lines to ProcessServerLine and checks what the room window makes of them. A row
// starts with a room that has been given no style or settings by init: the login chain test lets
// the lines supply them, while the notices test first stores demo values and applies the login
// sequence. Results are read from the window's widgets, from the Constant values and from the
// Lines and Calls that the recording room collects.
class tst_RoomLines : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loginChainShowsTheWindow_data();
    void loginChainShowsTheWindow();
    void noticesReachTheirHandlers_data();
    void noticesReachTheirHandlers();

private:
    std::unique_ptr<TRecordingRoom> m_room;
};

void tst_RoomLines::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(1);
    m_room = NewRecordingRoom();
}

void tst_RoomLines::cleanup()
{
    // The room is destroyed while the session is still filled, and only then is the session
    // cleared.
    m_room.reset();
    ResetRoomSession();
}

void tst_RoomLines::loginChainShowsTheWindow_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QStringList>("limits");
    const QString none = EncodeBase64("none");
    QTest::newRow("good") << "GSTYLE|1F3A63|D6E0EE|" + none + "|A9C1E0|FFFFFF|Lounge|Hi|Modern|R|FFFFFF|" + none + "|"
                          << "GSETTINGS|S2|All|All|All|All|All|NO|NO|H|YES|60,120,300,600,900|None|"
                          << "Lounge" << QColor(0x1f, 0x3a, 0x63) << QStringList{"60", "120", "300", "600", "900"};
    // Neither colour faults nor bad times stop the chain. "red" gives a black border, and "60,x"
    // gives 60, then 0 for the unreadable entry and 0 for the three that are absent.
    QTest::newRow("bad colours, short times") << "GSTYLE|red|#D6E0E|" + none + "|A9C1EZ|FFFFFFF|Lounge|Hi|Modern|L||"
                                                     + none + "|"
                                              << "GSETTINGS|S2|All|All|All|All|All|NO|NO|Q|YES|60,x|None|"
                                              << "Lounge" << QColor(0, 0, 0)
                                              << QStringList{"60", "0", "0", "0", "0"};
    // Fields beyond the end of a line count as empty: the border colour did arrive and is used,
    // while the title stays empty and the five limits are 0.
    QTest::newRow("lines too short") << "GSTYLE|1F3A63|" << "GSETTINGS|S2|" << "" << QColor(0x1f, 0x3a, 0x63)
                                     << QStringList{"0", "0", "0", "0", "0"};
}

void tst_RoomLines::loginChainShowsTheWindow()
{
    QFETCH(QString, style);
    QFETCH(QString, settings);
    QFETCH(QString, title);
    QFETCH(QColor, border);
    QFETCH(QStringList, limits);
    m_room->ProcessServerLine(style);
    // Compares the whole list, so the style line must cause exactly one request, even when it is
    // damaged or cut short. The server's settings line is the answer to that request.
    QCOMPARE(m_room->Lines, QStringList{"1GSETTINGS|"});
    m_room->ProcessServerLine(settings);
    m_room->ProcessServerLine(QStringLiteral("GULISTReady|"));
    QVERIFY(m_room->isVisible());
    TRoomFrame &frame = m_room->Frame();
    QCOMPARE(frame.lgnlbl->text(), title);
    QCOMPARE(frame.Topmenu->Colors()[0], border);
    using namespace Constant;
    // The order follows the comma-separated list in the settings line, from guest to master.
    QCOMPARE((QStringList{GuestTalkTime, MemberTalkTime, AdminTalkTime, SuperAdminTalkTime, MasterTalkTime}), limits);
    // The own user was filled in with 1, and the second entry is the one that applies: 120 in the
    // good row, 0 in the other two.
    QCOMPARE(OwnTalkLimit, limits[1].toInt());
}

void tst_RoomLines::noticesReachTheirHandlers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("VIEWNOT") << "VIEWNOT|Sami|" << " Viewed Your Profile ";
    // Here the sender is not the last field: the closing message follows it. A handler that took
    // the last field as the name would report "Closed today" instead of "Sami".
    QTest::newRow("UpAdvn") << "UpAdvn|Member|YES|NO|Sami|Closed today|" << " Change Advanced Settings ";
    QTest::newRow("UpdMsgs") << "UpdMsgs|All|Disable|Sami|" << " Change Messaging Settings ";
    QTest::newRow("UpdSmile") << "UpdSmile|S3|Sami|" << " Change Smileys Settings ";
    QTest::newRow("UpdCam") << "UpdCam|Disable|Sami|" << " Change Webcam Settings ";
    QTest::newRow("UpdVoice") << "UpdVoice|Disable|L|NO|10,20,30,40,50|Sami|" << " Change Voice Settings ";
    QTest::newRow("UpdDesign") << "UpdDesign|800000|FFFFFF|" + EncodeBase64("none") + "|00FF00|000080|New|Hi|Classic|R|"
                                      "EEEEEE|"
                                      + EncodeBase64("none") + "|Sami|"
                               << " Change Design ";
}

void tst_RoomLines::noticesReachTheirHandlers()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    // The stored style and settings must be in place before the login sequence is applied, so that
    // the notice changes a room that is already set up.
    ApplyLoginSequence(*m_room);
    // Drops the calls recorded during login, so the checks below see only what the notice caused.
    m_room->Calls.clear();
    m_room->ProcessServerLine(line);
    // filter keeps each call containing the name, so this also proves that the notice wrote one
    // system line and no second one.
    QCOMPARE(m_room->Calls.filter("AddSystemLine"), QStringList{"AddSystemLine||" + text + "|Sami"});
    TRoomFrame &frame = m_room->Frame();
    // The first field picks the extra checks for the row. VIEWNOT has none, as it is only expected
    // to write its line.
    const QString word = line.section(u'|', 0, 0);
    if (word == "UpdMsgs")
        QVERIFY(!frame.Sendbtn->isEnabled());
    if (word == "UpdSmile")
        QCOMPARE(frame.SmileyPicture(), 22);
    if (word == "UpdCam")
        QVERIFY(!frame.camerabtn->isEnabled());
    if (word == "UpdVoice") {
        QVERIFY(!frame.micbutton->isEnabled());
        QVERIFY(frame.micbutton->menu() == nullptr);
        // The second entry of "10,20,30,40,50" applies to the own user, so the new limit takes
        // effect without a new login.
        QCOMPARE(Constant::OwnTalkLimit, 20);
        QVERIFY(m_room->Calls.contains("SetRecQuality|L"));
    }
    if (word == "UpdDesign") {
        QCOMPARE(frame.lgnlbl->text(), QStringLiteral("New"));
        // The first design field, 800000, becomes the border colour: red 0x80, green and blue 0.
        QCOMPARE(frame.Topmenu->Colors()[0], QColor(0x80, 0, 0));
        QVERIFY(!m_room->Calls.contains("WriteChatPage"));
    }
    if (word == "UpAdvn")
        QCOMPARE(Constant::RoomCloseMsg, QStringLiteral("Closed today"));
}

QTEST_MAIN(tst_RoomLines)
#include "tst_roomlines.moc"
