#pragma once
#include "room/camera/capture/CaptureAudio.h"
#include "room/camera/encoder/EncoderParam.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
class TCaptureProvider;
class TCaptureSource;
class TMediaEncoder;

// The own camera window's device and encoding choice. Texts are
// zero-terminated 8-bit texts in fixed fields; the window zero-fills the
// record before setting it.
struct _DEVICEITEM_INFO {
    static constexpr int kTextBytes = 2048;

    int32_t nDeviceID;   // index in the device list; -1 the desktop
    int32_t uWidth;
    int32_t uHeight;
    int32_t uFrameRate;
    int32_t uInterval;   // key-frame interval
    int32_t uQuality;
    int32_t uBitrate;
    int32_t uVideoFormat;
    int32_t uVideoInput;
    char strSaveFile[kTextBytes];
    char strAddress[kTextBytes];   // the publish address
    char strAudioDevGUID[kTextBytes];
    uint8_t pGuidA[16];
    int32_t uHaveAudio;
    int32_t bRecord;
    int32_t uSamplesPerSec;
    int32_t uBitsPerSample;
    int32_t uChanels;
};
static_assert(sizeof(_DEVICEITEM_INFO) == 6216, "the record keeps its layout");

// Copies text into a fixed field, cut to fit with its terminating zero.
void SetInfoText(char (&field)[_DEVICEITEM_INFO::kTextBytes], const QByteArray& text);

// Starts the encoder for one publish and feeds it: from the camera's
// capture, or for the desktop from screen grabs on the UI thread, posted by
// a timer every 1000 / frame rate ms (a tick is skipped while a grab is
// still pending). Lives on the UI thread.
class TSendDataStream : public QObject {
    Q_OBJECT
public:
    // Copies the record; the frame buffer of width x height x 3 bytes is
    // zero-filled; the captures come from provider.
    TSendDataStream(const _DEVICEITEM_INFO* _pLi, TCaptureProvider& provider, QObject* parent = nullptr);
    ~TSendDataStream() override;   // Destroy

    // Creates and starts the encoder (false when that fails; nothing else
    // is started then), then the desktop timer or the camera's capture into
    // hPlayer. True also when the camera does not open.
    bool Start(QWidget* hPlayer);
    // Desktop timer, camera frames, encoder and captures stopped, in that
    // order. Always true.
    bool Stop();
    bool startTimer(uint32_t period, bool oneShot);
    bool stopTimer();
    // One desktop tick (on the timer's thread): posts a grab.
    void timerProc();

    // The top-left width x height pixels of the screen as a 24-bit bottom-up
    // image; what lies beyond the screen stays black. UI thread.
    static void GrabScreen(uint8_t* buffer, int width, int height);
    // The mouse marker at the mouse position; DrawCursorAt with a position.
    static bool DrawCursor(uint8_t* buffer, int width, int height);
    // A 5 x 5 blue block at columns x..x+4 and image rows height - y down
    // to height - y - 4 (counted from the bottom), unless the position is
    // outside 0 < x < width - 5, 1 <= y < height - 5 (false then).
    static bool DrawCursorAt(uint8_t* buffer, int width, int height, QPoint pos);
    // A camera frame, on the capture's thread: to the encoder.
    void OnVideoFrame(double sampleTime, const uint8_t* buffer, int32_t size);

    const _DEVICEITEM_INFO& DeviceItemInfo() const { return *m_DeviceItemInfo; }
    const tagENCODER_PARAM& EncoderParam() const { return m_encoderParam; }
    TMediaEncoder* Encoder() const { return m_hMediaEncoder; }
    TCaptureSource* CaptureVideo() const { return m_CaptureVideo.get(); }
    int DesktopGrabs() const { return m_grabs; }
    int SkippedTicks() const { return m_skipped.load(); }
    uint32_t TimePeriod() const { return m_uTimePeriod; }
    // The grab a tick posted, run now (tests call it instead of waiting).
    void GrabDesktopFrame();

private:
    class TDesktopTimer;

    std::vector<uint8_t> m_pVdoBuffer;
    int32_t m_lVodBufferSize = 0;
    uint32_t timerRes = 1;
    uint32_t m_uTimePeriod = 0;
    std::unique_ptr<TDesktopTimer> m_timer;   // timerId: while it runs
    std::unique_ptr<_DEVICEITEM_INFO> m_DeviceItemInfo;
    TMediaEncoder* m_hMediaEncoder = nullptr;
    tagENCODER_PARAM m_encoderParam;
    std::unique_ptr<TCaptureSource> m_CaptureVideo;
    std::unique_ptr<TCaptureAudio> m_CaptureAudio;
    std::atomic<bool> m_grabPending{false};
    std::atomic<int> m_skipped{0};
    bool m_running = false;
    int m_grabs = 0;
};
