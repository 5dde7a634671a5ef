/*
 * Plays decoded PCM by way of a bounded buffer and an audio sink. Write queues the data and calls
 * Pump, which moves as much as the sink has room for; what is left is moved by the timer.
 * SetActive keeps its sink across off and on, and only a new rate or device makes DropSink release
 * it, so that the next switch-on looks in the cache again.
 */
#include "room/window/voice/VoicePlayer.h"

#include "room/window/voice/VoiceLog.h"
#include "room/window/voice/codec/VoiceQuality.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

QAudioFormat VoiceFormat(int rate)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

TVoicePlayer::TVoicePlayer(std::atomic<bool> &active, std::atomic<int> &rate, std::atomic<qint64> &droppedBytes,
                           QObject *parent)
    : QObject(parent), m_buffer(16000), m_pump(this), m_activeMirror(active), m_rateMirror(rate),
      m_droppedBytes(droppedBytes)
{
    // m_rate and the buffer both start at 16000 and must stay equal; SetRate changes them
    // together.
    m_rateMirror = m_rate;
    m_pump.setTimerType(Qt::PreciseTimer);
    m_pump.setInterval(PumpMilliseconds);
    connect(&m_pump, &QTimer::timeout, this, &TVoicePlayer::Pump);
}

TVoicePlayer::~TVoicePlayer()
{
    // Cleared before the sinks are deleted, so that a Pump or volume call from a nested event loop
    // finds no device.
    m_io = nullptr;
    m_sink = nullptr;
    m_sinks.Clear();
}

void TVoicePlayer::SetActive(bool on)
{
    if (on == m_active)
        return;
    m_active = on;
    m_activeMirror = on;
    // Queued audio is thrown away on switching on as well as off, so playback never begins with
    // leftovers.
    m_buffer.Clear();
    m_pump.stop();
    m_io = nullptr;
    if (!on) {
        if (m_sink)
            m_sink->stop();
        return;
    }
    if (!m_sink)
        m_sink = m_sinks.Find(m_rate, m_device.id());
    if (!m_sink) {
        const QAudioDevice device = m_device.isNull() ? QMediaDevices::defaultAudioOutput() : m_device;
        m_sink = new QAudioSink(device, VoiceFormat(m_rate));
        // 60 / 20 makes room for three voice blocks in the device.
        m_sink->setBufferSize(qsizetype(VoiceBlockBytes(m_rate)) * SinkBufferMilliseconds / 20);
        m_sinks.Add(m_rate, m_device.id(), m_sink);
    }
    m_sink->setVolume(m_volume);
    m_io = m_sink->start();
    if (!m_io)
        qCInfo(lcVoice) << "playback device did not open:" << m_sink->error();
}

void TVoicePlayer::Write(const char *pcm, qsizetype bytes)
{
    const qsizetype dropped = m_buffer.Write(pcm, bytes);
    if (dropped > 0)
        m_droppedBytes += dropped;
    Pump();
}

void TVoicePlayer::Pump()
{
    if (m_io && m_sink) {
        qsizetype room = m_sink->bytesFree();
        // A sample takes two bytes, so a single free byte is not used. With 10000 bytes free and
        // enough queued, the 8192-byte chunk limits the first round and the second may take up to
        // 1808.
        while (room >= 2 && !m_buffer.IsEmpty()) {
            const qsizetype bytes = m_buffer.Read(m_chunk.data(), qMin(room, qsizetype(m_chunk.size())));
            const qint64 written = m_io->write(m_chunk.data(), bytes);
            if (written < bytes)
                break; // the device took less than it offered; the rest is lost
            room -= bytes;
        }
    }
    // Without a device the buffer simply fills and drops its oldest audio.
    if (m_io && !m_buffer.IsEmpty()) {
        // Starting a running timer would restart its interval, so each new datagram would put off
        // the next tick.
        if (!m_pump.isActive())
            m_pump.start();
    } else {
        m_pump.stop();
    }
}

void TVoicePlayer::DropSink()
{
    if (!m_sink)
        return;
    m_io = nullptr;
    m_sink->stop();
    m_sink = nullptr;
}

void TVoicePlayer::SetRate(int rate)
{
    // The player goes off even when the rate is unchanged; only the sink and the buffer's rate are
    // then left alone.
    SetActive(false);
    if (rate == m_rate)
        return;
    // The stream stays in the cache under its old rate and is found again if that rate returns.
    DropSink();
    m_rate = rate;
    m_rateMirror = rate;
    m_buffer.SetRate(rate);
}

void TVoicePlayer::SetDevice(const QAudioDevice &device)
{
    if (device == m_device)
        return;
    // Unlike SetRate, an unchanged device returns earlier and leaves playback running.
    SetActive(false);
    DropSink();
    m_device = device;
}

void TVoicePlayer::SetVolume(qreal volume)
{
    m_volume = volume;
    if (m_sink)
        m_sink->setVolume(volume);
}
