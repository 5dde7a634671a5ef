// The small dialogs' rules without a window: each message dialog's
// cleaning and line, the 250-character limit after cleaning, the password
// change's checks in their order, and the texts in both languages.
#include "room/core/Constant.h"
#include "room/window/dialogs/lines/DialogTexts.h"

#include <QtTest>

using Plan = TDialogSendPlan;
// Lets the two enums be stored in a QVariant, which the data tables and QFETCH use for their
// columns.
Q_DECLARE_METATYPE(TDialogSendPlan::Action)
Q_DECLARE_METATYPE(TPasswordRefusal)

namespace {

// Each of these letters takes one QChar but two bytes in UTF-8. The text is 500 bytes long and
// must still be accepted, which shows that the limit counts characters, not bytes.
const QString kArabic250 = QString(250, QChar(0x0645));

} // namespace

// Calls the planning and text functions directly with table rows. The only state the tests share
// is the interface language, which init() puts back.
class tst_DialogLines : public QObject
{
    Q_OBJECT
private slots:
    // messages() and reportTerms() change the language, so English is restored before every test
    // function and every data row.
    void init() { Constant::UiLanguage = QStringLiteral("0"); }
    void broadcast_data();
    void broadcast();
    void warning_data();
    void warning();
    void report_data();
    void report();
    void passwordChecks_data();
    void passwordChecks();
    void passwordLine();
    void messages_data();
    void messages();
    void reportTerms();
};

// A broadcast loses bars and ampersands, and a line break becomes "<br>". In the first row
// "a|&\r\nb" turns into "a<br>b", with the pair "\r\n" giving one break. The two flags follow as
// YES or NO, new window first.
void tst_DialogLines::broadcast_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<bool>("adminsOnly");
    QTest::addColumn<Plan::Action>("action");
    QTest::addColumn<QString>("line");
    QTest::newRow("two lines, bar and ampersand")
        << "a|&\r\nb" << false << false << Plan::Send << "1BroadCastMsg|a<br>b|NO|NO|";
    QTest::newRow("new window") << "hi" << true << false << Plan::Send << "1BroadCastMsg|hi|YES|NO|";
    QTest::newRow("admins only") << "hi" << false << true << Plan::Send << "1BroadCastMsg|hi|NO|YES|";
    QTest::newRow("both") << "hi" << true << true << Plan::Send << "1BroadCastMsg|hi|YES|YES|";
    QTest::newRow("markup is the receivers' to escape")
        << "<b>x</b>" << false << false << Plan::Send << "1BroadCastMsg|<b>x</b>|NO|NO|";
    // "<br>" counts as its four characters.
    QTest::newRow("250 with a break") << QString(246, u'x') + u'\n' << false << false << Plan::Send
                                      << "1BroadCastMsg|" + QString(246, u'x') + "<br>|NO|NO|";
    // Only 248 characters are typed, but after cleaning there are 247 + 4 = 251, one too many. The
    // row above has 246 + 4 = 250 and still goes out.
    QTest::newRow("251 with a break") << QString(247, u'x') + u'\n' << false << false << Plan::TooLong << "";
    QTest::newRow("250 Arabic letters") << kArabic250 << false << false << Plan::Send
                                        << "1BroadCastMsg|" + kArabic250 + "|NO|NO|";
    // An empty input gives no line and no message, whatever the two flags say.
    QTest::newRow("empty") << "" << true << true << Plan::Nothing << "";
    // Only the input counts as empty; a text that cleans to nothing goes.
    QTest::newRow("only a bar") << "|" << false << false << Plan::Send << "1BroadCastMsg||NO|NO|";
}

// The line is compared for the rows that send nothing too, so a plan that refuses must leave it
// empty.
void tst_DialogLines::broadcast()
{
    QFETCH(QString, input);
    QFETCH(bool, newWindow);
    QFETCH(bool, adminsOnly);
    QFETCH(Plan::Action, action);
    QFETCH(QString, line);
    const Plan plan = PlanBroadcast(input, newWindow, adminsOnly);
    QCOMPARE(plan.action, action);
    QCOMPARE(plan.Line, line);
}

// Warnings drop line breaks instead of turning them into "<br>", and no space takes their place.
// The receiver's id, 42 throughout this table, is the last field.
void tst_DialogLines::warning_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<Plan::Action>("action");
    QTest::addColumn<QString>("line");
    QTest::newRow("words run together across a break")
        << "stop\r\nnow\nplease" << Plan::Send << "1SendWarning|stopnowplease|42|";
    QTest::newRow("bar and ampersand") << "a|b&c" << Plan::Send << "1SendWarning|abc|42|";
    // 254 characters are typed, of which four are removed. The limit is applied to the 250 that
    // remain, so the text is sent.
    QTest::newRow("250 after cleaning") << QString(250, u'w') + "\r\n|&" << Plan::Send
                                        << "1SendWarning|" + QString(250, u'w') + "|42|";
    QTest::newRow("251") << QString(251, u'w') << Plan::TooLong << "";
    QTest::newRow("250 Arabic letters") << kArabic250 << Plan::Send << "1SendWarning|" + kArabic250 + "|42|";
    QTest::newRow("empty") << "" << Plan::Nothing << "";
}

void tst_DialogLines::warning()
{
    QFETCH(QString, input);
    QFETCH(Plan::Action, action);
    QFETCH(QString, line);
    const Plan plan = PlanWarning(input, QStringLiteral("42"));
    QCOMPARE(plan.action, action);
    QCOMPARE(plan.Line, line);
}

// Reports drop the same characters as warnings and also every "<" and ">", while the text between
// the brackets stays. The line has no receiver field.
void tst_DialogLines::report_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<Plan::Action>("action");
    QTest::addColumn<QString>("line");
    QTest::newRow("tag brackets removed")
        << "see <img src=x onerror=y> <<here>>" << Plan::Send << "1SendReport|see img src=x onerror=y here|";
    QTest::newRow("breaks, bar, ampersand") << "a\r\nb|c&d" << Plan::Send << "1SendReport|abcd|";
    // 252 characters go in and the two brackets come out, which leaves exactly the allowed 250.
    QTest::newRow("250 after cleaning") << QString(250, u'r') + "<>" << Plan::Send
                                        << "1SendReport|" + QString(250, u'r') + "|";
    QTest::newRow("251") << QString(251, u'r') << Plan::TooLong << "";
    QTest::newRow("250 Arabic letters") << kArabic250 << Plan::Send << "1SendReport|" + kArabic250 + "|";
    QTest::newRow("empty") << "" << Plan::Nothing << "";
}

void tst_DialogLines::report()
{
    QFETCH(QString, input);
    QFETCH(Plan::Action, action);
    QFETCH(QString, line);
    const Plan plan = PlanReport(input);
    QCOMPARE(plan.action, action);
    QCOMPARE(plan.Line, line);
}

// The refusal shown belongs to the first check that fails: the old password, then the repetition,
// then an empty new password. The bar and line break check is covered by rows that pass these
// three.
void tst_DialogLines::passwordChecks_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<TPasswordRefusal>("refusal");
    using R = TPasswordRefusal;
    QTest::newRow("accepted") << "Secret1"
                              << "n"
                              << "n" << R::None;
    QTest::newRow("wrong old") << "other"
                               << "n"
                               << "n" << R::Wrong;
    // The comparison with the stored password is exact, so "secret1" does not pass for "Secret1".
    QTest::newRow("old in another letter case") << "secret1"
                                                << "n"
                                                << "n" << R::Wrong;
    // The first failed check is the one shown.
    QTest::newRow("wrong old and mismatch") << "x"
                                            << "a"
                                            << "b" << R::Wrong;
    QTest::newRow("repetition one character off") << "Secret1"
                                                  << "newpass"
                                                  << "newpasS" << R::NotMatched;
    QTest::newRow("empty new and repetition") << "Secret1"
                                              << ""
                                              << "" << R::Empty;
    // The new password is empty here too, but it differs from the repetition and that is checked
    // earlier, so the refusal is NotMatched and not Empty.
    QTest::newRow("empty new, repetition given") << "Secret1"
                                                 << ""
                                                 << "n" << R::NotMatched;
    // The bar separates the fields of a line. With "a|b" the change line would read
    // "1ChangeUserPass|o|a|b|a|b|", six fields instead of four. The same refusal value is used for
    // bars and for both line break characters.
    QTest::newRow("bar in the new password") << "Secret1"
                                             << "a|b"
                                             << "a|b" << R::LineBreak;
    QTest::newRow("line feed in the new password") << "Secret1"
                                                   << "a\nb"
                                                   << "a\nb" << R::LineBreak;
    QTest::newRow("carriage return in the new password") << "Secret1"
                                                         << "a\rb"
                                                         << "a\rb" << R::LineBreak;
    QTest::newRow("Arabic new password") << "Secret1"
                                         << "كلمة"
                                         << "كلمة" << R::None;
}

void tst_DialogLines::passwordChecks()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, repeat);
    QFETCH(TPasswordRefusal, refusal);
    // The last argument is the current password that the old one is compared with; it is "Secret1"
    // for every row.
    QCOMPARE(CheckPasswordChange(oldPassword, newPassword, repeat, QStringLiteral("Secret1")), refusal);
}

// The new password travels twice, followed by a closing bar as in the other lines. Joining the
// meeting needs no fields at all.
void tst_DialogLines::passwordLine()
{
    QCOMPARE(ChangePasswordLine("o", "n", "n"), QStringLiteral("1ChangeUserPass|o|n|n|"));
    QCOMPARE(JoinMeetingLine(), QStringLiteral("1JOINMEETING|"));
}

// The texts stand in the order in which messages() collects them, so a new text has to be added at
// the same position in all three lists. The sixth is empty because an accepted change has no
// message. The spaces around the button captions and after the invitation are part of the texts.
void tst_DialogLines::messages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << "0"
                             << QStringList{"Maximum Message Length is 250",
                                            "Wrong Password",
                                            "New Password is not Matched",
                                            "New Password is Empty",
                                            "A password cannot contain \"|\" or a line break!",
                                            "",
                                            "Lina Invited You To Join Meeting ",
                                            " Accept ",
                                            " Reject "};
    QTest::newRow("Arabic") << "1"
                            << QStringList{"الحد الاقصى للرسالة هو 250 حرف",
                                           "كلمة المرور خطأ",
                                           "كلمة المرور الجديدة غير متطابقة أعد المحاولة",
                                           "قم بأدخال كلمة المرور الجديدة",
                                           "كلمة المرور لا يمكن أن تحتوي على \"|\" أو سطر جديد!",
                                           "",
                                           "Lina يدعوك للانضمام لغرفة الأجتماعات ",
                                           " قبول ",
                                           " رفض "};
}

void tst_DialogLines::messages()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    // Set before the texts are collected, since each function picks its language when it is
    // called.
    Constant::UiLanguage = language;
    using R = TPasswordRefusal;
    const QStringList shown = {TooLongMessage(),
                               PasswordRefusalMessage(R::Wrong),
                               PasswordRefusalMessage(R::NotMatched),
                               PasswordRefusalMessage(R::Empty),
                               PasswordRefusalMessage(R::LineBreak),
                               PasswordRefusalMessage(R::None),
                               MeetingInvitationText(QStringLiteral("Lina")),
                               AcceptCaption(),
                               RejectCaption()};
    QCOMPARE(shown, texts);
}

void tst_DialogLines::reportTerms()
{
    const QStringList english = ReportTermsEnglish().split(QStringLiteral("\r\n"));
    QCOMPARE(english.size(), 14);
    QCOMPARE(english.value(0), QStringLiteral("Report Terms : "));
    QCOMPARE(english.value(1), QStringLiteral("The Support Doesnt invloved in the Owner decisions"));
    QCOMPARE(english.value(3), QStringLiteral("Your report should be certain to a global issue "));
    QCOMPARE(english.value(4), QStringLiteral("that violates the program policies"));
    QCOMPARE(english.value(5), QString());
    QCOMPARE(english.value(9), QStringLiteral("Posting pictures or videos of yourself or "));
    QCOMPARE(english.value(13), QStringLiteral("Greetings From Varnesk Team."));
    // The Arabic terms have the same lines, the empty one in the same place.
    const QStringList arabic = ReportTermsArabic().split(QStringLiteral("\r\n"));
    QCOMPARE(arabic.size(), english.size());
    // A null QString compares equal to an empty one, so this finds the first empty line, which
    // must stand at index 5 as in English.
    QCOMPARE(arabic.indexOf(QString()), 5);
    QCOMPARE(ReportTerms(), ReportTermsEnglish());
    // "0" selects English. The value "2" here shows that the Arabic terms do not depend on the
    // language being exactly "1".
    Constant::UiLanguage = QStringLiteral("2");
    QCOMPARE(ReportTerms(), ReportTermsArabic());
}

// Needs no display, because only strings and enums are tested; a core application object is
// enough.
QTEST_GUILESS_MAIN(tst_DialogLines)
#include "tst_dialoglines.moc"
