#pragma once
// What the own level, registration and rights make of the room window's
// moderation tools (Tchatu.ApplyRights), decided without widgets: which
// menu items show, which toolbar buttons are enabled, and the few other
// tools that follow the level. The server decides every action; these
// only keep out of reach what the own rights do not grant.
//
// A right is granted when its slot holds exactly its word (RightSlots.h);
// a shorter list grants nothing past its end. An item inside a submenu is
// shown only while every submenu above it is shown (B5 inside B2 inside A3),
// so what is decided here is what the user can reach.
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

struct TRightsView {
    // Every item named by ApplyRights: shown or hidden.
    QHash<QString, bool> ItemVisible;
    // The toolbar buttons of USERMENUTOP: enabled or not.
    QHash<QString, bool> ButtonEnabled;
    bool HelpButtonVisible = false; // helpbtn
    bool C4Enabled = false;         // Change My Password
    bool C6Enabled = false;         // Control Panel
    bool UploadVisible = false;     // uploadImgBtn
    // mebtnmain's picture: the icon number 0..44, -1 for none.
    int OwnIcon = -1;
    std::array<QString, 18> Slots;

    bool Visible(const QString &item) const { return ItemVisible.value(item); }
    bool Enabled(const QString &button) const { return ButtonEnabled.value(button); }
};

struct TRightsInput {
    int Level = 0;              // MyLevel
    QString RegType;            // RegType
    QString Rights;             // MyRights, the words joined by ","
    QString Icon;               // MyIcon
    bool InMeetingRoom = false; // the last room entered was the meeting room
};

TRightsView DecideRights(const TRightsInput &input);

// The menu items ApplyRights switches off first (and B3, hidden with the
// toolbar buttons), in its order.
const QStringList &ModerationItems();
// The toolbar buttons of USERMENUTOP, in their order.
const QStringList &ModerationButtons();
// The submenu an item sits in ("" for none): B5 → B2, B2 → A3, R5 → helpbtn.
QString ParentOfItem(const QString &item);
