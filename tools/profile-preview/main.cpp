// Shows the control panel, the profile card or a page of the "User
// Profile" window over a demo room window, for looking at them and for
// screenshots: profile-preview [--arabic] [--window panel|card|card-filled|
// general|manage|password] [--regtype PRIME|GOLD|PROTECT] [--shot file.png]
// [--delay ms]
#include "room/core/Constant.h"
#include "room/window/Tchatu.h"
#include "room/window/profile/CpanelFrm.h"
#include "room/window/profile/EditProfileFrm.h"
#include "room/window/profile/ProfileFrm.h"
#include "room/window/theme/RoomTabBar.h"
#include "shared/Base64.h"
#include "shared/ExeFolder.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace {

// A picture of the demo user in the picture cache, so no download is made.
QString DemoPicture()
{
    const QString folder = GetDataFolder() + QStringLiteral("cacheF/");
    QDir().mkpath(folder);
    QImage image(160, 150, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(0x3a, 0x7b, 0xd5));
    sky.setColorAt(1, QColor(0xf2, 0xa6, 0x5a));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xff, 0xe0, 0xbd));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(80, 62), 34, 38);
    painter.setBrush(QColor(0x2e, 0x4a, 0x7a));
    painter.drawEllipse(QRect(26, 104, 108, 90));
    painter.end();
    image.save(folder + QStringLiteral("demo-profile.png"));
    return QStringLiteral("http://demo.invalid/demo-profile.png");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("arabic")));
    parser.addOption(QCommandLineOption(QStringLiteral("window"), QStringLiteral("name"), QStringLiteral("name"),
                                        QStringLiteral("panel")));
    parser.addOption(QCommandLineOption(QStringLiteral("regtype"), QStringLiteral("type"), QStringLiteral("type"),
                                        QStringLiteral("PRIME")));
    parser.addOption(QCommandLineOption(QStringLiteral("shot"), QStringLiteral("file"), QStringLiteral("file")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("delay"), QStringLiteral("ms"), QStringLiteral("ms"), QStringLiteral("800")));
    parser.process(app);

    using namespace Constant;
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(5);
    if (parser.isSet(QStringLiteral("arabic")))
        UiLanguage = QStringLiteral("1");
    StoreRoomStyle(DemoStyleFields(true));
    StoreRoomSettings(DemoSettingsFields());
    const QString picture = DemoPicture();
    RoomDetails = QStringLiteral("A friendly room for music and talk");
    RoomImageUrl = picture;
    MyName = QStringLiteral("Zaid");
    MyStatus = QStringLiteral("2");
    RegType = parser.value(QStringLiteral("regtype"));
    RegProfileImage = EncodeBase64(picture);
    RegTitle = QStringLiteral("Poet");
    RegAbout = QStringLiteral("Writes verses at night.amp;lt;bramp;gt;Say hello!");
    RegRealName = QStringLiteral("Zaid Haddad");
    RegGender = QStringLiteral("Male");
    RegBirthday = QStringLiteral("1995-04-12");
    RegBirthPlace = QStringLiteral("Sidon");
    RegLivesIn = QStringLiteral("Beirut");
    RegRelation = QStringLiteral("Single");
    RegWork = QStringLiteral("Teacher");
    RegExpiry = QStringLiteral("2027-12-31");
    RegNameBgColor = QStringLiteral("FFF8DC");
    RegUserColor = QStringLiteral("B8860B");
    RegBlink = QStringLiteral("YES");
    RegNameBgImage = QStringLiteral("7");

    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);

    const QString which = parser.value(QStringLiteral("window"));
    QWidget *shown = nullptr;
    if (which == u"panel") {
        room->C6Click();
        shown = CpanelFrm;
    } else if (which == u"card" || which == u"card-filled") {
        room->OpenProfileCard(QStringLiteral("Zaid"), picture);
        if (which == u"card-filled")
            room->FillProfileCard({RegRealName, RegGender, RegBirthday, RegBirthPlace, RegLivesIn, RegRelation, RegWork,
                                   QStringLiteral("Writes verses at night.\r\nSay hello!"), QStringLiteral("128"),
                                   QStringLiteral("Evenings"), QStringLiteral("12h"), QStringLiteral("0")});
        shown = ProfileFrm;
    } else {
        room->mebtnmainClick();
        if (which == u"manage")
            EditProfileFrm->ProfileTabs->setCurrentIndex(1);
        else if (which == u"password")
            EditProfileFrm->ProfileTabs->setCurrentIndex(2);
        shown = EditProfileFrm;
    }
    if (!shown)
        return 1;
    const QString shot = parser.value(QStringLiteral("shot"));
    if (!shot.isEmpty()) {
        QTimer::singleShot(parser.value(QStringLiteral("delay")).toInt(), &app, [shown, shot] {
            shown->grab().save(shot);
            QApplication::quit();
        });
    }
    return app.exec();
}
