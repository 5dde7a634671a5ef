#pragma once
#include "room/camera/TagWriter.h"

#include <cstdint>
#include <vector>

// Turns one H.264 Annex-B frame (3- or 4-byte start codes) into FLV video
// tags: before the first frame of a connection the AVC sequence header at
// timestamp 0, then the frame with every NAL unit length-prefixed.
namespace AvcTag {
struct TNalUnit {
    const uint8_t* data;   // without its start code
    int32_t size;
    int Type() const { return size > 0 ? data[0] & 0x1F : -1; }
};

// Offset of the next start code at or after from, or size when there is none;
// codeLength gets 3 or 4 (0 when none).
int32_t FindStartCode(const uint8_t* data, int32_t size, int32_t from, int& codeLength);
std::vector<TNalUnit> SplitNalUnits(const uint8_t* data, int32_t size);
void PutLengthPrefixedNal(TByteBuffer& out, const TNalUnit& nal);
// The sequence header tag body for sps and pps; false when the SPS is too short.
bool BuildSequenceHeader(TByteBuffer& out, const TNalUnit& sps, const TNalUnit& pps);
}   // namespace AvcTag

// bFlashInitV: the sequence header has gone out on this connection.
bool WriteAvcTag(TTagWriter& writer, bool& bFlashInitV, const uint8_t* data, int32_t size, int typeId, int timestamp);
