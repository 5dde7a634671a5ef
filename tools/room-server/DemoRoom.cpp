// The demo room: one room account, its member and staff accounts, a
// registered name, and its data, style and settings.
#include "RoomServer.h"

#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "shared/Base64.h"

QString DemoRights(const QStringList &granted)
{
    QString text;
    for (const QString &word : Constant::RightWords)
        text += (granted.contains(word) ? word : QStringLiteral("0")) + u',';
    return text;
}

namespace {

const QStringList kAdminRights = {QStringLiteral("BAN"),    QStringLiteral("UNBAN"),  QStringLiteral("MUTE"),
                                  QStringLiteral("KICK"),   QStringLiteral("MICOPT"), QStringLiteral("TEXTADMIN")};

QStringList AllRights()
{
    QStringList all;
    for (const QString &word : Constant::RightWords)
        all.append(word);
    return all;
}

TDemoAccount Account(const char *name, const char *password, const char *className, const QStringList &rights)
{
    TDemoAccount account;
    account.Name = QString::fromUtf8(name);
    account.Password = QString::fromUtf8(password);
    account.ClassName = QString::fromUtf8(className);
    account.Rights = DemoRights(rights);
    account.Colour = ClassColorHex(account.ClassName);
    return account;
}

TDemoRegisteredName RegisteredName(const char *name, const char *password, const char *type, const char *title,
                                   const char *picture, const char *passCode)
{
    TDemoRegisteredName r;
    r.Name = QString::fromUtf8(name);
    r.Password = QString::fromUtf8(password);
    r.RegType = QString::fromUtf8(type);
    r.Title = QString::fromUtf8(title);
    r.Picture = QString::fromUtf8(picture);
    r.PassCode = QString::fromUtf8(passCode);
    r.RealName = r.Name;
    r.Gender = QStringLiteral("-");
    r.Birthday = QStringLiteral("2000-01-01");
    r.BirthPlace = QStringLiteral("Demo town");
    r.LivesIn = QStringLiteral("Demo town");
    r.Relation = QStringLiteral("-");
    r.Work = r.Title;
    r.About = QStringLiteral("A registered name of the demo room.amp;lt;bramp;gt;Say hello!");
    return r;
}

} // namespace

QString TDemoRegisteredName::PictureUrl(const QString &pictureRoot) const
{
    if (!PictureAddress.isEmpty())
        return PictureAddress;
    if (pictureRoot.isEmpty() || Picture.isEmpty())
        return {};
    return pictureRoot + u'/' + Picture;
}

TDemoRoom TDemoRoom::Default()
{
    TDemoRoom room;
    // Members and staff log in with their account's password; registered
    // names with their own. One account of each kind of staff, for the
    // moderation and administration tools.
    room.Members = {
        Account("Sami", "member1", "Member", {}),
        Account("Hala", "admin1", "Admin", kAdminRights),
        Account("Lina", "super1", "SuperAdmin",
                kAdminRights + QStringList{QStringLiteral("BROADCAST"), QStringLiteral("LOG"),
                                           QStringLiteral("MEETING"), QStringLiteral("PRVROOM"),
                                           QStringLiteral("MFILTER")}),
        Account("Maya", "masterg1", "MasterG",
                kAdminRights + QStringList{QStringLiteral("BROADCAST"), QStringLiteral("LOG"),
                                           QStringLiteral("MACCOUNTS"), QStringLiteral("MROOM"),
                                           QStringLiteral("MMEMBERS"), QStringLiteral("MADMIN")}),
        Account("Owner", "owner1", "Master", AllRights()),
        Account("Rami", "manager1", "ChatManager", AllRights()),
    };
    for (TDemoAccount &account : room.Members)
        account.Id = QString::number(++room.LastAccountId);
    room.Lists = TDemoAdminLists::Demo();
    // One registered name of each type.
    room.Registered = {
        RegisteredName("Nour", "nour1", "GOLD", "Singer", "Smileys/S3/7.gif", "code-nour"),
        RegisteredName("Rana", "rana1", "PROTECT", "Painter", "", "code-rana"),
        RegisteredName("Zaid", "zaid1", "PRIME", "Poet", "Smileys/S1/12.png", "code-zaid"),
    };
    room.Registered[0].NameBgImage = QStringLiteral("5");
    room.Registered[2].NameBgImage = QStringLiteral("7");
    // 1 e-mail, 2 the room's account, 3 owner, 4-6 limits, 7 guests limit,
    // 8 masters limit, 9 room type, 10 expiry, 11 capacity. Fields 2, 7 and 9
    // are not read by the client.
    room.GenData = {QStringLiteral("owner@demo.invalid"), room.AccountId, QStringLiteral("Owner"),
                    QStringLiteral("100"), QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("150"),
                    QStringLiteral("5"), QStringLiteral("Public"), QStringLiteral("2099-12-31"), QStringLiteral("200")};
    // Colours, background picture, title, welcome line, chat style, list
    // side, text background, banner.
    room.Style = {QStringLiteral("2B4C7E"),
                  QStringLiteral("E8EEF6"),
                  EncodeBase64(QString()),
                  QStringLiteral("567EBB"),
                  QStringLiteral("FFFFFF"),
                  QStringLiteral("Demo Room"),
                  QStringLiteral("Welcome %name% to the demo room<br>Be kind."),
                  QStringLiteral("Modern"),
                  QStringLiteral("R"),
                  QStringLiteral("FFFFFF"),
                  EncodeBase64(QString())};
    // Smileys, the five policies, gate, guest safety, default quality,
    // quality change, talk times (guest, member, admin, superadmin,
    // master; 0 = unlimited), close message.
    room.Settings = {QStringLiteral("S1"),  QStringLiteral("All"), QStringLiteral("All"),
                     QStringLiteral("All"), QStringLiteral("All"), QStringLiteral("All"),
                     QStringLiteral("NO"),  QStringLiteral("NO"),  QStringLiteral("M"),
                     QStringLiteral("YES"), QStringLiteral("120,300,0,0,0"), QStringLiteral("None")};
    return room;
}
