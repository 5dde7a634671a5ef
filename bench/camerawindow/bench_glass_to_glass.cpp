// Glass to glass on loopback, in one run: the stand-in camera's frame
// numbers published through the own camera window's stream to nginx, read
// back off the viewer's video panel as it is painted, beside ffmpeg reading
// the same stream with its low-delay flags (-fflags nobuffer -flags
// low_delay, frames to a pipe). Also the time from the approval to the
// first picture, the drift of the delay over the run, and the CPU of one
// viewed stream against ffmpeg's.
//
// The viewing lasts 20 s, 3 s when CI_SHORT is set; VARNESK_G2G_SECONDS
// sets another length (300 for the five-minute reading).
#include "NginxRtmpServer.h"
#include "room/camera/capture/FrameConversion.h"
#include "room/camera/capture/TestPatternCapture.h"
#include "room/camera/player/FFPlayer.h"
#include "room/camera/window/PlayerScreen.h"
#include "room/camera/window/SendDataStream.h"
#include "room/camera/window/TshowcamFrm.h"
#include "room/core/Constant.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kWidth = 636, kHeight = 480;
constexpr int kProbeWidth = 160, kProbeHeight = 120;

int64_t NowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int ViewSeconds()
{
    const int s = qEnvironmentVariableIntValue("VARNESK_G2G_SECONDS");
    if (s > 0)
        return s;
    return qEnvironmentVariableIsSet("CI_SHORT") ? 3 : 20;
}

// When each numbered frame was made, from the source's thread.
struct TMadeTimes {
    std::mutex mutex;
    std::vector<int64_t> us = std::vector<int64_t>(kTestPatternNumberMask + 1, 0);
    int64_t At(int number)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return number >= 0 && number <= kTestPatternNumberMask ? us[size_t(number)] : 0;
    }
};

// CPU of this process's threads that show the stream: the player's worker
// ("camplayer") and the UI thread, which paints (the publisher runs on
// threads of its own).
double ViewerThreadsCpuSeconds()
{
    double total = 0;
    const QString self = QString::number(getpid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        const bool wanted = tid == self || (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "camplayer");
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!wanted || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (f.size() > 12)
            total += (f[11].toDouble() + f[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
    }
    return total;
}

double ChildCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> f = stat.readAll().split(' ');
    return f.size() > 15 ? (f[13].toDouble() + f[14].toDouble()) / double(sysconf(_SC_CLK_TCK)) : 0;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_GlassToGlass(benchmark::State &state)
{
    NginxRtmpServer nginx;
    QString error;
    if (!nginx.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    TMadeTimes made;
    TTestPatternCapture::SetFrameMadeHook([&made](int number) {
        std::lock_guard<std::mutex> lock(made.mutex);
        made.us[size_t(number)] = NowUs();
    });

    // the own camera window's stream: the stand-in camera, 12 fps, 120 kbit/s
    _DEVICEITEM_INFO info;
    std::memset(&info, 0, sizeof info);
    info.nDeviceID = 0;
    info.uWidth = kWidth;
    info.uHeight = kHeight;
    info.uFrameRate = 12;
    info.uInterval = 6;
    info.uQuality = 100;
    info.uBitrate = 120;
    info.uSamplesPerSec = 16000;
    info.uBitsPerSample = 16;
    info.uChanels = 1;
    SetInfoText(info.strAddress, nginx.url(QStringLiteral("g2g")).toUtf8());
    TTestPatternProvider provider({QStringLiteral("636 X 480")});
    TSendDataStream stream(&info, provider);
    if (!stream.Start(nullptr)) {
        state.SkipWithError("publish failed");
        return;
    }
    const int seconds = ViewSeconds();
    Wait(1000);

    for (auto _ : state) {
        Constant::UiLanguage = QStringLiteral("0");
        Constant::CameraServer = nginx.url();
        TshowcamFrm viewer(nullptr);
        viewer.show();
        viewer.aRtmpChannel = QStringLiteral("g2g");
        int64_t firstPictureUs = 0;
        const int64_t approvedUs = NowUs();
        QObject::connect(viewer.adplay, &TFFPlayer::OnFileOpen, [&] { firstPictureUs = NowUs(); });

        std::vector<double> ours;
        std::vector<std::pair<int64_t, double>> oursTimed;
        int lastShown = 0;
        QTimer probe;
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const int shown = viewer.PanelVideo->FramesShown();
            if (shown == lastShown)
                return;
            lastShown = shown;
            const QImage panel = viewer.PanelVideo->grab(viewer.PanelVideo->PictureRect()).toImage();
            const int64_t now = NowUs();
            const int64_t at = made.At(ReadTestPatternNumber(panel));
            if (at > 0 && now > at) {
                ours.push_back(double(now - at) / 1000.0);
                oursTimed.emplace_back(now, ours.back());
            }
        });
        probe.start();

        // ffmpeg on the same stream, frames to a pipe, small and grey
        std::vector<double> theirs;
        QProcess ffmpeg;
        QByteArray pending;
        const int frameBytes = kProbeWidth * kProbeHeight;
        QObject::connect(&ffmpeg, &QProcess::readyReadStandardOutput, [&] {
            pending += ffmpeg.readAllStandardOutput();
            const int64_t now = NowUs();
            while (pending.size() >= frameBytes) {
                const QImage grey(reinterpret_cast<const uchar *>(pending.constData()), kProbeWidth, kProbeHeight,
                                  kProbeWidth, QImage::Format_Grayscale8);
                const int64_t at = made.At(ReadTestPatternNumber(grey.convertToFormat(QImage::Format_RGB32)));
                if (at > 0 && now > at)
                    theirs.push_back(double(now - at) / 1000.0);
                pending.remove(0, frameBytes);
            }
        });
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-fflags", "nobuffer", "-flags", "low_delay",
                                                "-rtmp_live", "live", "-i", nginx.url(QStringLiteral("g2g")), "-an",
                                                "-vf", QStringLiteral("scale=%1:%2").arg(kProbeWidth).arg(kProbeHeight),
                                                "-pix_fmt", "gray", "-f", "rawvideo", "pipe:1"});

        const double mainCpu0 = ViewerThreadsCpuSeconds();
        viewer.showVideoRtmp();
        Wait(seconds * 1000);
        // the worker has ended by now only if the stream did; read before the stop
        const double viewerCpu = ViewerThreadsCpuSeconds() - mainCpu0;
        const double ffmpegCpu = ChildCpuSeconds(ffmpeg.processId());
        probe.stop();
        ffmpeg.kill();
        ffmpeg.waitForFinished(3000);

        const size_t third = oursTimed.size() / 3;
        std::vector<double> early, late;
        for (size_t i = 0; i < oursTimed.size(); ++i)
            (i < third ? early : i >= oursTimed.size() - third ? late : early).push_back(oursTimed[i].second);
        state.counters["median_ms"] = Median(ours);
        state.counters["p90_ms"] = Percentile(ours, 0.9);
        state.counters["ffmpeg_median_ms"] = Median(theirs);
        state.counters["ffmpeg_p90_ms"] = Percentile(theirs, 0.9);
        state.counters["frames_read"] = double(ours.size());
        state.counters["ffmpeg_frames_read"] = double(theirs.size());
        state.counters["first_picture_ms"] = firstPictureUs ? double(firstPictureUs - approvedUs) / 1000.0 : -1;
        state.counters["drift_ms"] = third ? Median(late) - Median(early) : 0;
        state.counters["viewer_cpu_pct"] = 100.0 * viewerCpu / seconds;
        state.counters["ffmpeg_cpu_pct"] = 100.0 * ffmpegCpu / seconds;
    }
    TTestPatternCapture::SetFrameMadeHook({});
    stream.Stop();
}
BENCHMARK(BM_GlassToGlass)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
