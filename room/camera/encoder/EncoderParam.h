#pragma once
#include <cstdint>

// The parameters the camera window fills and MediaEncoderCreate copies.
struct tagENCODER_PARAM {
    static constexpr int kUrlBytes = 256;

    int32_t nVideoWidth = 0;
    int32_t nVideoHeight = 0;
    int32_t nCps = 0;        // colour space of the frames; kCspBgr24BottomUp
    int32_t nVideoFPS = 0;   // output frames per second, at least 1
    int32_t nVideoKeyFrameInterval = 0;
    int32_t nVideoQuality = 0;
    int32_t nBitrate = 0;           // kbit/s; below 1: constant quality
    int32_t nAudioSampleRate = 0;   // the AAC encoder opens when these three are set
    int32_t nAudioSampleBit = 0;
    int32_t nAudioChanel = 0;
    int32_t nRecord = 0;           // not used by the encoder
    char strUrl[kUrlBytes] = {};   // rtmp address, zero-terminated
};

// Copies url into strUrl. A url that does not fit (with its terminator)
// leaves strUrl empty and gives false, so the start fails rather than
// publishing to a cut address.
bool SetEncoderUrl(tagENCODER_PARAM& param, const char* url);
// The url when strUrl holds a terminated, non-empty text; else nullptr.
const char* EncoderUrl(const tagENCODER_PARAM& param);
