// The Room Manager opened from the room window: created when missing,
// painted in the room's colours, its page buttons disabled where the own
// rights lack, and shown. Its pages take the session's administration lines
// themselves (the accounts page adds a row per "GAUList") and send through
// the room window's line sink.
#include "room/window/Tchatu.h"

#include "room/admin/AdminForm.h"
#include "room/window/RoomLineSink.h"
#include "room/window/theme/RoomColors.h"

void Tchatu::ShowRoomManager()
{
    if (!AdminForm)
        AdminForm = new TAdminForm(TAdminLinks{&Session(), &RoomWindowLineSink()});
    TAdminForm *manager = AdminForm;
    manager->PaintRoomColours(TRoomColors::FromSession());
    // It never enables a button here; the own rights' changes do.
    manager->ApplyPageRights(TAdminForm::TRightsRule::DisableOnly);
    const bool wasVisible = manager->isVisible();
    manager->show();
    if (wasVisible)
        manager->raise();
    manager->activateWindow();
}
