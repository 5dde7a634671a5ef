/*
 * Accepts TCP clients, cuts their bytes into lines, hands each line to the handler registered for
 * its word, and relays voice datagrams between users. The constructor fills the command table, and
 * nothing arrives until Listen has succeeded. A connection becomes a TRoomClient in m_clients; its
 * bytes pass from OnReadyRead through HandleLine and TClientLine to a handler, which answers with
 * the Send helpers. A user logs in over TCP first and then over UDP, which ties a UDP address to
 * the client so that later datagrams can be matched to it. Both paths share m_clients without a
 * lock, so everything has to run in the server's own thread.
 */
#include "RoomServer.h"

#include "CallCommands.h"
#include "MicQueueCommands.h"

#include "room/core/ClassTable.h"
#include "room/identity/ProtectedText.h"
#include "room/identity/SecureString.h"
#include "shared/Base64.h"

#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

// The info threshold leaves qCDebug off by default, so the line words from LogLine show only when
// a logging rule enables them.
Q_LOGGING_CATEGORY(lcRoomServer, "varnesk.roomserver", QtInfoMsg)

TClientLine::TClientLine(const QString &text)
{
    if (!text.startsWith(u'1') || !text.contains(u'|'))
        return;
    // "1msg|hi|FF|" splits into "msg", "hi", "FF" and an empty rest. With the rest removed,
    // Field(1) is "hi" and FieldCount() is 3, since the word counts too.
    m_fields = text.mid(1).split(u'|');
    m_fields.removeLast(); // the rest after the last "|"
    m_word = m_fields.value(0);
    m_command = true;
}

TRoomServer::TRoomServer(TDemoRoom room, QObject *parent) : QObject(parent), m_room(std::move(room))
{
    std::size_t count = 0;
    const TServerFeature *const *features = ServerFeatureList(&count);
    for (std::size_t f = 0; f < count; ++f) {
        for (std::size_t i = 0; i < features[f]->Count; ++i) {
            const TClientCommand &command = features[f]->Commands[i];
            const QString word = QString::fromUtf16(command.Word);
            // An insert would silently replace the earlier handler, so a duplicate word ends the
            // program here instead.
            if (m_commands.contains(word))
                qFatal("room server: command %s registered twice", qPrintable(word));
            m_commands.insert(word, command.Handler);
        }
    }
}

TRoomServer::~TRoomServer()
{
    for (TRoomClient *client : std::as_const(m_clients)) {
        // abort() can emit disconnected at once; without this disconnect OnDisconnected would
        // change m_clients during the loop and run the leave handlers on a server being destroyed.
        client->Socket->disconnect(this);
        client->Socket->abort();
        delete client;
    }
}

bool TRoomServer::Listen(quint16 port)
{
    // TCP and UDP share the port number, as the launch argument gives one
    // address and port for each. With port 0 a free pair is searched.
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto *tcp = new QTcpServer(this);
        if (!tcp->listen(QHostAddress::LocalHost, port)) {
            m_error = tcp->errorString();
            delete tcp;
            if (port != 0)
                return false;
            continue;
        }
        auto *udp = new QUdpSocket(this);
        // With port 0 the system picks the TCP port, and the same number may be taken for UDP;
        // then both sockets are dropped and the next attempt gets a new pair. A failed attempt
        // leaves its text in m_error even if a later one succeeds, so ErrorText() has meaning only
        // after Listen returned false.
        if (!udp->bind(QHostAddress::LocalHost, tcp->serverPort())) {
            m_error = udp->errorString();
            delete udp;
            delete tcp;
            if (port != 0)
                return false;
            continue;
        }
        m_tcp = tcp;
        m_udp = udp;
        m_port = tcp->serverPort();
        connect(m_tcp, &QTcpServer::newConnection, this, &TRoomServer::OnNewConnection);
        connect(m_udp, &QUdpSocket::readyRead, this, &TRoomServer::OnDatagrams);
        return true;
    }
    return false;
}

// "Left" with the fields "Ann" and "1001" gives "Left|Ann|1001|". The line end is missing here
// because Send adds it.
QString TRoomServer::ServerLine(const QString &word, const QStringList &fields)
{
    QString line = word + u'|';
    for (const QString &field : fields)
        line += field + u'|';
    return line;
}

void TRoomServer::Send(TRoomClient &client, const QString &line)
{
    // Lines for a socket that is closing or closed are dropped without a report to the caller.
    if (client.Socket->state() == QAbstractSocket::ConnectedState)
        client.Socket->write(line.toUtf8() + '\n');
}

void TRoomServer::SendToRoom(const QString &line, const TRoomClient *except)
{
    for (TRoomClient *client : std::as_const(m_clients))
        if (client->Joined && client != except)
            Send(*client, line);
}

// Only the room code of member is read, so member need not be in m_clients: OnDisconnected passes
// a client it has already removed.
void TRoomServer::SendToRoomOf(const TRoomClient &member, const QString &line, const TRoomClient *except)
{
    for (TRoomClient *client : std::as_const(m_clients))
        if (client->Joined && client != except && client->RoomCode == member.RoomCode)
            Send(*client, line);
}

// Chosen by class alone, so staff receive the line whichever room they are in.
void TRoomServer::SendToStaff(const QString &line)
{
    for (TRoomClient *client : std::as_const(m_clients))
        if (client->Joined && LevelOfClass(client->ClassName) >= 2)
            Send(*client, line);
}

// Qt writes out pending data before it closes, so a refusal sent just before this call can still
// reach the client.
void TRoomServer::CloseClient(TRoomClient &client) { client.Socket->disconnectFromHost(); }

TRoomClient *TRoomServer::FindByName(const QString &name)
{
    for (TRoomClient *client : std::as_const(m_clients))
        if (client->LoggedIn && client->Name.compare(name, Qt::CaseInsensitive) == 0)
            return client;
    return nullptr;
}

QStringList TRoomServer::UserFields(const TRoomClient &user)
{
    const bool registered = !user.RegType.isEmpty();
    // The receiver knows a value by its position, so a user without a registered name gets fillers
    // such as "NO" and "0" rather than fewer fields.
    return {user.Name,
            user.ClassName,
            user.UserId,
            user.Icon,
            QString::number(user.Hand), // 503: no raised hand
            registered ? user.UserColor : ClassColorHex(user.ClassName),
            QStringLiteral("NO"),
            QString(),
            user.RegType,
            user.RegTitle,
            EncodeBase64(user.PictureUrl),
            user.TextMuted,
            user.PrivateMuted,
            user.MicBlocked,
            user.Status,
            user.Talking ? QStringLiteral("YES") : QStringLiteral("NO"),
            user.TalkingMulti ? QStringLiteral("YES") : QStringLiteral("NO"),
            user.CamMuted,
            user.Quality,
            user.CamOn ? QStringLiteral("YES") : QStringLiteral("NO"),
            user.BlockPrivate,
            user.SoundWord == u"Mute" ? QStringLiteral("YES") : QStringLiteral("NO"),
            registered ? user.NameBgColor : QString(),
            registered ? user.RegBlink : QStringLiteral("NO"),
            registered ? user.NameBgImage : QStringLiteral("0"),
            registered ? user.NameFrame : QString()};
}

void TRoomServer::LogLine(const TRoomClient &client, const QString &word)
{
    qCDebug(lcRoomServer) << "client" << client.UserId << "sent" << word;
}

void TRoomServer::OnNewConnection()
{
    // Takes every waiting connection. The socket stays a child of m_tcp, while the TRoomClient
    // belongs to m_clients until OnDisconnected or the destructor deletes it.
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        auto *client = new TRoomClient;
        client->Socket = socket;
        m_clients.append(client);
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { OnReadyRead(client); });
        connect(socket, &QTcpSocket::disconnected, this, [this, client] { OnDisconnected(client); });
    }
}

void TRoomServer::OnReadyRead(TRoomClient *client)
{
    // Lines are cut as bytes and decoded only when whole, so a UTF-8 character split between two
    // reads survives. With "1a|\n1b" pending, "1a|" is handled, start becomes 4 and "1b" waits for
    // more.
    client->Pending += client->Socket->readAll();
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = client->Pending.indexOf('\n', start);
        if (end < 0)
            break;
        const QString line = QString::fromUtf8(client->Pending.constData() + start, end - start);
        start = end + 1;
        HandleLine(*client, line);
        // The handler may have closed the connection and so run OnDisconnected. The client is then
        // off the list and its deletion is queued, so the rest of its input is left alone.
        if (!m_clients.contains(client))
            return;
    }
    client->Pending.remove(0, start);
}

void TRoomServer::HandleLine(TRoomClient &client, const QString &text)
{
    if (text.startsWith(u'2')) {
        // The login line is the only protected one over TCP.
        QString plain = DecryptProtectedText(text.mid(1));
        // The "1" lets the decrypted text pass the same parser; the lookup then puts "2" before
        // the word, so "Login" finds the "2Login" row. Text that failed to decrypt to a command
        // closes the connection.
        const TClientLine line(u'1' + plain);
        WipeText(plain);
        const auto handler = m_commands.value(u'2' + line.Word());
        if (!line.IsCommand() || !handler) {
            qCInfo(lcRoomServer) << "protected line refused";
            CloseClient(client);
            return;
        }
        handler(*this, client, line);
        return;
    }
    const TClientLine line(text);
    if (!line.IsCommand()) {
        qCInfo(lcRoomServer) << "line that is no command dropped, length" << text.size();
        return;
    }
    // Emitted before the lookup and the login check, so listeners also hear of unknown and ignored
    // words, but not of the protected login.
    emit clientLine(line.Word());
    const auto handler = m_commands.value(line.Word());
    if (!handler) {
        qCInfo(lcRoomServer) << "unknown command" << line.Word().left(32);
        return;
    }
    // Before the login (and while held at the gate) only the keep-alive is
    // taken.
    if (!client.LoggedIn && line.Word() != u"isalive")
        return;
    LogLine(client, line.Word());
    handler(*this, client, line);
}

void TRoomServer::OnDisconnected(TRoomClient *client)
{
    // Taking the client off the list first keeps the broadcasts below from reaching it, and makes
    // a second report of the same close do nothing.
    if (!m_clients.removeOne(client))
        return;
    std::size_t count = 0;
    const TLeaveHandler *handlers = ServerLeaveHandlerList(&count);
    for (std::size_t i = 0; i < count; ++i)
        handlers[i](*this, *client);
    EndCallOfLeavingClient(*this, *client);
    if (client->Joined) {
        SendToRoomOf(*client, ServerLine(QStringLiteral("Left"), {client->Name, client->UserId}));
        emit userLeft(client->Name);
    }
    // After "Left": the room's clients clear the leaving talker first,
    // then take the next one's turn.
    ReleaseMicOfLeavingClient(*this, *client);
    client->Socket->deleteLater();
    // A handler may still hold the client while its close is reported.
    QMetaObject::invokeMethod(this, [client] { delete client; }, Qt::QueuedConnection);
}

void TRoomServer::OnDatagrams()
{
    // Reads until empty, because readyRead is not emitted again while earlier datagrams are left
    // unread.
    while (m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        HandleDatagram(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void TRoomServer::HandleDatagram(const QByteArray &data, const QHostAddress &from, quint16 port)
{
    if (data.startsWith('2')) {
        // UDP login: AULogin|user id|account|version|name|room password|
        QString plain = DecryptProtectedText(QString::fromLatin1(data.mid(1)));
        QStringList fields = plain.split(u'|');
        WipeText(plain);
        if (fields.value(0) != u"AULogin")
            return;
        for (TRoomClient *client : std::as_const(m_clients)) {
            // All values must match the TCP login, the name in exact case. For
            // "AULogin|1001|demo|100|Ann|pw|", field 1 is the id, 2 the account, 4 the name and 5
            // the password. No answer is sent either way.
            if (client->LoggedIn && client->UserId == fields.value(1) && client->Name == fields.value(4) &&
                fields.value(2) == m_room.AccountId && client->MemberPassword == fields.value(5)) {
                client->UdpAddress = from;
                client->UdpPort = port;
                client->UdpLoggedIn = true;
            }
        }
        // The split made copies, so wiping plain did not reach the password held in these fields.
        for (QString &field : fields)
            WipeText(field);
        return;
    }
    TRoomClient *sender = nullptr;
    // Voice datagrams carry no user id; the address and port recorded at the UDP login are what
    // identify the sender.
    for (TRoomClient *client : std::as_const(m_clients))
        if (client->UdpLoggedIn && client->UdpPort == port && client->UdpAddress.isEqual(from))
            sender = client;
    if (!sender || data == "1PING|")
        return;
    // Voice: a six-character channel tag and the samples, relayed as they
    // came to everyone else in the room whose UDP login is known; the voice
    // of a private call goes to the partner alone, and the partners hear
    // nothing else.
    if (data.size() < 6 || !(data.startsWith("Audio1") || data.startsWith("Audio2")))
        return;
    // This branch returns even when the partner has no UDP login yet: the voice is then dropped
    // rather than relayed to the room.
    if (TRoomClient *partner = ConnectedCallPartner(*this, *sender)) {
        if (partner->UdpLoggedIn) {
            m_udp->writeDatagram(data, partner->UdpAddress, partner->UdpPort);
            ++m_relayed;
            emit voiceRelayed(sender->UserId, partner->UserId, int(data.size()));
        }
        return;
    }
    for (TRoomClient *client : std::as_const(m_clients)) {
        if (client != sender && client->Joined && client->UdpLoggedIn && !client->CallConnected
            && client->RoomCode == sender->RoomCode) {
            m_udp->writeDatagram(data, client->UdpAddress, client->UdpPort);
            // Counts deliveries, not datagrams received: one datagram relayed to three listeners
            // adds 3.
            ++m_relayed;
            emit voiceRelayed(sender->UserId, client->UserId, int(data.size()));
        }
    }
}
