/*
 * Makes blocking HTTP requests on top of Qt's asynchronous network classes. Get and Head both go
 * through Send, which starts the request and runs a local event loop until the reply finishes or
 * is aborted. The silence limit, the total limit, the size limit and the stop flag all end a
 * request by aborting the reply. The caller then gets an Answer whose ok flag must be checked
 * before the body is used.
 */
#include "lobby/core/PanelHttpClient.h"

#include "lobby/core/LobbyLog.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace {

// Shared by all clients and read at the start of each request, so a change does not affect one
// under way.
std::atomic_int g_silenceMs{15000};
std::atomic_int g_totalMs{30000};

// How often a waiting request looks at the stop flag.
constexpr int StopPollMs = 20;

// Finds the charset parameter in any case and strips its quotes: text/html; Charset="utf-8" gives
// utf-8. Without the parameter the result is empty.
QByteArray DeclaredCharset(const QByteArray &contentType)
{
    for (QByteArray part : contentType.split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray name = part.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return {};
}

} // namespace

// The stop flag is held by reference, so it must outlive the client.
TPanelHttpClient::TPanelHttpClient(const QString &userAgent, const std::atomic_bool &stop)
    : m_userAgent(userAgent), m_stop(stop)
{
    m_manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

void TPanelHttpClient::SetTimeouts(int silenceMs, int totalMs)
{
    g_silenceMs = silenceMs;
    g_totalMs = totalMs;
}

bool TPanelHttpClient::IsFetchable(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

TPanelHttpClient::Answer TPanelHttpClient::Get(const QString &address, qint64 maxBytes)
{
    return Send(address, false, maxBytes);
}

// The limit of 0 fits because a HEAD answer carries no body.
TPanelHttpClient::Answer TPanelHttpClient::Head(const QString &address) { return Send(address, true, 0); }

TPanelHttpClient::Answer TPanelHttpClient::Send(const QString &address, bool head, qint64 maxBytes)
{
    Answer answer;
    if (m_stop || !IsFetchable(address))
        return answer;

    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setMaximumRedirectsAllowed(3);
    request.setTransferTimeout(g_silenceMs.load());

    QNetworkReply *reply = head ? m_manager.head(request) : m_manager.get(request);
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!head) {
        // An unknown total is reported as -1, so then only the received count can pass the limit.
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
            if (received > maxBytes || total > maxBytes) {
                tooLarge = true;
                reply->abort();
            }
        });
    }
    // The flag sends no signal, so it is polled; a stop is noticed within about StopPollMs.
    QTimer stopPoll;
    QObject::connect(&stopPoll, &QTimer::timeout, &loop, [&] {
        if (m_stop)
            reply->abort();
    });
    stopPoll.start(StopPollMs);
    // The loop is the context object, so a timer still pending is dropped when Send returns.
    QTimer::singleShot(g_totalMs.load(), &loop, [reply] { reply->abort(); });
    // A reply that is already finished may not signal again, so waiting for it could hang.
    if (!reply->isFinished())
        loop.exec();
    stopPoll.stop();

    // Stays 0 when no HTTP answer arrived. Status and content type are filled in even for a failed
    // request.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->rawHeader("Content-Type");
    if (reply->error() == QNetworkReply::NoError && !tooLarge && !m_stop) {
        answer.body = reply->readAll();
        answer.ok = answer.status >= 200 && answer.status < 300 && answer.body.size() <= qMax<qint64>(maxBytes, 0);
    } else {
        qCDebug(lcLobby) << "request failed:" << reply->url().toDisplayString(QUrl::RemoveQuery)
                         << reply->errorString();
    }
    delete reply;
    return answer;
}

// An unknown charset name makes the decoder invalid, and the text is then read as UTF-8.
QString TPanelHttpClient::BodyText(const Answer &answer)
{
    const QByteArray charset = DeclaredCharset(answer.contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(answer.body);
    }
    return QString::fromUtf8(answer.body);
}
