#pragma once
#include <cstdint>

// Colour-space code of the frames the camera hands in: 24-bit BGR pixels,
// bottom row first, rows padded to a multiple of 4 bytes.
constexpr int32_t kCspBgr24BottomUp = 4103;

// Rate-control modes: a constant quantiser chosen from the quality, or an
// average bit rate in kbit/s.
constexpr int32_t kRcConstantQuality = 0;
constexpr int32_t kRcAverageBitrate = 2;

// The record passed to every call of the H.264 encoder. The caller fills the
// first eight fields and data_out_size; opening fills data_in_size, data_in
// and pX264Handle, and every encode data_out and data_out_size.
struct _CodecContext {
    int32_t width = 0;
    int32_t height = 0;
    int32_t csp = 0;
    int32_t frame_rate = 0;
    int32_t key_frame_interval = 0;
    int32_t rc_mode = 0;
    int32_t quality = 0;
    int32_t bit_rate = 0;
    int32_t data_out_size = 0;
    int32_t data_in_size = 0;      // bytes of one input frame
    uint8_t* data_in = nullptr;    // the encoder's input buffer
    uint8_t* data_out = nullptr;   // the last encoded frame
    void* pX264Handle = nullptr;
};
