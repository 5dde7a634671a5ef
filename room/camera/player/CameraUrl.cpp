/*
 * Joins the server's base address and a stream name, and returns the result only when the name
 * passes the character check and the RTMP parser splits that same name back out.
 */
#include "room/camera/player/CameraUrl.h"

#include "room/camera/ConnInfo.h"
#include "room/camera/RtmpUrl.h"

bool IsPlainStreamName(const QString& streamName)
{
    if (streamName.isEmpty())
        return false;
    for (const QChar c : streamName) {
        if (c == u'/' || c == u':' || c == u'?' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString CameraStreamUrl(const QString& cameraServer, const QString& streamName)
{
    if (!IsPlainStreamName(streamName))
        return {};
    const QString url = cameraServer + streamName;
    const QByteArray bytes = url.toUtf8();
    tagCONN_INFO record;
    // The parser gets a bare C string, so with an embedded NUL it would check a shorter address
    // than the one returned.
    if (bytes.contains('\0') || !ParseRtmpUrl(record, bytes.constData()))
        return {};
    // the name must be the address's last piece, not glued to the application
    if (record.strStreamName != streamName.toUtf8().toStdString())
        return {};
    return url;
}
