// Shows the Room Manager over the room window and a demo session state, for
// looking at it and for screenshots:
//   room-manager-preview [--arabic]
//     [--page general|accounts|settings|bans|logs|globals|filter|reports]
//     [--tab 0-5] [--dialog add|edit] [--gate] [--level N] [--shot file.png]
//     [--delay ms]
// The list pages are filled with demo rows as the server sends them; --gate
// shows the gate window with two waiting guests.
#include "room/admin/AdminForm.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/bans/Mbanfrm.h"
#include "room/admin/gate/GateFrm.h"
#include "room/admin/roomsettings/MngRoom.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/window/Tchatu.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/RoomTabBar.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace {

// Brings up the room window on made-up session values, opens the Room Manager over it and, by
// option, goes on to a page, tab or dialog. It then stays open, or saves a screenshot and quits.
// The Constant values are filled before the window is created. These account lines go in through
// ProcessServerLine like server traffic, so they must keep its field order. Their rights field has
// 18 places, each with its own word or 0; MMEMBERS, for instance, belongs in the last.
const char *const kAccounts[] = {
    "GAUList|1|Sami|member1|Member|92499E|0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,|NO|NO|NO|1|",
    "GAUList|2|Hala|admin1|Admin|1B0EBE|BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,0,0,0,0,0,0,0,0,0,0,0,0,|NO|NO|YES|2|",
    "GAUList|3|Lina|super1|SuperAdmin|279002|BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,0,0,"
    "MFILTER,0,0,0,0,MMEMBERS,|NO|NO|NO|3|",
    "GAUList|4|Maya|masterg1|MasterG|F92FDE|BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,"
    "MACCOUNTS,MROOM,MFILTER,ADMREPORTS,MADMIN,MSUPERADMIN,0,MMEMBERS,|NO|NO|YES|4|",
    "GAUList|5|Owner|owner1|Master|CA0404|BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,"
    "MACCOUNTS,MROOM,MFILTER,ADMREPORTS,MADMIN,MSUPERADMIN,MMASTER,MMEMBERS,|NO|NO|NO|4|",
    "GAUList|6|Rami|manager1|ChatManager|CA0404|BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,"
    "MACCOUNTS,MROOM,MFILTER,ADMREPORTS,MADMIN,MSUPERADMIN,MMASTER,MMEMBERS,|NO|NO|NO|5|",
    "GAUList|7|نور الهدى|nour22|Member|92499E|0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,|NO|NO|NO|1|",
};

// Lines of the list pages as the server sends them.
QStringList PageLines(const QString &page)
{
    const QStringList names{"Salem", "نورة", "Fahad", "Mona", "Khalid", "ريم"};
    const QStringList classes{"Guest", "Member", "Admin", "SuperAdmin", "Guest", "Master"};
    const QStringList places{"Oman", "Qatar", "مصر", "Jordan"};
    QStringList lines;
    if (page == u"bans") {
        lines << "GBANHD|1|Trouble1|Guest|2026-12-01 10:00|Owner|"
              << "GBANHD|2|Pest|Guest|2027-01-02 00:40|Rami|"
              << "GBANIP|3|Spammer|Guest|10.9.1.7|2026-12-03 12:30|Hala|"
              << "GBANIP|4|مزعج|Member|10.9.1.8|2026-12-04 09:15|Owner|"
              << "GBANC|5|Atlantis|2026-11-30 08:00|Owner|";
    } else if (page == u"logs") {
        lines << "GLOGC|121|";
        for (int i = 0; i < 12; ++i) {
            const QString n = QString::number(i + 1);
            lines << QStringList{"GetLog",
                                 n,
                                 names[i % names.size()] + n,
                                 classes[i % classes.size()],
                                 "1",
                                 "10.0.0." + n,
                                 QStringLiteral("2027-01-01 1%1:00").arg(i % 10),
                                 places[i % places.size()],
                                 i % 3 ? "NO" : "YES"}
                             .join(u'|')
                         + u'|';
        }
    } else if (page == u"globals") {
        lines << "MLOGC|60|";
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("GetgLog|%1|Visitor%1|10.1.0.%1|2026-12-20|%2|%3|")
                         .arg(i + 1)
                         .arg(places[i % places.size()], i % 4 ? QStringLiteral("NO") : QStringLiteral("YES"));
    } else if (page == u"filter") {
        lines << "FilterC|55|"
              << "GetFilter|1|badword|***|"
              << "GetFilter|2|كلمة|***|";
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("GetFilter|%1|spam%1|ham%1|").arg(i + 3);
    } else if (page == u"reports") {
        lines << "RepC|12|"
              << "GetReports|1|Rami|Approve Gate|Visitor|2027-01-02 00:41|"
              << "GetReports|2|Rami|Hdban|Pest|2027-01-02 00:42|"
              << "GetReports|3|Rami|DelBan|Pest|2027-01-02 00:43|"
              << "GetReports|4|Owner|BANC|Atlantis|2026-12-15|"
              << "GetReports|5|Hala|Filter|badword|2026-12-15|"
              << "GetReports|6|Owner|Kick|Salem|2026-12-15|"
              << "GetReports|7|Hala|Mute|Mona|2026-12-15|";
    }
    return lines;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("arabic")));
    parser.addOption(QCommandLineOption(QStringLiteral("gate")));
    for (const char *option : {"page", "tab", "dialog", "level", "shot"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(option), QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(QStringLiteral("delay"), QStringLiteral("ms"), QStringLiteral("ms"),
                                        QStringLiteral("1200")));
    parser.process(app);

    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(parser.isSet(QStringLiteral("level")) ? parser.value(QStringLiteral("level")).toInt() : 5);
    Constant::MyRights = QStringLiteral("BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,MACCOUNTS,"
                                        "MROOM,MFILTER,ADMREPORTS,MADMIN,MSUPERADMIN,MMASTER,MMEMBERS");
    StoreMyRightSlots();
    Constant::RoomName = QStringLiteral("Demo Room");
    Constant::RoomOwner = QStringLiteral("Owner");
    Constant::RoomEmail = QStringLiteral("owner@demo.invalid");
    Constant::RoomCapacity = QStringLiteral("200");
    Constant::RoomExpiry = QStringLiteral("2099-12-31");
    Constant::MembersLimit = QStringLiteral("100");
    Constant::AdministratorsLimit = QStringLiteral("20");
    Constant::SuperAdminsLimit = QStringLiteral("10");
    Constant::MastersLimit = QStringLiteral("5");
    if (parser.isSet(QStringLiteral("arabic")))
        Constant::UiLanguage = QStringLiteral("1");
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    Constant::RoomWelcomeMsg = QStringLiteral("Welcome %name%<br>Be kind.");

    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);
    room->show();
    room->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    room->ShowRoomManager();

    const QString page = parser.value(QStringLiteral("page"));
    if (page == u"accounts") {
        AdminForm->AccountsBtnClick();
        for (const char *line : kAccounts)
            room->ProcessServerLine(QString::fromUtf8(line));
        const QString dialog = parser.value(QStringLiteral("dialog"));
        if (dialog == u"add") {
            userEditorFrm->AddUsrClick();
        } else if (dialog == u"edit") {
            userEditorFrm->UsersVst->setCurrentIndex(userEditorFrm->UsersVst->model()->index(3, 0));
            userEditorFrm->EditUsrClick();
        }
    } else if (page == u"settings") {
        AdminForm->RoomSettingsBtnClick();
        if (parser.isSet(QStringLiteral("tab")))
            MngRoom->RoomManageDesignTab->setCurrentIndex(parser.value(QStringLiteral("tab")).toInt());
    } else if (page == u"bans") {
        AdminForm->BannedSettingsClick();
        if (parser.isSet(QStringLiteral("tab")))
            Mbanfrm->BANTABS->setCurrentIndex(parser.value(QStringLiteral("tab")).toInt());
    } else if (page == u"logs" || page == u"globals") {
        AdminForm->LogHistoryBtnClick();
    } else if (page == u"filter") {
        AdminForm->FilterSetBtnClick();
    } else if (page == u"reports") {
        AdminForm->AdminReportsBtnClick();
    }
    for (const QString &line : PageLines(page))
        room->ProcessServerLine(line);
    if (parser.isSet(QStringLiteral("gate"))) {
        GateFrm = new TGateFrm(AdminForm->Links());
        GateFrm->Addgateuser(QStringLiteral("Visitor"), QStringLiteral("1004"), QStringLiteral("7"));
        GateFrm->Addgateuser(QStringLiteral("زائر الليل"), QStringLiteral("1005"), QStringLiteral("21"));
        GateFrm->PaintRoomColours(TRoomColors::FromSession());
        GateFrm->show();
        GateFrm->raise();
    }

    const QString shot = parser.value(QStringLiteral("shot"));
    if (!shot.isEmpty()) {
        QTimer::singleShot(parser.value(QStringLiteral("delay")).toInt(), &app, [&] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
            room.reset();
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
