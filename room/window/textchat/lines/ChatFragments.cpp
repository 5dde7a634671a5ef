/*
 * Builds the HTML of one chat line from a server line's fields, in the layout the look selects.
 * FromSession takes a snapshot of the session's style values; the message and picture builders
 * then bring the sender's fields into checked form and join them with fixed markup through the
 * small piece functions. ChatNameParagraph and ChatTextStyle insert their arguments unchecked, so
 * names must have passed EscapeChatField and colours ChatColorOf before. No state is kept and
 * nothing is appended to a view: the caller receives a string.
 */
#include "room/window/textchat/lines/ChatFragments.h"

#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "room/core/SmileyCodes.h"
#include "room/window/textchat/lines/ChatFieldRules.h"
#include "shared/ExeFolder.h"

#include <QTime>

namespace {

// Hands back the constant word, not the stored value, so no other setting text can reach a style
// attribute: "bold" gives "bold", while "Bold" or "bold;color:red" gives an empty string.
QString OwnWord(const QString &value, QLatin1String word) { return value == word ? QString(word) : QString(); }

} // namespace

QString ChatLineClass(const TChatSender &sender, const TChatLineLook &look)
{
    return ClassStyleName(look.Modern ? QStringLiteral("Q") : QStringLiteral("e"), sender.ClassName);
}

QString ChatTextStyle(const TChatLineLook &look, const QString &colour)
{
    // An empty style word leaves a declaration without a value, such as "font-weight: ;", which
    // CSS parsing drops, so the text keeps the inherited weight.
    return QStringLiteral("font-family:Tahoma; font-style: ") + look.FontItalic + QStringLiteral("; font-weight: ")
           + look.FontBold + QStringLiteral("; text-decoration:") + look.FontUnderline + QStringLiteral("; font-size:")
           + look.FontSize + QStringLiteral("px;color:") + colour + QStringLiteral(";");
}

QString ChatNameParagraph(const QString &name, const TChatLineLook &look, const QString &colour)
{
    return QStringLiteral(" <p style=\"font-size:") + look.FontSize + QStringLiteral("px;color:") + colour
           + QStringLiteral(";\"> ") + name + QStringLiteral("</p> ");
}

TChatLineLook TChatLineLook::FromSession()
{
    TChatLineLook look;
    look.Modern = Constant::RoomChatStyle == u"Modern";
    look.NewIcons = Constant::IconStyle == u"NEW";
    bool ok = false;
    const int size = Constant::FontSize.toInt(&ok);
    // "18" stays 18, while "abc", "0" and "-3" become 14. The parsed number is printed anew, so
    // plain digits stand before the "px" in the styles.
    look.FontSize = ok && size > 0 ? QString::number(size) : QStringLiteral("14");
    look.FontBold = OwnWord(Constant::FontBold, QLatin1String("bold"));
    look.FontItalic = OwnWord(Constant::FontItalic, QLatin1String("italic"));
    look.FontUnderline = OwnWord(Constant::FontUnderline, QLatin1String("underline"));
    look.UiconsFolder = GetDataFolder() + QStringLiteral("Uicons/");
    return look;
}

QString ChatIconAddress(const QString &iconField, const TChatLineLook &look)
{
    const int icon = ChatIconOf(iconField);
    if (icon < 0)
        return {};
    // Icon "7" becomes U7.png with the new icons and M7.png otherwise; the name is built from the
    // parsed number, not from the field.
    return ChatFileUrl(look.UiconsFolder, (look.NewIcons ? QStringLiteral("U") : QStringLiteral("M"))
                                              + QString::number(icon) + QStringLiteral(".png"));
}

QString ChatBadge(const QString &regType, const TChatLineLook &look)
{
    QString file;
    if (regType == u"GOLD")
        file = QStringLiteral("P.png");
    else if (regType == u"PROTECT")
        file = QStringLiteral("R.png");
    else if (regType == u"PRIME")
        file = QStringLiteral("PR.png");
    else
        return {};
    return QStringLiteral("  <IMG alt=\"\" src=\"") + ChatFileUrl(look.UiconsFolder, file) + QStringLiteral("\">");
}

// The order matters: escaping after the replacement would turn the smiley pictures' own markup
// into visible text.
QString ShownChatText(const QString &text) { return ReplaceSmileyCodes(EscapeChatField(text)); }

bool IsMention(const QString &shownText, const QString &myName)
{
    // Without the first test an empty name would leave just "," to look for, and any comma would
    // count as a mention. For the name Ann, "Ann, hi" matches; "ann, hi" and "Ann hi" do not.
    return !myName.isEmpty() && shownText.contains(myName + u',', Qt::CaseSensitive);
}

QString RoomMessageFragment(const TChatSender &sender, const QString &text, const TChatLineLook &look,
                            const QTime &time)
{
    const QString name = EscapeChatField(sender.Name);
    const QString colour = ChatColorOf(sender.Colour);
    const QString icon = ChatIconAddress(sender.Icon, look);
    const QString badge = ChatBadge(sender.RegType, look);
    // The link data takes the escaped text without smiley pictures, because the quotes in their
    // markup would end the udata attribute early.
    const QString udata = name + QStringLiteral(" : ") + EscapeChatField(text);
    const QString shown = ShownChatText(text);

    QString html = QStringLiteral("<div class=\"") + ChatLineClass(sender, look) + QStringLiteral("\">");
    if (look.Modern) {
        if (!icon.isEmpty())
            html += QStringLiteral("<img class=\"p\" src=\"") + icon + QStringLiteral("\" />");
        html += QStringLiteral("<DIV class=\"ti\">") + ChatTimeText(time) + QStringLiteral("</DIV>")
                + QStringLiteral("<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"") + udata
                + QStringLiteral("\" style=\"text-decoration: none; border: 0; color: #000000;\">") + name + badge
                + QStringLiteral("</a></SPAN></DIV>") + QStringLiteral("<DIV class=\"t2\" style=\"")
                + ChatTextStyle(look, colour) + QStringLiteral("\">") + shown + QStringLiteral("</DIV></DIV>")
                + QStringLiteral("</DIV>");
        return html;
    }
    // This layout shows no time stamp, so time stays unused here. The link spans icon, name and
    // badge in the sender's colour, where the Modern one holds name and badge in black.
    html += QStringLiteral("<span> <a href=\"txt://\" udata=\"") + udata
            + QStringLiteral("\" style=\"text-decoration: none; border: 0; color: ") + colour + QStringLiteral(";\">");
    if (!icon.isEmpty())
        html += QStringLiteral(" <IMG class=\"p\"  SRC=\"") + icon + QStringLiteral("\" >");
    html += ChatNameParagraph(name, look, colour) + badge + QStringLiteral("</a></span>")
            + QStringLiteral("<p style=\"") + ChatTextStyle(look, colour) + QStringLiteral("\">") + shown
            + QStringLiteral("</p>") + QStringLiteral("</div>");
    return html;
}

QString RoomPictureFragment(const TChatSender &sender, const QString &address, const TChatLineLook &look,
                            const QTime &time)
{
    // Settled before anything is built, because without an address there is no line at all,
    // whereas a bad icon is just left out and a bad colour turns black.
    const QString url = ChatPictureUrlOf(address);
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
        // Unlike in a message, the name is no link here, so a picture line carries no udata. The
        // picture is forced to 250 by 250 whatever its proportions.
        html += QStringLiteral("<DIV class=\"ti\">") + ChatTimeText(time) + QStringLiteral("</DIV>")
                + QStringLiteral("<DIV class=\"n2\"><SPAN>") + name + badge + QStringLiteral("</SPAN></DIV>")
                + QStringLiteral("<DIV class=\"t2\"><img  src=\"") + url
                + QStringLiteral("\" border=\"0\"  width=\"250\" height=\"250\"></DIV></DIV>")
                + QStringLiteral("</DIV>");
        return html;
    }
    html += QStringLiteral("<span>");
    if (!icon.isEmpty())
        html += QStringLiteral(" <IMG class=\"p\"  SRC=\"") + icon + QStringLiteral("\" border=\"0\" alt=\"") + name
                + QStringLiteral("\">");
    html += ChatNameParagraph(name, look, colour) + badge + QStringLiteral("</span>") + QStringLiteral("<p><img src=\"")
            + url + QStringLiteral("\" border=\"0\"  width=\"250\" height=\"250\"></p>") + QStringLiteral("</div>");
    return html;
}

QString SystemLineFragment(const QString &first, const QString &text, const QString &last, const TChatLineLook &look)
{
    // Only the two names are escaped. The notice text may hold markup, so a caller that puts
    // outside input into it must escape that part first.
    const QString lead = EscapeChatField(first);
    const QString tail = EscapeChatField(last);
    if (look.Modern)
        return QStringLiteral("<DIV class=AA2><IMG class=\"p\" src=\"")
               + ChatFileUrl(look.UiconsFolder, QStringLiteral("Alert.png"))
               + QStringLiteral("\"><DIV class=\"t3\"><B>") + lead + QStringLiteral("</B> ") + text
               + QStringLiteral(" <B>") + tail + QStringLiteral("</B></DIV></DIV>");
    return QStringLiteral("<TABLE class=\"tx1\" align=\"center\"><TBODY><TR><TH><SPAN><B>") + lead
           + QStringLiteral("</B> ") + text + QStringLiteral(" <B>") + tail + QStringLiteral("</B></SPAN>")
           + QStringLiteral("</TH></TR></TBODY></TABLE>");
}
