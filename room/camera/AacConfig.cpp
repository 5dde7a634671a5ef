/*
 * Translates the AAC format fields between an ADTS header and an AudioSpecificConfig through one
 * table built at compile time. Each row holds both encodings of a sampling index and channel
 * count, so either lookup is a linear scan that returns false without a match. Building a whole
 * header starts with the config lookup, then adds the frame length.
 */
#include "room/camera/AacConfig.h"

namespace {
struct Row {
    uint8_t adts2, adts3, asc0, asc1;
};

// AAC-LC (object type 2): ADTS byte 2 = profile 1, index, top channel bit;
// byte 3 = low channel bits. AudioSpecificConfig = object type, index, channels.
constexpr Row MakeRow(int sfi, int ch)
{
    // Index 4 with two channels gives ADTS 0x50, 0x80 and config 0x12, 0x10.
    return Row{uint8_t(0x40 | (sfi << 2) | (ch >> 2)), uint8_t((ch & 3) << 6), uint8_t((2 << 3) | (sfi >> 1)),
               uint8_t(((sfi & 1) << 7) | (ch << 3))};
}

constexpr Row kRows[16] = {
    MakeRow(0, 1), MakeRow(0, 2), MakeRow(3, 1),  MakeRow(3, 2),  MakeRow(4, 1), MakeRow(4, 2),
    MakeRow(5, 1), MakeRow(5, 2), MakeRow(6, 1),  MakeRow(6, 2),  MakeRow(7, 1), MakeRow(7, 2),
    MakeRow(8, 1), MakeRow(8, 2), MakeRow(10, 1), MakeRow(10, 2),
};
}   // namespace

bool AacConfig::DecodeAACHead(const uint8_t* adts, uint8_t asc[2])
{
    const uint8_t b2 = adts[2] & 0xFD;   // without the private bit
    const uint8_t b3 = adts[3] & 0xC0;
    for (const Row& r : kRows) {
        if (r.adts2 == b2 && r.adts3 == b3) {
            asc[0] = r.asc0;
            asc[1] = r.asc1;
            return true;
        }
    }
    return false;
}

bool AacConfig::DecodeAACPacket(const uint8_t asc[2], uint8_t& adts2, uint8_t& adts3)
{
    for (const Row& r : kRows) {
        // The low three bits are flags that the table does not cover.
        if (r.asc0 == asc[0] && (r.asc1 & 0xF8) == (asc[1] & 0xF8)) {
            adts2 = r.adts2;
            adts3 = r.adts3;
            return true;
        }
    }
    return false;
}

bool AacConfig::MakeAdtsHeader(const uint8_t asc[2], int32_t frameSize, uint8_t out[7])
{
    uint8_t b2, b3;
    if (!DecodeAACPacket(asc, b2, b3))
        return false;
    // The 13-bit length counts the header too: 300 payload bytes give 307, split as 0, 0x26 and 3
    // over bytes 3 to 5.
    const uint32_t len = static_cast<uint32_t>(frameSize) + 7;
    out[0] = 0xFF;
    out[1] = 0xF1;
    out[2] = b2;
    out[3] = uint8_t(b3 | ((len >> 11) & 0x03));
    out[4] = uint8_t((len >> 3) & 0xFF);
    out[5] = uint8_t(((len & 0x07) << 5) | 0x1F);
    out[6] = 0xFC;
    return true;
}
