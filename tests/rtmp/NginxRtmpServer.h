#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// nginx with its rtmp module, started from a private prefix on a free
// loopback port: a real camera server for tests. Stopped (by its own
// process) when the object goes.
class NginxRtmpServer {
public:
    struct Options {
        QString application = QStringLiteral("live");
        bool record = false;               // record every stream to recordPath()
        QStringList applicationLines;      // more directives for the application block
    };

    NginxRtmpServer();
    explicit NginxRtmpServer(Options options);
    ~NginxRtmpServer();
    NginxRtmpServer(const NginxRtmpServer&) = delete;
    NginxRtmpServer& operator=(const NginxRtmpServer&) = delete;

    // Why the server cannot run here, or empty when it can.
    static QString unavailableReason();
    static QString modulePath();

    bool start(QString* error = nullptr);
    // Starts again on the same port and folder (recordings and log stay).
    bool restart(QString* error = nullptr);
    void stop();
    bool isRunning() const;
    // SIGSTOP and SIGCONT: a server that hangs, and comes back.
    void suspend();
    void resume();

    quint16 port() const { return m_port; }
    QString prefix() const { return m_dir ? m_dir->path() : QString(); }
    // rtmp://127.0.0.1:PORT/APPLICATION/ followed by the stream name.
    QString url(const QString& stream = QString()) const;
    QString recordPath(const QString& stream) const;
    QString errorLog() const;

private:
    bool waitUntilListening(int ms) const;
    bool launch(QString* error);   // false with an empty error: did not listen

    Options m_options;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
};
