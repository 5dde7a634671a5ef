/*
 * Decides what a chat box or a picture address turns into before anything is sent, and supplies
 * the notices and status texts that go with it. PlanRoomMessage is the main path: own mute, then
 * room policy, then length and cleaning, and only a text that passes all of them becomes a client
 * line. The functions keep no state and send nothing themselves; the caller acts on the returned
 * plan.
 */
#include "room/window/textchat/lines/ChatSending.h"

#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"
#include "shared/Base64.h"

TTextRefusal RoomPolicyRefusal(const QString &policy, int level)
{
    // Level 0 is refused here while level 1 passes; under "Admins" level 1 is still refused and 2
    // passes. The words are compared exactly, so a different spelling falls through to None.
    if (policy == u"Member" && level < 1)
        return TTextRefusal::MembersOnly;
    if (policy == u"Admins" && level < 2)
        return TTextRefusal::AdminsOnly;
    if (policy == u"Disable")
        return TTextRefusal::Disabled;
    return TTextRefusal::None;
}

QString TextRefusalNotice(TTextRefusal refusal)
{
    switch (refusal) {
    case TTextRefusal::Muted: return Tr(u" Your Text is Muted ! ", u" أنت ممنوع من الكتابة ! ");
    case TTextRefusal::MembersOnly:
        return Tr(u" Text Chat is Available Only To Members And Admins ", u" الرسائل متاحة فقط للأعضاء و المشرفين ");
    case TTextRefusal::AdminsOnly:
        return Tr(u" Text Chat is Available Only To Admins ", u" الرسائل متاحة فقط للمشرفين");
    case TTextRefusal::Disabled: return Tr(u" Text Chat is Disabled ", u" الرسائل ممنوعة ");
    case TTextRefusal::None: break;
    }
    return {};
}

QString CleanChatText(const QString &text)
{
    // One pass over the input is what lets the "&" of an inserted "&lt;" survive while a typed "&"
    // is dropped: a<b|c" becomes a&lt;bc. Removing "&" after the replacement would destroy the
    // escapes.
    QString cleaned;
    cleaned.reserve(text.size() + 16);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
        case u'\r':
        case u'\n':
        case u'|':
        case u'"':
        case u'\'': break;
        case u'<': cleaned += QLatin1String("&lt;"); break;
        case u'>': cleaned += QLatin1String("&gt;"); break;
        default: cleaned += c; break;
        }
    }
    // Trimming comes last because removed characters can leave blanks at the ends.
    return TrimBlanks(cleaned);
}

TChatTextPlan PlanChatText(const QString &boxText)
{
    if (boxText.isEmpty())
        return {};
    // Exactly 240 passes and 241 is dropped. The cleaned text may be longer than the limit, since
    // each "<" or ">" grows to four characters.
    if (boxText.size() > MaxChatTextLength)
        return {TChatTextPlan::Drop, {}};
    const QString cleaned = CleanChatText(boxText);
    if (cleaned.isEmpty())
        return {};
    return {TChatTextPlan::Send, cleaned};
}

TRoomSendPlan PlanRoomMessage(const QString &boxText, const QString &textMuted, const QString &policy, int level,
                              const QString &fontColor)
{
    TRoomSendPlan plan;
    // The mute is tested before the policy, so a muted user gets the mute notice even in a room
    // whose policy would refuse too.
    if (textMuted == u"YES") {
        plan.Refusal = TTextRefusal::Muted;
        plan.ClearBox = true;
        return plan;
    }
    plan.Refusal = RoomPolicyRefusal(policy, level);
    // ClearBox is still false here, so the user keeps the typed text after a policy refusal.
    if (plan.Refusal != TTextRefusal::None)
        return plan;
    const TChatTextPlan text = PlanChatText(boxText);
    // True for Drop as well as Send; for a dropped text Line stays empty, so the box is emptied
    // with nothing to send.
    plan.ClearBox = text.action != TChatTextPlan::Nothing;
    if (text.action == TChatTextPlan::Send)
        plan.Line = RoomMessageLine(text.Text, fontColor);
    return plan;
}

QString RoomMessageLine(const QString &cleanText, const QString &fontColor)
{
    return QStringLiteral("1msg|") + cleanText + u'|' + fontColor + u'|';
}

QString RoomPictureLine(const QString &address, const QString &fontColor)
{
    // Base64 has no "|" in its alphabet, so an address containing one cannot split the line into
    // extra fields.
    return QStringLiteral("1Upmsg|") + EncodeBase64(address) + u'|' + fontColor + u'|';
}

TChatUploadAnswer ReadChatUploadAnswer(const QString &answer)
{
    const QString text = answer.trimmed();
    // An answer with "http" anywhere in it counts as an address, whereas "large" and "error" must
    // be the whole trimmed answer.
    if (text.contains(QLatin1String("http")))
        return {TChatUploadAnswer::Address, text};
    if (text == u"large")
        return {TChatUploadAnswer::Large, {}};
    if (text == u"error")
        return {TChatUploadAnswer::Invalid, {}};
    return {TChatUploadAnswer::Failed, {}};
}

QString UploadSendingText() { return QStringLiteral("Sending Image ...."); }

QString UploadStatusText(TChatUploadAnswer::Kind kind)
{
    switch (kind) {
    case TChatUploadAnswer::Address: return QStringLiteral("Image Sent");
    case TChatUploadAnswer::Large: return QStringLiteral("image is Too Large max size is 300 KB");
    case TChatUploadAnswer::Invalid: return QStringLiteral("invalid Image");
    case TChatUploadAnswer::Failed: break;
    }
    return QStringLiteral("Image not Sent");
}

QString TextClearedNotice() { return Tr(u" Text Cleared. ", u" تم مسح الكتابة "); }

QString ClearedByModeratorNotice() { return Tr(u" Clear Text ", u" قام بمسح النص للجميع "); }
