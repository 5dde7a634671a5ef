// The stand-in's cameras against plain clients: stream names, the start and
// stop of a camera told to the room and kept in later user lines, requests
// between viewers and owners, and the accept mode that approves by itself.
#include "LineClient.h"
#include "RoomServer.h"

#include "shared/DeploymentSettings.h"

#include <QTest>

#include <memory>

namespace {
// Takes the id from the first login answer, member or guest. Without one the result is empty,
// which init() checks.
QString UserIdOf(const TLineClient &client)
{
    for (const QString &line : client.lines)
        if (line.startsWith(u"ULogged|") || line.startsWith(u"GLogged|"))
            return line.split(u'|').value(8);
    return {};
}

// Field 20 of the user line of id in the client's "GULIST" lines.
QString CameraFieldOf(const TLineClient &client, const QString &id)
{
    // The bar in the prefix keeps "GULISTReady|" out. The first line with the id decides; for an
    // id not listed the result is empty, which equals neither "YES" nor "NO", so a missing user
    // fails the comparison.
    for (const QString &line : client.All(QStringLiteral("GULIST|")))
        if (line.split(u'|').value(3) == id)
            return line.split(u'|').value(20);
    return {};
}
} // namespace

// Each test and data row gets a new server with two guests: Camilla owns the camera and Viktor
// watches. No camera state or accept mode carries over from one row to the next.
class tst_RoomServerCameras : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void streamNamePerUser();
    void startAndStopReachTheRoom();
    void requestsBetweenViewerAndOwner_data();
    void requestsBetweenViewerAndOwner();
    void automaticAcceptApproves_data();
    void automaticAcceptApproves();
    void refusedLines();

private:
    std::unique_ptr<TLineClient> Enter(const QString &name);
    std::unique_ptr<TRoomServer> m_server;
    std::unique_ptr<TLineClient> m_owner, m_viewer;
    QString m_ownerId, m_viewerId;
};

void tst_RoomServerCameras::initTestCase()
{
    DeploymentSettings settings;
    // An empty returned text means the settings were read; they must be set before a server is
    // created.
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
}

std::unique_ptr<TLineClient> tst_RoomServerCameras::Enter(const QString &name)
{
    auto client = std::make_unique<TLineClient>(m_server->Port());
    // QVERIFY returns without a value and so cannot be used in this function. A failed entry
    // prints the lines received and gives null, which the callers check.
    if (!client->Enter(name, QStringLiteral("Gue"))) {
        qWarning() << client->lines;
        return nullptr;
    }
    return client;
}

void tst_RoomServerCameras::init()
{
    m_server = std::make_unique<TRoomServer>();
    QVERIFY2(m_server->Listen(0), qPrintable(m_server->ErrorText()));
    m_owner = Enter(QStringLiteral("Camilla"));
    m_viewer = Enter(QStringLiteral("Viktor"));
    // Stops init() before the two pointers are dereferenced below.
    QVERIFY(m_owner && m_viewer);
    m_ownerId = UserIdOf(*m_owner);
    m_viewerId = UserIdOf(*m_viewer);
    QVERIFY(!m_ownerId.isEmpty() && !m_viewerId.isEmpty() && m_ownerId != m_viewerId);
    // Viktor enters last. The tests expect him to get what is told to the room, so he must have
    // joined before they start.
    QTRY_VERIFY(m_server->FindByName("Viktor") && m_server->FindByName("Viktor")->Joined);
}

void tst_RoomServerCameras::cleanup()
{
    m_owner.reset();
    m_viewer.reset();
    m_server.reset();
}

void tst_RoomServerCameras::streamNamePerUser()
{
    // Asked twice to show that the name stays the same for one user: with id 7 both answers are
    // "ReqCam|cam7|".
    m_owner->Send("1ReqCam|");
    m_owner->Send("1ReqCam|");
    m_viewer->Send("1ReqCam|");
    QVERIFY(m_owner->Expect("ReqCam|", 2));
    QVERIFY(m_viewer->Expect("ReqCam|"));
    const QStringList own = m_owner->All("ReqCam|");
    QCOMPARE(own[0], own[1]);
    QCOMPARE(own[0], QString("ReqCam|cam%1|").arg(m_ownerId));
    QVERIFY(m_viewer->Find("ReqCam|") != own[0]);
}

void tst_RoomServerCameras::startAndStopReachTheRoom()
{
    // The name has to be requested before the start; refusedLines() shows that a start without it
    // reaches nobody.
    m_owner->Send("1ReqCam|");
    m_owner->Send("1SrtCam|");
    const QString started = QString("SrtCam|%1|YES|").arg(m_ownerId);
    QVERIFY(m_viewer->Expect(started));
    // The owner is told of the start as well, not only the others.
    QVERIFY(m_owner->Expect(started));
    // a user who comes later sees the camera on in the users list
    auto late = Enter("Late");
    QVERIFY(late);
    // Late was not there when "SrtCam|" went out, so the "YES" can only come from state the server
    // kept.
    QCOMPARE(CameraFieldOf(*late, m_ownerId), QString("YES"));
    QCOMPARE(CameraFieldOf(*late, m_viewerId), QString("NO"));
    // The stop is told to the room, so Late has to be in it before the owner stops.
    QTRY_VERIFY(m_server->FindByName("Late") && m_server->FindByName("Late")->Joined);
    m_owner->Send("1StpCam|");
    // This also proves that the server has handled the stop before Later asks for the users list.
    QVERIFY(late->Expect(QString("StpCam|%1|NO|").arg(m_ownerId)));
    auto later = Enter("Later");
    QVERIFY(later);
    QCOMPARE(CameraFieldOf(*later, m_ownerId), QString("NO"));
}

void tst_RoomServerCameras::requestsBetweenViewerAndOwner_data()
{
    // Both columns are patterns with different ids: the answer takes the viewer's, the line to the
    // viewer takes the owner's. With owner id 7 the approval reads "Apprcam|cam7|7|".
    QTest::addColumn<QString>("answer"); // the owner's answer
    QTest::addColumn<QString>("toViewer");
    QTest::newRow("approved") << "1Apprcam|%1|"
                              << "Apprcam|cam%1|%1|";
    QTest::newRow("refused") << "1Rejecam|%1|"
                             << "Rejecam|%1|";
}

void tst_RoomServerCameras::requestsBetweenViewerAndOwner()
{
    QFETCH(QString, answer);
    QFETCH(QString, toViewer);
    m_owner->Send("1ReqCam|");
    QVERIFY(m_owner->Expect("ReqCam|"));
    m_owner->Send("1SrtCam|");
    m_viewer->Send(QString("1reqview|%1|").arg(m_ownerId));
    QVERIFY(m_owner->Expect("reqview|"));
    QCOMPARE(m_owner->Find("reqview|"), QString("reqview|4|Viktor|Guest|Localhost|%1|").arg(m_viewerId));
    m_owner->Send(answer.arg(m_viewerId));
    const QString expected = toViewer.arg(m_ownerId);
    // Waits for the first word only, such as "Apprcam|", and compares the whole line afterwards,
    // so a wrong field shows up as a difference and not as a timeout.
    QVERIFY(m_viewer->Expect(expected.section('|', 0, 0) + '|'));
    QCOMPARE(m_viewer->Find(expected.section('|', 0, 0) + '|'), expected);
    // Sent in both rows: the owner hears of the viewer's stop after a refusal too.
    m_viewer->Send(QString("1stpshowcm|%1|").arg(m_ownerId));
    QVERIFY(m_owner->Expect("stpshowcm|"));
    QCOMPARE(m_owner->Find("stpshowcm|"), QString("stpshowcm|%1|").arg(m_viewerId));
}

void tst_RoomServerCameras::automaticAcceptApproves_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("cameraOn");
    QTest::addColumn<bool>("approved");
    QTest::newRow("automatic, publishing") << "ACCALL" << true << true;
    QTest::newRow("automatic, not publishing") << "ACCALL" << false << false;
    QTest::newRow("ask me") << "AskMe" << true << false;
    // "Always" comes after "ACCALL", so approval here means that the earlier mode was kept.
    QTest::newRow("an unknown mode changes nothing") << "Always" << true << true;
}

void tst_RoomServerCameras::automaticAcceptApproves()
{
    QFETCH(QString, mode);
    QFETCH(bool, cameraOn);
    QFETCH(bool, approved);
    m_owner->Send("1ReqCam|");
    if (cameraOn)
        m_owner->Send("1SrtCam|");
    // Each row starts from automatic mode. "AskMe" then has something to switch off, and an
    // unknown mode something to leave alone.
    m_owner->Send("1CamPerm|ACCALL|");
    m_owner->Send("1CamPerm|" + mode + "|");
    m_viewer->Send(QString("1reqview|%1|").arg(m_ownerId));
    // The owner gets the request in all rows, also when the server approves it by itself.
    QVERIFY(m_owner->Expect("reqview|"));
    // The approval goes to the other client, so the owner's line says nothing about it; the pause
    // lets it arrive in the rows that expect none.
    QTest::qWait(100);
    QCOMPARE(m_viewer->All("Apprcam|"),
             approved ? QStringList{QString("Apprcam|cam%1|%1|").arg(m_ownerId)} : QStringList{});
    // a stop puts the mode back
    if (approved) {
        m_owner->Send("1StpCam|");
        m_owner->Send("1SrtCam|");
        m_viewer->Send(QString("1reqview|%1|").arg(m_ownerId));
        // Expect() is given 2 because the first request is still among the owner's lines.
        QVERIFY(m_owner->Expect("reqview|", 2));
        QTest::qWait(100);
        // Still the one approval from before the stop: the second request reached the owner but
        // was not approved by itself.
        QCOMPARE(m_viewer->All("Apprcam|").size(), 1);
    }
}

void tst_RoomServerCameras::refusedLines()
{
    // unknown ids, one's own camera, a start without a name, a short line
    m_viewer->Send("1reqview|9999|");
    m_viewer->Send(QString("1reqview|%1|").arg(m_viewerId));
    m_viewer->Send("1reqview|");
    m_owner->Send("1Apprcam|9999|");
    // No "ReqCam" went before it in this test, so this camera has no name yet.
    m_owner->Send("1SrtCam|");
    m_owner->Send("1stpshowcm|");
    // Logs in through SendLogin() and not Enter(); its request must not reach the owner either.
    auto outsider = std::make_unique<TLineClient>(m_server->Port());
    outsider->SendLogin("Outsider", "Gue");
    outsider->Send(QString("1reqview|%1|").arg(m_ownerId));
    m_viewer->Send("1GSTYLE|"); // a line that is answered, to know the others were read
    QVERIFY(m_viewer->Expect("GSTYLE|", 2));
    // The "GSTYLE" answer proves only that Viktor's own lines were read. The owner and the
    // outsider use other connections, and the pause gives their lines time too.
    QTest::qWait(100);
    for (const char *word : {"reqview|", "Apprcam|", "SrtCam|", "stpshowcm|"}) {
        QVERIFY2(m_owner->All(word).isEmpty(), word);
        QVERIFY2(m_viewer->All(word).isEmpty(), word);
    }
}

QTEST_GUILESS_MAIN(tst_RoomServerCameras)
#include "tst_roomservercameras.moc"
