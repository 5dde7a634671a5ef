/*
 * Receives datagrams on one loopback socket, logs each with its arrival time and sender, and
 * forwards those starting with "Audio" when relaying is on. Read does the work from the event
 * loop, so that loop must run for anything to be logged or relayed.
 */
#include "UdpRelayPeer.h"

#include <QNetworkDatagram>

TUdpRelayPeer::TUdpRelayPeer(QObject *parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port, which Port() then reports.
    m_socket.bind(QHostAddress::LocalHost, 0);
    m_clock.start();
    connect(&m_socket, &QUdpSocket::readyRead, this, &TUdpRelayPeer::Read);
}

void TUdpRelayPeer::SendTo(quint16 port, const QByteArray &datagram)
{
    m_socket.writeDatagram(datagram, QHostAddress::LocalHost, port);
}

void TUdpRelayPeer::Read()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const quint16 from = quint16(datagram.senderPort());
        bool known = false;
        // The port alone identifies a client, as they all share the loopback address.
        for (const Client &client : m_clients)
            known = known || client.port == from;
        if (!known)
            m_clients.append({datagram.senderAddress(), from});
        // Logged before the relay check, so datagrams that are not forwarded appear too.
        m_received.append({m_clock.elapsed(), datagram.data(), from});
        if (!m_relay || !datagram.data().startsWith("Audio"))
            continue;
        for (const Client &client : m_clients)
            if (client.port != from)
                m_socket.writeDatagram(datagram.data(), client.address, client.port);
    }
}
