// Moderation in the stand-in. The server decides: a command whose right the
// sender lacks gets no answer.
//   "1DOMUTE|id|kind|" (MUTE): TEXT, PM, VOICE, CAM mark the target and give
//       the room "MUTETEXT|name|id|actor|YES|" (MUTEPM, MUTEVOICE, MUTECAM);
//       ALL gives "GMUTEALL|name|actor|" and the four lines with "NO";
//       UNMUTE clears all four and gives "UNMUTEALL|name|id|actor|". A
//       member's account keeps the marks for its next login.
//   "1Kick|id|" (KICK): "Kick|name|id|actor|" to the room, then the target
//       is dropped without "Left".
//   "1Ban|id|kind|" (BAN; BANSER from level 7): "Ban|name|id|actor|" (or
//       "BanServ|name|id|") to the room, the ban listed, the target dropped
//       without "Left"; a device or service ban refuses the machine's next
//       login ("UBanned").
//   "1ClearText|" (TEXTADMIN): "ClearText|actor|" to the room.
//   "1UserInfo|id|" (level 2): "UserInfo|name|0|country|ip|" to the asker.
//   "1INVITETOMEET|id|" (MEETING): "INVITEMEET|actor|" to the target.
//   The meeting room "99": "1JOINMEETING|" (MEETING, or invited) and
//       "1BACKTOROOM|" answer "DOJOINROOM|"; "1CHANGROOM|" then lists the
//       new room ("CHRMLIST", the user included) and "CHRMLISTDone|code|";
//       "1JoinR|" tells the old room "Left" and the new one "Join". Text and
//       voice stay within a room.
#include "ModerationCommands.h"

#include "AdminCommands.h"
#include "AdminPagesCommands.h"
#include "RoomServer.h"

#include "room/core/ClassTable.h"

#include <iterator>

namespace {

const QString kMainRoom = QStringLiteral("1");
const QString kMeetingRoom = QStringLiteral("99");

QString Line(const char16_t *word, const QStringList &fields = {})
{
    return TRoomServer::ServerLine(QString::fromUtf16(word), fields);
}

TRoomClient *JoinedUser(TRoomServer &server, const QString &id)
{
    for (TRoomClient *client : server.Clients())
        if (client->Joined && !id.isEmpty() && client->UserId == id)
            return client;
    return nullptr;
}

bool Holds(TRoomServer &server, const TRoomClient &client, const char *right)
{
    return client.Joined && ClientHoldsRight(server, client, QString::fromLatin1(right));
}

// The target leaves without "Left": the room learnt it from the kick or ban.
void Drop(TRoomServer &server, TRoomClient &target)
{
    target.Joined = false;
    server.CloseClient(target);
}

void Mute(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *target = JoinedUser(server, line.Field(1));
    const QString kind = line.Field(2);
    if (!target || !Holds(server, client, "MUTE"))
        return;
    TDemoAccount *account = AccountOf(server, *target);
    const struct {
        const char *kind;
        const char16_t *word;
        QString TRoomClient::*flag;
        QString TDemoAccount::*kept;
    } kinds[] = {
        {"TEXT", u"MUTETEXT", &TRoomClient::TextMuted, &TDemoAccount::TextMuted},
        {"PM", u"MUTEPM", &TRoomClient::PrivateMuted, &TDemoAccount::PrivateMuted},
        {"VOICE", u"MUTEVOICE", &TRoomClient::MicBlocked, &TDemoAccount::MicBlocked},
        {"CAM", u"MUTECAM", &TRoomClient::CamMuted, &TDemoAccount::CamMuted},
    };
    auto set = [&](const auto &row, const QString &value) {
        target->*row.flag = value;
        if (account)
            account->*row.kept = value;
    };
    if (kind == u"UNMUTE") {
        for (const auto &row : kinds)
            set(row, QStringLiteral("NO"));
        server.SendToRoomOf(*target, Line(u"UNMUTEALL", {target->Name, target->UserId, client.Name}));
        RecordReport(server, client.Name, QStringLiteral("UnMute"), target->Name);
        return;
    }
    if (kind == u"ALL") {
        server.SendToRoomOf(*target, Line(u"GMUTEALL", {target->Name, client.Name}));
        for (const auto &row : kinds) {
            set(row, QStringLiteral("YES"));
            server.SendToRoomOf(*target,
                                Line(row.word, {target->Name, target->UserId, client.Name, QStringLiteral("NO")}));
        }
        RecordReport(server, client.Name, QStringLiteral("Mute All"), target->Name);
        return;
    }
    for (const auto &row : kinds) {
        if (kind == QLatin1String(row.kind)) {
            set(row, QStringLiteral("YES"));
            server.SendToRoomOf(*target,
                                Line(row.word, {target->Name, target->UserId, client.Name, QStringLiteral("YES")}));
            RecordReport(server, client.Name, QStringLiteral("Mute ") + kind, target->Name);
            return;
        }
    }
}

void Kick(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *target = JoinedUser(server, line.Field(1));
    if (!target || !Holds(server, client, "KICK"))
        return;
    server.SendToRoomOf(*target, Line(u"Kick", {target->Name, target->UserId, client.Name}));
    RecordReport(server, client.Name, QStringLiteral("Kick"), target->Name);
    Drop(server, *target);
}

void ClearText(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (Holds(server, client, "TEXTADMIN"))
        server.SendToRoomOf(client, Line(u"ClearText", {client.Name}));
}

void UserInfo(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    const TRoomClient *target = JoinedUser(server, line.Field(1));
    if (!target || !client.Joined || LevelOfClass(client.ClassName) < 2)
        return;
    server.Send(client, Line(u"UserInfo",
                             {target->Name, QStringLiteral("0"), QStringLiteral("Local"), ClientAddress(*target)}));
}

void InviteToMeeting(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *target = JoinedUser(server, line.Field(1));
    if (!target || !Holds(server, client, "MEETING"))
        return;
    target->InvitedToMeeting = true;
    server.Send(*target, Line(u"INVITEMEET", {client.Name}));
}

void JoinMeeting(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined || client.RoomCode == kMeetingRoom
        || !(client.InvitedToMeeting || Holds(server, client, "MEETING")))
        return;
    client.TargetRoom = kMeetingRoom;
    server.Send(client, Line(u"DOJOINROOM"));
}

void BackToRoom(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined || client.RoomCode == kMainRoom)
        return;
    client.TargetRoom = kMainRoom;
    server.Send(client, Line(u"DOJOINROOM"));
}

void ChangeRoom(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined || client.TargetRoom.isEmpty())
        return;
    server.Send(client, Line(u"CHRMLIST", TRoomServer::UserFields(client)));
    for (const TRoomClient *user : server.Clients())
        if (user != &client && user->Joined && user->RoomCode == client.TargetRoom)
            server.Send(client, Line(u"CHRMLIST", TRoomServer::UserFields(*user)));
    server.Send(client, Line(u"CHRMLISTDone", {client.TargetRoom}));
}

void JoinRoom(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined || client.TargetRoom.isEmpty())
        return;
    server.SendToRoomOf(client, Line(u"Left", {client.Name, client.UserId}), &client);
    client.RoomCode = client.TargetRoom;
    client.TargetRoom.clear();
    client.InvitedToMeeting = false;
    server.SendToRoomOf(client, Line(u"Join", TRoomServer::UserFields(client)), &client);
}

const TClientCommand ModerationCommands[] = {
    {u"DOMUTE", Mute},
    {u"Kick", Kick},
    {u"ClearText", ClearText},
    {u"UserInfo", UserInfo},
    {u"INVITETOMEET", InviteToMeeting},
    {u"JOINMEETING", JoinMeeting},
    {u"BACKTOROOM", BackToRoom},
    {u"CHANGROOM", ChangeRoom},
    {u"JoinR", JoinRoom},
};

} // namespace

void BanRoomUser(TRoomServer &server, TRoomClient &actor, const TClientLine &line)
{
    TRoomClient *target = JoinedUser(server, line.Field(1));
    const QString kind = line.Field(2);
    if (!target || !Holds(server, actor, "BAN"))
        return;
    const int level = LevelOfClass(actor.ClassName);
    if (kind == u"BANSER") {
        if (level < 7)
            return;
        server.Room().BannedMachines.append(target->Machine);
        server.SendToRoomOf(*target, Line(u"BanServ", {target->Name, target->UserId}));
    } else if (kind == u"BANHD" || kind == u"BANIP" || (kind == u"BANC" && level >= 5)) {
        // An address ban is listed only: every client of the stand-in shares
        // the loopback address.
        if (kind == u"BANHD")
            server.Room().BannedMachines.append(target->Machine);
        RecordBan(server, kind, target->Name, target->ClassName, ClientAddress(*target),
                  kind == u"BANC" ? QStringLiteral("Local") : QString(), actor.Name,
                  kind == u"BANHD" ? target->Machine : QString());
        server.SendToRoomOf(*target, Line(u"Ban", {target->Name, target->UserId, actor.Name}));
    } else {
        return;
    }
    RecordReport(server, actor.Name, kind, target->Name);
    Drop(server, *target);
}

extern const TServerFeature ModerationFeature = {"moderation", ModerationCommands, std::size(ModerationCommands)};
