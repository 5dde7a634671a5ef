#pragma once
// What the own rights and level let a moderator do with the room's
// accounts, as the accounts page and the account dialog show it. The server
// judges every change; these rules only decide what the client offers.
//
// Reads Constant: MyRightSlots, MyLevel, UiLanguage.
#include <QList>
#include <QString>

#include <array>

// Slots (0-based) of the rights list.
enum TRightSlot : int {
    SlotBan, SlotUnban, SlotMute, SlotKick, SlotMicOpt, SlotTextAdmin, SlotBroadcast, SlotLog, SlotMeeting,
    SlotPrivateRoom, SlotAccounts, SlotRoom, SlotFilter, SlotReports, SlotAdmins, SlotSuperAdmins, SlotMasters,
    SlotMembers
};

// Whether an account of a level may be edited (and deleted): levels 1 to 4
// by the matching management right, any account above own level 4.
bool MayManageAccount(int accountLevel);

// One class the own user may give, as the dialog's class list shows it.
struct TClassChoice {
    QString Text;
    int ClassIndex = 0;
};
// In list order: Member, Admin, SuperAdmin, both Masters by the four
// management rights, then ChatManager, Root, Support and Varnesk by level.
QList<TClassChoice> GivableClasses();

// The right boxes that a class's preset enables (by class index).
std::array<bool, 18> PresetEnabledSlots(int classIndex);

// The management slots that a newly checked slot checks as well.
QList<int> ImpliedSlots(int slot);

// The 18 slots in order, each followed by ",".
QString RightsListText(const std::array<QString, 18> &slotTexts);

// A name or password as the dialog sends it: blanks and control characters
// trimmed at both ends, then "<", ">", CR, LF, "|" and "&" removed.
QString CleanAccountText(const QString &text);

// The name colour the dialog sends: the chosen colour above own level 4
// for the classes from Master Girl on, else the class's own colour.
QString AccountNameColour(int classIndex, const QString &chosenHex);
