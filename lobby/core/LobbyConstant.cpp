/*
 * Derives the lobby's panel addresses and file paths. The addresses are computed once, when the
 * root is set, so assigning PanelRootUrl directly would leave the others on the old root; the
 * paths are built anew on each call.
 */
#include "lobby/core/LobbyConstant.h"

#include "shared/DeploymentSettings.h"
#include "shared/ExeFolder.h"

namespace LobbyConstant {

void SetPanelAddresses(const QString &root, const QString &userAgent)
{
    // "a/b" becomes "a/b/" and "a/b/" stays as it is, so the relative paths below can simply be
    // appended.
    PanelRootUrl = root.endsWith(u'/') ? root : root + u'/';
    CategoriesUrl = PanelRootUrl + QStringLiteral("pnl/chatcat.php");
    RoomsUrl = PanelRootUrl + QStringLiteral("pnl/groomcat.php?ca=");
    MessagesUrl = PanelRootUrl + QStringLiteral("pnl/msg.php");
    TotalsUrl = PanelRootUrl + QStringLiteral("pnl/gbur.php");
    FavouriteRoomUrl = PanelRootUrl + QStringLiteral("pnl/groomfav.php?ca=");
    PanelUserAgent = userAgent;
}

void SetPanelAddressesFromDeployment()
{
    SetPanelAddresses(Deployment().LobbyPanelRootUrl, Deployment().PanelUserAgent);
}

QString CacheFolder() { return GetDataFolder() + QStringLiteral("cacheF/"); }

QString FavouritesPath() { return GetDataFolder() + QStringLiteral("fav.dat"); }

QString SettingsPath() { return GetDataFolder() + QStringLiteral("st.dat"); }

} // namespace LobbyConstant
