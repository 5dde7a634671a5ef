/*
 * Holds the checks and settings main applies before a window opens: where the process was started
 * from, whether the deployment settings are usable, and when the application may quit.
 */
#include "room/login/StartupGuard.h"

#include "room/core/Constant.h"
#include "room/core/ParentProcess.h"
#include "room/identity/IdentitySettings.h"
#include "room/login/LoginLog.h"
#include "shared/DeploymentSettings.h"
#include "shared/ExeFolder.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cfenv>

void MaskFloatingPointExceptions()
{
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
#endif
}

// No separator is added between folder and name, so the arguments must bring it. An empty parent
// path is refused.
bool IsExpectedLobbyPath(const QString &parentPath, const QString &exeFolder)
{
    return !parentPath.isEmpty() && parentPath == exeFolder + Constant::LobbyExeName;
}

bool StartedByLobby() { return IsExpectedLobbyPath(GetParentProcessPath(), GetExeFolder()); }

// Needs the QApplication to exist, since a failure opens a message box.
bool LoadDeploymentAtStart()
{
    QString error = LoadDeploymentSettings();
    // Codec words and registry names that do not open are found only now.
    if (error.isEmpty())
        error = CheckIdentitySettings();
    if (!error.isEmpty()) {
        qCCritical(lcLogin) << "deployment settings:" << error;
        QMessageBox::critical(nullptr, QStringLiteral("Varnesk"), error);
        return false;
    }
    // Copied only after both checks pass, so a failure leaves these values unchanged.
    Constant::PanelRootUrl = Deployment().PanelRootUrl;
    Constant::PanelUserAgent = Deployment().PanelUserAgent;
    return true;
}

void ConfigureRoomApplication(QGuiApplication &app) { app.setQuitOnLastWindowClosed(false); }
