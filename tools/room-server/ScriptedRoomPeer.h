#pragma once
// A scriptable room server peer for tests, on 127.0.0.1 with TCP and UDP on
// one port number. It runs in the test's own thread and event loop: build
// the script, start the client, then wait with QTRY_VERIFY(peer.Done()).
//
//   TScriptedRoomPeer peer;
//   peer.ExpectLogin();                       // "2" + protected login line
//   peer.Send({"ChatGenData|...|", "GLogged|Guest|...|"});
//   peer.ExpectLine("1GSTYLE|");
//   peer.Close();                             // server closes the connection
//   peer.ExpectConnection();                  // the client connects again
//
// Steps run in order; Send, Close, Refuse and Accept run as soon as they are
// reached, the Expect steps wait for the client. A line that does not match
// the expected one fails the script (lines matching an Ignore prefix are
// skipped, as the keep-alive may come at any time). Every line and datagram
// is kept, the protected ones also deciphered, for the test to look at.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

class TScriptedRoomPeer : public QObject
{
    Q_OBJECT
public:
    explicit TScriptedRoomPeer(QObject *parent = nullptr);
    ~TScriptedRoomPeer() override;

    quint16 Port() const { return m_port; }

    // ---- Script ----
    // The next client line equals text (or starts with it when prefix).
    void ExpectLine(const QString &text, bool prefix = false);
    // The next line is the protected login; LoginFields() gets its 14 fields.
    void ExpectLogin();
    // The next UDP datagram starts with prefix ("2" for the UDP login).
    void ExpectDatagram(const QByteArray &prefix);
    // A new connection from the client.
    void ExpectConnection();
    void Send(const QStringList &lines);
    void Send(const QString &line) { Send(QStringList{line}); }
    void SendRaw(const QByteArray &bytes);
    void SendDatagram(const QByteArray &datagram);
    // The server closes the current connection.
    void Close();
    // Stops listening: a later connect is refused. Accept listens again.
    void Refuse();
    void Accept();
    // Any action, run when reached.
    void Run(std::function<void()> action);
    // Client lines starting with prefix are kept but do not match Expect.
    void Ignore(const QString &prefix) { m_ignored.append(prefix); }

    // ---- Results ----
    bool Done() const { return m_failed.isEmpty() && m_next >= m_steps.size(); }
    bool Failed() const { return !m_failed.isEmpty(); }
    QString Error() const { return m_failed; }
    // Where the script stands, for failure messages.
    QString Progress() const;
    QStringList Lines() const { return m_lines; }
    QList<QByteArray> Datagrams() const { return m_datagrams; }
    // The deciphered protected login lines, split at "|" (index 0 "Login").
    QList<QStringList> Logins() const { return m_logins; }
    QStringList LoginFields() const { return m_logins.value(m_logins.size() - 1); }
    QList<QStringList> UdpLogins() const { return m_udpLogins; }
    int Connections() const { return m_connections; }
    // Where the client's datagrams came from (for sending to it).
    QHostAddress ClientUdpAddress() const { return m_udpFrom; }
    quint16 ClientUdpPort() const { return m_udpFromPort; }

private:
    enum class Kind { Line, Login, Datagram, Connection, Action };
    struct Step
    {
        Kind kind;
        QString text;
        bool prefix = false;
        QByteArray bytes;
        std::function<void()> action;
    };
    void Advance();
    void OnConnection();
    void OnReadyRead();
    void OnDatagram();
    void Take(Kind kind, const QString &line, const QByteArray &datagram);
    void Fail(const QString &why);
    bool ListenOn(quint16 port);

    QTcpServer *m_tcp = nullptr;
    QUdpSocket *m_udp = nullptr;
    QTcpSocket *m_client = nullptr;
    QByteArray m_pending;
    quint16 m_port = 0;
    QList<Step> m_steps;
    qsizetype m_next = 0;
    QString m_failed;
    QStringList m_ignored;
    QStringList m_lines;
    QList<QByteArray> m_datagrams;
    QList<QStringList> m_logins;
    QList<QStringList> m_udpLogins;
    qsizetype m_datagramsChecked = 0; // datagrams before this one were matched or skipped
    int m_connections = 0;
    int m_connectionsTaken = 0;
    QHostAddress m_udpFrom;
    quint16 m_udpFromPort = 0;
    bool m_advancing = false;
};
