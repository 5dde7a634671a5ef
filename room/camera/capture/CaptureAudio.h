#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The camera window's audio capture, which it only creates and closes: the
// device and format are kept, no sound is taken (the published stream is
// video only).
struct _AUDIO_FORMAT {
    int32_t nSamplesPerSec = 16000;
    int32_t wBitsPerSample = 16;
    int32_t nChannels = 1;
};

class TCaptureAudio {
public:
    using TAudioHandler = std::function<void(const uint8_t* buffer, int32_t size)>;

    bool Close();
    // Adds the name of every audio input device.
    bool EnumDevices(QStringList& list) const;
    // Chooses the input device with this id; false (after "Error Occurred!")
    // when there is none.
    bool Open(const QByteArray& deviceId);
    // Without a notification block size there is no capture buffer: false
    // for a start, true for a stop.
    bool GrabAudioFrames(bool bGrabAudioFrames, TAudioHandler frame_handler);

    std::function<void(const QString&)> m_showMessage;   // none: the plain message box

    bool m_bRecording = false;
    uint32_t m_dwNotifySize = 0;   // never given a value in this system
    _AUDIO_FORMAT m_audioFormat;
    QByteArray m_guidCapDevId;   // empty: none chosen
    TAudioHandler m_frame_handler;
};
