#pragma once
// The room window for the moderation tests: what it sends, appends to the
// chat view, plays and asks of the parts not built yet, noted as texts.
#include "tests/support/RoomWindowFixture.h"

#include "room/core/Constant.h"

#include <QMap>
#include <QString>
#include <QStringList>

class TModerationRoom : public TRecordingRoom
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
    void AppendRoomChatHtml(const QString &html) override { Calls.append(QStringLiteral("Chat|") + html); }
    void ClearRoomChat() override { Calls.append(QStringLiteral("ClearChat")); }
    void PlayAlertSound(const QString &name) override { Calls.append(QStringLiteral("Sound|") + name); }
    void FlashWindow() override { Calls.append(QStringLiteral("Flash")); }
    void CloseOwnCamera() override { Calls.append(QStringLiteral("CloseOwnCamera")); }
    void StopCamViewOf(const QString &userId) override { Calls.append(QStringLiteral("StopCamViewOf|") + userId); }
    void DeleteCamRequest(const QString &userId) override
    {
        Calls.append(QStringLiteral("DeleteCamRequest|") + userId);
    }
    void LockPrivateWindow(const QString &userId, const QString &) override
    {
        Calls.append(QStringLiteral("LockPrivateWindow|") + userId);
    }
    void CallStopped(const QString &partnerId) override { Calls.append(QStringLiteral("CallStopped|") + partnerId); }
    void StopTalkerCountdown() override { Calls.append(QStringLiteral("StopTalkerCountdown")); }
    void StartUpdateTlkTimer() override { Calls.append(QStringLiteral("StartUpdateTlkTimer")); }
    // The calls of one kind, in order ("AddSystemLine" gives "lead|text|tail").
    QStringList CallsOf(const QString &kind) const
    {
        QStringList found;
        for (const QString &call : Calls)
            if (call.startsWith(kind + u'|'))
                found << call.mid(kind.size() + 1);
        return found;
    }
};

// "word|f1|...|f26|": a guest "name" with icon 3, hand 503, no flags, any
// field replaced.
inline QString UserLine(const QString &word, const QString &name, const QString &id,
                        const QMap<int, QString> &fields = {})
{
    QStringList f = {name,
                     QStringLiteral("Guest"),
                     id,
                     QStringLiteral("3"),
                     QStringLiteral("503"),
                     QStringLiteral("000000"),
                     QStringLiteral("NO"),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("0"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("M"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QStringLiteral("NO"),
                     QString(),
                     QStringLiteral("NO"),
                     QStringLiteral("0"),
                     QString()};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f[it.key() - 1] = it.value();
    return word + u'|' + f.join(u'|') + u'|';
}

// A rights list with each granted word in its slot, "0" elsewhere.
inline QString RightsList(const QStringList &granted)
{
    QStringList slotWords;
    for (const QString &word : Constant::RightWords)
        slotWords << (granted.contains(word) ? word : QStringLiteral("0"));
    return slotWords.join(u',') + u',';
}
