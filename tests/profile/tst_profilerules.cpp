// The profile windows' rules without a window: the control panel's
// "Change" line, the upload answers, what a registration type unlocks, the
// profile's cleaning and lines, the icon steps, the password checks and the
// password kept while a change waits for the server.
#include "room/core/Constant.h"
#include "room/window/profile/core/PanelRules.h"
#include "room/window/profile/core/PasswordChange.h"
#include "room/window/profile/core/ProfileRules.h"
#include "room/window/profile/core/UploadAnswers.h"
#include "shared/Base64.h"

#include <QtTest>

namespace {

// The JSON a line carries in its one Base64 field.
QString DecodedField(const QString &line, const QString &word)
{
    if (!line.startsWith(word + u'|') || !line.endsWith(u'|'))
        return QStringLiteral("(not a %1 line: %2)").arg(word, line);
    const QString field = line.mid(word.size() + 1, line.size() - word.size() - 2);
    if (field.contains(u'|'))
        return QStringLiteral("(more than one field)");
    return DecodeBase64(field);
}

void SetLanguage(bool arabic) { Constant::UiLanguage = arabic ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

class tst_ProfileRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void panelChange_data();
    void panelChange();
    void iconStyleEntry_data();
    void iconStyleEntry();
    void uploadAnswers_data();
    void uploadAnswers();
    void regShape_data();
    void regShape();
    void aboutText_data();
    void aboutText();
    void profileLine();
    void statusLine();
    void iconSteps_data();
    void iconSteps();
    void passwordChecks_data();
    void passwordChecks();
    void passwordKeptUntilRefused();
    void changeTextsWiped();
};

void tst_ProfileRules::init()
{
    using namespace Constant;
    SetLanguage(false);
    for (QString *value :
         {&RegRealName, &RegGender, &RegBirthPlace, &RegLivesIn, &RegBirthday, &RegRelation, &RegWork, &RegTitle,
          &RegNameBgColor, &RegAbout, &RegProfileImage, &RegUserColor, &RegBlink, &RegNameBgImage, &RegNameFrame,
          &RegPassword, &ChangeRegCurrentPass, &ChangeRegNewPass, &ChangeRegPassCode})
        value->clear();
    PasswordChangeRefused();
}

void tst_ProfileRules::panelChange_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("json"); // empty: "Write the Security Code " and nothing sent

    QTest::newRow("code as typed") << QStringLiteral("a\"&|b") << QStringLiteral("Room") << 0
                                   << QStringLiteral(R"({"ManagePass":"a\"&|b","Loginicons":"NEW","details":"Room",)"
                                                     R"("image":"http://panel/r.png"})");
    QTest::newRow("details cleaned") << QStringLiteral("c") << QStringLiteral(" x|y&z \r\nend ") << 1
                                     << QStringLiteral(R"({"ManagePass":"c","Loginicons":"OLD","details":"xyz end",)"
                                                       R"("image":"http://panel/r.png"})");
    QTest::newRow("arabic") << QStringLiteral("كود") << QStringLiteral("غرفة الأصدقاء") << 1
                            << QStringLiteral(R"({"ManagePass":"كود","Loginicons":"OLD","details":"غرفة الأصدقاء",)"
                                              R"("image":"http://panel/r.png"})");
    QTest::newRow("no code") << QString() << QStringLiteral("Room") << 0 << QString();
}

void tst_ProfileRules::panelChange()
{
    QFETCH(QString, code);
    QFETCH(QString, details);
    QFETCH(int, entry);
    QFETCH(QString, json);
    const TPanelChange change = PanelChange(code, details, entry, QStringLiteral("http://panel/r.png"));
    QCOMPARE(change.NeedsCode, json.isEmpty());
    if (json.isEmpty()) {
        QVERIFY(change.Line.isEmpty());
        QCOMPARE(WriteSecurityCodeText(), QStringLiteral("Write the Security Code "));
        SetLanguage(true);
        QCOMPARE(WriteSecurityCodeText(), QStringLiteral("أكتب كود الحماية "));
        return;
    }
    QCOMPARE(DecodedField(change.Line, QStringLiteral("1UPDTMAINROOM")), json);
}

void tst_ProfileRules::iconStyleEntry_data()
{
    QTest::addColumn<QString>("iconStyle");
    QTest::addColumn<int>("entry");
    QTest::newRow("NEW") << "NEW" << 0;
    QTest::newRow("OLD") << "OLD" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("new") << "new" << 1;
}

void tst_ProfileRules::iconStyleEntry()
{
    QFETCH(QString, iconStyle);
    QFETCH(int, entry);
    QCOMPARE(IconStyleEntry(iconStyle), entry);
    QCOMPARE(IconWordOfEntry(entry), entry == 0 ? QStringLiteral("NEW") : QStringLiteral("OLD"));
}

void tst_ProfileRules::uploadAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("roomEnglish");
    QTest::addColumn<QString>("profileEnglish");
    QTest::addColumn<QString>("profileArabic");

    const QString large = QStringLiteral("image is Too Large max size is 300 KB");
    const QString largeAr = QStringLiteral("الصورة حجمها كبير الحد الأقصى هو 300 كيلوبت");
    QTest::newRow("address") << " http://panel/uploads/1.png\r\n"
                             << int(TUploadAnswer::Address) << ""
                             << ""
                             << "";
    QTest::newRow("errorcode") << "errorcode" << int(TUploadAnswer::WrongCode) << "Room code is wrong"
                               << "Login information is wrong"
                               << "معلومات خطأ";
    QTest::newRow("large") << "large" << int(TUploadAnswer::TooLarge) << large << large << largeAr;
    QTest::newRow(" large ") << " large " << int(TUploadAnswer::TooLarge) << large << large << largeAr;
    QTest::newRow("Large") << "Large" << int(TUploadAnswer::Ignored) << ""
                           << ""
                           << "";
    QTest::newRow("error") << "error" << int(TUploadAnswer::BadPicture) << "invalid Image"
                           << "invalid Image"
                           << "الصورة بها مشكلة";
    QTest::newRow("junk") << "junk" << int(TUploadAnswer::Ignored) << ""
                          << ""
                          << "";
    QTest::newRow("no server") << "" << int(TUploadAnswer::Ignored) << ""
                               << ""
                               << "";
}

void tst_ProfileRules::uploadAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, kind);
    QFETCH(QString, roomEnglish);
    QFETCH(QString, profileEnglish);
    QFETCH(QString, profileArabic);
    const TUploadAnswer read = ReadUploadAnswer(answer);
    QCOMPARE(int(read), kind);
    QCOMPARE(UploadAnswerMessage(read, TUploadKind::Room), roomEnglish);
    QCOMPARE(UploadAnswerMessage(read, TUploadKind::Profile), profileEnglish);
    SetLanguage(true);
    QCOMPARE(UploadAnswerMessage(read, TUploadKind::Profile), profileArabic);
    if (read == TUploadAnswer::WrongCode)
        QCOMPARE(UploadAnswerMessage(read, TUploadKind::Room), QStringLiteral("كود الغرفة خطأ"));
}

void tst_ProfileRules::regShape_data()
{
    QTest::addColumn<QString>("regType");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("entries"); // "none" and the numbers
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("prime");
    QTest::newRow("none") << "" << false << 0 << false << false;
    QTest::newRow("PROTECT") << "PROTECT" << true << 3 << false << false;
    QTest::newRow("GOLD") << "GOLD" << true << 3 << true << false;
    QTest::newRow("PRIME") << "PRIME" << true << 36 << true << true;
    QTest::newRow("gold") << "gold" << false << 0 << false << false;
}

void tst_ProfileRules::regShape()
{
    QFETCH(QString, regType);
    QFETCH(bool, registered);
    QFETCH(int, entries);
    QFETCH(bool, enabled);
    QFETCH(bool, prime);
    const TRegShape shape = RegShape(regType);
    QCOMPARE(shape.Registered, registered);
    QCOMPARE(int(shape.BgEntries.size()), entries);
    QCOMPARE(shape.BgEnabled, enabled);
    QCOMPARE(shape.PrimeControls, prime);
    if (entries) {
        QCOMPARE(shape.BgEntries.first(), QStringLiteral("none"));
        QCOMPARE(shape.BgEntries.last(), QString::number(entries - 1));
        QCOMPARE(BgSelection(shape.BgEntries, QStringLiteral("null")), -1);
        QCOMPARE(BgSelection(shape.BgEntries, QString()), -1);
        QCOMPARE(BgSelection(shape.BgEntries, QStringLiteral("2")), 2);
        QCOMPARE(BgSelection(shape.BgEntries, QStringLiteral("7")), prime ? 7 : -1);
    }
}

void tst_ProfileRules::aboutText_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("edited"); // as the memo shows it
    QTest::addColumn<QString>("sent");
    QTest::newRow("word") << "one amp;lt;bramp;gt;two"
                          << "one \r\ntwo"
                          << "one amp;lt;bramp;gt;two";
    QTest::newRow("br any case") << "a<BR>b<br>c"
                                 << "a\r\nb\r\nc"
                                 << "aamp;lt;bramp;gt;bamp;lt;bramp;gt;c";
    QTest::newRow("plain") << "  Hello  "
                           << "  Hello  "
                           << "Hello";
}

void tst_ProfileRules::aboutText()
{
    QFETCH(QString, received);
    QFETCH(QString, edited);
    QFETCH(QString, sent);
    QCOMPARE(AboutForEdit(received), edited);
    QCOMPARE(AboutForSend(edited), sent);
    // Typed: "&" and "|" go, each line break becomes the word.
    QCOMPARE(AboutForSend(QStringLiteral("Tom & Jerry\r\nA|B")), QStringLiteral("Tom  Jerryamp;lt;bramp;gt;AB"));
}

void tst_ProfileRules::profileLine()
{
    using namespace Constant;
    RegRealName = QStringLiteral(" Nour & co ");
    RegGender = QStringLiteral("F");
    RegBirthPlace = QStringLiteral("Tyre|");
    RegLivesIn = QStringLiteral("بيروت");
    RegBirthday = QStringLiteral("2000");
    RegRelation = QStringLiteral("-");
    RegWork = QStringLiteral("Singer\r\n");
    RegTitle = QStringLiteral("Mood");
    RegNameBgColor = QStringLiteral("FFF8DC");
    RegAbout = QStringLiteral("line one & two\r\nline | three");
    RegProfileImage = EncodeBase64(QStringLiteral("http://panel/p.png"));
    RegUserColor = QStringLiteral("B8860B");
    RegBlink = QStringLiteral("YES");
    RegNameBgImage = QStringLiteral("2");
    RegNameFrame = QString();
    const QString line = CleanedProfileLine();
    const QString json = QStringLiteral(R"({"realName":"Nour  co","Gender":"F","birthplace":"Tyre","livesin":"بيروت",)"
                                        R"("birthday":"2000","relation":"-","work":"Singer","registeredTitle":"Mood",)"
                                        R"("namebgcolor":"FFF8DC","about":"line one  twoamp;lt;bramp;gt;line  three",)")
                         + QStringLiteral(R"("ProfileImage":"%1","userColorReg":"B8860B","registereduserBlink":"YES",)")
                               .arg(EncodeBase64(QStringLiteral("http://panel/p.png")))
                         + QStringLiteral(R"("namgbgimg":"2","nameframe":""})");
    QCOMPARE(DecodedField(line, QStringLiteral("1EditPrfl")), json);
    QCOMPARE(line, QStringLiteral("1EditPrfl|") + EncodeBase64(json) + u'|');
    // Cleaned in place.
    QCOMPARE(RegRealName, QStringLiteral("Nour  co"));
    QCOMPARE(RegAbout, QStringLiteral("line one  twoamp;lt;bramp;gt;line  three"));
    // Shown in two lines again.
    QCOMPARE(AboutForEdit(RegAbout), QStringLiteral("line one  two\r\nline  three"));
}

void tst_ProfileRules::statusLine()
{
    Constant::MyIcon = QStringLiteral("3");
    Constant::MyStatus = QStringLiteral("2");
    Constant::BlockPrivate = QStringLiteral("YES");
    QCOMPARE(StatusLine(), QStringLiteral("1ChngPrf|3|2|YES|"));
    QCOMPARE(StatusCaption(2), QStringLiteral("Busy"));
    QCOMPARE(StatusCaption(6), QString());
}

void tst_ProfileRules::iconSteps_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    QTest::newRow("0") << "0" << 0 << "1"
                       << "44";
    QTest::newRow("44") << "44" << 44 << "0"
                        << "43";
    QTest::newRow("17") << "17" << 17 << "18"
                        << "16";
    QTest::newRow("45") << "45" << -1 << "1"
                        << "44";
    QTest::newRow("-1") << "-1" << -1 << "1"
                        << "44";
    QTest::newRow("empty") << "" << -1 << "1"
                           << "44";
    QTest::newRow("x") << "x" << -1 << "1"
                       << "44";
}

void tst_ProfileRules::iconSteps()
{
    QFETCH(QString, icon);
    QFETCH(int, index);
    QFETCH(QString, next);
    QFETCH(QString, previous);
    QCOMPARE(IconIndex(icon), index);
    QCOMPARE(NextIcon(icon), next);
    QCOMPARE(PrevIcon(icon), previous);
}

void tst_ProfileRules::passwordChecks_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("arabic");
    // The login's password is "Secret".
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << int(TPassCheck::MissingCurrent) << "Please Write the Current Pass"
                               << "أكتب كلمة المرور الحالية";
    QTest::newRow("no new") << "Secret"
                            << ""
                            << "c" << int(TPassCheck::MissingNew) << "Please Write the New Pass"
                            << "أكتب كلمة المرور الجديدة";
    QTest::newRow("no code, wrong current") << "wrong"
                                            << "n"
                                            << "" << int(TPassCheck::MissingCode) << "Please Write the Pass Code"
                                            << "أكتب كود الأسم";
    QTest::newRow("case only") << "secret"
                               << "n"
                               << "c" << int(TPassCheck::WrongCurrent) << "Current Password is Wrong"
                               << "كلمة المرور الحالية خطأ";
    const QString bad = QStringLiteral("A password cannot contain \"|\" or a line break!");
    const QString badAr = QStringLiteral("كلمة المرور لا يمكن أن تحتوي على \"|\" أو سطر جديد!");
    QTest::newRow("bar in new") << "Secret"
                                << "a|b"
                                << "c" << int(TPassCheck::BadCharacter) << bad << badAr;
    QTest::newRow("line break in code") << "Secret"
                                        << "n"
                                        << "c\n"
                                        << int(TPassCheck::BadCharacter) << bad << badAr;
    QTest::newRow("bar and wrong current") << "Wrong"
                                           << "a|b"
                                           << "c" << int(TPassCheck::WrongCurrent) << "Current Password is Wrong"
                                           << "كلمة المرور الحالية خطأ";
    QTest::newRow("ok") << "Secret"
                        << "n"
                        << "p" << int(TPassCheck::Ok) << ""
                        << "";
}

void tst_ProfileRules::passwordChecks()
{
    QFETCH(QString, current);
    QFETCH(QString, next);
    QFETCH(QString, code);
    QFETCH(int, check);
    QFETCH(QString, english);
    QFETCH(QString, arabic);
    const TPassCheck result = CheckRegPasswordChange(current, next, code, QStringLiteral("Secret"));
    QCOMPARE(int(result), check);
    QCOMPARE(PassCheckMessage(result), english);
    SetLanguage(true);
    QCOMPARE(PassCheckMessage(result), arabic);
    if (result == TPassCheck::Ok)
        QCOMPARE(PasswordChangeLine(current, next, code), QStringLiteral("1ChangeRegpass|Secret|n|p|"));
}

void tst_ProfileRules::passwordKeptUntilRefused()
{
    Constant::RegPassword = QStringLiteral("old");
    QVERIFY(!PasswordChangePending());
    // A refusal without a change waiting changes nothing.
    PasswordChangeRefused();
    QCOMPARE(Constant::RegPassword, QStringLiteral("old"));

    PasswordChangeSent(QStringLiteral("new"));
    QVERIFY(PasswordChangePending());
    QCOMPARE(Constant::RegPassword, QStringLiteral("new"));
    PasswordChangeRefused();
    QCOMPARE(Constant::RegPassword, QStringLiteral("old"));
    QVERIFY(!PasswordChangePending());

    // Two changes: a refusal answers the last one.
    PasswordChangeSent(QStringLiteral("new"));
    PasswordChangeSent(QStringLiteral("newer"));
    PasswordChangeRefused();
    QCOMPARE(Constant::RegPassword, QStringLiteral("new"));
}

void tst_ProfileRules::changeTextsWiped()
{
    using namespace Constant;
    ChangeRegCurrentPass = QStringLiteral("cur");
    ChangeRegCurrentPass.detach();
    ChangeRegNewPass = QStringLiteral("next");
    ChangeRegNewPass.detach();
    ChangeRegPassCode = QStringLiteral("code");
    ChangeRegPassCode.detach();
    // The new password taken over must survive the wipe of the page's text.
    PasswordChangeSent(ChangeRegNewPass);
    WipeChangeRegTexts();
    QVERIFY(ChangeRegCurrentPass.isEmpty());
    QVERIFY(ChangeRegNewPass.isEmpty());
    QVERIFY(ChangeRegPassCode.isEmpty());
    QCOMPARE(RegPassword, QStringLiteral("next"));
}

QTEST_GUILESS_MAIN(tst_ProfileRules)
#include "tst_profilerules.moc"
