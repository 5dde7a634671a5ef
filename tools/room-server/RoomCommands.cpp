// The room feature of the stand-in: the login sequence, the users list,
// joining and leaving, room text and the keep-alive.
#include "RoomCommands.h"

#include "AdminPagesCommands.h"
#include "GateCommands.h"
#include "RoomServer.h"

#include "room/identity/ProtectedText.h"
#include "room/identity/SecureString.h"
#include "shared/Base64.h"

#include <QTcpSocket>

#include <iterator>

namespace {

// Field positions of the plain login line (after "Login|").
enum LoginField {
    LName = 1, LRoomPassword, LRegPassword, LLoginType, LAccount, LDevice, LMachine, LIcon, LVersion,
    LDes, LClientValue, LBlockPrivate, LSound
};

QString Line(const char16_t *word, const QStringList &fields = {})
{
    return TRoomServer::ServerLine(QString::fromUtf16(word), fields);
}

void Refuse(TRoomServer &server, TRoomClient &client, const char16_t *word, bool close = true)
{
    server.Send(client, Line(word));
    if (close)
        server.CloseClient(client);
}

// The login answer's own-user fields: class, rights, 2 unused, the four
// restrictions around the user id.
QStringList OwnFields(const TRoomClient &client, const QString &rights)
{
    return {client.ClassName, rights,         QString(), QString(), client.TextMuted, client.PrivateMuted,
            client.MicBlocked, client.UserId};
}

// The machine a login names: its identifier travels as protected text,
// enciphered anew by each program start; a plain one is taken as it is.
QString MachineOf(const QString &field)
{
    const QString plain = DecryptProtectedText(field);
    return plain.isEmpty() ? field : plain;
}

void Login(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (client.LoggedIn)
        return;
    const TDemoRoom &room = server.Room();
    QString roomPassword = line.Field(LRoomPassword);
    QString regPassword = line.Field(LRegPassword);
    const QString name = line.Field(LName);
    const QString type = line.Field(LLoginType);
    // Every field of the login line is required; the passwords may be empty.
    const bool complete = line.FieldCount() == 14;

    const TDemoAccount *account = nullptr;
    for (const TDemoAccount &a : room.Members)
        if (a.Name.compare(name, Qt::CaseInsensitive) == 0)
            account = &a;
    const TDemoRegisteredName *registered = nullptr;
    for (const TDemoRegisteredName &r : room.Registered)
        if (r.Name.compare(name, Qt::CaseInsensitive) == 0)
            registered = &r;

    const char16_t *refusal = nullptr;
    if (!complete || line.Field(LVersion) != u"100")
        refusal = u"InvalidVEr";
    else if (line.Field(LAccount) != room.AccountId)
        refusal = u"ACCERR";
    else if (name.size() < 3)
        refusal = u"SHORTNM";
    else if (line.Field(LMachine).isEmpty() || line.Field(LDevice).isEmpty())
        refusal = u"PCERR";
    else if (room.BannedMachines.contains(MachineOf(line.Field(LMachine))))
        refusal = u"UBanned";
    else if (server.FindByName(name))
        refusal = u"ALREADYLOGGED";
    else if (type == u"Gue" && registered)
        refusal = u"REGF";
    else if (type == u"Gue" && account)
        refusal = u"NAMEEXIST";
    else if (type == u"Mem" && (!account || account->Password != roomPassword))
        refusal = u"REGERR";
    else if (type == u"Reg" && (!registered || registered->Password != regPassword))
        refusal = u"REGERR";
    else if (type != u"Gue" && type != u"Mem" && type != u"Reg")
        refusal = u"PROTOC";
    if (refusal) {
        WipeText(roomPassword);
        WipeText(regPassword);
        // Final refusals close at once; the others leave the close to a moment
        // later, as a real server does after its answer.
        Refuse(server, client, refusal);
        return;
    }

    client.Name = name;
    client.LoginType = type;
    client.Icon = line.Field(LIcon);
    client.BlockPrivate = line.Field(LBlockPrivate) == u"YES" ? QStringLiteral("YES") : QStringLiteral("NO");
    client.SoundWord = line.Field(LSound) == u"Mute" ? QStringLiteral("Mute") : QStringLiteral("UnMute");
    client.MemberPassword = roomPassword;
    client.UserId = server.NewUserId();
    client.ClassName = account ? account->ClassName : QStringLiteral("Guest");
    client.Machine = MachineOf(line.Field(LMachine));
    if (account) {
        client.TextMuted = account->TextMuted;
        client.PrivateMuted = account->PrivateMuted;
        client.MicBlocked = account->MicBlocked;
        client.CamMuted = account->CamMuted;
    }
    const QString rights = account ? account->Rights : QString();
    if (type == u"Gue" && HoldAtGate(server, client)) {
        WipeText(roomPassword);
        WipeText(regPassword);
        return;
    }
    client.LoggedIn = true;
    WipeText(roomPassword);
    WipeText(regPassword);

    server.Send(client, Line(u"ChatGenData", room.GenData));
    QStringList answer = OwnFields(client, rights);
    if (type == u"Reg") {
        client.RegType = registered->RegType;
        client.RegTitle = registered->Title;
        client.PictureUrl = registered->PictureUrl(room.PictureRoot);
        client.NameBgColor = registered->NameBgColor;
        client.UserColor = registered->UserColor;
        client.RegBlink = registered->Blink;
        client.NameBgImage = registered->NameBgImage;
        client.NameFrame = registered->NameFrame;
        // 9 picture, 10 type, 11 title, 12 about, 13-19 profile, 20-21 unused,
        // 22 expiry, 23 name bg colour, 24 user colour, 25 blink, 26 camera
        // muted, 27 name bg picture, 28 frame.
        answer << EncodeBase64(client.PictureUrl) << client.RegType << client.RegTitle << registered->About
               << registered->RealName << registered->Gender << registered->Birthday << registered->BirthPlace
               << registered->LivesIn << registered->Relation << registered->Work << QString() << QString()
               << QStringLiteral("2099-12-31") << registered->NameBgColor << registered->UserColor
               << registered->Blink << client.CamMuted << registered->NameBgImage << registered->NameFrame;
        server.Send(client, Line(u"RLogged", answer));
    } else {
        answer << client.CamMuted; // 9 camera muted
        server.Send(client, Line(type == u"Mem" ? u"ULogged" : u"GLogged", answer));
    }
}

void Style(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    server.Send(client, Line(u"GSTYLE", server.Room().Style));
}

void Settings(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    server.Send(client, Line(u"GSETTINGS", server.Room().Settings));
}

void UserList(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    // Everyone present in the asking user's room, that user included.
    for (const TRoomClient *user : server.Clients())
        if (user->LoggedIn && (user->Joined || user == &client) && user->RoomCode == client.RoomCode)
            server.Send(client, Line(u"GULIST", TRoomServer::UserFields(*user)));
    server.Send(client, Line(u"GULISTReady"));
}

void Join(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (client.Joined)
        return;
    client.Joined = true;
    server.SendToRoomOf(client, Line(u"Join", TRoomServer::UserFields(client)), &client);
}

void Message(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!client.Joined)
        return;
    // msg|sender|class|icon|text|colour|registration type|, to everyone,
    // the sender included.
    server.SendToRoomOf(client, Line(u"msg", {client.Name, client.ClassName, client.Icon,
                                              FilteredText(server, line.Field(1)), line.Field(2), client.RegType}));
}

void KeepAlive(TRoomServer &, TRoomClient &, const TClientLine &)
{
    // Taken; the protocol has no answer to it.
}

const TClientCommand RoomCommands[] = {
    {u"2Login", Login},   {u"GSTYLE", Style}, {u"GSETTINGS", Settings}, {u"GULIST", UserList},
    {u"Join", Join},      {u"msg", Message},  {u"isalive", KeepAlive},
};

} // namespace

void SendGuestLoginAnswer(TRoomServer &server, TRoomClient &client)
{
    server.Send(client, Line(u"ChatGenData", server.Room().GenData));
    server.Send(client, Line(u"GLogged", OwnFields(client, QString()) << QStringLiteral("NO")));
}

extern const TServerFeature RoomFeature = {"room", RoomCommands, std::size(RoomCommands)};
