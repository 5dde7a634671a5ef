/*
 * Plays the server side of a scripted conversation with a client over TCP and UDP. Expected input
 * and actions are queued as steps in one list, and m_next marks the step the script stands at.
 * Advance runs actions and passes steps that are already met until one has to wait; incoming lines
 * are compared in Take, which then calls Advance again. The first mismatch is stored in m_failed
 * and stops the script. What the client sends is recorded in any case, so it can be looked at
 * apart from the steps.
 */
#include "ScriptedRoomPeer.h"

#include "room/identity/ProtectedText.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

TScriptedRoomPeer::TScriptedRoomPeer(QObject *parent) : QObject(parent)
{
    // ListenOn sets m_port once both sockets are bound, so the loop ends at the first free pair;
    // after 20 failures the port stays 0.
    for (int attempt = 0; attempt < 20 && m_port == 0; ++attempt)
        ListenOn(0);
}

TScriptedRoomPeer::~TScriptedRoomPeer()
{
    if (m_client) {
        // Detached first, so that abort() can't call slots of an object being destroyed.
        m_client->disconnect(this);
        m_client->abort();
    }
}

bool TScriptedRoomPeer::ListenOn(quint16 port)
{
    auto *tcp = new QTcpServer(this);
    if (!tcp->listen(QHostAddress::LocalHost, port)) {
        delete tcp;
        return false;
    }
    // The UDP socket stays bound through Refuse, so listening again for Accept reopens TCP alone.
    if (!m_udp) {
        auto *udp = new QUdpSocket(this);
        if (!udp->bind(QHostAddress::LocalHost, tcp->serverPort())) {
            delete udp;
            delete tcp;
            return false;
        }
        m_udp = udp;
        connect(m_udp, &QUdpSocket::readyRead, this, &TScriptedRoomPeer::OnDatagram);
    }
    m_tcp = tcp;
    m_port = tcp->serverPort();
    connect(m_tcp, &QTcpServer::newConnection, this, &TScriptedRoomPeer::OnConnection);
    return true;
}

void TScriptedRoomPeer::ExpectLine(const QString &text, bool prefix)
{
    // Expect steps are just queued. A line that arrives while no step is waiting is recorded but
    // not compared later, so the step has to be queued before the client sends it. Early datagrams
    // and connections are counted and can still meet a later step.
    m_steps.append({Kind::Line, text, prefix, {}, {}});
}

void TScriptedRoomPeer::ExpectLogin() { m_steps.append({Kind::Login, {}, false, {}, {}}); }

void TScriptedRoomPeer::ExpectDatagram(const QByteArray &prefix)
{
    m_steps.append({Kind::Datagram, {}, true, prefix, {}});
}

void TScriptedRoomPeer::ExpectConnection() { m_steps.append({Kind::Connection, {}, false, {}, {}}); }

void TScriptedRoomPeer::Run(std::function<void()> action)
{
    m_steps.append({Kind::Action, {}, false, {}, std::move(action)});
    // The action runs at once if the steps before it are done, otherwise when they are.
    Advance();
}

void TScriptedRoomPeer::Send(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    SendRaw(bytes);
}

void TScriptedRoomPeer::SendRaw(const QByteArray &bytes)
{
    // The bytes are captured by value because the action may run long after the caller has
    // returned.
    Run([this, bytes] {
        if (m_client)
            m_client->write(bytes);
        else
            Fail(QStringLiteral("nothing to send to: no client connected"));
    });
}

void TScriptedRoomPeer::SendDatagram(const QByteArray &datagram)
{
    // The target is read when the action runs and is the sender of the latest datagram, so one
    // must have arrived by then.
    Run([this, datagram] { m_udp->writeDatagram(datagram, m_udpFrom, m_udpFromPort); });
}

void TScriptedRoomPeer::Close()
{
    Run([this] {
        if (m_client)
            m_client->disconnectFromHost();
    });
}

void TScriptedRoomPeer::Refuse()
{
    Run([this] {
        if (m_tcp) {
            // New connections are refused from here on. m_port keeps its number for Accept, and
            // sockets this server handed out are its children, deleted along with it.
            m_tcp->close();
            m_tcp->deleteLater();
            m_tcp = nullptr;
        }
    });
}

void TScriptedRoomPeer::Accept()
{
    Run([this] {
        // Does nothing while the peer is still listening.
        if (!m_tcp && !ListenOn(m_port))
            Fail(QStringLiteral("port %1 could not be listened on again").arg(m_port));
    });
}

void TScriptedRoomPeer::Fail(const QString &why)
{
    // The first failure is kept, since later ones may just follow from it. Steps are counted from
    // 1 in the text: m_next 2 reads "step 3".
    if (m_failed.isEmpty())
        m_failed = QStringLiteral("step %1: %2").arg(m_next + 1).arg(why);
}

void TScriptedRoomPeer::Advance()
{
    // A call made while an action runs returns at once; the outer loop then carries on from
    // m_next, so steps are not nested.
    if (m_advancing)
        return;
    m_advancing = true;
    while (m_failed.isEmpty() && m_next < m_steps.size()) {
        Step &step = m_steps[m_next];
        if (step.kind == Kind::Action) {
            // Moved on before the action runs, so whatever the action sets off sees the following
            // step.
            ++m_next;
            step.action();
        } else if (step.kind == Kind::Connection && m_connectionsTaken < m_connections) {
            // A reconnection made before its step was reached still counts: with 2 connections and
            // 1 taken, the step passes.
            ++m_connectionsTaken;
            ++m_next;
        } else if (step.kind == Kind::Datagram && m_datagramsChecked < m_datagrams.size()) {
            // UDP may overtake the TCP lines before it: datagrams that came
            // early are checked when their step is reached.
            const QByteArray datagram = m_datagrams[m_datagramsChecked++];
            // A ping is used up without moving the script, and the same step looks at the next
            // datagram.
            if (datagram == "1PING|")
                continue;
            if (!datagram.startsWith(step.bytes)) {
                Fail(QStringLiteral("datagram %1 instead of one starting %2")
                         .arg(QString::fromLatin1(datagram.left(20)), QString::fromLatin1(step.bytes)));
                break;
            }
            ++m_next;
        } else {
            // The step needs input that has not come yet; Take or OnConnection calls Advance
            // again.
            break;
        }
    }
    m_advancing = false;
}

void TScriptedRoomPeer::OnConnection()
{
    // m_tcp is tested on each round because Advance may run a Refuse action that clears it.
    while (QTcpSocket *socket = m_tcp ? m_tcp->nextPendingConnection() : nullptr) {
        if (m_client) {
            m_client->disconnect(this);
            m_client->deleteLater();
        }
        m_client = socket;
        // An unfinished line of the previous connection must not be joined to the first line of
        // this one.
        m_pending.clear();
        ++m_connections;
        // The first connection needs no Expect step of its own.
        if (m_connections == 1)
            m_connectionsTaken = 1;
        connect(socket, &QTcpSocket::readyRead, this, &TScriptedRoomPeer::OnReadyRead);
        Advance();
    }
}

void TScriptedRoomPeer::OnReadyRead()
{
    m_pending += m_client->readAll();
    for (;;) {
        const qsizetype end = m_pending.indexOf('\n');
        if (end < 0)
            return;
        const QString line = QString::fromUtf8(m_pending.left(end));
        // The line leaves the buffer before Take, which may run further actions.
        m_pending.remove(0, end + 1);
        m_lines.append(line);
        if (line.startsWith(u'2')) {
            // Index 0 is the word, so the name of a login line is at index 1.
            m_logins.append(DecryptProtectedText(line.mid(1)).split(u'|'));
            Take(Kind::Login, line, {});
        } else {
            Take(Kind::Line, line, {});
        }
        if (!m_client)
            return;
    }
}

void TScriptedRoomPeer::OnDatagram()
{
    while (m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        m_udpFrom = datagram.senderAddress();
        m_udpFromPort = quint16(datagram.senderPort());
        const QByteArray data = datagram.data();
        m_datagrams.append(data);
        if (data.startsWith('2'))
            m_udpLogins.append(DecryptProtectedText(QString::fromLatin1(data.mid(1))).split(u'|'));
        // The data was queued above, and Advance checks that queue in order of arrival; this call
        // just wakes the script.
        Take(Kind::Datagram, {}, data);
    }
}

void TScriptedRoomPeer::Take(Kind kind, const QString &line, const QByteArray &)
{
    if (!m_failed.isEmpty() || m_next >= m_steps.size())
        return;
    const Step &step = m_steps[m_next];
    if (kind == Kind::Datagram) {
        Advance();
        return;
    } else {
        for (const QString &prefix : std::as_const(m_ignored))
            if (line.startsWith(prefix))
                return;
        if (step.kind == Kind::Datagram || step.kind == Kind::Connection)
            return; // lines that come meanwhile are kept, not checked
        // A login step accepts a protected line whatever its contents; a line step compares the
        // whole text or its start.
        const bool matches = step.kind == Kind::Login
                                 ? kind == Kind::Login
                                 : kind == Kind::Line && (step.prefix ? line.startsWith(step.text) : line == step.text);
        if (!matches) {
            Fail(QStringLiteral("client sent %1 instead of %2")
                     .arg(kind == Kind::Login ? QStringLiteral("the login line") : line.left(60),
                          step.kind == Kind::Login ? QStringLiteral("the login line") : step.text));
            return;
        }
    }
    ++m_next;
    Advance();
}

QString TScriptedRoomPeer::Progress() const
{
    // With all 3 steps done this reads "at step 4 of 3".
    QString text = m_failed.isEmpty() ? QStringLiteral("at step %1 of %2").arg(m_next + 1).arg(m_steps.size())
                                      : m_failed;
    text += QStringLiteral("; lines:");
    // Protected lines are replaced by a marker and the others cut to 40 characters.
    for (const QString &line : m_lines)
        text += u' ' + (line.startsWith(u'2') ? QStringLiteral("<protected>") : line.left(40));
    text += QStringLiteral("; datagrams: %1").arg(m_datagrams.size());
    return text;
}
