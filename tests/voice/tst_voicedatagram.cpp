// The voice datagram rules without sound devices: tags and lengths, the
// send and receive gates, the routing to the two players, the 20 ms block
// cutter and the bounded playback buffer.
#include "room/window/voice/codec/ALaw.h"
#include "room/window/voice/codec/VoiceBlockCutter.h"
#include "room/window/voice/codec/VoiceDatagram.h"
#include "room/window/voice/codec/VoicePlaybackBuffer.h"
#include "room/window/voice/codec/VoiceQuality.h"
#include "room/window/voice/codec/VoiceReceiver.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Stands in for an audio device and notes what TVoiceReceiver does to it. The receiver asks
// IsActive before it decides to switch, so SetActive has to be reflected there.
class TFakePlayer final : public IVoicePlayer
{
public:
    bool IsActive() const override { return active; }
    void SetActive(bool on) override
    {
        active = on;
        // Counts calls, not changes of state, so a second SetActive(true) on a running player
        // shows up in receiveKeepsRunningPlayer.
        ++switches;
    }
    void Write(const char *pcm, qsizetype bytes) override
    {
        // The bytes are copied at once, so the note stays valid if the caller reuses its decode
        // buffer.
        written.append(pcm, bytes);
        ++writes;
    }
    bool active = false;
    int switches = 0;
    int writes = 0;
    QByteArray written;
};

// Repeatable test bytes: byte i is (i * 31 + seed) modulo 256, so with seed 0 they run 0, 31, 62
// and byte 9 is 279 - 256 = 23. The pattern repeats after 256 bytes. Blocks of different small
// seeds differ at each position, which is how the buffer tests tell old audio from new.
QByteArray Ramp(qsizetype bytes, int seed = 0)
{
    QByteArray pcm(bytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes; ++i)
        pcm[i] = char((i * 31 + seed) & 0xFF);
    return pcm;
}

} // namespace

// Lets the enum travel through QVariant, which the VoiceChannel columns of the data tables and
// QFETCH rely on. The macro specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(VoiceChannel)

class tst_VoiceDatagram : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the tests as private slots. A slot ending in _data is not a test itself: it
    // fills the table, and the slot of the same name without the ending runs once per row.
    void qualityRates_data();
    void qualityRates();
    void outgoingTag_data();
    void outgoingTag();
    void builtDatagram_data();
    void builtDatagram();
    void sendGate_data();
    void sendGate();
    void receiveTable_data();
    void receiveTable();
    void receiveIgnoredChannels_data();
    void receiveIgnoredChannels();
    void receiveKeepsRunningPlayer();
    void cutterGivesExactBlocks_data();
    void cutterGivesExactBlocks();
    void cutterRateChangeDropsHalfBlock();
    void playbackBufferKeepsOrder();
    void playbackBufferDropsOldest();
    void playbackBufferOversizedWrite();
    void playbackBufferWholeSamples();
    void playbackBufferSizedByRate_data();
    void playbackBufferSizedByRate();
};

// A datagram is a 6-byte tag plus one A-law byte per 16-bit sample of a 20 ms block: at 32000 Hz
// that is 640 samples, so 646 bytes. The last three rows fix the fallback: the letter is matched
// with its case, and anything unknown or empty counts as M.
void tst_VoiceDatagram::qualityRates_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("datagram");
    QTest::newRow("H") << "H" << 32000 << "H" << 646;
    QTest::newRow("M") << "M" << 16000 << "M" << 326;
    QTest::newRow("L") << "L" << 8000 << "L" << 166;
    QTest::newRow("lower h") << "h" << 16000 << "M" << 326;
    QTest::newRow("empty") << "" << 16000 << "M" << 326;
    QTest::newRow("other") << "X" << 16000 << "M" << 326;
}

void tst_VoiceDatagram::qualityRates()
{
    QFETCH(QString, letter);
    QFETCH(int, rate);
    QFETCH(QString, menu);
    QFETCH(int, datagram);
    QCOMPARE(VoiceRateForQuality(letter), rate);
    QCOMPARE(VoiceMenuLetter(letter), menu);
    // Chains the two size helpers: 16000 Hz gives a 640-byte PCM block, and that gives 320 codes
    // plus the tag, 326.
    QCOMPARE(VoiceDatagramSize(VoiceBlockBytes(rate)), qsizetype(datagram));
}

// Just the exact text "YES" selects the second channel; the other values tried, lower case and
// empty included, fall back to Audio1.
void tst_VoiceDatagram::outgoingTag_data()
{
    QTest::addColumn<QString>("duplexMic");
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("YES") << "YES" << QByteArray("Audio2");
    QTest::newRow("NO") << "NO" << QByteArray("Audio1");
    QTest::newRow("empty") << "" << QByteArray("Audio1");
    QTest::newRow("yes in lower case") << "yes" << QByteArray("Audio1");
}

void tst_VoiceDatagram::outgoingTag()
{
    QFETCH(QString, duplexMic);
    QFETCH(QByteArray, tag);
    const QByteArray pcm = Ramp(640);
    // BuildVoiceDatagram writes into memory the caller provides, so the buffer must have the full
    // datagram size beforehand: 326 bytes for 640 bytes of PCM.
    QByteArray out(VoiceDatagramSize(pcm.size()), Qt::Uninitialized);
    BuildVoiceDatagram(OutgoingVoiceChannel(duplexMic), pcm.data(), pcm.size(), out.data());
    QCOMPARE(out.first(6), tag);
}

// The last two rows cover incomplete samples: 641 / 2 gives 320 codes, and a single byte gives
// none, which leaves the 6-byte tag.
void tst_VoiceDatagram::builtDatagram_data()
{
    QTest::addColumn<int>("pcmBytes");
    QTest::addColumn<int>("size");
    QTest::newRow("H block") << 1280 << 646;
    QTest::newRow("M block") << 640 << 326;
    QTest::newRow("L block") << 320 << 166;
    QTest::newRow("641 bytes: odd byte ignored") << 641 << 326;
    QTest::newRow("one byte: tag alone") << 1 << 6;
}

void tst_VoiceDatagram::builtDatagram()
{
    QFETCH(int, pcmBytes);
    QFETCH(int, size);
    const QByteArray pcm = Ramp(pcmBytes, 7);
    QByteArray out(size + 8, char(0x11)); // guard bytes after the datagram
    QCOMPARE(BuildVoiceDatagram(VoiceChannel::Main, pcm.data(), pcm.size(), out.data()), qsizetype(size));
    QCOMPARE(out.first(6), QByteArray("Audio1"));
    QByteArray codes;
    // The payload must match what ALawEncodeBuffer makes of the same PCM. The code values
    // themselves are not checked against fixed numbers here. For the 641-byte row both encoders
    // have to skip the odd byte.
    ALawEncodeBuffer(pcm, codes);
    QCOMPARE(out.mid(6, size - 6), codes);
    // A write past the returned size would change one of the 0x11 bytes.
    QCOMPARE(out.mid(size), QByteArray(8, char(0x11)));
}

// One row passes and each other row spoils a single condition, so a failing row names its gate.
// TcpConnected has to equal 1: the value 2 keeps the gate shut, although it is not zero.
void tst_VoiceDatagram::sendGate_data()
{
    QTest::addColumn<int>("tcpConnected");
    QTest::addColumn<bool>("udpActive");
    QTest::addColumn<bool>("nullData");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("open");
    QTest::newRow("connected, active") << 1 << true << false << 640 << true;
    QTest::newRow("TCP down") << 0 << true << false << 640 << false;
    QTest::newRow("UDP inactive") << 1 << false << false << 640 << false;
    QTest::newRow("null block") << 1 << true << true << 640 << false;
    QTest::newRow("empty block") << 1 << true << false << 0 << false;
    QTest::newRow("TcpConnected 2") << 2 << true << false << 640 << false;
}

void tst_VoiceDatagram::sendGate()
{
    QFETCH(int, tcpConnected);
    QFETCH(bool, udpActive);
    QFETCH(bool, nullData);
    QFETCH(int, bytes);
    QFETCH(bool, open);
    const QByteArray pcm = Ramp(640);
    // The length comes from the table and not from pcm.size(), so the empty row pairs a valid
    // pointer with length 0.
    QCOMPARE(VoiceSendOpen(quint8(tcpConnected), udpActive, nullData ? nullptr : pcm.data(), bytes), open);
}

// Each code decodes to one 16-bit sample, so pcmBytes is twice the payload: 320 codes give 640.
// Tags are compared with their case.
void tst_VoiceDatagram::receiveTable_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("soundOn");
    QTest::addColumn<int>("talkerIgnored");
    QTest::addColumn<VoiceChannel>("reached");
    QTest::addColumn<int>("pcmBytes");

    const QByteArray codes = QByteArray(320, char(0xD5));
    QTest::newRow("Audio1 to ply") << QByteArray("Audio1") + codes << 1 << 0 << VoiceChannel::Main << 640;
    QTest::newRow("Audio2 to uply") << QByteArray("Audio2") + codes << 1 << 0 << VoiceChannel::Duplex << 640;
    QTest::newRow("H datagram") << QByteArray("Audio1") + QByteArray(640, char(0x80)) << 1 << 0 << VoiceChannel::Main
                                << 1280;
    QTest::newRow("L datagram") << QByteArray("Audio2") + QByteArray(160, char(0x80)) << 1 << 0 << VoiceChannel::Duplex
                                << 320;
    QTest::newRow("audio1 in lower case") << QByteArray("audio1") + codes << 1 << 0 << VoiceChannel::None << 0;
    QTest::newRow("AUDIO2") << QByteArray("AUDIO2") + codes << 1 << 0 << VoiceChannel::None << 0;
    QTest::newRow("Audio3") << QByteArray("Audio3") + codes << 1 << 0 << VoiceChannel::None << 0;
    QTest::newRow("keep-alive text") << QByteArray("1PING|") << 1 << 0 << VoiceChannel::None << 0;
    QTest::newRow("5 bytes") << QByteArray("Audio") << 1 << 0 << VoiceChannel::None << 0;
    QTest::newRow("empty") << QByteArray() << 1 << 0 << VoiceChannel::None << 0;
    // A bare tag is still valid voice: the player is switched on, but Write is not called.
    QTest::newRow("6 bytes: player on, nothing written") << QByteArray("Audio1") << 1 << 0 << VoiceChannel::Main << 0;
    // The explicit length 7 covers the tag and one code byte, which decodes to a single 2-byte
    // sample.
    QTest::newRow("one code") << QByteArray("Audio2\xD5", 7) << 1 << 0 << VoiceChannel::Duplex << 2;
    QTest::newRow("SoundOn 0, Audio1") << QByteArray("Audio1") + codes << 0 << 0 << VoiceChannel::None << 0;
    QTest::newRow("SoundOn 0, Audio2") << QByteArray("Audio2") + codes << 0 << 0 << VoiceChannel::None << 0;
    // Unlike TcpConnected in the send gate, a SoundOn other than 0 or 1 still lets voice through.
    QTest::newRow("SoundOn 2 plays") << QByteArray("Audio1") + codes << 2 << 0 << VoiceChannel::Main << 640;
    QTest::newRow("TalkerIgnored, Audio1") << QByteArray("Audio1") + codes << 1 << 1 << VoiceChannel::None << 0;
    // The main talker's flag leaves the duplex talker heard.
    QTest::newRow("TalkerIgnored, Audio2 plays")
        << QByteArray("Audio2") + codes << 1 << 1 << VoiceChannel::Duplex << 640;
    QTest::newRow("TalkerIgnored 2 plays") << QByteArray("Audio2") + codes << 1 << 2 << VoiceChannel::Duplex << 640;
}

void tst_VoiceDatagram::receiveTable()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, soundOn);
    QFETCH(int, talkerIgnored);
    QFETCH(VoiceChannel, reached);
    QFETCH(int, pcmBytes);

    TFakePlayer ply;
    TFakePlayer uply;
    TVoiceReceiver receiver(ply, uply);
    // The fourth argument, the duplex talker's ignore flag, is left at its default;
    // receiveIgnoredChannels varies it.
    QCOMPARE(receiver.Receive(datagram, quint8(soundOn), quint8(talkerIgnored)), reached);

    // For VoiceChannel::None, hit is ply and other is uply, so the checks below then prove that
    // both players stayed off and got nothing.
    TFakePlayer &hit = reached == VoiceChannel::Duplex ? uply : ply;
    TFakePlayer &other = reached == VoiceChannel::Duplex ? ply : uply;
    QCOMPARE(hit.active, reached != VoiceChannel::None);
    QCOMPARE(other.active, false);
    QCOMPARE(other.written.size(), 0);
    QCOMPARE(hit.written.size(), pcmBytes);
    // One datagram must arrive as one Write, and an empty payload as no call at all, which the
    // byte count alone could not show.
    QCOMPARE(hit.writes, pcmBytes > 0 ? 1 : 0);
    if (pcmBytes > 0) {
        QByteArray expected;
        // sliced(6) needs at least 6 bytes; rows with a shorter datagram expect no PCM and do not
        // get here.
        ALawDecodeBuffer(QByteArrayView(datagram).sliced(6), expected);
        QCOMPARE(hit.written, expected);
    }
}

// All four flag combinations for both tags: each ignore flag silences its own channel and leaves
// the other one alone.
void tst_VoiceDatagram::receiveIgnoredChannels_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("talkerIgnored");
    QTest::addColumn<int>("talkerIgnoredMulti");
    QTest::addColumn<VoiceChannel>("reached");
    QTest::newRow("Audio1, nobody ignored") << QByteArray("Audio1") << 0 << 0 << VoiceChannel::Main;
    QTest::newRow("Audio1, main ignored") << QByteArray("Audio1") << 1 << 0 << VoiceChannel::None;
    QTest::newRow("Audio1, duplex ignored") << QByteArray("Audio1") << 0 << 1 << VoiceChannel::Main;
    QTest::newRow("Audio1, both ignored") << QByteArray("Audio1") << 1 << 1 << VoiceChannel::None;
    QTest::newRow("Audio2, nobody ignored") << QByteArray("Audio2") << 0 << 0 << VoiceChannel::Duplex;
    QTest::newRow("Audio2, main ignored") << QByteArray("Audio2") << 1 << 0 << VoiceChannel::Duplex;
    QTest::newRow("Audio2, duplex ignored") << QByteArray("Audio2") << 0 << 1 << VoiceChannel::None;
    QTest::newRow("Audio2, both ignored") << QByteArray("Audio2") << 1 << 1 << VoiceChannel::None;
    QTest::newRow("not voice, nobody ignored") << QByteArray("Audio3") << 0 << 0 << VoiceChannel::None;
}

void tst_VoiceDatagram::receiveIgnoredChannels()
{
    QFETCH(QByteArray, tag);
    QFETCH(int, talkerIgnored);
    QFETCH(int, talkerIgnoredMulti);
    QFETCH(VoiceChannel, reached);
    TFakePlayer ply;
    TFakePlayer uply;
    TVoiceReceiver receiver(ply, uply);
    QCOMPARE(receiver.Receive(tag + QByteArray(320, char(0xD5)), 1, quint8(talkerIgnored), quint8(talkerIgnoredMulti)),
             reached);
    QCOMPARE(ply.written.size(), reached == VoiceChannel::Main ? 640 : 0);
    QCOMPARE(uply.written.size(), reached == VoiceChannel::Duplex ? 640 : 0);
}

// Five datagrams in a row may switch the player on once. A receiver that called SetActive(true)
// per datagram would give 5 switches here.
void tst_VoiceDatagram::receiveKeepsRunningPlayer()
{
    TFakePlayer ply;
    TFakePlayer uply;
    TVoiceReceiver receiver(ply, uply);
    for (int i = 0; i < 5; ++i)
        receiver.Receive(QByteArray("Audio1") + QByteArray(320, char(0x55)), 1, 0);
    QCOMPARE(ply.switches, 1);
    QCOMPARE(ply.writes, 5);
    QCOMPARE(ply.written.size(), 5 * 640);
}

void tst_VoiceDatagram::cutterGivesExactBlocks_data()
{
    QTest::addColumn<int>("rate");
    QTest::newRow("H") << 32000;
    QTest::newRow("M") << 16000;
    QTest::newRow("L") << 8000;
}

void tst_VoiceDatagram::cutterGivesExactBlocks()
{
    QFETCH(int, rate);
    // One second is rate * 2 bytes, or 50 blocks, so three seconds make 150. The extra 123 bytes
    // are less than the smallest block (320 at 8000 Hz) and must remain pending at each rate.
    const QByteArray stream = Ramp(rate * 2 * 3 + 123, 3); // three seconds and a bit
    TVoiceBlockCutter cutter(rate);
    QCOMPARE(cutter.BlockBytes(), qsizetype(rate / 50 * 2));
    QByteArray joined;
    int blocks = 0;
    auto *random = QRandomGenerator::global();
    qsizetype at = 0;
    while (at < stream.size()) {
        // Pieces of 1 to 3999 bytes fall short of a block or span several. The lower bound of 1
        // keeps the loop moving, and qMin stops the last piece at the end of the stream. The
        // global generator is not seeded here, so the cuts differ from run to run.
        const qsizetype piece = qMin<qsizetype>(stream.size() - at, random->bounded(1, 4000));
        cutter.Push(stream.data() + at, piece, [&](const char *block, qsizetype bytes) {
            // A failing QCOMPARE returns from the lambda alone; the failure is recorded while the
            // loop goes on, and the block count then falls short too.
            QCOMPARE(bytes, cutter.BlockBytes());
            joined.append(block, bytes);
            ++blocks;
        });
        at += piece;
    }
    QCOMPARE(blocks, 150);
    // Equality with the start of the stream shows that no byte was lost, doubled or moved across
    // block borders.
    QCOMPARE(joined, stream.first(joined.size()));
    QCOMPARE(cutter.Pending(), qsizetype(123));
}

void tst_VoiceDatagram::cutterRateChangeDropsHalfBlock()
{
    TVoiceBlockCutter cutter(16000);
    int blocks = 0;
    auto count = [&](const char *, qsizetype bytes) {
        QCOMPARE(bytes, cutter.BlockBytes());
        ++blocks;
    };
    const QByteArray half = Ramp(300);
    cutter.Push(half.data(), half.size(), count);
    QCOMPARE(cutter.Pending(), qsizetype(300));
    // Samples of two rates must not share a block, so the change discards the 300 bytes waiting
    // for a 640-byte block.
    cutter.SetRate(8000);
    QCOMPARE(cutter.Pending(), qsizetype(0));
    QCOMPARE(cutter.BlockBytes(), qsizetype(320));
    cutter.Push(half.data(), half.size(), count);
    // Had the old 300 bytes survived, 600 would be pending and a 320-byte block would have come
    // out. The next 20 bytes complete the first block at the new rate.
    QCOMPARE(blocks, 0);
    cutter.Push(half.data(), 20, count);
    QCOMPARE(blocks, 1);
}

void tst_VoiceDatagram::playbackBufferKeepsOrder()
{
    // 100 ms at 8000 Hz is 800 samples of 2 bytes.
    TVoicePlaybackBuffer buffer(8000, 100); // 1600 bytes
    QCOMPARE(buffer.Capacity(), qsizetype(1600));
    QByteArray in;
    QByteArray out;
    char chunk[700];
    // Interleaved writes and reads wrap the ring several times.
    for (int round = 0; round < 20; ++round) {
        const QByteArray block = Ramp(320, round);
        QCOMPARE(buffer.Write(block.data(), block.size()), qsizetype(0));
        in += block;
        // The reads of 200 lag behind the writes of 320, and every third round asks for 700 to
        // catch up. The fill peaks at 560 of 1600 bytes, so nothing may be dropped, while 6400
        // bytes in total pass through the ring.
        const qsizetype got = buffer.Read(chunk, round % 3 == 0 ? 700 : 200);
        out.append(chunk, got);
    }
    // The last round leaves 320 - 200 = 120 bytes, which have to be drained before input and
    // output can be compared.
    while (!buffer.IsEmpty()) {
        const qsizetype got = buffer.Read(chunk, sizeof chunk);
        out.append(chunk, got);
    }
    QCOMPARE(out, in);
    QCOMPARE(buffer.DroppedBytes(), qint64(0));
}

void tst_VoiceDatagram::playbackBufferDropsOldest()
{
    TVoicePlaybackBuffer buffer(8000, 100); // room for five L blocks
    QByteArray all;
    for (int i = 0; i < 8; ++i) {
        const QByteArray block = Ramp(320, i);
        all += block;
        buffer.Write(block.data(), block.size());
    }
    QCOMPARE(buffer.Size(), qsizetype(1600));
    // Eight blocks make 2560 bytes for a room of 1600, so the first three, 960 bytes, give way and
    // blocks 3 to 7 remain.
    QCOMPARE(buffer.DroppedBytes(), qint64(3 * 320));
    QByteArray out(1600, Qt::Uninitialized);
    QCOMPARE(buffer.Read(out.data(), out.size()), qsizetype(1600));
    QCOMPARE(out, all.right(1600)); // the newest audio survives
}

void tst_VoiceDatagram::playbackBufferOversizedWrite()
{
    TVoicePlaybackBuffer buffer(8000, 100);
    const QByteArray first = Ramp(400, 1);
    buffer.Write(first.data(), first.size());
    const QByteArray huge = Ramp(5000, 2);
    // Write returns the bytes lost by this call, old and new together: the 400 already stored and
    // the first 3400 of the new 5000, 3800 in all.
    QCOMPARE(buffer.Write(huge.data(), huge.size()), qsizetype(400 + 5000 - 1600));
    QByteArray out(2000, Qt::Uninitialized);
    QCOMPARE(buffer.Read(out.data(), out.size()), qsizetype(1600));
    QCOMPARE(out.first(1600), huge.right(1600));
}

// Both ends work in whole 16-bit samples: 321 bytes store 320, a read of 33 gives 32 and a read of
// 1 gives 0. Half a sample would shift the byte pairs of all the audio after it.
void tst_VoiceDatagram::playbackBufferWholeSamples()
{
    TVoicePlaybackBuffer buffer(8000, 100);
    const QByteArray odd = Ramp(321);
    buffer.Write(odd.data(), odd.size());
    QCOMPARE(buffer.Size(), qsizetype(320));
    char out[64];
    QCOMPARE(buffer.Read(out, 33), qsizetype(32));
    QCOMPARE(buffer.Read(out, 1), qsizetype(0));
    QCOMPARE(buffer.Size(), qsizetype(288));
}

void tst_VoiceDatagram::playbackBufferSizedByRate_data()
{
    QTest::addColumn<int>("rate");
    QTest::newRow("H") << 32000;
    QTest::newRow("M") << 16000;
    QTest::newRow("L") << 8000;
}

void tst_VoiceDatagram::playbackBufferSizedByRate()
{
    QFETCH(int, rate);
    // Built without a rate, so the capacity comes from SetRate: ten blocks are 200 ms, for example
    // 12800 bytes at 32000 Hz.
    TVoicePlaybackBuffer buffer;
    buffer.SetRate(rate);
    // A few hundred milliseconds: ten 20 ms blocks.
    QCOMPARE(buffer.Capacity(), qsizetype(10 * VoiceBlockBytes(rate)));
    const QByteArray block = Ramp(100);
    buffer.Write(block.data(), block.size());
    // Setting the same rate again must also empty the buffer, so SetRate cannot return early when
    // the value is unchanged.
    buffer.SetRate(rate);
    QVERIFY(buffer.IsEmpty());
}

// Runs the tests without an application object, which suits them because none uses timers or an
// event loop.
QTEST_APPLESS_MAIN(tst_VoiceDatagram)
#include "tst_voicedatagram.moc"
