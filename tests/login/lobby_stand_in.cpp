// Stands in for the lobby in the launch guard's tests: copied beside a room
// client, under the lobby's name or another, it starts the room client of
// its own folder as its direct child for a demo room, and waits for it.
#include "room/core/LaunchArgument.h"
#include "shared/ExeFolder.h"

#include <QCoreApplication>
#include <QProcess>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TRoomLaunchInfo demo;
    demo.Account = QStringLiteral("demo");
    demo.RoomName = QStringLiteral("Demo Room");
    demo.ChatServer = QStringLiteral("127.0.0.1");
    demo.ChatPort = QStringLiteral("9");
    demo.AudioServer = QStringLiteral("127.0.0.1");
    demo.AudioPort = QStringLiteral("9");
    demo.CamServer = QStringLiteral("rtmp://127.0.0.1:1935/live/");
    demo.CamFps = QStringLiteral("12");
    demo.CamQuality = QStringLiteral("80");
    demo.LoginIcons = QStringLiteral("NEW");
    demo.RoomImageUrl = QStringLiteral("http://127.0.0.1:9/demo-room.png");
    demo.Details = QStringLiteral("none");
    QProcess room;
    room.setProcessChannelMode(QProcess::ForwardedChannels);
    room.setInputChannelMode(QProcess::ForwardedInputChannel);
    room.start(GetExeFolder() + QStringLiteral("room"), {BuildLaunchArgument(demo)});
    if (!room.waitForStarted())
        return 1;
    room.waitForFinished(-1);
    return room.exitStatus() == QProcess::NormalExit ? room.exitCode() : 1;
}
