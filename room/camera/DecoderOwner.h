#pragma once
#include <cstdint>
#include <string>

class TPingBuffer;

// What the chunk decoder reports to its connection.
class TDecoderOwner {
public:
    virtual ~TDecoderOwner() = default;
    virtual bool OnResult(const std::string& strResult) = 0;
    virtual bool CallBack(const std::string& str) = 0;
    virtual bool PingServer(TPingBuffer& bufPing) = 0;
    // Play side: an Annex-B video frame or an audio frame with its timestamp.
    virtual void PutVideoBuf(const uint8_t* data, int32_t size, uint32_t timestamp) = 0;
    virtual void PutAudioBuf(const uint8_t* data, int32_t size, uint32_t timestamp) = 0;
    // The peer broke the protocol; the connection is to be closed.
    virtual void ProtocolError(const char* what) = 0;
};
