#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The one command-line argument the lobby passes to the room client: Base64
// of the UTF-8 text of twelve fields, each followed by "~".
struct TRoomLaunchInfo {
    QString Account;
    QString RoomName;
    QString ChatServer;
    QString ChatPort;
    QString AudioServer;
    QString AudioPort;
    QString CamServer;
    QString CamFps;
    QString CamQuality;
    QString LoginIcons;
    QString RoomImageUrl;
    QString Details;
};

// The launch argument left when the program's folder, every double quote and
// the program's own name are removed from the command line (letter case
// ignored) and the rest is trimmed.
QString CleanCommandLine(const QString &commandLine, const QString &exeFolder, const QString &exeName);

// The command line as one text: the arguments after the program path.
QString ProcessCommandLine(const QStringList &arguments);

// The fields of a launch argument; nothing when it is empty, does not decode
// to a text holding "~", or has fewer than twelve fields.
std::optional<TRoomLaunchInfo> ParseLaunchArgument(const QString &argument);

// The argument for the given fields (the lobby's side).
QString BuildLaunchArgument(const TRoomLaunchInfo &info);

// Keeps the fields in the session state (ports as integers, UDP host = room
// server host).
void StoreLaunchInfo(const TRoomLaunchInfo &info);

// "Error " + LF + CR + "Please Use A Valid Room URL", whatever the language.
QString LaunchErrorText();
