/*
 * Paints a panel background, either in one colour or as two stacked gradients, with an optional
 * one pixel frame line. The setters differ in how much of the look they replace, and all of them
 * end in a repaint that reads the stored style, four colours and frame colour.
 */
#include "room/window/theme/VistaPanel.h"

#include <QLinearGradient>
#include <QPainter>

TVistaPanel::TVistaPanel(QWidget *parent) : QWidget(parent)
{
    m_colors = {QColor(0xfd, 0xfe, 0xff), QColor(0xe8, 0xee, 0xf6), QColor(0xdc, 0xe5, 0xf1), QColor(0xd0, 0xdb, 0xea)};
    // Qt leaves the background uncleared, so both branches of paintEvent have to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVistaPanel::SetPanelStyle(TPanelStyle style)
{
    m_style = style;
    update();
}

void TVistaPanel::SetColors(const QColor &c1, const QColor &c2, const QColor &c3, const QColor &c4)
{
    m_colors = {c1, c2, c3, c4};
    update();
}

void TVistaPanel::SetFrameColor(const QColor &color)
{
    m_frame = color;
    update();
}

void TVistaPanel::SetFill(const QColor &color)
{
    // Switches the style to Flat as well; the frame line is left as it was.
    m_style = TPanelStyle::Flat;
    m_colors = {color, color, color, color};
    update();
}

void TVistaPanel::SetRoomStyle(bool modern, const QColor &frameColor, const QColor &frameLine)
{
    if (modern) {
        m_style = TPanelStyle::Gradient;
        // Only the upper half runs from white to the frame colour; the lower half is plain,
        // because both its stops are equal.
        m_colors = {QColor(Qt::white), frameColor, frameColor, frameColor};
    } else {
        m_style = TPanelStyle::Flat;
        m_colors = {frameColor, frameColor, frameColor, frameColor};
    }
    m_frame = frameLine;
    update();
}

void TVistaPanel::CopyLook(const TVistaPanel &other)
{
    // Copies the current values once; later changes to the other panel do not follow.
    m_style = other.m_style;
    m_colors = other.m_colors;
    m_frame = other.m_frame;
    update();
}

void TVistaPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    if (m_style == TPanelStyle::Flat) {
        painter.fillRect(r, m_colors[0]);
    } else {
        // An odd height gives the extra row to the lower part: 25 splits into 12 and 13, so no row
        // stays unpainted.
        const int half = r.height() / 2;
        QLinearGradient upper(0, r.top(), 0, r.top() + half);
        upper.setColorAt(0, m_colors[0]);
        upper.setColorAt(1, m_colors[1]);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), half), upper);
        // QRect's bottom() is the last row inside, so one is added to end the gradient at the real
        // edge.
        QLinearGradient lower(0, r.top() + half, 0, r.bottom() + 1);
        lower.setColorAt(0, m_colors[2]);
        lower.setColorAt(1, m_colors[3]);
        painter.fillRect(QRect(r.left(), r.top() + half, r.width(), r.height() - half), lower);
    }
    // An invalid frame colour means no frame line.
    if (m_frame.isValid()) {
        painter.setPen(m_frame);
        // A one pixel pen draws the right and bottom lines just beyond the rectangle's size;
        // without the -1 they would fall outside the widget.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
}
