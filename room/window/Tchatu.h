#pragma once
// The room window. The login window creates it, without an owner and hidden,
// once a login is accepted; creating it connects to the room server, and it
// is shown when the whole users list has arrived. It lives until the user
// closes it, a fatal error window closes it, or the own kick or ban alert is
// closed; its destruction closes the login window and so ends the program.
//
// This class only assembles the window: it creates the piece of each part of
// the window (frame and menus here; users list, chat view, voice and the
// others add theirs), hands them the session state, and wires their signals.
// A piece owns its widgets; a routine stays a member here only where it
// reaches across pieces, in the file of its part (Tchatu<Part>.cpp).
//
// Creation (FormCreate) and destruction (FormDestroy) run in a fixed order,
// see Tchatu.cpp. Reads and writes Constant as the pieces say; creates and
// frees IgnoreList, SavedMessages, PrivatePartners and PrivateWindows.
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <functional>

class ChatBrowser;
class QAction;
class QTimer;
class QuickMessages;
class RoomSmileys;
class TRoomFrame;
class TRoomMenus;
class TRoomSession;
class TServerLine;
class TVoice;
class TVoiceControls;
class TCallDialog;
struct TTalkerQuality;
class TUSERDATACLASS;
class TRoomTextChat;
class TTextStyleButtons;
class TUsersList;
class TModerationTools;
class TPmwindow;
struct TPmwindowHost;
enum class ServerWord : quint8;
enum class SessionEvent : quint8;

class Tchatu : public QWidget
{
    Q_OBJECT
public:
    explicit Tchatu(QWidget *parent = nullptr); // FormCreate
    ~Tchatu() override;                         // FormDestroy

    // The pieces of this window. The parts of the window take their widgets
    // and menu items from these (Frame().micbutton, Menus().Item("K1")).
    TRoomFrame &Frame() const { return *m_frame; }
    TRoomMenus &Menus() const { return *m_menus; }
    // The saved quick messages (quote button, menu, editor) and the smiley
    // pickers with the smiley files.
    QuickMessages &SavedMessagesPiece() const { return *m_quick; }
    RoomSmileys &Smileys() const { return *m_smileys; }
    // The users list: its rows, records and the focused user.
    TUsersList &Users() const { return *m_users; }
    // The room's text chat (message box, picture button, the room's lines
    // and notices) and the font panel.
    TRoomTextChat &TextChat() const { return *m_textChat; }
    TTextStyleButtons &TextStyle() const { return *m_textStyle; }

    // ---- The window's own routines, also called from other parts -------
    // Writes st.dat from the session state and refreshes the alert checks.
    void savelangeset();
    // Hides the three smiley pickers (before every drag of the window).
    virtual void HideForms();
    void ApplyLanguage();
    void RefreshAlertMenuChecks();
    void ArrangeFloatingPanels();
    // "GSTYLE" stored: closes a leftover error window, decodes the picture
    // addresses, fetches the banner, writes the chat page anew and asks for
    // the settings.
    void ApplyStyle();
    // "GSETTINGS" stored (and "UpdVoice"): quality drop-down, rates, talk
    // times, the Talk button, the own talk limit.
    void ApplySettings();
    // Smiley set, camera policy and text policy.
    void ApplyMsgSettings();
    // "GULISTReady" (after the rights) and "UpdDesign": colours, title, users
    // side, panel style.
    void ApplyDesign();
    // The settings notices, each with the viewer or acting administrator.
    void ProfileViewed(const QString &viewer);           // "VIEWNOT"
    void AdvancedSettingsUpdated(const QString &actor);  // "UpAdvn"
    void MessagingSettingsUpdated(const QString &actor); // "UpdMsgs"
    void SmileySettingsUpdated(const QString &actor);    // "UpdSmile"
    void CameraSettingsUpdated(const QString &actor);    // "UpdCam"
    void VoiceSettingsUpdated(const QString &actor);     // "UpdVoice"
    void DesignUpdated(const QString &actor);            // "UpdDesign"
    // The alert window; the error window (fatal hides this window and the
    // login window, and its Ok then closes this window).
    void ShowWarnBox(bool aCloseApp, const QString &message, const QString &actionBy, const QString &actionType,
                     int icon);
    void ShowErrorBox(const QString &title, const QString &message, bool fatal);

    // ---- Routines of the other parts, called from here ------------------
    // The calls a test of the window watches are virtual (see
    // tests/support/RoomWindowFixture.h).
    // Connection (TchatuConnection.cpp), thin over the room session, which
    // owns the socket, the timers and the dispatcher. Lines are dropped
    // while not connected.
    virtual void SendDataLine(const QString &adata);
    void ConnectRoom(const QString &host, const QString &port);
    void CloseConnection();
    TRoomSession &Session() const { return *m_session; }
    void ProcessServerLine(const QString &line);
    void SendLogin();
    void LoggedIn();
    void RequestUserList();
    void UserListReady();
    void JoinRoom();
    void SendUdpLogin();
    // The reconnect timer and bar (reconbar, lblReconn, connbartmr).
    void SetReconnectUI(bool on);
    void KeepAliveTimer();
    void tmrReconnectTimer();
    void connbartmrTimer();
    void asockSessionConnected(int error);
    void asockDataAvailable();
    void asockSessionClosed(int error);
    QTimer *connbartmr() const { return m_connbartmr; }
    // Routines the session's events call by name, each in its part's file.
    void ApplyRights();                   // moderation
    void ApplyOwnMutes();                 // room window, own restrictions
    void ShowWelcomeMessage();            // moderation, welcome line
    void StartTimerval();                 // microphone queue, Timerval 120 ms
    void ReleaseMic();                    // microphone queue
    void CloseCameraWindows();            // camFrm, showcamFrm
    // ---- Moderation (TchatuModeration.cpp, TchatuModerationLines.cpp) ----
    // The tools follow the own level, registration and rights; each acts on
    // the focused user of USERLISTVD (none: nothing is sent) and the server
    // decides. The Room Manager (TchatuRoomManager.cpp).
    TModerationTools &Moderation() const { return *m_moderation; }
    void ShowRoomManager();
    // EdMessage's hint for TextMuted; camerabtn for CamMuted and the
    // room's camera policy.
    void ApplyTextMuteHint();
    void ApplyCamMute();
    void ApplyCamPolicyButton();
    // A sender tool by its name (M6Click, K1Click, BanButtonClick, ...).
    // The warning and broadcast dialogs and the meeting invitation are the
    // small dialogs' (TchatuDialogs.cpp).
    void ModerationToolClick(const QString &tool);
    void GateButtonClick();
    void AdminButtonClick();
    void M4Click();
    void TmrGtenotfiyTimer();
    // The server's moderation words, fields in wire order.
    void UserTextMuted(const QString &name, const QString &userId, const QString &actor, const QString &notice);
    void UserPrivateMuted(const QString &name, const QString &userId, const QString &actor, const QString &notice);
    void UserVoiceMuted(const QString &name, const QString &userId, const QString &actor, const QString &notice);
    void UserCamMuted(const QString &name, const QString &userId, const QString &actor, const QString &notice);
    void UserUnmutedAll(const QString &name, const QString &userId, const QString &actor);
    void UserGlobalMuted(const QString &name, const QString &actor);
    void UserKicked(const QString &name, const QString &userId, const QString &actor);
    void UserBanned(const QString &name, const QString &userId, const QString &actor);
    void UserBannedFromService(const QString &name, const QString &userId);
    void LogBanDone(const QString &first, const QString &second);
    void ShowUserInfo(const QString &name, const QString &country, const QString &ip);
    void ShowWarningMessage(const QString &text, const QString &sender);
    void ShowBroadcastMessage(const QString &text, const QString &newWindow, const QString &sender,
                              const QString &adminsOnly);
    void ChangeRoom();                                   // "DOJOINROOM"
    void RoomEntered(const QString &roomCode);           // "CHRMLISTDone"
    void ShowMeetingEntered();
    void GateUserJoined(const QString &name, const QString &userId, const QString &icon);
    void GateUserLeft(const QString &name, const QString &userId);
    void GateLoginApproved(const QString &name, const QString &approver, const QString &userId);
    // The code of the room entered last ("99" the meeting room); a new
    // connection starts in the main room.
    QString CurrentRoomCode() const { return m_roomCode; }
    // The task bar flash of a warning or a broadcast.
    virtual void FlashWindow();
    // The room's chat view emptied (a room change).
    virtual void ClearRoomChat();
    // The own camera window closed and its global cleared (a camera mute;
    // TchatuCameras.cpp).
    virtual void CloseOwnCamera();
    // The lines of each topic, handled in the file of its part.
    void MicQueueLine(ServerWord word, const TServerLine &line);
    void PrivateCallLine(ServerWord word, const TServerLine &line);
    void ModerationLine(ServerWord word, const TServerLine &line);
    void AdministrationLine(ServerWord word, const TServerLine &line);
    void CameraLine(ServerWord word, const TServerLine &line);
    // Chat view (TchatuChatView.cpp): the room's chat view, created by
    // OpenBlankPage; the pause and save buttons of the chat box.
    ChatBrowser *ChatWB = nullptr;
    void OpenBlankPage();
    virtual void WriteChatPage();
    void pausbtnClick();
    void savebtnClick();
    // An HTML fragment at the end of the room's chat view.
    virtual void AppendRoomChatHtml(const QString &html);
    // The chat view takes its place in the chat box.
    void SetChatView(QWidget *ChatWB);
    // Text chat (TchatuTextChat.cpp): a system line in the room chat; the
    // room's "msg", "Upmsg" and "ClearText"; the users list's name item.
    virtual void AddSystemLine(const QString &lead, const QString &text, const QString &tail);
    void ShowRoomMessage(const TServerLine &line);
    void ShowRoomPicture(const TServerLine &line);
    void ClearRoomText(const QString &actor);
    void Q1Click();
    // Users list (TchatuUsers.cpp). A node of the list is its user record:
    // FindUserNode gives the record of a user id (letters compared without
    // regard to case), null when the user is not listed. After changing a
    // record, Users().Model().Changed(record) repaints its row; after
    // changing Fuserhand, Users().Model().Sort() keeps the hand order.
    void AddUserRecord(const TServerLine &line);     // "GULIST", "Join", "CHRMLIST"
    TUSERDATACLASS *FindUserNode(const QString &userId) const;
    void RemoveUserNode(const QString &userId);
    void UserJoined(const QString &name);            // after "Join", and the own join
    void UserLeft(const QString &name, const QString &userId); // "Left", "LEFTJOIN"
    void UpdateUserRecord(const TServerLine &line);        // "UserUpdated"
    void UpdateUserRegistration(const TServerLine &line);  // "UPDREG"
    void SetUserHand(const QString &userId, const QString &hand);      // "hand"
    void SetUserStatus(const QString &userId, const QString &status);  // "STATUS"
    void ShowUserRegData(const TServerLine &line);         // "GetUserRegData"
    void UpdateRoomLabels();
    // Every talker's microphone and quality, in list order.
    QList<TTalkerQuality> TalkerQualities() const;
    void ClearUsersList();
    void PictureDownloaded(const QString &auserid, const QString &fileName, const QString &target);
    // The row menu's "View Profile" and "ignore", on the focused user.
    void V1Click();
    void i1Click();
    // An alert sound by name (silent while the alert switches say so).
    virtual void PlayAlertSound(const QString &name);
    // Pictures (TchatuPictures.cpp): TProfileImageDownload and the end of the
    // download and upload threads.
    virtual void ProfileImageDownload(const QString &userId, const QString &folder, const QString &url,
                                      const QString &target);
    void EndPictureThreads();
    // Voice (TchatuVoice.cpp): the voice thread with the UDP socket (also the
    // session's UDP channel) and the voice controls over the frame's widgets.
    TVoice &Voice() const { return *m_voice; }
    TVoiceControls &VoiceControls() const { return *m_voiceControls; }
    // Capture on (true) or off (false), at the rate SetRecQuality chose last.
    virtual void Stoprec(bool isrecactive);
    void SetPlyActive(bool on);               // main playback
    void SetUPlyActive(bool on);              // duplex playback
    // After a private call: every talker's playback rate back to the
    // talker's quality (the users list gives the talkers).
    void BackToRoomQuality();
    // "MuteAud": the user's Fmutemyaudio (the users list stores it).
    void SetUserMuteAudio(const QString &userId, const QString &flag);
    void VoiceLine(ServerWord word, const TServerLine &line);
    void FillAudioInList();
    void FillAudioOutList();
    void AudioInListChange();
    void AudioOutListChange();
    // Rates by quality letter ("H" 32000, "M" 16000, "L" 8000 Hz; any other
    // text 16000). SetRecQuality: the capture rate (VoiceQuality takes the
    // letter, the quality menu follows); running capture restarts at once at
    // the new rate, capture that is off stays off. SetPlyQuality and
    // SetUPlyQuality: the main ("Audio1") and duplex ("Audio2") players;
    // nothing while InPrivateCall is "YES"; the player goes off until its
    // channel's next datagram.
    virtual void SetRecQuality(const QString &quality);
    virtual void SetPlyQuality(const QString &quality);
    virtual void SetUPlyQuality(const QString &quality);
    // Whether capture is on (as Stoprec last switched it).
    virtual bool RecRunning() const;
    // ---- Microphone queue and talk timers (TchatuMicQueue.cpp) ----------
    // The server keeps the queue; micbutton's down state follows its lines.
    // The Talk button: ApplyMicBlock while MicBlocked is "YES"; down: up,
    // "1Stp", ReleaseMic; up: "1Tlk" (the server's answer decides).
    void micbuttonClick();
    // ReleaseMic (declared above with the session's calls): button up,
    // sound "bump" when capture ran, capture off, tmrMic off, lblTlkTimer
    // hidden, DuplexMic "NO".
    // StartTalking: capture on, sound "talk", then StartTalkTimers.
    virtual void StartTalking();
    // The own countdown from the full limit (OwnTalkLimit, not 0, and not on
    // the duplex microphone): tmrMic restarted, updateTlkTimer on.
    virtual void StartTalkTimers();
    // While MicBlocked is "YES": button disabled, capture and countdown off.
    void ApplyMicBlock();
    // While MicBlocked is not "YES" and capture is off: button up, enabled.
    void RestoreMicButton();
    // tmrTalker off (the other talker's countdown), and updateTlkTimer on
    // while the own countdown runs (the remaining time told to a newcomer
    // two seconds later).
    virtual void StopTalkerCountdown();
    virtual void StartUpdateTlkTimer();
    // The server's talker lines, with their fields in wire order.
    void TalkerStarted(const TServerLine &line);        // "Tlk"
    void TalkerStopped(const TServerLine &line);        // "Stp"
    void DuplexTalkerStarted(const TServerLine &line);  // "TlkMulti"
    void DuplexTalkerPromoted(const TServerLine &line); // "updateMult"
    void UserQualityChanged(const TServerLine &line);   // "updQ"
    void TalkerTimeReceived(const TServerLine &line);   // "UpdTmr"
    void OwnMicRenewed();                               // "RenewTime"
    void OwnMicUnlimited();                             // "unlimitedTime"
    // The moderators' notices: "renewmic", "TakeMic", "GiveMicTurn",
    // "LowerAllButSelected", "LowerHandALLBUTME", "FreeMic", "LowerHand".
    void MicNotice(ServerWord word, const TServerLine &line);
    // The four timers and their handlers: tmrMic (1 s, own countdown),
    // tmrTalker (1 s, the other talker's), updateTlkTimer (2 s once, the own
    // remaining time to the room), Timerval (120 ms: blink phase, level
    // meter, ignored talkers, repaint).
    QTimer *tmrMic = nullptr;
    QTimer *tmrTalker = nullptr;
    QTimer *updateTlkTimer = nullptr;
    QTimer *Timerval = nullptr;
    void tmrMicTimer();
    void tmrTalkerTimer();
    void updateTlkTimerTimer();
    void TimervalTimer();
    // TalkerIgnored and TalkerIgnoredMulti from the talkers of the two
    // microphones; both 0 during a private call. Call it when a call starts
    // or ends; false when the users list is empty but the ignore list is
    // not (that tick does not repaint).
    bool UpdateTalkerIgnored();
    // The users list's menu on the focused user: "1MicControl" (F1 Free
    // Mic, t1 Take Mic, N6 Renew, u1 Unlimited), "1LowTurn" (R2, R3, R4,
    // L3) and "1Duplex" (M2). Nothing without a focused user.
    void F1Click();
    void t1Click();
    void N6Click();
    void u1Click();
    void R2Click();
    void R3Click();
    void R4Click();
    void L3Click();
    void M2Click();
    // ---- Private chats (TchatuPrivateChats.cpp) -------------------------
    // One tab of ChatTabs per private window (TPrivateWindows); tab 0 "ALL"
    // is the room chat. The window of a user who left the room can no
    // longer be written in; the leave line is shown in it.
    virtual void LockPrivateWindow(const QString &userId, const QString &leaveHtml);
    // The users list's "Private Chat" on the focused user.
    void P1Click();
    // Only when no window exists for id: the window and its tab; with
    // addMessage the html goes into it (a sound and the unread mark when
    // the tab is not the selected one).
    void OpenPrivateWindow(const QString &name, const QString &icon, const QString &id, bool addMessage, bool selectTab,
                           const QString &html);
    void ChatTabsTabSelected(int index);
    void ChatTabsTabClose(int index);
    void C5Click();
    // Every private tab closed and every window freed; nothing is sent.
    void CloseAllPrivateTabs();
    // lockbtn and R6: the own refusal of private messages (BlockPrivate).
    void lockbtnClick();
    void R6Click();
    // "msgpr", "Upmsgprv", "prvnotify", "CLSPRV", "ChngPrf".
    void PrivateChatLine(ServerWord word, const TServerLine &line);
    void ShowPrivateMessage(const TServerLine &line);
    void ShowPrivatePicture(const TServerLine &line);
    void PrivateAttemptNotice(const QString &name);
    void PrivateClosedByPartner(const QString &userId);
    void UserProfileFlagsChanged(const TServerLine &line);
    // A fragment into a private window's chat view.
    virtual void AppendPrivateChatHtml(TPmwindow *window, const QString &html);
    // The window and the tab of a partner (null, -1 when none).
    TPmwindow *PrivateWindowOf(const QString &userId) const;
    int PrivateTabOf(const QString &userId) const;
    // What a private window reaches of this window.
    TPmwindowHost PrivateWindowHost();
    // The time stamp of the private lines (tests fix it).
    void SetPrivateClock(std::function<QTime()> clock) { m_privateClock = std::move(clock); }
    // Private calls (TchatuPrivateCalls.cpp): "StpCall" for a partner id; a
    // call dialog with that partner closes and the call ends.
    virtual void CallStopped(const QString &partnerId);
    // ---- Private calls ----
    // The users list's "Private Call" (P3): asks the server to call the
    // focused user (with the right "PRVROOM"), the caller's dialog hidden.
    void P3Click();
    // "CallReady": the caller's dialog rings and shows.
    void CallReady();
    void IncomingCall(const QString &callerName, const QString &callerId); // "DoCall"
    void CallAnswered(const QString &calleeId, const QString &calleeName); // "answerCall"
    void StartPrivateCall();                                               // "StrPrivateCall"
    // Cameras (TchatuCameras.cpp): the viewer stops when it shows that
    // user's camera ("Cam Closed"); the own camera window drops the user's
    // viewing request.
    virtual void StopCamViewOf(const QString &userId);
    virtual void DeleteCamRequest(const QString &userId);
    // The camera button ("1ReqCam", the own camera window made hidden), the
    // users list's "View Cam", and the camera lines of the room server.
    void camerabtnClick();
    void ViewCam1Click();
    void OpenOwnCamera(const TServerLine &line);     // "ReqCam"
    void AddCamViewRequest(const TServerLine &line); // "reqview"
    void RemoveCamViewer(const TServerLine &line);   // "stpshowcm"
    void StartCamView(const TServerLine &line);      // "Apprcam"
    void CamViewRejected(const TServerLine &line);   // "Rejecam"
    void SetUserCamStatus(const TServerLine &line);  // "SrtCam", "StpCam"
    // The profile card (TchatuProfileCard.cpp): opened for a user (name and
    // picture address) and coloured; filled from "GetUserRegData" (the
    // twelve texts in wire order, the about text with its line breaks) only
    // while it is open.
    virtual void OpenProfileCard(const QString &name, const QString &pictureUrl);
    virtual void FillProfileCard(const QStringList &texts);
    // Saved messages (TchatuSavedMessages.cpp): the menu's items, and a
    // picked item's message appended to EdMessage.
    void loadSavedMsgList();
    void InsertSavedMessage(QAction *item);
    // Smileys (TchatuSmileys.cpp): the picker of the room's set above the
    // pressed smiley button (this window's or a private window's); a chosen
    // code into the message box of the chat in front, then HideForms.
    void showsmileysfrm(QWidget *button);
    void SmilebtnClick();
    void setSmiley(const QString &sSmiley);
    void SmileySet(const QString &Smiley);
    // TSmileyshandle for one missing set folder, the end of the unpack
    // threads, the pickers' places.
    void SmileyUnpack(const QString &folder, const QString &setName);
    void EndSmileyUnpack();
    void ArrangeSmileyPickers();
    // Windows opened from here (TchatuDialogs.cpp): the own profile, the
    // password change, the control panel, the problem report.
    void mebtnmainClick();
    void C4Click();
    void C6Click();
    void R5Click();
    // ---- Small dialogs (TchatuDialogs.cpp) ------------------------------
    // The broadcast dialog (toolbar button and the users list's menu), the
    // warning dialog for the focused user (none focused: no dialog), and the
    // meeting invitation of "INVITEMEET".
    void BroadcButtonClick();
    void B3Click();
    void S2Click();
    void ShowMeetingInvitation(const QString &inviter);
    // The satellite windows closed by the destruction, in order
    // (TchatuSatellites.cpp); the login window last.
    void CloseSatelliteWindows();

protected:
    void showEvent(QShowEvent *event) override;     // FormShow
    void closeEvent(QCloseEvent *event) override;   // FormClose
    void resizeEvent(QResizeEvent *event) override; // FormResize

private:
    void FormCreate();
    void FormDestroy();
    void FormShow();
    void ChatSplitMoved();
    void ApplyFontState();
    void ApplyDeviceLists();

    void CreateVoice();
    void CreateSession();
    void CreateVoiceControls();
    void CreateUsersList();
    void CreateTextChat();
    void CreatePrivateCalls();
    void WireCallDialog(TCallDialog *dialog);
    void CreateMicQueue();
    void ApplyTalkerLine(ServerWord word, const TServerLine &line);
    void SendForFocusedUser(QStringView word, const QString &second);
    void CreateDialogOpeners();
    void CreateCameras();
    void CreatePrivateChats();
    void ShowPrivateContainer(bool show);
    void UsersLineReceived(ServerWord word, const TServerLine &line);
    void SessionEventHappened(SessionEvent event);
    void ReconnectBarMoved();
    void RoomLineStored(ServerWord word, const TServerLine &line);

    TRoomFrame *m_frame = nullptr;
    TRoomMenus *m_menus = nullptr;
    TVoice *m_voice = nullptr;
    TVoiceControls *m_voiceControls = nullptr;
    TUsersList *m_users = nullptr;
    TRoomTextChat *m_textChat = nullptr;
    TTextStyleButtons *m_textStyle = nullptr;
    TRoomSession *m_session = nullptr;
    QTimer *m_connbartmr = nullptr;
    QuickMessages *m_quick = nullptr;
    RoomSmileys *m_smileys = nullptr;
    // Moderation.
    void CreateModeration();
    TModerationTools *m_moderation = nullptr;
    QString m_roomCode;
    // Private chats.
    std::function<QTime()> m_privateClock;
};

inline QPointer<Tchatu> chatu;

// Lets the login window open the room window (once) when a login is accepted.
void OpenRoomWindowOnLogin();
