#pragma once
#include "room/camera/ByteBuffer.h"

#include <cstdint>

// A user control payload ready to be read: event type (16 bits), then a
// 32-bit value.
class TPingBuffer : public TByteBuffer {
public:
    static constexpr int kStreamBegin = 0;
    static constexpr int kSetBufferLength = 3;
    static constexpr int kPingRequest = 6;
    static constexpr int kPingResponse = 7;

    // For the ping response nValue is the request's timestamp; other events
    // carry the current millisecond tick count.
    TPingBuffer(int nEventType, uint32_t nValue);

    int32_t m_value1 = 0;
    int32_t m_value2 = 0;
    int32_t m_value3 = -1;
    int32_t m_value4 = -1;
};

uint32_t RtmpTickCount();
