#include "lobby/window/LobbyPainting.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace LobbyPainting {

QFont LobbyFont(int pixelSize, bool bold)
{
    // Where Tahoma is missing: a sans font with Arabic letters.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void DrawTextLine(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, const QColor &colour)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void PaintRowState(QPainter &painter, const QStyleOptionViewItem &option)
{
    const QRect &r = option.rect;
    // Blend factor 80 of 255, as the list's selection rectangle.
    if (option.state & QStyle::State_Selected) {
        QColor c = (option.state & QStyle::State_HasFocus) ? QColor(0x9E, 0xC6, 0xF1) : QColor(0x9D, 0xCE, 0xFF);
        c.setAlpha(80);
        painter.fillRect(r, c);
    } else if (option.state & QStyle::State_MouseOver) {
        QColor c(0x9D, 0xCE, 0xFF);
        c.setAlpha(80);
        painter.fillRect(r, c);
    }
    painter.setPen(QColor(0xB4, 0xB4, 0xB4));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

qint64 AnimationMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace LobbyPainting
