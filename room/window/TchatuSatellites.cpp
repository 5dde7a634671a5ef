// The windows that the room window's destruction closes, in this order; the
// login window comes last, and closing it ends the program. Each part adds
// its window's line when it is built.
#include "room/window/Tchatu.h"

#include "room/admin/AdminForm.h"
#include "room/admin/gate/GateFrm.h"
#include "room/camera/window/TcamFrm.h"
#include "room/camera/window/TshowcamFrm.h"
#include "room/login/LoginFrm.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/calls/AnswerCall.h"
#include "room/window/calls/CallForm.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/dialogs/TChangeUsrPassFrm.h"
#include "room/window/dialogs/TNotifyFrm.h"
#include "room/window/dialogs/TReportFrm.h"
#include "room/window/dialogs/TSendWarningFrm.h"
#include "room/window/dialogs/TbroadcastFrm.h"
#include "room/window/profile/CpanelFrm.h"
#include "room/window/profile/EditProfileFrm.h"
#include "room/window/profile/ProfileFrm.h"
#include "room/window/quickmsgs/TQfrm.h"
#include "room/window/smileys/SmileyPickers.h"

#include <QPointer>

namespace {

template <typename T> void CloseAndClear(QPointer<T> &window)
{
    if (T *open = window.data()) {
        window = nullptr;
        open->close();
    }
}

} // namespace

void Tchatu::CloseSatelliteWindows()
{
    CloseAndClear(S1Frm);
    CloseAndClear(S2Frm);
    CloseAndClear(S3Frm);
    CloseAndClear(Qfrm);
    CloseAndClear(CpanelFrm);
    CloseAndClear(answercallFrm);
    CloseAndClear(CallFrm);
    CloseAndClear(NotifyFrm);
    CloseAndClear(broadcastFrm);
    CloseAndClear(ReportFrm);
    CloseAndClear(ChangeUsrPassFrm);
    CloseAndClear(SendWarningFrm);
    CloseAndClear(camFrm);
    CloseAndClear(showcamFrm);
    CloseAndClear(EditProfileFrm);
    CloseAndClear(ErrorFrm);
    CloseAndClear(GateFrm);
    CloseAndClear(ProfileFrm);
    CloseAndClear(WarnFrm);
    CloseAndClear(AdminForm);
    CloseAndClear(LoginFrm);
}
