/*
 * Chooses the source of a room window picture by its name: two names are painted here with
 * QPainter, and the rest go to RoomPicture. The painted shapes use fractions of the requested
 * size, so they scale with the button.
 */
#include "room/window/frame/FramePictures.h"

#include "room/ui/IconSets.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap Canvas(QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap's content is undefined, so it is cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap PausePicture(QSize size)
{
    QPixmap pixmap = Canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf2, 0xf6, 0xfc));
    // At 100 pixels wide the bars cover 26 to 43 and 57 to 74, leaving 26 free on both sides.
    painter.drawRoundedRect(QRectF(w * 0.26, h * 0.2, w * 0.17, h * 0.6), 1.5, 1.5);
    painter.drawRoundedRect(QRectF(w * 0.57, h * 0.2, w * 0.17, h * 0.6), 1.5, 1.5);
    return pixmap;
}

QPixmap VolumePicture(QSize size)
{
    QPixmap pixmap = Canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPainterPath speaker;
    speaker.moveTo(w * 0.12, h * 0.38);
    speaker.lineTo(w * 0.3, h * 0.38);
    speaker.lineTo(w * 0.52, h * 0.18);
    speaker.lineTo(w * 0.52, h * 0.82);
    speaker.lineTo(w * 0.3, h * 0.62);
    speaker.lineTo(w * 0.12, h * 0.62);
    speaker.closeSubpath();
    painter.fillPath(speaker, QColor(0xf2, 0xf6, 0xfc));
    // The line is w / 14 wide but at least 1.5, so it starts to grow above 21 pixels.
    painter.setPen(QPen(QColor(0xf2, 0xf6, 0xfc), qMax<qreal>(1.5, w / 14), Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree from three o'clock, counter-clockwise: -50 with a
    // span of 100 opens the arc to the right.
    painter.drawArc(QRectF(w * 0.38, h * 0.3, w * 0.3, h * 0.4), -50 * 16, 100 * 16);
    painter.drawArc(QRectF(w * 0.34, h * 0.16, w * 0.52, h * 0.68), -50 * 16, 100 * 16);
    return pixmap;
}

} // namespace

QPixmap FramePicture(const QString &name, QSize size)
{
    if (name == u"pausbtn")
        return PausePicture(size);
    if (name == u"btnVol")
        return VolumePicture(size);
    return RoomPicture(name, size);
}
