// The room's style and settings on the window, and the settings notices of
// the Room Manager: the handlers that reach across the window's parts.
#include "room/window/Tchatu.h"

#include "room/core/Constant.h"
#include "room/core/TextRoutines.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/frame/RoomDesign.h"
#include "room/window/frame/RoomFrame.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/frame/RoomPolicies.h"
#include "room/window/frame/SettingsNotices.h"
#include "shared/ExeFolder.h"

namespace {

bool IsQualityLetter(const QString &quality) { return quality == u"H" || quality == u"M" || quality == u"L"; }

// The picture addresses arrive in Base64; the banner is fetched only from
// an address that looks like one.
void DecodeAddressesAndFetchBanner(Tchatu &room)
{
    DecodeStyleAddresses();
    if (BannerWanted(Constant::RoomBannerUrl))
        room.ProfileImageDownload(QStringLiteral("0"), GetDataFolder() + QStringLiteral("cacheF/"),
                                  Constant::RoomBannerUrl, QStringLiteral("Banner"));
}

} // namespace

void Tchatu::ApplyStyle()
{
    // A login has succeeded: the error of a failed attempt goes.
    if (ErrorFrm)
        ErrorFrm->close();
    DecodeAddressesAndFetchBanner(*this);
    WriteChatPage();
    SendDataLine(QStringLiteral("1GSETTINGS|"));
}

void Tchatu::ApplySettings()
{
    using namespace Constant;
    ApplySettingsToFrame(*m_frame, m_menus->Qualitypop);
    if (IsQualityLetter(RoomDefaultQuality)) {
        SetRecQuality(RoomDefaultQuality);
        SetPlyQuality(RoomDefaultQuality);
        SetUPlyQuality(RoomDefaultQuality);
    }
    TakeTalkTimes();
    OwnTalkLimit = TalkTimeForLevel(MyLevel);
    if (RecRunning())
        StartTalkTimers();
}

void Tchatu::ApplyMsgSettings() { ApplyMsgSettingsToFrame(*m_frame); }

void Tchatu::ApplyDesign()
{
    ApplyMsgSettings();
    ApplyDesignToFrame(*m_frame);
}

void Tchatu::ProfileViewed(const QString &viewer)
{
    AddSystemLine(QString(), SettingsNoticeText(TSettingsNotice::ProfileViewed), viewer);
}

void Tchatu::AdvancedSettingsUpdated(const QString &actor)
{
    AddSystemLine(QString(), SettingsNoticeText(TSettingsNotice::AdvancedSettings), actor);
}

void Tchatu::MessagingSettingsUpdated(const QString &actor)
{
    AddSystemLine(QString(), SettingsNoticeText(TSettingsNotice::MessagingSettings), actor);
    if (Constant::PrivatePartners)
        Constant::PrivatePartners->clear();
    ApplyMsgSettings();
}

void Tchatu::SmileySettingsUpdated(const QString &actor)
{
    AddSystemLine(QString(), SettingsNoticeText(TSettingsNotice::SmileySettings), actor);
    ApplyMsgSettings();
}

void Tchatu::CameraSettingsUpdated(const QString &actor)
{
    AddSystemLine(QString(), SettingsNoticeText(TSettingsNotice::CameraSettings), actor);
    ApplyMsgSettings();
}

void Tchatu::VoiceSettingsUpdated(const QString &actor)
{
    AddSystemLine(QString(), SettingsNoticeText(TSettingsNotice::VoiceSettings), actor);
    ApplySettings();
}

void Tchatu::DesignUpdated(const QString &actor)
{
    // The chat page keeps its background until the next "GSTYLE".
    DecodeAddressesAndFetchBanner(*this);
    AddSystemLine(QString(), SettingsNoticeText(TSettingsNotice::Design), actor);
    ApplyDesign();
}
