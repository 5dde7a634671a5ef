/*
 * A ring buffer over a fixed byte store: the write position is derived from the oldest byte and
 * the count held. Writing makes room by moving the head over the oldest audio, reading moves it
 * over what was handed out. Capacity, head and count stay multiples of the sample size, so a
 * sample is not split at the wrap.
 */
#include "room/window/voice/codec/VoicePlaybackBuffer.h"

#include "room/window/voice/codec/VoiceQuality.h"

#include <algorithm>
#include <cstring>

TVoicePlaybackBuffer::TVoicePlaybackBuffer(int rate, int milliseconds) { SetRate(rate, milliseconds); }

void TVoicePlaybackBuffer::SetRate(int rate, int milliseconds)
{
    // At least one sample, so the capacity is not 0 and can serve as a modulus. 16000 for 200 ms
    // gives 3200 samples, 6400 bytes.
    const qint64 samples = qMax<qint64>(1, qint64(qMax(rate, 1)) * qMax(milliseconds, 1) / 1000);
    m_store.assign(size_t(samples * VoiceBytesPerSample), 0);
    Clear();
}

void TVoicePlaybackBuffer::Clear()
{
    m_head = 0;
    m_size = 0;
    m_dropped = 0;
}

// bytes must not exceed m_size, or the count would go negative.
void TVoicePlaybackBuffer::Drop(qsizetype bytes)
{
    const qsizetype capacity = Capacity();
    m_head = (m_head + bytes) % capacity;
    m_size -= bytes;
    m_dropped += bytes;
}

qsizetype TVoicePlaybackBuffer::Write(const char *pcm, qsizetype bytes)
{
    bytes -= bytes % VoiceBytesPerSample;
    if (bytes <= 0)
        return 0;
    const qsizetype capacity = Capacity();
    const qint64 droppedBefore = m_dropped;
    if (bytes >= capacity) {
        // More than the whole buffer: only its newest part can be kept.
        Drop(m_size);
        // The skipped start of the input counts as dropped too. Capacity 6400, 1000 held, 7000
        // written: 1000 + 600 = 1600 is returned.
        m_dropped += bytes - capacity;
        pcm += bytes - capacity;
        bytes = capacity;
        m_head = 0;
    } else if (m_size + bytes > capacity) {
        Drop(m_size + bytes - capacity);
    }
    qsizetype tail = (m_head + m_size) % capacity;
    qsizetype left = bytes;
    // Two rounds at most: up to the end of the store, then from its start.
    while (left > 0) {
        const qsizetype chunk = std::min(left, capacity - tail);
        std::memcpy(m_store.data() + tail, pcm, size_t(chunk));
        pcm += chunk;
        left -= chunk;
        tail = (tail + chunk) % capacity;
    }
    m_size += bytes;
    return qsizetype(m_dropped - droppedBefore);
}

qsizetype TVoicePlaybackBuffer::Read(char *out, qsizetype maxBytes)
{
    qsizetype bytes = std::min(maxBytes, m_size);
    bytes -= bytes % VoiceBytesPerSample;
    if (bytes <= 0)
        return 0;
    const qsizetype capacity = Capacity();
    qsizetype left = bytes;
    while (left > 0) {
        const qsizetype chunk = std::min(left, capacity - m_head);
        std::memcpy(out, m_store.data() + m_head, size_t(chunk));
        out += chunk;
        left -= chunk;
        m_head = (m_head + chunk) % capacity;
    }
    m_size -= bytes;
    // Restarting at 0 keeps the next write in one piece.
    if (m_size == 0)
        m_head = 0;
    return bytes;
}
