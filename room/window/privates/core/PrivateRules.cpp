/*
 * Decides what a private chat action leads to and returns it as a value; sending, showing and
 * opening are left to the caller. The two planning functions test their conditions in a fixed
 * order and stop at the first refusal, which the alert and notice functions turn into words. The
 * line builders put the fields between "|" separators, and PrivateLineField keeps outside text
 * from adding separators of its own. Mute state, policy, level and partners are passed in on every
 * call, so the answer is only as fresh as those arguments.
 */
#include "room/window/privates/core/PrivateRules.h"

#include "room/core/UiText.h"
#include "room/window/textchat/lines/ChatSending.h"
#include "shared/Base64.h"

namespace {
// Exact and case-sensitive: "yes", an empty string or any other word counts as not set.
bool Yes(const QString &flag) { return flag == QLatin1String("YES"); }
// A null list means that no partner is known, so the policy then goes by level alone.
bool Known(const QStringList *partners, const QString &id) { return partners && partners->contains(id); }
} // namespace

// With policy "Admins", level 1 and partner "12", the result is AdminsOnly unless "12" is in
// partners; level 2 passes without the list being read. "Disable" looks at neither the level nor
// the list.
TPrivateRefusal PrivatePolicyRefusal(const QString &policy, int level, const QString &partnerId,
                                     const QStringList *partners)
{
    if (policy == u"Member" && level < 1 && !Known(partners, partnerId))
        return TPrivateRefusal::MembersOnly;
    if (policy == u"Admins" && level < 2 && !Known(partners, partnerId))
        return TPrivateRefusal::AdminsOnly;
    if (policy == u"Disable")
        return TPrivateRefusal::Disabled;
    return TPrivateRefusal::None;
}

bool PartnerRecordedOnOpen(const QString &policy, int level)
{
    // The same thresholds as in PrivatePolicyRefusal, and they must change together. Otherwise a
    // conversation could open without its partner being recorded, and the reply would be refused
    // by PlanPrivateMessage. "Disable" is absent because a known partner does not lift it.
    return (policy == u"Member" && level < 1) || (policy == u"Admins" && level < 2);
}

TPrivateOpenPlan PlanPrivateOpening(const QString &privateMuted, const TPrivateTarget &target, const QString &policy,
                                    int level, const QStringList *partners)
{
    TPrivateOpenPlan plan;
    // The own mute comes first, so a muted user's attempt plans no line, even towards a user who
    // refuses private messages.
    if (Yes(privateMuted)) {
        plan.Refusal = TPrivateRefusal::Muted;
        return plan;
    }
    if (Yes(target.Mutepm)) {
        plan.Refusal = TPrivateRefusal::TargetMuted;
        return plan;
    }
    // The only refusal that also plans a line. It is tested before the policy, so under "Disable"
    // a refusing user still gives TargetRefuses with its "1prvnotify" line, not Disabled.
    if (Yes(target.BlockMyPrivate)) {
        plan.Refusal = TPrivateRefusal::TargetRefuses;
        plan.Line = PrivateAttemptLine(target.UserId);
        return plan;
    }
    plan.Refusal = PrivatePolicyRefusal(policy, level, target.UserId, partners);
    // The earlier returns leave Open at its default false, so a window opens only when every check
    // has passed.
    plan.Open = plan.Refusal == TPrivateRefusal::None;
    return plan;
}

TPrivateAlert PrivateRefusalAlert(TPrivateRefusal refusal)
{
    switch (refusal) {
    case TPrivateRefusal::Muted:
        return {Tr(u"You are Muted", u"أنت ممنوع"),
                Tr(u"You are Muted From Writing Private Messages ", u"أنت ممنوع من كتابة الرسائل الخاصة ")};
    case TPrivateRefusal::TargetMuted:
        return {Tr(u"This User is Muted", u"هذا المستخدم ممنوع"),
                Tr(u"This user Muted From Private Messages ", u"هذا المستخدم ممنوع من الرسائل الخاصة ")};
    case TPrivateRefusal::TargetRefuses:
        return {Tr(u"You Cant Write To this person", u"لا يمكنك الكتابة لهذا الشخص"),
                Tr(u"This Person doesnt want to recive Private Messages ",
                   u"هذا الشخص لا يرغب في استقبال الرسائل الخاصة ")};
    // The policy refusals have no second line, so Detail stays empty.
    case TPrivateRefusal::MembersOnly:
        return {Tr(u"Private Chat is Available Only To Members And Admins",
                   u"المحادثة الخاصة متاحة فقط للأعضاء و المشرفين"),
                {}};
    case TPrivateRefusal::AdminsOnly:
        return {Tr(u"Private Chat is Available Only To Admins", u"المحادثة الخاصة متاحة فقط للمشرفين"), {}};
    case TPrivateRefusal::Disabled: return {Tr(u"Private Chat is Disabled", u"المحادثة الخاصة ممنوعة"), {}};
    case TPrivateRefusal::None: break;
    }
    return {};
}

QString PrivateRefusalNotice(TPrivateRefusal refusal)
{
    switch (refusal) {
    case TPrivateRefusal::Muted:
        return Tr(u" You are Muted From Writing Private Messages ", u" أنت ممنوع من كتابة الرسائل الخاصة ");
    case TPrivateRefusal::MembersOnly:
        return Tr(u" Private Chat is Available Only To Members And Admins ",
                  u" المحادثة الخاصة متاحة فقط للأعضاء و المشرفين ");
    case TPrivateRefusal::AdminsOnly:
        return Tr(u" Private Chat is Available Only To Admins ", u" المحادثة الخاصة متاحة فقط للمشرفين ");
    case TPrivateRefusal::Disabled: return Tr(u" Private Chat is Disabled ", u" المحادثة الخاصة ممنوعة ");
    // Listed by name without a default, so that the compiler can warn when a new refusal is added
    // but not handled here.
    case TPrivateRefusal::TargetMuted:
    case TPrivateRefusal::TargetRefuses:
    case TPrivateRefusal::None: break;
    }
    return {};
}

TPrivateSendPlan PlanPrivateMessage(const QString &boxText, const QString &privateMuted, const QString &policy,
                                    int level, const QString &partnerId, const QStringList *partners,
                                    const QString &fontColor)
{
    TPrivateSendPlan plan;
    if (Yes(privateMuted)) {
        plan.Refusal = TPrivateRefusal::Muted;
        return plan;
    }
    // The policy is applied to each message and not only on opening, so a changed policy or level
    // also takes effect in a window that is already open.
    plan.Refusal = PrivatePolicyRefusal(policy, level, partnerId, partners);
    if (plan.Refusal != TPrivateRefusal::None)
        return plan;
    const TChatTextPlan text = PlanChatText(boxText);
    // Clearing and sending are separate results: Nothing leaves the box as it is, Send clears it
    // and fills Line, and any other action clears it with no line to send.
    plan.ClearBox = text.action != TChatTextPlan::Nothing;
    if (text.action == TChatTextPlan::Send)
        plan.Line = PrivateMessageLine(text.Text, fontColor, partnerId);
    return plan;
}

// The characters are dropped, not replaced: "a|b" followed by CR LF and "c" becomes "abc". An
// empty field stays in place between its separators, so the fields after it keep their positions.
QString PrivateLineField(const QString &text)
{
    QString field = text;
    field.remove(u'|');
    field.remove(u'\r');
    field.remove(u'\n');
    return field;
}

// The text is inserted as it is, while the other two fields are filtered here, so callers must
// pass text already cleaned by PlanChatText and not the raw box content. Text "hi", colour
// "#FF0000" and partner "12" give "1msgpr|hi|#FF0000|12|".
QString PrivateMessageLine(const QString &cleanText, const QString &fontColor, const QString &partnerId)
{
    return QStringLiteral("1msgpr|") + cleanText + u'|' + PrivateLineField(fontColor) + u'|'
           + PrivateLineField(partnerId) + u'|';
}

QString PrivatePictureLine(const QString &address, const QString &fontColor, const QString &partnerId)
{
    // The Base64 alphabet has no "|", so an address that contains one arrives whole, where
    // PrivateLineField would have cut it out.
    return QStringLiteral("1Upmsgprv|") + EncodeBase64(address) + u'|' + PrivateLineField(fontColor) + u'|'
           + PrivateLineField(partnerId) + u'|';
}

QString PrivateAttemptLine(const QString &userId)
{
    return QStringLiteral("1prvnotify|") + PrivateLineField(userId) + u'|';
}

QString PrivateCloseLine(const QString &partnerId)
{
    return QStringLiteral("1CLSPRV|") + PrivateLineField(partnerId) + u'|';
}

// The line carries all three values each time, so a caller that changes one must also pass the
// current values of the other two.
QString PrivateFlagsLine(const QString &icon, const QString &status, const QString &blockPrivate)
{
    return QStringLiteral("1ChngPrf|") + PrivateLineField(icon) + u'|' + PrivateLineField(status) + u'|'
           + PrivateLineField(blockPrivate) + u'|';
}

QString PrivateLockText(TPrivateLock lock)
{
    switch (lock) {
    case TPrivateLock::PartnerClosed:
        return Tr(u"You Cannot Write To This Converstaion The User has Already Closed it  !",
                  u"لا يمكنك الكتابة في هذه المحادثة لقد أغلقها المستخدم  !");
    case TPrivateLock::PartnerRefuses:
        return Tr(u"You cannot Write in This Converstaion The user Closed His PM !",
                  u"لا يمكنك الكتابة في هذه المحادثة المستخدم أغلق الخاص !");
    case TPrivateLock::PartnerLeft:
        return Tr(u"You cannot Write in This Converstaion !", u"لا يمكنك الكتابة في هذه المحادثة أنشئ محادثة جديدة  !");
    }
    return {};
}

QString PrivateAttemptText() { return Tr(u" Tried To Open Private With You ", u" يحاول ارسال رسالة خاصة أليك "); }

QString PrivatePictureMutedNotice()
{
    return Tr(u" You are Muted From Sending Pictures in Private ", u" أنت ممنوع من إرسال الصور في الخاص ");
}

QString PrivateSendCaption() { return Tr(u"Send", u"أرسال"); }
QString PrivateMessageHint() { return Tr(u"Write a message", u"اكتب رسالة"); }
QString PrivateCopyCaption() { return Tr(u"Copy", u"نسخ"); }
QString PrivateClearTextCaption() { return Tr(u"ClearText", u"مسح الكتابة"); }

bool PrivateTabClosable(int index, const QString &partnerId)
{
    // This also refuses a negative index, which stands for no tab.
    if (index <= 0)
        return false;
    // Ids are decimal numbers; only the tag 0 is held back.
    bool ok = false;
    // toLongLong gives 0 for text that is not a number too, so ok has to be tested with it. "0"
    // and "000" cannot be closed, while "abc", an empty id or a number too large for the type
    // leave ok false and can be closed.
    const qlonglong tag = partnerId.toLongLong(&ok);
    return !(ok && tag == 0);
}
