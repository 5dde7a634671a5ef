// CPU cost of the camera path: encoding 640x480 at 12 fps and publishing it
// to nginx, next to ffmpeg encoding the same raw frames with libx264 at the
// same settings to the same server, in one run. Also the cost of one
// encoded frame and of the send ring.
//
// The publish lasts 20 s, 3 s when CI_SHORT is set;
// VARNESK_CAMERA_PUBLISH_SECONDS sets another length.
#include "CameraTestSupport.h"
#include "NginxRtmpServer.h"
#include "room/camera/encoder/H264Encoder.h"
#include "room/camera/encoder/MediaEncoder.h"
#include "room/camera/encoder/MediaEncoderApi.h"
#include "room/camera/encoder/RingBuffer.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// A key frame every 6 frames at 12 fps is one each half second, and 24 distinct frames make a
// cycle of 2 s. The bitrate is in kbit/s, as the "k" added for ffmpeg shows.
constexpr int kWidth = 640, kHeight = 480, kFps = 12, kKeyInt = 6, kBitrate = 120, kDistinctFrames = 24;

// atoi gives 0 for text that is not a number, so such a value, zero or a negative one falls
// through to the defaults. CI_SHORT counts as set whatever its value.
int publishSeconds()
{
    const char *v = std::getenv("VARNESK_CAMERA_PUBLISH_SECONDS");
    const int s = v ? std::atoi(v) : 0;
    if (s > 0)
        return s;
    return std::getenv("CI_SHORT") ? 3 : 20;
}

// Built on the first call and shared afterwards. The publish benchmark calls it while writing the
// raw file, before its first CPU reading, so making the pictures is not charged to the encoder.
const std::vector<std::vector<uint8_t>> &frames()
{
    static const std::vector<std::vector<uint8_t>> all = [] {
        std::vector<std::vector<uint8_t>> f;
        for (int i = 0; i < kDistinctFrames; ++i)
            f.push_back(CameraTest::TestFrame(kWidth, kHeight, i));
        return f;
    }();
    return all;
}

double cpuSeconds(const rusage &r)
{
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// RUSAGE_SELF sums all threads of this process, so encoder and sender threads count too. Child
// processes are not included, which keeps ffmpeg out of our figure.
double selfCpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return cpuSeconds(r);
}

// These values repeat the ones the publish benchmark puts into tagENCODER_PARAM; change both
// together, or the cost per frame no longer describes the published stream.
_CodecContext cameraContext()
{
    _CodecContext c;
    c.width = kWidth;
    c.height = kHeight;
    c.csp = kCspBgr24BottomUp;
    c.frame_rate = kFps;
    c.key_frame_interval = kKeyInt;
    c.rc_mode = kRcAverageBitrate;
    c.quality = 100;
    c.bit_rate = kBitrate;
    return c;
}
} // namespace

static void BM_EncodeFrame(benchmark::State &state)
{
    _CodecContext ctx = cameraContext();
    if (!H264EncoderOpen(&ctx)) {
        state.SkipWithError("x264 did not open");
        return;
    }
    size_t i = 0;
    int64_t out = 0;
    for (auto _ : state) {
        const auto &f = frames()[i++ % frames().size()];
        // The input goes through the context's own buffer, so this copy is part of the measured
        // time. data_in must have room for a whole frame: 640 x 480 x 3 = 921,600 bytes.
        std::memcpy(ctx.data_in, f.data(), f.size());
        H264EncoderEncode(&ctx);
        out += ctx.data_out_size;
    }
    H264EncoderClose(&ctx);
    state.counters["out_bytes_per_frame"] = double(out) / double(state.iterations());
}
BENCHMARK(BM_EncodeFrame)->Unit(benchmark::kMillisecond);

static void BM_RingPushPop(benchmark::State &state)
{
    _ringbuffer_cb ring;
    RingBufferInit(ring, 100);
    std::vector<uint8_t> frame(size_t(state.range(0)), 0x42);
    std::vector<uint8_t> copy;
    for (auto _ : state) {
        // Each push is followed by a pop, so the ring never builds up a backlog here and the
        // figure is the cost of one uncontended round trip.
        RingBufferPush(ring, frame.data(), int32_t(frame.size()));
        const uint8_t *data = nullptr;
        const int32_t n = RingBufferPop(ring, data);
        // The pop hands back a pointer and a length, and the bytes are copied out before the next
        // push can touch the ring. The cost therefore covers the reader's copy as well.
        copy.assign(data, data + n);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RingPushPop)->Arg(1500)->Arg(20000);

// Both publishers run one after the other against the same server under different stream names.
// Ours is charged by the difference of two readings of this process, ffmpeg by the usage the
// kernel reports for the finished child.
static void BM_EncodeAndPublishVsFfmpeg(benchmark::State &state)
{
    const int seconds = publishSeconds();
    const int count = seconds * kFps;
    NginxRtmpServer server;
    QString error;
    if (!server.start(&error)) {
        state.SkipWithError(error.toLocal8Bit().constData());
        return;
    }
    // ffmpeg reads the same frames from a file of one cycle, looped
    QTemporaryDir dir;
    const QString raw = dir.path() + "/frames.bgr";
    {
        // The file lives in this block so that it is closed, and its buffer written out, before
        // ffmpeg opens it by name.
        QFile f(raw);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no temporary file");
            return;
        }
        for (const auto &frame : frames())
            f.write(reinterpret_cast<const char *>(frame.data()), qint64(frame.size()));
    }

    double ours = 0, theirs = 0;
    for (auto _ : state) {
        // ours: the encoder as the camera window starts it, fed like a camera
        const double before = selfCpu();
        tagENCODER_PARAM p;
        p.nVideoWidth = kWidth;
        p.nVideoHeight = kHeight;
        p.nCps = kCspBgr24BottomUp;
        p.nVideoFPS = kFps;
        p.nVideoKeyFrameInterval = kKeyInt;
        p.nVideoQuality = 100;
        p.nBitrate = kBitrate;
        p.nAudioSampleRate = 16000;
        p.nAudioSampleBit = 16;
        p.nAudioChanel = 1;
        SetEncoderUrl(p, server.url("ours").toLatin1().constData());
        TMediaEncoder *enc = MediaEncoderCreate(&p);
        if (!MediaEncoderStart(enc)) {
            MediaEncoderFree(enc);
            state.SkipWithError("the encoder did not start");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            // Each deadline is counted from the start, so a late frame does not push back the ones
            // after it. Multiplying before dividing keeps the rounding from adding up: frame 1 is
            // due at 83 ms and frame 12 at exactly 1000 ms.
            std::this_thread::sleep_until(start + std::chrono::milliseconds(i * 1000 / kFps));
            const auto &f = frames()[size_t(i) % frames().size()];
            MediaEncoderPutVideo(enc, f.data(), int32_t(f.size()));
        }
        MediaEncoderFree(enc);
        // The reading comes after the encoder is freed, so the work of shutting it down is charged
        // as well.
        ours += selfCpu() - before;

        // ffmpeg: the same raw frames, paced by -re, the same x264 settings
        const std::string url = server.url("ffmpeg").toStdString();
        const std::string path = raw.toStdString();
        const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
        // -stream_loop counts the extra passes, and -frames:v cuts the surplus. For 20 s, count is
        // 240 and loops is 11: 12 passes offer 288 frames, of which 240 are used.
        const std::string loops = std::to_string(count / kDistinctFrames + 1);
        const std::string total = std::to_string(count);
        const std::string rate = std::to_string(kBitrate) + "k";
        const std::string gop = std::to_string(kKeyInt);
        const std::string fps = std::to_string(kFps);
        const pid_t pid = fork();
        // The strings were built before the fork, so the child only opens, duplicates and
        // executes. Allocating here could hang if another thread held the heap lock at the moment
        // of the fork.
        if (pid == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            // The raw rows are stored bottom-up while ffmpeg takes the first row as the top, hence
            // vflip. The encoder options mirror the constants above, so a change to one side must
            // be made on the other for the ratio to mean anything.
            execlp("ffmpeg", "ffmpeg", "-nostdin", "-re", "-f", "rawvideo", "-pix_fmt", "bgr24", "-video_size",
                   size.c_str(), "-framerate", fps.c_str(), "-stream_loop", loops.c_str(), "-i", path.c_str(),
                   "-frames:v", total.c_str(), "-vf", "vflip", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset",
                   "veryfast", "-profile:v", "high", "-level", "4.0", "-threads", "1", "-bf", "0", "-g", gop.c_str(),
                   "-keyint_min", gop.c_str(), "-sc_threshold", "0", "-b:v", rate.c_str(), "-maxrate", rate.c_str(),
                   "-bufsize", rate.c_str(), "-x264-params", "rc-lookahead=0:sync-lookahead=0:mbtree=0:slices=1", "-an",
                   "-f", "flv", url.c_str(), static_cast<char *>(nullptr));
            // Reached only if ffmpeg could not be executed. _exit skips the exit handlers and
            // buffers copied from the parent, and the parent sees 127 as a failure.
            _exit(127);
        }
        int status = 0;
        rusage child{};
        // wait4 returns the usage of this one child, so CPU time of the server or of earlier
        // children does not mix in.
        wait4(pid, &status, 0, &child);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        theirs += cpuSeconds(child);
    }
    // The divisor is seconds of video, so runs of different length can be compared: 0.4 s of CPU
    // over 20 s gives 20 ms per second.
    const double n = double(state.iterations()) * seconds;
    state.counters["seconds"] = seconds;
    state.counters["ours_cpu_ms_per_s"] = 1000 * ours / n;
    state.counters["ffmpeg_cpu_ms_per_s"] = 1000 * theirs / n;
    state.counters["ours_over_ffmpeg"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_EncodeAndPublishVsFfmpeg)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
