#pragma once
// The microphone queue as rules: each routine says what a server line, a
// click or a timer tick changes, and the room window carries it out on its
// records, widgets, timers and voice. Server text is outside input: a field
// that is missing reads as "", a hand that is no number is left as it was.
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// "H", "M" or "L": a quality letter that sets a rate.
bool IsMicQualityLetter(QStringView letter);

// ---- Talker lines: "Tlk", "Stp", "TlkMulti", "updateMult", "updQ" ----

// What the own microphone does after a talker line for the own id.
enum class OwnMicStep : quint8 {
    None,
    StartTalking,    // capture on, sound "talk", then the countdown rule
    StartTalkTimers, // the countdown from the full limit; capture untouched
    Release,         // ReleaseMic, when capture runs
};

struct TTalkerLineEffect {
    // The record of this id, when listed, takes the fields that are set.
    QString userId;
    std::optional<int> hand;             // Fuserhand
    std::optional<QString> talking;      // FuserTalking
    std::optional<QString> talkingMulti; // FUserTalkingMulti
    std::optional<QString> quality;      // FaudioQuality
    // For a listed user: lblTalker shows this name as the talker.
    std::optional<QString> talkerName;
    // For a listed user: the duplex notice (actor, then target).
    std::optional<QString> noticeActor;
    QString noticeTarget;
    // lblTalker emptied, tmrTalker off, lblTlkTimer hidden: only for the
    // main talker's "Stp" (the record held FuserTalking "YES" before it).
    bool clearTalker = false;
    // Playback rates to set ("" leaves the rate as it is).
    QString plyQuality;
    QString uplyQuality;
    // The own id's part.
    bool own = false;
    QString recQuality; // capture rate to set first ("" none)
    std::optional<bool> duplexMic;
    OwnMicStep step = OwnMicStep::None;
};

// The user id a talker line is about ("updQ" carries it second).
QString TalkerLineUserId(ServerWord word, const TServerLine &line);

// listedMainTalker: the line's user is listed and its FuserTalking was
// "YES" before the line. Words other than the five give an empty effect.
TTalkerLineEffect TalkerLineEffect(ServerWord word, const TServerLine &line, const QString &myUserId,
                                   bool listedMainTalker);

// ---- Notices of the moderators' microphone commands ----

enum class MicButtonChange : quint8 { Unchanged, Down, Up };

struct TMicNotice {
    bool shown = false; // false: the line adds nothing (an unknown "renewmic" kind)
    QString actor;
    QString text;
    QString target;
    MicButtonChange button = MicButtonChange::Unchanged;
    // "renewmic" with "unlimitedTime": tmrTalker off and lblTlkTimer shows
    // this text; showTimerLabel makes it visible, else its visibility stays.
    std::optional<QString> timerLabel;
    bool showTimerLabel = false;
};

// "renewmic", "TakeMic", "GiveMicTurn", "LowerAllButSelected",
// "LowerHandALLBUTME", "FreeMic" and "LowerHand"; english: UiLanguage "0".
TMicNotice MicNoticeFor(ServerWord word, const TServerLine &line, const QString &myUserId, bool english);
// The text of the duplex notice of "TlkMulti".
QString DuplexNoticeText(bool english);

// ---- The Talk button ----

struct TMicButtonStep {
    bool block = false;   // MicBlocked: ApplyMicBlock, nothing sent
    bool release = false; // the button was down: up, ReleaseMic
    QString line;         // the client line to send ("" none)
};

// micBlocked: the session's MicBlocked; buttonDown: micbutton before the click.
TMicButtonStep MicButtonClick(const QString &micBlocked, bool buttonDown);

// ---- Countdowns (tmrMic, tmrTalker; one call per second) ----

struct TCountdownTick {
    int remaining = 0; // start - elapsed
    QString clock;     // lblTlkTimer's text
    bool ended = false;
};

// elapsed counts up by one; the countdown ends when the clock shows
// "00:00:00", or otherwise once elapsed passes start.
TCountdownTick CountdownTick(int start, int &elapsed);

// The own countdown runs only with a limit and not on the duplex microphone.
bool OwnCountdownRuns(int ownTalkLimit, bool duplexMic);

// ---- Ignored talkers (Timerval) ----

// 1 while that channel's talker is on the ignore list: TalkerIgnored for
// "Audio1", TalkerIgnoredMulti for "Audio2".
struct TTalkerIgnored {
    quint8 main = 0;
    quint8 duplex = 0;
    friend bool operator==(const TTalkerIgnored &, const TTalkerIgnored &) = default;
};

struct TIgnoredTalkerStep {
    TTalkerIgnored flags;
    bool repaint = true; // false: the tick ends without repainting the list
};

// ignoreList: null before the room window made it. mainTalker and
// duplexTalker: the names of the users whose FuserTalking and
// FUserTalkingMulti are "YES" (unset: nobody on that microphone). During a
// private call nothing is dropped.
TIgnoredTalkerStep IgnoredTalkerStep(const QStringList *ignoreList, bool inPrivateCall, bool usersListed,
                                     const std::optional<QString> &mainTalker,
                                     const std::optional<QString> &duplexTalker, TTalkerIgnored current);

// ---- Blink phase (Timerval) ----

// One tick: true when BlinkPhase flips (once interval x ticks passes
// 500 ms; ticks then starts again).
bool BlinkTick(int intervalMs, int &ticks);
