// The control panel and the profile windows in the stand-in: the room's
// changes and the profile's changes decoded and recorded, the profile told
// to the room ("UPDREG"), and the registered name's password change (the
// own icon, status and private block travel as the private chats' "ChngPrf",
// PrivateCommands.cpp). None
// of these lines is logged beyond its word: they carry codes and passwords.
#include "RoomServer.h"

#include "room/identity/SecureString.h"
#include "shared/Base64.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <iterator>

namespace {

TDemoRegisteredName *RegisteredOf(TRoomServer &server, const TRoomClient &client)
{
    if (client.LoginType != u"Reg")
        return nullptr;
    for (TDemoRegisteredName &r : server.Room().Registered)
        if (r.Name.compare(client.Name, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// A field that must not end a server field or line.
QString Field(QString text)
{
    text.remove(u'|');
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

void UpdateMainRoom(TRoomServer &server, TRoomClient &, const TClientLine &line)
{
    QString json = DecodeBase64(line.Field(1));
    if (QJsonDocument::fromJson(json.toUtf8()).isObject())
        server.Room().PanelChanges.append(json);
    WipeText(json);
}

void EditProfile(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TDemoRegisteredName *registered = RegisteredOf(server, client);
    if (!registered)
        return;
    const QString json = DecodeBase64(line.Field(1));
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return;
    server.Room().ProfileChanges.append(json);
    const QJsonObject profile = document.object();
    auto text = [&profile](const char *key) { return Field(profile.value(QLatin1String(key)).toString()); };
    registered->RealName = text("realName");
    registered->Gender = text("Gender");
    registered->BirthPlace = text("birthplace");
    registered->LivesIn = text("livesin");
    registered->Birthday = text("birthday");
    registered->Relation = text("relation");
    registered->Work = text("work");
    registered->Title = text("registeredTitle");
    registered->NameBgColor = text("namebgcolor");
    registered->About = text("about");
    registered->UserColor = text("userColorReg");
    registered->Blink = text("registereduserBlink");
    registered->NameBgImage = text("namgbgimg");
    registered->NameFrame = text("nameframe");
    const QString picture = DecodeBase64(text("ProfileImage"));
    if (picture.startsWith(QLatin1String("http")))
        registered->PictureAddress = picture;

    client.RegTitle = registered->Title;
    client.PictureUrl = registered->PictureUrl(server.Room().PictureRoot);
    client.NameBgColor = registered->NameBgColor;
    client.UserColor = registered->UserColor;
    client.RegBlink = registered->Blink;
    client.NameBgImage = registered->NameBgImage;
    client.NameFrame = registered->NameFrame;
    if (!client.Joined)
        return;
    // User id, title, name background, picture (Base64), name colour, blink,
    // row background, frame.
    server.SendToRoom(TRoomServer::ServerLine(
        QStringLiteral("UPDREG"), {client.UserId, client.RegTitle, client.NameBgColor, EncodeBase64(client.PictureUrl),
                                   client.UserColor, client.RegBlink, client.NameBgImage, client.NameFrame}));
}

void ChangeRegPassword(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    QString current = line.Field(1), next = line.Field(2), code = line.Field(3);
    TDemoRegisteredName *registered = RegisteredOf(server, client);
    if (registered && !next.isEmpty()) {
        if (registered->Password != current)
            server.Send(client, TRoomServer::ServerLine(QStringLiteral("INVPASSADM")));
        else if (registered->PassCode != code)
            server.Send(client, TRoomServer::ServerLine(QStringLiteral("INVPASSCODE")));
        else
            registered->Password = next; // the next login takes it
    }
    WipeText(current);
    WipeText(next);
    WipeText(code);
}

const TClientCommand ProfileCommands[] = {
    {u"UPDTMAINROOM", UpdateMainRoom},
    {u"EditPrfl", EditProfile},
    {u"ChangeRegpass", ChangeRegPassword},
};

} // namespace

extern const TServerFeature ProfileFeature = {"profile", ProfileCommands, std::size(ProfileCommands)};
