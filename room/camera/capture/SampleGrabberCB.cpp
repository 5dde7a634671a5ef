/*
 * Passes frames to a handler under a mutex that is held for the whole call, so a handler must not
 * call GrabVideoFrames itself.
 */
#include "room/camera/capture/SampleGrabberCB.h"

void TSampleGrabberCB::GrabVideoFrames(bool bGrab, TFrameHandler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    frame_handler = std::move(handler);
    bGrabVideo = bGrab;
}

int TSampleGrabberCB::SampleCB(double, const void*) { return kOk; }

int TSampleGrabberCB::BufferCB(double SampleTime, const uint8_t* pBuffer, int32_t BufferLen)
{
    if (!bGrabVideo)
        return kOk;
    if (!pBuffer)
        return kInvalidPointer;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tested again under the lock, since grabbing may have been turned off while this call waited.
    if (bGrabVideo && frame_handler) {
        try {
            frame_handler(SampleTime, pBuffer, BufferLen);
        } catch (...) {
            // the handler's failure ends this frame, not the capture
        }
    }
    return kOk;
}
