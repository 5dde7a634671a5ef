#pragma once
#include "room/camera/encoder/FaacLayer.h"

#include <cstdint>
#include <vector>

// The AAC encoder's state: AAC-LC, ADTS output, 16-bit samples in.
struct _AAC_CONTEXT {
    uint32_t sampleRate = 0;
    uint32_t sampleBit = 0;
    uint32_t channels = 0;
    std::vector<int16_t> bufIn;    // input: inputSamples 16-bit samples
    std::vector<uint8_t> bufOut;   // output: maxOutputBytes
    int32_t outSize = 0;           // bytes of the last encoded block
    uint32_t inputSamples = 0;     // samples per block, all channels
    uint32_t maxOutputBytes = 0;
    std::vector<int32_t> pcmbuf;   // the samples handed to the library
    faacEncHandle hEncoder = nullptr;
};

// Opens the library (MPEG-4 AAC-LC, no mid/side, no LFE, no TNS, bandwidth
// of the library's choice, quality 100, ADTS) and the three buffers.
bool AacEncoderOpen(_AAC_CONTEXT* ctx);
// Encodes the inputSamples samples of bufIn; outSize is the frame's length
// (0 while the library fills its delay), false when the library fails.
bool AacEncodeFrame(_AAC_CONTEXT* ctx);
void AacEncoderClose(_AAC_CONTEXT* ctx);
