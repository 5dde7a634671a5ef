/*
 * Runs a paced thread that draws numbered pictures and passes each on in turn: its number to the
 * frame-made hook, the image to the preview by a queued signal, and the BGR24 bytes to the frame
 * handler. Opening starts the thread; closing takes the handler away, then stops and joins it. The
 * hook is shared by all captures in the process, under one mutex.
 */
#include "room/camera/capture/TestPatternCapture.h"

#include "room/camera/capture/DeviceList.h"
#include "room/camera/capture/FrameConversion.h"
#include "room/camera/capture/VideoPreview.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace {
std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}
TTestPatternCapture::TFrameMadeHook& Hook()
{
    static TTestPatternCapture::TFrameMadeHook hook;
    return hook;
}
}   // namespace

void TTestPatternCapture::SetFrameMadeHook(TFrameMadeHook hook)
{
    // Run holds this mutex while it calls the hook, so no call of the old hook is under way once
    // it is replaced; a hook that sets a hook would deadlock.
    std::lock_guard<std::mutex> lock(HookMutex());
    Hook() = std::move(hook);
}

TTestPatternCapture::TTestPatternCapture(QObject* parent) : QObject(parent) { }

TTestPatternCapture::~TTestPatternCapture() { Close(); }

int TTestPatternCapture::Open2(int iDeviceID, QWidget* hWnds, int nNewWidth, int nNewHeight, int nFrameRate)
{
    // The old thread has to be joined before m_thread is assigned again, since assigning to a
    // joinable std::thread ends the program.
    Close();
    if (iDeviceID != 0 || nNewWidth <= 0 || nNewHeight <= 0 || nFrameRate < 1)
        return 1;
    mCB.GrabVideoFrames(false, {});
    if (hWnds) {
        m_preview = new TVideoPreview(hWnds);
        // Queued because the signal comes from the capture thread, while a widget may only be
        // touched on its own.
        connect(this, &TTestPatternCapture::PreviewFrame, m_preview, &TVideoPreview::ShowFrame, Qt::QueuedConnection);
        m_preview->setGeometry(0, 0, hWnds->width(), hWnds->height());
        m_preview->show();
    }
    m_run = true;
    m_thread = std::thread(&TTestPatternCapture::Run, this, nNewWidth, nNewHeight, nFrameRate);
    return 0;
}

void TTestPatternCapture::Run(int width, int height, int frameRate)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::vector<uint8_t> frame;
    for (int i = 0; m_run; ++i) {
        // Due times count from the start, so delays do not add up: at 30 fps frames 1, 2 and 3 are
        // due at 33, 66 and 100 ms.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(int64_t(i) * 1000 / frameRate));
        if (!m_run)
            break;
        const QImage picture = TestPatternImage(width, height, i);
        {
            std::lock_guard<std::mutex> lock(HookMutex());
            if (Hook())
                Hook()(i & kTestPatternNumberMask);
        }
        emit PreviewFrame(picture);
        ConvertToBgr24BottomUp(picture, width, height, frame);
        ++m_frames;
        mCB.BufferCB(double(i) / frameRate, frame.data(), static_cast<int32_t>(frame.size()));
    }
}

void TTestPatternCapture::GrabVideoFrames(bool bGrabVideoFrames, TFrameHandler frame_handler)
{
    mCB.GrabVideoFrames(bGrabVideoFrames, std::move(frame_handler));
}

int TTestPatternCapture::Close()
{
    mCB.GrabVideoFrames(false, {});
    // Run's sleep is not interrupted, so the join can wait about one frame period.
    m_run = false;
    if (m_thread.joinable())
        m_thread.join();
    if (m_preview) {
        m_preview->hide();
        m_preview->setParent(nullptr);
        // Deleting the widget clears the QPointer, so a second Close skips this block.
        delete m_preview.data();
    }
    return 0;
}

void TTestPatternCapture::ResizeWindow(int w, int h)
{
    if (m_preview)
        m_preview->setGeometry(0, 0, w, h);
}

TTestPatternProvider::TTestPatternProvider(QStringList sizes) : m_sizes(std::move(sizes)) { }

QStringList TTestPatternProvider::VideoDevices() const
{
    return {QString::fromLatin1(TTestPatternCapture::kDeviceName)};
}

QStringList TTestPatternProvider::VideoSizes(const QString& deviceName) const
{
    if (deviceName == QLatin1String(TTestPatternCapture::kDeviceName))
        return m_sizes;
    return {};
}

std::unique_ptr<TCaptureSource> TTestPatternProvider::NewCapture() { return std::make_unique<TTestPatternCapture>(); }
