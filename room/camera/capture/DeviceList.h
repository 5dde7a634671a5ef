#pragma once
#include <QCameraDevice>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVideoFrameFormat>

// The capture devices of the system, by their names in enumeration order.
enum class TDeviceCategory { VideoInput, AudioInput };

// Clears the list, then adds every device name of the category in order,
// duplicates kept; a device without a name is left out.
void ListDevices(TDeviceCategory category, QStringList& list);
void ListVideoDevices(QStringList& list);
// Adds (without clearing) one "W X H" text per format of the named device.
void ListVideoSizes(const QString& deviceName, QStringList& list);
// The first video device whose name is exactly deviceName; a null device
// when there is none (or for another category).
QCameraDevice GetDeviceFilter(TDeviceCategory category, const QString& deviceName);
// Position of the first device named exactly deviceName, or -1.
int FindDeviceByName(const QList<QCameraDevice>& devices, const QString& deviceName);

// "640 X 480".
QString SizeText(const QSize& size);
void AppendSizeTexts(const QList<QSize>& sizes, QStringList& list);

// One format a device offers, as the choice below sees it.
struct TFormatInfo {
    QSize resolution;
    QVideoFrameFormat::PixelFormat pixelFormat = QVideoFrameFormat::Format_Invalid;
    float minFrameRate = 0;
    float maxFrameRate = 0;
};
// The format to open for a picture of width x height at frameRate: of the
// formats of that size, or up to 3 pixels larger each way (a size rounded
// down to a multiple of 4 is cropped from it), the first of the best kind:
// the exact size before a larger one, a frame rate range that holds the
// rate, then RGB, YUY2 or MJPEG before other pixel formats. -1 when no
// format has such a size.
int ChooseFormat(const QList<TFormatInfo>& formats, int width, int height, int frameRate);
