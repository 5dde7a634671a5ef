/*
 * Turns camera pictures and sound into a live stream to an RTMP server. PutVideoData keeps just
 * the newest picture; the timer counts ticks, the encode thread makes a frame per tick and pushes
 * it to a ring, and the send thread pops and sends it, while PutAudioData encodes and sends on the
 * caller's thread. A third thread reconnects when the connection is gone. The state goes one way,
 * from created through starting to running, and ends at stopped. Separate mutexes guard the tick
 * count, the picture, the ring, the AAC encoder and the connection.
 */
#include "room/camera/encoder/MediaEncoder.h"

#include "room/camera/RtmpApi.h"
#include "room/camera/RtmpHeader.h"
#include "room/camera/RtmpLog.h"
#include "room/camera/encoder/TickClock.h"
#include "room/camera/encoder/VideoCodec.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace {
TTickClock& ClockOf(const TEncoderSeams& seams) { return seams.clock ? *seams.clock : SteadyTickClock(); }
TVideoCodec& CodecOf(const TEncoderSeams& seams) { return seams.codec ? *seams.codec : X264Codec(); }
}   // namespace

TMediaEncoder::TMediaEncoder(const tagENCODER_PARAM& param, const TEncoderSeams& seams)
    : TMMTimers(ClockOf(seams)), m_param(param), m_seams(seams), m_codec(CodecOf(seams))
{
    RingBufferInit(m_pRingBuff_Send, kRingSlots);
    m_pConnInfo = RtmpNewConnection();
    if (m_pConnInfo && seams.sendTimeoutMs > 0)
        RtmpSetSendTimeout(m_pConnInfo, seams.sendTimeoutMs);
}

TMediaEncoder::~TMediaEncoder()
{
    // Not left to the base destructor: the timer thread calls this class's timerProc, whose mutex
    // is gone by then.
    OnStop();
    RtmpFreeConnection(m_pConnInfo);
}

bool TMediaEncoder::OnStart()
{
    int expected = kCreated;
    if (!m_stat.compare_exchange_strong(expected, kStarting))
        return false;   // one start per encoder
    // A start that fails stays at kStarting; OnStop or the destructor then closes what was opened.
    if (!StartEncoding())
        return false;
    try {
        // The send and encode threads do no work until the state is kRunning; ticks counted before
        // that are discarded.
        m_sendThread = std::thread(&TMediaEncoder::VideoSendThread, this);
        m_encodeThread = std::thread(&TMediaEncoder::VideoEncodeThread, this);
        m_reconnectThread = std::thread(&TMediaEncoder::ReconnectThread, this);
    } catch (const std::system_error&) {
        return false;   // the threads that did start end with the stop
    }
    // If OnStop came in between, the state is kStopped and the exchange fails, so the start
    // reports false and does not revive the encoder.
    expected = kStarting;
    return m_stat.compare_exchange_strong(expected, kRunning);
}

bool TMediaEncoder::StartEncoding()
{
    // The first video timestamp counts from here, so it includes the time spent connecting.
    m_nTimeLasts = m_clock.NowMs();
    const uint32_t period = TimerPeriodMs(m_param.nVideoFPS);
    if (!m_pConnInfo || m_pRingBuff_Send.buf_len != kRingSlots)
        return false;
    if (!EncoderUrl(m_param)) {
        RtmpLog(TRtmpLogLevel::Warning, "camera: no camera server address, or one too long");
        return false;
    }
    if (period == 0) {
        RtmpLog(TRtmpLogLevel::Warning, "camera: a frame rate below 1");
        return false;
    }
    if (!OpenH264()) {
        RtmpLog(TRtmpLogLevel::Warning, "camera: the H.264 encoder refused " + std::to_string(m_param.nVideoWidth) + "x"
                                            + std::to_string(m_param.nVideoHeight));
        return false;
    }
    OpenAac();
    // The H.264 encoder has to be open by now, since the metadata takes width and height from
    // m_h264Ctx. The timer starts last, so no ticks pile up during the connect.
    if (!ConnectServer())
        return false;
    return startTimer(period, false);
}

bool TMediaEncoder::OpenH264()
{
    if (m_param.nVideoWidth <= 0 || m_param.nVideoHeight <= 0)
        return false;
    m_h264Ctx = _CodecContext{};
    m_h264Ctx.width = m_param.nVideoWidth;
    m_h264Ctx.height = m_param.nVideoHeight;
    m_h264Ctx.csp = m_param.nCps;
    m_h264Ctx.key_frame_interval = m_param.nVideoKeyFrameInterval;
    m_h264Ctx.quality = m_param.nVideoQuality;
    m_h264Ctx.bit_rate = m_param.nBitrate;
    m_h264Ctx.rc_mode = m_param.nBitrate >= 1 ? kRcAverageBitrate : kRcConstantQuality;
    m_h264Ctx.frame_rate = m_param.nVideoFPS;
    m_h264Ctx.data_out_size = 0;
    // Set before the buffer is checked, so an encoder that opened without a usable buffer is still
    // closed by StopAll.
    m_h264Open = m_codec.Open(m_h264Ctx);
    if (!m_h264Open || m_h264Ctx.data_in_size <= 0 || !m_h264Ctx.data_in)
        return false;
    std::lock_guard<std::mutex> lock(m_hMutexVideoBuf);
    // black until the first frame comes
    m_bufVideo.assign(static_cast<size_t>(m_h264Ctx.data_in_size), 0);
    return true;
}

void TMediaEncoder::OpenAac()
{
    if (m_param.nAudioSampleRate == 0 || m_param.nAudioSampleBit == 0 || m_param.nAudioChanel == 0)
        return;
    m_aacCtx = _AAC_CONTEXT{};
    m_aacCtx.sampleRate = static_cast<uint32_t>(m_param.nAudioSampleRate);
    m_aacCtx.sampleBit = static_cast<uint32_t>(m_param.nAudioSampleBit);
    m_aacCtx.channels = static_cast<uint32_t>(m_param.nAudioChanel);
    AacEncoderOpen(&m_aacCtx);   // a closed AAC encoder does not stop the video
}

bool TMediaEncoder::ConnectServer()
{
    std::unique_ptr<TInvokeBuffer> meta(RtmpBeginMetadata());
    if (meta) {
        RtmpAddMetadataNumber(meta.get(), "width", m_h264Ctx.width);
        RtmpAddMetadataNumber(meta.get(), "height", m_h264Ctx.height);
        RtmpAddMetadataText(meta.get(), kCreatorKey, kCreatorName);
    }
    // Raised before the mutex is taken, so SendMedia can turn frames away without waiting through
    // a slow connect. TDone lowers it on every way out, after the mutex is released, because
    // locals end in reverse order.
    m_connecting = true;
    struct TDone {
        std::atomic<bool>& flag;
        ~TDone() { flag = false; }
    } done{m_connecting};
    std::lock_guard<std::mutex> lock(m_hMutexSend);
    if (!RtmpConnect(m_pConnInfo, EncoderUrl(m_param)))
        return false;
    const bool published = RtmpPublish(m_pConnInfo, "live");
    if (meta)
        RtmpSendMetadata(m_pConnInfo, meta.release());
    if (published)
        ++m_publishes;
    return published;
}

bool TMediaEncoder::Connected()
{
    std::lock_guard<std::mutex> lock(m_hMutexSend);
    return RtmpIsConnected(m_pConnInfo);
}

void TMediaEncoder::timerProc()
{
    std::lock_guard<std::mutex> lock(m_hMutexTimer);
    ++m_uTickEvents;
}

bool TMediaEncoder::Pause(int ms) { return !m_stop.SleepFor(std::chrono::milliseconds(ms)); }

void TMediaEncoder::VideoEncodeThread()
{
    try {
        while (m_stat != kStopped) {
            uint32_t ticks = 0;
            {
                std::lock_guard<std::mutex> lock(m_hMutexTimer);
                // Takes all waiting ticks at once: three that gathered during a slow encode give
                // three frames in a row.
                ticks = m_uTickEvents;
                m_uTickEvents = 0;
            }
            // Every tick gives a frame, so a slow source is evened out by
            // encoding its newest frame again.
            for (uint32_t i = 0; i < ticks && m_stat == kRunning; ++i) {
                {
                    // The copy is made under the lock and encoded outside it, so PutVideoData does
                    // not wait for the codec.
                    std::lock_guard<std::mutex> lock(m_hMutexVideoBuf);
                    std::memcpy(m_h264Ctx.data_in, m_bufVideo.data(), m_bufVideo.size());
                }
                if (m_codec.Encode(m_h264Ctx)) {
                    std::lock_guard<std::mutex> lock(m_hMutexRingBuf);
                    RingBufferPush(m_pRingBuff_Send, m_h264Ctx.data_out, m_h264Ctx.data_out_size);   // full: dropped
                }
                Pause(kPauseMs);
            }
            Pause(kPauseMs);
        }
    } catch (...) {
        // out of memory: the thread ends, the stop still joins it
    }
}

void TMediaEncoder::VideoSendThread()
{
    try {
        std::vector<uint8_t> frame;
        while (m_stat != kStopped) {
            if (m_stat == kRunning) {
                int32_t length = -1;
                {
                    std::lock_guard<std::mutex> lock(m_hMutexRingBuf);
                    const uint8_t* data = nullptr;
                    length = RingBufferPop(m_pRingBuff_Send, data);
                    // Copied while the ring is locked, so that the send can go on without the lock
                    // and a slow network does not hold up the encode thread.
                    if (length > 0)
                        frame.assign(data, data + length);
                }
                if (length > 0)
                    SendMedia(frame.data(), length, RtmpType::Video);
            }
            Pause(kPauseMs);
        }
    } catch (...) {
    }
}

bool TMediaEncoder::SendMedia(const uint8_t* data, int32_t size, int typeId)
{
    if (size < 1)
        return false;
    // While the reconnect thread replaces the connection a frame is lost, as
    // it would be unconnected, rather than kept waiting for the new one.
    if (m_connecting)
        return false;
    std::lock_guard<std::mutex> lock(m_hMutexSend);
    if (!RtmpIsConnected(m_pConnInfo))
        return false;
    int timestamp = 1;
    const int64_t now = m_clock.NowMs();
    if (typeId == RtmpType::Video) {
        // The time since the previous video frame went out. Frames caught up
        // in one burst would share a time, which players refuse: such a frame
        // is put 1 ms later, and the next one takes that millisecond back.
        const int64_t delta = now - m_nTimeLasts;
        // With m_nTimeLasts at 1000, a frame at 1000 gets 1 and moves it to 1001; the next at 1040
        // gets 39, so the two still add up to the 40 ms that passed.
        if (delta < 1) {
            timestamp = 1;
            m_nTimeLasts += 1;
        } else {
            timestamp = delta > INT32_MAX ? INT32_MAX : static_cast<int>(delta);
            m_nTimeLasts = now;
        }
    } else {
        // Audio goes out with timestamp 1, and that millisecond is likewise taken off the next
        // video frame's time.
        m_nTimeLasts += 1;
    }
    RtmpWriteMedia(m_pConnInfo, data, size, timestamp, typeId);
    return false;
}

void TMediaEncoder::ReconnectThread()
{
    try {
        while (m_stat != kStopped) {
            bool connected = true;
            {
                // Held just for the question: ConnectServer takes the same mutex, which is not
                // recursive, and would deadlock.
                std::lock_guard<std::mutex> lock(m_hMutexSend);
                connected = RtmpIsConnected(m_pConnInfo);
            }
            if (!connected && m_stat != kStopped)
                ConnectServer();
            Pause(m_seams.reconnectPeriodMs);
        }
    } catch (...) {
    }
}

bool TMediaEncoder::PutVideoData(const uint8_t* buf, int32_t size)
{
    if (m_stat != kRunning || !buf)
        return false;
    std::lock_guard<std::mutex> lock(m_hMutexVideoBuf);
    // The encode thread copies m_bufVideo.size() bytes into data_in, so the buffer must keep the
    // size it was opened with.
    if (size < 0 || static_cast<size_t>(size) != m_bufVideo.size())
        return false;   // another size than the encoder was opened for
    std::memcpy(m_bufVideo.data(), buf, m_bufVideo.size());
    return true;
}

// For 16-bit stereo this is 2 x 2048 = 4096 bytes; it is 0 when no audio was set up.
int32_t TMediaEncoder::GetAudioNofifySize() const
{
    // bytes of one block: the samples the AAC encoder takes at a time
    return static_cast<int32_t>(m_aacCtx.sampleBit / 8 * m_aacCtx.inputSamples);
}

bool TMediaEncoder::PutAudioData(const uint8_t* buf, int32_t size)
{
    if (m_stat != kRunning || !buf)
        return false;
    std::lock_guard<std::mutex> lock(m_hMutexAudio);
    // A stop may have come while this call waited for the mutex; StopAll closes the encoder under
    // the same mutex, so hEncoder is null then.
    if (!m_aacCtx.hEncoder || m_aacCtx.sampleBit != 16)
        return false;
    const int32_t block = GetAudioNofifySize();
    if (block <= 0)
        return false;
    // Whole blocks are encoded and a rest is not kept for the next call: 10000 bytes at a block of
    // 4096 give two blocks and leave 1808 unused.
    for (int32_t at = 0; at + block <= size; at += block) {
        std::memcpy(m_aacCtx.bufIn.data(), buf + at, static_cast<size_t>(block));
        if (AacEncodeFrame(&m_aacCtx) && m_aacCtx.outSize > 0)
            SendMedia(m_aacCtx.bufOut.data(), m_aacCtx.outSize, RtmpType::Audio);
    }
    return true;
}

bool TMediaEncoder::OnStop()
{
    if (m_stat.exchange(kStopped) == kStopped)
        return true;
    StopAll();
    return true;
}

void TMediaEncoder::StopAll()
{
    m_stop.Raise();
    // Called without m_hMutexSend, because ConnectServer holds that mutex throughout the connect
    // that this is to break off.
    if (m_pConnInfo)
        RtmpAbort(m_pConnInfo);   // a connect under way gives up at once
    for (std::thread* t : {&m_sendThread, &m_encodeThread, &m_reconnectThread}) {
        if (t->joinable())
            t->join();
    }
    stopTimer();
    // m_h264Ctx has no mutex of its own, so the codec may be closed only once the encode thread
    // has been joined.
    if (m_h264Open)
        m_codec.Close(m_h264Ctx);
    m_h264Open = false;
    {
        std::lock_guard<std::mutex> lock(m_hMutexAudio);
        AacEncoderClose(&m_aacCtx);
    }
    std::lock_guard<std::mutex> lock(m_hMutexSend);
    RtmpClose(m_pConnInfo);
}
