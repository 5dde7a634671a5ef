/*
 * Posts one form and reports the answer, with uploads run in sequence when the caller chains them
 * through Done. Once Execute has begun, each way out that posts nothing goes through
 * DoUpdateVisual, as PostFinished does, so the handler learns of a failure as an empty answer.
 * Terminate skips the handler and goes to End. File, form and reply are linked as child and
 * parent, so deleting the reply frees all three.
 */
#include "room/window/pictures/TUPLOADTHR.h"

#include "room/core/Constant.h"
#include "room/window/pictures/PictureTransfer.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

QHttpPart Field(const QByteArray &name, const QString &value)
{
    QHttpPart part;
    // The name goes between the quotes unescaped, so it must not contain a quote or a line break
    // itself.
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray("form-data; name=\"" + name + "\""));
    part.setBody(value.toUtf8());
    return part;
}

QByteArray FileType(const QString &file)
{
    // Only the suffix decides, without regard to case: "a.JPG" gives image/jpeg, "a.webp" the
    // general type at the end.
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == u"jpg" || ext == u"jpeg")
        return "image/jpeg";
    if (ext == u"png")
        return "image/png";
    if (ext == u"gif")
        return "image/gif";
    if (ext == u"bmp")
        return "image/bmp";
    return "application/octet-stream";
}

// A file name inside a quoted header parameter.
QByteArray QuotedFileName(const QString &file)
{
    // The folder part is left out, and characters that could end the quoted value or the header
    // line are dropped: a"b.png is sent as ab.png.
    QByteArray name = QFileInfo(file).fileName().toUtf8();
    name.replace('"', "").replace('\r', "").replace('\n', "").replace('\\', "");
    return name;
}

} // namespace

TUPLOADTHR::TUPLOADTHR(const QString &atarget, const QString &adataURL, const QString &AFileToUpload, QObject *owner,
                       TloadinThreadEV AOnUpdateVisual, const QString &aTargetupload, TUPLOADTHR *after)
    : QObject(owner), FOnUpdateVisual(std::move(AOnUpdateVisual)), Ftargetupload(aTargetupload), Fatarget(atarget),
      FdataURL(adataURL), FFileToUpload(AFileToUpload), m_owner(owner), m_roomCode(Constant::RoomSecurityCode),
      m_accountId(Constant::AccountId), m_regPassword(Constant::RegPassword), m_myName(Constant::MyName),
      m_userAgent(Constant::PanelUserAgent)
{
    // A finished upload will not emit Done again, so waiting for it would last for ever. The zero
    // timer in the connection lets the earlier upload leave its End before this one starts.
    if (after && !after->Finished())
        connect(after, &TUPLOADTHR::Done, this, [this] { QTimer::singleShot(0, this, &TUPLOADTHR::Execute); });
    else
        QTimer::singleShot(0, this, &TUPLOADTHR::Execute);
}

TUPLOADTHR::~TUPLOADTHR()
{
    m_terminated = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void TUPLOADTHR::Terminate()
{
    m_terminated = true;
    if (m_reply) {
        // Disconnected before abort(), whose immediate finished signal would otherwise reach
        // PostFinished and the handler.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    End();
}

void TUPLOADTHR::Execute()
{
    if (m_terminated || m_started)
        return;
    m_started = true;
    const QUrl url(FdataURL);
    QList<QHttpPart> fields;
    fields << Field("adelreq", QString());
    if (Ftargetupload == u"ROOM")
        fields << Field("mpass", m_roomCode) << Field("accid", m_accountId);
    else if (Ftargetupload == u"PROF")
        fields << Field("mpass", m_regPassword) << Field("accid", m_myName);
    else if (Ftargetupload != u"MSG") {
        DoUpdateVisual(); // an unknown kind posts nothing
        return;
    }
    // Opened before the form exists, so on failure the file is all there is to delete. A file of
    // exactly maxUploadBytes still passes.
    auto *file = new QFile(FFileToUpload);
    if (!IsFetchableUrl(url) || !file->open(QIODevice::ReadOnly) || file->size() > PictureLimits().maxUploadBytes) {
        delete file;
        DoUpdateVisual();
        return;
    }
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const QHttpPart &part : fields)
        form->append(part);
    QHttpPart image;
    image.setHeader(QNetworkRequest::ContentDispositionHeader,
                    QByteArray("form-data; name=\"image\"; filename=\"" + QuotedFileName(FFileToUpload) + "\""));
    image.setHeader(QNetworkRequest::ContentTypeHeader, FileType(FFileToUpload));
    // The body is read from the device while the post is being sent, so the file must stay open
    // and alive until the reply is done; the parent links below see to that.
    image.setBodyDevice(file);
    file->setParent(form);
    form->append(image);

    m_reply = PictureNetwork()->post(PictureRequest(url, m_userAgent.toUtf8()), form);
    form->setParent(m_reply);
    WatchPictureReply(m_reply, url);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // This counts the bytes of the answer, not of the upload. An abort sets an error, so
        // Foutdata stays empty.
        if (m_reply && received > PictureLimits().maxAnswerBytes)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &TUPLOADTHR::PostFinished);
}

void TUPLOADTHR::PostFinished()
{
    QNetworkReply *reply = m_reply;
    reply->deleteLater();
    m_reply = nullptr;
    if (reply->error() == QNetworkReply::NoError)
        Foutdata = QString::fromUtf8(reply->readAll());
    DoUpdateVisual();
}

void TUPLOADTHR::DoUpdateVisual()
{
    if (!m_terminated && m_owner && FOnUpdateVisual) {
        // Copies, since the handler may change its arguments through the references.
        QString target = Fatarget;
        QString data = Foutdata;
        FOnUpdateVisual(this, target, data);
    }
    End();
}

void TUPLOADTHR::End()
{
    // Lets a handler call Terminate without Done being emitted twice.
    if (m_finished)
        return;
    m_finished = true;
    emit Done();
    deleteLater();
}
