/*
 * Paints a tool button entirely by itself instead of through the widget style. The setters and the
 * enter and leave handlers just store a value and request a repaint; paintEvent then derives the
 * whole look from those members and the button's own state. It works from back to front: face,
 * gloss and frame, then the menu part, which narrows the space left, then picture and caption.
 */
#include "room/window/theme/GlassButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>

namespace {

QColor Greyed(const QColor &color)
{
    // The default glass (59, 75, 97) has a grey value of 72, which the lightening lifts to about
    // 82. Lightening scales the value, so pure black stays black.
    const int grey = qGray(color.rgb());
    return QColor(grey, grey, grey).lighter(115);
}

// A caption whose colour is close to the face's in brightness (white on a
// white face) gets a thin halo of the opposite brightness, so it stays legible
// whatever colours a room chooses.
QColor HaloFor(const QColor &text, const QColor &face)
{
    const int textGrey = qGray(text.rgb());
    // An invalid colour means no halo. White (255) on the default glass (72) differs by 183 and
    // needs none; white on white differs by 0 and gets the dark one.
    if (qAbs(textGrey - qGray(face.rgb())) >= 96)
        return QColor();
    return textGrey >= 128 ? QColor(0, 0, 0, 170) : QColor(255, 255, 255, 200);
}

} // namespace

TGlassButton::TGlassButton(QWidget *parent) : QToolButton(parent), m_glass(0x3b, 0x4b, 0x61), m_font(Qt::white)
{
    // QToolButton shows icons alone by default, and paintEvent drops the caption in that style.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void TGlassButton::SetGlassColor(const QColor &color)
{
    m_glass = color;
    update();
}

void TGlassButton::SetFontColor(const QColor &color)
{
    m_font = color;
    update();
}

void TGlassButton::SetFlat(bool flat)
{
    m_flat = flat;
    update();
}

void TGlassButton::SetContentLeft(bool left)
{
    m_left = left;
    update();
}

void TGlassButton::SetGlossy(bool glossy)
{
    m_glossy = glossy;
    update();
}

void TGlassButton::SetGlossyLevel(int level)
{
    // The gloss alpha is level * 5 / 2, so 24 gives 60 and 100 gives 250. From 103 on it would
    // exceed 255, which QColor does not accept.
    m_glossyLevel = qBound(0, level, 100);
    update();
}

void TGlassButton::SetPressedColor(const QColor &color)
{
    m_pressed = color;
    update();
}

void TGlassButton::SetFrameColor(const QColor &color)
{
    m_frame = color;
    update();
}

void TGlassButton::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QToolButton::enterEvent(event);
}

void TGlassButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QToolButton::leaveEvent(event);
}

void TGlassButton::paintEvent(QPaintEvent *)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const bool enabled = isEnabled();
    const bool down = isDown() || isChecked();
    // A checked button counts as down too. Without a pressed colour of its own it keeps the glass
    // colour, and the darker gradient below marks the state.
    const QColor glass = down && m_pressed.isValid() ? m_pressed : m_glass;
    const QColor base = enabled ? glass : Greyed(glass);
    // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing does not
    // smear it over two rows.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    if (!m_flat || down || (m_hover && enabled)) {
        QPainterPath path;
        path.addRoundedRect(face, 3, 3);
        QLinearGradient fill(0, face.top(), 0, face.bottom());
        const QColor top = down ? base.darker(112) : (m_hover && enabled ? base.lighter(132) : base.lighter(122));
        // The stops at 0.49 and 0.5 lie so close that the shade jumps at mid-height, giving the
        // glass its edge instead of a smooth blend.
        fill.setColorAt(0, top);
        fill.setColorAt(0.49, down ? base.darker(106) : base.lighter(104));
        fill.setColorAt(0.5, down ? base.darker(118) : base.darker(104));
        fill.setColorAt(1, down ? base.darker(108) : base.darker(112));
        painter.fillPath(path, fill);
        if (!down && m_glossy) {
            QPainterPath gloss;
            // Ends at mid-height: in a button 24 high the face runs from 0.5 to 23.5 and the gloss
            // from 1.5 to 12.
            gloss.addRoundedRect(face.adjusted(1, 1, -1, -face.height() / 2), 2, 2);
            painter.fillPath(gloss, QColor(255, 255, 255, m_glossyLevel * 5 / 2));
        }
        painter.setPen(m_frame.isValid() && enabled ? m_frame : base.darker(165));
        painter.drawPath(path);
    }

    QRect content = rect().adjusted(3, 2, -3, -2);
    if (popupMode() == QToolButton::MenuButtonPopup && menu()) {
        const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
        painter.setPen(base.darker(150));
        painter.drawLine(QPointF(arrow.left() + 0.5, face.top() + 3), QPointF(arrow.left() + 0.5, face.bottom() - 3));
        const QPointF c = QRectF(arrow).center();
        QPainterPath triangle;
        triangle.moveTo(c.x() - 3.5, c.y() - 1.5);
        triangle.lineTo(c.x() + 3.5, c.y() - 1.5);
        triangle.lineTo(c.x(), c.y() + 2.5);
        triangle.closeSubpath();
        painter.fillPath(triangle, enabled ? m_font : QColor(0x80, 0x80, 0x80));
        // Keeps picture and caption clear of the arrow part; the layout below measures against
        // this narrowed width.
        content.setRight(arrow.left() - 2);
    }

    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QPixmap picture = icon().isNull() ? QPixmap() : icon().pixmap(iconSize(), devicePixelRatioF(), mode);
    const QString caption = toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : text();
    // On a scaled display the pixmap has more device pixels than layout units, so its logical size
    // is used. An empty QSize is -1 wide, hence the qMax(0, ...) below.
    const QSize pictureSize = picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
    const int gap = (!picture.isNull() && !caption.isEmpty()) ? 4 : 0;
    const QFontMetrics metrics(font());
    const int room = content.width() - qMax(0, pictureSize.width()) - gap;
    const int advance = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption) + 1;
    const int textWidth = qMin(advance, room);
    const int total = qMax(0, pictureSize.width()) + gap + textWidth;
    // Example for a button 100 wide: content is 94 from x = 3. A 16-wide picture, gap 4 and a
    // 40-wide caption (41 with the spare pixel) total 61, so centred drawing starts at 3 + 16 = 19
    // and the caption at 39.
    int x = content.left() + (m_left ? 6 : qMax(0, (content.width() - total) / 2));
    const int shift = down ? 1 : 0;
    if (!picture.isNull()) {
        painter.drawPixmap(QPoint(x + shift, content.top() + (content.height() - pictureSize.height()) / 2 + shift),
                           picture);
        x += pictureSize.width() + gap;
    }
    if (!caption.isEmpty()) {
        const QColor pen = enabled ? m_font : QColor(0x80, 0x80, 0x80);
        const QRect textRect(x + shift, content.top() + shift, textWidth, content.height());
        const QString shown = advance <= room ? caption : metrics.elidedText(caption, Qt::ElideRight, room);
        const int flags = Qt::AlignVCenter | (m_left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::TextSingleLine;
        // An idle flat button has no face painted, so comparing the caption with the glass colour
        // would say nothing about what lies behind it.
        const QColor halo = (m_flat && !down && !m_hover) ? QColor() : HaloFor(pen, base);
        if (halo.isValid()) {
            painter.setPen(halo);
            // Four copies, each one pixel off, form the halo; the caption itself must come last to
            // lie on top.
            for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                painter.drawText(textRect.translated(offset), flags, shown);
        }
        painter.setPen(pen);
        painter.drawText(textRect, flags, shown);
    }
}
