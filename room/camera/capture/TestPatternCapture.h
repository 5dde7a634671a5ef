#pragma once
#include "room/camera/capture/CaptureSource.h"
#include "room/camera/capture/SampleGrabberCB.h"
#include "room/camera/capture/VideoPreview.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <atomic>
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

// Devices and captures of the stand-in: "Test Pattern" at 640 X 480 and
// 320 X 240.
class TTestPatternProvider : public TCaptureProvider {
public:
    QStringList VideoDevices() const override;
    QStringList VideoSizes(const QString& deviceName) const override;
    std::unique_ptr<TCaptureSource> NewCapture() override;
};
