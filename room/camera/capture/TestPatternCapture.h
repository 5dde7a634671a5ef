#pragma once
#include "room/camera/capture/CaptureSource.h"
#include "room/camera/capture/SampleGrabberCB.h"
#include "room/camera/capture/VideoPreview.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <thread>

// A stand-in camera: one device, "Test Pattern", whose frames are a moving
// test picture made on a thread of its own at the frame rate asked for.
// Shown and handed on as the system camera's are.
class TTestPatternCapture : public QObject, public TCaptureSource {
    Q_OBJECT
public:
    static constexpr const char* kDeviceName = "Test Pattern";

    explicit TTestPatternCapture(QObject* parent = nullptr);
    ~TTestPatternCapture() override;

    int Open2(int iDeviceID, QWidget* hWnds, int nNewWidth, int nNewHeight, int nFrameRate) override;
    void GrabVideoFrames(bool bGrabVideoFrames, TFrameHandler frame_handler) override;
    int Close() override;
    void ResizeWindow(int w, int h) override;

    TVideoPreview* Preview() const { return m_preview; }
    int FramesMade() const { return m_frames.load(); }
    // Called on the source's thread as each frame is made, before it is
    // handed on, with the number the frame carries (for latency readings).
    using TFrameMadeHook = std::function<void(int number)>;
    static void SetFrameMadeHook(TFrameMadeHook hook);

signals:
    void PreviewFrame(const QImage& picture);

private:
    void Run(int width, int height, int frameRate);

    TSampleGrabberCB mCB;
    QPointer<TVideoPreview> m_preview;
    std::atomic<bool> m_run{false};
    std::atomic<int> m_frames{0};
    std::thread m_thread;
};

// Devices and captures of the stand-in: "Test Pattern" at the sizes given,
// 640 X 480 and 320 X 240 unless told.
class TTestPatternProvider : public TCaptureProvider {
public:
    explicit TTestPatternProvider(QStringList sizes = {QStringLiteral("640 X 480"), QStringLiteral("320 X 240")});
    QStringList VideoDevices() const override;
    QStringList VideoSizes(const QString& deviceName) const override;
    std::unique_ptr<TCaptureSource> NewCapture() override;

private:
    QStringList m_sizes;
};
