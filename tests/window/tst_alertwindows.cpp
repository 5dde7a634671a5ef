// The alert window (ShowWarnBox) and the error window (ShowErrorBox): their
// texts and colours, reuse, and which windows close on which button.
#include "tests/login/LoginTestSupport.h"
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QLabel>
#include <QtTest>

// Exercises the two popup windows through a recording room window. Qt Test runs init and cleanup
// around each data row, so a row starts with a filled session and a new room, and no window state
// passes from one row to the next. The tests open a window with ShowWarnBox or ShowErrorBox and
// then read it back through the globals WarnFrm and ErrorFrm. Closing is checked in two stages:
// the global is cleared at once, while the window object itself goes later from the event loop.
class tst_AlertWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void warnBoxShowsItsTexts_data();
    void warnBoxShowsItsTexts();
    void warnBoxTakesTheRoomColours_data();
    void warnBoxTakesTheRoomColours();
    void secondAlertReplacesTheFirst();
    void closingAnAlert_data();
    void closingAnAlert();
    void errorWindowButtons_data();
    void errorWindowButtons();
    void reusedErrorWindowDecidesOkAgain();
    void fatalErrorHidesRoomAndLogin();
    void roomDestructionClosesBothWindows();

private:
    std::unique_ptr<TRecordingRoom> m_room;
};

void tst_AlertWindows::initTestCase() { LoadShippedDeployment(); }

void tst_AlertWindows::init()
{
    // The reset has to come before the fill calls, or it would wipe what they store. The room is
    // built last so that it starts from the filled session and style.
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields());
    m_room = NewRecordingRoom();
}

void tst_AlertWindows::cleanup()
{
    // The room goes before the session reset, so its destructor still runs against the state it
    // was built with. A test may have freed the room already; resetting an empty pointer does
    // nothing.
    m_room.reset();
    ResetRoomSession();
}

void tst_AlertWindows::warnBoxShowsItsTexts_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("actionBy");
    QTest::addColumn<QString>("actionType");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("picture");
    QTest::newRow("warning") << "You have been warned" << "By : <b>Mod</b>" << "Warning" << 4 << 4;
    QTest::newRow("updated") << "Your Information Has been Updated" << "Your account has been Updated " << ""
                             << 2 << 2;
    // Both strings must come out character for character: the tag is not rendered and "&amp;" does
    // not turn into "&". Icon 0 is a valid picture number here, not a "none" value.
    QTest::newRow("broadcast, markup as text") << "<img src=x onerror=y>" << "&amp; &" << "" << 0 << 0;
    // Icon 9 has no picture, so the window is expected to report -1 and to keep an empty icon.
    QTest::newRow("no such picture") << "x" << "" << "" << 9 << -1;
}

void tst_AlertWindows::warnBoxShowsItsTexts()
{
    QFETCH(QString, message);
    QFETCH(QString, actionBy);
    QFETCH(QString, actionType);
    QFETCH(int, icon);
    QFETCH(int, picture);
    m_room->ShowWarnBox(false, message, actionBy, actionType, icon);
    QVERIFY(WarnFrm && WarnFrm->isVisible());
    QVERIFY(WarnFrm->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(WarnFrm->size(), QSize(360, 196));
    QCOMPARE(WarnFrm->lblTitle->text(), QStringLiteral("Varnesk"));
    QCOMPARE(WarnFrm->CloseProfile->text(), QStringLiteral("Close"));
    const std::pair<QLabel *, QString> texts[] = {
        {WarnFrm->lblWarnMsg, message}, {WarnFrm->lblActionBy, actionBy}, {WarnFrm->ActionType, actionType}};
    for (const auto &[label, text] : texts) {
        QCOMPARE(label->text(), text);
        // The format needs its own check, because text() returns the same string whether or not
        // the label renders it as markup. With QLabel's default of guessing the format, the
        // broadcast row could be drawn as rich text and the text comparison would still pass.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QCOMPARE(WarnFrm->Picture(), picture);
    // Compares with "less than 0" because picture 0 has an icon: only the -1 row expects a null
    // one.
    QCOMPARE(WarnFrm->WarnImg->icon().isNull(), picture < 0);
    QVERIFY(!WarnFrm->aCloseApp);
}

void tst_AlertWindows::warnBoxTakesTheRoomColours_data()
{
    QTest::addColumn<QString>("frameColour");
    QTest::addColumn<QString>("fontColour");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QColor>("font");
    QTest::newRow("room colours") << "A9C1E0" << "800000" << QColor(0xa9, 0xc1, 0xe0) << QColor(0x80, 0, 0);
    QTest::newRow("not yet received") << "" << "" << QColor(0, 0, 0) << QColor(0, 0, 0);
    // One value has six characters that are not hex digits, the other has only five digits. Both
    // must fall back to black, as empty strings do.
    QTest::newRow("bad digits") << "XYZXYZ" << "12345" << QColor(0, 0, 0) << QColor(0, 0, 0);
}

void tst_AlertWindows::warnBoxTakesTheRoomColours()
{
    QFETCH(QString, frameColour);
    QFETCH(QString, fontColour);
    QFETCH(QColor, frame);
    QFETCH(QColor, font);
    // Overrides the style stored by init. This has to happen before the window is opened below,
    // since the colours are compared right after that call.
    Constant::RoomFrameColor = frameColour;
    Constant::RoomFontColor = fontColour;
    // This is the free function, not the room's method, so the colours are checked without going
    // through m_room.
    ShowWarnBox(false, "m", "", "", 3);
    for (TVistaPanel *panel : {WarnFrm->WarningBg, WarnFrm->PnlTop, WarnFrm->PnLButtom}) {
        QCOMPARE(panel->PanelStyle(), TVistaPanel::TPanelStyle::Flat);
        QCOMPARE(panel->Colors()[0], frame);
    }
    QCOMPARE(WarnFrm->WarningBg->FrameColor(), frame);
    QCOMPARE(WarnFrm->lblTitle->palette().color(QPalette::WindowText), font);
}

void tst_AlertWindows::secondAlertReplacesTheFirst()
{
    m_room->ShowWarnBox(true, "first", "by first", "kick", 4);
    QPointer<TWarnFrm> first = WarnFrm.data();
    m_room->ShowWarnBox(false, "second", "", "info", 3);
    // The second call must reuse the window object. Had the first one been deleted, the guarded
    // pointer would be null and the comparison would fail.
    QCOMPARE(WarnFrm.data(), first.data());
    QCOMPARE(WarnFrm->lblWarnMsg->text(), QStringLiteral("second"));
    QCOMPARE(WarnFrm->lblActionBy->text(), QString());
    QCOMPARE(WarnFrm->ActionType->text(), QStringLiteral("info"));
    QCOMPARE(WarnFrm->Picture(), 3);
    // The first alert set this flag to true. If the reuse left it set, closing the harmless second
    // alert would take the room down with it.
    QVERIFY(!WarnFrm->aCloseApp);
}

// Each entry in flags is one ShowWarnBox call, made in order, and the last one decides: {true,
// false} leaves the room open, {false, true} closes it.
void tst_AlertWindows::closingAnAlert_data()
{
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<bool>("closePicture");
    QTest::addColumn<bool>("roomCloses");
    QTest::newRow("plain, Close") << QList<bool>{false} << false << false;
    QTest::newRow("plain, close picture") << QList<bool>{false} << true << false;
    QTest::newRow("own kick, Close") << QList<bool>{true} << false << true;
    QTest::newRow("own kick, close picture") << QList<bool>{true} << true << true;
    // A later plain alert takes the place of the kick alert.
    QTest::newRow("own kick replaced by plain") << QList<bool>{true, false} << false << false;
    QTest::newRow("plain replaced by own kick") << QList<bool>{false, true} << true << true;
}

void tst_AlertWindows::closingAnAlert()
{
    QFETCH(QList<bool>, flags);
    QFETCH(bool, closePicture);
    QFETCH(bool, roomCloses);
    m_room->show();
    for (bool closeApp : flags)
        m_room->ShowWarnBox(closeApp, "You have been kicked", "By : Mod", "", 4);
    // Keeps a separate guarded pointer, because the click clears WarnFrm while the object still
    // has to be watched until it is deleted.
    QPointer<TWarnFrm> alert = WarnFrm.data();
    QTest::mouseClick(closePicture ? alert->Pclosebtn : alert->CloseProfile, Qt::LeftButton);
    QVERIFY(!WarnFrm);
    QTRY_VERIFY(!alert);
    // A closed room shows as a null chatu and a hidden window. The object is still owned by
    // m_room, which is why it can be asked for its visibility afterwards.
    QCOMPARE(!chatu, roomCloses);
    QCOMPARE(m_room->isVisible(), !roomCloses);
}

void tst_AlertWindows::errorWindowButtons_data()
{
    QTest::addColumn<bool>("fatal");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("okShown");
    QTest::addColumn<bool>("roomCloses");
    QTest::newRow("fatal, Ok") << true << "errorokbtn" << true << true;
    QTest::newRow("fatal, close picture") << true << "closeBtn" << true << true;
    QTest::newRow("not fatal, close picture") << false << "closeBtn" << false << true;
    // Not offered, but its handler still only closes the error window.
    QTest::newRow("not fatal, Ok handler") << false << "errorokbtn" << false << false;
}

void tst_AlertWindows::errorWindowButtons()
{
    QFETCH(bool, fatal);
    QFETCH(QString, button);
    QFETCH(bool, okShown);
    QFETCH(bool, roomCloses);
    m_room->show();
    m_room->ShowErrorBox("You Are Banned", "You are Banned From Entering This Room.", fatal);
    QPointer<TErrorFrm> error = ErrorFrm.data();
    QVERIFY(error && error->isVisible());
    QCOMPARE(error->ERRORLBL->text(), QStringLiteral("You Are Banned"));
    QCOMPARE(error->lblerrormsg->text(), QStringLiteral("You are Banned From Entering This Room."));
    QCOMPARE(error->lgnlbl->text(), QStringLiteral("Varnesk -Login"));
    QCOMPARE(error->CanCloseAppL, fatal);
    QCOMPARE(error->errorokbtn->isVisible(), okShown);
    // A hidden Ok button cannot be clicked by a user, so for the non-fatal row the handler is
    // called directly.
    if (button == "errorokbtn" && okShown)
        QTest::mouseClick(error->errorokbtn, Qt::LeftButton);
    else if (button == "errorokbtn")
        error->errorokbtnClick();
    else
        QTest::mouseClick(error->closeBtn, Qt::LeftButton);
    // Must be checked before m_room is freed below, so that the result comes from the button and
    // not from the test destroying the room.
    QCOMPARE(!chatu, roomCloses);
    if (roomCloses) {
        // Without the room window the program ends: here the test frees it.
        m_room.reset();
    }
    QVERIFY(!ErrorFrm);
    QTRY_VERIFY(!error);
}

void tst_AlertWindows::reusedErrorWindowDecidesOkAgain()
{
    m_room->ShowErrorBox("Incorrect Version", "Update Varnesk From The Offecial WebSite.", true);
    QPointer<TErrorFrm> error = ErrorFrm.data();
    QVERIFY(error->errorokbtn->isVisible());
    // Reconnected and now held at the gate: the same window, no Ok any more.
    m_room->ShowErrorBox("You are on The Gate", "Wait for the Admin Approval !", false);
    QCOMPARE(ErrorFrm.data(), error.data());
    QVERIFY(!error->CanCloseAppL);
    // The flag is decided anew on each call: true shows Ok, false hides it, and the third call
    // with true brings it back on the same window.
    QVERIFY(!error->errorokbtn->isVisible());
    QCOMPARE(error->ERRORLBL->text(), QStringLiteral("You are on The Gate"));
    m_room->ShowErrorBox("Room is Closed", "closed for today", true);
    QVERIFY(error->errorokbtn->isVisible());
}

void tst_AlertWindows::fatalErrorHidesRoomAndLogin()
{
    std::unique_ptr<TLoginFrm> login(NewLoginForm());
    LoginFrm = login.get();
    login->show();
    m_room->show();
    m_room->ShowErrorBox("You are on The Gate", "Wait for the Admin Approval !", false);
    // A non-fatal error leaves both windows visible, which proves that the hiding checked below
    // comes from the fatal call.
    QVERIFY(m_room->isVisible() && login->isVisible());
    m_room->ShowErrorBox("You Are Banned", "You are Banned From Entering This Room.", true);
    QVERIFY(!m_room->isVisible());
    QVERIFY(!login->isVisible());
    QVERIFY(ErrorFrm->isVisible());
    // Destroying the room closes the login window. With delete-on-close left on, that would delete
    // a form which the local unique_ptr also owns, and it would be deleted twice.
    login->setAttribute(Qt::WA_DeleteOnClose, false);
    m_room.reset();
    QVERIFY(!LoginFrm);
}

void tst_AlertWindows::roomDestructionClosesBothWindows()
{
    m_room->ShowWarnBox(false, "info", "", "", 3);
    m_room->ShowErrorBox("You are on The Gate", "Wait for the Admin Approval !", false);
    QPointer<TWarnFrm> alert = WarnFrm.data();
    QPointer<TErrorFrm> error = ErrorFrm.data();
    m_room.reset();
    QVERIFY(!WarnFrm && !ErrorFrm);
    // Both windows are hidden as soon as the room is gone, yet their objects must still exist here
    // to be asked. The retrying check that follows runs the event loop until the deferred deletion
    // has happened.
    QVERIFY(!alert->isVisible() && !error->isVisible());
    QTRY_VERIFY(!alert && !error);
}

QTEST_MAIN(tst_AlertWindows)
#include "tst_alertwindows.moc"
