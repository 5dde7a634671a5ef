/*
 * Turns one private message or one private picture into the HTML for a chat view, without touching
 * a widget or keeping state. Both builders first pass the sender's fields through the text chat's
 * helpers, then write one of two layouts, chosen by look.Modern. Only the cleaned values go into
 * the markup, so a new piece of sender data needs the same treatment before it is appended.
 */
#include "room/window/privates/core/PrivateFragments.h"

#include "room/window/textchat/lines/ChatFieldRules.h"

#include <QTime>

// The time is written only in the Modern layout; the other layout ignores it.
QString PrivateMessageFragment(const TChatSender &sender, const QString &text, const TChatLineLook &look,
                               const QTime &time)
{
    const QString name = EscapeChatField(sender.Name);
    const QString colour = ChatColorOf(sender.Colour);
    const QString icon = ChatIconAddress(sender.Icon, look);
    const QString badge = ChatBadge(sender.RegType, look);
    // Goes into the link's udata attribute as plain "name : text", so name Sam and text hi give
    // "Sam : hi". It is escaped because a raw quote would end the attribute. The visible text is
    // made separately by ShownChatText from the raw text, not from this string.
    const QString udata = name + QStringLiteral(" : ") + EscapeChatField(text);
    const QString shown = ShownChatText(text);

    QString html = QStringLiteral("<div class=\"") + ChatLineClass(sender, look) + QStringLiteral("\">");
    if (look.Modern) {
        if (!icon.isEmpty())
            html += QStringLiteral("<img class=\"p\" src=\"") + icon + QStringLiteral("\" />");
        // The name link is fixed to black here; the sender's colour reaches only the message text,
        // through ChatTextStyle.
        html += QStringLiteral("<DIV class=\"ti\">") + ChatTimeText(time) + QStringLiteral("</DIV>")
                + QStringLiteral("<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"") + udata
                + QStringLiteral("\" style=\"text-decoration: none; border: 0; color: #000000;\">") + name + badge
                + QStringLiteral("</a></SPAN></DIV><DIV class=\"t2\" style=\"") + ChatTextStyle(look, colour)
                + QStringLiteral("\">") + shown + QStringLiteral("</DIV></DIV></DIV>");
        return html;
    }
    // The colour is written once, validated, with its "#".
    html += QStringLiteral("<span> <a href=\"txt://\" udata=\"") + udata
            + QStringLiteral("\" style=\"text-decoration: none; border: 0; color: ") + colour + QStringLiteral(";\">");
    // An icon that was not accepted comes back empty, and the image tag is then left out rather
    // than written without a source.
    if (!icon.isEmpty())
        html += QStringLiteral(" <IMG class=\"p\"  SRC=\"") + icon + QStringLiteral("\" alt=\"") + name
                + QStringLiteral("\" >");
    html += ChatNameParagraph(name, look, colour) + badge + QStringLiteral("</a></span><p style=\"")
            + ChatTextStyle(look, colour) + QStringLiteral("\">") + shown + QStringLiteral("</p></div>");
    return html;
}

QString PrivatePictureFragment(const TChatSender &sender, const QString &address, const TChatLineLook &look,
                               const QTime &time)
{
    const QString url = ChatPictureUrlOf(address);
    // Checked before anything is built, so a refused address gives an empty string and not a line
    // without its picture.
    if (url.isEmpty())
        return {};
    const QString name = EscapeChatField(sender.Name);
    const QString colour = ChatColorOf(sender.Colour);
    const QString icon = ChatIconAddress(sender.Icon, look);
    const QString badge = ChatBadge(sender.RegType, look);

    QString html = QStringLiteral("<div class=\"") + ChatLineClass(sender, look) + QStringLiteral("\">");
    if (look.Modern) {
        if (!icon.isEmpty())
            html += QStringLiteral("<img class=\"p\" src=\"") + icon + QStringLiteral("\" />");
        // Unlike a message, a picture line has no link around the name, so it carries no udata.
        // The picture is shown at 250 by 250 whatever its own proportions.
        html += QStringLiteral("<DIV class=\"ti\">") + ChatTimeText(time) + QStringLiteral("</DIV>")
                + QStringLiteral("<DIV class=\"n2\"><SPAN>") + name + badge
                + QStringLiteral("</SPAN></DIV><DIV class=\"t2\"><img  src=\"") + url
                + QStringLiteral("\" border=\"0\" width=\"250\" height=\"250\"></DIV></DIV></DIV>");
        return html;
    }
    html += QStringLiteral("<span>");
    if (!icon.isEmpty())
        html += QStringLiteral(" <IMG class=\"p\"  SRC=\"") + icon + QStringLiteral("\" border=\"0\" alt=\"") + name
                + QStringLiteral("\">");
    html += ChatNameParagraph(name, look, colour) + badge + QStringLiteral("</span><p><img src=\"") + url
            + QStringLiteral("\" border=\"0\"  width=\"250\" height=\"250\"></p></div>");
    return html;
}
