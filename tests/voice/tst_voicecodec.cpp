// The A-law codec against an oracle written here from the ITU-T G.191
// reference coder (a code path of its own: it works on the 13-bit
// magnitude and counts the segment with a loop), on every input.
#include "room/window/voice/codec/ALaw.h"

#include <QtTest>

namespace {

// Follows the reference steps: 1000 >> 4 is 62, one halving gives 31 with exponent 2, and 31 - 16
// + 32 = 0x2F. The sign bit makes it 0xAF, and the XOR with 0x55 gives 0xFA. The one's complement
// keeps -32768 in range: its magnitude becomes 2047 and ends in segment 7, where 2048 would need
// an eighth segment and spill into the sign bit.
quint8 OracleCompress(qint16 x)
{
    // G.191 alaw_compress: one's complement for negatives, 12 magnitude bits.
    int ix = x < 0 ? (~int(x)) >> 4 : int(x) >> 4;
    if (ix > 15) {
        int exponent = 1;
        while (ix > 16 + 15) {
            ix >>= 1;
            ++exponent;
        }
        ix -= 16;
        ix += exponent << 4;
    }
    if (x >= 0)
        ix |= 0x80;
    return quint8(ix ^ 0x55);
}

// Undoes OracleCompress up to the lost low bits. For 0xFF the XOR leaves exponent 2 and mantissa
// 10; 10 + 16 = 26, times 16 plus 8 is 424, and one shift gives 848.
qint16 OracleExpand(quint8 code)
{
    // G.191 alaw_expand.
    int ix = (code ^ 0x55) & 0x7F;
    const int exponent = ix >> 4;
    int mantissa = ix & 0x0F;
    if (exponent > 0)
        mantissa += 16;
    // The added 8 is half the smallest step, so the result lies in the middle of the interval that
    // the code stands for.
    mantissa = (mantissa << 4) + 0x08;
    if (exponent > 1)
        mantissa <<= exponent - 1;
    // The XOR with 0x55 does not touch bit 7, so the sign can be read from the code as received; a
    // set bit means positive.
    return qint16(code > 127 ? mantissa : -mantissa);
}

// Lays samples out low byte first whatever the machine's own byte order, as the buffer functions
// expect their input.
QByteArray Pcm(std::initializer_list<qint16> samples)
{
    QByteArray out;
    for (qint16 s : samples) {
        out.append(char(quint16(s) & 0xFF));
        out.append(char(quint16(s) >> 8));
    }
    return out;
}

qint16 SampleAt(const QByteArray &pcm, int i)
{
    return qint16(quint16(quint8(pcm[2 * i]) | (quint8(pcm[2 * i + 1]) << 8)));
}

} // namespace

// Qt Test runs the private slots in order of declaration and calls a slot once per row of the
// _data slot that shares its name.
class tst_VoiceCodec : public QObject
{
    Q_OBJECT
private slots:
    void encodeEveryInput();
    void decodeEveryCode();
    void encodeOfDecodeIsIdentity();
    void roundTripErrorPerSegment();
    void edgeValues_data();
    void edgeValues();
    void decodeSpotValues_data();
    void decodeSpotValues();
    void encodeBufferReadsLowByteFirst();
    void encodeBufferIgnoresOddByte();
    void encodeBufferOfOneByteIsEmpty();
    void emptyInputLeavesOutputUntouched();
    void decodeBufferWritesLowByteFirst();
    void bufferFormsAgreeWithSampleForm();
};

void tst_VoiceCodec::encodeEveryInput()
{
    int mismatches = 0;
    int first = 0;
    // The counter is an int because a qint16 could never pass 32767 and end the loop.
    for (int x = -32768; x <= 32767; ++x) {
        if (ALawEncodeSample(qint16(x)) != OracleCompress(qint16(x))) {
            // Mismatches are counted and reported once with the first input, so a broken segment
            // shows its extent and where it begins.
            if (mismatches++ == 0)
                first = x;
        }
    }
    QVERIFY2(mismatches == 0, qPrintable(QStringLiteral("%1 mismatches, first at %2").arg(mismatches).arg(first)));
}

// Decodes all 256 codes in one call, so this also checks that the results keep the order of the
// codes and take two bytes each.
void tst_VoiceCodec::decodeEveryCode()
{
    QByteArray codes(256, Qt::Uninitialized);
    for (int c = 0; c < 256; ++c)
        codes[c] = char(c);
    QByteArray pcm;
    ALawDecodeBuffer(codes, pcm);
    QCOMPARE(pcm.size(), 512);
    for (int c = 0; c < 256; ++c)
        QCOMPARE(SampleAt(pcm, c), OracleExpand(quint8(c)));
}

// A decoded value lies inside its own code's interval, so encoding must lead back to the same
// code. This includes 0x55 and 0xD5, which decode to -8 and 8: no code decodes to zero, and the
// sign survives.
void tst_VoiceCodec::encodeOfDecodeIsIdentity()
{
    for (int c = 0; c < 256; ++c) {
        QByteArray pcm;
        ALawDecodeBuffer(QByteArray(1, char(c)), pcm);
        QCOMPARE(int(ALawEncodeSample(SampleAt(pcm, 0))), c);
    }
}

void tst_VoiceCodec::roundTripErrorPerSegment()
{
    // The largest |dec(enc(x)) - x| per segment is half a step: 8, 8, 16 .. 512.
    int worst[8] = {};
    for (int x = -32768; x <= 32767; ++x) {
        const quint8 code = ALawEncodeSample(qint16(x));
        QByteArray pcm;
        ALawDecodeBuffer(QByteArray(1, char(code)), pcm);
        // Undoing the XOR puts the segment in bits 4 to 6: 0xC5 becomes 0x90, which is segment 1.
        const int segment = ((code ^ 0x55) >> 4) & 0x07;
        const int m = x >= 0 ? x : ~x;
        if (m > 32635)
            continue; // clipped
        worst[segment] = qMax(worst[segment], qAbs(SampleAt(pcm, 0) - x));
    }
    const int expected[8] = {8, 8, 16, 32, 64, 128, 256, 512};
    // The comparison is exact, so an error that is too small fails as well. In segment 7 a step is
    // 1024 wide: 31744 decodes to 32256, which is 512 away.
    for (int s = 0; s < 8; ++s)
        QCOMPARE(worst[s], expected[s]);
}

// Positive and negative samples of equal size can take different steps because of the one's
// complement. 256 opens segment 1 with 0xC5, while -256 has magnitude 255 and still ends segment 0
// with 0x5A.
void tst_VoiceCodec::edgeValues_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("code");
    QTest::newRow("0") << 0 << 0xD5;
    QTest::newRow("-1") << -1 << 0x55;
    QTest::newRow("100") << 100 << 0xD3;
    QTest::newRow("-100") << -100 << 0x53;
    QTest::newRow("256") << 256 << 0xC5;
    QTest::newRow("-256") << -256 << 0x5A;
    QTest::newRow("32767") << 32767 << 0xAA;
    QTest::newRow("-32768") << -32768 << 0x2A;
    QTest::newRow("32635 clip point") << 32635 << 0xAA;
    QTest::newRow("32636 above clip") << 32636 << 0xAA;
    QTest::newRow("-31744 where FFmpeg differs") << -31744 << 0x2B;
    QTest::newRow("15 last of step 0") << 15 << 0xD5;
    QTest::newRow("16 first of step 1") << 16 << 0xD4;
    QTest::newRow("255 top of segment 0") << 255 << 0xDA;
}

void tst_VoiceCodec::edgeValues()
{
    QFETCH(int, sample);
    QFETCH(int, code);
    QCOMPARE(int(ALawEncodeSample(qint16(sample))), code);
}

// Codes that differ only in bit 7 decode to opposite values, as 0x00 and 0x80 do with -5504 and
// 5504. 0x2A and 0xAA are the largest magnitudes a code can give.
void tst_VoiceCodec::decodeSpotValues_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sample");
    QTest::newRow("0x00") << 0x00 << -5504;
    QTest::newRow("0x55") << 0x55 << -8;
    QTest::newRow("0xD5") << 0xD5 << 8;
    QTest::newRow("0x80") << 0x80 << 5504;
    QTest::newRow("0xFF") << 0xFF << 848;
    QTest::newRow("0x2A") << 0x2A << -32256;
    QTest::newRow("0xAA") << 0xAA << 32256;
}

void tst_VoiceCodec::decodeSpotValues()
{
    QFETCH(int, code);
    QFETCH(int, sample);
    QByteArray pcm;
    ALawDecodeBuffer(QByteArray(1, char(code)), pcm);
    QCOMPARE(pcm.size(), 2);
    QCOMPARE(int(SampleAt(pcm, 0)), sample);
}

void tst_VoiceCodec::encodeBufferReadsLowByteFirst()
{
    // 0x0100 = 256 read low byte first; read high first it would be 1.
    QByteArray out;
    // The length is given explicitly because the data begins with a zero byte, which would
    // otherwise end the string.
    ALawEncodeBuffer(QByteArray("\x00\x01", 2), out);
    QCOMPARE(out, QByteArray(1, char(0xC5)));
    // The same output array is used again, so this also shows that a call replaces earlier content
    // and does not append to it.
    ALawEncodeBuffer(Pcm({0, -1, 100, -100, 256, -256, 32767, -32768}), out);
    QCOMPARE(out, QByteArray("\xD5\x55\xD3\x53\xC5\x5A\xAA\x2A", 8));
}

void tst_VoiceCodec::encodeBufferIgnoresOddByte()
{
    // A 641-byte block gives 320 codes.
    QByteArray pcm;
    // The samples run from -15000 to 15943 in steps of 97, which covers both signs and stays
    // inside 16 bits.
    for (int i = 0; i < 320; ++i)
        pcm += Pcm({qint16(i * 97 - 15000)});
    pcm.append(char(0x7F));
    QByteArray out;
    ALawEncodeBuffer(pcm, out);
    QCOMPARE(out.size(), 320);
    for (int i = 0; i < 320; ++i)
        QCOMPARE(quint8(out[i]), OracleCompress(qint16(i * 97 - 15000)));
}

// One byte is input without a whole sample, so the old content must go. Empty input is treated
// differently: it leaves the output as it was.
void tst_VoiceCodec::encodeBufferOfOneByteIsEmpty()
{
    QByteArray out("old");
    ALawEncodeBuffer(QByteArray(1, char(0x40)), out);
    QCOMPARE(out.size(), 0);
}

void tst_VoiceCodec::emptyInputLeavesOutputUntouched()
{
    QByteArray out("kept");
    ALawEncodeBuffer(QByteArray(), out);
    QCOMPARE(out, QByteArray("kept"));
    ALawDecodeBuffer(QByteArray(), out);
    QCOMPARE(out, QByteArray("kept"));
    char raw[4] = {'a', 'b', 'c', 'd'};
    // The raw pointer forms must accept a null source when the length is zero, report nothing
    // written and leave the target alone.
    QCOMPARE(ALawEncodeBuffer(nullptr, 0, raw), qsizetype(0));
    QCOMPARE(ALawDecodeBuffer(nullptr, 0, raw), qsizetype(0));
    QCOMPARE(QByteArray(raw, 4), QByteArray("abcd"));
}

void tst_VoiceCodec::decodeBufferWritesLowByteFirst()
{
    QByteArray out;
    ALawDecodeBuffer(QByteArray("\x2A\xFF", 2), out);
    // -32256 = 0x8200, 848 = 0x0350
    QCOMPARE(out, QByteArray("\x00\x82\x50\x03", 4));
}

// Passes every 16-bit value through the buffer encoder in one call, 0 to 32767 first and then
// -32768 to -1. The comparison is with the oracle; agreement with the single-sample encoder
// follows because encodeEveryInput holds that one to the same oracle.
void tst_VoiceCodec::bufferFormsAgreeWithSampleForm()
{
    QByteArray pcm(2 * 65536, Qt::Uninitialized);
    for (int i = 0; i < 65536; ++i) {
        const quint16 v = quint16(i);
        pcm[2 * i] = char(v & 0xFF);
        pcm[2 * i + 1] = char(v >> 8);
    }
    QByteArray codes;
    ALawEncodeBuffer(pcm, codes);
    QCOMPARE(codes.size(), 65536);
    for (int i = 0; i < 65536; ++i)
        QCOMPARE(quint8(codes[i]), OracleCompress(qint16(quint16(i))));
}

// No application object is created, as these tests need no event loop.
QTEST_APPLESS_MAIN(tst_VoiceCodec)
#include "tst_voicecodec.moc"
