// Private calls: the users list's "Private Call", the server's call lines,
// and the two call dialogs over the own voice.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/session/LineSink.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/calls/AnswerCall.h"
#include "room/window/calls/CallForm.h"
#include "room/window/calls/core/PrivateCall.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {

// The room window's voice routines as a call switches them.
class TRoomCallVoice final : public ICallVoice
{
public:
    explicit TRoomCallVoice(Tchatu &room) : m_room(room) { }
    void SetRecQuality(const QString &letter) override { m_room.SetRecQuality(letter); }
    void SetPlyQuality(const QString &letter) override { m_room.SetPlyQuality(letter); }
    void SetUPlyQuality(const QString &letter) override { m_room.SetUPlyQuality(letter); }
    void Stoprec(bool isrecactive) override { m_room.Stoprec(isrecactive); }
    bool RecRunning() const override { return m_room.RecRunning(); }
    void BackToRoomQuality() override { m_room.BackToRoomQuality(); }

private:
    Tchatu &m_room;
};

// Closes and frees a dialog now, so that its "1StpCall" goes out before
// anything sent after it.
template <typename T> void FreeCallDialog(QPointer<T> &dialog)
{
    if (T *open = dialog.data()) {
        dialog = nullptr;
        open->close();
        delete open;
    }
}

} // namespace

void Tchatu::CreatePrivateCalls()
{
    connect(m_menus->Item(QStringLiteral("P3")), &QAction::triggered, this, &Tchatu::P3Click);
}

void Tchatu::WireCallDialog(TCallDialog *dialog)
{
    dialog->SetRingHandler([this] { PlayAlertSound(QStringLiteral("ring")); });
    // While this window exists: a connection with it as context ends with it.
    connect(dialog, &TCallDialog::hangUp, this, [this] {
        TRoomCallVoice voice(*this);
        EndPrivateCall(voice);
    });
    connect(dialog, &TCallDialog::freed, this,
            [this](const QString &partnerId) { SendDataLine(BuildClientLine(u"StpCall", {partnerId})); });
}

void Tchatu::P3Click()
{
    if (!HoldsRight(u"PRVROOM"))
        return;
    const TUSERDATACLASS *user = m_users->FocusedUser();
    if (!user)
        return;
    // A dialog left from an attempt at someone else (refused, or not yet
    // answered) goes first, which tells the server to drop that attempt; a
    // connected call stays, and the server answers "ClCallFirst".
    if (CallFrm && CallFrm->auserid != user->Fuserid && !InPrivateCallNow())
        FreeCallDialog(CallFrm);
    if (!CallFrm) {
        CallFrm = new TCallFrm();
        WireCallDialog(CallFrm);
        CallFrm->lblMsg->setText(CallingText(user->Fusername));
        CallFrm->auserid = user->Fuserid;
    }
    SendDataLine(BuildClientLine(u"DoCall", {user->Fuserid}));
}

void Tchatu::CallReady()
{
    if (!CallFrm)
        return;
    PlayAlertSound(QStringLiteral("ring"));
    CallFrm->TimerCalling->start();
    CallFrm->show();
}

void Tchatu::IncomingCall(const QString &callerName, const QString &callerId)
{
    if (!answercallFrm) {
        answercallFrm = new TanswercallFrm();
        WireCallDialog(answercallFrm);
        connect(answercallFrm, &TanswercallFrm::answered, this,
                [this](const QString &id) { SendDataLine(BuildClientLine(u"AnswerCall", {id})); });
    }
    answercallFrm->lblMsg->setText(CallFromText(callerName));
    answercallFrm->auserid = callerId;
    answercallFrm->TimerCalling->start();
    answercallFrm->show();
}

void Tchatu::CallAnswered(const QString &calleeId, const QString &calleeName)
{
    if (!CallFrm || !IsCallPartner(CallFrm->auserid, calleeId))
        return;
    CallFrm->lblMsg->setText(TalkingWithText(calleeName));
    CallFrm->TimerCalling->stop();
    TRoomCallVoice voice(*this);
    ConnectPrivateCall(voice);
}

void Tchatu::StartPrivateCall()
{
    if (!answercallFrm)
        return;
    answercallFrm->TimerCalling->stop();
    TRoomCallVoice voice(*this);
    ConnectPrivateCall(voice);
}

void Tchatu::CallStopped(const QString &partnerId)
{
    // The incoming call first, then the own; each dialog freed sends
    // "1StpCall" for its partner.
    TRoomCallVoice voice(*this);
    if (answercallFrm && IsCallPartner(answercallFrm->auserid, partnerId)) {
        FreeCallDialog(answercallFrm);
        EndPrivateCall(voice);
    }
    if (CallFrm && IsCallPartner(CallFrm->auserid, partnerId)) {
        FreeCallDialog(CallFrm);
        EndPrivateCall(voice);
    }
}

void Tchatu::PrivateCallLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::CallReady: CallReady(); break;
    case ServerWord::DoCall: IncomingCall(line.Field(1), line.Field(2)); break;
    case ServerWord::answerCall: CallAnswered(line.Field(1), line.Field(2)); break;
    case ServerWord::StrPrivateCall: StartPrivateCall(); break;
    case ServerWord::StpCall: CallStopped(line.Field(1)); break;
    default: break;
    }
}
