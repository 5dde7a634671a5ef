// The encoder's parts on their own: the send ring, the timer on a stand-in
// clock, the sleeps a stop cuts short, and the bounded address.
#include "CameraTestSupport.h"
#include "room/camera/encoder/EncoderParam.h"
#include "room/camera/encoder/MMTimers.h"
#include "room/camera/encoder/RingBuffer.h"
#include "room/camera/encoder/StopSignal.h"

#include <QtTest>
#include <atomic>
#include <thread>

using namespace CameraTest;

namespace {
// Tests the encoder's building blocks one at a time, without a network or a codec. Ring entries
// are pushed and popped on the test thread and compared byte for byte. The timer runs on a clock
// the test moves by hand, and an atomic counter shows how many ticks came. The remaining tests
// cover a sleep that another thread interrupts and the length limit on the stored address. Waits
// in real time only give other threads a chance to act.
QByteArray entry(const uint8_t *data, int32_t n) { return QByteArray(reinterpret_cast<const char *>(data), n); }

// Checks every 2 ms until the condition holds or the limit passes; a passing test therefore ends
// soon after the event and does not use up the whole limit.
bool waitFor(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(2);
    return cond();
}

// Counts ticks in an atomic, since the test reads the number while the timer may be raising it.
class CountingTimer : public TMMTimers
{
public:
    explicit CountingTimer(TTickClock &clock) : TMMTimers(clock) { }
    // Stops here and not in the base class: by the time a base destructor runs, ticks and this
    // timerProc are already gone, and a late tick would use them.
    ~CountingTimer() override { stopTimer(); }
    void timerProc() override { ++ticks; }
    std::atomic<int> ticks{0};
};
} // namespace

class tst_EncoderParts : public QObject
{
    Q_OBJECT
private slots:
    void ringFillsAndEmpties();
    void ringSlotGrowsForLongerEntry();
    void ringRefusesBadInput();
    void timerTicksOncePerPeriod();
    void timerCatchesUpThenStartsAfresh();
    void timerOneShotAndStop();
    void stopCutsSleepsShort();
    void urlIsBounded_data();
    void urlIsBounded();
};

// Entries are the numbers 0 to 99 as text, so a lost, repeated or reordered one shows up in the
// comparison.
void tst_EncoderParts::ringFillsAndEmpties()
{
    _ringbuffer_cb ring;
    QCOMPARE(RingBufferInit(ring, 100), 0);
    QCOMPARE(ring.buf_len, 100);
    const uint8_t *data = nullptr;
    QCOMPARE(RingBufferPop(ring, data), -1); // empty
    for (int i = 0; i < 100; ++i) {
        const QByteArray e = QByteArray::number(i);
        QCOMPARE(RingBufferPush(ring, reinterpret_cast<const uint8_t *>(e.constData()), int32_t(e.size())), 0);
    }
    // All 100 slots can be used; none is held back to tell full from empty, because flags do that.
    QVERIFY(ring.full_flag);
    // A push into a full ring drops the new entry and leaves the old ones, as the loop below finds
    // 0 to 99 intact.
    QCOMPARE(RingBufferPush(ring, reinterpret_cast<const uint8_t *>("x"), 1), -1); // full: dropped
    for (int i = 0; i < 100; ++i) {
        const int32_t n = RingBufferPop(ring, data);
        QCOMPARE(entry(data, n), QByteArray::number(i)); // in the order pushed
    }
    QVERIFY(ring.empty_flag);
    QCOMPARE(RingBufferPop(ring, data), -1);
    // and it goes round
    for (int i = 0; i < 250; ++i) {
        // 250 entries through 100 slots pass the end of the ring twice, and the texts from 0 to
        // 1743 vary the length between one and four bytes.
        const QByteArray e = QByteArray::number(i * 7);
        QCOMPARE(RingBufferPush(ring, reinterpret_cast<const uint8_t *>(e.constData()), int32_t(e.size())), 0);
        const int32_t n = RingBufferPop(ring, data);
        QCOMPARE(entry(data, n), e);
    }
}

// With two slots and a pop after each push, entries alternate: one slot takes 10, 700 and 10
// bytes, the other 5000 twice. A short entry after a long one must come back with its own length.
void tst_EncoderParts::ringSlotGrowsForLongerEntry()
{
    _ringbuffer_cb ring;
    QCOMPARE(RingBufferInit(ring, 2), 0);
    const QByteArray small(10, 'a'), large(5000, 'b'), medium(700, 'c');
    const uint8_t *data = nullptr;
    auto push = [&](const QByteArray &e) {
        return RingBufferPush(ring, reinterpret_cast<const uint8_t *>(e.constData()), int32_t(e.size()));
    };
    for (const QByteArray &e : {small, large, medium, large, small}) {
        QCOMPARE(push(e), 0);
        const int32_t n = RingBufferPop(ring, data);
        QCOMPARE(n, int32_t(e.size()));
        QCOMPARE(entry(data, n), e);
    }
    // the slot keeps its storage: a copy taken under the lock holds the bytes
    QCOMPARE(push(large), 0);
    const int32_t n = RingBufferPop(ring, data);
    // Pop gives a pointer into the ring, so the bytes are copied out before the next push; the
    // copy must not change when the ring is written again.
    const QByteArray copy = entry(data, n);
    QCOMPARE(push(small), 0);
    QCOMPARE(copy, large);
}

// Separates the results: -1 for a ring that cannot take or give an entry, -2 for a null pointer
// with a length, 0 for success.
void tst_EncoderParts::ringRefusesBadInput()
{
    _ringbuffer_cb ring;
    QCOMPARE(RingBufferInit(ring, 0), -1);
    QCOMPARE(RingBufferPush(ring, reinterpret_cast<const uint8_t *>("x"), 1), -1); // never made
    QCOMPARE(RingBufferInit(ring, 4), 0);
    QCOMPARE(RingBufferPush(ring, nullptr, 5), -2);
    // An empty entry still takes its place in the ring. Popping it gives length 0, which differs
    // from the -1 of an empty ring.
    QCOMPARE(RingBufferPush(ring, nullptr, 0), 0); // an encode without output
    const uint8_t *data = nullptr;
    QCOMPARE(RingBufferPop(ring, data), 0);
}

void tst_EncoderParts::timerTicksOncePerPeriod()
{
    FakeTickClock clock;
    CountingTimer timer(clock);
    QVERIFY(timer.startTimer(83, false));
    QCOMPARE(timer.TimePeriod(), 83u);
    QVERIFY(timer.IsRunning());
    // One millisecond short of the period. The real 30 ms that follow give a tick that comes too
    // early time to show itself.
    clock.advance(82);
    QTest::qWait(30);
    QCOMPARE(timer.ticks.load(), 0);
    clock.advance(1);
    QVERIFY(waitFor([&] { return timer.ticks == 1; }, 1000));
    // Four more periods bring the clock to 415, which is 5 * 83, so the total must be five, with
    // no tick lost or added.
    clock.advance(83 * 4);
    QVERIFY(waitFor([&] { return timer.ticks == 5; }, 1000));
    QTest::qWait(30);
    QCOMPARE(timer.ticks.load(), 5);
    // A refused period also ends the timer that was running.
    QVERIFY(!timer.startTimer(0, false)); // no period, no timer
    QVERIFY(!timer.IsRunning());
}

void tst_EncoderParts::timerCatchesUpThenStartsAfresh()
{
    // a second behind: every missed tick comes; a minute behind: one tick,
    // then the periods count from now
    FakeTickClock clock;
    CountingTimer timer(clock);
    QVERIFY(timer.startTimer(100, false));
    // 1000 / 100 = 10 ticks are owed and all of them are delivered.
    clock.advance(1000);
    QVERIFY(waitFor([&] { return timer.ticks == 10; }, 1000));
    clock.advance(60000);
    QVERIFY(waitFor([&] { return timer.ticks >= 11; }, 1000));
    QTest::qWait(50);
    // 60000 ms would be 600 ticks, so at most 12 in total proves that the backlog was dropped. One
    // spare tick is allowed for.
    QVERIFY2(timer.ticks <= 12, qPrintable(QString::number(timer.ticks)));
    // The count may be 11 or 12 here, so the last check is made relative to it.
    const int afresh = timer.ticks;
    clock.advance(100);
    QVERIFY(waitFor([&] { return timer.ticks == afresh + 1; }, 1000));
}

void tst_EncoderParts::timerOneShotAndStop()
{
    FakeTickClock clock;
    CountingTimer timer(clock);
    QVERIFY(timer.startTimer(50, true));
    // Ten periods pass at once, yet a one-shot timer gives a single tick.
    clock.advance(500);
    QVERIFY(waitFor([&] { return timer.ticks == 1; }, 1000));
    QTest::qWait(30);
    QCOMPARE(timer.ticks.load(), 1);
    // The same object can be started again after its one shot, and is stopped before the clock
    // moves.
    QVERIFY(timer.startTimer(50, false));
    timer.stopTimer();
    QVERIFY(!timer.IsRunning());
    clock.advance(500);
    QTest::qWait(30);
    QCOMPARE(timer.ticks.load(), 1); // nothing after the stop returned
}

// SleepFor gives false when the time ran out and true when a stop was raised, so callers can leave
// their loops on true.
void tst_EncoderParts::stopCutsSleepsShort()
{
    TStopSignal stop;
    QVERIFY(!stop.SleepFor(std::chrono::milliseconds(5)));
    QElapsedTimer t;
    t.start();
    std::thread raiser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.Raise();
    });
    QVERIFY(stop.SleepFor(std::chrono::milliseconds(5000)));
    // The limit sits far above the 50 ms before the raise and far below the 5000 asked for, so a
    // slow machine does not fail the test.
    QVERIFY(t.elapsed() < 1000);
    raiser.join();
    QVERIFY(stop.Raised());
    QVERIFY(stop.SleepFor(std::chrono::milliseconds(5000))); // raised: no sleep at all
    // The signal stays raised until Reset, so a later sleep would otherwise go on returning at
    // once.
    stop.Reset();
    QVERIFY(!stop.Raised());
}

void tst_EncoderParts::urlIsBounded_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");
    // 255 characters is the longest address accepted and 256 the first refused.
    QTest::newRow("255 characters") << 255 << true;
    QTest::newRow("256 characters") << 256 << false;
    QTest::newRow("2,047 characters") << 2047 << false;
    QTest::newRow("empty") << 0 << false;
}

void tst_EncoderParts::urlIsBounded()
{
    QFETCH(int, length);
    QFETCH(bool, fits);
    const QByteArray prefix("rtmp://127.0.0.1:1935/live/");
    // Pads the 27 characters of the prefix with filler to the exact length, so 255 takes 228 more.
    // The empty row still passes a valid pointer to an empty text; a null pointer is tried at the
    // end.
    const QByteArray url = length == 0 ? QByteArray() : prefix + QByteArray(length - int(prefix.size()), 's');
    tagENCODER_PARAM p;
    QCOMPARE(SetEncoderUrl(p, url.constData()), fits);
    if (fits)
        QCOMPARE(QByteArray(EncoderUrl(p)), url);
    else
        QVERIFY(!EncoderUrl(p)); // nothing cut short is left to connect to
    // a record filled without its terminator holds no address
    std::memset(p.strUrl, 'x', sizeof p.strUrl);
    QVERIFY(!EncoderUrl(p));
    QVERIFY(!SetEncoderUrl(p, nullptr));
}

// No widgets are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_EncoderParts)
#include "tst_encoderparts.moc"
