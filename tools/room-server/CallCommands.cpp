/*
 * Keeps a private call entirely in three fields of its two clients: CallPartner, CallConnected and
 * CallCaller. DoCall links both sides by user id and marks the caller, AnswerCall sets both
 * connected, and StopCall or a leaving client clears both. An empty CallPartner means no call, so
 * a client is in one call at most.
 */
#include "CallCommands.h"

#include "AdminCommands.h"
#include "RoomServer.h"

#include <iterator>

namespace {

QString Line(const char16_t *word, const QStringList &fields = {})
{
    return TRoomServer::ServerLine(QString::fromUtf16(word), fields);
}

// Looks the id up afresh each time, so a partner who has left gives null instead of a stale
// pointer.
TRoomClient *JoinedById(TRoomServer &server, const QString &userId)
{
    if (userId.isEmpty())
        return nullptr;
    for (TRoomClient *client : server.Clients())
        if (client->Joined && client->UserId == userId)
            return client;
    return nullptr;
}

void Clear(TRoomClient &client)
{
    client.CallPartner.clear();
    client.CallConnected = false;
    client.CallCaller = false;
}

void DoCall(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    // The right is the server's to enforce.
    if (!client.Joined || !ClientHoldsRight(server, client, QStringLiteral("PRVROOM")))
        return;
    TRoomClient *callee = JoinedById(server, line.Field(1));
    if (!callee || callee == &client)
        return;
    // Must come before the next test, which would otherwise tell a caller repeating its own
    // request to end its call first.
    if (client.CallCaller && !client.CallConnected && client.CallPartner == callee->UserId) {
        // Asked again while it rings.
        server.Send(client, Line(u"CallReady"));
        return;
    }
    if (!client.CallPartner.isEmpty()) {
        server.Send(client, Line(u"ClCallFirst"));
        return;
    }
    if (!callee->CallPartner.isEmpty()) {
        server.Send(client, Line(u"CallBusy"));
        return;
    }
    client.CallPartner = callee->UserId;
    client.CallCaller = true;
    callee->CallPartner = client.UserId;
    server.Send(*callee, Line(u"DoCall", {client.Name, client.UserId}));
    server.Send(client, Line(u"CallReady"));
}

void AnswerCall(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *caller = JoinedById(server, line.Field(1));
    // Only the called side may answer, only once, and only while both clients still name each
    // other.
    if (!caller || client.CallCaller || client.CallConnected || client.CallPartner != caller->UserId
        || caller->CallPartner != client.UserId)
        return;
    client.CallConnected = caller->CallConnected = true;
    server.Send(*caller, Line(u"answerCall", {client.UserId, client.Name}));
    server.Send(client, Line(u"StrPrivateCall"));
}

void StopCall(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    // Each side's dialog sends this when it goes, also after the other
    // side's: only the first one ends the call.
    if (client.CallPartner.isEmpty() || client.CallPartner != line.Field(1))
        return;
    TRoomClient *partner = JoinedById(server, client.CallPartner);
    // The partner was looked up first because Clear empties the id. If the partner has gone, just
    // this side is reset.
    Clear(client);
    if (partner && partner->CallPartner == client.UserId) {
        Clear(*partner);
        server.Send(*partner, Line(u"StpCall", {client.UserId}));
    }
}

const TClientCommand CallCommands[] = {
    {u"DoCall", DoCall},
    {u"AnswerCall", AnswerCall},
    {u"StpCall", StopCall},
};

} // namespace

TRoomClient *ConnectedCallPartner(TRoomServer &server, const TRoomClient &client)
{
    if (!client.CallConnected)
        return nullptr;
    TRoomClient *partner = JoinedById(server, client.CallPartner);
    // Both sides must agree, so a one-sided link never counts as a connected call.
    return partner && partner->CallConnected && partner->CallPartner == client.UserId ? partner : nullptr;
}

bool RefuseDuringCall(TRoomServer &server, TRoomClient &client)
{
    if (client.CallPartner.isEmpty())
        return false;
    server.Send(client, Line(u"ClCallFirst"));
    return true;
}

// Needs the leaving client's UserId still set, since the partner is freed only if it names that
// id.
void EndCallOfLeavingClient(TRoomServer &server, TRoomClient &client)
{
    if (client.CallPartner.isEmpty())
        return;
    if (TRoomClient *partner = JoinedById(server, client.CallPartner); partner && partner->CallPartner == client.UserId)
        Clear(*partner);
    Clear(client);
}

extern const TServerFeature CallFeature = {"calls", CallCommands, std::size(CallCommands)};
