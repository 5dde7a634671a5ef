#pragma once
#include "room/camera/ByteBuffer.h"
#include "room/camera/InvokeBuffer.h"

#include <cstdint>

class TRTMP;

// Builds RTMP commands by name, ready to send.
class TCodecFactory {
public:
    // Fixed host of the "swfUrl" and "pageUrl" connect values.
    static constexpr const char* kPlayerHost = "http://localhost";

    // strInvoke: "connect", "createStream", "publish", "play" or
    // "closeStream" (any letter case). The result points into _out.
    static bool MakeCode(TRTMP& rtmp, int nChannelID, TInvokeBuffer& _out, const char* strInvoke);

    static void EncodeCall(TInvokeBuffer& invoke, const char* const* Service, int params);
    static void EncodePause(TInvokeBuffer& invoke, bool bValue, double dValue);
    static void EncodeSeek(TInvokeBuffer& invoke, double dValue);
    static void EncodeReceiveAudio(TInvokeBuffer& invoke, bool bValue);
    static void EncodeReceiveVideo(TInvokeBuffer& invoke, bool bValue);
    static void EncodeSetDataFrame(TInvokeBuffer& invoke);

    // The transaction id the next command will carry (one counter for the
    // whole process, never reset).
    static uint32_t PeekInvokeID();

private:
    static uint32_t NextInvokeID();
    static void EncodeConnect(TRTMP& rtmp, TInvokeBuffer& b);
    static void EncodeConnectVer8(TRTMP& rtmp, TInvokeBuffer& b);
    static void EncodeCreateStream(TRTMP& rtmp, TInvokeBuffer& b);
    static void EncodePublish(TRTMP& rtmp, TInvokeBuffer& b);
    static void EncodePlay(TRTMP& rtmp, TInvokeBuffer& b);
    static void EncodeCloseStream(TRTMP& rtmp, TInvokeBuffer& b);
};
