/*
 * Runs a real nginx with the RTMP module on a loopback port, inside a temporary folder that holds
 * its configuration, logs and recordings. start() makes a new folder and picks a port, then
 * launch() writes the configuration, starts the process and waits until the port accepts
 * connections. restart() goes through launch() again with the same folder and port, so URLs and
 * recordings carry over. stop() ends the process but leaves the folder, so files can be read
 * afterwards.
 */
#include "NginxRtmpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <sys/types.h>

namespace {
QString findNginx()
{
    QString exe = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    // The sbin folders are often not in an ordinary user's PATH, so they are searched separately.
    if (exe.isEmpty())
        exe = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return exe;
}

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // The probe closes on return, which frees the port for nginx but also for anyone else. start()
    // therefore tries several times.
    return probe.serverPort();
}
} // namespace

NginxRtmpServer::NginxRtmpServer() : NginxRtmpServer(Options{}) {}

NginxRtmpServer::NginxRtmpServer(Options options) : m_options(std::move(options)) {}

// Stopping here, before the members are destroyed, ends nginx while its temporary folder still
// exists.
NginxRtmpServer::~NginxRtmpServer() { stop(); }

QString NginxRtmpServer::modulePath()
{
    for (const QString& p : {QStringLiteral("/usr/lib/nginx/modules/ngx_rtmp_module.so"),
                             QStringLiteral("/usr/share/nginx/modules/ngx_rtmp_module.so")}) {
        if (QFile::exists(p))
            return p;
    }
    return {};
}

// An empty result means nginx can be used; otherwise the text can serve as a reason to skip a
// test.
QString NginxRtmpServer::unavailableReason()
{
    if (findNginx().isEmpty())
        return QStringLiteral("nginx is not installed");
    if (modulePath().isEmpty())
        return QStringLiteral("the nginx rtmp module is not installed");
    return {};
}

QString NginxRtmpServer::url(const QString& stream) const
{
    // Application and stream are filled in by one arg() call, so a percent marker inside the first
    // is not replaced by the second.
    return QStringLiteral("rtmp://127.0.0.1:%1/%2/%3").arg(m_port).arg(m_options.application, stream);
}

QString NginxRtmpServer::recordPath(const QString& stream) const
{
    return prefix() + QStringLiteral("/rec/") + stream + QStringLiteral(".flv");
}

QString NginxRtmpServer::errorLog() const
{
    QFile f(prefix() + QStringLiteral("/error.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool NginxRtmpServer::isRunning() const { return m_process && m_process->state() == QProcess::Running; }

bool NginxRtmpServer::start(QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        stop();
        return false;
    };
    const QString reason = unavailableReason();
    if (!reason.isEmpty())
        return fail(reason);
    stop();
    // Replacing the old QTemporaryDir deletes its folder, and with it the logs and recordings of
    // an earlier start. The process using it has been stopped just above.
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QString dir = m_dir->path();
    QDir().mkpath(dir + QStringLiteral("/rec"));
    QDir().mkpath(dir + QStringLiteral("/logs"));

    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freeLoopbackPort();
        if (m_port == 0)
            return fail(QStringLiteral("no free port"));
        QString why;
        if (launch(&why))
            return true;
        // launch() gives a text only for failures that another port would not cure. An empty one
        // means that nginx never listened, and the loop goes on.
        if (!why.isEmpty())
            return fail(why);
        // most likely the port was taken meanwhile: try another
    }
    return fail(QStringLiteral("nginx did not listen: ") + errorLog());
}

bool NginxRtmpServer::restart(QString* error)
{
    // The folder exists only after a start() that got that far, and launch() needs both it and the
    // port chosen there.
    if (!m_dir) {
        if (error)
            *error = QStringLiteral("never started");
        return false;
    }
    stop();
    QString why;
    if (launch(&why))
        return true;
    if (error)
        *error = why.isEmpty() ? QStringLiteral("nginx did not listen again: ") + errorLog() : why;
    return false;
}

// Needs m_dir, m_port and a non-null error. On false, a text left in error is final, while an
// untouched one means the port never opened.
bool NginxRtmpServer::launch(QString* error)
{
    const QString dir = m_dir->path();
    QString app = QStringLiteral("      live on;\n");
    if (m_options.record)
        app += QStringLiteral("      record all;\n      record_path %1/rec;\n      record_unique off;\n").arg(dir);
    for (const QString& line : m_options.applicationLines)
        app += QStringLiteral("      %1\n").arg(line);
    // With "daemon off" and "master_process off", nginx stays a single child process, so the id
    // QProcess knows is the one that serves clients. suspend(), resume() and stop() depend on
    // that.
    const QString conf = QStringLiteral(
        "load_module %1;\n"
        "daemon off;\n"
        "master_process off;\n"
        "worker_processes 1;\n"
        "pid %2/nginx.pid;\n"
        "error_log %2/error.log info;\n"
        "events { worker_connections 64; }\n"
        "rtmp {\n"
        "  access_log %2/rtmp-access.log;\n"
        "  server {\n"
        "    listen 127.0.0.1:%3;\n"
        "    idle_streams off;\n"
        "    application %4 {\n%5"
        "    }\n"
        "  }\n"
        "}\n").arg(modulePath(), dir).arg(m_port).arg(m_options.application, app);
    QFile f(dir + QStringLiteral("/nginx.conf"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conf.toUtf8()) < 0) {
        *error = QStringLiteral("cannot write the configuration");
        return false;
    }
    f.close();

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(findNginx(), {QStringLiteral("-p"), dir, QStringLiteral("-c"), dir + QStringLiteral("/nginx.conf"),
                                   QStringLiteral("-e"), dir + QStringLiteral("/error.log")});
    if (!m_process->waitForStarted(5000)) {
        *error = QStringLiteral("nginx did not start");
        return false;
    }
    // A started process has not necessarily bound its port yet, so success is reported only after
    // a test connection.
    if (waitUntilListening(5000))
        return true;
    m_process->kill();
    m_process->waitForFinished(2000);
    m_process.reset();
    return false;
}

void NginxRtmpServer::suspend()
{
    // SIGSTOP freezes the process without closing its sockets, so clients see a server that has
    // gone silent rather than a disconnect.
    if (isRunning())
        ::kill(pid_t(m_process->processId()), SIGSTOP);
}

void NginxRtmpServer::resume()
{
    if (isRunning())
        ::kill(pid_t(m_process->processId()), SIGCONT);
}

bool NginxRtmpServer::waitUntilListening(int ms) const
{
    QElapsedTimer t;
    t.start();
    // Also gives up once the process is no longer reported as running, since waiting out the time
    // would then gain nothing.
    while (t.elapsed() < ms && isRunning()) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_port);
        if (s.waitForConnected(200)) {
            s.disconnectFromHost();
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

void NginxRtmpServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        resume();   // a stopped process would not act on the terminate
        m_process->terminate();
        // nginx gets five seconds to end by itself before it is killed. m_process is reset either
        // way, so a second stop() does nothing.
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
    m_process.reset();
}
