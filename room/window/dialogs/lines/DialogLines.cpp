/*
 * Turns dialog input into the lines sent to the room and decides whether input may be sent at all.
 * Each Plan function cleans the text in its own way and hands both forms to Plan, which checks
 * them and builds the line through Line. Password input is refused rather than cleaned, since a
 * silent change would set another password than the one typed.
 */
#include "room/window/dialogs/lines/DialogLines.h"

#include "room/core/TextRoutines.h"

#include <QStringList>

namespace {

const QString kCr = QStringLiteral("\r");
const QString kLf = QStringLiteral("\n");

// Each field is closed by a bar, the last one too: the word SendWarning with the fields "Hi" and
// "7" gives "1SendWarning|Hi|7|".
QString Line(const QString &word, const QStringList &fields)
{
    QString line = u'1' + word + u'|';
    for (const QString &field : fields)
        line += field + u'|';
    return line;
}

QString YesNo(bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); }

// A bar left in the text would end its field early and shift the fields after it.
QString WithoutBarAndAmpersand(QString text)
{
    text = ReplaceAllText(text, QStringLiteral("|"), QString());
    return ReplaceAllText(text, QStringLiteral("&"), QString());
}

// Emptiness is judged on the raw input, the limit on the cleaned text. A report of 251 characters
// with one bar shrinks to 250 and is sent; a broadcast of 248 letters and one line feed grows to
// 252 and is refused.
TDialogSendPlan Plan(const QString &input, const QString &cleaned, const QString &word, const QStringList &rest)
{
    TDialogSendPlan plan;
    if (input.isEmpty())
        return plan;
    if (cleaned.size() > MaxDialogTextLength) {
        plan.action = TDialogSendPlan::TooLong;
        return plan;
    }
    plan.action = TDialogSendPlan::Send;
    plan.Line = Line(word, QStringList{cleaned} + rest);
    return plan;
}

} // namespace

QString CleanBroadcastText(const QString &text)
{
    QString clean = ReplaceAllText(text, kCr, QString());
    clean = ReplaceAllText(clean, kLf, QStringLiteral("<br>"));
    return WithoutBarAndAmpersand(clean);
}

QString CleanWarningText(const QString &text)
{
    QString clean = ReplaceAllText(text, kCr, QString());
    clean = ReplaceAllText(clean, kLf, QString());
    return WithoutBarAndAmpersand(clean);
}

// Only the brackets go, not what they enclose: "<b>Hi</b>" becomes "bHi/b".
QString CleanReportText(const QString &text)
{
    QString clean = CleanWarningText(text);
    clean = ReplaceAllText(clean, QStringLiteral("<"), QString());
    return ReplaceAllText(clean, QStringLiteral(">"), QString());
}

TDialogSendPlan PlanBroadcast(const QString &input, bool newWindow, bool adminsOnly)
{
    return Plan(input, CleanBroadcastText(input), QStringLiteral("BroadCastMsg"),
                {YesNo(newWindow), YesNo(adminsOnly)});
}

TDialogSendPlan PlanWarning(const QString &input, const QString &userId)
{
    return Plan(input, CleanWarningText(input), QStringLiteral("SendWarning"), {userId});
}

TDialogSendPlan PlanReport(const QString &input)
{
    return Plan(input, CleanReportText(input), QStringLiteral("SendReport"), {});
}

// The first failed check decides: an empty new password with a filled repetition is NotMatched,
// and Empty is reached only when both are empty.
TPasswordRefusal CheckPasswordChange(const QString &oldPassword, const QString &newPassword, const QString &repeat,
                                     const QString &memberPassword)
{
    if (oldPassword != memberPassword)
        return TPasswordRefusal::Wrong;
    if (newPassword != repeat)
        return TPasswordRefusal::NotMatched;
    if (newPassword.isEmpty())
        return TPasswordRefusal::Empty;
    for (const QString &text : {oldPassword, newPassword, repeat}) {
        if (text.contains(u'|') || text.contains(u'\r') || text.contains(u'\n'))
            return TPasswordRefusal::LineBreak;
    }
    return TPasswordRefusal::None;
}

// Joins the fields as they are, so CheckPasswordChange must have returned None first.
QString ChangePasswordLine(const QString &oldPassword, const QString &newPassword, const QString &repeat)
{
    return Line(QStringLiteral("ChangeUserPass"), {oldPassword, newPassword, repeat});
}

QString JoinMeetingLine() { return QStringLiteral("1JOINMEETING|"); }
