/*
 * Turns the system's capture devices into lists of names and sizes, and picks a device by name or
 * a format by score. The devices are asked for anew on each call and nothing is kept between
 * calls. ListVideoSizes finds its device through GetDeviceFilter and FindDeviceByName, so of
 * several devices with one name only the first can be reached. ChooseFormat works on plain values
 * and needs no camera.
 */
#include "room/camera/capture/DeviceList.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {
bool PreferredPixelFormat(QVideoFrameFormat::PixelFormat f)
{
    switch (f) {
    case QVideoFrameFormat::Format_YUYV:
    case QVideoFrameFormat::Format_Jpeg:
    case QVideoFrameFormat::Format_RGBX8888:
    case QVideoFrameFormat::Format_BGRX8888:
    case QVideoFrameFormat::Format_XRGB8888:
    case QVideoFrameFormat::Format_XBGR8888:
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ABGR8888:
        return true;
    default:
        return false;
    }
}
}   // namespace

void ListDevices(TDeviceCategory category, QStringList& list)
{
    list.clear();
    if (category == TDeviceCategory::VideoInput) {
        for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
            if (!d.description().isEmpty())
                list << d.description();
        }
    } else {
        for (const QAudioDevice& d : QMediaDevices::audioInputs()) {
            if (!d.description().isEmpty())
                list << d.description();
        }
    }
}

void ListVideoDevices(QStringList& list) { ListDevices(TDeviceCategory::VideoInput, list); }

QString SizeText(const QSize& size)
{
    return QString::number(size.width()) + QStringLiteral(" X ") + QString::number(size.height());
}

void AppendSizeTexts(const QList<QSize>& sizes, QStringList& list)
{
    for (const QSize& s : sizes)
        list << SizeText(s);
}

void ListVideoSizes(const QString& deviceName, QStringList& list)
{
    const QCameraDevice device = GetDeviceFilter(TDeviceCategory::VideoInput, deviceName);
    // An unknown name leaves the list as it was.
    if (device.isNull())
        return;
    QList<QSize> sizes;
    for (const QCameraFormat& f : device.videoFormats())
        sizes << f.resolution();
    AppendSizeTexts(sizes, list);
}

// The position counts nameless devices too, which ListDevices leaves out, so it can differ from
// the position in that list.
int FindDeviceByName(const QList<QCameraDevice>& devices, const QString& deviceName)
{
    for (int i = 0; i < devices.size(); ++i) {
        if (devices[i].description() == deviceName)
            return i;
    }
    return -1;
}

QCameraDevice GetDeviceFilter(TDeviceCategory category, const QString& deviceName)
{
    if (category != TDeviceCategory::VideoInput)
        return {};
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    const int i = FindDeviceByName(devices, deviceName);
    return i < 0 ? QCameraDevice() : devices[i];
}

int ChooseFormat(const QList<TFormatInfo>& formats, int width, int height, int frameRate)
{
    int best = -1;
    int bestScore = -1;
    for (int i = 0; i < formats.size(); ++i) {
        const TFormatInfo& f = formats[i];
        const int dw = f.resolution.width() - width;
        const int dh = f.resolution.height() - height;
        if (dw < 0 || dh < 0 || dw > 3 || dh > 3)
            continue;
        const bool exact = dw == 0 && dh == 0;
        const bool rate = f.minFrameRate <= frameRate && frameRate <= f.maxFrameRate;
        // The weights let a better kind outweigh the lesser ones together: for 640 x 480 at 30, an
        // exact YUYV format limited to 15 scores 5 and beats a 642 x 480 YUYV format that reaches
        // 30, which scores 3.
        const int score = (exact ? 4 : 0) + (rate ? 2 : 0) + (PreferredPixelFormat(f.pixelFormat) ? 1 : 0);
        // Strictly greater keeps the first of equals; starting from -1 lets a format that scores 0
        // be chosen.
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}
