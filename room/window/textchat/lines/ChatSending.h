#pragma once
// The rules for what the own user writes into a chat: the own text mute,
// the room's text policy against the own level, the length limit and the
// cleaning that keeps a text from breaking the line format. Widget-free;
// the room's message box and the private windows' boxes both use them.
#include <QString>

// Why the room refuses the own text or picture.
enum class TTextRefusal { None, Muted, MembersOnly, AdminsOnly, Disabled };

// The room's text policy against the own level, in its order: "Member"
// below level 1, then "Admins" below level 2, then "Disable"; "All" and any
// other word allow.
TTextRefusal RoomPolicyRefusal(const QString &policy, int level);

// The notice of a refusal in the interface language ("" for None).
QString TextRefusalNotice(TTextRefusal refusal);

// The longest text sent; a longer one (counted before cleaning) is dropped.
inline constexpr int MaxChatTextLength = 240;

// The cleaning, in this order: every "&" removed; "<" and ">" written as
// "&lt;" and "&gt;"; carriage returns, line feeds, "|", double and single
// quotes removed; blanks trimmed at both ends.
QString CleanChatText(const QString &text);

// What becomes of the text in a message box once the refusals have been
// checked.
struct TChatTextPlan {
    enum Action {
        Nothing, // empty, or empty once cleaned: the box stays as it is
        Drop,    // too long: the box is emptied, nothing is sent
        Send,    // Text is sent and the box emptied
    } action = Nothing;
    QString Text; // the cleaned text (Send)
};
TChatTextPlan PlanChatText(const QString &boxText);

// The room's message box on Send: the refusal first (a muted user's box is
// emptied, a policy refusal leaves it), then PlanChatText.
struct TRoomSendPlan {
    TTextRefusal Refusal = TTextRefusal::None;
    bool ClearBox = false;
    QString Line; // the client line to send, "" for none
};
TRoomSendPlan PlanRoomMessage(const QString &boxText, const QString &textMuted, const QString &policy, int level,
                              const QString &fontColor);

// The room's client lines: "1msg|text|colour|" and
// "1Upmsg|Base64(address)|colour|".
QString RoomMessageLine(const QString &cleanText, const QString &fontColor);
QString RoomPictureLine(const QString &address, const QString &fontColor);

// The web panel's answer to a chat picture upload.
struct TChatUploadAnswer {
    enum Kind {
        Address, // the stored picture's address (the answer holds "http")
        Large,   // "large": over the panel's limit
        Invalid, // "error": not a picture
        Failed,  // empty or anything else: no picture was stored
    } kind = Failed;
    QString Url; // Address: the trimmed answer
};
TChatUploadAnswer ReadChatUploadAnswer(const QString &answer);

// The texts of the picture status label (English only).
QString UploadStatusText(TChatUploadAnswer::Kind kind);
QString UploadSendingText();

// The notices of a clear: the own one, and a moderator's for everyone.
QString TextClearedNotice();
QString ClearedByModeratorNotice();
