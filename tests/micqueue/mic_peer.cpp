// A second room client for the microphone queue's room test, in a process
// of its own (the session state is one per process). It enters the
// stand-in's room as a guest. On stdout, one line each:
//   "in"                       the room window is shown
//   "report <capture> <rate> <played> <talker>|<timer>|<down>"
//                              capture 0/1 and its rate, voice datagrams
//                              played on the main channel, lblTalker,
//                              lblTlkTimer ("-" while hidden), micbutton down
//   "shot <file>"              the window was grabbed into the file
// On stdin, one command a line: "talk" presses Talk, "tick" runs one second
// of the other talker's countdown, "report", "shot <file>".
//   mic_peer <server port> <name>
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/frame/RoomFrame.h"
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

QString Report(Tchatu &room)
{
    const TVoiceStatus &s = room.Voice().Status();
    const TRoomFrame &frame = room.Frame();
    return QStringLiteral("report %1 %2 %3 %4|%5|%6")
        .arg(room.RecRunning() ? 1 : 0)
        .arg(s.recRate.load())
        .arg(s.datagramsPlayedMain.load())
        .arg(frame.lblTalker->text(), frame.lblTlkTimer->isHidden() ? QStringLiteral("-") : frame.lblTlkTimer->text())
        .arg(frame.micbutton->isChecked() ? 1 : 0);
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
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!room)
            return app.quit();
        if (room->isVisible()) {
            poll.stop();
            Say(QStringLiteral("in"));
        }
    });
    poll.start();

    QByteArray input;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char buffer[256] = {};
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0 || !room)
            return app.quit();
        input.append(buffer, qsizetype(n));
        qsizetype end;
        while ((end = input.indexOf('\n')) >= 0) {
            const QString command = QString::fromUtf8(input.left(end)).trimmed();
            input.remove(0, end + 1);
            if (command == u"talk")
                room->Frame().micbutton->click();
            else if (command == u"tick")
                room->tmrTalkerTimer();
            else if (command == u"report")
                Say(Report(*room));
            else if (command.startsWith(u"shot ")) {
                const QString file = command.mid(5);
                room->grab().save(file);
                Say(QStringLiteral("shot ") + file);
            }
        }
    });
    const int code = app.exec();
    delete room;
    return code;
}
