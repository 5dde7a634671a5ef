/*
 * Starts the room program with a single launch argument and waits for it to end, so that whoever
 * started the launcher gets the room's exit code. The argument comes from the command line, or is
 * built from a filled-in demo record when there is none.
 */
#include "room/core/LaunchArgument.h"
#include "shared/ExeFolder.h"

#include <QCoreApplication>
#include <QProcess>

// Varnesk                 starts the room client for the demo room
// Varnesk <argument>      starts it with that launch argument as it is
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString argument;
    if (argc > 1) {
        argument = QCoreApplication::arguments().at(1);
    } else {
        TRoomLaunchInfo demo;
        demo.Account = QStringLiteral("demo");
        demo.RoomName = QStringLiteral("Demo Room");
        demo.ChatServer = QStringLiteral("127.0.0.1");
        demo.ChatPort = QStringLiteral("9330");
        demo.AudioServer = QStringLiteral("127.0.0.1");
        demo.AudioPort = QStringLiteral("9330");
        demo.CamServer = QStringLiteral("rtmp://127.0.0.1:1935/live/");
        demo.CamFps = QStringLiteral("12");
        demo.CamQuality = QStringLiteral("80");
        demo.LoginIcons = QStringLiteral("NEW");
        demo.RoomImageUrl = QStringLiteral("http://127.0.0.1:8780/pics/demo-room.png");
        demo.Details = QStringLiteral("A room to try the client in");
        argument = BuildLaunchArgument(demo);
    }
    QProcess room;
    room.setProcessChannelMode(QProcess::ForwardedChannels);
    room.setInputChannelMode(QProcess::ForwardedInputChannel);
    // The argument travels as one list element, so spaces in it do not split it.
    room.start(GetExeFolder() + QStringLiteral("room"), {argument});
    if (!room.waitForStarted())
        return 1;
    // -1 waits without a limit. The default would give up after 30 seconds, and the QProcess
    // destructor would then kill the running room.
    room.waitForFinished(-1);
    // After a crash exitCode() means nothing, so 1 is returned, as for a failed start.
    return room.exitStatus() == QProcess::NormalExit ? room.exitCode() : 1;
}
