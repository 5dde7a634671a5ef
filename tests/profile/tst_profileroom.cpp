// The profile windows against the stand-ins over real sockets: a
// registered name's window changes its status, icon, profile and picture,
// and another client of the room receives them and the new card; the room
// window shows another user's new profile on its row and card; a refused
// password change leaves the reconnect logging in with the old password;
// the control panel's change reaches the room server; a card closed while
// the server holds its answer.
#include "ProfileTestRoom.h"
#include "RoomServer.h"
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/frame/RoomFrame.h"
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
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "shared/Base64.h"
#include "shared/DeploymentSettings.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpSocket>
#include <QUuid>
#include <QtTest>

namespace {

const QByteArray TinyPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

// Another user of the room, on a plain socket.
class TOtherClient
{
public:
    explicit TOtherClient(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            pending += tcp.readAll();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    QString Find(const QString &prefix) const
    {
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                return line;
        return {};
    }
    bool Enter(const QString &name, const QString &type, const QString &password)
    {
        const QString roomPass = type == u"Mem" ? password : QString();
        const QString regPass = type == u"Reg" ? password : QString();
        const QStringList fields = {"Login",   name, roomPass, regPass, type, "demo", "dev",
                                    "machine", "4",  "100",    "DES",   "1",  "NO",   "UnMute"};
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        if (!QTest::qWaitFor([this] {
                return !Find("GLogged|").isEmpty() || !Find("ULogged|").isEmpty() || !Find("RLogged|").isEmpty();
            }))
            return false;
        Id = Find(type == u"Reg" ? "RLogged|" : type == u"Mem" ? "ULogged|" : "GLogged|").split(u'|').value(8);
        Send("1GULIST|");
        if (!QTest::qWaitFor([this] { return !Find("GULISTReady|").isEmpty(); }))
            return false;
        Send("1Join|");
        return true;
    }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
    QString Id;
};

// The room window, its lines noted and sent.
class TSentRoom : public TRecordingRoom
{
    Q_OBJECT
public:
    using TRecordingRoom::TRecordingRoom;
    void SendDataLine(const QString &adata) override
    {
        Lines.append(adata);
        Tchatu::SendDataLine(adata);
    }
    void ProfileImageDownload(const QString &userId, const QString &folder, const QString &url,
                              const QString &target) override
    {
        Tchatu::ProfileImageDownload(userId, folder, url, target);
    }
};

} // namespace

class tst_ProfileRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ownChangesReachTheRoom();
    void othersChangesReachTheWindow();
    void refusedPasswordKeepsTheLogin();
    void controlPanelChange();
    void cardClosedWhileHeld();

private:
    void OpenRoom(const QString &type, const QString &name, const QString &password);
    WebPanelServer m_panel;
    QString m_picture;
    std::unique_ptr<TRoomServer> m_server;
    std::unique_ptr<TSentRoom> m_room;
};

void tst_ProfileRoom::initTestCase()
{
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
    QVERIFY(m_panel.writeFixture(QStringLiteral("panel.ini"), "[rooms]\ndemo=roomcode\n[profiles]\nZaid=zaid1\n"));
    QVERIFY(m_panel.writeFixture(QStringLiteral("Smileys/S1/12.png"), TinyPng));
    m_picture = QDir::temp().filePath(QStringLiteral("zaid-new.png"));
    QFile png(m_picture);
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(TinyPng);
}

void tst_ProfileRoom::init()
{
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>();
    m_server->Room().PictureRoot = m_panel.url();
    QVERIFY(m_server->Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    Constant::PanelRootUrl = m_panel.url();
    Constant::PanelUserAgent = QStringLiteral("Test");
    SetPictureFileRunner([this](const QStringList &) { return m_picture; });
}

void tst_ProfileRoom::cleanup()
{
    EndImageThreads();
    for (QWidget *window : {static_cast<QWidget *>(CpanelFrm.data()), static_cast<QWidget *>(ProfileFrm.data()),
                            static_cast<QWidget *>(EditProfileFrm.data())})
        delete window;
    SetPictureFileRunner({});
    m_room.reset();
    m_server.reset();
    ResetRoomSession();
    PasswordChangeRefused();
}

void tst_ProfileRoom::OpenRoom(const QString &type, const QString &name, const QString &password)
{
    Constant::LoginType = type;
    Constant::MyName = name;
    Constant::MemberPassword = type == u"Mem" ? password : QString();
    Constant::RegPassword = type == u"Reg" ? password : QString();
    m_room = std::make_unique<TSentRoom>();
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    QTRY_VERIFY(m_room->isVisible());
}

void tst_ProfileRoom::ownChangesReachTheRoom()
{
    TOtherClient sami(m_server->Port());
    QVERIFY(sami.Enter("Sami", "Mem", "member1"));
    OpenRoom(QStringLiteral("Reg"), QStringLiteral("Zaid"), QStringLiteral("zaid1"));
    QCOMPARE(Constant::RegType, QStringLiteral("PRIME"));
    const QString myId = Constant::MyUserId;

    // General: the next icon, Busy, private chats refused.
    Constant::MyIcon = QStringLiteral("4");
    m_room->mebtnmainClick();
    statusForm->NextBtn->click();
    statusForm->btnbusy->click();
    statusForm->blckPrivate->click();
    EditProfileFrm->okbtn->click();
    QTRY_VERIFY(!sami.Find(QStringLiteral("ChngPrf|%1|2|5|YES|").arg(myId)).isEmpty());
    QVERIFY(m_room->Frame().lockbtn->isChecked());

    // Manage Profile: a new real name, a two-line about, a new picture.
    m_room->mebtnmainClick();
    EditProfileFrm->ProfileTabs->setCurrentIndex(1);
    TEditRegFrm &page = *EditRegFrm;
    QCOMPARE(page.EdTitle->text(), QStringLiteral("Poet"));
    page.EdRealName->setText(QStringLiteral("Zaid Z"));
    page.EdAbout->setPlainText(QStringLiteral("first line\nsecond & last"));
    page.UploadImageBtn->click();
    QTRY_VERIFY(DecodeBase64(Constant::RegProfileImage).startsWith(m_panel.url(QStringLiteral("/uploads/"))));
    const QString picture = DecodeBase64(Constant::RegProfileImage);
    EditProfileFrm->okbtn->click();
    QTRY_VERIFY(!sami.Find(QStringLiteral("UPDREG|%1|Poet|").arg(myId)).isEmpty());
    const QStringList updreg = sami.Find(QStringLiteral("UPDREG|%1|").arg(myId)).split(u'|');
    QCOMPARE(DecodeBase64(updreg.value(4)), picture);
    QCOMPARE(updreg.value(7), QStringLiteral("7"));
    const QJsonObject sent = QJsonDocument::fromJson(m_server->Room().ProfileChanges.last().toUtf8()).object();
    QCOMPARE(sent.value("realName").toString(), QStringLiteral("Zaid Z"));

    // Sami asks for the card: the new texts, the about in two lines, and
    // the picture is the one uploaded.
    sami.Send(QStringLiteral("1GetUserRegData|%1|").arg(myId));
    QTRY_VERIFY(!sami.Find("GetUserRegData|").isEmpty());
    const QStringList card = sami.Find("GetUserRegData|").split(u'|');
    QCOMPARE(card.value(1), QStringLiteral("Zaid Z"));
    QCOMPARE(card.value(8), QStringLiteral("first lineamp;lt;bramp;gt;second  last"));
    QCOMPARE(m_panel.get(QUrl(picture).path()), TinyPng);
}

void tst_ProfileRoom::othersChangesReachTheWindow()
{
    TOtherClient zaid(m_server->Port());
    QVERIFY(zaid.Enter("Zaid", "Reg", "zaid1"));
    OpenRoom(QStringLiteral("Gue"), QStringLiteral("Tester"), QString());
    QTRY_COMPARE(m_room->Users().Model().Count(), 2);
    TUSERDATACLASS *row = m_room->FindUserNode(zaid.Id);
    QVERIFY(row);
    QCOMPARE(row->FregisteredTitle, QStringLiteral("Poet"));

    // Zaid's new profile with a new picture of the panel.
    const QString picture = m_panel.url(QStringLiteral("/_test/pic/zaid2.png"));
    const QString json =
        QStringLiteral(R"({"realName":"Zaid Z","Gender":"M","birthplace":"Sidon","livesin":"Tyre",)"
                       R"("birthday":"1999","relation":"-","work":"Writer","registeredTitle":"Novelist",)"
                       R"("namebgcolor":"FFF8DC","about":"oneamp;lt;bramp;gt;two","ProfileImage":"%1",)"
                       R"("userColorReg":"B8860B","registereduserBlink":"NO","namgbgimg":"3","nameframe":""})")
            .arg(EncodeBase64(picture));
    zaid.Send(QStringLiteral("1EditPrfl|") + EncodeBase64(json) + u'|');
    QTRY_COMPARE(row->FregisteredTitle, QStringLiteral("Novelist"));
    QCOMPARE(row->FprofileimageUrl, picture);
    QTRY_COMPARE(row->FDownloadImageCompleted, QStringLiteral("YES"));

    // Its card, opened from the row, shows the new texts and picture.
    m_room->Users().SetFocusedUser(row);
    m_room->V1Click();
    QVERIFY(ProfileFrm);
    QTRY_VERIFY(ProfileFrm && !ProfileFrm->Waiting());
    QCOMPARE(ProfileFrm->lblRealnamedata->text(), QStringLiteral("Zaid Z"));
    QCOMPARE(ProfileFrm->Workdata->text(), QStringLiteral("Writer"));
    QCOMPARE(ProfileFrm->AboutMemo->toPlainText(), QStringLiteral("one\ntwo"));
    QTRY_VERIFY(!ProfileFrm->ProfileImg->pixmap().isNull());

    // Its status, icon and private block reach its row.
    zaid.Send(QStringLiteral("1ChngPrf|9|1|YES|"));
    QTRY_COMPARE(row->Fuserstatus, QStringLiteral("1"));
    QCOMPARE(row->Fusericon, QStringLiteral("9"));
    QCOMPARE(row->FBlockMyPrivate, QStringLiteral("YES"));
}

void tst_ProfileRoom::refusedPasswordKeepsTheLogin()
{
    OpenRoom(QStringLiteral("Reg"), QStringLiteral("Zaid"), QStringLiteral("zaid1"));
    for (const char *code : {"wrong-code", "code-zaid"}) {
        m_room->mebtnmainClick();
        EditProfileFrm->ProfileTabs->setCurrentIndex(2);
        ChangeRegPassFrm->CurrentEd->setText(QStringLiteral("zaid1"));
        ChangeRegPassFrm->NewPassED->setText(QStringLiteral("zaid2"));
        ChangeRegPassFrm->PassCodeED->setText(QString::fromLatin1(code));
        EditProfileFrm->okbtn->click();
        QCOMPARE(Constant::RegPassword, QStringLiteral("zaid2"));
        if (QByteArray(code) == "wrong-code") {
            // "INVPASSCODE": the old password comes back.
            QTRY_COMPARE(Constant::RegPassword, QStringLiteral("zaid1"));
            QCOMPARE(m_server->Room().Registered[2].Password, QStringLiteral("zaid1"));
        }
    }
    QTRY_COMPARE(m_server->Room().Registered[2].Password, QStringLiteral("zaid2"));
    // The server closes the session; the reconnect logs in with what the
    // server now holds.
    int logins = 0;
    connect(m_server.get(), &TRoomServer::clientLine, this, [&logins](const QString &word) {
        if (word == u"GULIST")
            ++logins;
    });
    m_server->CloseClient(*m_server->FindByName(QStringLiteral("Zaid")));
    QTRY_VERIFY(Constant::TcpConnected.load() == 0);
    m_room->tmrReconnectTimer();
    QTRY_COMPARE(logins, 1);
    QVERIFY(m_server->FindByName(QStringLiteral("Zaid")));
}

void tst_ProfileRoom::controlPanelChange()
{
    OpenRoom(QStringLiteral("Mem"), QStringLiteral("Rami"), QStringLiteral("manager1"));
    Constant::RoomImageUrl = QStringLiteral("http://old/room.png");
    m_room->C6Click();
    CpanelFrm->EDSEC->setText(QStringLiteral("roomcode"));
    CpanelFrm->UploadImageBtn->click();
    QTRY_VERIFY(Constant::RoomImageUrl.startsWith(m_panel.url(QStringLiteral("/uploads/"))));
    CpanelFrm->EdMsg->setText(QStringLiteral("New | details &"));
    CpanelFrm->ChangeBtn->click();
    QTRY_COMPARE(m_server->Room().PanelChanges.size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(m_server->Room().PanelChanges.first().toUtf8()).object();
    QCOMPARE(sent.value("ManagePass").toString(), QStringLiteral("roomcode"));
    QCOMPARE(sent.value("details").toString(), QStringLiteral("New  details"));
    QCOMPARE(sent.value("image").toString(), Constant::RoomImageUrl);
}

void tst_ProfileRoom::cardClosedWhileHeld()
{
    TOtherClient nour(m_server->Port());
    QVERIFY(nour.Enter("Nour", "Reg", "nour1"));
    OpenRoom(QStringLiteral("Gue"), QStringLiteral("Tester"), QString());
    QTRY_COMPARE(m_room->Users().Model().Count(), 2);
    m_server->Room().HoldRegData = true;
    m_room->Users().SetFocusedUser(m_room->FindUserNode(nour.Id));
    m_room->V1Click();
    QTRY_COMPARE(m_server->Room().HeldRegData, 1);
    QVERIFY(ProfileFrm && ProfileFrm->Waiting());
    ProfileFrm->CloseProfile->click();
    QTRY_VERIFY(!ProfileFrm);
    // The answer comes after all: nothing is there to fill.
    m_server->Send(*m_server->FindByName(QStringLiteral("Tester")),
                   TRoomServer::ServerLine(QStringLiteral("GetUserRegData"), QStringList(12, QStringLiteral("x"))));
    QTest::qWait(100);
    QVERIFY(!ProfileFrm);
}

QTEST_MAIN(tst_ProfileRoom)
#include "tst_profileroom.moc"
