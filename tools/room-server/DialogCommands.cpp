// The small dialogs' feature of the stand-in: broadcasts to the room or to
// its admins, a warning to one user, problem reports (kept for tests), and
// a member's change of the room password (the next login needs the new
// one). The passwords are never logged.
#include "AdminCommands.h"
#include "RoomServer.h"

#include "room/core/ClassTable.h"

#include <iterator>

namespace {

// Admins and above: the addressees of a broadcast to admins only, and the
// senders of warnings.
constexpr int kAdminLevel = 2;

void Broadcast(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!client.Joined || !ClientHoldsRight(server, client, QStringLiteral("BROADCAST")))
        return;
    const QString newWindow = line.Field(2) == u"YES" ? QStringLiteral("YES") : QStringLiteral("NO");
    const bool adminsOnly = line.Field(3) == u"YES";
    // BroadCastMsg|text|new window|sender|admins only|
    const QString answer = TRoomServer::ServerLine(
        QStringLiteral("BroadCastMsg"),
        {line.Field(1), newWindow, client.Name, adminsOnly ? QStringLiteral("YES") : QStringLiteral("NO")});
    for (TRoomClient *user : server.Clients()) {
        if (user->Joined && (!adminsOnly || LevelOfClass(user->ClassName) >= kAdminLevel))
            server.Send(*user, answer);
    }
}

void Warning(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!client.Joined || LevelOfClass(client.ClassName) < kAdminLevel)
        return;
    for (TRoomClient *user : server.Clients()) {
        if (user->Joined && user->UserId == line.Field(2))
            server.Send(*user, TRoomServer::ServerLine(QStringLiteral("SendWarning"), {line.Field(1), client.Name}));
    }
}

void Report(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (client.LoggedIn)
        server.Room().Reports.append(line.Field(1));
}

void ChangePassword(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TDemoAccount *account = client.LoginType == u"Mem" ? AccountOf(server, client) : nullptr;
    const QString newPassword = line.Field(2);
    if (!account || account->Password != line.Field(1) || newPassword.isEmpty() || newPassword != line.Field(3))
        return;
    account->Password = newPassword;
    client.MemberPassword = newPassword;
}

const TClientCommand DialogCommands[] = {
    {u"BroadCastMsg", Broadcast},
    {u"SendWarning", Warning},
    {u"SendReport", Report},
    {u"ChangeUserPass", ChangePassword},
};

} // namespace

extern const TServerFeature DialogFeature = {"dialogs", DialogCommands, std::size(DialogCommands)};
