/*
 * Paints a tab bar entirely by itself, leaving selection, layout and the tab texts to QTabBar. The
 * colour setters store their values and ask for a repaint; paintEvent works out every face, border
 * and caption from them. Unread marks live in a list beside the base class's tabs, indexed like
 * them and adjusted as tabs come and go. tabSizeHint reserves the width that paintEvent later
 * spends on insets, icon, caption and close button, so the spacing numbers in the two belong
 * together.
 */
#include "room/window/theme/RoomTabBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// The four face colours are not set here and so start invalid, which makes paintEvent derive the
// faces from the bar's own colours.
TRoomTabBar::TRoomTabBar(QWidget *parent)
    : QTabBar(parent), m_start(0xdd, 0xe6, 0xf2), m_stop(Qt::white), m_font(Qt::white), m_selectedFont(Qt::black),
      m_border(0xa8, 0xb8, 0xcf), m_modified(255, 179, 179)
{
    setDrawBase(false);
    setExpanding(false);
    setDocumentMode(true);
    setElideMode(Qt::ElideRight);
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The selected tab is wider (its caption is bold): lay the tabs out anew.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        // Setting the same text again makes QTabBar recompute its layout. The index is -1 once no
        // tab is left.
        if (index >= 0)
            setTabText(index, tabText(index));
    });
}

void TRoomTabBar::SetTabColors(const QColor &start, const QColor &stop)
{
    m_start = start;
    m_stop = stop;
    update();
}

void TRoomTabBar::SetFontColors(const QColor &normal, const QColor &selected)
{
    m_font = normal;
    m_selectedFont = selected;
    update();
}

void TRoomTabBar::SetBorderColor(const QColor &color)
{
    m_border = color;
    update();
}

void TRoomTabBar::SetModifiedColor(const QColor &color)
{
    m_modified = color;
    update();
}

// Each pair counts only when both of its colours are valid, so one pair can be set and the other
// left to the usual faces.
void TRoomTabBar::SetTabFaces(const QColor &tabStart, const QColor &tabStop, const QColor &selectedStart,
                              const QColor &selectedStop)
{
    m_tabStart = tabStart;
    m_tabStop = tabStop;
    m_selectedStart = selectedStart;
    m_selectedStop = selectedStop;
    update();
}

void TRoomTabBar::SetTabModified(int index, bool modified)
{
    if (index < 0 || index >= m_modifiedTabs.size())
        return;
    m_modifiedTabs[index] = modified;
    update();
}

bool TRoomTabBar::TabModified(int index) const
{
    return index >= 0 && index < m_modifiedTabs.size() && m_modifiedTabs[index];
}

// Replaces what SetTabColors, SetFontColors and SetBorderColor stored; the modified colour and the
// faces from SetTabFaces stay. Outside "Modern" both gradient ends are equal, which paints flat.
void TRoomTabBar::SetRoomStyle(bool modern, const QColor &frameColor, const QColor &fontColor)
{
    m_start = frameColor;
    m_stop = modern ? QColor(Qt::white) : frameColor;
    m_border = frameColor;
    m_font = fontColor;
    m_selectedFont = Qt::black;
    update();
}

void TRoomTabBar::tabInserted(int index)
{
    // A new tab starts unmarked, and the marks behind it shift along with their tabs. Without
    // this, a mark would end up on a neighbour.
    m_modifiedTabs.insert(qBound(0, index, int(m_modifiedTabs.size())), false);
    QTabBar::tabInserted(index);
}

void TRoomTabBar::tabRemoved(int index)
{
    if (index >= 0 && index < m_modifiedTabs.size())
        m_modifiedTabs.removeAt(index);
    QTabBar::tabRemoved(index);
}

QSize TRoomTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    size.setHeight(qMax(size.height(), 28));
    // Room for the caption in bold when the tab is the selected one.
    QFont bold = font();
    bold.setBold(index == currentIndex());
    const int picture = tabIcon(index).isNull() ? 0 : iconSize().width() + 4;
    const int caption = QFontMetrics(bold).horizontalAdvance(tabText(index)) + 2;
    // With a 16-pixel icon, a 50-pixel caption and no close button this gives 20 + 52 + 0 + 18 =
    // 90. Painting takes 16 for the insets and 20 for the icon, leaving 54 for the caption.
    size.setWidth(std::max(64, picture + caption + CloseButtonRoom(index) + 18));
    return size;
}

int TRoomTabBar::CloseButtonRoom(int index) const
{
    // A closable tab keeps its caption clear of its close button.
    const QWidget *button = tabButton(index, QTabBar::RightSide);
    return button ? button->sizeHint().width() + 4 : 0;
}

void TRoomTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, m_start);
    background.setColorAt(1, m_stop);
    painter.fillRect(rect(), background);

    for (int i = 0; i < count(); ++i) {
        const QRectF r = QRectF(tabRect(i)).adjusted(1.5, 2.5, -1.5, 0);
        const bool selected = i == currentIndex();
        QPainterPath path;
        // The shape reaches 4 pixels below the tab, so the clip further down cuts off its lower
        // rounded corners and bottom line.
        path.addRoundedRect(r.adjusted(0, 0, 0, 4), 4, 4);
        QLinearGradient face(0, r.top(), 0, r.bottom());
        // Selection hides the modified face but does not clear the mark; it shows again when
        // another tab is selected, unless SetTabModified has reset it.
        if (TabModified(i) && !selected) {
            face.setColorAt(0, m_modified.lighter(110));
            face.setColorAt(1, m_modified);
        } else if (selected && m_selectedStart.isValid() && m_selectedStop.isValid()) {
            face.setColorAt(0, m_selectedStart);
            face.setColorAt(1, m_selectedStop);
        } else if (selected) {
            face.setColorAt(0, Qt::white);
            face.setColorAt(1, m_stop.lighter(108));
        } else if (m_tabStart.isValid() && m_tabStop.isValid()) {
            face.setColorAt(0, m_tabStart);
            face.setColorAt(1, m_tabStop);
        } else {
            face.setColorAt(0, m_start.lighter(106));
            face.setColorAt(1, m_stop);
        }
        painter.save();
        painter.setClipRect(r.adjusted(-1, -1, 1, 0));
        painter.fillPath(path, face);
        painter.setPen(m_border.darker(selected ? 135 : 115));
        painter.drawPath(path);
        painter.restore();

        QRect content = tabRect(i).adjusted(8, 2, -8 - CloseButtonRoom(i), 0);
        const QIcon picture = tabIcon(i);
        if (!picture.isNull()) {
            const QSize size = iconSize();
            painter.drawPixmap(QPoint(content.left(), content.top() + (content.height() - size.height()) / 2),
                               picture.pixmap(size, devicePixelRatioF()));
            content.setLeft(content.left() + size.width() + 4);
        }
        const QColor pen = selected ? m_selectedFont : m_font;
        QFont font = painter.font();
        // The painter keeps the font from the previous tab, so bold is set or cleared on every
        // round.
        font.setBold(selected);
        painter.setFont(font);
        const QString caption = QFontMetrics(font).elidedText(tabText(i), Qt::ElideRight, content.width());
        const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
        // A caption close in brightness to its face (white on a light tab)
        // gets a thin halo of the opposite brightness.
        const QColor middle = face.stops().isEmpty() ? m_stop : face.stops().constLast().second;
        const int penGrey = qGray(pen.rgb());
        // White (255) on the default modified colour (grey 205) differs by 50 and gets a dark
        // halo; black on that colour differs by 205 and gets none.
        if (qAbs(penGrey - qGray(middle.rgb())) < 96) {
            painter.setPen(penGrey >= 128 ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 200));
            // Four copies, each one pixel off, go down first so that the real caption covers their
            // middle.
            for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                painter.drawText(content.translated(offset), flags, caption);
        }
        painter.setPen(pen);
        painter.drawText(content, flags, caption);
    }
}
