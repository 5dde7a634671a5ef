/*
 * Walks the chunks of a RIFF/WAVE file held in memory and reports its sound format and data
 * length, or the reason for refusing it. ParseWavHeader() sets valid only when a data chunk comes
 * after a fmt chunk, and seconds() derives the duration from the fields it filled.
 */
#include "wav_header.h"

#include <QtEndian>

double WavInfo::seconds() const
{
    // Mono with 16 bits gives 1 * 16 / 8 = 2 bytes, so 44100 data bytes at 22050 Hz last one
    // second.
    const int frame = channels * bitsPerSample / 8;
    return (frame > 0 && sampleRate > 0) ? double(dataBytes) / frame / sampleRate : 0.0;
}

WavInfo ParseWavHeader(const QByteArray &bytes)
{
    WavInfo w;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 12 || bytes.mid(0, 4) != "RIFF" || bytes.mid(8, 4) != "WAVE") {
        w.error = QStringLiteral("not RIFF/WAVE");
        return w;
    }
    bool haveFmt = false;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        const QByteArray id = bytes.mid(pos, 4);
        const qint64 len = qFromLittleEndian<quint32>(p + pos + 4);
        const qint64 body = pos + 8;
        // Checked before the body is touched, so the reads below stay inside the buffer.
        if (len > size - body) {
            w.error = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return w;
        }
        if (id == "fmt ") {
            if (len < 16) {
                w.error = QStringLiteral("short fmt chunk");
                return w;
            }
            w.format = qFromLittleEndian<quint16>(p + body);
            w.channels = qFromLittleEndian<quint16>(p + body + 2);
            w.sampleRate = int(qFromLittleEndian<quint32>(p + body + 4));
            w.bitsPerSample = qFromLittleEndian<quint16>(p + body + 14);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) {
                w.error = QStringLiteral("data before fmt");
                return w;
            }
            w.dataBytes = len;
            w.valid = true;
            return w;
        }
        // Chunks start at even offsets: a 5-byte body moves pos on by 6.
        pos = body + len + (len & 1);
    }
    w.error = QStringLiteral("no data chunk");
    return w;
}
