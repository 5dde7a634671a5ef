/*
 * Supplies the client lines of the moderation tools and the wording of their notices, alerts and
 * invitations. The kTools table drives the first part: it turns a tool's name into a line, tells
 * whether a target is needed, and gives the list of tools to connect. The second part only puts
 * names into phrases chosen by the interface language. TAlertTexts has general text slots, so what
 * ActionBy and ActionType hold differs from one alert to the next.
 */
#include "room/window/moderation/lines/ModerationLines.h"

#include "room/core/UiText.h"
#include "room/session/LineSink.h"

#include <QRegularExpression>

namespace {

// One tool's command: the word, then the target's id if target is set, then the kind if there is
// one.
struct TToolRow {
    const char *tool;
    const char16_t *word;
    const char16_t *kind; // nullptr: no kind field
    bool target;
};

// A menu item and a toolbar button may share a command, as K1 and KickButton do. The first row
// with a matching name wins, so names must stay unique, and the row order is also the order of
// ModerationSenderTools.
const TToolRow kTools[] = {
    {"M6", u"DOMUTE", u"TEXT", true},
    {"M11", u"DOMUTE", u"PM", true},
    {"M5", u"DOMUTE", u"VOICE", true},
    {"M7", u"DOMUTE", u"CAM", true},
    {"M10", u"DOMUTE", u"ALL", true},
    {"UnMuteALL1", u"DOMUTE", u"UNMUTE", true},
    {"K1", u"Kick", nullptr, true},
    {"KickButton", u"Kick", nullptr, true},
    {"E2", u"Ban", u"BANHD", true},
    {"BanButton", u"Ban", u"BANHD", true},
    {"B4", u"Ban", u"BANIP", true},
    {"C2", u"Ban", u"BANC", true},
    {"B5", u"Ban", u"BANSER", true},
    {"C1", u"ClearText", nullptr, false},
    {"ClearButton", u"ClearText", nullptr, false},
    {"G1", u"UserInfo", nullptr, true},
    {"UserinfoButton", u"UserInfo", nullptr, true},
    {"I2", u"INVITETOMEET", nullptr, true},
    {"J1", u"JOINMEETING", nullptr, false},
    {"J2", u"JOINMEETING", nullptr, false},
    {"backrmbtn", u"BACKTOROOM", nullptr, false},
};

const TToolRow *FindTool(const QString &tool)
{
    for (const TToolRow &row : kTools)
        if (tool == QLatin1String(row.tool))
            return &row;
    return nullptr;
}

bool IsLineSafe(const QString &field)
{
    // '|' divides the fields of a client line, so a field holding it or a line break would change
    // the line's shape.
    return !field.contains(u'|') && !field.contains(u'\r') && !field.contains(u'\n');
}

} // namespace

QString ModerationToolLine(const QString &tool, const QString &targetId)
{
    // "M6" with id "42" gives DOMUTE with the fields "42" and "TEXT"; "C1" ignores the id and
    // gives ClearText without fields. An empty result means there is nothing to send: the tool is
    // unknown, or its target is missing or cannot stand in a field.
    const TToolRow *row = FindTool(tool);
    if (!row)
        return {};
    QStringList fields;
    if (row->target) {
        if (targetId.isEmpty() || !IsLineSafe(targetId))
            return {};
        fields << targetId;
    }
    if (row->kind)
        fields << QString::fromUtf16(row->kind);
    return BuildClientLine(row->word, fields);
}

bool ToolNeedsTarget(const QString &tool)
{
    const TToolRow *row = FindTool(tool);
    // Also false for an unknown tool, so false alone does not show that the tool exists.
    return row && row->target;
}

const QStringList &ModerationSenderTools()
{
    // Built once on the first call and kept until the program ends, so callers may hold the
    // reference.
    static const QStringList tools = [] {
        QStringList list;
        for (const TToolRow &row : kTools)
            list << QString::fromLatin1(row.tool);
        return list;
    }();
    return tools;
}

bool MuteKindOfWord(QStringView word, TMuteKind *kind)
{
    // Letter case counts. When no word matches, *kind is left untouched, so it may be read only
    // after true; the pointer must not be null.
    if (word == u"MUTETEXT")
        *kind = TMuteKind::Text;
    else if (word == u"MUTEPM")
        *kind = TMuteKind::Private;
    else if (word == u"MUTEVOICE")
        *kind = TMuteKind::Voice;
    else if (word == u"MUTECAM")
        *kind = TMuteKind::Cam;
    else
        return false;
    return true;
}

QString MuteNoticeText(TMuteKind kind)
{
    switch (kind) {
    case TMuteKind::Text: return Tr(u" Has Muted The Text To ", u" قام بكتم الكتابة لـ ");
    case TMuteKind::Private: return Tr(u" Has Muted The Private To ", u" قام بكتم الخاص لـ ");
    case TMuteKind::Voice: return Tr(u" Has Muted The Voice To ", u" قام بكتم الصوت لـ ");
    case TMuteKind::Cam: return Tr(u" Has Muted The Camera To ", u" قام بكتم الكاميرا لـ ");
    }
    return {};
}

QString UnmutedNoticeText() { return Tr(u" Has UnMuted ", u" قام برفع الكتم عن "); }
QString GlobalMuteNoticeText() { return Tr(u" Did Global Mute To ", u" قام بكتم عام لـ "); }
QString CamClosedText() { return Tr(u"Cam Closed", u"تم أغلاق الكاميرا"); }

TSystemLine RemovalLine(bool ban, const QString &target, const QString &actor)
{
    // The two languages build the sentence differently, so the names change places along with the
    // text: English puts the removed user first, Arabic the actor.
    if (English())
        return {target, ban ? QStringLiteral(" has been Banned by ") : QStringLiteral(" has been Kicked by "), actor};
    return {actor, ban ? QStringLiteral(" قام بحظر ") : QStringLiteral(" قام بطرد "), target};
}

TSystemLine BanLogLine(const QString &first, const QString &second)
{
    return {second, Tr(u" has been Banned by  ", u" قام بحظر "), first};
}

TSystemLine GateApprovedLine(const QString &visitor, const QString &approver)
{
    // The approver leads the line in both languages, although it is the second parameter.
    return {approver, Tr(u" Approved Gate Login request ", u" قام بالموافة على البوابة "), visitor};
}

TAlertTexts OwnRemovalAlert(TOwnRemoval removal, const QString &actor)
{
    TAlertTexts alert;
    // Set before the switch because each way of being removed closes the application.
    alert.CloseApp = true;
    alert.Icon = 4;
    switch (removal) {
    case TOwnRemoval::Kick:
        alert.Message = Tr(u"You are Kicked", u"تم طردك");
        alert.ActionBy = Tr(u"Kicked By ", u"من قبل ") + actor;
        break;
    case TOwnRemoval::Ban:
        alert.Message = Tr(u"You are Banned", u"تم حظرك");
        alert.ActionBy = Tr(u"Banned By ", u"من قبل ") + actor;
        alert.ActionType = Tr(u"Banned Forever", u"للأبد");
        break;
    // A fixed sentence stands where the other cases name the actor, so actor is not used here; as
    // with Kick, ActionType keeps its default.
    case TOwnRemoval::BanServ:
        alert.Message = Tr(u"You are Banned", u"تم حظرك");
        alert.ActionBy = Tr(u"You are banned From The Application", u"تم حظرك من البرنامج");
        break;
    }
    return alert;
}

TAlertTexts UserInfoAlert(const QString &name, const QString &country, const QString &ip)
{
    TAlertTexts alert;
    alert.Icon = 3;
    alert.Message = Tr(u"username : ", u"الأسم : ") + name;
    // ActionBy carries the address and ActionType the country, so the slots do not follow the
    // parameter order.
    alert.ActionBy = Tr(u" User Ip : ", u" الأيبي : ") + ip;
    alert.ActionType = Tr(u"Country : ", u"البلد : ") + country;
    return alert;
}

TAlertTexts WarningAlert(const QString &text, const QString &sender)
{
    TAlertTexts alert;
    alert.Icon = 4;
    alert.Message = Tr(u" Warning Message From ", u" رسالة تحذير من ") + sender;
    // The warning itself goes into ActionBy, since Message already holds the heading with the
    // sender.
    alert.ActionBy = text;
    return alert;
}

QString BroadcastHeading(bool adminsOnly, const QString &sender)
{
    // Adds the sender just as it comes: BroadcastFragment passes an escaped name, BroadcastAlert
    // the raw one, so escaping is left to the caller.
    return (adminsOnly ? Tr(u" Message To Admins From ", u" رسالة للمشرفين من ")
                       : Tr(u" Public Message From ", u" رسالة عامة من "))
           + sender;
}

TAlertTexts BroadcastAlert(const QString &text, const QString &sender, bool adminsOnly)
{
    // Looks for the raw "<br>", as this text has not been escaped, unlike in EscapeKeepingBreaks.
    static const QRegularExpression br(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
    TAlertTexts alert;
    alert.Icon = 0;
    alert.Message = BroadcastHeading(adminsOnly, sender);
    // replace works in place, so it runs on a copy of the const text.
    alert.ActionBy = QString(text).replace(br, QStringLiteral("\r\n"));
    return alert;
}

QString MeetingEnteredText()
{
    // "%name%" stays in the result as a mark of the kind WelcomeFragment replaces with the own
    // name; a new wording has to keep it.
    return Tr(u" %name% You are Now In The Meeting Room", u" %name% أنت الأن في غرفة الأجتماعات");
}

TInvitationTexts MeetingInvitation(const QString &inviter)
{
    return {inviter + Tr(u" Invited You To Join Meeting ", u" يدعوك للانضمام لغرفة الأجتماعات "),
            Tr(u" Accept ", u" قبول "), Tr(u" Reject ", u" رفض ")};
}
