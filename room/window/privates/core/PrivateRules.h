#pragma once
// The rules of the private chats without widgets: who may open a
// conversation from the users list, who may write in one, the client lines
// of the private words, and the texts of alerts, notices and locks in the
// interface language.
#include <QString>
#include <QStringList>

// Why a conversation cannot be opened or written in.
enum class TPrivateRefusal {
    None,
    Muted,         // the own private messages are muted
    TargetMuted,   // the partner's private messages are muted
    TargetRefuses, // the partner refuses private messages
    MembersOnly,   // policy "Member", own level below 1, partner not known
    AdminsOnly,    // policy "Admins", own level below 2, partner not known
    Disabled,      // policy "Disable"
};

// The room's private policy for one partner: "Member" below level 1 and
// "Admins" below level 2 pass only for a partner in partners (the ids of
// the users who wrote first); "Disable" refuses everyone; any other word
// allows.
TPrivateRefusal PrivatePolicyRefusal(const QString &policy, int level, const QString &partnerId,
                                     const QStringList *partners);

// Below the policy's level, a conversation that opens adds its partner to
// the partners (so the own user may answer one who wrote first).
bool PartnerRecordedOnOpen(const QString &policy, int level);

// The users list's user, as the opening reads it.
struct TPrivateTarget {
    QString UserId;
    QString Mutepm;         // "YES": the server muted the user's private messages
    QString BlockMyPrivate; // "YES": the user refuses private messages
};

// "Private Chat" on a user: a refusal (shown as an alert), the line sent
// ("1prvnotify" to a user who refuses), or a window to open.
struct TPrivateOpenPlan {
    TPrivateRefusal Refusal = TPrivateRefusal::None;
    QString Line;
    bool Open = false;
};
TPrivateOpenPlan PlanPrivateOpening(const QString &privateMuted, const TPrivateTarget &target, const QString &policy,
                                    int level, const QStringList *partners);

// An alert: its message and the line below it ("" when none).
struct TPrivateAlert {
    QString Message;
    QString Detail;
};
TPrivateAlert PrivateRefusalAlert(TPrivateRefusal refusal);
// The notice of a refusal inside a private window ("" for None and the
// partner's own refusals, which the window does not check).
QString PrivateRefusalNotice(TPrivateRefusal refusal);

// Send in a private window: a refusal first (as a notice; the box keeps its
// text), then the length and cleaning rules of the room's text.
struct TPrivateSendPlan {
    TPrivateRefusal Refusal = TPrivateRefusal::None;
    bool ClearBox = false;
    QString Line; // "" for none
};
TPrivateSendPlan PlanPrivateMessage(const QString &boxText, const QString &privateMuted, const QString &policy,
                                    int level, const QString &partnerId, const QStringList *partners,
                                    const QString &fontColor);

// A field of a client line from outside text: "|", CR and LF removed.
QString PrivateLineField(const QString &text);

// The client lines: "1msgpr|text|colour|partner|",
// "1Upmsgprv|Base64(address)|colour|partner|", "1prvnotify|id|",
// "1CLSPRV|partner|", "1ChngPrf|icon|status|block|".
QString PrivateMessageLine(const QString &cleanText, const QString &fontColor, const QString &partnerId);
QString PrivatePictureLine(const QString &address, const QString &fontColor, const QString &partnerId);
QString PrivateAttemptLine(const QString &userId);
QString PrivateCloseLine(const QString &partnerId);
QString PrivateFlagsLine(const QString &icon, const QString &status, const QString &blockPrivate);

// Why a window cannot be written in.
enum class TPrivateLock {
    PartnerClosed,  // "CLSPRV"
    PartnerRefuses, // "ChngPrf" with "YES"
    PartnerLeft,    // the partner left the room
};
QString PrivateLockText(TPrivateLock lock);

// The room's notice of "prvnotify" (after the trying user's name).
QString PrivateAttemptText();
// The notice of a picture refused to a muted user.
QString PrivatePictureMutedNotice();

// The private window's captions: "Send", the box's hint, "Copy", "ClearText".
QString PrivateSendCaption();
QString PrivateMessageHint();
QString PrivateCopyCaption();
QString PrivateClearTextCaption();

// A tab can be closed by its close button: not the room's tab, nor a tab
// whose partner id is the number 0.
bool PrivateTabClosable(int index, const QString &partnerId);
