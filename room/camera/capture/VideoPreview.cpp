/*
 * Keeps the newest frame and paints it centred on black; a new frame just schedules a repaint, so
 * one that comes before the paint replaces the last.
 */
#include "room/camera/capture/VideoPreview.h"

#include <QPainter>

TVideoPreview::TVideoPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoPreview"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVideoPreview::ShowFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void TVideoPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    QSize size = m_frame.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    // A 640 x 480 frame in an 800 x 480 widget starts at x = 80.
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_frame);
}
