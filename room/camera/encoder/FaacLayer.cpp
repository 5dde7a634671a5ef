/*
 * Wraps FFmpeg's AAC encoder in the sequence open, configure, encode, close. Opening checks rate
 * and channels and reports the block sizes; the codec itself is built by the first encode, and an
 * accepted configuration discards it so that the next encode rebuilds it. An encode turns one
 * block of interleaved integers into planar floats, sends it and fetches at most one packet, with
 * an ADTS header in front if asked. All state lives in the handle without a lock, so calls on one
 * handle must not overlap.
 */
#include "room/camera/encoder/FaacLayer.h"

#include <algorithm>
#include <cstring>
#include <new>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace {
// The position in this table is the ADTS frequency index, so the order must stay: 44100 is index
// 4.
constexpr uint32_t kRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                 22050, 16000, 12000, 11025, 8000,  7350};
constexpr float kFullScale24 = 8388608.0f;   // 2^23
constexpr int kMaxRawFrameBytesPerChannel = 6144 / 8;
}   // namespace

// The state behind a handle. The three FFmpeg pointers are null until OpenCodec and after Release,
// and faacEncEncode takes a non-null codec as the sign that all three are ready.
struct TFaacEncoder {
    uint32_t sampleRate = 0;
    uint32_t channels = 0;
    TFaacConfiguration config;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~TFaacEncoder() { Release(); }

    void Release()
    {
        if (codec && avcodec_is_open(codec) && packet) {
            // take what the encoder still holds, so it closes empty
            if (avcodec_send_frame(codec, nullptr) == 0) {
                while (avcodec_receive_packet(codec, packet) == 0)
                    av_packet_unref(packet);
            }
        }
        // These calls accept null and reset the pointers, so Release can run twice or after an
        // open that failed halfway.
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }

    bool OpenCodec()
    {
        Release();
        const AVCodec* aac = avcodec_find_encoder_by_name("aac");
        if (!aac)
            return false;
        codec = avcodec_alloc_context3(aac);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!codec || !frame || !packet)
            return false;
        codec->sample_rate = static_cast<int>(sampleRate);
        codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        av_channel_layout_default(&codec->ch_layout, static_cast<int>(channels));
        codec->profile = FF_PROFILE_AAC_LOW;
        // FAAC's quality 100 is about 64 kbit/s per channel; scale from there,
        // up to what one frame can carry
        const int64_t wanted = static_cast<int64_t>(config.quantqual) * 640 * channels;
        // At 44100 Hz stereo, quality 100 wants 128000 bit/s and the ceiling is 529200; at 8000 Hz
        // mono the wanted 64000 is cut to 48000.
        const int64_t most =
            static_cast<int64_t>(kMaxRawFrameBytesPerChannel) * 8 * sampleRate / Faac::kSamplesPerChannel * channels;
        codec->bit_rate = std::min(wanted, most);
        codec->cutoff = config.bandWidth;
        av_opt_set_int(codec->priv_data, "aac_ms", config.allowMidside ? -1 : 0, 0);
        av_opt_set_int(codec->priv_data, "aac_tns", config.useTns ? 1 : 0, 0);
        // faacEncOpen has already told the caller 1024 samples per channel, so a codec with
        // another block size is refused.
        if (avcodec_open2(codec, aac, nullptr) < 0 || codec->frame_size != Faac::kSamplesPerChannel)
            return false;
        frame->nb_samples = codec->frame_size;
        frame->format = codec->sample_fmt;
        frame->sample_rate = codec->sample_rate;
        if (av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) < 0)
            return false;
        return av_frame_get_buffer(frame, 0) >= 0;
    }
};

int AdtsFrequencyIndex(uint32_t sampleRate)
{
    for (int i = 0; i < 13; ++i) {
        if (kRates[i] == sampleRate)
            return i;
    }
    return -1;
}

// The length counts the header too and is spread over three bytes: top 2 bits, middle 8, low 3.
// For MPEG-4 at 44100 Hz stereo with a payload of 200, the length is 207 and the header FF F1 50
// 80 19 FF FC.
void WriteAdtsHeader(uint8_t out[7], int mpegVersion, int frequencyIndex, int channels, int payloadBytes)
{
    const uint32_t length = static_cast<uint32_t>(payloadBytes) + Faac::kAdtsHeaderBytes;
    const int profile = Faac::kObjectLow - 1;
    out[0] = 0xFF;
    out[1] = static_cast<uint8_t>(0xF1 | (mpegVersion == Faac::kMpeg2 ? 0x08 : 0));   // no CRC
    out[2] = static_cast<uint8_t>((profile << 6) | (frequencyIndex << 2) | ((channels >> 2) & 1));
    out[3] = static_cast<uint8_t>(((channels & 3) << 6) | ((length >> 11) & 0x03));
    out[4] = static_cast<uint8_t>((length >> 3) & 0xFF);
    out[5] = static_cast<uint8_t>(((length & 0x07) << 5) | 0x1F);   // buffer fullness 0x7FF: variable rate
    out[6] = 0xFC;
}

faacEncHandle faacEncOpen(uint32_t sampleRate, uint32_t numChannels, uint32_t* inputSamples, uint32_t* maxOutputBytes)
{
    // A rate outside the table would give the ADTS header an index of -1, so it is turned away
    // here.
    if (AdtsFrequencyIndex(sampleRate) < 0 || numChannels < 1 || numChannels > 2)
        return nullptr;
    auto* enc = new (std::nothrow) TFaacEncoder;
    if (!enc)
        return nullptr;
    enc->sampleRate = sampleRate;
    enc->channels = numChannels;
    // The encoder itself opens with the first samples: one that is never
    // fed costs nothing.
    if (!avcodec_find_encoder_by_name("aac")) {
        delete enc;
        return nullptr;
    }
    if (inputSamples)
        *inputSamples = Faac::kSamplesPerChannel * numChannels;
    if (maxOutputBytes)
        *maxOutputBytes = kMaxRawFrameBytesPerChannel * numChannels + Faac::kAdtsHeaderBytes;
    return enc;
}

TFaacConfiguration* faacEncGetCurrentConfiguration(faacEncHandle handle) { return handle ? &handle->config : nullptr; }

int faacEncSetConfiguration(faacEncHandle handle, const TFaacConfiguration* config)
{
    if (!handle || !config)
        return 0;
    const bool supported = (config->mpegVersion == Faac::kMpeg4 || config->mpegVersion == Faac::kMpeg2)
                           && config->aacObjectType == Faac::kObjectLow && config->useLfe == 0
                           && (config->outputFormat == Faac::kOutputRaw || config->outputFormat == Faac::kOutputAdts)
                           && config->quantqual >= 10 && config->quantqual <= 500 && config->bandWidth >= 0;
    if (!supported)
        return 0;
    handle->config = *config;
    handle->Release();   // reopened with these settings by the next encode
    return 1;
}

int faacEncEncode(faacEncHandle handle, const int32_t* input, uint32_t samplesInput, uint8_t* output,
                  uint32_t bufferSize)
{
    if (!handle || !output)
        return -1;
    // Releasing after a failed open sets codec back to null, so the next call tries again instead
    // of using a half-built encoder.
    if (!handle->codec && !handle->OpenCodec()) {
        handle->Release();
        return -1;
    }
    const uint32_t channels = handle->channels;
    if (samplesInput > Faac::kSamplesPerChannel * channels || (samplesInput > 0 && !input))
        return -1;
    // The encoder may still hold a reference to the previous block's buffers; writing into those
    // would change samples it has yet to encode.
    if (av_frame_make_writable(handle->frame) < 0)
        return -1;
    const uint32_t perChannel = samplesInput / channels;
    // Takes the channels apart: in stereo, sample i of channel 1 is input[2i + 1]. A value of
    // 4194304 becomes 0.5.
    for (uint32_t c = 0; c < channels; ++c) {
        auto* plane = reinterpret_cast<float*>(handle->frame->data[c]);
        for (uint32_t i = 0; i < perChannel; ++i)
            plane[i] = static_cast<float>(input[i * channels + c]) / kFullScale24;
        for (uint32_t i = perChannel; i < Faac::kSamplesPerChannel; ++i)
            plane[i] = 0.0f;   // a short last block is padded with silence
    }
    if (avcodec_send_frame(handle->codec, handle->frame) < 0)
        return -1;
    const int got = avcodec_receive_packet(handle->codec, handle->packet);
    // The encoder wants more input before it gives a packet, which is no failure.
    if (got == AVERROR(EAGAIN))
        return 0;
    if (got < 0)
        return -1;
    const bool adts = handle->config.outputFormat == Faac::kOutputAdts;
    const int header = adts ? Faac::kAdtsHeaderBytes : 0;
    const int size = handle->packet->size + header;
    int result = -1;
    // A frame too large for output writes nothing and gives -1; its packet is released all the
    // same.
    if (static_cast<uint32_t>(size) <= bufferSize) {
        if (adts) {
            WriteAdtsHeader(output, handle->config.mpegVersion, AdtsFrequencyIndex(handle->sampleRate),
                            static_cast<int>(channels), handle->packet->size);
        }
        std::memcpy(output + header, handle->packet->data, static_cast<size_t>(handle->packet->size));
        result = size;
    }
    av_packet_unref(handle->packet);
    return result;
}

int faacEncClose(faacEncHandle handle)
{
    delete handle;
    return 0;
}
