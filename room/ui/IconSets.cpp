/*
 * Loads pictures from the program's resources by a built path and draws a blue disc instead when
 * one does not load.
 */
#include "room/ui/IconSets.h"

#include <QPainter>

bool IsNewIconStyle(const QString &iconStyle) { return iconStyle == QLatin1String("NEW"); }

QSize UserIconSize(bool newSet) { return newSet ? QSize(28, 28) : QSize(24, 24); }

static QPixmap Placeholder(QSize size, const QString &label)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x4a, 0x78, 0xb0));
    painter.setPen(Qt::NoPen);
    // Inset by one pixel on each side, which keeps the smoothed edge inside the pixmap.
    painter.drawEllipse(pixmap.rect().adjusted(1, 1, -1, -1));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // A third of the height but at least 8 pixels: 28 gives 9, 24 gives 8.
    font.setPixelSize(qMax(8, size.height() / 3));
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, label);
    return pixmap;
}

QPixmap UserIcon(bool newSet, int index)
{
    // Index 7 gives U7.png in the new set and M7.png in the older. Without a picture the disc
    // shows the number.
    const QString path = (newSet ? QStringLiteral(":/Uicons/U") : QStringLiteral(":/Uicons/M"))
                         + QString::number(index) + QStringLiteral(".png");
    QPixmap pixmap(path);
    return pixmap.isNull() ? Placeholder(UserIconSize(newSet), QString::number(index)) : pixmap;
}

QPixmap RoomPicture(const QString &name, QSize fallbackSize)
{
    QPixmap pixmap(QStringLiteral(":/room/") + name + QStringLiteral(".png"));
    return pixmap.isNull() ? Placeholder(fallbackSize, QString()) : pixmap;
}
