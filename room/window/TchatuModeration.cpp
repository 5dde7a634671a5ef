// Moderation from the room window: the own rights applied to the tools, the
// own restrictions on the message box, microphone and camera buttons, and
// the tools' senders, which act on the focused user.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/core/UiText.h"
#include "room/window/chatview/ChatDocument.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/frame/RoomPolicies.h"
#include "room/window/moderation/ModerationTools.h"
#include "room/window/moderation/lines/ModerationLines.h"
#include "room/window/moderation/lines/ModerationRights.h"
#include "room/window/textchat/RoomTextChat.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"

#include <QLineEdit>

// Links the moderation tools with the server line and turns the session values in Constant into
// what the window allows. The tools are created first, because ApplyRights and the gate routines
// reach them through m_moderation. A tool click runs through ModerationToolClick, which finds the
// target, builds a line and sends it. Rights travel the other way, from Constant through
// DecideRights into the view of the tools.
void Tchatu::CreateModeration()
{
    m_moderation = new TModerationTools(*m_frame, *m_menus, this);
    m_moderation->SetToolHandler([this](const QString &tool) { ModerationToolClick(tool); });
    m_moderation->SetHandler(QStringLiteral("GateButton"), [this] { GateButtonClick(); });
    m_moderation->SetHandler(QStringLiteral("AdminButton"), [this] { AdminButtonClick(); });
    m_moderation->SetHandler(QStringLiteral("M4"), [this] { M4Click(); });
}

void Tchatu::ApplyRights()
{
    using namespace Constant;
    StoreMyRightSlots();
    TRightsInput input;
    input.Level = MyLevel;
    input.RegType = RegType;
    input.Rights = MyRights;
    input.Icon = MyIcon;
    input.InMeetingRoom = m_roomCode == MeetingRoomCode;
    m_moderation->ApplyRightsView(DecideRights(input));
}

void Tchatu::ApplyOwnMutes()
{
    ApplyTextMuteHint();
    ApplyMicBlock();
    ApplyCamMute();
}

void Tchatu::ApplyTextMuteHint()
{
    m_frame->EdMessage->setPlaceholderText(Constant::TextMuted == u"YES"
                                               ? Tr(u"Your Text is Muted !", u"أنت ممنوع من الكتابة !")
                                               : Tr(u"Write A Message!", u"أكتب رسالة !"));
}

// Works in one direction: it disables the button but does not enable it. Giving the camera back is
// left to ApplyCamPolicyButton, which UserUnmutedAll calls once CamMuted is "NO".
void Tchatu::ApplyCamMute()
{
    if (Constant::CamMuted == u"YES")
        m_frame->camerabtn->setEnabled(false);
}

void Tchatu::ApplyCamPolicyButton()
{
    if (Constant::CamMuted == u"YES")
        return;
    // The result is optional: without a value the policy decides nothing and the button keeps its
    // present state.
    if (const auto allowed = PolicyAllows(Constant::RoomCamPolicy, Constant::MyLevel))
        m_frame->camerabtn->setEnabled(*allowed);
}

void Tchatu::ModerationToolClick(const QString &tool)
{
    QString target;
    if (ToolNeedsTarget(tool)) {
        const TUSERDATACLASS *user = m_users->FocusedUser();
        // A tool that needs a target sends nothing while nobody is focused; the others skip this
        // block and pass an empty id.
        if (!user)
            return;
        target = user->Fuserid;
    }
    const QString line = ModerationToolLine(tool, target);
    if (!line.isEmpty())
        SendDataLine(line);
}

void Tchatu::AdminButtonClick() { ShowRoomManager(); }
void Tchatu::M4Click() { ShowRoomManager(); }

// The text chat's flash: the taskbar button while the window is minimised.
void Tchatu::FlashWindow() { m_textChat->FlashIfMinimized(); }

void Tchatu::ClearRoomChat() { ClearChat(ChatWB); }
