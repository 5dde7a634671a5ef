/*
 * Packs and unpacks the basic header at the front of an RTMP chunk. The low six bits of the first
 * byte choose the form: 0 means one more byte follows, 1 means two more, and other values are the
 * channel id itself. A reader calls BasicHeaderLength on the first byte, then gives the whole
 * header and that length to the decoders.
 */
#include "room/camera/RtmpUtils.h"

void TRTMPUtils::EncodeHeaderByte(TByteBuffer& _out, int headerSize, int channelId)
{
    const uint8_t fmt = static_cast<uint8_t>((headerSize & 3) << 6);
    if (channelId >= 2 && channelId <= 63) {
        _out.Put(static_cast<uint8_t>(fmt | channelId));
    } else if (channelId >= 64 && channelId <= 319) {
        _out.Put(fmt);
        _out.Put(static_cast<uint8_t>(channelId - 64));
    } else {
        // Channel 1000 gives rel 936 (0x3A8), written as A8 then 03; DecodeChannelId gets back 64
        // + 168 + 256 * 3 = 1000.
        const int rel = channelId - 64;   // low byte first
        _out.Put(static_cast<uint8_t>(fmt | 1));
        _out.Put(static_cast<uint8_t>(rel & 0xFF));
        _out.Put(static_cast<uint8_t>((rel >> 8) & 0xFF));
    }
}

int TRTMPUtils::BasicHeaderLength(uint8_t firstByte)
{
    switch (firstByte & 0x3F) {
    case 0:
        return 2;
    case 1:
        return 3;
    default:
        return 1;
    }
}

int TRTMPUtils::DecodeHeaderSize(uint32_t header, int byteCount)
{
    return static_cast<int>((header >> (8 * (byteCount - 1))) >> 6) & 3;
}

int TRTMPUtils::DecodeChannelId(uint32_t header, int byteCount)
{
    switch (byteCount) {
    case 2:
        return 64 + static_cast<int>(header & 0xFF);
    case 3:
        // the second byte is the low byte of the id
        return 64 + static_cast<int>((header >> 8) & 0xFF) + 256 * static_cast<int>(header & 0xFF);
    default:
        return static_cast<int>(header & 0x3F);
    }
}
