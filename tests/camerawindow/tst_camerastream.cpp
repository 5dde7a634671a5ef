// The own camera window's stream without the window: the desktop's mouse
// marker, the screen grab on a private X server, and the desktop path
// (device -1) publishing to nginx from the UI thread, one grab at a time.
#include "NginxRtmpServer.h"
#include "room/camera/capture/TestPatternCapture.h"
#include "room/camera/encoder/MediaEncoder.h"
#include "room/camera/window/SendDataStream.h"

#include <QPainter>
#include <QtTest>
#include <cstring>
#include <vector>

namespace {
// Exercises TSendDataStream directly: its two static drawing helpers on plain buffers, then whole
// streams that publish to nginx. The record built here is zeroed first, and its device number -1
// selects the desktop, so no camera is opened. Timer ticks only ask for a grab; the grab itself
// runs later in the UI thread's event loop. That is why the tests wait with QTRY or qWait before
// they compare counters.
_DEVICEITEM_INFO DesktopInfo(const QString &url, int width, int height)
{
    _DEVICEITEM_INFO info;
    std::memset(&info, 0, sizeof info);
    info.nDeviceID = -1;
    info.uWidth = width;
    info.uHeight = height;
    info.uFrameRate = 12;
    info.uInterval = 6;
    info.uQuality = 100;
    info.uBitrate = 120;
    info.uSamplesPerSec = 16000;
    info.uBitsPerSample = 16;
    info.uChanels = 1;
    SetInfoText(info.strAddress, url.toUtf8());
    return info;
}

// A plain window of one colour at the screen's top-left.
class Square : public QWidget
{
public:
    explicit Square(QColor colour)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_colour(colour)
    {
        // Covers screen columns and rows 0 to 39; the grab test picks its points by these edges.
        setGeometry(0, 0, 40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};
} // namespace

class tst_CameraStream : public QObject
{
    Q_OBJECT
private slots:
    void drawCursor_data();
    void drawCursor();
    void screenGrabIsBottomUp();
    void desktopPublishes();
    void tickSkippedWhileGrabPending();
    void recordKeepsItsLayout();
};

// A marker is drawn for x from 1 to w - 6 and y from 1 to h - 6. With w = 64, x = 58 is drawn and
// x = 59 is not.
void tst_CameraStream::drawCursor_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("drawn");
    constexpr int w = 64, h = 48;
    QTest::newRow("x 0") << QPoint(0, 10) << false;
    QTest::newRow("y 0") << QPoint(10, 0) << false;
    QTest::newRow("5 px from the right") << QPoint(w - 5, 10) << false;
    QTest::newRow("5 px from the bottom") << QPoint(10, h - 5) << false;
    QTest::newRow("left of the screen") << QPoint(-3, 10) << false;
    QTest::newRow("inside, top-left") << QPoint(1, 1) << true;
    QTest::newRow("inside") << QPoint(20, 30) << true;
    QTest::newRow("inside, 6 px from the corner") << QPoint(w - 6, h - 6) << true;
}

void tst_CameraStream::drawCursor()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, drawn);
    constexpr int w = 64, h = 48;
    std::vector<uint8_t> buffer(size_t(w) * h * 3, 0);
    QCOMPARE(TSendDataStream::DrawCursorAt(buffer.data(), w, h, pos), drawn);
    int painted = 0;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const uint8_t *p = buffer.data() + (size_t(row) * w + col) * 3;
            // The marker is 5 by 5 pixels, 25 in all, and rows count from the bottom. With h = 48
            // and y = 30 it fills buffer rows 14 to 18. At y = 0 it would need row 48, one past
            // the end, which is why that position is refused.
            const bool inBlock =
                drawn && row <= h - pos.y() && row >= h - pos.y() - 4 && col >= pos.x() && col <= pos.x() + 4;
            if (inBlock) {
                QCOMPARE(QList<int>({p[0], p[1], p[2]}), QList<int>({0xFF, 0, 0}));
                ++painted;
            } else {
                QCOMPARE(QList<int>({p[0], p[1], p[2]}), QList<int>({0, 0, 0}));
            }
        }
    }
    QCOMPARE(painted, drawn ? 25 : 0);
}

void tst_CameraStream::screenGrabIsBottomUp()
{
    Square square(Qt::red);
    square.show();
    QVERIFY(QTest::qWaitForWindowExposed(&square));
    // An exposed window may not have its colour on the screen yet, so the grab waits a little
    // longer.
    QTest::qWait(200);
    constexpr int w = 64, h = 48;
    // Filled with a value that isn't red, so a grab that wrote nothing would fail the colour
    // checks.
    std::vector<uint8_t> buffer(size_t(w) * h * 3, 0x55);
    TSendDataStream::GrabScreen(buffer.data(), w, h);
    // the screen's top rows are the buffer's last, in BGR
    const auto pixel = [&](int col, int rowFromBottom) {
        const uint8_t *p = buffer.data() + (size_t(rowFromBottom) * w + col) * 3;
        return QList<int>({p[0], p[1], p[2]});
    };
    QCOMPARE(pixel(5, h - 1), QList<int>({0, 0, 255}));
    // The square's far corner: row 48 - 40 = 8 from the bottom is screen row 39, its last.
    QCOMPARE(pixel(39, h - 40), QList<int>({0, 0, 255}));
    QVERIFY(pixel(5, 0) != QList<int>({0, 0, 255}));      // screen row 47, below the square
    QVERIFY(pixel(50, h - 1) != QList<int>({0, 0, 255})); // right of it
}

void tst_CameraStream::desktopPublishes()
{
    NginxRtmpServer nginx;
    QString error;
    QVERIFY2(nginx.start(&error), qPrintable(error));
    const _DEVICEITEM_INFO info = DesktopInfo(nginx.url("desk"), 320, 240);
    TTestPatternProvider provider;
    TSendDataStream stream(&info, provider);
    QVERIFY(stream.Start(nullptr));
    // 1000 ms / 12 frames = 83.3, cut to whole milliseconds.
    QCOMPARE(stream.TimePeriod(), 83u);
    QCOMPARE(stream.EncoderParam().nVideoWidth, 320);
    QCOMPARE(stream.EncoderParam().nVideoFPS, 12);
    QTRY_VERIFY_WITH_TIMEOUT(stream.DesktopGrabs() >= 6, 3000);
    QVERIFY(nginx.errorLog().contains("publish: name='desk'"));
    QVERIFY(stream.Stop());
    const int grabs = stream.DesktopGrabs();
    // a tick posted before the stop grabs nothing
    stream.timerProc();
    // Gives the event loop time to run a grab, so an unchanged count shows that the late tick
    // really did nothing.
    QTest::qWait(150);
    QCOMPARE(stream.DesktopGrabs(), grabs);
    QCOMPARE(stream.Encoder()->State(), int(TMediaEncoder::kStopped));
}

void tst_CameraStream::tickSkippedWhileGrabPending()
{
    NginxRtmpServer nginx;
    QString error;
    QVERIFY2(nginx.start(&error), qPrintable(error));
    const _DEVICEITEM_INFO info = DesktopInfo(nginx.url("desk2"), 160, 120);
    TTestPatternProvider provider;
    TSendDataStream stream(&info, provider);
    QVERIFY(stream.Start(nullptr));
    // With the timer stopped, the counters move only through the calls below, and the values read
    // next serve as the baseline.
    QVERIFY(stream.stopTimer()); // the ticks by hand from here
    const int grabs = stream.DesktopGrabs();
    const int skipped = stream.SkippedTicks();
    stream.timerProc();
    // The event loop doesn't run between these two calls, so the first grab is still waiting and
    // the second tick is counted as skipped instead of queueing another.
    stream.timerProc(); // the first grab has not run yet
    QCOMPARE(stream.SkippedTicks(), skipped + 1);
    QTRY_COMPARE(stream.DesktopGrabs(), grabs + 1);
    // Once the waiting grab has run, the next tick is accepted again.
    stream.timerProc();
    QTRY_COMPARE(stream.DesktopGrabs(), grabs + 2);
}

void tst_CameraStream::recordKeepsItsLayout()
{
    // Adding, resizing or reordering fields in the record shifts these numbers and fails here.
    QCOMPARE(sizeof(_DEVICEITEM_INFO), size_t(6216));
    QCOMPARE(offsetof(_DEVICEITEM_INFO, strAddress), size_t(2084));
    QCOMPARE(offsetof(_DEVICEITEM_INFO, pGuidA), size_t(6180));
    QCOMPARE(offsetof(_DEVICEITEM_INFO, uChanels), size_t(6212));
    _DEVICEITEM_INFO info;
    SetInfoText(info.strAddress, QByteArray(3000, 'a'));
    // 3000 characters are cut to 2047 plus the terminating zero. The record isn't zeroed first, so
    // that zero has to come from SetInfoText.
    QCOMPARE(std::strlen(info.strAddress), size_t(2047));
}

QTEST_MAIN(tst_CameraStream)
#include "tst_camerastream.moc"
