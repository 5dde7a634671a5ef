#pragma once
// The room's settings on the room window ("GSETTINGS" and the settings
// notices): which buttons the policies enable for the own level, the message
// hint of the text policy, the smiley button, the talk-time limits.
//
// Reads Constant: RoomTalkPolicy, RoomCamPolicy, RoomTextPolicy,
// RoomSmileySet, RoomAllowQualityChange, RoomTalkTimes, MyLevel, UiLanguage.
// Writes Constant: GuestTalkTime, MemberTalkTime, AdminTalkTime,
// SuperAdminTalkTime, MasterTalkTime.
#include <QString>

#include <optional>

class QMenu;
class TRoomFrame;

// A policy word for a level: "All" allows, "Member" from level 1, "Admins"
// from level 2, "Disable" never; any other word decides nothing.
std::optional<bool> PolicyAllows(const QString &policy, int level);

struct TTextPolicyView {
    QString Hint;
    bool Enabled = false;
};
// The message hint and send buttons of a text policy for a level, in the
// interface language; nothing for a word outside the four.
std::optional<TTextPolicyView> TextPolicyView(const QString &policy, int level);

// The smiley button's picture (20, 21, 22) and state for a smiley set;
// nothing for a word outside the four.
struct TSmileyButtonView {
    int Picture = 20;
    bool Enabled = false;
};
std::optional<TSmileyButtonView> SmileyButtonView(const QString &smileySet);

// The five limits from RoomTalkTimes; a missing value or one that is not a
// number counts as 0.
void TakeTalkTimes();

// ApplySettings steps 1 and 4: the quality drop-down of micbutton and its
// enabled state.
void ApplySettingsToFrame(TRoomFrame &frame, QMenu *qualityMenu);
// ApplyMsgSettings: smiley button, camera button, message hint and send
// buttons.
void ApplyMsgSettingsToFrame(TRoomFrame &frame);
