// The gate in the stand-in's room on a private X server: this process is a
// moderator's room client (Rami), two guests are processes of their own. The
// moderator turns the gate on in Room Settings; a guest logging in waits at
// "You are on The Gate" while the gate button flashes and the gate window
// lists it; Approve lets it in and the approval's line shows. A second
// guest banned with "Banned HD" is refused and shows in "Banned PCs", where
// Delete lifts the ban. Log History then shows the first guest's logout and
// the reports list the actions.
#include "RoomServer.h"

#include "room/admin/AdminForm.h"
#include "room/admin/bans/Mbanfrm.h"
#include "room/admin/filterreports/AdmReportFrm.h"
#include "room/admin/gate/GateFrm.h"
#include "room/admin/loghistory/Loghistoryfrm.h"
#include "room/admin/roomsettings/MngRoom.h"
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/moderation/ModerationTools.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUuid>

namespace {

// The room window, with the system lines it shows noted.
class TWatchedRoom : public Tchatu
{
    Q_OBJECT
public:
    void AddSystemLine(const QString &lead, const QString &text, const QString &tail) override
    {
        SystemLines.append(lead + u'|' + text + u'|' + tail);
        Tchatu::AddSystemLine(lead, text, tail);
    }
    QStringList SystemLines;
};

// A guest's client process and what it said so far.
class TGuest
{
public:
    TGuest(quint16 port, const QString &name)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(GATE_GUEST_CLIENT),
                        {QStringLiteral("--port"), QString::number(port), QStringLiteral("--user"), name});
    }
    ~TGuest()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Waits (the event loop turning) until a line starting so has come.
    QString WaitForLine(const QString &start)
    {
        QString found;
        const bool came = QTest::qWaitFor(
            [&] {
                m_said += QString::fromUtf8(m_process.readAllStandardOutput());
                for (const QString &line : m_said.split(u'\n', Qt::SkipEmptyParts))
                    if (line.startsWith(start))
                        found = line;
                return !found.isEmpty() || m_process.state() == QProcess::NotRunning;
            },
            30000);
        if (!came || found.isEmpty())
            qWarning() << "the guest said" << m_said;
        return found;
    }
    bool Ended()
    {
        return QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, 15000);
    }

private:
    QProcess m_process;
    QString m_said;
};

void Shot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VARNESK_SHOTS");
    if (!folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"));
}

QStringList Column(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

} // namespace

class tst_GateRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void gateInTheDemoRoom();

private:
    void SelectGuest(const QString &name);
    std::unique_ptr<TRoomServer> m_server;
    QPointer<TWatchedRoom> m_room;
};

void tst_GateRoom::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

void tst_GateRoom::cleanup()
{
    delete m_room.data();
    m_server.reset();
    ResetRoomSession();
}

void tst_GateRoom::SelectGuest(const QString &name)
{
    QListView *list = GateFrm->GateVD;
    for (int row = 0; row < GateFrm->RowCount(); ++row)
        if (GateFrm->Row(row)->Fusername == name)
            list->setCurrentIndex(list->model()->index(row, 0));
}

void tst_GateRoom::gateInTheDemoRoom()
{
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>();
    QVERIFY(m_server->Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::LoginType = QStringLiteral("Mem");
    Constant::MyName = QStringLiteral("Rami");
    Constant::MemberPassword = QStringLiteral("manager1");
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    auto *room = new TWatchedRoom;
    m_room = room;
    chatu = room;
    QTRY_VERIFY_WITH_TIMEOUT(m_room && m_room->isVisible(), 15000);
    QTRY_VERIFY(m_server->FindByName("Rami") && m_server->FindByName("Rami")->Joined);

    // The gate on, from Room Settings' Advanced tab.
    m_room->ShowRoomManager();
    AdminForm->RoomSettingsBtn->click();
    MngRoom->RoomManageDesignTab->setCurrentIndex(5);
    MngRoom->RGate->setChecked(true);
    MngRoom->Applybtn->click();
    QTRY_COMPARE(m_server->Room().Settings.value(6), QStringLiteral("YES"));
    AdminForm->close();

    // The first guest waits at the gate.
    TGuest visitor(m_server->Port(), QStringLiteral("Visitor"));
    QCOMPARE(visitor.WaitForLine("WAITING"), QStringLiteral("WAITING You are on The Gate"));
    // The moderator's gate button flashes and the window lists the guest.
    QTRY_VERIFY(GateFrm && GateFrm->RowCount() == 1);
    QVERIFY(!GateFrm->isVisible());
    QVERIFY(m_room->Moderation().TmrGtenotfiy()->isActive());
    m_room->Moderation().TmrGtenotfiyTimer();
    QVERIFY(m_room->Moderation().GateButtonFlash);
    m_room->Frame().GateButton->click();
    QVERIFY(!m_room->Moderation().TmrGtenotfiy()->isActive());
    QVERIFY(GateFrm->isVisible());

    // A second guest comes; both are listed.
    TGuest pest(m_server->Port(), QStringLiteral("Pest"));
    QVERIFY(!pest.WaitForLine("WAITING").isEmpty());
    QTRY_COMPARE(GateFrm->RowCount(), 2);
    QCOMPARE(GateFrm->Row(0)->Fusername, QStringLiteral("Visitor"));
    QVERIFY(!GateFrm->Row(0)->Fuserimage.isNull());
    QVERIFY(GateFrm->BannedBtn->isVisible());
    Shot(QStringLiteral("gate-two-guests"));

    // Approve lets the first in; the approval's line shows.
    SelectGuest(QStringLiteral("Visitor"));
    GateFrm->Approvebtn->click();
    QCOMPARE(GateFrm->RowCount(), 1);
    QCOMPARE(visitor.WaitForLine("SHOWN"), QStringLiteral("SHOWN"));
    QTRY_VERIFY(!m_room->SystemLines.filter(QStringLiteral("Approved Gate Login request")).isEmpty());
    QCOMPARE(m_room->SystemLines.filter(QStringLiteral("Approved")).value(0),
             QStringLiteral("Rami| Approved Gate Login request |Visitor"));

    // "Banned HD" refuses the second and bans its device.
    SelectGuest(QStringLiteral("Pest"));
    GateFrm->BannedBtn->click();
    QCOMPARE(GateFrm->RowCount(), 0);
    QCOMPARE(pest.WaitForLine("REJECTED"), QStringLiteral("REJECTED Your Request Rejected"));
    GateFrm->close();
    QVERIFY(visitor.Ended());
    QVERIFY(pest.Ended());

    m_room->ShowRoomManager();
    AdminForm->BannedSettings->click();
    QTRY_VERIFY(Column(Mbanfrm->BanVst->model(), 0).contains(QStringLiteral("Pest")));
    QCOMPARE(Mbanfrm->BANTABS->tabText(0), QStringLiteral("Banned PCs"));
    Shot(QStringLiteral("banned-pcs"));
    const int row = int(Column(Mbanfrm->BanVst->model(), 0).indexOf(QStringLiteral("Pest")));
    Mbanfrm->BanVst->setCurrentIndex(Mbanfrm->BanVst->model()->index(row, 0));
    Mbanfrm->DelBan->click();
    QVERIFY(!Column(Mbanfrm->BanVst->model(), 0).contains(QStringLiteral("Pest")));
    QTRY_VERIFY(std::none_of(m_server->Room().Lists.Bans.begin(), m_server->Room().Lists.Bans.end(),
                             [](const TDemoBan &ban) { return ban.Name == u"Pest"; }));
    // Asked again, the list lacks it.
    Mbanfrm->BANTABS->setCurrentIndex(1);
    Mbanfrm->BANTABS->setCurrentIndex(0);
    QTRY_COMPARE(Mbanfrm->BanVst->model()->rowCount(), 2);
    QVERIFY(!Column(Mbanfrm->BanVst->model(), 0).contains(QStringLiteral("Pest")));

    // Log History: the first guest's logout comes first.
    AdminForm->LogHistoryBtn->click();
    QTRY_COMPARE(Loghistoryfrm->LogBar.Count->text(), QStringLiteral("Login Count 121"));
    QTRY_COMPARE(Loghistoryfrm->Logs().Count(), 50);
    QCOMPARE(Loghistoryfrm->Logs().Text(0, 0), QStringLiteral("Visitor"));
    QCOMPARE(Loghistoryfrm->Logs().Text(0, 4), QStringLiteral("Logout"));
    QCOMPARE(Loghistoryfrm->LogBar.Indicator->text(), QStringLiteral("1 / 3"));
    Shot(QStringLiteral("log-history"));

    // The reports list the actions, newest first.
    AdminForm->AdminReportsBtn->click();
    QTRY_VERIFY(admReportFrm->Reports().Count() >= 3);
    const QStringList actions = Column(&admReportFrm->Reports(), 1).mid(0, 3);
    QCOMPARE(actions, (QStringList{"DelBan", "Hdban", "Approve Gate"}));
    QCOMPARE(Column(&admReportFrm->Reports(), 2).mid(0, 3), (QStringList{"Pest", "Pest", "Visitor"}));
    Shot(QStringLiteral("reports"));
}

QTEST_MAIN(tst_GateRoom)
#include "tst_gateroom.moc"
