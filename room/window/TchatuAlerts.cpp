// The alert window and the error window, as the room window opens them.
#include "room/window/Tchatu.h"

#include "room/login/LoginFrm.h"
#include "room/ui/AlertSound.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/alerts/WarnFrm.h"

void Tchatu::ShowWarnBox(bool aCloseApp, const QString &message, const QString &actionBy, const QString &actionType,
                         int icon)
{
    ::ShowWarnBox(aCloseApp, message, actionBy, actionType, icon);
}

void Tchatu::ShowErrorBox(const QString &title, const QString &message, bool fatal)
{
    // A fatal error leaves the error window alone on screen. The room window and the login window,
    // if there is one, are hidden and not closed, because closing the login window ends the
    // program.
    FillErrorWindow(title, message, fatal);
    if (fatal) {
        hide();
        if (LoginFrm)
            LoginFrm->hide();
    }
}

void Tchatu::PlayAlertSound(const QString &name) { ::PlayAlertSound(name); }
