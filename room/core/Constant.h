#pragma once
// Process-wide session state of the room client. Every window reads and
// writes these directly; all writes happen on the UI thread. The few values
// that worker threads read are atomics.

#include "room/core/AtomicYesNo.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>

namespace Constant {

// ---- Fixed constants ------------------------------------------------------
inline const QString FieldSeparator = QStringLiteral("|");
// Removed from the command line. Base64 has no ".", so the removal can never
// touch the launch argument itself.
inline const QString RoomExeName = QStringLiteral("room.exe");
#ifdef Q_OS_WIN
inline const QString LobbyExeName = QStringLiteral("Varnesk.exe");
#else
inline const QString LobbyExeName = QStringLiteral("Varnesk");
#endif
inline const QString AppRegistryKey = QStringLiteral("Varnesk");
inline const QString VoiceChannelMain = QStringLiteral("Audio1");
inline const QString VoiceChannelDuplex = QStringLiteral("Audio2");

// Set at start from deployment.ini; no trailing slash.
inline QString PanelRootUrl;
inline QString PanelUserAgent;
inline QString ChatImageUploadUrl() { return PanelRootUrl + QStringLiteral("/pnl/updelMsgs.php"); }
inline QString RoomImageUploadUrl() { return PanelRootUrl + QStringLiteral("/pnl/uproomimage.php"); }
inline QString ProfileImageUploadUrl() { return PanelRootUrl + QStringLiteral("/pnl/upProfileimg.php"); }

// The 18 right words, in slot order.
inline const std::array<QString, 18> RightWords = {
    QStringLiteral("BAN"), QStringLiteral("UNBAN"), QStringLiteral("MUTE"), QStringLiteral("KICK"),
    QStringLiteral("MICOPT"), QStringLiteral("TEXTADMIN"), QStringLiteral("BROADCAST"), QStringLiteral("LOG"),
    QStringLiteral("MEETING"), QStringLiteral("PRVROOM"), QStringLiteral("MACCOUNTS"), QStringLiteral("MROOM"),
    QStringLiteral("MFILTER"), QStringLiteral("ADMREPORTS"), QStringLiteral("MADMIN"), QStringLiteral("MSUPERADMIN"),
    QStringLiteral("MMASTER"), QStringLiteral("MMEMBERS")};

// ---- Launch argument and login window ------------------------------------
inline QString AccountId;
inline QString RoomName;
inline QString ServerHost;
inline int ServerPort = 0;
inline QString UdpHost;
inline int UdpPort = 0;
inline QString CameraServer;
inline QString IconStyle;
inline QString RoomImageUrl;
inline QString RoomDetails;
inline QString LoginType;
inline QString MyName;
inline QString MemberPassword;
inline QString RegPassword;
inline QString MyIcon;
inline QString LoginStarted;
inline QString MachineId;

// ---- Connection -------------------------------------------------------------
inline QString ClientVersion;
inline std::atomic<quint8> TcpConnected{0};
inline quint8 StopReconnect = 0;
inline std::atomic<quint8> SoundOn{0};

// ---- Own user ---------------------------------------------------------------
inline QString MyUserId;
inline QString MyClassName;
inline int MyLevel = 0;
inline QString MyRights;
inline std::array<QString, 18> MyRightSlots;
inline QString MyStatus;
inline QString TextMuted;
inline QString PrivateMuted;
inline QString MicBlocked;
inline QString CamMuted;
// Read by the voice thread: chooses the outgoing voice channel.
inline TAtomicYesNo DuplexMic;
inline QString InPrivateCall;
inline QString MyStreamName;
inline QString CamRequestMode;
inline QString RoomSecurityCode;

// ---- Room data ("ChatGenData") ---------------------------------------------
inline QString RoomEmail;
inline QString RoomOwner;
inline QString MembersLimit;
inline QString AdministratorsLimit;
inline QString SuperAdminsLimit;
inline QString MastersLimit;
inline QString RoomExpiry;
inline QString RoomCapacity;

// ---- Room style -------------------------------------------------------------
inline QString RoomBorderColor;
inline QString RoomBgColor;
inline QString RoomBgImageUrl;
inline QString RoomFrameColor;
inline QString RoomFontColor;
inline QString RoomTitle;
inline QString RoomWelcomeMsg;
inline QString RoomChatStyle;
inline QString RoomListDir;
inline QString RoomTextBgColor;
inline QString RoomBannerUrl;

// ---- Room settings ----------------------------------------------------------
inline QString RoomSmileySet;
inline QString RoomTalkPolicy;
inline QString RoomCamPolicy;
inline QString RoomPrivatePolicy;
inline QString RoomTextPolicy;
inline QString RoomLockPolicy;
inline QString RoomGateEnabled;
inline QString RoomGuestSafetyLogins;
inline QString RoomAllowQualityChange;
inline QString RoomDefaultQuality;
inline QString VoiceQuality;
inline QString RoomTalkTimes;
inline QString RoomCloseMsg;
inline QString GuestTalkTime;
inline QString MemberTalkTime;
inline QString AdminTalkTime;
inline QString SuperAdminTalkTime;
inline QString MasterTalkTime;

// ---- Talk timers --------------------------------------------------------------
inline int OwnTalkLimit = 0;
inline int OwnTalkRemaining = 0;
inline int OwnTalkStart = 0;
inline int OwnTalkElapsed = 0;
inline int TalkerRemaining = 0;
inline int TalkerLimit = 0;
inline int TalkerElapsed = 0;
// 1 while the talker of that microphone is ignored: TalkerIgnored for the
// main one ("Audio1"), TalkerIgnoredMulti for the duplex one ("Audio2").
inline std::atomic<quint8> TalkerIgnored{0};
inline std::atomic<quint8> TalkerIgnoredMulti{0};
inline int BlinkTicks = 0;
inline quint8 BlinkPhase = 0;

// ---- User settings (st.dat) -------------------------------------------------
inline QString UiLanguage;
inline QString FontColor;
inline QString FontSize;
inline int FontSizeValue = 0;
inline QString FontBold;
inline QString FontItalic;
inline QString FontUnderline;
inline QString BlockPrivate;
inline QString DisableSoundAlerts;
inline QString DisableAlertsWhileTalking;
inline QString DisableRoomNotice;
inline std::unique_ptr<QStringList> SettingsLines;

// ---- Registered profile -----------------------------------------------------
inline QString RegProfileImage;
inline QString RegType;
inline QString RegTitle;
inline QString RegNameBgColor;
inline QString RegNameBgImage;
inline QString RegNameFrame;
inline QString RegUserColor;
inline QString RegBlink;
inline QString RegAbout;
inline QString RegRealName;
inline QString RegGender;
inline QString RegBirthday;
inline QString RegBirthPlace;
inline QString RegLivesIn;
inline QString RegRelation;
inline QString RegWork;
inline QString RegExpiry;
inline QString ChangeRegCurrentPass;
inline QString ChangeRegNewPass;
inline QString ChangeRegPassCode;

// ---- Chat view and private chats --------------------------------------------
inline QString ChatPaused;
inline int ChatPauseCount = 0;
inline QString LastLinkData;
inline int PrivateTabActive = 0;
inline QString ActivePrivateUserId;

// ---- Lists: created with the room window, freed with it ----------------------
inline std::unique_ptr<QStringList> IgnoreList;
inline std::unique_ptr<QStringList> PrivatePartners;
inline std::unique_ptr<QStringList> SavedMessages;
// PrivateWindows, the open private chat windows, lives with the windows
// (room/window/privates/TPrivateWindows.h): this state names no widget.

} // namespace Constant
