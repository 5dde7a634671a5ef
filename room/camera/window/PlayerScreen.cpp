/*
 * Paints the newest picture scaled into a centred rectangle, or the caption on black while there
 * is none; new pictures repaint at once, other changes wait for the event loop.
 */
#include "room/camera/window/PlayerScreen.h"

#include <QPainter>

// Qt does not erase an opaque widget first, so paintEvent must cover the whole panel, which its
// black fill does.
TPlayerScreen::TPlayerScreen(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TPlayerScreen::ShowVideoFrame(const QImage& picture, double aspectRatio)
{
    m_picture = picture;
    // Smaller ratios keep the previous shape, so PictureRect never divides by zero.
    if (aspectRatio > 0.01)
        m_aspect = aspectRatio;
    ++m_frames;
    repaint();   // shown as soon as it is decoded, not when the loop gets to it
}

void TPlayerScreen::SetAspectRatio(double aspectRatio)
{
    if (aspectRatio > 0.01)
        m_aspect = aspectRatio;
    update();
}

void TPlayerScreen::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void TPlayerScreen::ClearPicture()
{
    m_picture = QImage();
    update();
}

QRect TPlayerScreen::PictureRect() const
{
    if (width() <= 0 || height() <= 0)
        return {};
    // Full width is tried first, then full height: at 1.2, a 480 x 300 panel would need 400 rows,
    // so the picture becomes 360 x 300 at x 60.
    int w = width();
    int h = int(w / m_aspect + 0.5);
    if (h > height()) {
        h = height();
        w = int(h * m_aspect + 0.5);
    }
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void TPlayerScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_picture.isNull()) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
        return;
    }
    p.drawImage(PictureRect(), m_picture);
}
