// Two clients in the stand-in's room on a private X server: this process is
// a guest's room client, another process the moderator (Lina). The
// moderator mutes the guest's text and lifts it, goes to the meeting room
// and back, broadcasts, kicks the guest, and bans the guest's next stay, so
// that the login after it is refused.
#include "RoomServer.h"

#include "room/admin/gate/GateFrm.h"
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/session/RoomSession.h"
#include "room/window/Tchatu.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/moderation/ModerationTools.h"
#include "room/window/theme/GlassButton.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace {

// Screenshots go where VARNESK_SHOTS says (none without it).
QString ShotsFolder() { return qEnvironmentVariable("VARNESK_SHOTS"); }

// Does nothing without a folder, so calls can stay in the test without a condition around them.
void Shot(const QString &name)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        return;
    // Saving does not create folders, so the whole path is made first.
    QDir().mkpath(folder);
    // Window id 0 grabs the whole screen, which brings alerts and the gate window into the picture
    // next to the room.
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"));
}

// The page answers through a callback, so this turns the event loop until it has come, for up to
// 20 seconds. On a timeout the returned text contains none of the expected lines, so a surrounding
// QTRY_VERIFY simply asks again.
QString ChatText(Tchatu &room)
{
    QString text;
    bool done = false;
    room.ChatWB->RunInDocument(QStringLiteral("document.getElementById('chatC').innerText"),
                               [&](const QVariant &value) {
                                   text = value.toString();
                                   done = true;
                               });
    if (!QTest::qWaitFor([&done] { return done; }, 20000))
        return QStringLiteral("(no answer)");
    return text;
}

} // namespace

// One long test, since each step builds on the room and server state that the step before left.
// The room is held by a QPointer: it turns null when the window deletes itself, and the test waits
// for exactly that after a kick or ban.
class tst_ModerationTwoClients : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void moderatorAndGuest();

private:
    QStringList RunModerator(const QStringList &arguments);
    void OpenRoom();
    std::unique_ptr<TRoomServer> m_server;
    QPointer<Tchatu> m_room;
};

void tst_ModerationTwoClients::initTestCase()
{
    // Stops at once on another platform plugin; a failure here skips the test itself.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    DeploymentSettings settings;
    // An empty answer means that the settings were read without an error.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

// Runs after a failed check too, so windows left open midway are removed. The room goes before the
// server, so no window is left to react to the lost connection. Deleting a pointer that is already
// null has no effect.
void tst_ModerationTwoClients::cleanup()
{
    delete m_room.data();
    delete WarnFrm.data();
    delete ErrorFrm.data();
    m_server.reset();
    ResetRoomSession();
}

// Returns what the moderator's process printed, one entry per line. The callers compare the whole
// list, so a missing or additional step fails there.
QStringList tst_ModerationTwoClients::RunModerator(const QStringList &arguments)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList all = {QStringLiteral("--port"), QString::number(m_server->Port()), QStringLiteral("--user"),
                       QStringLiteral("Lina"),   QStringLiteral("--password"),      QStringLiteral("super1")};
    if (!ShotsFolder().isEmpty())
        all << QStringLiteral("--shots") << ShotsFolder();
    client.start(QStringLiteral(MODERATION_ROOM_CLIENT), all + arguments);
    // The server runs in this thread: wait while the event loop turns.
    if (!QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 60000))
        client.kill();
    // After a kill the process still has to end before its exit state and remaining output are
    // read.
    client.waitForFinished(5000);
    const QStringList lines = QString::fromUtf8(client.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // A bad exit does not fail the test here; it only prints the output, and the caller's
    // comparison decides.
    if (client.exitCode() != 0 || client.exitStatus() != QProcess::NormalExit)
        qWarning() << "moderator said" << lines;
    return lines;
}

// Creates the window without showing it. It appears once the login has succeeded, which is why the
// callers wait for isVisible().
void tst_ModerationTwoClients::OpenRoom() { m_room = chatu = new Tchatu(); }

void tst_ModerationTwoClients::moderatorAndGuest()
{
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>();
    // Port 0 lets the system choose a free port, so the port can be read only after this call.
    QVERIFY(m_server->Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    // Random for each run, in the protected form that this constant holds. The two later logins do
    // not assign it again.
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    OpenRoom();
    QTRY_VERIFY_WITH_TIMEOUT(m_room && m_room->isVisible(), 15000);
    TRoomFrame &frame = m_room->Frame();
    // A guest reaches no tool.
    QVERIFY(!frame.KickButton->isEnabled());
    QVERIFY(!frame.AdminButton->isEnabled());

    // A text mute and its end.
    QCOMPARE(RunModerator({QStringLiteral("--mute"), QStringLiteral("Tester")}),
             (QStringList{"SHOWN SuperAdmin", "MUTED", "DONE"}));
    // The moderator's process has ended by now, but its effect may still be on the way to this
    // client, so the check is repeated while the event loop turns.
    QTRY_COMPARE(Constant::TextMuted, QStringLiteral("YES"));
    QCOMPARE(frame.EdMessage->placeholderText(), QStringLiteral("Your Text is Muted !"));
    QTRY_VERIFY(ChatText(*m_room).contains(u"Lina Has Muted The Text To Tester"));
    QCOMPARE(RunModerator({QStringLiteral("--unmute"), QStringLiteral("Tester")}),
             (QStringList{"SHOWN SuperAdmin", "UNMUTED", "DONE"}));
    QTRY_COMPARE(Constant::TextMuted, QStringLiteral("NO"));
    QCOMPARE(frame.EdMessage->placeholderText(), QStringLiteral("Write A Message!"));

    // The moderator to the meeting room, alone there, and back to both.
    QCOMPARE(RunModerator({QStringLiteral("--meeting")}),
             (QStringList{"SHOWN SuperAdmin", "MEETING 1", "BACK 2", "DONE"}));
    QTRY_VERIFY(ChatText(*m_room).contains(u"Lina has left the room."));

    // A broadcast in the chat, then both chat styles and the lit gate
    // button for the screenshots.
    QCOMPARE(RunModerator({QStringLiteral("--broadcast"), QStringLiteral("Hello<br>everyone :5.")}),
             (QStringList{"SHOWN SuperAdmin", "SENT", "DONE"}));
    QTRY_VERIFY(ChatText(*m_room).contains(u"Public Message From Lina"));
    // Taken only when pictures are wanted. The chat style is put back to Modern, and the gate
    // window is closed before the kick.
    if (!ShotsFolder().isEmpty()) {
        Constant::RoomChatStyle = QStringLiteral("Classic");
        m_room->ShowBroadcastMessage(QStringLiteral("The other style<br>two lines"), QStringLiteral("NO"),
                                     QStringLiteral("<b>Lina</b>"), QStringLiteral("YES"));
        Constant::RoomChatStyle = QStringLiteral("Modern");
        m_room->GateUserJoined(QStringLiteral("Visitor"), QStringLiteral("900"), QStringLiteral("4"));
        // The guest's level leaves this button disabled, so it is enabled by hand for the picture.
        frame.GateButton->setEnabled(true);
        // One flash, held for the picture.
        m_room->Moderation().TmrGtenotfiy()->stop();
        // The timer is stopped first, or its next tick would switch the lit button back during the
        // wait below.
        m_room->TmrGtenotfiyTimer();
        QTest::qWait(1500);
        Shot(QStringLiteral("broadcast-both-styles-and-gate"));
        m_room->GateButtonClick();
        QVERIFY(GateFrm && GateFrm->isVisible());
        GateFrm->close();
    }

    // The kick: the alert, the closed connection, no reconnect.
    QCOMPARE(RunModerator({QStringLiteral("--kick"), QStringLiteral("Tester")}),
             (QStringList{"SHOWN SuperAdmin", "KICKED", "DONE"}));
    QTRY_VERIFY(WarnFrm && WarnFrm->isVisible());
    QCOMPARE(WarnFrm->lblWarnMsg->text(), QStringLiteral("You are Kicked"));
    QCOMPARE(WarnFrm->lblActionBy->text(), QStringLiteral("Kicked By Lina"));
    // The cast is needed because QCOMPARE wants both sides to have the same type.
    QCOMPARE(Constant::StopReconnect, quint8(1));
    QTRY_COMPARE(m_room->Session().asock()->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!frame.EdMessage->isEnabled());
    QTest::qWait(300);
    Shot(QStringLiteral("kick-alert"));
    // Calls the reconnect tick by hand. With StopReconnect set, the socket has to stay
    // unconnected.
    m_room->tmrReconnectTimer();
    QCOMPARE(m_room->Session().asock()->state(), QAbstractSocket::UnconnectedState);
    // Confirming the alert closes the room, and the window deletes itself.
    WarnFrm->CloseProfileClick();
    QTRY_VERIFY(!m_room);

    // Back in, then banned: the next login from this machine is refused.
    ResetRoomSession();
    // The server keeps running, so this is a new stay of the same account.
    FillLaunchState();
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    OpenRoom();
    QTRY_VERIFY_WITH_TIMEOUT(m_room && m_room->isVisible(), 15000);
    QCOMPARE(RunModerator({QStringLiteral("--ban"), QStringLiteral("Tester")}),
             (QStringList{"SHOWN SuperAdmin", "BANNED", "DONE"}));
    QTRY_VERIFY(WarnFrm && WarnFrm->isVisible());
    QCOMPARE(WarnFrm->lblWarnMsg->text(), QStringLiteral("You are Banned"));
    QCOMPARE(WarnFrm->ActionType->text(), QStringLiteral("Banned Forever"));
    WarnFrm->CloseProfileClick();
    QTRY_VERIFY(!m_room);
    ResetRoomSession();
    FillLaunchState();
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    OpenRoom();
    // This login is refused, so the error window comes up where the room did before.
    QTRY_VERIFY_WITH_TIMEOUT(ErrorFrm && ErrorFrm->isVisible(), 15000);
    QCOMPARE(ErrorFrm->ERRORLBL->text(), QStringLiteral("You Are Banned"));
    // The room object exists, as OpenRoom() made it, but it must never have come to the screen.
    QVERIFY(!m_room->isVisible());
}

QTEST_MAIN(tst_ModerationTwoClients)
#include "tst_moderationtwoclients.moc"
