// A moderator's room client of its own (one process, one session state) for
// the two-client test: it logs in as a member, acts on a user of the room
// through its tools as the options say, prints what it sees and ends.
//   moderation_room_client --port N --user NAME --password PW
//     [--mute NAME] [--unmute NAME] [--meeting] [--kick NAME] [--ban NAME]
//     [--broadcast TEXT] [--shots FOLDER]
// Output lines: "SHOWN <class>", "MUTED", "UNMUTED", "MEETING <users>",
// "BACK <users>", "KICKED", "BANNED", "SENT", "DONE"; "FAILED <what>" and
// exit code 1 when something does not come.
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTreeView>
#include <QUuid>

#include <cstdio>
#include <functional>

namespace {

// Logs one client in and runs the requested steps in a fixed order: mute, unmute, meeting,
// broadcast, kick, ban, whatever their order on the command line. The settings and the Constant
// values must be filled before the Tchatu window is created. A step usually triggers a menu item
// on the focused user and then polls, through WaitFor, until the client's own user list or frame
// shows the result. Each finished step prints its line through Say, and the first one that does
// not come ends main through Fail.
void Say(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    // Piped output is usually buffered in blocks, so without the flush a waiting reader would get
    // the lines late.
    std::fflush(stdout);
}

// Runs the event loop while it polls, since the awaited changes arrive as events. The condition is
// tested before the deadline, so one that already holds returns true at once. Events may add or
// remove users, so conditions should look a user up again each time and keep no pointer.
bool WaitFor(const std::function<bool()> &condition, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The condition never holds, so this runs to the deadline. Unlike a sleep, it keeps painting and
// network events going.
void Pause(int ms)
{
    WaitFor([] { return false; }, ms);
}

// Returns the exit code, so main can print the reason and leave in one statement.
int Fail(const QString &what)
{
    Say(QStringLiteral("FAILED ") + what);
    return 1;
}

// Gives nullptr when nobody has exactly this name, and the last match if several do. The pointer
// leads into the model's own data, so fetch it again after events have run.
TUSERDATACLASS *UserNamed(Tchatu &room, const QString &name)
{
    TUSERDATACLASS *found = nullptr;
    room.Users().Model().ForEachUser([&](TUSERDATACLASS &user) {
        if (user.Fusername == name)
            found = &user;
    });
    return found;
}

// The screen as it is now, into the shots folder.
void Shot(const QString &folder, const QString &name)
{
    // Without a folder nothing is taken, so callers need not test for it.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Window id 0 grabs the whole screen, which also catches open menus, as they are windows of
    // their own.
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    for (const char *option : {"port", "user", "password", "mute", "unmute", "kick", "ban", "broadcast", "shots"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(option), QString(), QStringLiteral("value")));
    // Has no value name, so it is a plain switch, unlike the options above, which each need a
    // value.
    parser.addOption(QCommandLineOption(QStringLiteral("meeting")));
    parser.process(app);
    const QString shots = parser.value(QStringLiteral("shots"));

    DeploymentSettings settings;
    // The function returns a text, and an empty one means success.
    if (!ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty())
        return Fail(QStringLiteral("deployment"));
    SetDeployment(settings);
    // The reset and the launch state come first, so that the values from the command line set
    // below have the last word.
    ResetRoomSession();
    FillLaunchState();
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = parser.value(QStringLiteral("port")).toInt();
    Constant::UdpPort = Constant::ServerPort;
    Constant::LoginType = QStringLiteral("Mem");
    Constant::MyName = parser.value(QStringLiteral("user"));
    Constant::MemberPassword = parser.value(QStringLiteral("password"));
    // A new id for each run keeps two clients on one computer from showing the same machine id.
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());

    chatu = new Tchatu();
    // The QPointer turns null if the window is deleted while events run, which is why the wait
    // tests it before calling isVisible.
    QPointer<Tchatu> room = chatu;
    if (!WaitFor([&] { return room && room->isVisible(); }))
        return Fail(QStringLiteral("login") + (ErrorFrm ? u' ' + ErrorFrm->ERRORLBL->text() : QString()));
    Say(QStringLiteral("SHOWN ") + Constant::MyClassName);
    TRoomMenus &menus = room->Menus();

    // Focuses the named user as the row's popup does; false when not listed.
    auto focus = [&](const QString &name) {
        // The user may join after this client, so the name is awaited and then looked up again for
        // the focus.
        if (!WaitFor([&] { return UserNamed(*room, name) != nullptr; }))
            return false;
        room->Users().SetFocusedUser(UserNamed(*room, name));
        return true;
    };

    if (parser.isSet(QStringLiteral("mute"))) {
        const QString name = parser.value(QStringLiteral("mute"));
        if (!focus(name))
            return Fail(QStringLiteral("no ") + name);
        // Only opens the menus for the picture; no item is triggered here, so muting works the
        // same with or without shots.
        if (!shots.isEmpty()) {
            // The Admin submenu of the row's popup, as a moderator sees it.
            TUSERDATACLASS *user = UserNamed(*room, name);
            QTreeView &view = room->Users().View();
            const QRect row = view.visualRect(room->Users().Model().IndexOf(user));
            QMenu *popup = room->Users().USERLISTVDGetPopupMenu(row.center());
            if (popup) {
                popup->popup(view.viewport()->mapToGlobal(row.center()));
                Pause(300);
                // Each submenu beside its item, as hovering opens it.
                auto beside = [](QMenu *menu, const char *item) {
                    QAction *action = nullptr;
                    for (QAction *a : menu->actions())
                        if (a->objectName() == QLatin1String(item))
                            action = a;
                    const QRect at = action ? menu->actionGeometry(action) : QRect();
                    menu->setActiveAction(action);
                    // Two pixels inside the right edge, level with the item. If the item is not
                    // found, the empty rectangle puts the menu at the top.
                    return menu->mapToGlobal(QPoint(menu->width() - 2, at.top()));
                };
                QMenu *admin = menus.Submenu(QStringLiteral("A3"));
                admin->popup(beside(popup, "A3"));
                Pause(300);
                menus.Submenu(QStringLiteral("M3"))->popup(beside(admin, "M3"));
                Pause(500);
                Shot(shots, QStringLiteral("admin-submenu"));
                // Closes from the innermost menu outwards.
                for (QMenu *menu : {menus.Submenu(QStringLiteral("M3")), admin, popup})
                    menu->close();
            }
        }
        menus.Item(QStringLiteral("M6"))->trigger();
        // The user is tested for null on each poll, since the row can vanish while waiting.
        if (!WaitFor([&] { return UserNamed(*room, name) && UserNamed(*room, name)->FmuteText == u"YES"; }))
            return Fail(QStringLiteral("mute"));
        Say(QStringLiteral("MUTED"));
    }
    if (parser.isSet(QStringLiteral("unmute"))) {
        const QString name = parser.value(QStringLiteral("unmute"));
        if (!focus(name))
            return Fail(QStringLiteral("no ") + name);
        menus.Item(QStringLiteral("UnMuteALL1"))->trigger();
        if (!WaitFor([&] { return UserNamed(*room, name) && UserNamed(*room, name)->FmuteText == u"NO"; }))
            return Fail(QStringLiteral("unmute"));
        Say(QStringLiteral("UNMUTED"));
    }
    if (parser.isSet(QStringLiteral("meeting"))) {
        menus.Item(QStringLiteral("J2"))->trigger();
        // Waits for both the room code and the enabled back button, because the button is clicked
        // next. The way back waits for the reverse of both.
        if (!WaitFor([&] { return room->CurrentRoomCode() == u"99" && room->Frame().backrmbtn->isEnabled(); }))
            return Fail(QStringLiteral("meeting"));
        Say(QStringLiteral("MEETING ") + QString::number(room->Users().Model().Count()));
        Pause(1500);
        Shot(shots, QStringLiteral("meeting-room"));
        room->Frame().backrmbtn->click();
        if (!WaitFor([&] { return room->CurrentRoomCode() == u"1" && !room->Frame().backrmbtn->isEnabled(); }))
            return Fail(QStringLiteral("back"));
        Say(QStringLiteral("BACK ") + QString::number(room->Users().Model().Count()));
    }
    if (parser.isSet(QStringLiteral("broadcast"))) {
        room->SendDataLine(QStringLiteral("1BroadCastMsg|%1|NO|NO|").arg(parser.value(QStringLiteral("broadcast"))));
        // No reply is awaited; the pause lets the event loop write the line out, so SENT tells of
        // sending, not of arrival.
        Pause(500);
        Say(QStringLiteral("SENT"));
    }
    for (const char *option : {"kick", "ban"}) {
        const QString kind = QString::fromLatin1(option);
        if (!parser.isSet(kind))
            continue;
        const QString name = parser.value(kind);
        if (!focus(name))
            return Fail(QStringLiteral("no ") + name);
        menus.Item(kind == u"kick" ? QStringLiteral("K1") : QStringLiteral("E2"))->trigger();
        // Success is the user's row leaving this client's list, for a kick and a ban alike.
        if (!WaitFor([&] { return UserNamed(*room, name) == nullptr; }))
            return Fail(kind);
        Say(kind == u"kick" ? QStringLiteral("KICKED") : QStringLiteral("BANNED"));
    }
    Say(QStringLiteral("DONE"));
    // Deletes the window while the QApplication still exists; if it is already gone, the pointer
    // is null and delete does nothing.
    delete room.data();
    return 0;
}
