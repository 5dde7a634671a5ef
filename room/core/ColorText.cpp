/*
 * Converts between RRGGBB text, a packed value and QColor. The text puts red first while the value
 * keeps red in its lowest byte, so the bytes are taken apart and reassembled in reverse order.
 */
#include "room/core/ColorText.h"

TColorValue HexToColor(const QString &text)
{
    if (text.size() != 6)
        return 0;
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    // toUInt accepts a sign or blanks; only plain hexadecimal digits count.
    for (QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return 0;
    }
    if (!ok)
        return 0;
    // "FF8000" gives r 255, g 128 and b 0, so the result is 255 + 128*256 = 33023.
    const uint r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r + g * 256 + b * 65536;
}

QString ColorToHex(TColorValue colour)
{
    const uint r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    // Padding each part to two digits keeps the length at the six HexToColor requires: 5 becomes
    // "05".
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString ColorToHex(const QColor &colour)
{
    return ColorToHex(TColorValue(colour.red()) + TColorValue(colour.green()) * 256
                      + TColorValue(colour.blue()) * 65536);
}

QColor ToQColor(TColorValue colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}
