// Answers shaped by their query, for tests of picture downloads:
//   /_test/pic/<name>   GET, HEAD and POST; a small PNG unless the query says:
//     status=N      status of every answer       getstatus=N  of GET only
//     type=T        content type of every answer gettype=T    of GET only
//     size=N        a body of N bytes (a PNG signature, then zeros)
//     body=html     an HTML page as body
//     location=URL  a Location header (with status=302 a redirect)
//     nolength=1    no Content-Length; the body ends when the connection closes
//     headlength=N  the Content-Length announced on HEAD
// Any address also takes _delay=ms, _hang=1 and _trickle=ms (see PanelServer).
#include "PanelRoutes.h"
#include "PanelState.h"

namespace {
// A 1x1 PNG.
const QByteArray TinyPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

PanelReply shapedPicture(const PanelRequest &req, PanelState &)
{
    const QUrlQuery &q = req.query;
    auto value = [&](const char *key) { return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    const bool isGet = req.method == "GET";
    PanelReply reply;
    reply.contentType = "image/png";
    reply.body = TinyPng;
    if (q.hasQueryItem(QStringLiteral("status")))
        reply.status = value("status").toInt();
    if (isGet && q.hasQueryItem(QStringLiteral("getstatus")))
        reply.status = value("getstatus").toInt();
    if (q.hasQueryItem(QStringLiteral("type")))
        reply.contentType = value("type").toLatin1();
    if (isGet && q.hasQueryItem(QStringLiteral("gettype")))
        reply.contentType = value("gettype").toLatin1();
    if (q.hasQueryItem(QStringLiteral("size"))) {
        const qsizetype size = qBound<qsizetype>(0, qsizetype(value("size").toLongLong()), qsizetype(64) * 1024 * 1024);
        reply.body = QByteArray(size, '\0');
        reply.body.replace(0, qMin<qsizetype>(8, size), QByteArray("\x89PNG\r\n\x1a\n", 8).left(size));
    }
    if (value("body") == QLatin1String("html"))
        reply.body = "<html><body>Not a picture</body></html>";
    if (q.hasQueryItem(QStringLiteral("location")))
        reply.headers.emplaceBack("Location", value("location").toUtf8());
    if (q.hasQueryItem(QStringLiteral("nolength")))
        reply.omitLength = true;
    if (q.hasQueryItem(QStringLiteral("headlength")))
        reply.headLength = value("headlength").toLongLong();
    return reply;
}
} // namespace

void RegisterTestRoutes(PanelRoutes &routes)
{
    routes.addPrefix("GET", QStringLiteral("/_test/pic/"), shapedPicture);
    routes.addPrefix("POST", QStringLiteral("/_test/pic/"), shapedPicture);
}
