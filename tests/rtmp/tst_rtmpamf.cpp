// AMF0 reading and writing, the name/value list and the byte buffer.
#include "room/camera/ByteBuffer.h"
#include "room/camera/Deserializer.h"
#include "room/camera/Hash.h"
#include "RtmpTestUtil.h"
#include "room/camera/Serializer.h"

#include <QtTest>

using namespace RtmpTest;

namespace {
QStringList entries(const THash& h)
{
    // Get() by index returns false past the last entry, which ends the loop. The order of entries
    // is kept, so tests compare order too.
    QStringList out;
    std::string k, v;
    for (int i = 0; h.Get(i, k, v); ++i)
        out << QString::fromStdString(k + "=" + v);
    return out;
}
} // namespace

// Qt Test runs a slot ending in _data first to build the rows, then the slot of the same name once
// for each row.
class tst_RtmpAmf : public QObject {
    Q_OBJECT
private slots:
    void readValue_data();
    void readValue();
    void truncatedValueThrows_data();
    void truncatedValueThrows();
    void writeValues();
    void hashRules();
    void bufferFlipTwice();
    void bufferGrowsAndReadsStopAtLimit();
    void bufferBigEndian();
};

void tst_RtmpAmf::readValue_data()
{
    QTest::addColumn<QByteArray>("input");
    // What the hash should hold afterwards, as name=value. A value without a name of its own lands
    // under "v", the key readValue() leaves pending.
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<int>("kind");
    // Numbers are kept as whole numbers and halves go to the even neighbour: 2.5 gives 2 while 3.5
    // gives 4.
    QTest::newRow("2.5 to even") << amfNumber(2.5) << QStringList{"v=2"} << int(TDeserializer::kNumber);
    QTest::newRow("3.5 to even") << amfNumber(3.5) << QStringList{"v=4"} << int(TDeserializer::kNumber);
    QTest::newRow("-1.0") << amfNumber(-1.0) << QStringList{"v=-1"} << int(TDeserializer::kNumber);
    // Rounds to zero and must not come out as "-0".
    QTest::newRow("-0.4") << amfNumber(-0.4) << QStringList{"v=0"} << int(TDeserializer::kNumber);
    QTest::newRow("boolean") << hex("0101") << QStringList{"v=1"} << int(TDeserializer::kBoolean);
    QTest::newRow("string") << amfString("abc") << QStringList{"v=abc"} << int(TDeserializer::kString);
    // The string is read and its kind returned, but the hash refuses empty values, so nothing is
    // recorded.
    QTest::newRow("empty string") << amfString("") << QStringList{} << int(TDeserializer::kString);
    QTest::newRow("long string") << hex("0c00000003") + "xyz" << QStringList{"v=xyz"} << int(TDeserializer::kLongString);
    QTest::newRow("null") << hex("05") << QStringList{"v=0"} << int(TDeserializer::kNull);
    QTest::newRow("undefined") << hex("06") << QStringList{"v=0"} << int(TDeserializer::kUndefined);
    // The ten bytes are an 8-byte time and a 2-byte zone. Both are consumed and a plain 0 is
    // recorded.
    QTest::newRow("date") << hex("0b") + QByteArray(10, 1) << QStringList{"v=0"} << int(TDeserializer::kDate);
    QTest::newRow("reference") << hex("070001") << QStringList{"v=0"} << int(TDeserializer::kReference);
    QTest::newRow("unsupported") << hex("0d") << QStringList{"v=0"} << int(TDeserializer::kUnsupported);
    QTest::newRow("xml document") << hex("0f00000002") + "<a" << QStringList{"v=<a"} << int(TDeserializer::kXml);
    QTest::newRow("object") << hex("03") + amfName("a") + amfString("x") + amfName("b") + amfNumber(2) + hex("000009")
                            << QStringList{"a=x", "b=2"} << int(TDeserializer::kObject);
    // Nesting is flattened: the inner pair is listed under its own name and "o" leaves no entry.
    // Reading then goes on with the outer object, as "after" shows.
    QTest::newRow("nested object") << hex("03") + amfName("o") + hex("03") + amfName("in") + hex("0100") + hex("000009")
                                          + amfName("after") + amfString("y") + hex("000009")
                                   << QStringList{"in=0", "after=y"} << int(TDeserializer::kObject);
    // One stray byte is too short for a name length. The object still counts as read and keeps the
    // pairs it had.
    QTest::newRow("object without end") << hex("03") + amfName("a") + amfString("x") + hex("00")
                                        << QStringList{"a=x"} << int(TDeserializer::kObject);
    // The class name after the marker is skipped and not recorded.
    QTest::newRow("typed object") << hex("10") + amfName("Cls") + amfName("k") + amfString("v") + hex("000009")
                                  << QStringList{"k=v"} << int(TDeserializer::kTypedObject);
    // The count claims 255 entries but one follows, so the end marker and not the count has to
    // stop the loop.
    QTest::newRow("ecma array") << hex("08 000000ff") + amfName("k") + amfNumber(7) + hex("000009")
                                << QStringList{"k=7"} << int(TDeserializer::kEcmaArray);
    // The first element uses up the pending key "v", so the second has no name to be stored under.
    QTest::newRow("strict array first only") << hex("0a00000002") + amfNumber(5) + amfNumber(6)
                                             << QStringList{"v=5"} << int(TDeserializer::kStrictArray);
    // These four markers are passed over until a real value comes, and the kind returned is that
    // value's.
    QTest::newRow("markers without value skipped") << hex("09 11 04 0e") + amfString("s") << QStringList{"v=s"}
                                                   << int(TDeserializer::kString);
    // The refused name does not replace the pending key, so "x" is stored under "v". The next pair
    // is read normally.
    QTest::newRow("key of 128 refused") << hex("03") + amfName(QByteArray(128, 'k')) + amfString("x") + amfName("b")
                                               + amfString("y") + hex("000009")
                                        << QStringList{"v=x", "b=y"} << int(TDeserializer::kObject);
}

void tst_RtmpAmf::readValue()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, recorded);
    QFETCH(int, kind);
    THash hash;
    TDeserializer des;
    des.m_pHash = &hash;
    TByteBuffer in(reinterpret_cast<uint8_t*>(input.data()), input.size());
    // Stands in for a property name, so that a bare value has a key to be recorded under.
    hash.AddKey("v");
    QCOMPARE(des.DeserializeObject(in), kind);
    QCOMPARE(entries(hash), recorded);
}

void tst_RtmpAmf::truncatedValueThrows_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("number") << hex("00 3ff0");
    QTest::newRow("string length") << hex("02 0005") + "ab";
    // The largest positive 32-bit length: a check that adds it to the read position would overflow
    // and could let the read through.
    QTest::newRow("long string length") << hex("0c 7fffffff") + "ab";
    QTest::newRow("date") << hex("0b 0000");
    QTest::newRow("object name") << hex("03 0009") + "ab";
    QTest::newRow("object value") << hex("03") + amfName("k") + hex("02 00");
    // Three elements are announced and one is there. This shows that elements after the first are
    // read even though they are not recorded.
    QTest::newRow("strict array") << hex("0a 00000003") + amfNumber(1);
    // Not even the type marker can be read.
    QTest::newRow("empty") << QByteArray();
}

void tst_RtmpAmf::truncatedValueThrows()
{
    QFETCH(QByteArray, input);
    // a copy of exactly the input bytes, so ASan sees any read past them
    std::vector<uint8_t> bytes(input.begin(), input.end());
    THash hash;
    TDeserializer des;
    des.m_pHash = &hash;
    TByteBuffer in(bytes.data(), int32_t(bytes.size()));
    QVERIFY_THROWS_EXCEPTION(TBufferUnderflow, des.DeserializeObject(in));
}

void tst_RtmpAmf::writeValues()
{
    TByteBuffer out;
    TSerializer::SerializeDouble(out, 1.0);
    TSerializer::SerializeBool(out, true);
    TSerializer::SerializeString(out, "ab");
    TSerializer::SerializeMap(out, 0);
    TSerializer::SerializeParamString(out, "k", "v");
    TSerializer::SerializeParamDouble(out, "n", 0.0);
    TSerializer::SerializeParamBool(out, "b", false);
    TSerializer::SerializeParamEnd(out);
    out.Flip();
    // The literals follow the calls above one by one. A parameter's name has a 2-byte length and
    // no string marker, while its value has one.
    QCOMPARE(bytesOf(out).toHex(), QByteArray("003ff0000000000000" "0101" "0200026162" "0800000000"
                                             "00016b02000176" "00016e000000000000000000" "0001620100" "000009"));
}

void tst_RtmpAmf::hashRules()
{
    THash h;
    QVERIFY(h.Get("absent").empty());
    // Names may have up to 127 characters and values up to 8191, and neither may be empty. Each
    // limit is tried on both sides.
    QVERIFY(!h.Append(std::string(128, 'k'), "v"));
    QVERIFY(h.Append(std::string(127, 'k'), "v"));
    QVERIFY(!h.Append("k", ""));
    QVERIFY(!h.Append("", "v"));
    QVERIFY(!h.Append("k", std::string(8192, 'v')));
    QVERIFY(h.Append("k", std::string(8191, 'v')));
    // Names are compared without regard to case. The second entry is accepted, but a lookup
    // returns the first.
    QVERIFY(h.Append("Code", "first"));
    QVERIFY(h.Append("code", "second"));
    QCOMPARE(QString::fromStdString(h.Get("CODE")), QString("first"));
    // a refused key leaves the pending key as it was
    QVERIFY(h.AddKey("p"));
    QVERIFY(!h.AddKey(std::string(128, 'x')));
    // The number is stored as text.
    QVERIFY(h.AddValue(12));
    QCOMPARE(QString::fromStdString(h.Get("p")), QString("12"));
    // a refused value still uses up the pending key
    h.AddKey("q");
    QVERIFY(!h.AddValue(std::string()));
    // Needs a new AddKey() first, because the refused value above already consumed "q".
    QVERIFY(!h.AddValue("late"));
    QVERIFY(h.Get("q").empty());
    std::string k, v;
    // An index equal to the length or below zero gives false and no entry.
    QVERIFY(!h.Get(h.GetLength(), k, v));
    QVERIFY(!h.Get(-1, k, v));
    h.Reset();
    QCOMPARE(h.GetLength(), 0);
}

void tst_RtmpAmf::bufferFlipTwice()
{
    TByteBuffer b;
    b.Put("hello");
    b.Flip();
    // A plain flip would set the limit to the position, now 0, and lose the data. Here the second
    // call must change nothing.
    b.Flip();
    QCOMPARE(b.Remain(), 5);
    QCOMPARE(bytesOf(b), QByteArray("hello"));
    // Clear() leaves nothing to read, while Reset() opens the whole capacity of 512 for writing.
    b.Clear();
    QCOMPARE(b.Remain(), 0);
    b.Reset();
    QCOMPARE(b.Remain(), 512);
}

void tst_RtmpAmf::bufferGrowsAndReadsStopAtLimit()
{
    // Capacity is rounded up to a multiple of 512, so 10 becomes 512 and 513 becomes 1024.
    TByteBuffer b(10);
    QCOMPARE(b.Cap(), 512);
    TByteBuffer c(513);
    QCOMPARE(c.Cap(), 1024);
    const QByteArray big(5000, 'g');
    b.Put(big.constData(), big.size());
    QVERIFY(b.Cap() >= 5000);
    QCOMPARE(b.Cap() % 512, 0);
    b.Flip();
    QCOMPARE(b.Remain(), 5000);
    // Leaves 2 of the 5000 bytes, too few for a 4-byte read but just enough for the short one
    // below.
    b.Skip(4998);
    QVERIFY_THROWS_EXCEPTION(TBufferUnderflow, b.GetInt());
    QCOMPARE(b.Remain(), 2);   // a failed read leaves the position
    QCOMPARE(b.GetShortInt(), 0x6767);
    QVERIFY_THROWS_EXCEPTION(TBufferUnderflow, b.Get());

    TByteBuffer a;
    // The first three bytes have to survive the growth that the second append forces.
    a.Append("abc", 3);
    a.Append(big.constData(), big.size());
    a.Flip();
    QCOMPARE(a.Remain(), 5003);
    QCOMPARE(bytesOf(a).left(4), QByteArray("abcg"));

    // caller memory is never written past its end
    uint8_t small[4] = {};
    TByteBuffer wrap(small, 4);
    // Fills all 4 bytes. A buffer over caller memory cannot grow, so the next byte throws.
    wrap.PutInt(1);
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, wrap.Put(uint8_t(1)));
}

void tst_RtmpAmf::bufferBigEndian()
{
    TByteBuffer b;
    b.PutShortInt(0x0102);
    b.PutMediumInt(0x030405);
    b.PutInt(0x06070809);
    // The one little-endian writer among these; its bytes come out as 0d 0c 0b 0a.
    b.PutReverseInt(0x0A0B0C0D);
    b.PutDouble(1.5);
    b.Flip();
    QCOMPARE(bytesOf(b).toHex(), QByteArray("0102" "030405" "06070809" "0d0c0b0a" "3ff8000000000000"));
    QCOMPARE(b.GetShortInt(), 0x0102);
    QCOMPARE(b.GetMediumInt(), 0x030405);
    QCOMPARE(b.GetInt(), 0x06070809);
    QCOMPARE(b.GetReverseInt(), 0x0A0B0C0D);
    QCOMPARE(b.GetDouble(), 1.5);
}

QTEST_GUILESS_MAIN(tst_RtmpAmf)
#include "tst_rtmpamf.moc"
