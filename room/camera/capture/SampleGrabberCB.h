#pragma once
#include "room/camera/capture/CaptureSource.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// Hands every frame of a running capture to the frame handler while
// grabbing is on. Changing the handler waits for a call under way, so once
// it returns the old handler is not called any more.
class TSampleGrabberCB {
public:
    static constexpr int kOk = 0;
    static constexpr int kInvalidPointer = static_cast<int>(0x80004003u);

    void GrabVideoFrames(bool bGrab, TFrameHandler handler);
    bool Grabbing() const { return bGrabVideo.load(); }
    int SampleCB(double SampleTime, const void* pSample);
    int BufferCB(double SampleTime, const uint8_t* pBuffer, int32_t BufferLen);

private:
    std::mutex m_mutex;   // frame_handler, and a call of it
    TFrameHandler frame_handler;
    std::atomic<bool> bGrabVideo{false};
};
