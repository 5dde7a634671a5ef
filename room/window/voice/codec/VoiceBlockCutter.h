#pragma once
// Cuts captured PCM, which a device hands over in pieces of any size, into
// exact 20 ms blocks at the capture rate. The block store is fixed: nothing
// is allocated while cutting.
#include "room/window/voice/codec/VoiceQuality.h"

#include <QtGlobal>

#include <array>
#include <cstring>

class TVoiceBlockCutter
{
public:
    explicit TVoiceBlockCutter(int rate = VoiceRateMedium) { SetRate(rate); }

    // A new rate drops a half-filled block (it belongs to the old rate).
    void SetRate(int rate);
    int Rate() const { return m_rate; }
    qsizetype BlockBytes() const { return m_blockBytes; }
    qsizetype Pending() const { return m_fill; }
    void Reset() { m_fill = 0; }

    // Calls onBlock(const char *block, qsizetype bytes) once per complete
    // block, in capture order; the rest waits for the next piece.
    template <typename OnBlock> void Push(const char *data, qsizetype bytes, OnBlock &&onBlock)
    {
        while (bytes > 0) {
            if (m_fill == 0 && bytes >= m_blockBytes) {
                // Whole blocks straight from the device's buffer.
                onBlock(data, m_blockBytes);
                data += m_blockBytes;
                bytes -= m_blockBytes;
                continue;
            }
            const qsizetype take = qMin(bytes, m_blockBytes - m_fill);
            std::memcpy(m_block.data() + m_fill, data, size_t(take));
            m_fill += take;
            data += take;
            bytes -= take;
            if (m_fill == m_blockBytes) {
                m_fill = 0;
                onBlock(m_block.data(), m_blockBytes);
            }
        }
    }

private:
    std::array<char, VoiceMaxBlockBytes> m_block{};
    qsizetype m_blockBytes = 0;
    qsizetype m_fill = 0;
    int m_rate = 0;
};
