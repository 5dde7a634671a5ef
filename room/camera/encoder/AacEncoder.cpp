/*
 * Runs the AAC encoder over fixed blocks held in the context. Opening asks the library for the
 * block sizes, configures it and sizes the buffers to match; the caller then fills bufIn, calls
 * AacEncodeFrame once per block and reads outSize bytes of bufOut.
 */
#include "room/camera/encoder/AacEncoder.h"

#include <new>

bool AacEncoderOpen(_AAC_CONTEXT* ctx)
{
    if (!ctx)
        return false;
    // An open context can be opened again this way without losing its handle.
    AacEncoderClose(ctx);
    ctx->hEncoder = faacEncOpen(ctx->sampleRate, ctx->channels, &ctx->inputSamples, &ctx->maxOutputBytes);
    if (!ctx->hEncoder)
        return false;
    TFaacConfiguration config = *faacEncGetCurrentConfiguration(ctx->hEncoder);
    config.mpegVersion = Faac::kMpeg4;
    config.aacObjectType = Faac::kObjectLow;
    config.allowMidside = 0;
    config.useLfe = 0;
    config.useTns = 0;
    config.bandWidth = 0;
    config.quantqual = 100;
    config.outputFormat = Faac::kOutputAdts;
    if (!faacEncSetConfiguration(ctx->hEncoder, &config)) {
        AacEncoderClose(ctx);
        return false;
    }
    try {
        ctx->pcmbuf.assign(ctx->inputSamples, 0);
        ctx->bufIn.assign(ctx->inputSamples, 0);
        ctx->bufOut.assign(ctx->maxOutputBytes, 0);
    } catch (const std::bad_alloc&) {
        AacEncoderClose(ctx);
        return false;
    }
    return true;
}

bool AacEncodeFrame(_AAC_CONTEXT* ctx)
{
    if (!ctx || !ctx->hEncoder)
        return false;
    // 16-bit samples as the 24-bit values the library takes
    for (uint32_t i = 0; i < ctx->inputSamples; ++i)
        ctx->pcmbuf[i] = static_cast<int32_t>(ctx->bufIn[i]) * 256;
    const int n = faacEncEncode(ctx->hEncoder, ctx->pcmbuf.data(), ctx->inputSamples, ctx->bufOut.data(),
                                static_cast<uint32_t>(ctx->bufOut.size()));
    // A negative result is a failure and shows as an empty block, so outSize does not go below 0.
    ctx->outSize = n < 0 ? 0 : n;
    return n >= 0;
}

void AacEncoderClose(_AAC_CONTEXT* ctx)
{
    if (!ctx)
        return;
    if (ctx->hEncoder)
        faacEncClose(ctx->hEncoder);
    // The null handle makes a later encode return false and keeps a second close away from the
    // library.
    ctx->hEncoder = nullptr;
    ctx->pcmbuf.clear();
    ctx->bufIn.clear();
    ctx->bufOut.clear();
    ctx->outSize = 0;
}
