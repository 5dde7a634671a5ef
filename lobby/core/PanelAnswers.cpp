/*
 * Parses the panel's text answers, whose fields are separated by "~", into plain structs and
 * numbers. A list answer is checked with IsListAnswer, cut by SplitLines and read line by line
 * with CategoryLine or RoomLine, while FavouriteAnswer and Totals take a whole answer. The
 * functions keep no state, and a wrong shape gives an empty optional.
 */
#include "lobby/core/PanelAnswers.h"

#include <QUrl>

namespace PanelAnswers {

namespace {

const QChar FieldMark = u'~';

// The caller must have checked that f holds at least RoomFieldCount entries. FOUTIMAGE stays empty
// here.
TRoomFields RoomFrom(const QStringList &f)
{
    TRoomFields r;
    r.FACCOUNT = f[0];
    r.FROOMNAME = f[1];
    r.FROOMCLASS = f[2];
    r.FRATE = f[3];
    r.FDETAILS = f[4];
    r.FROOMIMAGE = f[5];
    r.FOnline = f[6];
    r.FCHATSERVER = f[7];
    r.FCHATPORT = f[8];
    r.FAudioServer = f[9];
    r.FAudioPort = f[10];
    r.FCAMSERVER = f[11];
    r.FCAMFPS = f[12];
    r.FCAMQUALITY = f[13];
    r.FaloginIcons = f[14];
    return r;
}

} // namespace

QStringList SplitLines(const QString &text)
{
    QString t = text;
    // CRLF goes first; otherwise its CR would become a second line break and add an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    if (t.isEmpty())
        return {};
    QStringList lines = t.split(u'\n');
    // Only one empty end is removed: "a\n" gives one line, "a\n\n" gives "a" and an empty line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsListAnswer(const QString &text) { return text != QLatin1String("ERR") && text.contains(FieldMark); }

std::optional<TCategoryFields> CategoryLine(const QString &line)
{
    const QStringList f = line.split(FieldMark);
    // More fields than needed are accepted and ignored, so a closing "~" does no harm.
    if (f.size() < CategoryFieldCount)
        return std::nullopt;
    TCategoryFields c;
    c.FCatCountry = f[0];
    c.FCatImage = f[1];
    c.FCatRoomCount = f[2];
    c.FCatUserCount = f[3];
    c.FARCAT = f[4];
    return c;
}

std::optional<TRoomFields> RoomLine(const QString &line)
{
    const QStringList f = line.split(FieldMark);
    if (f.size() < RoomFieldCount)
        return std::nullopt;
    return RoomFrom(f);
}

std::optional<TRoomFields> FavouriteAnswer(const QString &text)
{
    if (text == QLatin1String("ERR") || !text.contains(FieldMark))
        return std::nullopt;
    const QStringList f = text.split(FieldMark);
    // Unlike RoomLine, the count must match exactly; the sixteenth part is not looked at.
    if (f.size() != RoomFieldCount + 1)
        return std::nullopt;
    return RoomFrom(f);
}

std::optional<std::pair<QString, QString>> Totals(const QString &text)
{
    if (!text.contains(FieldMark))
        return std::nullopt;
    const QStringList parts = text.split(FieldMark);
    if (parts.size() != 3)
        return std::nullopt;
    return std::make_pair(parts[0], parts[1]);
}

// Spaces around the number are ignored; a value beyond 32 bits, such as "3000000000", also gives
// 0.
qint32 OnlineNumber(const QString &count)
{
    bool ok = false;
    const qint32 value = count.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// Only the value is encoded, so "a&b" becomes "a%26b" and cannot start another query parameter.
QString WithValue(const QString &address, const QString &value)
{
    return address + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace PanelAnswers
