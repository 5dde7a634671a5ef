// Shows the room window over a demo session state, for looking at it and for
// screenshots: room-window-preview [--arabic] [--classic] [--right]
// [--alert] [--error] [--fatal] [--smileys S1|S2|S3] [--saved-messages]
// [--quote-menu] [--audio-panel] [--calls] [--private]
// [--dialog broadcast|warning|report|password|invitation] [--shot file.png]
// [--delay ms]
#include "room/core/Constant.h"
#include "room/session/RoomSession.h"
#include "room/session/ServerLine.h"
#include "room/window/Tchatu.h"
#include "room/window/calls/AnswerCall.h"
#include "room/window/calls/CallForm.h"
#include "room/window/dialogs/TChangeUsrPassFrm.h"
#include "room/window/dialogs/TReportFrm.h"
#include "room/window/dialogs/TSendWarningFrm.h"
#include "room/window/dialogs/TbroadcastFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/quickmsgs/QuickMessages.h"
#include "room/window/smileys/RoomSmileys.h"
#include "room/window/smileys/SmileyExtraction.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/users/UsersList.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    for (const char *flag : {"arabic", "classic", "right", "alert", "error", "fatal", "saved-messages", "quote-menu",
                             "audio-panel", "calls", "private"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(flag)));
    parser.addOption(QCommandLineOption(QStringLiteral("smileys"), QStringLiteral("set"), QStringLiteral("set")));
    parser.addOption(QCommandLineOption(QStringLiteral("dialog"), QStringLiteral("name"), QStringLiteral("name")));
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
    QStringList settings = DemoSettingsFields();
    if (parser.isSet(QStringLiteral("smileys")))
        settings[0] = parser.value(QStringLiteral("smileys"));
    StoreRoomSettings(settings);

    auto room = NewRecordingRoom();
    // Demo messages for the quote menu, in memory only.
    *Constant::SavedMessages = {QStringLiteral("Welcome to the room!"), QStringLiteral("  Back in 5 minutes"),
                                QString(), QStringLiteral("Tom & Jerry say hi"), QStringLiteral("السلام عليكم")};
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

    if (parser.isSet(QStringLiteral("smileys"))) {
        // The pickers of S2 and S3 show the smiley files: wait until written.
        room->Smileys().extraction()->waitForAll();
        room->SmilebtnClick();
    }
    if (parser.isSet(QStringLiteral("saved-messages")))
        room->SavedMessagesPiece().qoutbtnClick();
    if (parser.isSet(QStringLiteral("audio-panel")))
        QTimer::singleShot(200, room.get(), [&room] { room->Frame().btnVol->click(); });
    if (parser.isSet(QStringLiteral("quote-menu")))
        QTimer::singleShot(200, room.get(), [&room] { room->Frame().qoutbtn->showMenu(); });

    if (parser.isSet(QStringLiteral("calls"))) {
        // The callee's dialog ringing, and the caller's dialog talking,
        // one above the other.
        room->ProcessServerLine(QStringLiteral("DoCall|Sam|77|"));
        FillOwnUser(3);
        Constant::MyRights.clear();
        for (const QString &right : Constant::RightWords)
            Constant::MyRights += (right == u"PRVROOM" ? right : QStringLiteral("0")) + u',';
        room->ApplyRights();
        room->AddUserRecord(TServerLine(QStringLiteral("GULIST|Nour|Guest|88|4|503|000000|NO||||||NO|NO|NO|0|NO|NO|NO|"
                                                       "M|NO|NO|NO||NO|0||")));
        room->Users().SetFocusedUser(room->FindUserNode(QStringLiteral("88")));
        room->P3Click();
        room->ProcessServerLine(QStringLiteral("CallReady|"));
        room->ProcessServerLine(QStringLiteral("answerCall|88|Nour|"));
        if (CallFrm && answercallFrm)
            CallFrm->move(answercallFrm->x(), answercallFrm->y() + answercallFrm->height() + 16);
    }

    if (parser.isSet(QStringLiteral("private"))) {
        // Two conversations: Sami's in front with a picture-less exchange,
        // Hala's behind it, unread.
        room->Smileys().extraction()->waitForAll();
        // Nothing listens: the failed connect closes every private tab, so
        // the conversations come after it.
        QElapsedTimer waited;
        waited.start();
        while (!room->Session().tmrReconnect()->isActive() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        room->AddUserRecord(TServerLine(QStringLiteral("GULIST|Sami|Member|50|12|503|000000|NO|||||NO|NO|NO|0|NO|NO|"
                                                       "NO|M|NO|NO|NO||NO|0||")));
        room->AddUserRecord(TServerLine(QStringLiteral("GULIST|Hala|Guest|60|5|503|000000|NO|||||NO|NO|NO|0|NO|NO|"
                                                       "NO|M|NO|NO|NO||NO|0||")));
        const QString hello = arabic ? QStringLiteral("مرحبا :3. كيف حالك؟") : QStringLiteral("Hello :3. how are you?");
        const QString fine = arabic ? QStringLiteral("بخير، شكرا :1.") : QStringLiteral("Fine, thanks :1.");
        room->ProcessServerLine(QStringLiteral("msgpr|Sami|Member|12|%1|E60000||50|").arg(hello));
        room->ProcessServerLine(QStringLiteral("msgpr|Tester|Admin|3|%1|000000||50|").arg(fine));
        room->ProcessServerLine(QStringLiteral("msgpr|Hala|Guest|5|Are you there?|1F34F1|GOLD|60|"));
        room->Frame().ChatTabs->setCurrentIndex(room->PrivateTabOf(QStringLiteral("50")));
    }

    const QString dialog = parser.value(QStringLiteral("dialog"));
    if (dialog == u"broadcast") {
        room->BroadcButtonClick();
        broadcastFrm->MsgEd->setPlainText(arabic ? QStringLiteral("مرحبا بالجميع") : QStringLiteral("Hello everyone"));
    } else if (dialog == u"warning") {
        room->AddUserRecord(TServerLine(QStringLiteral("GULIST|Sami|Member|9|3|503|000000|NO|||||NO|NO|NO|0|NO|NO|"
                                                       "NO|M|NO|NO|NO||NO|0||")));
        room->Users().SetFocusedUser(room->FindUserNode(QStringLiteral("9")));
        room->S2Click();
        SendWarningFrm->EdMsg->setText(arabic ? QStringLiteral("الرجاء الالتزام بالقوانين")
                                              : QStringLiteral("Please keep to the room rules"));
    } else if (dialog == u"report") {
        room->R5Click();
    } else if (dialog == u"password") {
        room->C4Click();
        ChangeUsrPassFrm->Edoldpass->setText(QStringLiteral("secret"));
    } else if (dialog == u"invitation") {
        room->ShowMeetingInvitation(QStringLiteral("Lina"));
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
