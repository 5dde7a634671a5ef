/*
 * Builds the texts around the users list: HTML lines for the chat and plain captions for labels.
 * The chat lines escape the name and percent-encode the picture's path before joining both into
 * markup. The caption functions join their text unescaped, so their results are plain text and not
 * ready for HTML.
 */
#include "room/window/users/UserLines.h"

#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"

#include <QUrl>

namespace {
// Folder and file are joined as they stand, so the folder must already end in a separator.
QString PictureAddress(const QString &folder, const char *file)
{
    // A file address: quotes and angle brackets of the folder's path are
    // percent-encoded and cannot end the attribute.
    return QUrl::fromLocalFile(folder + QString::fromLatin1(file)).toString(QUrl::FullyEncoded);
}
} // namespace

QString ChatFieldText(const QString &text)
{
    QString escaped;
    // The reserve only saves reallocations: each "<" or ">" adds three characters and each quote
    // five, and the string still grows when 8 spare ones are not enough.
    escaped.reserve(text.size() + 8);
    for (QChar c : text) {
        // "a<b" becomes "a&lt;b". An "&" passes unchanged, so an entity already in the text keeps
        // its meaning instead of being escaped twice.
        switch (c.unicode()) {
        case u'<': escaped += QLatin1String("&lt;"); break;
        case u'>': escaped += QLatin1String("&gt;"); break;
        case u'"': escaped += QLatin1String("&quot;"); break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

QString JoinFragment(const QString &name, bool modern, const QString &uiconsFolder)
{
    const QString text = Tr(u" has joined the room. ", u" أنضم للغرفة. ");
    if (modern)
        return QStringLiteral("<DIV class=AA2><IMG class=\"p\" src=\"") + PictureAddress(uiconsFolder, "IN.png")
               + QStringLiteral("\"><DIV class=\"t4\"><B>") + ChatFieldText(name) + QStringLiteral("</B> ") + text
               + QStringLiteral("</DIV></div>");
    // The plain style carries no picture, so the folder is not used on this path. Its DIV is
    // marked by id, where the modern one uses classes.
    return QStringLiteral("<DIV id=\"jo2\"><B>") + ChatFieldText(name) + QStringLiteral("</B> ") + text
           + QStringLiteral("</DIV>");
}

QString LeaveFragment(const QString &name, bool modern, const QString &uiconsFolder)
{
    // Same structure as the join line; the picture and the class or id differ, which lets a style
    // sheet tell the two apart.
    const QString text = Tr(u" has left the room. ", u" غادر الغرفة .");
    if (modern)
        return QStringLiteral("<DIV class=AA2><IMG class=\"p\" src=\"") + PictureAddress(uiconsFolder, "OUT.png")
               + QStringLiteral("\"><DIV class=\"t5\"><B>") + ChatFieldText(name) + QStringLiteral("</B> ") + text
               + QStringLiteral("</DIV></DIV>");
    return QStringLiteral("<DIV id=\"in2\"><B>") + ChatFieldText(name) + QStringLiteral("</B> ") + text
           + QStringLiteral("</DIV>");
}

QString RoomCountText(int count) { return Tr(u"Room Count ", u"عدد المتواجدون ") + QString::number(count); }

QString RoomNameText(const QString &roomName) { return Tr(u"RoomName : ", u"أسم الغرفة : ") + roomName; }

QString UserNameText(const QString &myName) { return Tr(u"UserName : ", u"الأسم : ") + myName; }

QString TalkerText(const QString &name) { return name + Tr(u" is Talking", u" يتحدث الأن"); }

QString AboutText(const QString &about)
{
    const QString lineBreak = QStringLiteral("\r\n");
    // The inner call runs first and handles the escaped form; the outer one then handles literal
    // tags, so "a<br>b" becomes two lines. Both forms may occur in one text.
    return ReplaceAllText(ReplaceAllText(about, QStringLiteral("amp;lt;bramp;gt;"), lineBreak), QStringLiteral("<br>"),
                          lineBreak);
}
