/*
 * Builds the chat style sheet as one string, rule after rule; a later rule overrides an earlier
 * one of equal weight, so the order of the pieces matters. ChatStyleSheet first passes the room's
 * two values through SafeBgImageUrl and SafeTextBgColor, then joins fixed rules with those made by
 * Family and T3. The checked values enter the body rule alone, and an empty result leaves its
 * declaration out.
 */
#include "room/window/chatview/ChatStyleSheet.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The class digit's colour of the e and Q families.
const char *const ClassColours[7] = {"#000", "#CC99FF", "#1F34F1", "#008029", "#E60000", "#FF00FF", "#FF661C"};

// Repeats one rule for the class digits 0 to 6, the indexes of ClassColours. %1 stands for the
// digit and %C for its colour: with i = 2, ".e%1 span{... solid %C" becomes ".e2 span{... solid
// #1F34F1". A pattern without %C gives seven rules that differ in the digit alone. The percent
// sign of "width:100%;" survives because no digit follows it, so arg() sees no place marker there.
QString Family(const char *pattern)
{
    QString out;
    for (int i = 0; i < 7; ++i)
        out += QString::fromLatin1(pattern).arg(i).replace(QStringLiteral("%C"), QString::fromLatin1(ClassColours[i]));
    return out;
}

// The direction lands right after "text-align: center", which has no semicolon of its own. The
// argument must therefore begin with one, as "; direction:rtl" does, or the last declaration is
// broken.
QString T3(const char *direction)
{
    return QStringLiteral(
               ".t3{padding-bottom:4px; padding-top:2px; background:#FFFFD9; padding-left:35px; "
               "word-wrap: break-word; font-family:Tahoma; color:#000; font-size:10pt; text-align: center%1}\n")
        .arg(QString::fromLatin1(direction));
}

} // namespace

// The digits are expected without "#": "1F34F1" comes back unchanged, while "#1F34F1", a colour
// name or an empty value gives an empty string. ChatStyleSheet writes the "#" itself.
QString SafeTextBgColor(const QString &value)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(value).hasMatch() ? value : QString();
}

QString SafeBgImageUrl(const QString &value)
{
    // Has to come before the parse: read as a URL, "none" has no scheme and would be refused
    // below.
    if (value == u"none")
        return value;
    // Strict mode refuses malformed input, where the default mode would try to repair it. A
    // relative address fails on its missing scheme. QUrl keeps the scheme in lower case, so "HTTP"
    // in the input matches as well.
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        return {};
    // Fully encoded, then what could close url('...') or the style element.
    QString text = QString::fromLatin1(url.toEncoded());
    // URL encoding leaves quotes and round brackets as they are, since they are legal in an
    // address. The file name a(1).png becomes a%281%29.png, which decodes to the same name.
    // Percent signs already present are not touched, so nothing is encoded twice.
    text.replace(u'\'', QStringLiteral("%27"))
        .replace(u'(', QStringLiteral("%28"))
        .replace(u')', QStringLiteral("%29"))
        .replace(u'\\', QStringLiteral("%5C"))
        .replace(u'<', QStringLiteral("%3C"))
        .replace(u'>', QStringLiteral("%3E"));
    return text;
}

QString ChatStyleSheet(const QString &roomBgImageUrl, const QString &roomTextBgColor)
{
    const QString image = SafeBgImageUrl(roomBgImageUrl);
    const QString colour = SafeTextBgColor(roomTextBgColor);

    QString s;
    s += Family(
        ".e%1{width:100%; float:left; margin-left:2px; margin-top:8px; vertical-align:middle; position: relative; "
        "z-index: inherit; zoom: 1; word-wrap: break-word}\n");
    // "cursor: hand" is the old engine's word; "pointer" follows it for ours.
    s += Family(".e%1 span{clear: both; height:24px; font-weight:bold; cursor: hand; cursor: pointer; direction:ltr; "
                "vertical-align:middle; padding:1px; background-color: #f1f1f1; border: 1px solid #d7d7d7; "
                "border-left:4px solid %C; padding-right:5px}\n");
    s += Family(".e%1 p{display:inline; word-wrap: break-word; vertical-align:middle; padding:1px; margin-left:8px; "
                "margin-top:0px}\n");
    s += QStringLiteral(".pe{vertical-align:middle}\n");
    s += Family(".Q%1{border:0px solid; padding-bottom:0px; padding-top:0px; width:100%; border-left:4px solid %C; "
                "border-bottom: 1px solid #f2f2f2; margin-bottom:1px; direction:rtl}\n");
    // A line holds its floating picture, as every line of a full width did in
    // the old engine; otherwise the pictures of short lines stack sideways.
    s += QStringLiteral(
        ".AA2{border:0px solid; padding-bottom:0px; padding-top:0px; width:100%; border-bottom: 1px solid #ccc; "
        "border-left:4px solid #7F7F7F; direction:rtl; overflow:hidden}\n"
        ".n2{padding-bottom:2px; padding-top:0px; background:#f5f5f5; padding-left:31px; font-weight:bold; "
        "font-family:Tahoma; color:#000; text-shadow:0px 3px 3px #cf4ad9; width:auto; direction:ltr; font-size:10pt}\n"
        ".n2 span{cursor: hand; cursor: pointer}\n"
        ".t2{padding-bottom:4px; padding-top:2px; padding-left:35px; word-wrap: break-word}\n");
    // The .t3 rule goes in twice, here and further down with rtl. Both have the same selector, so
    // the later one decides the direction; swapping the two calls would turn .t3 left to right.
    s += T3("; direction:ltr");
    // The three .m1 rules add up: the last one adds a 13px bottom margin to the 10px top margin.
    // la2 serves both as a class, which centres its content, and as an id, which draws the box.
    s += QStringLiteral(
        ".t4{padding-bottom:4px; padding-top:2px; background:#E1FFE1; padding-left:35px; word-wrap: break-word; "
        "font-family:Tahoma; color:#000; font-size:10pt; text-align: center}\n"
        ".t5{padding-bottom:4px; padding-top:2px; background:#FAE7E8; padding-left:35px; word-wrap: break-word; "
        "font-family:Tahoma; color:#000; font-size:10pt; text-align: center}\n"
        "a img{border: 0}\n"
        ".p{padding-top:2px; padding-left:2px; float:left; border: 0}\n"
        ".ti{padding-top:2px; padding-left:2px; float:right; font-family:Tahoma; font-size:8pt; color:#808080; "
        "padding-right:5px}\n"
        "div.la2{text-align: center}\n"
        "#la2{margin:0 auto; border-style:solid; border-width:1px; border-color:#1955a7; background:#CEDBFF; "
        "width:500px; height:20px; text-align: center; margin-top:7px; margin-bottom:7px; margin-left:auto; "
        "margin-right:auto; display: block}\n"
        "#la1{margin:0 auto; border-style:solid; border-width:1px; border-color:#c0c0c0; background:#dde4ec; "
        "width:500px; text-align: center}\n"
        "#la2 span, #la1 span{font-family:Tahoma; font-size:10pt; color:#1955a7; position:relative; text-align: "
        "center}\n"
        ".m1{clear: both; margin-top:10px; margin-left:2px; position: relative; z-index: inherit; zoom: 1}\n"
        ".m1{clear: both; margin-top:10px}\n"
        ".m1{clear: both; margin-bottom:13px}\n"
        ".m1 .n1{display:inline; margin-left:3px; float: left; cursor: hand; cursor: pointer; padding:3px; "
        "background-color: #f0f0f0; border: 2px solid #d7d7d7; border-radius: 5px; font-weight:bold; "
        "vertical-align:middle}\n"
        ".n1 span{position:relative; top:-1px}\n"
        ".m1 .t1{display:inline; float: left; padding-left:5px; word-wrap: break-word; vertical-align:middle; "
        "padding:3px}\n"
        ".n3{float: left; cursor: hand; cursor: pointer; margin-left:3px; padding-right:4px; padding-left:4px; "
        "background-color:#f4f4f4}\n");
    s += T3("; direction:rtl");
    // #in2 and #jo2 are the same box in red and in green text; a change of size or margin belongs
    // in both.
    s += QStringLiteral(
        "#in2{border: 1px solid #d7d7d7; background-color: #f1f1f1; padding:5px; font-family:Tahoma; font-size:10pt; "
        "color:#ff0000; width:100%; text-align: center; position:relative; margin-top:5px; margin-bottom:5px}\n"
        "#jo2{border: 1px solid #d7d7d7; background-color: #f1f1f1; padding:5px; font-family:Tahoma; font-size:10pt; "
        "color:#009900; width:100%; text-align: center; position:relative; margin-top:5px; margin-bottom:5px}\n"
        ".pb1{border:0px solid; padding-bottom:0px; padding-top:0px; width:100%; border-left:4px solid #7F7F7F; "
        "margin-bottom:1px}\n"
        ".pb2{padding-top:2px; padding-left:2px; float:left}\n"
        ".pb3{padding-bottom:0px; padding-top:0px; background:#DFE8FF; font-size:10pt; font-weight:bold; "
        "font-family:Tahoma; color:#000; text-align: center}\n"
        ".pb4{padding-bottom:4px; padding-top:0px; background:#DFE8FF; color:#000000; padding-left:35px; "
        "word-wrap: break-word; text-align: center}\n");
    // The room's values go in only when they are of their form.
    s += QStringLiteral("body{");
    // The address may hold sequences such as %28, which a second arg() call on the same string
    // would take for place marker 28. Each value therefore gets its own string with a single
    // arg().
    if (!image.isEmpty())
        s += QStringLiteral("background:url('%1'); ").arg(image);
    // Must stay after the background shorthand, which resets colour, repeat and attachment to
    // their defaults. The same holds for the two background declarations that follow.
    if (!colour.isEmpty())
        s += QStringLiteral("background-color:#%1; ").arg(colour);
    s += QStringLiteral("background-repeat: repeat-x; background-attachment:fixed; overflow-x: hidden; "
                        "overflow-y: scroll; border-style:none; text-align:left; direction:ltr}\n");
    // In rules such as .al1, border-color has to follow the border shorthand, since the shorthand
    // resets the colour. The bare .n1 rule near the end also reaches names outside .m1; inside it
    // the more specific ".m1 .n1" adds padding and a frame.
    s += QStringLiteral(
        ".al1{border:1px solid; padding-bottom:5px; padding-top:5px; width:500px; border-color:#4b4b4b; "
        "margin-bottom:5px; margin-top:5px; background-color:#f0f0f0}\n"
        ".al2{border:1px solid; padding-bottom:0px; padding-top:0px; width:95%; border-color:#4b4b4b; "
        "margin-bottom:5px; margin-top:5px; background-color:#ffffff; color:#000000; font-family:Tahoma; "
        "font-size:11pt}\n"
        ".al3{border:1px solid; padding-bottom:5px; padding-top:5px; width:95%; border-color:#4b4b4b; "
        "margin-bottom:0px; margin-top:5px; background-color:#ffffff; word-wrap: break-word; color:#000000; "
        "font-family:Tahoma; font-size:11pt}\n"
        ".wl2{border:1px solid; padding-bottom:10px; padding-top:10px; margin-bottom:0px; margin-top:0px; width:100%; "
        "border-color:#4b4b4b; background-color:#ffffff; color:#1f1f1f; font-family:Tahoma; font-size:11pt; "
        "font-weight:bold}\n"
        ".wl1{border:1px solid; padding-bottom:12px; padding-top:12px; margin-bottom:10px; margin-top:10px; "
        "padding-left:12px; padding-right:12px; width:100%; border-color:#4b4b4b; background-color:#f0f0f0}\n"
        ".wl3{border:0px solid; padding-bottom:1px; padding-top:0px; width:100%; border-color:#7F7F7F; "
        "margin-bottom:0px}\n"
        ".wl4{border-left: 4px solid #666666; padding-bottom:4px; padding-top:0px; padding-left:0px; "
        "word-wrap: break-word; text-align: center; color:#1f1f1f; font-family:Tahoma; font-size:11pt; "
        "font-weight:bold}\n"
        "table.tx1{border: 1px solid #d7d7d7; height:30px; width: 100%; border-collapse: collapse; "
        "background-color: #f0f0f0; margin-bottom:5px}\n"
        "table.tx1 th{font-family: Tahoma; font-size: 10pt; font-weight: normal; color:#000000}\n"
        "table.tb2{width: 95%; border-collapse: collapse; border: 0px solid #ffffff}\n"
        "table.tb2 th{font-family: Tahoma; font-size: 10pt; font-weight: normal; color:#000000}\n"
        "table.tb3{width: 500px; border-collapse: collapse; border: 0px solid #fff; background-color: #fff}\n"
        "table.tb3 th{font-family: Tahoma; font-size: 10pt; font-weight: normal; color:#000000}\n"
        "table.tb4{border-collapse: collapse; padding:0px; margin-bottom:13px}\n"
        "table.tb4 td{padding-left:5px; vertical-align:bottom}\n"
        ".n1{float: left; cursor: hand; cursor: pointer}\n"
        ".z{position: relative}\n"
        ".x2{border-collapse: collapse; width: 100%}\n");
    return s;
}
