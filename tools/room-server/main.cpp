// room-server: the stand-in room server with its demo room, for trying the
// programs on one machine.
//   room-server [--port N] [--deployment FILE] [--smileys S1|S2|S3|Disable]
// Listens on 127.0.0.1 (TCP and UDP on the same port, 9330 by default) and
// reads the codec settings from FILE (default: deployment.ini beside it).
#include "RoomServer.h"
#include "SmileyCommands.h"

#include "room/identity/IdentitySettings.h"
#include "shared/DeploymentSettings.h"
#include "shared/ExeFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in room server with a demo room"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (TCP and UDP)"),
                                        QStringLiteral("N"), QStringLiteral("9330"));
    const QCommandLineOption deploymentOption(QStringLiteral("deployment"), QStringLiteral("deployment.ini"),
                                              QStringLiteral("FILE"),
                                              GetExeFolder() + QStringLiteral("deployment.ini"));
    const QCommandLineOption smileysOption(QStringLiteral("smileys"), QStringLiteral("The demo room's smiley set"),
                                           QStringLiteral("S1|S2|S3|Disable"), QStringLiteral("S1"));
    parser.addOption(portOption);
    parser.addOption(smileysOption);
    parser.addOption(deploymentOption);
    parser.process(app);

    DeploymentSettings settings;
    const QString problem = ReadDeploymentSettings(parser.value(deploymentOption), settings);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "room-server: %s\n", qPrintable(problem));
        return 1;
    }
    SetDeployment(settings);
    const QString identityProblem = CheckIdentitySettings();
    if (!identityProblem.isEmpty()) {
        std::fprintf(stderr, "room-server: %s\n", qPrintable(identityProblem));
        return 1;
    }
    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    TRoomServer server;
    const QString smileys = parser.value(smileysOption);
    if (!IsSmileySetWord(smileys)) {
        std::fprintf(stderr, "room-server: --smileys takes S1, S2, S3 or Disable\n");
        return 1;
    }
    server.Room().Settings[0] = smileys;
    // Registered names' pictures come from the web panel (the demo command
    // serves the program's pictures there).
    server.Room().PictureRoot = settings.PanelRootUrl;
    if (!ok || port > 65535 || !server.Listen(quint16(port))) {
        std::fprintf(stderr, "room-server: cannot listen on 127.0.0.1:%s: %s\n",
                     qPrintable(parser.value(portOption)), qPrintable(server.ErrorText()));
        return 1;
    }
    std::printf("room-server: demo room on 127.0.0.1:%u\n", unsigned(server.Port()));
    std::fflush(stdout);
    return app.exec();
}
