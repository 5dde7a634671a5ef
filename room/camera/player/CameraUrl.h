#pragma once
#include <QString>

// A camera stream's address: the camera server's base address followed by
// the stream name. Both come from outside (the launch argument, the room
// server), so the base must be an rtmp:// address of host and application
// and the name one plain path piece: not empty, without "/", ":", "?" or
// control characters. Empty when either is refused.
QString CameraStreamUrl(const QString& cameraServer, const QString& streamName);
bool IsPlainStreamName(const QString& streamName);
