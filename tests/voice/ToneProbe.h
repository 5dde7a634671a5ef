#pragma once
// Tone bursts played into the microphone and found again at the ear, on
// the private PulseAudio daemon's probe sink (left channel the mouth,
// right channel the ear, one clock for both).
#include <QByteArray>
#include <QList>
#include <QProcess>

class TPrivatePulse;

// Mono 16-bit PCM: lead-in silence, then count bursts of a sine tone, each
// followed by a pause.
QByteArray MakeToneBursts(int rate, int frequency, int count, int burstMs, int pauseMs, int leadMs);

struct TToneOnsets {
    QList<double> mouthMs; // burst starts on the left channel
    QList<double> earMs;   // burst starts on the right channel
};

// Burst starts in interleaved stereo 16-bit PCM: where the 5 ms level
// first rises above threshold after at least quietMs below it.
TToneOnsets FindToneOnsets(const QByteArray &stereo, int rate, int threshold = 2000, int quietMs = 100);
// Mouth-to-ear delay of each burst heard (ms); a burst not heard within
// maxMs gives nothing.
QList<double> MouthToEarDelays(const TToneOnsets &onsets, double maxMs = 1000);
// Frequency of one channel (0 left, 1 right) from its zero crossings
// between two times.
double ChannelFrequency(const QByteArray &stereo, int rate, int channel, double fromMs, double toMs);
double Median(QList<double> values);
// Median over the bursts heard of the mouth's and the ear's frequency, each
// from 40 to 160 ms into its burst (a burst broken up by a busy machine
// does not decide alone).
struct TTonePitch {
    double mouthHz = 0;
    double earHz = 0;
};
TTonePitch TonePitch(const QByteArray &stereo, int rate, const TToneOnsets &onsets);

// Records the probe's monitor (stereo, 16-bit) for as long as it lives.
class TProbeRecorder
{
public:
    TProbeRecorder(const TPrivatePulse &pulse, int rate);
    ~TProbeRecorder();
    bool Start();
    // What has arrived; the caller's event loop must run meanwhile.
    QByteArray Take();
    int Rate() const { return m_rate; }

private:
    QProcess m_process;
    QByteArray m_data;
    int m_rate;
};

// Plays mono PCM into the "mouth" sink and waits until it has played.
bool PlayIntoMouth(const TPrivatePulse &pulse, const QByteArray &pcm, int rate);
