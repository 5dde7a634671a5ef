// The lobby's web-panel requests and picture cache, against a small panel
// on a loopback port: no window.
#include "PanelFixture.h"
#include "WebPanelServer.h"

#include "lobby/core/ListLoaders.h"
#include "lobby/core/LobbyConstant.h"
#include "lobby/core/PanelHttpClient.h"
#include "lobby/core/PictureCache.h"
#include "lobby/core/TextRequest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace LobbyConstant;

namespace {

// The flag tells an empty answer, which also stands for a failed request, from no answer at all.
struct TextResult
{
    bool answered = false;
    QString tag;
    QString text;
};

// Builds fifteen fields without a final ~. That is enough for a room list line, but a favourite's
// answer needs sixteen parts, so those callers append a ~. The three values go into one arg()
// call, which fills the places in a single pass: a percent sign inside an account or address isn't
// taken for a place marker.
QString RoomLine(const QString &account, const QString &picture, const QString &online = QStringLiteral("1"))
{
    return QStringLiteral("%1~Room %1~NOR~~none~%2~%3~127.0.0.1~9330~127.0.0.1~9331~rtmp://127.0.0.1/live/~15~80~NEW")
        .arg(account, picture, online);
}

} // namespace

// The requests and loaders work beside the test and report through callbacks that capture the
// test's locals by reference. Those locals must therefore be declared before the request or
// loader, so that they are destroyed after it. Tests wait by running the event loop with the QTRY_
// macros or qWaitFor, and a fixed qWait follows where something must not arrive.
class tst_PanelRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textRequestAnswers_data();
    void textRequestAnswers();
    void textRequestTimesOut();
    void stopAbortsAHangingRequest();
    void pictureRule_data();
    void pictureRule();
    void pictureRuleAgainstTheStandIn_data();
    void pictureRuleAgainstTheStandIn();
    void categoryLoaderFetchesWithItsOwnUserAgent();
    void roomLoaderDeliversRowsThenCompletion();
    void stoppedLoaderDeliversNothingMore();
    void emptyListHasNoCompletion();
    void favouritesSkipOnlyTheFailingAccount_data();
    void favouritesSkipOnlyTheFailingAccount();
    void favouritePictureRule();

private:
    TextResult Fetch(const QString &address);
    // The root supplies the slash, so the target's own first character is cut off. A target must
    // begin with a slash, or it loses a letter.
    QString Url(const QString &target) const { return m_panel->Root() + target.mid(1); }

    std::unique_ptr<TPanelFixture> m_panel;
    std::unique_ptr<QTemporaryDir> m_cache;
    // Ends in a slash, because file names are appended to it directly. init() only sets the path
    // and doesn't create the folder.
    QString m_folder;
};

// Runs once, ahead of the first init(): a type must be known to Qt's meta-type system before a
// queued call can carry it.
void tst_PanelRequests::initTestCase() { qRegisterMetaType<QObject *>(); }

// Qt Test calls this before every row, not just every test, so each row starts with no recorded
// requests and an empty cache.
void tst_PanelRequests::init()
{
    m_panel = std::make_unique<TPanelFixture>();
    // Needs the panel to be running already, since its root goes into the addresses. The globals
    // set here are what MessagesUrl and the favourites' address are built from.
    SetPanelAddresses(m_panel->Root(), QStringLiteral("Vrnk"));
    m_cache = std::make_unique<QTemporaryDir>();
    m_folder = m_cache->path() + QStringLiteral("/cacheF/");
    // The time-outs are shared by the whole program, and textRequestTimesOut() shortens them, so
    // they are set again for every test.
    TPanelHttpClient::SetTimeouts(15000, 30000);
}

// Also runs after a failed check. By then the test's own loaders are gone, since they are locals
// of the test method.
void tst_PanelRequests::cleanup()
{
    m_panel.reset();
    m_cache.reset();
}

// Waits up to ten seconds for the callback while events keep running. The request is destroyed on
// return. A failed request yields the same empty text as an empty answer, so a caller that cares
// must look at answered as well.
TextResult tst_PanelRequests::Fetch(const QString &address)
{
    TextResult result;
    TGRABURIDATA request(QStringLiteral("MSG"), address, [&](QObject *, QString &tag, QString &text) {
        result.answered = true;
        result.tag = tag;
        result.text = text;
    });
    if (!QTest::qWaitFor([&] { return result.answered; }, 10000))
        qWarning("no answer");
    return result;
}

void tst_PanelRequests::textRequestAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("200 text") << 200 << QByteArray("text/plain; charset=utf-8") << QByteArray("12~34~") << "12~34~";
    // An empty success and a failure look the same to the caller: both deliver an empty text.
    QTest::newRow("204 empty") << 204 << QByteArray("text/plain") << QByteArray() << "";
    QTest::newRow("Arabic UTF-8 without charset")
        << 200 << QByteArray("text/plain") << QByteArray("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7") << "مرحبا";
    // The single byte E9 isn't valid UTF-8, so this row passes only if the declared charset is
    // really used.
    QTest::newRow("declared Latin-1") << 200 << QByteArray("text/plain; charset=ISO-8859-1")
                                      << QByteArray("caf\xE9") << "café";
    // The charset name may stand in quotes, which must be removed before it is looked up.
    QTest::newRow("declared windows-1256") << 200 << QByteArray("text/plain; charset=\"windows-1256\"")
                                           << QByteArray("\xDA\xE3~") << "عم~";
    QTest::newRow("unknown charset read as UTF-8") << 200 << QByteArray("text/plain; charset=x-none")
                                                   << QByteArray("\xD8\xB9~") << "ع~";
    // The body contains a ~ and would pass as a list answer. The status has to be checked, or an
    // error page would be read as data.
    QTest::newRow("500 with a body is a failure")
        << 500 << QByteArray("text/html") << QByteArray("<b>Server~Error</b>") << "";
    QTest::newRow("404 is a failure") << 404 << QByteArray("text/html") << QByteArray("Not~Found") << "";
}

void tst_PanelRequests::textRequestAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    TPanelFixture::Reply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    m_panel->Set(QStringLiteral("/pnl/msg.php"), reply);
    const TextResult result = Fetch(MessagesUrl);
    QVERIFY(result.answered);
    QCOMPARE(result.tag, QStringLiteral("MSG"));
    QCOMPARE(result.text, expected);
    const QList<TPanelFixture::Request> requests = m_panel->Requests();
    // Exactly one request, so a failing status must not lead to a second try.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].userAgent, QByteArray("Vrnk"));
}

void tst_PanelRequests::textRequestTimesOut()
{
    // A refused connection and an address that is not http(s) fail at once.
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Once the server is closed nobody listens there, so
    // a connection to it is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    QVERIFY(Fetch(QStringLiteral("http://127.0.0.1:%1/pnl/msg.php").arg(port)).text.isEmpty());
    QTemporaryDir dir;
    QFile local(dir.filePath("secret.txt"));
    QVERIFY(local.open(QIODevice::WriteOnly));
    // Contains a ~, so the text would look like a proper answer if the file were read.
    local.write("local~file");
    local.close();
    // The callback must still come for an address that is turned down, so that nobody waits for it
    // in vain.
    const TextResult file = Fetch(QUrl::fromLocalFile(local.fileName()).toString());
    QVERIFY(file.answered);
    QVERIFY(file.text.isEmpty());

    // A panel that never answers: the time-out ends the request.
    TPanelHttpClient::SetTimeouts(300, 600);
    TPanelFixture::Reply hang;
    hang.hang = true;
    m_panel->Set(QStringLiteral("/pnl/msg.php"), hang);
    QElapsedTimer timer;
    timer.start();
    const TextResult result = Fetch(MessagesUrl);
    QVERIFY(result.answered);
    QVERIFY(result.text.isEmpty());
    // The limit is well below the ten seconds that Fetch() waits, so passing means that the
    // request ended by itself.
    QVERIFY2(timer.elapsed() < 3000, QByteArray::number(timer.elapsed()).constData());
}

void tst_PanelRequests::stopAbortsAHangingRequest()
{
    TPanelFixture::Reply hang;
    hang.hang = true;
    m_panel->Set(QStringLiteral("/pnl/msg.php"), hang);
    bool answered = false;
    auto request = std::make_unique<TGRABURIDATA>(QStringLiteral("MSG"), MessagesUrl,
                                                  [&](QObject *, QString &, QString &) { answered = true; });
    // Waits until the panel has the request, so the stop below meets one that is under way and not
    // one that hasn't begun.
    QTRY_COMPARE(m_panel->CountAll(), 1);
    QElapsedTimer timer;
    timer.start();
    request->StopAndWait();
    QVERIFY2(timer.elapsed() < 2000, QByteArray::number(timer.elapsed()).constData());
    QVERIFY(request->isFinished());
    // Runs the event loop once more: an answer still queued at the time of the stop would be
    // delivered here and set the flag.
    QTest::qWait(50);
    QVERIFY(!answered);
}

void tst_PanelRequests::pictureRule_data()
{
    QTest::addColumn<QString>("target");       // what the line's address asks for
    QTest::addColumn<QString>("address");      // the line's picture address
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("cachedBefore");
    QTest::addColumn<QString>("cacheName");     // "" for no cache file
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("gets");
    QTest::addColumn<bool>("fetched");

    const QString png = QStringLiteral("/img/r1.png");
    // The full path of a new picture: a HEAD to check status and type, then a GET for the bytes.
    // The rows below each stop it at some point, which shows in the two counts.
    QTest::newRow("png") << png << "" << QByteArray("image/png") << 200 << false << "r1.png" << 1 << 1 << true;
    QTest::newRow("jpeg") << "/img/r2.jpg" << "" << QByteArray("image/jpeg") << 200 << false << "r2.jpg" << 1 << 1
                          << true;
    QTest::newRow("gif") << "/img/r3.gif" << "" << QByteArray("image/gif") << 200 << false << "r3.gif" << 1 << 1
                         << true;
    QTest::newRow("upper-case extension") << "/img/R4.PNG" << "" << QByteArray("image/png") << 200 << false
                                          << "R4.PNG" << 1 << 1 << true;
    // The query isn't part of the cache name, so the file is r5.png.
    QTest::newRow("query after the name") << "/img/r5.png?v=2" << "" << QByteArray("image/png") << 200 << false
                                          << "r5.png" << 1 << 1 << true;
    // The type must match exactly. A parameter after it is enough to end the matter at the HEAD,
    // with no GET.
    QTest::newRow("type with a parameter") << png << "" << QByteArray("image/png; charset=x") << 200 << false
                                           << "r1.png" << 1 << 0 << false;
    QTest::newRow("not a picture type") << png << "" << QByteArray("text/html") << 200 << false << "r1.png" << 1
                                        << 0 << false;
    // The extension lets the HEAD go out, but the type is refused. Extension and type are two
    // separate checks.
    QTest::newRow("bmp address answering image/bmp") << "/img/r6.bmp" << "" << QByteArray("image/bmp") << 200
                                                     << false << "r6.bmp" << 1 << 0 << false;
    QTest::newRow("404") << png << "" << QByteArray("image/png") << 404 << false << "r1.png" << 1 << 0 << false;
    // The file on disk settles it before the network is used, so a picture changed on the server
    // isn't noticed.
    QTest::newRow("already cached: no request") << png << "" << QByteArray("image/png") << 200 << true << "r1.png"
                                                << 0 << 0 << true;
    // The extension is checked before the first request. The row still names the cache file,
    // although it doesn't exist.
    QTest::newRow("other extension: no request") << "/img/r7.svg" << "" << QByteArray("image/png") << 200 << false
                                                 << "r7.svg" << 0 << 0 << false;
    // Nothing follows the last slash, so there is no file name and the cache path must stay empty.
    QTest::newRow("address ending in /: no file") << "/img/" << "" << QByteArray("image/png") << 200 << false << ""
                                                  << 0 << 0 << false;
    QTest::newRow("no http: no request") << png << "//127.0.0.1/img/r1.png" << QByteArray("image/png") << 200
                                         << false << "r1.png" << 0 << 0 << false;
    // The last part would point to the folder above the cache, so it must not be used as a file
    // name.
    QTest::newRow("dot-dot: no file") << "/img/.." << "" << QByteArray("image/png") << 200 << false << "" << 0 << 0
                                      << false;
}

void tst_PanelRequests::pictureRule()
{
    QFETCH(QString, target);
    QFETCH(QString, address);
    QFETCH(QByteArray, type);
    QFETCH(int, status);
    QFETCH(bool, cachedBefore);
    QFETCH(QString, cacheName);
    QFETCH(int, heads);
    QFETCH(int, gets);
    QFETCH(bool, fetched);

    // The body is a PNG in every row, the jpeg and gif ones included: the declared type decides,
    // not the bytes.
    const QByteArray picture = TestPicture("PNG", 40, Qt::red);
    TPanelFixture::Reply reply;
    reply.status = status;
    reply.contentType = type;
    reply.body = picture;
    m_panel->Set(target, reply);
    // An empty address stands for the target on the test panel. The table can't hold it in full,
    // since init() makes a new panel for each row after the table is filled.
    if (address.isEmpty())
        address = Url(target);
    const QString cacheFile = cacheName.isEmpty() ? QString() : m_folder + cacheName;
    if (cachedBefore) {
        QVERIFY(QDir().mkpath(m_folder));
        QFile f(cacheFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(picture);
    }

    QList<TRoomFields> rows;
    bool finished = false;
    // The loader starts on construction. There is no separate start call.
    TROOMDOWNLOAD loader({RoomLine("a1", address)}, m_folder, [&](QObject *, TRoomFields &f) { rows.append(f); },
                         [&](QObject *) { finished = true; });
    QTRY_VERIFY(finished);
    // The row comes whether or not a picture could be had.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].FOUTIMAGE, cacheFile);
    QCOMPARE(rows[0].FROOMIMAGE, address);
    const QString decodedTarget = QUrl::fromPercentEncoding(target.toUtf8());
    QCOMPARE(m_panel->Count("HEAD", decodedTarget), heads);
    QCOMPARE(m_panel->Count("GET", decodedTarget), gets);
    // The total must equal the two counts, so a request to some other target would be noticed too.
    QCOMPARE(m_panel->CountAll(), heads + gets);
    for (const TPanelFixture::Request &r : m_panel->Requests())
        QCOMPARE(r.userAgent, PictureUserAgent.toUtf8());
    // In the rows without a cache name this asks about an empty path, and the answer must be
    // false.
    QCOMPARE(PictureCache::IsCached(cacheFile), fetched);
    if (fetched) {
        QFile f(cacheFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), picture);
        // Written through a temporary file: nothing else is left behind.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{cacheName});
    }
}

void tst_PanelRequests::pictureRuleAgainstTheStandIn_data()
{
    QTest::addColumn<QString>("address"); // on the stand-in, shaped by its query
    QTest::addColumn<bool>("cachedBefore");
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("gets");
    QTest::addColumn<bool>("saved");
    QTest::newRow("image/png") << "/_test/pic/t1.png" << false << 1 << 1 << true;
    QTest::newRow("image/gif") << "/_test/pic/t2.gif?type=image/gif" << false << 1 << 1 << true;
    QTest::newRow("image/jpeg") << "/_test/pic/t3.jpg?type=image/jpeg" << false << 1 << 1 << true;
    // The %20 becomes a blank in the query value, so the declared type is image/png; charset=x.
    QTest::newRow("type with a parameter") << "/_test/pic/t4.png?type=image/png;%20charset=x" << false << 1 << 0
                                           << false;
    QTest::newRow("image/bmp") << "/_test/pic/t5.bmp?type=image/bmp" << false << 1 << 0 << false;
    QTest::newRow("404") << "/_test/pic/t6.png?status=404" << false << 1 << 0 << false;
    // The HEAD promises a picture but the GET fails. The error must not leave a cache file behind,
    // or the next run would take it for the picture.
    QTest::newRow("GET fails after HEAD") << "/_test/pic/t7.png?getstatus=500" << false << 1 << 1 << false;
    QTest::newRow("oversized body") << "/_test/pic/t8.png?size=9000000" << false << 1 << 1 << false;
    // The redirect isn't taken as leave to fetch: the HEAD gets a 302 and no GET follows on this
    // path.
    QTest::newRow("redirect to another host")
        << "/_test/pic/t9.png?status=302&location=http://localhost:9/t9.png" << false << 1 << 0 << false;
    QTest::newRow("cached: no request") << "/_test/pic/t1.png" << true << 0 << 0 << true;
}

void tst_PanelRequests::pictureRuleAgainstTheStandIn()
{
    QFETCH(QString, address);
    QFETCH(bool, cachedBefore);
    QFETCH(int, heads);
    QFETCH(int, gets);
    QFETCH(bool, saved);
    WebPanelServer panel;
    QString error;
    QVERIFY2(panel.start(&error), qPrintable(error));
    // The path is taken first because a query may contain slashes too: cutting
    // /_test/pic/t2.gif?type=image/gif at its last slash would give gif instead of t2.gif.
    const QString name = QUrl(address).path().section(u'/', -1);
    const QString cacheFile = m_folder + name;
    if (cachedBefore) {
        QVERIFY(QDir().mkpath(m_folder));
        QFile f(cacheFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Not a picture at all, yet it counts as cached: the content of a file already there isn't
        // examined.
        f.write("cached");
    }
    QList<TRoomFields> rows;
    bool finished = false;
    TROOMDOWNLOAD loader({RoomLine("a1", panel.url(address))}, m_folder,
                         [&](QObject *, TRoomFields &f) { rows.append(f); }, [&](QObject *) { finished = true; });
    // Longer than the macro's usual five seconds, to leave time for the row with the large body.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].FOUTIMAGE, cacheFile);
    const QString path = QUrl(address).path();
    QCOMPARE(panel.requestCount(path, "HEAD"), heads);
    QCOMPARE(panel.requestCount(path, "GET"), gets);
    QCOMPARE(PictureCache::IsCached(cacheFile), saved);
    if (saved && !cachedBefore) {
        QFile f(cacheFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("\x89PNG"));
    }
}

void tst_PanelRequests::categoryLoaderFetchesWithItsOwnUserAgent()
{
    m_panel->SetPicture(QStringLiteral("/img/c1.png"), TestPicture("PNG", 32, Qt::blue));
    // An oversized picture is refused, not half-saved.
    TPanelFixture::Reply big;
    big.contentType = "image/png";
    // 1024 bytes over the limit, with a proper type, so nothing but the size can be the reason for
    // refusing it.
    big.body = QByteArray(int(MaxPictureBytes) + 1024, 'x');
    m_panel->Set(QStringLiteral("/img/big.png"), big);
    QList<TCategoryFields> rows;
    int finished = 0;
    // Three lines but two rows: the one in the middle has two fields where a category needs five,
    // and is passed over without ending the loader.
    TCATDOWNLOAD loader({"Featured~" + Url("/img/c1.png") + "~3~40~مميز", "Short~line",
                         "Big~" + Url("/img/big.png") + "~1~2~كبير"},
                        m_folder, [&](QObject *, TCategoryFields &f) { rows.append(f); },
                        [&](QObject *) { ++finished; });
    QTRY_COMPARE(finished, 1);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].FCatCountry, QStringLiteral("Featured"));
    QCOMPARE(rows[0].FCatRoomCount, QStringLiteral("3"));
    QCOMPARE(rows[0].FCatUserCount, QStringLiteral("40"));
    QCOMPARE(rows[0].FARCAT, QStringLiteral("مميز"));
    QCOMPARE(rows[0].FOUTIMAGE, m_folder + "c1.png");
    QVERIFY(PictureCache::IsCached(m_folder + "c1.png"));
    // The category is delivered although its picture was refused. A missing picture never costs a
    // row here.
    QCOMPARE(rows[1].FCatCountry, QStringLiteral("Big"));
    QVERIFY(!QFile::exists(m_folder + "big.png"));
    for (const TPanelFixture::Request &r : m_panel->Requests())
        QCOMPARE(r.userAgent, PictureUserAgent.toUtf8());
}

void tst_PanelRequests::roomLoaderDeliversRowsThenCompletion()
{
    // Two of the five lines are too short and give no row. The last has x as its online count,
    // which doesn't stop it: the loader passes the text on unread.
    QStringList lines{RoomLine("a1", "none", "5"), "", "a2~too~short", RoomLine("a2", "none", "9"),
                      RoomLine("a3", "none", "x")};
    QStringList order;
    bool completedAfterRows = false;
    int completions = 0;
    QElapsedTimer timer;
    timer.start();
    TROOMDOWNLOAD loader(lines, m_folder, [&](QObject *, TRoomFields &f) { order.append(f.FACCOUNT); },
                         [&](QObject *) {
                             ++completions;
                             // Compared inside the callback, since a check after the wait couldn't
                             // tell whether the last row came before or after the completion.
                             completedAfterRows = order.size() == 3;
                         });
    // The window may change its own lines meanwhile: the loader has a copy.
    lines.clear();
    QTRY_COMPARE(completions, 1);
    QCOMPARE(order, (QStringList{"a1", "a2", "a3"}));
    QVERIFY(completedAfterRows);
    // A pause of 10 ms per delivered line.
    QVERIFY(timer.elapsed() >= 3 * LoaderLinePauseMs);
    // Leaves time for a second completion, which the check below would count.
    QTest::qWait(50);
    QCOMPARE(completions, 1);
}

void tst_PanelRequests::stoppedLoaderDeliversNothingMore()
{
    // Slow pictures after the first: a stop after the first row cuts the
    // second one's request short.
    for (const char *name : {"s1.png", "s2.png", "s3.png"}) {
        TPanelFixture::Reply slow;
        slow.contentType = "image/png";
        slow.body = TestPicture("PNG", 10, Qt::green);
        // The first picture comes at once, so one row is certain. The others take eight seconds,
        // far more than the two allowed for the stop, so a loader that waited for the reply would
        // fail.
        slow.delayMs = QLatin1String(name) == u"s1.png" ? 0 : 8000;
        m_panel->Set(QStringLiteral("/img/") + QLatin1String(name), slow);
    }
    QStringList rows;
    bool finished = false;
    auto loader = std::make_unique<TROOMDOWNLOAD>(
        QStringList{RoomLine("a1", Url("/img/s1.png")), RoomLine("a2", Url("/img/s2.png")),
                    RoomLine("a3", Url("/img/s3.png"))},
        m_folder, [&](QObject *, TRoomFields &f) { rows.append(f.FACCOUNT); }, [&](QObject *) { finished = true; });
    QTRY_VERIFY_WITH_TIMEOUT(rows.size() == 1, 10000);
    // The second HEAD has reached the panel but has no reply yet, so the stop meets the loader in
    // the middle of a request.
    QTRY_VERIFY(m_panel->Count("HEAD", "/img/s2.png") == 1);
    QElapsedTimer timer;
    timer.start();
    loader->StopAndWait();
    QVERIFY2(timer.elapsed() < 2000, QByteArray::number(timer.elapsed()).constData());
    // Gives a row or completion that was already queued the chance to arrive. After StopAndWait()
    // neither may be delivered, even if it was sent before.
    QTest::qWait(100);
    QCOMPARE(rows, QStringList{"a1"});
    QVERIFY(!finished);
    QVERIFY(!QFile::exists(m_folder + "s2.png"));
}

// With no lines the loader just ends and the completion callback isn't called. A caller that waits
// for completion has to deal with an empty list itself.
void tst_PanelRequests::emptyListHasNoCompletion()
{
    bool finished = false;
    TROOMDOWNLOAD loader({}, m_folder, [](QObject *, TRoomFields &) {}, [&](QObject *) { finished = true; });
    // wait() blocks without running the event loop, so the qWait below is needed for a queued
    // completion to show itself.
    QVERIFY(loader.wait(5000));
    QTest::qWait(20);
    QVERIFY(!finished);
}

// Each row makes the second of three accounts fail in a different way. The third must still be
// loaded.
void tst_PanelRequests::favouritesSkipOnlyTheFailingAccount_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    QTest::newRow("request fails") << 404 << "whatever~";
    QTest::newRow("ERR") << 200 << "ERR";
    // RoomLine() has no final ~, so this is one part short of the sixteen a favourite's answer
    // needs.
    QTest::newRow("fifteen parts") << 200 << RoomLine("a2", "http://127.0.0.1:1/none.png");
    // The body by itself would be a valid answer, so it is the status alone that rules it out.
    QTest::newRow("server error with a room line") << 500 << RoomLine("a2", "http://127.0.0.1:1/none.png") + "~";
}

void tst_PanelRequests::favouritesSkipOnlyTheFailingAccount()
{
    QFETCH(int, status);
    QFETCH(QString, answer);
    m_panel->SetPicture(QStringLiteral("/img/f1.png"), TestPicture("PNG", 20, Qt::red));
    m_panel->SetPicture(QStringLiteral("/img/f3.gif"), TestPicture("PNG", 20, Qt::blue), "image/gif");
    m_panel->SetText(QStringLiteral("/pnl/groomfav.php?ca=a1"), RoomLine("a1", Url("/img/f1.png")) + "~");
    m_panel->SetText(QStringLiteral("/pnl/groomfav.php?ca=a2"), answer, status);
    // The blank and the & would end or split the query value if sent as they are. The panel is set
    // up with the decoded form, and the last check looks at the raw one.
    m_panel->SetText(QStringLiteral("/pnl/groomfav.php?ca=a 3&x"), RoomLine("a 3&x", Url("/img/f3.gif")) + "~");
    QStringList rows;
    TFAVDOWNLOAD loader({"a1", "a2", "a 3&x"}, m_folder, [&](QObject *, TRoomFields &f) { rows.append(f.FACCOUNT); });
    // This loader has no completion callback, so the test watches for its end instead.
    QTRY_VERIFY_WITH_TIMEOUT(loader.isFinished(), 10000);
    // Retried and not compared once, because the last rows may still be queued when the loader has
    // finished.
    QTRY_COMPARE(rows, (QStringList{"a1", "a 3&x"}));
    // Every request of this loader, pictures included, has the panel's agent.
    const QList<TPanelFixture::Request> requests = m_panel->Requests();
    for (const TPanelFixture::Request &r : requests)
        QCOMPARE(r.userAgent, QByteArray("Vrnk"));
    // The account travels percent-encoded.
    QVERIFY(std::any_of(requests.begin(), requests.end(),
                        [](const auto &r) { return r.rawTarget == "/pnl/groomfav.php?ca=a%203%26x"; }));
}

// Stricter than the room loader, which delivers its row whether or not the picture could be had.
void tst_PanelRequests::favouritePictureRule()
{
    // A favourite whose picture is not a reachable picture is not listed;
    // with the picture cached it is, without any picture request.
    m_panel->SetText(QStringLiteral("/pnl/groomfav.php?ca=gone"), RoomLine("gone", Url("/img/gone.png")) + "~");
    m_panel->SetText(QStringLiteral("/pnl/groomfav.php?ca=kept"), RoomLine("kept", Url("/img/kept.png")) + "~");
    QVERIFY(QDir().mkpath(m_folder));
    QFile kept(m_folder + "kept.png");
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write(TestPicture("PNG", 20, Qt::red));
    kept.close();
    QStringList rows;
    TFAVDOWNLOAD loader({"gone", "kept"}, m_folder, [&](QObject *, TRoomFields &f) { rows.append(f.FACCOUNT); });
    QTRY_VERIFY_WITH_TIMEOUT(loader.isFinished(), 10000);
    QTRY_COMPARE(rows, QStringList{"kept"});
    QCOMPARE(m_panel->Count("HEAD", "/img/gone.png"), 1);
    // The HEAD already failed, as no picture was set up at that address, so no GET may follow.
    QCOMPARE(m_panel->Count("GET", "/img/gone.png"), 0);
    QCOMPARE(m_panel->Count("HEAD", "/img/kept.png"), 0);
    QCOMPARE(m_panel->Count("GET", "/img/kept.png"), 0);
}

// Like the other test program, this one has a QCoreApplication and no window. Its event loop is
// what the waiting macros run.
QTEST_GUILESS_MAIN(tst_PanelRequests)
#include "tst_panelrequests.moc"
