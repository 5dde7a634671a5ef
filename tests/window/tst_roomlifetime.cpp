// The room window's end is the program's end: destroying it closes the login
// window, which ends the event loop; an error window left alone at the gate
// does not end it.
#include "tests/login/LoginTestSupport.h"
#include "tests/support/RoomWindowFixture.h"

#include "room/login/StartupGuard.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"

#include <QTimer>
#include <QtTest>

namespace {

// Runs the event loop as the program does, at most for a few seconds: the
// loop's exit code, or 99 when nothing ended it.
int RunEventLoop(int limitMs = 5000)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(limitMs);
    return QCoreApplication::exec();
}

} // namespace

class tst_RoomLifetime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void closingTheRoomWindowEndsTheProgram_data();
    void closingTheRoomWindowEndsTheProgram();
    void errorWindowAloneAtTheGateKeepsTheProgram();
};

void tst_RoomLifetime::initTestCase()
{
    LoadShippedDeployment();
    ConfigureRoomApplication(*qApp);
}

void tst_RoomLifetime::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
}

void tst_RoomLifetime::closingTheRoomWindowEndsTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close picture") << "closeBtn";
    QTest::newRow("fatal error, Ok") << "errorokbtn";
    QTest::newRow("own kick alert closed") << "alert";
}

void tst_RoomLifetime::closingTheRoomWindowEndsTheProgram()
{
    QFETCH(QString, how);
    LoginFrm = NewLoginForm();
    LoginFrm->show();
    chatu = new Tchatu();
    QPointer<Tchatu> room = chatu;
    QPointer<TLoginFrm> login = LoginFrm;
    room->show();
    QTimer::singleShot(0, [room, how] {
        if (how == "closeBtn") {
            QTest::mouseClick(room->Frame().closeBtn, Qt::LeftButton);
        } else if (how == "errorokbtn") {
            room->ShowErrorBox("Incorrect Version", "Update Varnesk From The Offecial WebSite.", true);
            QTest::mouseClick(ErrorFrm->errorokbtn, Qt::LeftButton);
        } else {
            room->ShowWarnBox(true, "You have been kicked", "By : Mod", "", 4);
            WarnFrm->close();
        }
    });
    QCOMPARE(RunEventLoop(), 0);
    QVERIFY(!chatu);
    QVERIFY(!LoginFrm);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!room && !login);
    QVERIFY(!ErrorFrm && !WarnFrm);
}

void tst_RoomLifetime::errorWindowAloneAtTheGateKeepsTheProgram()
{
    LoginFrm = NewLoginForm();
    chatu = new Tchatu();
    QPointer<Tchatu> room = chatu;
    StoreRoomStyle(DemoStyleFields());
    QTimer::singleShot(0, [room] {
        // Held at the gate: login window hidden, room window not shown yet.
        LoginFrm->hide();
        room->ShowErrorBox("You are on The Gate", "Wait for the Admin Approval !", false);
        // Approved: the good login closes the only visible window.
        QTimer::singleShot(50, [room] { room->ApplyStyle(); });
        QTimer::singleShot(400, [] { QCoreApplication::exit(5); });
    });
    QCOMPARE(RunEventLoop(), 5);
    QVERIFY(room && chatu && LoginFrm);
    QVERIFY(!ErrorFrm);
    delete room.data();
    QVERIFY(!LoginFrm);
}

QTEST_MAIN(tst_RoomLifetime)
#include "tst_roomlifetime.moc"
