#pragma once
#include "room/camera/ByteBuffer.h"
#include "room/camera/Hash.h"
#include "room/camera/RtmpHeader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct tagCONN_INFO;

// Protocol state of one connection: the last header and the reassembly buffer
// of each chunk stream id (any id the peer uses), and the values of the last
// command and data messages received.
class TRTMP {
public:
    TRTMP();

    tagHeader& GetHeader(int nChannelID);
    TByteBuffer& GetBuffer(int nChannelID);
    bool HasHeader(int nChannelID) const { return m_HeaderArry.count(nChannelID) != 0; }

    uint32_t m_nTsAbsoluteA = 0;
    uint32_t m_nTsAbsoluteV = 0;
    bool m_bMp4StreamFormat = false;
    bool m_bPrivateDataTag = false;
    bool m_bMp4MediaPacket = false;
    THash m_hashParams;
    THash m_hashMetadata;
    std::string m_strStreamType = "record";
    bool m_bFlashInitV = false;
    int32_t m_bFlashInitA = 0;
    tagCONN_INFO* m_pServerInfo = nullptr;
    bool m_bSmoothTimeStamp = false;
    uint32_t m_nInvokeID = 1;

private:
    std::map<int, tagHeader> m_HeaderArry;
    std::map<int, std::unique_ptr<TByteBuffer>> m_buf;
};
