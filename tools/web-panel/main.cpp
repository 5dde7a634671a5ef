// The web panel stand-in: HTTP on 127.0.0.1 from fixture folders.
//   web-panel [--port N] [--root DIR]...
// Port 0 (the default) takes a free port. The first line on standard output
// is "listening on 127.0.0.1:PORT"; then one "request METHOD PATH STATUS"
// line per request.
#include "PanelServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Web panel stand-in"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: a free one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("A fixture folder (repeatable)."),
                                        QStringLiteral("dir"));
    parser.addOption(portOption);
    parser.addOption(rootOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "web-panel: bad port\n");
        return 2;
    }
    PanelServer server(parser.values(rootOption));
    if (!server.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "web-panel: cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", server.port());
    std::fflush(stdout);
    return app.exec();
}
