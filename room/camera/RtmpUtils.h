#pragma once
#include "room/camera/ByteBuffer.h"

// Chunk basic header: header type in the top two bits, chunk stream id in
// one, two or three bytes.
class TRTMPUtils {
public:
    static constexpr int kMaxChannelId = 65599;

    static void EncodeHeaderByte(TByteBuffer& _out, int headerSize, int channelId);
    // Bytes the basic header takes, judged from its first byte.
    static int BasicHeaderLength(uint8_t firstByte);
    // header: the basic header read as a big-endian number of byteCount bytes.
    static int DecodeHeaderSize(uint32_t header, int byteCount);
    static int DecodeChannelId(uint32_t header, int byteCount);
};
