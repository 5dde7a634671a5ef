/*
 * Filters and parses size texts and rounds sizes for publishing; both text functions rely on
 * ReadInt, which accepts only a whole decimal integer.
 */
#include "room/camera/window/CameraSizes.h"

namespace {
bool ReadInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok, 10);
    return ok;
}

// A C++ remainder takes the sign of n, so it is shifted into 0 to 3 to round negatives down too:
// 638 - 2 = 636, and -3 - 1 = -4.
int DownToFour(int n) { return n - ((n % 4) + 4) % 4; }
}   // namespace

QStringList CameraSizeChoices(const QStringList& deviceSizes)
{
    QStringList sizes = deviceSizes;
    sizes.sort(Qt::CaseSensitive);
    sizes.removeDuplicates();
    QStringList kept;
    for (const QString& entry : sizes) {
        const int cut = entry.indexOf(QLatin1String(" X "));
        int width = 0;
        int height = 0;
        if (cut < 0 || !ReadInt(entry.left(cut), width) || !ReadInt(entry.mid(cut + 3), height))
            continue;
        if (width <= 640)
            kept << entry;
    }
    return kept;
}

bool ParseResolutionText(const QString& text, int& width, int& height)
{
    const QString t = text.trimmed();
    const int x = t.indexOf(QLatin1Char('X'));
    if (x < 0)
        return false;
    int w = 0;
    int h = 0;
    if (!ReadInt(t.left(x), w) || !ReadInt(t.mid(x + 1), h))
        return false;
    // Written only after both numbers parsed, so a refused text leaves the caller's values
    // unchanged.
    width = w;
    height = h;
    return true;
}

QSize PublishedSize(int width, int height) { return QSize(DownToFour(width), DownToFour(height)); }
