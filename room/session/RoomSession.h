#pragma once
// The room client's session with the room server: the one TCP connection in
// LF line mode, the login sequence up to joining the room, the UDP login and
// the keep-alive on both channels, the reconnect cycle, and the dispatcher
// of received lines with the handlers it runs itself (room data, login
// answers, own account changes, alert and refusal words, the gate, the
// administration page feeds).
//
// It has no widgets. Handlers store what a line carries into Constant, then
// emit one signal per topic; the room window's pieces subscribe and switch
// on the word. Every signal is emitted on the UI thread and runs directly,
// so a subscriber has done its work before the next line is read.
//
// Reads Constant: ServerHost, ServerPort, UdpHost, UdpPort, AccountId,
// MachineId, MyName, MemberPassword, RegPassword, LoginType, MyIcon,
// BlockPrivate, SoundOn, MyUserId, UiLanguage, MyLevel.
// Writes Constant: TcpConnected, StopReconnect, ClientVersion, MyClassName,
// MyRights, MyUserId, MyLevel, TextMuted, PrivateMuted, MicBlocked, CamMuted,
// MemberPassword ("updateMyuser"), the room data, style and settings, the
// registered profile ("RLogged"), VoiceQuality.
#include "room/session/LineSink.h"
#include "room/session/LineSplitter.h"
#include "room/session/ServerLine.h"
#include "room/session/ServerWords.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>

#include <functional>

class QTcpSocket;
class QTimer;
class IUdpTransport;

// What happens to the session, for the pieces that follow it.
enum class SessionEvent : quint8 {
    CloseCameraWindows, // a connect begins: the camera windows close
    PreparingConnect,   // before connecting: users list cleared, own microphone released, main playback stopped
    Connected,          // TCP is up; the login line is sent next
    LoggedIn,           // the login answer was stored; the style is asked for
    UserListReady,      // the whole users list is in: login window hidden, rights, design and own mutes applied, room shown
    JoiningRoom,        // the welcome message is shown; "1Join" follows
    OwnJoin,            // the own entry is announced as any joining user's
    SessionClosed,      // the server closed or the connect failed: private tabs close
    ReconnectUiOn,      // reconnect bar shown and running, label emptied
    ReconnectUiOff,     // reconnect bar hidden and stopped, label emptied
    ReconnectAttempt,   // a reconnect attempt starts: bar shown, label "Reconnect.."
    ClosingConnection,  // we close: microphone capture and both playback devices stop
    GateWaiting,        // held at the gate: the login window is hidden
    OwnAccountUpdated,  // own class, rights or password changed: everything that depends on them is applied again
};

// Windows that the dispatcher feeds only while they are open.
enum class SessionSatellite : quint8 {
    AccountsPage,   // userEditorFrm
    LogHistoryPage, // the log history page
    FilterPage,     // the filter page
    ReportsPage,    // the reports page
    CallWindow,     // CallFrm, the own outgoing call
};

class TRoomSession : public QObject, public ILineSink
{
    Q_OBJECT
public:
    static constexpr int KeepAliveInterval = 5000;
    static constexpr int ReconnectInterval = 35000;
    // A connect attempt gives up before the next reconnect tick.
    static constexpr int ConnectTimeout = 20000;

    // udp may be null (no UDP login, no UDP keep-alive); it is not owned.
    explicit TRoomSession(IUdpTransport *udp, QObject *parent = nullptr);
    ~TRoomSession() override;

    // Which satellite windows are open; by default none is.
    void SetSatelliteQuery(std::function<bool(SessionSatellite)> isOpen);
    void SetUdpTransport(IUdpTransport *udp) { m_udp = udp; }
    IUdpTransport *UdpTransport() const { return m_udp; }

    // ILineSink: one line as UTF-8 + LF while TcpConnected is 1, else dropped.
    void SendDataLine(const QString &adata) override;

    // Prepares the socket and starts an asynchronous connect.
    void ConnectRoom(const QString &host, const QString &port);
    // One received line (without its LF).
    void ProcessServerLine(const QString &line);

    void SendLogin();
    void LoggedIn();
    void RequestUserList();
    void UserListReady();
    void JoinRoom();
    void SendUdpLogin();
    void CloseConnection();
    // The session's half: the reconnect timer; the bar follows ReconnectUi*.
    void SetReconnectUI(bool on);

    // Timer handlers (tests call them instead of waiting).
    void KeepAliveTimer();
    void tmrReconnectTimer();

    // Socket handlers: error 0 is success.
    void asockSessionConnected(int error);
    void asockDataAvailable();
    void asockSessionClosed(int error);

    QTimer *KeepAlive() const { return m_keepAlive; }
    QTimer *tmrReconnect() const { return m_reconnect; }
    QTimer *ConnectTimer() const { return m_connectTimer; }
    QTcpSocket *asock() const { return m_socket; }

signals:
    // One signal per topic; word says which line it is.
    void usersLine(ServerWord word, const TServerLine &line);
    void chatLine(ServerWord word, const TServerLine &line);
    void voiceLine(ServerWord word, const TServerLine &line);
    void micQueueLine(ServerWord word, const TServerLine &line);
    void privateChatLine(ServerWord word, const TServerLine &line);
    void callLine(ServerWord word, const TServerLine &line);
    void moderationLine(ServerWord word, const TServerLine &line);
    // ChatGenData, GSTYLE, GSETTINGS, the six settings notices and VIEWNOT,
    // after the session stored their fields.
    void roomLine(ServerWord word, const TServerLine &line);
    // The account words (the accounts page refills: clear its list), and the
    // feeds of the administration pages and the gate window. The page feeds
    // and the account words come only while their page is open.
    void administrationLine(ServerWord word, const TServerLine &line);
    void cameraLine(ServerWord word, const TServerLine &line);

    // ShowWarnBox: the alert window.
    void alertRequested(bool closeApp, const QString &message, const QString &actionBy,
                        const QString &actionType, int icon);
    // ShowErrorBox: the error window; fatal hides the room and login windows.
    void errorRequested(const QString &title, const QString &message, bool fatal);
    // AddSystemLine: a system line in the room chat.
    void systemLineRequested(const QString &lead, const QString &text, const QString &tail);
    void lifecycle(SessionEvent event);
    // "INVPASSCODE" or "INVPASSADM": the server refused the registered
    // name's password change (before the alert is asked for).
    void regPasswordRefused();

private:
    using Handler = void (TRoomSession::*)(ServerWord, const TServerLine &);
    static const Handler Handlers[ServerWordCount];

    // Dispatcher handlers (named in the word table).
    void Route(ServerWord word, const TServerLine &line);
    void HandleChatGenData(ServerWord word, const TServerLine &line);
    void HandleLoginAnswer(ServerWord word, const TServerLine &line);
    void HandleRoomStyle(ServerWord word, const TServerLine &line);
    void HandleRoomSettings(ServerWord word, const TServerLine &line);
    void HandleRoomNotice(ServerWord word, const TServerLine &line);
    void HandleUserListReady(ServerWord word, const TServerLine &line);
    void HandleAlert(ServerWord word, const TServerLine &line);
    void HandleUpdateMyuser(ServerWord word, const TServerLine &line);
    void HandleAccountChange(ServerWord word, const TServerLine &line);
    void HandlePageFeed(ServerWord word, const TServerLine &line);
    void HandleCallReady(ServerWord word, const TServerLine &line);
    void HandleGateReject(ServerWord word, const TServerLine &line);
    void HandleGateWait(ServerWord word, const TServerLine &line);
    void HandleRefusal(ServerWord word, const TServerLine &line);

    bool SatelliteOpen(SessionSatellite satellite) const;
    void OnSocketConnected();
    void OnSocketError(QAbstractSocket::SocketError error);
    void OnSocketDisconnected();
    void OnConnectTimeout();
    void AbortPendingAttempt();

    enum class Link : quint8 { Idle, Connecting, Connected };

    QTcpSocket *m_socket = nullptr;
    IUdpTransport *m_udp = nullptr;
    QTimer *m_keepAlive = nullptr;
    QTimer *m_reconnect = nullptr;
    QTimer *m_connectTimer = nullptr;
    TLineSplitter m_splitter;
    Link m_link = Link::Idle;
    bool m_reading = false;
    std::function<bool(SessionSatellite)> m_satelliteOpen;
};

Q_DECLARE_METATYPE(TServerLine)
