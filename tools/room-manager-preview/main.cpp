// Shows the Room Manager over the room window and a demo session state, for
// looking at it and for screenshots:
//   room-manager-preview [--arabic] [--page general|accounts|settings]
//     [--tab 0-5] [--dialog add|edit] [--level N] [--shot file.png] [--delay ms]
// The accounts page is filled with demo accounts as the server sends them.
#include "room/admin/AdminForm.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/roomsettings/MngRoom.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/window/Tchatu.h"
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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("arabic")));
    // These options have no default: when left out, their value is an empty string, which matches
    // no page or dialog.
    for (const char *option : {"page", "tab", "dialog", "level", "shot"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(option), QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(QStringLiteral("delay"), QStringLiteral("ms"), QStringLiteral("ms"),
                                        QStringLiteral("1200")));
    parser.process(app);

    // Comes before the demo values are stored, so that the reset cannot undo them.
    ResetRoomSession();
    FillLaunchState();
    // Level 5 when the option is missing. Text that is no number turns into 0.
    FillOwnUser(parser.isSet(QStringLiteral("level")) ? parser.value(QStringLiteral("level")).toInt() : 5);
    // The full set of right words is assigned whatever --level says. StoreMyRightSlots takes no
    // argument, so the string has to be in place before the call.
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
    // Fills the available screen area, since the screenshot takes in the whole screen.
    room->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    room->ShowRoomManager();

    const QString page = parser.value(QStringLiteral("page"));
    // With "general", another word or no option, neither branch runs and the manager stays as it
    // opened.
    if (page == u"accounts") {
        AdminForm->AccountsBtnClick();
        for (const char *line : kAccounts)
            room->ProcessServerLine(QString::fromUtf8(line));
        // The dialog calls must return before the screenshot timer below can be set up.
        const QString dialog = parser.value(QStringLiteral("dialog"));
        if (dialog == u"add") {
            userEditorFrm->AddUsrClick();
        } else if (dialog == u"edit") {
            // Editing needs a current row, so one is chosen first. Row 3 is the fourth, which is
            // Maya if the model keeps the order of kAccounts.
            userEditorFrm->UsersVst->setCurrentIndex(userEditorFrm->UsersVst->model()->index(3, 0));
            userEditorFrm->EditUsrClick();
        }
    } else if (page == u"settings") {
        AdminForm->RoomSettingsBtnClick();
        if (parser.isSet(QStringLiteral("tab")))
            MngRoom->RoomManageDesignTab->setCurrentIndex(parser.value(QStringLiteral("tab")).toInt());
    }

    const QString shot = parser.value(QStringLiteral("shot"));
    if (!shot.isEmpty()) {
        // The delay lets the event loop paint the windows first. Capturing by reference works
        // because main's locals live until app.exec() returns.
        QTimer::singleShot(parser.value(QStringLiteral("delay")).toInt(), &app, [&] {
            // Window 0 stands for the whole screen, so dialogs that are windows of their own are
            // in the picture too.
            QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
            // Destroys the room window while the application object still exists, then ends the
            // event loop.
            room.reset();
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
