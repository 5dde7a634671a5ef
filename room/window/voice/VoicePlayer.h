#pragma once
// One playback device (ply or uply) on a QAudioSink. Decoded voice waits in
// the bounded buffer of its channel and is pushed to the device as fast as
// the device takes it: on each datagram, and from a short timer while some
// is left. Lives on the voice thread and is only touched there.
#include "room/window/voice/VoiceDeviceCache.h"
#include "room/window/voice/codec/VoicePlaybackBuffer.h"
#include "room/window/voice/codec/VoiceReceiver.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>

class TVoicePlayer final : public QObject, public IVoicePlayer
{
    Q_OBJECT
public:
    // The device keeps this much queued ahead of the speaker.
    static constexpr int SinkBufferMilliseconds = 60;
    static constexpr int PumpMilliseconds = 10;

    // active and rate mirror the switch and the rate for other threads.
    TVoicePlayer(std::atomic<bool> &active, std::atomic<int> &rate, std::atomic<qint64> &droppedBytes,
                 QObject *parent = nullptr);
    ~TVoicePlayer() override;

    bool IsActive() const override { return m_active; }
    // On: opens the device at the current rate. Off: closes it without
    // waiting and forgets what was queued. A device that does not open
    // stays silent; the switch is on all the same.
    void SetActive(bool on) override;
    void Write(const char *pcm, qsizetype bytes) override;

    // Switches the device off; the next datagram of its channel switches it
    // on at the new rate.
    void SetRate(int rate);
    int Rate() const { return m_rate; }
    // Takes effect at the next switch-on (the caller switches off first).
    void SetDevice(const QAudioDevice &device);
    void SetVolume(qreal volume);
    qreal Volume() const { return m_volume; }
    // The chosen device; a null one stands for the system's default.
    QAudioDevice Device() const { return m_device; }

    QAudioSink *Sink() const { return m_sink; }

private:
    // Leaves the stream in use; the next switch-on takes the one of the
    // new rate or device.
    void DropSink();
    // Moves what the device has room for from the buffer to the device.
    void Pump();

    TVoicePlaybackBuffer m_buffer;
    QTimer m_pump;
    QIODevice *m_io = nullptr;
    std::array<char, 8192> m_chunk{};
    QAudioDevice m_device;
    TVoiceDeviceCache<QAudioSink> m_sinks;
    QAudioSink *m_sink = nullptr; // the one in use, from m_sinks
    int m_rate = 16000;
    qreal m_volume = 1.0;
    bool m_active = false;
    std::atomic<bool> &m_activeMirror;
    std::atomic<int> &m_rateMirror;
    std::atomic<qint64> &m_droppedBytes;
};
