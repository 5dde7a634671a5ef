// The administration feature of the stand-in.
//
// Accounts: "1GAUList|" lists every account to a member holding MACCOUNTS
// ("GAUList|id|name|password|class|colour|rights|block|blink|lock|level|");
// "1ADDUSER", "1UPDATEUSER" and "1DELUSR" change the table when the actor may
// manage that class (levels 1 to 4 by MMEMBERS, MADMIN, MSUPERADMIN or
// MMASTER, or any of them above own level 4; higher classes only below the
// own level) and announce "USRADDED", "UPDUSER" or "DELUSER" with the actor
// and the account to the room; a changed account that is logged in is told
// "updateMyuser|class|rights|||password|".
//
// Settings: "1UpdDesign", "1UpdVoice", "1UpdCam", "1UpdMsgs" and "1UpAdvn"
// from a member holding MROOM are stored in the demo room's style and
// settings (so later logins get them) and announced with the actor (the
// smiley set is SmileyCommands.cpp's). The lock, gate and guest checks
// change only from level 4 on.
//
// Nothing here logs a field: account lines carry passwords.
#include "AdminCommands.h"

#include "RoomServer.h"

#include "room/core/ClassTable.h"
#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/identity/SecureString.h"

#include <iterator>

TDemoAccount *AccountOf(TRoomServer &server, const TRoomClient &client)
{
    if (!client.LoggedIn || client.LoginType != u"Mem")
        return nullptr;
    for (TDemoAccount &account : server.Room().Members)
        if (account.Name.compare(client.Name, Qt::CaseInsensitive) == 0)
            return &account;
    return nullptr;
}

bool ClientHoldsRight(TRoomServer &server, const TRoomClient &client, const QString &right)
{
    const TDemoAccount *account = AccountOf(server, client);
    return account && account->Rights.split(u',').contains(right);
}

namespace {

int LevelOf(const TDemoAccount &account) { return LevelOfClass(account.ClassName); }

// Whether the actor may create, change or delete an account of a class.
bool MayHandleClass(TRoomServer &server, const TRoomClient &actor, const QString &className)
{
    const TDemoAccount *own = AccountOf(server, actor);
    if (!own || !ClientHoldsRight(server, actor, QStringLiteral("MACCOUNTS")))
        return false;
    const int ownLevel = LevelOf(*own);
    const int level = LevelOfClass(className);
    // Unknown class names count as Guest, which is no account.
    if (level <= 0 || ClassIndex(className) == 0)
        return false;
    if (level >= 5)
        return ownLevel > level;
    if (ownLevel > 4)
        return true;
    static const char *const rights[] = {"", "MMEMBERS", "MADMIN", "MSUPERADMIN", "MMASTER"};
    return ClientHoldsRight(server, actor, QString::fromLatin1(rights[level]));
}

// The 18 slots as sent, each either its right word or "0".
QString NormalRights(const QString &sent)
{
    const QStringList parts = sent.split(u',');
    QString rights;
    for (std::size_t slot = 0; slot < Constant::RightWords.size(); ++slot) {
        const QString &word = Constant::RightWords[slot];
        rights += (parts.value(qsizetype(slot)) == word ? word : QStringLiteral("0")) + u',';
    }
    return rights;
}

bool IsColour(const QString &text)
{
    if (text.size() != 6)
        return false;
    for (QChar c : text)
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F'))
            return false;
    return true;
}

TDemoAccount *FindAccount(TRoomServer &server, const QString &name, const TDemoAccount *except = nullptr)
{
    for (TDemoAccount &account : server.Room().Members)
        if (&account != except && account.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &account;
    return nullptr;
}

TDemoAccount *FindAccountById(TRoomServer &server, const QString &id)
{
    for (TDemoAccount &account : server.Room().Members)
        if (account.Id == id)
            return &account;
    return nullptr;
}

bool NameTaken(TRoomServer &server, const QString &name, const TDemoAccount *except)
{
    if (FindAccount(server, name, except))
        return true;
    for (const TDemoRegisteredName &registered : server.Room().Registered)
        if (registered.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The fields of "1ADDUSER" and "1UPDATEUSER" into an account; false (and
// the account unchanged) when they are not acceptable.
bool TakeAccountFields(TRoomServer &server, TRoomClient &actor, const TClientLine &line, TDemoAccount &account,
                       const TDemoAccount *existing)
{
    const QString name = line.Field(1);
    QString password = line.Field(2);
    const QString className = line.Field(3);
    const bool acceptable = name.size() >= 3 && !password.isEmpty() && MayHandleClass(server, actor, className) &&
                            !NameTaken(server, name, existing);
    if (acceptable) {
        account.Name = name;
        account.Password = password;
        account.ClassName = className;
        account.Colour = IsColour(line.Field(4)) ? line.Field(4).toUpper() : ClassColorHex(className);
        account.Rights = NormalRights(line.Field(5));
        account.Protect = line.Field(6) == u"YES" ? QStringLiteral("YES") : QStringLiteral("NO");
    }
    WipeText(password);
    return acceptable;
}

void ListAccounts(TRoomServer &server, TRoomClient &client, const TClientLine &)
{
    if (!ClientHoldsRight(server, client, QStringLiteral("MACCOUNTS")))
        return;
    for (const TDemoAccount &account : server.Room().Members) {
        server.Send(client, TRoomServer::ServerLine(
                                QStringLiteral("GAUList"),
                                {account.Id, account.Name, account.Password, account.ClassName, account.Colour,
                                 account.Rights, account.Block, account.Blink, account.Protect,
                                 QString::number(LevelOf(account))}));
    }
}

void AddAccount(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TDemoAccount account;
    if (!TakeAccountFields(server, client, line, account, nullptr))
        return;
    account.Id = QString::number(++server.Room().LastAccountId);
    server.Room().Members.append(account);
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("USRADDED"), {client.Name, account.Name}));
}

void UpdateAccount(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    TDemoAccount *account = FindAccountById(server, line.Field(7));
    if (!account || !MayHandleClass(server, client, account->ClassName))
        return;
    const QString oldName = account->Name;
    TDemoAccount changed = *account;
    if (!TakeAccountFields(server, client, line, changed, account))
        return;
    *account = changed;
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("UPDUSER"), {client.Name, account->Name}));
    // The account's member, when logged in, takes the new class, rights and
    // password (the next reconnect logs in with it).
    for (TRoomClient *member : server.Clients()) {
        if (member->LoggedIn && member->LoginType == u"Mem" &&
            member->Name.compare(oldName, Qt::CaseInsensitive) == 0) {
            member->ClassName = account->ClassName;
            member->MemberPassword = account->Password;
            server.Send(*member, TRoomServer::ServerLine(QStringLiteral("updateMyuser"),
                                                         {account->ClassName, account->Rights, QString(), QString(),
                                                          account->Password}));
        }
    }
}

void DeleteAccount(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    QList<TDemoAccount> &accounts = server.Room().Members;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        if (accounts[i].Id != line.Field(1))
            continue;
        // The own account stays.
        if (!MayHandleClass(server, client, accounts[i].ClassName) || AccountOf(server, client) == &accounts[i])
            return;
        const QString name = accounts[i].Name;
        accounts.removeAt(i);
        server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("DELUSER"), {client.Name, name}));
        return;
    }
}

bool MayChangeRoom(TRoomServer &server, const TRoomClient &client)
{
    return client.Joined && ClientHoldsRight(server, client, QStringLiteral("MROOM"));
}

void UpdateDesign(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!MayChangeRoom(server, client))
        return;
    QStringList style;
    for (int field = 1; field <= 11; ++field)
        style.append(line.Field(field));
    server.Room().Style = style;
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("UpdDesign"), style + QStringList{client.Name}));
}

void UpdateVoice(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!MayChangeRoom(server, client))
        return;
    QStringList &settings = server.Room().Settings;
    settings[1] = line.Field(1);
    settings[8] = line.Field(2);
    settings[9] = line.Field(3);
    settings[10] = line.Field(4);
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("UpdVoice"), {settings[1], settings[8], settings[9],
                                                                            settings[10], client.Name}));
}

void UpdateCameras(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!MayChangeRoom(server, client))
        return;
    QStringList &settings = server.Room().Settings;
    settings[2] = line.Field(1);
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("UpdCam"), {settings[2], client.Name}));
}

void UpdateMessaging(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!MayChangeRoom(server, client))
        return;
    QStringList &settings = server.Room().Settings;
    settings[3] = line.Field(1);
    settings[4] = line.Field(2);
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("UpdMsgs"), {settings[3], settings[4], client.Name}));
}

void UpdateAdvanced(TRoomServer &server, TRoomClient &client, const TClientLine &line)
{
    if (!MayChangeRoom(server, client))
        return;
    QStringList &settings = server.Room().Settings;
    const TDemoAccount *own = AccountOf(server, client);
    if (own && LevelOf(*own) >= 4) {
        settings[5] = line.Field(1);
        settings[6] = line.Field(2);
        settings[7] = line.Field(3);
    }
    settings[11] = line.Field(4).isEmpty() ? QStringLiteral("None") : line.Field(4);
    // The actor comes before the close message.
    server.SendToRoom(TRoomServer::ServerLine(QStringLiteral("UpAdvn"),
                                              {settings[5], settings[6], settings[7], client.Name, settings[11]}));
}

const TClientCommand AdminCommands[] = {
    {u"GAUList", ListAccounts},     {u"ADDUSER", AddAccount},      {u"UPDATEUSER", UpdateAccount},
    {u"DELUSR", DeleteAccount},     {u"UpdDesign", UpdateDesign},  {u"UpdVoice", UpdateVoice},
    {u"UpdCam", UpdateCameras},     {u"UpdMsgs", UpdateMessaging}, {u"UpAdvn", UpdateAdvanced},
};

} // namespace

extern const TServerFeature AdminFeature = {"admin", AdminCommands, std::size(AdminCommands)};
