/*
 * Forwards each codec operation to its H264Encoder function through one shared object that has no
 * members of its own, so callers bring their own context.
 */
#include "room/camera/encoder/VideoCodec.h"

#include "room/camera/encoder/H264Encoder.h"

namespace {
class TX264Codec final : public TVideoCodec {
public:
    bool Open(_CodecContext& ctx) override { return H264EncoderOpen(&ctx); }
    bool Encode(_CodecContext& ctx) override { return H264EncoderEncode(&ctx); }
    void Close(_CodecContext& ctx) override { H264EncoderClose(&ctx); }
};
}   // namespace

TVideoCodec& X264Codec()
{
    static TX264Codec codec;
    return codec;
}
