// Speed of the RTMP publishing path: chunking, H.264 framing and decoding
// throughput, and the CPU time of publishing 640x480 at 12 fps to nginx next
// to ffmpeg publishing the same H.264 with -c copy.
//
// The publish lasts 60 s, 3 s when CI_SHORT is set; VARNESK_RTMP_PUBLISH_SECONDS
// sets another length.
#include "room/camera/AvcTag.h"
#include "NginxRtmpServer.h"
#include "room/camera/ProtocolDecoder.h"
#include "room/camera/ProtocolEncoder.h"
#include "room/camera/Rtmp.h"
#include "room/camera/RtmpApi.h"
#include "X264TestEncoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kWidth = 640, kHeight = 480, kFps = 12, kKeyInt = 6;

int publishSeconds()
{
    const char* v = std::getenv("VARNESK_RTMP_PUBLISH_SECONDS");
    const int s = v ? std::atoi(v) : 0;
    if (s > 0)
        return s;
    return std::getenv("CI_SHORT") ? 3 : 60;
}

// The list only grows, and the encoder is kept with it, so a later, larger request continues the
// same stream instead of starting again. The result may hold more frames than asked for: after a
// request for 720, asking for 12 still returns 720. Callers that need an exact number must stop at
// their own count.
const QList<QByteArray>& encodedFrames(int count)
{
    static QList<QByteArray> frames;
    if (frames.size() < count) {
        static X264TestEncoder enc(kWidth, kHeight, kFps, kKeyInt);
        while (frames.size() < count)
            frames << enc.encode(int(frames.size()));
    }
    return frames;
}

double cpuSeconds(const rusage& r)
{
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Covers all threads of this process but not its children, so any sending thread is included and
// ffmpeg is not.
double selfCpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return cpuSeconds(r);
}

class NullWriter : public TTagWriter {
public:
    bool WriteTag(TByteBuffer& tag, int, int) override
    {
        // The tag arrives as it was written; after Flip, Remain gives the length of its content.
        // Nothing is sent, so the benchmark measures the framing without a network.
        tag.Flip();
        bytes += tag.Remain();
        return true;
    }
    int64_t bytes = 0;
};
} // namespace

static void BM_ChunkMessage(benchmark::State& state)
{
    const int size = int(state.range(0));
    std::vector<uint8_t> payload(size_t(size), 0x5A);
    TRTMPProtocolEncoder enc;
    TRTMP rtmp;
    for (auto _ : state) {
        // The header is filled in again for each message, so every iteration encodes from the same
        // starting values. The 4 here must match the channel passed to EncodePacket.
        tagHeader& h = rtmp.GetHeader(4);
        h.bCreate = true;
        h.nAMFSize = size;
        h.nAMFType = 9;
        h.nStreamID = 1;
        h.nTimer = 83;
        TByteBuffer in(payload.data(), size);
        // Leaves a fifth of the payload plus 12 bytes for what chunking adds: 1024 bytes of input
        // get 1228 + 12 = 1240.
        TByteBuffer out(size * 12 / 10 + 12);
        enc.EncodePacket(rtmp, 4, out, in);
        benchmark::DoNotOptimize(out.Buf());
    }
    // Counts payload only, whereas the decoding benchmark counts the chunk headers too, so the two
    // rates are not measured on quite the same bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_ChunkMessage)->Arg(1024)->Arg(20000)->Arg(65536);

static void BM_FrameAvc(benchmark::State& state)
{
    // Twelve frames span two key frame intervals, so both key frames and the smaller ones between
    // them are framed.
    const auto& frames = encodedFrames(kKeyInt * 2);
    NullWriter writer;
    int64_t in = 0;
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray& f = frames[int(i++ % size_t(frames.size()))];
        // Starts as true for each frame, so no iteration depends on what an earlier call left in
        // it.
        bool init = true;
        WriteAvcTag(writer, init, reinterpret_cast<const uint8_t*>(f.constData()), f.size(), 9, 83);
        in += f.size();
    }
    state.SetBytesProcessed(in);
}
BENCHMARK(BM_FrameAvc);

static void BM_DecodeChunks(benchmark::State& state)
{
    // 64 KB video messages in 4096-byte chunks, read back in 20480-byte blocks
    std::vector<uint8_t> wire;
    {
        TRTMPProtocolEncoder enc;
        TRTMP rtmp;
        std::vector<uint8_t> payload(65536, 0x12);
        // One encoder and one TRTMP serve all 16 messages, as on a real connection. They carry 16
        // x 65,536 = 1,048,576 payload bytes, and wire is longer by the chunk headers.
        for (int m = 0; m < 16; ++m) {
            tagHeader& h = rtmp.GetHeader(6);
            h.bCreate = true;
            h.nAMFSize = int32_t(payload.size());
            h.nAMFType = 0x30;   // ignored type: measures the chunk layer only
            h.nStreamID = 1;
            h.nTimer = 83;
            TByteBuffer in(payload.data(), int32_t(payload.size()));
            TByteBuffer out;
            enc.EncodePacket(rtmp, 6, out, in);
            wire.insert(wire.end(), out.Buf(), out.Buf() + out.Remain());
        }
    }
    for (auto _ : state) {
        // The wire bytes begin with the first message of a connection, so each pass needs fresh
        // state; reused state would meet that beginning in the middle of a stream.
        TRTMP rtmp;
        TRTMPProtocolDecoder dec;
        for (size_t at = 0; at < wire.size(); at += 20480) {
            // Blocks do not line up with messages: one of 65,536 bytes spans at least four blocks,
            // so the decoder has to carry a partial message from call to call. The last block is
            // cut to what is left.
            const int32_t n = int32_t(std::min<size_t>(20480, wire.size() - at));
            TByteBuffer block(wire.data() + at, n);
            dec.DecodeReciveUnite(rtmp, block);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(wire.size()));
}
BENCHMARK(BM_DecodeChunks);

static void BM_PublishToNginx(benchmark::State& state)
{
    const int seconds = publishSeconds();
    const int count = seconds * kFps;
    // All frames are encoded here, before the first CPU reading, so x264's work is not charged to
    // the publisher.
    const auto& frames = encodedFrames(count);
    NginxRtmpServer server;
    QString error;
    if (!server.start(&error)) {
        state.SkipWithError(error.toLocal8Bit().constData());
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.path() + "/clip.h264";
    {
        // Closed at the end of the block, so the whole clip is on disk before ffmpeg opens it.
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < count; ++i)
            f.write(frames[i]);
    }

    double ours = 0, theirs = 0;
    int64_t sent = 0;
    for (auto _ : state) {
        // ours: connect, publish, metadata, then frames paced at 12 fps
        const double before = selfCpu();
        tagCONN_INFO* rec = RtmpNewConnection();
        bool ok = RtmpConnect(rec, server.url("bench").toLatin1().constData()) && RtmpPublish(rec, "live");
        TInvokeBuffer* meta = RtmpBeginMetadata();
        RtmpAddMetadataNumber(meta, "width", kWidth);
        RtmpAddMetadataNumber(meta, "height", kHeight);
        RtmpAddMetadataText(meta, "Createor", "Lumidrax");
        RtmpSendMetadata(rec, meta);
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        for (int i = 0; ok && i < count; ++i) {
            // Deadlines run from the start, so delays do not add up. Frame 5 is due at 5000 / 12 =
            // 416 ms; adding a rounded 83 ms five times would give 415.
            std::this_thread::sleep_until(start + std::chrono::milliseconds(i * 1000 / kFps));
            const auto now = Clock::now();
            // Measured between actual wake-ups, not taken from the schedule, so a frame sent late
            // carries a longer step. The first frame passes 0 because it has no predecessor.
            const int delta = int(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
            last = now;
            ok = RtmpWriteMedia(rec, reinterpret_cast<const uint8_t*>(frames[i].constData()), frames[i].size(),
                                i == 0 ? 0 : delta, 9);
            sent += frames[i].size();
        }
        RtmpClose(rec);
        RtmpFreeConnection(rec);
        // The connection is closed and freed first, so its teardown is charged too. The result is
        // checked only afterwards, which means a failed publish has already released the
        // connection.
        ours += selfCpu() - before;
        if (!ok) {
            state.SkipWithError("publishing failed");
            return;
        }

        // ffmpeg: the same H.264, copied into FLV, paced by -re
        const QByteArray url = server.url("ffmpeg").toLatin1();
        const QByteArray path = file.toLocal8Bit();
        const pid_t pid = fork();
        // The path and address were converted before the fork, which leaves the child nothing to
        // allocate before it executes ffmpeg.
        if (pid == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            // A raw H.264 file has no container timestamps, so the frame rate is given for -re to
            // pace by. It is written out as 12 and must follow kFps if that changes.
            execlp("ffmpeg", "ffmpeg", "-nostdin", "-re", "-f", "h264", "-framerate", "12", "-i", path.constData(),
                   "-c", "copy", "-f", "flv", url.constData(), static_cast<char*>(nullptr));
            // Only reached when the exec fails; the parent then reads status 127 and reports the
            // failure.
            _exit(127);
        }
        int status = 0;
        rusage child{};
        wait4(pid, &status, 0, &child);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        theirs += cpuSeconds(child);
    }
    const double n = double(state.iterations());
    state.counters["seconds"] = seconds;
    // CPU time for the whole clip, not per second of video as in the camera benchmark, so runs of
    // different length do not compare directly.
    state.counters["ours_cpu_ms"] = 1000 * ours / n;
    state.counters["ffmpeg_cpu_ms"] = 1000 * theirs / n;
    // Above 1 means ffmpeg used more CPU: 300 ms against our 100 ms gives 3. The zero case avoids
    // a division by zero.
    state.counters["ffmpeg_over_ours"] = ours > 0 ? theirs / ours : 0;
    state.counters["video_kB"] = double(sent) / 1000 / n;
}
// One iteration already lasts the whole paced publish. Most of that is sleep, so real time is
// shown and the CPU costs are left to the counters.
BENCHMARK(BM_PublishToNginx)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
