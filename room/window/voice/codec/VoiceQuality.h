#pragma once
// Voice quality letters, their sample rates and the 20 ms block sizes.
#include <QString>
#include <QStringView>

inline constexpr int VoiceBlocksPerSecond = 50; // one block, one datagram, every 20 ms
inline constexpr int VoiceRateHigh = 32000;
inline constexpr int VoiceRateMedium = 16000;
inline constexpr int VoiceRateLow = 8000;
inline constexpr int VoiceMaxRate = VoiceRateHigh;
inline constexpr int VoiceBytesPerSample = 2; // signed 16-bit little endian, mono

// "H" 32000, "M" 16000, "L" 8000; any other text 16000.
int VoiceRateForQuality(QStringView letter);
// The quality menu item that a letter checks: "H", "L", else "M".
QString VoiceMenuLetter(QStringView letter);

constexpr int VoiceBlockSamples(int rate) { return rate / VoiceBlocksPerSecond; }
constexpr int VoiceBlockBytes(int rate) { return VoiceBlockSamples(rate) * VoiceBytesPerSample; }
inline constexpr int VoiceMaxBlockBytes = VoiceBlockBytes(VoiceMaxRate);
