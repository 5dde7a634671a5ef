/*
 * Runs the panel program as a child process and talks to it over plain loopback HTTP. start()
 * makes a new fixture folder, launches the program and learns the port from what it prints; until
 * then the port is 0 and get() sends nothing. The counters, forced answers and form queries all
 * pass through get() to addresses under /_panel/ and judge the result by the body alone. stop()
 * ends the process, keeps its printed text and sets the port back to 0.
 */
#include "WebPanelServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

WebPanelServer::WebPanelServer(QStringList extraRoots) : m_extraRoots(std::move(extraRoots)) { }

WebPanelServer::~WebPanelServer() { stop(); }

QString WebPanelServer::programPath() { return QStringLiteral(VARNESK_WEB_PANEL); }

bool WebPanelServer::isRunning() const { return m_process && m_process->state() == QProcess::Running; }

QString WebPanelServer::url(const QString &pathAndQuery) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + pathAndQuery;
}

QString WebPanelServer::fixtureDir() const { return m_dir ? m_dir->path() : QString(); }

// Needs a start() first, which makes the folder. A restart brings a new, empty folder, so fixtures
// must be written again.
bool WebPanelServer::writeFixture(const QString &relativePath, const QByteArray &data) const
{
    const QString file = QDir(fixtureDir()).filePath(relativePath);
    // QFile does not create folders, so the parents of "pics/a.png" are made here.
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

bool WebPanelServer::start(QString *error)
{
    // The shared way out of a failed start: the reason plus all output so far goes to the caller,
    // then stop() clears up the half-started process.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why + QStringLiteral("\n") + output();
        stop();
        return false;
    };
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return fail(QStringLiteral("no temporary folder"));
    // Port 0 lets the system pick a free one. The private folder is named before the extra roots.
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--root"), m_dir->path()};
    for (const QString &root : m_extraRoots)
        args << QStringLiteral("--root") << root;
    args << m_extraArguments;
    m_process = std::make_unique<QProcess>();
    // Error output joins standard output, so one read call collects both.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(programPath(), args);
    if (!m_process->waitForStarted(5000))
        return fail(QStringLiteral("web-panel did not start: ") + m_process->errorString());
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        m_process->waitForReadyRead(200);
        m_output += m_process->readAllStandardOutput();
        const auto m = listening.match(QString::fromUtf8(m_output));
        if (m.hasMatch()) {
            m_port = static_cast<quint16>(m.captured(1).toUInt());
            return true;
        }
        // Tested after the read, so the last words of a program that exits at once still reach the
        // error text.
        if (m_process->state() != QProcess::Running)
            return fail(QStringLiteral("web-panel ended"));
    }
    return fail(QStringLiteral("web-panel did not say its port"));
}

void WebPanelServer::stop()
{
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(3000)) {
                m_process->kill();
                m_process->waitForFinished(3000);
            }
        }
        // Taken before the process object goes, so output() still works after a stop.
        m_output += m_process->readAllStandardOutput();
        m_process.reset();
    }
    m_port = 0;
}

QString WebPanelServer::output() const
{
    if (m_process)
        m_output += m_process->readAllStandardOutput();
    return QString::fromUtf8(m_output);
}

QByteArray WebPanelServer::get(const QString &pathAndQuery) const
{
    if (!m_port)
        return {};
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(5000))
        return {};
    // Closing the connection marks the end of the answer, so the loop below needs no
    // Content-Length.
    socket.write("GET " + QUrl(pathAndQuery).toEncoded() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 5000) {
        socket.waitForReadyRead(100);
        answer += socket.readAll();
    }
    answer += socket.readAll();
    const qsizetype end = answer.indexOf("\r\n\r\n");
    // An empty body with status 200 looks the same to the caller as a failure.
    if (end < 0 || !answer.startsWith("HTTP/1.1 200"))
        return {};
    return answer.mid(end + 4);
}

int WebPanelServer::requestCount(const QString &path, const QByteArray &method) const
{
    QUrlQuery q;
    // Encoded first, so that characters with a meaning in a query stay part of the path:
    // "/pics/a.png" goes in as "%2Fpics%2Fa.png".
    q.addQueryItem(QStringLiteral("path"), QString::fromUtf8(QUrl::toPercentEncoding(path)));
    if (!method.isEmpty())
        q.addQueryItem(QStringLiteral("method"), QString::fromLatin1(method));
    const QByteArray answer = get(QStringLiteral("/_panel/count?") + q.query(QUrl::FullyEncoded));
    // -1 tells a failed query from a true count of 0.
    return answer.isEmpty() ? -1 : answer.toInt();
}

QString WebPanelServer::counts() const { return QString::fromUtf8(get(QStringLiteral("/_panel/counts"))); }

bool WebPanelServer::resetCounts() const { return get(QStringLiteral("/_panel/reset")) == "ok"; }

bool WebPanelServer::forceUpload(const QString &path, const QByteArray &answer, int delayMs, bool hang) const
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("path"), QString::fromUtf8(QUrl::toPercentEncoding(path)));
    if (!answer.isEmpty())
        q.addQueryItem(QStringLiteral("answer"), QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(answer))));
    if (delayMs > 0)
        q.addQueryItem(QStringLiteral("delay"), QString::number(delayMs));
    if (hang)
        q.addQueryItem(QStringLiteral("hang"), QStringLiteral("1"));
    return get(QStringLiteral("/_panel/upload?") + q.query(QUrl::FullyEncoded)) == "ok";
}

QStringList WebPanelServer::lastForm(const QString &path) const
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("path"), QString::fromUtf8(QUrl::toPercentEncoding(path)));
    const QString text = QString::fromUtf8(get(QStringLiteral("/_panel/form?") + q.query(QUrl::FullyEncoded)));
    return text.split(u'\n', Qt::SkipEmptyParts);
}
