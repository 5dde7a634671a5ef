#pragma once
// Session state as the session leaves it after a login, and a room window
// built over it, for the tests (and tools) of every part of the room window.
//
//   ResetRoomSession();                 // every value as at program start
//   FillLaunchState();                  // launch argument and login window
//   FillOwnUser(2);                     // login answer: own class of level 2
//   StoreRoomStyle(DemoStyleFields());  // "GSTYLE" stored as the session stores it
//   StoreRoomSettings(DemoSettingsFields());
//   auto room = NewRecordingRoom();     // Tchatu; room->Lines holds what it sent
//   room->ApplyStyle(); room->ApplySettings(); room->ApplyDesign();
#include "room/window/Tchatu.h"

#include <QStringList>

#include <memory>

// A room window that keeps every line it would send instead of sending it,
// and notes the calls into the parts that are not built yet, one text per
// call ("AddSystemLine|lead|text|tail", "WriteChatPage", ...).
class TRecordingRoom : public Tchatu
{
    Q_OBJECT
public:
    using Tchatu::Tchatu;
    void SendDataLine(const QString &adata) override { Lines.append(adata); }
    void WriteChatPage() override { Calls.append(QStringLiteral("WriteChatPage")); }
    void AddSystemLine(const QString &lead, const QString &text, const QString &tail) override
    {
        Calls.append(QStringList{QStringLiteral("AddSystemLine"), lead, text, tail}.join(u'|'));
    }
    void ProfileImageDownload(const QString &userId, const QString &folder, const QString &url,
                              const QString &target) override
    {
        Calls.append(QStringList{QStringLiteral("ProfileImageDownload"), userId, folder, url, target}.join(u'|'));
    }
    void SetRecQuality(const QString &quality) override { Calls.append(QStringLiteral("SetRecQuality|") + quality); }
    void SetPlyQuality(const QString &quality) override { Calls.append(QStringLiteral("SetPlyQuality|") + quality); }
    void SetUPlyQuality(const QString &quality) override { Calls.append(QStringLiteral("SetUPlyQuality|") + quality); }
    void StartTalkTimers() override { Calls.append(QStringLiteral("StartTalkTimers")); }
    bool RecRunning() const override { return Recording; }
    void HideForms() override { Calls.append(QStringLiteral("HideForms")); }

    QStringList Lines;
    QStringList Calls;
    bool Recording = false;
};

// Clears the session state the room window reads and writes, frees an
// alert or error window left open, and gives the settings lines an empty
// list (as the login window does). Free the room window first.
void ResetRoomSession();

// Room "Test Room" on 127.0.0.1 port 0 (nothing listens), icon set "NEW",
// own name "Tester" with icon 3, English, the lobby's st.dat defaults.
void FillLaunchState();

// The own user after the login answer: user id "7", the class of the level
// (0 Guest, 1 Member, 2 Admin, 3 SuperAdmin, 4 Master, 5 ChatManager, ...).
void FillOwnUser(int level);

// The eleven fields of "GSTYLE" in wire order, the two picture addresses in
// Base64 as the server sends them.
QStringList DemoStyleFields(bool modern = true);
void StoreRoomStyle(const QStringList &fields);

// The twelve fields of "GSETTINGS" in wire order.
QStringList DemoSettingsFields();
void StoreRoomSettings(const QStringList &fields);

// A new room window (hidden, as the login window makes it), owned by the
// caller; closing it is not needed.
std::unique_ptr<TRecordingRoom> NewRecordingRoom();

// Style, settings and design applied as the login sequence applies them.
void ApplyLoginSequence(Tchatu &room);
