/*
 * Feeds one publish to the media encoder, either from a camera capture or from grabs of the
 * primary screen. Start turns the copied record into encoder parameters, starts the encoder and
 * then one source: the timer for device -1, the capture otherwise. Camera frames go to the encoder
 * straight from the capture's callback, while a desktop tick only queues a grab that fills the
 * frame buffer on the object's own thread. Both paths share one encoder handle, so Stop ends the
 * sources before the encoder.
 */
#include "room/camera/window/SendDataStream.h"

#include "room/camera/capture/CaptureSource.h"
#include "room/camera/encoder/CodecContext.h"
#include "room/camera/encoder/MMTimers.h"
#include "room/camera/encoder/MediaEncoderApi.h"
#include "room/camera/encoder/TickClock.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstring>

void SetInfoText(char (&field)[_DEVICEITEM_INFO::kTextBytes], const QByteArray& text)
{
    // One byte is kept for the zero: a text of 2048 bytes or more is cut to 2047, and an empty one
    // gives just the zero.
    const size_t n = std::min<size_t>(size_t(text.size()), sizeof field - 1);
    std::memcpy(field, text.constData(), n);
    field[n] = 0;
}

// The desktop's periodic tick on a thread of its own.
class TSendDataStream::TDesktopTimer : public TMMTimers {
public:
    explicit TDesktopTimer(TSendDataStream& owner) : TMMTimers(SteadyTickClock()), m_owner(owner) { }
    // The timer's thread calls the virtual timerProc, so it has to end before this part of the
    // object is gone.
    ~TDesktopTimer() override { stopTimer(); }
    void timerProc() override { m_owner.timerProc(); }

private:
    TSendDataStream& m_owner;
};

TSendDataStream::TSendDataStream(const _DEVICEITEM_INFO* _pLi, TCaptureProvider& provider, QObject* parent)
    : QObject(parent), m_DeviceItemInfo(std::make_unique<_DEVICEITEM_INFO>())
{
    std::memcpy(m_DeviceItemInfo.get(), _pLi, sizeof(_DEVICEITEM_INFO));
    const int64_t w = std::max(0, m_DeviceItemInfo->uWidth);
    const int64_t h = std::max(0, m_DeviceItemInfo->uHeight);
    const int64_t bytes = w * h * 3;
    // 320 x 240 gives 230400 bytes. A side of zero or below, or a product from 2^30 up, gives 0,
    // and GrabDesktopFrame then sends nothing.
    m_lVodBufferSize = bytes > 0 && bytes < (int64_t(1) << 30) ? int32_t(bytes) : 0;
    m_pVdoBuffer.assign(size_t(m_lVodBufferSize), 0);
    m_timer = std::make_unique<TDesktopTimer>(*this);
    m_CaptureVideo = provider.NewCapture();
    m_CaptureAudio = std::make_unique<TCaptureAudio>();
}

TSendDataStream::~TSendDataStream()
{
    Stop();
    m_CaptureVideo.reset();
    m_CaptureAudio.reset();
    stopTimer();
    m_timer.reset();
    // Freed last, because OnVideoFrame and GrabDesktopFrame use the handle and Stop has ended both
    // sources by now.
    MediaEncoderFree(m_hMediaEncoder);
    m_hMediaEncoder = nullptr;
}

bool TSendDataStream::Start(QWidget* hPlayer)
{
    const _DEVICEITEM_INFO& info = *m_DeviceItemInfo;
    m_encoderParam = tagENCODER_PARAM();
    m_encoderParam.nVideoWidth = info.uWidth;
    m_encoderParam.nVideoHeight = info.uHeight;
    m_encoderParam.nCps = kCspBgr24BottomUp;
    m_encoderParam.nVideoFPS = info.uFrameRate;
    m_encoderParam.nVideoKeyFrameInterval = info.uInterval;
    m_encoderParam.nVideoQuality = info.uQuality;
    m_encoderParam.nBitrate = info.uBitrate;
    m_encoderParam.nAudioSampleRate = info.uSamplesPerSec;
    m_encoderParam.nAudioSampleBit = info.uBitsPerSample;
    m_encoderParam.nAudioChanel = info.uChanels;
    m_encoderParam.nRecord = info.bRecord;
    // an address too long for the encoder leaves its field empty: the start fails
    SetEncoderUrl(m_encoderParam, info.strAddress);

    MediaEncoderFree(m_hMediaEncoder);
    m_hMediaEncoder = MediaEncoderCreate(&m_encoderParam);
    if (!m_hMediaEncoder || !MediaEncoderStart(m_hMediaEncoder))
        return false;
    m_running = true;
    if (info.nDeviceID == -1) {
        // Whole milliseconds: 12 frames a second give 1000 / 12 = 83. A rate below 1 passes 0,
        // which keeps the division from meeting a zero.
        startTimer(info.uFrameRate >= 1 ? uint32_t(1000 / info.uFrameRate) : 0, false);
    } else if (m_CaptureVideo) {
        m_CaptureVideo->Open2(info.nDeviceID, hPlayer, info.uWidth, info.uHeight, info.uFrameRate);
        m_CaptureVideo->GrabVideoFrames(
            true, [this](double t, const uint8_t* buffer, int32_t size) { OnVideoFrame(t, buffer, size); });
    }
    return true;
}

bool TSendDataStream::Stop()
{
    m_running = false;
    stopTimer();
    if (m_CaptureVideo)
        m_CaptureVideo->GrabVideoFrames(false, {});   // returns once no frame is being handed on
    if (m_hMediaEncoder)
        MediaEncoderStop(m_hMediaEncoder);
    if (m_CaptureVideo)
        m_CaptureVideo->Close();
    if (m_CaptureAudio)
        m_CaptureAudio->Close();
    return true;
}

bool TSendDataStream::startTimer(uint32_t period, bool oneShot)
{
    if (!m_timer || !m_timer->startTimer(period, oneShot))
        return false;
    m_uTimePeriod = period;
    return true;
}

bool TSendDataStream::stopTimer()
{
    if (m_timer)
        m_timer->stopTimer();   // no tick runs after it
    return true;
}

void TSendDataStream::timerProc()
{
    // exchange returns the old flag, so of several ticks that come before the queued grab runs
    // just the first posts one. Without it a slow grab would let events pile up in the queue.
    if (m_grabPending.exchange(true)) {
        ++m_skipped;
        return;
    }
    QMetaObject::invokeMethod(this, &TSendDataStream::GrabDesktopFrame, Qt::QueuedConnection);
}

void TSendDataStream::GrabDesktopFrame()
{
    // Cleared before the early return, so a grab still queued at Stop cannot leave the flag set
    // and block the ticks of the next Start.
    m_grabPending = false;
    if (!m_running || m_lVodBufferSize == 0)
        return;
    const int w = m_DeviceItemInfo->uWidth;
    const int h = m_DeviceItemInfo->uHeight;
    GrabScreen(m_pVdoBuffer.data(), w, h);
    DrawCursor(m_pVdoBuffer.data(), w, h);
    ++m_grabs;
    MediaEncoderPutVideo(m_hMediaEncoder, m_pVdoBuffer.data(), m_lVodBufferSize);
}

void TSendDataStream::GrabScreen(uint8_t* buffer, int width, int height)
{
    if (!buffer || width <= 0 || height <= 0)
        return;
    std::memset(buffer, 0, size_t(width) * size_t(height) * 3);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QImage picture = screen->grabWindow(0, 0, 0, width, height).toImage().convertToFormat(QImage::Format_BGR888);
    const int rows = std::min(height, picture.height());
    const size_t rowBytes = size_t(std::min(width, picture.width())) * 3;
    for (int y = 0; y < rows; ++y)
        std::memcpy(buffer + size_t(height - 1 - y) * size_t(width) * 3, picture.constScanLine(y), rowBytes);
}

bool TSendDataStream::DrawCursor(uint8_t* buffer, int width, int height)
{
    return DrawCursorAt(buffer, width, height, QCursor::pos());
}

bool TSendDataStream::DrawCursorAt(uint8_t* buffer, int width, int height, QPoint pos)
{
    const int x = pos.x();
    const int y = pos.y();
    // These bounds keep the whole block inside the buffer: y = 1 starts at row height - 1, the
    // last one. At height 240, y = 10 fills rows 230 down to 226.
    if (!buffer || !(x > 0 && x < width - 5 && y >= 1 && y < height - 5))
        return false;
    for (int row = height - y; row >= height - y - 4; --row) {
        uint8_t* p = buffer + (size_t(row) * size_t(width) + size_t(x)) * 3;
        for (int i = 0; i < 5; ++i, p += 3) {
            p[0] = 0xFF;   // blue, in BGR order
            p[1] = 0x00;
            p[2] = 0x00;
        }
    }
    return true;
}

void TSendDataStream::OnVideoFrame(double sampleTime, const uint8_t* buffer, int32_t size)
{
    Q_UNUSED(sampleTime);
    if (buffer)
        MediaEncoderPutVideo(m_hMediaEncoder, buffer, size);
}
