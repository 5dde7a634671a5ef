#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The web panel stand-in (tools/web-panel) started for a test on a free
// loopback port, serving a private fixture folder first and then any extra
// folders given. Stopped when the object goes. The queries below block
// briefly on their own socket and need no event loop.
class WebPanelServer
{
public:
    explicit WebPanelServer(QStringList extraRoots = {});
    ~WebPanelServer();
    WebPanelServer(const WebPanelServer &) = delete;
    WebPanelServer &operator=(const WebPanelServer &) = delete;

    static QString programPath();

    // More command-line options for the next start.
    void setExtraArguments(QStringList arguments) { m_extraArguments = std::move(arguments); }
    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT" + pathAndQuery.
    QString url(const QString &pathAndQuery = {}) const;

    // The private fixture folder; files written there are served at once.
    QString fixtureDir() const;
    bool writeFixture(const QString &relativePath, const QByteArray &data) const;

    // Requests the panel took for path (of method, when given).
    int requestCount(const QString &path, const QByteArray &method = {}) const;
    QString counts() const;
    bool resetCounts() const;
    // The last form posted to path, one "name=value" line per field.
    QStringList lastForm(const QString &path) const;

    // Forces the answer of an upload address: a body instead of the panel's
    // own ("" keeps it), a delay in ms, or no answer. forceUpload(path)
    // alone makes the address answer as usual again.
    bool forceUpload(const QString &path, const QByteArray &answer = {}, int delayMs = 0, bool hang = false) const;

    // The body of a GET to the panel, or an empty array after a failure.
    QByteArray get(const QString &pathAndQuery) const;
    // What the panel printed so far.
    QString output() const;

private:
    QStringList m_extraRoots;
    QStringList m_extraArguments;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    mutable QByteArray m_output;
    quint16 m_port = 0;
};
