#pragma once
// A private call as the own side sees it: the caller's dialog (CallFrm) and
// the callee's dialog (answercallFrm) each hold the partner's id; the call
// is connected while InPrivateCall is "YES". This part has the dialogs'
// texts and what connecting and ending a call do to the own voice.
//
// Reads and writes Constant: InPrivateCall. Reads UiLanguage.
#include <QString>

// The own voice as a call switches it (the room window's voice routines).
class ICallVoice
{
public:
    virtual ~ICallVoice() = default;
    virtual void SetRecQuality(const QString &letter) = 0;
    virtual void SetPlyQuality(const QString &letter) = 0;
    virtual void SetUPlyQuality(const QString &letter) = 0;
    virtual void Stoprec(bool isrecactive) = 0;
    virtual bool RecRunning() const = 0;
    // Every talker's player back to that talker's quality.
    virtual void BackToRoomQuality() = 0;
};

// The call's rate.
inline constexpr char16_t CallQuality[] = u"L";

bool InPrivateCallNow();

// Connected (either side): both players, then capture, at the call's rate
// (the players first: their setters do nothing once InPrivateCall is
// "YES"), InPrivateCall "YES", capture on. Both players, so that a partner
// who holds the second microphone is played at the call's rate too.
void ConnectPrivateCall(ICallVoice &voice);

// Ended (hang-up, the server's "StpCall", the partner leaving): capture off
// when the call was connected and capture runs; InPrivateCall "NO"; the
// players back to the talkers' rates. Capture keeps the call's rate until
// a later line sets another. A call that never connected leaves capture as
// it was.
void EndPrivateCall(ICallVoice &voice);

// lblMsg of the caller's dialog while calling, of the callee's dialog while
// ringing, and of the caller's dialog once connected; the caller's Close.
QString CallingText(const QString &calleeName);
QString CallFromText(const QString &callerName);
QString TalkingWithText(const QString &calleeName);
QString CallCloseCaption();

// Whether a line's id names a dialog's partner (ids compare exactly; an
// empty id names nobody).
bool IsCallPartner(const QString &dialogUserId, const QString &lineUserId);
