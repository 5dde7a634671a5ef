// The web panel stand-in: its request and form parsers, and the running
// program over real sockets (fixture files, counters, shaped answers, slow
// and silent addresses, uploads).
#include "MultipartForm.h"
#include "PanelServer.h"
#include "WebPanelServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

namespace {
// The status stays 0 when no HTTP answer came, for example after a time-out; error then tells why.
struct Answer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Makes one request and blocks in a local event loop until it finishes. With a form the request is
// a POST whatever method says, and the form must come from new, because the reply takes it over.
Answer send(QNetworkAccessManager &nam, const QByteArray &method, const QString &url, QHttpMultiPart *form = nullptr,
            int timeoutMs = 5000)
{
    QNetworkRequest request{QUrl(url)};
    // The time-out counts from the last progress, not from the start. A silent address therefore
    // ends the loop with an error, while a slow but steady answer may take longer than timeoutMs.
    request.setTransferTimeout(timeoutMs);
    // A followed redirect would report the status of its target; the 302 row of shapedAnswers
    // needs the first answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = form               ? nam.post(request, form)
                           : method == "HEAD" ? nam.head(request)
                                              : nam.sendCustomRequest(request, method);
    // The form has to live as long as the upload reads from it. As a child of the reply it is
    // deleted together with it.
    if (form)
        form->setParent(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    a.body = reply->readAll();
    a.error = reply->error();
    // Everything the caller needs has been copied into the Answer by now.
    reply->deleteLater();
    return a;
}

// A plain form field without a content type. The name goes between the quotes unescaped, so it
// must not contain a quote itself.
QHttpPart field(const QByteArray &name, const QByteArray &value)
{
    QHttpPart p;
    p.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + name + "\"");
    p.setBody(value);
    return p;
}

// Declares image/png whatever the data is, which lets a test send "hello" as a supposed picture.
QHttpPart file(const QByteArray &name, const QByteArray &fileName, const QByteArray &data)
{
    QHttpPart p;
    p.setHeader(QNetworkRequest::ContentDispositionHeader,
                "form-data; name=\"" + name + "\"; filename=\"" + fileName + "\"");
    p.setHeader(QNetworkRequest::ContentTypeHeader, "image/png");
    p.setBody(data);
    return p;
}

// The 8 bytes of the PNG signature and 17 bytes of text, 25 in all. The panel can take it for a
// picture by its start, though no decoder could show it.
const QByteArray Png("\x89PNG\r\n\x1a\n"
                     "rest of a picture",
                     25);
} // namespace

// One running panel serves every test here except the two parser tests, which need none, and
// demoRoomCameraServer(), which starts its own. Counters and forced answers live in that panel
// from one test to the next, so a test that depends on them resets them first, and one that
// changes the answers puts them back at its end.
class tst_WebPanel : public QObject
{
    Q_OBJECT
    WebPanelServer m_panel;
    QNetworkAccessManager m_nam;

private slots:
    void initTestCase();
    void requestParsing_data();
    void requestParsing();
    void multipartParsing();
    void fixtureFiles_data();
    void fixtureFiles();
    void countsPerPathAndMethod();
    void shapedAnswers_data();
    void shapedAnswers();
    void slowAndSilentAddresses();
    void uploads_data();
    void uploads();
    void uploadFieldOrder();
    void forcedUploadAnswers();
    void demoRoomCameraServer_data();
    void demoRoomCameraServer();
};

// A failure in here keeps QTest from running any of the tests, so they can rely on the panel and
// these files being there.
void tst_WebPanel::initTestCase()
{
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/a.png"), Png));
    // The upper-case extension is deliberate: fixtureFiles() expects image/jpeg for it.
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/b.JPG"), "\xFF\xD8\xFF jpeg"));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/c.gif"), "GIF89a gif"));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pnl/list.php"), "row1\nrow2\n"));
    // The room and profile codes that the upload tests send. The names and codes in uploads_data()
    // must match these lines.
    QVERIFY(m_panel.writeFixture(QStringLiteral("panel.ini"), "[rooms]\nacc7=roomcode\n[profiles]\nBob=bobpass\n"));
}

// The used column is the number of bytes one request takes from the front of the buffer, so a
// caller knows where the next one begins. Status is 0 unless the request is refused.
void tst_WebPanel::requestParsing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("used"); // 0: more needed, -1: refused
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    const QByteArray get = "GET /a/b.png?x=1 HTTP/1.1\r\nHost: h\r\n\r\n";
    QTest::newRow("get") << get << qsizetype(get.size()) << 0 << "/a/b.png" << QByteArray();
    QTest::newRow("incomplete head") << QByteArray("GET /a HTTP/1.1\r\nHost") << qsizetype(0) << 0 << ""
                                     << QByteArray();
    const QByteArray post = "POST /p HTTP/1.1\r\nContent-Length: 3\r\n\r\nabcGET";
    // Content-Length is 3, so "abc" is the body and the last three bytes, "GET", stay in the
    // buffer as the start of the next request.
    QTest::newRow("post body, next request left")
        << post << qsizetype(post.size() - 3) << 0 << "/p" << QByteArray("abc");
    // Five body bytes are promised and two are there: nothing is used, and the caller has to come
    // back with more.
    QTest::newRow("body not all there") << QByteArray("POST /p HTTP/1.1\r\nContent-Length: 5\r\n\r\nab") << qsizetype(0)
                                        << 0 << "" << QByteArray();
    // The bytes used are counted in the encoded form: 4 for the method and space, 6 for the path,
    // 9 for the version and 4 for the line ends make 23. The path itself comes out decoded.
    QTest::newRow("encoded path") << QByteArray("GET /a%20b HTTP/1.1\r\n\r\n") << qsizetype(23) << 0 << "/a b"
                                  << QByteArray();
    QTest::newRow("no version") << QByteArray("GET /a\r\n\r\n") << qsizetype(-1) << 400 << "" << QByteArray();
    QTest::newRow("not a path") << QByteArray("GET http://x/ HTTP/1.1\r\n\r\n") << qsizetype(-1) << 400 << ""
                                << QByteArray();
    // A negative length is an error of its own, not a request without a body.
    QTest::newRow("bad length") << QByteArray("POST /p HTTP/1.1\r\nContent-Length: -4\r\n\r\n") << qsizetype(-1) << 400
                                << "" << QByteArray();
    // Without this refusal the chunks after the head would be read as the next request.
    QTest::newRow("chunked") << QByteArray("POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << qsizetype(-1)
                             << 501 << "" << QByteArray();
    // Refused on the length in the head alone. Answering 0 here would leave the caller collecting
    // a body that is far too large.
    QTest::newRow("huge body") << QByteArray("POST /p HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n")
                               << qsizetype(-1) << 413 << "" << QByteArray();
    QTest::newRow("header line without colon")
        << QByteArray("GET /a HTTP/1.1\r\nnonsense\r\n\r\n") << qsizetype(-1) << 400 << "" << QByteArray();
    // No blank line in 70000 bytes: the parser has to give up at some size instead of asking for
    // more without end.
    QTest::newRow("endless head") << QByteArray(70000, 'a') << qsizetype(-1) << 400 << "" << QByteArray();
}

void tst_WebPanel::requestParsing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, used);
    QFETCH(int, status);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    PanelRequest request;
    int gotStatus = 0;
    QCOMPARE(PanelServer::ParseRequest(bytes, request, gotStatus), used);
    QCOMPARE(gotStatus, status);
    // An incomplete or refused request has no path or body worth comparing.
    if (used > 0) {
        QCOMPARE(request.path, path);
        QCOMPARE(request.body, body);
    }
}

// Three parts: an empty field, a text field and a file. The boundary is quoted in the header but
// stands bare in the body.
void tst_WebPanel::multipartParsing()
{
    const QByteArray type = "multipart/form-data; boundary=\"XyZ\"";
    const QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"adelreq\"\r\n\r\n\r\n"
                            "--XyZ\r\nContent-Disposition: form-data; name=\"accid\"\r\n\r\nBob\r\n"
                            "--XyZ\r\nContent-Disposition: form-data; name=\"image\"; filename=\"p.png\"\r\n"
                            "Content-Type: image/png\r\n\r\nA\r\n--B\r\n--XyZ--\r\n";
    bool ok = false;
    const QList<FormPart> parts = ParseMultipartForm(type, body, &ok);
    QVERIFY(ok);
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0].name, QStringLiteral("adelreq"));
    // The value is empty because the line end before the next delimiter belongs to the delimiter,
    // not to the data.
    QCOMPARE(parts[0].data, QByteArray());
    QCOMPARE(parts[1].data, QByteArray("Bob"));
    QVERIFY(parts[2].isFile);
    QCOMPARE(parts[2].fileName, QStringLiteral("p.png"));
    QCOMPARE(parts[2].contentType, QByteArray("image/png"));
    QCOMPARE(parts[2].data, QByteArray("A\r\n--B")); // a look-alike inside the data is data
    // Cut short, or without a boundary: refused.
    ParseMultipartForm(type, body.left(body.size() - 12), &ok);
    // The closing delimiter with the line ends around it is 11 bytes. Cutting 12 also takes the
    // final "B", so the last part has no end at all.
    QVERIFY(!ok);
    ParseMultipartForm("multipart/form-data", body, &ok);
    // The body is whole this time; only the header lacks the boundary.
    QVERIFY(!ok);
}

void tst_WebPanel::fixtureFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("png") << "/pics/a.png" << 200 << QByteArray("image/png");
    QTest::newRow("jpeg, upper-case extension") << "/pics/b.JPG" << 200 << QByteArray("image/jpeg");
    QTest::newRow("gif") << "/pics/c.gif" << 200 << QByteArray("image/gif");
    // The file is plain text on disk, and its extension decides the type. The 404 answers below
    // carry the same type.
    QTest::newRow("text answer") << "/pnl/list.php" << 200 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("missing") << "/pics/none.png" << 404 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("folder") << "/pics" << 404 << QByteArray("text/html; charset=utf-8");
    // The dots are encoded, so a check for a literal ".." before decoding would miss them. The
    // panel must answer as it does for a missing file.
    QTest::newRow("out of the root") << "/pics/%2e%2e/%2e%2e/etc/passwd" << 404
                                     << QByteArray("text/html; charset=utf-8");
}

// HEAD and GET are held to the same row: equal status and type, with a body only after GET.
void tst_WebPanel::fixtureFiles()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    const Answer head = send(m_nam, "HEAD", m_panel.url(path));
    QCOMPARE(head.status, status);
    QCOMPARE(head.contentType, type);
    QVERIFY(head.body.isEmpty());
    const Answer get = send(m_nam, "GET", m_panel.url(path));
    QCOMPARE(get.status, status);
    QCOMPARE(get.contentType, type);
    if (path == QLatin1String("/pics/a.png"))
        QCOMPARE(get.body, Png);
}

// Starts from zero because the earlier tests asked for the same files.
void tst_WebPanel::countsPerPathAndMethod()
{
    QVERIFY(m_panel.resetCounts());
    QCOMPARE(m_panel.requestCount(QStringLiteral("/pics/a.png")), 0);
    send(m_nam, "HEAD", m_panel.url(QStringLiteral("/pics/a.png")));
    send(m_nam, "GET", m_panel.url(QStringLiteral("/pics/a.png?v=2")));
    send(m_nam, "GET", m_panel.url(QStringLiteral("/pics/a.png")));
    // One HEAD and two GETs. The request with "?v=2" counts under the same path, so the query is
    // not part of the key.
    QCOMPARE(m_panel.requestCount(QStringLiteral("/pics/a.png")), 3);
    QCOMPARE(m_panel.requestCount(QStringLiteral("/pics/a.png"), "HEAD"), 1);
    QCOMPARE(m_panel.requestCount(QStringLiteral("/pics/a.png"), "GET"), 2);
    QCOMPARE(m_panel.requestCount(QStringLiteral("/pics/c.gif")), 0);
    QVERIFY(m_panel.counts().contains(QStringLiteral("GET /pics/a.png 2")));
    // The queries themselves are not counted.
    QVERIFY(!m_panel.counts().contains(QStringLiteral("/_panel/")));
}

// The query tells the panel how to answer. Parameters that begin with "get" change the GET answer
// only, so an address can show one face to HEAD and another to GET. Without a size the body has 70
// bytes, and after HEAD it is empty.
void tst_WebPanel::shapedAnswers_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("size");
    QTest::newRow("default png") << QByteArray("GET") << "" << 200 << QByteArray("image/png") << 70;
    QTest::newRow("type with parameter") << QByteArray("HEAD") << "type=image/png;%20charset=x" << 200
                                         << QByteArray("image/png; charset=x") << 0;
    QTest::newRow("GET differs from HEAD")
        << QByteArray("GET") << "getstatus=500&gettype=text/html" << 500 << QByteArray("text/html") << 70;
    QTest::newRow("HEAD keeps its answer")
        << QByteArray("HEAD") << "getstatus=500" << 200 << QByteArray("image/png") << 0;
    QTest::newRow("sized") << QByteArray("GET") << "size=100000" << 200 << QByteArray("image/png") << 100000;
    // The type still says image/png while the body is HTML, so a client that believes the header
    // alone would be fooled.
    QTest::newRow("html body") << QByteArray("GET") << "body=html" << 200 << QByteArray("image/png") << 39;
    QTest::newRow("no length") << QByteArray("GET") << "nolength=1&size=5000" << 200 << QByteArray("image/png") << 5000;
    // Seen as 302 only because send() does not follow redirects; the target address is not
    // contacted.
    QTest::newRow("redirect") << QByteArray("GET") << "status=302&location=http://localhost/x.png" << 302
                              << QByteArray("image/png") << 70;
}

void tst_WebPanel::shapedAnswers()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    QFETCH(int, size);
    const Answer a = send(m_nam, method, m_panel.url(QStringLiteral("/_test/pic/s.png?") + query));
    QCOMPARE(a.status, status);
    QCOMPARE(a.contentType, type);
    QCOMPARE(a.body.size(), size);
}

void tst_WebPanel::slowAndSilentAddresses()
{
    QElapsedTimer clock;
    clock.start();
    Answer a = send(m_nam, "GET", m_panel.url(QStringLiteral("/pics/a.png?_delay=300")));
    QCOMPARE(a.status, 200);
    // 20 ms below the delay asked for, to allow for coarse timers.
    QVERIFY(clock.elapsed() >= 280);

    clock.restart();
    // The client gives up after 400 ms. A timer that fires 5% early ends at 380 ms, and the bound
    // of 370 leaves a little room below that.
    a = send(m_nam, "GET", m_panel.url(QStringLiteral("/pics/a.png?_hang=1")), nullptr, 400);
    QCOMPARE(a.error, QNetworkReply::OperationCanceledError); // the transfer time-out gave up
    // Qt's transfer time-out is a coarse timer, which may fire up to 5% early.
    QVERIFY(clock.elapsed() >= 370);

    // Trickled: every byte arrives, 64 at a time.
    a = send(m_nam, "GET", m_panel.url(QStringLiteral("/_test/pic/t.png?size=640&_trickle=5")));
    // 640 bytes make ten pieces, and each one restarts the time-out.
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body.size(), 640);
}

// An empty accid means a form without mpass and accid, as the chat rows send it. The answer column
// is compared with the body as it stands, except "url".
void tst_WebPanel::uploads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("accid");
    QTest::addColumn<QByteArray>("mpass");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("answer"); // "url" for an address of a stored picture

    QTest::newRow("chat picture") << "/pnl/updelMsgs.php" << QByteArray() << QByteArray() << Png << "url";
    // 25 + 307200 = 307225 bytes. It begins as a proper PNG, so only its size can be the reason
    // for the refusal.
    QTest::newRow("chat, too large") << "/pnl/updelMsgs.php" << QByteArray() << QByteArray()
                                     << Png + QByteArray(300 * 1024, 'x') << "large";
    // The form calls it image/png, so the refusal must come from looking at the data.
    QTest::newRow("chat, not a picture") << "/pnl/updelMsgs.php" << QByteArray() << QByteArray() << QByteArray("hello")
                                         << "error";
    QTest::newRow("room picture") << "/pnl/uproomimage.php" << QByteArray("acc7") << QByteArray("roomcode") << Png
                                  << "url";
    QTest::newRow("room, wrong code") << "/pnl/uproomimage.php" << QByteArray("acc7") << QByteArray("nope") << Png
                                      << "errorcode";
    QTest::newRow("profile picture") << "/pnl/upProfileimg.php" << QByteArray("Bob") << QByteArray("bobpass") << Png
                                     << "url";
    // The code is Bob's, which shows that name and code are checked as a pair. An unknown name
    // gets the same answer as a wrong code.
    QTest::newRow("profile, unknown name")
        << "/pnl/upProfileimg.php" << QByteArray("Eve") << QByteArray("bobpass") << Png << "errorcode";
}

void tst_WebPanel::uploads()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, accid);
    QFETCH(QByteArray, mpass);
    QFETCH(QByteArray, image);
    QFETCH(QString, answer);
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The order matters to the panel: adelreq, then mpass, then accid, then the picture.
    // uploadFieldOrder() covers the other case.
    form->append(field("adelreq", {}));
    if (!accid.isEmpty()) {
        form->append(field("mpass", mpass));
        form->append(field("accid", accid));
    }
    form->append(file("image", "pic.png", image));
    const Answer a = send(m_nam, "POST", m_panel.url(path), form);
    // Refusals come with status 200 too; the body alone tells success from failure.
    QCOMPARE(a.status, 200);
    const QString text = QString::fromUtf8(a.body);
    if (answer == QLatin1String("url")) {
        QVERIFY2(text.startsWith(m_panel.url(QStringLiteral("/uploads/"))), qPrintable(text));
        // The stored picture is served back.
        const Answer back = send(m_nam, "GET", text);
        QCOMPARE(back.body, image);
    } else {
        QCOMPARE(text, answer);
    }
    // The panel records the form even when it refuses it. The code is shown only as "(given)", and
    // the file as name, type and size, for example "image=@pic.png image/png 25".
    QStringList expected{QStringLiteral("adelreq=")};
    if (!accid.isEmpty())
        expected << QStringLiteral("mpass=(given)") << QStringLiteral("accid=") + QString::fromUtf8(accid);
    expected << QStringLiteral("image=@pic.png image/png %1").arg(image.size());
    QCOMPARE(m_panel.lastForm(path), expected);
    // The code itself is never printed.
    QVERIFY(!m_panel.output().contains(QStringLiteral("roomcode")));
    // output() holds everything printed since the start, so this also covers the rows and tests
    // that ran before.
    QVERIFY(!m_panel.output().contains(QStringLiteral("bobpass")));
}

void tst_WebPanel::uploadFieldOrder()
{
    // The code and the account swapped: refused as a bad form.
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(field("adelreq", {}));
    form->append(field("accid", "acc7"));
    form->append(field("mpass", "roomcode"));
    form->append(file("image", "pic.png", Png));
    // Both values are right and only their order is wrong, so the answer is "error" and not the
    // "errorcode" of a wrong code.
    QCOMPARE(send(m_nam, "POST", m_panel.url(QStringLiteral("/pnl/uproomimage.php")), form).body, QByteArray("error"));
    // No adelreq.
    form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(file("image", "pic.png", Png));
    QCOMPARE(send(m_nam, "POST", m_panel.url(QStringLiteral("/pnl/updelMsgs.php")), form).body, QByteArray("error"));
}

void tst_WebPanel::forcedUploadAnswers()
{
    const QString path = QStringLiteral("/pnl/upProfileimg.php");
    // Builds a new form for each call, because send() hands the form to the reply, which deletes
    // it.
    const auto post = [this, &path] {
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        form->append(field("adelreq", {}));
        form->append(field("mpass", "bobpass"));
        form->append(field("accid", "Bob"));
        form->append(file("image", "pic.png", Png));
        return send(m_nam, "POST", m_panel.url(path), form);
    };
    // The spaces at both ends must arrive unchanged, which depends on the encoding in
    // WebPanelServer::forceUpload().
    QVERIFY(m_panel.forceUpload(path, " large "));
    QCOMPARE(post().body, QByteArray(" large "));
    // Each call replaces the whole setting: with an empty answer the forced text is gone, and only
    // the delay remains.
    QVERIFY(m_panel.forceUpload(path, {}, 300));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(post().body.startsWith(m_panel.url(QStringLiteral("/uploads/")).toUtf8()));
    QVERIFY(clock.elapsed() >= 250);
    // Needed for the tests that follow as well, since they share the panel.
    QVERIFY(m_panel.forceUpload(path));
    QVERIFY(post().body.startsWith(m_panel.url(QStringLiteral("/uploads/")).toUtf8()));
}

void tst_WebPanel::demoRoomCameraServer_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("camServer"); // empty: the panel does not start
    QTest::newRow("default") << QStringList{} << "rtmp://127.0.0.1:1935/live/";
    QTest::newRow("from the command line")
        << QStringList{"--camserver", "rtmp://127.0.0.1:19350/live/"} << "rtmp://127.0.0.1:19350/live/";
    QTest::newRow("not rtmp") << QStringList{"--camserver", "http://127.0.0.1/live/"} << "";
    // "~" separates the fields of the room line, so an address with one in it would push every
    // later field out of place. The panel has to refuse it at the start.
    QTest::newRow("a field separator") << QStringList{"--camserver", "rtmp://a~b/live/"} << "";
}

// Uses a panel of its own, because the options are read when the program starts. The extra root
// adds the fixtures from the source tree.
void tst_WebPanel::demoRoomCameraServer()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, camServer);
    WebPanelServer panel({QStringLiteral(VARNESK_SOURCE_DIR "/tools/web-panel/fixtures")});
    panel.setExtraArguments(arguments);
    QString error;
    if (camServer.isEmpty()) {
        QVERIFY(!panel.start(&error));
        return;
    }
    QVERIFY2(panel.start(&error), qPrintable(error));
    const QStringList demo = QString::fromUtf8(panel.get(QStringLiteral("/pnl/groomfav.php?ca=demo"))).split(u'~');
    // Index 11 is the twelfth field. value() gives an empty string for a short line, so a missing
    // field fails the comparison instead of ending the run.
    QCOMPARE(demo.value(11), camServer);
    // only the demo room's line takes it
    const QStringList other = QString::fromUtf8(panel.get(QStringLiteral("/pnl/groomfav.php?ca=poetry"))).split(u'~');
    QCOMPARE(other.value(11), QStringLiteral("rtmp://127.0.0.1:1935/live/"));
}

// Network and process classes need an event loop but no window system.
QTEST_GUILESS_MAIN(tst_WebPanel)
#include "tst_webpanel.moc"
