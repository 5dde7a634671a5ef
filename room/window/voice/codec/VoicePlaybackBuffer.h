#pragma once
// The PCM waiting for one playback device. It holds at most a few hundred
// milliseconds: when a late burst would overflow it, the oldest audio goes,
// so the delay to the ear stays bounded. Whole samples only. The store is
// sized when the rate changes; writing and reading allocate nothing.
// One thread uses it (the voice thread): no lock.
#include <QtGlobal>

#include <vector>

class TVoicePlaybackBuffer
{
public:
    static constexpr int DefaultMilliseconds = 200;

    explicit TVoicePlaybackBuffer(int rate = 16000, int milliseconds = DefaultMilliseconds);

    // Empties the buffer and sizes it for rate (16-bit mono).
    void SetRate(int rate, int milliseconds = DefaultMilliseconds);
    qsizetype Capacity() const { return qsizetype(m_store.size()); }
    qsizetype Size() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    void Clear();

    // Appends PCM; an odd last byte is ignored. Returns the bytes of old
    // audio dropped to make room (0 normally).
    qsizetype Write(const char *pcm, qsizetype bytes);
    // Takes up to maxBytes (rounded down to whole samples), oldest first.
    qsizetype Read(char *out, qsizetype maxBytes);

    // Bytes dropped since the last SetRate or Clear.
    qint64 DroppedBytes() const { return m_dropped; }

private:
    void Drop(qsizetype bytes);

    std::vector<char> m_store;
    qsizetype m_head = 0; // oldest byte
    qsizetype m_size = 0;
    qint64 m_dropped = 0;
};
