/*
 * Runs a microphone stream and turns its bytes into blocks for one handler. SetActive takes a
 * stream from the cache or makes one and starts it; readyRead then drives ReadAvailable, which
 * hands the bytes to Feed, and the cutter calls Block for each block it completes. The switch and
 * the rate live in members and are copied to atomics for other threads.
 */
#include "room/window/voice/VoiceCapture.h"

#include "room/window/voice/VoiceLog.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

#include <cstdlib>
#include <utility>

TVoiceCapture::TVoiceCapture(std::atomic<bool> &active, std::atomic<int> &rate, std::atomic<int> &level,
                             QObject *parent)
    : QObject(parent), m_cutter(16000), m_activeMirror(active), m_rateMirror(rate), m_level(level)
{
    m_rateMirror = m_cutter.Rate();
}

TVoiceCapture::~TVoiceCapture()
{
    // Cleared first, since the stream destructors inside Clear may run the event loop and call
    // back into this object.
    m_io = nullptr;
    m_source = nullptr;
    m_sources.Clear();
}

void TVoiceCapture::SetActive(bool on)
{
    if (on == m_active)
        return;
    m_active = on;
    m_activeMirror = on;
    m_cutter.Reset();
    m_level = 0;
    if (!on) {
        m_io = nullptr;
        // m_source is emptied before stop(), so a call arriving during the stop finds no source.
        // The cache still owns the stream for the next start.
        if (QAudioSource *source = std::exchange(m_source, nullptr))
            source->stop();
        return;
    }
    QAudioFormat format;
    format.setSampleRate(m_cutter.Rate());
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_source = m_sources.Find(m_cutter.Rate(), m_device.id());
    if (!m_source) {
        const QAudioDevice device = m_device.isNull() ? QMediaDevices::defaultAudioInput() : m_device;
        m_source = new QAudioSource(device, format);
        m_source->setBufferSize(m_cutter.BlockBytes() * DeviceBufferMilliseconds / 20);
        m_sources.Add(m_cutter.Rate(), m_device.id(), m_source);
    }
    m_source->setVolume(m_volume);
    m_io = m_source->start();
    if (!m_io) {
        qCInfo(lcVoice) << "capture device did not open:" << m_source->error();
        return;
    }
    connect(m_io, &QIODevice::readyRead, this, &TVoiceCapture::ReadAvailable);
}

void TVoiceCapture::SetRate(int rate)
{
    if (m_active)
        return;
    m_cutter.SetRate(rate);
    // Read back from the cutter, so the mirror shows the rate in force rather than the one asked
    // for.
    m_rateMirror = m_cutter.Rate();
}

void TVoiceCapture::SetVolume(qreal volume)
{
    m_volume = volume;
    if (m_source)
        m_source->setVolume(volume);
}

void TVoiceCapture::ReadAvailable()
{
    // m_io is tested on each round because the block handler may switch capture off, which sets it
    // to null in the middle of the loop.
    while (m_io) {
        const qint64 got = m_io->read(m_read.data(), qint64(m_read.size()));
        if (got <= 0)
            break;
        Feed(m_read.data(), qsizetype(got));
    }
}

void TVoiceCapture::Feed(const char *pcm, qsizetype bytes)
{
    if (!m_active)
        return;
    m_cutter.Push(pcm, bytes, [this](const char *block, qsizetype size) { Block(block, size); });
}

void TVoiceCapture::Block(const char *block, qsizetype bytes)
{
    int peak = 0;
    for (qsizetype i = 0; i + 1 < bytes; i += 2) {
        const int sample = qint16(quint16(quint8(block[i]) | (quint8(block[i + 1]) << 8)));
        peak = qMax(peak, std::abs(sample));
    }
    // A peak of 16384 gives 50 and -32768 gives 100; peaks below 328 round down to 0.
    m_level = peak * 100 / 32768;
    if (m_onBlock)
        m_onBlock(block, bytes);
}
