// The room's text chat in the real chat view: hostile names, texts,
// colours, icons and picture addresses show as text and run nothing, Arabic
// goes in and out unchanged, the name link's menu copies the line, and the
// room window talks with a second client in the stand-in's demo room (a
// message with a smiley and a picture each way). With VARNESK_SHOTS set,
// the window is saved there as a picture.
#include "RoomServer.h"
#include "TextChatRoom.h"
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/identity/ProtectedText.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatButtons.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/textchat/RoomTextChat.h"
#include "room/window/theme/GlassButton.h"
#include "shared/Base64.h"
#include "shared/DeploymentSettings.h"
#include "shared/ExeFolder.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {

// Runs the script in the page and hands its value back as if the call were direct: the callback
// stores the answer in the locals and the wait ends once it has. Without an answer in 20 seconds
// the text "(no answer)" comes back, so a comparison with an expected text fails with a readable
// reason.
QVariant Eval(ChatBrowser *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->RunInDocument(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    // qWaitFor handles events while it polls; a plain loop here would keep an answer that comes
    // through the event loop from ever arriving.
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return QStringLiteral("(no answer)");
    return result;
}

// Every picture of the document has loaded (or failed for good).
bool PicturesSettled(ChatBrowser *view)
{
    // Asks the page again and again until each image reports complete. That flag is also true for
    // an image that failed, and a page without images counts as settled at once, so tests that
    // need a loaded picture check naturalWidth as well.
    return QTest::qWaitFor(
        [&] {
            // document.images is a collection and not an array, so every() is borrowed from
            // Array.prototype.
            return Eval(view, QStringLiteral("Array.prototype.every.call(document.images, function (i) "
                                             "{ return i.complete; })"))
                .toBool();
        },
        20000);
}

// Clicks the last element that matches the selector, as a real mouse would. The selector must
// match something and must not contain a single quote, because it is placed between single quotes
// in the script.
void ClickAt(ChatBrowser *view, const QString &selector)
{
    // The element is scrolled into view before it is measured, since getBoundingClientRect counts
    // from the visible area. The point is 3 pixels inside the left edge at half height: left 40,
    // top 100 and height 20 give "43,110", which is split into x and y below.
    const QStringList box =
        Eval(view, QStringLiteral("(function(){var e=document.querySelectorAll('%1');e=e[e.length-1];"
                                  "e.scrollIntoView();var r=e.getBoundingClientRect();"
                                  "return (r.left+3)+','+(r.top+r.height/2);})()")
                       .arg(selector))
            .toString()
            .split(u',');
    // A web view takes its input in an inner widget, which it names as its focus proxy; a click
    // sent to the outer widget would not reach the page.
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(int(box.value(0).toDouble()), int(box.value(1).toDouble())));
}

// A second user of the room on a plain socket.
class TOtherClient
{
public:
    // Connecting only starts here. The socket keeps what is written meanwhile, so Enter() can
    // follow at once, and the connection is made while a later wait runs the event loop.
    explicit TOtherClient(quint16 port)
    {
        tcp.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&tcp, &QTcpSocket::readyRead, [this] {
            // A read may end in the middle of a line or of a UTF-8 letter, so bytes collect in
            // pending and only whole lines are decoded. If "Join|A" and then "nn|\nmsg" arrive,
            // "Join|Ann|" is stored and "msg" waits for its end.
            pending += tcp.readAll();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                lines.append(QString::fromUtf8(pending.left(end)));
                pending.remove(0, end + 1);
            }
        });
    }
    void Send(const QString &line) { tcp.write(line.toUtf8() + '\n'); }
    // Compares whole lines, and with all that were received since the connection began, so a line
    // that came before the question is found too.
    bool Has(const QString &line) const { return lines.contains(line); }
    // Logs in, asks for the users list and joins once the list has ended. False means the list's
    // end did not come within qWaitFor's default five seconds; true only means that the join was
    // sent, so callers wait for its effects themselves.
    bool Enter(const QString &name, const QString &type, const QString &password, const QString &icon)
    {
        // The fields go out in this order with "|" after each. For Sami the text is
        // "Login|Sami|member1||Mem|demo|dev|machine|12|100|DES|1|NO|UnMute|".
        const QStringList fields = {"Login", name, password, QString(), type, "demo", "dev", "machine", icon,
                                    "100",   "DES", "1",     "NO",     "UnMute"};
        // Only the login is encrypted, and its leading "2" stays outside the encrypted text. The
        // plain lines start with "1" instead.
        Send(u'2' + EncryptProtectedText(fields.join(u'|') + u'|'));
        Send("1GULIST|");
        if (!QTest::qWaitFor([this] { return Has("GULISTReady|"); }))
            return false;
        Send("1Join|");
        return true;
    }
    QTcpSocket tcp;
    QByteArray pending;
    QStringList lines;
};

} // namespace

class tst_TextChatView : public QObject
{
    Q_OBJECT
    WebPanelServer m_panel;
    // Null between the tests. View() reads through it, so a room has to be opened first.
    std::unique_ptr<TTextChatRoom> m_room;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostileSendersShowAsText();
    void arabicInAndOut();
    void nameLinkMenu();
    void twoClientsInTheDemoRoom();

private:
    // Gives null when the page does not get ready. The callers check that with QVERIFY themselves,
    // because a failed QVERIFY in a helper would leave only the helper and the test would run on.
    ChatBrowser *OpenRoom(bool modern);
    ChatBrowser *View() { return m_room->ChatWB; }
};

// Runs once before the tests; if a check fails here, QtTest runs none of them. The settings reader
// returns an error text, so an empty text means success.
void tst_TextChatView::initTestCase()
{
    DeploymentSettings settings;
    QVERIFY(ReadDeploymentSettings(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"), settings).isEmpty());
    SetDeployment(settings);
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
    // The posted photo is a copy of a resource picture, which lets the two-client test compare the
    // width shown in the page with the width of the file.
    QFile art(QStringLiteral(VARNESK_SOURCE_DIR "/resources/room/BG7.png"));
    QVERIFY(art.open(QIODevice::ReadOnly));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/photo.png"), art.readAll()));
}

// Runs before each test function. The panel address is set after FillLaunchState so that the local
// server's address is the one that holds, and the request counts start from zero.
void tst_TextChatView::init()
{
    ResetRoomSession();
    FillLaunchState();
    Constant::ChatPaused = QStringLiteral("NO");
    Constant::PanelRootUrl = m_panel.url();
    m_panel.resetCounts();
}

// QtTest calls this after a failed test as well. The window goes first, so it is no longer alive
// when the session state under it is reset.
void tst_TextChatView::cleanup()
{
    m_room.reset();
    ResetRoomSession();
}

// Opens a room without any server: own user, style and settings are stored first, then the window
// is made and the login sequence is applied to it directly.
ChatBrowser *tst_TextChatView::OpenRoom(bool modern)
{
    FillOwnUser(0);
    StoreRoomStyle(DemoStyleFields(modern));
    StoreRoomSettings(DemoSettingsFields());
    Constant::RoomTextPolicy = QStringLiteral("All");
    Constant::RoomTextBgColor = QStringLiteral("FFFFFF");
    m_room = std::make_unique<TTextChatRoom>();
    // The unique_ptr owns the window. If closing deleted it too, it would be freed twice.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    m_room->RealChat = true;
    chatu = m_room.get();
    ApplyLoginSequence(*m_room);
    m_room->resize(1100, 700);
    m_room->show();
    // The view may not exist yet while the window is being built, hence the null test before
    // isReady().
    if (!QTest::qWaitFor([this] { return View() && View()->isReady(); }, 30000))
        return nullptr;
    // Opening the room leaves notes of its own. With them cleared, the first line a test causes is
    // at index 0.
    m_room->Lines.clear();
    m_room->Calls.clear();
    return View();
}

// Sends the same four text messages and four picture posts to both room styles, then checks the
// result from several sides: the elements and attributes in the page, the text as read, the
// computed styles and the requests that reached the panel server.
void tst_TextChatView::hostileSendersShowAsText()
{
    for (bool modern : {true, false}) {
        ChatBrowser *view = OpenRoom(modern);
        QVERIFY(view);
        Constant::RoomSmileySet = QStringLiteral("S1");
        // The address lies on the test's own server, so a fetch caused by any of the texts below
        // would show in its request count.
        const QString evil = m_panel.url("/evil.png");
        // Each script would write its own number into data-hit, so a failure tells which text ran.
        // The third text tries to end an attribute, and the fourth mixes ready-made entities with
        // a raw style element.
        const QStringList texts{
            "<img src=x onerror=\"document.body.setAttribute('data-hit','1')\">",
            "<script>document.body.setAttribute('data-hit','2')</script>",
            "\" onmouseover=\"document.body.setAttribute('data-hit','3')\" x=\"",
            "&lt;b&gt;bold&lt;/b&gt; &amp; <style>body{display:none}</style>",
        };
        const QStringList names{"<b onclick=\"x()\">Bad</b>", "\"><iframe src=\"" + evil + "\">", "A&B", "Sam"};
        const QStringList colours{"red;background:url(" + evil + ")", "\"><b>", "E60000", "00ff00}*{display:none"};
        const QStringList icons{"../../../etc/passwd", "1\" onerror=\"x()", "3", "99"};
        for (int i = 0; i < 4; ++i)
            m_room->ProcessServerLine(QStringList{"msg", names[i], "Guest", icons[i], texts[i], colours[i], "GOLD", ""}
                                          .join(u'|'));
        // All four contain "http", so a mere search for that word would let them through. Only the
        // last is a proper web address; the first is spoilt by its quote and blanks.
        const QStringList pictures{evil + "\" onerror=\"x()", "javascript:alert(1)//http", "file:///etc/http.png",
                                   m_panel.url("/pics/photo.png")};
        for (int i = 0; i < 4; ++i)
            m_room->ProcessServerLine(
                QStringList{"Upmsg", names[i], "Guest", icons[i], EncodeBase64(pictures[i]), colours[i], "", ""}.join(
                    u'|'));
        QVERIFY(PicturesSettled(view));
        // Four messages and the one picture with an http(s) address; of the
        // program's markup only.
        QCOMPARE(Eval(view, "document.querySelectorAll('#chatC div.Q0, #chatC div.e0').length").toInt(), 5);
        QCOMPARE(Eval(view, "document.querySelectorAll('#chatC script, #chatC iframe, #chatC style, #chatC b, "
                            "#chatC object, #chatC embed').length")
                     .toInt(),
                 0);
        QCOMPARE(Eval(view, "document.querySelectorAll('[onerror],[onclick],[onmouseover],[onload]').length").toInt(),
                 0);
        // getAttribute gives null for a missing attribute, which is compared with an empty
        // QVariant here, so a timeout text from Eval would fail as well.
        QCOMPARE(Eval(view, "document.body.getAttribute('data-hit')"), QVariant());
        QCOMPARE(Eval(view, "document.querySelectorAll('#chatC a').length").toInt(), 4);
        // The texts and names read as they were written (sent entities as
        // their signs).
        const QString shown = Eval(view, "document.getElementById('chatC').innerText").toString();
        for (const QString &text : texts.mid(0, 3))
            QVERIFY2(shown.contains(text), qPrintable(shown));
        QVERIFY(shown.contains("<b>bold</b> & <style>body{display:none}</style>"));
        for (const QString &name : names)
            QVERIFY2(shown.contains(name), qPrintable(name));
        // Colours: the one good colour applies, the others are black, and no
        // line fetched or hid anything.
        const QStringList colors =
            Eval(view, modern ? "Array.prototype.map.call(document.querySelectorAll('.t2'), function (e) "
                                "{ return getComputedStyle(e).color + ' ' + getComputedStyle(e).backgroundImage; })"
                                ".join('|')"
                              : "Array.prototype.map.call(document.querySelectorAll('.e0 > p'), function (e) "
                                "{ return getComputedStyle(e).color + ' ' + getComputedStyle(e).backgroundImage; })"
                                ".join('|')")
                .toString()
                .split(u'|');
        // The text messages were sent before the pictures, so they are the first four entries.
        // E60000 reads as rgb(230, 0, 0), because hexadecimal E6 is 14 * 16 + 6.
        QCOMPARE(colors.mid(0, 4), (QStringList{"rgb(0, 0, 0) none", "rgb(0, 0, 0) none", "rgb(230, 0, 0) none",
                                                "rgb(0, 0, 0) none"}));
        // Two of the payloads carry display:none for the page, in the fourth text and the fourth
        // colour; a body still shown as a block means neither became a style.
        QCOMPARE(Eval(view, "getComputedStyle(document.body).display").toString(), QStringLiteral("block"));
        QCOMPARE(m_panel.requestCount("/evil.png"), 0);
        QCOMPARE(m_panel.requestCount("/pics/photo.png"), 1);
        // Every picture is the program's, from the data folder, or the posted one.
        const QStringList sources =
            Eval(view, "Array.prototype.map.call(document.images, function (i) { return i.src; }).join('\\n')")
                .toString()
                .split(u'\n');
        const QString data = QUrl::fromLocalFile(GetDataFolder()).toString();
        for (const QString &src : sources)
            QVERIFY2(src.startsWith(data) || src == m_panel.url("/pics/photo.png"), qPrintable(src));
        // QtTest runs init() and cleanup() around the whole function and not around each pass, so
        // their work is repeated here. Otherwise the second style would start with the first one's
        // session and request counts.
        m_room.reset();
        ResetRoomSession();
        FillLaunchState();
        Constant::PanelRootUrl = m_panel.url();
        m_panel.resetCounts();
    }
}

void tst_TextChatView::arabicInAndOut()
{
    ChatBrowser *view = OpenRoom(true);
    QVERIFY(view);
    Constant::UiLanguage = QStringLiteral("1");
    const QString text = QStringLiteral("السلام عليكم ورحمة الله، كيف حالكم؟");
    // Out: what is typed is what the line carries.
    m_room->Frame().EdMessage->setText(text);
    m_room->TextChat().SendbtnClick();
    // value(0) gives an empty text when nothing was sent, so the comparison fails instead of
    // reading past the list. 000000 is the colour the line carries when none was chosen.
    QCOMPARE(m_room->Lines.value(0), "1msg|" + text + "|000000|");
    // In: the server's echo shows the same letters, right to left as typed.
    m_room->ProcessServerLine("msg|سامي|Member|4|" + text + "|1F34F1||");
    m_room->AddSystemLine(QString(), QStringLiteral(" تم مسح الكتابة "), QStringLiteral("هالة"));
    // The page is filled asynchronously, so the count is retried. It stays at one because the
    // system line uses the class t3.
    QTRY_COMPARE(Eval(view, "document.querySelectorAll('#chatC .t2').length").toInt(), 1);
    QCOMPARE(Eval(view, "document.querySelector('#chatC .t2').textContent").toString(), text);
    // The link keeps the whole line as "name : text" in udata, the same form that the menu's copy
    // item puts on the clipboard.
    QCOMPARE(Eval(view, "document.querySelector('#chatC a').getAttribute('udata')").toString(),
             QStringLiteral("سامي : ") + text);
    QVERIFY(Eval(view, "document.querySelector('#chatC .t3').textContent").toString().contains(u"هالة"));
    // And out again through "Save Text Chat", as UTF-8.
    QTemporaryDir dir;
    const QString file = dir.filePath("room.html");
    // The runner answers with the path at once, so no modal dialog opens and blocks the test.
    SetChatSaveDialogRunner([&](QFileDialog &) { return file; });
    m_room->Menus().Item("S4")->trigger();
    // The file is written some time after the menu item was triggered. A new QFileInfo on each try
    // reads the size afresh.
    QTRY_VERIFY(QFileInfo(file).size() > 0);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(saved.readAll()).contains(text));
    // The runner refers to the local file name, so it is taken out before that name goes away.
    SetChatSaveDialogRunner({});
}

void tst_TextChatView::nameLinkMenu()
{
    ChatBrowser *view = OpenRoom(false);
    QVERIFY(view);
    // The view offers no context menu of its own; the menu tested here opens from a click on the
    // name link.
    QCOMPARE(view->contextMenuPolicy(), Qt::NoContextMenu);
    m_room->ProcessServerLine("msg|Sam|Guest|1|a &lt;b&gt; &amp; c|000000||");
    QTRY_COMPARE(Eval(view, "document.querySelectorAll('#chatC a').length").toInt(), 1);
    QMenu *poptxt = m_room->Menus().poptxt;
    ClickAt(view, "#chatC a");
    QTRY_VERIFY_WITH_TIMEOUT(poptxt->isVisible(), 10000);
    // The sent entities have become signs by now: "a &lt;b&gt; &amp; c" is stored as "a <b> & c".
    // The copy item below uses this stored line, so it works with the menu already hidden.
    QCOMPARE(Constant::LastLinkData, QStringLiteral("Sam : a <b> & c"));
    poptxt->hide();
    m_room->Menus().Item("Copy2")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Sam : a <b> & c"));
    // "Clear Text" of the menu empties the view but for its own notice.
    m_room->Menus().Item("ClearText1")->trigger();
    QTRY_COMPARE(Eval(view, "document.getElementById('chatC').innerText.trim()").toString(),
                 QStringLiteral("Text Cleared."));
}

// Here the window logs in over a real connection to a server in the same process, so a line passes
// through sending, relaying and display.
void tst_TextChatView::twoClientsInTheDemoRoom()
{
    TRoomServer server;
    // Port 0 lets the system choose a free port, which is then read back with Port() for both
    // clients.
    QVERIFY(server.Listen(0));
    Constant::AccountId = QStringLiteral("demo");
    Constant::ServerPort = server.Port();
    Constant::UdpPort = server.Port();
    Constant::MachineId = EncryptProtectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    // Sami enters before the window does, so that the window's own join is announced to him.
    TOtherClient sami(server.Port());
    QVERIFY(sami.Enter("Sami", "Mem", "member1", "12"));

    m_room = std::make_unique<TTextChatRoom>();
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    m_room->Connected = true;
    m_room->RealChat = true;
    chatu = m_room.get();
    // This test never calls show(): the window becoming visible is the sign that its login went
    // through.
    QTRY_VERIFY_WITH_TIMEOUT(m_room->isVisible(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(View() && View()->isReady(), 30000);
    // A fixed clock makes the time text predictable: 21:41 is shown as "09:41 - pm".
    m_room->TextChat().SetClock([] { return QTime(21, 41); });
    // filter() searches inside the lines, as the join line goes on with fields that are of no
    // interest here.
    QTRY_VERIFY(!sami.lines.filter("Join|Tester|").isEmpty());

    // Sami writes with a smiley, then posts a picture.
    sami.Send("1msg|Hello from Sami :3.|E60000|");
    // The address travels as Base64, whose letters do not include "|", so it cannot disturb the
    // line's fields.
    sami.Send("1Upmsg|" + EncodeBase64(m_panel.url("/pics/photo.png")) + "|E60000|");
    QTRY_COMPARE_WITH_TIMEOUT(Eval(View(), "document.querySelectorAll('#chatC .Q1').length").toInt(), 2, 20000);
    QVERIFY(PicturesSettled(View()));
    // With Sami's icon 12 and the member class, the colour and the time.
    QCOMPARE(Eval(View(), "Array.prototype.map.call(document.querySelectorAll('#chatC .Q1 > img.p'), function (i) "
                          "{ return i.src.split('/').pop() + ' ' + i.naturalWidth; }).join(',')")
                 .toString(),
             QStringLiteral("U12.png 28,U12.png 28"));
    QCOMPARE(Eval(View(), "getComputedStyle(document.querySelector('#chatC .Q1 .t2')).color").toString(),
             QStringLiteral("rgb(230, 0, 0)"));
    QCOMPARE(Eval(View(), "document.querySelector('#chatC .Q1 .ti').textContent").toString(), QStringLiteral("09:41 - pm"));
    QVERIFY(Eval(View(), "document.querySelector('#chatC .Q1 .t2 img').src").toString().contains("Smileys/S"));
    // The posted picture is the last image because it was sent after the smiley. A naturalWidth
    // equal to the file's width proves that it was really loaded, since a broken image reports 0.
    QCOMPARE(Eval(View(), "(function(){var i=document.querySelectorAll('#chatC .Q1 .t2 img');i=i[i.length-1];"
                          "return i.src + ' ' + i.naturalWidth;})()")
                 .toString(),
             m_panel.url("/pics/photo.png") + " " + QString::number(QImage(VARNESK_SOURCE_DIR "/resources/room/BG7.png").width()));

    // This window writes back; the room relays it to both.
    m_room->Frame().EdMessage->setText(QStringLiteral("Hi Sami, nice picture :1."));
    // Sends with the Return key, a different way in than the button's handler used in the Arabic
    // test.
    QTest::keyClick(m_room->Frame().EdMessage, Qt::Key_Return);
    // The window sends only text and colour; the server puts the sender's name, class and icon in
    // front, and the whole relayed line must match.
    QTRY_VERIFY(sami.Has("msg|Tester|Guest|3|Hi Sami, nice picture :1.|000000||"));
    QTRY_COMPARE(Eval(View(), "document.querySelectorAll('#chatC .Q0').length").toInt(), 1);
    QVERIFY(PicturesSettled(View()));
    if (!qEnvironmentVariableIsEmpty("VARNESK_SHOTS")) {
        // Gives the page time to be painted before the window is grabbed.
        QTest::qWait(1500);
        QDir().mkpath(qEnvironmentVariable("VARNESK_SHOTS"));
        m_room->grab().save(qEnvironmentVariable("VARNESK_SHOTS") + QStringLiteral("/room-text-chat.png"));
    }
}

QTEST_MAIN(tst_TextChatView)
#include "tst_textchatview.moc"
