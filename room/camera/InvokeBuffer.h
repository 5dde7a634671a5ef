#pragma once
#include "room/camera/ByteBuffer.h"
#include "room/camera/ProtocolEncoder.h"
#include "room/camera/Serializer.h"

class TRTMP;

// Collects the AMF0 body of one command or data message, then turns itself
// into the chunked message. Grows as values are added.
class TInvokeBuffer : public TByteBuffer {
public:
    explicit TInvokeBuffer(int32_t nSize = 512) : TByteBuffer(nSize) { }

    void AddParam(const char* strParam);
    void AddParam(double value);
    void AddParam(bool value);
    void AddParam(const char* strKey, const char* strValue);
    void AddParam(const char* strKey, double dValue);
    void AddParam(const char* strKey, bool bValue);
    void SetInvokeID(double id);
    void SetMapNull();
    void SetObject();
    void SetMap();
    void EndParam();
    TByteBuffer& Packet(TRTMP& rtmp, int nChannelID);

    TRTMPProtocolEncoder m_encoder;
    TSerializer m_serializer;
};
