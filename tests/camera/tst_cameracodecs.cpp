// The x264 and AAC layers under the media encoder: what they promise the
// RTMP framing, checked on their output and by decoding it back.
#include "CameraTestSupport.h"
#include "room/camera/encoder/AacEncoder.h"
#include "room/camera/encoder/H264Encoder.h"

#include <QtTest>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

using namespace CameraTest;

namespace {
// A bitrate below 1 selects constant quality; otherwise the average bitrate mode is used and the
// quality of 100 is only carried along.
_CodecContext context(int w, int h, int fps = 12, int keyint = 6, int bitrate = 120)
{
    _CodecContext c;
    c.width = w;
    c.height = h;
    c.csp = kCspBgr24BottomUp;
    c.frame_rate = fps;
    c.key_frame_interval = keyint;
    c.rc_mode = bitrate >= 1 ? kRcAverageBitrate : kRcConstantQuality;
    c.quality = 100;
    c.bit_rate = bitrate;
    return c;
}

// Reads the start of a slice header: first_mb_in_slice, slice_type.
class BitReader
{
public:
    explicit BitReader(const QByteArray &rbsp) : m_data(rbsp) { }
    // Bits are taken from the highest of each byte down. Past the end it returns 0 and does not
    // advance.
    int bit()
    {
        const int byte = m_pos / 8;
        if (byte >= m_data.size())
            return 0;
        return (quint8(m_data[byte]) >> (7 - m_pos++ % 8)) & 1;
    }
    // An unsigned Exp-Golomb number: count the zeros before the first 1, then read that many more
    // bits. For 00101 there are two zeros and the rest is 01, so the result is 4 - 1 + 1 = 4.
    unsigned ue()
    {
        int zeros = 0;
        while (bit() == 0 && zeros < 32)
            ++zeros;
        unsigned v = 0;
        for (int i = 0; i < zeros; ++i)
            v = (v << 1) | unsigned(bit());
        return (1u << zeros) - 1 + v;
    }

private:
    QByteArray m_data;
    int m_pos = 0;
};

// The slice type (0 P, 1 B, 2 I, modulo 5) of a slice NAL unit.
unsigned sliceType(const QByteArray &nal)
{
    // Skips the one-byte NAL header, so that reading starts at the slice header.
    BitReader r(nal.mid(1, 16)); // the header fields come before any emulation byte
    r.ue();
    return r.ue() % 5;
}

struct Decoded {
    int width = 0, height = 0;
    int frames = 0;
    QList<bool> keyFrames;
    // Mean chroma values of the two picture halves. They are overwritten for each frame, so only
    // the last one's remain.
    double topCb = 0, topCr = 0, bottomCb = 0, bottomCr = 0; // of the last frame
};

Decoded decodeH264(const QList<QByteArray> &frames)
{
    Decoded d;
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *c = avcodec_alloc_context3(codec);
    avcodec_open2(c, codec, nullptr);
    AVPacket *pkt = av_packet_alloc();
    AVFrame *f = av_frame_alloc();
    // One packet need not give exactly one frame at once, so everything ready is taken after each
    // send and again after the flush.
    auto drain = [&] {
        while (avcodec_receive_frame(c, f) == 0) {
            ++d.frames;
            d.width = f->width;
            d.height = f->height;
            d.keyFrames << bool(f->key_frame);
            // Averages rows y0 up to but not including y1 of a chroma plane. The planes are half
            // the picture's width and height, and linesize may be larger than the visible row.
            auto mean = [&](int plane, int y0, int y1) {
                double sum = 0;
                int n = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = 0; x < f->width / 2; ++x, ++n)
                        sum += f->data[plane][y * f->linesize[plane] + x];
                return sum / n;
            };
            // For a height of 480 there are 240 chroma rows: the top mean covers 4 to 115 and the
            // bottom one 124 to 235. The margins keep the picture's edges and the blurred seam
            // between the colours out of the means.
            const int h2 = f->height / 2;
            d.topCb = mean(1, 4, h2 / 2 - 4);
            d.topCr = mean(2, 4, h2 / 2 - 4);
            d.bottomCb = mean(1, h2 / 2 + 4, h2 - 4);
            d.bottomCr = mean(2, h2 / 2 + 4, h2 - 4);
        }
    };
    for (const QByteArray &frame : frames) {
        // Allocates the packet with the zeroed padding that FFmpeg's decoders require after the
        // data; pointing at the QByteArray directly would not guarantee it.
        av_new_packet(pkt, int(frame.size()));
        memcpy(pkt->data, frame.constData(), size_t(frame.size()));
        avcodec_send_packet(c, pkt);
        av_packet_unref(pkt);
        drain();
    }
    // A null packet tells the decoder that the stream has ended, so it hands out the frames it
    // still holds.
    avcodec_send_packet(c, nullptr);
    drain();
    av_frame_free(&f);
    av_packet_free(&pkt);
    avcodec_free_context(&c);
    return d;
}
} // namespace

class tst_CameraCodecs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { av_log_set_level(AV_LOG_WARNING); }
    void h264Contract_data();
    void h264Contract();
    void h264RefusesWhatItCannotEncode_data();
    void h264RefusesWhatItCannotEncode();
    void quantiserForQuality_data();
    void quantiserForQuality();
    void aacFramesDecode_data();
    void aacFramesDecode();
    void aacRefusesUnknownRates();
};

void tst_CameraCodecs::h264Contract_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitrate");
    QTest::newRow("640x480 at 120 kbit/s") << 640 << 480 << 120;
    QTest::newRow("636x476 constant quality") << 636 << 476 << 0;
    QTest::newRow("320x240 at 120 kbit/s") << 320 << 240 << 120;
}

void tst_CameraCodecs::h264Contract()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitrate);
    _CodecContext ctx = context(width, height, 12, 6, bitrate);
    QVERIFY(H264EncoderOpen(&ctx));
    // The tested widths are multiples of 4, so their rows need no padding: 636 * 3 = 1908 is
    // already divisible by 4. TestFrame() therefore fills the input buffer exactly.
    QCOMPARE(ctx.data_in_size, width * 3 * height);
    QVERIFY(ctx.data_in && ctx.pX264Handle);

    // With a key frame interval of 6, the 14 frames hold three key frames: 0, 6 and 12.
    const int frames = 14;
    QList<QByteArray> out;
    for (int i = 0; i < frames; ++i) {
        const std::vector<uint8_t> f = TestFrame(width, height, i);
        memcpy(ctx.data_in, f.data(), f.size());
        QVERIFY(H264EncoderEncode(&ctx));
        // no lookahead and no B-frames: every frame leaves in its own call
        QVERIFY2(ctx.data_out_size > 0, qPrintable(QString::number(i)));
        // This QByteArray constructor copies the bytes, so they outlive both the next encode call
        // and the close.
        out << QByteArray(reinterpret_cast<const char *>(ctx.data_out), ctx.data_out_size);
    }
    H264EncoderClose(&ctx);
    QVERIFY(!ctx.pX264Handle && !ctx.data_in);

    for (int i = 0; i < frames; ++i) {
        const QList<Nal> nals = SplitAnnexB(out[i]);
        QVERIFY(out[i].startsWith(QByteArray("\0\0\0\1", 4)));
        QList<int> types;
        int slices = 0;
        for (const Nal &n : nals) {
            QCOMPARE(n.startCode, 4);
            types << n.type;
            // NAL types 1 to 5 carry slice data. Parameter sets (7 and 8) and SEI fall outside and
            // are not counted.
            if (n.type >= 1 && n.type <= 5) {
                ++slices;
                QVERIFY2(sliceType(n.payload) != 1, "a B slice");
            }
        }
        QCOMPARE(slices, 1);
        const bool key = i % 6 == 0;
        QCOMPARE(types.contains(5), key);
        QCOMPARE(types.contains(1), !key);
        if (key) {
            // parameter sets first, then (SEI and) the IDR slice
            QVERIFY2(types.size() >= 3 && types[0] == 7 && types[1] == 8 && types.last() == 5,
                     qPrintable(QString::number(i)));
            // Payload byte 0 is the NAL header, so the profile is byte 1 and the level byte 3,
            // with the constraint flags between them.
            QCOMPARE(quint8(nals[0].payload[1]), quint8(100)); // High profile
            QCOMPARE(quint8(nals[0].payload[3]), quint8(40));  // level 4.0
        } else {
            QVERIFY(!types.contains(7) && !types.contains(8));
        }
    }

    // decodes at the size given, picture the right way up: the top of the
    // picture (the end of a bottom-up buffer) is blue, the bottom red
    const Decoded d = decodeH264(out);
    QCOMPARE(d.frames, frames);
    QCOMPARE(d.width, width);
    QCOMPARE(d.height, height);
    for (int i = 0; i < frames; ++i)
        QCOMPARE(d.keyFrames[i], i % 6 == 0);
    // Neutral chroma is 128. Blue raises Cb and red raises Cr, so a picture decoded upside down
    // would fail both this check and the next.
    QVERIFY2(d.topCb > 170 && d.topCr < 125, qPrintable(QStringLiteral("%1 %2").arg(d.topCb).arg(d.topCr)));
    QVERIFY2(d.bottomCr > 170 && d.bottomCb < 125, qPrintable(QStringLiteral("%1 %2").arg(d.bottomCb).arg(d.bottomCr)));
}

void tst_CameraCodecs::h264RefusesWhatItCannotEncode_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("csp");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("bitrate");
    // The encoder takes even sizes only; each of these two rows makes one side odd and leaves the
    // other values usable.
    QTest::newRow("odd width") << 641 << 480 << 4103 << 12 << 120;
    QTest::newRow("odd height") << 640 << 479 << 4103 << 12 << 120;
    QTest::newRow("no size") << 0 << 0 << 4103 << 12 << 120;
    QTest::newRow("another colour space") << 640 << 480 << 1 << 12 << 120;
    QTest::newRow("no frame rate") << 640 << 480 << 4103 << 0 << 120;
}

void tst_CameraCodecs::h264RefusesWhatItCannotEncode()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, csp);
    QFETCH(int, fps);
    QFETCH(int, bitrate);
    _CodecContext ctx = context(width, height, fps, 6, bitrate);
    ctx.csp = csp;
    QVERIFY(!H264EncoderOpen(&ctx));
    // A refused open must leave the context looking unopened. Encode then has to return false, and
    // Close has to cope with a context that holds nothing.
    QCOMPARE(ctx.data_in_size, 0);
    QVERIFY(!ctx.data_in && !ctx.pX264Handle);
    QVERIFY(!H264EncoderEncode(&ctx));
    H264EncoderClose(&ctx);
}

void tst_CameraCodecs::quantiserForQuality_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("qp");
    QTest::newRow("100") << 100 << 18;
    // Quality runs opposite to the quantiser, from 51 at 0 down to 18 at 100. The midpoint is
    // 34.5, and 35 is expected. Values outside 0 to 100 are held at the nearer end.
    QTest::newRow("50") << 50 << 35;
    QTest::newRow("0") << 0 << 51;
    QTest::newRow("above 100") << 250 << 18;
    QTest::newRow("below 0") << -5 << 51;
}

void tst_CameraCodecs::quantiserForQuality()
{
    QFETCH(int, quality);
    QFETCH(int, qp);
    QCOMPARE(H264QuantiserForQuality(quality), qp);
}

void tst_CameraCodecs::aacFramesDecode_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    // The position of the rate in the AAC frequency table, which the ADTS header carries in place
    // of the rate itself.
    QTest::addColumn<int>("frequencyIndex");
    QTest::newRow("16000 mono") << 16000 << 1 << 8;
    QTest::newRow("44100 stereo") << 44100 << 2 << 4;
    QTest::newRow("8000 mono") << 8000 << 1 << 11;
}

void tst_CameraCodecs::aacFramesDecode()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, frequencyIndex);
    _AAC_CONTEXT ctx;
    ctx.sampleRate = uint32_t(rate);
    ctx.sampleBit = 16;
    ctx.channels = uint32_t(channels);
    QVERIFY(AacEncoderOpen(&ctx));
    // An AAC frame covers 1024 samples per channel, so stereo input holds 2048 interleaved values.
    // bufIn is counted in these 16-bit samples, not in bytes.
    QCOMPARE(ctx.inputSamples, uint32_t(1024 * channels));
    // 768 bytes, or 6144 bits, is the AAC limit for one channel of a frame.
    QVERIFY(ctx.maxOutputBytes >= uint32_t(768 * channels));
    QCOMPARE(ctx.bufIn.size(), size_t(ctx.inputSamples));

    // a 440 Hz tone at half scale
    QByteArray adts;
    int frames = 0;
    long sample = 0;
    for (int block = 0; block < 30; ++block) {
        // i steps over whole groups of channels, while sample counts moments in time and runs on
        // across blocks, so the tone has no jump between frames.
        for (uint32_t i = 0; i < ctx.inputSamples; i += uint32_t(channels), ++sample) {
            const auto v = int16_t(16000 * std::sin(2 * M_PI * 440 * double(sample) / rate));
            for (int c = 0; c < channels; ++c)
                ctx.bufIn[i + uint32_t(c)] = v;
        }
        QVERIFY(AacEncodeFrame(&ctx));
        if (ctx.outSize == 0)
            continue; // the encoder's delay
        const QByteArray frame(reinterpret_cast<const char *>(ctx.bufOut.data()), ctx.outSize);
        QCOMPARE(quint8(frame[0]), quint8(0xFF));
        QCOMPARE(quint8(frame[1]), quint8(0xF1)); // MPEG-4, no CRC
        // The header stores the object type less one, so 1 is added to get 2.
        QCOMPARE((quint8(frame[2]) >> 6) + 1, 2); // AAC-LC
        QCOMPARE((quint8(frame[2]) >> 2) & 0x0F, frequencyIndex);
        // The channel count has three bits: the lowest bit of byte 2 and the top two of byte 3.
        QCOMPARE(((quint8(frame[2]) & 1) << 2) | (quint8(frame[3]) >> 6), channels);
        // The 13-bit length is spread over three bytes as 2, 8 and 3 bits and counts the header
        // too. For 300, byte 4 holds 37 and the top of byte 5 holds 4: 37 * 8 + 4 = 300.
        const int length = ((quint8(frame[3]) & 3) << 11) | (quint8(frame[4]) << 3) | (quint8(frame[5]) >> 5);
        QCOMPARE(length, frame.size());
        adts += frame;
        ++frames;
    }
    AacEncoderClose(&ctx);
    QVERIFY(!ctx.hEncoder);
    // Of the 30 blocks up to 5 may yield nothing, which leaves room for the encoder's delay; it is
    // not flushed at the end.
    QVERIFY(frames >= 25);

    // FFmpeg's decoder reads the ADTS stream back as the tone
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
    AVCodecContext *c = avcodec_alloc_context3(codec);
    QVERIFY(avcodec_open2(c, codec, nullptr) == 0);
    AVPacket *pkt = av_packet_alloc();
    AVFrame *f = av_frame_alloc();
    int decoded = 0;
    double energy = 0;
    long count = 0;
    for (int at = 0; at < adts.size();) {
        // The stream is cut into packets by the length in each header. The lengths were checked
        // against the real frame sizes above, so the steps land on frame starts.
        const int len = ((quint8(adts[at + 3]) & 3) << 11) | (quint8(adts[at + 4]) << 3) | (quint8(adts[at + 5]) >> 5);
        av_new_packet(pkt, len);
        memcpy(pkt->data, adts.constData() + at, size_t(len));
        QCOMPARE(avcodec_send_packet(c, pkt), 0);
        av_packet_unref(pkt);
        while (avcodec_receive_frame(c, f) == 0) {
            QCOMPARE(f->sample_rate, rate);
            QCOMPARE(f->ch_layout.nb_channels, channels);
            ++decoded;
            // The decoder gives planar float samples. Only the first plane is measured, which is
            // enough because all channels were fed the same tone.
            const auto *p = reinterpret_cast<const float *>(f->data[0]);
            for (int i = 0; i < f->nb_samples; ++i, ++count)
                energy += double(p[i]) * p[i];
        }
        at += len;
    }
    av_frame_free(&f);
    av_packet_free(&pkt);
    avcodec_free_context(&c);
    QCOMPARE(decoded, frames);
    const double rms = std::sqrt(energy / double(count));
    // 16000 / 32768 is about 0.49, and a sine's RMS is its peak over the square root of 2, so
    // about 0.35 is expected. The quieter start pulls it down a little.
    QVERIFY2(rms > 0.25 && rms < 0.45, qPrintable(QString::number(rms))); // 0.49 / sqrt 2, less the start
}

void tst_CameraCodecs::aacRefusesUnknownRates()
{
    // 15999 is one below a rate that is accepted, so rates must match exactly and are not rounded
    // to a near one.
    for (uint32_t rate : {0u, 15999u, 192000u}) {
        _AAC_CONTEXT ctx;
        ctx.sampleRate = rate;
        ctx.sampleBit = 16;
        ctx.channels = 1;
        QVERIFY(!AacEncoderOpen(&ctx));
        QVERIFY(!AacEncodeFrame(&ctx));
    }
    _AAC_CONTEXT three;
    // 16000 Hz opens with one channel in aacFramesDecode(), so the refusal here comes from the
    // channel count.
    three.sampleRate = 16000;
    three.sampleBit = 16;
    three.channels = 3;
    QVERIFY(!AacEncoderOpen(&three));
}

// Nothing here needs a window, so the guiless main runs the tests without a display.
QTEST_GUILESS_MAIN(tst_CameraCodecs)
#include "tst_cameracodecs.moc"
