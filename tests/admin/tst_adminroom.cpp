// Two staff clients in the stand-in's room on a private X server: this
// process is one room client (B, with its accounts page open), another
// process is the other (A). A applies a new design: both windows take the
// title and colours from the server's "UpdDesign". A adds an account: B's
// open accounts page is rebuilt from the server. The new account then logs
// in with its password as typed.
#include "RoomServer.h"

#include "room/admin/AdminForm.h"
#include "room/admin/accounts/AccountsModel.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QUuid>

namespace {

QStringList Names()
{
    QStringList names;
    if (userEditorFrm)
        for (int row = 0; row < userEditorFrm->Accounts().Count(); ++row)
            names.append(userEditorFrm->Accounts().Row(row)->Fusername);
    return names;
}

} // namespace

class tst_AdminRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void twoStaffClients();

private:
    // Runs the other client and waits until it ends; its output lines.
    QStringList RunClient(const QStringList &arguments);
    std::unique_ptr<TRoomServer> m_server;
    QPointer<Tchatu> m_room;
};

void tst_AdminRoom::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_AdminRoom::cleanup()
{
    delete m_room.data();
    m_server.reset();
    ResetRoomSession();
}

QStringList tst_AdminRoom::RunClient(const QStringList &arguments)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(ADMIN_ROOM_CLIENT),
                 QStringList{QStringLiteral("--port"), QString::number(m_server->Port())} + arguments);
    // The server runs in this thread: wait while the event loop turns.
    if (!QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 60000))
        client.kill();
    client.waitForFinished(5000);
    const QStringList lines = QString::fromUtf8(client.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (client.exitCode() != 0 || client.exitStatus() != QProcess::NormalExit)
        qWarning() << "room client" << arguments.value(1) << "said" << lines;
    return lines;
}

void tst_AdminRoom::twoStaffClients()
{
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>();
    QVERIFY(m_server->Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::LoginType = QStringLiteral("Mem");
    Constant::MyName = QStringLiteral("Rami");
    Constant::MemberPassword = QStringLiteral("manager1");
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());

    // B: this process, a ChatManager with its accounts page open.
    m_room = chatu = new Tchatu();
    QTRY_VERIFY_WITH_TIMEOUT(m_room && m_room->isVisible(), 15000);
    QCOMPARE(Constant::MyClassName, QStringLiteral("ChatManager"));
    m_room->ShowRoomManager();
    QVERIFY(AdminForm->AccountsBtn->isEnabled());
    AdminForm->AccountsBtn->click();
    const int accounts = int(m_server->Room().Members.size());
    QTRY_COMPARE(Names().size(), accounts);
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Rami")) && m_server->FindByName(QStringLiteral("Rami"))->Joined);

    // A: the Owner, in a process of its own, changes the design and adds
    // an account whose password has a blank and a "!" inside.
    const QStringList said = RunClient({QStringLiteral("--user"), QStringLiteral("Owner"), QStringLiteral("--password"),
                                        QStringLiteral("owner1"), QStringLiteral("--design"),
                                        QStringLiteral("Staff Room"), QStringLiteral("--add"), QStringLiteral("Kareem"),
                                        QStringLiteral("Zx 9-pass!")});
    QCOMPARE(said, (QStringList{"SHOWN Master", "TITLE Staff Room 112233", "ADDED", "DONE"}));

    // B took the design from the server's notice.
    QTRY_COMPARE(m_room->Frame().lgnlbl->text(), QStringLiteral("Staff Room"));
    QCOMPARE(Constant::RoomBorderColor, QStringLiteral("112233"));
    QCOMPARE(m_room->Frame().Topmenu->Colors()[0], QColor(0x11, 0x22, 0x33));
    // B's accounts page was cleared and filled again from the server.
    QTRY_COMPARE(Names().size(), accounts + 1);
    QCOMPARE(Names().last(), QStringLiteral("Kareem"));
    QCOMPARE(userEditorFrm->Accounts().Row(accounts)->Fuclass, QStringLiteral("Member"));

    // The new account logs in with its password as typed.
    QCOMPARE(RunClient({QStringLiteral("--user"), QStringLiteral("Kareem"), QStringLiteral("--password"),
                        QStringLiteral("Zx 9-pass!")}),
             (QStringList{"SHOWN Member", "DONE"}));
    // And the design holds for a later login.
    QCOMPARE(m_server->Room().Style.value(5), QStringLiteral("Staff Room"));
}

QTEST_MAIN(tst_AdminRoom)
#include "tst_adminroom.moc"
