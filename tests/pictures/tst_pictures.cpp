// Picture downloads into the cache and uploads to the panel, against the web
// panel stand-in: the HEAD-then-GET rule, cache names, the three upload
// kinds, the order of two uploads, late answers and closing.
#include "WebPanelServer.h"

#include "room/core/Constant.h"
#include "room/window/pictures/PictureThreads.h"
#include "room/window/pictures/PictureTransfer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Each sample is a format's signature followed by plain text, not a picture that could be decoded,
// so the tests compare bytes. The length is passed along and must follow any change of the text: 8
// signature bytes plus 8 of text make 16 here, 4 plus 9 make 13 for the JPEG.
const QByteArray Png("\x89PNG\r\n\x1a\n"
                     "png body",
                     16);
const QByteArray Jpeg("\xFF\xD8\xFF\xE0"
                      "jpeg body",
                      13);
const QByteArray Gif("GIF89a gif body");

// What a download handler received. The handler may never run; then called stays false and the
// strings stay empty.
struct Result {
    bool called = false;
    QString id, path, target;
};

// A file that is missing or cannot be opened gives the same empty array as an empty file, so
// downloadRule() also checks that the file exists.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Tests send real requests to m_panel, one server shared by the whole class, and compare what the
// handler got, what the panel counted or received, and what lies in the cache folder. Addresses
// under /_test/pic, and query parameters such as _delay and _hang, make the panel answer in
// unusual ways. Results arrive through the event loop, so a test waits for Done or polls before it
// looks. The request counts, the cache folder and the time limits outlast a single transfer and
// are set afresh by init().
class tst_Pictures : public QObject
{
    Q_OBJECT
    WebPanelServer m_panel;
    std::unique_ptr<QTemporaryDir> m_cache;
    QString cacheDir() const { return m_cache->path() + u'/'; }

    // Runs one download to its end; Done must come within the time-outs.
    Result download(const QString &url, QObject *owner = nullptr)
    {
        // The handler writes into r by reference, so r must outlive the transfer. When the wait
        // times out, the default owner goes at return and takes the unfinished download with it,
        // as lateAnswersAreDropped() checks.
        QObject defaultOwner;
        Result r;
        auto *d = new TProfileImageDownload(
            QStringLiteral("17"), cacheDir(), url, QStringLiteral("UserImage"), owner ? owner : &defaultOwner,
            [&r](TProfileImageDownload *, QString &id, QString &path, const QString &t) {
                r.called = true;
                r.id = id;
                r.path = path;
                r.target = t;
            });
        // Attached after the constructor, so this relies on Done coming later from the event loop,
        // even for an address that is refused without a request.
        QSignalSpy done(d, &TProfileImageDownload::Done);
        if (!done.wait(15000))
            qWarning("the download did not end");
        return r;
    }

private slots:
    void initTestCase();
    void init();
    void downloadRule_data();
    void downloadRule();
    void cacheNames_data();
    void cacheNames();
    void sharedLastSegmentIsFetchedOnce();
    void uploads_data();
    void uploads();
    void uploadFailuresGiveAnEmptyAnswer_data();
    void uploadFailuresGiveAnEmptyAnswer();
    void secondUploadWaitsForTheFirst();
    void lateAnswersAreDropped();
    void closingDoesNotWait();
    void stalledTransfersEndWithinTheTimeout();
};

void tst_Pictures::initTestCase()
{
    QString error;
    QVERIFY2(m_panel.start(&error), qPrintable(error));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/a.png"), Png));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/b.jpg"), Jpeg));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/c.gif"), Gif));
    QVERIFY(m_panel.writeFixture(QStringLiteral("pics/d.png"), Png));
    // The credentials uploads_data() has to match: acc7 with code7 for rooms, Bob with bobpass for
    // profiles.
    QVERIFY(m_panel.writeFixture(QStringLiteral("panel.ini"), "[rooms]\nacc7=code7\n[profiles]\nBob=bobpass\n"));
}

// Keeps the tests apart from each other. PictureLimits() hands out the limits in force and some
// tests shorten them, so they go back to their defaults here; otherwise an idle limit of 400 ms
// set by one test would still apply in the next.
void tst_Pictures::init()
{
    m_cache = std::make_unique<QTemporaryDir>();
    QVERIFY(m_panel.resetCounts());
    PictureLimits() = PictureTransferLimits{};
    Constant::PanelUserAgent = QStringLiteral("Vrnk");
}

void tst_Pictures::downloadRule_data()
{
    QTest::addColumn<QString>("address"); // path and query on the panel
    QTest::addColumn<QString>("counted"); // the path whose requests are counted
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("gets");
    // True in exactly the rows where a GET is made, even if that GET then fails or its body is
    // thrown away. A called handler therefore does not promise that the file exists.
    QTest::addColumn<bool>("handler");
    QTest::addColumn<QByteArray>("file"); // what the cache file holds, empty: none

    QTest::newRow("png") << "/pics/a.png"
                         << "/pics/a.png" << 1 << 1 << true << Png;
    QTest::newRow("jpeg") << "/pics/b.jpg"
                          << "/pics/b.jpg" << 1 << 1 << true << Jpeg;
    QTest::newRow("gif") << "/pics/c.gif"
                         << "/pics/c.gif" << 1 << 1 << true << Gif;
    // The type must match whole: image/png followed by a parameter is turned down after the HEAD.
    QTest::newRow("type with a parameter") << "/_test/pic/p.png?type=image/png;%20charset=x"
                                           << "/_test/pic/p.png" << 1 << 0 << false << QByteArray();
    QTest::newRow("not a picture type") << "/_test/pic/h.png?type=text/html"
                                        << "/_test/pic/h.png" << 1 << 0 << false << QByteArray();
    QTest::newRow("404") << "/pics/none.png"
                         << "/pics/none.png" << 1 << 0 << false << QByteArray();
    // The count is taken at the redirect's target, where neither HEAD nor GET may arrive.
    // downloadRule() puts the panel's port in place of %1, so the target is the same server under
    // another host name.
    QTest::newRow("redirect to another host") << "/_test/pic/r.png?status=302&location=http://localhost:%1/pics/d.png"
                                              << "/pics/d.png" << 0 << 0 << false << QByteArray();
    // Followed, and the cache file is named after the address asked for: s.png holds the bytes of
    // d.png.
    QTest::newRow("redirect on the host") << "/_test/pic/s.png?status=302&location=/pics/d.png"
                                          << "/pics/d.png" << 1 << 1 << true << Png;
    QTest::newRow("body over the limit") << "/_test/pic/big.png?size=6000000"
                                         << "/_test/pic/big.png" << 1 << 1 << true << QByteArray();
    QTest::newRow("GET answers 500") << "/_test/pic/e.png?getstatus=500"
                                     << "/_test/pic/e.png" << 1 << 1 << true << QByteArray();
    // The HEAD was accepted, as the GET shows, but the GET's own type has to agree with it.
    // image/gif is a valid type by itself, as the gif row proves, yet nothing is kept here.
    QTest::newRow("GET of another type") << "/_test/pic/t.png?gettype=image/gif"
                                         << "/_test/pic/t.png" << 1 << 1 << true << QByteArray();
    QTest::newRow("body not of its type") << "/_test/pic/n.png?body=html"
                                          << "/_test/pic/n.png" << 1 << 1 << true << QByteArray();
    QTest::newRow("no length, over the limit") << "/_test/pic/nl.png?nolength=1&size=6000000"
                                               << "/_test/pic/nl.png" << 1 << 1 << true << QByteArray();
}

void tst_Pictures::downloadRule()
{
    QFETCH(QString, address);
    QFETCH(QString, counted);
    QFETCH(int, heads);
    QFETCH(int, gets);
    QFETCH(bool, handler);
    QFETCH(QByteArray, file);
    // arg() runs only on the row that has %1. In the row with a type parameter it would take the
    // %20 for place marker 20 and put the port there, spoiling the address.
    const QString url = m_panel.url(address.contains(u"%1") ? address.arg(m_panel.port()) : address);
    const Result r = download(url);
    QCOMPARE(m_panel.requestCount(counted, "HEAD"), heads);
    // The network layer may send a GET again once when the panel closed the
    // connection under it.
    const int gotGets = m_panel.requestCount(counted, "GET");
    QVERIFY2(gets == 0 ? gotGets == 0 : gotGets >= 1 && gotGets <= 2, qPrintable(QString::number(gotGets)));
    QCOMPARE(r.called, handler);
    const QString name = QUrl(url).fileName();
    const QString path = cacheDir() + name;
    if (handler) {
        QCOMPARE(r.id, QStringLiteral("17"));
        QCOMPARE(r.target, QStringLiteral("UserImage"));
        QCOMPARE(r.path, path);
    }
    QCOMPARE(ReadFile(path), file);
    QCOMPARE(QFileInfo::exists(path), !file.isEmpty());
    // No temporary file is left behind.
    QCOMPARE(QDir(cacheDir()).entryList(QDir::Files).size(), file.isEmpty() ? 0 : 1);

    // Cached now (or not): a second download of a cached picture asks nothing.
    if (!file.isEmpty()) {
        // Counting restarts so that zero covers the second download alone. After a redirect the
        // counted path and the asked path differ, d.png and s.png, so both are checked.
        QVERIFY(m_panel.resetCounts());
        const Result again = download(url);
        QVERIFY(again.called);
        QCOMPARE(again.path, path);
        QCOMPARE(m_panel.requestCount(counted), 0);
        QCOMPARE(m_panel.requestCount(QUrl(url).path()), 0);
    }
}

void tst_Pictures::cacheNames_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name"); // empty: no file, no request
    QTest::newRow("plain") << "/pics/a.png"
                           << "a.png";
    QTest::newRow("query string") << "/pics/a.png?v=3&x=y"
                                  << "a.png";
    QTest::newRow("query and fragment") << "/pics/a.png?v=3#top"
                                        << "a.png";
    QTest::newRow("trailing slash") << "/pics/"
                                    << "";
    QTest::newRow("dot dot") << "/pics/.."
                             << "";
    // Names are judged after percent-decoding: %2e%2e is the parent folder, and a%2Fb.png would
    // reach into a subfolder.
    QTest::newRow("encoded dot dot") << "/pics/%2e%2e"
                                     << "";
    QTest::newRow("encoded slash") << "/pics/a%2Fb.png"
                                   << "";
    QTest::newRow("encoded backslash") << "/pics/a%5Cb.png"
                                       << "";
    // On Windows c:a.png means a file in the current folder of drive c, not a file in the cache.
    QTest::newRow("drive colon") << "/pics/c:a.png"
                                 << "";
    QTest::newRow("encoded blank") << "/pics/my%20pic.png"
                                   << "my pic.png";
}

void tst_Pictures::cacheNames()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    if (!name.isEmpty())
        QVERIFY(m_panel.writeFixture(QStringLiteral("pics/") + name, Png));
    const Result r = download(m_panel.url(address));
    QCOMPARE(r.called, !name.isEmpty());
    if (name.isEmpty()) {
        QCOMPARE(m_panel.counts(), QString());
        QCOMPARE(QDir(cacheDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
    } else {
        QCOMPARE(r.path, cacheDir() + name);
        QCOMPARE(ReadFile(r.path), Png);
    }
    // Nothing was written outside the cache folder.
    QCOMPARE(QDir(m_cache->path() + QStringLiteral("/..")).entryList({QStringLiteral("*.png")}, QDir::Files),
             QStringList());
}

void tst_Pictures::sharedLastSegmentIsFetchedOnce()
{
    // Two addresses ending in the same segment share one cache file.
    QVERIFY(download(m_panel.url(QStringLiteral("/pics/a.png"))).called);
    QVERIFY(m_panel.writeFixture(QStringLiteral("other/a.png"), Gif));
    const Result second = download(m_panel.url(QStringLiteral("/other/a.png")));
    QVERIFY(second.called);
    QCOMPARE(m_panel.requestCount(QStringLiteral("/other/a.png")), 0);
    QCOMPARE(ReadFile(second.path), Png);
}

void tst_Pictures::uploads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("fields"); // before the file part
    QTest::addColumn<QString>("answer");     // "url" for a stored picture's address

    // The form is compared field by field in this order, with the password shown as (given)
    // whether it is right or wrong. accid carries the account for ROOM and the user name for PROF;
    // MSG sends neither accid nor mpass.
    const QStringList msg{QStringLiteral("adelreq=")};
    const QStringList room{QStringLiteral("adelreq="), QStringLiteral("mpass=(given)"), QStringLiteral("accid=acc7")};
    const QStringList prof{QStringLiteral("adelreq="), QStringLiteral("mpass=(given)"), QStringLiteral("accid=Bob")};
    QTest::newRow("MSG") << "MSG"
                         << "/pnl/updelMsgs.php"
                         << "MSG" << Png << "" << msg << "url";
    QTest::newRow("MSG, private window") << "MSG"
                                         << "/pnl/updelMsgs.php"
                                         << "MSGPRV" << Jpeg << "" << msg << "url";
    QTest::newRow("MSG, too large") << "MSG"
                                    << "/pnl/updelMsgs.php"
                                    << "MSG" << Png + QByteArray(310 * 1024, 'x') << "" << msg << "large";
    QTest::newRow("MSG, not a picture") << "MSG"
                                        << "/pnl/updelMsgs.php"
                                        << "MSG" << QByteArray("text") << "" << msg << "error";
    QTest::newRow("ROOM") << "ROOM"
                          << "/pnl/uproomimage.php"
                          << "UPLOADROOMIMAGE" << Png << "code7" << room << "url";
    QTest::newRow("ROOM, wrong code") << "ROOM"
                                      << "/pnl/uproomimage.php"
                                      << "UPLOADROOMIMAGE" << Png << "nope" << room << "errorcode";
    // A GIF saved as photo.png: uploads() expects it to be sent as image/png, so the type of the
    // part follows the file name and not the content.
    QTest::newRow("PROF") << "PROF"
                          << "/pnl/upProfileimg.php"
                          << "UploadProfileImage" << Gif << "bobpass" << prof << "url";
    QTest::newRow("PROF, wrong password") << "PROF"
                                          << "/pnl/upProfileimg.php"
                                          << "UploadProfileImage" << Gif << "x" << prof << "errorcode";
}

void tst_Pictures::uploads()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QString, target);
    QFETCH(QByteArray, picture);
    QFETCH(QString, code);
    QFETCH(QStringList, fields);
    QFETCH(QString, answer);
    Constant::AccountId = QStringLiteral("acc7");
    Constant::MyName = QStringLiteral("Bob");
    // The credential this kind should not use gets a value the panel does not accept, so sending
    // the wrong one would bring errorcode instead of an address.
    Constant::RoomSecurityCode = kind == u"ROOM" ? code : QStringLiteral("unused");
    Constant::RegPassword = kind == u"PROF" ? code : QStringLiteral("unused");
    const QString file = m_cache->filePath(picture == Jpeg ? QStringLiteral("photo.jpg") : QStringLiteral("photo.png"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(picture) == picture.size());
    // Closed first, since the upload is given only the path and bytes still buffered here would be
    // missing from the file.
    f.close();

    QObject owner;
    bool called = false;
    QString gotTarget, gotAnswer;
    TUPLOADTHR *upload = StartImageUpload(
        target, m_panel.url(path), file, &owner,
        [&](TUPLOADTHR *, QString &t, QString &a) {
            called = true;
            gotTarget = t;
            gotAnswer = a;
        },
        kind);
    QCOMPARE(Constant::ImageUploadThread.data(), upload);
    QSignalSpy done(upload, &TUPLOADTHR::Done);
    QVERIFY(done.wait(15000));
    QVERIFY(called);
    QCOMPARE(gotTarget, target);
    if (answer == u"url")
        QVERIFY2(gotAnswer.startsWith(m_panel.url(QStringLiteral("/uploads/"))), qPrintable(gotAnswer));
    else
        QCOMPARE(gotAnswer, answer);
    QStringList expected = fields;
    // The file part comes last, as name, type and size: for Png it is "image=@photo.png image/png
    // 16".
    expected << QStringLiteral("image=@%1 %2 %3")
                    .arg(QFileInfo(file).fileName(), QString::fromLatin1(picture == Jpeg ? "image/jpeg" : "image/png"))
                    .arg(picture.size());
    QCOMPARE(m_panel.lastForm(path), expected);
    // The password or code must not turn up in the panel's output. Every string contains the empty
    // string, so rows without a code look for the character \x01 instead, which is not expected
    // there.
    QVERIFY(!m_panel.output().contains(code.isEmpty() ? QStringLiteral("\x01") : code));
}

void tst_Pictures::uploadFailuresGiveAnEmptyAnswer_data()
{
    // Empty stands for the normal upload address, a leading slash for a path on the panel;
    // anything else is used as it is.
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<int>("requests"); // at /pnl/updelMsgs.php
    QTest::newRow("connection refused") << "http://127.0.0.1:1/pnl/updelMsgs.php"
                                        << "MSG" << true << 0;
    QTest::newRow("unknown kind posts nothing") << ""
                                                << "XYZ" << true << 0;
    QTest::newRow("no file") << ""
                             << "MSG" << false << 0;
    QTest::newRow("not http") << "ftp://127.0.0.1/pnl/updelMsgs.php"
                              << "MSG" << true << 0;
    // _hang keeps the panel from answering, so the 500 ms idle limit ends this upload. The request
    // did arrive and counts as 1.
    QTest::newRow("server error") << "/pnl/updelMsgs.php?_hang=1"
                                  << "MSG" << true << 1;
}

void tst_Pictures::uploadFailuresGiveAnEmptyAnswer()
{
    QFETCH(QString, url);
    QFETCH(QString, kind);
    QFETCH(bool, fileThere);
    QFETCH(int, requests);
    PictureLimits().idleMs = 500;
    const QString address = url.isEmpty()          ? m_panel.url(QStringLiteral("/pnl/updelMsgs.php"))
                            : url.startsWith(u'/') ? m_panel.url(url)
                                                   : url;
    const QString file = m_cache->filePath(QStringLiteral("p.png"));
    if (fileThere) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(Png) == Png.size());
    }
    QObject owner;
    int calls = 0;
    // Starts as a text no answer uses, so that an empty value proves the handler set it.
    QString gotAnswer = QStringLiteral("unset");
    auto *upload = new TUPLOADTHR(
        QStringLiteral("MSG"), address, file, &owner,
        [&](TUPLOADTHR *, QString &, QString &a) {
            ++calls;
            gotAnswer = a;
        },
        kind);
    QSignalSpy done(upload, &TUPLOADTHR::Done);
    QVERIFY(done.wait(15000));
    // A failed upload still calls its handler, exactly once, unlike a download whose HEAD was
    // refused.
    QCOMPARE(calls, 1);
    QCOMPARE(gotAnswer, QString());
    QCOMPARE(m_panel.requestCount(QStringLiteral("/pnl/updelMsgs.php")), requests);
}

void tst_Pictures::secondUploadWaitsForTheFirst()
{
    const QString file = m_cache->filePath(QStringLiteral("p.png"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(Png) == Png.size());
    f.close();
    QObject owner;
    QStringList order;
    // -1 tells a handler that never ran from one that saw no requests. The second upload has a
    // path of its own so that its requests can be counted apart from the first's.
    int secondRequestsWhenFirstAnswered = -1;
    StartImageUpload(
        QStringLiteral("first"), m_panel.url(QStringLiteral("/pnl/updelMsgs.php?_delay=300")), file, &owner,
        [&](TUPLOADTHR *, QString &t, QString &) {
            order << t;
            // Sampled inside the first handler: a count read after both have ended would not show
            // whether the second request went out early.
            secondRequestsWhenFirstAnswered = m_panel.requestCount(QStringLiteral("/_test/pic/second"));
        },
        QStringLiteral("MSG"));
    TUPLOADTHR *second = StartImageUpload(
        QStringLiteral("second"), m_panel.url(QStringLiteral("/_test/pic/second")), file, &owner,
        [&](TUPLOADTHR *, QString &t, QString &) { order << t; }, QStringLiteral("MSG"));
    QSignalSpy done(second, &TUPLOADTHR::Done);
    QVERIFY(done.wait(15000));
    QCOMPARE(order, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    QCOMPARE(secondRequestsWhenFirstAnswered, 0);
    QCOMPARE(m_panel.requestCount(QStringLiteral("/_test/pic/second")), 1);
}

void tst_Pictures::lateAnswersAreDropped()
{
    // The owner goes while the panel is slow: no handler, and the transfer stops.
    auto owner = std::make_unique<QObject>();
    bool called = false;
    // QPointer turns null when its object is deleted, which is how the checks below see that the
    // transfer is gone.
    QPointer<TProfileImageDownload> d = new TProfileImageDownload(
        QStringLiteral("1"), cacheDir(), m_panel.url(QStringLiteral("/pics/a.png?_delay=300")),
        QStringLiteral("UserImage"), owner.get(),
        [&](TProfileImageDownload *, QString &, QString &, const QString &) { called = true; });
    const QString file = m_cache->filePath(QStringLiteral("p.png"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(Png) == Png.size());
    f.close();
    QPointer<TUPLOADTHR> u = new TUPLOADTHR(
        QStringLiteral("MSG"), m_panel.url(QStringLiteral("/pnl/updelMsgs.php?_delay=300")), file, owner.get(),
        [&](TUPLOADTHR *, QString &, QString &) { called = true; }, QStringLiteral("MSG"));
    // Long enough for the requests to go out, short enough to fall before the answers delayed by
    // 300 ms.
    QTest::qWait(100);
    owner.reset();
    // Checked with no event loop in between: the transfers must die together with their owner, not
    // through a later deferred delete.
    QVERIFY(!d);
    QVERIFY(!u);
    QTest::qWait(600);
    QVERIFY(!called);
    QVERIFY(!QFileInfo::exists(cacheDir() + QStringLiteral("a.png")));
    QCOMPARE(m_panel.requestCount(QStringLiteral("/pnl/updelMsgs.php")), 1);
}

void tst_Pictures::closingDoesNotWait()
{
    // The owner stays alive throughout, so it is EndImageThreads() that must silence the handlers.
    QObject owner;
    bool called = false;
    StartImageDownload(QStringLiteral("0"), cacheDir(), m_panel.url(QStringLiteral("/pics/a.png?_hang=1")),
                       QStringLiteral("Banner"), &owner,
                       [&](TProfileImageDownload *, QString &, QString &, const QString &) { called = true; });
    const QString file = m_cache->filePath(QStringLiteral("p.png"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(Png) == Png.size());
    f.close();
    StartImageUpload(
        QStringLiteral("MSG"), m_panel.url(QStringLiteral("/pnl/updelMsgs.php?_hang=1")), file, &owner,
        [&](TUPLOADTHR *, QString &, QString &) { called = true; }, QStringLiteral("MSG"));
    // Both transfers must be under way before closing, or the test would not show that closing
    // cuts off requests still waiting for an answer.
    QTRY_COMPARE(m_panel.requestCount(QStringLiteral("/pnl/updelMsgs.php")), 1);
    QTRY_COMPARE(m_panel.requestCount(QStringLiteral("/pics/a.png")), 1);
    QElapsedTimer clock;
    clock.start();
    EndImageThreads();
    QVERIFY(clock.elapsed() < 100);
    QTRY_VERIFY(!Constant::ImageDownloadThread);
    QTRY_VERIFY(!Constant::ImageUploadThread);
    QTest::qWait(200);
    QVERIFY(!called);
}

void tst_Pictures::stalledTransfersEndWithinTheTimeout()
{
    PictureLimits().idleMs = 400;
    QElapsedTimer clock;
    clock.start();
    // The HEAD itself gets no answer, so no handler runs. The bound of 3 seconds is well under the
    // 15 seconds download() would wait.
    const Result r = download(m_panel.url(QStringLiteral("/pics/a.png?_hang=1")));
    QVERIFY(!r.called);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // A trickling answer is cut by the whole-transfer limit.
    PictureLimits().idleMs = 5000;
    // The idle limit is raised out of the way, as bytes keep arriving; of the two limits only the
    // 500 ms total can end this within 3 seconds.
    PictureLimits().totalMs = 500;
    clock.restart();
    const Result slow = download(m_panel.url(QStringLiteral("/_test/pic/slow.png?size=100000&_trickle=20")));
    QVERIFY(slow.called); // the HEAD was good; the GET was cut
    QVERIFY(!QFileInfo::exists(slow.path));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(tst_Pictures)
#include "tst_pictures.moc"
