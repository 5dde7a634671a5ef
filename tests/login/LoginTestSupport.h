/*
 * Gives the login tests a twelve-field launch argument, the deployment settings from the source
 * folder, and a form built through the same command line step for each test.
 */
#pragma once
// Shared set-up of the login window tests: a valid launch argument, the
// shipped deployment settings, and a form made as the program makes it.
#include "room/core/Constant.h"
#include "room/core/LaunchArgument.h"
#include "room/login/LoginFrm.h"
#include "room/window/Tchatu.h"
#include "shared/Base64.h"
#include "shared/DeploymentSettings.h"

#include <QtTest>

inline QString ValidLaunchArgument(const QString &iconSet = QStringLiteral("NEW"))
{
    return BuildLaunchArgument({"acc1", "Test Room", "127.0.0.1", "9330", "127.0.0.1", "9331",
                                "rtmp://127.0.0.1/live/", "12", "80", iconSet, "http://127.0.0.1/r.png", "d"});
}

inline void LoadShippedDeployment()
{
    DeploymentSettings settings;
    const QString error = ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings);
    // On failure this leaves the helper before any setting is installed.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    SetDeployment(settings);
    Constant::PanelRootUrl = settings.PanelRootUrl;
}

inline TLoginFrm *NewLoginForm(const QString &argument = ValidLaunchArgument())
{
    // Comes before the form, so that an accepted login opens the room window. The caller owns the
    // returned form.
    OpenRoomWindowOnLogin();
    return new TLoginFrm(ProcessCommandLine({QStringLiteral("room"), argument}));
}

template <typename T> T *Child(QWidget *form, const char *name)
{
    // A component of another type than T counts as missing too; callers can use the result without
    // a null check.
    T *child = form->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no component %s", name);
    return child;
}
