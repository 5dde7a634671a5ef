#include "room/session/RoomSession.h"

#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "room/identity/DeviceId.h"
#include "room/identity/ProtectedText.h"
#include "room/identity/SecureString.h"
#include "room/session/SessionLog.h"
#include "room/session/UdpTransport.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QString KeepAliveLine = QStringLiteral("1isalive|");
const QByteArray UdpPingDatagram = QByteArrayLiteral("1PING|");
// Socket errors are passed on as their Qt value plus one, so -1 stays apart from them as well as
// from 0.
constexpr int ConnectTimedOut = -1;

QTimer *MakeTimer(QObject *parent, const char *name, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    return timer;
}

} // namespace

TRoomSession::TRoomSession(IUdpTransport *udp, QObject *parent)
    : QObject(parent), m_socket(new QTcpSocket(this)), m_udp(udp)
{
    setObjectName(QStringLiteral("RoomSession"));
    // Registered so that these signal arguments can also travel through queued connections.
    qRegisterMetaType<TServerLine>();
    qRegisterMetaType<ServerWord>();
    qRegisterMetaType<SessionEvent>();
    m_socket->setObjectName(QStringLiteral("asock"));
    m_keepAlive = MakeTimer(this, "KeepAlive", KeepAliveInterval);
    m_reconnect = MakeTimer(this, "tmrReconnect", ReconnectInterval);
    m_connectTimer = MakeTimer(this, "ConnectTimer", ConnectTimeout);
    // One timeout belongs to one attempt; the other two timers repeat.
    m_connectTimer->setSingleShot(true);

    connect(m_keepAlive, &QTimer::timeout, this, &TRoomSession::KeepAliveTimer);
    connect(m_reconnect, &QTimer::timeout, this, &TRoomSession::tmrReconnectTimer);
    connect(m_connectTimer, &QTimer::timeout, this, &TRoomSession::OnConnectTimeout);
    connect(m_socket, &QTcpSocket::connected, this, &TRoomSession::OnSocketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &TRoomSession::asockDataAvailable);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TRoomSession::OnSocketError);
    connect(m_socket, &QTcpSocket::disconnected, this, &TRoomSession::OnSocketDisconnected);
}

TRoomSession::~TRoomSession()
{
    // Our own close is no session end to react to.
    m_link = Link::Idle;
    // The socket is a child and is deleted only after this body, when the session's own members
    // are gone. Without the disconnect its signals could still call into the half-destroyed
    // session.
    m_socket->disconnect(this);
    m_socket->abort();
}

void TRoomSession::SetSatelliteQuery(std::function<bool(SessionSatellite)> isOpen)
{
    m_satelliteOpen = std::move(isOpen);
}

bool TRoomSession::SatelliteOpen(SessionSatellite satellite) const
{
    return m_satelliteOpen && m_satelliteOpen(satellite);
}

// ---- Sending ----------------------------------------------------------------

void TRoomSession::SendDataLine(const QString &adata)
{
    // TcpConnected is shared state, m_link is this socket's own. Checking both also drops lines
    // sent after the link has gone Idle but before the flag follows.
    if (Constant::TcpConnected != 1 || m_link != Link::Connected)
        return;
    QByteArray bytes = adata.toUtf8();
    bytes.append('\n');
    m_socket->write(bytes);
    // Callers such as SendLogin can wipe only their own string, so the UTF-8 copy made here is
    // wiped here.
    WipeBytes(bytes);
}

// ---- Connecting -------------------------------------------------------------

void TRoomSession::ConnectRoom(const QString &host, const QString &port)
{
    // Set before connecting because both the TCP and the UDP login lines carry it.
    Constant::ClientVersion = QStringLiteral("100");
    emit lifecycle(SessionEvent::CloseCameraWindows);
    // A live connection is kept: such a call closes the camera windows and does nothing more.
    if (Constant::TcpConnected == 1)
        return;
    emit lifecycle(SessionEvent::PreparingConnect);
    // SendUdpLogin returns early on an active channel, so without this the new session would join
    // with no UDP login of its own.
    if (m_udp && m_udp->IsActive())
        m_udp->Deactivate();
    Constant::TcpConnected = 0;

    // An attempt still under way is given up, so attempts never pile up.
    AbortPendingAttempt();
    // An unfinished line from the previous connection would otherwise be joined to the first line
    // of the new one.
    m_splitter.Clear();
    bool portOk = false;
    const uint portNumber = port.toUInt(&portOk);
    // State and timer are set before connectToHost, because the socket handlers ignore a result
    // that arrives while m_link is not Connecting.
    m_link = Link::Connecting;
    m_connectTimer->start();
    // Text that is no number, or is out of range, gives port 0. A plain cast would turn 70000 into
    // 4464 and call a different port.
    m_socket->connectToHost(host, portOk && portNumber <= 65535 ? quint16(portNumber) : quint16(0));
}

void TRoomSession::AbortPendingAttempt()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    // Idle comes before abort, so a disconnected signal from the abort is not taken for a lost
    // session and starts no reconnect.
    m_link = Link::Idle;
    m_connectTimer->stop();
    m_socket->abort();
}

void TRoomSession::OnSocketConnected()
{
    if (m_link != Link::Connecting)
        return;
    m_connectTimer->stop();
    m_link = Link::Connected;
    asockSessionConnected(0);
}

// Adds 1 to the code because ConnectionRefusedError is 0 in Qt, which asockSessionClosed would
// read as a close without error. A refused connect therefore arrives as 1.
void TRoomSession::OnSocketError(QAbstractSocket::SocketError error)
{
    // Qt reports a failed connect as an error and never as a close: both
    // take the closed path. On a live connection the close follows itself.
    if (m_link == Link::Connecting) {
        m_connectTimer->stop();
        m_link = Link::Idle;
        m_socket->abort();
        asockSessionClosed(int(error) + 1);
    } else if (m_link == Link::Connected && m_socket->state() == QAbstractSocket::UnconnectedState) {
        // Here the socket is already down when the error arrives. Going Idle now keeps a
        // disconnected signal that follows from reporting the same end twice.
        m_link = Link::Idle;
        asockSessionClosed(int(error) + 1);
    }
}

void TRoomSession::OnSocketDisconnected()
{
    if (m_link == Link::Idle)
        return;
    // What the server sent before it closed comes first (a kick, then the
    // close): it may end the session for good.
    if (m_socket->bytesAvailable() > 0)
        asockDataAvailable();
    if (m_link == Link::Idle)
        return;
    m_link = Link::Idle;
    asockSessionClosed(0);
}

// Takes the same closed path as a refused connect, so an attempt without an answer also leads to a
// retry.
void TRoomSession::OnConnectTimeout()
{
    if (m_link != Link::Connecting)
        return;
    qCInfo(lcSession) << "connect attempt timed out";
    m_link = Link::Idle;
    m_socket->abort();
    asockSessionClosed(ConnectTimedOut);
}

void TRoomSession::asockSessionConnected(int error)
{
    if (error != 0)
        return;
    // Must precede SendLogin, since SendDataLine drops lines while the flag is 0.
    Constant::TcpConnected = 1;
    SetReconnectUI(false);
    emit lifecycle(SessionEvent::Connected);
    SendLogin();
}

void TRoomSession::asockDataAvailable()
{
    // A subscriber that opens a nested event loop must not see lines out of
    // order: the outer call reads on until the socket is empty.
    if (m_reading)
        return;
    m_reading = true;
    QString line;
    do {
        m_splitter.Append(m_socket->readAll());
        // m_link is checked before each line because handling one may close the connection; the
        // lines behind it are then not processed.
        while (m_link == Link::Connected && m_splitter.TakeLine(line)) {
            if (!line.isEmpty())
                ProcessServerLine(line);
        }
    } while (m_link == Link::Connected && m_socket->bytesAvailable() > 0);
    // Discards what is left of an ended connection, such as complete lines not yet taken.
    if (m_link != Link::Connected)
        m_splitter.Clear();
    m_reading = false;
}

void TRoomSession::asockSessionClosed(int error)
{
    if (error != 0)
        qCInfo(lcSession) << "connection failed or lost, code" << error;
    // Nothing that is sent now goes anywhere; senders see that.
    Constant::TcpConnected = 0;
    // With StopReconnect at 1 the end stays silent: the flag above is cleared, but no
    // SessionClosed is emitted and no reconnect timer starts.
    if (Constant::StopReconnect == 1)
        return;
    emit lifecycle(SessionEvent::SessionClosed);
    SetReconnectUI(true);
}

// ---- Login sequence ---------------------------------------------------------

void TRoomSession::SendLogin()
{
    using namespace Constant;
    const QString soundWord = SoundOn == 1 ? QStringLiteral("UnMute") : QStringLiteral("Mute");
    const QString clientValue = QString::number(quint64(QCoreApplication::applicationPid()));
    // Without either identifier nothing is sent, though the TCP connection stays open. A failed
    // device identifier below is only logged, and its field goes out empty.
    if (AccountId.isEmpty() || MachineId.isEmpty()) {
        qCWarning(lcSession) << "login line not sent: no room account or machine identifier";
        return;
    }
    bool deviceOk = false;
    QString deviceId = BuildDeviceId(&deviceOk);
    if (!deviceOk)
        qCWarning(lcSession) << "device identifier could not be made; sent empty";

    // The line has no field names, so the order is the meaning. An empty field keeps its bar: an
    // empty RegPassword shows as two bars in a row.
    const QString fields[] = {MyName,    MemberPassword,          RegPassword, LoginType, AccountId,
                              deviceId,  MachineId,               MyIcon,      ClientVersion,
                              QStringLiteral("DES"), clientValue, BlockPrivate, soundWord};
    QString plain = QStringLiteral("Login|");
    for (const QString &field : fields) {
        plain += field;
        plain += u'|';
    }
    ProtectedTextError error = ProtectedTextError::None;
    QString protectedText = EncryptProtectedText(plain, &error);
    // Wiped before the result is checked, so the plain login text is cleared on the failure path
    // as well.
    WipeText(plain);
    WipeText(deviceId);
    if (protectedText.isEmpty()) {
        qCWarning(lcSession) << "login line could not be protected:" << ProtectedTextErrorText(error);
        return;
    }
    // The leading "2" marks a protected line; lines from BuildClientLine start with "1".
    QString line = u'2' + protectedText;
    SendDataLine(line);
    WipeText(line);
    WipeText(protectedText);
}

void TRoomSession::LoggedIn()
{
    // Derived from MyClassName, so the class name has to be stored before this call.
    Constant::MyLevel = LevelOfClass(Constant::MyClassName);
    // After a reconnect the timer may still be running, because a lost connection does not stop
    // it; only CloseConnection does.
    if (!m_keepAlive->isActive())
        m_keepAlive->start();
    emit lifecycle(SessionEvent::LoggedIn);
    SendDataLine(BuildClientLine(u"GSTYLE"));
}

void TRoomSession::RequestUserList() { SendDataLine(BuildClientLine(u"GULIST")); }

void TRoomSession::UserListReady() { emit lifecycle(SessionEvent::UserListReady); }

// The UDP login follows the join line and reports no result, so a failure there does not hold up
// the join. OwnJoin is emitted without waiting for an answer from the server.
void TRoomSession::JoinRoom()
{
    emit lifecycle(SessionEvent::JoiningRoom);
    SendDataLine(BuildClientLine(u"Join"));
    SendUdpLogin();
    emit lifecycle(SessionEvent::OwnJoin);
}

void TRoomSession::SendUdpLogin()
{
    using namespace Constant;
    // While the channel stays active, later joins send no second UDP login.
    if (!m_udp || m_udp->IsActive())
        return;
    // Uses MyUserId, so that must be stored before JoinRoom runs.
    QString plain = QStringLiteral("AULogin|") + MyUserId + u'|' + AccountId + u'|' + ClientVersion + u'|' +
                    MyName + u'|' + MemberPassword + u'|';
    ProtectedTextError error = ProtectedTextError::None;
    QString protectedText = EncryptProtectedText(plain, &error);
    WipeText(plain);
    if (protectedText.isEmpty()) {
        qCWarning(lcSession) << "UDP login could not be protected:" << ProtectedTextErrorText(error);
        return;
    }
    // The channel is opened only once the protected text exists. On failure it is not retried
    // here; the next join comes through this method again.
    if (!m_udp->Activate(UdpHost, quint16(UdpPort))) {
        WipeText(protectedText);
        return;
    }
    QByteArray datagram = '2' + protectedText.toLatin1();
    m_udp->SendDatagram(datagram);
    WipeBytes(datagram);
    WipeText(protectedText);
}

void TRoomSession::KeepAliveTimer()
{
    // Ticks go on while the connection is lost, and this check makes them do nothing until it is
    // back.
    if (Constant::TcpConnected != 1)
        return;
    SendDataLine(KeepAliveLine);
    if (m_udp && m_udp->IsActive())
        m_udp->SendDatagram(UdpPingDatagram);
}

// ---- Closing and reconnecting ----------------------------------------------

void TRoomSession::CloseConnection()
{
    m_keepAlive->stop();
    // Emitted while the link still counts as connected, so a subscriber can send a last line from
    // its handler.
    emit lifecycle(SessionEvent::ClosingConnection);
    if (m_udp && m_udp->IsActive())
        m_udp->Deactivate();
    // Our own close is not a session end to react to; lines sent after it
    // are dropped.
    m_link = Link::Idle;
    m_connectTimer->stop();
    Constant::TcpConnected = 0;
    // Unlike abort, close lets data already written go out before the connection ends. A new
    // ConnectRoom during that time cuts it short through AbortPendingAttempt.
    m_socket->close();
    m_splitter.Clear();
}

void TRoomSession::SetReconnectUI(bool on)
{
    if (on) {
        // A running timer is not restarted. A retry begun on a tick gives up after 20 s and the
        // next tick comes 15 s later; a restart would stretch the 35 s cycle to 55 s.
        if (!m_reconnect->isActive())
            m_reconnect->start();
    } else {
        m_reconnect->stop();
    }
    emit lifecycle(on ? SessionEvent::ReconnectUiOn : SessionEvent::ReconnectUiOff);
}

void TRoomSession::tmrReconnectTimer()
{
    // The timer keeps running through failed attempts, so each tick decides again. Once the room
    // is connected or reconnecting is switched off, the tick ends the cycle.
    if (Constant::StopReconnect != 1 && Constant::TcpConnected != 1) {
        emit lifecycle(SessionEvent::ReconnectAttempt);
        ConnectRoom(Constant::ServerHost, QString::number(Constant::ServerPort));
    } else {
        SetReconnectUI(false);
    }
}
