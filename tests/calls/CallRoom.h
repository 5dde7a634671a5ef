#pragma once
// The room window for the call tests: lines and sounds noted, the quality
// setters noted and applied, capture as the voice thread is told.
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "tests/support/RoomWindowFixture.h"

class TCallRoom : public TRecordingRoom
{
    Q_OBJECT
public:
    using TRecordingRoom::TRecordingRoom;
    void PlayAlertSound(const QString &name) override { Calls.append(QStringLiteral("Sound|") + name); }
    void SetRecQuality(const QString &quality) override
    {
        TRecordingRoom::SetRecQuality(quality);
        Tchatu::SetRecQuality(quality);
    }
    void SetPlyQuality(const QString &quality) override
    {
        TRecordingRoom::SetPlyQuality(quality);
        Tchatu::SetPlyQuality(quality);
    }
    void SetUPlyQuality(const QString &quality) override
    {
        TRecordingRoom::SetUPlyQuality(quality);
        Tchatu::SetUPlyQuality(quality);
    }
    bool RecRunning() const override { return Tchatu::RecRunning(); }
    // The window's failed connect (nothing listens) closes the private tabs
    // whenever it is reported, and with them the smiley pickers: not noted.
    void HideForms() override {}
};

// The own rights: the given words at their slots.
inline void GrantOwnRights(const QStringList &granted)
{
    QStringList words;
    for (const QString &word : Constant::RightWords)
        words << (granted.contains(word) ? word : QStringLiteral("0"));
    Constant::MyRights = words.join(u',') + u',';
    StoreMyRightSlots();
}
