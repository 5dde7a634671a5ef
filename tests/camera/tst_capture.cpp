// The capture layer without a camera: frame conversion, size texts, the
// format choice, the frame gate, the stand-in test-pattern source with its
// preview, and the system capture failing quietly where there is no device.
#include "room/camera/capture/CaptureAudio.h"
#include "room/camera/capture/CaptureVideo.h"
#include "room/camera/capture/DeviceList.h"
#include "room/camera/capture/FrameConversion.h"
#include "room/camera/capture/SampleGrabberCB.h"
#include "room/camera/capture/TestPatternCapture.h"
#include "room/camera/capture/VideoPreview.h"
#include "room/camera/encoder/H264Encoder.h"

#include <QMediaDevices>
#include <QtTest>
#include <atomic>
#include <mutex>
#include <thread>

namespace {
// Checks the capture layer with pictures, format lists and buffers made in memory, so most cases
// need no hardware. The data slots supply rows, and the slots they feed compare converted bytes or
// chosen indexes with values worked out by hand. Other tests push buffers straight into the frame
// gate, or open a source on a widget and follow a frame to both the handler and the preview. Where
// a handler shares variables with the test body, the source test holds a mutex and the
// handler-change test uses atomics. Sources are opened before grabbing starts and closed at the
// end.
QImage numbered(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    // Red repeats after 251 columns and green after 241 rows, while blue mixes both, so a shifted
    // row, a flipped picture or swapped channels changes the bytes. Pixel (2, 1) gets red 2, green
    // 1 and blue 15.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y) % 256));
    return img;
}

// Polls through qWait, which keeps the event loop running, so queued work such as a preview update
// can arrive meanwhile. The condition is evaluated once more at the end, so it must bear repeated
// calls, and a change during the last wait still counts.
bool waitFor(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(10);
    return cond();
}

// Looks the preview up by type and object name among the panel's children and gives null when
// there is none, which is how the tests see that a preview was created or removed.
TVideoPreview *previewIn(QWidget &panel) { return panel.findChild<TVideoPreview *>(QStringLiteral("VideoPreview")); }
} // namespace

// Lets the list be stored in a QVariant, which addColumn and QFETCH need to carry it from the data
// slot to the test.
Q_DECLARE_METATYPE(QList<TFormatInfo>)

class tst_Capture : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls a slot ending in _data first to build the rows, then runs the slot of the same
    // name once per row.
    void frameConversion_data();
    void frameConversion();
    void scaledWhenFarFromSize();
    void cameraPixelFormats_data();
    void cameraPixelFormats();
    void sizeTexts();
    void chooseFormat_data();
    void chooseFormat();
    void grabberGate();
    void changingHandlerWaitsForCall();
    void testPatternSource();
    void testPatternProvider();
    void noCameraHere();
    void audioCaptureOnlyOpensAndCloses();
};

// The second size is the one asked of the converter. In the cropped rows it is the source rounded
// down to a multiple of 4: 638 x 482 gives 636 x 480.
void tst_Capture::frameConversion_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("640x480 as it is") << QSize(640, 480) << QSize(640, 480);
    QTest::newRow("638 cropped to 636") << QSize(638, 482) << QSize(636, 480);
    QTest::newRow("639x479 cropped to 636x476") << QSize(639, 479) << QSize(636, 476);
    // Six pixels take 18 bytes, so this is the row that needs padding; the widths 640 and 636
    // already give whole multiples of 4 bytes.
    QTest::newRow("rows padded to 4 bytes") << QSize(6, 3) << QSize(6, 3);
}

// Compares equal coordinates in source and output, so cropping must take columns off the right and
// lines off the bottom, without shifting or scaling the rest.
void tst_Capture::frameConversion()
{
    QFETCH(QSize, source);
    QFETCH(QSize, frame);
    const QImage picture = numbered(source.width(), source.height());
    std::vector<uint8_t> out;
    QVERIFY(ConvertToBgr24BottomUp(picture, frame.width(), frame.height(), out));
    // Rounds the row up to 4 bytes: 6 pixels give (18 + 3) & ~3 = 20, while 636 pixels give 1908
    // and stay as they are.
    const int row = (frame.width() * 3 + 3) & ~3;
    QCOMPARE(int(out.size()), row * frame.height());
    QCOMPARE(int(out.size()), Bgr24FrameBytes(frame.width(), frame.height()));
    // Mismatches are counted and compared once at the end, instead of running a QCOMPARE for each
    // pixel.
    int wrong = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const uint8_t *p = out.data() + size_t(row) * (frame.height() - 1 - y); // bottom row first
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            // Bytes are expected in the order blue, green, red, the reverse of the RGB888 source.
            wrong += p[3 * x] != qBlue(c) || p[3 * x + 1] != qGreen(c) || p[3 * x + 2] != qRed(c);
        }
        // Padding must be zero and not left over from something else; with 6 pixels these are
        // bytes 18 and 19 of the row.
        for (int pad = frame.width() * 3; pad < row; ++pad)
            wrong += p[pad] != 0;
    }
    QCOMPARE(wrong, 0);
}

// The upper half is blue and the lower half red, so the result shows whether the whole picture was
// used as well as which way up it is.
void tst_Capture::scaledWhenFarFromSize()
{
    // a camera that gives another size than asked: scaled to the frame size
    QImage picture(1280, 960, QImage::Format_RGB888);
    picture.fill(Qt::red);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 1280; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    std::vector<uint8_t> out;
    QVERIFY(ConvertToBgr24BottomUp(picture, 640, 480, out));
    QCOMPARE(int(out.size()), 640 * 3 * 480);
    // A row of 640 pixels is 1920 bytes, already a multiple of 4, so the offset needs no padding
    // term.
    const uint8_t *top = out.data() + 640 * 3 * 479; // the last row is the top
    QCOMPARE(int(top[0]), 255);                      // blue
    QCOMPARE(int(top[2]), 0);
    // This tells scaling from cropping: a 640 x 480 cut from the top left corner would be blue
    // throughout, with no red in the first output row.
    QCOMPARE(int(out[2]), 255); // the bottom red
    // A null picture must be refused through the return value.
    QVERIFY(!ConvertToBgr24BottomUp(QImage(), 640, 480, out));
}

// The enum travels as an int, a type QtTest columns already know, and is cast back in the test.
void tst_Capture::cameraPixelFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("BGRX") << int(QVideoFrameFormat::Format_BGRX8888);
    QTest::newRow("YUYV") << int(QVideoFrameFormat::Format_YUYV);
    QTest::newRow("NV12") << int(QVideoFrameFormat::Format_NV12);
}

void tst_Capture::cameraPixelFormats()
{
    // What a camera hands the sink: red above, blue below, in its own format.
    QFETCH(int, format);
    const auto pixelFormat = QVideoFrameFormat::PixelFormat(format);
    const QSize size(64, 48);
    QVideoFrame frame(QVideoFrameFormat(size, pixelFormat));
    // The planes can be written only while the frame is mapped; it is unmapped before conversion
    // so that the converter can map it itself.
    QVERIFY(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < size.height(); ++y) {
        const bool top = y < size.height() / 2;
        if (pixelFormat == QVideoFrameFormat::Format_BGRX8888) {
            // Lines are stepped by bytesPerLine and not by width times pixel size, because a frame
            // may pad its lines.
            uchar *p = frame.bits(0) + y * frame.bytesPerLine(0);
            for (int x = 0; x < size.width(); ++x) {
                p[4 * x] = top ? 0 : 255;
                p[4 * x + 1] = 0;
                p[4 * x + 2] = top ? 255 : 0;
                p[4 * x + 3] = 255;
            }
        } else if (pixelFormat == QVideoFrameFormat::Format_YUYV) {
            uchar *p = frame.bits(0) + y * frame.bytesPerLine(0);
            for (int x = 0; x < size.width(); x += 2) {
                // Four bytes hold two pixels as Y, U, Y, V. In video-range BT.601, red is about Y
                // 81, U 90, V 240 and blue about Y 41, U 240, V 110.
                const uchar yuyv[4] = {uchar(top ? 81 : 41), uchar(top ? 90 : 240), uchar(top ? 81 : 41),
                                       uchar(top ? 240 : 110)};
                // A pixel takes two bytes on average, so the pair starting at pixel x begins at
                // byte 2 * x.
                memcpy(p + 2 * x, yuyv, 4);
            }
        } else {
            memset(frame.bits(0) + y * frame.bytesPerLine(0), top ? 81 : 41, size_t(size.width()));
            // NV12 keeps one line of interleaved U and V for two lines of luma, so the 48 lines
            // here have 24 chroma lines and odd lines write none.
            if (y % 2 == 0) {
                uchar *uv = frame.bits(1) + (y / 2) * frame.bytesPerLine(1);
                for (int x = 0; x < size.width(); x += 2) {
                    uv[x] = uchar(top ? 90 : 240);
                    uv[x + 1] = uchar(top ? 240 : 110);
                }
            }
        }
    }
    frame.unmap();
    std::vector<uint8_t> out;
    QImage picture;
    QVERIFY(ConvertVideoFrame(frame, 64, 48, out, &picture));
    QCOMPARE(picture.size(), size);
    QCOMPARE(int(out.size()), 64 * 3 * 48);
    const uint8_t *topRow = out.data() + 64 * 3 * 40; // near the top of the picture
    const uint8_t *bottomRow = out.data() + 64 * 3 * 8;
    // The limits are loose because going from YUV to RGB rounds, so an exact 255 or 0 cannot be
    // expected.
    QVERIFY2(topRow[2] > 200 && topRow[0] < 60, qPrintable(QStringLiteral("%1 %2").arg(topRow[2]).arg(topRow[0])));
    QVERIFY2(bottomRow[0] > 200 && bottomRow[2] < 60,
             qPrintable(QStringLiteral("%1 %2").arg(bottomRow[0]).arg(bottomRow[2])));
    // An invalid frame is refused; this call also shows that the picture argument may be left out.
    QVERIFY(!ConvertVideoFrame(QVideoFrame(), 64, 48, out));
}

// Texts are added behind what the list already holds, in the order given, and a repeated size is
// kept twice.
void tst_Capture::sizeTexts()
{
    QStringList list{"kept"};
    AppendSizeTexts({QSize(640, 480), QSize(320, 240), QSize(640, 480)}, list);
    QCOMPARE(list, (QStringList{"kept", "640 X 480", "320 X 240", "640 X 480"}));
    QCOMPARE(SizeText(QSize(1920, 1080)), QStringLiteral("1920 X 1080"));
}

// Each row lists formats, the wanted size and the expected index into that list, with -1 for no
// match. The last two numbers of a format act as its rate range, tested against the 12 frames a
// second that chooseFormat() passes.
void tst_Capture::chooseFormat_data()
{
    using F = QVideoFrameFormat;
    QTest::addColumn<QList<TFormatInfo>>("formats");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("chosen");
    const TFormatInfo nv12{QSize(640, 480), F::Format_NV12, 5, 30};
    const TFormatInfo yuyv{QSize(640, 480), F::Format_YUYV, 5, 30};
    const TFormatInfo mjpg{QSize(640, 480), F::Format_Jpeg, 5, 30};
    const TFormatInfo slow{QSize(640, 480), F::Format_YUYV, 1, 5};
    const TFormatInfo big{QSize(1280, 720), F::Format_YUYV, 5, 30};
    const TFormatInfo odd{QSize(638, 482), F::Format_YUYV, 5, 30};
    QTest::newRow("YUY2 before NV12") << QList<TFormatInfo>{nv12, yuyv} << QSize(640, 480) << 1;
    // JPEG ranks level with YUYV here, so the earlier entry wins the tie.
    QTest::newRow("first of the best") << QList<TFormatInfo>{mjpg, yuyv} << QSize(640, 480) << 0;
    // The YUYV entry covers 1 to 5 and cannot give 12, so NV12 wins although its pixel format
    // ranks lower.
    QTest::newRow("rate range first") << QList<TFormatInfo>{slow, nv12} << QSize(640, 480) << 1;
    QTest::newRow("other pixel format only") << QList<TFormatInfo>{big, nv12} << QSize(640, 480) << 1;
    // 638 x 482 rounded down to multiples of 4 is 636 x 480, so it matches a request its raw size
    // does not equal.
    QTest::newRow("rounded size from the larger") << QList<TFormatInfo>{big, odd} << QSize(636, 480) << 1;
    QTest::newRow("exact before larger") << QList<TFormatInfo>{odd, yuyv} << QSize(640, 480) << 1;
    // Both listed formats are larger than the request, and being larger is not enough to be
    // picked.
    QTest::newRow("no such size") << QList<TFormatInfo>{big, yuyv} << QSize(320, 240) << -1;
    QTest::newRow("nothing listed") << QList<TFormatInfo>{} << QSize(640, 480) << -1;
}

void tst_Capture::chooseFormat()
{
    QFETCH(QList<TFormatInfo>, formats);
    QFETCH(QSize, size);
    QFETCH(int, chosen);
    QCOMPARE(ChooseFormat(formats, size.width(), size.height(), 12), chosen);
}

// Walks the gate through closed, open and closed again, and counts calls to prove when the handler
// ran.
void tst_Capture::grabberGate()
{
    TSampleGrabberCB cb;
    int calls = 0;
    double time = 0;
    int32_t length = 0;
    const uint8_t frame[12] = {1, 2, 3};
    auto handler = [&](double t, const uint8_t *b, int32_t n) {
        ++calls;
        time = t;
        length = n;
        // Compares addresses, so the buffer must reach the handler as the caller's own pointer and
        // not as a copy. A failure here leaves only the lambda but is still recorded for the test.
        QCOMPARE(b, frame);
    };
    // before GrabVideoFrames(true): nothing handed on
    QCOMPARE(cb.BufferCB(0.5, frame, 12), TSampleGrabberCB::kOk);
    // A handler passed together with false must stay silent: the flag opens the gate, not the
    // presence of a handler.
    cb.GrabVideoFrames(false, handler);
    QCOMPARE(cb.BufferCB(0.5, frame, 12), TSampleGrabberCB::kOk);
    QCOMPARE(calls, 0);
    cb.GrabVideoFrames(true, handler);
    QCOMPARE(cb.BufferCB(1.25, frame, 12), TSampleGrabberCB::kOk);
    QCOMPARE(calls, 1);
    QCOMPARE(time, 1.25);
    QCOMPARE(length, 12);
    // With the gate open, a null buffer is reported to the caller and never reaches the handler.
    // SampleCB answers kOk but hands nothing on, so the count stays at 1.
    QCOMPARE(cb.BufferCB(1.5, nullptr, 12), TSampleGrabberCB::kInvalidPointer);
    QCOMPARE(cb.SampleCB(1.5, frame), TSampleGrabberCB::kOk);
    QCOMPARE(calls, 1);
    cb.GrabVideoFrames(false, handler);
    cb.BufferCB(2, frame, 12);
    QCOMPARE(calls, 1);
}

// One thread is held inside the handler for 200 ms while the test thread swaps the handler out;
// the swap must block until the running call has ended.
void tst_Capture::changingHandlerWaitsForCall()
{
    // Once GrabVideoFrames returns, the old handler (an encoder about to be
    // freed) is not running and will not run.
    TSampleGrabberCB cb;
    std::atomic<bool> inside{false}, finished{false};
    cb.GrabVideoFrames(true, [&](double, const uint8_t *, int32_t) {
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        finished = true;
    });
    const uint8_t frame[4] = {};
    std::thread streaming([&] { cb.BufferCB(0, frame, 4); });
    // Without this wait the gate could close before the handler was entered, and the check on
    // finished would fail for the wrong reason.
    QVERIFY(waitFor([&] { return inside.load(); }, 2000));
    cb.GrabVideoFrames(false, {});
    // Checked before the join, since after the join the flag would be set whether or not
    // GrabVideoFrames had waited.
    QVERIFY(finished);
    streaming.join();
}

// Follows one source through its life: refused and accepted opening, grabbing, preview, resizing
// and closing twice. Open2 and Close give 0 for success.
void tst_Capture::testPatternSource()
{
    QWidget panel;
    panel.resize(320, 240);
    panel.show();
    TTestPatternCapture source;
    QCOMPARE(source.Open2(1, &panel, 636, 480, 12), 1); // one device only
    QCOMPARE(source.Open2(0, &panel, 636, 480, 12), 0);
    TVideoPreview *preview = previewIn(panel);
    QVERIFY(preview);
    QCOMPARE(preview->geometry(), QRect(0, 0, 320, 240));

    // Guards the counter, the sizes and the saved frame, which the handler writes and the test
    // body reads.
    std::mutex mutex;
    int frames = 0;
    QList<int32_t> sizes;
    std::vector<uint8_t> first;
    source.GrabVideoFrames(true, [&](double, const uint8_t *b, int32_t n) {
        std::lock_guard<std::mutex> lock(mutex);
        if (frames++ == 0)
            first.assign(b, b + n);
        sizes << n;
    });
    // At 12 a second, 700 ms make about 8 frames; the bounds of 5 and 11 leave room for an uneven
    // start or a busy machine.
    QTest::qWait(700);
    source.GrabVideoFrames(false, {});
    {
        std::lock_guard<std::mutex> lock(mutex);
        QVERIFY2(frames >= 5 && frames <= 11, qPrintable(QString::number(frames))); // 12 a second
        QCOMPARE(sizes.first(), 636 * 3 * 480);
        QCOMPARE(sizes.count(sizes.first()), sizes.size());
        // bottom row first: the last row is the white bar at the top, the
        // first crosses the colour bars (yellow second)
        const uint8_t *topRow = first.data() + size_t(636 * 3) * 479;
        // A line is split into seven bars of about 90 pixels. The sum gives 1908 / 2 / 7 = 136,
        // one and a half bars in and so the middle of the second.
        const int x = 636 * 3 / 2 / 7; // in the second bar
        QCOMPARE(QList<int>({topRow[3 * x], topRow[3 * x + 1], topRow[3 * x + 2]}), QList<int>({255, 255, 255}));
        QCOMPARE(QList<int>({first[3 * x], first[3 * x + 1], first[3 * x + 2]}), QList<int>({0, 255, 255}));
    }
    // what the encoder takes for the same size
    _CodecContext ctx;
    ctx.width = 636;
    ctx.height = 480;
    ctx.csp = kCspBgr24BottomUp;
    ctx.frame_rate = 12;
    ctx.rc_mode = kRcAverageBitrate;
    ctx.bit_rate = 120;
    QVERIFY(H264EncoderOpen(&ctx));
    QCOMPARE(ctx.data_in_size, sizes.first());
    H264EncoderClose(&ctx);

    // The preview may get its picture later than the handler, so this waits with the event loop
    // running.
    QVERIFY(waitFor([&] { return !preview->Frame().isNull(); }, 2000));
    QCOMPARE(preview->Frame().size(), QSize(636, 480));
    // Saves a picture of the panel when the variable names a folder; otherwise nothing is written.
    const QString shots = qEnvironmentVariable("VARNESK_SHOT_DIR");
    if (!shots.isEmpty())
        panel.grab().save(shots + QStringLiteral("/capture-preview.png"));
    source.ResizeWindow(200, 150);
    QCOMPARE(preview->geometry(), QRect(0, 0, 200, 150));

    QCOMPARE(source.Close(), 0);
    // 200 ms cover two frame periods of about 83 ms, so a source still running after Close would
    // raise the count.
    const int made = source.FramesMade();
    QTest::qWait(200);
    QCOMPARE(source.FramesMade(), made);
    // Close removes the preview from the panel, so the pointer fetched earlier must not be used
    // from here on.
    QVERIFY(!previewIn(panel));
    QCOMPARE(source.Close(), 0);
}

// The provider hands its source over as a unique_ptr, so the caller owns it. The source also opens
// with no panel to preview on.
void tst_Capture::testPatternProvider()
{
    TTestPatternProvider provider;
    QCOMPARE(provider.VideoDevices(), QStringList{"Test Pattern"});
    QCOMPARE(provider.VideoSizes("Test Pattern"), (QStringList{"640 X 480", "320 X 240"}));
    QVERIFY(provider.VideoSizes("test pattern").isEmpty()); // names are exact
    std::unique_ptr<TCaptureSource> capture = provider.NewCapture();
    QVERIFY(capture);
    QCOMPARE(capture->Open2(0, nullptr, 320, 240, 12), 0);
    QCOMPARE(capture->Close(), 0);
}

// Holds only where no camera is attached, so it is skipped elsewhere.
void tst_Capture::noCameraHere()
{
    if (!QMediaDevices::videoInputs().isEmpty())
        QSKIP("this machine has a camera");
    // The two lists behave differently: listing devices replaces the old contents, while listing
    // sizes for an unknown name leaves the list untouched.
    QStringList list{"stale"};
    ListVideoDevices(list);
    QVERIFY(list.isEmpty());
    QCOMPARE(SystemCaptureProvider().VideoDevices(), QStringList());
    QStringList sizes{"kept"};
    ListVideoSizes("No Such Camera", sizes);
    QCOMPARE(sizes, QStringList{"kept"});
    QVERIFY(GetDeviceFilter(TDeviceCategory::VideoInput, "No Such Camera").isNull());
    QVERIFY(GetDeviceFilter(TDeviceCategory::AudioInput, "No Such Camera").isNull());
    QCOMPARE(FindDeviceByName({}, "x"), -1);

    QWidget panel;
    panel.resize(320, 240);
    TCaptureVideo capture;
    QStringList messages;
    capture.SetMessageFunction([&](QWidget *, const QString &text) { messages << text; });
    // Close gives 0 in every state tried here: never opened, after failed openings, and repeated.
    QCOMPARE(capture.Close(), 0); // never opened
    QCOMPARE(capture.Open2(0, &panel, 640, 480, 12), 1);
    QCOMPARE(capture.Open2(-1, &panel, 640, 480, 12), 1);
    QVERIFY(messages.isEmpty()); // a device that does not exist fails silently
    QCOMPARE(capture.Close(), 0);
    QCOMPARE(capture.Close(), 0);
    QVERIFY(!previewIn(panel));
}

// Needs no microphone: the device name is made up, and the list from EnumDevices is not examined
// because it depends on the machine.
void tst_Capture::audioCaptureOnlyOpensAndCloses()
{
    TCaptureAudio audio;
    QStringList messages;
    // Set before Open, so that the error text lands in the list.
    audio.m_showMessage = [&](const QString &text) { messages << text; };
    QStringList devices;
    QVERIFY(audio.EnumDevices(devices));
    QVERIFY(!audio.Open("no such device"));
    QCOMPARE(messages, QStringList{"Error Occurred!"});
    // Grabbing cannot be switched on while no device is open, but switching it off is accepted.
    QVERIFY(!audio.GrabAudioFrames(true, [](const uint8_t *, int32_t) {}));
    QVERIFY(audio.GrabAudioFrames(false, {}));
    QVERIFY(audio.Close());
    QVERIFY(!audio.m_bRecording);
}

// Makes a full QApplication, which the widgets in these tests need.
QTEST_MAIN(tst_Capture)
#include "tst_capture.moc"
