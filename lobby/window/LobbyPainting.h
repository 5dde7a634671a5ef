#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QStyleOptionViewItem;

// What both list painters share.
namespace LobbyPainting {

// Tahoma at a pixel size (mapped to a sans font with Arabic letters where
// Tahoma is missing).
QFont LobbyFont(int pixelSize, bool bold = false);

// One line of text in the rectangle, cut with an ellipsis when too long.
void DrawTextLine(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, const QColor &colour);

// The blended selection or hot-row rectangle and the grid line.
void PaintRowState(QPainter &painter, const QStyleOptionViewItem &option);

// The time that animated pictures show.
qint64 AnimationMs();

} // namespace LobbyPainting
