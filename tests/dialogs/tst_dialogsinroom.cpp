// The small dialogs in the stand-in's demo room, the room window beside
// plain clients: the moderator broadcasts to everyone in the chat and to
// the admins only in a new window (and sees both as the room shows them),
// and warns a member; a member is warned, and invited to the meeting room,
// which Accept enters and Reject does not; a member changes the room
// password, and the reconnect after a dropped connection logs in with the
// new one; no password reaches a log. With VARNESK_SHOTS set, the screen
// is saved there as pictures.
#include "RoomServer.h"

#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/session/RoomSession.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/dialogs/TChangeUsrPassFrm.h"
#include "room/window/dialogs/TNotifyFrm.h"
#include "room/window/dialogs/TSendWarningFrm.h"
#include "room/window/dialogs/TbroadcastFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "shared/DeploymentSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTcpSocket>
#include <QUuid>
#include <QtTest>

namespace {

// A room window whose lines go to the server, and which notes the
// moderation lines it receives ("word|field 1|field 2|...").
class TDialogsRoom : public TRecordingRoom
{
    Q_OBJECT
public:
    // Connects in the constructor, before OpenRoomAs waits for the login, so no moderation line
    // can slip past unnoted.
    TDialogsRoom()
    {
        connect(&Session(), &TRoomSession::moderationLine, this, [this](ServerWord word, const TServerLine &line) {
            // The word and fields 1 to 4 are joined without a closing bar. A line
            // "BroadCastMsg|Staff meeting at nine|YES|Lina|YES|" is therefore noted as
            // "BroadCastMsg|Staff meeting at nine|YES|Lina|YES", which is the form the tests must
            // compare with.
            QStringList fields{ServerWordText(word).toString()};
            for (int i = 1; i <= 4; ++i)
                fields << line.Field(i);
            Received << fields.join(u'|');
        });
    }
    // Notes the line, then calls Tchatu's version by name, which goes past TRecordingRoom and lets
    // the line travel to the server.
    void SendDataLine(const QString &adata) override
    {
        Lines.append(adata);
        Tchatu::SendDataLine(adata);
    }
    // The real chat page, for the pictures.
    void WriteChatPage() override { Tchatu::WriteChatPage(); }
    void AddSystemLine(const QString &lead, const QString &text, const QString &tail) override
    {
        Tchatu::AddSystemLine(lead, text, tail);
    }
    // Keeps each piece of chat HTML before the page gets it, so a test can search Fragments
    // without reading the page itself.
    void AppendRoomChatHtml(const QString &html) override
    {
        Fragments << html;
        Tchatu::AppendRoomChatHtml(html);
    }
    QStringList Received;
    QStringList Fragments;
};

// A chat client without a window: it writes raw lines to a socket and keeps every line that comes
// back in order of arrival. The readyRead lambda holds this, so the object has to stay where it
// was built; the socket member already rules out copies.
class TOtherClient
{
public:
    explicit TOtherClient(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            // A read can end in the middle of a line, so the rest waits in pending. If "GULISTRe"
            // arrives first and "ady|\n" later, one line is added. Decoding only whole lines also
            // keeps a multi-byte UTF-8 character from being cut in two.
            pending += tcp.readAll();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    QStringList All(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }
    // Logs in, asks for the user list and joins only once the list is complete. Returns false when
    // GULISTReady has not come within 5 seconds, which is also how a refused login shows, and then
    // Join is never sent.
    bool Enter(const QString &name, const QString &password)
    {
        // Fields count by position, so the empty QString() has to stay: it gives
        // "Login|Sami|member1||Mem|demo|...". The bar added after the join closes the last field.
        const QStringList fields = {"Login",   name, password, QString(), "Mem", "demo", "dev",
                                    "machine", "4",  "100",    "DES",     "1",   "NO",   "UnMute"};
        // The login line alone starts with 2 and carries its fields encrypted; the other lines
        // here start with 1 and are plain.
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        Send("1GULIST|");
        if (!QTest::qWaitFor([this] { return !All("GULISTReady|").isEmpty(); }, 5000))
            return false;
        Send("1Join|");
        return true;
    }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
};

// A Qt message handler is a plain function and cannot carry an object, so the messages go into a
// global. RecordMessage does not pass them on, so nothing is printed while it is installed.
QStringList g_logged;
void RecordMessage(QtMsgType, const QMessageLogContext &, const QString &message) { g_logged.append(message); }

// With VARNESK_SHOTS set, the screen is saved there under a name.
void Shot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VARNESK_SHOTS");
    if (folder.isEmpty())
        return;
    // Gives the windows time to finish painting before the whole screen is grabbed. Runs without
    // the variable have returned by now and do not pay for the wait.
    QTest::qWait(1500);
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"));
}

// Points into the server's own member list and gives null for an unknown name. Names must match
// exactly, capitals included.
const TDemoAccount *Account(TRoomServer &server, const QString &name)
{
    for (const TDemoAccount &account : server.Room().Members)
        if (account.Name == name)
            return &account;
    return nullptr;
}

} // namespace

class tst_DialogsInRoom : public QObject
{
    Q_OBJECT
    std::unique_ptr<TRoomServer> m_server;
    // Declared after m_server, so the room is destroyed first even if cleanup has not reset it.
    std::unique_ptr<TDialogsRoom> m_room;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void moderatorBroadcastsAndWarns();
    void memberIsWarned();
    void memberInvitedToTheMeeting_data();
    void memberInvitedToTheMeeting();
    void memberChangesTheRoomPassword();

private:
    bool OpenRoomAs(const QString &name, const QString &password);
};

// A failure here stops the whole run, since Qt Test runs no test function after a failed
// initTestCase.
void tst_DialogsInRoom::initTestCase()
{
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_DialogsInRoom::init()
{
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>();
    // Port 0 leaves the choice of a free port to the system, so the constants below must read the
    // real number from Port() after listening.
    QVERIFY(m_server->Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

// The room goes first, while its server still exists. The alert and the invitation are deleted by
// hand if still open; for a test that opened neither, deleting null does nothing.
void tst_DialogsInRoom::cleanup()
{
    m_room.reset();
    delete WarnFrm.data();
    delete NotifyFrm.data();
    m_server.reset();
    ResetRoomSession();
}

// Fills the login values before the window exists, then waits for both sides: the window must be
// visible and the server must count the member as joined. The tests can then send lines at once
// without racing the login.
bool tst_DialogsInRoom::OpenRoomAs(const QString &name, const QString &password)
{
    Constant::MyName = name;
    Constant::LoginType = QStringLiteral("Mem");
    Constant::MemberPassword = password;
    m_room = std::make_unique<TDialogsRoom>();
    // The unique_ptr owns the window. If closing deleted it as well, the reset in cleanup would
    // free it a second time.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    return QTest::qWaitFor([this] { return m_room->isVisible(); }, 20000)
           && QTest::qWaitFor([this, name] { return m_server->FindByName(name) && m_server->FindByName(name)->Joined; },
                              5000);
}

void tst_DialogsInRoom::moderatorBroadcastsAndWarns()
{
    TOtherClient sami(m_server->Port()), hala(m_server->Port());
    QVERIFY(sami.Enter("Sami", "member1"));
    QVERIFY(hala.Enter("Hala", "admin1"));
    QVERIFY(OpenRoomAs(QStringLiteral("Lina"), QStringLiteral("super1")));

    // To everyone, in the chat: the two lines of the memo as one field.
    QTest::mouseClick(m_room->Frame().BroadcButton, Qt::LeftButton);
    QVERIFY(broadcastFrm && broadcastFrm->isVisible());
    // The bar and the ampersand are dropped while the spaces around them stay, hence the double
    // spaces in the expected text. The line break becomes "<br>", so the message still fits in one
    // field of one line.
    broadcastFrm->MsgEd->setPlainText(QStringLiteral("Hello | all\nwelcome & enjoy"));
    QTest::mouseClick(broadcastFrm->SendBtn, Qt::LeftButton);
    QVERIFY(!broadcastFrm);
    // After the text come the new-window flag, the sender's name and the admins-only flag. The
    // sender's name is not in the line the dialog sends.
    const QString toAll = QStringLiteral("BroadCastMsg|Hello  all<br>welcome  enjoy|NO|Lina|NO|");
    QTRY_COMPARE(sami.All("BroadCastMsg|"), QStringList{toAll});
    QTRY_COMPARE(hala.All("BroadCastMsg|"), QStringList{toAll});
    QTRY_COMPARE(m_room->Received.filter("BroadCastMsg|").size(), 1);
    // The moderator's own room shows it in the chat, the breaks kept.
    QTRY_COMPARE(m_room->Fragments.filter("Public Message From Lina").size(), 1);
    QVERIFY(m_room->Fragments.filter("Public Message From Lina").value(0).contains("Hello  all<br>welcome  enjoy"));
    Shot(QStringLiteral("broadcast-received-in-chat"));

    // To the admins only, in a new window; sent with Enter.
    m_room->BroadcButtonClick();
    broadcastFrm->NewWindChk->setChecked(true);
    broadcastFrm->AdminsOnlyChk->setChecked(true);
    broadcastFrm->MsgEd->setPlainText(QStringLiteral("Staff meeting at nine"));
    QTest::keyClick(broadcastFrm->MsgEd, Qt::Key_Return);
    // value(1) is the second broadcast Hala got. It gives an empty string while that has not
    // arrived, so the check can simply be tried again.
    QTRY_COMPARE(hala.All("BroadCastMsg|").value(1),
                 QStringLiteral("BroadCastMsg|Staff meeting at nine|YES|Lina|YES|"));
    QTRY_COMPARE(m_room->Received.value(1), QStringLiteral("BroadCastMsg|Staff meeting at nine|YES|Lina|YES"));
    // In a new window: the alert.
    QTRY_VERIFY(WarnFrm && WarnFrm->isVisible());
    QCOMPARE(WarnFrm->lblWarnMsg->text(), QStringLiteral(" Message To Admins From Lina"));
    QCOMPARE(WarnFrm->lblActionBy->text(), QStringLiteral("Staff meeting at nine"));
    Shot(QStringLiteral("broadcast-received-in-new-window"));
    WarnFrm->close();

    // A warning to the focused member, sent with Enter.
    QString samiId;
    // The id belongs to this session, so it is looked up among the server's clients by name.
    for (const TRoomClient *client : m_server->Clients())
        if (client->Name == u"Sami")
            samiId = client->UserId;
    QTRY_VERIFY(m_room->FindUserNode(samiId));
    m_room->Users().SetFocusedUser(m_room->FindUserNode(samiId));
    m_room->S2Click();
    QCOMPARE(SendWarningFrm->Auserid, samiId);
    // Unlike the broadcast, a warning loses its break with nothing put in its place: "mind\nyour"
    // arrives as "mindyour". The received line also names the sender where the sent one held the
    // member's id.
    SendWarningFrm->EdMsg->setText(QStringLiteral("Please mind\nyour language"));
    QTest::keyClick(SendWarningFrm->EdMsg, Qt::Key_Return);
    QTRY_COMPARE(sami.All("SendWarning|"), QStringList{"SendWarning|Please mindyour language|Lina|"});
    // Sami never saw the admins' broadcast; Hala no warning.
    QCOMPARE(sami.All("BroadCastMsg|").size(), 1);
    QVERIFY(hala.All("SendWarning|").isEmpty());
}

void tst_DialogsInRoom::memberIsWarned()
{
    TOtherClient hala(m_server->Port());
    QVERIFY(hala.Enter("Hala", "admin1"));
    QVERIFY(OpenRoomAs(QStringLiteral("Sami"), QStringLiteral("member1")));
    // MyUserId is read only after OpenRoomAs, when the login has completed. The line holds no
    // sender, yet the alert must name Hala.
    hala.Send(QStringLiteral("1SendWarning|Please mind your language|%1|").arg(Constant::MyUserId));
    QTRY_VERIFY(WarnFrm && WarnFrm->isVisible());
    QCOMPARE(WarnFrm->lblWarnMsg->text(), QStringLiteral(" Warning Message From Hala"));
    QCOMPARE(WarnFrm->lblActionBy->text(), QStringLiteral("Please mind your language"));
    Shot(QStringLiteral("warning-received"));
}

void tst_DialogsInRoom::memberInvitedToTheMeeting_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("Accept") << true;
    QTest::newRow("Reject") << false;
}

void tst_DialogsInRoom::memberInvitedToTheMeeting()
{
    QFETCH(bool, accept);
    TOtherClient lina(m_server->Port());
    QVERIFY(lina.Enter("Lina", "super1"));
    QVERIFY(OpenRoomAs(QStringLiteral("Sami"), QStringLiteral("member1")));
    lina.Send(QStringLiteral("1INVITETOMEET|%1|").arg(Constant::MyUserId));
    QTRY_VERIFY(NotifyFrm && NotifyFrm->isVisible());
    QCOMPARE(NotifyFrm->lblMsg->text(), QStringLiteral("Lina Invited You To Join Meeting "));
    if (accept)
        Shot(QStringLiteral("invitation-received"));
    // Forgets the lines of the login, so that what follows counts only what the button sends.
    m_room->Lines.clear();
    QTest::mouseClick(accept ? NotifyFrm->AcceptBtn : NotifyFrm->RejectBtn, Qt::LeftButton);
    QVERIFY(!NotifyFrm);
    TRoomClient *sami = m_server->FindByName(QStringLiteral("Sami"));
    if (!accept) {
        QVERIFY(m_room->Lines.isEmpty());
        QCOMPARE(sami->RoomCode, QStringLiteral("1"));
        return;
    }
    // Accepted: the room changes to the meeting room, on both sides.
    QCOMPARE(m_room->Lines.value(0), QStringLiteral("1JOINMEETING|"));
    QTRY_COMPARE(m_room->CurrentRoomCode(), QStringLiteral("99"));
    QTRY_COMPARE(sami->RoomCode, QStringLiteral("99"));
    QVERIFY(m_room->Frame().backrmbtn->isEnabled());
    QTRY_VERIFY(!m_room->Fragments.filter("You are Now In The Meeting Room").isEmpty());
    Shot(QStringLiteral("meeting-room-entered"));
}

void tst_DialogsInRoom::memberChangesTheRoomPassword()
{
    QVERIFY(OpenRoomAs(QStringLiteral("Sami"), QStringLiteral("member1")));
    // The change is sent only while connected, so this has to hold before the dialog is used.
    QCOMPARE(Constant::TcpConnected, quint8(1));
    // Everything the client and the stand-in log from here on, debug too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    m_room->C4Click();
    ChangeUsrPassFrm->Edoldpass->setText(QStringLiteral("member1"));
    ChangeUsrPassFrm->Ednewpass->setText(QStringLiteral("n3w pass"));
    ChangeUsrPassFrm->EdNewpassRepeat->setText(QStringLiteral("n3w pass"));
    QTest::mouseClick(ChangeUsrPassFrm->ChangeBtn, Qt::LeftButton);
    QVERIFY(!ChangeUsrPassFrm);
    // The client takes the new password as soon as it sends the line, whereas the server's account
    // follows a little later and needs the retrying check.
    QCOMPARE(Constant::MemberPassword, QStringLiteral("n3w pass"));
    QTRY_COMPARE(Account(*m_server, "Sami")->Password, QStringLiteral("n3w pass"));

    // The connection drops; the reconnect logs in with the new password.
    m_server->CloseClient(*m_server->FindByName(QStringLiteral("Sami")));
    QTRY_COMPARE(Constant::TcpConnected, quint8(0));
    // Calls the timer's slot directly instead of waiting for the timer. The account now holds the
    // new password, so joining again shows that the client logged in with it.
    m_room->tmrReconnectTimer();
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Sami")) && m_server->FindByName(QStringLiteral("Sami"))->Joined);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // With an empty log the loop below would pass without having checked anything.
    QVERIFY(!g_logged.isEmpty());
    for (const QString &message : std::as_const(g_logged))
        for (const char *secret : {"member1", "n3w pass"})
            QVERIFY2(!message.contains(QLatin1String(secret)), qPrintable(message));

    // A client with the old password is refused.
    m_room.reset();
    // The room's own session must be gone from the server before the old password is tried, so
    // that the refusal is about the password and not about a Sami who is still present.
    QTRY_VERIFY(!m_server->FindByName(QStringLiteral("Sami")));
    TOtherClient old(m_server->Port());
    QVERIFY(!old.Enter("Sami", "member1"));
    QCOMPARE(old.All("REGERR|").size(), 1);
}

// The moc file is included below because the Q_OBJECT classes are defined in this source file and
// not in a header.
QTEST_MAIN(tst_DialogsInRoom)
#include "tst_dialogsinroom.moc"
