/*
 * Holds what the pickers share: the white framed panel, the grid of numbered boxes and the turning
 * of a click into a smiley code. A derived constructor creates the container and then calls
 * placeGrid for each page, which asks the derived class for each box's file. Boxes are kept by
 * number, so they can be looked up and loaded again later.
 */
#include "room/window/smileys/SmileyPicker.h"

#include "room/window/smileys/SmileyBox.h"

#include <QCloseEvent>
#include <QPainter>

// Smiley 12 gives ":12.".
QString SmileyCodeText(int number) { return QLatin1Char(':') + QString::number(number) + QLatin1Char('.'); }

SmileyContainer::SmileyContainer(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("SmContainer")); }

void SmileyContainer::setFrameColor(const QColor &colour)
{
    m_frameColor = colour;
    update();
}

void SmileyContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(m_frameColor);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle, so it is
    // made smaller by one to stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

SmileyPicker::SmileyPicker(const QSize &size, QWidget *parent) : QWidget(parent)
{
    // A panel over the room window: placed relative to the pressed button,
    // which works on every window system.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    setFixedSize(size);
}

SmileyBox *SmileyPicker::box(int number) const
{
    return number >= 1 && number <= m_boxes.size() ? m_boxes.at(number - 1) : nullptr;
}

// Needs the container, which the derived constructor must have created.
void SmileyPicker::applyFrameColor(const QColor &colour) { m_container->setFrameColor(colour); }

void SmileyPicker::placeGrid(QWidget *page, const QRect &area, int first, int count, int cols, int rows,
                             const QSize &boxSize)
{
    const int cellW = area.width() / cols;
    const int cellH = area.height() / rows;
    for (int i = 0; i < count; ++i) {
        const int number = first + i;
        auto *smiley = new SmileyBox(number, boxSize, page);
        const int col = i % cols;
        const int row = i / cols;
        // Centres the box in its cell. In a 347x279 area with 8 columns and 6 rows the cells are
        // 43x46, so the tenth 28x28 box (column 1, row 1) goes to 50, 55.
        smiley->move(area.left() + col * cellW + (cellW - boxSize.width()) / 2,
                     area.top() + row * cellH + (cellH - boxSize.height()) / 2);
        const QString file = fileFor(number);
        smiley->loadPicture(file, animates());
        connect(smiley, &SmileyBox::clicked, this, [this](int n) { emit smileyChosen(SmileyCodeText(n)); });
        // Numbers skipped by the grids stay null in the list, which is why reloadMissing tests for
        // null.
        if (m_boxes.size() < number)
            m_boxes.resize(number);
        m_boxes[number - 1] = smiley;
    }
}

int SmileyPicker::reloadMissing()
{
    int empty = 0;
    for (SmileyBox *smiley : std::as_const(m_boxes)) {
        if (!smiley || smiley->hasPicture())
            continue;
        if (!smiley->loadPicture(fileFor(smiley->tag()), animates()))
            ++empty;
    }
    return empty;
}

void SmileyPicker::closeEvent(QCloseEvent *event)
{
    // Closing frees the picker; its global form variable clears itself.
    event->accept();
}
