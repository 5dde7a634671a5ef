// The own camera window and the camera viewer over the room window, fed the
// room server's lines through the session's dispatcher: the camera button,
// starting and stopping against nginx (and refused addresses), viewers'
// requests and the accept mode, the viewer's sequencing, approval, refusal
// and close, its sizes, and a real stream played into its panel.
#include "../camera/FfmpegPublisher.h"
#include "../users/UsersTestSupport.h"
#include "NginxRtmpServer.h"
#include "room/camera/capture/TestPatternCapture.h"
#include "room/camera/player/FFPlayer.h"
#include "room/camera/window/CamRequestList.h"
#include "room/camera/window/CameraMessages.h"
#include "room/camera/window/PlayerScreen.h"
#include "room/camera/window/TcamFrm.h"
#include "room/camera/window/TshowcamFrm.h"
#include "room/core/Constant.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTcpServer>
#include <QTreeView>
#include <QtTest>

using namespace Constant;

namespace {
// Polls cond about every 10 ms while QTest::qWait runs the event loop, so sockets, timers and
// painting go on meanwhile. The last call to cond after the loop decides the result, so a
// condition that turns true during the final wait still counts. cond runs many times and must have
// no side effects.
bool waitFor(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(10);
    return cond();
}

// processEvents() alone does not carry out a deleteLater() posted at this level, so the deferred
// deletes are sent explicitly first. After this, camFrm and showcamFrm read as null if their
// windows asked to be deleted.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Listening on port 0 lets the system pick a free port, and closing it again leaves an address
// that refuses a connection at once instead of running into a timeout.
QString ClosedPortServer()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), because a server that no longer listens reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    // The base ends in a slash because the stream name is appended to it directly: ".../live/" and
    // "cam1" give ".../live/cam1".
    return QStringLiteral("rtmp://127.0.0.1:%1/live/").arg(port);
}

// Ids come out in row order, so comparing the list checks the order of the requests as well as
// which ones are there.
QStringList RequestIds(const TcamFrm &w)
{
    QStringList ids;
    for (int i = 0; i < w.Requests().rowCount(); ++i)
        ids << w.Requests().Row(i)->Fid;
    return ids;
}
} // namespace

// Each test gets a fresh room from init(), feeds it server lines, and compares the lines the room
// recorded as sent. The two camera windows are reached through the globals camFrm and showcamFrm,
// which go null when a window is deleted.
class tst_CameraWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cameraButtonAndStreamName();
    void startAgainstNginx_data();
    void startAgainstNginx();
    void resolutionError_data();
    void resolutionError();
    void requests_data();
    void requests();
    void acceptMode_data();
    void acceptMode();
    void stopAndClose_data();
    void stopAndClose();

    void viewerSequencing_data();
    void viewerSequencing();
    void approvalOpensTheStream_data();
    void approvalOpensTheStream();
    void stopTexts_data();
    void stopTexts();
    void camStatusOfUnlistedUser();
    void sizeButtonsThenApproval();
    void approvedStreamPlays();

private:
    void Feed(const QStringList &lines);
    void AddUsers();
    void Focus(const QString &id);
    TcamFrm &OpenOwnCamera(const QString &stream = QStringLiteral("cam1"));
    // Counts whole lines that match exactly, for tests where other lines may stand in the list as
    // well.
    int Count(const QString &line) const { return int(m_room->Lines.count(line)); }
    // Rebuilt for each test. Its Lines list holds what the client sent; helpers clear it after
    // their setup so that a test can compare the complete list.
    std::unique_ptr<TRecordingRoom> m_room;
    // Filled by the recorder that initTestCase() installs once, and emptied in init(), so a test
    // sees only its own messages.
    QStringList m_messages;
};

void tst_CameraWindows::initTestCase()
{
    // Has to be set before a camera window fills its size list. The three sizes are deliberately
    // out of order and one is wider than 640, which cameraButtonAndStreamName() relies on.
    qputenv("VARNESK_TEST_CAMERA", "638 X 482,1280 X 720,320 X 240");
    SetCameraMessageRecorder([this](const QString &text) { m_messages << text; });
    // A failure in initTestCase() makes Qt Test skip all the test functions, so without a usable
    // nginx the run ends here with the reason printed, not with a row of timeouts.
    const QString reason = NginxRtmpServer::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
}

// The session state is reset and filled before the room is created and logged in. Lines is cleared
// after the login, so whatever the login recorded does not show up in a test's expectations.
void tst_CameraWindows::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields(true));
    StoreRoomSettings(DemoSettingsFields());
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    m_room->Lines.clear();
    m_messages.clear();
}

// Runs even when a test stopped halfway at a failed check, so windows may still be open. They are
// deleted before the room they work with; if one is already gone, data() is null and delete does
// nothing.
void tst_CameraWindows::cleanup()
{
    delete camFrm.data();
    delete showcamFrm.data();
    m_room.reset();
    ResetRoomSession();
}

// Hands the lines to the room one by one and in order, as if they had arrived from the server; the
// effects that happen directly are visible when it returns.
void tst_CameraWindows::Feed(const QStringList &lines)
{
    for (const QString &line : lines)
        m_room->ProcessServerLine(line);
}

// Field 20 is the camera status: Alice and Bob are listed with "YES", Carol without it.
// camStatusOfUnlistedUser() depends on this difference.
void tst_CameraWindows::AddUsers()
{
    Feed({UserLine("GULIST", "Alice", "A", {{20, "YES"}}), UserLine("GULIST", "Bob", "B", {{20, "YES"}}),
          UserLine("GULIST", "Carol", "C")});
}

// An empty id finds no user, which is how the "view:" step leaves nobody focused.
void tst_CameraWindows::Focus(const QString &id) { m_room->Users().SetFocusedUser(m_room->FindUserNode(id)); }

// Plays the two halves of opening: the click creates the window hidden and asks for a stream name,
// and the server's "ReqCam" answer stores the name and shows the window. Lines is cleared
// afterwards, so the "1ReqCam|" request does not count in the caller's test. The reference is
// valid only until the window is closed.
TcamFrm &tst_CameraWindows::OpenOwnCamera(const QString &stream)
{
    m_room->camerabtnClick();
    Feed({"ReqCam|" + stream + "|"});
    m_room->Lines.clear();
    return *camFrm;
}

void tst_CameraWindows::cameraButtonAndStreamName()
{
    QVERIFY(!camFrm);
    // The click alone must not show the window. It exists but stays hidden until the server has
    // answered with a stream name.
    m_room->Frame().camerabtn->click();
    QVERIFY(camFrm);
    QVERIFY(!camFrm->isVisible());
    QCOMPARE(m_room->Lines, QStringList{"1ReqCam|"});
    QCOMPARE(camFrm->size(), QSize(494, 297));
    QVERIFY(camFrm->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(camFrm->windowFlags() & Qt::WindowStaysOnTopHint);
    // the stand-in camera, its last entry chosen; sizes in text order, none wider than 640
    QCOMPARE(camFrm->cbxVideoInput->currentText(), QString("Test Pattern"));
    // Of "638 X 482,1280 X 720,320 X 240" the 1280 entry is dropped, which leaves two. Text order
    // then puts "320 X 240" first although it was given last.
    QCOMPARE(camFrm->cbxVideoResol->count(), 2);
    QCOMPARE(camFrm->cbxVideoResol->itemText(0), QString("320 X 240"));
    QCOMPARE(camFrm->cbxVideoResol->currentText(), QString("320 X 240"));
    Feed({"ReqCam|cam1|"});
    QCOMPARE(MyStreamName, QString("cam1"));
    QVERIFY(camFrm->isVisible());
    QCOMPARE(CamRequestMode, QString("AskMe"));
    QCOMPARE(camFrm->cammenuBtn->text(), QString("Ask Me"));
    QCOMPARE(camFrm->PanelVideo->text(), QString("Stand By..."));
    // a second press while it is open keeps the one window
    TcamFrm *first = camFrm;
    m_room->camerabtnClick();
    QCOMPARE(camFrm.data(), first);
    // and "ReqCam" without a window stores the name only
    delete camFrm.data();
    Feed({"ReqCam|cam2|"});
    QCOMPARE(MyStreamName, QString("cam2"));
    QVERIFY(!camFrm);
}

// "nginx", "closed" and "taken" are keywords that the test turns into addresses; other values are
// used as the base address as they stand. Only the first row may publish. The rest cover a refused
// connection, a name in use, bases that are not rtmp, and names with characters that are not
// accepted.
void tst_CameraWindows::startAgainstNginx_data()
{
    QTest::addColumn<QString>("server"); // "nginx", "closed", or a base address
    QTest::addColumn<QString>("stream");
    QTest::addColumn<bool>("publishes");
    QTest::newRow("publishes") << "nginx"
                               << "cam1" << true;
    QTest::newRow("closed port") << "closed"
                                 << "cam1" << false;
    QTest::newRow("name already published") << "taken"
                                            << "cam1" << false;
    QTest::newRow("http base") << "http://127.0.0.1:1/live/"
                               << "cam1" << false;
    QTest::newRow("file base") << "file:///tmp/"
                               << "cam1" << false;
    QTest::newRow("empty stream name") << "nginx"
                                       << "" << false;
    QTest::newRow("slash in name") << "nginx"
                                   << "x/cam1" << false;
    QTest::newRow("colon in name") << "nginx"
                                   << "a:b" << false;
    QTest::newRow("question mark in name") << "nginx"
                                           << "cam1?x=1" << false;
    QTest::newRow("control character in name") << "nginx"
                                               << "cam\t1" << false;
}

void tst_CameraWindows::startAgainstNginx()
{
    QFETCH(QString, server);
    QFETCH(QString, stream);
    QFETCH(bool, publishes);
    // Started for every row, including those that point elsewhere, so that all rows run through
    // the same steps.
    NginxRtmpServer nginx;
    QString error;
    QVERIFY2(nginx.start(&error), qPrintable(error));
    FfmpegPublisher other;
    // The other publisher must be confirmed by nginx before the window starts. Otherwise the
    // window could get the name first and the row would publish.
    if (server == "taken") {
        QVERIFY(other.start(nginx.url(stream), {}));
        QVERIFY(other.waitPublished(nginx, stream));
    }
    CameraServer = server == "nginx" || server == "taken" ? nginx.url()
                   : server == "closed"                   ? ClosedPortServer()
                                                          : server;
    TcamFrm &w = OpenOwnCamera(stream);
    // Chosen because neither number is a multiple of four, so the adjustment of the size shows in
    // the configuration checked below.
    w.cbxVideoResol->setCurrentText("638 X 482");
    w.StartcamBtn->click();
    if (publishes) {
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        // The room server is told "1SrtCam|" only once publishing works; the failing rows check
        // that this line is not sent.
        QCOMPARE(m_room->Lines, QStringList{"1SrtCam|"});
        QCOMPARE(w.RtmpUri, nginx.url(stream));
        // Device and size stay locked while the stream runs, since it was opened with them.
        // Stopping unlocks them again.
        QVERIFY(!w.StartcamBtn->isEnabled() && !w.cbxVideoInput->isEnabled() && !w.cbxVideoResol->isEnabled());
        QVERIFY(w.m_SendDataStream);
        // The chosen 638 X 482 arrives as 636 by 480, each number taken down to the next multiple
        // of four: 638 - 2 and 482 - 2.
        QCOMPARE(w.m_Config.uWidth, 636);
        QCOMPARE(w.m_Config.uHeight, 480);
        QCOMPARE(w.m_Config.uFrameRate, 12);
        QCOMPARE(w.m_Config.uInterval, 6);
        QCOMPARE(w.m_Config.uBitrate, 120);
        QCOMPARE(w.m_Config.nDeviceID, 0);
        QCOMPARE(QString::fromUtf8(w.m_Config.strAddress), nginx.url(stream));
        QVERIFY(NginxPublishes(nginx, stream) == 1);
        // The preview widget may appear a little after the start has returned, so it is waited for
        // instead of checked at once.
        QVERIFY(waitFor([&] { return w.PanelVideo->findChild<QWidget *>("VideoPreview"); }, 2000));
    } else {
        // Whatever the cause, a failed start gives this one message, leaves no stream object
        // behind and enables the controls again so the user can retry.
        QCOMPARE(m_messages, QStringList{"failed To Open camera Try again"});
        QVERIFY(!m_room->Lines.contains("1SrtCam|"));
        QVERIFY(w.StartcamBtn->isEnabled() && w.cbxVideoInput->isEnabled() && w.cbxVideoResol->isEnabled());
        QVERIFY(!w.m_SendDataStream);
    }
    // Also called in the rows where nothing was started, so stopping has to cope without a stream.
    // It runs while nginx is still up, because the server object is destroyed at the end of this
    // function.
    w.stopcambtnClick();
    QVERIFY(!w.m_SendDataStream);
}

// No entry at all, a text without numbers, and two numbers without the "X" between them: none can
// be read as a width and height.
void tst_CameraWindows::resolutionError_data()
{
    QTest::addColumn<QStringList>("sizes");
    QTest::newRow("no size") << QStringList{};
    QTest::newRow("abc") << QStringList{"abc"};
    QTest::newRow("no X") << QStringList{"640 480"};
}

// The size is checked before the connection is tried. The address refuses connections, yet the
// only message is the one about the resolution and nothing is sent.
void tst_CameraWindows::resolutionError()
{
    QFETCH(QStringList, sizes);
    CameraServer = ClosedPortServer();
    TcamFrm &w = OpenOwnCamera();
    w.cbxVideoResol->clear();
    w.cbxVideoResol->addItems(sizes);
    w.StartcamBtnClick();
    QCOMPARE(m_messages, QStringList{"Camera Resolution Error"});
    QVERIFY(m_room->Lines.isEmpty());
    QVERIFY(w.StartcamBtn->isEnabled());
    // nothing happens at all without a publish address
    m_messages.clear();
    CameraServer.clear();
    MyStreamName.clear();
    // A valid size is put back, so the silence that follows comes from the empty address and not
    // from the size check.
    w.cbxVideoResol->addItem("320 X 240");
    w.cbxVideoResol->setCurrentText("320 X 240");
    w.StartcamBtnClick();
    QVERIFY(m_messages.isEmpty());
    QVERIFY(w.StartcamBtn->isEnabled());
}

// The user id is the last field of "reqview" and identifies a row. The rows and sent columns are
// complete lists, so an additional row or line fails the test too.
void tst_CameraWindows::requests_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("action"); // "", "accept:ID", "reject:ID", "leave:ID"
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("sent");
    const QString a = "reqview|3|Alice|Admin|Iraq|A1|";
    const QString b = "reqview|45|Bob|Guest|Egypt|b2|";
    QTest::newRow("two requests") << QStringList{a, b} << "" << QStringList{"A1", "b2"} << QStringList{};
    // Ids are compared without regard to letter case: "a1" repeats "A1", so there is still one row
    // and it keeps the spelling that came first.
    QTest::newRow("same id in other case")
        << QStringList{a, "reqview|3|Alice|Admin|Iraq|a1|"} << "" << QStringList{"A1"} << QStringList{};
    // One line has an empty id field and the other ends before it. Neither may add a row, as there
    // would be no one to answer.
    QTest::newRow("without a user id") << QStringList{"reqview|3|Nobody|Guest|Iraq||", "reqview|3|x|"} << ""
                                       << QStringList{} << QStringList{};
    // Accepting sends the approval but leaves the request listed, while rejecting sends the
    // refusal and takes the row away.
    QTest::newRow("accept keeps the row")
        << QStringList{a, b} << "accept:A1" << QStringList{"A1", "b2"} << QStringList{"1Apprcam|A1|"};
    QTest::newRow("reject removes it") << QStringList{a, b} << "reject:b2" << QStringList{"A1"}
                                       << QStringList{"1Rejecam|b2|"};
    // "stpshowcm" comes from a viewer who no longer wants to watch. Its "a1" removes the row "A1",
    // again whatever the letter case, and nothing is sent back.
    QTest::newRow("stpshowcm removes it")
        << QStringList{a, b, "stpshowcm|a1|"} << "" << QStringList{"b2"} << QStringList{};
    QTest::newRow("stpshowcm of another")
        << QStringList{a, "stpshowcm|zz|"} << "" << QStringList{"A1"} << QStringList{};
    QTest::newRow("leave removes it") << QStringList{a, b} << "leave:A1" << QStringList{"b2"} << QStringList{};
}

// Sets up the list, performs at most one action, then compares rows and sent lines. The id "E" fed
// before the window opens is in no expected list, so a request that was kept for later would show.
void tst_CameraWindows::requests()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, action);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sent);
    Feed({"reqview|3|Early|Guest|Iraq|E|"}); // no window: dropped
    TcamFrm &w = OpenOwnCamera();
    Feed(lines);
    // "accept:A1" splits into "accept" and "A1". An empty action gives an empty verb, and neither
    // branch below runs.
    const QString verb = action.section(':', 0, 0);
    const QString id = action.section(':', 1);
    if (verb == "accept" || verb == "reject") {
        const int row = w.FindRequestNode(id);
        QVERIFY(row >= 0);
        const QRect cell = w.VDCAMREQUEST->visualRect(w.Requests().index(row));
        // trigger() carries no row, so asking for the menu at the middle of the cell is what
        // points at the request. It has to come before the trigger.
        QMenu *menu = w.VDCAMREQUESTGetPopupMenu(cell.center());
        QCOMPARE(menu, w.campop);
        (verb == "accept" ? w.A1 : w.R1)->trigger();
    } else if (verb == "leave") {
        // The user is first put on the list under the request's id, so that "Left" is about
        // someone the room knows.
        Feed({UserLine("GULIST", "Alice", id), "Left|Alice|" + id + "|"});
    }
    QCOMPARE(RequestIds(w), rows);
    QCOMPARE(m_room->Lines, sent);
    // no menu on empty space
    QVERIFY(!w.VDCAMREQUESTGetPopupMenu(QPoint(5, w.VDCAMREQUEST->viewport()->height() - 2)));
}

// The language changes only the caption. The words sent to the server, "AskMe" and "ACCALL", are
// the same in both languages.
void tst_CameraWindows::acceptMode_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("caption");
    QTest::newRow("ask me") << "0" << false << "1CamPerm|AskMe|"
                            << "Ask Me";
    QTest::newRow("automatic") << "0" << true << "1CamPerm|ACCALL|"
                               << "Automatic Accept";
    QTest::newRow("ask me, Arabic") << "1" << false << "1CamPerm|AskMe|" << QString::fromUtf8("اسألني");
    QTest::newRow("automatic, Arabic") << "1" << true << "1CamPerm|ACCALL|" << QString::fromUtf8("قبول تلقائي");
}

void tst_CameraWindows::acceptMode()
{
    QFETCH(QString, language);
    QFETCH(bool, automatic);
    QFETCH(QString, line);
    QFETCH(QString, caption);
    // Set before the window is created, so its texts are in this language from the start.
    UiLanguage = language;
    TcamFrm &w = OpenOwnCamera();
    (automatic ? w.A4 : w.A3)->trigger();
    QCOMPARE(m_room->Lines, QStringList{line});
    QCOMPARE(CamRequestMode, QString(automatic ? "ACCALL" : "AskMe"));
    QCOMPARE(w.cammenuBtn->text(), caption);
    QCOMPARE(w.cammenuBtn->menu(), w.cammenu);
    // Stop puts the mode back locally, without telling the server
    w.stopcambtnClick();
    // In the automatic rows this goes from "ACCALL" back to "AskMe". The list checked next has no
    // second "1CamPerm" line, only "1StpCam|", which is sent although no stream was running.
    QCOMPARE(CamRequestMode, QString("AskMe"));
    QCOMPARE(m_room->Lines, (QStringList{line, "1StpCam|"}));
}

// The stop button and closing each send one "1StpCam|", whether or not a stream is running. So
// stop followed by close gives 2 and close alone gives 1.
void tst_CameraWindows::stopAndClose_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("stopFirst");
    QTest::addColumn<int>("stops");
    QTest::newRow("close while publishing") << true << false << 1;
    QTest::newRow("stop, then close") << true << true << 2;
    QTest::newRow("stop while idle, then close") << false << true << 2;
    QTest::newRow("close while idle") << false << false << 1;
}

void tst_CameraWindows::stopAndClose()
{
    QFETCH(bool, start);
    QFETCH(bool, stopFirst);
    QFETCH(int, stops);
    NginxRtmpServer nginx;
    QString error;
    QVERIFY2(nginx.start(&error), qPrintable(error));
    CameraServer = nginx.url();
    TcamFrm &w = OpenOwnCamera();
    if (start) {
        w.StartcamBtnClick();
        QCOMPARE(m_room->Lines, QStringList{"1SrtCam|"});
        // Gives the stream time to run on nginx, so that stopping it ends a live connection that
        // the server log can report.
        QTest::qWait(300);
    }
    if (stopFirst) {
        w.stopcambtn->click();
        QVERIFY(w.StartcamBtn->isEnabled() && w.cbxVideoInput->isEnabled() && w.cbxVideoResol->isEnabled());
    }
    w.Pclosebtn->click();
    // The window is deleted here, so w must not be used below this line.
    FlushDeletes();
    QVERIFY(!camFrm);
    QCOMPARE(Count("1StpCam|"), stops);
    QCOMPARE(CamRequestMode, QString("AskMe"));
    // nginx has no publisher left
    if (start)
        QVERIFY2(
            waitFor(
                [&] { return nginx.errorLog().contains("deleteStream") || nginx.errorLog().contains("disconnect"); },
                3000),
            qPrintable(nginx.errorLog()));
}

// Each step is a prefix of five characters followed by its argument, except "close". Lines sent in
// all the steps together are compared in order with the sent column.
void tst_CameraWindows::viewerSequencing_data()
{
    QTest::addColumn<QStringList>("steps"); // "view:ID", "line:TEXT", "close"
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("same user twice") << QStringList{"view:A", "view:A"} << QStringList{"1reqview|A|"};
    // Switching to B after an approval first tells A with "1stpshowcm|A|" that the viewer is gone.
    // While A has not answered yet, as in the next row, only the new request for B goes out.
    QTest::newRow("A playing, then B") << QStringList{"view:A", "line:Apprcam|cam77|A|", "view:B"}
                                       << QStringList{"1reqview|A|", "1stpshowcm|A|", "1reqview|B|"};
    QTest::newRow("A pending, then B") << QStringList{"view:A", "view:B"} << QStringList{"1reqview|A|", "1reqview|B|"};
    // Closing sends "1stpshowcm" even before any approval, so the owner can drop the waiting
    // request.
    QTest::newRow("close without approval")
        << QStringList{"view:A", "close"} << QStringList{"1reqview|A|", "1stpshowcm|A|"};
    QTest::newRow("close after approval")
        << QStringList{"view:A", "line:Apprcam|cam77|A|", "close"} << QStringList{"1reqview|A|", "1stpshowcm|A|"};
    // After a refusal, viewing the same user again sends nothing; a different user is asked as
    // usual.
    QTest::newRow("refused, same user again")
        << QStringList{"view:A", "line:Rejecam|A|", "view:A"} << QStringList{"1reqview|A|"};
    QTest::newRow("refused, then B") << QStringList{"view:A", "line:Rejecam|A|", "view:B"}
                                     << QStringList{"1reqview|A|", "1reqview|B|"};
    QTest::newRow("nobody focused") << QStringList{"view:"} << QStringList{};
}

void tst_CameraWindows::viewerSequencing()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, sent);
    // Nothing can play from this address. "Playing" in the row names therefore means approved,
    // which is all the order of the lines depends on.
    CameraServer = ClosedPortServer();
    AddUsers();
    m_room->Lines.clear();
    for (const QString &step : steps) {
        if (step.startsWith("view:")) {
            Focus(step.mid(5));
            // Goes through the menu item rather than calling ViewCam1Click(), so the connection
            // between the two is covered as well.
            m_room->Menus().Item("ViewCam1")->trigger();
        } else if (step.startsWith("line:")) {
            Feed({step.mid(5)});
        } else if (step == "close" && showcamFrm) {
            // The button press may only post the deletion, so it is carried out before the pointer
            // is checked.
            showcamFrm->CloseBtn->click();
            FlushDeletes();
            QVERIFY(!showcamFrm);
        }
    }
    QCOMPARE(m_room->Lines, sent);
}

// An approval counts only with all its fields and the id of the owner who was asked. A stream name
// with a slash or colon is a case between: the approval is taken and the status changes, but no
// address is opened.
void tst_CameraWindows::approvalOpensTheStream_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("url"); // empty: ignored
    QTest::addColumn<QString>("status");
    QTest::newRow("for the owner asked") << "Apprcam|cam77|A|"
                                         << "rtmp://127.0.0.1:1/live/cam77"
                                         << "Loading...";
    QTest::newRow("for another owner") << "Apprcam|cam77|B|"
                                       << ""
                                       << "Requesting View..";
    QTest::newRow("short line") << "Apprcam|cam77|"
                                << ""
                                << "Requesting View..";
    QTest::newRow("name with a slash") << "Apprcam|../x|A|"
                                       << ""
                                       << "Loading...";
    QTest::newRow("name with a colon") << "Apprcam|a:b|A|"
                                       << ""
                                       << "Loading...";
}

void tst_CameraWindows::approvalOpensTheStream()
{
    QFETCH(QString, line);
    QFETCH(QString, url);
    QFETCH(QString, status);
    CameraServer = "rtmp://127.0.0.1:1/live/";
    AddUsers();
    Focus("A");
    m_room->ViewCam1Click();
    TshowcamFrm &v = *showcamFrm;
    QVERIFY(v.isVisible());
    QCOMPARE(v.Label1->text(), QString("Alice"));
    QCOMPARE(v.RequestPanel->text(), QString("Requesting View.."));
    Feed({line});
    QCOMPARE(v.adplay->Url(), url);
    QCOMPARE(v.RequestPanel->text(), status);
    // camon marks that an approval was accepted, not that pictures arrive, so it is "YES" even for
    // the names that open nothing.
    QCOMPARE(v.camon, QString(status == "Loading..." ? "YES" : "NO"));
    QVERIFY(v.RequestPanel->isVisible());
    if (!url.isEmpty()) {
        QCOMPARE(v.aRtmpChannel, QString("cam77"));
        QCOMPARE(v.lastViewid, QString("A"));
        QCOMPARE(v.adplay->ReadTimeout, 6000);
        QVERIFY(v.adplay->DisableAudio);
        // nothing listens there: the failed open shows the status again
        QSignalSpy failed(v.adplay, &TFFPlayer::OnOpenFailed);
        // 7000 ms is longer than the player's ReadTimeout of 6000, so an open that uses up its
        // whole time still reports before the wait ends. No event loop has run since the approval
        // was fed, so a failure delivered through it cannot have been missed.
        QVERIFY(failed.wait(7000));
        QVERIFY(v.RequestPanel->isVisible());
        QCOMPARE(v.RequestPanel->text(), QString("Loading..."));
    }
}

// "Loading..." in the text column also tells the test that the line must not disturb the viewer:
// it is about another user, or announces a start. An owner who leaves the room counts as a stopped
// camera.
void tst_CameraWindows::stopTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    const QString rejected = QString::fromUtf8("تم رفض طلبك");
    const QString closed = QString::fromUtf8("تم أغلاق الكاميرا");
    QTest::newRow("rejected") << "0"
                              << "Rejecam|A|"
                              << "Request Rejected";
    QTest::newRow("rejected, Arabic") << "1"
                                      << "Rejecam|A|" << rejected;
    QTest::newRow("camera stopped") << "0"
                                    << "StpCam|A|NO|"
                                    << "Cam Closed";
    QTest::newRow("camera stopped, Arabic") << "1"
                                            << "StpCam|A|NO|" << closed;
    QTest::newRow("owner left") << "0"
                                << "Left|Alice|A|"
                                << "Cam Closed";
    QTest::newRow("owner left, Arabic") << "1"
                                        << "Left|Alice|A|" << closed;
    QTest::newRow("another owner refuses") << "0"
                                           << "Rejecam|B|"
                                           << "Loading...";
    QTest::newRow("another camera stops") << "0"
                                          << "StpCam|B|NO|"
                                          << "Loading...";
    QTest::newRow("camera started") << "0"
                                    << "SrtCam|A|YES|"
                                    << "Loading...";
}

// Uses a real stream, because the status panel is hidden only while pictures are shown. The line
// under test then has to bring the panel back, hide the video and stop the player.
void tst_CameraWindows::stopTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, line);
    QFETCH(QString, text);
    UiLanguage = language;
    NginxRtmpServer nginx;
    QString error;
    QVERIFY2(nginx.start(&error), qPrintable(error));
    FfmpegPublisher camera;
    QVERIFY(camera.start(nginx.url("cam77"), {}));
    QVERIFY(camera.waitPublished(nginx, "cam77"));
    CameraServer = nginx.url();
    AddUsers();
    Focus("A");
    m_room->ViewCam1Click();
    TshowcamFrm &v = *showcamFrm;
    Feed({"Apprcam|cam77|A|"});
    // Allows slightly more than the player's 6000 ms read timeout for the first picture.
    QVERIFY(waitFor([&] { return !v.RequestPanel->isVisible(); }, 6500));
    QVERIFY(v.PanelVideo->isVisible());
    // The hidden panel keeps its loading text, so an unchanged text later says nothing about
    // visibility; both are checked separately.
    QCOMPARE(v.RequestPanel->text(), language == "0" ? QString("Loading...") : QString::fromUtf8("جاري التحميل"));
    Feed({line});
    if (text == "Loading...") { // not for this viewer: it plays on
        QVERIFY(!v.RequestPanel->isVisible());
        QVERIFY(v.adplay->Playing());
        return;
    }
    QCOMPARE(v.RequestPanel->text(), text);
    QVERIFY(v.RequestPanel->isVisible());
    QVERIFY(!v.PanelVideo->isVisible());
    QVERIFY(!v.adplay->Playing());
    // camon and lastViewid stay
    QCOMPARE(v.camon, QString("YES"));
    QCOMPARE(v.lastViewid, QString("A"));
}

void tst_CameraWindows::camStatusOfUnlistedUser()
{
    CameraServer = ClosedPortServer();
    AddUsers();
    Focus("C");
    m_room->ViewCam1Click();
    Feed({"SrtCam|C|YES|"});
    // Carol was listed without a camera status, so this "YES" can only come from the "SrtCam"
    // line.
    QCOMPARE(m_room->FindUserNode("C")->FCamstatus, QString("YES"));
    // an id not in the list changes no record, and the viewer still stops
    Feed({"Left|Carol|C|"});
    QVERIFY(!m_room->FindUserNode("C"));
    // Carol's leaving already changes the caption to the closed text. Overwriting it makes sure
    // that the next check sees the effect of "StpCam", not of "Left".
    showcamFrm->SetRequestCaption("x");
    Feed({"StpCam|C|NO|", "SrtCam|Z|YES|"});
    QCOMPARE(showcamFrm->RequestPanel->text(), QString("Cam Closed"));
    // Alice has had no camera line so far. Her "YES" is from the user list and must survive the
    // lines for Carol and the unknown "Z".
    QCOMPARE(m_room->FindUserNode("A")->FCamstatus, QString("YES"));
    Feed({"StpCam|A|NO|"});
    QCOMPARE(m_room->FindUserNode("A")->FCamstatus, QString("NO"));
}

void tst_CameraWindows::sizeButtonsThenApproval()
{
    CameraServer = ClosedPortServer();
    AddUsers();
    Focus("A");
    m_room->ViewCam1Click();
    TshowcamFrm &v = *showcamFrm;
    QCOMPARE(v.size(), QSize(337, 307));
    // The viewer opens in the small size but with aspect 1.2. The button for that same size sets
    // 1.4, which is also what an approval sets.
    QCOMPARE(v.adplay->AspectRatio, 1.2);
    const struct {
        TGlassButton *button;
        QSize size;
        double aspect;
    } table[] = {
        {v.x3btn, {537, 507}, 1.2}, {v.x2btn, {437, 407}, 1.3}, {v.x1btn, {337, 307}, 1.4}, {v.x3btn, {537, 507}, 1.2}};
    // The table ends on the large size again, so the approval below has a change to make; from the
    // small size its reset could not be seen.
    for (const auto &row : table) {
        row.button->click();
        QCOMPARE(v.size(), row.size);
        QCOMPARE(v.adplay->AspectRatio, row.aspect);
    }
    Feed({"Apprcam|cam77|A|"});
    QCOMPARE(v.size(), QSize(337, 307));
    QCOMPARE(v.adplay->AspectRatio, 1.4);
}

void tst_CameraWindows::approvedStreamPlays()
{
    NginxRtmpServer nginx;
    QString error;
    QVERIFY2(nginx.start(&error), qPrintable(error));
    FfmpegPublisher camera;
    QVERIFY(camera.start(nginx.url("cam77"), {}));
    QVERIFY(camera.waitPublished(nginx, "cam77"));
    CameraServer = nginx.url();
    AddUsers();
    Focus("A");
    m_room->ViewCam1Click();
    TshowcamFrm &v = *showcamFrm;
    Feed({"Apprcam|cam77|A|"});
    // The panel disappears once a picture is shown, which is why at least one frame can be
    // expected right after.
    QVERIFY(waitFor([&] { return !v.RequestPanel->isVisible(); }, 6500));
    QVERIFY(v.PanelVideo->FramesShown() >= 1);
    QCOMPARE(v.PanelVideo->Picture().size(), QSize(320, 240));
    // the picture fills the panel's width at 1.4
    const QRect r = v.PanelVideo->PictureRect();
    // A 320 by 240 picture has the ratio 1.33, so it is stretched slightly to reach 1.4. The
    // tolerance covers whole pixels: 300 by 214, for example, is 1.402.
    QVERIFY(qAbs(double(r.width()) / r.height() - 1.4) < 0.02);
    const QString shots = qEnvironmentVariable("VARNESK_SHOT_DIR");
    // A screenshot is saved only when the variable names a folder. The pause before it lets some
    // more frames arrive.
    if (!shots.isEmpty()) {
        QTest::qWait(500);
        v.grab().save(shots + "/camera-viewer.png");
    }
    // This is the other close button; viewerSequencing() uses CloseBtn. Both have to delete the
    // window and tell the owner.
    v.Pclosebtn->click();
    FlushDeletes();
    QVERIFY(!showcamFrm);
    QCOMPARE(m_room->Lines.last(), QString("1stpshowcm|A|"));
}

// The tests need an application object that supports widgets, which QTEST_MAIN creates. The moc
// file is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_CameraWindows)
#include "tst_camerawindows.moc"
