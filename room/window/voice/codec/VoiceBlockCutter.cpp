#include "room/window/voice/codec/VoiceBlockCutter.h"

void TVoiceBlockCutter::SetRate(int rate)
{
    // Only the three quality rates (and the medium default) reach here; a
    // rate beyond the store is held to the largest block.
    m_rate = qBound(VoiceBlocksPerSecond, rate, VoiceMaxRate);
    m_blockBytes = VoiceBlockBytes(m_rate);
    m_fill = 0;
}
