/*
 * Scrolls a line of rich-text items by repainting them at a growing offset. AddItem converts and
 * lays out each item once and keeps its pixel width; painting and the loop length both rest on
 * those widths. While active, the timer calls Advance, which moves the offset and sets it back to
 * 0 at the end of a pass.
 */
#include "lobby/window/Marquee.h"

#include "lobby/core/MarqueeHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Marquee items load nothing: no picture, no file, no style sheet.
class TMarqueeDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

TMarquee::TMarquee(QWidget *parent) : QWidget(parent)
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &TMarquee::Advance);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Defined here because destroying the items needs the complete QTextDocument type, which the
// header only declares.
TMarquee::~TMarquee() = default;

void TMarquee::Clear()
{
    m_items.clear();
    m_offset = 0;
    update();
}

void TMarquee::AddItem(const QString &html)
{
    const TMarqueeItem converted = MarqueeItemFromHtml(html);
    Item item;
    item.document = std::make_unique<TMarqueeDocument>();
    item.document->setDocumentMargin(0);
    item.document->setDefaultFont(font());
    QTextOption option = item.document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    // Direction 2 forces right-to-left and 0 follows the widget's setting. This is settled when
    // the item is added; a later SetRightToLeft turns the movement but not the text direction of
    // items already present.
    const bool rtl = converted.direction == 2 || (converted.direction == 0 && m_rtl);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    item.document->setDefaultTextOption(option);
    item.document->setHtml(converted.html);
    item.html = converted.html;
    // Rounded up, so 80.2 becomes 81 and the last glyph keeps its edge.
    item.width = qCeil(item.document->idealWidth());
    item.document->setTextWidth(item.width);
    m_items.push_back(std::move(item));
    update();
}

QString TMarquee::ItemPlainText(int i) const
{
    return i >= 0 && i < ItemCount() ? m_items[size_t(i)].document->toPlainText() : QString();
}

QString TMarquee::ItemHtml(int i) const { return i >= 0 && i < ItemCount() ? m_items[size_t(i)].html : QString(); }

void TMarquee::SetRightToLeft(bool rtl)
{
    m_rtl = rtl;
    update();
}

void TMarquee::SetActive(bool active)
{
    if (active)
        m_timer.start();
    else
        m_timer.stop();
}

int TMarquee::StripWidth() const
{
    int total = 0;
    for (const Item &item : m_items)
        total += item.width;
    // Gaps lie only between items: three of 50 px with spacing 100 give 150 + 200 = 350. The test
    // also keeps the unsigned size from wrapping when the list is empty.
    if (m_items.size() > 1)
        total += m_spacing * int(m_items.size() - 1);
    return total;
}

void TMarquee::Advance()
{
    m_offset += m_step;
    // The line leaves the view, then comes back after the loop spacing
    // (a share of the view's width).
    if (m_offset > StripWidth() + width() * m_loopSpacing / 100)
        m_offset = 0;
    update();
}

void TMarquee::paintEvent(QPaintEvent *)
{
    if (m_items.empty())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    // Start of the first item: at offset 30 in a 400 px view its left edge is at 370, or,
    // right-to-left, its right edge is at 30.
    int x = m_rtl ? m_offset : width() - m_offset;
    for (const Item &item : m_items) {
        const int left = m_rtl ? x - item.width : x;
        const qreal top = (height() - item.document->size().height()) / 2.0;
        if (left < width() && left + item.width > 0) {
            painter.save();
            painter.translate(left, top);
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette = palette();
            context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
            item.document->documentLayout()->draw(&painter, context);
            painter.restore();
        }
        x = m_rtl ? left - m_spacing : left + item.width + m_spacing;
    }
}

void TMarquee::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit MouseEnter();
}

void TMarquee::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit MouseLeave();
}

void TMarquee::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Relayout();
}

void TMarquee::Relayout()
{
    for (Item &item : m_items) {
        item.document->setDefaultFont(font());
        // The old fixed width is released first, so the new one follows from the text in the new
        // font.
        item.document->setTextWidth(-1);
        item.width = qCeil(item.document->idealWidth());
        item.document->setTextWidth(item.width);
    }
    update();
}
