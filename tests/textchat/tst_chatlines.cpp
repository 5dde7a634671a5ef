// The text chat's rules without a window: what a message box sends (or the
// notice it shows), the exact fragments of "msg", "Upmsg" and notices in
// both chat styles, and the fields of hostile senders made harmless.
#include "room/core/Constant.h"
#include "room/core/SmileyCodes.h"
#include "room/window/textchat/lines/ChatFieldRules.h"
#include "room/window/textchat/lines/ChatFragments.h"
#include "room/window/textchat/lines/ChatSending.h"
#include "shared/Base64.h"
#include "shared/ExeFolder.h"

#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <QUrl>

namespace {

// The address is made at run time from GetDataFolder(), so the expected rows can hold "%1" instead
// of a path that fits one machine.
QString Uicons() { return QUrl::fromLocalFile(GetDataFolder() + QStringLiteral("Uicons/")).toString(); }

// An expected fragment with "%1" standing for the Uicons folder's address.
QString WithUicons(QString expected) { return expected.replace(QStringLiteral("%1"), Uicons()); }

// Leaves FontItalic and FontUnderline unset, which is why the expected fragments hold an empty
// "font-style: ;" and "text-decoration:;". Size 16 differs from the 14 that FromSession() falls
// back to, so a fragment that ignored the look would not match.
TChatLineLook Look(bool modern, bool newIcons = true)
{
    TChatLineLook look;
    look.Modern = modern;
    look.NewIcons = newIcons;
    look.FontSize = QStringLiteral("16");
    look.FontBold = QStringLiteral("bold");
    look.UiconsFolder = GetDataFolder() + QStringLiteral("Uicons/");
    return look;
}

// Tags in a fragment, by name, lower case.
QStringList Tags(const QString &html)
{
    // Takes opening and closing tags alike and captures the name alone, so a DIV opened and closed
    // gives div, div. An escaped tag has no raw "<" and gives nothing, so the list holds live tags
    // and no escaped ones.
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([A-Za-z][A-Za-z0-9]*)"));
    QStringList names;
    for (auto it = tag.globalMatch(html); it.hasNext();)
        names << it.next().captured(1).toLower();
    return names;
}

const QString Long240 = QString(240, u'a');

} // namespace

// Qt Test calls the private slots as tests, and one with a partner ending in _data runs once per
// row of it. Much of the input goes in as arguments, but the language, the smiley set and the
// values behind FromSession() come from globals in Constant, so a test that needs another value
// sets it before the call.
class tst_ChatLines : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sending_data();
    void sending();
    void cleaningKeepsArabicAndInnerBlanks();
    void messageFragment_data();
    void messageFragment();
    void pictureFragment_data();
    void pictureFragment();
    void systemLine_data();
    void systemLine();
    void smileySets_data();
    void smileySets();
    void hostileFields_data();
    void hostileFields();
    void fieldRules();
    void timeStamp_data();
    void timeStamp();
    void mention_data();
    void mention();
    void lookFromSession();
    void uploadAnswers_data();
    void uploadAnswers();
    void notices();
};

// Qt Test calls this before every test function and every data row. sending(), smileySets(),
// hostileFields() and notices() change these globals and do not put them back, so without the
// reset a result would depend on which test ran before.
void tst_ChatLines::init()
{
    Constant::UiLanguage = QStringLiteral("0");
    Constant::RoomSmileySet = QString();
}

// Each row gives what PlanRoomMessage gets and the three results it must match: the line, the
// notice and whether the box is emptied. The colour is the fixed 00FF00 that sending() passes, so
// it shows up in each line that is sent.
void tst_ChatLines::sending_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("muted");
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("line");   // sent, "" for none
    QTest::addColumn<QString>("notice"); // shown, "" for none
    QTest::addColumn<bool>("cleared");

    const QString en = QStringLiteral("0");
    const QString ar = QStringLiteral("1");
    const QString hi = QStringLiteral("hi");
    // The mute comes first, even before an empty box, and empties the box.
    QTest::newRow("muted") << en << "YES" << "All" << 5 << hi << "" << " Your Text is Muted ! " << true;
    QTest::newRow("muted, empty box") << en << "YES" << "All" << 0 << "" << "" << " Your Text is Muted ! " << true;
    QTest::newRow("muted, Arabic") << ar << "YES" << "All" << 0 << hi << "" << " أنت ممنوع من الكتابة ! " << true;
    QTest::newRow("mute flag NO") << en << "NO" << "All" << 0 << hi << "1msg|hi|00FF00|" << "" << true;
    // Each policy against the levels around its bound; a refusal keeps the box.
    const struct {
        // An empty English text marks the pair as allowed, so no separate flag is kept. By these
        // rows "Member" lets in level 1 and up, "Admins" level 2 and up, "Disable" refuses even 9,
        // and a word that is none of these lets level 0 through.
        const char *policy;
        int level;
        const char *english;
        const char16_t *arabic;
    } policies[] = {
        {"All", 0, "", u""},
        {"Member", 0, " Text Chat is Available Only To Members And Admins ", u" الرسائل متاحة فقط للأعضاء و المشرفين "},
        {"Member", 1, "", u""},
        {"Member", 5, "", u""},
        {"Admins", 0, " Text Chat is Available Only To Admins ", u" الرسائل متاحة فقط للمشرفين"},
        {"Admins", 1, " Text Chat is Available Only To Admins ", u" الرسائل متاحة فقط للمشرفين"},
        {"Admins", 2, "", u""},
        {"Admins", 9, "", u""},
        {"Disable", 0, " Text Chat is Disabled ", u" الرسائل ممنوعة "},
        {"Disable", 9, " Text Chat is Disabled ", u" الرسائل ممنوعة "},
        {"other word", 0, "", u""},
    };
    for (const auto &p : policies) {
        // True when the first character is not the end of the text. The line and the box follow
        // from this one value: "Admins" with level 1 expects no line, a notice, and the box kept.
        const bool refused = *p.english != 0;
        const QString sent = refused ? QString() : QStringLiteral("1msg|hi|00FF00|");
        QTest::addRow("%s, level %d", p.policy, p.level)
            << en << "NO" << p.policy << p.level << hi << sent << p.english << !refused;
        QTest::addRow("%s, level %d, Arabic", p.policy, p.level)
            << ar << "NO" << p.policy << p.level << hi << sent << QString::fromUtf16(p.arabic) << !refused;
    }
    // Empty, and the length rule counted before cleaning.
    QTest::newRow("empty") << en << "NO" << "All" << 0 << "" << "" << "" << false;
    QTest::newRow("240 characters") << en << "NO" << "All" << 0 << Long240 << "1msg|" + Long240 + "|00FF00|" << ""
                                    << true;
    // One over the limit: nothing is sent and no notice is shown, yet the box is emptied, unlike
    // the empty text above.
    QTest::newRow("241 characters") << en << "NO" << "All" << 0 << Long240 + "a" << "" << "" << true;
    // 239 ampersands and one letter are 240 characters, so the text passes the limit and then
    // cleans to "b".
    QTest::newRow("240 that clean shorter") << en << "NO" << "All" << 0 << QString(239, u'&') + "b" << "1msg|b|00FF00|"
                                            << "" << true;
    // 240 ampersands and one letter are 241, so the text is dropped even though one character
    // would have been left.
    QTest::newRow("241 that would clean to one") << en << "NO" << "All" << 0 << QString(240, u'&') + "b" << "" << ""
                                                 << true;
    // Each character the cleaning removes or rewrites.
    QTest::newRow("ampersand removed") << en << "NO" << "All" << 0 << "a&b" << "1msg|ab|00FF00|" << "" << true;
    QTest::newRow("less-than") << en << "NO" << "All" << 0 << "a<b" << "1msg|a&lt;b|00FF00|" << "" << true;
    QTest::newRow("greater-than") << en << "NO" << "All" << 0 << "a>b" << "1msg|a&gt;b|00FF00|" << "" << true;
    QTest::newRow("carriage return") << en << "NO" << "All" << 0 << "a\rb" << "1msg|ab|00FF00|" << "" << true;
    QTest::newRow("line feed") << en << "NO" << "All" << 0 << "a\nb" << "1msg|ab|00FF00|" << "" << true;
    // The bar parts the fields of the line. Left in, "a|b" would give 1msg|a|b|00FF00| and put "b"
    // where the colour belongs.
    QTest::newRow("bar") << en << "NO" << "All" << 0 << "a|b" << "1msg|ab|00FF00|" << "" << true;
    QTest::newRow("double quote") << en << "NO" << "All" << 0 << "a\"b" << "1msg|ab|00FF00|" << "" << true;
    QTest::newRow("single quote") << en << "NO" << "All" << 0 << "a'b" << "1msg|ab|00FF00|" << "" << true;
    QTest::newRow("blanks trimmed") << en << "NO" << "All" << 0 << " \t a b \t " << "1msg|a b|00FF00|" << "" << true;
    // "&" goes before "<" is written: a typed entity cannot come through.
    QTest::newRow("typed entity") << en << "NO" << "All" << 0 << "&lt;b&gt;" << "1msg|lt;bgt;|00FF00|" << "" << true;
    // Removing "&" leaves the blanks on both its sides, hence two blanks before "c".
    QTest::newRow("mixed") << en << "NO" << "All" << 0 << "a<b & c" << "1msg|a&lt;b  c|00FF00|" << "" << true;
    QTest::newRow("x|y&z") << en << "NO" << "All" << 0 << "x|y&z" << "1msg|xyz|00FF00|" << "" << true;
    // A text that cleans to nothing sends nothing and keeps the box.
    QTest::newRow("line breaks and bars only") << en << "NO" << "All" << 0 << "\r\n||\n" << "" << "" << false;
    QTest::newRow("quotes only") << en << "NO" << "All" << 0 << "'\"'" << "" << "" << false;
    QTest::newRow("blanks only") << en << "NO" << "All" << 0 << "   " << "" << "" << false;
    QTest::newRow("Arabic") << ar << "NO" << "All" << 0 << "مرحبا بكم" << "1msg|مرحبا بكم|00FF00|" << "" << true;
}

void tst_ChatLines::sending()
{
    QFETCH(QString, language);
    QFETCH(QString, muted);
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(QString, box);
    QFETCH(QString, line);
    QFETCH(QString, notice);
    QFETCH(bool, cleared);
    // TextRefusalNotice gets just the refusal and takes the language from this global, so it must
    // be set before the notice is made. Mute, policy and level go in as arguments and need no
    // session state.
    Constant::UiLanguage = language;
    const TRoomSendPlan plan = PlanRoomMessage(box, muted, policy, level, QStringLiteral("00FF00"));
    QCOMPARE(plan.Line, line);
    QCOMPARE(TextRefusalNotice(plan.Refusal), notice);
    QCOMPARE(plan.ClearBox, cleared);
}

void tst_ChatLines::cleaningKeepsArabicAndInnerBlanks()
{
    const QString arabic = QStringLiteral("السلام عليكم ورحمة الله 😀");
    QCOMPARE(CleanChatText(arabic), arabic);
    QCOMPARE(CleanChatText(QStringLiteral("  a   b  ")), QStringLiteral("a   b"));
    // A no-break space is no blank to trim.
    QCOMPARE(CleanChatText(QStringLiteral("\u00A0a")), QStringLiteral("\u00A0a"));
    // The private chats share the plan after their own refusals.
    QCOMPARE(PlanChatText(QString(241, u'x')).action, TChatTextPlan::Drop);
    // Nothing and Drop are kept apart because the box is treated differently: a text that cleans
    // to nothing stays in it, an overlong one is removed from it, as the rows of sending() show.
    QCOMPARE(PlanChatText(QStringLiteral("|")).action, TChatTextPlan::Nothing);
    QCOMPARE(PlanChatText(QStringLiteral(" a<")).Text, QStringLiteral("a&lt;"));
}

// The fragments are compared character by character, letter case and double blanks included, so a
// change to the markup must be copied here exactly. The class sets the number in the first tag:
// Guest 0, Member 1, Admin 2, Master 4, after Q in Modern and after e in the other style.
void tst_ChatLines::messageFragment_data()
{
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QStringList>("fields"); // name, class, icon, colour, type
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // %1: the Uicons folder's address

    // In Modern the name is black whatever the sender's colour, and 1F34F1 colours the text alone.
    // The type GOLD adds the badge P.png inside the link, after two blanks.
    QTest::newRow("Modern, gold admin")
        << true << QStringList{"Mona", "Admin", "3", "1F34F1", "GOLD"} << "Welcome"
        << "<div class=\"Q2\"><img class=\"p\" src=\"%1U3.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"Mona : Welcome\" style=\"text-decoration: none; "
           "border: 0; color: #000000;\">Mona  <IMG alt=\"\" src=\"%1P.png\"></a></SPAN></DIV><DIV class=\"t2\" "
           "style=\"font-family:Tahoma; font-style: ; font-weight: bold; text-decoration:; font-size:16px;"
           "color:#1F34F1;\">Welcome</DIV></DIV></DIV>";
    QTest::newRow("Modern, guest, no badge")
        << true << QStringList{"Sam", "Guest", "0", "ff0000", ""} << "hi"
        << "<div class=\"Q0\"><img class=\"p\" src=\"%1U0.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"Sam : hi\" style=\"text-decoration: none; "
           "border: 0; color: #000000;\">Sam</a></SPAN></DIV><DIV class=\"t2\" style=\"font-family:Tahoma; "
           "font-style: ; font-weight: bold; text-decoration:; font-size:16px;color:#ff0000;\">hi</DIV></DIV></DIV>";
    // Here the sender's colour is used for the link, the name and the text. Icon 44 is the highest
    // allowed, and PROTECT brings the badge R.png.
    QTest::newRow("other style, protected member")
        << false << QStringList{"Nour", "Member", "44", "008029", "PROTECT"} << "hello"
        << "<div class=\"e1\"><span> <a href=\"txt://\" udata=\"Nour : hello\" style=\"text-decoration: none; "
           "border: 0; color: #008029;\"> <IMG class=\"p\"  SRC=\"%1U44.png\" > <p style=\"font-size:16px;"
           "color:#008029;\"> Nour</p>   <IMG alt=\"\" src=\"%1R.png\"></a></span><p style=\"font-family:Tahoma; "
           "font-style: ; font-weight: bold; text-decoration:; font-size:16px;color:#008029;\">hello</p></div>";
    QTest::newRow("other style, prime master")
        << false << QStringList{"Owner", "Master", "12", "E60000", "PRIME"} << "x"
        << "<div class=\"e4\"><span> <a href=\"txt://\" udata=\"Owner : x\" style=\"text-decoration: none; "
           "border: 0; color: #E60000;\"> <IMG class=\"p\"  SRC=\"%1U12.png\" > <p style=\"font-size:16px;"
           "color:#E60000;\"> Owner</p>   <IMG alt=\"\" src=\"%1PR.png\"></a></span><p style=\"font-family:Tahoma; "
           "font-style: ; font-weight: bold; text-decoration:; font-size:16px;color:#E60000;\">x</p></div>";
    // Sound forms: a colour that is not six hex digits is black, an icon that
    // is not 0..44 leaves its picture out.
    QTest::newRow("Modern, bad colour and icon")
        << true << QStringList{"Sam", "Guest", "45", "12345", ""} << "hi"
        << "<div class=\"Q0\"><DIV class=\"ti\">09:41 - pm</DIV><DIV class=\"n2\"><SPAN><a href=\"txt://\" "
           "udata=\"Sam : hi\" style=\"text-decoration: none; border: 0; color: #000000;\">Sam</a></SPAN></DIV>"
           "<DIV class=\"t2\" style=\"font-family:Tahoma; font-style: ; font-weight: bold; text-decoration:; "
           "font-size:16px;color:#000000;\">hi</DIV></DIV></DIV>";
    QTest::newRow("other style, bad colour and icon")
        << false << QStringList{"Sam", "Guest", "x", "red", ""} << "hi"
        << "<div class=\"e0\"><span> <a href=\"txt://\" udata=\"Sam : hi\" style=\"text-decoration: none; "
           "border: 0; color: #000000;\"> <p style=\"font-size:16px;color:#000000;\"> Sam</p> </a></span>"
           "<p style=\"font-family:Tahoma; font-style: ; font-weight: bold; text-decoration:; font-size:16px;"
           "color:#000000;\">hi</p></div>";
    // Entities the sender wrote for "<" and ">" stay and show as those signs.
    QTest::newRow("sent entities")
        << true << QStringList{"Sam", "Guest", "1", "000000", ""} << "a &lt;b&gt; c"
        << "<div class=\"Q0\"><img class=\"p\" src=\"%1U1.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"Sam : a &lt;b&gt; c\" style=\"text-decoration: none; "
           "border: 0; color: #000000;\">Sam</a></SPAN></DIV><DIV class=\"t2\" style=\"font-family:Tahoma; "
           "font-style: ; font-weight: bold; text-decoration:; font-size:16px;color:#000000;\">a &lt;b&gt; c</DIV>"
           "</DIV></DIV>";
    QTest::newRow("Arabic")
        << false << QStringList{"سامي", "Member", "2", "1F34F1", ""} << "مرحبا بكم"
        << "<div class=\"e1\"><span> <a href=\"txt://\" udata=\"سامي : مرحبا بكم\" style=\"text-decoration: none; "
           "border: 0; color: #1F34F1;\"> <IMG class=\"p\"  SRC=\"%1U2.png\" > <p style=\"font-size:16px;"
           "color:#1F34F1;\"> سامي</p> </a></span><p style=\"font-family:Tahoma; font-style: ; font-weight: bold; "
           "text-decoration:; font-size:16px;color:#1F34F1;\">مرحبا بكم</p></div>";
}

void tst_ChatLines::messageFragment()
{
    QFETCH(bool, modern);
    QFETCH(QStringList, fields);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const TChatSender sender{fields[0], fields[1], fields[2], fields[3], fields[4]};
    // 21:41:07 must show as 09:41 - pm, the time in the expected rows. A row without "%1" passes
    // through WithUicons unchanged.
    QCOMPARE(RoomMessageFragment(sender, text, Look(modern), QTime(21, 41, 7)), WithUicons(expected));
}

// A picture line differs from a message line: the name is not a link, no font style is written for
// the body, and the picture gets a fixed size of 250 by 250.
void tst_ChatLines::pictureFragment_data()
{
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");

    const QString pic = QStringLiteral("http://127.0.0.1:8780/uploads/u1.png");
    QTest::newRow("Modern")
        << true << QStringList{"Sam", "Member", "7", "008029", "GOLD"} << pic
        << "<div class=\"Q1\"><img class=\"p\" src=\"%1U7.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN>Sam  <IMG alt=\"\" src=\"%1P.png\"></SPAN></DIV><DIV class=\"t2\"><img  src=\""
           "http://127.0.0.1:8780/uploads/u1.png\" border=\"0\"  width=\"250\" height=\"250\"></DIV></DIV></DIV>";
    QTest::newRow("other style")
        << false << QStringList{"Sam", "Member", "7", "008029", ""} << pic
        << "<div class=\"e1\"><span> <IMG class=\"p\"  SRC=\"%1U7.png\" border=\"0\" alt=\"Sam\"> <p style=\""
           "font-size:16px;color:#008029;\"> Sam</p> </span><p><img src=\"http://127.0.0.1:8780/uploads/u1.png\" "
           "border=\"0\"  width=\"250\" height=\"250\"></p></div>";
    // The row's name selects the old icon set in pictureFragment(), where icon 7 is M7.png instead
    // of U7.png. The "&" in the address stays as written.
    QTest::newRow("https, old icons")
        << true << QStringList{"Sam", "Guest", "7", "008029", ""} << "https://pics.example/a.gif?x=1&y=2"
        << "<div class=\"Q0\"><img class=\"p\" src=\"%1M7.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN>Sam</SPAN></DIV><DIV class=\"t2\"><img  src=\"https://pics.example/a.gif?x=1&y=2\" "
           "border=\"0\"  width=\"250\" height=\"250\"></DIV></DIV></DIV>";
    QTest::newRow("other style, bad icon")
        << false << QStringList{"Sam", "Guest", "-1", "zz", ""} << pic
        << "<div class=\"e0\"><span> <p style=\"font-size:16px;color:#000000;\"> Sam</p> </span><p><img src=\""
           "http://127.0.0.1:8780/uploads/u1.png\" border=\"0\"  width=\"250\" height=\"250\"></p></div>";
    // Only http(s) with a host shows (the line would hold "http" anywhere).
    for (const char *bad : {"", "hello", "file:///etc/passwd#http", "javascript:alert('http')", "data:image/png,http",
                            "ftp://host/http.png", "http:///nohost.png", "http://host/a b.png", "txt://http"})
        QTest::addRow("refused %s", bad) << true << QStringList{"Sam", "Guest", "1", "000000", ""} << bad << "";
}

void tst_ChatLines::pictureFragment()
{
    QFETCH(bool, modern);
    QFETCH(QStringList, fields);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    const TChatSender sender{fields[0], fields[1], fields[2], fields[3], fields[4]};
    // Looks for "old icons" in the row's name, so renaming a row can change the icon set it is
    // tested with.
    const bool newIcons = !QByteArray(QTest::currentDataTag()).contains("old icons");
    const QString html = RoomPictureFragment(sender, address, Look(modern, newIcons), QTime(21, 41));
    QCOMPARE(html, WithUicons(expected));
}

void tst_ChatLines::systemLine_data()
{
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expected");
    // Of the two blanks on each side of the text, one belongs to " Give Mic To " itself and one is
    // added by the fragment.
    QTest::newRow("Modern") << true << "Mona" << "Sam"
                            << "<DIV class=AA2><IMG class=\"p\" src=\"%1Alert.png\"><DIV class=\"t3\"><B>Mona</B>  Give "
                               "Mic To  <B>Sam</B></DIV></DIV>";
    QTest::newRow("other style") << false << "Mona" << "Sam"
                                 << "<TABLE class=\"tx1\" align=\"center\"><TBODY><TR><TH><SPAN><B>Mona</B>  Give Mic "
                                    "To  <B>Sam</B></SPAN></TH></TR></TBODY></TABLE>";
    QTest::newRow("empty names") << true << "" << ""
                                 << "<DIV class=AA2><IMG class=\"p\" src=\"%1Alert.png\"><DIV class=\"t3\"><B></B>  Give "
                                    "Mic To  <B></B></DIV></DIV>";
    QTest::newRow("hostile names") << false << "<b onclick=\"x\">" << "\"><script>"
                                   << "<TABLE class=\"tx1\" align=\"center\"><TBODY><TR><TH><SPAN><B>&lt;b onclick="
                                      "&quot;x&quot;&gt;</B>  Give Mic To  <B>&quot;&gt;&lt;script&gt;</B></SPAN></TH>"
                                      "</TR></TBODY></TABLE>";
}

void tst_ChatLines::systemLine()
{
    QFETCH(bool, modern);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, expected);
    QCOMPARE(SystemLineFragment(first, QStringLiteral(" Give Mic To "), last, Look(modern)), WithUicons(expected));
}

void tst_ChatLines::smileySets_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("picture"); // "" when the code stays text
    QTest::newRow("S1") << "S1" << "Smileys/S1/12.png";
    QTest::newRow("S2") << "S2" << "Smileys/S2/12.gif";
    QTest::newRow("S3") << "S3" << "Smileys/S3/12.gif";
    QTest::newRow("no set") << "" << "";
    QTest::newRow("unknown set") << "S9" << "";
}

void tst_ChatLines::smileySets()
{
    QFETCH(QString, set);
    QFETCH(QString, picture);
    // RoomMessageFragment takes no smiley set as an argument and follows this global, so it has to
    // be set before the call.
    Constant::RoomSmileySet = set;
    const TChatSender sender{"Sam", "Guest", "1", "000000", ""};
    // The code is a colon, a number and a dot; the number becomes the file name, so ":12." gives
    // 12.png in S1.
    const QString html = RoomMessageFragment(sender, QStringLiteral("hi :12. there"), Look(true), QTime(8, 5));
    // The link keeps the code as typed; the shown text has the picture.
    QVERIFY(html.contains(QStringLiteral("udata=\"Sam : hi :12. there\"")));
    if (picture.isEmpty()) {
        QVERIFY(html.contains(QStringLiteral(">hi :12. there</DIV>")));
        return;
    }
    // Percent encoding leaves "/" alone so that the folders stay parted, while a blank in the path
    // would become %20.
    const QString src = QStringLiteral("file://")
                        + QString::fromLatin1(QUrl::toPercentEncoding(GetDataFolder() + picture, "/"));
    QVERIFY2(html.contains(QStringLiteral(">hi <img  src=\"") + src + QStringLiteral("\" border=\"0\" /> there</DIV>")),
             qPrintable(html));
    // Pictures carry no smiley pictures.
    QVERIFY(!RoomPictureFragment(sender, QStringLiteral("http://h/:12..png"), Look(true), QTime(8, 5))
                 .contains(QStringLiteral("Smileys")));
}

// One field per row is hostile and the others are harmless, so a failing row names the field at
// fault; the last row puts entities into three fields.
void tst_ChatLines::hostileFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("picture");
    QTest::newRow("markup name") << "<img src=x onerror=alert(1)>" << "1" << "hi" << "000000" << "http://h/p.png";
    QTest::newRow("attribute break in name") << "\" onmouseover=\"alert(1)" << "1" << "hi" << "000000"
                                             << "http://h/p.png";
    QTest::newRow("script text") << "Sam" << "1" << "<script>alert(1)</script>" << "000000" << "http://h/p.png";
    QTest::newRow("attribute break in text") << "Sam" << "1" << "\" style=\"x\"><b>" << "000000" << "http://h/p.png";
    QTest::newRow("css in colour") << "Sam" << "1" << "hi" << "red;background:url(http://evil/x)" << "http://h/p.png";
    QTest::newRow("quote in colour") << "Sam" << "1" << "hi" << "\"><b>" << "http://h/p.png";
    // The icon becomes part of a file name, so "../" could lead out of the Uicons folder if it got
    // through.
    QTest::newRow("path in icon") << "Sam" << "../../x" << "hi" << "000000" << "http://h/p.png";
    QTest::newRow("quote in icon") << "Sam" << "1\" onerror=\"alert(1)" << "hi" << "000000" << "http://h/p.png";
    QTest::newRow("quote in picture") << "Sam" << "1" << "hi" << "000000" << "http://h/p.png\" onerror=\"alert(1)";
    QTest::newRow("tag in picture") << "Sam" << "1" << "hi" << "000000" << "http://h/<script>";
    QTest::newRow("entities") << "&#34;&gt;" << "1" << "&#60;script&#62;" << "000000" << "http://h/&quot;.png";
}

// Builds the same line twice, from a harmless sender and from the hostile one, and compares the
// lists of tags. Escaped text may be of any length, but it may not add, remove or reorder a tag.
void tst_ChatLines::hostileFields()
{
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    QFETCH(QString, picture);
    // Turns smiley pictures on for this test. No row holds a smiley code, so both lines still have
    // the same tags.
    Constant::RoomSmileySet = QStringLiteral("S1");
    const TChatSender sender{name, "Guest", icon, colour, "GOLD"};
    for (bool modern : {true, false}) {
        const TChatLineLook look = Look(modern);
        // The same line from a harmless sender, with or without its icon.
        const TChatSender plain{"Sam", "Guest", ChatIconOf(icon) >= 0 ? "1" : "x", "000000", "GOLD"};
        // A bad icon drops its picture from the hostile line, so the plain sender gets "x" and
        // loses it too: "../../x" gives -1 and is compared with a line without an icon.
        const QString clean = RoomMessageFragment(plain, "hi", look, QTime(1, 2));
        const QString message = RoomMessageFragment(sender, text, look, QTime(1, 2));
        // Exactly the program's own tags, and nothing between them opens one.
        QCOMPARE(Tags(message), Tags(clean));
        const QString cleanPicture =
            RoomPictureFragment(plain, "http://h/p.png", look, QTime(1, 2));
        const QString shown = RoomPictureFragment(sender, picture, look, QTime(1, 2));
        // A refused address gives an empty fragment; there are no tags to compare then, and the
        // checks below pass on an empty text.
        if (!shown.isEmpty())
            QCOMPARE(Tags(shown), Tags(cleanPicture));
        for (const QString &html : {message, shown}) {
            QVERIFY2(!html.contains(QLatin1String("<script")), qPrintable(html));
            QVERIFY2(!html.contains(QLatin1String("<b>")), qPrintable(html));
            QVERIFY2(!html.contains(QLatin1String(" onerror=\"")), qPrintable(html));
            QVERIFY2(!html.contains(QLatin1String(" onmouseover=\"")), qPrintable(html));
            QVERIFY2(!html.contains(QLatin1String("background:url")), qPrintable(html));
            // The fragment holds the data folder's address as well, so this check also needs
            // GetDataFolder() to return a path without "..".
            QVERIFY2(!html.contains(QLatin1String("..")), qPrintable(html));
        }
    }
}

void tst_ChatLines::fieldRules()
{
    // An entity already in the text is not escaped a second time, and the single quote stays as it
    // is. Attributes that hold sender text must therefore be in double quotes, as they are in the
    // expected fragments.
    QCOMPARE(EscapeChatField(QStringLiteral("a<b>\"c\"&amp;'")), QStringLiteral("a&lt;b&gt;&quot;c&quot;&amp;'"));
    QCOMPARE(ChatColorOf(QStringLiteral("a1B2c3")), QStringLiteral("#a1B2c3"));
    // A field with its own "#" is refused, not repaired. The last entry has six characters, but
    // the sixth is a line feed, so counting characters alone would let it through.
    for (const char *bad : {"", "FFF", "#FFFFFF", "FFFFFFF", "GGGGGG", "12 456", "1F34F\n"})
        QCOMPARE(ChatColorOf(QString::fromLatin1(bad)), QStringLiteral("#000000"));
    QCOMPARE(ChatIconOf(QStringLiteral("0")), 0);
    QCOMPARE(ChatIconOf(QStringLiteral("44")), 44);
    // The field must be the plain form of the number: "07" and "+1" would pass a usual conversion
    // but are refused. The Arabic digit is why this loop uses fromUtf8 where the colour loop above
    // uses fromLatin1.
    for (const char *bad : {"", "45", "-1", "+1", "07", "1x", " 1", "100", "٣"})
        QCOMPARE(ChatIconOf(QString::fromUtf8(bad)), -1);
    // Local pictures are file addresses of the data folder.
    const QString alert = ChatFileUrl(GetDataFolder() + QStringLiteral("Uicons/"), QStringLiteral("Alert.png"));
    QCOMPARE(QUrl(alert).toLocalFile(), GetDataFolder() + QStringLiteral("Uicons/Alert.png"));
    QCOMPARE(ChatFileUrl(QStringLiteral("/tmp/a\"b<c>/"), QStringLiteral("x.png")),
             QStringLiteral("file:///tmp/a%22b%3Cc%3E/x.png"));
}

void tst_ChatLines::timeStamp_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    // Hour 0 shows as 12 am, and hour 12 below as 12 pm; neither may show as 00.
    QTest::newRow("midnight") << QTime(0, 0) << "12:00 - am";
    QTest::newRow("morning") << QTime(9, 5) << "09:05 - am";
    QTest::newRow("noon") << QTime(12, 30) << "12:30 - pm";
    // 21 - 12 = 9, padded to 09. The 59 seconds are cut off, not rounded up to 09:42.
    QTest::newRow("evening") << QTime(21, 41, 59) << "09:41 - pm";
    QTest::newRow("last minute") << QTime(23, 59) << "11:59 - pm";
}

void tst_ChatLines::timeStamp()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(ChatTimeText(time), text);
}

void tst_ChatLines::mention_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("myName");
    QTest::addColumn<bool>("mentioned");
    // A mention is the own name with a comma right after it, anywhere in the text and in the same
    // letter case.
    QTest::newRow("name and comma") << "Bob, hi" << "Bob" << true;
    QTest::newRow("inside the text") << "hi Bob, there" << "Bob" << true;
    QTest::newRow("no comma") << "Bob hi" << "Bob" << false;
    QTest::newRow("other letter case") << "bob, hi" << "Bob" << false;
    QTest::newRow("Arabic name") << "سامي, مرحبا" << "سامي" << true;
    // With an empty name the search would be for a comma alone and would find one here, so this
    // case needs its own answer.
    QTest::newRow("empty own name") << ", hi" << "" << false;
}

void tst_ChatLines::mention()
{
    QFETCH(QString, text);
    QFETCH(QString, myName);
    QFETCH(bool, mentioned);
    QCOMPARE(IsMention(ShownChatText(text), myName), mentioned);
}

void tst_ChatLines::lookFromSession()
{
    using namespace Constant;
    RoomChatStyle = QStringLiteral("Modern");
    IconStyle = QStringLiteral("OLD");
    FontSize = QStringLiteral("22");
    FontBold = QStringLiteral("bold");
    FontItalic = QStringLiteral("italic");
    FontUnderline = QStringLiteral("underline");
    // FromSession() reads the globals at the moment of the call, so they are set first, and it is
    // called again below after they change.
    TChatLineLook look = TChatLineLook::FromSession();
    QVERIFY(look.Modern);
    QVERIFY(!look.NewIcons);
    QCOMPARE(look.FontSize, QStringLiteral("22"));
    QCOMPARE(look.FontBold + look.FontItalic + look.FontUnderline, QStringLiteral("bolditalicunderline"));
    QCOMPARE(look.UiconsFolder, GetDataFolder() + QStringLiteral("Uicons/"));
    const QString html = RoomMessageFragment({"Sam", "Guest", "1", "000000", ""}, "x", look, QTime(1, 1));
    QVERIFY(html.contains(QStringLiteral("font-style: italic; font-weight: bold; text-decoration:underline; "
                                         "font-size:22px;")));
    // What st.dat held is used only in its own form.
    RoomChatStyle = QStringLiteral("Classic");
    // These values go into a style attribute, so a size with more text behind it is replaced by 14
    // and a bad weight by nothing; neither is cut down to its good part.
    FontSize = QStringLiteral("12px;color:red");
    FontBold = QStringLiteral("bold;x:y");
    look = TChatLineLook::FromSession();
    QVERIFY(!look.Modern);
    QCOMPARE(look.FontSize, QStringLiteral("14"));
    QCOMPARE(look.FontBold, QString());
    // init() does not reset these six, so the test empties them itself for the ones that follow.
    FontSize = FontBold = FontItalic = FontUnderline = RoomChatStyle = IconStyle = QString();
}

void tst_ChatLines::uploadAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("line");
    // Blanks and line ends around the answer are trimmed before it is read. The address goes into
    // the line in Base64, whose characters include no bar, so it cannot split the fields.
    QTest::newRow("address") << " http://127.0.0.1:8780/uploads/u1.png\r\n" << int(TChatUploadAnswer::Address)
                             << "Image Sent" << "1Upmsg|" + EncodeBase64("http://127.0.0.1:8780/uploads/u1.png")
                                                    + "|00FF00|";
    QTest::newRow("large") << "large" << int(TChatUploadAnswer::Large) << "image is Too Large max size is 300 KB"
                           << "";
    QTest::newRow("error") << "error\n" << int(TChatUploadAnswer::Invalid) << "invalid Image" << "";
    QTest::newRow("empty (failed transfer)") << "" << int(TChatUploadAnswer::Failed) << "Image not Sent" << "";
    // An answer that is neither a known word nor an address counts as a failed transfer, so a
    // server's error page is not sent to the room as a picture.
    QTest::newRow("garbage") << "<html>500</html>" << int(TChatUploadAnswer::Failed) << "Image not Sent" << "";
}

void tst_ChatLines::uploadAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, kind);
    QFETCH(QString, status);
    QFETCH(QString, line);
    const TChatUploadAnswer read = ReadChatUploadAnswer(answer);
    QCOMPARE(int(read.kind), kind);
    QCOMPARE(UploadStatusText(read.kind), status);
    QCOMPARE(read.kind == TChatUploadAnswer::Address ? RoomPictureLine(read.Url, "00FF00") : QString(), line);
}

void tst_ChatLines::notices()
{
    QCOMPARE(UploadSendingText(), QStringLiteral("Sending Image ...."));
    QCOMPARE(TextClearedNotice(), QStringLiteral(" Text Cleared. "));
    QCOMPARE(ClearedByModeratorNotice(), QStringLiteral(" Clear Text "));
    // From here on the texts must be the Arabic ones. The value may stay set, since init() returns
    // to English before another test.
    Constant::UiLanguage = QStringLiteral("1");
    QCOMPARE(TextClearedNotice(), QStringLiteral(" تم مسح الكتابة "));
    QCOMPARE(ClearedByModeratorNotice(), QStringLiteral(" قام بمسح النص للجميع "));
    // Arabic survives the picture line's Base64 both ways.
    const QString address = QStringLiteral("http://h/صورة.png");
    QCOMPARE(DecodeBase64(RoomPictureLine(address, "000000").split(u'|').value(1)), address);
}

// Creates a QCoreApplication and no GUI, so the code under test must get by without windows or
// pixmaps.
QTEST_GUILESS_MAIN(tst_ChatLines)
#include "tst_chatlines.moc"
