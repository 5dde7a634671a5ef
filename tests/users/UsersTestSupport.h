#pragma once
// Server lines of the users list for the tests: the 26 user fields with
// plain defaults, any of them replaced.
#include <QMap>
#include <QString>
#include <QStringList>

// "word|f1|...|f26|": a guest "User<id>" with icon 3, hand 503, no flags.
inline QString UserLine(const QString &word, const QString &name, const QString &id,
                        const QMap<int, QString> &fields = {})
{
    QStringList f = {name, QStringLiteral("Guest"), id, QStringLiteral("3"), QStringLiteral("503"),
                     QStringLiteral("000000"), QStringLiteral("NO"), QString(), QString(), QString(), QString(),
                     QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("0"),
                     QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("M"),
                     QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QString(),
                     QStringLiteral("NO"), QStringLiteral("0"), QString()};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f[it.key() - 1] = it.value();
    return word + u'|' + f.join(u'|') + u'|';
}
