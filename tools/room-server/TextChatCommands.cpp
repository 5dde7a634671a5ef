// The text chat feature of the stand-in: a picture posted into the room
// ("1Upmsg", after the room text "1msg" of the room feature) goes to
// everyone in the room, the sender included.
#include "RoomServer.h"

#include <iterator>

namespace {

void Picture(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!client.Joined)
        return;
    // Upmsg|sender|class|icon|picture address (Base64)|colour|registration type|
    server.SendToRoomOf(client, TRoomServer::ServerLine(QStringLiteral("Upmsg"), {client.Name, client.ClassName, client.Icon,
                                                                        line.Field(1), line.Field(2), client.RegType}));
}

const TClientCommand TextChatCommands[] = {
    {u"Upmsg", Picture},
};

} // namespace

extern const TServerFeature TextChatFeature = {"textchat", TextChatCommands, std::size(TextChatCommands)};
