/*
 * Turns an administration action word into text for display. LogActionText looks the word up in
 * one constant table and picks the English or Arabic column by the current interface language. A
 * word without a row is returned as it came, so a new action still shows something readable.
 * Nothing here changes after the table is built.
 */
#include "room/core/LogActionText.h"

#include "room/core/UiText.h"

#include <QHash>

namespace {

// One row of the table. The Arabic text is filled in every row, while the English one is given
// just where the action word itself would read badly.
struct ActionTexts {
    QString english; // empty: the word itself
    QString arabic;
};

// Built on the first call and kept for the rest of the run, so the iterators that LogActionText
// takes from separate calls belong to the same container.
const QHash<QString, ActionTexts> &Table()
{
    // Keys match by exact letter case. That is why "BANIP" and "BanIp" each have a row, and why
    // "BAN" would not be found as "Ban".
    static const QHash<QString, ActionTexts> table = {
        {QStringLiteral("Delete User"), {{}, QStringLiteral("مسح مستخدم")}},
        {QStringLiteral("Update User"), {{}, QStringLiteral("حدث مستخدم")}},
        {QStringLiteral("Add User"), {{}, QStringLiteral("أضاف مستخدم")}},
        {QStringLiteral("Delete"), {{}, QStringLiteral("مسح")}},
        {QStringLiteral("Add"), {{}, QStringLiteral("أضافة")}},
        {QStringLiteral("Change"), {{}, QStringLiteral("تغير")}},
        {QStringLiteral("DelBan"), {{}, QStringLiteral("رفع الحظر")}},
        {QStringLiteral("Approve Gate"), {{}, QStringLiteral("قبول بوابة")}},
        {QStringLiteral("Design"), {{}, QStringLiteral("تصميم الغرفة")}},
        {QStringLiteral("Voice Settings"), {{}, QStringLiteral("أعدادات الصوت")}},
        {QStringLiteral("Smileys Settings"), {{}, QStringLiteral("أعدادات المراسلة")}},
        {QStringLiteral("Messaging Settings"), {{}, QStringLiteral("أعدادات المراسلة")}},
        {QStringLiteral("Advanced Settings"), {{}, QStringLiteral("أعدادات متقدمة")}},
        {QStringLiteral("Cam Settings"), {{}, QStringLiteral("أعدادات الكاميرا")}},
        {QStringLiteral("Filter"), {{}, QStringLiteral("فلتر")}},
        {QStringLiteral("Hdban"), {{}, QStringLiteral("حظر جهاز")}},
        {QStringLiteral("Loghistory"), {{}, QStringLiteral("سجل الخروج")}},
        {QStringLiteral("Clear"), {{}, QStringLiteral("مسح")}},
        {QStringLiteral("Text"), {{}, QStringLiteral("الكتابة")}},
        {QStringLiteral("Country"), {{}, QStringLiteral("دولة")}},
        {QStringLiteral("BANIP"), {{}, QStringLiteral("حظر أيبي")}},
        {QStringLiteral("BanIp"), {{}, QStringLiteral("حظر أيبي")}},
        {QStringLiteral("BANC"), {QStringLiteral("Ban Country"), QStringLiteral("حظر دولة")}},
        {QStringLiteral("RenewTime Mic"), {QStringLiteral("Renew Mic Time"), QStringLiteral("تجديد وقت التحدث")}},
        {QStringLiteral("unlimitedTime Mic"), {QStringLiteral("Unlimited Mic Time"), QStringLiteral("وقت مفتوح")}},
        {QStringLiteral("TakeMic"), {{}, QStringLiteral("أخذ المايك")}},
        {QStringLiteral("GiveMic"), {{}, QStringLiteral("أعطى مايك")}},
        {QStringLiteral("FreeMic"), {{}, QStringLiteral("ايقاف المتحدث")}},
        {QStringLiteral("LowerAllButSelected"),
         {QStringLiteral("Lower All hands but Selected"), QStringLiteral("سحب المايك من الكل الا المحدد")}},
        {QStringLiteral("LowerAllButMe"),
         {QStringLiteral("Lower All hands but Me"), QStringLiteral("سحب المايك من الكل الا أنا")}},
        {QStringLiteral("LowerHand"), {QStringLiteral("Lower Hand"), QStringLiteral("سحب المايك")}},
        {QStringLiteral("UnMute"), {{}, QStringLiteral("رفع الكتم")}},
        {QStringLiteral("Mute"), {{}, QStringLiteral("كتم")}},
        {QStringLiteral("Kick"), {{}, QStringLiteral("طرد")}},
        {QStringLiteral("BAN"), {{}, QStringLiteral("حظر")}},
    };
    return table;
}

} // namespace

// For example, "BANC" gives "Ban Country" in English, "Kick" gives "Kick" because its English text
// is empty, and an unlisted word comes back unchanged in both languages.
QString LogActionText(const QString &actionWord)
{
    const auto it = Table().constFind(actionWord);
    if (it == Table().constEnd())
        return actionWord;
    // The language is asked for on each call, so a change of language shows in the next text
    // without rebuilding the table.
    if (English())
        return it->english.isEmpty() ? actionWord : it->english;
    return it->arabic;
}
