// H.264 and AAC into FLV tags, and the splitting of RTMP addresses.
#include "room/camera/AacConfig.h"
#include "room/camera/AacTag.h"
#include "room/camera/AvcTag.h"
#include "room/camera/ConnInfo.h"
#include "RtmpTestUtil.h"
#include "room/camera/RtmpUrl.h"

#include <QtTest>

using namespace RtmpTest;

namespace {
// NAL units without start codes. The low five bits of the first byte give the type: 67 is 7 (SPS),
// 68 is 8 (PPS), 06 is 6 (SEI), 65 is 5 (key frame slice), 41 is 1 (other slice).
const char* kSps = "6742c01eaabbcc";
const char* kPps = "68ce3c80";
const char* kSei = "0605ffee";
const char* kIdr = "65888400ff";
const char* kSlice = "419a0102";
const char* kSlice2 = "419a0304";

// Builds a start-code stream; 4 selects the four-byte code and any other number the three-byte
// one.
QByteArray annexB(const QList<QPair<int, const char*>>& units)
{
    QByteArray out;
    for (const auto& [code, nal] : units)
        out += (code == 4 ? hex("00000001") : hex("000001")) + hex(nal);
    return out;
}

// The form units take inside an FLV tag: a four-byte big-endian length instead of a start code.
// kIdr becomes 00000005 65888400ff.
QByteArray prefixed(const char* nal)
{
    const QByteArray n = hex(nal);
    return be32(n.size()) + n;
}

struct TagRow {
    int type;
    int timestamp;
    QByteArray body;
};
} // namespace

// QTest::addColumn and QFETCH need the list known as a metatype. The macro has to stand at global
// scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(QList<TagRow>)

class tst_RtmpFraming : public QObject {
    Q_OBJECT
private slots:
    void avcFrames_data();
    void avcFrames();
    void laterFramesOnConnection_data();
    void laterFramesOnConnection();
    void sequenceHeaderGolden();
    void aacTags();
    void aacConfigRows();
    void parseUrl_data();
    void parseUrl();
};

void tst_RtmpFraming::avcFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<TagRow>>("tags");
    // Expected configuration tag: 17 is key frame plus AVC, 00 marks the configuration, and three
    // zero bytes follow. The record repeats 42c01e from bytes 1 to 3 of the SPS, then gives the
    // SPS with length 7 and the PPS with length 4.
    const QByteArray header = hex("1700000000 01 42c01e ff e1 0007") + hex(kSps) + hex("01 0004") + hex(kPps);
    // The first frame gives two tags. The parameter sets go only into the configuration, at time
    // 0, and the remaining units keep the frame's time of 83.
    QTest::newRow("first frame, 4-byte codes")
        << annexB({{4, kSps}, {4, kPps}, {4, kSei}, {4, kIdr}})
        << QList<TagRow>{{9, 0, header}, {9, 83, hex("1701000000") + prefixed(kSei) + prefixed(kIdr)}};
    // what libx264 writes: long codes before the parameter sets only
    QTest::newRow("first frame, 3-byte codes")
        << annexB({{4, kSps}, {4, kPps}, {3, kSei}, {3, kIdr}})
        << QList<TagRow>{{9, 0, header}, {9, 83, hex("1701000000") + prefixed(kSei) + prefixed(kIdr)}};
    QTest::newRow("two slices, each its own unit")
        << annexB({{4, kSps}, {4, kPps}, {3, kIdr}, {3, kIdr}})
        << QList<TagRow>{{9, 0, header}, {9, 83, hex("1701000000") + prefixed(kIdr) + prefixed(kIdr)}};
    // Zero bytes after the last unit are not part of it, so its length stays 5 instead of 7.
    QTest::newRow("trailing zero bytes dropped")
        << annexB({{4, kSps}, {4, kPps}, {4, kIdr}}) + hex("0000")
        << QList<TagRow>{{9, 0, header}, {9, 83, hex("1701000000") + prefixed(kIdr)}};
    // Without both parameter sets no configuration can be built, so nothing is sent and init stays
    // false; a later frame can still start the stream.
    QTest::newRow("no parameter sets yet") << annexB({{4, kSlice}}) << QList<TagRow>{};
    QTest::newRow("sps without pps") << annexB({{4, kSps}, {4, kIdr}}) << QList<TagRow>{};
}

void tst_RtmpFraming::avcFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<TagRow>, tags);
    RecordingTagWriter writer;
    bool init = false;
    // The call returns true in the rows without tags as well: waiting for parameter sets is not an
    // error.
    QVERIFY(WriteAvcTag(writer, init, reinterpret_cast<const uint8_t*>(frame.constData()), frame.size(), 9, 83));
    QCOMPARE(init, !tags.isEmpty());
    QCOMPARE(writer.tags.size(), tags.size());
    for (int i = 0; i < tags.size(); ++i) {
        QCOMPARE(writer.tags[i].type, tags[i].type);
        QCOMPARE(writer.tags[i].timestamp, tags[i].timestamp);
        QCOMPARE(writer.tags[i].body.toHex(), tags[i].body.toHex());
    }
}

void tst_RtmpFraming::laterFramesOnConnection_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("tag");
    // Once the configuration is out, repeated parameter sets are left out of the frame tag.
    QTest::newRow("key frame with its parameter sets")
        << annexB({{4, kSps}, {4, kPps}, {3, kSei}, {3, kIdr}}) << hex("1701000000") + prefixed(kSei) + prefixed(kIdr);
    // The first byte is 27 instead of 17: the upper half gives the frame type, 2 for an inter
    // frame, and the lower half stays 7 for AVC.
    QTest::newRow("inter frame") << annexB({{4, kSlice}}) << hex("2701000000") + prefixed(kSlice);
    QTest::newRow("inter frame, 3-byte code, two slices")
        << annexB({{3, kSlice}, {3, kSlice2}}) << hex("2701000000") + prefixed(kSlice) + prefixed(kSlice2);
    // Unit 0a has type 10, end of sequence. It arrives first but is written after the SEI and
    // directly before the slice.
    QTest::newRow("end of sequence moves before the slice")
        << annexB({{4, "0a"}, {4, kSei}, {4, kSlice}}) << hex("2701000000") + prefixed(kSei) + prefixed("0a")
            + prefixed(kSlice);
}

void tst_RtmpFraming::laterFramesOnConnection()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, tag);
    RecordingTagWriter writer;
    // Starting with true stands for a connection whose configuration was already sent, so exactly
    // one tag is expected.
    bool init = true;
    QVERIFY(WriteAvcTag(writer, init, reinterpret_cast<const uint8_t*>(frame.constData()), frame.size(), 9, 83));
    QCOMPARE(writer.tags.size(), 1);
    QCOMPARE(writer.tags[0].timestamp, 83);
    QCOMPARE(writer.tags[0].body.toHex(), tag.toHex());

    // a frame without any slice has no frame type: nothing is sent
    writer.tags.clear();
    const QByteArray noSlice = annexB({{4, kSei}});
    QVERIFY(!WriteAvcTag(writer, init, reinterpret_cast<const uint8_t*>(noSlice.constData()), noSlice.size(), 9, 1));
    QVERIFY(writer.tags.isEmpty());
}

void tst_RtmpFraming::sequenceHeaderGolden()
{
    // High profile, level 3.1, as the SPS says
    const QByteArray sps = hex("6764001fac2b4050");
    const QByteArray pps = hex("68ee3cb0");
    TByteBuffer out;
    QVERIFY(AvcTag::BuildSequenceHeader(out, {reinterpret_cast<const uint8_t*>(sps.constData()), int32_t(sps.size())},
                                        {reinterpret_cast<const uint8_t*>(pps.constData()), int32_t(pps.size())}));
    // Flip switches the buffer from writing to reading; bytesOf then sees what was written.
    out.Flip();
    QCOMPARE(bytesOf(out).toHex(), QByteArray("1700000000" "0164001f" "ffe1" "0008" "6764001fac2b4050" "01" "0004" "68ee3cb0"));
    TByteBuffer refused;
    // Profile, compatibility and level are bytes 1 to 3 of the SPS, so two bytes are too few to
    // fill the record.
    const QByteArray shortSps = hex("6764");
    QVERIFY(!AvcTag::BuildSequenceHeader(
        refused, {reinterpret_cast<const uint8_t*>(shortSps.constData()), 2},
        {reinterpret_cast<const uint8_t*>(pps.constData()), int32_t(pps.size())}));
}

void tst_RtmpFraming::aacTags()
{
    RecordingTagWriter writer;
    // Unlike the bool for video, this is a number that the writer carries from call to call,
    // because the header is repeated.
    int32_t init = 0;
    // 44.1 kHz (index 4), stereo, AAC-LC
    const QByteArray adts = hex("fff15080") + hex("021ffc") + hex("21aabb");
    for (int i = 0; i < 101; ++i)
        QVERIFY(WriteAacTag(writer, init, reinterpret_cast<const uint8_t*>(adts.constData()), adts.size(), 8, 23));
    // Tag 0 is the header, tags 1 to 100 are frames, tag 101 is the header again and tag 102 is
    // frame 101, so 101 calls give 103 tags. The configuration 1210 packs object type 2, rate
    // index 4 and 2 channels.
    QCOMPARE(writer.tags.size(), 103);   // the header again after 100 frames
    QCOMPARE(writer.tags[0].body.toHex(), QByteArray("af001210"));
    QCOMPARE(writer.tags[0].timestamp, 1);
    QCOMPARE(writer.tags[1].body.toHex(), QByteArray("af0121aabb"));
    QCOMPARE(writer.tags[101].body.toHex(), QByteArray("af001210"));
    // Data that does not start with the ADTS sync bits is sent unchanged behind the single byte
    // 2a.
    const QByteArray raw = hex("0102");
    QVERIFY(WriteAacTag(writer, init, reinterpret_cast<const uint8_t*>(raw.constData()), raw.size(), 8, 23));
    QCOMPARE(writer.tags.last().body.toHex(), QByteArray("2a0102"));
    // A header with no audio after it is refused.
    const QByteArray onlyHeader = hex("fff1508002 1ffc");
    QVERIFY(!WriteAacTag(writer, init, reinterpret_cast<const uint8_t*>(onlyHeader.constData()), 7, 8, 23));
}

void tst_RtmpFraming::aacConfigRows()
{
    int rows = 0;
    for (int sfi = 0; sfi < 16; ++sfi) {
        for (int ch = 1; ch <= 2; ++ch) {
            // Only the two bytes with profile, rate index and channels vary. Index 4 with two
            // channels gives 50 80, which must turn into the configuration 12 10.
            const uint8_t adts[4] = {0xFF, 0xF1, uint8_t(0x40 | (sfi << 2) | (ch >> 2)), uint8_t((ch & 3) << 6)};
            uint8_t asc[2];
            if (!AacConfig::DecodeAACHead(adts, asc))
                continue;
            ++rows;
            // The four-bit rate index straddles both bytes: three bits end the first byte and the
            // lowest bit starts the second.
            QCOMPARE(int(asc[0]), (2 << 3) | (sfi >> 1));
            QCOMPARE(int(asc[1]), ((sfi & 1) << 7) | (ch << 3));
            uint8_t b2, b3;
            // Converting back must restore the same two ADTS bytes.
            QVERIFY(AacConfig::DecodeAACPacket(asc, b2, b3));
            QCOMPARE(b2, adts[2]);
            QCOMPARE(b3, adts[3]);
        }
    }
    // Of the 32 combinations exactly 16 are accepted. Without this count the loop would also pass
    // if every combination were skipped.
    QCOMPARE(rows, 16);
}

void tst_RtmpFraming::parseUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QString>("tcUrl");
    // The port stays part of the host, and tcUrl is the address up to the last slash.
    QTest::newRow("host and port") << "rtmp://HOST:1936/live/cam1" << true << "HOST:1936" << "live" << "cam1"
                                   << "rtmp://HOST:1936/live";
    // The scheme is matched without regard to case, but tcUrl keeps the spelling it was given.
    QTest::newRow("capitals") << "RTMP://HOST/live/cam1" << true << "HOST" << "live" << "cam1" << "RTMP://HOST/live";
    QTest::newRow("empty stream") << "rtmp://HOST/live/" << true << "HOST" << "live" << "" << "rtmp://HOST/live";
    // The last slash separates the stream, so earlier ones belong to the application.
    QTest::newRow("application with slash") << "rtmp://HOST/a/b/cam1" << true << "HOST" << "a/b" << "cam1"
                                            << "rtmp://HOST/a/b";
    // One slash after the host is not enough: application and stream must both be delimited,
    // though the stream may be empty.
    QTest::newRow("no application") << "rtmp://HOST/cam1" << false << "" << "" << "" << "";
    QTest::newRow("one-character host") << "rtmp://h/live/x" << false << "" << "" << "" << "";
    QTest::newRow("no slash after host") << "rtmp://HOST" << false << "" << "" << "" << "";
    QTest::newRow("other scheme") << "http://HOST/live/x" << false << "" << "" << "" << "";
    QTest::newRow("short") << "rtmp:/" << false << "" << "" << "" << "";
    QTest::newRow("host too long") << "rtmp://" + QString(600, 'h') + "/live/x" << false << "" << "" << "" << "";
}

void tst_RtmpFraming::parseUrl()
{
    QFETCH(QString, url);
    QFETCH(bool, ok);
    tagCONN_INFO info;
    // An old value is planted to show that parsing clears the login name of a reused struct.
    info.strLoginName = "old";
    QCOMPARE(ParseRtmpUrl(info, url.toLatin1().constData()), ok);
    if (!ok) {
        // A refused address leaves strUrl empty. The expected parts in such rows are only
        // placeholders and are not compared.
        QVERIFY(info.strUrl.empty());
        return;
    }
    QFETCH(QString, host);
    QFETCH(QString, app);
    QFETCH(QString, stream);
    QFETCH(QString, tcUrl);
    QCOMPARE(QString::fromStdString(info.strServerIP), host);
    QCOMPARE(QString::fromStdString(info.strAppName), app);
    QCOMPARE(QString::fromStdString(info.strStreamName), stream);
    QCOMPARE(QString::fromStdString(info.strUrl), tcUrl);
    QVERIFY(info.strLoginName.empty());
    // A null address is refused like a malformed one.
    QVERIFY(!ParseRtmpUrl(info, nullptr));
}

QTEST_GUILESS_MAIN(tst_RtmpFraming)
#include "tst_rtmpframing.moc"
