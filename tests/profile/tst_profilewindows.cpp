// The control panel, the profile card and the "User Profile" window over
// the room window, with the web panel stand-in for the picture uploads:
// opening and captions, "Change", the upload answers of both kinds, the
// registration types, OK on each page, the password checks, the tabs, and
// windows closed while an answer is still on its way.
#include "ProfileTestRoom.h"
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/ui/IconSets.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/pictures/PictureThreads.h"
#include "room/window/profile/ChangeRegPassFrm.h"
#include "room/window/profile/CpanelFrm.h"
#include "room/window/profile/EditProfileFrm.h"
#include "room/window/profile/EditRegFrm.h"
#include "room/window/profile/ProfileFrm.h"
#include "room/window/profile/ProfileSeams.h"
#include "room/window/profile/StatusForm.h"
#include "room/window/profile/core/PasswordChange.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/Base64.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

namespace {

// A small PNG, written once into the test's folder.
const QByteArray TinyPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

void SetLanguage(bool arabic) { Constant::UiLanguage = arabic ? QStringLiteral("1") : QStringLiteral("0"); }

QString WarnText() { return WarnFrm ? WarnFrm->lblWarnMsg->text() : QString(); }

QImage IconImage(const QIcon &icon, QSize size) { return icon.pixmap(size).toImage(); }

bool ShowsPicture(const QLabel *label) { return label && ((label->movie() != nullptr) || !label->pixmap().isNull()); }

void ClearProfile()
{
    using namespace Constant;
    for (QString *value : {&RegRealName,       &RegGender,    &RegBirthPlace, &RegLivesIn,           &RegBirthday,
                           &RegRelation,       &RegWork,      &RegTitle,      &RegNameBgColor,       &RegAbout,
                           &RegProfileImage,   &RegUserColor, &RegBlink,      &RegNameBgImage,       &RegNameFrame,
                           &RegPassword,       &RegType,      &RegExpiry,     &ChangeRegCurrentPass, &ChangeRegNewPass,
                           &ChangeRegPassCode, &RoomImageUrl, &RoomDetails,   &RoomSecurityCode})
        value->clear();
    PasswordChangeRefused();
}

} // namespace

class tst_ProfileWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlPanelFromLevel5_data();
    void controlPanelFromLevel5();
    void panelOpens_data();
    void panelOpens();
    void panelChange_data();
    void panelChange();
    void uploads_data();
    void uploads();
    void emptyCodeOpensNoDialog();
    void closedWhileAnswerOnItsWay();

    void cardWaitsAndFills();
    void regTypes_data();
    void regTypes();
    void bgListWritesOnlyTheChoice();
    void okOnGeneral();
    void closeKeepsStatusUnsent();
    void okOnManageProfile();
    void colours();
    void passwordChecks_data();
    void passwordChecks();
    void refusedPasswordComesBack();
    void tabsRoundTrip();

private:
    TEditProfileFrm &OpenEditWindow();
    TCpanelFrm &OpenPanel();
    WebPanelServer m_panel;
    QString m_picture, m_notPicture;
    std::unique_ptr<TProfileRoom> m_room;
    QStringList m_messages;
    int m_fileAsks = 0;
};

void tst_ProfileWindows::initTestCase()
{
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
    QVERIFY(m_panel.writeFixture(QStringLiteral("panel.ini"), "[rooms]\nacc1=code1\n[profiles]\nTester=pass1\n"));
    m_picture = QDir::temp().filePath(QStringLiteral("profile-test.png"));
    QFile png(m_picture);
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(TinyPng);
    png.close();
    m_notPicture = QDir::temp().filePath(QStringLiteral("profile-test.jpg"));
    QFile text(m_notPicture);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
}

void tst_ProfileWindows::init()
{
    ResetRoomSession();
    ClearProfile();
    FillLaunchState();
    FillOwnUser(5);
    StoreRoomStyle(DemoStyleFields(true));
    StoreRoomSettings(DemoSettingsFields());
    Constant::PanelRootUrl = m_panel.url();
    Constant::PanelUserAgent = QStringLiteral("Test");
    Constant::TcpConnected = 1;
    m_room = std::make_unique<TProfileRoom>();
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    ApplyLoginSequence(*m_room);
    m_room->Lines.clear();
    m_messages.clear();
    m_fileAsks = 0;
    SetPlainMessageBoxRecorder([this](const QString &text) { m_messages.append(text); });
    SetPictureFileRunner([this](const QStringList &) {
        ++m_fileAsks;
        return m_picture;
    });
    for (const char *path : {"/pnl/uproomimage.php", "/pnl/upProfileimg.php"})
        QVERIFY(m_panel.forceUpload(QString::fromLatin1(path)));
}

void tst_ProfileWindows::cleanup()
{
    EndImageThreads();
    for (QWidget *window : {static_cast<QWidget *>(CpanelFrm.data()), static_cast<QWidget *>(ProfileFrm.data()),
                            static_cast<QWidget *>(EditProfileFrm.data())})
        delete window;
    SetPlainMessageBoxRecorder({});
    SetPictureFileRunner({});
    SetColourRunner({});
    m_room.reset();
    ResetRoomSession();
    ClearProfile();
}

TCpanelFrm &tst_ProfileWindows::OpenPanel()
{
    m_room->C6Click();
    return *CpanelFrm;
}

TEditProfileFrm &tst_ProfileWindows::OpenEditWindow()
{
    m_room->mebtnmainClick();
    return *EditProfileFrm;
}

// ---- Control panel ------------------------------------------------------

void tst_ProfileWindows::controlPanelFromLevel5_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Member") << 1 << false;
    QTest::newRow("Master") << 4 << false;
    QTest::newRow("ChatManager") << 5 << true;
    QTest::newRow("Root") << 6 << true;
}

void tst_ProfileWindows::controlPanelFromLevel5()
{
    QFETCH(int, level);
    QFETCH(bool, enabled);
    FillOwnUser(level);
    m_room->ApplyRights();
    QAction *item = m_room->Menus().Item(QStringLiteral("C6"));
    QVERIFY(item);
    QCOMPARE(item->isEnabled(), enabled);
    if (!enabled)
        return;
    item->trigger();
    QVERIFY(CpanelFrm && CpanelFrm->isVisible());
}

void tst_ProfileWindows::panelOpens_data()
{
    QTest::addColumn<QString>("iconStyle");
    QTest::addColumn<bool>("arabic");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("captions"); // title, change, entry 0, entry 1
    const QStringList english{"Control Panel", "Change", "NEW", "OLD"};
    const QStringList arabic{"لوحة التحكم", "تغير", "أيقونات حديثه", "أيقونات قديمة"};
    QTest::newRow("NEW") << "NEW" << false << 0 << english;
    QTest::newRow("OLD") << "OLD" << false << 1 << english;
    QTest::newRow("empty") << "" << false << 1 << english;
    QTest::newRow("new") << "new" << false << 1 << english;
    QTest::newRow("NEW, Arabic") << "NEW" << true << 0 << arabic;
    QTest::newRow("OLD, Arabic") << "OLD" << true << 1 << arabic;
}

void tst_ProfileWindows::panelOpens()
{
    QFETCH(QString, iconStyle);
    QFETCH(bool, arabic);
    QFETCH(int, entry);
    QFETCH(QStringList, captions);
    Constant::IconStyle = iconStyle;
    Constant::RoomDetails = QStringLiteral("Our room");
    SetLanguage(arabic);
    TCpanelFrm &panel = OpenPanel();
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.size(), TCpanelFrm::DesignSize);
    QCOMPARE(panel.Label1->text(), captions[0]);
    QCOMPARE(panel.ChangeBtn->text(), captions[1]);
    QCOMPARE(panel.LoginStyle->count(), 2);
    QCOMPARE(panel.LoginStyle->itemText(0), captions[2]);
    QCOMPARE(panel.LoginStyle->itemText(1), captions[3]);
    QCOMPARE(panel.LoginStyle->currentIndex(), entry);
    QCOMPARE(panel.EdMsg->text(), QStringLiteral("Our room"));
    // The code hidden, shown while "Show Code" is ticked.
    QCOMPARE(panel.EDSEC->echoMode(), QLineEdit::Password);
    panel.ShowCodeChk->click();
    QCOMPARE(panel.EDSEC->echoMode(), QLineEdit::Normal);
    panel.ShowCodeChk->click();
    QCOMPARE(panel.EDSEC->echoMode(), QLineEdit::Password);
    // The bottom bar as the users side's bottom bar, framed and filled in
    // the room's border colour (not its frame colour).
    QCOMPARE(panel.BottomPanel->Colors(), m_room->Frame().USERMENUBOTTOM->Colors());
    QCOMPARE(panel.BottomPanel->FrameColor(), QColor(0x1F, 0x3A, 0x63));
    QCOMPARE(panel.CPanel->Colors()[0], QColor(0x1F, 0x3A, 0x63));
    // Opening it again shows the same panel.
    m_room->C6Click();
    QCOMPARE(CpanelFrm.data(), &panel);
}

void tst_ProfileWindows::panelChange_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("json"); // empty: nothing sent
    QTest::addColumn<bool>("closes");

    QTest::newRow("code as typed") << "a\"&|b"
                                   << "Details" << 0 << true
                                   << R"({"ManagePass":"a\"&|b","Loginicons":"NEW","details":"Details",)"
                                      R"("image":"http://pics/room.png"})"
                                   << true;
    QTest::newRow("details cleaned") << "code"
                                     << "x|y&z \nend" << 1 << true
                                     << R"({"ManagePass":"code","Loginicons":"OLD","details":"xyz end",)"
                                        R"("image":"http://pics/room.png"})"
                                     << true;
    QTest::newRow("arabic") << "كود"
                            << "غرفة الأصدقاء" << 0 << true
                            << R"({"ManagePass":"كود","Loginicons":"NEW","details":"غرفة الأصدقاء",)"
                               R"("image":"http://pics/room.png"})"
                            << true;
    QTest::newRow("disconnected") << "code"
                                  << "Details" << 0 << false << "" << true;
    QTest::newRow("no code") << ""
                             << "Details" << 0 << true << "" << false;
}

void tst_ProfileWindows::panelChange()
{
    QFETCH(QString, code);
    QFETCH(QString, details);
    QFETCH(int, entry);
    QFETCH(bool, connected);
    QFETCH(QString, json);
    QFETCH(bool, closes);
    Constant::IconStyle = QStringLiteral("OLD");
    Constant::RoomDetails = QStringLiteral("Before");
    // No download is started for it here: the address has no reachable host.
    Constant::RoomImageUrl = QStringLiteral("http://pics/room.png");
    Constant::TcpConnected = connected ? 1 : 0;
    TCpanelFrm &panel = OpenPanel();
    QPointer<TCpanelFrm> guard(&panel);
    panel.EDSEC->setText(code);
    panel.EdMsg->setText(details);
    panel.LoginStyle->setCurrentIndex(entry);
    panel.ChangeBtn->click();
    if (json.isEmpty()) {
        QVERIFY(m_room->Lines.isEmpty());
    } else {
        QCOMPARE(m_room->Lines.size(), 1);
        QCOMPARE(m_room->Lines.first(), QStringLiteral("1UPDTMAINROOM|") + EncodeBase64(json) + u'|');
    }
    QCOMPARE(m_messages, closes ? QStringList() : QStringList{QStringLiteral("Write the Security Code ")});
    QCOMPARE(CpanelFrm.isNull(), closes);
    QTRY_COMPARE(guard.isNull(), closes);
    // The room's own values stay as the launch gave them.
    QCOMPARE(Constant::RoomDetails, QStringLiteral("Before"));
    QCOMPARE(Constant::IconStyle, QStringLiteral("OLD"));
}

void tst_ProfileWindows::uploads_data()
{
    QTest::addColumn<QString>("kind");      // "room" or "profile"
    QTest::addColumn<QByteArray>("forced"); // the panel's answer; empty for its own
    QTest::addColumn<bool>("noServer");
    QTest::addColumn<bool>("arabic");
    QTest::addColumn<bool>("stored"); // an address came and is kept
    QTest::addColumn<QString>("alert");

    for (const char *kind : {"room", "profile"}) {
        const bool room = QByteArray(kind) == "room";
        const auto row = [kind](const char *name) -> QTestData & { return QTest::addRow("%s, %s", kind, name); };
        row("address") << kind << QByteArray() << false << false << true << QString();
        row("errorcode") << kind << QByteArray("errorcode") << false << false << false
                         << (room ? QStringLiteral("Room code is wrong")
                                  : QStringLiteral("Login information is wrong"));
        row("errorcode, Arabic") << kind << QByteArray("errorcode") << false << true << false
                                 << (room ? QStringLiteral("كود الغرفة خطأ") : QStringLiteral("معلومات خطأ"));
        row("large") << kind << QByteArray("large") << false << false << false
                     << QStringLiteral("image is Too Large max size is 300 KB");
        row(" large ") << kind << QByteArray(" large ") << false << true << false
                       << QStringLiteral("الصورة حجمها كبير الحد الأقصى هو 300 كيلوبت");
        row("Large") << kind << QByteArray("Large") << false << false << false << QString();
        row("error") << kind << QByteArray("error") << false << false << false << QStringLiteral("invalid Image");
        row("junk") << kind << QByteArray("junk") << false << false << false << QString();
        row("no server") << kind << QByteArray() << true << false << false << QString();
    }
}

void tst_ProfileWindows::uploads()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, forced);
    QFETCH(bool, noServer);
    QFETCH(bool, arabic);
    QFETCH(bool, stored);
    QFETCH(QString, alert);
    const bool room = kind == u"room";
    const QString path = room ? QStringLiteral("/pnl/uproomimage.php") : QStringLiteral("/pnl/upProfileimg.php");
    SetLanguage(arabic);
    Constant::MyName = QStringLiteral("Tester");
    Constant::RegPassword = QStringLiteral("pass1");
    Constant::RegType = QStringLiteral("GOLD");
    const QString oldPicture = QStringLiteral("http://old/picture.png");
    Constant::RoomImageUrl = oldPicture;
    Constant::RegProfileImage = EncodeBase64(oldPicture);
    if (!forced.isEmpty())
        QVERIFY(m_panel.forceUpload(path, forced));
    if (noServer)
        Constant::PanelRootUrl = QStringLiteral("http://127.0.0.1:9");
    m_panel.resetCounts();

    QLabel *picture = nullptr;
    if (room) {
        TCpanelFrm &panel = OpenPanel();
        panel.EDSEC->setText(QStringLiteral("code1"));
        panel.UploadImageBtn->click();
        picture = panel.ImgProfile;
    } else {
        TEditProfileFrm &window = OpenEditWindow();
        window.ProfileTabs->setCurrentIndex(1);
        QVERIFY(EditRegFrm);
        EditRegFrm->UploadImageBtn->click();
        QVERIFY(EditRegFrm->Tmrupload->isActive());
        QCOMPARE(EditRegFrm->Tmrupload->interval(), 80);
        QVERIFY(!EditRegFrm->uploadproge->isHidden());
        picture = EditRegFrm->ImgProfile;
    }
    QCOMPARE(m_fileAsks, 1);
    QTRY_VERIFY(!Constant::ImageUploadThread);
    if (!room)
        QVERIFY(EditRegFrm->uploadproge->isHidden());
    const QString address = room ? Constant::RoomImageUrl : DecodeBase64(Constant::RegProfileImage);
    if (stored) {
        QVERIFY2(address.startsWith(m_panel.url(QStringLiteral("/uploads/"))), qPrintable(address));
        // The file went as it was, and its picture is shown.
        QCOMPARE(m_panel.get(QUrl(address).path()), TinyPng);
        QTRY_VERIFY(ShowsPicture(picture));
    } else {
        QCOMPARE(address, oldPicture);
        QVERIFY(!ShowsPicture(picture));
    }
    QCOMPARE(WarnText(), alert);
    if (alert.isEmpty())
        QVERIFY(!WarnFrm || !WarnFrm->isVisible());
    if (!noServer) {
        QCOMPARE(m_panel.requestCount(path, "POST"), 1);
        const QString accid = room ? QStringLiteral("accid=acc1") : QStringLiteral("accid=Tester");
        QCOMPARE(m_panel.lastForm(path), (QStringList{QStringLiteral("adelreq="), QStringLiteral("mpass=(given)"),
                                                      accid, QStringLiteral("image=@profile-test.png image/png 70")}));
    }
    // The code and the password are never printed by the panel.
    QVERIFY(!m_panel.output().contains(QStringLiteral("code1")));
    QVERIFY(!m_panel.output().contains(QStringLiteral("pass1")));
}

void tst_ProfileWindows::emptyCodeOpensNoDialog()
{
    TCpanelFrm &panel = OpenPanel();
    panel.UploadImageBtn->click();
    QCOMPARE(m_fileAsks, 0);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Write the Security Code ")});
    QVERIFY(!Constant::ImageUploadThread);
    QVERIFY(CpanelFrm);
}

void tst_ProfileWindows::closedWhileAnswerOnItsWay()
{
    // The panel closes before its upload is answered: the address is kept.
    QVERIFY(m_panel.forceUpload(QStringLiteral("/pnl/uproomimage.php"), {}, 400));
    TCpanelFrm &panel = OpenPanel();
    panel.EDSEC->setText(QStringLiteral("code1"));
    panel.UploadImageBtn->click();
    QVERIFY(Constant::ImageUploadThread);
    panel.CloseBtn->click();
    QTRY_VERIFY(!CpanelFrm);
    QTRY_VERIFY(Constant::RoomImageUrl.startsWith(m_panel.url(QStringLiteral("/uploads/"))));

    // The profile page likewise.
    Constant::RegType = QStringLiteral("PRIME");
    Constant::RegPassword = QStringLiteral("pass1");
    QVERIFY(m_panel.forceUpload(QStringLiteral("/pnl/upProfileimg.php"), {}, 400));
    OpenEditWindow().ProfileTabs->setCurrentIndex(1);
    EditRegFrm->UploadImageBtn->click();
    EditProfileFrm->CloseProfile->click();
    QTRY_VERIFY(!EditProfileFrm);
    QVERIFY(!EditRegFrm);
    QTRY_VERIFY(DecodeBase64(Constant::RegProfileImage).startsWith(m_panel.url(QStringLiteral("/uploads/"))));

    // A panel whose picture download never answers, closed meanwhile.
    Constant::RoomImageUrl = m_panel.url(QStringLiteral("/_test/pic/room.png?_hang=1"));
    OpenPanel();
    QTRY_VERIFY(Constant::ImageDownloadThread);
    CpanelFrm->close();
    QTRY_VERIFY(!CpanelFrm);
    QTRY_VERIFY(!Constant::ImageDownloadThread);

    // A card closed before its answer: the late answer finds no card.
    m_room->OpenProfileCard(QStringLiteral("Nour"), m_panel.url(QStringLiteral("/_test/pic/p.png?_hang=1")));
    QVERIFY(ProfileFrm);
    ProfileFrm->CloseProfile->click();
    QTRY_VERIFY(!ProfileFrm);
    m_room->FillProfileCard(QStringList(12, QStringLiteral("late")));
    QVERIFY(!ProfileFrm);
}

// ---- Profile card -------------------------------------------------------

void tst_ProfileWindows::cardWaitsAndFills()
{
    const QString url = m_panel.url(QStringLiteral("/_test/pic/nour.png"));
    m_room->OpenProfileCard(QStringLiteral("Nour"), url);
    QVERIFY(ProfileFrm);
    TProfileFrm &card = *ProfileFrm;
    QVERIFY(card.isVisible());
    QCOMPARE(card.size(), TProfileFrm::DesignSize);
    QCOMPARE(card.lblProfileName->text(), QStringLiteral("Nour"));
    QCOMPARE(card.Label1->text(), QStringLiteral("User Profile"));
    QCOMPARE(card.lblTalkTime->text(), QStringLiteral("Talk Time"));
    QVERIFY(card.Waiting());
    QVERIFY(!card.LoadingPanel->isHidden());
    QCOMPARE(card.loadingtmr->interval(), 80);
    QCOMPARE(card.lblRealnamedata->text(), QStringLiteral("-"));
    QCOMPARE(card.VCount->text(), QStringLiteral("0"));
    // The bar steps and starts again after its end.
    const int maximum = card.loadingprog->maximum();
    card.loadingprog->setValue(maximum - 1);
    card.loadingtmrTimer();
    QCOMPARE(card.loadingprog->value(), maximum);
    card.loadingtmrTimer();
    QCOMPARE(card.loadingprog->value(), 0);
    QTRY_VERIFY(ShowsPicture(card.ProfileImg));
    QVERIFY(ShowsPicture(card.BlurProfileIMG));
    // The server's answer as the users list hands it on.
    m_room->ProcessServerLine(QStringLiteral(
        "GetUserRegData|Nour N|F|2000|Tyre|Beirut|Single|Singer|line one amp;lt;bramp;gt;line two|12|Evenings|1h|3|"));
    QVERIFY(!card.Waiting());
    QVERIFY(card.LoadingPanel->isHidden());
    QCOMPARE(card.lblRealnamedata->text(), QStringLiteral("Nour N"));
    QCOMPARE(card.Workdata->text(), QStringLiteral("Singer"));
    QCOMPARE(card.AboutMemo->toPlainText(), QStringLiteral("line one \nline two"));
    QCOMPARE(card.BCount->text(), QStringLiteral("3"));
    QCOMPARE(card.lblRealnamedata->textFormat(), Qt::PlainText);

    // Opened for another user while shown: it waits again, without the
    // first user's texts and picture.
    m_room->OpenProfileCard(QStringLiteral("Sami"), QString());
    QCOMPARE(ProfileFrm.data(), &card);
    QCOMPARE(card.lblProfileName->text(), QStringLiteral("Sami"));
    QVERIFY(card.Waiting());
    QCOMPARE(card.lblRealnamedata->text(), QStringLiteral("-"));
    QVERIFY(!ShowsPicture(card.ProfileImg));

    // Arabic captions.
    card.close();
    QTRY_VERIFY(!ProfileFrm);
    SetLanguage(true);
    m_room->OpenProfileCard(QStringLiteral("Sami"), QString());
    QCOMPARE(ProfileFrm->Label1->text(), QStringLiteral("الملف الشخصي"));
}

// ---- "User Profile" window ---------------------------------------------

void tst_ProfileWindows::regTypes_data()
{
    QTest::addColumn<QString>("regType");
    QTest::addColumn<QString>("bgImage");
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("selected"); // "" for none
    QTest::addColumn<bool>("prime");
    QTest::newRow("none") << ""
                          << "2" << false << 0 << false << "" << false;
    QTest::newRow("gold in small letters") << "gold"
                                           << "2" << false << 0 << false << "" << false;
    QTest::newRow("PROTECT") << "PROTECT"
                             << "2" << true << 3 << false << "" << false;
    QTest::newRow("GOLD null") << "GOLD"
                               << "null" << true << 3 << true << "" << false;
    QTest::newRow("GOLD 2") << "GOLD"
                            << "2" << true << 3 << true << "2" << false;
    QTest::newRow("GOLD 7") << "GOLD"
                            << "7" << true << 3 << true << "" << false;
    QTest::newRow("PRIME 7") << "PRIME"
                             << "7" << true << 36 << true << "7" << true;
}

void tst_ProfileWindows::regTypes()
{
    QFETCH(QString, regType);
    QFETCH(QString, bgImage);
    QFETCH(bool, tabs);
    QFETCH(int, entries);
    QFETCH(bool, enabled);
    QFETCH(QString, selected);
    QFETCH(bool, prime);
    Constant::RegType = regType;
    Constant::RegNameBgImage = bgImage;
    TEditProfileFrm &window = OpenEditWindow();
    QCOMPARE(window.Label1->text(), QStringLiteral("Tester"));
    QCOMPARE(window.TargetPage, QStringLiteral("Status"));
    QVERIFY(statusForm);
    QCOMPARE(window.size(), TEditProfileFrm::StatusSize);
    QCOMPARE(window.ProfileTabs->isVisible(), tabs);
    if (!tabs)
        return;
    QCOMPARE(window.ProfileTabs->tabText(1), QStringLiteral("Manage Profile"));
    window.ProfileTabs->setCurrentIndex(1);
    QVERIFY(EditRegFrm);
    QVERIFY(!statusForm);
    QCOMPARE(window.TargetPage, QStringLiteral("EditPrfl"));
    QCOMPARE(window.size(), TEditProfileFrm::EditRegSize);
    TEditRegFrm &page = *EditRegFrm;
    QCOMPARE(page.namebglist->count(), entries);
    QCOMPARE(page.namebglist->itemText(0), QStringLiteral("none"));
    QCOMPARE(page.namebglist->isEnabled(), enabled);
    QCOMPARE(page.namebglist->currentText(), selected);
    for (QWidget *control : {static_cast<QWidget *>(page.pnlcolor), static_cast<QWidget *>(page.UserColorPnl),
                             static_cast<QWidget *>(page.FlashChk), static_cast<QWidget *>(page.Label11),
                             static_cast<QWidget *>(page.Label12)})
        QCOMPARE(control->isVisible(), prime);
    // Filling the list wrote nothing.
    QCOMPARE(Constant::RegNameBgImage, bgImage);
}

void tst_ProfileWindows::bgListWritesOnlyTheChoice()
{
    Constant::RegType = QStringLiteral("PRIME");
    Constant::RegNameBgImage = QStringLiteral("3");
    OpenEditWindow().ProfileTabs->setCurrentIndex(1);
    QComboBox &list = *EditRegFrm->namebglist;
    list.setCurrentIndex(5);
    QCOMPARE(Constant::RegNameBgImage, QStringLiteral("3"));
    // The user's choice.
    emit list.activated(5);
    QCOMPARE(Constant::RegNameBgImage, QStringLiteral("5"));
}

void tst_ProfileWindows::okOnGeneral()
{
    Constant::MyIcon = QStringLiteral("2");
    Constant::MyStatus = QStringLiteral("0");
    Constant::BlockPrivate = QStringLiteral("NO");
    TEditProfileFrm &window = OpenEditWindow();
    TstatusForm &page = *statusForm;
    QCOMPARE(page.MarkedStatus(), 0);
    QCOMPARE(IconImage(page.ProfileimageBtn->icon(), QSize(28, 28)), UserIcon(true, 2).toImage());
    page.NextBtn->click();
    QCOMPARE(Constant::MyIcon, QStringLiteral("3"));
    page.btnbusy->click();
    QCOMPARE(page.MarkedStatus(), 2);
    QCOMPARE(Constant::MyStatus, QStringLiteral("2"));
    page.blckPrivate->click();
    QCOMPARE(Constant::BlockPrivate, QStringLiteral("YES"));
    QVERIFY(m_room->Lines.isEmpty());
    window.okbtn->click();
    QCOMPARE(m_room->Lines, QStringList{QStringLiteral("1ChngPrf|3|2|YES|")});
    QVERIFY(m_room->Frame().lockbtn->isChecked());
    QCOMPARE(IconImage(m_room->Frame().mebtnmain->icon(), QSize(28, 28)), UserIcon(true, 3).toImage());
    QTRY_VERIFY(!EditProfileFrm);
    QVERIFY(!statusForm);

    // The icons wrap at both ends; a MyIcon that is no icon starts from 0.
    Constant::MyIcon = QStringLiteral("44");
    OpenEditWindow();
    statusForm->NextBtn->click();
    QCOMPARE(Constant::MyIcon, QStringLiteral("0"));
    statusForm->Prevbtn->click();
    QCOMPARE(Constant::MyIcon, QStringLiteral("44"));
    Constant::MyIcon = QStringLiteral("99");
    statusForm->Prevbtn->click();
    QCOMPARE(Constant::MyIcon, QStringLiteral("44"));
}

void tst_ProfileWindows::closeKeepsStatusUnsent()
{
    Constant::MyStatus = QStringLiteral("0");
    TEditProfileFrm &window = OpenEditWindow();
    statusForm->btnbusy->click();
    window.CloseProfile->click();
    QTRY_VERIFY(!EditProfileFrm);
    QVERIFY(m_room->Lines.isEmpty());
    QCOMPARE(Constant::MyStatus, QStringLiteral("2"));
    // A later OK on the General page sends it.
    OpenEditWindow().okbtn->click();
    QCOMPARE(m_room->Lines, QStringList{QStringLiteral("1ChngPrf|3|2|NO|")});
}

void tst_ProfileWindows::okOnManageProfile()
{
    using namespace Constant;
    RegType = QStringLiteral("GOLD");
    RegAbout = QStringLiteral("first amp;lt;bramp;gt;second");
    RegRealName = QStringLiteral("Tester T");
    RegExpiry = QStringLiteral("2099-12-31");
    TEditProfileFrm &window = OpenEditWindow();
    window.ProfileTabs->setCurrentIndex(1);
    TEditRegFrm &page = *EditRegFrm;
    QCOMPARE(page.lblexpire->text(), QStringLiteral("Expire : 2099-12-31"));
    QCOMPARE(page.EdAbout->toPlainText(), QStringLiteral("first \nsecond"));
    QCOMPARE(page.EdRealName->text(), QStringLiteral("Tester T"));
    page.EdAbout->setPlainText(QStringLiteral("Tom & Jerry\nA|B"));
    QTest::keyClicks(page.EdWork, QStringLiteral("Cook & | baker"));
    QCOMPARE(RegWork, QStringLiteral("Cook & | baker"));
    window.okbtn->click();
    const QString json =
        QStringLiteral(R"({"realName":"Tester T","Gender":"","birthplace":"","livesin":"","birthday":"",)"
                       R"("relation":"","work":"Cook   baker","registeredTitle":"","namebgcolor":"",)"
                       R"("about":"Tom  Jerryamp;lt;bramp;gt;AB","ProfileImage":"","userColorReg":"",)"
                       R"("registereduserBlink":"","namgbgimg":"","nameframe":""})");
    QCOMPARE(m_room->Lines, QStringList{QStringLiteral("1EditPrfl|") + EncodeBase64(json) + u'|'});
    QTRY_VERIFY(!EditProfileFrm);
    // The card of this user shows the about in two lines again.
    m_room->OpenProfileCard(MyName, QString());
    m_room->ProcessServerLine(QStringLiteral("GetUserRegData|Tester T||||||Cook   baker|") + RegAbout
                              + QStringLiteral("|1|2|3|4|"));
    QCOMPARE(ProfileFrm->AboutMemo->toPlainText(), QStringLiteral("Tom  Jerry\nAB"));
}

void tst_ProfileWindows::colours()
{
    using namespace Constant;
    RegType = QStringLiteral("PRIME");
    RegNameBgColor = QStringLiteral("FFF8DC");
    RegUserColor = QStringLiteral("bad");
    OpenEditWindow().ProfileTabs->setCurrentIndex(1);
    TEditRegFrm &page = *EditRegFrm;
    QCOMPARE(page.pnlcolor->palette().color(QPalette::Window), QColor(0xFF, 0xF8, 0xDC));
    QCOMPARE(page.UserColorPnl->palette().color(QPalette::Window), QColor(Qt::black));
    SetColourRunner([](const QColor &) { return QColor(0x12, 0xab, 0xef); });
    page.UserColorPnlClick();
    QCOMPARE(RegUserColor, QStringLiteral("12ABEF"));
    QCOMPARE(page.UserColorPnl->palette().color(QPalette::Window), QColor(0x12, 0xab, 0xef));
    // Cancelled: nothing changes.
    SetColourRunner([](const QColor &) { return QColor(); });
    page.pnlcolorClick();
    QCOMPARE(RegNameBgColor, QStringLiteral("FFF8DC"));
    page.FlashChk->click();
    QCOMPARE(RegBlink, QStringLiteral("YES"));
}

void tst_ProfileWindows::passwordChecks_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("message"); // empty: sent and closed
    QTest::newRow("no current") << ""
                                << "n"
                                << "p" << true << "Please Write the Current Pass";
    QTest::newRow("no new") << "Secret"
                            << ""
                            << "p" << true << "Please Write the New Pass";
    QTest::newRow("no pass code") << "Secret"
                                  << "n"
                                  << "" << true << "Please Write the Pass Code";
    QTest::newRow("case only") << "secret"
                               << "n"
                               << "p" << true << "Current Password is Wrong";
    QTest::newRow("bar in new") << "Secret"
                                << "n|x"
                                << "p" << true << "A password cannot contain \"|\" or a line break!";
    QTest::newRow("sent") << "Secret"
                          << "n"
                          << "p" << true << "";
    QTest::newRow("disconnected") << "Secret"
                                  << "n"
                                  << "p" << false << "";
}

void tst_ProfileWindows::passwordChecks()
{
    QFETCH(QString, current);
    QFETCH(QString, next);
    QFETCH(QString, code);
    QFETCH(bool, connected);
    QFETCH(QString, message);
    Constant::RegType = QStringLiteral("PROTECT");
    Constant::RegPassword = QStringLiteral("Secret");
    Constant::TcpConnected = connected ? 1 : 0;
    TEditProfileFrm &window = OpenEditWindow();
    window.ProfileTabs->setCurrentIndex(2);
    QCOMPARE(window.TargetPage, QStringLiteral("EditPass"));
    QCOMPARE(window.size(), TEditProfileFrm::ChangePassSize);
    TChangeRegPassFrm &page = *ChangeRegPassFrm;
    QCOMPARE(page.NewPassED->echoMode(), QLineEdit::Password);
    QTest::keyClicks(page.CurrentEd, current);
    QTest::keyClicks(page.NewPassED, next);
    QTest::keyClicks(page.PassCodeED, code);
    QCOMPARE(Constant::ChangeRegNewPass, next);
    window.okbtn->click();
    if (!message.isEmpty()) {
        QCOMPARE(m_messages, QStringList{message});
        QVERIFY(m_room->Lines.isEmpty());
        QVERIFY(EditProfileFrm);
        QCOMPARE(Constant::RegPassword, QStringLiteral("Secret"));
        // The typed texts stay until the window closes; then they are wiped.
        QCOMPARE(Constant::ChangeRegCurrentPass, current);
        window.close();
        QTRY_VERIFY(!EditProfileFrm);
    } else {
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_room->Lines, connected ? QStringList{QStringLiteral("1ChangeRegpass|Secret|n|p|")} : QStringList());
        QTRY_VERIFY(!EditProfileFrm);
        QCOMPARE(Constant::RegPassword, connected ? QStringLiteral("n") : QStringLiteral("Secret"));
    }
    QVERIFY(Constant::ChangeRegCurrentPass.isEmpty());
    QVERIFY(Constant::ChangeRegNewPass.isEmpty());
    QVERIFY(Constant::ChangeRegPassCode.isEmpty());
}

void tst_ProfileWindows::refusedPasswordComesBack()
{
    for (const char *refusal : {"INVPASSADM|", "INVPASSCODE|"}) {
        Constant::RegType = QStringLiteral("GOLD");
        Constant::RegPassword = QStringLiteral("Secret");
        OpenEditWindow().ProfileTabs->setCurrentIndex(2);
        ChangeRegPassFrm->CurrentEd->setText(QStringLiteral("Secret"));
        ChangeRegPassFrm->NewPassED->setText(QStringLiteral("Other"));
        ChangeRegPassFrm->PassCodeED->setText(QStringLiteral("code"));
        EditProfileFrm->okbtn->click();
        QCOMPARE(Constant::RegPassword, QStringLiteral("Other"));
        m_room->ProcessServerLine(QString::fromLatin1(refusal));
        QCOMPARE(Constant::RegPassword, QStringLiteral("Secret"));
        QVERIFY(!WarnText().isEmpty());
    }
}

void tst_ProfileWindows::tabsRoundTrip()
{
    using namespace Constant;
    RegType = QStringLiteral("GOLD");
    TEditProfileFrm &window = OpenEditWindow();
    window.ProfileTabs->setCurrentIndex(1);
    QPointer<TEditRegFrm> first = EditRegFrm.data();
    QTest::keyClicks(EditRegFrm->EdRealName, QStringLiteral("Typed Name"));
    EditRegFrm->EdAbout->setPlainText(QStringLiteral("two\nlines"));
    window.ProfileTabs->setCurrentIndex(0);
    QVERIFY(first.isNull());
    QVERIFY(statusForm);
    QCOMPARE(window.TargetPage, QStringLiteral("Status"));
    QCOMPARE(window.size(), TEditProfileFrm::StatusSize);
    window.ProfileTabs->setCurrentIndex(1);
    QVERIFY(EditRegFrm && EditRegFrm.data() != first.data());
    QCOMPARE(EditRegFrm->EdRealName->text(), QStringLiteral("Typed Name"));
    QCOMPARE(EditRegFrm->EdAbout->toPlainText(), QStringLiteral("two\nlines"));
    QCOMPARE(window.TargetPage, QStringLiteral("EditPrfl"));
    QCOMPARE(window.size(), TEditProfileFrm::EditRegSize);
    // Arabic captions of the tabs and buttons.
    window.close();
    QTRY_VERIFY(!EditProfileFrm);
    SetLanguage(true);
    TEditProfileFrm &arabic = OpenEditWindow();
    QCOMPARE(arabic.ProfileTabs->tabText(0), QStringLiteral("عام"));
    QCOMPARE(arabic.ProfileTabs->tabText(2), QStringLiteral("تغير كلمة المرور"));
    QCOMPARE(arabic.okbtn->text(), QStringLiteral("تغير"));
    QCOMPARE(arabic.CloseProfile->text(), QStringLiteral("ألغاء"));
    // Opened again, it shows General.
    QCOMPARE(arabic.TargetPage, QStringLiteral("Status"));
}

QTEST_MAIN(tst_ProfileWindows)
#include "tst_profilewindows.moc"
