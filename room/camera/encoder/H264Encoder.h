#pragma once
#include "room/camera/encoder/CodecContext.h"

// H.264 over libx264. The output of every encode is an Annex-B byte stream in
// which each NAL unit begins with 00 00 00 01, a key frame (IDR) every
// key_frame_interval frames preceded by its SPS and PPS, one slice per frame
// and no B-frames, so frames leave in the order they came.
//
// False when the library refuses the settings: a size that is not even, a
// colour space other than kCspBgr24BottomUp, a frame rate below 1.
bool H264EncoderOpen(_CodecContext* ctx);
// Encodes the frame in data_in. data_out_size is 0 when no output came.
bool H264EncoderEncode(_CodecContext* ctx);
void H264EncoderClose(_CodecContext* ctx);

// The constant quantiser used for a quality of 0 (worst) to 100 (best).
int H264QuantiserForQuality(int quality);
// Bytes per row of a kCspBgr24BottomUp frame.
int32_t Bgr24RowBytes(int32_t width);
