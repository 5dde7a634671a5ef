// A second room client for the call tests, in a process of its own (the
// session state is one per process). It enters the stand-in's room as a
// guest and answers the first call that comes in. On stdout, one line each:
//   "in"                           the room window is shown
//   "ringing <text>"               the call dialog shows; it is answered
//   "connected <rec> <ply> <uply>" the call runs, capture on, at these rates
//   "ended <rec> <ply> <uply>"     the call ended, capture off
// On stdin: "close" presses the call dialog's Close.
//   call_peer <server port> <name>
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/calls/AnswerCall.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/voice/Voice.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>
#include <QUuid>

#include <cstdio>
#include <unistd.h>

namespace {

void Say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

QString Rates(const TVoice &voice)
{
    const TVoiceStatus &s = voice.Status();
    return QStringLiteral("%1 %2 %3").arg(s.recRate.load()).arg(s.plyRate.load()).arg(s.uplyRate.load());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    DeploymentSettings settings;
    if (!ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty())
        return 3;
    SetDeployment(settings);
    ResetRoomSession();
    FillLaunchState();
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = args[1].toUShort();
    Constant::UdpPort = Constant::ServerPort;
    Constant::MyName = args[2];
    Constant::InPrivateCall = QStringLiteral("NO");
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());

    QPointer<Tchatu> room = new Tchatu();
    enum class Step { Entering, Waiting, Answered, Connected, Ended } step = Step::Entering;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!room)
            return app.quit();
        const bool inCall = Constant::InPrivateCall == u"YES";
        switch (step) {
        case Step::Entering:
            if (room->isVisible()) {
                step = Step::Waiting;
                Say(QStringLiteral("in"));
            }
            break;
        case Step::Waiting:
            if (answercallFrm && answercallFrm->isVisible()) {
                step = Step::Answered;
                Say(QStringLiteral("ringing") + answercallFrm->lblMsg->text());
                answercallFrm->answerBtn->click();
            }
            break;
        case Step::Answered:
            if (inCall && room->RecRunning() && room->Voice().Status().recRate == 8000
                && room->Voice().Status().plyRate == 8000 && room->Voice().Status().uplyRate == 8000) {
                step = Step::Connected;
                Say(QStringLiteral("connected ") + Rates(room->Voice()));
            }
            break;
        case Step::Connected:
            if (!inCall && !answercallFrm && !room->RecRunning()) {
                step = Step::Ended;
                // The players' rates settle on the voice thread.
                QTimer::singleShot(300, room, [&] { Say(QStringLiteral("ended ") + Rates(room->Voice())); });
            }
            break;
        case Step::Ended: break;
        }
    });
    poll.start();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64] = {};
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (n <= 0)
            return app.quit();
        if (QByteArray(buffer, int(n)).startsWith("close") && answercallFrm)
            answercallFrm->CloseBtn->click();
    });
    const int code = app.exec();
    delete room;
    return code;
}
