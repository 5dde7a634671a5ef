// libFuzzer target: received bytes through the chunk decoder (in blocks of
// varying size, each in its own exact-size allocation), AMF0 reading, the
// H.264 framer and the address parser.
#include "room/camera/AvcTag.h"
#include "room/camera/DecoderOwner.h"
#include "room/camera/Deserializer.h"
#include "room/camera/Hash.h"
#include "room/camera/ConnInfo.h"
#include "room/camera/ProtocolDecoder.h"
#include "room/camera/Rtmp.h"
#include "room/camera/RtmpUrl.h"

#include <cstring>
#include <memory>
#include <string>

namespace {
// Stands in for the decoder's owner and does nothing with what it is told. OnResult returns false
// for an empty string, so both of its outcomes can reach the decoder.
class QuietOwner : public TDecoderOwner {
public:
    bool OnResult(const std::string& s) override { return !s.empty(); }
    bool CallBack(const std::string&) override { return true; }
    bool PingServer(TPingBuffer&) override { return true; }
    void PutVideoBuf(const uint8_t*, int32_t, uint32_t) override {}
    void PutAudioBuf(const uint8_t*, int32_t, uint32_t) override {}
    void ProtocolError(const char*) override {}
};

// Turns the finished tag round for reading, asks how much is left and drops it.
class DropWriter : public TTagWriter {
public:
    bool WriteTag(TByteBuffer& tag, int, int) override
    {
        tag.Flip();
        return tag.Remain() >= 0;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte sets the block size, so at least one more is needed as payload. The cap of 1
    // MiB keeps the int32_t casts below in range.
    if (size < 2 || size > (1u << 20))
        return 0;
    // 0 gives blocks of 1 byte, 1 gives 9 and 255 gives 2041. The added 1 keeps the step above
    // zero, without which the loop below would not advance.
    const size_t step = size_t(data[0]) * 8 + 1;
    data += 1;
    size -= 1;

    QuietOwner owner;
    TRTMP rtmp;
    TRTMPProtocolDecoder decoder(&owner);
    for (size_t at = 0; at < size; at += step) {
        const size_t n = std::min(step, size - at);
        // With no spare bytes behind the block, a read past its end leaves the allocation, where a
        // memory checker can notice it.
        std::unique_ptr<uint8_t[]> block(new uint8_t[n]);
        std::memcpy(block.get(), data + at, n);
        TByteBuffer in(block.get(), int32_t(n));
        decoder.DecodeReciveUnite(rtmp, in);
    }

    {
        std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
        std::memcpy(copy.get(), data, size);
        THash hash;
        TDeserializer des;
        des.m_pHash = &hash;
        TByteBuffer in(copy.get(), int32_t(size));
        // An exception ends only this reading loop; the framer and the address parser still get
        // their turn.
        try {
            while (in.Remain() > 0)
                des.DeserializeObject(in);
        } catch (const std::exception&) {
        }

        DropWriter writer;
        bool init = false;
        WriteAvcTag(writer, init, copy.get(), int32_t(size), 9, 0);
        WriteAvcTag(writer, init, copy.get(), int32_t(size), 9, 83);
    }

    tagCONN_INFO info;
    // The string supplies the terminating zero that the raw bytes lack. Through c_str() the parser
    // sees the text up to the first zero byte.
    const std::string url(reinterpret_cast<const char*>(data), std::min<size_t>(size, 2048));
    ParseRtmpUrl(info, url.c_str());
    return 0;
}
