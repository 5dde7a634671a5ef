// Outgoing chunk format: chunk sizes, header types per chunk stream, basic
// header forms, timestamps, and the golden bytes of the publishing commands.
#include "ChunkReader.h"
#include "room/camera/CodecFactory.h"
#include "room/camera/ConnInfo.h"
#include "room/camera/InvokeBuffer.h"
#include "room/camera/Metadata.h"
#include "room/camera/ProtocolEncoder.h"
#include "room/camera/Rtmp.h"
#include "RtmpTestUtil.h"
#include "room/camera/RtmpUtils.h"

#include <QtTest>

using namespace RtmpTest;

namespace {
// One message to encode. delta is the time since the message before it on the same chunk stream,
// not an absolute time.
struct Msg {
    int csid;
    int msid;
    int length;
    int type;
    int delta;
};

// Chunks one message with enc and returns the bytes written.
QByteArray encode(TRTMPProtocolEncoder& enc, TRTMP& rtmp, const Msg& m)
{
    // The header belongs to the chunk stream and is kept in rtmp between calls. Only the request
    // is filled in here; the encoder chooses the header type by comparing it with what it sent
    // before.
    tagHeader& h = rtmp.GetHeader(m.csid);
    h.bCreate = true;
    h.nStreamID = m.msid;
    h.nAMFSize = m.length;
    h.nAMFType = m.type;
    h.nTimer = m.delta;
    QByteArray payload(m.length, 'x');
    // Wraps payload without owning it, so payload has to live until EncodePacket() returns.
    TByteBuffer in(reinterpret_cast<uint8_t*>(payload.data()), payload.size());
    TByteBuffer out;
    enc.EncodePacket(rtmp, m.csid, out, in);
    // No Flip() is needed, since EncodePacket() leaves out ready for reading.
    return bytesOf(out);
}
} // namespace

// Lets a test table hold lists of messages and QFETCH get them back.
Q_DECLARE_METATYPE(QList<Msg>)

class tst_RtmpChunking : public QObject {
    Q_OBJECT
private slots:
    void chunkSizes_data();
    void chunkSizes();
    void headerTypes_data();
    void headerTypes();
    void timestampClamp_data();
    void timestampClamp();
    void typeZeroCarriesAbsoluteTime();
    void extendedTimestamp();
    void basicHeader_data();
    void basicHeader();
    void commandGoldenBytes_data();
    void commandGoldenBytes();
    void commandBufferGrows();
    void standaloneMessages_data();
    void standaloneMessages();
    void metadataMessage();
};

void tst_RtmpChunking::chunkSizes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("300") << 300 << QList<int>{128, 128, 44};
    // An exact multiple of 128 must end with a full chunk and not add an empty third one.
    QTest::newRow("256 exactly two") << 256 << QList<int>{128, 128};
    QTest::newRow("128") << 128 << QList<int>{128};
    QTest::newRow("129") << 129 << QList<int>{128, 1};
    QTest::newRow("1") << 1 << QList<int>{1};
}

void tst_RtmpChunking::chunkSizes()
{
    QFETCH(int, length);
    QFETCH(QList<int>, sizes);
    // A new encoder has no earlier header to build on, so the message starts with a full type-0
    // header.
    TRTMPProtocolEncoder enc;
    TRTMP rtmp;
    const QByteArray bytes = encode(enc, rtmp, {4, 1, length, 9, 0});
    ChunkReader reader;
    QVERIFY(reader.feed(bytes));
    const auto msgs = reader.takeMessages();
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs[0].chunkSizes, sizes);
    QCOMPARE(msgs[0].payload, QByteArray(length, 'x'));
    QCOMPARE(msgs[0].basicHeaderBytes[0], 0x04);   // type 0 on chunk stream 4
    // The type sits in the top two bits: 3 << 6 is c0, and with stream 4 that makes c4.
    for (int i = 1; i < sizes.size(); ++i)
        QCOMPARE(msgs[0].basicHeaderBytes[i], 0xC4);   // one-byte type-3 header
    // The type-0 header is 1 + 11 bytes and each further chunk adds one. For 300 bytes that is 12
    // + 300 + 2 = 314.
    QCOMPARE(bytes.size(), 12 + length + (sizes.size() - 1));
    // Nothing may be left over, such as the start of a surplus chunk.
    QCOMPARE(reader.pendingBytes(), 0);
}

void tst_RtmpChunking::headerTypes_data()
{
    QTest::addColumn<QList<Msg>>("messages");
    QTest::addColumn<QList<int>>("types");
    // Message by message: the first is full (0), a new delta gives 2, the same delta again 3, a
    // new length 1, no change 3 and a new type 1.
    QTest::newRow("same stream") << QList<Msg>{{4, 1, 10, 9, 0}, {4, 1, 10, 9, 83}, {4, 1, 10, 9, 83},
                                               {4, 1, 20, 9, 83}, {4, 1, 20, 9, 83}, {4, 1, 20, 8, 83}}
                                 << QList<int>{0, 2, 3, 1, 3, 1};
    // Only a type-0 header carries the message stream id, so a change of stream forces one.
    QTest::newRow("new message stream") << QList<Msg>{{4, 0, 10, 20, 0}, {4, 1, 10, 20, 0}}
                                        << QList<int>{0, 0};
    // A control message on chunk stream 2 leaves the compression of
    // chunk stream 4 alone.
    QTest::newRow("control between media") << QList<Msg>{{4, 1, 100, 9, 0}, {4, 1, 100, 9, 83},
                                                          {2, 0, 4, 3, 0}, {4, 1, 100, 9, 83}, {2, 0, 4, 3, 0}}
                                           << QList<int>{0, 2, 0, 3, 2};
    // Stream 3 keeps its own history although stream 4 was used in between. Its second message has
    // type 2 and not 3, even with delta 0, because a type-0 header leaves no delta to repeat.
    QTest::newRow("first on each stream") << QList<Msg>{{3, 0, 25, 20, 0}, {4, 1, 25, 20, 0}, {3, 0, 25, 20, 0}}
                                          << QList<int>{0, 0, 2};
}

void tst_RtmpChunking::headerTypes()
{
    QFETCH(QList<Msg>, messages);
    QFETCH(QList<int>, types);
    // Encoder, state and reader are shared by all messages of a row, since each header type
    // depends on those before it.
    TRTMPProtocolEncoder enc;
    TRTMP rtmp;
    ChunkReader reader;
    QList<int> seen;
    for (const Msg& m : messages) {
        QVERIFY(reader.feed(encode(enc, rtmp, m)));
        const auto msgs = reader.takeMessages();
        QCOMPARE(msgs.size(), 1);
        seen << msgs[0].firstFmt;
        // Shorter headers leave these fields out and the reader fills them from earlier ones.
        // Matching values show that the encoder left out only what had not changed.
        QCOMPARE(msgs[0].streamId, quint32(m.msid));
        QCOMPARE(msgs[0].payload.size(), m.length);
        QCOMPARE(msgs[0].type, m.type);
    }
    QCOMPARE(seen, types);
}

void tst_RtmpChunking::timestampClamp_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<quint32>("written");
    // 10000 is the largest delta that is kept; anything above it or below 0 is written as 0.
    QTest::newRow("10000 kept") << 10000 << 10000u;
    QTest::newRow("10001 to 0") << 10001 << 0u;
    QTest::newRow("-1 to 0") << -1 << 0u;
    QTest::newRow("83") << 83 << 83u;
}

void tst_RtmpChunking::timestampClamp()
{
    QFETCH(int, delta);
    QFETCH(quint32, written);
    TRTMPProtocolEncoder enc;
    TRTMP rtmp;
    ChunkReader reader;
    // The first message takes the type-0 header, whose time field is absolute. Only the second one
    // carries a delta to check.
    QVERIFY(reader.feed(encode(enc, rtmp, {4, 1, 10, 9, 0})));
    QVERIFY(reader.feed(encode(enc, rtmp, {4, 1, 10, 9, delta})));
    const auto msgs = reader.takeMessages();
    QCOMPARE(msgs.size(), 2);
    QCOMPARE(msgs[1].firstFmt, 2);
    // The raw field from the header, not the reader's running time.
    QCOMPARE(msgs[1].timeField, written);
    QCOMPARE(rtmp.GetHeader(4).nTimer, int(written));   // the clamp is kept in the header
}

void tst_RtmpChunking::typeZeroCarriesAbsoluteTime()
{
    TRTMPProtocolEncoder enc;
    TRTMP rtmp;
    ChunkReader reader;
    // These add up to 0, 83, 166 and 250. The message after the forgotten headers adds 83 more, so
    // its full header has to say 333.
    const QList<int> deltas{0, 83, 83, 84};
    for (int d : deltas)
        QVERIFY(reader.feed(encode(enc, rtmp, {4, 1, 50, 9, d})));
    // another writer used the chunk streams: the next header is type 0 and
    // must carry the stream's time so far, not the delta
    enc.ForgetHeaders();
    QVERIFY(reader.feed(encode(enc, rtmp, {4, 1, 50, 9, 83})));
    const auto msgs = reader.takeMessages();
    QCOMPARE(msgs.size(), 5);
    QCOMPARE(msgs[4].firstFmt, 0);
    QCOMPARE(msgs[4].timeField, 333u);
    // The reader's running times must rise evenly across the switch from deltas to an absolute
    // time.
    const QList<quint32> times{0, 83, 166, 250, 333};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(msgs[i].timestamp, times[i]);
}

void tst_RtmpChunking::extendedTimestamp()
{
    TRTMPProtocolEncoder enc;
    TRTMP rtmp;
    ChunkReader reader;
    quint32 total = 0;
    // Moves the stream's time past 24 bits in steps of 10000, the largest delta that is not set to
    // 0. It takes 1678 messages and ends at 16780000, just above 0x1000000 (16777216).
    for (int i = 0; total < 0x1000000u; ++i) {
        QVERIFY(reader.feed(encode(enc, rtmp, {4, 1, 1, 9, 10000})));
        total += 10000;
    }
    // Forces a type-0 header, the kind that has to state the absolute time and so needs the
    // extended field.
    enc.ForgetHeaders();
    // 300 bytes: the extended field follows the type-0 header and both
    // type-3 headers
    const QByteArray bytes = encode(enc, rtmp, {4, 1, 300, 9, 5});
    total += 5;
    // A time field of ffffff says that the real time follows in 4 more bytes. This looks at the
    // first of those three bytes.
    QCOMPARE(quint8(bytes[1]), quint8(0xFF));
    // 12 for the header, 4 for the extended time, 300 of payload and 5 for each of the two type-3
    // headers: 326 in all.
    QCOMPARE(bytes.size(), 12 + 4 + 300 + 2 * (1 + 4));
    QVERIFY(reader.feed(bytes));
    const auto msgs = reader.takeMessages();
    QCOMPARE(msgs.last().timestamp, total);
    QCOMPARE(msgs.last().payload.size(), 300);
    QCOMPARE(reader.pendingBytes(), 0);
}

void tst_RtmpChunking::basicHeader_data()
{
    QTest::addColumn<int>("fmt");
    QTest::addColumn<int>("csid");
    QTest::addColumn<QByteArray>("bytes");
    // Ids from 2 to 63 fit into the first byte beside the type. The rows test both ends of each of
    // the three forms.
    QTest::newRow("2 one byte") << 0 << 2 << hex("02");
    QTest::newRow("63 one byte") << 3 << 63 << hex("ff");
    // Low bits of 0 announce one more byte holding id - 64, here 0.
    QTest::newRow("64 two bytes") << 0 << 64 << hex("0000");
    QTest::newRow("64 type 3") << 3 << 64 << hex("c000");
    // 319 - 64 is 255, the most one extra byte can hold; type 1 adds 40 to the first byte.
    QTest::newRow("319 two bytes") << 1 << 319 << hex("40ff");
    // Low bits of 1 announce two more bytes. 320 - 64 is 256, stored low byte first as 00 01.
    QTest::newRow("320 three bytes") << 0 << 320 << hex("010001");
    // 65599 - 64 is 65535, the highest id the format can express.
    QTest::newRow("65599 three bytes") << 2 << 65599 << hex("81ffff");
}

void tst_RtmpChunking::basicHeader()
{
    QFETCH(int, fmt);
    QFETCH(int, csid);
    QFETCH(QByteArray, bytes);
    TByteBuffer out;
    TRTMPUtils::EncodeHeaderByte(out, fmt, csid);
    out.Flip();
    QCOMPARE(bytesOf(out), bytes);
    // The first byte alone must tell how long the header is, since a reader has nothing else at
    // that point.
    QCOMPARE(TRTMPUtils::BasicHeaderLength(quint8(bytes[0])), bytes.size());
    // The decoders take the header as one big-endian number with its length: 01 00 01 becomes
    // 0x010001. The length is needed because leading zero bytes vanish in the number.
    quint32 value = 0;
    for (char c : bytes)
        value = (value << 8) | quint8(c);
    QCOMPARE(TRTMPUtils::DecodeHeaderSize(value, bytes.size()), fmt);
    QCOMPARE(TRTMPUtils::DecodeChannelId(value, bytes.size()), csid);
}

void tst_RtmpChunking::commandGoldenBytes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("csid");
    QTest::addColumn<quint32>("msid");
    // The body is split around the transaction id because the id comes from a shared counter and
    // depends on the commands made earlier in the process.
    QTest::addColumn<QByteArray>("before");   // body up to the transaction id
    QTest::addColumn<QByteArray>("after");    // body after it
    QTest::newRow("connect") << "connect" << 3 << 0u << hex("020007636f6e6e656374")
                             << hex("080000000000036170700200046c6976650008666c61736856657202000d57494e20392c302c3131352c300006737766"
                                    "55726c02001c687474703a2f2f6c6f63616c686f73742f51756f7276656c2e73776600077061676555726c02001d6874"
                                    "74703a2f2f6c6f63616c686f73742f51756f7276656c2e68746d6c0005746355726c02001a72746d703a2f2f3132372e"
                                    "302e302e313a313933352f6c6976650004667061640100000c6361706162696c697469657300402e000000000000000b"
                                    "617564696f436f646563730040a8ee0000000000000b766964656f436f6465637300406f800000000000000d76696465"
                                    "6f46756e6374696f6e003ff0000000000000000e6f626a656374456e636f64696e670000000000000000000000090200"
                                    "00020000");
    QTest::newRow("createStream") << "createStream" << 3 << 0u << hex("02000c63726561746553747265616d") << hex("05");
    QTest::newRow("publish") << "publish" << 4 << 1u << hex("0200077075626c697368")
                             << hex("05" "020004" "63616d31" "020004" "6c697665");
}

void tst_RtmpChunking::commandGoldenBytes()
{
    QFETCH(QString, command);
    QFETCH(int, csid);
    QFETCH(quint32, msid);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    // The expected bodies spell out texts set here, such as the application name and the url, so a
    // change has to be made on both sides.
    tagCONN_INFO info;
    info.strAppName = "live";
    info.strUrl = "rtmp://127.0.0.1:1935/live";
    info.strServerIP = "127.0.0.1:1935";
    info.strStreamName = "cam1";
    TRTMP rtmp;
    rtmp.m_pServerInfo = &info;
    rtmp.m_strStreamType = "live";

    // Peeking does not use the id up; MakeCode() takes this same value for its message.
    const quint32 id = TCodecFactory::PeekInvokeID();
    TInvokeBuffer buf;
    QVERIFY(TCodecFactory::MakeCode(rtmp, csid, buf, command.toLatin1().constData()));
    QCOMPARE(TCodecFactory::PeekInvokeID(), id + 1);   // one counter for all commands
    // The id travels as an AMF number, that is as a double with its marker.
    const QByteArray body = before + amfNumber(id) + after;

    ChunkReader reader;
    const QByteArray wire = bytesOf(buf);
    QVERIFY(reader.feed(wire));
    const auto msgs = reader.takeMessages();
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs[0].firstFmt, 0);
    QCOMPARE(msgs[0].csid, csid);
    QCOMPARE(msgs[0].type, 20);
    QCOMPARE(msgs[0].streamId, msid);
    QCOMPARE(msgs[0].timestamp, 0u);
    // Compared as hex so that a failure prints something readable.
    QCOMPARE(msgs[0].payload.toHex(), body.toHex());
    // the whole message: 12-byte header, body in 128-byte chunks
    QCOMPARE(wire.left(12).toHex(), (QByteArray(1, char(csid)) + hex("000000")
                                     + QByteArray::fromHex(QByteArray::number(body.size(), 16).rightJustified(6, '0'))
                                     + hex("14") + QByteArray(1, char(msid)) + hex("000000")).toHex());
}

void tst_RtmpChunking::commandBufferGrows()
{
    // A connect with long texts does not fit in 512 bytes.
    tagCONN_INFO info;
    // The name and the url hold 500 letters each, so the message cannot fit unless the buffer
    // grows while it is written.
    info.strAppName = std::string(500, 'a');
    info.strUrl = "rtmp://h:1/" + std::string(500, 'a');
    TRTMP rtmp;
    rtmp.m_pServerInfo = &info;
    TInvokeBuffer buf;
    QVERIFY(TCodecFactory::MakeCode(rtmp, 3, buf, "connect"));
    ChunkReader reader;
    QVERIFY(reader.feed(bytesOf(buf)));
    const auto msgs = reader.takeMessages();
    QCOMPARE(msgs.size(), 1);
    QVERIFY(msgs[0].payload.contains(QByteArray(500, 'a')));
    // The two texts make up 1000 bytes and the fixed fields bring it above 1100, so a body cut
    // short would show here.
    QVERIFY(msgs[0].payload.size() > 1100);
}

namespace {
// Names the function a row calls. Their argument lists differ, so the arguments stand in the
// switch of standaloneMessages() and must agree with the row's body.
enum class Builder { Call, Pause, Seek, ReceiveAudio, ReceiveVideo, SetDataFrame };
}
Q_DECLARE_METATYPE(Builder)

void tst_RtmpChunking::standaloneMessages_data()
{
    QTest::addColumn<Builder>("builder");
    QTest::addColumn<int>("csid");
    QTest::addColumn<quint32>("msid");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("body");
    const QByteArray null = hex("05");
    // Here the null stands where connect has its object, and the service arguments follow as
    // separate strings.
    QTest::newRow("call") << Builder::Call << 3 << 0u << 20
                          << amfString("getInfo") + amfNumber(1) + null + amfString("a") + amfString("bc");
    QTest::newRow("pause") << Builder::Pause << 3 << 0u << 20
                           << amfString("pause") + amfNumber(0) + null + hex("0101") + amfNumber(1500);
    QTest::newRow("seek") << Builder::Seek << 4 << 1u << 20 << amfString("seek") + amfNumber(0) + null + amfNumber(250);
    QTest::newRow("receiveAudio") << Builder::ReceiveAudio << 8 << 1u << 20
                                  << amfString("receiveAudio") + amfNumber(0) + null + hex("0101");
    QTest::newRow("receiveVideo") << Builder::ReceiveVideo << 8 << 1u << 20
                                  << amfString("receiveVideo") + amfNumber(0) + null + hex("0100");
    // Expected bytes in the exact order they are written; AMF objects are compared as bytes here,
    // so swapping two properties would fail the test.
    QByteArray frame = amfString("@setDataFrame") + amfString("onMetaData") + hex("03");
    for (const char* k : {"author", "copyright", "description", "keywords", "rating", "title"})
        frame += amfName(k) + amfString("");
    frame += amfName("presetname") + amfString("Custom") + amfName("creationdate")
        + amfString("Mon Jan 01 00:00:00 2007") + amfName("videodevice") + amfString("Camera") + amfName("framerate")
        + amfNumber(0) + amfName("width") + amfNumber(640) + amfName("height") + amfNumber(480)
        + amfName("videocodecid") + amfNumber(7) + amfName("videodatarate") + amfNumber(200) + amfName("avclevel")
        + amfNumber(31) + amfName("avcprofile") + amfNumber(66) + hex("000009");
    // This goes out as type 18, a data message, with no transaction id and no null after the name.
    QTest::newRow("setDataFrame") << Builder::SetDataFrame << 4 << 1u << 18 << frame;
}

void tst_RtmpChunking::standaloneMessages()
{
    // Each is built on a state of its own: one type-0 message, 128-byte chunks.
    QFETCH(Builder, builder);
    QFETCH(int, csid);
    QFETCH(quint32, msid);
    QFETCH(int, type);
    QFETCH(QByteArray, body);
    TInvokeBuffer buf;
    // The first entry is the method to call and the others are its text arguments; the 3 passed
    // below counts all of them.
    const char* service[] = {"getInfo", "a", "bc"};
    switch (builder) {
    case Builder::Call: TCodecFactory::EncodeCall(buf, service, 3); break;
    case Builder::Pause: TCodecFactory::EncodePause(buf, true, 1500); break;
    case Builder::Seek: TCodecFactory::EncodeSeek(buf, 250); break;
    case Builder::ReceiveAudio: TCodecFactory::EncodeReceiveAudio(buf, true); break;
    case Builder::ReceiveVideo: TCodecFactory::EncodeReceiveVideo(buf, false); break;
    case Builder::SetDataFrame: TCodecFactory::EncodeSetDataFrame(buf); break;
    }
    // chunked() serves as a second, separate implementation of the framing, with time 0 and
    // 128-byte chunks. The setDataFrame body is longer than one chunk, so type-3 headers are
    // covered too.
    QCOMPARE(bytesOf(buf).toHex(), chunked(csid, type, msid, body).toHex());
}

void tst_RtmpChunking::metadataMessage()
{
    // The returned buffer belongs to the caller, who deletes it below.
    TInvokeBuffer* meta = BeginMetadata();
    QVERIFY(AddMetadataNumber(meta, "width", 640));
    QVERIFY(AddMetadataNumber(meta, "height", 480));
    QVERIFY(AddMetadataText(meta, "Createor", "Lumidrax"));
    // A null text or a null buffer is refused with false. The body compared at the end shows that
    // the refused "x" leaves no trace, not even its name.
    QVERIFY(!AddMetadataText(meta, "x", nullptr));
    QVERIFY(!AddMetadataNumber(nullptr, "x", 1));
    // The result is a reference obtained from *meta, so its bytes are copied and fed to the reader
    // before meta is deleted.
    TByteBuffer& out = PacketMetadata(*meta);
    ChunkReader reader;
    QVERIFY(reader.feed(bytesOf(out)));
    delete meta;
    const auto msgs = reader.takeMessages();
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs[0].firstFmt, 0);
    QCOMPARE(msgs[0].csid, 4);
    QCOMPARE(msgs[0].type, 18);
    QCOMPARE(msgs[0].streamId, 1u);
    // The test adds only the three properties. The two leading names, the object marker and the
    // closing 000009 have to come from the metadata functions themselves.
    const QByteArray body = amfString("@setDataFrame") + amfString("onMetaData") + hex("03")
        + amfName("width") + amfNumber(640) + amfName("height") + amfNumber(480) + amfName("Createor")
        + amfString("Lumidrax") + hex("000009");
    QCOMPARE(msgs[0].payload.toHex(), body.toHex());
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_RtmpChunking)
#include "tst_rtmpchunking.moc"
