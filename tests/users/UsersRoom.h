#pragma once
#include "tests/support/RoomWindowFixture.h"

#include <QStringList>

// The room window, with the calls into the chat view, the sounds and the
// parts not built yet noted as texts.
class TUsersRoom : public TRecordingRoom
{
    Q_OBJECT
public:
    using TRecordingRoom::TRecordingRoom;
    // Lines are noted, and sent as well once Connected is set.
    void SendDataLine(const QString &adata) override
    {
        Lines.append(adata);
        if (Connected)
            Tchatu::SendDataLine(adata);
    }
    bool Connected = false;
    // Chat lines go into the chat view as well.
    bool RealChat = false;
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
    void StopTalkerCountdown() override { Calls.append(QStringLiteral("StopTalkerCountdown")); }
    void StartUpdateTlkTimer() override { Calls.append(QStringLiteral("StartUpdateTlkTimer")); }
    void LockPrivateWindow(const QString &userId, const QString &) override
    {
        Calls.append(QStringLiteral("LockPrivateWindow|") + userId);
    }
    void CallStopped(const QString &partnerId) override { Calls.append(QStringLiteral("CallStopped|") + partnerId); }
    void StopCamViewOf(const QString &userId) override { Calls.append(QStringLiteral("StopCamViewOf|") + userId); }
    void DeleteCamRequest(const QString &userId) override
    {
        Calls.append(QStringLiteral("DeleteCamRequest|") + userId);
    }
    void OpenProfileCard(const QString &name, const QString &pictureUrl) override
    {
        Calls.append(QStringList{QStringLiteral("OpenProfileCard"), name, pictureUrl}.join(u'|'));
    }
    void FillProfileCard(const QStringList &texts) override
    {
        Calls.append(QStringLiteral("FillProfileCard|") + texts.join(u'|'));
    }
};
