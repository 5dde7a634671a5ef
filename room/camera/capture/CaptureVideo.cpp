/*
 * Runs one camera through a Qt capture session. Open2 builds the session, camera and sink step by
 * step; a step that fails leaves what was made so far for the next Close to free. A frame enters
 * OnVideoFrame on the thread the sink reports from, goes to the preview as a queued signal and,
 * while grabbing is on, to mCB as BGR24 data. m_frameMutex guards the conversion buffer, and Close
 * uses it to wait for a frame in progress.
 */
#include "room/camera/capture/CaptureVideo.h"

#include "room/camera/capture/CameraLogging.h"
#include "room/camera/capture/DeviceList.h"
#include "room/camera/capture/FrameConversion.h"
#include "room/camera/capture/VideoPreview.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

TCaptureVideo::TCaptureVideo(QObject* parent) : QObject(parent) { }

// Closing here stops the frames while the mutexes and the buffer still exist.
TCaptureVideo::~TCaptureVideo() { Close(); }

void TCaptureVideo::Message(const char* text)
{
    if (m_showMessage)
        m_showMessage(m_hWnd, QString::fromLatin1(text));
}

int TCaptureVideo::Open2(int iDeviceID, QWidget* hWnds, int nNewWidth, int nNewHeight, int nFrameRate)
{
    Close();   // a second open starts from nothing
    m_hWnd = hWnds;
    if (iDeviceID < 0 || iDeviceID >= QMediaDevices::videoInputs().size())
        return 1;   // no such device: no message, and no session made for nothing
    if (!GetInterfaces()) {
        Message(CaptureText::kInterfaces);
        return 1;
    }
    if (!BindDeviceFilter(iDeviceID))
        return 1;
    if (!SetFormat(nFrameRate, nNewWidth, nNewHeight)) {
        Message(CaptureText::kVideoSize);
        return 1;
    }
    m_pGB->setCamera(m_pBF);
    m_pGB->setVideoSink(m_pGrabber);
    // The sink may report from the camera's own thread: the frame goes on
    // from there, as the capture graph's streaming thread would hand it.
    connect(
        m_pGrabber, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) { OnVideoFrame(f); },
        Qt::DirectConnection);
    mCB.GrabVideoFrames(false, {});
    SetupVideoWindow();
    // A camera that cannot run often says so only once it tries.
    connect(
        m_pBF, &QCamera::errorOccurred, this,
        [this](QCamera::Error, const QString& why) {
            qCWarning(lcCapture) << "camera:" << why;
            // This runs queued, so m_pBF may already be null after a Close.
            if (m_pBF && !m_pBF->isActive() && !m_runFailureShown) {
                m_runFailureShown = true;
                Message(CaptureText::kRunGraph);
            }
        },
        Qt::QueuedConnection);
    m_runFailureShown = false;
    m_pBF->start();
    if (m_pBF->error() != QCamera::NoError) {
        // Set before the message: a message box runs its own event loop, in which the queued error
        // report could otherwise show the same text again.
        m_runFailureShown = true;
        Message(CaptureText::kRunGraph);
        return 1;
    }
    return 0;
}

bool TCaptureVideo::GetInterfaces()
{
    m_pGB = new QMediaCaptureSession(this);
    m_pGrabber = new QVideoSink(this);
    return m_pGB && m_pGrabber;
}

bool TCaptureVideo::BindDeviceFilter(int iDeviceID)
{
    // The device list is read anew after the check in Open2 and may have shrunk, so the index is
    // tested again.
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (iDeviceID < 0 || iDeviceID >= devices.size())
        return false;
    m_pBF = new QCamera(devices[iDeviceID], this);
    return m_pBF->error() == QCamera::NoError;
}

bool TCaptureVideo::SetFormat(int nFrameRate, int nWidth, int nHeight)
{
    const QList<QCameraFormat> formats = m_pBF->cameraDevice().videoFormats();
    QList<TFormatInfo> infos;
    for (const QCameraFormat& f : formats)
        infos << TFormatInfo{f.resolution(), f.pixelFormat(), f.minFrameRate(), f.maxFrameRate()};
    // infos keeps the order of formats, so the chosen index fits both lists.
    const int chosen = ChooseFormat(infos, nWidth, nHeight, nFrameRate);
    if (chosen < 0)
        return false;   // the device keeps its own size
    m_pBF->setCameraFormat(formats[chosen]);
    // The size asked for is kept, not that of the format: for 1364 x 768 a 1366 x 768 format may
    // be opened, and each frame then loses two columns.
    m_frameSize = QSize(nWidth, nHeight);
    return true;
}

void TCaptureVideo::SetupVideoWindow()
{
    if (!m_hWnd)
        return;
    m_pVW = new TVideoPreview(m_hWnd);
    // Queued, because frames can arrive on the camera's thread while widgets may only be touched
    // on the GUI thread.
    connect(this, &TCaptureVideo::PreviewFrame, m_pVW, &TVideoPreview::ShowFrame, Qt::QueuedConnection);
    FitVideoWindow();
    m_pVW->show();
}

void TCaptureVideo::FitVideoWindow()
{
    if (m_pVW && m_hWnd)
        m_pVW->setGeometry(0, 0, m_hWnd->width(), m_hWnd->height());
}

void TCaptureVideo::ResizeWindow(int w, int h)
{
    if (m_pVW)
        m_pVW->setGeometry(0, 0, w, h);
}

void TCaptureVideo::OnVideoFrame(const QVideoFrame& frame)
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    QImage picture;
    const bool converted = ConvertVideoFrame(frame, m_frameSize.width(), m_frameSize.height(), m_frame, &picture);
    if (!picture.isNull())
        emit PreviewFrame(picture);
    // startTime is in microseconds and the handler takes seconds: 40000 becomes 0.04.
    if (converted && mCB.Grabbing())
        mCB.BufferCB(static_cast<double>(frame.startTime()) / 1e6, m_frame.data(),
                     static_cast<int32_t>(m_frame.size()));
}

void TCaptureVideo::GrabVideoFrames(bool bGrabVideoFrames, TFrameHandler frame_handler)
{
    mCB.GrabVideoFrames(bGrabVideoFrames, std::move(frame_handler));
}

int TCaptureVideo::Close()
{
    // Waits for a handler call under way, so the handler must not call Close itself: it would wait
    // for a mutex its own thread holds.
    mCB.GrabVideoFrames(false, {});
    // Stopping the camera ends its streaming; then nothing reaches the sink.
    if (m_pBF) {
        disconnect(m_pBF, nullptr, this, nullptr);
        m_pBF->stop();
    }
    if (m_pGB) {
        m_pGB->setVideoSink(nullptr);
        m_pGB->setCamera(nullptr);
    }
    if (m_pGrabber)
        disconnect(m_pGrabber, nullptr, this, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);   // a frame being converted has finished
    }
    // m_pVW is a QPointer, which is null when the owner widget has already deleted the preview as
    // its child.
    if (m_pVW) {
        m_pVW->hide();
        m_pVW->setParent(nullptr);
        delete m_pVW.data();
    }
    delete m_pBF;
    m_pBF = nullptr;
    delete m_pGrabber;
    m_pGrabber = nullptr;
    delete m_pGB;
    m_pGB = nullptr;
    return 0;
}
