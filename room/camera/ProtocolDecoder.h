#pragma once
#include "room/camera/ByteBuffer.h"
#include "room/camera/Deserializer.h"
#include "room/camera/RtmpHeader.h"

#include <cstdint>
#include <map>
#include <vector>

class TRTMP;
class TDecoderOwner;

// Reassembles received chunks into messages and dispatches them by message
// type. An incomplete chunk header is kept for the next block; a chunk's
// payload is taken as it arrives. A message
// whose contents run past its own end is dropped; a Set Chunk Size outside
// 1 to 0x7FFFFFFF is a protocol error that stops decoding for good.
class TRTMPProtocolDecoder {
public:
    explicit TRTMPProtocolDecoder(TDecoderOwner* pCon = nullptr) : m_pCon(pCon) { }

    void DecodeReciveUnite(TRTMP& rtmp, TByteBuffer& _in);
    bool Failed() const { return m_bFailed; }

    TDeserializer m_deserialize;
    TDecoderOwner* m_pCon = nullptr;
    int32_t m_nStreamTsV = 0;
    int32_t m_nLastChannelID = 0;
    int32_t m_nMaxAudioSize = 128;   // incoming chunk size
    bool m_bChangeMax = false;

private:
    // Outcome of reading one chunk.
    enum class Step { Read, NeedMore };

    void DecodeChunks(TRTMP& rtmp, TByteBuffer& _in);
    Step DecodeChunk(TRTMP& rtmp, TByteBuffer& _in);
    bool DecodeHeader(TRTMP& rtmp, TByteBuffer& _in, int& channelId);
    void FinishIfComplete(TRTMP& rtmp, int channelId);
    void KeepRemainder(const uint8_t* data, int32_t size);
    void DispatchMessage(TRTMP& rtmp, const tagHeader& header, TByteBuffer& msg);
    void DecodeInvoke(TRTMP& rtmp, TByteBuffer& msg);
    void DecodeCallResult(TRTMP& rtmp, bool bSuccess);
    void DecodePing(TByteBuffer& msg);
    void DecodeNotify(TRTMP& rtmp, TByteBuffer& msg);
    void DecodeAggregate(TRTMP& rtmp, TByteBuffer& msg);
    void DecodeVideo(TRTMP& rtmp, TByteBuffer& msg, uint32_t timestamp);
    void DecodeAudio(TRTMP& rtmp, TByteBuffer& msg, uint32_t timestamp);
    void Fail(const char* what);

    TByteBuffer m_bufLastPacket;
    std::vector<uint8_t> m_bufCfgFrame;   // parameter sets in Annex-B form
    std::vector<uint8_t> m_bufH264FullPacket;
    std::vector<uint8_t> m_bufAACHeader;   // AudioSpecificConfig
    std::vector<uint8_t> m_bufAACFullPacket;
    int m_nNalLengthSize = 4;
    std::map<int, bool> m_extendedTs;   // per chunk stream: timestamp field was 0xFFFFFF
    int32_t m_nPendingBytes = 0;        // payload still to come for the chunk being read
    int m_nPendingChannel = 0;
    bool m_bFailed = false;
};
