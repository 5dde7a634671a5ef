#pragma once
// The moderation lines of the room window without widgets: the client lines
// its tools send about the focused user, and the texts and own effects of
// the server's moderation words in the interface language.
#include <QString>
#include <QStringList>
#include <QStringView>

// ---- Tools → client lines ----------------------------------------------

// The line a tool sends about a target user id ("1Ban|42|BANIP|"). The
// tools that need a target send nothing ("") without one; an id holding
// "|" or a line break is no user id and sends nothing either. The tools:
// M6, M11, M5, M7, M10, UnMuteALL1 ("1DOMUTE"), K1, KickButton ("1Kick"),
// E2, BanButton, B4, C2, B5 ("1Ban"), C1, ClearButton ("1ClearText"), G1,
// UserinfoButton ("1UserInfo"), I2 ("1INVITETOMEET"), J1, J2
// ("1JOINMEETING"), backrmbtn ("1BACKTOROOM"). "" for any other name.
QString ModerationToolLine(const QString &tool, const QString &targetId);
// Whether a tool acts on the focused user.
bool ToolNeedsTarget(const QString &tool);
// The tools ModerationToolLine knows, in the order above.
const QStringList &ModerationSenderTools();

// ---- Mutes ---------------------------------------------------------------

enum class TMuteKind { Text, Private, Voice, Cam };
// "MUTETEXT", "MUTEPM", "MUTEVOICE", "MUTECAM"; false for another word.
bool MuteKindOfWord(QStringView word, TMuteKind *kind);
// The system line's text between actor and target (" Has Muted The Text To ").
QString MuteNoticeText(TMuteKind kind);
QString UnmutedNoticeText();    // " Has UnMuted "
QString GlobalMuteNoticeText(); // " Did Global Mute To "
QString CamClosedText();        // the viewer's "Cam Closed"

// ---- Kick, ban, the own removal ------------------------------------------

// A system line: lead and tail in bold, text between them.
struct TSystemLine {
    QString Lead, Text, Tail;
};
// "Kick" or "Ban" of another user: English target first, Arabic actor first.
TSystemLine RemovalLine(bool ban, const QString &target, const QString &actor);
// "BlogDone": the second name, the text, the first name.
TSystemLine BanLogLine(const QString &first, const QString &second);
// "GateAppr": approver, the text, visitor.
TSystemLine GateApprovedLine(const QString &visitor, const QString &approver);

// An alert window's texts (ShowWarnBox).
struct TAlertTexts {
    bool CloseApp = false;
    QString Message, ActionBy, ActionType;
    int Icon = 0;
};
enum class TOwnRemoval { Kick, Ban, BanServ };
TAlertTexts OwnRemovalAlert(TOwnRemoval removal, const QString &actor);
// "UserInfo": name, country and address.
TAlertTexts UserInfoAlert(const QString &name, const QString &country, const QString &ip);
// "SendWarning": the warning and its sender.
TAlertTexts WarningAlert(const QString &text, const QString &sender);

// ---- Broadcast -------------------------------------------------------------

// The heading: " Public Message From " or " Message To Admins From " + sender.
QString BroadcastHeading(bool adminsOnly, const QString &sender);
// The new-window broadcast: icon 0, the heading, the text with every "<br>"
// (any letter case) a CR LF.
TAlertTexts BroadcastAlert(const QString &text, const QString &sender, bool adminsOnly);

// ---- Meeting room, gate notices ------------------------------------------

// The meeting room's code in "CHRMLISTDone"; any other code is the main room.
inline constexpr QStringView MeetingRoomCode = u"99";
// " %name% You are Now In The Meeting Room" in the interface language.
QString MeetingEnteredText();
// "INVITEMEET": the notice window's texts.
struct TInvitationTexts {
    QString Message, Accept, Reject;
};
TInvitationTexts MeetingInvitation(const QString &inviter);
