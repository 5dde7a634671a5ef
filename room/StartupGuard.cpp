/*
 * Start-up helpers for the room program: one clears floating-point traps under glibc, one compares
 * the parent process's path with the lobby executable, and one loads the deployment settings. In
 * builds that have those settings, LoadDeploymentAtStart must succeed before
 * Constant::PanelRootUrl and PanelUserAgent are read, since it fills both.
 */
#include "room/StartupGuard.h"

#include "room/Constant.h"
#include "room/IdentitySettings.h"
#include "room/ParentProcess.h"
#include "shared/ExeFolder.h"

#if __has_include("shared/DeploymentSettings.h")
#include "shared/DeploymentSettings.h"
#define VARNESK_HAVE_DEPLOYMENT 1
#endif

#include <QMessageBox>

#include <cfenv>

void MaskFloatingPointExceptions()
{
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
#endif
}

bool IsExpectedLobbyPath(const QString &parentPath, const QString &exeFolder)
{
    // Folder and name are joined with nothing between them, so one of the two must bring the
    // separator.
    return !parentPath.isEmpty() && parentPath == exeFolder + Constant::LobbyExeName;
}

bool StartedByLobby() { return IsExpectedLobbyPath(GetParentProcessPath(), GetExeFolder()); }

bool LoadDeploymentAtStart()
{
#ifdef VARNESK_HAVE_DEPLOYMENT
    QString error = LoadDeploymentSettings();
    // Codec words and registry names that do not open are found only now.
    if (error.isEmpty())
        error = CheckIdentitySettings();
    if (!error.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Varnesk"), error);
        return false;
    }
    Constant::PanelRootUrl = Deployment().PanelRootUrl;
    Constant::PanelUserAgent = Deployment().PanelUserAgent;
#endif
    return true;
}
