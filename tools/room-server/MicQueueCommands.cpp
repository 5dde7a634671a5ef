#include "MicQueueCommands.h"

#include "AdminCommands.h"
#include "CallCommands.h"
#include "RoomServer.h"

#include <iterator>

namespace {

const QString Yes = QStringLiteral("YES");
const QString No = QStringLiteral("NO");
constexpr int NoHand = 503;

QString Line(const char *word, const QStringList &fields)
{
    return TRoomServer::ServerLine(QString::fromLatin1(word), fields);
}

TRoomClient *FindJoined(TRoomServer &server, const QString &userId)
{
    for (TRoomClient *c : server.Clients())
        if (c->Joined && c->UserId == userId)
            return c;
    return nullptr;
}

TRoomClient *MainTalker(TRoomServer &server)
{
    for (TRoomClient *c : server.Clients())
        if (c->Joined && c->Talking)
            return c;
    return nullptr;
}

TRoomClient *DuplexTalker(TRoomServer &server)
{
    for (TRoomClient *c : server.Clients())
        if (c->Joined && c->TalkingMulti)
            return c;
    return nullptr;
}

// The queued user with the lowest hand.
TRoomClient *NextHand(TRoomServer &server)
{
    TRoomClient *next = nullptr;
    for (TRoomClient *c : server.Clients())
        if (c->Joined && !c->Talking && !c->TalkingMulti && c->Hand < NoHand && (!next || c->Hand < next->Hand))
            next = c;
    return next;
}

int NewHand(TRoomServer &server)
{
    int hand = 0;
    for (const TRoomClient *c : server.Clients())
        if (c->Hand < NoHand)
            hand = qMax(hand, c->Hand);
    return hand + 1;
}

void StartTalker(TRoomServer &server, TRoomClient &client)
{
    client.Talking = true;
    client.Hand = 0;
    server.SendToRoom(Line("Tlk", {client.UserId, QStringLiteral("0"), Yes, client.Name, client.Quality}));
}

// The main microphone is free: the duplex talker takes it over, else the
// next hand.
void PassTheTurn(TRoomServer &server)
{
    if (MainTalker(server))
        return;
    if (TRoomClient *duplex = DuplexTalker(server)) {
        duplex->TalkingMulti = false;
        duplex->Talking = true;
        duplex->Hand = 0;
        server.SendToRoom(Line("updateMult", {duplex->UserId, QStringLiteral("0"), Yes, QString(), duplex->Quality}));
        return;
    }
    if (TRoomClient *next = NextHand(server))
        StartTalker(server, *next);
}

// Off both microphones and out of the queue; true when it held the main one.
bool Stop(TRoomServer &server, TRoomClient &client, bool announce = true)
{
    const bool wasMain = client.Talking;
    const bool held = client.Talking || client.TalkingMulti || client.Hand < NoHand;
    client.Talking = false;
    client.TalkingMulti = false;
    client.Hand = NoHand;
    if (held && announce)
        server.SendToRoom(Line("Stp", {client.UserId, QString::number(NoHand), No, No}));
    return wasMain;
}

void LowerHand(TRoomServer &server, TRoomClient &client)
{
    if (client.Talking || client.TalkingMulti || client.Hand >= NoHand)
        return;
    client.Hand = NoHand;
    server.SendToRoom(Line("hand", {client.UserId, QString::number(NoHand)}));
}

void Tlk(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined || client.Talking || client.TalkingMulti || client.Hand < NoHand)
        return;
    if (RefuseDuringCall(server, client))
        return;
    if (!MainTalker(server)) {
        StartTalker(server, client);
        return;
    }
    client.Hand = NewHand(server);
    server.SendToRoom(Line("hand", {client.UserId, QString::number(client.Hand)}));
}

void Stp(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined)
        return;
    if (Stop(server, client))
        PassTheTurn(server);
}

void UpdTmr(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    bool ok = false;
    const int seconds = line.Field(1).toInt(&ok);
    if (!client.Joined || !client.Talking || !ok || seconds < 0)
        return;
    server.SendToRoom(Line("UpdTmr", {QString::number(seconds)}), &client);
}

void UpdQ(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    const QString letter = line.Field(1);
    if (!client.Joined || !(letter == u"H" || letter == u"M" || letter == u"L"))
        return;
    client.Quality = letter;
    server.SendToRoom(Line("updQ", {letter, client.UserId, client.Talking ? Yes : No, client.TalkingMulti ? Yes : No}));
}

bool Moderator(TRoomServer &server, const TRoomClient &client)
{
    return client.Joined && ClientHoldsRight(server, client, QStringLiteral("MICOPT"));
}

void MicControl(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Moderator(server, client))
        return;
    TRoomClient *target = FindJoined(server, line.Field(1));
    const QString what = line.Field(2);
    if (what == u"TakeMic") {
        // The moderator takes the microphone from whoever holds it.
        server.SendToRoom(Line("TakeMic", {client.UserId, client.Name, QString()}));
        if (TRoomClient *talker = MainTalker(server); talker && talker != &client)
            Stop(server, *talker);
        if (!client.Talking) {
            Stop(server, client, false);
            StartTalker(server, client);
        }
        return;
    }
    if (!target)
        return;
    if (what == u"FreeMic") {
        if (!target->Talking && !target->TalkingMulti)
            return;
        server.SendToRoom(Line("FreeMic", {target->Name, target->UserId, client.Name}));
        if (Stop(server, *target))
            PassTheTurn(server);
    } else if (what == u"RenewTime" || what == u"unlimitedTime") {
        if (!target->Talking && !target->TalkingMulti)
            return;
        server.Send(*target, Line(what == u"RenewTime" ? "RenewTime" : "unlimitedTime", {}));
        server.SendToRoom(Line("renewmic", {target->UserId, client.Name, target->Name, what}));
    }
}

void LowTurn(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!Moderator(server, client))
        return;
    TRoomClient *target = FindJoined(server, line.Field(1));
    const QString what = line.Field(2);
    if (what == u"LowerAllButMe") {
        server.SendToRoom(Line("LowerHandALLBUTME", {client.UserId, client.Name}));
        for (TRoomClient *c : server.Clients())
            if (c != &client)
                LowerHand(server, *c);
        return;
    }
    if (!target)
        return;
    if (what == u"LowerHand") {
        server.SendToRoom(Line("LowerHand", {target->Name, target->UserId, client.Name}));
        LowerHand(server, *target);
    } else if (what == u"LowerAllButSel") {
        server.SendToRoom(Line("LowerAllButSelected", {target->UserId, client.Name, target->Name}));
        for (TRoomClient *c : server.Clients())
            if (c != target)
                LowerHand(server, *c);
    } else if (what == u"GiveMicTurn") {
        if (target->Talking)
            return;
        server.SendToRoom(Line("GiveMicTurn", {target->UserId, client.Name, target->Name}));
        if (TRoomClient *talker = MainTalker(server))
            Stop(server, *talker);
        Stop(server, *target, target->TalkingMulti);
        StartTalker(server, *target);
    }
}

void Duplex(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    // Granted by the main talker who holds the right, to a user on neither
    // microphone, while the second one is free.
    TRoomClient *target = FindJoined(server, line.Field(1));
    if (!Moderator(server, client) || !client.Talking || !target || target->Talking || target->TalkingMulti
        || DuplexTalker(server))
        return;
    target->TalkingMulti = true;
    target->Hand = 1;
    server.SendToRoom(
        Line("TlkMulti", {target->UserId, QStringLiteral("1"), Yes, target->Name, target->Quality, client.Name}));
}

const TClientCommand MicQueueCommands[] = {
    {u"Tlk", Tlk},         {u"Stp", Stp},       {u"UpdTmr", UpdTmr}, {u"updQ", UpdQ}, {u"MicControl", MicControl},
    {u"LowTurn", LowTurn}, {u"Duplex", Duplex},
};

} // namespace

void ReleaseMicOfLeavingClient(TRoomServer &server, TRoomClient &client)
{
    // The room learns it from "Left"; the next hand takes the turn.
    if (Stop(server, client, false))
        PassTheTurn(server);
}

extern const TServerFeature MicQueueFeature = {"micqueue", MicQueueCommands, std::size(MicQueueCommands)};
