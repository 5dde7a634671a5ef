#pragma once
#include "room/camera/TagWriter.h"

#include <cstdint>

// Turns one ADTS frame into FLV audio tags, repeating the AAC sequence header
// every 100 frames. bFlashInitA counts the frames left until the next repeat.
bool WriteAacTag(TTagWriter& writer, int32_t& bFlashInitA, const uint8_t* data, int32_t size, int typeId,
                 int timestamp);
