/*
 * Joins a word and its fields into one client line.
 */
#include "room/session/LineSink.h"

QString BuildClientLine(QStringView word, const QStringList &fields)
{
    QString line;
    // The 2 is for the leading "1" and the first bar: "Join" needs 4 + 2 = 6 characters.
    qsizetype size = word.size() + 2;
    for (const QString &field : fields)
        size += field.size() + 1;
    line.reserve(size);
    line += u'1';
    line += word;
    line += u'|';
    for (const QString &field : fields) {
        line += field;
        line += u'|';
    }
    return line;
}
