#pragma once
#include <QString>

// A marquee item from the panel, in the small HTML subset the marquee draws:
// FONT (FACE, SIZE, COLOR, BGCOLOR), B, STRONG, I, U, S, STRIKE, SUP, SUB,
// SMALL, BIG, A, IMG and the attribute DIR, with named character entities.
// Other tags are read and have no effect.
struct TMarqueeItem {
    QString html;      // rich text of the subset, safe to lay out
    int direction = 0; // 0 as the marquee, 1 left-to-right, 2 right-to-left
};

// Builds rich text with only those tags and checked attribute values. IMG
// draws nothing (the lobby attaches no source of pictures), and links have
// no action.
TMarqueeItem MarqueeItemFromHtml(const QString &item);
