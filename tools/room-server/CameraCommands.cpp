// The cameras' feature of the stand-in: one stream name per user ("ReqCam"),
// the start and stop of a camera told to the room (and kept for later user
// lines), the accept mode, and the requests between a viewer and a camera's
// owner. In "ACCALL" the stand-in approves a request itself.
#include "RoomServer.h"

#include <iterator>

namespace {

// Finds a joined user by id, which is how the camera commands reach the other side of a request.
// The state lies in three fields of each client: StreamName, CamOn and CamPerm. ReqCam has to come
// first, since a camera starts and a viewer is approved only once a stream name exists. Requests,
// refusals and the end of viewing are passed on without being stored, so no list of viewers is
// kept.
TRoomClient *JoinedUser(TRoomServer &server, const QString &userId)
{
    if (userId.isEmpty())
        return nullptr;
    for (TRoomClient *user : server.Clients()) {
        if (user->Joined && user->UserId == userId)
            return user;
    }
    return nullptr;
}

void ApproveTo(TRoomServer &server, TRoomClient &owner, TRoomClient &viewer)
{
    server.Send(viewer, TRoomServer::ServerLine(QStringLiteral("Apprcam"), {owner.StreamName, owner.UserId}));
}

void RequestCamera(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined)
        return;
    // The name is made once and then kept, also after the camera stops: user id "7" gets "cam7" on
    // each request.
    if (client.StreamName.isEmpty())
        client.StreamName = QStringLiteral("cam") + client.UserId;
    server.Send(client, TRoomServer::ServerLine(QStringLiteral("ReqCam"), {client.StreamName}));
}

void CameraOn(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined || client.StreamName.isEmpty())
        return;
    client.CamOn = true;
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("SrtCam"), {client.UserId, QStringLiteral("YES")}));
}

void CameraOff(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!client.Joined)
        return;
    client.CamOn = false;
    // Stopping also drops "ACCALL", so the owner has to choose it again before later requests are
    // approved by themselves.
    client.CamPerm = QStringLiteral("AskMe");
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("StpCam"), {client.UserId, QStringLiteral("NO")}));
}

void AcceptMode(TRoomServer &, TRoomClient &client, const TClientLine &line)
{
    // Any other word is ignored and the old mode stays. The mode may be set before the camera
    // starts.
    const QString mode = line.Field(1);
    if (client.Joined && (mode == u"AskMe" || mode == u"ACCALL"))
        client.CamPerm = mode;
}

void RequestView(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *owner = JoinedUser(server, line.Field(1));
    if (!client.Joined || !owner || owner == &client)
        return;
    // reqview|icon|name|class|country|requester id|
    server.Send(*owner,
                TRoomServer::ServerLine(QStringLiteral("reqview"), {client.Icon, client.Name, client.ClassName,
                                                                    QStringLiteral("Localhost"), client.UserId}));
    // The owner has been told of the request in either mode. CamOn also ensures a stream name to
    // send, because CameraOn refuses to start without one.
    if (owner->CamPerm == u"ACCALL" && owner->CamOn)
        ApproveTo(server, *owner, client);
}

void Approve(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TRoomClient *viewer = JoinedUser(server, line.Field(1));
    // Apprcam carries the sender's stream name, so without one there is nothing to approve.
    if (client.Joined && viewer && !client.StreamName.isEmpty())
        ApproveTo(server, client, *viewer);
}

void Reject(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    // The viewer is looked up only for a joined sender; otherwise the pointer is null and nothing
    // is sent.
    if (TRoomClient *viewer = client.Joined ? JoinedUser(server, line.Field(1)) : nullptr)
        server.Send(*viewer, TRoomServer::ServerLine(QStringLiteral("Rejecam"), {client.UserId}));
}

void StopViewing(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (TRoomClient *owner = client.Joined ? JoinedUser(server, line.Field(1)) : nullptr)
        server.Send(*owner, TRoomServer::ServerLine(QStringLiteral("stpshowcm"), {client.UserId}));
}

const TClientCommand CameraCommands[] = {
    {u"ReqCam", RequestCamera}, {u"SrtCam", CameraOn}, {u"StpCam", CameraOff}, {u"CamPerm", AcceptMode},
    {u"reqview", RequestView},  {u"Apprcam", Approve}, {u"Rejecam", Reject},   {u"stpshowcm", StopViewing},
};

} // namespace

extern const TServerFeature CameraFeature = {"cameras", CameraCommands, std::size(CameraCommands)};
