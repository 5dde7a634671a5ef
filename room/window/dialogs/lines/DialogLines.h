#pragma once
// What the broadcast, warning, report and password dialogs send, without
// widgets. Each message dialog cleans its text by its own replacements, in
// order, then the cleaned text must fit the limit; the password dialog
// checks its three inputs against the room password of the session.
#include <QString>

// The longest cleaned text of the message dialogs, in characters (UTF-16
// code units, as the line's other text limits count).
inline constexpr int MaxDialogTextLength = 250;

// Carriage returns removed, line feeds written as "<br>", "|" and "&"
// removed: the receivers show the breaks.
QString CleanBroadcastText(const QString &text);
// Carriage returns, line feeds, "|" and "&" removed: the words on both sides
// of a break run together.
QString CleanWarningText(const QString &text);
// As the warning, and every "<" and ">" removed.
QString CleanReportText(const QString &text);

// What a message dialog does on Send.
struct TDialogSendPlan {
    enum Action {
        Nothing, // empty input: the dialog stays as it is
        TooLong, // the cleaned text is over the limit: the box, the text stays
        Send,    // Line is sent, the input emptied, the dialog closed
    } action = Nothing;
    QString Line;
};
// "1BroadCastMsg|text|YES/NO|YES/NO|" (new window, admins only).
TDialogSendPlan PlanBroadcast(const QString &input, bool newWindow, bool adminsOnly);
// "1SendWarning|text|user id|".
TDialogSendPlan PlanWarning(const QString &input, const QString &userId);
// "1SendReport|text|".
TDialogSendPlan PlanReport(const QString &input);

// The password change's checks, in this order: the old password against the
// room password of the session (letter case counts), the repetition, an
// empty new password; then a "|", carriage return or line feed in any of the
// three, which would break the line (the login window refuses such a
// password too).
enum class TPasswordRefusal { None, Wrong, NotMatched, Empty, LineBreak };
TPasswordRefusal CheckPasswordChange(const QString &oldPassword, const QString &newPassword, const QString &repeat,
                                     const QString &memberPassword);
// "1ChangeUserPass|old|new|repeat|". Never logged.
QString ChangePasswordLine(const QString &oldPassword, const QString &newPassword, const QString &repeat);

// The invitation's Accept: "1JOINMEETING|".
QString JoinMeetingLine();
