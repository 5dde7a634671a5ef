/*
 * Lists and chooses audio input devices and holds the recording state, without taking any sound.
 * Open only records the id of a device that is present; GrabAudioFrames can stop but not start.
 */
#include "room/camera/capture/CaptureAudio.h"

#include "room/camera/capture/CaptureMessages.h"

#include <QAudioDevice>
#include <QMediaDevices>

bool TCaptureAudio::Close()
{
    m_bRecording = false;
    m_frame_handler = {};
    return true;
}

bool TCaptureAudio::EnumDevices(QStringList& list) const
{
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        list << d.description();
    return true;
}

bool TCaptureAudio::Open(const QByteArray& deviceId)
{
    for (const QAudioDevice& d : QMediaDevices::audioInputs()) {
        // An empty id matches no device, so it ends in the message below. After a failure
        // m_guidCapDevId keeps the earlier choice.
        if (!deviceId.isEmpty() && d.id() == deviceId) {
            m_guidCapDevId = deviceId;
            return true;
        }
    }
    const QString text = QString::fromLatin1(CaptureText::kAudioDevice);
    if (m_showMessage)
        m_showMessage(text);
    else
        ShowCaptureMessage(nullptr, text);
    return false;
}

bool TCaptureAudio::GrabAudioFrames(bool bGrabAudioFrames, TAudioHandler frame_handler)
{
    if (!bGrabAudioFrames) {
        m_bRecording = false;
        m_frame_handler = {};
        return true;
    }
    // a capture buffer of blocks of m_dwNotifySize bytes: none of 0 bytes
    (void)frame_handler;
    return false;
}
