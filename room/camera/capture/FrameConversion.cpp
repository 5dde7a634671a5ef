/*
 * Turns pictures into the padded, bottom-up BGR24 buffer the encoder takes, and draws and reads
 * back a numbered test picture. Camera frames become a QImage first and then go through the same
 * conversion as the test pictures, so both end in one layout. The test number is drawn and read
 * through the same band rectangle, which keeps the two sides in step.
 */
#include "room/camera/capture/FrameConversion.h"

#include <QPainter>
#include <cstring>

int32_t Bgr24FrameBytes(int width, int height) { return ((width * 3 + 3) & ~3) * height; }

bool ConvertToBgr24BottomUp(const QImage& picture, int width, int height, std::vector<uint8_t>& out)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return false;
    // A 642 x 482 picture asked for at 640 x 480 is not resampled; the copy loop below leaves out
    // its last two columns and rows.
    const bool crop = picture.width() >= width && picture.width() - width <= 3 && picture.height() >= height
                      && picture.height() - height <= 3;
    QImage source = crop ? picture : picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (source.format() != QImage::Format_BGR888)
        source = source.convertToFormat(QImage::Format_BGR888);
    if (source.isNull())
        return false;
    const size_t row = static_cast<size_t>((width * 3 + 3) & ~3);
    // A row of 638 pixels holds 1914 bytes and takes 1916; zeroing first keeps bytes of an earlier
    // frame out of the padding.
    out.assign(row * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + row * static_cast<size_t>(height - 1 - y), source.constScanLine(y),
                    static_cast<size_t>(width) * 3);
    return true;
}

bool ConvertVideoFrame(const QVideoFrame& frame, int width, int height, std::vector<uint8_t>& out, QImage* picture)
{
    if (!frame.isValid())
        return false;
    const QImage image = frame.toImage();
    // The preview gets the whole picture, before any crop or scaling.
    if (picture)
        *picture = image;
    return ConvertToBgr24BottomUp(image, width, height, out);
}

QImage TestPatternImage(int width, int height, int index)
{
    QImage image(width, height, QImage::Format_RGB888);
    QPainter p(&image);
    static const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
    const int n = 7;
    // Each width is the difference of two rounded edges, so the bars meet without gaps.
    for (int i = 0; i < n; ++i)
        p.fillRect(i * width / n, 0, (i + 1) * width / n - i * width / n, height, bars[i]);
    p.fillRect(0, 0, width, height / 8, Qt::white);
    const int side = height / 4;
    const int travel = qMax(1, width - side);
    // The square runs right and then back: at 640 x 480 the travel is 520, so index 100 gives 800,
    // past the turn, and is drawn at 1040 - 800 = 240.
    const int x = (index * 8) % (2 * travel);
    p.fillRect(x < travel ? x : 2 * travel - x, height / 2 - side / 2, side, side, Qt::black);
    const QRect band = TestPatternNumberBand(width, height);
    const int number = index & kTestPatternNumberMask;
    for (int bit = 0; bit < kTestPatternNumberBits; ++bit) {
        const int left = bit * width / kTestPatternNumberBits;
        const int right = (bit + 1) * width / kTestPatternNumberBits;
        const bool one = (number >> (kTestPatternNumberBits - 1 - bit)) & 1;
        p.fillRect(left, band.top(), right - left, band.height(), one ? Qt::white : Qt::black);
    }
    p.end();
    return image;
}

QRect TestPatternNumberBand(int width, int height)
{
    const int top = height * 11 / 16;
    return QRect(0, top, width, height * 13 / 16 - top);
}

int ReadTestPatternNumber(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const QRect band = TestPatternNumberBand(picture.width(), picture.height());
    const int y = band.center().y();
    int number = 0;
    for (int bit = 0; bit < kTestPatternNumberBits; ++bit) {
        // Samples the middle of each block, x = 20 for the first at width 640, away from edges
        // that scaling blurs.
        const int x = (2 * bit + 1) * picture.width() / (2 * kTestPatternNumberBits);
        const int level = qGray(picture.pixel(x, y));
        if (level > 80 && level < 175)
            return -1;
        number = (number << 1) | (level >= 175 ? 1 : 0);
    }
    return number;
}

void TestPatternFrame(int width, int height, int index, std::vector<uint8_t>& out)
{
    ConvertToBgr24BottomUp(TestPatternImage(width, height, index), width, height, out);
}
