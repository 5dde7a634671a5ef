#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCapture)
Q_DECLARE_LOGGING_CATEGORY(lcRtmp)

// Sends what the RTMP client logs to the category "varnesk.camera.rtmp".
void RouteRtmpLogToQt();
