#include "room/core/SmileyCodes.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "shared/ExeFolder.h"

#include <QUrl>

SmileySetInfo SmileySet(const QString &setWord)
{
    if (setWord == QLatin1String("S1"))
        return {QStringLiteral("Smileys/S1/"), QStringLiteral(".png"), 193};
    if (setWord == QLatin1String("S2"))
        return {QStringLiteral("Smileys/S2/"), QStringLiteral(".gif"), 156};
    if (setWord == QLatin1String("S3"))
        return {QStringLiteral("Smileys/S3/"), QStringLiteral(".gif"), 32};
    return {};
}

QString ReplaceSmileyCodes(const QString &text)
{
    const SmileySetInfo set = SmileySet(Constant::RoomSmileySet);
    if (set.count == 0)
        return text;
    // The chat page loads local pictures by file URL. Everything but letters,
    // digits, "-._~" and "/" is percent-encoded: a ":" of the folder name
    // followed by digits would otherwise read as a smiley code itself.
    QString path = GetDataFolder() + set.folder;
    if (!path.startsWith(u'/'))
        path.prepend(u'/'); // a drive letter path
    const QString folder = QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    QString result = text;
    for (int n = 1; n <= set.count; ++n) {
        const QString code = QLatin1Char(':') + QString::number(n) + QLatin1Char('.');
        if (!result.contains(code, Qt::CaseInsensitive))
            continue;
        const QString picture = QStringLiteral("<img  src=\"") + folder + QString::number(n) + set.extension
                                + QStringLiteral("\" border=\"0\" />");
        result = ReplaceAllText(result, code, picture);
    }
    return result;
}
