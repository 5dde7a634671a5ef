// The room window over the session against the stand-in's demo room, with
// real sockets: a guest login ends with the room window shown in the room's
// style; a lost connection shows the reconnect bar; refusals and the gate
// reach the error window.
#include "RoomServer.h"

#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/session/RoomSession.h"
#include "room/window/Tchatu.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/privates/TPrivateWindows.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaProBar.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUuid>

class tst_RoomConnection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void guestEntersRoom();
    void lostConnectionShowsReconnectBar();
    void refusalShowsFatalError();
    void gateShowsWaitingError();

private:
    std::unique_ptr<TRoomServer> m_server;
    QPointer<Tchatu> m_room;
};

void tst_RoomConnection::initTestCase()
{
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_RoomConnection::init()
{
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>();
    QVERIFY(m_server->Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

void tst_RoomConnection::cleanup()
{
    delete m_room;
    m_server.reset();
    ResetRoomSession();
}

void tst_RoomConnection::guestEntersRoom()
{
    m_room = new Tchatu();
    QVERIFY(!m_room->isVisible());
    // The whole login sequence runs; the window shows once the list is in.
    QTRY_VERIFY(m_room->isVisible());
    QCOMPARE(Constant::TcpConnected, quint8(1));
    QCOMPARE(Constant::MyClassName, QStringLiteral("Guest"));
    QCOMPARE(m_room->Frame().lgnlbl->text(), QStringLiteral("Demo Room"));
    QVERIFY(!m_room->Frame().reconbar->isVisible());
    QVERIFY(m_room->Session().KeepAlive()->isActive());
    // The server counts the guest as present (joined).
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Tester")) &&
                m_server->FindByName(QStringLiteral("Tester"))->Joined);
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Tester"))->UdpLoggedIn);
}

void tst_RoomConnection::lostConnectionShowsReconnectBar()
{
    m_room = new Tchatu();
    QTRY_VERIFY(m_room->isVisible());
    // Two private chats open.
    m_room->OpenPrivateWindow(QStringLiteral("Sami"), QStringLiteral("12"), QStringLiteral("1001"), false, false,
                              QString());
    m_room->OpenPrivateWindow(QStringLiteral("Hala"), QStringLiteral("5"), QStringLiteral("1002"), false, true,
                              QString());
    QCOMPARE(m_room->Frame().ChatTabs->count(), 3);
    QCOMPARE(m_room->Frame().ChatTabs->currentIndex(), 2);
    QCOMPARE(Constant::PrivateWindows->Count(), 2);
    m_server.reset(); // the server goes away
    QTRY_VERIFY(m_room->Frame().reconbar->isVisible());
    // Private tabs closed, the room tab selected.
    QCOMPARE(m_room->Frame().ChatTabs->count(), 1);
    QCOMPARE(m_room->Frame().ChatTabs->currentIndex(), 0);
    QCOMPARE(Constant::PrivateWindows->Count(), 0);
    QCOMPARE(Constant::PrivateTabActive, 0);
    QVERIFY(!m_room->Frame().MainPrivateContain->isVisible());
    QCOMPARE(Constant::TcpConnected, quint8(0));
    QCOMPARE(m_room->connbartmr()->interval(), 80);
    QVERIFY(m_room->connbartmr()->isActive());
    QCOMPARE(m_room->Session().tmrReconnect()->interval(), 35000);
    QVERIFY(m_room->Session().tmrReconnect()->isActive());
    const int position = m_room->Frame().reconbar->value();
    m_room->connbartmrTimer();
    QCOMPARE(m_room->Frame().reconbar->value(), (position + 1) % m_room->Frame().reconbar->maximum());
    // The tick tries again; the server is back, and the room fills anew.
    m_server = std::make_unique<TRoomServer>();
    QVERIFY(m_server->Listen(quint16(Constant::ServerPort)));
    m_room->tmrReconnectTimer();
    QCOMPARE(m_room->Frame().lblReconn->text(), QStringLiteral("Reconnect.."));
    QTRY_COMPARE(Constant::TcpConnected, quint8(1));
    QTRY_VERIFY(!m_room->Frame().reconbar->isVisible());
    QVERIFY(!m_room->connbartmr()->isActive());
    QVERIFY(m_room->Frame().lblReconn->text().isEmpty());
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Tester")) &&
                m_server->FindByName(QStringLiteral("Tester"))->Joined);
}

void tst_RoomConnection::refusalShowsFatalError()
{
    // A guest name that is registered in the room: "REGF", fatal.
    Constant::MyName = QStringLiteral("Nour");
    m_room = new Tchatu();
    QTRY_VERIFY(ErrorFrm && ErrorFrm->isVisible());
    QCOMPARE(ErrorFrm->ERRORLBL->text(), QStringLiteral("This Name is Registered"));
    QCOMPARE(ErrorFrm->lblerrormsg->text(), QStringLiteral("This username is Registered  !"));
    QVERIFY(ErrorFrm->CanCloseAppL);
    QVERIFY(!m_room->isVisible());
    // The server closes after its answer: reconnecting stays armed.
    QTRY_VERIFY(m_room->Session().tmrReconnect()->isActive());
    // A final one stops it.
    m_room->ProcessServerLine(QStringLiteral("GaBanned|"));
    QCOMPARE(Constant::StopReconnect, quint8(1));
    m_room->tmrReconnectTimer();
    QVERIFY(!m_room->Session().tmrReconnect()->isActive());
}

void tst_RoomConnection::gateShowsWaitingError()
{
    m_room = new Tchatu();
    QTRY_VERIFY(m_room->isVisible());
    m_room->ProcessServerLine(QStringLiteral("GateReq|"));
    QVERIFY(ErrorFrm && ErrorFrm->isVisible());
    QCOMPARE(ErrorFrm->ERRORLBL->text(), QStringLiteral("You are on The Gate"));
    QVERIFY(!ErrorFrm->CanCloseAppL);
    QVERIFY(m_room->Session().KeepAlive()->isActive());
}

QTEST_MAIN(tst_RoomConnection)
#include "tst_roomconnection.moc"
