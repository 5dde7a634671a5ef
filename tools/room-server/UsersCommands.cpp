// The users feature of the stand-in: the own status told to the room, and
// the profile card's data of a registered name (held while the room says
// so, for tests of a card that waits).
#include "RoomServer.h"

#include <iterator>

namespace {

bool IsStatusDigit(const QString &digit) { return digit.size() == 1 && digit[0] >= u'0' && digit[0] <= u'5'; }

void Status(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    const QString digit = line.Field(1);
    if (!client.Joined || !IsStatusDigit(digit))
        return;
    client.Status = digit;
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("STATUS"), {client.UserId, digit}));
}

void UserRegData(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    const QString id = line.Field(1);
    const TRoomClient *user = nullptr;
    for (const TRoomClient *c : server.Clients())
        if (c->LoggedIn && c->UserId == id)
            user = c;
    if (!user)
        return;
    TDemoRoom &room = server.Room();
    if (room.HoldRegData) {
        ++room.HeldRegData;
        return;
    }
    const TDemoRegisteredName *registered = nullptr;
    if (user->LoginType == u"Reg")
        for (const TDemoRegisteredName &r : room.Registered)
            if (r.Name.compare(user->Name, Qt::CaseInsensitive) == 0)
                registered = &r;
    // Real name, gender, birth date, birth place, lives in, relationship,
    // work, about, visitors, availability, talk time, bans.
    QStringList fields(12);
    if (registered) {
        fields = {registered->RealName, registered->Gender,         registered->Birthday, registered->BirthPlace,
                  registered->LivesIn,  registered->Relation,       registered->Work,     registered->About,
                  QStringLiteral("12"), QStringLiteral("Evenings"), QStringLiteral("1h"), QStringLiteral("0")};
    }
    server.Send(client, TRoomServer::ServerLine(QStringLiteral("GetUserRegData"), fields));
}

const TClientCommand UsersCommands[] = {
    {u"STATUS", Status},
    {u"GetUserRegData", UserRegData},
};

} // namespace

extern const TServerFeature UsersFeature = {"users", UsersCommands, std::size(UsersCommands)};
