#pragma once

#include <QByteArray>
#include <QString>

// The parts of a RIFF/WAVE header that decide whether a sound plays.
struct WavInfo {
    bool valid = false;
    QString error;
    int format = 0;        // 1 = PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;
    double seconds() const;
};

WavInfo ParseWavHeader(const QByteArray &bytes);
