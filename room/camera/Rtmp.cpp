#include "room/camera/Rtmp.h"

TRTMP::TRTMP()
{
    // The ids a connection uses from the start; others are made on first use.
    for (int i = 0; i < 12; ++i)
        GetHeader(i);
}

tagHeader& TRTMP::GetHeader(int nChannelID)
{
    auto it = m_HeaderArry.find(nChannelID);
    if (it == m_HeaderArry.end()) {
        tagHeader h;
        h.nChannelId = nChannelID;
        it = m_HeaderArry.emplace(nChannelID, h).first;
    }
    return it->second;
}

TByteBuffer& TRTMP::GetBuffer(int nChannelID)
{
    auto& slot = m_buf[nChannelID];
    if (!slot) {
        slot = std::make_unique<TByteBuffer>();
        slot->Clear();
    }
    return *slot;
}
