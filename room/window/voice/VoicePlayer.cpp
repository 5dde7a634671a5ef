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

TVoicePlaybackFeed::TVoicePlaybackFeed(TVoicePlaybackBuffer &buffer, QObject *parent)
    : QIODevice(parent), m_buffer(buffer)
{
    // Unbuffered: the ring is the only store, QIODevice keeps no copy.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 TVoicePlaybackFeed::bytesAvailable() const { return m_buffer.Size() + QIODevice::bytesAvailable(); }

qint64 TVoicePlaybackFeed::readData(char *data, qint64 maxSize) { return m_buffer.Read(data, qsizetype(maxSize)); }

qint64 TVoicePlaybackFeed::writeData(const char *, qint64) { return -1; }

TVoicePlayer::TVoicePlayer(std::atomic<bool> &active, std::atomic<int> &rate, std::atomic<qint64> &droppedBytes,
                           QObject *parent)
    : QObject(parent), m_buffer(16000), m_feed(m_buffer, this), m_activeMirror(active), m_rateMirror(rate),
      m_droppedBytes(droppedBytes)
{
    m_rateMirror = m_rate;
}

TVoicePlayer::~TVoicePlayer()
{
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
    }
}

void TVoicePlayer::SetActive(bool on)
{
    if (on == m_active)
        return;
    m_active = on;
    m_activeMirror = on;
    m_buffer.Clear();
    if (!on) {
        if (m_sink)
            m_sink->stop();
        return;
    }
    if (!m_sink) {
        const QAudioDevice device = m_device.isNull() ? QMediaDevices::defaultAudioOutput() : m_device;
        m_sink = new QAudioSink(device, VoiceFormat(m_rate), this);
        m_sink->setBufferSize(qsizetype(VoiceBlockBytes(m_rate)) * SinkBufferMilliseconds / 20);
    }
    m_sink->setVolume(m_volume);
    m_sink->start(&m_feed);
    if (m_sink->error() != QAudio::NoError)
        qCInfo(lcVoice) << "playback device did not open:" << m_sink->error();
}

void TVoicePlayer::Write(const char *pcm, qsizetype bytes)
{
    const qsizetype dropped = m_buffer.Write(pcm, bytes);
    if (dropped > 0)
        m_droppedBytes += dropped;
    m_feed.Wake();
}

void TVoicePlayer::DropSink()
{
    if (!m_sink)
        return;
    m_sink->stop();
    // Deleted from the event loop, away from whatever called us.
    m_sink->deleteLater();
    m_sink = nullptr;
}

void TVoicePlayer::SetRate(int rate)
{
    SetActive(false);
    if (rate == m_rate)
        return;
    DropSink();
    m_rate = rate;
    m_rateMirror = rate;
    m_buffer.SetRate(rate);
}

void TVoicePlayer::SetDevice(const QAudioDevice &device)
{
    if (device == m_device)
        return;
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
