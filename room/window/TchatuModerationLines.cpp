// The server's moderation lines on the room window: mutes, kicks and bans,
// the user information, warnings and broadcasts, the room change between
// the main room and the meeting room, the welcome line and the gate notices.
// Missing fields read as ""; an empty target id is neither the own user nor
// a listed one.
#include "room/window/Tchatu.h"

#include "room/admin/gate/GateFrm.h"
#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/session/LineSink.h"
#include "room/session/RoomSession.h"
#include "room/window/RoomLineSink.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomPolicies.h"
#include "room/window/moderation/ModerationTools.h"
#include "room/window/moderation/lines/ModerationFragments.h"
#include "room/window/moderation/lines/ModerationLines.h"
#include "room/window/textchat/lines/ChatFragments.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"
#include "room/window/users/UsersModel.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Turns parsed server lines into changes of the user records, the session flags in Constant and
// what the window shows. ModerationLine and AdministrationLine choose the fields by word and hand
// them on as plain strings. Mutes and removals that carry a user id treat the own user apart: the
// own id also changes Constant and the controls, or ends the connection, while another user who is
// removed goes through UserLeft. A room change takes two steps: ChangeRoom clears up and asks the
// server, and RoomEntered sets up the room named in the reply.
bool Yes(const QString &flag) { return flag == u"YES"; }
// The check for an empty id matters while MyUserId is empty too: two empty strings are equal, so a
// kick line without an id would otherwise end the own stay.
bool IsOwn(const QString &userId) { return !userId.isEmpty() && userId == Constant::MyUserId; }
bool ModernChat() { return Constant::RoomChatStyle == u"Modern"; }

} // namespace

void Tchatu::ModerationLine(ServerWord word, const TServerLine &line)
{
    switch (word) {
    case ServerWord::MUTETEXT: UserTextMuted(line.Field(1), line.Field(2), line.Field(3), line.Field(4)); break;
    case ServerWord::MUTEPM: UserPrivateMuted(line.Field(1), line.Field(2), line.Field(3), line.Field(4)); break;
    case ServerWord::MUTEVOICE: UserVoiceMuted(line.Field(1), line.Field(2), line.Field(3), line.Field(4)); break;
    case ServerWord::MUTECAM: UserCamMuted(line.Field(1), line.Field(2), line.Field(3), line.Field(4)); break;
    case ServerWord::UNMUTEALL: UserUnmutedAll(line.Field(1), line.Field(2), line.Field(3)); break;
    case ServerWord::GMUTEALL: UserGlobalMuted(line.Field(1), line.Field(2)); break;
    case ServerWord::Kick: UserKicked(line.Field(1), line.Field(2), line.Field(3)); break;
    case ServerWord::Ban: UserBanned(line.Field(1), line.Field(2), line.Field(3)); break;
    case ServerWord::BanServ: UserBannedFromService(line.Field(1), line.Field(2)); break;
    case ServerWord::BlogDone: LogBanDone(line.Field(1), line.Field(2)); break;
    // Field 2 is skipped here: the name, country and address come from fields 1, 3 and 4.
    case ServerWord::UserInfo: ShowUserInfo(line.Field(1), line.Field(3), line.Field(4)); break;
    case ServerWord::SendWarning: ShowWarningMessage(line.Field(1), line.Field(2)); break;
    case ServerWord::BroadCastMsg:
        ShowBroadcastMessage(line.Field(1), line.Field(2), line.Field(3), line.Field(4));
        break;
    case ServerWord::DOJOINROOM: ChangeRoom(); break;
    case ServerWord::CHRMLISTDone: RoomEntered(line.Field(1)); break;
    case ServerWord::GateAppr: GateLoginApproved(line.Field(1), line.Field(2), line.Field(3)); break;
    default: break; // "INVITEMEET": the small dialogs'
    }
}

// ---- Mutes ------------------------------------------------------------------

namespace {

// The record's flag of a mute kind.
QString &MuteField(TUSERDATACLASS &user, TMuteKind kind)
{
    switch (kind) {
    case TMuteKind::Text: return user.FmuteText;
    case TMuteKind::Private: return user.Fmutepm;
    case TMuteKind::Voice: return user.Fmutevoice;
    // Leaves the switch for the return below, which gives the function a result on every path. A
    // kind added to the enum without its own case would also end there and write the camera flag.
    case TMuteKind::Cam: break;
    }
    return user.FMutecam;
}

} // namespace

// Step 1 of every mute word: the record and the notice.
static void MarkMuted(Tchatu &room, TMuteKind kind, const QString &name, const QString &userId, const QString &actor,
                      const QString &notice)
{
    // A user who is not listed gets neither a flag nor a notice. The callers apply the own mute
    // after this call by comparing ids, so it takes effect even when no record was found.
    TUSERDATACLASS *user = userId.isEmpty() ? nullptr : room.FindUserNode(userId);
    if (!user)
        return;
    MuteField(*user, kind) = QStringLiteral("YES");
    if (kind == TMuteKind::Voice) {
        // A voice mute also ends the talking state; otherwise the record would still describe the
        // user as talking after losing the microphone.
        user->FuserTalking = QStringLiteral("NO");
        user->FUserTalkingMulti = QStringLiteral("NO");
        room.Users().Model().SetHand(user, 503);
    } else {
        room.Users().Model().Changed(user);
    }
    // The notice depends on the line's fourth field alone. The record is already changed at this
    // point, so a mute without a notice has the same effect.
    if (Yes(notice))
        room.AddSystemLine(actor, MuteNoticeText(kind), name);
}

void Tchatu::UserTextMuted(const QString &name, const QString &userId, const QString &actor, const QString &notice)
{
    MarkMuted(*this, TMuteKind::Text, name, userId, actor, notice);
    if (IsOwn(userId)) {
        // Set before the call below, because ApplyTextMuteHint reads TextMuted to choose the
        // placeholder.
        Constant::TextMuted = QStringLiteral("YES");
        ApplyTextMuteHint();
    }
}

// No control changes for the own user: the flag is read later, when P1Click plans the opening of a
// private chat.
void Tchatu::UserPrivateMuted(const QString &name, const QString &userId, const QString &actor, const QString &notice)
{
    MarkMuted(*this, TMuteKind::Private, name, userId, actor, notice);
    if (IsOwn(userId))
        Constant::PrivateMuted = QStringLiteral("YES");
}

void Tchatu::UserVoiceMuted(const QString &name, const QString &userId, const QString &actor, const QString &notice)
{
    MarkMuted(*this, TMuteKind::Voice, name, userId, actor, notice);
    if (IsOwn(userId)) {
        Constant::MicBlocked = QStringLiteral("YES");
        ApplyMicBlock();
    }
}

void Tchatu::UserCamMuted(const QString &name, const QString &userId, const QString &actor, const QString &notice)
{
    MarkMuted(*this, TMuteKind::Cam, name, userId, actor, notice);
    if (IsOwn(userId)) {
        // The flag comes first, since ApplyCamMute leaves the button alone unless CamMuted is
        // already "YES".
        Constant::CamMuted = QStringLiteral("YES");
        CloseOwnCamera();
        ApplyCamMute();
    }
    // The viewer showing the target's camera stops, listed or not.
    if (!userId.isEmpty())
        StopCamViewOf(userId);
}

void Tchatu::UserUnmutedAll(const QString &name, const QString &userId, const QString &actor)
{
    if (TUSERDATACLASS *user = userId.isEmpty() ? nullptr : FindUserNode(userId)) {
        // One word lifts all four kinds, so the loop holds pointers to the record's fields and
        // writes through them. A new kind of mute needs its field added here as well as in
        // MuteField.
        for (QString *flag : {&user->FmuteText, &user->Fmutepm, &user->Fmutevoice, &user->FMutecam})
            *flag = QStringLiteral("NO");
        m_users->Model().Changed(user);
        AddSystemLine(actor, UnmutedNoticeText(), name);
    }
    // The own part does not depend on the lookup above, so the flags and buttons are restored even
    // when the own record is not in the list.
    if (!IsOwn(userId))
        return;
    using namespace Constant;
    // All four flags are cleared before a button is touched: ApplyCamPolicyButton returns early
    // while CamMuted is "YES", and ApplyTextMuteHint would keep showing the muted text.
    MicBlocked = TextMuted = CamMuted = PrivateMuted = QStringLiteral("NO");
    RestoreMicButton();
    // The room's talk policy still holds for the microphone.
    if (const auto allowed = PolicyAllows(RoomTalkPolicy, MyLevel); allowed && !*allowed)
        m_frame->micbutton->setEnabled(false);
    // With CamMuted now "NO", the room's policy can enable the camera button again.
    ApplyCamPolicyButton();
    ApplyOwnMutes();
}

// Adds a chat line only. No record and no session flag changes here, so mutes of single users stay
// as they were.
void Tchatu::UserGlobalMuted(const QString &name, const QString &actor)
{
    AddSystemLine(actor, GlobalMuteNoticeText(), name);
}

// ---- Kicks and bans ---------------------------------------------------------

namespace {

// The shared ending for a kick, a ban and a service ban of the own user; the removal kind only
// selects the alert's texts.
void EndOwnStay(Tchatu &room, TOwnRemoval removal, const QString &actor)
{
    // Set before CloseConnection, so that whatever reacts to the closing finds the value already
    // at 1.
    Constant::StopReconnect = 1;
    room.Frame().EdMessage->setEnabled(false);
    const TAlertTexts alert = OwnRemovalAlert(removal, actor);
    room.ShowWarnBox(alert.CloseApp, alert.Message, alert.ActionBy, alert.ActionType, alert.Icon);
    room.CloseConnection();
}

} // namespace

void Tchatu::UserKicked(const QString &name, const QString &userId, const QString &actor)
{
    // The own id ends the stay and returns, so the own name neither passes through UserLeft nor
    // gets a removal line in the chat.
    if (IsOwn(userId)) {
        EndOwnStay(*this, TOwnRemoval::Kick, actor);
        return;
    }
    UserLeft(name, userId);
    // The first argument chooses between the two removals: false here for a kick, true in
    // UserBanned.
    const TSystemLine notice = RemovalLine(false, name, actor);
    AddSystemLine(notice.Lead, notice.Text, notice.Tail);
}

void Tchatu::UserBanned(const QString &name, const QString &userId, const QString &actor)
{
    if (IsOwn(userId)) {
        EndOwnStay(*this, TOwnRemoval::Ban, actor);
        return;
    }
    UserLeft(name, userId);
    const TSystemLine notice = RemovalLine(true, name, actor);
    AddSystemLine(notice.Lead, notice.Text, notice.Tail);
}

// This word brings no actor, so the own alert gets an empty one. For anyone else the user just
// leaves, without the removal line that UserKicked and UserBanned add.
void Tchatu::UserBannedFromService(const QString &name, const QString &userId)
{
    if (IsOwn(userId))
        EndOwnStay(*this, TOwnRemoval::BanServ, QString());
    else
        UserLeft(name, userId);
}

void Tchatu::LogBanDone(const QString &first, const QString &second)
{
    const TSystemLine notice = BanLogLine(first, second);
    AddSystemLine(notice.Lead, notice.Text, notice.Tail);
}

// ---- Information, warnings, broadcasts ----------------------------------------

void Tchatu::ShowUserInfo(const QString &name, const QString &country, const QString &ip)
{
    const TAlertTexts alert = UserInfoAlert(name, country, ip);
    ShowWarnBox(alert.CloseApp, alert.Message, alert.ActionBy, alert.ActionType, alert.Icon);
}

void Tchatu::ShowWarningMessage(const QString &text, const QString &sender)
{
    const TAlertTexts alert = WarningAlert(text, sender);
    ShowWarnBox(alert.CloseApp, alert.Message, alert.ActionBy, alert.ActionType, alert.Icon);
    FlashWindow();
}

void Tchatu::ShowBroadcastMessage(const QString &text, const QString &newWindow, const QString &sender,
                                  const QString &adminsOnly)
{
    // Checked ahead of both ways of showing the text, so an ignored sender causes neither a box
    // nor a flash.
    if (IsIgnored(sender))
        return;
    // "YES" shows an alert box and stops. Any other value, a missing field included, puts the text
    // into the room chat and flashes the window.
    if (Yes(newWindow)) {
        const TAlertTexts alert = BroadcastAlert(text, sender, Yes(adminsOnly));
        ShowWarnBox(alert.CloseApp, alert.Message, alert.ActionBy, alert.ActionType, alert.Icon);
        return;
    }
    AppendRoomChatHtml(
        BroadcastFragment(text, sender, Yes(adminsOnly), ModernChat(), TChatLineLook::FromSession().UiconsFolder));
    FlashWindow();
}

// ---- The main room and the meeting room -------------------------------------

void Tchatu::ChangeRoom()
{
    CloseCameraWindows();
    if (m_users->Model().Count() > 0)
        ClearUsersList();
    ReleaseMic();
    SetPlyActive(false);
    StopTalkerCountdown();
    m_frame->lblTlkTimer->hide();
    m_frame->lblTalker->clear();
    // Sent last, when the old room's cameras, users, voice and talker display have been dealt
    // with, so the new room's lines do not mix with what was left.
    SendDataLine(BuildClientLine(u"CHANGROOM"));
}

void Tchatu::RoomEntered(const QString &roomCode)
{
    // Kept beyond this call: ApplyRights compares it with MeetingRoomCode when it decides the
    // rights.
    m_roomCode = roomCode;
    // Disabled for every room and enabled again only in the meeting room branch, so an earlier
    // state cannot carry over.
    m_frame->backrmbtn->setEnabled(false);
    if (roomCode == MeetingRoomCode) {
        ShowMeetingEntered();
        m_frame->backrmbtn->setEnabled(true);
    } else {
        ClearRoomChat();
        ShowWelcomeMessage();
    }
    // Goes out after the chat is cleared and the greeting is written; lines that arrive in answer
    // are therefore added below the greeting and are not wiped.
    SendDataLine(BuildClientLine(u"JoinR"));
}

void Tchatu::ShowMeetingEntered()
{
    ClearRoomChat();
    AppendRoomChatHtml(WelcomeFragment(MeetingEnteredText(), Constant::MyName, ModernChat()));
}

void Tchatu::ShowWelcomeMessage()
{
    AppendRoomChatHtml(WelcomeFragment(Constant::RoomWelcomeMsg, Constant::MyName, ModernChat()));
}

// ---- The gate -----------------------------------------------------------------

void Tchatu::AdministrationLine(ServerWord word, const TServerLine &line)
{
    // The pages that are open take their lines themselves (the accounts
    // page "GAUList", the banned lists page "GBANHD", "GBANIP", "GBANC").
    switch (word) {
    case ServerWord::GJoin: GateUserJoined(line.Field(1), line.Field(2), line.Field(3)); break;
    case ServerWord::GLeft: GateUserLeft(line.Field(1), line.Field(2)); break;
    default: break;
    }
}

void Tchatu::GateUserJoined(const QString &name, const QString &userId, const QString &icon)
{
    // The gate window is created by whichever comes first, a user at the gate or a click on the
    // button. Here it is filled but not shown; showing it is left to GateButtonClick.
    if (!GateFrm)
        GateFrm = new TGateFrm(TAdminLinks{&Session(), &RoomWindowLineSink()});
    GateFrm->Addgateuser(name, userId, icon);
    m_moderation->StartGateFlashing();
    PlayAlertSound(QStringLiteral("DOOR"));
}

void Tchatu::GateUserLeft(const QString &, const QString &userId)
{
    // Without a gate window there is no list to take the user from, so the line has no effect.
    if (GateFrm)
        GateFrm->Removeusergate(userId);
}

void Tchatu::GateLoginApproved(const QString &name, const QString &approver, const QString &userId)
{
    const TSystemLine notice = GateApprovedLine(name, approver);
    AddSystemLine(notice.Lead, notice.Text, notice.Tail);
    // An approved user leaves the gate's list in the same way as one who goes away; the name
    // passed here is not used by GateUserLeft.
    GateUserLeft(name, userId);
}

void Tchatu::TmrGtenotfiyTimer() { m_moderation->TmrGtenotfiyTimer(); }

void Tchatu::GateButtonClick()
{
    m_moderation->StopGateFlashing();
    if (!GateFrm)
        GateFrm = new TGateFrm(TAdminLinks{&Session(), &RoomWindowLineSink()});
    TGateFrm *gate = GateFrm;
    // Painted on each click, because the window may have been created earlier and the session's
    // colours may have changed since.
    gate->PaintRoomColours(TRoomColors::FromSession());
    gate->show();
    // Showing a window that is already visible does not bring it forward, so it is raised and
    // activated as well.
    gate->raise();
    gate->activateWindow();
}
