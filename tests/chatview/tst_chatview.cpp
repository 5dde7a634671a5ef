// The chat view document on a real web engine: the written document, the
// order of appends (also before the page has loaded), pausing across views,
// rewriting and clearing, reading the lines back, the save button, link
// clicks, and that fragments run no script and fetch only what they may.
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatButtons.h"
#include "room/window/chatview/ChatDocument.h"
#include "room/window/chatview/ChatEngine.h"
#include "room/window/chatview/ChatStyleSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <memory>

namespace {

// Turns the event loop in short steps until done() holds (the engine posts
// events all the time, so one long processEvents call would not come back).
template <typename F> bool WaitUntil(F done, int ms = 20000)
{
    // The condition is tested before the clock, so a condition that already holds returns true
    // without handling a single event, and one that comes true in the last pass still counts. A
    // false return means more than ms milliseconds went by.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents does not deliver deferred deletes when it is called outside a running
        // event loop, so objects given to deleteLater are destroyed here by hand, as QTest::qWait
        // also does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Makes the engine's asynchronous answer look synchronous: the callback fills the locals while
// WaitUntil turns the event loop. If no answer comes in time there is a warning and the result
// stays an invalid QVariant, which toInt reads as 0 and toString as an empty string.
QVariant Eval(ChatBrowser *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->RunInDocument(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!WaitUntil([&] { return done; }))
        qWarning("script did not answer: %s", qPrintable(script));
    return result;
}

// Reads the lines back with the same wait as Eval. An empty string can mean a view without a
// document as well as a timeout; only the warning tells the two apart.
QString Html(ChatBrowser *view)
{
    QString html;
    bool done = false;
    GetChatHtml(view, [&](const QString &h) {
        html = h;
        done = true;
    });
    if (!WaitUntil([&] { return done; }))
        qWarning("no HTML came back");
    return html;
}

// A view shown at a fixed size with a document written and loaded.
std::unique_ptr<ChatBrowser> ReadyView(ChatBrowser::Kind kind = ChatBrowser::Kind::Room)
{
    // The room colours and picture must be set in Constant before this runs, because the page
    // written here carries the style sheet made from them. The blank page is opened first, then
    // the document is written, and the wait lasts until the view reports it loaded. After a
    // timeout the view is still returned, with a warning.
    auto view = std::make_unique<ChatBrowser>(kind);
    view->resize(500, 300);
    view->show();
    OpenBlankPage(view.get());
    WriteChatPage(view.get());
    if (!WaitUntil([&] { return view->isReady(); }, 30000))
        qWarning("the chat document did not load");
    return view;
}

// The inner tag is upper case here, but the engine gives element names back in lower case, so the
// strings expected from reading back are written with a plain div.
QString Line(int i) { return QStringLiteral("<div class=\"AA2\"><DIV class=\"t3\">line %1</DIV></div>").arg(i); }

// The body is the scrolling element only in compatibility rendering; in standards mode this would
// read 0 however far the page was scrolled.
int ScrollTop(ChatBrowser *view) { return Eval(view, QStringLiteral("document.body.scrollTop")).toInt(); }

// The largest value scrollTop can reach: with 900 px of lines in a window 300 px high it is 600.
int ScrollEnd(ChatBrowser *view)
{
    return Eval(view, QStringLiteral("document.body.scrollHeight - window.innerHeight")).toInt();
}

} // namespace

// One object serves all tests, so the panel server starts once and its request counts run on from
// test to test; a test that reads them resets them first. The pause state and room values live in
// the static members of Constant, outside this object, and are put back by init.
class tst_ChatView : public QObject
{
    Q_OBJECT
    WebPanelServer m_panel;

private slots:
    void initTestCase();
    void init();
    void styleSheetOrder();
    void styleSheetRoomValues_data();
    void styleSheetRoomValues();
    void documentHoldsSheetAndContainer();
    void appendsInOrderAlsoBeforeReady();
    void appendsBeforeAnyDocumentAreDropped();
    void coloursWithoutHash();
    void pausedViewsCount_data();
    void pausedViewsCount();
    void pauseButtonAndPanel();
    void secondWriteDropsLines();
    void clearAndReadBack();
    void manyLinesStayInOrder();
    void fragmentsRunNoScript_data();
    void fragmentsRunNoScript();
    void picturesOnlyFromDataFolderAndHttp();
    void linkClickIsHandedToTheProgram();
    void saveButton_data();
    void saveButton();
};

// When this fails, Qt Test runs none of the tests below, and the message says why the server did
// not start.
void tst_ChatView::initTestCase()
{
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
}

// Qt Test calls this before each test and again before each data row. The state is shared by the
// whole process, and the counter labels and dialog lambdas that tests register are locals of those
// tests, so the registrations are taken back here.
void tst_ChatView::init()
{
    Constant::ChatPaused = QStringLiteral("NO");
    Constant::ChatPauseCount = 0;
    Constant::RoomBgImageUrl = QStringLiteral("none");
    Constant::RoomTextBgColor = QStringLiteral("FFFFFF");
    SetChatPauseCounter(nullptr);
    SetChatSaveDialogRunner({});
}

// The order is part of what the sheet means: of two rules with equal weight the later one wins, so
// moving a rule can change how a line looks even if its text stays the same.
void tst_ChatView::styleSheetOrder()
{
    const QString sheet = ChatStyleSheet(QStringLiteral("none"), QStringLiteral("FFFFFF"));
    QStringList selectors;
    // Takes the text before an opening brace on the same line as the selector, so ".e0 span{"
    // yields ".e0 span". Braces are excluded from the capture, which keeps declarations of the
    // previous rule out of it.
    static const QRegularExpression rule(QStringLiteral("([^{}\\n]+)\\{"));
    for (auto it = rule.globalMatch(sheet); it.hasNext();)
        selectors << it.next().captured(1).trimmed();
    QStringList expected;
    // Each family gives seven selectors, numbered 0 to 6, and the last is followed by .pe, so
    // these loops expect 22 entries.
    for (const char *family : {".e%1", ".e%1 span", ".e%1 p"}) {
        for (int i = 0; i < 7; ++i)
            expected << QString::fromLatin1(family).arg(i);
        // The QByteArray makes this compare the characters; two plain char pointers would be
        // compared by address.
        if (QByteArray(family) == ".e%1 p")
            expected << QStringLiteral(".pe");
    }
    for (int i = 0; i < 7; ++i)
        expected << QStringLiteral(".Q%1").arg(i);
    // .t3 stands here twice and .m1 three times, because the sheet has separate rules for them.
    // Dropping a repeat or merging the rules fails the comparison.
    expected << ".AA2"
             << ".n2"
             << ".n2 span"
             << ".t2"
             << ".t3"
             << ".t4"
             << ".t5"
             << "a img"
             << ".p"
             << ".ti"
             << "div.la2"
             << "#la2"
             << "#la1"
             << "#la2 span, #la1 span"
             << ".m1"
             << ".m1"
             << ".m1"
             << ".m1 .n1"
             << ".n1 span"
             << ".m1 .t1"
             << ".n3"
             << ".t3"
             << "#in2"
             << "#jo2"
             << ".pb1"
             << ".pb2"
             << ".pb3"
             << ".pb4"
             << "body"
             << ".al1"
             << ".al2"
             << ".al3"
             << ".wl2"
             << ".wl1"
             << ".wl3"
             << ".wl4"
             << "table.tx1"
             << "table.tx1 th"
             << "table.tb2"
             << "table.tb2 th"
             << "table.tb3"
             << "table.tb3 th"
             << "table.tb4"
             << "table.tb4 td"
             << ".n1"
             << ".z"
             << ".x2";
    QCOMPARE(selectors, expected);
    // The class colours, and the second .t3 turning the text right to left.
    QVERIFY(sheet.contains(QStringLiteral(".Q6{border:0px solid; padding-bottom:0px; padding-top:0px; width:100%; "
                                          "border-left:4px solid #FF661C;")));
    QVERIFY(sheet.contains(QStringLiteral("border-left:4px solid #CC99FF; padding-right:5px}")));
    // The left-to-right rule meant here is the first .t3, the one directly before .t4. The
    // right-to-left rule has to come after it to win.
    QVERIFY(sheet.lastIndexOf(QStringLiteral("direction:rtl}")) > sheet.indexOf(QStringLiteral("direction:ltr}\n.t4")));
}

// Picture and colour are judged separately: a refused value loses its own declaration and leaves
// the other in place. bodyStart is the beginning of the body rule up to the first declaration that
// shows what was kept.
void tst_ChatView::styleSheetRoomValues_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("bodyStart");

    QTest::newRow("no picture") << "none"
                                << "FFEECC"
                                << "body{background:url('none'); background-color:#FFEECC; ";
    QTest::newRow("picture") << "http://panel.example/bg/a.png"
                             << "0a0B0c"
                             << "body{background:url('http://panel.example/bg/a.png'); background-color:#0a0B0c; ";
    // A bare quote would end the CSS string around the address, so a'b(c).png goes in as
    // a%27b%28c%29.png, which still names the same picture.
    QTest::newRow("quote and brackets encoded") << "https://h.example/a'b(c).png"
                                                << "000000"
                                                << "body{background:url('https://h.example/a%27b%28c%29.png'); "
                                                   "background-color:#000000; ";
    // Pasted in as it stands, this would close the body rule and open a second .Q0 rule. The
    // colour is refused whole, so the picture is followed directly by background-repeat.
    QTest::newRow("colour adding rules") << "none"
                                         << "fff;}.Q0{display:none"
                                         << "body{background:url('none'); background-repeat: repeat-x; ";
    // Seven hex digits are refused, not cut down to six.
    QTest::newRow("colour too long") << "none"
                                     << "1234567"
                                     << "body{background:url('none'); background-repeat: repeat-x; ";
    QTest::newRow("named colour") << "none"
                                  << "red"
                                  << "body{background:url('none'); background-repeat: repeat-x; ";
    // Only the picture is refused for its scheme; the colour FFFFFF is still written.
    QTest::newRow("other scheme") << "file:///etc/passwd"
                                  << "FFFFFF"
                                  << "body{background-color:#FFFFFF; ";
    QTest::newRow("script scheme") << "javascript:alert(1)"
                                   << "FFFFFF"
                                   << "body{background-color:#FFFFFF; ";
    // The scheme is accepted elsewhere, but the HTML parser ends a style element at the first
    // closing tag even inside a CSS string, so the whole address is refused.
    QTest::newRow("closing the style element") << "http://h.example/</style><script>x</script>"
                                               << "FFFFFF"
                                               << "body{background-color:#FFFFFF; ";
    QTest::newRow("line break") << "http://h.example/a\n}.Q0{display:none}"
                                << "FFFFFF"
                                << "body{background-color:#FFFFFF; ";
    // An empty picture writes no background declaration at all, unlike "none", which is written as
    // url('none').
    QTest::newRow("empty") << ""
                           << ""
                           << "body{background-repeat: repeat-x; ";
}

void tst_ChatView::styleSheetRoomValues()
{
    QFETCH(QString, image);
    QFETCH(QString, colour);
    QFETCH(QString, bodyStart);
    const QString sheet = ChatStyleSheet(image, colour);
    // The leading line break ties the match to a rule that starts its line. On failure the message
    // shows 160 characters from the body rule on.
    QVERIFY2(sheet.contains(QStringLiteral("\n") + bodyStart),
             qPrintable(sheet.mid(sheet.indexOf(QStringLiteral("body{")), 160)));
    // Nothing of a refused value reaches the sheet.
    QCOMPARE(sheet.count(QStringLiteral(".Q0{")), 1);
    QVERIFY(!sheet.contains(QStringLiteral("</style")));
}

void tst_ChatView::documentHoldsSheetAndContainer()
{
    // Set before ReadyView, since the sheet is made when the page is written.
    Constant::RoomTextBgColor = QStringLiteral("FFEECC");
    auto view = ReadyView();
    const QString sheet = ChatStyleSheet(Constant::RoomBgImageUrl, Constant::RoomTextBgColor);
    QVERIFY(
        Eval(view.get(), QStringLiteral("document.querySelector('style').textContent")).toString().startsWith(sheet));
    QCOMPARE(Eval(view.get(), QStringLiteral("document.getElementById('chatC').childElementCount")).toInt(), 0);
    QCOMPARE(Eval(view.get(), QStringLiteral("document.body.style.marginTop + ' ' + document.body.style.marginLeft"))
                 .toString(),
             QStringLiteral("0px 0px"));
    // FF, EE and CC are 255, 238 and 204. The computed value proves that the engine applied the
    // sheet, beyond its text being in the document.
    QCOMPARE(Eval(view.get(), QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
             QStringLiteral("rgb(255, 238, 204)"));
    // Compatibility rendering, as the chat fragments expect.
    QCOMPARE(Eval(view.get(), QStringLiteral("document.compatMode")).toString(), QStringLiteral("BackCompat"));
    // Reading back gives the container with its own tag, not the whole page, so an empty chat is
    // still a div and not an empty string.
    QCOMPARE(Html(view.get()), QStringLiteral("<div id=\"chatC\"></div>"));
    QCOMPARE(view->page()->profile()->httpUserAgent().isEmpty(), false);
}

void tst_ChatView::appendsInOrderAlsoBeforeReady()
{
    ChatBrowser view(ChatBrowser::Kind::Private);
    view.resize(400, 300);
    view.show();
    OpenBlankPage(&view);
    WriteChatPage(&view);
    // Writing only starts the load, and the event loop has not turned since, so the view cannot be
    // ready yet and the next five lines really arrive early.
    QVERIFY(!view.isReady());
    for (int i = 0; i < 5; ++i)
        AppendChatHtml(&view, Line(i));
    QTRY_VERIFY_WITH_TIMEOUT(view.isReady(), 30000);
    AppendChatHtml(&view, Line(5));
    QString expected = QStringLiteral("<div id=\"chatC\">");
    for (int i = 0; i < 6; ++i)
        expected += QStringLiteral("<div class=\"AA2\"><div class=\"t3\">line %1</div></div>").arg(i);
    expected += QStringLiteral("</div>");
    QCOMPARE(Html(&view), expected);
}

void tst_ChatView::appendsBeforeAnyDocumentAreDropped()
{
    ChatBrowser view(ChatBrowser::Kind::Room);
    OpenBlankPage(&view);
    // While paused, an append to a written document raises the count. With the pause on, a count
    // of 0 therefore shows that the line was dropped before it was counted.
    Constant::ChatPaused = QStringLiteral("YES");
    AppendChatHtml(&view, Line(0));
    QVERIFY(!ScrollChatToEnd(&view));
    QCOMPARE(Constant::ChatPauseCount, 0); // nothing counted without a document
    // No document gives an empty string, where a document without lines would give the empty
    // container.
    QCOMPARE(Html(&view), QString());
}

void tst_ChatView::coloursWithoutHash()
{
    auto view = ReadyView();
    AppendChatHtml(view.get(),
                   QStringLiteral("<div class=\"Q2\"><DIV class=\"t2\" style=\"font-size:14px;color:1F34F1;\" "
                                  "id=\"m\">hello</DIV></div>"));
    // Compatibility rendering accepts a hex colour without its hash; standards mode would drop the
    // declaration and leave the inherited colour. 1F, 34 and F1 are 31, 52 and 241.
    QCOMPARE(Eval(view.get(), QStringLiteral("getComputedStyle(document.getElementById('m')).color")).toString(),
             QStringLiteral("rgb(31, 52, 241)"));
    // The sheet's class colour applies too.
    QCOMPARE(
        Eval(view.get(), QStringLiteral("getComputedStyle(document.querySelector('.Q2')).borderLeftColor")).toString(),
        QStringLiteral("rgb(31, 52, 241)"));
}

void tst_ChatView::pausedViewsCount_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("room view") << int(ChatBrowser::Kind::Room);
    QTest::newRow("private view") << int(ChatBrowser::Kind::Private);
}

// The pause holds for the whole program: the button is always clicked for the room view, and the
// private row checks that another view stops scrolling and counts its lines as well.
void tst_ChatView::pausedViewsCount()
{
    QFETCH(int, kind);
    auto room = ReadyView(ChatBrowser::Kind::Room);
    // The room row needs no second view, so view stays null there and target falls back to the
    // room view.
    auto view = kind == int(ChatBrowser::Kind::Room) ? nullptr : ReadyView(ChatBrowser::Kind(kind));
    ChatBrowser *target = view ? view.get() : room.get();
    QLabel counter;
    SetChatPauseCounter(&counter);
    // Forty lines are taller than the 300 px view, which gives the scroll position room to move.
    for (int i = 0; i < 40; ++i)
        AppendChatHtml(target, Line(i));
    // Scrolling happens in the page some time after the append, so the test waits for the first
    // movement before comparing the position with the end.
    QTRY_VERIFY(ScrollTop(target) > 0);
    QCOMPARE(ScrollTop(target), ScrollEnd(target));

    QToolButton pausbtn;
    pausbtn.setCheckable(true);
    QWidget panel;
    QLabel PnlCountPaus;
    pausbtnClick(&pausbtn, &panel, &PnlCountPaus, room.get());
    QCOMPARE(Constant::ChatPaused, QStringLiteral("YES"));
    QCOMPARE(PnlCountPaus.text(), QStringLiteral("0"));
    // From here on the count is written to the label that the click has just set to "0", in place
    // of the first one.
    SetChatPauseCounter(&PnlCountPaus);

    // The position at the moment of pausing; lines added later must lengthen the page without
    // moving it.
    const int before = ScrollTop(target);
    for (int i = 40; i < 43; ++i)
        AppendChatHtml(target, Line(i));
    QCOMPARE(Constant::ChatPauseCount, 3);
    QCOMPARE(PnlCountPaus.text(), QStringLiteral("3"));
    // A scroll request during a pause is turned down with false and still counts, so three appends
    // and this call make 4.
    QVERIFY(!ScrollChatToEnd(target));
    QCOMPARE(Constant::ChatPauseCount, 4);
    QVERIFY(Html(target).contains(QStringLiteral("line 42"))); // inserted all the same
    QCOMPARE(ScrollTop(target), before);
    QVERIFY(ScrollEnd(target) > before);

    // Resuming scrolls the room view to its end at once.
    pausbtnClick(&pausbtn, &panel, &PnlCountPaus, room.get());
    QCOMPARE(Constant::ChatPaused, QStringLiteral("NO"));
    // Clicking the button scrolled only the room view. In the private row this call is what brings
    // the target to its end.
    QVERIFY(ScrollChatToEnd(target));
    QTRY_COMPARE(ScrollTop(target), ScrollEnd(target));
}

void tst_ChatView::pauseButtonAndPanel()
{
    auto room = ReadyView();
    QToolButton pausbtn;
    // A button that is not checkable would report isChecked as false after every click.
    pausbtn.setCheckable(true);
    QWidget host;
    QWidget *panel = new QWidget(&host);
    panel->hide();
    // isVisible is true only when the parents are shown too, so the host must be on screen for the
    // panel checks to mean anything.
    host.show();
    QLabel PnlCountPaus;
    PnlCountPaus.setText(QStringLiteral("7"));
    // A leftover count of 7, in the label as well, shows that pausing starts again from 0.
    Constant::ChatPauseCount = 7;

    pausbtnClick(&pausbtn, panel, &PnlCountPaus, room.get());
    QVERIFY(pausbtn.isChecked());
    QVERIFY(panel->isVisible());
    QCOMPARE(Constant::ChatPauseCount, 0);
    QCOMPARE(PnlCountPaus.text(), QStringLiteral("0"));

    // Resuming with nothing appended: the counter still shows "0".
    pausbtnClick(&pausbtn, panel, &PnlCountPaus, room.get());
    QVERIFY(!pausbtn.isChecked());
    QVERIFY(!panel->isVisible());
    QCOMPARE(PnlCountPaus.text(), QStringLiteral("0"));
    QCOMPARE(Constant::ChatPaused, QStringLiteral("NO"));
}

void tst_ChatView::secondWriteDropsLines()
{
    auto view = ReadyView();
    AppendChatHtml(view.get(), Line(1));
    QVERIFY(Html(view.get()).contains(QStringLiteral("line 1")));
    // The new colour tells the second document from the first: 11, 22 and 33 hex are 17, 34 and 51
    // in the check at the end.
    Constant::RoomTextBgColor = QStringLiteral("112233");
    WriteChatPage(view.get());
    AppendChatHtml(view.get(), Line(2)); // queued for the new document
    QTRY_VERIFY_WITH_TIMEOUT(view->isReady(), 30000);
    const QString html = Html(view.get());
    QVERIFY(!html.contains(QStringLiteral("line 1")));
    QVERIFY(html.contains(QStringLiteral("line 2")));
    QCOMPARE(Eval(view.get(), QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
             QStringLiteral("rgb(17, 34, 51)"));
}

void tst_ChatView::clearAndReadBack()
{
    auto view = ReadyView();
    AppendChatHtml(view.get(), Line(1));
    AppendChatHtml(view.get(), QStringLiteral("<div>مرحبا</div>"));
    // No wait is needed between append and read: the requests reach the page in the order they
    // were made. The Arabic text comes back as characters, not as entities.
    QCOMPARE(Html(view.get()),
             QStringLiteral("<div id=\"chatC\"><div class=\"AA2\"><div class=\"t3\">line 1</div></div>"
                            "<div>مرحبا</div></div>"));
    // Clearing empties the container but keeps it and the loaded page, so the next append has
    // somewhere to go without another load.
    ClearChat(view.get());
    QCOMPARE(Html(view.get()), QStringLiteral("<div id=\"chatC\"></div>"));
    AppendChatHtml(view.get(), Line(3));
    QCOMPARE(Html(view.get()),
             QStringLiteral("<div id=\"chatC\"><div class=\"AA2\"><div class=\"t3\">line 3</div></div></div>"));
}

void tst_ChatView::manyLinesStayInOrder()
{
    // Far blocks of lines are kept as text: reading back and scrolling up
    // give every line, in order.
    auto view = ReadyView();
    for (int i = 0; i < 1000; ++i)
        AppendChatHtml(view.get(), Line(i));
    const QString html = Html(view.get());
    int at = 0;
    for (int i = 0; i < 1000; ++i) {
        const int next = html.indexOf(QStringLiteral(">line %1<").arg(i), at);
        QVERIFY2(next >= 0, qPrintable(QStringLiteral("line %1 missing or out of order").arg(i)));
        at = next;
    }
    // The page's own count includes the lines held as text, while the element count in the next
    // check must be lower than 1000.
    QCOMPARE(Eval(view.get(), QStringLiteral("__chat.lines()")).toInt(), 1000);
    QVERIFY(Eval(view.get(), QStringLiteral("document.getElementsByClassName('AA2').length")).toInt() < 1000);
    // Scrolled to the top, the first lines are elements again.
    Eval(view.get(), QStringLiteral("document.body.scrollTop = 0"));
    QTRY_VERIFY_WITH_TIMEOUT(Eval(view.get(), QStringLiteral("document.querySelector('.t3').textContent")).toString()
                                 == QStringLiteral("line 0"),
                             10000);
    // Blocks held as text keep their height: 1000 lines must still take up more than 20000 px, or
    // the scroll bar would jump as blocks change form.
    QVERIFY(Eval(view.get(), QStringLiteral("document.body.scrollHeight")).toInt() > 1000 * 20);
}

// Every fragment tries to set data-ran on the body, so one attribute shows for all rows whether
// script ran.
void tst_ChatView::fragmentsRunNoScript_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::newRow("script element") << "<script>document.body.setAttribute('data-ran','1')</script>";
    QTest::newRow("error handler")
        << "<img src=\"missing.png\" onerror=\"document.body.setAttribute('data-ran','1')\">";
    QTest::newRow("style load handler") << "<style onload=\"document.body.setAttribute('data-ran','1')\"></style>";
    QTest::newRow("toggle handler")
        << "<details open ontoggle=\"document.body.setAttribute('data-ran','1')\"></details>";
    // A srcdoc frame has the origin of the page around it, so its script could reach the parent
    // document if script were allowed.
    QTest::newRow("frame document") << "<iframe srcdoc=\"<script>parent.document.body.setAttribute('data-ran','1')"
                                       "</script>\"></iframe>";
}

void tst_ChatView::fragmentsRunNoScript()
{
    QFETCH(QString, fragment);
    // The probe works: the same fragment in a page with script on does run.
    {
        // A plain page on the same profile, without the chat view's own settings. It guards
        // against a fragment that would do nothing anywhere and so pass the real check for the
        // wrong reason.
        QWebEnginePage probe(ChatEngineProfile());
        bool loaded = false;
        connect(&probe, &QWebEnginePage::loadFinished, this, [&] { loaded = true; });
        probe.setHtml(QStringLiteral("<div id=\"chatC\"></div>"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded, 30000);
        bool done = false;
        // The fragment becomes a script string by way of JSON. The array prints as a bracket, the
        // quoted text, a bracket and a line break; mid(1) drops the first bracket and chopped(2)
        // the last two characters, leaving the escaped string in its quotes. The closing 1 gives
        // the script a simple result to return.
        probe.runJavaScript(QStringLiteral("document.getElementById('chatC').insertAdjacentHTML('beforeend', %1); 1")
                                .arg(QString::fromUtf8(QJsonDocument(QJsonArray{fragment}).toJson()).mid(1).chopped(2)),
                            [&](const QVariant &) { done = true; });
        QTRY_VERIFY(done);
        if (!fragment.startsWith(u"<script")) { // inserted script elements never run, anywhere
            // Asks the page afresh on each try, because the handlers fire only after a load or
            // toggle event. String() turns a missing attribute into the text "null".
            auto ran = [&] {
                QString value;
                bool got = false;
                probe.runJavaScript(QStringLiteral("String(document.body.getAttribute('data-ran'))"),
                                    [&](const QVariant &v) {
                                        value = v.toString();
                                        got = true;
                                    });
                return WaitUntil([&] { return got; }, 5000) && value == u"1";
            };
            QTRY_VERIFY_WITH_TIMEOUT(ran(), 10000);
        }
    }
    auto view = ReadyView();
    view->setFocus();
    AppendChatHtml(view.get(), fragment);
    AppendChatHtml(view.get(), Line(1));
    // Something that must not happen gives no signal to wait for, so the handlers get 300 ms in
    // which they could have run.
    QTest::qWait(300);
    QCOMPARE(Eval(view.get(), QStringLiteral("String(document.body.getAttribute('data-ran'))")).toString(),
             QStringLiteral("null"));
}

void tst_ChatView::picturesOnlyFromDataFolderAndHttp()
{
    // The counts may hold requests from earlier tests, and the checks below compare exact numbers.
    QVERIFY(m_panel.resetCounts());
    auto view = ReadyView();
    const QString pic = m_panel.url(QStringLiteral("/_test/pic/"));
    AppendChatHtml(view.get(), QStringLiteral("<img id=\"ok\" src=\"%1shown.png\">").arg(pic));
    AppendChatHtml(view.get(), QStringLiteral("<iframe src=\"%1frame.png\"></iframe>").arg(pic));
    AppendChatHtml(view.get(), QStringLiteral("<link rel=\"stylesheet\" href=\"%1sheet.png\">").arg(pic));
    AppendChatHtml(view.get(), QStringLiteral("<a href=\"%1x\" ping=\"%1ping.png\">x</a>").arg(pic));
    AppendChatHtml(view.get(), QStringLiteral("<video src=\"%1video.png\" autoplay></video>").arg(pic));
    AppendChatHtml(view.get(), QStringLiteral("<img id=\"file\" src=\"file:///etc/hostname\">"));
    QTRY_COMPARE_WITH_TIMEOUT(m_panel.requestCount(QStringLiteral("/_test/pic/shown.png")), 1, 10000);
    // The picture is one pixel wide, so a natural width of 1 shows that it was decoded as well as
    // requested. A picture that failed to load has width 0, which the file check further down
    // relies on.
    QTRY_COMPARE(Eval(view.get(), QStringLiteral("document.getElementById('ok').naturalWidth")).toInt(), 1);
    QTest::qWait(300);
    for (const char *refused : {"frame.png", "sheet.png", "ping.png", "video.png"})
        QCOMPARE(m_panel.requestCount(QStringLiteral("/_test/pic/") + QLatin1String(refused)), 0);
    QCOMPARE(Eval(view.get(), QStringLiteral("document.getElementById('file').naturalWidth")).toInt(), 0);
    // The document itself was not replaced.
    QVERIFY(Eval(view.get(), QStringLiteral("__chat.ready('1')")).toBool());
}

void tst_ChatView::linkClickIsHandedToTheProgram()
{
    auto view = ReadyView();
    // The link carries its text in udata, and the click has to deliver both the address and that
    // text. The fixed block size makes a target that a click 10 px inside the corner is sure to
    // hit.
    AppendChatHtml(view.get(), QStringLiteral("<a id=\"l\" href=\"txt://\" udata=\"Sam : hi &amp; bye\" "
                                              "style=\"display:block;width:200px;height:40px\">Sam</a>"));
    AppendChatHtml(view.get(), QStringLiteral("<a id=\"w\" href=\"http://127.0.0.1:1/page\" "
                                              "style=\"display:block;width:200px;height:40px\">web</a>"));
    QSignalSpy clicks(view.get(), &ChatBrowser::linkClicked);
    // The rectangle is relative to the visible part of the page, so it serves as a widget position
    // without adding the scroll offset.
    auto clickOn = [&](const char *id) {
        const QStringList box =
            Eval(view.get(), QStringLiteral("(function(){var r=document.getElementById('%1')"
                                            ".getBoundingClientRect();return (r.left+10)+','+(r.top+10);})()")
                                 .arg(QLatin1String(id)))
                .toString()
                .split(u',');
        // The engine draws in a child widget that is the view's focus proxy; mouse events sent to
        // the view itself would not reach the page.
        QWidget *target = view->focusProxy() ? view->focusProxy() : view.get();
        QTest::mouseClick(target, Qt::LeftButton, {},
                          QPoint(int(box.value(0).toDouble()), int(box.value(1).toDouble())));
    };
    clickOn("l");
    // The click travels through the engine's own process and back, so the signal comes later than
    // mouseClick returns.
    QTRY_COMPARE_WITH_TIMEOUT(clicks.count(), 1, 10000);
    QCOMPARE(clicks.at(0).at(0).toUrl(), QUrl(QStringLiteral("txt://")));
    // The attribute arrives decoded, with a plain ampersand, while reading the HTML back at the
    // end shows it escaped again.
    QCOMPARE(clicks.at(0).at(1).toString(), QStringLiteral("Sam : hi & bye"));
    clickOn("w");
    QTRY_COMPARE_WITH_TIMEOUT(clicks.count(), 2, 10000);
    QCOMPARE(clicks.at(1).at(0).toUrl(), QUrl(QStringLiteral("http://127.0.0.1:1/page")));
    // Neither click navigated away.
    QVERIFY(Eval(view.get(), QStringLiteral("__chat.ready('1')")).toBool());
    QVERIFY(Html(view.get()).contains(QStringLiteral("udata=\"Sam : hi &amp; bye\"")));
}

void tst_ChatView::saveButton_data()
{
    QTest::addColumn<QString>("roomName");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("room name") << "Lounge"
                               << "Lounge.html" << true;
    // The doubled backslash is one character in the name. The two leading dots, two slashes and
    // the backslash go, and a, b and c remain.
    QTest::newRow("separators left out") << "../a/b\\c"
                                         << "abc.html" << true;
    QTest::newRow("Arabic name") << "غرفة"
                                 << "غرفة.html" << true;
    QTest::newRow("cancelled") << "Lounge"
                               << "Lounge.html" << false;
}

void tst_ChatView::saveButton()
{
    QFETCH(QString, roomName);
    QFETCH(QString, proposed);
    QFETCH(bool, confirm);
    auto view = ReadyView();
    AppendChatHtml(view.get(), QStringLiteral("<div class=\"t2\">مرحبا بكم</div>"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.html"));
    QString seenName, seenSuffix, seenFilter, seenFile;
    // Stands in for running the dialog, which would block the test. It gets the dialog already set
    // up, notes its properties for the checks below, and answers with the chosen path, or an empty
    // string for a cancel.
    SetChatSaveDialogRunner([&](QFileDialog &dialog) {
        seenName = dialog.objectName();
        seenSuffix = dialog.defaultSuffix();
        seenFilter = dialog.nameFilters().join(u';');
        seenFile = dialog.selectedFiles().value(0);
        return confirm ? file : QString();
    });
    bool finished = false, saved = false;
    // The result comes through the callback, because the lines must first be read back from the
    // page. A cancel calls it too, with false, so the wait ends in both cases.
    savebtnClick(view.get(), roomName, nullptr, [&](bool ok) {
        finished = true;
        saved = ok;
    });
    QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
    QCOMPARE(seenName, QStringLiteral("savDialg"));
    QCOMPARE(seenSuffix, QStringLiteral("html"));
    QCOMPARE(seenFilter, QStringLiteral("HTML file (*.html)"));
    // selectedFiles gives full paths, so only the last part is compared with the proposed name.
    QCOMPARE(QFileInfo(seenFile).fileName(), proposed);
    QCOMPARE(saved, confirm);
    QCOMPARE(QFile::exists(file), confirm);
    if (confirm) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file starts with the three-byte UTF-8 mark, which mid(3) skips before the text is
        // compared; trimmed allows for a line break at the end.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(bytes.mid(3)).trimmed(),
                 QStringLiteral("<div id=\"chatC\"><div class=\"t2\">مرحبا بكم</div></div>"));
    }
}

int main(int argc, char *argv[])
{
    // Must come before the QApplication: Qt WebEngine accepts some of its setup, such as custom
    // URL schemes and shared OpenGL contexts, only until then. QTEST_MAIN would create the
    // application first, hence a main of its own.
    PrepareChatEngine();
    QApplication app(argc, argv);
    tst_ChatView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chatview.moc"
