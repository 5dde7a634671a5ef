/*
 * Small text helpers, and lookups that read the session state on each call. The text functions
 * return a new string and leave their argument alone. The lookups answer 0 or false when a limit
 * or a list is not set.
 */
#include "room/core/TextRoutines.h"

#include "room/core/Constant.h"

QString ReplaceAllText(const QString &text, const QString &oldText, const QString &newText)
{
    // An empty search text would match between all characters, so the text is returned untouched.
    if (oldText.isEmpty())
        return text;
    QString result = text;
    // Inserted text is not searched again, so newText may contain oldText.
    return result.replace(oldText, newText, Qt::CaseInsensitive);
}

QString TrimBlanks(const QString &text)
{
    // Covers control characters such as tab and line breaks as well as the space, but not the
    // no-break space.
    auto blank = [](QChar c) { return c.unicode() <= 0x20; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString SanitizeField(const QString &text)
{
    QString result = text;
    for (const char *bad : {"\r", "\n", "|", "&"})
        result.remove(QLatin1String(bad));
    // Trimming comes last because removing a separator can bare a blank: "| a&b" becomes " ab",
    // then "ab".
    return TrimBlanks(result);
}

QString SecondsToClock(int seconds)
{
    const int h = seconds / 3600;
    // For 3725 seconds h is 1, m is 62 - 60 = 2 and s is 3725 - 3600 - 120 = 5, giving "01:02:05".
    // Hours are not wrapped at 24.
    const int m = seconds / 60 - 60 * h;
    const int s = seconds - 3600 * h - 60 * m;
    auto two = [](int v) { return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v); };
    return two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s);
}

int TalkTimeForLevel(int level)
{
    const QString *limit = nullptr;
    switch (level) {
    case 0: limit = &Constant::GuestTalkTime; break;
    case 1: limit = &Constant::MemberTalkTime; break;
    case 2: limit = &Constant::AdminTalkTime; break;
    case 3: limit = &Constant::SuperAdminTalkTime; break;
    case 4: limit = &Constant::MasterTalkTime; break;
    // A level outside 0 to 4 gets the same 0 as an unreadable limit.
    default: return 0;
    }
    // A limit that is not a number counts as none.
    bool ok = false;
    const int value = limit->trimmed().toInt(&ok);
    return ok ? value : 0;
}

static bool ListHolds(const QStringList *list, const QString &entry)
{
    // The list pointer may be null, which counts as an empty list. Names must match in letter
    // case.
    return list && list->contains(entry, Qt::CaseSensitive);
}

bool IsIgnored(const QString &userName) { return ListHolds(Constant::IgnoreList.get(), userName); }

bool IsPrivatePartner(const QString &userId) { return ListHolds(Constant::PrivatePartners.get(), userId); }
