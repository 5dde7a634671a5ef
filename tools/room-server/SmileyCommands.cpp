// The smiley feature of the stand-in: "1UpdSmile|set|" from the Room
// Manager of a member whose account holds the right MROOM changes the
// room's smiley set and announces it to the room.
#include "SmileyCommands.h"

#include "AdminCommands.h"
#include "RoomServer.h"

#include <iterator>

bool IsSmileySetWord(const QString &word)
{
    return word == u"S1" || word == u"S2" || word == u"S3" || word == u"Disable";
}

bool ChangeSmileySet(TRoomServer &server, const QString &set, const QString &actor)
{
    QStringList &settings = server.Room().Settings;
    if (!IsSmileySetWord(set) || settings.isEmpty())
        return false;
    settings[0] = set;
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("UpdSmile"), {set, actor}));
    return true;
}

namespace {

void UpdateSmileys(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    // The server decides: a user without the right changes nothing.
    if (!client.Joined || !ClientHoldsRight(server, client, QStringLiteral("MROOM")))
        return;
    ChangeSmileySet(server, line.Field(1), client.Name);
}

const TClientCommand SmileyCommands[] = {
    {u"UpdSmile", UpdateSmileys},
};

} // namespace

extern const TServerFeature SmileyFeature = {"smileys", SmileyCommands, std::size(SmileyCommands)};
