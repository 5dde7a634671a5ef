#include "shared/CacheFileName.h"

#include <QUrl>

QString CacheFileName(const QString &address)
{
    // The last segment of the path as sent (an encoded "/" stays inside its
    // segment), then decoded: a name that decodes to a separator is refused.
    const QString encoded = QUrl(address).path(QUrl::FullyEncoded);
    const QString name = QUrl::fromPercentEncoding(encoded.mid(encoded.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    for (const QChar c : name) {
        // Separators, a drive colon, NUL: never a plain file name.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QChar(0))
            return {};
    }
    return name;
}
