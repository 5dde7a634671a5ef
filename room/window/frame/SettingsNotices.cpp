/*
 * Picks the phrase that tells what an administrator did, in English or Arabic through Tr, for the
 * room chat to join with the actor's name.
 */
#include "room/window/frame/SettingsNotices.h"

#include "room/core/UiText.h"

QString SettingsNoticeText(TSettingsNotice notice)
{
    switch (notice) {
    case TSettingsNotice::ProfileViewed: return Tr(u" Viewed Your Profile ", u" شاهد ملفك الشخصي ");
    case TSettingsNotice::AdvancedSettings: return Tr(u" Change Advanced Settings ", u" قام بتغير الأعدادات المتقدمة ");
    case TSettingsNotice::MessagingSettings: return Tr(u" Change Messaging Settings ", u" قام بتغير أعدادات الرسائل ");
    case TSettingsNotice::SmileySettings: return Tr(u" Change Smileys Settings ", u" قام بتغير الأبتسامات ");
    case TSettingsNotice::CameraSettings: return Tr(u" Change Webcam Settings ", u" قام بتغير أعدادات الكاميرا ");
    case TSettingsNotice::VoiceSettings: return Tr(u" Change Voice Settings ", u" قام بتغير أعدادات الصوت ");
    case TSettingsNotice::Design: return Tr(u" Change Design ", u" قام بتغير التصميم ");
    }
    // Reached only by a value outside the enumerators; without a default, compilers that check
    // enum switches can report a notice that has no text.
    return {};
}
