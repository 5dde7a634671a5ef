#pragma once
#include "room/camera/encoder/CodecContext.h"

// The H.264 encoder as the media encoder sees it: the three operations on
// one context. X264Codec() is the real one; tests put in a stand-in.
class TVideoCodec {
public:
    virtual ~TVideoCodec() = default;
    virtual bool Open(_CodecContext& ctx) = 0;
    virtual bool Encode(_CodecContext& ctx) = 0;
    virtual void Close(_CodecContext& ctx) = 0;
};

TVideoCodec& X264Codec();
