#pragma once
// G.711 A-law, as the room server and every other client speak it: the
// ITU reference coder's rule (one's complement of negative samples, a
// 128-entry segment table), bit for bit. FFmpeg's pcm_alaw encoder rounds a
// little differently and must not stand in for it.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

quint8 ALawEncodeSample(qint16 sample);

// The hot-path forms write into the caller's buffer and allocate nothing.
// PCM is signed 16-bit little endian: sample i is byte 2i plus 256 times
// byte 2i+1; an odd last byte is ignored. Returns the bytes written
// (pcmBytes / 2), out must hold that many.
qsizetype ALawEncodeBuffer(const char *pcm, qsizetype pcmBytes, char *out);
// Writes 2 * count PCM bytes, each sample low byte first.
qsizetype ALawDecodeBuffer(const char *alaw, qsizetype count, char *out);

// Array forms: an empty input leaves out untouched; otherwise out takes
// exactly the result.
void ALawEncodeBuffer(QByteArrayView pcm, QByteArray &out);
void ALawDecodeBuffer(QByteArrayView alaw, QByteArray &out);
