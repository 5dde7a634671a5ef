#include "room/Constant.h"
#include "room/LaunchArgument.h"
#include "room/LoginFrm.h"
#include "room/ParentProcess.h"
#include "room/StartupGuard.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    MaskFloatingPointExceptions();
    // The room client runs only as a child of the lobby in its own folder.
    if (!StartedByLobby())
        return 0;

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (!LoadDeploymentAtStart())
        return 1;

    LoginFrm = new TLoginFrm(ProcessCommandLine(QCoreApplication::arguments()));
    if (!LoginFrm->LaunchAccepted()) {
        delete LoginFrm;
        return 0;
    }
    LoginFrm->show();
    return app.exec();
}
