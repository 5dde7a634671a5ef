#pragma once
#include <QColor>
#include <QString>

// Colour values as the protocol and the style use them: red + green*256 +
// blue*65536, travelling as six hexadecimal digits RRGGBB.
using TColorValue = quint32;

// Six hexadecimal digits to a colour value. Any other length, or digits that
// are not all hexadecimal, give black: server text never raises.
TColorValue HexToColor(const QString &text);

// A colour value as six upper-case hexadecimal digits, red first.
QString ColorToHex(TColorValue colour);
QString ColorToHex(const QColor &colour);

QColor ToQColor(TColorValue colour);
