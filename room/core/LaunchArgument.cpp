#include "room/core/LaunchArgument.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "shared/Base64.h"

QString CleanCommandLine(const QString &commandLine, const QString &exeFolder, const QString &exeName)
{
    QString rest = ReplaceAllText(commandLine, exeFolder, QString());
    rest.remove(QLatin1Char('"'));
    rest = ReplaceAllText(rest, exeName, QString());
    return TrimBlanks(rest);
}

QString ProcessCommandLine(const QStringList &arguments)
{
    // The program path is left out: on this platform the program's name has
    // no extension, and removing it from the text could cut into the Base64.
    return arguments.mid(1).join(QLatin1Char(' '));
}

std::optional<TRoomLaunchInfo> ParseLaunchArgument(const QString &argument)
{
    if (argument.isEmpty())
        return std::nullopt;
    const QString decoded = DecodeBase64(argument);
    if (!decoded.contains(QLatin1Char('~')))
        return std::nullopt;
    const QStringList f = decoded.split(QLatin1Char('~'));
    if (f.size() < 12)
        return std::nullopt;
    return TRoomLaunchInfo{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11]};
}

QString BuildLaunchArgument(const TRoomLaunchInfo &i)
{
    const QStringList fields = {i.Account,   i.RoomName, i.ChatServer, i.ChatPort,   i.AudioServer,  i.AudioPort,
                                i.CamServer, i.CamFps,   i.CamQuality, i.LoginIcons, i.RoomImageUrl, i.Details};
    QString text;
    for (const QString &field : fields)
        text += field + QLatin1Char('~');
    return EncodeBase64(text);
}

void StoreLaunchInfo(const TRoomLaunchInfo &info)
{
    using namespace Constant;
    AccountId = info.Account;
    RoomName = info.RoomName;
    ServerHost = info.ChatServer;
    // A port that is not a decimal number gives 0, which no connect accepts.
    ServerPort = info.ChatPort.trimmed().toInt();
    UdpHost = ServerHost;
    UdpPort = info.AudioPort.trimmed().toInt();
    CameraServer = info.CamServer;
    IconStyle = info.LoginIcons;
    RoomImageUrl = info.RoomImageUrl;
    RoomDetails = info.Details;
}

QString LaunchErrorText() { return QStringLiteral("Error \n\rPlease Use A Valid Room URL"); }
