// The private chats feature of the stand-in: private messages and pictures
// relayed to the partner and echoed to the sender (whose own line shows only
// then), the refused attempt told to the refusing user, a closed
// conversation told to the partner, and the own refusal of private messages
// told to the room.
#include "RoomServer.h"

#include <iterator>

namespace {

TRoomClient *JoinedUser(TRoomServer &server, const QString &userId)
{
    for (TRoomClient *client : server.Clients())
        if (client->Joined && client->UserId == userId)
            return client;
    return nullptr;
}

// msgpr and Upmsgprv: sender name, class, icon, text or picture address,
// colour, registration type, then the conversation's partner as each side
// sees it (the receiver gets the sender's id, the sender the receiver's).
void Relay(TRoomServer &server, TRoomClient &client, const TClientLine &line, const QString &word)
{
    if (!client.Joined)
        return;
    TRoomClient *partner = JoinedUser(server, line.Field(3));
    // A user who refuses private messages gets none.
    if (!partner || partner == &client || partner->BlockPrivate == u"YES")
        return;
    const QStringList fields = {client.Name,   client.ClassName, client.Icon,
                                line.Field(1), line.Field(2),    client.RegType};
    server.Send(*partner, TRoomServer::ServerLine(word, fields + QStringList{client.UserId}));
    server.Send(client, TRoomServer::ServerLine(word, fields + QStringList{partner->UserId}));
}

void Message(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    Relay(server, client, line, QStringLiteral("msgpr"));
}

void Picture(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    Relay(server, client, line, QStringLiteral("Upmsgprv"));
}

void Attempt(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!client.Joined)
        return;
    if (TRoomClient *target = JoinedUser(server, line.Field(1)))
        server.Send(*target, TRoomServer::ServerLine(QStringLiteral("prvnotify"), {client.Name}));
}

void Closed(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!client.Joined)
        return;
    if (TRoomClient *partner = JoinedUser(server, line.Field(1)))
        server.Send(*partner, TRoomServer::ServerLine(QStringLiteral("CLSPRV"), {client.UserId}));
}

bool IsIconNumber(const QString &icon)
{
    bool ok = false;
    const int number = icon.toInt(&ok);
    return ok && number >= 0 && number <= 44;
}

// 1ChngPrf|icon|status|refuses|: ChngPrf|id|status|icon|refuses| to everyone.
void Flags(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!client.Joined)
        return;
    const QString icon = line.Field(1);
    const QString status = line.Field(2);
    if (IsIconNumber(icon))
        client.Icon = icon;
    if (status.size() == 1 && status[0] >= u'0' && status[0] <= u'5')
        client.Status = status;
    client.BlockPrivate = line.Field(3) == u"YES" ? QStringLiteral("YES") : QStringLiteral("NO");
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("ChngPrf"),
                                              {client.UserId, client.Status, client.Icon, client.BlockPrivate}));
}

const TClientCommand PrivateCommands[] = {
    {u"msgpr", Message}, {u"Upmsgprv", Picture}, {u"prvnotify", Attempt}, {u"CLSPRV", Closed}, {u"ChngPrf", Flags},
};

} // namespace

extern const TServerFeature PrivateFeature = {"privates", PrivateCommands, std::size(PrivateCommands)};
