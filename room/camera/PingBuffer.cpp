/*
 * Builds user control data and leaves it flipped for reading. The set-buffer-length event comes
 * out as a complete chunk, while the other events are a bare 6-byte payload that still needs a
 * chunk header.
 */
#include "room/camera/PingBuffer.h"

#include <chrono>

uint32_t RtmpTickCount()
{
    using namespace std::chrono;
    // The cast wraps to 0 after about 49.7 days of clock time, so compare ticks by unsigned
    // difference.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TPingBuffer::TPingBuffer(int nEventType, uint32_t nValue)
{
    m_value1 = nEventType;
    if (nEventType == kSetBufferLength) {
        // a whole chunk: type-1 header on chunk stream 2, event 3, stream 1, length 0
        m_value2 = 0;
        Put(uint8_t(0x42));
        PutMediumInt(0);
        PutMediumInt(10);
        Put(uint8_t(4));
        PutShortInt(kSetBufferLength);
        PutInt(1);
        PutInt(0);
    } else {
        m_value2 = static_cast<int32_t>(nEventType == kPingResponse ? nValue : RtmpTickCount());
        PutShortInt(nEventType);
        PutInt(m_value2);
    }
    Flip();
}
