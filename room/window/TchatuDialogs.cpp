// Windows opened from the room window's toolbar, menus and own-user button:
// the small dialogs here; the others' parts fill theirs (the own profile
// and the control panel: TchatuProfileCard.cpp).
#include "room/window/Tchatu.h"

#include "room/session/RoomSession.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"
#include "room/window/dialogs/TChangeUsrPassFrm.h"
#include "room/window/dialogs/TNotifyFrm.h"
#include "room/window/dialogs/TReportFrm.h"
#include "room/window/dialogs/TSendWarningFrm.h"
#include "room/window/dialogs/TbroadcastFrm.h"
#include "room/window/dialogs/lines/DialogTexts.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"

#include <QAction>
#include <QLabel>

namespace {

// The dialog in its global, created on first use with its lines going to
// the room window; an open one keeps its inputs.
template <typename T> T *OpenDialog(QPointer<T> &global, Tchatu *room)
{
    if (!global) {
        global = new T();
        QObject::connect(global.data(), &T::sendLine, room, &Tchatu::SendDataLine);
    }
    T *dialog = global;
    ShowDialogInFront(dialog);
    return dialog;
}

} // namespace

void Tchatu::CreateDialogOpeners()
{
    connect(m_frame->BroadcButton, &QToolButton::clicked, this, &Tchatu::BroadcButtonClick);
    connect(m_menus->Item(QStringLiteral("B3")), &QAction::triggered, this, &Tchatu::B3Click);
    connect(m_menus->Item(QStringLiteral("S2")), &QAction::triggered, this, &Tchatu::S2Click);
    connect(m_session, &TRoomSession::moderationLine, this, [this](ServerWord word, const TServerLine &line) {
        if (word == ServerWord::INVITEMEET)
            ShowMeetingInvitation(line.Field(1));
    });
}

void Tchatu::BroadcButtonClick() { OpenDialog(broadcastFrm, this); }

void Tchatu::B3Click() { OpenDialog(broadcastFrm, this); }

void Tchatu::S2Click()
{
    const TUSERDATACLASS *user = m_users->FocusedUser();
    if (!user)
        return;
    // An open dialog keeps its text and writes to the user focused now.
    OpenDialog(SendWarningFrm, this)->Auserid = user->Fuserid;
}

void Tchatu::C4Click() { OpenDialog(ChangeUsrPassFrm, this); }

void Tchatu::R5Click() { OpenDialog(ReportFrm, this); }

void Tchatu::ShowMeetingInvitation(const QString &inviter)
{
    if (!NotifyFrm) {
        NotifyFrm = new TNotifyFrm();
        connect(NotifyFrm.data(), &TNotifyFrm::sendLine, this, &Tchatu::SendDataLine);
    }
    TNotifyFrm *invitation = NotifyFrm;
    invitation->lblMsg->setText(MeetingInvitationText(inviter));
    invitation->AcceptBtn->setText(AcceptCaption());
    invitation->RejectBtn->setText(RejectCaption());
    ShowDialogInFront(invitation);
}
