/*
 * Runs the startup checks in order, then shows the login window and enters the event loop. A
 * refused launch ends with code 0, unusable deployment settings with code 1.
 */
#include "room/core/Constant.h"
#include "room/core/LaunchArgument.h"
#include "room/core/ParentProcess.h"
#include "room/login/LoginFrm.h"
#include "room/login/StartupGuard.h"
#include "room/window/Tchatu.h"
#include "room/window/chatview/ChatEngine.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    MaskFloatingPointExceptions();
    // The room client runs only as a child of the lobby in its own folder.
    if (!StartedByLobby())
        return 0;

    PrepareChatEngine();
    QApplication app(argc, argv);
    ConfigureRoomApplication(app);
    if (!LoadDeploymentAtStart())
        return 1;

    OpenRoomWindowOnLogin();
    LoginFrm = new TLoginFrm(ProcessCommandLine(QCoreApplication::arguments()));
    if (!LoginFrm->LaunchAccepted()) {
        // The event loop never starts on this path, so the window is deleted directly.
        delete LoginFrm;
        return 0;
    }
    LoginFrm->show();
    return app.exec();
}
