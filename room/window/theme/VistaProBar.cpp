/*
 * Paints a progress bar by hand in place of the style's drawing: the light groove, then the filled
 * part from the left edge, then the outline on top. Changing the bar colour only stores it and
 * schedules a repaint, where the gradient is derived from it.
 */
#include "room/window/theme/VistaProBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

TVistaProBar::TVistaProBar(QWidget *parent) : QProgressBar(parent), m_bar(0x4a, 0x78, 0xb0) { setTextVisible(false); }

void TVistaProBar::SetBarColor(const QColor &color)
{
    m_bar = color;
    update();
}

void TVistaProBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp and
    // inside the widget.
    const QRectF groove = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin<qreal>(3, groove.height() / 2);
    QPainterPath outline;
    outline.addRoundedRect(groove, radius, radius);
    painter.fillPath(outline, QColor(0xf4, 0xf6, 0xf9));

    // The span is taken in 64 bits because maximum minus minimum can exceed an int.
    const qint64 span = qint64(maximum()) - minimum();
    // With a range of 0 to 200 and a value of 50 the share is 0.25. An empty range gives 0 instead
    // of dividing by zero, and a value below the minimum, as after a reset, is held at 0.
    const qreal share = span > 0 ? qBound<qreal>(0, qreal(value() - minimum()) / qreal(span), 1) : 0;
    if (share > 0) {
        QRectF bar = groove.adjusted(1, 1, -1, -1);
        bar.setWidth(bar.width() * share);
        QLinearGradient fill(0, bar.top(), 0, bar.bottom());
        fill.setColorAt(0, m_bar.lighter(150));
        fill.setColorAt(0.5, m_bar);
        fill.setColorAt(1, m_bar.darker(115));
        QPainterPath path;
        path.addRoundedRect(bar, radius, radius);
        painter.fillPath(path, fill);
    }
    painter.setPen(QColor(0x9f, 0xb3, 0xcf));
    painter.drawPath(outline);
}
