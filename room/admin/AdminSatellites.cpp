#include "room/admin/AdminSatellites.h"

#include "room/admin/accounts/UserEditorFrm.h"
#include "room/session/RoomSession.h"

bool AdminPageOpen(SessionSatellite satellite)
{
    switch (satellite) {
    case SessionSatellite::AccountsPage: return !userEditorFrm.isNull();
    // The log history, filter and reports pages are not built yet.
    case SessionSatellite::LogHistoryPage:
    case SessionSatellite::FilterPage:
    case SessionSatellite::ReportsPage:
    case SessionSatellite::CallWindow: return false;
    }
    return false;
}
