#pragma once
#include <cstdint>

// The FAAC encoder calls the media encoder makes, on FFmpeg's own AAC
// encoder (FAAC itself is not packaged here). Input: interleaved 32-bit
// samples holding 24-bit values, 1024 per channel per call. Output: one
// ADTS frame per call once the encoder's delay has passed, 0 bytes before.
namespace Faac {
constexpr int kMpeg4 = 0;
constexpr int kMpeg2 = 1;
constexpr int kObjectLow = 2;   // AAC-LC, the only object type offered
constexpr int kOutputRaw = 0;
constexpr int kOutputAdts = 1;
constexpr int kSamplesPerChannel = 1024;
constexpr int kAdtsHeaderBytes = 7;
}   // namespace Faac

struct TFaacConfiguration {
    int mpegVersion = Faac::kMpeg4;
    int aacObjectType = Faac::kObjectLow;
    int allowMidside = 1;
    int useLfe = 0;
    int useTns = 0;
    int bandWidth = 0;          // Hz; 0 leaves it to the encoder
    uint32_t quantqual = 100;   // 10 to 500; 100 is the usual quality
    int outputFormat = Faac::kOutputAdts;
};

struct TFaacEncoder;
using faacEncHandle = TFaacEncoder*;

// Null for a rate without an ADTS frequency index or 0 or more than 2 channels.
faacEncHandle faacEncOpen(uint32_t sampleRate, uint32_t numChannels, uint32_t* inputSamples, uint32_t* maxOutputBytes);
TFaacConfiguration* faacEncGetCurrentConfiguration(faacEncHandle handle);
// 1 when the encoder takes the configuration, 0 when it refuses it.
int faacEncSetConfiguration(faacEncHandle handle, const TFaacConfiguration* config);
// Bytes written to output, or -1 on failure.
int faacEncEncode(faacEncHandle handle, const int32_t* input, uint32_t samplesInput, uint8_t* output,
                  uint32_t bufferSize);
int faacEncClose(faacEncHandle handle);

// The ADTS frequency index of a sampling rate, or -1.
int AdtsFrequencyIndex(uint32_t sampleRate);
// A 7-byte ADTS header (no CRC) for an AAC-LC frame of payloadBytes bytes.
void WriteAdtsHeader(uint8_t out[7], int mpegVersion, int frequencyIndex, int channels, int payloadBytes);
