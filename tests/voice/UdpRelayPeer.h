#pragma once
// A small room-server stand-in for voice tests: one UDP socket on
// 127.0.0.1 that records what clients send and relays voice datagrams from
// one client to the others, as the room server does in a room.
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

class TUdpRelayPeer final : public QObject
{
    Q_OBJECT
public:
    struct Client {
        QHostAddress address;
        quint16 port = 0;
    };
    struct Received {
        qint64 atMs = 0;
        QByteArray data;
        quint16 fromPort = 0;
    };

    explicit TUdpRelayPeer(QObject *parent = nullptr);
    quint16 Port() const { return m_socket.localPort(); }

    // Voice from one client goes to every other known client.
    void SetRelay(bool on) { m_relay = on; }
    // A client is known once it has sent anything (the UDP login).
    const QList<Client> &Clients() const { return m_clients; }
    const QList<Received> &Datagrams() const { return m_received; }
    void ClearDatagrams() { m_received.clear(); }
    void SendTo(quint16 port, const QByteArray &datagram);

private:
    void Read();

    QUdpSocket m_socket;
    QList<Client> m_clients;
    QList<Received> m_received;
    QElapsedTimer m_clock;
    bool m_relay = false;
};
