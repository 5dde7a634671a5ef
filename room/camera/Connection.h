#pragma once
#include "room/camera/ConnInfo.h"
#include "room/camera/DecoderOwner.h"
#include "room/camera/ProtocolDecoder.h"
#include "room/camera/ProtocolEncoder.h"
#include "room/camera/Rtmp.h"
#include "room/camera/TagWriter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class TPingBuffer;

// Play-side frame statistics.
struct tagRECV_STATU {
    double dRecvFrms = 0;
    double dRecvTime = 0;
    double dSendTime = 0;
    int32_t nTimeLast = 0;
};

// One RTMP connection: socket, handshake, receive thread, acknowledgements,
// and the writing of commands and media messages. Every write to the socket
// (media from the sender, acknowledgements and ping answers from the receive
// thread) happens under one lock, and a write that fails or goes out only in
// part closes the connection: the peer would read what follows as the rest
// of the broken message.
class TConnection : public TDecoderOwner, public TTagWriter {
public:
    using ResultFn = int (*)(tagCALL_RESULT* handle, const char* line, int length);
    using CallBackFn = void (*)(const char* text);
    using CallBackExFn = void (*)(void* handle, const char* text, int length);
    using MediaOutFn = void (*)(void* handle, const uint8_t* data, int length, uint32_t timestamp);

    static constexpr int kDefaultPort = 1935;
    static constexpr int kSocketBuffer = 65536;
    static constexpr int kConnectWaitMs = 4000;
    static constexpr int kHandshakeWaitMs = 4000;
    static constexpr int kReceiveBlock = 20480;
    static constexpr uint32_t kAckStep = 5242880;
    static constexpr uint32_t kAckCountReset = 4000445610u;
    static constexpr int kCommandPauseMs = 100;
    static constexpr int kHandshakeSize = 1536;
    static constexpr int kWaitSliceMs = 50;   // how often a wait looks at the abort flag

    TConnection();
    ~TConnection() override;
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    bool Connect(tagCONN_INFO* serverInfo);
    bool Publish();
    bool CloseStream();
    bool Play();
    bool CallServer(const char* const* strService, int nParamNum);
    bool Seek(double dValue);
    bool Write(TByteBuffer& _out);
    bool WriteTag(TByteBuffer& bufTag, int dataType, int timeStamp) override;
    // One H.264 Annex-B frame or one AAC frame as FLV tags; the sequence
    // headers go out first on a new connection.
    bool WriteVideo(const uint8_t* data, int32_t size, int typeId, int timestamp);
    bool WriteAudio(const uint8_t* data, int32_t size, int typeId, int timestamp);
    bool PingServer(TPingBuffer& bufPing) override;
    bool OnResult(const std::string& strResult) override;
    bool CallBack(const std::string& str) override;
    void PutVideoBuf(const uint8_t* data, int32_t size, uint32_t timestamp) override;
    void PutAudioBuf(const uint8_t* data, int32_t size, uint32_t timestamp) override;
    void ProtocolError(const char* what) override;
    void ResetPlayTime();
    double GetFrameRate() const;

    // The publish type "publish" is sent with: "record", "live" or "append".
    void SetStreamType(const std::string& type) { m_rtmp.m_strStreamType = type; }
    const std::string& StreamType() const { return m_rtmp.m_strStreamType; }

    // Result lines go to fn with handle until cleared. WaitForResult waits
    // until the handle's bInvokeComplete is set, the connection ends or
    // msTimeout passes.
    void SetResultCallback(ResultFn fn, tagCALL_RESULT* handle);
    void ClearResultCallback();
    bool WaitForResult(tagCALL_RESULT& result, int msTimeout);

    bool IsRunning() const { return m_runing.load(); }
    void CloseSocket();

    static const uint8_t* HandshakeBlock();   // the fixed C1

private:
    bool OpenSocket(const std::string& host, int port);
    bool HandShake();
    bool StartReceiveThread();
    void ReceiveThread();
    bool SendAcknowledgement();
    bool SendControl(int type, TByteBuffer& payload);
    bool SendLocked(TByteBuffer& _out);
    bool SendCommand(int nChannelID, const char* strInvoke);
    bool SendAll(const uint8_t* data, size_t size, size_t& sent);
    bool ReceiveAll(uint8_t* data, size_t size, int msTimeout);
    bool Aborted() const;
    int SendTimeoutMs() const;
    std::string PeerName() const;
    uint32_t VideoOutSmooth(uint32_t timestamp);

    tagRECV_STATU m_recvStatu;
    uint32_t m_nTotalReceiv = 0;
    uint32_t m_nNextByteRead = kAckStep;
    std::atomic<bool> m_bThreadRun{false};
    int m_socket = -1;
    TRTMP m_rtmpSend;
    TRTMPProtocolDecoder m_decoder;
    TRTMPProtocolEncoder m_encoder;   // under m_mutexSend
    std::atomic<bool> m_runing{false};
    CallBackFn m_fnCallBack = nullptr;
    CallBackExFn m_fnCallBackEx = nullptr;
    void* m_hOutVideo = nullptr;
    void* m_hOutAudio = nullptr;
    void* m_hOutCallBack = nullptr;
    TRTMP m_rtmp;
    MediaOutFn m_fnVideoOut = nullptr;
    MediaOutFn m_fnAudioOut = nullptr;
    ResultFn m_fnOnResult = nullptr;         // under m_mutexResult
    tagCALL_RESULT* m_hOnResult = nullptr;   // under m_mutexResult

    std::mutex m_mutexSend;     // socket writes and m_encoder
    std::mutex m_mutexResult;   // result callback and the records it fills
    std::condition_variable m_resultChanged;
    std::thread m_thread;
    std::string m_peer;   // host:port, for the log
    uint32_t m_nPlayStart = 0;
    uint32_t m_nSmoothBase = 0;
    int64_t m_nSmoothOffset = 0;
};
