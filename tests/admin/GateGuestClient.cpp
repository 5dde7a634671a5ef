// A guest's room client of its own (one process, one session state) for the
// gate test: it logs in as a guest, says what it sees, and ends.
//   gate_guest_client --port N --user NAME
// Output lines: "WAITING <error window title>" while held at the gate, then
// "SHOWN" (let in) or "REJECTED <title>" (refused); "FAILED <what>" and exit
// code 1 when nothing comes. A guest let in stays 1.5 s in the room.
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/alerts/ErrorFrm.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QLabel>
#include <QUuid>

#include <cstdio>
#include <functional>

namespace {

void Say(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

bool WaitFor(const std::function<bool()> &condition, int ms = 30000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QString ErrorTitle() { return ErrorFrm && ErrorFrm->isVisible() ? ErrorFrm->ERRORLBL->text() : QString(); }

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    for (const char *option : {"port", "user"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(option), QString(), QStringLiteral("value")));
    parser.process(app);

    DeploymentSettings settings;
    if (!ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty()) {
        Say(QStringLiteral("FAILED deployment"));
        return 1;
    }
    SetDeployment(settings);
    ResetRoomSession();
    FillLaunchState();
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = parser.value(QStringLiteral("port")).toInt();
    Constant::UdpPort = Constant::ServerPort;
    Constant::LoginType = QStringLiteral("Gue");
    Constant::MyName = parser.value(QStringLiteral("user"));
    Constant::MyIcon = QStringLiteral("7");
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());

    chatu = new Tchatu();
    QPointer<Tchatu> room = chatu;
    if (!WaitFor([&] { return !ErrorTitle().isEmpty(); })) {
        Say(QStringLiteral("FAILED gate"));
        return 1;
    }
    Say(QStringLiteral("WAITING ") + ErrorTitle());
    const QString waiting = ErrorTitle();
    if (!WaitFor([&] { return (room && room->isVisible()) || (!ErrorTitle().isEmpty() && ErrorTitle() != waiting); })) {
        Say(QStringLiteral("FAILED answer"));
        return 1;
    }
    if (room && room->isVisible()) {
        Say(QStringLiteral("SHOWN"));
        // A while in the room (its join reaches the server) before leaving.
        WaitFor([] { return false; }, 1500);
    } else
        Say(QStringLiteral("REJECTED ") + ErrorTitle());
    delete room.data();
    return 0;
}
