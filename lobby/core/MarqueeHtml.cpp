/*
 * Turns one marquee item into rich text by reading it once from left to right and building a new
 * string, so tags are rewritten rather than copied. MarqueeItemFromHtml escapes plain text itself
 * and hands each "<" to ReadTag, which reports the tag's name, its attributes and the index where
 * reading goes on. FONT is rebuilt from the attribute values that pass the checks, with a stack of
 * closers to pair its ends. Other tags are looked up in SimpleTags, and those not listed there
 * leave no output.
 */
#include "lobby/core/MarqueeHtml.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

namespace {

struct Tag {
    QString name; // lower case
    bool closing = false;
    QHash<QString, QString> attributes; // lower-case names
};

// Reads the tag that starts at text[at] == '<'; returns the index after
// its '>' or -1 when it is not a tag.
qsizetype ReadTag(const QString &text, qsizetype at, Tag &tag)
{
    qsizetype i = at + 1;
    const qsizetype n = text.size();
    if (i < n && text[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && (text[i].isLetterOrNumber() || text[i] == u'!' || text[i] == u'-'))
        ++i;
    // No name follows the sign, as in "a < b", so the caller writes it as text.
    if (i == nameStart)
        return -1;
    tag.name = text.mid(nameStart, i - nameStart).toLower();
    // Here the name loop has read a comment's opening. The comment ends at the first "-->" after
    // it; an unclosed one swallows the rest of the text, because n is returned.
    if (tag.name.startsWith(QLatin1String("!--"))) {
        const qsizetype end = text.indexOf(QLatin1String("-->"), at + 4);
        return end < 0 ? n : end + 3;
    }
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            return -1;
        if (text[i] == u'>')
            return i + 1;
        // A slash between attributes is skipped, so a self-closed tag reads as an opening one.
        if (text[i] == u'/') {
            ++i;
            continue;
        }
        const qsizetype attrStart = i;
        while (i < n && !text[i].isSpace() && text[i] != u'=' && text[i] != u'>' && text[i] != u'/')
            ++i;
        const QString attrName = text.mid(attrStart, i - attrStart).toLower();
        while (i < n && text[i].isSpace())
            ++i;
        QString value;
        if (i < n && text[i] == u'=') {
            ++i;
            while (i < n && text[i].isSpace())
                ++i;
            // Inside quotes a ">" belongs to the value. Without the end quote the whole tag is
            // refused.
            if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
                const QChar quote = text[i];
                const qsizetype end = text.indexOf(quote, i + 1);
                if (end < 0)
                    return -1;
                value = text.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype valueStart = i;
                // A slash does not end an unquoted value, so an address such as a/b stays whole.
                while (i < n && !text[i].isSpace() && text[i] != u'>')
                    ++i;
                value = text.mid(valueStart, i - valueStart);
            }
        }
        // A stray "=" gives an empty name and is dropped with its value; a repeated attribute
        // keeps its last value.
        if (!attrName.isEmpty())
            tag.attributes.insert(attrName, value);
    }
    return -1;
}

bool IsColour(const QString &value)
{
    static const QRegularExpression colour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return colour.match(value).hasMatch();
}

// Takes one or two digits with an optional sign: "5" and "+2" pass, "100" and an empty value fail.
bool IsFontSize(const QString &value)
{
    static const QRegularExpression size(QStringLiteral("^[+-]?[0-9]{1,2}$"));
    return size.match(value).hasMatch();
}

// Drops each character outside the list, so a quote or bracket cannot end the attribute the result
// is written into: Arial"x becomes Arialx.
QString FaceValue(const QString &value)
{
    QString face;
    for (QChar c : value)
        if (c.isLetterOrNumber() || c == u' ' || c == u',' || c == u'-' || c == u'_')
            face += c;
    return face.trimmed();
}

// Start and end tags share this lookup, so STRONG both opens and closes as b.
const QHash<QString, QString> &SimpleTags()
{
    static const QHash<QString, QString> tags{
        {QStringLiteral("b"), QStringLiteral("b")},         {QStringLiteral("strong"), QStringLiteral("b")},
        {QStringLiteral("i"), QStringLiteral("i")},         {QStringLiteral("u"), QStringLiteral("u")},
        {QStringLiteral("s"), QStringLiteral("s")},         {QStringLiteral("strike"), QStringLiteral("s")},
        {QStringLiteral("sup"), QStringLiteral("sup")},     {QStringLiteral("sub"), QStringLiteral("sub")},
        {QStringLiteral("small"), QStringLiteral("small")}, {QStringLiteral("big"), QStringLiteral("big")},
        {QStringLiteral("a"), QStringLiteral("a")},
    };
    return tags;
}

} // namespace

TMarqueeItem MarqueeItemFromHtml(const QString &item)
{
    TMarqueeItem out;
    // What each open FONT wrote, so its end closes the same.
    QList<QString> fontClosers;
    const qsizetype n = item.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = item[i];
        if (c != u'<') {
            if (c == u'>')
                out.html += QLatin1String("&gt;");
            else if (c == u'&') {
                // A named or numeric entity passes; a bare "&" is written as one.
                static const QRegularExpression entity(
                    QStringLiteral("^&(#[0-9]{1,7}|#x[0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]{1,31});"));
                // The view starts at i and the pattern is anchored, so only an entity right here
                // matches: "&nbsp;" is copied whole, while the sign in "AT&T" is escaped.
                const auto m = entity.match(QStringView(item).mid(i));
                if (m.hasMatch()) {
                    out.html += m.captured(0);
                    i += m.capturedLength(0);
                    continue;
                }
                out.html += QLatin1String("&amp;");
            } else {
                out.html += c;
            }
            ++i;
            continue;
        }
        Tag tag;
        const qsizetype next = ReadTag(item, i, tag);
        // Only the sign itself is consumed; the characters after it are read again as ordinary
        // input.
        if (next < 0) {
            out.html += QLatin1String("&lt;");
            ++i;
            continue;
        }
        i = next;
        const QString dir = tag.attributes.value(QStringLiteral("dir")).toLower();
        // The first start tag with a usable DIR decides for the whole item, even when that tag
        // draws nothing itself.
        if (!tag.closing && out.direction == 0 && (dir == u"rtl" || dir == u"ltr"))
            out.direction = dir == u"rtl" ? 2 : 1;

        if (tag.name == u"font") {
            if (tag.closing) {
                // An end without an open FONT is dropped.
                if (!fontClosers.isEmpty())
                    out.html += fontClosers.takeLast();
                continue;
            }
            QString open = QStringLiteral("<font");
            const QString face = FaceValue(tag.attributes.value(QStringLiteral("face")));
            if (!face.isEmpty())
                open += QStringLiteral(" face=\"%1\"").arg(face);
            const QString size = tag.attributes.value(QStringLiteral("size")).trimmed();
            if (IsFontSize(size))
                open += QStringLiteral(" size=\"%1\"").arg(size);
            const QString color = tag.attributes.value(QStringLiteral("color")).trimmed();
            if (IsColour(color))
                open += QStringLiteral(" color=\"%1\"").arg(color);
            open += u'>';
            QString close = QStringLiteral("</font>");
            const QString background = tag.attributes.value(QStringLiteral("bgcolor")).trimmed();
            // The span opens inside the font, so its end has to come before the font's end.
            if (IsColour(background)) {
                open += QStringLiteral("<span style=\"background-color:%1\">").arg(background);
                close.prepend(QStringLiteral("</span>"));
            }
            out.html += open;
            // Pushed even when no attribute passed, because a bare font was still written and
            // needs its end.
            fontClosers.append(close);
            continue;
        }
        const auto simple = SimpleTags().find(tag.name);
        if (simple == SimpleTags().end())
            continue; // IMG and every other tag draw nothing
        // The attributes of these tags are not written; a link gets "#" in place of its own
        // address.
        if (tag.closing)
            out.html += QStringLiteral("</%1>").arg(*simple);
        else if (*simple == u"a")
            out.html += QStringLiteral("<a href=\"#\">");
        else
            out.html += QStringLiteral("<%1>").arg(*simple);
    }
    // Fonts left open are closed here, innermost first.
    while (!fontClosers.isEmpty())
        out.html += fontClosers.takeLast();
    return out;
}
