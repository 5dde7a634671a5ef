/*
 * Checks and converts single fields for use in chat HTML. The functions keep no state and depend
 * only on their arguments, and the checking ones answer unfit input with a fixed fallback (black,
 * -1 or empty text) rather than an error.
 */
#include "room/window/textchat/lines/ChatFieldRules.h"

#include <QTime>
#include <QUrl>

QString EscapeChatField(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'<': escaped += QLatin1String("&lt;"); break;
        case u'>': escaped += QLatin1String("&gt;"); break;
        case u'"': escaped += QLatin1String("&quot;"); break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

QString ChatColorOf(const QString &field)
{
    if (field.size() != 6)
        return QStringLiteral("#000000");
    for (QChar c : field) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return QStringLiteral("#000000");
    }
    return u'#' + field;
}

int ChatIconOf(const QString &field)
{
    // The picture is named by the field itself, so "07" or "+7" name none.
    if (field.isEmpty() || field.size() > 2 || (field.size() == 2 && field.at(0) == u'0'))
        return -1;
    // At most two digits get here, so the sum cannot overflow: "44" gives 4 * 10 + 4 = 44 and
    // passes, "45" gives -1.
    int number = 0;
    for (QChar c : field) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number <= 44 ? number : -1;
}

QString ChatPictureUrlOf(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme();
    if (scheme != u"http" && scheme != u"https")
        return {};
    return EscapeChatField(address);
}

QString ChatTimeText(const QTime &time)
{
    // Hours 0 and 12 both show as 12: 00:05 gives "12:05 - am", 13:05 gives "01:05 - pm".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 - %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QLatin1String("am") : QLatin1String("pm"));
}

QString ChatFileUrl(const QString &folder, const QString &file)
{
    // The parts are joined as they are, so the folder must end with a slash.
    return QUrl::fromLocalFile(folder + file).toString(QUrl::FullyEncoded);
}
