/*
 * Repackages an H.264 start-code stream as FLV video tags. The input is split into NAL units that
 * point into the caller's buffer. Until the caller's flag is set, a sequence header is built from
 * the first SPS and the next PPS after it, and input without them is skipped. Each frame then
 * becomes one tag of length-prefixed units, its type taken from the first slice.
 */
#include "room/camera/AvcTag.h"

namespace {
constexpr int kNonIdrSlice = 1;
constexpr int kIdrSlice = 5;
constexpr int kSei = 6;
constexpr int kSps = 7;
constexpr int kPps = 8;
constexpr int kEndOfSequence = 10;
constexpr int kMinSps = 4;   // NAL header, profile, compatibility, level
}   // namespace

int32_t AvcTag::FindStartCode(const uint8_t* data, int32_t size, int32_t from, int& codeLength)
{
    for (int32_t i = from; i + 2 < size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            // A zero just ahead makes this a 4-byte code. The test against from keeps the match
            // inside the searched range.
            if (i > from && data[i - 1] == 0) {
                codeLength = 4;
                return i - 1;
            }
            codeLength = 3;
            return i;
        }
    }
    codeLength = 0;
    return size;
}

std::vector<AvcTag::TNalUnit> AvcTag::SplitNalUnits(const uint8_t* data, int32_t size)
{
    std::vector<TNalUnit> units;
    int code = 0;
    int32_t at = FindStartCode(data, size, 0, code);
    while (at < size) {
        const int32_t begin = at + code;
        int next = 0;
        // Without a further code this returns size, so the last unit runs to the end of the data
        // and the loop stops.
        int32_t end = FindStartCode(data, size, begin, next);
        at = end;
        // zero bytes before the next start code belong to no unit
        while (end > begin && data[end - 1] == 0)
            --end;
        if (end > begin)
            units.push_back({data + begin, end - begin});
        code = next;
    }
    return units;
}

// The length must stay four bytes wide, because the sequence header announces that width.
void AvcTag::PutLengthPrefixedNal(TByteBuffer& out, const TNalUnit& nal)
{
    out.PutInt(nal.size);
    out.Put(nal.data, nal.size);
}

bool AvcTag::BuildSequenceHeader(TByteBuffer& out, const TNalUnit& sps, const TNalUnit& pps)
{
    // Four SPS bytes are needed since bytes 1 to 3 are copied below; the upper limit comes from
    // the 16-bit length fields.
    if (sps.size < kMinSps || pps.size < 1 || sps.size > 0xFFFF || pps.size > 0xFFFF)
        return false;
    static const uint8_t head[5] = {0x17, 0, 0, 0, 0};
    out.Put(head, 5);
    out.Put(uint8_t(1));        // configuration version
    out.Put(sps.data + 1, 3);   // profile, compatibility, level as the SPS says
    out.Put(uint8_t(0xFF));     // 4-byte NAL lengths
    out.Put(uint8_t(0xE1));     // one SPS
    out.PutShortInt(sps.size);
    out.Put(sps.data, sps.size);
    out.Put(uint8_t(1));   // one PPS
    out.PutShortInt(pps.size);
    out.Put(pps.data, pps.size);
    return true;
}

bool WriteAvcTag(TTagWriter& writer, bool& bFlashInitV, const uint8_t* data, int32_t size, int typeId, int timestamp)
{
    using namespace AvcTag;
    if (!data || size <= 0)
        return false;
    const std::vector<TNalUnit> units = SplitNalUnits(data, size);
    size_t i = 0;
    if (!bFlashInitV) {
        size_t s = 0;
        while (s < units.size() && units[s].Type() != kSps)
            ++s;
        // With no SPS found, p starts beyond the end and the check below still catches it.
        size_t p = s + 1;
        while (p < units.size() && units[p].Type() != kPps)
            ++p;
        if (p >= units.size())
            return true;   // nothing can be played before the parameter sets
        TByteBuffer header(units[s].size + units[p].size + 20);
        // Unusable parameter sets skip the frame without reporting failure, and the flag stays
        // clear so that a later frame can try again.
        if (!BuildSequenceHeader(header, units[s], units[p]))
            return true;
        if (!writer.WriteTag(header, typeId, 0))
            return false;
        bFlashInitV = true;
    }

    // Units ahead of the slice: parameter sets are dropped (they went out in
    // the sequence header), SEI and end of sequence are kept.
    std::vector<TNalUnit> lead;
    for (; i < units.size(); ++i) {
        const int t = units[i].Type();
        if (t >= kNonIdrSlice && t <= kIdrSlice)
            break;
        if (t == kSei || t == kEndOfSequence)
            lead.push_back(units[i]);
    }
    if (i >= units.size())
        return false;   // no slice: no frame type for it
    // The high digit marks a key frame (1) or an inter frame (2); the low 7 is the AVC codec.
    const uint8_t frameType = units[i].Type() == kIdrSlice ? 0x17 : 0x27;

    // A 3-byte start code turns into a 4-byte length, so the tag can outgrow its input.
    TByteBuffer tag(size * 2 + 20);
    tag.Put(frameType);
    // Packet type 1 means NAL units; the three zeros are the composition time offset.
    static const uint8_t nalu[4] = {1, 0, 0, 0};
    tag.Put(nalu, 4);
    for (const TNalUnit& u : lead) {
        if (u.Type() == kSei)
            PutLengthPrefixedNal(tag, u);
    }
    for (const TNalUnit& u : lead) {
        if (u.Type() == kEndOfSequence)
            PutLengthPrefixedNal(tag, u);
    }
    // From the first slice on, stream order is kept and everything except parameter sets passes.
    for (; i < units.size(); ++i) {
        const int t = units[i].Type();
        if (t != kSps && t != kPps)
            PutLengthPrefixedNal(tag, units[i]);
    }
    return writer.WriteTag(tag, typeId, timestamp);
}
