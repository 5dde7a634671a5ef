#pragma once
#include "ChunkReader.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A stand-in RTMP server on 127.0.0.1 for one client connection, driven by a
// script: answer the handshake (or not), wait for commands, send prepared
// bytes. Everything the client sends is kept for the test to look at.
class ScriptedRtmpPeer {
public:
    enum class Handshake { Answer, Silent };

    struct Received {
        ChunkMessage message;
        qint64 atMs;           // since the handshake began
        QString commandName;   // for command messages
    };

    ScriptedRtmpPeer();
    ~ScriptedRtmpPeer();

    quint16 port() const { return m_port; }
    QString url(const QString& stream) const;

    // Script, built before start().
    void setHandshake(Handshake h) { m_handshake = h; }
    void expectCommand(const QString& name);
    void expectMessageType(int type);
    void send(const QByteArray& bytes);
    void sendFiller(qint64 bytesAfterHandshake);   // ignored messages up to that many bytes sent in all
    void pause(int ms);
    // Reads nothing for ms: the client's sends back up as against a hung server.
    void holdReading(int ms);
    void closeConnection();

    void start();
    // Waits for the script to end; false when a step timed out or failed.
    bool waitScript(int ms);
    void stop();

    QList<Received> received() const;
    QStringList commands() const;
    QByteArray c0c1() const { return m_c0c1; }
    QByteArray c2() const { return m_c2; }
    QByteArray s1() const { return m_s1; }
    QString error() const;

    // Server-side messages.
    static QByteArray connectReply(double id, const QByteArray& code, const QByteArray& level = "status");
    static QByteArray createStreamReply(double id);
    static QByteArray onStatus(const QByteArray& code, const QByteArray& level);
    static QByteArray pingRequest(quint32 value);
    static QByteArray setChunkSize(quint32 size);
    static QByteArray serverControl();   // window ack size, peer bandwidth, chunk size 4096

private:
    using Step = std::function<bool()>;
    void run();
    bool readUntil(const std::function<bool(const Received&)>& match, int ms);
    bool readSome(int ms);
    bool writeAll(const QByteArray& bytes);

    int m_listen = -1;
    int m_client = -1;
    quint16 m_port = 0;
    Handshake m_handshake = Handshake::Answer;
    QList<Step> m_steps;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_scriptDone{false};
    bool m_scriptOk = false;
    mutable std::mutex m_mutex;
    QList<Received> m_received;
    int m_scanned = 0;
    QByteArray m_c0c1, m_c2, m_s1;
    QString m_error;
    ChunkReader m_reader;
    QElapsedTimer m_clock;
    qint64 m_sentAfterHandshake = 0;
};
