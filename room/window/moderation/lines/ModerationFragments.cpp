/*
 * Builds the HTML blocks that show a broadcast or the welcome text in the chat view. Both routines
 * escape the text first, then restore the line breaks, and replace smiley codes last; escaping
 * later would turn the inserted markup into visible text.
 */
#include "room/window/moderation/lines/ModerationFragments.h"

#include "room/core/SmileyCodes.h"
#include "room/window/moderation/lines/ModerationLines.h"
#include "room/window/textchat/lines/ChatFieldRules.h"

#include <QRegularExpression>

QString EscapeKeepingBreaks(const QString &text)
{
    // Matches the escaped form because escaping has already run: "a<BR>b" becomes "a&lt;BR&gt;b"
    // and then "a<br>b". A variant such as "<br/>" stays visible text.
    static const QRegularExpression br(QStringLiteral("&lt;br&gt;"), QRegularExpression::CaseInsensitiveOption);
    return EscapeChatField(text).replace(br, QStringLiteral("<br>"));
}

QString BroadcastFragment(const QString &text, const QString &sender, bool adminsOnly, bool modern,
                          const QString &uiconsFolder)
{
    // The sender is escaped but gets neither breaks nor smileys, unlike the text below.
    const QString heading = BroadcastHeading(adminsOnly, EscapeChatField(sender));
    const QString shown = ReplaceSmileyCodes(EscapeKeepingBreaks(text));
    if (modern)
        return QStringLiteral("<DIV class=\"AA2\"><IMG class=\"p\" src=\"")
               + ChatFileUrl(uiconsFolder, QStringLiteral("BB.png")) + QStringLiteral("\"><DIV class=\"pb3\"><SPAN2>")
               + heading + QStringLiteral("</SPAN2></DIV><DIV class=\"pb4\">") + shown + QStringLiteral("</DIV></div>");
    return QStringLiteral("<TABLE class=\"tb3\" align=\"center\"><TBODY><TR><TH><DIV align=\"center\"><DIV "
                          "class=\"al1\"><DIV class=\"al2\"><SPAN>")
           + heading + QStringLiteral("</SPAN></DIV><DIV class=\"al3\"><SPAN>") + shown
           + QStringLiteral(" <BR></SPAN></DIV></DIV></DIV></TH></TR></TBODY></TABLE>");
}

QString WelcomeFragment(const QString &welcome, const QString &myName, bool modern)
{
    static const QRegularExpression name(QStringLiteral("%name%"), QRegularExpression::CaseInsensitiveOption);
    QString text = EscapeKeepingBreaks(welcome);
    // The name goes in after the breaks are restored: a name is only text.
    const QString shownName = EscapeChatField(myName);
    // Matches are searched in the unchanged text while the result grows apart, so a "%name%"
    // inside the name is not expanded again. For "Hi %name%!" and the name Sam it takes "Hi ",
    // adds "Sam", and moves from to 9.
    QString named;
    qsizetype from = 0;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        named += QStringView(text).mid(from, match.capturedStart() - from);
        named += shownName;
        from = match.capturedEnd();
    }
    // Adds the rest after the last match; with no match, from is still 0 and the whole text is
    // taken.
    named += QStringView(text).mid(from);
    text = ReplaceSmileyCodes(named);
    if (modern)
        return QStringLiteral("<DIV class=wl3><DIV class=wl4><p style=\"font-size:15px;\">") + text
               + QStringLiteral(" </p><BR></DIV></DIV>");
    return QStringLiteral("<TABLE class=tb2 align=center><TBODY><TR><TH><DIV class=wl1><DIV class=wl2><SPAN><p "
                          "style=\"font-size:15px;\">")
           + text + QStringLiteral("</p></SPAN></DIV></DIV></TH></TR></TBODY></TABLE>");
}
