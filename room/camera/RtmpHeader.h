#pragma once
#include <cstdint>

// Header of one chunk stream: the fields of the last message header seen or
// prepared on it.
struct tagHeader {
    int32_t nChannelId = 0;   // chunk stream id
    int32_t nTimer = 0;       // timestamp field in milliseconds
    int32_t nAMFSize = 0;     // message length
    int32_t nAMFType = 0;     // message type id
    int32_t nStreamID = 0;    // message stream id
    bool bCreate = false;     // filled; may serve as the previous header
};

// Message type ids used by this client.
namespace RtmpType {
constexpr int SetChunkSize = 1;
constexpr int Acknowledgement = 3;
constexpr int UserControl = 4;
constexpr int WindowAckSize = 5;
constexpr int SetPeerBandwidth = 6;
constexpr int Audio = 8;
constexpr int Video = 9;
constexpr int Data = 18;
constexpr int Command = 20;
constexpr int Aggregate = 22;
}   // namespace RtmpType
