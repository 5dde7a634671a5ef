/*
 * Defines the camera's two logging categories and passes RTMP client log lines to Qt; levels other
 * than Warning are logged as info.
 */
#include "room/camera/capture/CameraLogging.h"

#include "room/camera/RtmpLog.h"

Q_LOGGING_CATEGORY(lcCapture, "varnesk.camera.capture")
Q_LOGGING_CATEGORY(lcRtmp, "varnesk.camera.rtmp")

namespace {
void ToQt(TRtmpLogLevel level, const char* line)
{
    if (level == TRtmpLogLevel::Warning)
        qCWarning(lcRtmp, "%s", line);
    else
        qCInfo(lcRtmp, "%s", line);
}
}   // namespace

void RouteRtmpLogToQt() { RtmpSetLogCallback(&ToQt); }
