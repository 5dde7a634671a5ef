/*
 * Converts room settings between the form shown for editing and the form stored or sent.
 */
#include "room/admin/core/RoomSettingsText.h"

#include "room/core/TextRoutines.h"
#include "shared/Base64.h"

QString CleanWelcomeMessage(const QString &typed)
{
    QString text = typed;
    // Dropping carriage returns first makes a Windows line end count once: "a", CR, LF, "b"
    // becomes "a<br>b".
    text.remove(u'\r');
    text.replace(u'\n', QStringLiteral("<br>"));
    text.remove(u'|');
    text.remove(u'&');
    return text;
}

QString WelcomeMessageForEditing(const QString &stored)
{
    return ReplaceAllText(stored, QStringLiteral("<br>"), QStringLiteral("\r\n"));
}

QString CleanSingleLine(const QString &text)
{
    QString cleaned = text;
    cleaned.removeIf([](QChar c) { return c == u'|' || c == u'\r' || c == u'\n'; });
    return cleaned;
}

QString PictureAddressField(const QString &address)
{
    return EncodeBase64(address.isEmpty() ? QStringLiteral("none") : address);
}

QString PictureAddressForEditing(const QString &stored) { return stored == u"none" ? QString() : stored; }

QString TalkTimesField(const QStringList &times)
{
    // Times 5, 10 and an empty one give "5,10,,", so each keeps its position.
    QString field;
    for (const QString &time : times)
        field += time + u',';
    return field;
}
