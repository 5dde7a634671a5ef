// Speed of voice: encoding and decoding one 20 ms block (target: at most
// 5 us at H, nothing allocated per block), the whole per-block path without
// sockets, the voice threads' CPU time per second of talk, and the
// mouth-to-ear latency of a tone through two clients and a relay on a
// private PulseAudio daemon (target: under 150 ms).
//
// CI_SHORT=1 keeps the talk to 1 s and the latency run to 3 bursts.
#include "PrivatePulse.h"
#include "ToneProbe.h"
#include "UdpRelayPeer.h"

#include "room/core/Constant.h"
#include "room/window/voice/Voice.h"
#include "room/window/voice/VoiceEngine.h"
#include "room/window/voice/codec/ALaw.h"
#include "room/window/voice/codec/VoiceBlockCutter.h"
#include "room/window/voice/codec/VoiceDatagram.h"
#include "room/window/voice/codec/VoicePlaybackBuffer.h"
#include "room/window/voice/codec/VoiceQuality.h"
#include "room/window/voice/codec/VoiceReceiver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

// Every allocation of the process is counted, so a loop can prove it makes none.
namespace {
// Atomic because the voice threads allocate too. It is initialised at compile time, so allocations
// made by other static objects during start-up find it ready.
std::atomic<long long> Allocations{0};
}

void *operator new(std::size_t size)
{
    ++Allocations;
    // malloc(0) may return null, which would look like a lack of memory here, so a request for
    // nothing takes one byte.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Goes through the single form, so an array counts once.
void *operator new[](std::size_t size) { return operator new(size); }
// Memory from the operators above comes from malloc, so each form of delete, sized ones included,
// must hand it to free.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

namespace {

// Being set is enough: an empty value or 0 also shortens the run. It must stay above the BENCHMARK
// lines, since one of them reads it during static initialisation.
const bool Short = std::getenv("CI_SHORT") != nullptr;
// Null when the private daemon did not start; PulseError then holds the reason. The benchmarks
// that need sound check it, and the codec ones run without it.
TPrivatePulse *Pulse = nullptr;
QString PulseError;

// One block of a 440 Hz tone as signed 16-bit samples, low byte first. The block size in bytes
// must be twice its sample count, or the writes would leave the vector.
std::vector<char> SineBlock(int rate)
{
    std::vector<char> pcm(size_t(VoiceBlockBytes(rate)));
    for (int i = 0; i < VoiceBlockSamples(rate); ++i) {
        // The step through quint16 makes the shift below work on plain bits: -2 becomes 0xFFFE and
        // is stored as FE, FF.
        const auto s = quint16(qint16(9000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate)));
        pcm[size_t(2 * i)] = char(s & 0xFF);
        pcm[size_t(2 * i + 1)] = char(s >> 8);
    }
    return pcm;
}

void LabelRate(benchmark::State &state, int rate)
{
    state.SetLabel(rate == VoiceRateHigh ? "H" : rate == VoiceRateMedium ? "M" : "L");
}

void BM_EncodeDecodeBlock(benchmark::State &state)
{
    const int rate = int(state.range(0));
    const std::vector<char> pcm = SineBlock(rate);
    // A-law turns each 16-bit sample into one byte, so the codes need half the room. Both arrays
    // are sized for the largest block and sit on the stack, so they serve every rate without
    // allocating.
    std::array<char, VoiceMaxBlockBytes / 2> codes{};
    std::array<char, VoiceMaxBlockBytes> decoded{};
    // Read after the setup, so the vector's own allocation is not charged to the blocks.
    const long long before = Allocations;
    for (auto _ : state) {
        const qsizetype n = ALawEncodeBuffer(pcm.data(), qsizetype(pcm.size()), codes.data());
        ALawDecodeBuffer(codes.data(), n, decoded.data());
        benchmark::DoNotOptimize(decoded.data());
        // Makes the compiler treat the decoded bytes as read, so the two conversions cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    const double perBlock = double(Allocations - before) / double(state.iterations());
    state.counters["allocs_per_block"] = perBlock;
    // The average is not rounded, so a single allocation fails the run: one in a million blocks
    // gives 0.000001, which is above 0.
    if (perBlock > 0)
        state.SkipWithError("the codec allocates per block");
    LabelRate(state, rate);
}
BENCHMARK(BM_EncodeDecodeBlock)->Arg(VoiceRateHigh)->Arg(VoiceRateMedium)->Arg(VoiceRateLow);

// Stands in for a sound device. Each write asks the buffer for as many bytes as it put in, so both
// sides of the buffer are timed. A write must not exceed VoiceMaxBlockBytes, the size of m_out.
class TNullPlayer final : public IVoicePlayer
{
public:
    explicit TNullPlayer(int rate) : m_buffer(rate) { }
    bool IsActive() const override { return m_active; }
    void SetActive(bool on) override { m_active = on; }
    void Write(const char *pcm, qsizetype bytes) override
    {
        m_buffer.Write(pcm, bytes);
        m_buffer.Read(m_out.data(), bytes);
    }

private:
    bool m_active = false;
    TVoicePlaybackBuffer m_buffer;
    std::array<char, VoiceMaxBlockBytes> m_out{};
};

// One block the whole way without sockets: cutter, datagram, receive
// gate and tag, decode, playback buffer in and out.
void BM_BlockPathWithoutSockets(benchmark::State &state)
{
    const int rate = int(state.range(0));
    const std::vector<char> pcm = SineBlock(rate);
    TVoiceBlockCutter cutter(rate);
    TNullPlayer ply(rate);
    TNullPlayer uply(rate);
    TVoiceReceiver receiver(ply, uply);
    std::array<char, VoiceDatagramSize(VoiceMaxBlockBytes)> datagram{};
    const long long before = Allocations;
    for (auto _ : state) {
        // The device hands over a block in two pieces.
        const qsizetype half = qsizetype(pcm.size()) / 3;
        // The cutter calls this with a block; the datagram is built in the array outside the loop,
        // and the receiver gets a view of it, so passing it on copies nothing to the heap.
        auto send = [&](const char *block, qsizetype bytes) {
            const qsizetype size = BuildVoiceDatagram(VoiceChannel::Main, block, bytes, datagram.data());
            benchmark::DoNotOptimize(receiver.Receive(QByteArrayView(datagram.data(), size), 1, 0));
        };
        cutter.Push(pcm.data(), half, send);
        // The two pieces add up to exactly one block, so nothing is carried into the next turn.
        // The first is a third: a block of 640 bytes would come as 213 and 427, cut inside a
        // sample.
        cutter.Push(pcm.data() + half, qsizetype(pcm.size()) - half, send);
    }
    const double perBlock = double(Allocations - before) / double(state.iterations());
    state.counters["allocs_per_block"] = perBlock;
    if (perBlock > 0)
        state.SkipWithError("the block path allocates per block");
    LabelRate(state, rate);
}
BENCHMARK(BM_BlockPathWithoutSockets)->Arg(VoiceRateHigh)->Arg(VoiceRateMedium)->Arg(VoiceRateLow);

// Waits while timers and sockets of this thread keep being served, which a plain sleep would stop.
void RunEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The clock reads the CPU time of whichever thread calls it, so the call has to run on the voice
// thread. The result is returned straight away, which relies on RunOnVoiceThread coming back only
// after the lambda has run. It is a running total, so callers subtract two readings.
double ThreadCpuMs(TVoice &voice)
{
    double ms = 0;
    voice.RunOnVoiceThread([&](TVoiceEngine &) {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        ms = double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
    });
    return ms;
}

// The relay is declared first, so it is destroyed last and outlives both clients.
struct TRoom {
    TUdpRelayPeer relay;
    TVoice talker;
    TVoice listener;

    // The flags and the relay are set before the clients start, and both clients use the same
    // quality letter. False means that a client did not start or that the relay does not count two
    // clients.
    bool Join(const QString &letter)
    {
        Constant::TcpConnected = 1;
        Constant::SoundOn = 1;
        relay.SetRelay(true);
        if (!talker.Activate(QStringLiteral("127.0.0.1"), relay.Port())
            || !listener.Activate(QStringLiteral("127.0.0.1"), relay.Port()))
            return false;
        talker.SendDatagram("2login");
        listener.SendDatagram("2login");
        // Up to 100 waits of 10 ms, so about one second, ended early once both clients are known.
        for (int i = 0; i < 100 && relay.Clients().size() < 2; ++i)
            RunEvents(10);
        talker.SetRecQuality(letter);
        listener.SetPlyQuality(letter);
        talker.Stoprec(true);
        return relay.Clients().size() == 2;
    }
};

// CPU time of both voice threads per second of talk at H: the talker's
// captures, encodes and sends 50 blocks, the listener's receives, decodes
// and plays them.
void BM_VoiceThreadCpuPerSecondOfTalk(benchmark::State &state)
{
    if (!Pulse) {
        state.SkipWithError(qPrintable(PulseError));
        return;
    }
    TRoom room;
    if (!room.Join(QStringLiteral("H"))) {
        state.SkipWithError("the clients do not reach the relay");
        return;
    }
    RunEvents(300); // devices open, first blocks flow
    double talkerMs = 0;
    double listenerMs = 0;
    qint64 played = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuMs(room.talker);
        const double l0 = ThreadCpuMs(room.listener);
        const qint64 p0 = room.listener.Status().datagramsPlayedMain;
        // One turn is one second of talk, which is why the iteration count serves as the number of
        // seconds below. CPU totals of 25 ms over 5 turns would be reported as 5 ms per second.
        RunEvents(1000);
        talkerMs += ThreadCpuMs(room.talker) - t0;
        listenerMs += ThreadCpuMs(room.listener) - l0;
        played += room.listener.Status().datagramsPlayedMain - p0;
    }
    room.talker.Stoprec(false);
    const auto seconds = double(state.iterations());
    state.counters["talker_cpu_ms_per_s"] = talkerMs / seconds;
    state.counters["listener_cpu_ms_per_s"] = listenerMs / seconds;
    state.counters["datagrams_played_per_s"] = double(played) / seconds;
    state.SetLabel("H");
}
BENCHMARK(BM_VoiceThreadCpuPerSecondOfTalk)->Iterations(Short ? 1 : 5)->Unit(benchmark::kMillisecond);

// Mouth-to-ear latency: a tone played into the talker's microphone, heard
// from the listener's speaker, both recorded on one clock.
void BM_MouthToEarLatency(benchmark::State &state)
{
    if (!Pulse) {
        state.SkipWithError(qPrintable(PulseError));
        return;
    }
    const int rate = int(state.range(0));
    const QString letter = rate == VoiceRateHigh     ? QStringLiteral("H")
                           : rate == VoiceRateMedium ? QStringLiteral("M")
                                                     : QStringLiteral("L");
    TRoom room;
    if (!room.Join(letter)) {
        state.SkipWithError("the clients do not reach the relay");
        return;
    }
    // The probe plays and records at this one rate whatever the voice rate under test, so onsets
    // are found the same way for all three.
    constexpr int probeRate = 16000;
    const int bursts = Short ? 3 : 10;
    QList<double> delays;
    for (auto _ : state) {
        TProbeRecorder recorder(*Pulse, probeRate);
        if (!recorder.Start()) {
            state.SkipWithError("parec does not start");
            return;
        }
        // The recorder gets a head start so that the first burst is on the recording; the wait
        // after playing does the same for the last one on its way through the relay.
        RunEvents(150);
        if (!PlayIntoMouth(*Pulse, MakeToneBursts(probeRate, 700, bursts, 200, 300, 200), probeRate)) {
            state.SkipWithError("pacat does not play");
            return;
        }
        RunEvents(300);
        delays += MouthToEarDelays(FindToneOnsets(recorder.Take(), probeRate));
    }
    room.talker.Stoprec(false);
    // Must come before the median and the maximum, since max_element on an empty list gives no
    // element to read.
    if (delays.isEmpty()) {
        state.SkipWithError("the tone was not heard");
        return;
    }
    const double median = Median(delays);
    state.counters["mouth_to_ear_ms"] = median;
    state.counters["worst_ms"] = *std::max_element(delays.begin(), delays.end());
    state.counters["bursts_heard"] = double(delays.size());
    // Missing the target changes only the label, not the success of the run. Exactly 150 ms counts
    // as over.
    state.SetLabel(qPrintable(
        letter
        + (median < 150 ? QStringLiteral(", under the 150 ms target") : QStringLiteral(", OVER the 150 ms target"))));
}
BENCHMARK(BM_MouthToEarLatency)
    ->Arg(VoiceRateHigh)
    ->Arg(VoiceRateMedium)
    ->Arg(VoiceRateLow)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TPrivatePulse pulse;
    QString error;
    // The second step runs only if the first worked, so the error kept is that of the step that
    // failed. The daemon object lives until main returns, so the pointer holds for all benchmarks.
    if (pulse.Start(&error) && pulse.KeepProbeAwake(&error))
        Pulse = &pulse;
    else
        PulseError = error;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
