/*
 * Turns the bytes of loopback connections into requests and their replies, one at a time per
 * connection. A new socket gets its own ConnectionState; onReadable gathers bytes there until
 * ParseRequest finds a whole request, then marks the connection busy and passes the request to
 * serve. That picks the handler, applies the test delays and calls writeReply, whose finish step
 * clears busy and takes up bytes that arrived meanwhile. Everything runs on the event loop through
 * signals and timers, so a slow reply does not hold up other connections.
 */
#include "PanelServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {
constexpr qsizetype MaxHeaderBytes = 64 * 1024;
constexpr qsizetype MaxBodyBytes = 32 * 1024 * 1024;

// Per connection: bytes read so far, and whether a request is being served
// (the next one is read only after its reply).
struct ConnectionState {
    QByteArray buffer;
    bool busy = false;
};

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    // Test routes can ask for any number, so an unlisted status still gets a phrase.
    default: return "Status";
    }
}

void logLine(const QByteArray &method, const QString &path, int status)
{
    // Paths only: queries and bodies are never printed.
    std::printf("request %s %s %d\n", method.constData(), path.toUtf8().constData(), status);
    // Standard output may be a pipe, where lines would otherwise wait in the buffer; flushing lets
    // a reader see each one at once.
    std::fflush(stdout);
}
} // namespace

PanelServer::PanelServer(QStringList roots, QObject *parent) : QObject(parent), m_state(std::move(roots))
{
    RegisterAllRoutes(m_routes);
    connect(&m_server, &QTcpServer::newConnection, this, &PanelServer::onNewConnection);
}

bool PanelServer::listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

qsizetype PanelServer::ParseRequest(const QByteArray &buffer, PanelRequest &request, int &status)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // This limit applies only while the blank line that ends the headers has not been found.
        if (buffer.size() > MaxHeaderBytes) {
            status = 400;
            return -1;
        }
        return 0;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3 || !first.at(2).startsWith("HTTP/1.") || !first.at(1).startsWith('/')) {
        status = 400;
        return -1;
    }
    request = PanelRequest{};
    request.method = first.at(0);
    request.target = first.at(1);
    const QUrl url(QString::fromLatin1(request.target), QUrl::StrictMode);
    if (!url.isValid()) {
        status = 400;
        return -1;
    }
    // The path is decoded for route matching, but the query stays encoded until it is split, so a
    // %26 inside a value is not taken for a separator.
    request.path = url.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            status = 400;
            return -1;
        }
        // A repeated header replaces the earlier one, so the last value counts.
        request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    if (request.headers.contains("transfer-encoding")) {
        status = 501;
        return -1;
    }
    bool ok = true;
    const QByteArray lengthText = request.header("content-length");
    // Without a Content-Length the body is taken as empty; text that is not a number clears ok and
    // gives 400.
    const qlonglong length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
    if (!ok || length < 0) {
        status = 400;
        return -1;
    }
    // Checked before the body has arrived, so an oversized request is refused from its headers
    // alone.
    if (length > MaxBodyBytes) {
        status = 413;
        return -1;
    }
    // For example, headers ending at offset 100 with a length of 20 need 124 bytes, the 4 being
    // the blank line. Until they are there the result is 0, and the next call parses again from
    // the start.
    const qsizetype total = end + 4 + length;
    if (buffer.size() < total)
        return 0;
    request.body = buffer.mid(end + 4, length);
    return total;
}

void PanelServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *conn = new ConnectionState;
        // The state is a plain heap object without a Qt parent, so it is freed together with its
        // socket.
        connect(socket, &QObject::destroyed, socket, [conn] { delete conn; });
        socket->setProperty("panelConnection", QVariant::fromValue(static_cast<void *>(conn)));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void PanelServer::onReadable(QTcpSocket *socket)
{
    auto *conn = static_cast<ConnectionState *>(socket->property("panelConnection").value<void *>());
    conn->buffer += socket->readAll();
    // Bytes that arrive during a reply stay in the buffer; finish in writeReply comes back for
    // them.
    if (conn->busy)
        return;
    PanelRequest request;
    int status = 0;
    const qsizetype used = ParseRequest(conn->buffer, request, status);
    if (used == 0)
        return;
    if (used < 0) {
        PanelReply reply = PanelReply::text(status, reasonPhrase(status));
        reply.headers.emplaceBack("Connection", "close");
        // The failed parse may have left HEAD or no method at all; GET makes writeReply send the
        // error text. The connection then closes, as the start of a next request is unknown.
        request.method = "GET";
        writeReply(socket, request, reply);
        socket->disconnectFromHost();
        return;
    }
    conn->buffer.remove(0, used);
    request.localPort = socket->localPort();
    // Must be set before serve, which may write the whole reply and clear it again before
    // returning.
    conn->busy = true;
    serve(socket, request);
}

void PanelServer::serve(QTcpSocket *socket, const PanelRequest &request)
{
    // Control requests leave the counters and the log untouched, so a test can query the panel
    // without changing what it measures.
    const bool control = request.path.startsWith(QLatin1String("/_panel/"));
    if (!control)
        m_state.count(request.method, request.path);

    const PanelHandler *handler = m_routes.find(request.method, request.path);
    PanelReply reply = handler ? (*handler)(request, m_state) : PanelReply::text(405, "method not allowed");
    // Any address can be slowed down or stopped for tests.
    if (!control) {
        if (request.query.hasQueryItem(QStringLiteral("_hang")))
            reply.hang = true;
        if (request.query.hasQueryItem(QStringLiteral("_delay")))
            reply.delayMs = request.query.queryItemValue(QStringLiteral("_delay")).toInt();
        if (request.query.hasQueryItem(QStringLiteral("_trickle")))
            reply.trickleMs = request.query.queryItemValue(QStringLiteral("_trickle")).toInt();
    }
    if (!control)
        logLine(request.method, request.path, reply.hang ? 0 : reply.status);
    // Busy stays true here, so later requests on this connection are buffered but not answered.
    if (reply.hang)
        return; // the connection stays open and silent until the client gives up

    // The client may disconnect during the delay and the socket be deleted; the guard then turns
    // null and the reply is dropped. Request and reply are captured by value because they outlive
    // this call.
    QPointer<QTcpSocket> guard(socket);
    auto send = [this, guard, request, reply] {
        if (guard)
            writeReply(guard, request, reply);
    };
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, send);
    else
        send();
}

void PanelServer::writeReply(QTcpSocket *socket, const PanelRequest &request, const PanelReply &reply)
{
    // Without a length the client can tell the end of the body only by the close, so omitLength
    // forces one.
    const bool closeAfter = reply.omitLength || request.header("connection").toLower() == "close"
                            || std::any_of(reply.headers.cbegin(), reply.headers.cend(), [](const auto &h) {
                                   return h.first.toLower() == "connection" && h.second.toLower() == "close";
                               });
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.omitLength) {
        // A HEAD reply announces the size of the body it leaves out, unless the route set
        // headLength.
        const qint64 length = request.isHead() && reply.headLength >= 0 ? reply.headLength : reply.body.size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    for (const auto &h : reply.headers) {
        // Skipped because the one Connection line is written below from closeAfter.
        if (h.first.toLower() != "connection")
            head += h.first + ": " + h.second + "\r\n";
    }
    head += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";
    socket->write(head);

    auto *conn = static_cast<ConnectionState *>(socket->property("panelConnection").value<void *>());
    // Must run after the last piece is written: disconnectFromHost still sends what is queued, but
    // later writes would be lost.
    auto finish = [this, socket, conn, closeAfter] {
        if (closeAfter) {
            socket->disconnectFromHost();
            return;
        }
        if (conn) {
            conn->busy = false;
            if (!conn->buffer.isEmpty())
                QTimer::singleShot(0, socket, [this, socket] { onReadable(socket); });
        }
    };
    if (request.isHead() || reply.body.isEmpty()) {
        finish();
        return;
    }
    if (reply.trickleMs <= 0) {
        socket->write(reply.body);
        finish();
        return;
    }
    // A slow sender: one small piece per tick.
    auto *timer = new QTimer(socket);
    // Shared, because the position must last from tick to tick after this function returns.
    auto offset = std::make_shared<qsizetype>(0);
    const QByteArray body = reply.body;
    connect(timer, &QTimer::timeout, socket, [socket, timer, offset, body, finish] {
        // A body of 150 bytes goes out as 64, 64 and 22, over three ticks.
        const qsizetype piece = qMax<qsizetype>(1, qMin<qsizetype>(64, body.size() - *offset));
        socket->write(body.mid(*offset, piece));
        *offset += piece;
        if (*offset >= body.size()) {
            timer->stop();
            timer->deleteLater();
            finish();
        }
    });
    timer->start(reply.trickleMs);
}
