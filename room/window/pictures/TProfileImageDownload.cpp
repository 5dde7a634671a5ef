/*
 * Works through three steps on the event loop: Execute looks for a cached file, HeadFinished
 * judges the answer to a HEAD request, and GetFinished stores the body. One request runs at a
 * time, held in m_reply, and each finish step clears it before going on. A path with nothing to
 * show goes straight to End, while the others go through DoUpdateVisual, which calls the handler
 * first. After a good HEAD the handler runs even when nothing was written, so it has to check for
 * the file.
 */
#include "room/window/pictures/TProfileImageDownload.h"

#include "room/window/pictures/PictureTransfer.h"
#include "room/window/pictures/PicturesLog.h"
#include "shared/CacheFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

QByteArray TProfileImageDownload::UserAgent()
{
    return QByteArrayLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");
}

TProfileImageDownload::TProfileImageDownload(const QString &AuserPid, const QString &ALOCALPATH,
                                             const QString &aImageProfileurl, const QString &Atargetdownload,
                                             QObject *owner, TProfileImageEvent AOnUpdateVisual)
    : QObject(owner), FOnUpdateVisual(std::move(AOnUpdateVisual)), Fuserid(AuserPid), FuserImageURL(aImageProfileurl),
      FLOCALPATH(ALOCALPATH), Ftargetdownload(Atargetdownload), m_owner(owner)
{
    // Deferred, because a cached file would otherwise call the handler inside the constructor,
    // before the creator could connect to Done.
    QTimer::singleShot(0, this, &TProfileImageDownload::Execute);
}

TProfileImageDownload::~TProfileImageDownload()
{
    m_terminated = true;
    if (m_reply) {
        // Disconnected first: abort() emits finished at once, which would run a finish step on an
        // object that is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void TProfileImageDownload::Terminate()
{
    m_terminated = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    End();
}

void TProfileImageDownload::Execute()
{
    if (m_terminated)
        return;
    const QString name = CacheFileName(FuserImageURL);
    if (name.isEmpty()) {
        End(); // no usable file name: neither read nor fetched
        return;
    }
    // Folder and name are joined as they stand, so FLOCALPATH must end in a separator: "pics/" and
    // "a.png" give "pics/a.png".
    FoutFullImagePath = FLOCALPATH + name;
    if (QFileInfo(FoutFullImagePath).isFile()) {
        DoUpdateVisual();
        return;
    }
    QDir().mkpath(FLOCALPATH);
    const QUrl url(FuserImageURL);
    // Checked after the cache, so a picture already on disk is shown even if its address cannot be
    // fetched.
    if (!IsFetchableUrl(url)) {
        End();
        return;
    }
    m_reply = PictureNetwork()->head(PictureRequest(url, UserAgent()));
    WatchPictureReply(m_reply, url);
    connect(m_reply, &QNetworkReply::finished, this, &TProfileImageDownload::HeadFinished);
}

void TProfileImageDownload::HeadFinished()
{
    // The reply is still emitting its signal, so it is released with deleteLater and stays
    // readable through this local pointer.
    QNetworkReply *reply = m_reply;
    reply->deleteLater();
    m_reply = nullptr;
    // Without an HTTP answer the attribute is missing and converts to 0, which fails the test for
    // 200.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_type = LastHeader(reply, "Content-Type");
    if (reply->error() != QNetworkReply::NoError || status != 200 || !IsPictureType(m_type)) {
        End();
        return;
    }
    const QUrl url(FuserImageURL);
    m_reply = PictureNetwork()->get(PictureRequest(url, UserAgent()));
    WatchPictureReply(m_reply, url);
    // Bigger than the limit: given up before it fills memory.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const qint64 announced = LastHeader(m_reply, "Content-Length").toLongLong();
        if (m_reply && announced > PictureLimits().maxPictureBytes)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        const qint64 limit = PictureLimits().maxPictureBytes;
        // An unknown total arrives as -1 and passes, so the received count enforces the limit. The
        // abort leads to GetFinished with an error set.
        if (m_reply && (received > limit || total > limit))
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &TProfileImageDownload::GetFinished);
}

void TProfileImageDownload::GetFinished()
{
    QNetworkReply *reply = m_reply;
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // After an error the partial bytes are left unread.
    const QByteArray data = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    // Only a whole picture of the announced type is cached; anything else
    // would stay in the cache for good.
    if (status == 200 && LastHeader(reply, "Content-Type") == m_type && BodyMatchesType(data, m_type)
        && data.size() <= PictureLimits().maxPictureBytes) {
        QSaveFile file(FoutFullImagePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
            qCWarning(lcPictures) << "a picture could not be written to the cache";
    } else {
        qCDebug(lcPictures) << "picture not cached: status" << status << "error" << reply->error() << "type"
                            << LastHeader(reply, "Content-Type") << "bytes" << data.size();
    }
    // The handler looks for the file itself.
    DoUpdateVisual();
}

void TProfileImageDownload::DoUpdateVisual()
{
    if (!m_terminated && m_owner && FOnUpdateVisual) {
        // The handler takes these by non-const reference; copies keep its changes out of the
        // fields.
        QString id = Fuserid;
        QString path = FoutFullImagePath;
        FOnUpdateVisual(this, id, path, Ftargetdownload);
    }
    End();
}

void TProfileImageDownload::End()
{
    // A handler may call Terminate, which ends up here; the second call must not emit Done again.
    if (m_finished)
        return;
    m_finished = true;
    emit Done();
    deleteLater();
}
