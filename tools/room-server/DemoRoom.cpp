// The demo room: one room account, a few member and registered names, and
// its data, style and settings.
#include "RoomServer.h"

#include "shared/Base64.h"

TDemoRoom TDemoRoom::Default()
{
    TDemoRoom room;
    // Members log in with the room password; registered names with their own.
    room.Members = {
        {QStringLiteral("Sami"), QStringLiteral("member1"), QStringLiteral("Member"), QString()},
        {QStringLiteral("Hala"), QStringLiteral("admin1"), QStringLiteral("Admin"),
         QStringLiteral("BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN")},
        {QStringLiteral("Owner"), QStringLiteral("owner1"), QStringLiteral("Master"),
         QStringLiteral("BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,MACCOUNTS,MROOM,"
                        "MFILTER,ADMREPORTS,MADMIN,MSUPERADMIN,MMASTER,MMEMBERS")},
    };
    room.Registered = {
        {QStringLiteral("Nour"), QStringLiteral("nour1"), QStringLiteral("GOLD"), QStringLiteral("Singer"),
         QStringLiteral("Smileys/S3/7.gif")},
    };
    // 1 e-mail, 2 unused, 3 owner, 4-6 limits, 7 unused, 8 masters limit,
    // 9 unused, 10 expiry, 11 capacity.
    room.GenData = {QStringLiteral("owner@demo.invalid"), QString(), QStringLiteral("Owner"),
                    QStringLiteral("100"), QStringLiteral("20"), QStringLiteral("10"), QString(),
                    QStringLiteral("5"), QString(), QStringLiteral("2099-12-31"), QStringLiteral("200")};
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
