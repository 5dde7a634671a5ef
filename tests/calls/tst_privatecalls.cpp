// The room window's private calls over a recording room: "Private Call"
// from the users list, the caller's and the callee's dialogs, the server's
// call lines, and how a call ends (the one "1StpCall", capture, the
// players' rates).
#include "CallRoom.h"

#include "room/window/alerts/WarnFrm.h"
#include "room/window/calls/AnswerCall.h"
#include "room/window/calls/CallForm.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "room/window/voice/Voice.h"
#include "tests/users/UsersTestSupport.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>

// Each test feeds server lines to a fresh room and checks three things: the lines the room sent
// (Lines), the calls it recorded (Calls), and the shared state the dialogs live in, namely CallFrm
// for the caller, answercallFrm for the callee and the "YES"/"NO" string in
// Constant::InPrivateCall. "77" is Sam and "88" is Bob throughout.
class tst_PrivateCalls : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void privateCallNeedsRightAndFocus_data();
    void privateCallNeedsRightAndFocus();
    void callReadyShowsAndRings();
    void answerCallConnectsOnlyTheCallee_data();
    void answerCallConnectsOnlyTheCallee();
    void incomingCall();
    void endOfCall_data();
    void endOfCall();
    void refusalsOnlyAlert_data();
    void refusalsOnlyAlert();
    void secondAttemptCallsTheNewCallee();
    void newAttemptDuringACallKeepsTheCall();
    void othersLeavingKeepTheCall();
    void dialogsLook();
    void closingTheRoomWindowClosesTheDialogs();

private:
    void Feed(const QStringList &lines);
    void Focus(const QString &userId);
    // "Private Call" on a listed user, then the server's "CallReady".
    void Call(const QString &userId, bool ready = true);
    // The lines sent since the last Take.
    QStringList Take();
    // Counts since Calls was last emptied, so a test that clears Calls also restarts this count.
    int RingCount() const { return int(m_room->Calls.count(QStringLiteral("Sound|ring"))); }
    std::unique_ptr<TCallRoom> m_room;
};

void tst_PrivateCalls::init()
{
    // The session, rights, style and settings are shared by the whole process, so they are put in
    // a known state before the room is constructed.
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(3);
    GrantOwnRights({QStringLiteral("PRVROOM")});
    Constant::InPrivateCall = QStringLiteral("NO");
    StoreRoomStyle(DemoStyleFields(true));
    StoreRoomSettings(DemoSettingsFields());
    m_room = std::make_unique<TCallRoom>();
    // m_room owns the window. If closing it also deleted it, the later reset() would free it a
    // second time.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    ApplyLoginSequence(*m_room);
    // A talker on each microphone, at their own rates, and two users to call.
    Feed({UserLine("GULIST", "Main", "1", {{16, "YES"}, {19, "H"}}),
          UserLine("GULIST", "Second", "2", {{17, "YES"}, {19, "M"}}), UserLine("GULIST", "Sam", "77"),
          UserLine("GULIST", "Bob", "88")});
    // These two rates are the baseline that endOfCall() expects back: "H" on the first microphone
    // gives 32000, "M" on the second gives 16000. They are polled because the players need not
    // have switched when Feed() returns.
    QTRY_COMPARE(m_room->Voice().Status().plyRate.load(), 32000);
    QTRY_COMPARE(m_room->Voice().Status().uplyRate.load(), 16000);
    // Drops what login and the user list produced, so the tests compare against their own traffic
    // only.
    m_room->Lines.clear();
    m_room->Calls.clear();
}

void tst_PrivateCalls::cleanup()
{
    // The dialogs go while the room still exists. Deleting a null pointer does nothing, so tests
    // that never opened a dialog, or already lost it, need no check here.
    delete CallFrm.data();
    delete answercallFrm.data();
    m_room.reset();
    ResetRoomSession();
    Constant::InPrivateCall = QStringLiteral("NO");
}

void tst_PrivateCalls::Feed(const QStringList &lines)
{
    for (const QString &line : lines)
        m_room->ProcessServerLine(line);
}

void tst_PrivateCalls::Focus(const QString &userId)
{
    // An empty id stands for "nobody focused", which the data rows use.
    m_room->Users().SetFocusedUser(userId.isEmpty() ? nullptr : m_room->FindUserNode(userId));
}

void tst_PrivateCalls::Call(const QString &userId, bool ready)
{
    // The focus must be set before the menu item is triggered, because the item calls whoever is
    // focused at that moment. With ready false the call stays at the stage where the dialog exists
    // but is hidden.
    Focus(userId);
    m_room->Menus().Item(QStringLiteral("P3"))->trigger();
    if (ready)
        Feed({QStringLiteral("CallReady|")});
}

QStringList tst_PrivateCalls::Take()
{
    // A dialog closed from its own button is freed by the event loop.
    QTest::qWait(0);
    // Handing over the list and leaving an empty one means two Takes in a row never report the
    // same line.
    return std::exchange(m_room->Lines, {});
}

void tst_PrivateCalls::privateCallNeedsRightAndFocus_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("lines");
    // An empty list of lines in a row also means that no dialog may be made.
    QTest::newRow("right, focused") << QStringList{"PRVROOM"} << "77" << QStringList{"1DoCall|77|"};
    QTest::newRow("no right") << QStringList{"MEETING", "KICK"} << "77" << QStringList{};
    QTest::newRow("nobody focused") << QStringList{"PRVROOM"} << "" << QStringList{};
}

void tst_PrivateCalls::privateCallNeedsRightAndFocus()
{
    QFETCH(QStringList, rights);
    QFETCH(QString, focused);
    QFETCH(QStringList, lines);
    // Takes the place of the PRVROOM right given in init(); the "no right" row depends on that.
    GrantOwnRights(rights);
    Call(focused, false);
    QCOMPARE(Take(), lines);
    QCOMPARE(CallFrm.isNull(), lines.isEmpty());
    if (CallFrm) {
        // Made, not shown, until the server says the callee rings.
        QVERIFY(!CallFrm->isVisible());
        QCOMPARE(CallFrm->auserid, QStringLiteral("77"));
        QCOMPARE(CallFrm->lblMsg->text(), QStringLiteral(" Calling Sam"));
        QVERIFY(!CallFrm->TimerCalling->isActive());
    }
}

void tst_PrivateCalls::callReadyShowsAndRings()
{
    // Without a dialog of the own call, "CallReady" does nothing.
    Feed({QStringLiteral("CallReady|")});
    QCOMPARE(RingCount(), 0);
    Call(QStringLiteral("77"));
    QVERIFY(CallFrm && CallFrm->isVisible());
    QCOMPARE(RingCount(), 1); // at once
    QVERIFY(CallFrm->TimerCalling->isActive());
    QCOMPARE(CallFrm->TimerCalling->interval(), 5000);
    // The timer's handler is called directly to save waiting 5 s for each ring. One ring on
    // showing plus these two makes the 3 expected below.
    CallFrm->TimerCallingTimer();
    CallFrm->TimerCallingTimer();
    QCOMPARE(RingCount(), 3);
    QCOMPARE(CallFrm->CloseBtn->text(), QStringLiteral("Close"));
}

void tst_PrivateCalls::answerCallConnectsOnlyTheCallee_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("connects");
    QTest::newRow("the callee") << "answerCall|77|Sam|" << true;
    // An answer that names someone other than the callee must leave the call ringing, as must an
    // answer without an id.
    QTest::newRow("another id") << "answerCall|88|Bob|" << false;
    QTest::newRow("no fields") << "answerCall|" << false;
    // The callee's side of a call is not the caller's.
    QTest::newRow("StrPrivateCall") << "StrPrivateCall|" << false;
}

void tst_PrivateCalls::answerCallConnectsOnlyTheCallee()
{
    QFETCH(QString, line);
    QFETCH(bool, connects);
    Call(QStringLiteral("77"));
    // Removes the ring recorded on "CallReady", so that the comparison with rates below sees
    // nothing but what the answer caused.
    m_room->Calls.clear();
    Feed({line});
    QCOMPARE(Constant::InPrivateCall, connects ? QStringLiteral("YES") : QStringLiteral("NO"));
    QCOMPARE(m_room->RecRunning(), connects);
    // Ringing and talking exclude each other: the timer stops exactly when the call connects and
    // goes on when the line was not meant for this call.
    QCOMPARE(CallFrm->TimerCalling->isActive(), !connects);
    QCOMPARE(CallFrm->lblMsg->text(),
             connects ? QStringLiteral(" You are Talking With Sam") : QStringLiteral(" Calling Sam"));
    // The lists are compared element by element, so this order of the three calls is part of what
    // is checked. "L" is the quality behind the 8000 expected below.
    const QStringList rates = {"SetPlyQuality|L", "SetUPlyQuality|L", "SetRecQuality|L"};
    QCOMPARE(m_room->Calls, connects ? rates : QStringList());
    if (connects) {
        QTRY_COMPARE(m_room->Voice().Status().plyRate.load(), 8000);
        QTRY_COMPARE(m_room->Voice().Status().uplyRate.load(), 8000);
        QTRY_COMPARE(m_room->Voice().Status().recRate.load(), 8000);
        // A talker's "Tlk" during the call changes neither player.
        m_room->SetPlyQuality(QStringLiteral("H"));
        m_room->SetUPlyQuality(QStringLiteral("M"));
        // The rates already read 8000, so an immediate check would pass even if a change were on
        // its way. The pause gives a wrong change time to show.
        QTest::qWait(50);
        QCOMPARE(m_room->Voice().Status().plyRate.load(), 8000);
        QCOMPARE(m_room->Voice().Status().uplyRate.load(), 8000);
    }
    // The caller sends nothing in reply to the answer; the request that started the call remains
    // the only line.
    QCOMPARE(Take(), QStringList{"1DoCall|77|"});
}

void tst_PrivateCalls::incomingCall()
{
    Feed({QStringLiteral("DoCall|Sam|77|")});
    QVERIFY(answercallFrm && answercallFrm->isVisible());
    QCOMPARE(answercallFrm->lblMsg->text(), QStringLiteral(" Call From Sam"));
    QCOMPARE(answercallFrm->auserid, QStringLiteral("77"));
    QCOMPARE(answercallFrm->answerBtn->text(), QStringLiteral("Answer"));
    // The first ring 5 s later.
    QVERIFY(answercallFrm->TimerCalling->isActive());
    QCOMPARE(answercallFrm->TimerCalling->interval(), 5000);
    QCOMPARE(RingCount(), 0);
    // Rings once by hand. This entry stays in Calls and is skipped further down.
    answercallFrm->TimerCallingTimer();
    QCOMPARE(RingCount(), 1);

    answercallFrm->answerBtn->click();
    QCOMPARE(Take(), QStringList{"1AnswerCall|77|"});
    QVERIFY(!answercallFrm->TimerCalling->isActive());
    QVERIFY(answercallFrm->isVisible());
    // Pressing Answer only tells the server. The callee counts as in a call, with capture running,
    // once "StrPrivateCall" comes back, so the dialog has to stay open until then.
    QCOMPARE(Constant::InPrivateCall, QStringLiteral("NO"));

    Feed({QStringLiteral("StrPrivateCall|")});
    QCOMPARE(Constant::InPrivateCall, QStringLiteral("YES"));
    QVERIFY(m_room->RecRunning());
    // mid(1) passes over the ring recorded above and leaves the three rate calls, the same ones in
    // the same order as on the caller's side.
    QCOMPARE(m_room->Calls.mid(1), (QStringList{"SetPlyQuality|L", "SetUPlyQuality|L", "SetRecQuality|L"}));
    // The caller's "answerCall" is not the callee's line.
    QVERIFY(!CallFrm);
}

void tst_PrivateCalls::endOfCall_data()
{
    QTest::addColumn<bool>("caller");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("end"); // Close, or a server line
    const QString stp = QStringLiteral("StpCall|77|");
    const QString left = QStringLiteral("Left|Sam|77|");
    // Two sides, two stages and three ways to end give 12 rows. Each must lead to the same end
    // state, apart from what the connected stage changed.
    for (bool caller : {true, false}) {
        for (bool connected : {false, true}) {
            for (const QString &end : {QStringLiteral("Close"), stp, left}) {
                // The row name uses the part of the line before the first bar: "StpCall|77|"
                // becomes "StpCall", while "Close" has no bar and stays whole, as in "caller,
                // ringing, Close".
                const QString name = QStringLiteral("%1, %2, %3")
                                         .arg(caller ? "caller" : "callee", connected ? "connected" : "ringing",
                                              end.section(u'|', 0, 0));
                QTest::newRow(qPrintable(name)) << caller << connected << end;
            }
        }
    }
}

void tst_PrivateCalls::endOfCall()
{
    QFETCH(bool, caller);
    QFETCH(bool, connected);
    QFETCH(QString, end);
    // The own microphone is on in the room: a call that never connects
    // leaves it on.
    m_room->Stoprec(true);
    // Typed as the common base so that one variable serves both sides. It turns null when the
    // dialog is deleted, which is how the test sees that it was freed and not just hidden.
    QPointer<TCallDialog> dialog;
    if (caller) {
        Call(QStringLiteral("77"));
        dialog = CallFrm.data();
        if (connected)
            Feed({QStringLiteral("answerCall|77|Sam|")});
    } else {
        Feed({QStringLiteral("DoCall|Sam|77|")});
        dialog = answercallFrm.data();
        if (connected) {
            answercallFrm->answerBtn->click();
            Feed({QStringLiteral("StrPrivateCall|")});
        }
    }
    QVERIFY(dialog);
    QCOMPARE(Constant::InPrivateCall, connected ? QStringLiteral("YES") : QStringLiteral("NO"));
    // Waits for the call's rate to arrive. Without this, the check for 32000 after the end could
    // pass on the value from before the call.
    if (connected)
        QTRY_COMPARE(m_room->Voice().Status().plyRate.load(), 8000);
    // Discards "1DoCall" or "1AnswerCall", so the next Take() holds only what ending the call
    // sent.
    Take();

    if (end == u"Close")
        dialog->CloseBtn->click();
    else
        Feed({end});
    // The partner is told exactly once, also when the server's own line ended the call. Take()
    // runs the event loop as well, so it has to come before the check that the dialog is gone.
    QCOMPARE(Take(), QStringList{"1StpCall|77|"});
    QVERIFY(dialog.isNull());
    QVERIFY(!CallFrm && !answercallFrm);
    QCOMPARE(Constant::InPrivateCall, QStringLiteral("NO"));
    // Capture was on before the call. A call that connected took it over and leaves it off, while
    // one that only rang must not touch it.
    QCOMPARE(m_room->RecRunning(), !connected);
    // Each talker's player at that talker's rate again; capture stays at
    // the call's rate until a later line sets another.
    QTRY_COMPARE(m_room->Voice().Status().plyRate.load(), 32000);
    QTRY_COMPARE(m_room->Voice().Status().uplyRate.load(), 16000);
    if (connected)
        QCOMPARE(m_room->Voice().Status().recRate.load(), 8000);

    // Nothing more for the same partner.
    Feed({QStringLiteral("StpCall|77|"), QStringLiteral("Left|Sam|77|")});
    QCOMPARE(Take(), QStringList{});
}

void tst_PrivateCalls::refusalsOnlyAlert_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("message");
    QTest::newRow("CallBusy") << "CallBusy|"
                              << "User Busy ";
    QTest::newRow("ClCallFirst") << "ClCallFirst|"
                                 << "Close The Call First ";
}

void tst_PrivateCalls::refusalsOnlyAlert()
{
    QFETCH(QString, word);
    QFETCH(QString, message);
    // Sets up both dialogs at once, an outgoing attempt to 77 that is still hidden and an incoming
    // call from 88, to show that a refusal disturbs neither.
    Call(QStringLiteral("77"), false);
    Feed({QStringLiteral("DoCall|Bob|88|")});
    Feed({word});
    QVERIFY(WarnFrm);
    // The trailing space belongs to the expected text.
    QCOMPARE(WarnFrm->lblWarnMsg->text(), message);
    QVERIFY(CallFrm && !CallFrm->isVisible());
    QCOMPARE(CallFrm->auserid, QStringLiteral("77"));
    QVERIFY(answercallFrm && answercallFrm->isVisible());
    QCOMPARE(Take(), QStringList{"1DoCall|77|"});
}

void tst_PrivateCalls::secondAttemptCallsTheNewCallee()
{
    Call(QStringLiteral("77"), false);
    Feed({QStringLiteral("CallBusy|")});
    // Keeps track of the first dialog's lifetime: it must be the same object after calling 77
    // again, and deleted after calling 88.
    QPointer<TCallFrm> first = CallFrm.data();
    // The same callee again: the same dialog.
    Call(QStringLiteral("77"), false);
    QCOMPARE(CallFrm.data(), first.data());
    // Reusing the dialog does not suppress the request; each attempt sends its own line.
    QCOMPARE(Take(), (QStringList{"1DoCall|77|", "1DoCall|77|"}));

    // Another callee: the old attempt is dropped before the new one.
    Call(QStringLiteral("88"), false);
    QCOMPARE(Take(), (QStringList{"1StpCall|77|", "1DoCall|88|"}));
    QVERIFY(first.isNull());
    QCOMPARE(CallFrm->auserid, QStringLiteral("88"));
    QCOMPARE(CallFrm->lblMsg->text(), QStringLiteral(" Calling Bob"));
    // The answer now has to match 88, which shows that the id being waited for moved to the new
    // callee along with the dialog.
    Feed({QStringLiteral("CallReady|"), QStringLiteral("answerCall|88|Bob|")});
    QCOMPARE(Constant::InPrivateCall, QStringLiteral("YES"));
    QCOMPARE(CallFrm->lblMsg->text(), QStringLiteral(" You are Talking With Bob"));
}

void tst_PrivateCalls::newAttemptDuringACallKeepsTheCall()
{
    Call(QStringLiteral("77"));
    Feed({QStringLiteral("answerCall|77|Sam|")});
    Take();
    Call(QStringLiteral("88"), false);
    // The server answers "ClCallFirst"; the call goes on.
    QCOMPARE(Take(), QStringList{"1DoCall|88|"});
    // Unlike an attempt that is only ringing, a connected call is not replaced: the dialog keeps
    // 77 and no "1StpCall" goes out.
    QCOMPARE(CallFrm->auserid, QStringLiteral("77"));
    QCOMPARE(Constant::InPrivateCall, QStringLiteral("YES"));
}

void tst_PrivateCalls::othersLeavingKeepTheCall()
{
    Call(QStringLiteral("77"));
    Feed({QStringLiteral("answerCall|77|Sam|")});
    Take();
    // None of these names the partner 77: another user leaves, another id stops, and a stop comes
    // without an id. An end line counts only when its id matches the call's.
    Feed({QStringLiteral("Left|Bob|88|"), QStringLiteral("StpCall|88|"), QStringLiteral("StpCall|")});
    QCOMPARE(Take(), QStringList{});
    QVERIFY(CallFrm);
    QCOMPARE(Constant::InPrivateCall, QStringLiteral("YES"));
    QVERIFY(m_room->RecRunning());
}

void tst_PrivateCalls::dialogsLook()
{
    Call(QStringLiteral("77"));
    Feed({QStringLiteral("DoCall|Bob|88|")});
    // The casts give both pointers one type, which the braced list needs.
    for (TCallDialog *dialog :
         {static_cast<TCallDialog *>(CallFrm.data()), static_cast<TCallDialog *>(answercallFrm.data())}) {
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog->width(), 463);
        // The children are looked up by object name, so renaming one of them breaks this check
        // even if the dialog looks the same.
        for (const char *name : {"NotifyPanel", "lblMsg", "PnlLine", "Image1", "CloseBtn", "TimerCalling"})
            QVERIFY2(dialog->findChild<QObject *>(QString::fromLatin1(name)), name);
        // The label shows a user name taken from a server line; as plain text, markup in such a
        // name is displayed and not interpreted.
        QCOMPARE(dialog->lblMsg->textFormat(), Qt::PlainText);
    }
    QCOMPARE(CallFrm->height(), 106);
    QCOMPARE(answercallFrm->height(), 109);
    // The caller's Close follows the language when shown.
    CallFrm->hide();
    // The language changes while the caller's dialog is hidden, so only showing it again can pick
    // up the new text. The callee's dialog stays visible throughout and keeps its old caption.
    Constant::UiLanguage = QStringLiteral("1");
    CallFrm->show();
    QCOMPARE(CallFrm->CloseBtn->text(), QStringLiteral("أغلاق"));
    QCOMPARE(answercallFrm->CloseBtn->text(), QStringLiteral("Close"));
}

void tst_PrivateCalls::closingTheRoomWindowClosesTheDialogs()
{
    Call(QStringLiteral("77"));
    Feed({QStringLiteral("DoCall|Bob|88|")});
    // Separate guarded pointers, because CallFrm and answercallFrm are already null right after
    // the room is gone, while the dialog objects may live until the event loop runs.
    const QPointer<TCallDialog> calling = CallFrm.data();
    const QPointer<TCallDialog> ringing = answercallFrm.data();
    QVERIFY(calling && ringing);
    // cleanup() resets m_room again, which does nothing on an empty pointer.
    m_room.reset();
    QVERIFY(!CallFrm && !answercallFrm);
    // Freed after the room window, they send nothing and reach nothing.
    QTRY_VERIFY(calling.isNull() && ringing.isNull());
}

QTEST_MAIN(tst_PrivateCalls)
#include "tst_privatecalls.moc"
