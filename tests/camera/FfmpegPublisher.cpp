/*
 * Runs ffmpeg as a child process that sends a generated picture to a server, and reads that
 * server's log to learn when the stream has arrived. start() first ends a process still held,
 * waitPublished() then polls, and stop() ends and frees it, as the destructor does. They share
 * m_process, which is null before the first start and after a stop.
 */
#include "FfmpegPublisher.h"

#include "NginxRtmpServer.h"

#include <QElapsedTimer>
#include <QThread>

FfmpegPublisher::~FfmpegPublisher() { stop(); }

bool FfmpegPublisher::start(const QString &url, const Options &o)
{
    stop();
    QStringList args{"-v",
                     "error",
                     "-nostdin",
                     "-re",
                     "-f",
                     "lavfi",
                     "-i",
                     QStringLiteral("testsrc=size=%1x%2:rate=%3,drawbox=x=0:y=0:w=iw/4:h=ih/4:color=red:t=fill")
                         .arg(o.width)
                         .arg(o.height)
                         .arg(o.fps)};
    // ffmpeg applies options to the input or output that follows them, so this second input must
    // precede the encoder options.
    if (o.audio)
        args << "-re"
             << "-f"
             << "lavfi"
             << "-i"
             << "sine=frequency=440:sample_rate=44100";
    args << "-t" << QString::number(o.seconds) << "-c:v"
         << "libx264"
         << "-preset"
         << "veryfast"
         << "-bf"
         << "0"
         << "-g"
         << "6"
         << "-pix_fmt"
         << "yuv420p";
    if (o.audio)
        args << "-c:a"
             << "aac"
             << "-b:a"
             << "64k";
    else
        args << "-an";
    args << "-f"
         << "flv" << url;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start("ffmpeg", args);
    return m_process->waitForStarted(5000);
}

bool FfmpegPublisher::waitPublished(const NginxRtmpServer &server, const QString &stream, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (NginxPublishes(server, stream) > 0)
            return true;
        // An ffmpeg that has exited cannot publish any more, so the wait ends early.
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return false;
        QThread::msleep(20);
    }
    return false;
}

void FfmpegPublisher::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
    m_process.reset();
}

// Reading consumes the text: a second call returns only what came since.
QString FfmpegPublisher::output() const { return m_process ? QString::fromUtf8(m_process->readAll()) : QString(); }

int NginxPublishes(const NginxRtmpServer &server, const QString &stream)
{
    // Counts over the whole log, so publishes that have ended still count.
    return int(server.errorLog().count(QStringLiteral("publish: name='%1'").arg(stream)));
}
