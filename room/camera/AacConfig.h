#pragma once
#include <cstdint>

// Conversion between ADTS header bytes 2 and 3 and the two bytes of an AAC-LC
// AudioSpecificConfig, for the sampling-frequency indexes 0, 3, 4, 5, 6, 7, 8
// and 10, one or two channels.
namespace AacConfig {
// adts: at least 4 bytes of an ADTS header. False for a row not covered.
bool DecodeAACHead(const uint8_t* adts, uint8_t asc[2]);
// Fills ADTS header bytes 2 and 3 (the top two bits of byte 3) from asc.
bool DecodeAACPacket(const uint8_t asc[2], uint8_t& adts2, uint8_t& adts3);
// A whole 7-byte ADTS header for a raw frame of frameSize bytes.
bool MakeAdtsHeader(const uint8_t asc[2], int32_t frameSize, uint8_t out[7]);
}   // namespace AacConfig
