#pragma once
// The room window for the private chats' tests: lines sent, fragments
// appended (room and private), notices and sounds are noted as texts
// ("Chat|<fragment>", "Private|<partner id>|<fragment>", "Sound|name");
// with Connected the lines also go to the server, with RealChat the
// fragments also go into the chat views.
#include "room/window/privates/TPmwindow.h"
#include "tests/support/RoomWindowFixture.h"

class TPrivateChatRoom : public TRecordingRoom
{
    Q_OBJECT
public:
    using TRecordingRoom::TRecordingRoom;
    void SendDataLine(const QString &adata) override
    {
        Lines.append(adata);
        if (Connected)
            Tchatu::SendDataLine(adata);
    }
    void AddSystemLine(const QString &lead, const QString &text, const QString &tail) override
    {
        TRecordingRoom::AddSystemLine(lead, text, tail);
        Tchatu::AddSystemLine(lead, text, tail);
    }
    void AppendRoomChatHtml(const QString &html) override
    {
        Calls.append(QStringLiteral("Chat|") + html);
        if (RealChat)
            Tchatu::AppendRoomChatHtml(html);
    }
    void AppendPrivateChatHtml(TPmwindow *window, const QString &html) override
    {
        Calls.append(QStringLiteral("Private|") + window->userid + u'|' + html);
        if (RealChat)
            Tchatu::AppendPrivateChatHtml(window, html);
    }
    void WriteChatPage() override
    {
        TRecordingRoom::WriteChatPage();
        if (RealChat)
            Tchatu::WriteChatPage();
    }
    void PlayAlertSound(const QString &name) override { Calls.append(QStringLiteral("Sound|") + name); }
    // The pickers really hide (they are tested here).
    void HideForms() override
    {
        TRecordingRoom::HideForms();
        Tchatu::HideForms();
    }

    // The fragments appended to one partner's window, in order.
    QStringList PrivateFragments(const QString &partnerId) const
    {
        QStringList html;
        const QString lead = QStringLiteral("Private|") + partnerId + u'|';
        for (const QString &call : Calls)
            if (call.startsWith(lead))
                html << call.mid(lead.size());
        return html;
    }
    int Count(const QString &call) const { return int(Calls.count(call)); }

    bool Connected = false;
    bool RealChat = false;
};
