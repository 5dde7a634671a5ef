/*
 * Flat wrappers that turn a null pointer, or a std::exception thrown while creating, starting or
 * stopping, into a plain null or bool result.
 */
#include "room/camera/encoder/MediaEncoderApi.h"

#include "room/camera/encoder/MediaEncoder.h"

#include <exception>
#include <new>

TMediaEncoder* MediaEncoderCreate(const tagENCODER_PARAM* param)
{
    if (!param)
        return nullptr;
    try {
        return new TMediaEncoder(*param);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool MediaEncoderStart(TMediaEncoder* encoder)
{
    try {
        return encoder && encoder->OnStart();
    } catch (const std::exception&) {
        return false;
    }
}

bool MediaEncoderPutVideo(TMediaEncoder* encoder, const uint8_t* buffer, int32_t size)
{
    return encoder && encoder->PutVideoData(buffer, size);
}

bool MediaEncoderStop(TMediaEncoder* encoder)
{
    try {
        // A null encoder counts as already stopped.
        return !encoder || encoder->OnStop();
    } catch (const std::exception&) {
        return true;
    }
}

void MediaEncoderFree(TMediaEncoder* encoder)
{
    // Stopping first joins the threads before the object is destroyed; null passes harmlessly
    // through both calls.
    MediaEncoderStop(encoder);
    delete encoder;
}
