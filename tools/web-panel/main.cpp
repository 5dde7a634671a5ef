// The web panel stand-in: HTTP on 127.0.0.1 from fixture folders.
//   web-panel [--port N] [--root DIR]... [--camserver rtmp://HOST:PORT/APP/]
// Port 0 (the default) takes a free port. The camera server is the one the
// demo room gives its clients. The first line on standard output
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
    const QCommandLineOption camOption(QStringLiteral("camserver"),
                                       QStringLiteral("The demo room's camera server (rtmp://HOST:PORT/APP/)."),
                                       QStringLiteral("url"));
    parser.addOption(portOption);
    parser.addOption(rootOption);
    parser.addOption(camOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "web-panel: bad port\n");
        return 2;
    }
    PanelServer server(parser.values(rootOption));
    if (parser.isSet(camOption)) {
        const QString camServer = parser.value(camOption);
        if (!camServer.startsWith(QLatin1String("rtmp://")) || camServer.contains(u'~') || camServer.contains(u'\n')) {
            std::fprintf(stderr, "web-panel: bad camera server\n");
            return 2;
        }
        server.state().setCamServer(camServer);
    }
    if (!server.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "web-panel: cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", server.port());
    std::fflush(stdout);
    return app.exec();
}
