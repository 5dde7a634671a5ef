#pragma once
// A stand-in room server on 127.0.0.1: TCP in LF line mode and UDP on the
// same port number, speaking the room protocol with the deployment's
// protected-text codec. It runs one demo room (TDemoRoom) and is driven by
// the Qt event loop of the thread that owns it.
//
// Client commands are handled through a registration table: each feature
// of the room keeps its handlers in a file of its own (RoomCommands.cpp for
// the login sequence, the users list and text; later the microphone queue,
// private chats, calls, moderation, administration, gate, cameras) and
// lists them in a TServerFeature; ServerFeatures.cpp names every feature
// once. A new feature:
//   1. a file FooCommands.cpp defining
//        extern const TServerFeature FooFeature = {"foo", FooCommands, std::size(FooCommands)};
//      where FooCommands is an array of {u"word", handler} rows and each
//      handler is void(TRoomServer &, TRoomClient &, const TClientLine &);
//   2. one line in ServerFeatures.cpp and the file in CMakeLists.txt.
// Handlers use the helpers below (Send, SendToRoom, UserFields, ...).
// A word registered twice is a start-up error.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcRoomServer)

class QTcpServer;
class QTcpSocket;
class QUdpSocket;
class TRoomServer;

// One client line "1word|f1|f2|" split at "|": Word() is the word without
// the "1"; Field(i) gives "" past the end.
class TClientLine
{
public:
    explicit TClientLine(const QString &text);
    bool IsCommand() const { return m_command; }
    const QString &Word() const { return m_word; }
    QString Field(int index) const { return m_fields.value(index); }
    int FieldCount() const { return int(m_fields.size()); }

private:
    bool m_command = false;
    QString m_word;
    QStringList m_fields; // index 0 is the word
};

// A connected client and, once logged in, its user.
struct TRoomClient
{
    QTcpSocket *Socket = nullptr;
    QByteArray Pending;     // bytes of an unfinished line
    bool LoggedIn = false;  // the login was accepted
    bool Joined = false;    // "1Join" received: announced to the room
    bool AtGate = false;
    QString Name, ClassName, UserId, Icon, LoginType, RegType, RegTitle;
    QString NameBgColor, UserColor, RegBlink, NameBgImage, NameFrame; // of a registered name
    QString PictureUrl; // a registered name's profile picture
    QString BlockPrivate = QStringLiteral("NO");
    QString SoundWord = QStringLiteral("UnMute");
    QString Status = QStringLiteral("0");
    QString Quality = QStringLiteral("M");
    QString MemberPassword;
    // UDP peer, from the UDP login.
    QHostAddress UdpAddress;
    quint16 UdpPort = 0;
    bool UdpLoggedIn = false;
    // A private call (CallCommands.cpp): the partner's user id while the
    // call rings or runs, whether this side asked for it, whether it runs.
    QString CallPartner;
    bool CallCaller = false;
    bool CallConnected = false;
    // The microphone queue (MicQueueCommands.cpp): the hand value (503: no
    // hand; 0 the main talker), and the two microphones.
    int Hand = 503;
    bool Talking = false;
    bool TalkingMulti = false;
    // Moderation (ModerationCommands.cpp): the machine of the login line
    // (a device ban names it), the own restrictions "YES"/"NO", the room
    // the user is in ("1" the main room, "99" the meeting room), the room a
    // change goes to, and an invitation to the meeting room.
    QString Machine;
    QString TextMuted = QStringLiteral("NO");
    QString PrivateMuted = QStringLiteral("NO");
    QString MicBlocked = QStringLiteral("NO");
    QString CamMuted = QStringLiteral("NO");
    QString RoomCode = QStringLiteral("1");
    QString TargetRoom;
    bool InvitedToMeeting = false;
    // The own camera (CameraCommands.cpp): the stream name given with
    // "ReqCam" (empty before), whether it publishes (field 20 of the user
    // lines), and the accept mode ("ACCALL": requests approved here).
    QString StreamName;
    bool CamOn = false;
    QString CamPerm = QStringLiteral("AskMe");
};

using TCommandHandler = void (*)(TRoomServer &server, TRoomClient &client, const TClientLine &line);

struct TClientCommand
{
    const char16_t *Word;
    TCommandHandler Handler;
};

struct TServerFeature
{
    const char *Name;
    const TClientCommand *Commands;
    std::size_t Count;
};

// The features the stand-in runs (ServerFeatures.cpp).
const TServerFeature *const *ServerFeatureList(std::size_t *count);

// What features do when a client goes, before its "Left" reaches the room
// (ServerFeatures.cpp lists them): the client is no longer in Clients().
using TLeaveHandler = void (*)(TRoomServer &server, const TRoomClient &client);
const TLeaveHandler *ServerLeaveHandlerList(std::size_t *count);

// The demo room: its account, names and look (DemoRoom.cpp).
// A room account (member or staff): logs in with its name and password as
// "Mem"; the accounts page of the Room Manager lists and changes them
// (AdminCommands.cpp). Rights: the 18 slots of the rights list (DemoRights).
struct TDemoAccount
{
    QString Name, Password, ClassName, Rights;
    QString Id;
    QString Colour;                      // six hexadecimal digits
    QString Block = QStringLiteral("NO"); // kept and listed, used nowhere
    QString Blink = QStringLiteral("NO");
    QString Protect = QStringLiteral("NO"); // machine lock
    // The restrictions the login answer carries, "YES" or "NO"; a mute of
    // the logged-in member changes them too.
    QString TextMuted = QStringLiteral("NO");
    QString PrivateMuted = QStringLiteral("NO");
    QString MicBlocked = QStringLiteral("NO");
    QString CamMuted = QStringLiteral("NO");
};
// The rights list of an account: each granted word at its slot, "0" in the
// others, every slot followed by ",".
QString DemoRights(const QStringList &granted);
// A registered name: it logs in as "Reg" with its password; its pass code
// lets it change the password ("1ChangeRegpass"), and its profile is what
// "RLogged", the profile card and "1EditPrfl" carry (ProfileCommands.cpp).
struct TDemoRegisteredName
{
    QString Name, Password, RegType, Title;
    QString Picture; // path under the room's PictureRoot; empty for none
    QString PassCode;
    QString RealName, Gender, Birthday, BirthPlace, LivesIn, Relation, Work;
    QString About; // line breaks as "amp;lt;bramp;gt;"
    QString NameBgColor = QStringLiteral("FFF8DC"), UserColor = QStringLiteral("B8860B");
    QString Blink = QStringLiteral("NO"), NameBgImage = QStringLiteral("none"), NameFrame;
    // Set by "1EditPrfl": the picture's address, which then replaces Picture.
    QString PictureAddress;
    // The address of the picture under the room's picture root.
    QString PictureUrl(const QString &pictureRoot) const;
};
// The lists of the Room Manager's pages (AdminPagesCommands.cpp): bans of
// the three kinds, the log of logouts, global logins, the word filter and
// the administration reports. Ids are unique within each list.
struct TDemoBan
{
    QString Id, Kind; // "BANHD", "BANIP" or "BANC"
    QString Name, ClassName, Ip, Country, Time, BannedBy;
    QString Machine; // a device ban's: lifting it lets the machine in again
};
struct TDemoLogRow
{
    QString Id, Name, ClassName, Level, Ip, Time, Location, Abnormal;
};
struct TDemoGlobalLogin
{
    QString Id, Name, Ip, Date, Country, Approved;
};
struct TDemoFilterPair
{
    QString Id, OldWord, NewWord;
};
struct TDemoReport
{
    QString Id, Admin, Action, Target, Date;
};
struct TDemoAdminLists
{
    QList<TDemoBan> Bans;
    QList<TDemoLogRow> Logs; // newest first
    QList<TDemoGlobalLogin> Globals;
    QList<TDemoFilterPair> Filter;
    QList<TDemoReport> Reports; // newest first
    int LastId = 0;
    QString NewId() { return QString::number(++LastId); }
    // The demo room's: over a hundred log rows, some of each other list.
    static TDemoAdminLists Demo();
};

struct TDemoRoom
{
    QString AccountId = QStringLiteral("demo");
    QList<TDemoAccount> Members;
    QList<TDemoRegisteredName> Registered;
    int LastAccountId = 0;
    QStringList GenData;  // "ChatGenData" fields 1-11
    QStringList Style;    // "GSTYLE" fields 1-11
    QStringList Settings; // "GSETTINGS" fields 1-12
    // The texts of the problem reports received ("1SendReport").
    QStringList Reports;
    TDemoAdminLists Lists;
    // The machines banned by a device or service ban: refused ("UBanned").
    QStringList BannedMachines;
    // Where the registered names' pictures are served (the web panel's
    // root); empty: no pictures.
    QString PictureRoot;
    // What the control panel and the profile page sent, decoded: the JSON
    // texts of "1UPDTMAINROOM" and "1EditPrfl", oldest first.
    QStringList PanelChanges;
    QStringList ProfileChanges;
    // While set, "1GetUserRegData" is taken but not answered.
    bool HoldRegData = false;
    int HeldRegData = 0;
    static TDemoRoom Default();
};

class TRoomServer : public QObject
{
    Q_OBJECT
public:
    explicit TRoomServer(TDemoRoom room = TDemoRoom::Default(), QObject *parent = nullptr);
    ~TRoomServer() override;

    // Listens on 127.0.0.1, TCP and UDP on one port number (0: a free one).
    bool Listen(quint16 port = 0);
    quint16 Port() const { return m_port; }
    QString ErrorText() const { return m_error; }

    TDemoRoom &Room() { return m_room; }
    const QList<TRoomClient *> &Clients() const { return m_clients; }

    // ---- Helpers for command handlers ----
    // A server line: word, then each field followed by "|".
    static QString ServerLine(const QString &word, const QStringList &fields = {});
    void Send(TRoomClient &client, const QString &line);
    // To every joined client, except one when given.
    void SendToRoom(const QString &line, const TRoomClient *except = nullptr);
    // To every joined client in the same room (main or meeting room) as
    // member, except one when given.
    void SendToRoomOf(const TRoomClient &member, const QString &line, const TRoomClient *except = nullptr);
    // To every joined client of a class of level 2 (Admin) or more.
    void SendToStaff(const QString &line);
    void CloseClient(TRoomClient &client);
    // The 26 user fields of "GULIST" and "Join".
    static QStringList UserFields(const TRoomClient &user);
    QString NewUserId() { return QString::number(++m_lastUserId); }
    TRoomClient *FindByName(const QString &name);
    // Everyone may see this in logs: the word and sizes, no field values.
    void LogLine(const TRoomClient &client, const QString &word);

    // Counters for tests.
    int DatagramsRelayed() const { return m_relayed; }

signals:
    void clientLine(const QString &word);
    void userLeft(const QString &name);
    // One voice datagram relayed, by the two users' ids, and its size.
    void voiceRelayed(const QString &fromUserId, const QString &toUserId, int bytes);

private:
    void OnNewConnection();
    void OnReadyRead(TRoomClient *client);
    void OnDisconnected(TRoomClient *client);
    void OnDatagrams();
    void HandleLine(TRoomClient &client, const QString &text);
    void HandleDatagram(const QByteArray &data, const QHostAddress &from, quint16 port);

    TDemoRoom m_room;
    QTcpServer *m_tcp = nullptr;
    QUdpSocket *m_udp = nullptr;
    quint16 m_port = 0;
    QString m_error;
    QList<TRoomClient *> m_clients;
    QHash<QString, TCommandHandler> m_commands;
    int m_lastUserId = 1000;
    int m_relayed = 0;
};
