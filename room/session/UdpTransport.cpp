/*
 * Exchanges datagrams with one peer over a QUdpSocket that exists only from a successful Activate
 * until the next Deactivate. A non-null m_socket is what marks the channel active. Arriving
 * datagrams pass through ReadPending, which compares the sender with the stored peer before
 * emitting them.
 */
#include "room/session/UdpTransport.h"

#include "room/session/SessionLog.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>

QHostAddress ResolveUdpPeer(const QString &host)
{
    QHostAddress address;
    if (address.setAddress(host))
        return address;
    const QHostInfo info = QHostInfo::fromName(host);
    // The first IPv4 address wins even when an IPv6 one is listed before it.
    for (const QHostAddress &candidate : info.addresses())
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol)
            return candidate;
    // An empty list gives a null address here, which Activate tests for.
    return info.addresses().value(0);
}

TUdpChannel::TUdpChannel(QObject *parent) : QObject(parent) {}

TUdpChannel::~TUdpChannel() { Deactivate(); }

bool TUdpChannel::Activate(const QString &host, quint16 port)
{
    Deactivate();
    const QHostAddress peer = ResolveUdpPeer(host);
    if (peer.isNull() || port == 0) {
        qCWarning(lcSession) << "UDP peer does not resolve";
        return false;
    }
    auto *socket = new QUdpSocket(this);
    const QHostAddress local = peer.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6
                                                                                  : QHostAddress::AnyIPv4;
    if (!socket->bind(local, 0)) {
        qCWarning(lcSession) << "UDP socket does not open:" << socket->errorString();
        delete socket;
        return false;
    }
    // Members change only after the bind succeeded, so a failure leaves the channel inactive.
    m_socket = socket;
    m_peer = peer;
    m_peerPort = port;
    connect(m_socket, &QUdpSocket::readyRead, this, &TUdpChannel::ReadPending);
    return true;
}

void TUdpChannel::Deactivate()
{
    if (!m_socket)
        return;
    m_socket->close();
    // Deferred, because a datagramReceived handler may call this while the socket is still
    // emitting readyRead.
    m_socket->deleteLater();
    m_socket = nullptr;
}

bool TUdpChannel::IsActive() const { return m_socket != nullptr; }

void TUdpChannel::SendDatagram(const QByteArray &datagram)
{
    if (m_socket)
        m_socket->writeDatagram(datagram, m_peer, m_peerPort);
}

quint16 TUdpChannel::LocalPort() const { return m_socket ? m_socket->localPort() : 0; }

void TUdpChannel::ReadPending()
{
    // m_socket is tested again each round since a handler may have deactivated the channel.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        // The tolerant comparison also matches an IPv4 peer reported in its IPv6-mapped form.
        if (datagram.senderAddress().isEqual(m_peer, QHostAddress::TolerantConversion) &&
            datagram.senderPort() == m_peerPort)
            emit datagramReceived(datagram.data());
        else
            ++m_dropped;
    }
}
