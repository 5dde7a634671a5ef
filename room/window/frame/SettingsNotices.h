#pragma once
// The system lines of the settings notices: changes made in the Room Manager
// come back from the server with the acting administrator's name, and the
// room chat says who changed what.
//
// Reads Constant: UiLanguage.
#include <QString>

enum class TSettingsNotice {
    ProfileViewed,     // "VIEWNOT": someone viewed the own profile
    AdvancedSettings,  // "UpAdvn"
    MessagingSettings, // "UpdMsgs"
    SmileySettings,    // "UpdSmile"
    CameraSettings,    // "UpdCam"
    VoiceSettings,     // "UpdVoice"
    Design,            // "UpdDesign"
};

// The text between the (empty) lead and the actor, in the interface language.
QString SettingsNoticeText(TSettingsNotice notice);
