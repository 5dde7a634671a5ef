#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QUdpSocket;

// The room's one UDP channel as the session sees it: activated for the UDP
// login, then used for the keep-alive, until the session deactivates it.
// In the room client the voice thread is this transport (it also carries
// the voice); TUdpChannel is a plain one for tests and tools.
class IUdpTransport
{
public:
    virtual ~IUdpTransport() = default;
    // Opens a local port (any) towards host:port. False when the host does
    // not resolve or no socket can be opened; the channel stays inactive.
    virtual bool Activate(const QString &host, quint16 port) = 0;
    virtual void Deactivate() = 0;
    virtual bool IsActive() const = 0;
    // One datagram to the peer given to Activate; dropped while inactive.
    virtual void SendDatagram(const QByteArray &datagram) = 0;
};

// Resolves a UDP peer: a literal address as it is, a name by a lookup.
// Null when it does not resolve.
QHostAddress ResolveUdpPeer(const QString &host);

// A UDP channel on a QUdpSocket in the calling thread. Datagrams are taken
// only from the peer's address and port; others are dropped unread.
class TUdpChannel final : public QObject, public IUdpTransport
{
    Q_OBJECT
public:
    explicit TUdpChannel(QObject *parent = nullptr);
    ~TUdpChannel() override;

    bool Activate(const QString &host, quint16 port) override;
    void Deactivate() override;
    bool IsActive() const override;
    void SendDatagram(const QByteArray &datagram) override;

    quint16 LocalPort() const;
    QHostAddress Peer() const { return m_peer; }
    quint16 PeerPort() const { return m_peerPort; }
    int DroppedFromOthers() const { return m_dropped; }

signals:
    void datagramReceived(const QByteArray &datagram);

private:
    void ReadPending();

    QUdpSocket *m_socket = nullptr;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
    int m_dropped = 0;
};
