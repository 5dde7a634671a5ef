/*
 * Makes the input for the camera tests and takes encoded output apart. TestFrame() draws pictures
 * for a real encoder, while IdFrame() marks a buffer with a number that StandInCodec reads back on
 * Encode(), so a test can tell which frames arrived and in what order. The codec must be opened
 * first, since Open() supplies the input buffer. Its mutex guards the recorded ids and context.
 */
#include "CameraTestSupport.h"

#include "room/camera/encoder/H264Encoder.h"

#include <chrono>
#include <cstring>

namespace CameraTest {

std::vector<uint8_t> TestFrame(int width, int height, int index)
{
    const int row = Bgr24RowBytes(width);
    std::vector<uint8_t> frame(static_cast<size_t>(row) * height, 0);
    for (int y = 0; y < height; ++y) {
        // bottom row first: buffer row r shows picture row height - 1 - r
        const int pictureRow = height - 1 - y;
        const bool top = pictureRow < height / 2;
        uint8_t *p = frame.data() + static_cast<size_t>(row) * y;
        for (int x = 0; x < width; ++x) {
            // The mask keeps shade within 0 to 63, so 190 + shade is at most 253 and fits a byte.
            const uint8_t shade = static_cast<uint8_t>((x + pictureRow + index * 4) & 0x3F);
            p[3 * x + 0] = top ? uint8_t(190 + shade) : shade; // blue
            p[3 * x + 1] = shade;                              // green
            p[3 * x + 2] = top ? shade : uint8_t(190 + shade); // red
        }
    }
    return frame;
}

bool FakeTickClock::SleepUntilMs(int64_t deadlineMs, TStopSignal &stop)
{
    // The wait on stop takes real time, so another thread can advance the clock meanwhile; a stop
    // ends the sleep with false.
    while (m_now.load() < deadlineMs) {
        if (stop.SleepFor(std::chrono::milliseconds(1)))
            return false;
    }
    return true;
}

bool StandInCodec::Open(_CodecContext &ctx)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded before the buffer fields are filled and even when opening is refused, so opened()
    // shows what the caller asked for.
    m_opened = ctx;
    if (!openResult)
        return false;
    m_in.assign(static_cast<size_t>(Bgr24RowBytes(ctx.width) * ctx.height), 0);
    ctx.data_in_size = static_cast<int32_t>(m_in.size());
    ctx.data_in = m_in.data();
    ctx.pX264Handle = this;
    return true;
}

bool StandInCodec::Encode(_CodecContext &ctx)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    quint32 id = 0;
    std::memcpy(&id, ctx.data_in, 4);
    m_ids << id;
    static const uint8_t frame[] = {0, 0,    0,    1,    0x67, 0x64, 0x00, 0x28, 0xAC, 0,    0,    0,
                                    1, 0x68, 0xEE, 0x3C, 0x80, 0,    0,    0,    1,    0x65, 0x88, 0x84};
    m_out.assign(frame, frame + sizeof frame);
    const uint8_t *idBytes = reinterpret_cast<const uint8_t *>(&id);
    for (int i = 0; i < 4; ++i)
        m_out.push_back(static_cast<uint8_t>(idBytes[i] | 0x80)); // never a zero byte
    ctx.data_out = m_out.data();
    ctx.data_out_size = static_cast<int32_t>(m_out.size());
    ++m_encodes;
    return true;
}

void StandInCodec::Close(_CodecContext &ctx)
{
    ctx.pX264Handle = nullptr;
    ++closes;
}

QList<quint32> StandInCodec::frameIds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ids;
}

_CodecContext StandInCodec::opened() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened;
}

std::vector<uint8_t> IdFrame(const _CodecContext &ctx, quint32 id)
{
    std::vector<uint8_t> f(static_cast<size_t>(ctx.data_in_size), 0x20);
    std::memcpy(f.data(), &id, 4);
    return f;
}

QList<Nal> SplitAnnexB(const QByteArray &s)
{
    QList<Nal> out;
    // The length is given because the pattern starts with zero bytes, which would otherwise end
    // the string.
    int at = s.indexOf(QByteArray("\0\0\1", 3));
    while (at >= 0) {
        const int code = at > 0 && s[at - 1] == 0 ? 4 : 3;
        const int begin = at + 3;
        int next = s.indexOf(QByteArray("\0\0\1", 3), begin);
        // A zero just before the next 00 00 01 belongs to that start code, so it is cut from this
        // payload.
        int end = next < 0 ? int(s.size()) : (next > 0 && s[next - 1] == 0 ? next - 1 : next);
        const QByteArray payload = s.mid(begin, end - begin);
        out << Nal{code, payload.isEmpty() ? -1 : (quint8(payload[0]) & 0x1F), payload};
        at = next;
    }
    return out;
}

} // namespace CameraTest
