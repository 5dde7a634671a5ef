#pragma once
#include "room/camera/encoder/StopSignal.h"
#include "room/camera/encoder/TickClock.h"
#include "room/camera/encoder/VideoCodec.h"

#include <QByteArray>
#include <QList>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

// Shared by the camera tests and benchmarks.
namespace CameraTest {

// A BGR24 frame, bottom row first, rows padded to 4 bytes: a gradient that
// moves with index, blue in the top half of the picture, red in the bottom.
std::vector<uint8_t> TestFrame(int width, int height, int index);

// A clock that moves only when told; sleeps on it poll the real clock.
class FakeTickClock : public TTickClock
{
public:
    int64_t NowMs() override { return m_now.load(); }
    bool SleepUntilMs(int64_t deadlineMs, TStopSignal &stop) override;
    void advance(int64_t ms) { m_now += ms; }

private:
    std::atomic<int64_t> m_now{1000000};
};

// An H.264 stand-in: every frame becomes a tiny key frame with parameter
// sets, and the first four bytes of each input frame are kept as its id.
class StandInCodec : public TVideoCodec
{
public:
    bool Open(_CodecContext &ctx) override;
    bool Encode(_CodecContext &ctx) override;
    void Close(_CodecContext &ctx) override;

    QList<quint32> frameIds() const;
    int encodes() const { return m_encodes.load(); }
    _CodecContext opened() const;

    bool openResult = true;
    std::atomic<int> closes{0};

private:
    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_in;
    std::vector<uint8_t> m_out;
    QList<quint32> m_ids;
    _CodecContext m_opened;
    std::atomic<int> m_encodes{0};
};

// A frame of the codec's input size whose first four bytes are id.
std::vector<uint8_t> IdFrame(const _CodecContext &ctx, quint32 id);

// NAL units of an Annex-B stream: the start code length and type of each.
struct Nal {
    int startCode;
    int type;
    QByteArray payload; // without its start code
};
QList<Nal> SplitAnnexB(const QByteArray &stream);

} // namespace CameraTest
