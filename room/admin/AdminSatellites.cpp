#include "room/admin/AdminSatellites.h"

#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/loghistory/Loghistoryfrm.h"
#include "room/session/RoomSession.h"

bool AdminPageOpen(SessionSatellite satellite)
{
    switch (satellite) {
    case SessionSatellite::AccountsPage: return !userEditorFrm.isNull();
    case SessionSatellite::LogHistoryPage: return !Loghistoryfrm.isNull();
    // The filter and reports pages are not built yet.
    case SessionSatellite::FilterPage:
    case SessionSatellite::ReportsPage:
    case SessionSatellite::CallWindow: return false;
    }
    return false;
}
