/*
 * Wraps one audio frame in a tag, choosing the path by the ADTS sync bytes. Other data goes out
 * whole behind one byte. ADTS frames lose their header, and its format fields travel in a sequence
 * header whenever the caller's countdown is zero.
 */
#include "room/camera/AacTag.h"

#include "room/camera/AacConfig.h"

namespace {
constexpr int kAdtsHeader = 7;
constexpr int32_t kHeaderRepeat = 100;
}   // namespace

bool WriteAacTag(TTagWriter& writer, int32_t& bFlashInitA, const uint8_t* data, int32_t size, int typeId, int timestamp)
{
    if (!data || size <= 0)
        return false;
    // Both second bytes mean a header without CRC, hence exactly seven bytes to strip.
    const bool adts = size >= 2 && data[0] == 0xFF && (data[1] == 0xF1 || data[1] == 0xF9);
    if (!adts) {
        TByteBuffer tag(size + 20);
        tag.Put(uint8_t(0x2A));
        tag.Put(data, size);
        return writer.WriteTag(tag, typeId, timestamp);
    }
    if (size <= kAdtsHeader)
        return false;
    if (bFlashInitA == 0) {
        uint8_t asc[2];
        if (!AacConfig::DecodeAACHead(data, asc))
            return false;
        bFlashInitA = kHeaderRepeat;
        TByteBuffer header(32);
        header.Put(uint8_t(0xAF));
        header.Put(uint8_t(0x00));
        header.Put(asc, 2);
        if (!writer.WriteTag(header, typeId, 1))
            return false;
    }
    // The frame that sent the header counts as well, taking 100 to 99.
    --bFlashInitA;
    TByteBuffer tag(size + 20);
    tag.Put(uint8_t(0xAF));
    tag.Put(uint8_t(0x01));
    tag.Put(data + kAdtsHeader, size - kAdtsHeader);
    return writer.WriteTag(tag, typeId, timestamp);
}
