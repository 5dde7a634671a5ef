/*
 * Turns a tone played into the microphone into numbers: how late it reached the ear and at what
 * pitch. MakeToneBursts builds the signal and PlayIntoMouth hands it to the daemon while a started
 * TProbeRecorder captures both channels. The recording then goes through FindToneOnsets, whose
 * result feeds MouthToEarDelays and TonePitch. The recorder has to run before the tone is played,
 * and the analysis needs the rate the recording was made with. Samples are 16-bit, low byte first,
 * four bytes to a stereo frame.
 */
#include "ToneProbe.h"

#include "PrivatePulse.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace {

qint16 SampleAt(const QByteArray &pcm, qsizetype index)
{
    // The quint8 casts stop a byte above 0x7F from sign-extending into the other half: 0x50 0x03
    // gives 0x0350 = 848.
    return qint16(quint16(quint8(pcm[2 * index]) | (quint8(pcm[2 * index + 1]) << 8)));
}

void Append(QByteArray &pcm, qint16 sample)
{
    pcm.append(char(quint16(sample) & 0xFF));
    pcm.append(char(quint16(sample) >> 8));
}

// Cuts the channel into 5 ms windows and takes each one's peak, so the zero crossings inside a
// tone do not pass for silence. At 16000 Hz a window is 80 frames, and a quietMs of 100 asks for
// 20 quiet windows in a row. A tone already sounding at the start gives no onset, and a partial
// window at the end is not examined.
QList<double> ChannelOnsets(const QByteArray &stereo, int rate, int channel, int threshold, int quietMs)
{
    QList<double> onsets;
    const qsizetype frames = stereo.size() / 4;
    const int window = qMax(1, rate / 200); // 5 ms
    int quietWindows = 0;
    const int quietNeeded = qMax(1, quietMs / 5);
    for (qsizetype start = 0; start + window <= frames; start += window) {
        int peak = 0;
        for (qsizetype i = start; i < start + window; ++i)
            peak = qMax(peak, std::abs(int(SampleAt(stereo, 2 * i + channel))));
        if (peak >= threshold) {
            if (quietWindows >= quietNeeded) {
                // The first sample of the window above threshold.
                qsizetype at = start;
                while (at < start + window && std::abs(int(SampleAt(stereo, 2 * at + channel))) < threshold)
                    ++at;
                onsets.append(double(at) * 1000.0 / rate);
            }
            quietWindows = 0;
        } else {
            ++quietWindows;
        }
    }
    return onsets;
}

} // namespace

// Each burst restarts the sine at phase zero. The peak of 12000 is well above the default onset
// threshold of 2000. The pause should exceed the search's quietMs by a window or so, since windows
// straddling a burst's edge may not count as quiet.
QByteArray MakeToneBursts(int rate, int frequency, int count, int burstMs, int pauseMs, int leadMs)
{
    QByteArray pcm;
    auto silence = [&](int ms) {
        for (int i = 0; i < rate * ms / 1000; ++i)
            Append(pcm, 0);
    };
    silence(leadMs);
    for (int b = 0; b < count; ++b) {
        const int samples = rate * burstMs / 1000;
        for (int i = 0; i < samples; ++i)
            Append(pcm, qint16(12000.0 * std::sin(2.0 * M_PI * frequency * i / rate)));
        silence(pauseMs);
    }
    return pcm;
}

TToneOnsets FindToneOnsets(const QByteArray &stereo, int rate, int threshold, int quietMs)
{
    return {ChannelOnsets(stereo, rate, 0, threshold, quietMs), ChannelOnsets(stereo, rate, 1, threshold, quietMs)};
}

QList<double> MouthToEarDelays(const TToneOnsets &onsets, double maxMs)
{
    QList<double> delays;
    for (double mouth : onsets.mouthMs) {
        // The ear onsets ascend, so the first one later than the mouth is the nearest. Mouth 500
        // and 1500 with ear 620 and 1630 give 120 and 130. Keep maxMs below the burst spacing, or
        // a lost burst pairs with the next one's echo.
        for (double ear : onsets.earMs) {
            if (ear > mouth && ear - mouth <= maxMs) {
                delays.append(ear - mouth);
                break;
            }
        }
    }
    return delays;
}

double ChannelFrequency(const QByteArray &stereo, int rate, int channel, double fromMs, double toMs)
{
    const qsizetype frames = stereo.size() / 4;
    // Both ends are clamped to the recording, so a burst cut off at the end is measured over what
    // is there, and an empty range gives 0.
    const qsizetype from = qBound<qsizetype>(0, qsizetype(fromMs * rate / 1000), frames);
    const qsizetype to = qBound<qsizetype>(from, qsizetype(toMs * rate / 1000), frames);
    int crossings = 0;
    for (qsizetype i = from + 1; i < to; ++i) {
        const bool before = SampleAt(stereo, 2 * (i - 1) + channel) >= 0;
        const bool now = SampleAt(stereo, 2 * i + channel) >= 0;
        crossings += before != now ? 1 : 0;
    }
    // Two crossings make one period. Over 120 ms one crossing is worth about 4.2 Hz: 105 crossings
    // give 437.5 Hz.
    const double seconds = double(to - from) / rate;
    return seconds > 0 ? crossings / 2.0 / seconds : 0;
}

double Median(QList<double> values)
{
    // No values give -1, which no delay or frequency computed here can be.
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    // An even count takes the upper of the two middle values: 1, 2, 3, 4 gives 3.
    return values.at(values.size() / 2);
}

TTonePitch TonePitch(const QByteArray &stereo, int rate, const TToneOnsets &onsets)
{
    QList<double> mouth;
    QList<double> ear;
    // Bursts should last at least 160 ms, or the silence after them lowers the measured frequency.
    for (double at : onsets.mouthMs)
        mouth.append(ChannelFrequency(stereo, rate, 0, at + 40, at + 160));
    for (double at : onsets.earMs)
        ear.append(ChannelFrequency(stereo, rate, 1, at + 40, at + 160));
    return {Median(mouth), Median(ear)};
}

TProbeRecorder::TProbeRecorder(const TPrivatePulse &pulse, int rate) : m_rate(rate)
{
    // The environment and the tie to this process must be in place before Start launches parec.
    m_process.setProcessEnvironment(pulse.Environment());
    EndWithThisProcess(m_process);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                     [this] { m_data += m_process.readAllStandardOutput(); });
}

TProbeRecorder::~TProbeRecorder()
{
    m_process.terminate();
    // parec records until it is told to stop, so it is asked first and killed only after three
    // seconds.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool TProbeRecorder::Start()
{
    m_process.start(QStringLiteral("parec"),
                    {QStringLiteral("--device=probe.monitor"), QStringLiteral("--rate=%1").arg(m_rate),
                     QStringLiteral("--channels=2"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--latency-msec=10"), QStringLiteral("--raw")});
    return m_process.waitForStarted(5000);
}

QByteArray TProbeRecorder::Take()
{
    // Collects output not yet signalled, then leaves m_data empty, so successive calls give
    // consecutive pieces. A piece may end inside a frame; join them before analysis.
    m_data += m_process.readAllStandardOutput();
    QByteArray out;
    out.swap(m_data);
    return out;
}

bool PlayIntoMouth(const TPrivatePulse &pulse, const QByteArray &pcm, int rate)
{
    QProcess pacat;
    pacat.setProcessEnvironment(pulse.Environment());
    EndWithThisProcess(pacat);
    pacat.start(QStringLiteral("pacat"),
                {QStringLiteral("--device=mouth"), QStringLiteral("--rate=%1").arg(rate),
                 QStringLiteral("--channels=1"),
                 // A roomy buffer: a busy machine must not break the tone up
                 // (the probe measures from where the tone really is).
                 QStringLiteral("--format=s16le"), QStringLiteral("--latency-msec=100"), QStringLiteral("--raw")});
    if (!pacat.waitForStarted(5000))
        return false;
    pacat.write(pcm);
    // The end of input tells pacat to play out what it has and exit.
    pacat.closeWriteChannel();
    // Keep the caller's event loop (recorder, relay) running while it plays.
    QElapsedTimer clock;
    clock.start();
    // Playing time plus five seconds of grace: 64000 bytes at 16000 Hz last 2000 ms, so the limit
    // is 7000 ms.
    const qint64 limit = qint64(pcm.size()) * 1000 / (2 * rate) + 5000;
    while (pacat.state() != QProcess::NotRunning && clock.elapsed() < limit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pacat.waitForFinished(10);
    }
    if (pacat.state() != QProcess::NotRunning) {
        pacat.kill();
        pacat.waitForFinished(1000);
        return false;
    }
    return pacat.exitCode() == 0;
}
