// The dispatcher of received lines and the handlers it runs itself.
#include "room/core/ClassTable.h"
#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/session/RoomSession.h"
#include "room/session/SessionLog.h"
#include "room/session/SessionTexts.h"

#include <QHash>
#include <QTimer>

#include <exception>
#include <iterator>

namespace {

// Turns each text line from the room server into one handler call. ProcessServerLine splits the
// line, looks its first field up in a hash of known words and calls the member function listed for
// that word. Route only passes the line to the signal of the word's topic, while the other
// handlers store fields in the shared Constant values, show notices or move the login forward.
// Handlers that both store and signal do the storing first, so subscribers read the new values.
// The login steps here run from the settings, which request the user list, to the end of that
// list, which joins the room.
struct WordRow
{
    QStringView text;
    SessionTopic topic;
};

// The rows, the ServerWord ids and the Handlers table all expand from VARNESK_SERVER_WORDS, so one
// id indexes all of them. A hand-written row here would shift every later word onto the wrong text
// and topic.
const WordRow WordRows[] = {
#define VARNESK_WORD_ROW(word, topic, handler) {u"" #word, SessionTopic::topic},
    VARNESK_SERVER_WORDS(VARNESK_WORD_ROW)
#undef VARNESK_WORD_ROW
};
static_assert(std::size(WordRows) == ServerWordCount);

const QHash<QString, ServerWord> &WordIndex()
{
    // Built on the first call and then shared. The cast from i works because the enumerators start
    // at 0 and have no gaps, and the keys own their characters.
    static const QHash<QString, ServerWord> index = [] {
        QHash<QString, ServerWord> built;
        built.reserve(ServerWordCount);
        for (int i = 0; i < ServerWordCount; ++i)
            built.insert(WordRows[i].text.toString(), ServerWord(i));
        return built;
    }();
    return index;
}

// A word for the log: at most 32 characters, nothing unprintable.
QString LoggableWord(QStringView word)
{
    QString shown;
    // A word of 40 characters is shown as its first 32 followed by "...", and a control character
    // among them becomes "?", so a received word can't break up the log.
    for (QChar c : word.left(32))
        shown += c.isPrint() ? c : QChar(u'?');
    if (word.size() > 32)
        shown += QStringLiteral("...");
    return shown;
}

} // namespace

QStringView ServerWordText(ServerWord word)
{
    // Only the upper bound needs a test: ServerWord is stored in a quint8, so the index can't be
    // negative.
    const int index = int(word);
    return index < ServerWordCount ? WordRows[index].text : QStringView();
}

SessionTopic ServerWordTopic(ServerWord word)
{
    const int index = int(word);
    // An id out of range falls back to Session, a topic for which Route emits nothing.
    return index < ServerWordCount ? WordRows[index].topic : SessionTopic::Session;
}

QStringView SessionTopicName(SessionTopic topic)
{
    // There is no default label, so a compiler that checks enum switches can report a topic added
    // without a name. The return after the switch covers values outside the enum.
    switch (topic) {
    case SessionTopic::Session: return u"session";
    case SessionTopic::Users: return u"users list";
    case SessionTopic::Chat: return u"text chat";
    case SessionTopic::Voice: return u"voice";
    case SessionTopic::MicQueue: return u"microphone queue";
    case SessionTopic::PrivateChats: return u"private chats";
    case SessionTopic::Calls: return u"private calls";
    case SessionTopic::Moderation: return u"moderation";
    case SessionTopic::Room: return u"room window";
    case SessionTopic::Administration: return u"administration";
    case SessionTopic::Cameras: return u"cameras";
    case SessionTopic::Alerts: return u"alerts";
    }
    return u"";
}

// The match is exact and case-sensitive: "Join" is found, "join" is not. On a miss *word is left
// untouched, so callers must test the result before using it.
bool FindServerWord(QStringView text, ServerWord *word)
{
    // A view over the characters, looked up without a copy.
    const QString key = QString::fromRawData(text.data(), text.size());
    const auto &index = WordIndex();
    const auto found = index.constFind(key);
    if (found == index.constEnd())
        return false;
    *word = *found;
    return true;
}

// Member pointers in id order, indexed directly by ServerWord. Each handler therefore needs the
// same signature, even where it ignores the word or the line.
const TRoomSession::Handler TRoomSession::Handlers[] = {
#define VARNESK_WORD_HANDLER(word, topic, handler) &TRoomSession::handler,
    VARNESK_SERVER_WORDS(VARNESK_WORD_HANDLER)
#undef VARNESK_WORD_HANDLER
};

// Handles one line from start to end. "Join|Bob|" gives the word "Join" and field 1 "Bob", and
// goes to Route, which emits usersLine. Empty lines, lines without "|" and unknown words are
// dropped and no handler runs.
void TRoomSession::ProcessServerLine(const QString &text)
{
    if (text.isEmpty())
        return;
    // This object lives only until the handler returns, and handlers and signals get it by
    // reference. A subscriber that needs the line later must keep a copy.
    const TServerLine line(text);
    if (!line.IsValid()) {
        qCDebug(lcSession) << "line without a field separator dropped, length" << text.size();
        return;
    }
    ServerWord word;
    if (!FindServerWord(line.Word(), &word)) {
        qCInfo(lcSession) << "unknown word dropped:" << LoggableWord(line.Word());
        return;
    }
    // No exception leaves the socket's handler, whatever a subscriber does.
    try {
        (this->*Handlers[int(word)])(word, line);
    } catch (const std::exception &e) {
        // Whatever the handler stored before the throw stays stored. The log gets the known word
        // and the exception's text, not the line.
        qCWarning(lcSession) << "handling of" << ServerWordText(word) << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcSession) << "handling of" << ServerWordText(word) << "failed";
    }
}

// Serves as the table's handler for words that need no work here. Handlers that store fields first
// emit their topic's signal themselves instead of coming through here.
void TRoomSession::Route(ServerWord word, const TServerLine &line)
{
    switch (ServerWordTopic(word)) {
    case SessionTopic::Users: emit usersLine(word, line); break;
    case SessionTopic::Chat: emit chatLine(word, line); break;
    case SessionTopic::Voice: emit voiceLine(word, line); break;
    case SessionTopic::MicQueue: emit micQueueLine(word, line); break;
    case SessionTopic::PrivateChats: emit privateChatLine(word, line); break;
    case SessionTopic::Calls: emit callLine(word, line); break;
    case SessionTopic::Moderation: emit moderationLine(word, line); break;
    case SessionTopic::Room: emit roomLine(word, line); break;
    case SessionTopic::Administration: emit administrationLine(word, line); break;
    case SessionTopic::Cameras: emit cameraLine(word, line); break;
    // These two topics have no signal. Their rows in the word table name other handlers, so Route
    // isn't reached for them through the table.
    case SessionTopic::Session:
    case SessionTopic::Alerts: break;
    }
}

// ---- Room data, login answers ----------------------------------------------

void TRoomSession::HandleChatGenData(ServerWord word, const TServerLine &line)
{
    using namespace Constant;
    // Fields 2, 7 and 9 are not read, so the numbers don't run on. A field missing from a short
    // line comes back as "" and overwrites the old value.
    RoomEmail = line.Field(1);
    RoomOwner = line.Field(3);
    MembersLimit = line.Field(4);
    AdministratorsLimit = line.Field(5);
    SuperAdminsLimit = line.Field(6);
    MastersLimit = line.Field(8);
    RoomExpiry = line.Field(10);
    RoomCapacity = line.Field(11);
    emit roomLine(word, line);
}

// Serves three words with two layouts. Fields 1 to 8 mean the same in each, but RLogged carries
// the profile from field 9 on, which moves CamMuted from field 9 to field 26.
void TRoomSession::HandleLoginAnswer(ServerWord word, const TServerLine &line)
{
    using namespace Constant;
    MyClassName = line.Field(1);
    MyRights = line.Field(2);
    TextMuted = line.Field(5);
    PrivateMuted = line.Field(6);
    MicBlocked = line.Field(7);
    MyUserId = line.Field(8);
    if (word != ServerWord::RLogged) {
        CamMuted = line.Field(9);
    } else {
        RegProfileImage = line.Field(9);
        RegType = line.Field(10);
        RegTitle = line.Field(11);
        RegAbout = line.Field(12);
        RegRealName = line.Field(13);
        RegGender = line.Field(14);
        RegBirthday = line.Field(15);
        RegBirthPlace = line.Field(16);
        RegLivesIn = line.Field(17);
        RegRelation = line.Field(18);
        RegWork = line.Field(19);
        RegExpiry = line.Field(22);
        RegNameBgColor = line.Field(23);
        RegUserColor = line.Field(24);
        RegBlink = line.Field(25);
        CamMuted = line.Field(26);
        RegNameBgImage = line.Field(27);
        RegNameFrame = line.Field(28);
    }
    // Runs last, once the rights, mutes and id from this answer are in place.
    LoggedIn();
}

// ---- Style, settings and their notices -------------------------------------

namespace {

void StoreStyle(const TServerLine &line)
{
    using namespace Constant;
    // The array order is the field order: RoomBorderColor takes field 1 and RoomBannerUrl field
    // 11. Moving an entry changes which field it receives.
    QString *const fields[] = {&RoomBorderColor, &RoomBgColor,   &RoomBgImageUrl, &RoomFrameColor,
                               &RoomFontColor,   &RoomTitle,     &RoomWelcomeMsg, &RoomChatStyle,
                               &RoomListDir,     &RoomTextBgColor, &RoomBannerUrl};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = line.Field(i + 1);
}

// The default quality becomes the voice quality; a letter that is no
// quality keeps the one in use.
void TakeDefaultQuality()
{
    // Reads the stored default, so callers must set RoomDefaultQuality first. Only the exact
    // capitals H, M and L pass; "h" leaves VoiceQuality as it was.
    const QString &q = Constant::RoomDefaultQuality;
    if (q == u"H" || q == u"M" || q == u"L")
        Constant::VoiceQuality = q;
}

} // namespace

void TRoomSession::HandleRoomStyle(ServerWord word, const TServerLine &line)
{
    StoreStyle(line);
    // The room window applies the style and asks for the settings.
    emit roomLine(word, line);
}

void TRoomSession::HandleRoomSettings(ServerWord word, const TServerLine &line)
{
    using namespace Constant;
    // As in StoreStyle, position decides the field: RoomSmileySet takes field 1,
    // RoomDefaultQuality field 9 and RoomCloseMsg field 12.
    QString *const fields[] = {&RoomSmileySet,   &RoomTalkPolicy,        &RoomCamPolicy,
                               &RoomPrivatePolicy, &RoomTextPolicy,      &RoomLockPolicy,
                               &RoomGateEnabled, &RoomGuestSafetyLogins, &RoomDefaultQuality,
                               &RoomAllowQualityChange, &RoomTalkTimes,  &RoomCloseMsg};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = line.Field(i + 1);
    TakeDefaultQuality();
    emit roomLine(word, line);
    // The next login step: the list is requested only after the settings are stored and signalled.
    RequestUserList();
}

// Each notice carries one group of settings and leaves the others alone. Fields are numbered anew
// per notice: RoomTalkPolicy is field 2 of GSETTINGS but field 1 of UpdVoice.
void TRoomSession::HandleRoomNotice(ServerWord word, const TServerLine &line)
{
    using namespace Constant;
    switch (word) {
    case ServerWord::UpdDesign:
        StoreStyle(line);
        break;
    case ServerWord::UpdVoice:
        RoomTalkPolicy = line.Field(1);
        RoomDefaultQuality = line.Field(2);
        RoomAllowQualityChange = line.Field(3);
        RoomTalkTimes = line.Field(4);
        TakeDefaultQuality();
        break;
    case ServerWord::UpdCam:
        RoomCamPolicy = line.Field(1);
        break;
    case ServerWord::UpdSmile:
        RoomSmileySet = line.Field(1);
        break;
    case ServerWord::UpdMsgs:
        RoomPrivatePolicy = line.Field(1);
        RoomTextPolicy = line.Field(2);
        break;
    case ServerWord::UpAdvn:
        RoomLockPolicy = line.Field(1);
        RoomGateEnabled = line.Field(2);
        RoomGuestSafetyLogins = line.Field(3);
        // Field 4 of this notice is not read; the closing message is in field 5.
        RoomCloseMsg = line.Field(5);
        break;
    default:
        break;
    }
    // The room window shows the notice (with the moderator's name) and
    // applies the change.
    emit roomLine(word, line);
}

void TRoomSession::HandleUserListReady(ServerWord, const TServerLine &)
{
    // The line's fields are not used; its arrival alone moves the login on, with UserListReady run
    // before JoinRoom.
    UserListReady();
    JoinRoom();
}

// ---- Alerts, own account, account words, page feeds, calls ---------------

void TRoomSession::HandleAlert(ServerWord word, const TServerLine &line)
{
    if (word == ServerWord::INVPASSCODE || word == ServerWord::INVPASSADM)
        emit regPasswordRefused();
    const TAlertText *text = FindAlertText(word);
    if (!text)
        return;
    QString actionBy = Tr(text->EnglishActionBy, text->ArabicActionBy);
    if (text->AppendsField1)
        actionBy += line.View(1);
    emit alertRequested(false, Tr(text->EnglishMessage, text->ArabicMessage), actionBy,
                        Tr(text->EnglishActionType, text->ArabicActionType), AlertWordIcon);
}

void TRoomSession::HandleUpdateMyuser(ServerWord, const TServerLine &line)
{
    using namespace Constant;
    MyClassName = line.Field(1);
    MyRights = line.Field(2);
    // The next reconnect logs in with the new room password.
    MemberPassword = line.Field(5);
    // The level is derived from the class, so it must be recomputed after MyClassName changes.
    // HandleAccountChange tests it.
    MyLevel = LevelOfClass(MyClassName);
    emit lifecycle(SessionEvent::OwnAccountUpdated);
    emit alertRequested(false, Tr(u"Your Information Has been Updated", u"تم تحديث بياناتك"),
                        Tr(u"Your account has been Updated ", u"نم تحديث بيانات حسابك "), QString(),
                        AccountUpdatedIcon);
}

void TRoomSession::HandleAccountChange(ServerWord word, const TServerLine &line)
{
    // Refreshing the page needs both level 4 or higher and the page open; the system line below
    // appears either way.
    if (Constant::MyLevel >= 4 && SatelliteOpen(SessionSatellite::AccountsPage)) {
        // The accounts page clears its list; the server refills it.
        emit administrationLine(word, line);
        SendDataLine(BuildClientLine(u"GAUList"));
    }
    QString text;
    switch (word) {
    case ServerWord::USRADDED: text = Tr(u" Added User ", u" أضاف مستخدم "); break;
    case ServerWord::UPDUSER: text = Tr(u" Change User ", u" قام بتغير صلاحية "); break;
    // Stands for DELUSER, the only other word the table sends here.
    default: text = Tr(u" Delete User ", u" قام بمسح أسم "); break;
    }
    // The second field comes first: "USRADDED|Bob|Ann|" gives "Ann", " Added User " and "Bob".
    emit systemLineRequested(line.Field(2), text, line.Field(1));
}

void TRoomSession::HandlePageFeed(ServerWord word, const TServerLine &line)
{
    // The starting value serves the four log words GLOGC, MLOGC, GetLog and GetgLog, which reach
    // the default case.
    SessionSatellite page = SessionSatellite::LogHistoryPage;
    switch (word) {
    case ServerWord::FilterUPDT:
    case ServerWord::FilterC:
    case ServerWord::GetFilter: page = SessionSatellite::FilterPage; break;
    case ServerWord::RepC:
    case ServerWord::GetReports: page = SessionSatellite::ReportsPage; break;
    default: break;
    }
    // With its page closed, a feed line is dropped and nothing is kept for later.
    if (SatelliteOpen(page))
        emit administrationLine(word, line);
}

void TRoomSession::HandleCallReady(ServerWord word, const TServerLine &line)
{
    // The call window rings, starts its calling timer and shows itself.
    if (SatelliteOpen(SessionSatellite::CallWindow))
        emit callLine(word, line);
}

// ---- Gate and refusals ------------------------------------------------------

void TRoomSession::HandleGateReject(ServerWord, const TServerLine &)
{
    Constant::StopReconnect = 1;
    emit errorRequested(Tr(u"Your Request Rejected", u"تم رفض طلبك"),
                        Tr(u"You are Rejected From Login.", u"تم رفض طلب دخولك."), true);
}

void TRoomSession::HandleGateWait(ServerWord, const TServerLine &)
{
    emit lifecycle(SessionEvent::GateWaiting);
    // Starting a running QTimer restarts its interval, so the test keeps repeated GateReq lines
    // from putting off the next tick.
    if (!m_keepAlive->isActive())
        m_keepAlive->start();
    emit errorRequested(Tr(u"You are on The Gate", u"البوابة مفعلة"),
                        Tr(u"Wait for the Admin Approval !", u"أنتظر قبول المشرف دخولك !"), false);
}

void TRoomSession::HandleRefusal(ServerWord word, const TServerLine &line)
{
    const TRefusalText *text = FindRefusalText(word);
    if (!text)
        return;
    // StopReconnect is set before the connection closes, so code that reacts to the closing
    // already sees it.
    if (text->StopsReconnect) {
        Constant::StopReconnect = 1;
        CloseConnection();
    }
    // Kept as a raw pointer because null has a meaning: the server supplies the text.
    // "RLockDis|Back at 9|" shows "Back at 9" under the fixed title.
    const char16_t *message = English() ? text->EnglishMessage : text->ArabicMessage;
    emit errorRequested(Tr(text->EnglishTitle, text->ArabicTitle),
                        message ? QString::fromUtf16(message) : line.Field(1), true);
}
