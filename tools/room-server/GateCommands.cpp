// The gate feature of the stand-in. With the gate on ("GSETTINGS" field 7
// "YES", as "1UpAdvn" sets it) a guest's accepted login is held: the guest
// gets "GateReq|" and waits, and the staff (joined clients of level 2 and
// up) get "GJoin|name|id|icon|". A member of the staff then answers:
//   "1ApproveG|id|": the guest's login goes on ("ChatGenData", "GLogged")
//       and the staff get "GateAppr|name|approver|id|";
//   "1RejectG|id|": the guest gets "GReject|" and is closed;
//   "1Ban|id|BANHD|" or "1Ban|id|BANIP|" (with BAN): as a refusal, and the
//       ban is recorded in the ban lists (a device ban refuses the machine
//       until it is lifted).
// A guest who leaves the gate gives the staff "GLeft|name|id|". Each answer
// is an administration report.
#include "GateCommands.h"

#include "AdminCommands.h"
#include "AdminPagesCommands.h"
#include "ModerationCommands.h"
#include "RoomCommands.h"
#include "RoomServer.h"

#include "room/core/ClassTable.h"

#include <iterator>

bool GateOn(TRoomServer &server) { return server.Room().Settings.value(6) == u"YES"; }

bool HoldAtGate(TRoomServer &server, TRoomClient &guest)
{
    if (!GateOn(server))
        return false;
    guest.AtGate = true;
    server.Send(guest, TRoomServer::ServerLine(QStringLiteral("GateReq")));
    server.SendToStaff(TRoomServer::ServerLine(QStringLiteral("GJoin"), {guest.Name, guest.UserId, guest.Icon}));
    return true;
}

void GateClientLeft(TRoomServer &server, const TRoomClient &client)
{
    if (client.AtGate)
        server.SendToStaff(TRoomServer::ServerLine(QStringLiteral("GLeft"), {client.Name, client.UserId}));
}

namespace {

bool IsStaff(const TRoomClient &client) { return client.Joined && LevelOfClass(client.ClassName) >= 2; }

TRoomClient *GuestAtGate(TRoomServer &server, const QString &id)
{
    for (TRoomClient *client : server.Clients())
        if (client->AtGate && !id.isEmpty() && client->UserId == id)
            return client;
    return nullptr;
}

void Refuse(TRoomServer &server, TRoomClient &guest)
{
    server.Send(guest, TRoomServer::ServerLine(QStringLiteral("GReject")));
    // Its leaving tells the staff.
    server.CloseClient(guest);
}

void Approve(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *guest = GuestAtGate(server, line.Field(1));
    if (!IsStaff(client) || !guest)
        return;
    guest->AtGate = false;
    guest->LoggedIn = true;
    SendGuestLoginAnswer(server, *guest);
    server.SendToStaff(TRoomServer::ServerLine(QStringLiteral("GateAppr"), {guest->Name, client.Name, guest->UserId}));
    RecordReport(server, client.Name, QStringLiteral("Approve Gate"), guest->Name);
}

void Reject(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *guest = GuestAtGate(server, line.Field(1));
    if (!IsStaff(client) || !guest)
        return;
    RecordReport(server, client.Name, QStringLiteral("Reject Gate"), guest->Name);
    Refuse(server, *guest);
}

// "1Ban" of a guest at the gate; bans of users in the room are the
// moderation's.
void Ban(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *guest = GuestAtGate(server, line.Field(1));
    const QString kind = line.Field(2);
    if (!guest) {
        BanRoomUser(server, client, line);
        return;
    }
    if (!IsStaff(client) || !ClientHoldsRight(server, client, QStringLiteral("BAN"))
        || (kind != u"BANHD" && kind != u"BANIP"))
        return;
    // An address ban is listed only: every client of the stand-in shares
    // the loopback address.
    if (kind == u"BANHD")
        server.Room().BannedMachines.append(guest->Machine);
    RecordBan(server, kind, guest->Name, guest->ClassName, ClientAddress(*guest), QString(), client.Name,
              kind == u"BANHD" ? guest->Machine : QString());
    RecordReport(server, client.Name, kind == u"BANHD" ? QStringLiteral("Hdban") : QStringLiteral("BanIp"),
                 guest->Name);
    Refuse(server, *guest);
}

const TClientCommand GateCommands[] = {
    {u"ApproveG", Approve},
    {u"RejectG", Reject},
    {u"Ban", Ban},
};

} // namespace

extern const TServerFeature GateFeature = {"gate", GateCommands, std::size(GateCommands)};
