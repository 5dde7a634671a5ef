#pragma once
#include "room/camera/encoder/AacEncoder.h"
#include "room/camera/encoder/CodecContext.h"
#include "room/camera/encoder/EncoderParam.h"
#include "room/camera/encoder/MMTimers.h"
#include "room/camera/encoder/RingBuffer.h"
#include "room/camera/encoder/StopSignal.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct tagCONN_INFO;
class TTickClock;
class TVideoCodec;

// What tests replace; every default is the real thing.
struct TEncoderSeams {
    TTickClock* clock = nullptr;    // the steady clock
    TVideoCodec* codec = nullptr;   // x264
    int reconnectPeriodMs = 2000;
    int sendTimeoutMs = 0;   // 0: the connection's own
};

// Publishes raw frames as live H.264: a timer sets the output rate, one
// thread encodes the newest frame on every tick, one sends, and one
// reconnects every 2 s while the connection is down.
//
// Each lock guards one thing: the newest raw frame, the tick count, the ring
// of encoded frames, the RTMP connection, and the AAC encoder. None is held
// while waiting for another, except that audio is sent under the AAC lock
// (the send lock is only ever tried there).
class TMediaEncoder : public TMMTimers {
public:
    enum State { kCreated = 0, kStarting = 1, kRunning = 2, kStopped = 3 };
    static constexpr int kRingSlots = 100;
    static constexpr int kPauseMs = 10;
    static constexpr const char* kCreatorKey = "Createor";
    static constexpr const char* kCreatorName = "Lumidrax";

    explicit TMediaEncoder(const tagENCODER_PARAM& param, const TEncoderSeams& seams = {});
    ~TMediaEncoder() override;

    // Opens the encoders, connects and publishes, then starts the timer and
    // the threads. False (state stays starting) when a parameter is unusable,
    // the H.264 encoder does not open, or the first connect or publish fails.
    bool OnStart();
    // Enters the stopped state, wakes every sleep, joins the threads and the
    // timer, then closes the encoders and the connection. Again: nothing.
    bool OnStop();
    // Copies a frame of exactly the configured size as the newest frame;
    // false outside the running state or for any other size.
    bool PutVideoData(const uint8_t* buf, int32_t size);
    // Encodes whole blocks of 16-bit samples as AAC; a trailing part block
    // is dropped.
    bool PutAudioData(const uint8_t* buf, int32_t size);
    int32_t GetAudioNofifySize() const;
    void timerProc() override;

    static uint32_t TimerPeriodMs(int32_t fps) { return fps >= 1 ? static_cast<uint32_t>(1000 / fps) : 0; }
    int State() const { return m_stat.load(); }
    const _CodecContext& VideoContext() const { return m_h264Ctx; }
    // Successful connects and publishes, the first included.
    int Publishes() const { return m_publishes.load(); }
    // The connection is up. Waits while a send or a reconnect is under way.
    bool Connected();

private:
    bool StartEncoding();
    bool OpenH264();
    void OpenAac();
    bool ConnectServer();
    bool SendMedia(const uint8_t* data, int32_t size, int typeId);
    void StopAll();
    void VideoEncodeThread();
    void VideoSendThread();
    void ReconnectThread();
    bool Pause(int ms);

    tagENCODER_PARAM m_param;
    TEncoderSeams m_seams;
    TVideoCodec& m_codec;
    _ringbuffer_cb m_pRingBuff_Send;
    std::vector<uint8_t> m_bufVideo;
    tagCONN_INFO* m_pConnInfo = nullptr;
    _AAC_CONTEXT m_aacCtx;
    _CodecContext m_h264Ctx;
    int64_t m_nTimeLasts = 0;   // ms of the last video frame sent; under m_hMutexSend
    std::mutex m_hMutexVideoBuf;
    std::mutex m_hMutexSend;
    std::mutex m_hMutexRingBuf;
    std::mutex m_hMutexTimer;
    std::mutex m_hMutexAudio;
    std::atomic<int> m_stat{kCreated};

    bool m_h264Open = false;
    std::atomic<int> m_publishes{0};
    std::atomic<bool> m_connecting{false};   // a connect holds the send lock
    TStopSignal m_stop;
    std::thread m_sendThread;
    std::thread m_encodeThread;
    std::thread m_reconnectThread;
};
