/*
 * Answers requests for devices, sizes and captures from the system's cameras, through the
 * DeviceList functions and TCaptureVideo. Callers share one provider, made at the first call of
 * SystemCaptureProvider.
 */
#include "room/camera/capture/CaptureSource.h"
#include "room/camera/capture/CaptureVideo.h"
#include "room/camera/capture/DeviceList.h"

namespace {
class TSystemCaptureProvider final : public TCaptureProvider {
public:
    QStringList VideoDevices() const override
    {
        QStringList list;
        ListVideoDevices(list);
        return list;
    }
    QStringList VideoSizes(const QString& deviceName) const override
    {
        QStringList list;
        ListVideoSizes(deviceName, list);
        return list;
    }
    std::unique_ptr<TCaptureSource> NewCapture() override { return std::make_unique<TCaptureVideo>(); }
};
}   // namespace

TCaptureProvider& SystemCaptureProvider()
{
    static TSystemCaptureProvider provider;
    return provider;
}
