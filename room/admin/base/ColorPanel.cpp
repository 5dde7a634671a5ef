/*
 * Draws a clickable colour swatch and runs the colour dialog that can supply its next colour.
 */
#include "room/admin/base/ColorPanel.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

TColorPanel::TColorPanel(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TColorPanel::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

void TColorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel outline reaches one pixel past the rectangle's size, so a 57 by 22 panel needs
    // 56 by 21 to keep its right and bottom edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QFrame::mousePressEvent(event);
}

QColor AskColour(QWidget *parent)
{
    QColorDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}
