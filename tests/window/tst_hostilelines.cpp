// Every word the room server speaks, sent by a hostile or broken server to
// the whole room window: the bare word, empty fields, huge fields, text
// where numbers belong, numbers out of range, the own, an unknown and an
// empty user id, markup, invalid UTF-8, pairs of words that open and close
// something in both orders, and seeded random lines. Each case runs with no
// other window open and again with the Room Manager (on each page), the
// call dialogs, the camera windows, the small dialogs and the gate window
// open. Nothing may crash or assert, and afterwards the window still shows
// a normal room message.
#include "tests/support/RoomWindowFixture.h"

#include "room/admin/AdminForm.h"
#include "room/admin/accounts/AddUsrFrm.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/bans/Mbanfrm.h"
#include "room/admin/base/PlainMessage.h"
#include "room/admin/filterreports/AdmReportFrm.h"
#include "room/admin/filterreports/Filterfrm.h"
#include "room/admin/gate/GateFrm.h"
#include "room/admin/loghistory/Loghistoryfrm.h"
#include "room/camera/window/CameraMessages.h"
#include "room/camera/window/TcamFrm.h"
#include "room/camera/window/TshowcamFrm.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"
#include "room/session/ServerWords.h"
#include "room/window/calls/AnswerCall.h"
#include "room/window/calls/CallForm.h"
#include "room/window/dialogs/TChangeUsrPassFrm.h"
#include "room/window/dialogs/TNotifyFrm.h"
#include "room/window/dialogs/TReportFrm.h"
#include "room/window/dialogs/TSendWarningFrm.h"
#include "room/window/dialogs/TbroadcastFrm.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/profile/ChangeRegPassFrm.h"
#include "room/window/profile/CpanelFrm.h"
#include "room/window/profile/EditProfileFrm.h"
#include "room/window/profile/EditRegFrm.h"
#include "room/window/profile/ProfileFrm.h"
#include "room/window/profile/StatusForm.h"
#include "room/window/users/UsersList.h"

#include <QAction>
#include <QApplication>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

namespace {

// In characters: 102400 for each huge field.
constexpr int HugeSize = 100 * 1024;
// Start() lists three users: the own one as Tester (7), Sam (12) and Mona (13). No user is listed
// under 999.
const QString OwnId = QStringLiteral("7");
const QString KnownId = QStringLiteral("12");
const QString UnknownId = QStringLiteral("999");
// The text VerifyStillAnswers() looks for. It must not occur in any of the fixed hostile values,
// or a hostile line could pass for the probe.
const QString Probe = QStringLiteral("still answering");

// The room window with sounds and the task bar flash left out; the chat
// view is the real one, and the last fragment it got is kept.
class THostileRoom : public TRecordingRoom
{
    Q_OBJECT
public:
    using TRecordingRoom::TRecordingRoom;
    // Keeps the fragment, then calls the base Tchatu version directly, so the real chat view has
    // to digest every hostile text.
    void AppendRoomChatHtml(const QString &html) override
    {
        LastChat = html;
        Tchatu::AppendRoomChatHtml(html);
    }
    void PlayAlertSound(const QString &) override { }
    void FlashWindow() override { }
    // The room's own replies to the server are dropped, also when a socket is connected.
    void SendDataLine(const QString &) override { }
    QString LastChat;
};

// The index must lie between 0 and ServerWordCount - 1; it is cast without a check.
QString Word(int index) { return ServerWordText(ServerWord(index)).toString(); }

// "word|f1|...|f26|" of a listed guest.
QString UserLine(const QString &word, const QString &name, const QString &id)
{
    // Positions count from 0 here, so f[2] is the line's third field, the id. Those not set below,
    // such as 7 to 10, stay empty. For Sam the line begins "GULIST|Sam|Guest|12|3|503|000000|NO|".
    QStringList f(26);
    f[0] = name;
    f[1] = QStringLiteral("Guest");
    f[2] = id;
    f[3] = QStringLiteral("3");
    f[4] = QStringLiteral("503");
    f[5] = QStringLiteral("000000");
    for (int i : {6, 11, 12, 13, 15, 16, 17, 19, 20, 21, 23})
        f[i] = QStringLiteral("NO");
    f[14] = f[24] = QStringLiteral("0");
    f[18] = QStringLiteral("M");
    return word + u'|' + f.join(u'|') + u'|';
}

// fromUtf8() puts replacement characters where the bytes make no sense, so this is what a room
// gets after decoding. Undecoded bytes are the matter of rawBytesOverTheSocket().
QString InvalidUtf8()
{
    return QString::fromUtf8(QByteArray("\xff\xfe\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x28\x8c\xbc\xed\xa0\x80", 16));
}

// Code units that decoding valid UTF-8 would not leave unpaired, together with a NUL and a
// noncharacter. They can be given to ProcessServerLine() directly because it takes a QString.
QString LoneSurrogates()
{
    QString s;
    s += QChar(0xd800);
    s += u'x';
    s += QChar(0xdfff);
    s += QChar(0);
    s += QChar(0xfffe);
    return s;
}

// Field values a broken or hostile server may send.
QStringList HostileValues()
{
    // Among the numbers are the first values outside a 32-bit int on both sides, some beyond 64
    // bits and one beyond a double. No value contains "|", so the number of fields in a line stays
    // what the caller of Join() chose.
    return {QString(),
            QStringLiteral(" "),
            QStringLiteral("0"),
            QStringLiteral("-1"),
            QStringLiteral("-2147483649"),
            QStringLiteral("2147483648"),
            QStringLiteral("99999999999999999999999999"),
            QStringLiteral("-99999999999999999999999999"),
            QStringLiteral("1e309"),
            QStringLiteral("nan"),
            QStringLiteral("abc"),
            QStringLiteral("0x7fffffff"),
            OwnId,
            KnownId,
            UnknownId,
            QStringLiteral("Tester"),
            QStringLiteral("<script>alert(1)</script>"),
            QStringLiteral("<b><i>x</b><img src=x onerror=alert(1)><a href='javascript:x'>y</a>"),
            QStringLiteral("&amp;&lt;&#0;&#xFFFFFFFF;&#99999999;"),
            QStringLiteral("%name%%1%s%n%%"),
            QStringLiteral("YES"),
            QStringLiteral("NO"),
            QStringLiteral("H"),
            QStringLiteral("1,2,3,,,-1,x,"),
            QStringLiteral(",,,,,,"),
            QStringLiteral("===="),
            QStringLiteral("!!@@##"),
            QStringLiteral("99 X 99999"),
            QStringLiteral("\r\t\v"),
            InvalidUtf8(),
            LoneSurrogates(),
            QString::fromUtf8("\u0645\u0631\u062d\u0628\u0627\u202e\u200f")};
}

QStringList HugeValues()
{
    // Long text, a long number, a long list of empty items, tags opened 34133 times without an
    // end, and a long negative number.
    return {QString(HugeSize, u'A'), QString(HugeSize, u'9'), QString(HugeSize, u','),
            QStringLiteral("<b>").repeated(HugeSize / 3), QStringLiteral("-").append(QString(HugeSize, u'9'))};
}

// The result ends with a separator: Join("Kick", {"a", "b"}) is "Kick|a|b|". An empty list gives
// "Kick||", the same as one empty field.
QString Join(const QString &word, const QStringList &fields) { return word + u'|' + fields.join(u'|') + u'|'; }

// The hostile lines of one word.
QStringList HostileLines(const QString &word)
{
    // Without any separator, with an empty field, with the word in second place, and in lower
    // case.
    QStringList lines{word, word + u'|', u'|' + word + u'|', word.toLower() + u'|', word + QStringLiteral("||")};
    // n + 1 separators make n empty fields, so n = 2 gives "Kick|||".
    for (int n = 1; n <= 30; ++n)
        lines << word + QString(n + 1, u'|');
    // The same value in every field. Counts of 27 and 40 go past the 26 fields of a user line, the
    // small ones stop short of what many words read.
    for (const QString &value : HostileValues())
        for (int n : {1, 2, 3, 5, 8, 13, 27, 40})
            lines << Join(word, QStringList(n, value));
    for (const QString &value : HugeValues())
        for (int n : {1, 3, 13})
            lines << Join(word, QStringList(n, value));
    // One hostile field among plausible ones, at each place.
    const QStringList spots{QString(),
                            QStringLiteral("-1"),
                            QStringLiteral("abc"),
                            OwnId,
                            UnknownId,
                            QStringLiteral("<script>x</script>"),
                            InvalidUtf8(),
                            QString(HugeSize, u'7')};
    // When all fields are bad, a handler may give up at the first one. Here 26 of 27 are a listed
    // user's id, and the bad one moves through each place, so that later fields are reached too.
    for (const QString &value : spots)
        for (int at = 0; at < 27; ++at) {
            QStringList fields(27, KnownId);
            fields[at] = value;
            lines << Join(word, fields);
        }
    // A line too long for any field count the word expects.
    lines << Join(word, QStringList(2000, QStringLiteral("1")));
    // 523 lines for a word: 5 odd forms, 30 of empty fields, 256 of hostile values, 15 huge ones,
    // 216 with one bad field and the very long one.
    return lines;
}

// Which windows are open while the lines arrive.
// BeforeLogin: the window as created, before the style, settings and
// users list.
enum class TOpen { Nothing, Everything, BeforeLogin };

// processEvents() leaves objects given to deleteLater() alone, so their deletion is sent by hand.
// The second pass handles what those deletions have posted.
void FlushEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Works for a window that is already gone, since deleting null does nothing. The QPointer becomes
// null by itself, so the next case does not see an old window.
template <typename T> void Free(QPointer<T> &window) { delete window.data(); }

} // namespace

// Each case builds a room with Start(), sends it lines and ends with VerifyStillAnswers(). A crash
// or assert ends the run itself; the one explicit check after the lines is that a normal message
// is still shown. cleanup() then removes the windows and session state, so that a case does not
// depend on the ones before it.
class tst_HostileLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyWord_data();
    void everyWord();
    void openAndCloseInBothOrders_data();
    void openAndCloseInBothOrders();
    void seededRandomLines_data();
    void seededRandomLines();
    void rawBytesOverTheSocket_data();
    void rawBytesOverTheSocket();

private:
    void Start(TOpen open, int page);
    void Feed(const QStringList &lines);
    void VerifyStillAnswers();
    // Owns the room window; the global chatu refers to the same object without owning it.
    std::unique_ptr<THostileRoom> m_room;
    QTimer m_modalCloser;
};

void tst_HostileLines::initTestCase()
{
    // Set once, before the first room window exists, so it holds for every case.
    qputenv("VARNESK_TEST_CAMERA", "320 X 240");
    // Recorders that drop the text they get; cleanupTestCase() takes them off again.
    SetPlainMessageRecorder([](const QString &) {});
    SetCameraMessageRecorder([](const QString &) {});
    // A modal box some handler opens must not stop the run.
    m_modalCloser.setInterval(50);
    // A box opened with exec() runs its own event loop, where this timer still fires. Closing the
    // box lets the handler return; of several nested boxes one is closed per tick, the topmost
    // first.
    connect(&m_modalCloser, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    m_modalCloser.start();
}

void tst_HostileLines::cleanupTestCase()
{
    SetPlainMessageRecorder({});
    SetCameraMessageRecorder({});
}

// QTest calls this after every row, failed ones included. The room goes first, as its end closes
// windows of its own.
void tst_HostileLines::cleanup()
{
    m_room.reset();
    // What the room window's end leaves open.
    Free(AdminForm);
    // Each window that Start() checks for needs its line here. One left over would stay open in
    // the next row, and its pointer would make that row's check pass although nothing was opened.
    Free(AddUsrFrm);
    Free(userEditorFrm);
    Free(GateFrm);
    Free(Mbanfrm);
    Free(Loghistoryfrm);
    Free(filterfrm);
    Free(admReportFrm);
    Free(CallFrm);
    Free(answercallFrm);
    Free(camFrm);
    Free(showcamFrm);
    Free(broadcastFrm);
    Free(SendWarningFrm);
    Free(ReportFrm);
    Free(NotifyFrm);
    Free(ChangeUsrPassFrm);
    Free(ProfileFrm);
    Free(EditProfileFrm);
    Free(CpanelFrm);
    Free(ChangeRegPassFrm);
    Free(EditRegFrm);
    Free(statusForm);
    FlushEvents();
    // Comes after the windows are deleted, so that their destructors still find the session they
    // were made in.
    ResetRoomSession();
    Constant::InPrivateCall = QStringLiteral("NO");
}

// No events run between the lines. An object that one line gives to deleteLater() is therefore
// still there when the next line comes.
void tst_HostileLines::Feed(const QStringList &lines)
{
    for (const QString &line : lines)
        m_room->ProcessServerLine(line);
}

// The room window after the login chain, with two other users listed; with
// everything open, the own user is the chat manager with every right and
// has the Room Manager on the page (with the account dialog on the
// accounts page), the dialogs, the profile windows, two private windows,
// the cameras and calls.
void tst_HostileLines::Start(TOpen open, int page)
{
    // The session is filled before the window is created, since the window may read it while it is
    // built.
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(open == TOpen::Everything ? 5 : 1);
    Constant::InPrivateCall = QStringLiteral("NO");
    if (open == TOpen::Everything) {
        QStringList rights;
        for (const QString &right : Constant::RightWords)
            rights << right;
        // The list ends with a comma too, as in "a,b,".
        Constant::MyRights = rights.join(u',') + u',';
        StoreMyRightSlots();
    }
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    m_room = std::make_unique<THostileRoom>();
    // The unique_ptr owns the window. If a line or the modal closer closed it with this attribute
    // on, it would be deleted twice.
    m_room->setAttribute(Qt::WA_DeleteOnClose, false);
    chatu = m_room.get();
    // The connect attempt of the window's creation fails (nothing listens)
    // and its end closes the private tabs: over before anything opens.
    FlushEvents();
    if (open == TOpen::BeforeLogin)
        return;
    ApplyLoginSequence(*m_room);
    // Fed as a server would send them: one GULIST line per user, then the word that ends the list.
    // Sam must be in it before FindUserNode() below.
    Feed({UserLine(QStringLiteral("GULIST"), QStringLiteral("Sam"), KnownId),
          UserLine(QStringLiteral("GULIST"), QStringLiteral("Mona"), QStringLiteral("13")),
          UserLine(QStringLiteral("GULIST"), QStringLiteral("Tester"), OwnId), QStringLiteral("GULISTReady|")});
    if (open == TOpen::Nothing)
        return;
    m_room->Users().SetFocusedUser(m_room->FindUserNode(KnownId));
    m_room->ShowRoomManager();
    // If the Room Manager did not open, the check at the end names it, instead of a null pointer
    // ending the run here.
    if (AdminForm) {
        using F = TAdminForm;
        switch (F::TPage(page)) {
        case F::General: AdminForm->GeneralBtnClick(); break;
        case F::Accounts: AdminForm->AccountsBtnClick(); break;
        case F::RoomSettings: AdminForm->RoomSettingsBtnClick(); break;
        case F::Banned: AdminForm->BannedSettingsClick(); break;
        case F::LogHistory: AdminForm->LogHistoryBtnClick(); break;
        case F::Filter: AdminForm->FilterSetBtnClick(); break;
        case F::Reports: AdminForm->AdminReportsBtnClick(); break;
        case F::PageCount: break;
        }
    }
    // The table below demands the account dialog on the Accounts page only.
    if (userEditorFrm)
        userEditorFrm->AddUsrClick();
    // These clicks and the lines after them open the windows of the table below. When a handler
    // changes and opens nothing any more, the row fails there by the window's name, so the hostile
    // lines do not run against a room that is only half open.
    m_room->GateButtonClick();
    m_room->BroadcButtonClick();
    m_room->S2Click();
    m_room->R5Click();
    m_room->C4Click();
    m_room->V1Click();
    m_room->mebtnmainClick();
    m_room->C6Click();
    m_room->camerabtnClick();
    Feed({QStringLiteral("ReqCam|cam1|")});
    m_room->ViewCam1Click();
    // A missing menu item is passed over here and shows up below as a window that is not there.
    if (QAction *call = m_room->Menus().Item(QStringLiteral("P3")))
        call->trigger();
    Feed({QStringLiteral("CallReady|"), QStringLiteral("INVITEMEET|Sam|"), QStringLiteral("GJoin|Guest1|g1|3|"),
          QStringLiteral("DoCall|Mona|13|")});
    m_room->OpenPrivateWindow(QStringLiteral("Sam"), QStringLiteral("3"), KnownId, true, false, QStringLiteral("hi"));
    m_room->OpenPrivateWindow(QStringLiteral("Mona"), QStringLiteral("3"), QStringLiteral("13"), true, true,
                              QStringLiteral("<b>hi</b>"));
    // Some windows may appear only through queued events, so these run before the check.
    FlushEvents();
    // The fixture itself: each window is there before the lines come.
    const QList<QPair<const char *, bool>> windows{
        {"Room Manager", !AdminForm.isNull()},
        {"gate", !GateFrm.isNull()},
        {"call", !CallFrm.isNull()},
        {"answer call", !answercallFrm.isNull()},
        {"own camera", !camFrm.isNull()},
        {"camera viewer", !showcamFrm.isNull()},
        {"broadcast", !broadcastFrm.isNull()},
        {"warning", !SendWarningFrm.isNull()},
        {"report", !ReportFrm.isNull()},
        {"meeting invitation", !NotifyFrm.isNull()},
        {"password", !ChangeUsrPassFrm.isNull()},
        {"profile card", !ProfileFrm.isNull()},
        {"own profile", !EditProfileFrm.isNull()},
        {"control panel", !CpanelFrm.isNull()},
        {"private with Sam", m_room->PrivateWindowOf(KnownId) != nullptr},
        {"private with Mona", m_room->PrivateWindowOf(QStringLiteral("13")) != nullptr},
        {"account dialog", page != TAdminForm::Accounts || !AddUsrFrm.isNull()}};
    // A failed QVERIFY2 leaves only this method, not the test that called it. That is why every
    // caller asks currentTestFailed() straight after Start().
    for (const auto &[name, isOpen] : windows)
        QVERIFY2(isOpen, name);
}

void tst_HostileLines::VerifyStillAnswers()
{
    // Work that the hostile lines left in the queue runs now, so a late crash still belongs to
    // this row.
    FlushEvents();
    QVERIFY(m_room);
    // Cleared so that only a fragment added from here on can satisfy the check.
    m_room->LastChat.clear();
    m_room->ProcessServerLine(QStringLiteral("msg|Probe|Guest|1|") + Probe + QStringLiteral("|000000||"));
    // The last fragment can be over 100 KB long, so the failure message shows its first 200
    // characters only.
    QVERIFY2(m_room->LastChat.contains(Probe), qPrintable(m_room->LastChat.left(200)));
}

// Each word gets three rows, one for every TOpen value. Administration words and updateMyuser get
// one more for each page other than Accounts, which the "everything open" row already has.
void tst_HostileLines::everyWord_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("page");
    for (int w = 0; w < ServerWordCount; ++w) {
        const QByteArray name = Word(w).toUtf8();
        QTest::newRow(name + " nothing open") << w << int(TOpen::Nothing) << 0;
        QTest::newRow(name + " everything open") << w << int(TOpen::Everything) << int(TAdminForm::Accounts);
        QTest::newRow(name + " before login") << w << int(TOpen::BeforeLogin) << 0;
        // The page feeds and account words reach the page that is open.
        if (ServerWordTopic(ServerWord(w)) == SessionTopic::Administration || ServerWord(w) == ServerWord::updateMyuser)
            for (int page = 0; page < TAdminForm::PageCount; ++page)
                if (page != TAdminForm::Accounts)
                    QTest::newRow(name + " page " + QByteArray::number(page)) << w << int(TOpen::Everything) << page;
    }
}

void tst_HostileLines::everyWord()
{
    QFETCH(int, word);
    QFETCH(int, open);
    QFETCH(int, page);
    Start(TOpen(open), page);
    if (QTest::currentTestFailed())
        return;
    const QStringList lines = HostileLines(Word(word));
    for (int i = 0; i < lines.size(); ++i) {
        m_room->ProcessServerLine(lines[i]);
        if (i % 64 == 0)
            FlushEvents();
    }
    VerifyStillAnswers();
}

// Words that start and end the same thing, or that touch the same user or window. The order within
// a pair does not matter, because the test sends both.
void tst_HostileLines::openAndCloseInBothOrders_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("open");
    const QList<QPair<const char *, const char *>> pairs{
        {"DoCall", "StpCall"},
        {"CallReady", "StpCall"},
        {"answerCall", "StrPrivateCall"},
        {"DoCall", "answerCall"},
        {"StrPrivateCall", "StpCall"},
        {"ReqCam", "stpshowcm"},
        {"reqview", "stpshowcm"},
        {"Apprcam", "StpCam"},
        {"Apprcam", "Rejecam"},
        {"SrtCam", "StpCam"},
        {"Join", "Left"},
        {"Join", "LEFTJOIN"},
        {"GJoin", "GLeft"},
        {"GJoin", "GateAppr"},
        {"GJoin", "GReject"},
        {"msgpr", "CLSPRV"},
        {"prvnotify", "CLSPRV"},
        {"Upmsgprv", "ChngPrf"},
        {"Tlk", "Stp"},
        {"TlkMulti", "updateMult"},
        {"TlkMulti", "Stp"},
        {"Tlk", "FreeMic"},
        {"hand", "LowerHand"},
        {"INVITEMEET", "DOJOINROOM"},
        {"CHRMLIST", "CHRMLISTDone"},
        {"GULIST", "GULISTReady"},
        {"Join", "Kick"},
        {"Join", "Ban"},
        {"UserUpdated", "Left"},
        {"GetUserRegData", "Left"},
        {"MUTETEXT", "UNMUTEALL"},
        {"MUTECAM", "ReqCam"},
        {"MUTEVOICE", "Tlk"},
        {"MUTEPM", "msgpr"},
        {"GMUTEALL", "UNMUTEALL"},
        {"USRADDED", "DELUSER"},
        {"GAUList", "UPDUSER"},
        {"GBANHD", "GBANC"},
        {"GBANIP", "GBANC"},
        {"GetLog", "GLOGC"},
        {"GetgLog", "MLOGC"},
        {"GetFilter", "FilterUPDT"},
        {"GetFilter", "FilterC"},
        {"GetReports", "RepC"},
        {"updateMyuser", "UserUpdated"},
        {"BroadCastMsg", "Kick"},
        {"SendWarning", "Ban"},
        {"UpdTmr", "Stp"},
        {"RenewTime", "unlimitedTime"},
        {"GiveMicTurn", "TakeMic"},
        {"ChatGenData", "GSETTINGS"},
        {"GSTYLE", "UpdDesign"},
        {"UpdVoice", "UpdCam"},
        {"CallReady", "CallBusy"},
    };
    // TOpen::Nothing is 0, so the plain test of open picks the right row name. A third state would
    // need a name of its own.
    for (const auto &[first, second] : pairs)
        for (int open : {int(TOpen::Nothing), int(TOpen::Everything)})
            QTest::newRow(QByteArray(first) + '/' + second + (open ? " everything open" : " nothing open"))
                << QString::fromLatin1(first) << QString::fromLatin1(second) << open;
}

void tst_HostileLines::openAndCloseInBothOrders()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, open);
    Start(TOpen(open), TAdminForm::Accounts);
    if (QTest::currentTestFailed())
        return;
    // The same user on both lines, in the usual places of names and ids.
    const QStringList ids{OwnId, KnownId, UnknownId, QString(), QStringLiteral("-1"), QString(HugeSize, u'1')};
    for (const QString &id : ids) {
        // The id alone, after and before a name, among two users, in all 26 fields, and in a full
        // user line. That last line begins with an empty word, which mid(1) removes; its closing
        // separator leaves an empty 27th field.
        const QList<QStringList> shapes{
            {id},
            {QStringLiteral("Sam"), id},
            {id, QStringLiteral("Sam")},
            {QStringLiteral("Sam"), id, QStringLiteral("Mona"), QStringLiteral("13")},
            QStringList(26, id),
            UserLine(QString(), QStringLiteral("Sam"), id).split(u'|').mid(1),
        };
        for (const QStringList &fields : shapes) {
            const QString a = Join(first, fields);
            const QString b = Join(second, fields);
            // Open and close, close without open, each word doubled, and a reopening closed twice.
            // That is 17 lines for a shape, and 612 for a row with its six ids and six shapes.
            for (const QStringList &order : {QStringList{a, b}, QStringList{b, a}, QStringList{a, a, b, b},
                                             QStringList{b, b, a, a}, QStringList{a, b, a, b, b}}) {
                Feed(order);
                // Within one order no events run, so the second word meets whatever the first has
                // only marked for deletion. The flush lets the next order begin settled.
                FlushEvents();
            }
        }
    }
    VerifyStillAnswers();
}

// The seeds are fixed and stand in the row names, so a failing row sends the same lines each time
// it is run.
void tst_HostileLines::seededRandomLines_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("open");
    for (quint32 seed : {1u, 2u, 3u, 17u, 4242u, 90210u})
        for (int open : {int(TOpen::Nothing), int(TOpen::Everything)})
            QTest::newRow(QByteArray::number(seed) + (open ? " everything open" : " nothing open")) << seed << open;
}

void tst_HostileLines::seededRandomLines()
{
    QFETCH(quint32, seed);
    QFETCH(int, open);
    QRandomGenerator random(seed);
    // The page is the first number drawn from the generator. An extra draw anywhere would change
    // all the lines after it and make a seed mean another run.
    Start(TOpen(open), int(random.bounded(int(TAdminForm::PageCount))));
    if (QTest::currentTestFailed())
        return;
    const QStringList values = HostileValues();
    auto randomText = [&random] {
        QString text;
        const int size = int(random.bounded(40));
        for (int i = 0; i < size; ++i) {
            // Mostly printable, some of any code unit (the separator too).
            const quint32 kind = random.bounded(10);
            // Seven in ten are printable ASCII, 0x20 to 0x7e. The others can be any of the 65536
            // code units, lone surrogates and NUL included.
            text += kind < 7 ? QChar(char16_t(0x20 + random.bounded(0x5f))) : QChar(char16_t(random.bounded(0x10000)));
        }
        return text;
    };
    for (int n = 0; n < 400; ++n) {
        const quint32 pick = random.bounded(20);
        // One line in twenty begins with a made-up word instead of a known one.
        QString word = pick == 0 ? randomText() : Word(int(random.bounded(ServerWordCount)));
        QStringList fields;
        // Another one in twenty may have up to 199 fields; the usual limit is 29.
        const int count = int(random.bounded(pick == 1 ? 200 : 30));
        for (int f = 0; f < count; ++f) {
            // In equal shares: a value from the hostile list, a signed 64-bit number, a small
            // number from -5 to 24 and random text.
            switch (random.bounded(4)) {
            case 0: fields << values[int(random.bounded(qsizetype(values.size())))]; break;
            case 1: fields << QString::number(qint64(random.generate64())); break;
            case 2: fields << QString::number(int(random.bounded(30)) - 5); break;
            default: fields << randomText(); break;
            }
        }
        QString line = Join(word, fields);
        // One line in eight loses its end, as if it had been cut off. Between 0 and size - 1
        // characters go, so at least one is left; Join() adds two separators, so the size given to
        // bounded() is not 0.
        if (random.bounded(8) == 0)
            line.chop(int(random.bounded(qsizetype(line.size()))));
        m_room->ProcessServerLine(line);
        if (n % 50 == 0)
            FlushEvents();
    }
    VerifyStillAnswers();
}

void tst_HostileLines::rawBytesOverTheSocket_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("open");
    for (quint32 seed : {5u, 77u})
        for (int open : {int(TOpen::Nothing), int(TOpen::Everything)})
            QTest::newRow(QByteArray::number(seed) + (open ? " everything open" : " nothing open")) << seed << open;
}

// Bytes as a broken server sends them: in odd pieces, not UTF-8, NULs and
// CRs, lines of random words and fields, one line of a megabyte.
void tst_HostileLines::rawBytesOverTheSocket()
{
    QFETCH(quint32, seed);
    QFETCH(int, open);
    Start(TOpen(open), TAdminForm::Accounts);
    if (QTest::currentTestFailed())
        return;
    QTcpServer server;
    // No port is named, so the system picks a free one, and serverPort() tells the room where to
    // connect.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    m_room->ConnectRoom(QStringLiteral("127.0.0.1"), QString::number(server.serverPort()));
    QVERIFY(server.waitForNewConnection(5000));
    // The socket belongs to the server object and goes with it.
    QTcpSocket *peer = server.nextPendingConnection();
    QVERIFY(peer);
    QRandomGenerator random(seed);
    // Words that end the connection on purpose stay out: the probe must
    // still arrive.
    QList<int> words;
    // Leaves out the whole Session topic as well as the three words named here.
    for (int w = 0; w < ServerWordCount; ++w)
        if (ServerWordTopic(ServerWord(w)) != SessionTopic::Session && ServerWord(w) != ServerWord::Kick
            && ServerWord(w) != ServerWord::Ban && ServerWord(w) != ServerWord::BanServ)
            words << w;
    QByteArray bytes;
    for (int n = 0; n < 300; ++n) {
        bytes += Word(words[int(random.bounded(qsizetype(words.size())))]).toUtf8();
        const int fields = int(random.bounded(30));
        for (int f = 0; f < fields; ++f) {
            bytes += '|';
            const int size = int(random.bounded(24));
            for (int i = 0; i < size; ++i) {
                // Any byte except a line feed, which becomes a CR, so lines end only where the
                // code below ends them. A random "|" is left in and adds a field.
                char c = char(random.bounded(256));
                bytes += c == '\n' ? '\r' : c;
            }
        }
        // A quarter of the lines end in CR LF with no separator after the last field, the others
        // in a separator and a bare LF.
        bytes += random.bounded(4) == 0 ? "\r\n" : "|\n";
    }
    // 1048576 bytes that each announce a two-byte UTF-8 character and are not followed by its
    // second byte.
    bytes += "msg|" + QByteArray(1024 * 1024, '\xc3') + "|\n";
    bytes += QByteArray(1000, '\0') + '\n';
    while (!bytes.isEmpty()) {
        // Pieces of 1 to 4096 bytes, so a line or a multi-byte character can be split between two
        // reads and the room has to join them.
        const qsizetype piece = qMin(bytes.size(), qsizetype(1 + random.bounded(4096)));
        peer->write(bytes.left(piece));
        bytes.remove(0, piece);
        peer->flush();
        // Lets the room read while the rest is still being sent.
        QCoreApplication::processEvents();
    }
    // Goes through the same socket behind all the rest, so it is shown only if the room still
    // finds the line ends correctly.
    peer->write(QByteArrayLiteral("msg|Probe|Guest|1|") + Probe.toUtf8() + QByteArrayLiteral("|000000||\n"));
    peer->flush();
    // Waits with the event loop running, as the room may still have the long line to work through.
    QTRY_VERIFY_WITH_TIMEOUT(m_room->LastChat.contains(Probe), 20000);
    // A line cut off by the server's end.
    peer->write("GULIST|Half|Gue");
    // abort() throws away what has not been sent, so the half line is pushed out first.
    peer->flush();
    peer->abort();
    FlushEvents();
    // This probe does not go through the socket, so it works although the connection has ended.
    VerifyStillAnswers();
}

// The test opens real widgets, so it needs a QApplication.
QTEST_MAIN(tst_HostileLines)
#include "tst_hostilelines.moc"
