// Two room clients and a real camera server: this process publishes the
// stand-in camera at 638 X 482, the second client (camera_peer, in a process
// of its own) asks to watch, is accepted and plays; in "Automatic Accept" a
// new request is served by the room server; a stop shows "Cam Closed" on
// the viewer. nginx's recording reads back as 636 x 480 at about 12 fps.
#include "../voice/PrivatePulse.h"
#include "NginxRtmpServer.h"
#include "RoomServer.h"
#include "room/camera/window/CamRequestList.h"
#include "room/camera/window/CameraMessages.h"
#include "room/camera/window/TcamFrm.h"
#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/Tchatu.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "shared/DeploymentSettings.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <QUuid>

// Runs the owner's room window in this process and drives the viewer through camera_peer's stdin
// and stdout. Lines from the peer collect in m_peerLines while the event loop runs, and PeerSays
// takes them out one by one, so the test steps both clients in turn. The room server and nginx are
// started first, because both clients need their addresses. The steps in publishAcceptPlayStop
// build on each other: each one waits for the effect of the step before.
class tst_CamerasRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void publishAcceptPlayStop();

private:
    QString PeerSays(const QString &prefix, int ms = 10000);
    std::unique_ptr<TRoomServer> m_server;
    std::unique_ptr<NginxRtmpServer> m_nginx;
    QPointer<Tchatu> m_room;
    QProcess m_peer;
    QStringList m_peerLines;
    QStringList m_messages;
};

void tst_CamerasRoom::initTestCase()
{
    qputenv("VARNESK_TEST_CAMERA", "638 X 482,320 X 240");
    // Texts the camera window would report are gathered here, so the test can assert that starting
    // the camera produced none.
    SetCameraMessageRecorder([this](const QString &text) { m_messages << text; });
    const QString reason = NginxRtmpServer::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
    EndWithThisProcess(m_peer);
    m_peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_peer, &QProcess::readyReadStandardOutput, this, [this] {
        // Output can arrive in pieces; an unfinished line stays in the process buffer until its
        // newline comes, so m_peerLines holds whole lines.
        while (m_peer.canReadLine())
            m_peerLines.append(QString::fromUtf8(m_peer.readLine()).trimmed());
    });
}

// Runs after a failed check too, when some of these objects may not exist yet; deleting a null
// pointer or resetting an empty one does nothing. The windows and the peer go before the servers
// they talk to.
void tst_CamerasRoom::cleanup()
{
    delete camFrm.data();
    delete m_room.data();
    if (m_peer.state() != QProcess::NotRunning) {
        m_peer.write("quit\n");
        if (!m_peer.waitForFinished(5000))
            m_peer.kill();
    }
    m_server.reset();
    m_nginx.reset();
    ResetRoomSession();
}

// Waits until a line with this prefix is in m_peerLines and removes the first one, so the same
// line cannot satisfy a later call. Lines that don't match stay in the list in their order. The
// wait keeps the event loop running, which lets the output handler add new lines. On a timeout the
// result is empty, and the caller's comparison fails.
QString tst_CamerasRoom::PeerSays(const QString &prefix, int ms)
{
    QString found;
    [[maybe_unused]] const bool said = QTest::qWaitFor(
        [&] {
            for (qsizetype i = 0; i < m_peerLines.size(); ++i) {
                if (m_peerLines[i].startsWith(prefix)) {
                    found = m_peerLines.takeAt(i);
                    return true;
                }
            }
            return false;
        },
        ms);
    return found;
}

void tst_CamerasRoom::publishAcceptPlayStop()
{
    NginxRtmpServer::Options options;
    options.record = true;
    m_nginx = std::make_unique<NginxRtmpServer>(options);
    QString error;
    QVERIFY2(m_nginx->start(&error), qPrintable(error));
    ResetRoomSession();
    FillLaunchState();
    m_server = std::make_unique<TRoomServer>(TDemoRoom::Default());
    // Port 0 lets the system choose a free port; Port() then gives the number both clients are
    // told.
    QVERIFY(m_server->Listen(0));

    m_peer.start(QStringLiteral(VARNESK_CAMERA_PEER),
                 {QString::number(m_server->Port()), QStringLiteral("Viewer"), m_nginx->url()});
    QVERIFY(m_peer.waitForStarted());
    // The peer has to be in the room before the owner enters, so that both names can be looked up
    // on the server below.
    QVERIFY(!PeerSays(QStringLiteral("in")).isEmpty());

    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = m_server->Port();
    Constant::UdpPort = m_server->Port();
    Constant::MyName = QStringLiteral("Camilla");
    Constant::CameraServer = m_nginx->url();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    m_room = new Tchatu();
    chatu = m_room.data(); // as the login window sets it
    // The pointer is tested first because a QPointer turns null if the window gets destroyed while
    // the wait runs the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(m_room && m_room->isVisible(), 10000);
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Camilla")) && m_server->FindByName(QStringLiteral("Viewer")));
    const QString owner = m_server->FindByName(QStringLiteral("Camilla"))->UserId;
    const QString viewer = m_server->FindByName(QStringLiteral("Viewer"))->UserId;
    // The server knowing the viewer doesn't mean that this window's users list has the entry yet,
    // so that is awaited separately.
    QTRY_VERIFY(m_room->FindUserNode(viewer));

    // the own camera: the stand-in camera at 638 X 482
    m_room->Frame().camerabtn->click();
    QTRY_VERIFY(camFrm && camFrm->isVisible());
    TcamFrm &own = *camFrm;
    own.move(20, 20);
    QCOMPARE(own.cbxVideoInput->currentText(), QStringLiteral("Test Pattern"));
    own.cbxVideoResol->setCurrentText(QStringLiteral("638 X 482"));
    own.StartcamBtn->click();
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
    QVERIFY(own.m_SendDataStream);
    QTRY_VERIFY(m_server->FindByName(QStringLiteral("Camilla"))->CamOn);
    // The prefix holds the owner's id and YES, so an earlier "NO" line or a line about another
    // user is passed over.
    QCOMPARE(PeerSays(QStringLiteral("camera %1 YES").arg(owner)), QStringLiteral("camera %1 YES").arg(owner));

    // the viewer asks, the owner accepts, the viewer plays
    m_peer.write(QStringLiteral("view %1\n").arg(owner).toUtf8());
    // The short prefix takes the oldest status line, so this call and the next one also check the
    // order: first "Requesting View..", then "Loading...".
    QCOMPARE(PeerSays(QStringLiteral("status ")), QStringLiteral("status Requesting View.."));
    QTRY_COMPARE(own.Requests().rowCount(), 1);
    QCOMPARE(own.Requests().Row(0)->Fid, viewer);
    QCOMPARE(own.Requests().Row(0)->FuserName, QStringLiteral("Viewer"));
    // The request is made the current row before the menu action is triggered, as a user would
    // select it first.
    own.VDCAMREQUEST->setCurrentIndex(own.Requests().index(0));
    own.A1->trigger();
    QCOMPARE(PeerSays(QStringLiteral("status ")), QStringLiteral("status Loading..."));
    QCOMPARE(PeerSays(QStringLiteral("playing")), QStringLiteral("playing 636x480"));
    // Drops what is left from the first viewing, so the "Loading..." looked for later can come
    // only from the second one.
    m_peerLines.clear();
    QCOMPARE(own.Requests().rowCount(), 1); // accepting keeps the row
    const QString shots = qEnvironmentVariable("VARNESK_SHOT_DIR");
    QTest::qWait(1500);
    if (!shots.isEmpty()) {
        own.grab().save(shots + QStringLiteral("/own-camera.png"));
        m_peer.write(QStringLiteral("shot %1/camera-viewer-peer.png\n").arg(shots).toUtf8());
        QVERIFY(!PeerSays(QStringLiteral("shot")).isEmpty());
    }

    // "Automatic Accept": a new request is served without the owner
    own.A4->trigger();
    QCOMPARE(own.cammenuBtn->text(), QStringLiteral("Automatic Accept"));
    m_peer.write("close\n");
    // The old request has to be gone before the viewer asks again; otherwise the second view would
    // not be a new request.
    QTRY_COMPARE(own.Requests().rowCount(), 0); // "stpshowcm" took the row
    m_peer.write(QStringLiteral("view %1\n").arg(owner).toUtf8());
    // The peer forgets that it was playing once its viewer window is gone, so a second viewing
    // prints "playing" again.
    QCOMPARE(PeerSays(QStringLiteral("playing")), QStringLiteral("playing 636x480"));
    // PeerSays skipped the status lines on its way to "playing" and left them in the list, where
    // this check finds them.
    QVERIFY2(m_peerLines.contains(QStringLiteral("status Loading...")), qPrintable(m_peerLines.join(u'\n')));
    if (!shots.isEmpty())
        m_room->grab().save(shots + QStringLiteral("/room-with-camera.png"));

    // the owner stops: the viewer shows "Cam Closed"
    own.stopcambtn->click();
    QCOMPARE(PeerSays(QStringLiteral("camera %1 NO").arg(owner)), QStringLiteral("camera %1 NO").arg(owner));
    // The full text is the prefix here, so status lines still queued from the second viewing don't
    // get in the way.
    QCOMPARE(PeerSays(QStringLiteral("status Cam Closed")), QStringLiteral("status Cam Closed"));

    // what nginx kept: 636 x 480 at about 12 frames a second
    const QString recording = m_nginx->recordPath(QStringLiteral("cam") + owner);
    // The file is probed only once it holds a fair amount of data, since nginx writes it in its
    // own time.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(recording).size() > 10000, 5000);
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                 "stream=width,height,nb_read_frames:format=duration", "-of", "default=nw=1", recording});
    QVERIFY(probe.waitForFinished(30000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("width=636")) && out.contains(QStringLiteral("height=480")), qPrintable(out));
    const int frames = QRegularExpression(QStringLiteral("nb_read_frames=(\\d+)")).match(out).captured(1).toInt();
    const double seconds = QRegularExpression(QStringLiteral("duration=([0-9.]+)")).match(out).captured(1).toDouble();
    // About 12 a second: never faster; on a loaded machine the encoder may
    // skip a few frames of the source.
    const double rate = seconds > 1 ? frames / seconds : 0;
    QVERIFY2(rate > 9 && rate < 13.5, qPrintable(out));
}

QTEST_MAIN(tst_CamerasRoom)
#include "tst_camerasroom.moc"
