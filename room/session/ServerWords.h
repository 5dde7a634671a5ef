#pragma once
#include <QString>
#include <QStringView>

// The 125 command words the room server sends, in one table. Each row names
// the word (also its id), the topic that handles it and the session's
// handler for it: Route hands the line on to the topic's signal; the other
// handlers store what the line carries and act before or instead.
// The rows keep the server protocol's order of tests; the dispatcher finds a
// row by one hash lookup, so the order has no effect on what runs.
#define VARNESK_SERVER_WORDS(X)                                   \
    X(ChatGenData, Room, HandleChatGenData)                       \
    X(ULogged, Session, HandleLoginAnswer)                        \
    X(GLogged, Session, HandleLoginAnswer)                        \
    X(RLogged, Session, HandleLoginAnswer)                        \
    X(GSTYLE, Room, HandleRoomStyle)                              \
    X(GSETTINGS, Room, HandleRoomSettings)                        \
    X(GULIST, Users, Route)                                       \
    X(GULISTReady, Session, HandleUserListReady)                  \
    X(Join, Users, Route)                                         \
    X(Left, Users, Route)                                         \
    X(LEFTJOIN, Users, Route)                                     \
    X(DOJOINROOM, Moderation, Route)                              \
    X(CHRMLIST, Users, Route)                                     \
    X(CHRMLISTDone, Moderation, Route)                            \
    X(INVITEMEET, Moderation, Route)                              \
    X(UserUpdated, Users, Route)                                  \
    X(UpdTmr, MicQueue, Route)                                    \
    X(UserInfo, Moderation, Route)                                \
    X(ClearText, Chat, Route)                                     \
    X(Ban, Moderation, Route)                                     \
    X(Kick, Moderation, Route)                                    \
    X(LowerHand, MicQueue, Route)                                 \
    X(FreeMic, MicQueue, Route)                                   \
    X(LowerHandALLBUTME, MicQueue, Route)                         \
    X(LowerAllButSelected, MicQueue, Route)                       \
    X(GiveMicTurn, MicQueue, Route)                               \
    X(TakeMic, MicQueue, Route)                                   \
    X(renewmic, MicQueue, Route)                                  \
    X(RenewTime, MicQueue, Route)                                 \
    X(unlimitedTime, MicQueue, Route)                             \
    X(BanServ, Moderation, Route)                                 \
    X(BlogDone, Moderation, Route)                                \
    X(INVPASSCODE, Alerts, HandleAlert)                           \
    X(ClCallFirst, Alerts, HandleAlert)                           \
    X(CallBusy, Alerts, HandleAlert)                              \
    X(INVPASSADM, Alerts, HandleAlert)                            \
    X(CantReg, Alerts, HandleAlert)                               \
    X(USRADDED, Administration, HandleAccountChange)              \
    X(updateMyuser, Session, HandleUpdateMyuser)                  \
    X(UPDUSER, Administration, HandleAccountChange)               \
    X(DELUSER, Administration, HandleAccountChange)               \
    X(GLOGC, Administration, HandlePageFeed)                      \
    X(MLOGC, Administration, HandlePageFeed)                      \
    X(FilterUPDT, Administration, HandlePageFeed)                 \
    X(FilterC, Administration, HandlePageFeed)                    \
    X(RepC, Administration, HandlePageFeed)                       \
    X(GetReports, Administration, HandlePageFeed)                 \
    X(GetFilter, Administration, HandlePageFeed)                  \
    X(GetLog, Administration, HandlePageFeed)                     \
    X(GetgLog, Administration, HandlePageFeed)                    \
    X(prvnotify, PrivateChats, Route)                             \
    X(msg, Chat, Route)                                           \
    X(msgpr, PrivateChats, Route)                                 \
    X(Upmsg, Chat, Route)                                         \
    X(Upmsgprv, PrivateChats, Route)                              \
    X(hand, Users, Route)                                         \
    X(STATUS, Users, Route)                                       \
    X(SrtCam, Cameras, Route)                                     \
    X(StpCam, Cameras, Route)                                     \
    X(Rejecam, Cameras, Route)                                    \
    X(reqview, Cameras, Route)                                    \
    X(stpshowcm, Cameras, Route)                                  \
    X(Apprcam, Cameras, Route)                                    \
    X(MUTETEXT, Moderation, Route)                                \
    X(MUTECAM, Moderation, Route)                                 \
    X(MUTEPM, Moderation, Route)                                  \
    X(MUTEVOICE, Moderation, Route)                               \
    X(GMUTEALL, Moderation, Route)                                \
    X(UNMUTEALL, Moderation, Route)                               \
    X(UPDREG, Users, Route)                                       \
    X(MuteAud, Voice, Route)                                      \
    X(ReqCam, Cameras, Route)                                     \
    X(BroadCastMsg, Moderation, Route)                            \
    X(SendWarning, Moderation, Route)                             \
    X(CLSPRV, PrivateChats, Route)                                \
    X(ChngPrf, PrivateChats, Route)                               \
    X(Stp, MicQueue, Route)                                       \
    X(Tlk, MicQueue, Route)                                       \
    X(TlkMulti, MicQueue, Route)                                  \
    X(updateMult, MicQueue, Route)                                \
    X(updQ, MicQueue, Route)                                      \
    X(GBANHD, Administration, Route)                              \
    X(GAUList, Administration, Route)                             \
    X(GBANIP, Administration, Route)                              \
    X(GBANC, Administration, Route)                               \
    X(UpdDesign, Room, HandleRoomNotice)                          \
    X(UpdVoice, Room, HandleRoomNotice)                           \
    X(UpdCam, Room, HandleRoomNotice)                             \
    X(UpdSmile, Room, HandleRoomNotice)                           \
    X(UpdMsgs, Room, HandleRoomNotice)                            \
    X(UpAdvn, Room, HandleRoomNotice)                             \
    X(VIEWNOT, Room, Route)                                       \
    X(GJoin, Administration, Route)                               \
    X(GLeft, Administration, Route)                               \
    X(GReject, Session, HandleGateReject)                         \
    X(GateAppr, Moderation, Route)                                \
    X(GetUserRegData, Users, Route)                               \
    X(CallReady, Calls, HandleCallReady)                          \
    X(DoCall, Calls, Route)                                       \
    X(StpCall, Calls, Route)                                      \
    X(answerCall, Calls, Route)                                   \
    X(StrPrivateCall, Calls, Route)                               \
    X(InvalidVEr, Session, HandleRefusal)                         \
    X(InvalidCharName, Session, HandleRefusal)                    \
    X(GaBanned, Session, HandleRefusal)                           \
    X(CBanned, Session, HandleRefusal)                            \
    X(UBanned, Session, HandleRefusal)                            \
    X(ACCERR, Session, HandleRefusal)                             \
    X(ROOMERR, Session, HandleRefusal)                            \
    X(SHORTNM, Session, HandleRefusal)                            \
    X(NAMEEXIST, Session, HandleRefusal)                          \
    X(REGERR, Session, HandleRefusal)                             \
    X(REGF, Session, HandleRefusal)                               \
    X(SrBanned, Session, HandleRefusal)                           \
    X(PCERR, Session, HandleRefusal)                              \
    X(PROTOC, Session, HandleRefusal)                             \
    X(RLockMem, Session, HandleRefusal)                           \
    X(RLockAdm, Session, HandleRefusal)                           \
    X(RLockDis, Session, HandleRefusal)                           \
    X(ChatExpired, Session, HandleRefusal)                        \
    X(NMEXPR, Session, HandleRefusal)                             \
    X(ALREADYLOGGED, Session, HandleRefusal)                      \
    X(ALREADYINROOM, Session, HandleRefusal)                      \
    X(ALREADYALLIN, Session, HandleRefusal)                       \
    X(GateReq, Session, HandleGateWait)

// A server word's id; the names are the words themselves.
enum class ServerWord : quint8 {
#define VARNESK_WORD_ENUM(word, topic, handler) word,
    VARNESK_SERVER_WORDS(VARNESK_WORD_ENUM)
#undef VARNESK_WORD_ENUM
};

inline constexpr int ServerWordCount = 0
#define VARNESK_WORD_COUNT(word, topic, handler) +1
    VARNESK_SERVER_WORDS(VARNESK_WORD_COUNT)
#undef VARNESK_WORD_COUNT
    ;
static_assert(ServerWordCount == 125, "the room server speaks 125 words");

// Who handles a word: the dispatcher itself (Session), or the piece of the
// room window that subscribes to the topic's signal.
enum class SessionTopic : quint8 {
    Session,        // login answers, the user list's end, refusals, gate
    Users,          // users list
    Chat,           // room text chat
    Voice,          // voice transport
    MicQueue,       // microphone queue and talk timers
    PrivateChats,   // private chat tabs
    Calls,          // private calls
    Moderation,     // moderation from the room window
    Room,           // room data, style, settings and their notices
    Administration, // account words and the feeds of the administration pages and gate window
    Cameras,        // own camera window and camera viewer
    Alerts,         // the alert words shown in the alert window
};

// The word as the server spells it ("" for an id out of range).
QStringView ServerWordText(ServerWord word);
SessionTopic ServerWordTopic(ServerWord word);
QStringView SessionTopicName(SessionTopic topic);
// The id of a word; false when the server does not speak it.
bool FindServerWord(QStringView text, ServerWord *word);
