#pragma once
// The room window for the text chat's tests: lines sent, fragments
// appended, notices and sounds are noted as texts ("Chat|<fragment>",
// "AddSystemLine|lead|text|tail", "Sound|name"); notices still become
// fragments, and with RealChat every fragment goes into the chat view too.
#include "tests/support/RoomWindowFixture.h"

class TTextChatRoom : public TRecordingRoom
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
    void WriteChatPage() override
    {
        TRecordingRoom::WriteChatPage();
        if (RealChat)
            Tchatu::WriteChatPage();
    }
    void PlayAlertSound(const QString &name) override { Calls.append(QStringLiteral("Sound|") + name); }

    // The fragments appended, in order.
    QStringList Fragments() const
    {
        QStringList html;
        for (const QString &call : Calls)
            if (call.startsWith(QLatin1String("Chat|")))
                html << call.mid(5);
        return html;
    }

    bool Connected = false;
    bool RealChat = false;
};
