// The small dialogs over the room window: sending from each message dialog
// (Send and Enter), the password change's checks and what it changes, each
// dialog's lifetime in its global, the openers, the captions and colours of
// FormShow, and the meeting invitation from its server line.
#include "tests/support/RoomWindowFixture.h"
#include "tests/users/UsersTestSupport.h"

#include "room/admin/base/PlainMessage.h"
#include "room/core/Constant.h"
#include "room/session/ServerLine.h"
#include "room/window/dialogs/TChangeUsrPassFrm.h"
#include "room/window/dialogs/TNotifyFrm.h"
#include "room/window/dialogs/TReportFrm.h"
#include "room/window/dialogs/TSendWarningFrm.h"
#include "room/window/dialogs/TbroadcastFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// The dialog a name stands for, opened the way the room window opens it.
QWidget *Open(Tchatu &room, const QString &dialog)
{
    if (dialog == u"broadcast") {
        room.BroadcButtonClick();
        return broadcastFrm;
    }
    if (dialog == u"warning") {
        // Opens only when a user is focused; init focuses member 9, so the tests get a window
        // here.
        room.S2Click();
        return SendWarningFrm;
    }
    if (dialog == u"report") {
        room.R5Click();
        return ReportFrm;
    }
    // Every other name ends here, so the data rows' "password" is never compared, and a misspelt
    // name would open the password dialog too.
    room.C4Click();
    return ChangeUsrPassFrm;
}

// Looks without opening: the result is null once the dialog has closed, even if the window itself
// is not freed yet. The names must be matched the same way as in Open.
QWidget *Global(const QString &dialog)
{
    if (dialog == u"broadcast")
        return broadcastFrm;
    if (dialog == u"warning")
        return SendWarningFrm;
    if (dialog == u"report")
        return ReportFrm;
    return ChangeUsrPassFrm;
}

// The input a message dialog sends, or the old password box.
void SetInput(QWidget *dialog, const QString &text)
{
    // Only the broadcast dialog has a memo. The others hold a line edit, found by its object name,
    // which is "Edoldpass" in the password dialog and "EdMsg" in the warning and the report.
    if (auto *broadcast = qobject_cast<TbroadcastFrm *>(dialog))
        broadcast->MsgEd->setPlainText(text);
    else
        dialog->findChild<QLineEdit *>(qobject_cast<TChangeUsrPassFrm *>(dialog) ? "Edoldpass" : "EdMsg")
            ->setText(text);
}

QString Input(QWidget *dialog)
{
    if (auto *broadcast = qobject_cast<TbroadcastFrm *>(dialog))
        return broadcast->MsgEd->toPlainText();
    return dialog->findChild<QLineEdit *>(qobject_cast<TChangeUsrPassFrm *>(dialog) ? "Edoldpass" : "EdMsg")->text();
}

} // namespace

// Drives the dialogs without a server. What a dialog sends ends up in the room's Lines and what it
// complains about in m_boxes, so a test can require exactly one line, one message or neither.
class tst_SmallDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<TRecordingRoom> m_room;
    // Filled by the recorder set in initTestCase and emptied by init, so it holds the messages of
    // the current test only.
    QStringList m_boxes;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sendButton_data();
    void sendButton();
    void enterKey_data();
    void enterKey();
    void passwordChange_data();
    void passwordChange();
    void newPasswordIsTheNextOld();
    void passwordWhileDisconnected();
    void showPassword();
    void openerKeepsTheOpenDialog_data();
    void openerKeepsTheOpenDialog();
    void closingClearsTheGlobal_data();
    void closingClearsTheGlobal();
    void warningFollowsTheFocusedUser();
    void roomWindowDestructionClosesTheDialogs();
    void withoutTheRoomWindowNothingIsSent();
    void captionsAndColours_data();
    void captionsAndColours();
    void invitation_data();
    void invitation();

private:
    // SetFocusedUser takes the list's node and not the id, so the user must already have been
    // added.
    void Focus(const QString &id) { m_room->Users().SetFocusedUser(m_room->FindUserNode(id)); }
};

void tst_SmallDialogs::initTestCase()
{
    // The recorder is set once for the whole run and writes into this object, which outlives the
    // tests.
    SetPlainMessageRecorder([this](const QString &text) { m_boxes << text; });
}

// The order matters: launch state, own user, style and settings are in place before the window is
// built, and members can be focused only after they are added. Lines and boxes are cleared last,
// so nothing from the setup is counted in a test.
void tst_SmallDialogs::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(3);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    for (const auto &[name, id] : {std::pair{"Sami", "9"}, std::pair{"Hala", "12"}})
        m_room->AddUserRecord(TServerLine(UserLine(QStringLiteral("GULIST"), name, id)));
    Focus(QStringLiteral("9"));
    m_room->Lines.clear();
    m_boxes.clear();
}

// Destroying the room closes the dialogs that belong to it. The loop then deletes any that stand
// alone, as in withoutTheRoomWindowNothingIsSent.
void tst_SmallDialogs::cleanup()
{
    m_room.reset();
    for (QWidget *open :
         std::initializer_list<QWidget *>{broadcastFrm, SendWarningFrm, ReportFrm, ChangeUsrPassFrm, NotifyFrm})
        delete open;
    // Deferred deletes normally wait for an event loop. Running them here keeps a closed dialog
    // from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An empty line column means nothing may be sent, and an empty box column means no message may
// appear. An empty input expects both: it is ignored without a word.
void tst_SmallDialogs::sendButton_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");
    // The limit is tested on both sides: 250 characters are sent whole, 251 are refused with a
    // message.
    const QString x250(250, u'x'), x251(251, u'x');
    // The bar and the ampersand vanish and the break turns into "<br>", so "a|&\nb" becomes
    // "a<br>b". The two NO fields say no new window and not only admins.
    QTest::newRow("broadcast, two lines") << "broadcast"
                                          << "a|&\nb" << false << "1BroadCastMsg|a<br>b|NO|NO|"
                                          << "";
    QTest::newRow("broadcast in a new window") << "broadcast"
                                               << "hi" << true << "1BroadCastMsg|hi|YES|NO|"
                                               << "";
    QTest::newRow("broadcast 251") << "broadcast" << x251 << false << ""
                                   << "Maximum Message Length is 250";
    QTest::newRow("broadcast empty") << "broadcast"
                                     << "" << false << ""
                                     << "";
    // The break is removed and not replaced, so "stop\nnow" gives "stopnow". The 9 is the user
    // focused in init.
    QTest::newRow("warning, breaks") << "warning"
                                     << "stop\nnow" << false << "1SendWarning|stopnow|9|"
                                     << "";
    QTest::newRow("warning 250") << "warning" << x250 << false << "1SendWarning|" + x250 + "|9|"
                                 << "";
    QTest::newRow("warning 251") << "warning" << x251 << false << ""
                                 << "Maximum Message Length is 250";
    // Only the angle brackets are removed, not the whole tag: "a <b>c</b>" leaves "a bc/b".
    QTest::newRow("report, tag") << "report"
                                 << "a <b>c</b>" << false << "1SendReport|a bc/b|"
                                 << "";
    QTest::newRow("report empty") << "report"
                                  << "" << false << ""
                                  << "";
}

void tst_SmallDialogs::sendButton()
{
    QFETCH(QString, dialog);
    QFETCH(QString, input);
    QFETCH(bool, newWindow);
    QFETCH(QString, line);
    QFETCH(QString, box);
    // A guarded pointer, because the click may close the window, which is then deleted.
    QPointer<QWidget> window = Open(*m_room, dialog);
    QVERIFY(window && window->isVisible());
    SetInput(window, input);
    // The check box exists only in the broadcast dialog, so only its rows may set newWindow.
    if (newWindow)
        broadcastFrm->NewWindChk->setChecked(true);
    QTest::mouseClick(window->findChild<TGlassButton *>("SendBtn"), Qt::LeftButton);
    // Compares the whole list, so a line sent twice or an extra line fails as well.
    QCOMPARE(m_room->Lines, line.isEmpty() ? QStringList() : QStringList{line});
    QCOMPARE(m_boxes, box.isEmpty() ? QStringList() : QStringList{box});
    // Sent: emptied and closed. Otherwise open with its text.
    QCOMPARE(Global(dialog) == nullptr, !line.isEmpty());
    // A refused text must still be there for the user to shorten or complete.
    if (line.isEmpty())
        QCOMPARE(Input(window), input);
}

void tst_SmallDialogs::enterKey_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("after"); // the input after the key ("" when closed)
    QTest::addColumn<bool>("box");
    QTest::newRow("memo with text") << "broadcast"
                                    << "hello"
                                    << "1BroadCastMsg|hello|NO|NO|"
                                    << "" << false;
    // With nothing to send, the key is left to the memo, which adds an ordinary line break. That
    // is why the input afterwards is "\n" and not empty.
    QTest::newRow("empty memo") << "broadcast"
                                << ""
                                << ""
                                << "\n"
                                << false;
    // Too long a text brings up the message, and the key is used up: no break is added to the 251
    // characters.
    QTest::newRow("memo past 250") << "broadcast" << QString(251, u'm') << "" << QString(251, u'm') << true;
    QTest::newRow("warning with text") << "warning"
                                       << "stop"
                                       << "1SendWarning|stop|9|"
                                       << "" << false;
    QTest::newRow("empty warning") << "warning"
                                   << ""
                                   << ""
                                   << "" << false;
    QTest::newRow("warning past 250") << "warning" << QString(251, u'w') << "" << QString(251, u'w') << true;
    // Enter in the report neither sends nor changes the text; it goes out through its button only.
    QTest::newRow("report has no shortcut") << "report"
                                            << "text"
                                            << ""
                                            << "text" << false;
}

void tst_SmallDialogs::enterKey()
{
    QFETCH(QString, dialog);
    QFETCH(QString, input);
    QFETCH(QString, line);
    QFETCH(QString, after);
    QFETCH(bool, box);
    QPointer<QWidget> window = Open(*m_room, dialog);
    SetInput(window, input);
    // The two inputs have different types, so the cast gives both branches a common one.
    QWidget *edit = qobject_cast<TbroadcastFrm *>(window.data()) ? static_cast<QWidget *>(broadcastFrm->MsgEd)
                                                                 : window->findChild<QLineEdit *>("EdMsg");
    // setPlainText leaves the cursor at the start. At the end, the key acts where someone who has
    // just typed the text would press it.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(edit))
        memo->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m_room->Lines, line.isEmpty() ? QStringList() : QStringList{line});
    QCOMPARE(m_boxes.size(), box ? 1 : 0);
    QCOMPARE(Global(dialog) == nullptr, !line.isEmpty());
    // A sent text's key never reaches the input, emptied before it closes.
    QVERIFY(window);
    QCOMPARE(Input(window), line.isEmpty() ? after : QString());
}

// The stored password is "o" in every row. An empty box column marks the one row that succeeds.
void tst_SmallDialogs::passwordChange_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("box");
    QTest::newRow("success") << "o"
                             << "n"
                             << "n"
                             << "";
    QTest::newRow("wrong old") << "x"
                               << "n"
                               << "n"
                               << "Wrong Password";
    // The old password is compared with its case, so "O" does not pass for "o".
    QTest::newRow("old in capitals") << "O"
                                     << "n"
                                     << "n"
                                     << "Wrong Password";
    QTest::newRow("repetition one character off") << "o"
                                                  << "new1"
                                                  << "new2"
                                                  << "New Password is not Matched";
    // The two inputs match, so this row gets past the repetition check and has to be stopped by
    // the check for an empty password.
    QTest::newRow("empty new and repetition") << "o"
                                              << ""
                                              << ""
                                              << "New Password is Empty";
    // A bar separates the fields of a line. Sent as it is, "a|b" would give
    // "1ChangeUserPass|o|a|b|a|b|", where the new password would be read as "a" and its repetition
    // as "b".
    QTest::newRow("bar in the new password") << "o"
                                             << "a|b"
                                             << "a|b"
                                             << "A password cannot contain \"|\" or a line break!";
}

void tst_SmallDialogs::passwordChange()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, repeat);
    QFETCH(QString, box);
    Constant::MemberPassword = QStringLiteral("o");
    // Without a connection the dialog sends nothing, so the success row depends on this value.
    Constant::TcpConnected = 1;
    m_room->C4Click();
    QPointer<TChangeUsrPassFrm> dialog = ChangeUsrPassFrm;
    dialog->Edoldpass->setText(oldPassword);
    dialog->Ednewpass->setText(newPassword);
    dialog->EdNewpassRepeat->setText(repeat);
    QTest::mouseClick(dialog->ChangeBtn, Qt::LeftButton);
    if (box.isEmpty()) {
        // The line carries the old password, the new one and its repetition, in that order.
        // MemberPassword changes with the sending, with no answer from a server.
        QCOMPARE(m_room->Lines, QStringList{"1ChangeUserPass|o|n|n|"});
        QCOMPARE(Constant::MemberPassword, QStringLiteral("n"));
        QVERIFY(!ChangeUsrPassFrm);
    } else {
        // Exactly one message: the checks stop at the first failure. Neither the line nor the
        // stored password may have been touched by then.
        QCOMPARE(m_boxes, QStringList{box});
        QVERIFY(m_room->Lines.isEmpty());
        QCOMPARE(Constant::MemberPassword, QStringLiteral("o"));
        // Open with its inputs.
        QVERIFY(ChangeUsrPassFrm && dialog->isVisible());
        QCOMPARE(dialog->Ednewpass->text(), newPassword);
    }
}

void tst_SmallDialogs::newPasswordIsTheNextOld()
{
    Constant::MemberPassword = QStringLiteral("o");
    Constant::TcpConnected = 1;
    // The second round gives "n" as the old password, which passes only if the first round stored
    // it.
    for (const auto &[oldPassword, newPassword] : {std::pair{"o", "n"}, std::pair{"n", "n2"}}) {
        m_room->C4Click();
        // Each round gets a fresh dialog, so no password typed earlier may show up in it.
        QVERIFY(ChangeUsrPassFrm->Edoldpass->text().isEmpty());
        ChangeUsrPassFrm->Edoldpass->setText(QString::fromLatin1(oldPassword));
        ChangeUsrPassFrm->Ednewpass->setText(QString::fromLatin1(newPassword));
        ChangeUsrPassFrm->EdNewpassRepeat->setText(QString::fromLatin1(newPassword));
        ChangeUsrPassFrm->ChangeBtnClick();
        // Frees the dialog just closed before the next round opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(m_room->Lines, (QStringList{"1ChangeUserPass|o|n|n|", "1ChangeUserPass|n|n2|n2|"}));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(Constant::MemberPassword, QStringLiteral("n2"));
}

// The inputs would pass every check, so the missing connection alone must stop the change. If
// MemberPassword changed here, the client would hold a password that no server had been told
// about.
void tst_SmallDialogs::passwordWhileDisconnected()
{
    Constant::MemberPassword = QStringLiteral("o");
    Constant::TcpConnected = 0;
    m_room->C4Click();
    ChangeUsrPassFrm->Edoldpass->setText(QStringLiteral("o"));
    ChangeUsrPassFrm->Ednewpass->setText(QStringLiteral("n"));
    ChangeUsrPassFrm->EdNewpassRepeat->setText(QStringLiteral("n"));
    ChangeUsrPassFrm->ChangeBtnClick();
    QVERIFY(m_room->Lines.isEmpty());
    QCOMPARE(Constant::MemberPassword, QStringLiteral("o"));
}

void tst_SmallDialogs::showPassword()
{
    m_room->C4Click();
    TChangeUsrPassFrm *dialog = ChangeUsrPassFrm;
    const QList<QLineEdit *> edits = {dialog->Edoldpass, dialog->Ednewpass, dialog->EdNewpassRepeat};
    for (QLineEdit *edit : edits)
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // Clicks near the left edge, on the box itself. A click without a point lands in the middle of
    // the widget, which can lie beyond the caption and would then toggle nothing.
    QTest::mouseClick(dialog->ShowPassChk, Qt::LeftButton, {}, QPoint(4, dialog->ShowPassChk->height() / 2));
    QVERIFY(dialog->ShowPassChk->isChecked());
    for (QLineEdit *edit : edits)
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    // The second click must hide all three inputs again.
    QTest::mouseClick(dialog->ShowPassChk, Qt::LeftButton, {}, QPoint(4, dialog->ShowPassChk->height() / 2));
    for (QLineEdit *edit : edits)
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
}

void tst_SmallDialogs::openerKeepsTheOpenDialog_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char *dialog : {"broadcast", "warning", "report", "password"})
        QTest::newRow(dialog) << dialog;
}

// Opening twice must give the same window with its text untouched, so a draft survives a second
// click on the opener.
void tst_SmallDialogs::openerKeepsTheOpenDialog()
{
    QFETCH(QString, dialog);
    QWidget *first = Open(*m_room, dialog);
    SetInput(first, QStringLiteral("kept"));
    QCOMPARE(Open(*m_room, dialog), first);
    QCOMPARE(Input(first), QStringLiteral("kept"));
    QVERIFY(first->isVisible());
    // The other openers of the broadcast dialog reach the same window.
    if (dialog == u"broadcast") {
        // The menu item and the room's button lead to the same dialog, so neither may replace the
        // window that is open.
        m_room->Menus().Item(QStringLiteral("B3"))->trigger();
        QTest::mouseClick(m_room->Frame().BroadcButton, Qt::LeftButton);
        QCOMPARE(broadcastFrm.data(), first);
    }
}

void tst_SmallDialogs::closingClearsTheGlobal_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("how");
    // Four dialogs times three ways of closing give twelve rows. "window" stands for closing the
    // window itself; the other two are object names of buttons.
    for (const char *dialog : {"broadcast", "warning", "report", "password"})
        for (const char *how : {"CloseBtn", "Pclosebtn", "window"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(dialog, how))) << dialog << how;
}

void tst_SmallDialogs::closingClearsTheGlobal()
{
    QFETCH(QString, dialog);
    QFETCH(QString, how);
    QPointer<QWidget> window = Open(*m_room, dialog);
    SetInput(window, QStringLiteral("draft"));
    if (how == u"window")
        window->close();
    else
        QTest::mouseClick(window->findChild<TGlassButton *>(how), Qt::LeftButton);
    // Two steps are checked: the global is null as soon as the dialog closes, and the window is
    // gone after the deferred deletes. In between, an opener already creates a new dialog and does
    // not bring back the dying one.
    QVERIFY(!Global(dialog));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window); // freed
    QWidget *next = Open(*m_room, dialog);
    QVERIFY(next);
    // The draft is lost on purpose of closing: the new dialog starts empty, and nothing was sent
    // along the way.
    QCOMPARE(Input(next), QString());
    QVERIFY(m_room->Lines.isEmpty());
}

void tst_SmallDialogs::warningFollowsTheFocusedUser()
{
    // With no focused user there is nobody to warn, so the opener does nothing.
    m_room->Users().SetFocusedUser(nullptr);
    m_room->S2Click();
    QVERIFY(!SendWarningFrm);

    Focus(QStringLiteral("9"));
    m_room->Menus().Item(QStringLiteral("S2"))->trigger();
    QVERIFY(SendWarningFrm);
    QCOMPARE(SendWarningFrm->Auserid, QStringLiteral("9"));
    SendWarningFrm->EdMsg->setText(QStringLiteral("calm down"));
    Focus(QStringLiteral("12"));
    // The dialog is still open, so this click keeps its text and only changes the addressee from 9
    // to 12. The line sent below must then carry 12.
    m_room->S2Click();
    QCOMPARE(SendWarningFrm->Auserid, QStringLiteral("12"));
    QCOMPARE(SendWarningFrm->EdMsg->text(), QStringLiteral("calm down"));
    SendWarningFrm->SendBtnClick();
    QCOMPARE(m_room->Lines, QStringList{"1SendWarning|calm down|12|"});
}

// Opens all five dialogs at once, the invitation directly through the room's method.
void tst_SmallDialogs::roomWindowDestructionClosesTheDialogs()
{
    m_room->BroadcButtonClick();
    m_room->S2Click();
    m_room->R5Click();
    m_room->C4Click();
    m_room->ShowMeetingInvitation(QStringLiteral("Lina"));
    // Guarded pointers taken before the reset, since the globals are null afterwards and could no
    // longer tell whether the windows were freed.
    const QList<QPointer<QWidget>> open = {broadcastFrm.data(), SendWarningFrm.data(), ReportFrm.data(),
                                           ChangeUsrPassFrm.data(), NotifyFrm.data()};
    m_room.reset();
    QVERIFY(!broadcastFrm && !SendWarningFrm && !ReportFrm && !ChangeUsrPassFrm && !NotifyFrm);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget> &window : open)
        QVERIFY(!window);
}

void tst_SmallDialogs::withoutTheRoomWindowNothingIsSent()
{
    // From here on the dialogs are made by hand, with no room window to take their lines.
    m_room.reset();
    Constant::MemberPassword = QStringLiteral("o");
    Constant::TcpConnected = 1;
    broadcastFrm = new TbroadcastFrm();
    ChangeUsrPassFrm = new TChangeUsrPassFrm();
    NotifyFrm = new TNotifyFrm();
    // The spies listen to the signal itself, so a line would be counted even with nobody connected
    // to it. TNotifyFrm declares a sendLine of its own, hence the different class in the third
    // spy.
    QSignalSpy broadcastLines(broadcastFrm.data(), &TSmallDialog::sendLine);
    QSignalSpy passwordLines(ChangeUsrPassFrm.data(), &TSmallDialog::sendLine);
    QSignalSpy invitationLines(NotifyFrm.data(), &TNotifyFrm::sendLine);
    for (QWidget *dialog : std::initializer_list<QWidget *>{broadcastFrm, ChangeUsrPassFrm, NotifyFrm})
        dialog->show();
    broadcastFrm->MsgEd->setPlainText(QStringLiteral("hello"));
    broadcastFrm->SendBtnClick();
    ChangeUsrPassFrm->Edoldpass->setText(QStringLiteral("o"));
    ChangeUsrPassFrm->Ednewpass->setText(QStringLiteral("n"));
    ChangeUsrPassFrm->EdNewpassRepeat->setText(QStringLiteral("n"));
    ChangeUsrPassFrm->ChangeBtnClick();
    NotifyFrm->AcceptBtnClick();
    // Closed, nothing sent, the password as it was.
    QVERIFY(!broadcastFrm && !ChangeUsrPassFrm && !NotifyFrm);
    // Counts cannot be negative, so a sum of zero means that each of the three stayed silent.
    QCOMPARE(broadcastLines.size() + passwordLines.size() + invitationLines.size(), 0);
    // The old password was right and the client counted as connected, so only the missing room
    // window keeps the password from changing.
    QCOMPARE(Constant::MemberPassword, QStringLiteral("o"));
}

// Language "0" stands for English and "1" for Arabic. Each row lists the captions in the order in
// which the test reads them from the window.
void tst_SmallDialogs::captionsAndColours_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("captions"); // Label1, CloseBtn, the action button
    QTest::newRow("broadcast, English") << "0"
                                        << "broadcast" << QStringList{"BroadCast Message", "Close", "Send"};
    QTest::newRow("broadcast, Arabic") << "1"
                                       << "broadcast" << QStringList{"رسالة عامة", "الغاء", "أرسال"};
    QTest::newRow("warning, English") << "0"
                                      << "warning" << QStringList{"Warning Message", "Close", "Send"};
    QTest::newRow("warning, Arabic") << "1"
                                     << "warning" << QStringList{"رسالة تحذير", "الغاء", "أرسال"};
    // The report keeps its layout's buttons in both languages.
    QTest::newRow("report, English") << "0"
                                     << "report" << QStringList{"Report a Problem", "Close", "Send"};
    QTest::newRow("report, Arabic") << "1"
                                    << "report" << QStringList{"أبلاغ عن مشكلة", "Close", "Send"};
    QTest::newRow("password, English") << "0"
                                       << "password" << QStringList{"Change Password", "Close", "Change"};
    QTest::newRow("password, Arabic") << "1"
                                      << "password" << QStringList{"تغير كلمة المرور", "الغاء", "تغير"};
}

void tst_SmallDialogs::captionsAndColours()
{
    QFETCH(QString, language);
    QFETCH(QString, dialog);
    QFETCH(QStringList, captions);
    // Set before the dialog opens, because the captions are chosen when it is shown.
    Constant::UiLanguage = language;
    // The cast relies on all four dialogs deriving from TSmallDialog, which holds the label, close
    // button, panel and page read below.
    auto *window = static_cast<TSmallDialog *>(Open(*m_room, dialog));
    auto *action = window->findChild<TGlassButton *>(dialog == u"password" ? "ChangeBtn" : "SendBtn");
    QCOMPARE((QStringList{window->Label1->text(), window->CloseBtn->text(), action->text()}), captions);
    // Bottom panel as the room's USERMENUBOTTOM, framed and paged in the
    // border colour.
    const TVistaPanel &menuBottom = *m_room->Frame().USERMENUBOTTOM;
    // Compared with the room's own panel and not with fixed values, so the dialog has to follow
    // whatever style the room was given.
    QCOMPARE(window->BottomPanel->PanelStyle(), menuBottom.PanelStyle());
    QCOMPARE(window->BottomPanel->Colors(), menuBottom.Colors());
    QCOMPARE(window->BottomPanel->FrameColor(), StyleColor(Constant::RoomBorderColor));
    QCOMPARE(window->Page->Colors()[0], StyleColor(Constant::RoomBorderColor));
    // The page is named "BroadCastPage" in the broadcast, the warning and the report alike; only
    // the password dialog has another name.
    QCOMPARE(window->Page->objectName(), dialog == u"password" ? "changePassPage" : "BroadCastPage");
}

void tst_SmallDialogs::invitation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Accept") << "AcceptBtn" << QStringList{"1JOINMEETING|"};
    QTest::newRow("Reject") << "RejectBtn" << QStringList();
}

void tst_SmallDialogs::invitation()
{
    QFETCH(QString, button);
    QFETCH(QStringList, lines);
    // The inviter's name shows as text.
    m_room->ProcessServerLine(QStringLiteral("INVITEMEET|<b>Lina</b>|"));
    QVERIFY(NotifyFrm && NotifyFrm->isVisible());
    QCOMPARE(NotifyFrm->lblMsg->text(), QStringLiteral("<b>Lina</b> Invited You To Join Meeting "));
    QCOMPARE(NotifyFrm->lblMsg->textFormat(), Qt::PlainText);
    QCOMPARE(NotifyFrm->AcceptBtn->text(), QStringLiteral(" Accept "));
    QCOMPARE(NotifyFrm->RejectBtn->text(), QStringLiteral(" Reject "));
    QCOMPARE(NotifyFrm->size(), QSize(463, 110));
    // Keeps hold of the window after the global is cleared, to check that it is really freed and
    // not just closed.
    QPointer<TNotifyFrm> window = NotifyFrm;
    QTest::mouseClick(window->findChild<TGlassButton *>(button), Qt::LeftButton);
    // Accept sends exactly one line and Reject none at all, so whoever sent the invitation hears
    // nothing of a refusal from this dialog.
    QCOMPARE(m_room->Lines, lines);
    QVERIFY(!NotifyFrm);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    // A short line still opens it, with an empty name.
    m_room->ProcessServerLine(QStringLiteral("INVITEMEET|"));
    // The missing field counts as an empty name, so the text starts with the space before
    // "Invited". This also shows that a new invitation opens after an earlier one was closed.
    QCOMPARE(NotifyFrm->lblMsg->text(), QStringLiteral(" Invited You To Join Meeting "));
}

QTEST_MAIN(tst_SmallDialogs)
#include "tst_smalldialogs.moc"
