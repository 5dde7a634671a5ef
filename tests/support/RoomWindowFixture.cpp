/*
 * Puts the global session values in Constant into a known state and builds a recording room window
 * on top of them. The functions are meant to run in order: reset, launch state, own user, stored
 * style and settings, then the room and its apply calls. They hand nothing to each other directly;
 * the shared state is those globals plus the global room pointer, so a value left by one test
 * reaches the next unless the reset runs in between.
 */
#include "tests/support/RoomWindowFixture.h"

#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "room/login/LoginFrm.h"
#include "room/window/privates/TPrivateWindows.h"
#include "room/window/alerts/ErrorFrm.h"
#include "room/window/alerts/WarnFrm.h"
#include "shared/Base64.h"

void ResetRoomSession()
{
    using namespace Constant;
    // Deleting a null pointer does nothing, so this also holds when no such window was opened.
    delete WarnFrm.data();
    delete ErrorFrm.data();
    for (QString *text :
         {&RoomName, &ServerHost, &UdpHost, &IconStyle, &MyName, &MyIcon, &MyUserId, &MyClassName, &MyRights,
          &MyStatus, &TextMuted, &PrivateMuted, &MicBlocked, &CamMuted, &RoomBorderColor, &RoomBgColor,
          &RoomBgImageUrl, &RoomFrameColor, &RoomFontColor, &RoomTitle, &RoomWelcomeMsg, &RoomChatStyle,
          &RoomListDir, &RoomTextBgColor, &RoomBannerUrl, &RoomSmileySet, &RoomTalkPolicy, &RoomCamPolicy,
          &RoomPrivatePolicy, &RoomTextPolicy, &RoomLockPolicy, &RoomGateEnabled, &RoomGuestSafetyLogins,
          &RoomAllowQualityChange, &RoomDefaultQuality, &VoiceQuality, &RoomTalkTimes, &RoomCloseMsg,
          &GuestTalkTime, &MemberTalkTime, &AdminTalkTime, &SuperAdminTalkTime, &MasterTalkTime, &UiLanguage,
          &FontColor, &FontSize, &FontBold, &FontItalic, &FontUnderline, &BlockPrivate, &DisableSoundAlerts,
          &DisableAlertsWhileTalking, &DisableRoomNotice, &MemberPassword, &RoomEmail, &RoomOwner, &MembersLimit,
          &AdministratorsLimit, &SuperAdminsLimit, &MastersLimit, &RoomExpiry, &RoomCapacity})
        text->clear();
    MyRightSlots = {};
    ServerPort = 0;
    UdpPort = 0;
    MyLevel = 0;
    OwnTalkLimit = 0;
    FontSizeValue = 0;
    SoundOn = 0;
    TcpConnected = 0;
    StopReconnect = 0;
    TalkerIgnored = 0;
    TalkerIgnoredMulti = 0;
    DuplexMic = "NO";
    InPrivateCall.clear();
    OwnTalkRemaining = OwnTalkStart = OwnTalkElapsed = 0;
    TalkerLimit = TalkerElapsed = TalkerRemaining = 0;
    BlinkTicks = 0;
    BlinkPhase = 0;
    // Gets an empty list where the owners below become null, so code reading the settings lines
    // finds a list to work on.
    SettingsLines = std::make_unique<QStringList>();
    IgnoreList.reset();
    SavedMessages.reset();
    PrivatePartners.reset();
    PrivateWindows.reset();
}

void FillLaunchState()
{
    using namespace Constant;
    AccountId = QStringLiteral("acc1");
    RoomName = QStringLiteral("Test Room");
    ServerHost = QStringLiteral("127.0.0.1");
    ServerPort = 0;
    // Copies the host set just above, so the two lines must keep their order.
    UdpHost = ServerHost;
    IconStyle = QStringLiteral("NEW");
    LoginType = QStringLiteral("Gue");
    MyName = QStringLiteral("Tester");
    MyIcon = QStringLiteral("3");
    UiLanguage = QStringLiteral("0");
    FontColor = QStringLiteral("000000");
    FontSize = QStringLiteral("14");
    BlockPrivate = QStringLiteral("NO");
    DisableSoundAlerts = QStringLiteral("NO");
    DisableAlertsWhileTalking = QStringLiteral("NO");
    DisableRoomNotice = QStringLiteral("NO");
}

void FillOwnUser(int level)
{
    using namespace Constant;
    static const char *const classes[] = {"Guest", "Member", "Admin", "SuperAdmin", "Master",
                                          "ChatManager", "Root", "Support", "Varnesk", "Server"};
    // Levels outside the table are clamped: -1 gives "Guest" and 12 gives "Server".
    MyClassName = QString::fromLatin1(classes[qBound(0, level, 9)]);
    // Taken from the class name, not from the argument, so name and level agree even after
    // clamping.
    MyLevel = LevelOfClass(MyClassName);
    MyUserId = QStringLiteral("7");
    MyRights.clear();
    TextMuted = PrivateMuted = MicBlocked = CamMuted = QStringLiteral("NO");
}

// The order must match the targets in StoreRoomStyle, as position is all that links the two. The
// flag changes just the eighth field.
QStringList DemoStyleFields(bool modern)
{
    return {QStringLiteral("1F3A63"),
            QStringLiteral("D6E0EE"),
            EncodeBase64(QStringLiteral("none")),
            QStringLiteral("A9C1E0"),
            QStringLiteral("FFFFFF"),
            QStringLiteral("Varnesk Lounge"),
            QStringLiteral("Welcome %name%"),
            modern ? QStringLiteral("Modern") : QStringLiteral("Classic"),
            QStringLiteral("L"),
            QStringLiteral("FFFFFF"),
            EncodeBase64(QStringLiteral("none"))};
}

void StoreRoomStyle(const QStringList &fields)
{
    using namespace Constant;
    QString *const targets[] = {&RoomBorderColor, &RoomBgColor,   &RoomBgImageUrl, &RoomFrameColor,
                                &RoomFontColor,   &RoomTitle,     &RoomWelcomeMsg, &RoomChatStyle,
                                &RoomListDir,     &RoomTextBgColor, &RoomBannerUrl};
    // value(i) gives an empty string past the end of the list. Three fields fill the first three
    // targets and empty the other eight; surplus fields are ignored.
    for (int i = 0; i < int(std::size(targets)); ++i)
        *targets[i] = fields.value(i);
}

QStringList DemoSettingsFields()
{
    // The ninth field, "M", lands in RoomDefaultQuality and the tenth, "YES", in
    // RoomAllowQualityChange.
    return {QStringLiteral("S1"),  QStringLiteral("All"), QStringLiteral("All"),
            QStringLiteral("All"), QStringLiteral("All"), QStringLiteral("All"),
            QStringLiteral("NO"),  QStringLiteral("NO"),  QStringLiteral("M"),
            QStringLiteral("YES"), QStringLiteral("60,120,300,600,0"), QStringLiteral("None")};
}

void StoreRoomSettings(const QStringList &fields)
{
    using namespace Constant;
    QString *const targets[] = {&RoomSmileySet,  &RoomTalkPolicy,        &RoomCamPolicy,     &RoomPrivatePolicy,
                                &RoomTextPolicy, &RoomLockPolicy,        &RoomGateEnabled,   &RoomGuestSafetyLogins,
                                &RoomDefaultQuality, &RoomAllowQualityChange, &RoomTalkTimes, &RoomCloseMsg};
    for (int i = 0; i < int(std::size(targets)); ++i)
        *targets[i] = fields.value(i);
    const QString &q = RoomDefaultQuality;
    // Only these three letters are taken over. Any other default, an empty one included, leaves
    // VoiceQuality as it was, so the demo fields set it to "M".
    if (q == u"H" || q == u"M" || q == u"L")
        VoiceQuality = q;
}

std::unique_ptr<TRecordingRoom> NewRecordingRoom()
{
    auto room = std::make_unique<TRecordingRoom>();
    // The test owns it; its own close must not free it a second time.
    room->setAttribute(Qt::WA_DeleteOnClose, false);
    // Points the global at the newest room; a second call redirects it while the caller still owns
    // the first.
    chatu = room.get();
    return room;
}

// Expects the style and settings to be stored already, since it passes no values itself.
void ApplyLoginSequence(Tchatu &room)
{
    room.ApplyStyle();
    room.ApplySettings();
    room.ApplyDesign();
}
