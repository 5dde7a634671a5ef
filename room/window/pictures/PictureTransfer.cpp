#include "room/window/pictures/PictureTransfer.h"

#include "room/window/pictures/PicturesLog.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

PictureTransferLimits &PictureLimits()
{
    static PictureTransferLimits limits;
    return limits;
}

QNetworkAccessManager *PictureNetwork()
{
    static QNetworkAccessManager *network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

bool IsFetchableUrl(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

QNetworkRequest PictureRequest(const QUrl &url, const QByteArray &userAgent)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    request.setTransferTimeout(PictureLimits().idleMs);
    return request;
}

void WatchPictureReply(QNetworkReply *reply, const QUrl &origin)
{
    // Redirects stay on the host and never go from https to http.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, origin](const QUrl &target) {
        const QUrl next = origin.resolved(target);
        const bool sameHost = next.host().compare(origin.host(), Qt::CaseInsensitive) == 0;
        const bool keepsScheme =
            next.scheme() == origin.scheme() || (origin.scheme() == u"http" && next.scheme() == u"https");
        if (IsFetchableUrl(next) && sameHost && keepsScheme)
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(PictureLimits().totalMs);
}

QByteArray LastHeader(const QNetworkReply *reply, const QByteArray &name)
{
    QByteArray value;
    for (const auto &pair : reply->rawHeaderPairs()) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            value = pair.second;
    }
    // Qt joins a repeated header with commas, and after a followed redirect
    // the redirect's own headers may stay joined in front of the final ones.
    const qsizetype comma = value.lastIndexOf(',');
    return comma < 0 ? value : value.mid(comma + 1).trimmed();
}

bool IsPictureType(const QByteArray &contentType)
{
    return contentType == "image/jpeg" || contentType == "image/png" || contentType == "image/gif";
}

bool BodyMatchesType(const QByteArray &data, const QByteArray &contentType)
{
    if (contentType == "image/png")
        return data.startsWith("\x89PNG\r\n\x1a\n");
    if (contentType == "image/jpeg")
        return data.startsWith("\xFF\xD8\xFF");
    if (contentType == "image/gif")
        return data.startsWith("GIF87a") || data.startsWith("GIF89a");
    return false;
}

Q_LOGGING_CATEGORY(lcPictures, "varnesk.pictures")
