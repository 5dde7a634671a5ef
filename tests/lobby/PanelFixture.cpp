/*
 * Answers HTTP requests from a table that the test fills, on a server thread, and keeps a log of
 * what was asked. The constructor starts the thread and waits until the port is known, so the
 * address is usable at once. The worker cuts the incoming bytes into request heads, logs each one,
 * looks up its reply and sends it now, later or not at all. The table and the log are shared by
 * both threads and guarded by one mutex, and readers get copies. The destructor joins the thread
 * before these members go away.
 */
#include "PanelFixture.h"

#include <QBuffer>
#include <QImage>
#include <QMutexLocker>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

class TPanelFixture::Worker : public QObject
{
public:
    explicit Worker(TPanelFixture &owner) : m_owner(owner) { }

    // Has to run on the server thread, so that the server and its sockets get their events there.
    // The port is written before the semaphore is released, so the waiting constructor sees it.
    void Listen(QSemaphore &ready, quint16 &port)
    {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost, 0);
        port = m_server->serverPort();
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                Serve(socket);
        });
        ready.release();
    }

private:
    void Serve(QTcpSocket *socket)
    {
        socket->setParent(this);
        // Deletion waits for the event loop, so the buffer entry that the read handler refers to
        // is still there when an answer closes the socket.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            // A read can bring half a head or several at once. Incomplete bytes stay for the next
            // read. For "GET / HTTP/1.1" and a blank line the end is at 14, and 18 bytes are
            // removed.
            for (;;) {
                const qsizetype end = buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer.left(end);
                buffer.remove(0, end + 4);
                Answer(socket, head);
            }
        });
        // A later socket may get the same address and would otherwise inherit the leftover bytes.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
    }

    void Answer(QTcpSocket *socket, const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        // Splitting at '\n' leaves a '\r' on the lines, hence the trimming. value() gives an empty
        // array for a missing part, so a broken request line does not read out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = first.value(0);
        request.rawTarget = first.value(1);
        request.target = QUrl::fromPercentEncoding(request.rawTarget);
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "user-agent")
                request.userAgent = line.mid(colon + 1).trimmed();
        }
        // Logged before the lookup, so hanging, delayed and unknown requests count too, and a test
        // that has its answer will find the request in the log.
        m_owner.Record(request);
        const Reply reply = m_owner.Lookup(request.target);
        // Returning without a word leaves the connection open, so the client runs into its own
        // timeout.
        if (reply.hang)
            return;
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
        if (!reply.contentType.isEmpty())
            answer += "Content-Type: " + reply.contentType + "\r\n";
        // A HEAD answer gives the length of the body it leaves out, as HTTP allows.
        answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        answer += "Connection: close\r\n\r\n";
        if (request.method != "HEAD")
            answer += reply.body;
        // The client may hang up during the delay and the socket be deleted. The guarded pointer
        // is then null and nothing is sent.
        QPointer<QTcpSocket> target(socket);
        auto send = [target, answer] {
            if (!target)
                return;
            target->write(answer);
            // Closes only after the pending bytes have been written.
            target->disconnectFromHost();
        };
        // A timer keeps the server thread free to serve other connections during the delay.
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, this, send);
        else
            send();
    }

    TPanelFixture &m_owner;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

TPanelFixture::TPanelFixture()
{
    m_worker = new Worker(*this);
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    QSemaphore ready;
    // The call is queued to the worker's thread. It refers to the local semaphore, which stays
    // valid because acquire() below blocks until Listen has released it.
    QMetaObject::invokeMethod(
        m_worker, [this, &ready] { m_worker->Listen(ready, m_port); }, Qt::QueuedConnection);
    ready.acquire();
}

TPanelFixture::~TPanelFixture()
{
    m_thread.quit();
    // The worker uses the owner's mutex, table and log, so its thread must have ended before they
    // are destroyed.
    m_thread.wait();
}

QString TPanelFixture::Root() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

void TPanelFixture::Set(const QString &target, const Reply &reply)
{
    QMutexLocker lock(&m_mutex);
    // Replaces an earlier reply for the same target, so a test can change an answer between two
    // requests.
    m_replies.insert(target, reply);
}

void TPanelFixture::SetText(const QString &target, const QString &text, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = text.toUtf8();
    Set(target, reply);
}

void TPanelFixture::SetPicture(const QString &target, const QByteArray &bytes, const QByteArray &type)
{
    Reply reply;
    reply.contentType = type;
    reply.body = bytes;
    Set(target, reply);
}

TPanelFixture::Reply TPanelFixture::Lookup(const QString &target) const
{
    // The reply is returned as a copy, so the lock is not held while it is sent or delayed.
    QMutexLocker lock(&m_mutex);
    const auto found = m_replies.find(target);
    if (found != m_replies.end())
        return *found;
    Reply missing;
    missing.status = 404;
    missing.contentType = "text/html";
    missing.body = "<html><body>Not Found~</body></html>";
    return missing;
}

void TPanelFixture::Record(const Request &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}

QList<TPanelFixture::Request> TPanelFixture::Requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int TPanelFixture::Count(const QByteArray &method, const QString &target) const
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    // The method must match in case, and the target is the percent-decoded one: "/a%20b" is
    // counted as "/a b".
    for (const Request &r : m_requests)
        if (r.method == method && r.target == target)
            ++n;
    return n;
}

int TPanelFixture::CountAll() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_requests.size());
}

void TPanelFixture::ClearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

QByteArray TestPicture(const char *format, int side, Qt::GlobalColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
