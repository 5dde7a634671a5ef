// The dispatcher driven line by line without a connection: what each word
// stores, where it is routed, the refusal and alert texts in both languages,
// and that no line, however short, long or broken, does harm.
#include "SessionTestSupport.h"

#include "room/session/SessionLog.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

namespace {

// Filled by CaptureLog while logsNoSecrets has it installed. The previous handler is kept so that
// it can be called for other messages and put back afterwards.
QStringList g_logged;
QtMessageHandler g_previousHandler = nullptr;

// Keeps messages of the session's logging category and passes the rest on, so the test's own
// output is not swallowed. The category may be null and is tested first; wrapping it in QByteArray
// compares the text, not the pointers.
void CaptureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category) == "varnesk.session")
        g_logged.append(message);
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

// Cases feed lines to ProcessServerLine and then look in two places: at the Constant values the
// line should have stored and at the signals the recorder collected. QtTest calls init before each
// data row as well, so rows do not see each other's session, records or open windows.
class tst_Dispatcher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void roomData();
    void loginAnswers_data();
    void loginAnswers();
    void styleAndSettings();
    void settingsNotices_data();
    void settingsNotices();
    void routing();
    void refusals_data();
    void refusals();
    void alerts_data();
    void alerts();
    void updateMyuser();
    void accountChanges_data();
    void accountChanges();
    void pageFeeds_data();
    void pageFeeds();
    void callReady();
    void gate();
    void robustness_data();
    void robustness();
    void randomBytes();
    void logsNoSecrets();

private:
    TRoomSession *m_session = nullptr;
    TSessionRecorder *m_recorder = nullptr;
    // The windows that count as open. The session asks through the query set in init, so a test
    // opens or closes a window by changing this list.
    QList<SessionSatellite> m_open;
};

void tst_Dispatcher::initTestCase() { QVERIFY(LoadTestDeployment()); }

void tst_Dispatcher::init()
{
    // The reset comes before the new session is built, so the session starts from clean values and
    // not from those of the previous case.
    ResetSessionState();
    // The recorder goes first because it holds a reference to the session. Both pointers are null
    // on the first call, where delete does nothing.
    delete m_recorder;
    delete m_session;
    m_open.clear();
    m_session = new TRoomSession(nullptr, this);
    // The lambda reads m_open at the time of the question, so changes made after this line take
    // effect without setting the query again.
    m_session->SetSatelliteQuery([this](SessionSatellite s) { return m_open.contains(s); });
    m_recorder = new TSessionRecorder(*m_session);
}

void tst_Dispatcher::roomData()
{
    // The spelled-out values two, seven and nine sit in the fields of that number, which no check
    // below looks at. The checked ones come from fields 1, 3, 4, 5, 6, 8, 10 and 11, so a shift by
    // one position would be noticed.
    m_session->ProcessServerLine(
        QStringLiteral("ChatGenData|mail@x|two|Owner|100|20|10|seven|5|nine|2099-12-31|200|"));
    QCOMPARE(Constant::RoomEmail, QStringLiteral("mail@x"));
    QCOMPARE(Constant::RoomOwner, QStringLiteral("Owner"));
    QCOMPARE(Constant::MembersLimit, QStringLiteral("100"));
    QCOMPARE(Constant::AdministratorsLimit, QStringLiteral("20"));
    QCOMPARE(Constant::SuperAdminsLimit, QStringLiteral("10"));
    QCOMPARE(Constant::MastersLimit, QStringLiteral("5"));
    QCOMPARE(Constant::RoomExpiry, QStringLiteral("2099-12-31"));
    QCOMPARE(Constant::RoomCapacity, QStringLiteral("200"));
    // Five fields only: the rest reads as empty.
    m_session->ProcessServerLine(QStringLiteral("ChatGenData|a|b|c|d|e|"));
    // c is field 3. Fields 8 and 11 are missing from this line, and the 5 and 200 stored by the
    // first line must give way to empty text rather than stay.
    QCOMPARE(Constant::RoomOwner, QStringLiteral("c"));
    QCOMPARE(Constant::MastersLimit, QString());
    QCOMPARE(Constant::RoomCapacity, QString());
}

void tst_Dispatcher::loginAnswers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("camMuted");
    QTest::addColumn<int>("level");
    // Guest and user answers share one layout, with the camera mute in field 9. The class name in
    // field 1 decides the level: Guest gives 0, Admin gives 2.
    QTest::newRow("GLogged") << "GLogged|Guest|r|u|u|YES|NO|YES|1005|NO|" << "NO" << 0;
    QTest::newRow("ULogged") << "ULogged|Admin|BAN,KICK|u|u|YES|NO|YES|1005|YES|" << "YES" << 2;
    // A registered name's answer is longer. Field 9 holds the profile picture here, and the camera
    // mute has moved to field 26, hence the distinct value CAMYES: reading field 9 would store
    // pic. u20 and u21 mark the fields of that number, which are not checked.
    QStringList reg = {"RLogged", "Master", "BAN", "u", "u", "YES", "NO", "YES", "1005", "pic", "GOLD",
                       "Title", "About", "Real", "M", "1990", "Here", "There", "Single", "Work", "u20",
                       "u21", "2030", "FFEEDD", "112233", "YES", "CAMYES", "bgpic", "frame"};
    QTest::newRow("RLogged") << reg.join(u'|') + u'|' << "CAMYES" << 4;
}

void tst_Dispatcher::loginAnswers()
{
    QFETCH(QString, line);
    QFETCH(QString, camMuted);
    QFETCH(int, level);
    m_session->ProcessServerLine(line);
    // Parses the line a second time to get the expected class and rights from fields 1 and 2,
    // whatever the row. The fixed values below work because all three rows carry the same text in
    // fields 5 to 8.
    const TServerLine parsed(line);
    QCOMPARE(Constant::MyClassName, parsed.Field(1));
    QCOMPARE(Constant::MyRights, parsed.Field(2));
    QCOMPARE(Constant::TextMuted, QStringLiteral("YES"));
    QCOMPARE(Constant::PrivateMuted, QStringLiteral("NO"));
    QCOMPARE(Constant::MicBlocked, QStringLiteral("YES"));
    QCOMPARE(Constant::MyUserId, QStringLiteral("1005"));
    QCOMPARE(Constant::CamMuted, camMuted);
    // LoggedIn: level, keep-alive running.
    QCOMPARE(Constant::MyLevel, level);
    // The login answer itself has to start the keep-alive; nothing in the test does so.
    QVERIFY(m_session->KeepAlive()->isActive());
    QCOMPARE(m_recorder->Count(SessionEvent::LoggedIn), 1);
    // The profile fields exist in the long answer alone. Each has its own text in the row, apart
    // from the blink flag's YES, so a mix-up of two fields shows.
    if (parsed.Word() == u"RLogged") {
        QCOMPARE(Constant::RegProfileImage, QStringLiteral("pic"));
        QCOMPARE(Constant::RegType, QStringLiteral("GOLD"));
        QCOMPARE(Constant::RegTitle, QStringLiteral("Title"));
        QCOMPARE(Constant::RegAbout, QStringLiteral("About"));
        QCOMPARE(Constant::RegRealName, QStringLiteral("Real"));
        QCOMPARE(Constant::RegWork, QStringLiteral("Work"));
        QCOMPARE(Constant::RegExpiry, QStringLiteral("2030"));
        QCOMPARE(Constant::RegNameBgColor, QStringLiteral("FFEEDD"));
        QCOMPARE(Constant::RegUserColor, QStringLiteral("112233"));
        QCOMPARE(Constant::RegBlink, QStringLiteral("YES"));
        QCOMPARE(Constant::RegNameBgImage, QStringLiteral("bgpic"));
        QCOMPARE(Constant::RegNameFrame, QStringLiteral("frame"));
    }
}

void tst_Dispatcher::styleAndSettings()
{
    // The style is stored just as it came: image fields are not decoded here and %name% in the
    // welcome text is not filled in.
    m_session->ProcessServerLine(QStringLiteral("GSTYLE|111111|222222|aW1n|333333|444444|Title|Hi %name%|"
                                                "Modern|R|555555|YmFu|"));
    QCOMPARE(Constant::RoomBorderColor, QStringLiteral("111111"));
    QCOMPARE(Constant::RoomBgImageUrl, QStringLiteral("aW1n"));
    QCOMPARE(Constant::RoomTitle, QStringLiteral("Title"));
    QCOMPARE(Constant::RoomWelcomeMsg, QStringLiteral("Hi %name%"));
    QCOMPARE(Constant::RoomListDir, QStringLiteral("R"));
    QCOMPARE(Constant::RoomBannerUrl, QStringLiteral("YmFu"));
    // The style is both stored by the session and routed, once. Routing matters because the window
    // answers this word in the login sequence.
    QCOMPARE(m_recorder->RoutedWords(), QList<ServerWord>{ServerWord::GSTYLE});

    m_session->ProcessServerLine(
        QStringLiteral("GSETTINGS|S2|All|Member|Admins|Disable|All|YES|NO|H|YES|60,120,0,0,0|Closed|"));
    QCOMPARE(Constant::RoomSmileySet, QStringLiteral("S2"));
    QCOMPARE(Constant::RoomTalkPolicy, QStringLiteral("All"));
    QCOMPARE(Constant::RoomCamPolicy, QStringLiteral("Member"));
    QCOMPARE(Constant::RoomPrivatePolicy, QStringLiteral("Admins"));
    QCOMPARE(Constant::RoomTextPolicy, QStringLiteral("Disable"));
    QCOMPARE(Constant::RoomGateEnabled, QStringLiteral("YES"));
    QCOMPARE(Constant::RoomDefaultQuality, QStringLiteral("H"));
    // The room's default quality also becomes the voice quality in use. The reset had cleared
    // VoiceQuality, so this H can only come from field 9 of the line.
    QCOMPARE(Constant::VoiceQuality, QStringLiteral("H"));
    QCOMPARE(Constant::RoomTalkTimes, QStringLiteral("60,120,0,0,0"));
    QCOMPARE(Constant::RoomCloseMsg, QStringLiteral("Closed"));
    // A letter that is no quality keeps the one in use.
    m_session->ProcessServerLine(QStringLiteral("GSETTINGS|S1|All|All|All|All|All|NO|NO|X|NO|0|None|"));
    // The two values part here: the room's setting stores whatever the server sent, while the
    // quality in use accepts known letters and stays at H.
    QCOMPARE(Constant::RoomDefaultQuality, QStringLiteral("X"));
    QCOMPARE(Constant::VoiceQuality, QStringLiteral("H"));
}

void tst_Dispatcher::settingsNotices_data()
{
    QTest::addColumn<QString>("line");
    // The names are keys of the table in settingsNotices. A new row that checks another value
    // needs an entry there too.
    QTest::addColumn<QStringList>("expected"); // name=value pairs checked after the line
    // One quality letter must change two values, the room's default and the voice quality in use.
    QTest::newRow("UpdVoice") << "UpdVoice|Member|L|NO|1,2,3,4,5|Mod|"
                              << QStringList{"talk=Member", "quality=L", "voice=L", "times=1,2,3,4,5"};
    QTest::newRow("UpdCam") << "UpdCam|Admins|Mod|" << QStringList{"cam=Admins"};
    QTest::newRow("UpdSmile") << "UpdSmile|S3|Mod|" << QStringList{"smiley=S3"};
    QTest::newRow("UpdMsgs") << "UpdMsgs|Member|Disable|Mod|" << QStringList{"private=Member", "text=Disable"};
    // The moderator's name stands before the closing text here, while the other notices end with
    // it. Reading the last field as the name, or field 4 as the text, would swap the two.
    QTest::newRow("UpAdvn") << "UpAdvn|Admins|YES|NO|Mod|Back soon|"
                            << QStringList{"lock=Admins", "gate=YES", "guest=NO", "close=Back soon"};
    // The numbered values mark their positions: A11 is field 11 and the title is field 6.
    QTest::newRow("UpdDesign") << "UpdDesign|A1|A2|A3|A4|A5|New title|W|Classic|L|A10|A11|Mod|"
                               << QStringList{"title=New title", "dir=L", "banner=A11"};
}

void tst_Dispatcher::settingsNotices()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    // A valid quality that differs from the L in the UpdVoice row, so that row proves a change.
    Constant::VoiceQuality = QStringLiteral("M");
    m_session->ProcessServerLine(line);
    const QHash<QString, QString *> values = {
        {"talk", &Constant::RoomTalkPolicy},     {"quality", &Constant::RoomDefaultQuality},
        {"voice", &Constant::VoiceQuality},      {"times", &Constant::RoomTalkTimes},
        {"cam", &Constant::RoomCamPolicy},       {"smiley", &Constant::RoomSmileySet},
        {"private", &Constant::RoomPrivatePolicy}, {"text", &Constant::RoomTextPolicy},
        {"lock", &Constant::RoomLockPolicy},     {"gate", &Constant::RoomGateEnabled},
        {"guest", &Constant::RoomGuestSafetyLogins}, {"close", &Constant::RoomCloseMsg},
        {"title", &Constant::RoomTitle},         {"dir", &Constant::RoomListDir},
        {"banner", &Constant::RoomBannerUrl}};
    for (const QString &pair : expected) {
        // Cuts at the first equals sign only, so a value may contain further ones: title=a=b would
        // give the name title and the value a=b.
        const QString name = pair.section(u'=', 0, 0);
        // A name missing from the table fails here with its text. Without this check value() would
        // return a null pointer and the next line would follow it.
        QVERIFY2(values.contains(name), qPrintable(name));
        QCOMPARE(*values.value(name), pair.section(u'=', 1));
    }
    // The room window gets the line for its notice (moderator's name).
    QCOMPARE(m_recorder->routed.size(), 1);
    // These notices are stored and passed on, so the window gets the whole line after the values
    // are already up to date.
    QCOMPARE(m_recorder->routed[0].topic, SessionTopic::Room);
}

void tst_Dispatcher::routing()
{
    // Every word the dispatcher only routes reaches its topic's signal, once.
    m_open = {SessionSatellite::AccountsPage, SessionSatellite::LogHistoryPage, SessionSatellite::FilterPage,
              SessionSatellite::ReportsPage, SessionSatellite::CallWindow};
    // A high level and open windows keep the conditions tested in accountChanges, pageFeeds and
    // callReady from dropping a word here.
    Constant::MyLevel = 9;
    // Goes through the words by number, so they have to run from 0 to ServerWordCount - 1 without
    // gaps. A new word is covered here without a change to the test.
    for (int i = 0; i < ServerWordCount; ++i) {
        const ServerWord word = ServerWord(i);
        const SessionTopic topic = ServerWordTopic(word);
        // Words of these two topics are skipped: the loop covers words that are passed on, and the
        // login, refusal and alert cases look at what the session does itself.
        if (topic == SessionTopic::Session || topic == SessionTopic::Alerts)
            continue;
        // Emptied for each word, so the count of one belongs to this word and not to the sum so
        // far.
        m_recorder->Clear();
        m_session->ProcessServerLine(ServerWordText(word).toString() + QStringLiteral("|a|b|"));
        QCOMPARE(m_recorder->routed.size(), 1);
        QCOMPARE(m_recorder->routed[0].word, word);
        QCOMPARE(m_recorder->routed[0].topic, topic);
    }
}

void tst_Dispatcher::refusals_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // True for refusals after which the client must not try to reconnect.
    QTest::addColumn<bool>("stops");
    // Each word has a row per language, "0" for English and "1" for Arabic. Texts are compared
    // exactly, including case, spaces and line breaks, so a change of wording in the session has
    // to be made here as well.
    QTest::newRow("InvalidVEr en") << QStringLiteral("InvalidVEr") << QStringLiteral("0") << QStringLiteral("Incorrect Version") << QStringLiteral("Update Varnesk From The Offecial WebSite.") << true;
    QTest::newRow("InvalidVEr ar") << QStringLiteral("InvalidVEr") << QStringLiteral("1") << QStringLiteral("نسختك غير صالحه") << QStringLiteral("قم بتحديث النسخة من الموقع") << true;
    QTest::newRow("InvalidCharName en") << QStringLiteral("InvalidCharName") << QStringLiteral("0") << QStringLiteral("Invalid Characters in Your name") << QStringLiteral("Your Name Contains Invalid Characters.\nMake sure To use A Proper Characters in your Name") << true;
    QTest::newRow("InvalidCharName ar") << QStringLiteral("InvalidCharName") << QStringLiteral("1") << QStringLiteral("خطأ في رموز أسمك") << QStringLiteral("أسمك يحتوي على رموز غير متاحه في البرنامج\nقم بتغير أسم و أستخدام أحرف عربية و أنجليزية") << true;
    QTest::newRow("GaBanned en") << QStringLiteral("GaBanned") << QStringLiteral("0") << QStringLiteral("You are Banned") << QStringLiteral("You are banned From Entering This Room.") << true;
    QTest::newRow("GaBanned ar") << QStringLiteral("GaBanned") << QStringLiteral("1") << QStringLiteral("أنت محظور") << QStringLiteral("أنت محظور من الدخول الى هذه الغرفة.") << true;
    // From this word on the rows no longer stop reconnecting; the three words above are the ones
    // that do.
    QTest::newRow("CBanned en") << QStringLiteral("CBanned") << QStringLiteral("0") << QStringLiteral("Your Country is Not Allowed") << QStringLiteral("Your Country is not Allowed To enter This Room.") << false;
    QTest::newRow("CBanned ar") << QStringLiteral("CBanned") << QStringLiteral("1") << QStringLiteral("دولتك غير متاحة") << QStringLiteral("لقد أختار مشرفين الغرفة منع دولتك من الدخول.") << false;
    // Close to GaBanned in its text but not in its effect: this refusal leaves the connection and
    // reconnecting alone. The titles differ in one capital letter, so the rows also catch the two
    // being swapped.
    QTest::newRow("UBanned en") << QStringLiteral("UBanned") << QStringLiteral("0") << QStringLiteral("You Are Banned") << QStringLiteral("You are Banned From Entering This Room.") << false;
    QTest::newRow("UBanned ar") << QStringLiteral("UBanned") << QStringLiteral("1") << QStringLiteral("أنت محظور") << QStringLiteral("أنت محظور من الدخول الى هذه الغرفة.") << false;
    QTest::newRow("ACCERR en") << QStringLiteral("ACCERR") << QStringLiteral("0") << QStringLiteral("Account Not Found") << QStringLiteral("This Chat is Not Exist") << false;
    QTest::newRow("ACCERR ar") << QStringLiteral("ACCERR") << QStringLiteral("1") << QStringLiteral("الحساب غير متاح") << QStringLiteral("هذا الحساب غير موجود") << false;
    QTest::newRow("ROOMERR en") << QStringLiteral("ROOMERR") << QStringLiteral("0") << QStringLiteral("ROOM Not Found") << QStringLiteral("This ROOM is Not Exist") << false;
    QTest::newRow("ROOMERR ar") << QStringLiteral("ROOMERR") << QStringLiteral("1") << QStringLiteral("الغرفة غير متاحة") << QStringLiteral("هذه الغرفة غير موجودة") << false;
    QTest::newRow("SHORTNM en") << QStringLiteral("SHORTNM") << QStringLiteral("0") << QStringLiteral("UserName is Too Short") << QStringLiteral("user name must be More than 3 Characters") << false;
    QTest::newRow("SHORTNM ar") << QStringLiteral("SHORTNM") << QStringLiteral("1") << QStringLiteral("الأسم قصير") << QStringLiteral("أسمك يجب أن يكون ثلاث أحرف على الأقل") << false;
    QTest::newRow("NAMEEXIST en") << QStringLiteral("NAMEEXIST") << QStringLiteral("0") << QStringLiteral("UserName Already Exist") << QStringLiteral("This is a Registered Name in The Room.") << false;
    QTest::newRow("NAMEEXIST ar") << QStringLiteral("NAMEEXIST") << QStringLiteral("1") << QStringLiteral("هذا الأسم مسجل بالغرفة") << QStringLiteral("لا يمكنك الدخول بهذا الأسم.") << false;
    QTest::newRow("REGERR en") << QStringLiteral("REGERR") << QStringLiteral("0") << QStringLiteral("Registered Name Error") << QStringLiteral("This Name is Not Registered !") << false;
    QTest::newRow("REGERR ar") << QStringLiteral("REGERR") << QStringLiteral("1") << QStringLiteral("الأسم غير مسجل") << QStringLiteral("هذا الأسم غير مسجل !") << false;
    QTest::newRow("REGF en") << QStringLiteral("REGF") << QStringLiteral("0") << QStringLiteral("This Name is Registered") << QStringLiteral("This username is Registered  !") << false;
    QTest::newRow("REGF ar") << QStringLiteral("REGF") << QStringLiteral("1") << QStringLiteral("هذا الأسم مسجل") << QStringLiteral("لا يمكنك الدخول بهذا الأسم !") << false;
    QTest::newRow("SrBanned en") << QStringLiteral("SrBanned") << QStringLiteral("0") << QStringLiteral("Server Banned") << QStringLiteral("You are Banned By The server !") << false;
    QTest::newRow("SrBanned ar") << QStringLiteral("SrBanned") << QStringLiteral("1") << QStringLiteral("أنت محظور سيرفر") << QStringLiteral("تم حظرك سيرفر من أستخدام هذا البرنامج !") << false;
    QTest::newRow("PCERR en") << QStringLiteral("PCERR") << QStringLiteral("0") << QStringLiteral("Wrong Device") << QStringLiteral("Your Name is locked on a Specific Device !") << false;
    QTest::newRow("PCERR ar") << QStringLiteral("PCERR") << QStringLiteral("1") << QStringLiteral("أسمك مقفل على جهاز أخر") << QStringLiteral("لا يمكنك الدخول من هذا الجهاز !") << false;
    QTest::newRow("PROTOC en") << QStringLiteral("PROTOC") << QStringLiteral("0") << QStringLiteral("You are Not Authorized To Login") << QStringLiteral("You dont have the Minimum Requirments To Join This Rooms !") << false;
    QTest::newRow("PROTOC ar") << QStringLiteral("PROTOC") << QStringLiteral("1") << QStringLiteral("أنت غير متطابق للمواصفات") << QStringLiteral("لقد أختار مشرفي هذه الغرفة مواصفات خاصة لدخول الزوار !") << false;
    QTest::newRow("RLockMem en") << QStringLiteral("RLockMem") << QStringLiteral("0") << QStringLiteral("Room is Not Public") << QStringLiteral("This Room is Currently Opened for members And Admins Only !") << false;
    QTest::newRow("RLockMem ar") << QStringLiteral("RLockMem") << QStringLiteral("1") << QStringLiteral("الغرفة غير عامة") << QStringLiteral("هذه الغرفة متاحة فقط للأعضاء و المشرفين !") << false;
    QTest::newRow("RLockAdm en") << QStringLiteral("RLockAdm") << QStringLiteral("0") << QStringLiteral("Room is Not Public") << QStringLiteral("This Room is Currently Opened for Admins Only !") << false;
    QTest::newRow("RLockAdm ar") << QStringLiteral("RLockAdm") << QStringLiteral("1") << QStringLiteral("الغرفة غير عامة") << QStringLiteral("هذه الغرفة متاحة للمشرفين فقط !") << false;
    // <field 1> is a mark for refusals(), which puts the text sent in the line in its place. For
    // this word the server supplies the message, so it is the same in both languages and only the
    // title is translated.
    QTest::newRow("RLockDis en") << QStringLiteral("RLockDis") << QStringLiteral("0") << QStringLiteral("Room is Closed") << QStringLiteral("<field 1>") << false;
    QTest::newRow("RLockDis ar") << QStringLiteral("RLockDis") << QStringLiteral("1") << QStringLiteral("الغرفة مغلقة") << QStringLiteral("<field 1>") << false;
    QTest::newRow("ChatExpired en") << QStringLiteral("ChatExpired") << QStringLiteral("0") << QStringLiteral("Room is Expired") << QStringLiteral("This Room is Expired !") << false;
    QTest::newRow("ChatExpired ar") << QStringLiteral("ChatExpired") << QStringLiteral("1") << QStringLiteral("صلاحية الغرفة منتهية") << QStringLiteral("تم أنتهاء صلاحية هذه الغرفه !") << false;
    QTest::newRow("NMEXPR en") << QStringLiteral("NMEXPR") << QStringLiteral("0") << QStringLiteral("Name is Expired") << QStringLiteral("This Name is Expired !") << false;
    QTest::newRow("NMEXPR ar") << QStringLiteral("NMEXPR") << QStringLiteral("1") << QStringLiteral("صلاحية الأسم منتهية") << QStringLiteral("تم أنتهاء صلاحية أسمك !") << false;
    QTest::newRow("ALREADYLOGGED en") << QStringLiteral("ALREADYLOGGED") << QStringLiteral("0") << QStringLiteral("Your Name is Exist") << QStringLiteral("This Name is Already online in the Room!") << false;
    QTest::newRow("ALREADYLOGGED ar") << QStringLiteral("ALREADYLOGGED") << QStringLiteral("1") << QStringLiteral("الأسم متواجد بالغرفة") << QStringLiteral("هذا الأسم متواجد بداخل الغرفة  !") << false;
    QTest::newRow("ALREADYINROOM en") << QStringLiteral("ALREADYINROOM") << QStringLiteral("0") << QStringLiteral("You Cant Login") << QStringLiteral("You are already Loggedin in This Room with Other Name !") << false;
    QTest::newRow("ALREADYINROOM ar") << QStringLiteral("ALREADYINROOM") << QStringLiteral("1") << QStringLiteral("لا يمكنك الدخول بأكثر من أسم") << QStringLiteral("لديك اسم أخر في نفس الغرفة  !") << false;
    QTest::newRow("ALREADYALLIN en") << QStringLiteral("ALREADYALLIN") << QStringLiteral("0") << QStringLiteral("You Cannot Enter") << QStringLiteral("You are Already in another Room Please Close it !") << false;
    QTest::newRow("ALREADYALLIN ar") << QStringLiteral("ALREADYALLIN") << QStringLiteral("1") << QStringLiteral("لا يمكنك الدخول") << QStringLiteral("لا يمكنك الدخول لأكثر من غرفة !") << false;
}

void tst_Dispatcher::refusals()
{
    QFETCH(QString, word);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(bool, stops);
    Constant::UiLanguage = language;
    // Sets up a live connection by hand, with the flag up and the keep-alive running. Without it
    // the checks at the end could not tell a refusal that leaves the connection alone from one
    // that closes it.
    Constant::TcpConnected = 1;
    m_session->KeepAlive()->start();
    // RLockDis shows field 1 whatever it holds, as plain text for the window.
    m_session->ProcessServerLine(word + QStringLiteral("|<b>Back at 9</b>|"));
    if (message == u"<field 1>")
        message = QStringLiteral("<b>Back at 9</b>");
    QCOMPARE(m_recorder->errors.size(), 1);
    QCOMPARE(m_recorder->errors[0].title, title);
    QCOMPARE(m_recorder->errors[0].message, message);
    // A refusal is fatal for the login whether or not it stops reconnecting; these are two
    // separate decisions.
    QVERIFY(m_recorder->errors[0].fatal);
    QCOMPARE(Constant::StopReconnect == 1, stops);
    // The final refusals close the connection first; the others leave it to
    // the server, and reconnecting stays armed.
    QCOMPARE(m_recorder->Count(SessionEvent::ClosingConnection), stops ? 1 : 0);
    // With stops true there must be one closing event, a stopped timer and a cleared flag. With
    // stops false the values set above must still stand.
    QCOMPARE(m_session->KeepAlive()->isActive(), !stops);
    QCOMPARE(Constant::TcpConnected == 1, !stops);
}

void tst_Dispatcher::alerts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("language");
    // The three parts are compared as one list. Spaces at the end of a text belong to it, and an
    // empty third part means that the alert has no action type.
    QTest::addColumn<QStringList>("texts"); // message, action-by, action type
    QTest::newRow("INVPASSCODE en") << "INVPASSCODE|" << "0"
                                    << QStringList{"Invalid Name Code", "Password will not Change ", ""};
    QTest::newRow("INVPASSCODE ar") << "INVPASSCODE|" << "1"
                                    << QStringList{"كود الأسم خطأ", "كلمة المرور لن تتغير ", ""};
    QTest::newRow("ClCallFirst en") << "ClCallFirst|" << "0"
                                    << QStringList{"Close The Call First ",
                                                   "You cant perform  This action During Call ", ""};
    QTest::newRow("ClCallFirst ar") << "ClCallFirst|" << "1"
                                    << QStringList{"أغلق الأتصال أولا",
                                                   "لا يمكنك أتمام هذى الأجراء و أنت في أتصال خاص ", ""};
    QTest::newRow("CallBusy en") << "CallBusy|" << "0"
                                 << QStringList{"User Busy ", "The user You are Trying To call is Busy ", ""};
    QTest::newRow("CallBusy ar") << "CallBusy|" << "1"
                                 << QStringList{"المستخدم مشغول ", "المستخدم الذي تحاول الأتصال به مشغول", ""};
    QTest::newRow("INVPASSADM en") << "INVPASSADM|" << "0"
                                   << QStringList{"Invalid Name password", "Password will not Change ", ""};
    QTest::newRow("INVPASSADM ar") << "INVPASSADM|" << "1"
                                   << QStringList{"كلمة المرور خطأ", "كلمة المرور لن تتغير ", ""};
    // The one alert that uses a field: the name from field 1 is appended to the action-by text,
    // giving "This name is registered Nour".
    QTest::newRow("CantReg en") << "CantReg|Nour|" << "0"
                                << QStringList{"Cant Register This Name", "This name is registered Nour",
                                               "Choose another Name"};
    QTest::newRow("CantReg ar") << "CantReg|Nour|" << "1"
                                << QStringList{"لا يمكن تسجيل هذا  الأسم", "هذا الأسم مسجل بالغرفة Nour",
                                               "أختر أسم أخر"};
}

void tst_Dispatcher::alerts()
{
    QFETCH(QString, line);
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    Constant::UiLanguage = language;
    m_session->ProcessServerLine(line);
    QCOMPARE(m_recorder->alerts.size(), 1);
    const auto &alert = m_recorder->alerts[0];
    // None of these alerts may close the program, and they share icon 4. The empty error list
    // below shows that they do not take the route of the refusals, which end the login.
    QVERIFY(!alert.closeApp);
    QCOMPARE(alert.icon, 4);
    QCOMPARE((QStringList{alert.message, alert.actionBy, alert.actionType}), texts);
    QVERIFY(m_recorder->errors.isEmpty());
}

void tst_Dispatcher::updateMyuser()
{
    // Old values that differ from the ones in the line, so each check below proves a change.
    Constant::MemberPassword = QStringLiteral("old");
    Constant::MyClassName = QStringLiteral("Member");
    Constant::MyLevel = 1;
    // Field 1 is the class, field 2 the rights and field 5 the new password. u3 and u4 mark the
    // fields between, which are not checked.
    m_session->ProcessServerLine(QStringLiteral("updateMyuser|SuperAdmin|BAN,KICK|u3|u4|newpass|"));
    QCOMPARE(Constant::MyClassName, QStringLiteral("SuperAdmin"));
    QCOMPARE(Constant::MyRights, QStringLiteral("BAN,KICK"));
    QCOMPARE(Constant::MemberPassword, QStringLiteral("newpass"));
    // The line carries no level; it follows from the new class name, so SuperAdmin turns the 1 set
    // above into 3.
    QCOMPARE(Constant::MyLevel, 3);
    QCOMPARE(m_recorder->Count(SessionEvent::OwnAccountUpdated), 1);
    QCOMPARE(m_recorder->alerts.size(), 1);
    QCOMPARE(m_recorder->alerts[0].message, QStringLiteral("Your Information Has been Updated"));
    QCOMPARE(m_recorder->alerts[0].actionBy, QStringLiteral("Your account has been Updated "));
    QCOMPARE(m_recorder->alerts[0].actionType, QString());
    // Icon 2, unlike the 4 of the alerts that report a failed action.
    QCOMPARE(m_recorder->alerts[0].icon, 2);
    QVERIFY(!m_recorder->alerts[0].closeApp);
    Constant::UiLanguage = QStringLiteral("1");
    // The empty fields in the middle must still count as fields. The recorder is not cleared, so
    // this second alert has index 1.
    m_session->ProcessServerLine(QStringLiteral("updateMyuser|Member||||x|"));
    QCOMPARE(m_recorder->alerts[1].message, QStringLiteral("تم تحديث بياناتك"));
    QCOMPARE(m_recorder->alerts[1].actionBy, QStringLiteral("نم تحديث بيانات حسابك "));
}

void tst_Dispatcher::accountChanges_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("pageOpen");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    // Two conditions decide whether the accounts page is refilled, the user's level and the page
    // being open. The first three rows meet both, miss the level by one, and miss the page despite
    // a high level.
    QTest::newRow("added, level 4, page open") << "USRADDED" << 4 << true << "0" << " Added User ";
    QTest::newRow("added, level 3, page open") << "USRADDED" << 3 << true << "0" << " Added User ";
    QTest::newRow("added, level 9, page closed") << "USRADDED" << 9 << false << "0" << " Added User ";
    // The texts begin and end with a space because they are placed between two names.
    QTest::newRow("changed, arabic") << "UPDUSER" << 5 << true << "1" << " قام بتغير صلاحية ";
    QTest::newRow("changed") << "UPDUSER" << 5 << true << "0" << " Change User ";
    QTest::newRow("deleted") << "DELUSER" << 4 << false << "0" << " Delete User ";
    QTest::newRow("added, arabic") << "USRADDED" << 4 << false << "1" << " أضاف مستخدم ";
    QTest::newRow("deleted, arabic") << "DELUSER" << 4 << false << "1" << " قام بمسح أسم ";
}

void tst_Dispatcher::accountChanges()
{
    QFETCH(QString, word);
    QFETCH(int, level);
    QFETCH(bool, pageOpen);
    QFETCH(QString, language);
    QFETCH(QString, text);
    Constant::MyLevel = level;
    Constant::UiLanguage = language;
    // m_open is empty after init, so without this line the page counts as closed.
    if (pageOpen)
        m_open.append(SessionSatellite::AccountsPage);
    m_session->ProcessServerLine(word + QStringLiteral("|Moderator|Account|"));
    // The line is passed to the page from level 4 upwards and only while the page is open. Level 3
    // with an open page and level 9 with a closed one must both give nothing.
    const bool refill = level >= 4 && pageOpen;
    QCOMPARE(m_recorder->routed.size(), refill ? 1 : 0);
    if (refill)
        QCOMPARE(m_recorder->routed[0].topic, SessionTopic::Administration);
    // The chat notice does not depend on level or page. The order is turned round: the line names
    // the moderator first, the notice puts the account in front and the moderator at the end.
    QCOMPARE(m_recorder->systemLines, (QList<QStringList>{{"Account", text, "Moderator"}}));
}

void tst_Dispatcher::pageFeeds_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("page");
    // The nine words that feed a page, each with the page it belongs to. The page travels through
    // the data table as a number and is cast back in pageFeeds.
    const QList<QPair<const char *, SessionSatellite>> rows = {
        {"GLOGC", SessionSatellite::LogHistoryPage},  {"MLOGC", SessionSatellite::LogHistoryPage},
        {"GetLog", SessionSatellite::LogHistoryPage}, {"GetgLog", SessionSatellite::LogHistoryPage},
        {"FilterUPDT", SessionSatellite::FilterPage}, {"FilterC", SessionSatellite::FilterPage},
        {"GetFilter", SessionSatellite::FilterPage},  {"RepC", SessionSatellite::ReportsPage},
        {"GetReports", SessionSatellite::ReportsPage}};
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << int(row.second);
}

void tst_Dispatcher::pageFeeds()
{
    QFETCH(QString, word);
    QFETCH(int, page);
    // Closed page: dropped. Another page open: still dropped.
    m_session->ProcessServerLine(word + QStringLiteral("|1|2|3|4|5|6|7|8|"));
    // Counts through the page values from the log history to the reports and opens all but the
    // right one. This relies on the pages lying next to each other in the enumeration.
    for (int other = int(SessionSatellite::LogHistoryPage); other <= int(SessionSatellite::ReportsPage); ++other)
        if (other != page)
            m_open.append(SessionSatellite(other));
    m_session->ProcessServerLine(word + QStringLiteral("|1|2|3|4|5|6|7|8|"));
    // Covers both lines sent so far, the one with no page open and the one with the wrong pages
    // open.
    QVERIFY(m_recorder->routed.isEmpty());
    // The assignment replaces the list, which closes the other pages and leaves the right one open
    // alone.
    m_open = {SessionSatellite(page)};
    m_session->ProcessServerLine(word + QStringLiteral("|1|2|3|4|5|6|7|8|"));
    QCOMPARE(m_recorder->routed.size(), 1);
    QCOMPARE(m_recorder->routed[0].topic, SessionTopic::Administration);
}

void tst_Dispatcher::callReady()
{
    m_session->ProcessServerLine(QStringLiteral("CallReady|"));
    // Without a call window the word is dropped, not kept for later: after the window opens, only
    // the second line is counted.
    QVERIFY(m_recorder->routed.isEmpty());
    m_open = {SessionSatellite::CallWindow};
    m_session->ProcessServerLine(QStringLiteral("CallReady|"));
    QCOMPARE(m_recorder->RoutedWords(), QList<ServerWord>{ServerWord::CallReady});
}

void tst_Dispatcher::gate()
{
    m_session->ProcessServerLine(QStringLiteral("GateReq|"));
    QCOMPARE(m_recorder->Count(SessionEvent::GateWaiting), 1);
    // Waiting for approval can take long, so the keep-alive has to run although no login answer
    // has come yet.
    QVERIFY(m_session->KeepAlive()->isActive());
    QCOMPARE(m_recorder->errors.size(), 1);
    QCOMPARE(m_recorder->errors[0].title, QStringLiteral("You are on The Gate"));
    QCOMPARE(m_recorder->errors[0].message, QStringLiteral("Wait for the Admin Approval !"));
    // The wait is shown through the same signal as the refusals but is not fatal, and reconnecting
    // stays allowed. A rejection, below, turns both round.
    QVERIFY(!m_recorder->errors[0].fatal);
    QCOMPARE(Constant::StopReconnect, quint8(0));

    Constant::UiLanguage = QStringLiteral("1");
    m_session->ProcessServerLine(QStringLiteral("GReject|"));
    QCOMPARE(Constant::StopReconnect, quint8(1));
    QCOMPARE(m_recorder->errors.size(), 2);
    QCOMPARE(m_recorder->errors[1].title, QStringLiteral("تم رفض طلبك"));
    QCOMPARE(m_recorder->errors[1].message, QStringLiteral("تم رفض طلب دخولك."));
    QVERIFY(m_recorder->errors[1].fatal);
    Constant::UiLanguage = QStringLiteral("0");
    // StopReconnect is already 1 from the first rejection, so this second one is there for the
    // English text.
    m_session->ProcessServerLine(QStringLiteral("GReject|"));
    QCOMPARE(m_recorder->errors[2].title, QStringLiteral("Your Request Rejected"));
    QCOMPARE(m_recorder->errors[2].message, QStringLiteral("You are Rejected From Login."));
}

void tst_Dispatcher::robustness_data()
{
    QTest::addColumn<QString>("line");
    // About a million characters (1,048,576), far longer than a line from normal use.
    const QString longField(1 << 20, u'x');
    // Five shapes for each word: nothing after the bar, one field, one huge field, no bar at all,
    // and 30 bars with nothing between them. Handlers that expect many fields meet missing ones,
    // empty ones and an oversized one.
    for (int i = 0; i < ServerWordCount; ++i) {
        const QString word = ServerWordText(ServerWord(i)).toString();
        QTest::addRow("%s no fields", qPrintable(word)) << word + u'|';
        QTest::addRow("%s one field", qPrintable(word)) << word + QStringLiteral("|1005|");
        QTest::addRow("%s long field", qPrintable(word)) << word + u'|' + longField + u'|';
        QTest::addRow("%s no bar", qPrintable(word)) << word;
        QTest::addRow("%s bars only", qPrintable(word)) << word + QString(30, u'|');
    }
    // Lines without a known word: an empty word, a huge text without a bar, and a well-formed line
    // with a word that nobody handles.
    QTest::newRow("bar") << "|";
    QTest::newRow("long no bar") << longField;
    QTest::newRow("unknown") << "NoSuchWord|1|2|";
}

void tst_Dispatcher::robustness()
{
    QFETCH(QString, line);
    // Every window that could be fed is open, so every handler runs fully.
    m_open = {SessionSatellite::AccountsPage, SessionSatellite::LogHistoryPage, SessionSatellite::FilterPage,
              SessionSatellite::ReportsPage, SessionSatellite::CallWindow};
    Constant::MyLevel = 9;
    // Silences the session's log, which would otherwise print for the broken lines. The rules are
    // restored before the first check, so a failing row does not leave the log off for later
    // tests.
    QLoggingCategory::setFilterRules(QStringLiteral("varnesk.session=false"));
    // For most rows the test is that this call returns at all. The recorder adds to it by asking
    // for 40 fields of each routed line, most of which do not exist.
    m_session->ProcessServerLine(line);
    QLoggingCategory::setFilterRules(QString());
    const TServerLine parsed(line);
    // A line that TServerLine itself rejects must leave no trace: nothing routed, no error shown
    // and no event.
    if (!parsed.IsValid())
        QVERIFY(m_recorder->routed.isEmpty() && m_recorder->errors.isEmpty() && m_recorder->events.isEmpty());
    if (parsed.Word() == u"ChatGenData" && parsed.FieldCount() == 1)
        QCOMPARE(Constant::RoomEmail, QString());
}

void tst_Dispatcher::randomBytes()
{
    QLoggingCategory::setFilterRules(QStringLiteral("varnesk.session=false"));
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(9);
    // One splitter serves all rounds, as it would on a connection, and the bytes pass through it
    // instead of going straight to the session.
    TLineSplitter splitter;
    for (int round = 0; round < 2000; ++round) {
        // Between 0 and 199 bytes. The array starts uninitialised, which is fine because the loop
        // below writes each byte.
        QByteArray bytes(int(random.bounded(200)), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        // Now and then a known word in front, so handlers see garbage fields.
        if (round % 3 == 0)
            bytes.prepend(ServerWordText(ServerWord(random.bounded(ServerWordCount))).toUtf8() + '|');
        // Ends the round's data, so nothing waits for the next round.
        bytes.append('\n');
        splitter.Append(bytes);
        QString line;
        // A loop, because random bytes can contain line feeds of their own and one round may then
        // give several lines.
        while (splitter.TakeLine(line))
            m_session->ProcessServerLine(line);
    }
    QLoggingCategory::setFilterRules(QString());
}

void tst_Dispatcher::logsNoSecrets()
{
    // Debug messages are switched on as well, so the most talkative setting is the one tested.
    QLoggingCategory::setFilterRules(QStringLiteral("varnesk.session.debug=true"));
    // Emptied before the handler goes in, so that what is checked below was logged by the five
    // lines that follow.
    g_logged.clear();
    g_previousHandler = qInstallMessageHandler(CaptureLog);
    const QString secret = QStringLiteral("S3cretPW");
    // The same secret in five places: as the new password, as a field in a user list entry, behind
    // an unknown word, as a whole line without a bar, and after a leading 2. The last two have no
    // field at all, so logging the "word" of such a line would give it away.
    m_session->ProcessServerLine(QStringLiteral("updateMyuser|Admin|BAN|u|u|") + secret + u'|');
    m_session->ProcessServerLine(QStringLiteral("GAUList|1|Sami|") + secret + QStringLiteral("|Member|"));
    m_session->ProcessServerLine(QStringLiteral("Unknown|") + secret + u'|');
    m_session->ProcessServerLine(secret);
    m_session->ProcessServerLine(QStringLiteral("2") + secret);
    // The handler and the rules are put back before the checks. A failing check returns at once
    // and would otherwise leave CaptureLog installed for the rest of the program.
    qInstallMessageHandler(g_previousHandler);
    QLoggingCategory::setFilterRules(QString());
    // The unknown word and the line without a bar were reported...
    QVERIFY2(g_logged.size() >= 2, qPrintable(g_logged.join(u'\n')));
    // ...and no message carries a field value.
    for (const QString &message : std::as_const(g_logged))
        QVERIFY2(!message.contains(secret), qPrintable(message));
}

// Runs with a QCoreApplication and no window system: the keep-alive timer needs an application
// object, and the windows are only simulated by m_open.
QTEST_GUILESS_MAIN(tst_Dispatcher)
#include "tst_dispatcher.moc"
