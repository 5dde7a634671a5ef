#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

// The camera window's frame handler: the sample time in seconds and one
// BGR24 frame, bottom row first, rows padded to 4 bytes. Called on the
// source's own thread; the buffer is only valid during the call.
using TFrameHandler = std::function<void(double sampleTime, const uint8_t* buffer, int32_t size)>;

// One picture source the camera window opens, grabs from and closes: the
// system camera, or a stand-in where there is none.
class TCaptureSource {
public:
    virtual ~TCaptureSource() = default;
    // 0 when the picture runs, shown in a child of the owner; 1 on failure
    // (after the message the step gives, if any).
    virtual int Open2(int iDeviceID, QWidget* hWnds, int nNewWidth, int nNewHeight, int nFrameRate) = 0;
    // Frames go to handler while bGrabVideoFrames is true. Returns once no
    // call of the previous handler is under way.
    virtual void GrabVideoFrames(bool bGrabVideoFrames, TFrameHandler frame_handler) = 0;
    // Ends the picture; after it no handler is called. 0, also when never opened.
    virtual int Close() = 0;
    virtual void ResizeWindow(int w, int h) = 0;
};

// Where the camera window gets its device list and its capture from.
class TCaptureProvider {
public:
    virtual ~TCaptureProvider() = default;
    virtual QStringList VideoDevices() const = 0;
    // "W X H" texts of the named device, duplicates kept.
    virtual QStringList VideoSizes(const QString& deviceName) const = 0;
    virtual std::unique_ptr<TCaptureSource> NewCapture() = 0;
};

// The cameras of the system, through Qt Multimedia.
TCaptureProvider& SystemCaptureProvider();
