#pragma once
#include "room/camera/capture/CaptureMessages.h"
#include "room/camera/capture/CaptureSource.h"
#include "room/camera/capture/SampleGrabberCB.h"
#include "room/camera/capture/VideoPreview.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <memory>
#include <mutex>
#include <vector>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// One camera of the system: a capture session that shows the live picture
// in a child of the owner widget and hands every frame, as BGR24 bottom row
// first, to the frame handler on the thread the frames arrive on.
class TCaptureVideo : public QObject, public TCaptureSource {
    Q_OBJECT
public:
    explicit TCaptureVideo(QObject* parent = nullptr);
    ~TCaptureVideo() override;

    // The steps: interfaces, the device at iDeviceID (none there: 1, no
    // message), a format of the size (a size rounded down to a multiple of 4
    // is cropped from the next listed one), the frame sink, the preview,
    // and running.
    int Open2(int iDeviceID, QWidget* hWnds, int nNewWidth, int nNewHeight, int nFrameRate) override;
    void GrabVideoFrames(bool bGrabVideoFrames, TFrameHandler frame_handler) override;
    int Close() override;
    void ResizeWindow(int w, int h) override;

    void SetMessageFunction(TCaptureMessageFn fn) { m_showMessage = std::move(fn); }
    TVideoPreview* Preview() const { return m_pVW; }

signals:
    // Every picture for the preview, from the thread frames arrive on.
    void PreviewFrame(const QImage& picture);

private:
    bool GetInterfaces();
    bool BindDeviceFilter(int iDeviceID);
    bool SetFormat(int nFrameRate, int nWidth, int nHeight);
    void SetupVideoWindow();
    void FitVideoWindow();
    void OnVideoFrame(const QVideoFrame& frame);
    void Message(const char* text);

    TSampleGrabberCB mCB;
    QPointer<QWidget> m_hWnd;
    QMediaCaptureSession* m_pGB = nullptr;
    QCamera* m_pBF = nullptr;
    QVideoSink* m_pGrabber = nullptr;
    QPointer<TVideoPreview> m_pVW;
    TCaptureMessageFn m_showMessage = &ShowCaptureMessage;
    QSize m_frameSize;
    bool m_runFailureShown = false;
    std::mutex m_frameMutex;   // the conversion buffer
    std::vector<uint8_t> m_frame;
};
