// A second room client for the camera tests, in a process of its own (the
// session state is one per process): it enters the stand-in's room as a
// guest and watches cameras. On stdout, one line each:
//   "in"                      the room window is shown
//   "camera <id> <YES|NO>"    a user's camera state changed in the users list
//   "status <text>"           the viewer's status text changed
//   "playing <w>x<h>"         the viewer shows the stream
// On stdin: "view <id>" picks View Cam on that user; "close" closes the
// viewer; "shot <file>" saves the viewer window; "quit".
//   camera_peer <server port> <name> <camera server>
#include "room/camera/window/PlayerScreen.h"
#include "room/camera/window/TshowcamFrm.h"
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMap>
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
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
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
    Constant::CameraServer = args[3];
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());

    QPointer<Tchatu> room = new Tchatu();
    chatu = room.data(); // as the login window sets it
    bool in = false;
    QString status;
    bool playing = false;
    QMap<QString, QString> cameras;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!room)
            return app.quit();
        if (!in && room->isVisible()) {
            in = true;
            Say(QStringLiteral("in"));
        }
        room->Users().Model().ForEachUser([&](const TUSERDATACLASS &user) {
            if (cameras.value(user.Fuserid) != user.FCamstatus) {
                cameras[user.Fuserid] = user.FCamstatus;
                Say(QStringLiteral("camera %1 %2").arg(user.Fuserid, user.FCamstatus));
            }
        });
        TshowcamFrm *viewer = showcamFrm.data();
        if (!viewer) {
            playing = false;
            status.clear();
            return;
        }
        if (viewer->RequestPanel->text() != status) {
            status = viewer->RequestPanel->text();
            Say(QStringLiteral("status ") + status);
        }
        const bool shows = !viewer->RequestPanel->isVisible() && viewer->PanelVideo->FramesShown() > 0;
        if (shows && !playing) {
            const QSize size = viewer->PanelVideo->Picture().size();
            Say(QStringLiteral("playing %1x%2").arg(size.width()).arg(size.height()));
        }
        playing = shows;
    });
    poll.start();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            return app.quit();
        pending.append(buffer, int(n));
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString command = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (command.startsWith(u"view ") && room) {
                room->Users().SetFocusedUser(room->FindUserNode(command.mid(5)));
                room->Menus().Item(QStringLiteral("ViewCam1"))->trigger();
            } else if (command == u"close" && showcamFrm) {
                showcamFrm->CloseBtn->click();
            } else if (command.startsWith(u"shot ") && showcamFrm) {
                showcamFrm->grab().save(command.mid(5));
                Say(QStringLiteral("shot"));
            } else if (command == u"quit") {
                app.quit();
            }
        }
    });
    const int code = app.exec();
    delete showcamFrm.data();
    delete room;
    return code;
}
