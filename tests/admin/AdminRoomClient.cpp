// A room client of its own (one process, one session state) for the test of
// two staff clients in the stand-in's room: it logs in as a member, prints
// what it sees, and acts through its Room Manager as the options say.
//   admin_room_client --port N --user NAME --password PW
//     [--design TITLE] [--add NAME PASSWORD]
// Output lines: "SHOWN <class>", "TITLE <title> <border>", "ADDED", "DONE";
// "FAILED <what>" and exit code 1 when something does not come.
#include "room/admin/AdminForm.h"
#include "room/admin/accounts/AccountsModel.h"
#include "room/admin/accounts/AddUsrFrm.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/base/ColorPanel.h"
#include "room/admin/roomsettings/MngRoom.h"
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QUuid>

#include <cstdio>
#include <functional>

namespace {

void Say(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Runs the event loop until the condition holds (false after 15 s).
bool WaitFor(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(15000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

int Fail(const QString &what)
{
    Say(QStringLiteral("FAILED ") + what);
    return 1;
}

bool HasAccount(const QString &name)
{
    if (!userEditorFrm)
        return false;
    for (int row = 0; row < userEditorFrm->Accounts().Count(); ++row)
        if (userEditorFrm->Accounts().Row(row)->Fusername == name)
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    for (const char *option : {"port", "user", "password", "design"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(option), QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(QStringLiteral("add"), QString(), QStringLiteral("name")));
    parser.addPositionalArgument(QStringLiteral("password"), QString());
    parser.process(app);

    DeploymentSettings settings;
    if (!ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty())
        return Fail(QStringLiteral("deployment"));
    SetDeployment(settings);
    ResetRoomSession();
    FillLaunchState();
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = parser.value(QStringLiteral("port")).toInt();
    Constant::UdpPort = Constant::ServerPort;
    Constant::LoginType = QStringLiteral("Mem");
    Constant::MyName = parser.value(QStringLiteral("user"));
    Constant::MemberPassword = parser.value(QStringLiteral("password"));
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());

    chatu = new Tchatu();
    QPointer<Tchatu> room = chatu;
    if (!WaitFor([&] { return room && room->isVisible(); }))
        return Fail(QStringLiteral("login") + (ErrorFrm ? u' ' + ErrorFrm->ERRORLBL->text() : QString()));
    Say(QStringLiteral("SHOWN ") + Constant::MyClassName);

    if (parser.isSet(QStringLiteral("design"))) {
        const QString title = parser.value(QStringLiteral("design"));
        room->ShowRoomManager();
        AdminForm->RoomSettingsBtn->click();
        MngRoom->RTitleED->setText(title);
        MngRoom->PnlBorderclr->SetColor(QColor(0x11, 0x22, 0x33));
        MngRoom->Applybtn->click();
        // The server's notice applies it to this window too.
        if (!WaitFor([&] { return room->Frame().lgnlbl->text() == title; }))
            return Fail(QStringLiteral("design"));
        Say(QStringLiteral("TITLE ") + room->Frame().lgnlbl->text() + u' ' + Constant::RoomBorderColor);
    }
    if (parser.isSet(QStringLiteral("add"))) {
        const QString name = parser.value(QStringLiteral("add"));
        if (!AdminForm)
            room->ShowRoomManager();
        AdminForm->AccountsBtn->click();
        if (!WaitFor([&] { return userEditorFrm && userEditorFrm->Accounts().Count() > 0; }))
            return Fail(QStringLiteral("accounts"));
        userEditorFrm->AddUsr->click();
        AddUsrFrm->EdClass->setCurrentIndex(AddUsrFrm->EdClass->findData(1));
        AddUsrFrm->Eduname->setText(name);
        AddUsrFrm->Edpassw->setText(parser.positionalArguments().value(0));
        AddUsrFrm->Addusrbtn->click();
        // This page is rebuilt as every open accounts page is.
        if (!WaitFor([&] { return HasAccount(name); }))
            return Fail(QStringLiteral("add"));
        Say(QStringLiteral("ADDED"));
    }
    Say(QStringLiteral("DONE"));
    delete room.data();
    return 0;
}
