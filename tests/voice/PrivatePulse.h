#pragma once
// A private PulseAudio daemon for voice tests and benchmarks, started in a
// temporary runtime folder of its own and stopped by its process id.
//
// One stereo null sink "probe" carries both ends of a conversation on one
// clock: the left channel is the mouth, the right one the ear.
//   "mouth"   sink, the probe's left channel: what a test plays into the microphone
//   "mic"     source, the left channel of the probe's monitor (default source)
//   "speaker" sink, the probe's right channel (default sink)
// Recording "probe.monitor" gives mouth and ear side by side.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Ends process when this process ends, however it ends (a crashed or
// killed test must not leave a daemon behind). Call before start().
void EndWithThisProcess(QProcess &process);

class TPrivatePulse
{
public:
    TPrivatePulse();
    ~TPrivatePulse();

    // Starts the daemon and points this process at it (PULSE_SERVER); call
    // before the first use of Qt Multimedia. False with a reason when the
    // daemon is missing or does not start.
    bool Start(QString *error);
    void Stop();

    // Keeps one low-latency recording of the probe open, so new streams do
    // not wait for the null sink's long idle cycle (about 2 s).
    bool KeepProbeAwake(QString *error);

    // A pactl or parec style command against this daemon.
    QProcessEnvironment Environment() const;
    QString Server() const;

private:
    bool RunPactl(const QStringList &arguments, QString *error) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_daemon;
    QProcess m_keeper;
};
