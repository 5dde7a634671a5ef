#pragma once
#include "room/camera/encoder/EncoderParam.h"

#include <cstdint>

class TMediaEncoder;

// The flat operations the camera window drives the encoder with. No
// exception leaves them. An encoder is used for one start; after its stop
// (and once nothing can hand it frames any more) it is freed.
TMediaEncoder* MediaEncoderCreate(const tagENCODER_PARAM* param);
bool MediaEncoderStart(TMediaEncoder* encoder);
// Safe from any thread.
bool MediaEncoderPutVideo(TMediaEncoder* encoder, const uint8_t* buffer, int32_t size);
bool MediaEncoderStop(TMediaEncoder* encoder);
// Stops when still running, then frees.
void MediaEncoderFree(TMediaEncoder* encoder);
