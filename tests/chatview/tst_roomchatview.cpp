// The room window's chat view (ChatWB) in the chat box, showing a line of
// each kind the room writes: a message, a system line, a join line and a
// picture. With VARNESK_SHOTS set, the window is saved there as a picture.
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatDocument.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "shared/ExeFolder.h"
#include "tests/support/RoomWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

// Tests done() before looking at the clock, so a condition that already holds returns at once and
// is tried at least once even with ms at 0. Events run between tries because page loads and script
// answers arrive through the event loop.
template <typename F> bool WaitUntil(F done, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Turns the callback answer of RunInDocument into a return value by running events until the
// callback has set done. The test calls it only after isReady() has turned true.
QVariant Eval(ChatBrowser *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->RunInDocument(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    WaitUntil([&] { return done; });
    return result;
}

// How many different colours the grabbed area holds.
int Colours(const QImage &image)
{
    // Samples every third pixel in both directions, about one in nine: a 300 by 300 image costs
    // 10000 lookups instead of 90000. A null image has no rows and gives 0.
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

} // namespace

// The panel server is a member, so the picture that initTestCase() stores in it can still be
// fetched while the test runs.
class tst_RoomChatView : public QObject
{
    Q_OBJECT
    WebPanelServer m_panel;

private slots:
    void initTestCase();
    void roomLinesShowInTheChatBox();
};

void tst_RoomChatView::initTestCase()
{
    QString error;
    // A failed check in this function makes Qt Test skip the test itself, so a server that did not
    // start is reported here and not as a picture that never loads.
    QVERIFY2(m_panel.start(&error), qPrintable(error));
    QFile art(QStringLiteral(VARNESK_SOURCE_DIR "/resources/room/BG7.png"));
    QVERIFY(art.open(QIODevice::ReadOnly));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/photo.png"), art.readAll()));
}

void tst_RoomChatView::roomLinesShowInTheChatBox()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(2);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    // Set after StoreRoomSettings(), so this value stands whatever that call may have put there.
    Constant::RoomTextBgColor = QStringLiteral("FFFFFF");
    auto room = NewRecordingRoom();
    ApplyLoginSequence(*room);
    room->resize(1100, 700);
    room->show();
    ChatBrowser *view = room->ChatWB;
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("ChatWB"));
    ::WriteChatPage(view);

    // The folder goes into HTML, so it has to be a URL; its closing slash lets "%1U3.png" become
    // ".../Uicons/U3.png".
    const QString icons = QUrl::fromLocalFile(GetDataFolder() + QStringLiteral("Uicons/")).toString();
    const QString picture = m_panel.url(QStringLiteral("/pics/photo.png"));
    const QStringList lines{
        QStringLiteral(
            "<div class=\"Q2\"><img class=\"p\" src=\"%1U3.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
            "<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"Mona : Welcome everyone!\" "
            "style=\"text-decoration: none; border: 0; color: #000000;\">Mona  <IMG alt=\"\" src=\"%1P.png\">"
            "</a></SPAN></DIV><DIV class=\"t2\" style=\"font-family:Tahoma; font-style: ; font-weight: bold; "
            "text-decoration:; font-size:14px;color:1F34F1;\">Welcome everyone! مرحبا بالجميع</DIV></DIV></DIV>")
            .arg(icons),
        QStringLiteral(
            "<DIV class=AA2><IMG class=\"p\" src=\"%1Alert.png\"><DIV class=\"t3\"><B>Mona</B>  Give Mic To  "
            "<B>Sam</B></DIV></DIV>")
            .arg(icons),
        QStringLiteral("<DIV class=AA2><IMG class=\"p\" src=\"%1IN.png\"><DIV class=\"t4\"><B>Sam</B>  has joined the "
                       "room. </DIV></div>")
            .arg(icons),
        QStringLiteral("<div class=\"Q4\"><img class=\"p\" src=\"%1U12.png\" /><DIV class=\"ti\">09:42 - pm</DIV>"
                       "<DIV class=\"n2\"><SPAN>Sam</SPAN></DIV><DIV class=\"t2\"><img  src=\"%2\" border=\"0\"  "
                       "width=\"250\" height=\"250\"></DIV></DIV></DIV>")
            .arg(icons, picture),
        QStringLiteral(
            "<DIV class=AA2><IMG class=\"p\" src=\"%1OUT.png\"><DIV class=\"t5\"><B>Guest41</B>  has left the "
            "room. </DIV></DIV>")
            .arg(icons),
    };
    // The lines are handed over before the wait for isReady(), so the count of five below also
    // covers lines given while the page may still be loading.
    for (const QString &line : lines)
        AppendChatHtml(view, line);
    QVERIFY(WaitUntil([&] { return view->isReady(); }, 30000));
    QCOMPARE(Eval(view, QStringLiteral("__chat.lines()")).toInt(), lines.size());
    // Every picture has loaded: the icons from the data folder, the posted
    // picture from the panel.
    QVERIFY(WaitUntil([&] {
        // An image that failed to load is complete too, which is why naturalWidth is checked as
        // well. every() is also true for an empty list, so the number of images is compared
        // separately below.
        return Eval(view, QStringLiteral("Array.prototype.every.call(document.images, function (i) "
                                         "{ return i.complete && i.naturalWidth > 0; })"))
            .toBool();
    }));
    // Two in the message line (U3, P), one each in the system, join and leave lines (Alert, IN,
    // OUT), and two in the picture line (U12 and the photo).
    QCOMPARE(Eval(view, QStringLiteral("document.images.length")).toInt(), 7);
    QCOMPARE(m_panel.requestCount(QStringLiteral("/pics/photo.png")), 1);

    // The view paints its lines (painting runs after the last script).
    QImage shot;
    // Grabs again every 100 ms until the picture is rich enough: a view that has painted only its
    // background gives very few colours, while text edges and icons give more than 50.
    QVERIFY(WaitUntil(
        [&] {
            QTest::qWait(100);
            shot = view->grab().toImage();
            return Colours(shot) > 50;
        },
        20000));
    // The results of mkpath() and save() are not checked, so a folder that cannot be written does
    // not fail the test.
    if (!qEnvironmentVariableIsEmpty("VARNESK_SHOTS")) {
        QDir().mkpath(qEnvironmentVariable("VARNESK_SHOTS"));
        room->grab().save(qEnvironmentVariable("VARNESK_SHOTS") + QStringLiteral("/room-chat-view.png"));
        shot.save(qEnvironmentVariable("VARNESK_SHOTS") + QStringLiteral("/chat-view.png"));
    }

    // The pause button of the chat bar pauses the view and counts.
    room->Frame().pausbtn->click();
    QCOMPARE(Constant::ChatPaused, QStringLiteral("YES"));
    // isVisible() needs every parent to be shown as well, so this check relies on the room->show()
    // above.
    QVERIFY(room->Frame().PausePnl->isVisible());
    // The counter reads 1 and not 6, because the five lines that came before the pause do not
    // count.
    AppendChatHtml(view, lines.at(1));
    QCOMPARE(room->Frame().PnlCountPaus->text(), QStringLiteral("1"));
    room->Frame().pausbtn->click();
    QCOMPARE(Constant::ChatPaused, QStringLiteral("NO"));
    QVERIFY(!room->Frame().PausePnl->isVisible());
    // The window is destroyed before the session state is reset, and view, taken from it, must not
    // be used after this.
    room.reset();
    ResetRoomSession();
}

QTEST_MAIN(tst_RoomChatView)
#include "tst_roomchatview.moc"
