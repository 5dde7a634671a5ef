/*
 * Reassembles RTMP messages from blocks of received bytes and acts on them. A block is cut into
 * chunks, each chunk's payload is collected in the buffer of its channel, and a full message is
 * dispatched by type: commands and metadata fill hash lists, media is rewritten as Annex-B or ADTS
 * frames, and results go to the owner through m_pCon. Blocks may end anywhere: a split header is
 * kept and read again, a split payload is continued by count. Malformed messages are dropped,
 * while errors in the chunk stream stop decoding for good.
 */
#include "room/camera/ProtocolDecoder.h"

#include "room/camera/AacConfig.h"
#include "room/camera/DecoderOwner.h"
#include "room/camera/PingBuffer.h"
#include "room/camera/Rtmp.h"
#include "room/camera/RtmpUtils.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {
constexpr int32_t kExtended = 0xFFFFFF;
constexpr int32_t kMaxChunkSize = 0x7FFFFFFF;

bool Is(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// An aggregate tag's time relative to the previous tag of its kind; last
// holds that tag's time (0 at first: the tag at hand starts the count).
uint32_t RelativeTime(uint32_t& last, uint32_t ts)
{
    if (last == 0)
        last = ts;
    // Tags at 1000 and 1040 give 0 and 40. Unsigned arithmetic carries over the wrap: 4294967290
    // followed by 10 gives 16.
    const uint32_t rel = ts - last;
    last = ts;
    return rel;
}
}   // namespace

void TRTMPProtocolDecoder::Fail(const char* what)
{
    // Set before the owner is told; from then on DecodeChunks leaves its loop and later blocks are
    // ignored.
    m_bFailed = true;
    if (m_pCon)
        m_pCon->ProtocolError(what);
}

void TRTMPProtocolDecoder::DecodeReciveUnite(TRTMP& rtmp, TByteBuffer& _in)
{
    if (m_bFailed)
        return;
    const int32_t startPos = _in.Pos();
    try {
        // A kept header start is joined with the new block and copied out, because decoding may
        // store a new remainder in m_bufLastPacket.
        if (m_bufLastPacket.Pos() > 0) {
            m_bufLastPacket.Append(_in.Buf(), _in.Remain());
            std::vector<uint8_t> all(m_bufLastPacket.Data(), m_bufLastPacket.Data() + m_bufLastPacket.Pos());
            m_bufLastPacket.Clear();
            TByteBuffer work(all.data(), static_cast<int32_t>(all.size()));
            DecodeChunks(rtmp, work);
        } else {
            TByteBuffer work(_in.Buf(), _in.Remain());
            DecodeChunks(rtmp, work);
        }
    } catch (const std::exception&) {
        Fail("undecodable input");
    }
    // The caller's buffer gets its position back, so to the caller the block looks unread although
    // its bytes were taken.
    _in.SetPos(startPos);
}

void TRTMPProtocolDecoder::KeepRemainder(const uint8_t* data, int32_t size)
{
    std::vector<uint8_t> rest(data, data + size);   // data may point into the kept buffer
    m_bufLastPacket.Clear();
    m_bufLastPacket.Append(rest.data(), size);
}

// Alternates between two states: finishing the payload of an open chunk, or reading a new chunk
// header. Payload is taken as it arrives, so what is kept between blocks is an incomplete header,
// at most 17 of its 18 possible bytes (3 basic, 11 message, 4 extended time).
void TRTMPProtocolDecoder::DecodeChunks(TRTMP& rtmp, TByteBuffer& _in)
{
    while (_in.Remain() > 0 && !m_bFailed) {
        if (m_nPendingBytes > 0) {
            // the payload of a chunk whose header came in an earlier block
            const int32_t take = std::min(m_nPendingBytes, _in.Remain());
            rtmp.GetBuffer(m_nPendingChannel).Append(_in.Buf(), take);
            _in.Skip(take);
            m_nPendingBytes -= take;
            if (m_nPendingBytes == 0)
                FinishIfComplete(rtmp, m_nPendingChannel);
            continue;
        }
        const int32_t start = _in.Pos();
        if (DecodeChunk(rtmp, _in) == Step::NeedMore) {
            _in.SetPos(start);
            KeepRemainder(_in.Buf(), _in.Remain());
            return;
        }
    }
}

void TRTMPProtocolDecoder::FinishIfComplete(TRTMP& rtmp, int channelId)
{
    const tagHeader& h = rtmp.GetHeader(channelId);
    TByteBuffer& buf = rtmp.GetBuffer(channelId);
    // The position counts the bytes collected so far; a shorter buffer just waits for the
    // channel's next chunk.
    if (buf.Pos() != h.nAMFSize)
        return;
    // The message is a view of the channel buffer, so Clear must come after the dispatch, and
    // handlers must copy whatever they want to keep.
    TByteBuffer msg(const_cast<uint8_t*>(buf.Data()), h.nAMFSize);
    const tagHeader header = h;
    DispatchMessage(rtmp, header, msg);
    buf.Clear();
}

bool TRTMPProtocolDecoder::DecodeHeader(TRTMP& rtmp, TByteBuffer& _in, int& channelId)
{
    // Header fields are read into locals first, so a header split across two
    // blocks leaves the stored header untouched until it is whole.
    const uint8_t b0 = _in.Get();
    const int basic = TRTMPUtils::BasicHeaderLength(b0);
    uint32_t value = b0;
    for (int i = 1; i < basic; ++i)
        value = (value << 8) | _in.Get();
    const int fmt = TRTMPUtils::DecodeHeaderSize(value, basic);
    channelId = TRTMPUtils::DecodeChannelId(value, basic);

    int32_t timer = 0, size = 0, type = 0, stream = 0;
    // Each higher fmt sends fewer fields: 0 has all, 1 lacks the stream ID, 2 has just the time, 3
    // has none. Fields not sent keep the channel's stored values.
    if (fmt <= 2)
        timer = _in.GetMediumInt();
    if (fmt <= 1) {
        size = _in.GetMediumInt();
        type = _in.Get();
    }
    if (fmt == 0)
        stream = _in.GetReverseInt();
    // A fmt 3 header has no time field to show the 0xFFFFFF mark, so the flag remembered for the
    // channel tells whether four more bytes follow. They are read and discarded; left in place,
    // they would be taken for payload.
    bool extended = fmt <= 2 ? timer == kExtended : m_extendedTs[channelId];
    if (extended) {
        const int32_t ext = _in.GetInt();
        if (fmt <= 2)
            timer = ext;
    }

    tagHeader& h = rtmp.GetHeader(channelId);
    TByteBuffer& partial = rtmp.GetBuffer(channelId);
    if (fmt <= 1 && partial.Pos() > 0)
        partial.Clear();   // a new message header cuts off an unfinished one
    if (fmt <= 2) {
        m_extendedTs[channelId] = extended;
        // The time is stored as sent: absolute for fmt 0, a difference for fmt 1 and 2. No sum is
        // formed here, and the media handlers receive this value.
        h.nTimer = timer;
    }
    if (fmt <= 1) {
        h.nAMFSize = size;
        h.nAMFType = type;
    }
    if (fmt == 0)
        h.nStreamID = stream;
    h.nChannelId = channelId;
    h.bCreate = true;
    m_nLastChannelID = channelId;
    return true;
}

TRTMPProtocolDecoder::Step TRTMPProtocolDecoder::DecodeChunk(TRTMP& rtmp, TByteBuffer& _in)
{
    int channelId = 0;
    try {
        DecodeHeader(rtmp, _in, channelId);
    } catch (const TBufferUnderflow&) {
        return Step::NeedMore;
    }
    tagHeader& h = rtmp.GetHeader(channelId);
    if (h.nAMFSize <= 0)
        return Step::Read;   // nothing to carry
    TByteBuffer& buf = rtmp.GetBuffer(channelId);
    int32_t need = h.nAMFSize - buf.Pos();
    if (need <= 0) {
        buf.Clear();
        need = h.nAMFSize;
    }
    // m_nMaxAudioSize is the incoming chunk size. With 128, a message of 300 bytes arrives as
    // chunks of 128, 128 and 44.
    const int32_t n = std::min(need, m_nMaxAudioSize);
    const int32_t take = std::min(n, _in.Remain());
    buf.Append(_in.Buf(), take);
    _in.Skip(take);
    // The block ended inside the payload: with 100 of 128 bytes present, 28 stay pending and
    // DecodeChunks takes them from the next block before it looks for a header.
    if (take < n) {
        m_nPendingBytes = n - take;
        m_nPendingChannel = channelId;
        return Step::Read;
    }
    FinishIfComplete(rtmp, channelId);
    return Step::Read;
}

// Runs one complete message. Underflow and too deep nesting lose just that message and decoding
// goes on; other exceptions travel up to DecodeReciveUnite, which fails the connection.
void TRTMPProtocolDecoder::DispatchMessage(TRTMP& rtmp, const tagHeader& header, TByteBuffer& msg)
{
    try {
        switch (header.nAMFType) {
        case RtmpType::SetChunkSize:
            if (msg.Remain() >= 4) {
                const uint32_t v = static_cast<uint32_t>(msg.GetInt());
                // Zero would make chunks without payload, and a value with the top bit set does
                // not fit the signed size; both end the connection. A valid size applies from the
                // next chunk on.
                if (v < 1 || v > static_cast<uint32_t>(kMaxChunkSize))
                    Fail("bad chunk size");
                else
                    m_nMaxAudioSize = static_cast<int32_t>(v);
            }
            break;
        case RtmpType::Acknowledgement:
            if (msg.Remain() >= 4)
                msg.GetInt();
            break;
        case RtmpType::UserControl:
            DecodePing(msg);
            break;
        case RtmpType::WindowAckSize:
        case RtmpType::SetPeerBandwidth:
            msg.GetInt();
            break;
        case RtmpType::Audio: {
            static const uint8_t change[5] = {0x0F, 0, 0, 0, 0};
            if (msg.Remain() >= 5 && std::memcmp(msg.Buf(), change, 5) == 0)
                m_bChangeMax = true;
            else
                DecodeAudio(rtmp, msg, static_cast<uint32_t>(header.nTimer));
            break;
        }
        case RtmpType::Video:
            DecodeVideo(rtmp, msg, static_cast<uint32_t>(header.nTimer));
            break;
        case RtmpType::Data:
            // Data on a real stream is metadata; on stream 0 it is handled like a command.
            if (header.nStreamID != 0)
                DecodeNotify(rtmp, msg);
            else
                DecodeInvoke(rtmp, msg);
            break;
        case RtmpType::Command:
            DecodeInvoke(rtmp, msg);
            break;
        case RtmpType::Aggregate:
            DecodeAggregate(rtmp, msg);
            break;
        default:
            break;
        }
    } catch (const TBufferUnderflow&) {
        // malformed message: dropped
    } catch (const TAmfTooDeep&) {
    }
}

// Flattens a command into m_hashParams, then acts on its name. For example, _result, 1, null and
// an object with code "X" become InvokeName=_result, InvokeID=1 and code=X.
void TRTMPProtocolDecoder::DecodeInvoke(TRTMP& rtmp, TByteBuffer& msg)
{
    THash& h = rtmp.m_hashParams;
    h.Reset();
    m_deserialize.m_pHash = &h;
    try {
        h.AddKey("InvokeName");
        m_deserialize.DeserializeObject(msg);
        h.AddKey("InvokeID");
        m_deserialize.DeserializeObject(msg);
        // With no key pending, a null or scalar command object leaves no entry, while the
        // properties of a real object are still recorded by name.
        h.ClearKey();
        if (msg.Remain() > 0)
            m_deserialize.DeserializeObject(msg);   // command object
        while (msg.Remain() > 0) {
            // Scalar arguments share the name "Param", and lookup finds the first. An object
            // argument replaces that key with its property names, which is how "level" can be
            // found below.
            h.AddKey("Param");
            m_deserialize.DeserializeObject(msg);
        }
    } catch (...) {
        h.Reset();
        throw;
    }
    h.ClearKey();

    const std::string name = h.Get("InvokeName");
    if (Is(name, "CallBack")) {
        if (m_pCon)
            m_pCon->CallBack(h.Get("Param"));
    } else if (Is(name, "onStatus")) {
        // A status without a level counts as success, since the lookup then returns an empty text.
        DecodeCallResult(rtmp, !Is(h.Get("level"), "error"));
    } else if (Is(name, "_error")) {
        DecodeCallResult(rtmp, false);
    } else if (Is(name, "_result")) {
        DecodeCallResult(rtmp, true);
    }
}

// Reports every entry as a "key=value" line, ending when the index runs past the list. The
// CallResult line goes last, so the receiver has all details by the time it learns the outcome.
void TRTMPProtocolDecoder::DecodeCallResult(TRTMP& rtmp, bool bSuccess)
{
    if (!m_pCon)
        return;
    std::string key, value;
    for (int i = 0; rtmp.m_hashParams.Get(i, key, value); ++i)
        m_pCon->OnResult(key + "=" + value);
    m_pCon->OnResult(bSuccess ? "CallResult=Quorvel.Call.Success" : "CallResult=Quorvel.Call.Failed");
}

void TRTMPProtocolDecoder::DecodePing(TByteBuffer& msg)
{
    // Both fields are read before the event is judged, so a message too short for them is dropped.
    // A ping request is answered with its own value; other events have no effect.
    const int event = msg.GetShortInt();
    const uint32_t value = static_cast<uint32_t>(msg.GetInt());
    if (event == TPingBuffer::kPingRequest && m_pCon) {
        TPingBuffer answer(TPingBuffer::kPingResponse, value);
        m_pCon->PingServer(answer);
    }
}

void TRTMPProtocolDecoder::DecodeNotify(TRTMP& rtmp, TByteBuffer& msg)
{
    THash& h = rtmp.m_hashMetadata;
    h.Reset();
    m_deserialize.m_pHash = &h;
    try {
        // No key is pending here, so top-level values such as the "onMetaData" name leave no
        // entry; object properties do, under their own names.
        while (msg.Remain() > 0)
            m_deserialize.DeserializeObject(msg);
    } catch (...) {
        h.Reset();
        throw;
    }
}

void TRTMPProtocolDecoder::DecodeAggregate(TRTMP& rtmp, TByteBuffer& msg)
{
    // Check the whole message first: a tag running past the end drops it all.
    const int32_t start = msg.Pos();
    // Each tag has an 11-byte header (type, size, 4 bytes of time, 3 of stream ID), its data and a
    // 4-byte trailer. A rest of 11 bytes or fewer is ignored.
    while (msg.Remain() > 11) {
        msg.Skip(1);
        const int32_t size = msg.GetMediumInt();
        msg.Skip(7);
        msg.Skip(size);
        msg.Skip(4);
    }
    msg.SetPos(start);
    while (msg.Remain() > 11) {
        const int type = msg.Get() & 0x1F;
        const int32_t size = msg.GetMediumInt();
        uint32_t ts = static_cast<uint32_t>(msg.GetMediumInt());
        // The top 8 bits of the time follow the low 24: 00 00 10 and then 01 make 0x01000010.
        ts |= static_cast<uint32_t>(msg.Get()) << 24;
        msg.Skip(3);
        TByteBuffer tag(msg.Buf(), size);
        msg.Skip(size);
        msg.Skip(4);
        rtmp.m_bMp4MediaPacket = true;
        if (type == RtmpType::Audio) {
            // The time is taken even from an empty tag, so the next difference counts from it.
            const uint32_t rel = RelativeTime(rtmp.m_nTsAbsoluteA, ts);
            if (size > 0)
                DecodeAudio(rtmp, tag, rel);
        } else if (type == RtmpType::Video) {
            const uint32_t rel = RelativeTime(rtmp.m_nTsAbsoluteV, ts);
            if (size > 0)
                DecodeVideo(rtmp, tag, rel);
        }
    }
}

void TRTMPProtocolDecoder::DecodeVideo(TRTMP& rtmp, TByteBuffer& msg, uint32_t timestamp)
{
    const uint8_t first = msg.Get();
    if (first == 0x12) {
        if (m_pCon)
            m_pCon->PutVideoBuf(msg.Buf(), msg.Remain(), timestamp);
        return;
    }
    // The low four bits name the codec, and 7 is H.264; other codecs are just flagged and dropped.
    if ((first & 0x0F) != 7) {
        rtmp.m_bPrivateDataTag = true;
        return;
    }
    static const uint8_t startCode[4] = {0, 0, 0, 1};
    const int packetType = msg.Get();
    msg.GetMediumInt();   // composition time
    rtmp.m_bMp4StreamFormat = true;
    if (packetType == 0) {
        // Parameter sets are gathered locally and stored at the end, so a truncated configuration
        // leaves the previous one in force.
        std::vector<uint8_t> cfg;
        msg.Skip(4);   // version, profile, compatibility, level
        // The low two bits hold the length size minus one: 0xFF gives 4 bytes.
        const int lengthSize = (msg.Get() & 3) + 1;
        // The first pass reads the sequence parameter sets, whose count fills just five bits, the
        // second the picture parameter sets.
        for (int set = 0; set < 2; ++set) {
            int count = msg.Get();
            if (set == 0)
                count &= 0x1F;
            for (int i = 0; i < count; ++i) {
                const int32_t n = msg.GetShortInt();
                const size_t at = cfg.size();
                cfg.insert(cfg.end(), startCode, startCode + 4);
                cfg.resize(at + 4 + static_cast<size_t>(n));
                msg.Get(cfg.data() + at + 4, n);
            }
        }
        m_bufCfgFrame = std::move(cfg);
        m_nNalLengthSize = lengthSize;
        return;
    }
    if (packetType != 1)
        return;
    std::vector<uint8_t>& out = m_bufH264FullPacket;
    out.clear();
    // Frame type 1 is a key frame; the parameter sets go in front so that a decoder can start
    // there.
    if ((first >> 4) == 1)
        out = m_bufCfgFrame;
    // Swaps each length prefix for a start code: 00 00 00 05 plus five bytes becomes 00 00 00 01
    // plus the same five. A length beyond the message drops the whole frame.
    while (msg.Remain() > 0) {
        uint32_t n = 0;
        for (int i = 0; i < m_nNalLengthSize; ++i)
            n = (n << 8) | msg.Get();
        if (n > static_cast<uint32_t>(msg.Remain()))
            throw TBufferUnderflow();
        out.insert(out.end(), startCode, startCode + 4);
        out.insert(out.end(), msg.Buf(), msg.Buf() + n);
        msg.Skip(static_cast<int32_t>(n));
    }
    if (m_pCon && !out.empty())
        m_pCon->PutVideoBuf(out.data(), static_cast<int32_t>(out.size()), timestamp);
}

void TRTMPProtocolDecoder::DecodeAudio(TRTMP& rtmp, TByteBuffer& msg, uint32_t timestamp)
{
    const uint8_t first = msg.Get();
    if (first == 0x50 || first == 0xB2 || first == 0x2A) {
        if (m_pCon)
            m_pCon->PutAudioBuf(msg.Buf(), msg.Remain(), timestamp);
        return;
    }
    // The high four bits name the sound format, and 10 is AAC.
    if ((first >> 4) != 10) {
        rtmp.m_bPrivateDataTag = true;
        return;
    }
    rtmp.m_bMp4StreamFormat = true;
    const int packetType = msg.Get();
    if (packetType == 0) {
        m_bufAACHeader.resize(2);
        msg.Get(m_bufAACHeader.data(), 2);
        return;
    }
    // Frames that come before the two configuration bytes are dropped, since the ADTS header is
    // made from them.
    if (m_bufAACHeader.size() != 2)
        return;
    uint8_t adts[7];
    if (!AacConfig::MakeAdtsHeader(m_bufAACHeader.data(), msg.Remain(), adts))
        return;
    // Each raw frame gets its own 7-byte header, so 200 bytes of AAC go out as 207. The buffer is
    // reused by the next frame.
    m_bufAACFullPacket.assign(adts, adts + 7);
    m_bufAACFullPacket.insert(m_bufAACFullPacket.end(), msg.Buf(), msg.Buf() + msg.Remain());
    if (m_pCon)
        m_pCon->PutAudioBuf(m_bufAACFullPacket.data(), static_cast<int32_t>(m_bufAACFullPacket.size()), timestamp);
}
