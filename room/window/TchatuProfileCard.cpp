// The profile card of another user, the own "User Profile" window and the
// room control panel, opened from the room window: their colours from the
// room's bars and style, and the room window as they see it.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/session/RoomSession.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/profile/CpanelFrm.h"
#include "room/window/profile/EditProfileFrm.h"
#include "room/window/profile/ProfileFrm.h"
#include "room/window/profile/ProfileRoomLink.h"
#include "room/window/profile/core/PasswordChange.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"

#include <QLabel>

namespace {

class TRoomWindowLink final : public TProfileRoomLink
{
public:
    explicit TRoomWindowLink(Tchatu &room) : TProfileRoomLink(&room), m_room(room) { }
    void SendDataLine(const QString &line) override { m_room.SendDataLine(line); }
    void ShowOwnIcon() override { m_room.Frame().ShowOwnIcon(); }
    void SetPrivateBlockButton(bool down) override { m_room.Frame().lockbtn->setChecked(down); }
    const TVistaPanel *UsersMenuBottom() const override { return m_room.Frame().USERMENUBOTTOM; }
    const TVistaPanel *ChatBarMenu() const override { return m_room.Frame().ChatBarMenu; }

private:
    Tchatu &m_room;
};

// The link of this room window, made once; a refused password change
// brings the old password back.
void LinkRoomWindow(Tchatu &room)
{
    if (ProfileRoomLink && ProfileRoomLink->parent() == &room)
        return;
    ProfileRoomLink = new TRoomWindowLink(room);
    QObject::connect(&room.Session(), &TRoomSession::regPasswordRefused, ProfileRoomLink.data(),
                     [] { PasswordChangeRefused(); });
}

// The title bar and the background in the room's frame colour, the bottom
// bar as the chat bar.
void ColourProfileWindow(Tchatu &room, TVistaPanel &background, TVistaPanel &title, QLabel &caption,
                         TVistaPanel &bottom)
{
    const QColor frame = StyleColor(Constant::RoomFrameColor);
    background.SetFill(frame);
    title.SetFill(frame);
    QPalette palette = caption.palette();
    palette.setColor(QPalette::WindowText, StyleColor(Constant::RoomFontColor));
    caption.setPalette(palette);
    bottom.CopyLook(*room.Frame().ChatBarMenu);
}

} // namespace

void Tchatu::OpenProfileCard(const QString &name, const QString &pictureUrl)
{
    LinkRoomWindow(*this);
    if (!ProfileFrm)
        ProfileFrm = new TProfileFrm;
    TProfileFrm &card = *ProfileFrm;
    ColourProfileWindow(*this, *card.Prflbg, *card.PrflPnlTop, *card.Label1, *card.ProfileBottomPanel);
    card.lblProfileName->setText(name);
    card.userPofileImage = pictureUrl;
    // Shown already: it waits again, for this user's answer and picture.
    if (card.isVisible())
        card.FormShow();
    card.show();
    card.raise();
}

void Tchatu::FillProfileCard(const QStringList &texts)
{
    if (ProfileFrm)
        ProfileFrm->ShowRegData(texts);
}

void Tchatu::mebtnmainClick()
{
    LinkRoomWindow(*this);
    if (!EditProfileFrm)
        EditProfileFrm = new TEditProfileFrm;
    TEditProfileFrm &window = *EditProfileFrm;
    ColourProfileWindow(*this, *window.Prflbg, *window.PrflPnlTop, *window.Label1, *window.ProfileBottomPanel);
    window.Label1->setText(Constant::MyName);
    window.show();
    window.raise();
}

void Tchatu::C6Click()
{
    LinkRoomWindow(*this);
    if (!CpanelFrm)
        CpanelFrm = new TCpanelFrm;
    CpanelFrm->show();
    CpanelFrm->raise();
}
