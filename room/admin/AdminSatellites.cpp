#include "room/admin/AdminSatellites.h"

#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/filterreports/AdmReportFrm.h"
#include "room/admin/filterreports/Filterfrm.h"
#include "room/admin/loghistory/Loghistoryfrm.h"
#include "room/session/RoomSession.h"

bool AdminPageOpen(SessionSatellite satellite)
{
    switch (satellite) {
    case SessionSatellite::AccountsPage: return !userEditorFrm.isNull();
    case SessionSatellite::LogHistoryPage: return !Loghistoryfrm.isNull();
    case SessionSatellite::FilterPage: return !filterfrm.isNull();
    case SessionSatellite::ReportsPage: return !admReportFrm.isNull();
    case SessionSatellite::CallWindow: return false;
    }
    return false;
}
