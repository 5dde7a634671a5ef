// The room's text chat attached to the window: the message bar's piece and
// the font panel over the frame's widgets, the session's chat lines, and
// the notices of every part.
#include "room/window/Tchatu.h"

#include "room/session/RoomSession.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/textchat/RoomTextChat.h"
#include "room/window/textchat/TextStyleButtons.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UsersList.h"

#include <QAction>

void Tchatu::CreateTextChat()
{
    // Through the window's own routines, so what a test of the window
    // watches (lines sent, fragments appended, sounds) goes the same way.
    TTextChatHost host;
    host.SendDataLine = [this](const QString &line) { SendDataLine(line); };
    host.AddSystemLine = [this](const QString &lead, const QString &text, const QString &tail) {
        AddSystemLine(lead, text, tail);
    };
    host.AppendRoomChatHtml = [this](const QString &html) { AppendRoomChatHtml(html); };
    host.PlayAlertSound = [this](const QString &name) { PlayAlertSound(name); };
    host.savelangeset = [this] { savelangeset(); };
    host.HideForms = [this] { HideForms(); };
    host.SaveChat = [this] { savebtnClick(); };
    m_textChat = new TRoomTextChat(*m_frame, *m_menus, std::move(host), this);
    m_textStyle = new TTextStyleButtons(
        *m_frame, [this] { savelangeset(); }, this);
    connect(m_session, &TRoomSession::chatLine, m_textChat, &TRoomTextChat::ChatLine);
    connect(m_menus->Item(QStringLiteral("Q1")), &QAction::triggered, this, &Tchatu::Q1Click);
}

void Tchatu::AddSystemLine(const QString &lead, const QString &text, const QString &tail)
{
    m_textChat->AddSystemLine(lead, text, tail);
}

void Tchatu::ShowRoomMessage(const TServerLine &line) { m_textChat->ShowRoomMessage(line); }
void Tchatu::ShowRoomPicture(const TServerLine &line) { m_textChat->ShowRoomPicture(line); }
void Tchatu::ClearRoomText(const QString &actor) { m_textChat->ClearRoomText(actor); }

void Tchatu::Q1Click()
{
    if (const TUSERDATACLASS *user = m_users->FocusedUser())
        m_textChat->Q1Click(user->Fusername);
}
