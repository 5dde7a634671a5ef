// The room's chat view (ChatWB) in the chat box, with the pause and save
// buttons of the chat bar.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/window/chatview/ChatBrowser.h"
#include "room/window/chatview/ChatButtons.h"
#include "room/window/chatview/ChatDocument.h"
#include "room/window/textchat/RoomTextChat.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"

#include <QLabel>

void Tchatu::OpenBlankPage()
{
    if (!ChatWB) {
        TRoomFrame &frame = *m_frame;
        ChatWB = new ChatBrowser(ChatBrowser::Kind::Room);
        ChatWB->setObjectName(QStringLiteral("ChatWB"));
        SetChatView(ChatWB);
        // Its name links and clears belong to the text chat.
        m_textChat->SetChatView(ChatWB);
        SetChatPauseCounter(frame.PnlCountPaus);
        connect(frame.pausbtn, &QAbstractButton::clicked, this, &Tchatu::pausbtnClick);
        connect(frame.savebtn, &QAbstractButton::clicked, this, &Tchatu::savebtnClick);
    }
    ::OpenBlankPage(ChatWB);
}

void Tchatu::WriteChatPage() { ::WriteChatPage(ChatWB); }

void Tchatu::pausbtnClick()
{
    TRoomFrame &frame = *m_frame;
    ::pausbtnClick(frame.pausbtn, frame.PausePnl, frame.PnlCountPaus, ChatWB);
    frame.ArrangeFloatingPanels();
}

void Tchatu::savebtnClick() { ::savebtnClick(ChatWB, Constant::RoomName, this); }

void Tchatu::AppendRoomChatHtml(const QString &html) { AppendChatHtml(ChatWB, html); }
