// Incoming chunks: reassembly across reads, Set Chunk Size, chunk stream ids
// of any size, dispatch of commands and control messages, and hostile input.
#include "room/camera/ProtocolDecoder.h"
#include "room/camera/Rtmp.h"
#include "RtmpTestUtil.h"

#include <QtTest>

using namespace RtmpTest;

namespace {
// Feeds bytes to the decoder in blocks of the given sizes (the rest as one).
void feed(TRTMPProtocolDecoder& dec, TRTMP& rtmp, const QByteArray& bytes, const QList<int>& blocks = {})
{
    // The last block size is clamped to what is left, so a size list may promise more bytes than
    // there are. For 213 bytes and sizes {100, 1}, the decoder sees blocks of 100, 1 and 112. Each
    // block is a separate copy, so a decoder that kept pointers into an earlier read would fail
    // here.
    int at = 0;
    QList<int> sizes = blocks;
    while (at < bytes.size()) {
        const int n = sizes.isEmpty() ? bytes.size() - at : qMin(sizes.takeFirst(), int(bytes.size()) - at);
        QByteArray block = bytes.mid(at, n);
        TByteBuffer in(reinterpret_cast<uint8_t*>(block.data()), block.size());
        dec.DecodeReciveUnite(rtmp, in);
        QCOMPARE(in.Pos(), 0);   // the caller's position is restored
        at += n;
    }
}

// A reply to transaction 1 with a null command object (05) and one string. The fixed part is 23
// bytes: 3 + 7 for the name, 9 for the number, 1 for the null and 3 for the string's marker and
// length. The tests subtract these to reach an exact body size.
QByteArray resultWithParam(const QByteArray& param)
{
    return command("_result", 1, hex("05") + amfString(param));
}

// Message type 1 on chunk stream 2 and message stream 0. With a 12-byte header and a 4-byte value
// it takes 16 bytes on the wire.
QByteArray setChunkSize(quint32 v) { return chunked(2, 1, 0, be32(v)); }
} // namespace

// Qt Test runs each private slot as a test, and a slot with the same name plus _data fills its
// rows first. Every test builds its own owner, decoder and TRTMP, because chunk size and half-read
// messages live on between calls of feed.
class tst_RtmpDecoder : public QObject {
    Q_OBJECT
private slots:
    void commandAcrossTwoReads();
    void everySplitGivesTheSameMessages();
    void largeChunksAfterSetChunkSize();
    void setChunkSizeRange_data();
    void setChunkSizeRange();
    void largeChunkStreamIds_data();
    void largeChunkStreamIds();
    void resultLines_data();
    void resultLines();
    void pingAnswered();
    void dataMessageOnMediaStream();
    void hostileMessagesDropped_data();
    void hostileMessagesDropped();
    void playSideAvcToAnnexB();
    void aggregateSplitIntoTags();
};

void tst_RtmpDecoder::commandAcrossTwoReads()
{
    // 200-byte command: 12 + 128 + 1 + 72 = 213 bytes on the wire
    const QByteArray body = resultWithParam(QByteArray(200 - 3 - 7 - 9 - 1 - 3, 'p'));
    QCOMPARE(body.size(), 200);
    const QByteArray wire = chunked(3, 20, 0, body);
    QCOMPARE(wire.size(), 213);
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    // The cut at 100 falls inside the first chunk's 128 payload bytes, so the second read must
    // finish that chunk, step over the one-byte continuation header and take the last 72 bytes.
    feed(dec, rtmp, wire.left(100));
    QVERIFY(owner.lines.isEmpty());
    feed(dec, rtmp, wire.mid(100));
    QCOMPARE(owner.lines.size(), 4);
    QCOMPARE(owner.lines[0], QString("InvokeName=_result"));
    QCOMPARE(owner.lines[1], QString("InvokeID=1"));
    QCOMPARE(owner.lines[2], QString("Param=") + QString(177, 'p'));
    QCOMPARE(owner.lines[3], QString("CallResult=Quorvel.Call.Success"));
}

void tst_RtmpDecoder::everySplitGivesTheSameMessages()
{
    // Headers of all lengths (three-byte basic header, extended timestamp)
    // cut at every byte.
    QByteArray wire = setChunkSize(64);
    wire += chunked(3, 20, 0, resultWithParam(QByteArray(150, 'a')), 64);
    // The timestamp field 0xFFFFFF announces four more bytes after the header. Chunk stream 400
    // needs a three-byte basic header, hence the insert at 3 + 11. The body is only 24 bytes and
    // fits one chunk, so no continuation header follows that would have to repeat the extended
    // timestamp.
    QByteArray ext = chunked(400, 20, 0, resultWithParam("b"), 64, 0xFFFFFF);
    ext.insert(3 + 11, be32(0x01000000));   // extended timestamp after the message header
    wire += ext;
    // Chunk stream 70 uses the two-byte basic header. The 93-byte body is split into 64 and 29
    // bytes, so the continuation header is two bytes long as well.
    wire += chunked(70, 20, 0, resultWithParam(QByteArray(70, 'c')), 64);

    RecordingOwner whole;
    {
        TRTMPProtocolDecoder dec(&whole);
        TRTMP rtmp;
        feed(dec, rtmp, wire);
        // Three replies give four lines each; Set Chunk Size adds none. This unsplit run is the
        // reference for all the split runs below.
        QCOMPARE(whole.lines.size(), 12);
        QCOMPARE(rtmp.GetHeader(400).nTimer, 0x01000000);
    }
    for (int cut = 1; cut < wire.size(); ++cut) {
        RecordingOwner split;
        TRTMPProtocolDecoder dec(&split);
        TRTMP rtmp;
        // The blocks end at cut, cut + 1 and cut + 8, then the rest follows. A header is thus
        // broken at two neighbouring bytes, and the decoder must also resume from a read that
        // brings a single byte.
        feed(dec, rtmp, wire, {cut, 1, 7});
        QCOMPARE(split.lines, whole.lines);
    }
    RecordingOwner bytewise;
    TRTMPProtocolDecoder dec(&bytewise);
    TRTMP rtmp;
    feed(dec, rtmp, wire, QList<int>(wire.size(), 1));
    QCOMPARE(bytewise.lines, whole.lines);
}

void tst_RtmpDecoder::largeChunksAfterSetChunkSize()
{
    // 20 bytes stand before the string and 3 belong to its marker and length, which leaves 2977
    // characters. The same number returns in the last check, where the line is "Param=" (6) plus
    // the text.
    const QByteArray body = resultWithParam(QByteArray(3000 - 20 - 3, 'z'));
    QCOMPARE(body.size(), 3000);
    const QByteArray wire = setChunkSize(4096) + chunked(3, 20, 0, body, 4096);
    QCOMPARE(wire.size(), 16 + 12 + 3000);   // one chunk, no continuation header
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    feed(dec, rtmp, wire);
    // m_nMaxAudioSize is the field that holds the incoming chunk size; it is 128 until the peer
    // changes it.
    QCOMPARE(dec.m_nMaxAudioSize, 4096);
    QCOMPARE(owner.lines.size(), 4);
    QCOMPARE(owner.lines[2].size(), 6 + 2977);
}

void tst_RtmpDecoder::setChunkSizeRange_data()
{
    // The accepted range is 1 to 0x7FFFFFFF. Zero would never move a message forward, and values
    // with the top bit set do not fit a positive int.
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << 0u << false;
    QTest::newRow("1") << 1u << true;
    QTest::newRow("4096") << 4096u << true;
    QTest::newRow("0x7FFFFFFF") << 0x7FFFFFFFu << true;
    QTest::newRow("0x80000000") << 0x80000000u << false;
    QTest::newRow("0xFFFFFFFF") << 0xFFFFFFFFu << false;
}

void tst_RtmpDecoder::setChunkSizeRange()
{
    QFETCH(quint32, value);
    QFETCH(bool, accepted);
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    // The 323-byte body fits one chunk at any size from 323 up, so capping at 1000 gives the same
    // wire bytes as 4096 or 0x7FFFFFFF. With value 1 each body byte is its own chunk. For a
    // refused value the old size of 128 is used.
    const int chunkSize = accepted ? int(qMin<quint32>(value, 1000)) : 128;
    feed(dec, rtmp, setChunkSize(value) + chunked(3, 20, 0, resultWithParam(QByteArray(300, 'x')), chunkSize));
    QCOMPARE(dec.Failed(), !accepted);
    // A refused size is reported to the owner exactly once and leaves the chunk size untouched.
    QCOMPARE(owner.errors, accepted ? 0 : 1);
    if (accepted) {
        QCOMPARE(dec.m_nMaxAudioSize, int(value));
    } else {
        QCOMPARE(dec.m_nMaxAudioSize, 128);
    }
    // after a protocol error nothing more is decoded
    QCOMPARE(owner.lines.isEmpty(), !accepted);
}

void tst_RtmpDecoder::largeChunkStreamIds_data()
{
    // The rows sit on the edges of the basic header forms: one byte up to 63, two bytes for 64 to
    // 319, three bytes from 320 to 65599, which is 65535 + 64.
    QTest::addColumn<int>("csid");
    QTest::newRow("11") << 11;
    QTest::newRow("12") << 12;
    QTest::newRow("63") << 63;
    QTest::newRow("64") << 64;
    QTest::newRow("319") << 319;
    QTest::newRow("320") << 320;
    QTest::newRow("65599") << 65599;
}

void tst_RtmpDecoder::largeChunkStreamIds()
{
    QFETCH(int, csid);
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    // The 323-byte body goes out as 128 + 128 + 67, so the id is also read from two continuation
    // headers. If those were decoded differently from the first header, the parts would land in
    // different messages.
    feed(dec, rtmp, chunked(csid, 20, 0, resultWithParam(QByteArray(300, 'q'))));
    QCOMPARE(owner.lines.size(), 4);
    QCOMPARE(dec.m_nLastChannelID, csid);
    QCOMPARE(rtmp.GetHeader(csid).nAMFSize, 300 + 20 + 3);
}

void tst_RtmpDecoder::resultLines_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("lines");
    // An AMF object is marker 03, then name and value pairs, then an empty name with the end
    // marker 09. The names carry no type marker of their own, which is why amfName and amfString
    // differ.
    const QByteArray status = hex("03") + amfName("level") + amfString("ERROR") + amfName("code")
        + amfString("NetStream.Publish.BadName") + hex("000009");
    QTest::newRow("onStatus error") << command("onStatus", 0, hex("05") + status)
                                    << QStringList{"InvokeName=onStatus", "InvokeID=0", "level=ERROR",
                                                   "code=NetStream.Publish.BadName", "CallResult=Quorvel.Call.Failed"};
    const QByteArray ok = hex("03") + amfName("level") + amfString("status") + amfName("code")
        + amfString("NetStream.Publish.Start") + hex("000009");
    QTest::newRow("onStatus status") << command("onStatus", 0, hex("05") + ok)
                                     << QStringList{"InvokeName=onStatus", "InvokeID=0", "level=status",
                                                    "code=NetStream.Publish.Start", "CallResult=Quorvel.Call.Success"};
    // A bare value outside an object is reported as Param, and a whole number is written without
    // decimals. The null before it gives no line.
    QTest::newRow("_result createStream") << command("_result", 4, hex("05") + amfNumber(1))
                                          << QStringList{"InvokeName=_result", "InvokeID=4", "Param=1",
                                                         "CallResult=Quorvel.Call.Success"};
    // _error counts as failed by its name alone, with no level or code in the message.
    QTest::newRow("_error") << command("_error", 2, hex("05"))
                            << QStringList{"InvokeName=_error", "InvokeID=2", "CallResult=Quorvel.Call.Failed"};
    // A command that is not a reply or status yields nothing at all, not even its InvokeName.
    QTest::newRow("other command") << command("onBWDone", 0, hex("05")) << QStringList{};
    // Two objects follow each other here. Their properties come out as one flat list in wire
    // order, and CallResult closes it.
    QTest::newRow("connect reply") << command("_result", 1, hex("03") + amfName("fmsVer") + amfString("FMS/3,0,1,123")
                                                                + amfName("capabilities") + amfNumber(31) + hex("000009")
                                                                + hex("03") + amfName("level") + amfString("status")
                                                                + amfName("code") + amfString("NetConnection.Connect.Success")
                                                                + amfName("objectEncoding") + amfNumber(0) + hex("000009"))
                                   << QStringList{"InvokeName=_result", "InvokeID=1", "fmsVer=FMS/3,0,1,123",
                                                  "capabilities=31", "level=status",
                                                  "code=NetConnection.Connect.Success", "objectEncoding=0",
                                                  "CallResult=Quorvel.Call.Success"};
}

void tst_RtmpDecoder::resultLines()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    feed(dec, rtmp, chunked(3, 20, 0, body));
    QCOMPARE(owner.lines, lines);
}

void tst_RtmpDecoder::pingAnswered()
{
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    // Event 6 is a ping request and must be answered with event 7 and the same four bytes. Event 0
    // in the second message must not cause an answer, so one ping is expected in total.
    feed(dec, rtmp, chunked(2, 4, 0, hex("0006" "12345678")) + chunked(2, 4, 0, hex("0000" "00000001")));
    QCOMPARE(owner.pings.size(), 1);
    QCOMPARE(owner.pings[0].toHex(), QByteArray("000712345678"));
}

void tst_RtmpDecoder::dataMessageOnMediaStream()
{
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    // Marker 08 is an array with names; its count of 2 is followed by pairs and the same end mark
    // as an object.
    const QByteArray meta = amfString("onMetaData") + hex("08 00000002") + amfName("width") + amfNumber(640)
        + amfName("encoder") + amfString("x") + hex("000009");
    feed(dec, rtmp, chunked(5, 18, 1, meta));
    QCOMPARE(rtmp.m_hashMetadata.GetLength(), 2);
    // The key was sent as "width", so the lookup must ignore case. Numbers are stored as text.
    QCOMPARE(QString::fromStdString(rtmp.m_hashMetadata.Get("WIDTH")), QString("640"));
    QVERIFY(owner.lines.isEmpty());
    // on message stream 0 a data message is read like a command
    feed(dec, rtmp, chunked(5, 18, 0, command("_result", 7, hex("05"))));
    QCOMPARE(owner.lines.last(), QString("CallResult=Quorvel.Call.Success"));
}

void tst_RtmpDecoder::hostileMessagesDropped_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("body");
    // The length field says 7, but only four characters follow. The next rows play the same trick
    // with other types: a number with three of its eight bytes, a date with two of its ten.
    QTest::newRow("string longer than message") << 20 << amfString("_result").left(5) + QByteArray("xx");
    QTest::newRow("string length ffff") << 20 << hex("02ffff41");
    QTest::newRow("truncated number") << 20 << amfString("_result") + hex("003ff000");
    // Read as a signed 32-bit number this length is -1, so a plain "length > remaining" test on an
    // int would let it through.
    QTest::newRow("long string 4 GB") << 20 << amfString("_result") + amfNumber(1) + hex("05 0cffffffff41");
    QTest::newRow("strict array huge count") << 20 << amfString("_result") + amfNumber(1) + hex("05 0a7fffffff00");
    QTest::newRow("object name past end") << 20 << amfString("_result") + amfNumber(1) + hex("03 00ff61");
    QTest::newRow("date truncated") << 20 << amfString("_result") + amfNumber(1) + hex("0b0000");
    QByteArray arrays = amfString("_result") + amfNumber(1);
    // Each level is an array of one element that holds the next array, five bytes per level. A
    // reader that recurses without a depth limit would use up stack in proportion.
    for (int i = 0; i < 500; ++i)
        arrays += hex("0a00000001");
    QTest::newRow("strict arrays 500 deep") << 20 << arrays;
    QByteArray nested = amfString("_result") + amfNumber(1);
    // Each level is a property named k whose value is the next object, and no object is ever
    // closed.
    for (int i = 0; i < 200; ++i)
        nested += hex("03 0001") + "k";
    QTest::newRow("objects 200 deep") << 20 << nested;
    QTest::newRow("only markers without value") << 20 << amfString("_result") + amfNumber(1) + hex("05 09 09 11 ff");
    QTest::newRow("ping too short") << 4 << hex("0006 1234");
    QTest::newRow("window ack short") << 5 << hex("0001");
    // The tag header claims 0xff = 255 data bytes while 16 follow.
    QTest::newRow("aggregate tag past end") << 22 << hex("09 0000ff 000000 00 000000 17010000") + QByteArray(12, 0);
    // The parameter set length is 255 with one byte present. The next row does the same with a
    // unit length of 65535 inside a frame.
    QTest::newRow("avc config past end") << 9 << hex("1700000000 01640028ff e1 00ff 67");
    QTest::newRow("avc nal length past end") << 9 << hex("1701000000 0000ffff 65");
    QTest::newRow("video empty tag") << 9 << QByteArray();
    QTest::newRow("aac config short") << 8 << hex("af00");
}

void tst_RtmpDecoder::hostileMessagesDropped()
{
    QFETCH(int, type);
    QFETCH(QByteArray, body);
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    feed(dec, rtmp, chunked(3, type, 1, body));
    QVERIFY(owner.lines.isEmpty());
    QVERIFY(owner.pings.isEmpty());
    QVERIFY(owner.video.isEmpty());
    // Values read before the broken spot must not stay behind, or they would mix into the next
    // reply.
    QCOMPARE(rtmp.m_hashParams.GetLength(), 0);
    // the connection goes on: the next good message is read
    QVERIFY(!dec.Failed());
    // The same chunk stream is used again, so leftovers of the dropped message would show here.
    // Unlike a refused chunk size, a malformed body does not put the decoder into the failed
    // state.
    feed(dec, rtmp, chunked(3, 20, 0, command("_result", 2, hex("05"))));
    QCOMPARE(owner.lines.last(), QString("CallResult=Quorvel.Call.Success"));
}

void tst_RtmpDecoder::playSideAvcToAnnexB()
{
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    // The low two bits of ff mean four-byte unit lengths, e1 means one SPS. This message only
    // supplies parameter sets and is not passed on as video.
    const QByteArray config = hex("1700000000 01 42c01e ff e1 0004 6742c01e 01 0002 68ce");
    const QByteArray frame = hex("1701000000 00000003 658811 00000002 0601");
    feed(dec, rtmp, chunked(6, 9, 1, config) + chunked(6, 9, 1, frame, 128, 40));
    QCOMPARE(owner.video.size(), 1);
    // The stored SPS and PPS come first, then the frame's units, with each length prefix replaced
    // by a four-byte start code.
    QCOMPARE(owner.video[0].toHex(),
             QByteArray("000000016742c01e" "0000000168ce" "00000001658811" "000000010601"));
    QCOMPARE(owner.videoTimes[0], 40u);
    QVERIFY(rtmp.m_bMp4StreamFormat);
}

void tst_RtmpDecoder::aggregateSplitIntoTags()
{
    RecordingOwner owner;
    TRTMPProtocolDecoder dec(&owner);
    TRTMP rtmp;
    // An FLV tag: type, 24-bit size, low 24 bits of the time, then its top 8 bits, three zero
    // bytes for the stream id, the data, and the size of header plus data. Time 1083 is written as
    // 00 04 3b 00, and three data bytes give a closing size of 14.
    auto tag = [](int type, quint32 ts, const QByteArray& data) {
        QByteArray t;
        t += char(type);
        t += char(data.size() >> 16);
        t += char(data.size() >> 8);
        t += char(data.size());
        t += char(ts >> 16);
        t += char(ts >> 8);
        t += char(ts);
        t += char(ts >> 24);
        t += hex("000000");
        t += data;
        t += be32(11 + data.size());
        return t;
    };
    const QByteArray agg = tag(9, 1000, hex("12aabb")) + tag(9, 1083, hex("12ccdd")) + tag(8, 1000, hex("50ee"));
    feed(dec, rtmp, chunked(6, 22, 1, agg));
    QCOMPARE(owner.video.size(), 2);
    QCOMPARE(owner.video[1].toHex(), QByteArray("ccdd"));
    // Times are counted from the first tag in the aggregate: 1000 becomes 0 and 1083 becomes 83.
    // The leading type byte 12 is stripped from the payload, while m_nTsAbsoluteV keeps the time
    // as sent.
    QCOMPARE(owner.videoTimes, (QList<quint32>{0, 83}));
    QCOMPARE(owner.audio.size(), 1);
    QVERIFY(rtmp.m_bMp4MediaPacket);
    QCOMPARE(rtmp.m_nTsAbsoluteV, 1083u);
}

// No window is needed, so the program runs without a display.
QTEST_GUILESS_MAIN(tst_RtmpDecoder)
#include "tst_rtmpdecoder.moc"
