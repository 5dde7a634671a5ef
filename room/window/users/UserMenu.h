#pragma once
// Which menu the users list opens for a row, and which of its items show.
// The own row gets the status menu; any other row the user menu, whose
// per-user items follow that user and the own rights:
//   Q1 carries the user's name; V1 "View Profile" only for registered users;
//   S2 "Send Warning" for a user of a lower level when the own level is
//   above 1; UnMuteALL1 for a user with any mute, with the right "MUTE";
//   ViewCam1 enabled only while the user's camera is on; i1 reads
//   "Unignore" for an ignored user, else "ignore";
//   with the right "MICOPT": for a talker M9 with N6, u1, F1; for a raised
//   hand R1 with R2, R3, R4, L3, and M2 while the own microphone records
//   and the own user does not hold the duplex microphone.
// The other items of the "Admin" submenu follow the own rights elsewhere.
#include <QString>
#include <QStringList>

class QMenu;
class TRoomMenus;
class TUSERDATACLASS;

struct TUserMenuContext {
    QString MyUserId;
    int MyLevel = 0;
    bool MuteGranted = false;
    bool MicOptGranted = false;
    bool OwnRecording = false;
    bool OwnDuplexMic = false;
    // From the session state; recording tells whether the own microphone
    // device records.
    static TUserMenuContext FromSession(bool recording);
};

enum class TUserMenuKind { None, Status, User };

struct TUserMenuChoice {
    TUserMenuKind Kind = TUserMenuKind::None;
    // Of PerUserItems() and V1: the items shown.
    QStringList Shown;
    bool ViewCamEnabled = false;
    QString NameCaption;   // Q1, "&" doubled
    QString IgnoreCaption; // i1
};

// The items hidden before every decision: M9, N6, u1, F1, UnMuteALL1, R1,
// R2, R3, R4, L3, M2, S2.
const QStringList &PerUserItems();

TUserMenuChoice ChooseUserMenu(const TUSERDATACLASS *user, const TUserMenuContext &context);

// Sets the items as chosen; the menu to open (null for none).
QMenu *ApplyUserMenu(TRoomMenus &menus, const TUserMenuChoice &choice);
