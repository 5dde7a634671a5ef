/*
 * Switches the own voice into and out of a private call through ICallVoice, keeping the connected
 * state as text in Constant::InPrivateCall. It also builds the dialogs' texts in the interface
 * language.
 */
#include "room/window/calls/core/PrivateCall.h"

#include "room/core/Constant.h"
#include "room/core/UiText.h"

bool InPrivateCallNow() { return Constant::InPrivateCall == QLatin1String("YES"); }

void ConnectPrivateCall(ICallVoice &voice)
{
    const QString low = QString::fromUtf16(CallQuality);
    voice.SetPlyQuality(low);
    voice.SetUPlyQuality(low);
    voice.SetRecQuality(low);
    Constant::InPrivateCall = QStringLiteral("YES");
    // The partner is heard whoever the room's talkers are.
    Constant::TalkerIgnored = 0;
    Constant::TalkerIgnoredMulti = 0;
    voice.Stoprec(true);
}

void EndPrivateCall(ICallVoice &voice)
{
    // Tested before the flag is reset below, which would hide that a call was connected. Ending
    // twice is harmless to capture: the second time the flag reads "NO" and Stoprec is skipped.
    if (InPrivateCallNow() && voice.RecRunning())
        voice.Stoprec(false);
    Constant::InPrivateCall = QStringLiteral("NO");
    voice.BackToRoomQuality();
}

QString CallingText(const QString &calleeName) { return Tr(u" Calling ", u" جاري الأتصال بـ ") + calleeName; }

QString CallFromText(const QString &callerName) { return Tr(u" Call From ", u" أتصال من ") + callerName; }

QString TalkingWithText(const QString &calleeName)
{
    return Tr(u" You are Talking With ", u" انت الأن تتحدث مع ") + calleeName;
}

QString CallCloseCaption() { return Tr(u"Close", u"أغلاق"); }

bool IsCallPartner(const QString &dialogUserId, const QString &lineUserId)
{
    // Without the empty check, a line with no id would match a dialog whose id is not set.
    return !lineUserId.isEmpty() && dialogUserId == lineUserId;
}
