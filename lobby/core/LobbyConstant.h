#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The lobby's process-wide state (its unit "constant", not the room
// client's Constant). UI thread only: the worker threads get copies.
namespace LobbyConstant {

// The last accepted answers and the lobby's files, as lines.
inline QStringList CategoryLines;
inline QStringList RoomLines;
inline QStringList MessageLines;
inline QStringList FavouriteAccounts;
inline QStringList SettingsLines;

// Time of the last accepted guarded click, in milliseconds of LobbyClockMs().
inline qint64 LastClickTime = 0;

// st.dat lines 0 to 2: "0" English, "1" Arabic; colour and size are only
// kept for the room client.
inline QString UiLanguage;
inline QString FontColor;
inline QString FontSize;

// Web panel addresses; every one on the panel root's host.
inline QString PanelRootUrl; // ends with "/"
inline QString CategoriesUrl;
inline QString RoomsUrl; // a category name is appended
inline QString MessagesUrl;
inline QString TotalsUrl;
inline QString FavouriteRoomUrl; // a room account is appended
inline QString PanelUserAgent;

// What the category and room loaders send for their picture requests.
inline const QString PictureUserAgent =
    QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");

// The room client's program name, started from the lobby's folder.
#ifdef Q_OS_WIN
inline const QString RoomProgramName = QStringLiteral("room.exe");
#else
inline const QString RoomProgramName = QStringLiteral("room");
#endif

// Sets every address from the panel root (with or without its final "/").
void SetPanelAddresses(const QString &root, const QString &userAgent);

// The same from the loaded deployment settings.
void SetPanelAddressesFromDeployment();

// Files of the per-user data folder.
QString CacheFolder();    // "cacheF/", with a trailing separator
QString FavouritesPath(); // "fav.dat"
QString SettingsPath();   // "st.dat"

} // namespace LobbyConstant
