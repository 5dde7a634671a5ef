/*
 * Converts between 16-bit PCM and A-law bytes by table lookup. Both directions use tables computed
 * at compile time: Encode fills the compression table with the help of the segment table, and the
 * expansion table is built straight from the code bits. The buffer functions walk these tables
 * byte by byte, so they do not depend on the machine's byte order, and the array forms size the
 * output and call them.
 */
#include "room/window/voice/codec/ALaw.h"

#include <array>

namespace {

// Segment of a magnitude's high byte (bits 8-14): 2 x 1, 2 x 2, 4 x 3,
// 8 x 4, 16 x 5, 32 x 6, 64 x 7; entry 0 is never read.
constexpr std::array<quint8, 128> MakeSegmentTable()
{
    std::array<quint8, 128> table{};
    for (int i = 1; i < 128; ++i) {
        // Counts the bits needed for i: 5 is 101 in binary, so the loop ends at 3.
        quint8 segment = 1;
        while ((i >> segment) != 0)
            ++segment;
        table[size_t(i)] = segment;
    }
    return table;
}

// The expansion table: the middle of each code's quantisation step.
constexpr std::array<qint16, 256> MakeExpansionTable()
{
    std::array<qint16, 256> table{};
    for (int code = 0; code < 256; ++code) {
        // A-law inverts every other bit, and the XOR undoes that. Code 0x2A becomes 0x7F: low bits
        // 15 and segment 7, so (240 + 264) << 6 is 32256, negative because bit 7 is clear.
        const int a = code ^ 0x55;
        int t = (a & 0x0F) << 4;
        const int segment = (a >> 4) & 0x07;
        if (segment == 0) {
            t += 8;
        } else {
            // 0x100 restores the leading one bit that the code leaves out, and 8 is half a step
            // before scaling.
            t += 0x108;
            t <<= segment - 1;
        }
        table[size_t(code)] = qint16((a & 0x80) ? t : -t);
    }
    return table;
}

constexpr std::array<quint8, 128> SegmentTable = MakeSegmentTable();
constexpr std::array<qint16, 256> ExpansionTable = MakeExpansionTable();

// These checks stop the build if a change to the generators alters a known value.
static_assert(SegmentTable[1] == 1 && SegmentTable[2] == 2 && SegmentTable[4] == 3 && SegmentTable[127] == 7);
static_assert(ExpansionTable[0xD5] == 8 && ExpansionTable[0x55] == -8 && ExpansionTable[0x2A] == -32256);
static_assert(ExpansionTable[0x00] == -5504 && ExpansionTable[0x80] == 5504 && ExpansionTable[0xFF] == 848);

// Keeps the sign, the segment and the four bits below the leading one. For 1000 the high byte is
// 3, so the segment is 2; 1000 >> 5 is 31, whose low four bits are 15. The code 0x2F XOR 0xD5
// gives 0xFA, which expands to 1008.
constexpr quint8 Encode(int x)
{
    // Negative samples take their one's complement, so -1 sits with 0.
    const int mask = x >= 0 ? 0xD5 : 0x55;
    int m = x >= 0 ? x : ~x;
    if (m > 32635)
        m = 32635;
    int code;
    // From 256 up the table index is at least 1, so its unused entry 0 is not reached; smaller
    // magnitudes use plain steps of 16.
    if (m >= 256) {
        const int segment = SegmentTable[size_t((m >> 8) & 0x7F)];
        code = (segment << 4) | ((m >> (segment + 3)) & 0x0F);
    } else {
        code = m >> 4;
    }
    return quint8(code ^ mask);
}

// The rule above for every 16-bit pattern, made at compile time: a block
// is then one lookup per sample.
constexpr std::array<quint8, 65536> MakeCompressionTable()
{
    std::array<quint8, 65536> table{};
    // Patterns from 32768 up stand for negative samples: 65535 becomes -1.
    for (int bits = 0; bits < 65536; ++bits)
        table[size_t(bits)] = Encode(bits < 32768 ? bits : bits - 65536);
    return table;
}

constexpr std::array<quint8, 65536> CompressionTable = MakeCompressionTable();

static_assert(CompressionTable[0] == 0xD5 && CompressionTable[0xFFFF] == 0x55 && CompressionTable[0x8000] == 0x2A);

} // namespace

quint8 ALawEncodeSample(qint16 sample) { return Encode(sample); }

qsizetype ALawEncodeBuffer(const char *pcm, qsizetype pcmBytes, char *out)
{
    const qsizetype count = pcmBytes / 2;
    // Read as unsigned bytes, since a negative char would be sign-extended and spoil the table
    // index.
    const auto *in = reinterpret_cast<const quint8 *>(pcm);
    for (qsizetype i = 0; i < count; ++i) {
        out[i] = char(CompressionTable[size_t(in[2 * i] | (in[2 * i + 1] << 8))]);
    }
    return count;
}

// out must not start at alaw: writing the first sample would overwrite the second code before it
// is read.
qsizetype ALawDecodeBuffer(const char *alaw, qsizetype count, char *out)
{
    const auto *in = reinterpret_cast<const quint8 *>(alaw);
    for (qsizetype i = 0; i < count; ++i) {
        // Unsigned, so that the shift yields the plain high byte: -8 is 0xFFF8 and is written as
        // F8, FF.
        const auto value = quint16(ExpansionTable[in[i]]);
        out[2 * i] = char(value & 0xFF);
        out[2 * i + 1] = char(value >> 8);
    }
    return 2 * count;
}

void ALawEncodeBuffer(QByteArrayView pcm, QByteArray &out)
{
    if (pcm.isEmpty())
        return;
    // A single input byte is not empty but holds no sample, so out is resized to zero. pcm must
    // not be a view of out, because resizing may move or cut its data.
    out.resize(pcm.size() / 2);
    ALawEncodeBuffer(pcm.data(), pcm.size(), out.data());
}

void ALawDecodeBuffer(QByteArrayView alaw, QByteArray &out)
{
    if (alaw.isEmpty())
        return;
    out.resize(alaw.size() * 2);
    ALawDecodeBuffer(alaw.data(), alaw.size(), out.data());
}
