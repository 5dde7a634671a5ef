// Shows the room window over a demo session state, for looking at it and for
// screenshots: room-window-preview [--arabic] [--classic] [--right]
// [--alert] [--error] [--fatal] [--shot file.png] [--delay ms]
#include "room/core/Constant.h"
#include "room/window/Tchatu.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    for (const char *flag : {"arabic", "classic", "right", "alert", "error", "fatal"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(flag)));
    parser.addOption(QCommandLineOption(QStringLiteral("shot"), QStringLiteral("file"), QStringLiteral("file")));
    parser.addOption(QCommandLineOption(QStringLiteral("delay"), QStringLiteral("ms"), QStringLiteral("ms"),
                                        QStringLiteral("1500")));
    parser.process(app);

    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    if (parser.isSet(QStringLiteral("arabic")))
        Constant::UiLanguage = QStringLiteral("1");
    QStringList style = DemoStyleFields(!parser.isSet(QStringLiteral("classic")));
    if (parser.isSet(QStringLiteral("right")))
        style[8] = QStringLiteral("R");
    StoreRoomStyle(style);
    StoreRoomSettings(DemoSettingsFields());

    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);
    room->show();
    // Without a window manager nothing maximises the window.
    room->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    const bool arabic = parser.isSet(QStringLiteral("arabic"));
    if (parser.isSet(QStringLiteral("alert"))) {
        room->ShowWarnBox(false, arabic ? QStringLiteral("تم طردك") : QStringLiteral("You have been kicked"),
                          arabic ? QStringLiteral("بواسطة : Moderator") : QStringLiteral("By : Moderator"),
                          arabic ? QStringLiteral("طرد") : QStringLiteral("Kick"), 4);
    }
    if (parser.isSet(QStringLiteral("error")) || parser.isSet(QStringLiteral("fatal"))) {
        const bool fatal = parser.isSet(QStringLiteral("fatal"));
        room->ShowErrorBox(arabic ? QStringLiteral("أنت محظور") : QStringLiteral("You are Banned"),
                           arabic ? QStringLiteral("أنت محظور من الدخول الى هذه الغرفة.")
                                  : QStringLiteral("You are banned From Entering This Room."),
                           fatal);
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
