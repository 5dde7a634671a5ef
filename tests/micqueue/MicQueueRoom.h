#pragma once
#include "tests/support/RoomWindowFixture.h"

// The room window with the microphone queue's own routines running and the
// calls it makes into voice, sounds and the chat noted as texts: capture is
// "Stoprec|1" / "Stoprec|0" and RecRunning follows it. With RealVoice the
// capture switches and rates also reach the voice thread.
class TMicQueueRoom : public TRecordingRoom
{
    Q_OBJECT
public:
    using TRecordingRoom::TRecordingRoom;
    void StartTalkTimers() override
    {
        TRecordingRoom::StartTalkTimers();
        Tchatu::StartTalkTimers();
    }
    void Stoprec(bool on) override
    {
        Calls.append(on ? QStringLiteral("Stoprec|1") : QStringLiteral("Stoprec|0"));
        Recording = on;
        if (RealVoice)
            Tchatu::Stoprec(on);
    }
    void SetRecQuality(const QString &quality) override
    {
        TRecordingRoom::SetRecQuality(quality);
        if (RealVoice)
            Tchatu::SetRecQuality(quality);
    }
    void PlayAlertSound(const QString &name) override { Calls.append(QStringLiteral("Sound|") + name); }
    bool RealVoice = false;
};
