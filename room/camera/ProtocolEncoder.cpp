/*
 * Splits one outgoing message into RTMP chunks, giving the first the shortest header that the
 * previous message on that chunk stream allows. m_streams keeps that previous header and a running
 * clock for each chunk stream. EncodePacket reads and updates both, so messages must be encoded in
 * the order they are sent.
 */
#include "room/camera/ProtocolEncoder.h"

#include "room/camera/Rtmp.h"
#include "room/camera/RtmpUtils.h"

#include <algorithm>

namespace {
constexpr uint32_t kExtended = 0xFFFFFF;
}

// For messages of equal size and type 20 ms apart, the first goes out as type 0, the second as
// type 2 because it follows a type 0, and the third as type 3.
int TRTMPProtocolEncoder::ChooseHeaderType(const tagHeader& header) const
{
    const auto it = m_streams.find(header.nChannelId);
    if (it == m_streams.end() || !it->second.m_lastHeader.bCreate)
        return 0;
    const tagHeader& last = it->second.m_lastHeader;
    if (last.nStreamID != header.nStreamID)
        return 0;
    if (last.nAMFSize != header.nAMFSize || last.nAMFType != header.nAMFType)
        return 1;
    // Receivers disagree on what delta a type-3 header implies right after a
    // type-0 header, so the delta is spelled out there.
    if (last.nTimer != header.nTimer || it->second.bLastWasType0)
        return 2;
    return 3;
}

void TRTMPProtocolEncoder::ForgetHeaders()
{
    for (auto& [id, s] : m_streams)
        s.m_lastHeader.bCreate = false;
}

void TRTMPProtocolEncoder::EncodeHeader(TByteBuffer& _out, const tagHeader& header, int headerType, uint32_t timeField)
{
    TRTMPUtils::EncodeHeaderByte(_out, headerType, header.nChannelId);
    if (headerType == 3)
        return;
    _out.PutMediumInt(static_cast<int32_t>(std::min(timeField, kExtended)));
    if (headerType <= 1) {
        _out.PutMediumInt(header.nAMFSize);
        _out.Put(static_cast<uint8_t>(header.nAMFType));
    }
    if (headerType == 0)
        _out.PutReverseInt(header.nStreamID);
    // The 24-bit field saturates at 0xFFFFFF, which tells the receiver that the full 32-bit time
    // follows.
    if (timeField >= kExtended)
        _out.PutInt(static_cast<int32_t>(timeField));
}

void TRTMPProtocolEncoder::EncodePacket(TRTMP& rtmp, int nChannelID, TByteBuffer& _out, TByteBuffer& _in)
{
    tagHeader& header = rtmp.GetHeader(nChannelID);
    header.nChannelId = nChannelID;
    if (header.nTimer < 0 || header.nTimer > kMaxDelta)
        header.nTimer = 0;

    const int type = ChooseHeaderType(header);
    TStreamState& state = m_streams[nChannelID];
    state.nAbsolute += static_cast<uint32_t>(header.nTimer);
    const uint32_t timeField = type == 0 ? state.nAbsolute : static_cast<uint32_t>(header.nTimer);

    EncodeHeader(_out, header, type, timeField);
    int32_t left = std::min(header.nAMFSize, _in.Remain());
    bool first = true;
    while (left > 0 || first) {
        if (!first) {
            TRTMPUtils::EncodeHeaderByte(_out, 3, nChannelID);
            // Continuation chunks repeat the extended time. Only a type 0 message can have one,
            // since steps stop at kMaxDelta.
            if (type != 3 && timeField >= kExtended)
                _out.PutInt(static_cast<int32_t>(timeField));
        }
        // A 300-byte message leaves as 128, 128 and 44 bytes.
        const int32_t n = std::min(left, kChunkSize);
        _out.Put(_in, n);
        left -= n;
        first = false;
    }
    _out.Flip();
    state.m_lastHeader = header;
    state.m_lastHeader.bCreate = true;
    state.bLastWasType0 = type == 0;
}
