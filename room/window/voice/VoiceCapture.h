#pragma once
// The microphone (rec) on a QAudioSource in push mode: whatever the device
// hands over is cut into exact 20 ms blocks, each passed on at once. Lives
// on the voice thread and is only touched there.
#include "room/window/voice/VoiceDeviceCache.h"
#include "room/window/voice/codec/VoiceBlockCutter.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QObject>

#include <array>
#include <atomic>
#include <functional>

class QIODevice;

class TVoiceCapture final : public QObject
{
    Q_OBJECT
public:
    // The device is asked for blocks of this length.
    static constexpr int DeviceBufferMilliseconds = 20;

    using BlockHandler = std::function<void(const char *block, qsizetype bytes)>;

    TVoiceCapture(std::atomic<bool> &active, std::atomic<int> &rate, std::atomic<int> &level,
                  QObject *parent = nullptr);
    ~TVoiceCapture() override;

    void SetBlockHandler(BlockHandler handler) { m_onBlock = std::move(handler); }

    bool IsActive() const { return m_active; }
    // On: opens the device at the current rate. Off: closes it without
    // waiting; a half-filled block is dropped. A device that does not open
    // delivers nothing; the switch is on all the same.
    void SetActive(bool on);
    // Only while off (the caller switches off and back on).
    void SetRate(int rate);
    int Rate() const { return m_cutter.Rate(); }
    void SetDevice(const QAudioDevice &device) { m_device = device; }
    // The chosen device; a null one stands for the system's default.
    QAudioDevice Device() const { return m_device; }
    void SetVolume(qreal volume);
    qreal Volume() const { return m_volume; }
    QAudioSource *Source() const { return m_source; }

    // PCM that did not come from the device (tests, tools): cut and passed
    // on exactly like the device's own.
    void Feed(const char *pcm, qsizetype bytes);

private:
    void ReadAvailable();
    void Block(const char *block, qsizetype bytes);

    TVoiceBlockCutter m_cutter;
    QAudioDevice m_device;
    TVoiceDeviceCache<QAudioSource> m_sources;
    QAudioSource *m_source = nullptr; // the one in use, from m_sources
    QIODevice *m_io = nullptr;
    qreal m_volume = 1.0;
    bool m_active = false;
    BlockHandler m_onBlock;
    std::array<char, 16384> m_read{};
    std::atomic<bool> &m_activeMirror;
    std::atomic<int> &m_rateMirror;
    std::atomic<int> &m_level;
};
