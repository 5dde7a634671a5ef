#pragma once
#include "room/camera/ByteBuffer.h"
#include "room/camera/RtmpHeader.h"

#include <cstdint>
#include <map>

class TRTMP;

// Chunks outgoing messages into 128-byte chunks. The header type of each
// message is chosen against the previous header of the same chunk stream;
// type 0 carries the absolute time of that stream, types 1 and 2 the time
// since its previous message.
class TRTMPProtocolEncoder {
public:
    static constexpr int kChunkSize = 128;
    static constexpr int32_t kMaxDelta = 10000;

    // The header of nChannelID in rtmp holds nTimer (time since the previous
    // message on this chunk stream), nAMFSize, nAMFType and nStreamID.
    void EncodePacket(TRTMP& rtmp, int nChannelID, TByteBuffer& _out, TByteBuffer& _in);
    int ChooseHeaderType(const tagHeader& header) const;
    // Forgets the previous headers (another writer has used the chunk
    // streams); the clocks of the streams are kept.
    void ForgetHeaders();

private:
    struct TStreamState {
        tagHeader m_lastHeader;   // bCreate false until a message was sent
        uint32_t nAbsolute = 0;   // sum of the times given on this stream
        bool bLastWasType0 = false;
    };
    void EncodeHeader(TByteBuffer& _out, const tagHeader& header, int headerType, uint32_t timeField);

    std::map<int, TStreamState> m_streams;
};
