// The shared routines of the session: colours, clock, talk times, class
// tables, action texts, smiley codes, JSON builders and text cleaning.
#include "room/core/ClassTable.h"
#include "room/core/ColorText.h"
#include "room/core/Constant.h"
#include "room/core/LogActionText.h"
#include "room/core/LoginScrambler.h"
#include "room/core/ProfileJson.h"
#include "room/core/SmileyCodes.h"
#include "room/core/TextRoutines.h"
#include "shared/Base64.h"
#include "shared/CacheFileName.h"
#include "shared/ExeFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

// Calls the session's free functions and compares their results with values written out by hand. A
// slot ending in _data fills a table, and Qt Test then runs the slot of the same name once per
// row, which takes its columns with QFETCH. Some of the functions read fields of Constant instead
// of taking arguments, so those tests assign the fields first, and the values stay set for the
// tests that follow. Pairs of functions that undo each other are run both ways, so a change to one
// side alone shows up. The data folder has to be prepared before any of this, which is why
// initTestCase changes the environment first.
class tst_SessionRoutines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hexToColor_data();
    void hexToColor();
    void colorToHex_data();
    void colorToHex();
    void secondsToClock_data();
    void secondsToClock();
    void talkTimeForLevel_data();
    void talkTimeForLevel();
    void classTable_data();
    void classTable();
    void classNameOfIndex_data();
    void classNameOfIndex();
    void logActionText_data();
    void logActionText();
    void smileyCodes_data();
    void smileyCodes();
    void smileyPictureElement();
    void profileJsonKeepsMemberOrder();
    void roomPanelJsonEscapes();
    void replaceAllTextIgnoresCase();
    void sanitizeField_data();
    void sanitizeField();
    void listsThatDoNotExist();
    void base64_data();
    void base64();
    void scramblerRoundTrip_data();
    void scramblerRoundTrip();
    void scramblerFixedVector_data();
    void scramblerFixedVector();
    void cacheFileName_data();
    void cacheFileName();
};

// Qt Test runs this once before the other tests, and a failed check here keeps all of them from
// running.
void tst_SessionRoutines::initTestCase()
{
    // A data folder whose name holds a smiley code: picture addresses must
    // not be read as codes again. Set before the folder is first looked up.
    const QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // Without this variable the new path would start at the root of the file system, as
    // "/data:5.x", so the run stops instead.
    QVERIFY(!base.isEmpty());
    qputenv("XDG_DATA_HOME", (base + "/data:5.x").toLocal8Bit());
    // This first call of GetDataFolder also proves that the new value was picked up. The smiley
    // tests below rely on ":5." being part of the path.
    QVERIFY(GetDataFolder().contains(":5."));
}

// The text is in RRGGBB order while the number has red in its lowest byte and blue in its highest:
// "0000ff" gives 255 * 65536 = 16711680. Text that is not exactly six hex digits gives 0, which a
// caller cannot tell from black.
void tst_SessionRoutines::hexToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("colour");
    QTest::newRow("red") << "FF0000" << 255u;
    QTest::newRow("blue lower case") << "0000ff" << 16711680u;
    QTest::newRow("green") << "00FF00" << 65280u;
    // Three different channels show a swap that pure colours could hide: 18 + 13312 + 5636096 =
    // 5649426.
    QTest::newRow("mixed") << "123456" << uint(0x12 + 0x34 * 256 + 0x56 * 65536);
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("three digits") << "FFF" << 0u;
    QTest::newRow("seven digits") << "FF00000" << 0u;
    QTest::newRow("not hex") << "GG0000" << 0u;
    // This row and the next two are six characters long, so a length check lets them through. A
    // lenient number parser would accept a sign, a leading blank or "0x", so every character has
    // to be checked as a hex digit.
    QTest::newRow("sign") << "-FFFFF" << 0u;
    QTest::newRow("blank") << " FFFFF" << 0u;
    QTest::newRow("prefix") << "0xFFFF" << 0u;
}

void tst_SessionRoutines::hexToColor()
{
    QFETCH(QString, text);
    QFETCH(uint, colour);
    QCOMPARE(HexToColor(text), colour);
}

// The expected digits are upper case and padded with zeros: black is "000000", and the green 0x0c
// in the mixed row becomes "0C".
void tst_SessionRoutines::colorToHex_data()
{
    QTest::addColumn<uint>("colour");
    QTest::addColumn<QString>("hex");
    QTest::newRow("red") << 255u << "FF0000";
    QTest::newRow("blue") << 16711680u << "0000FF";
    QTest::newRow("black") << 0u << "000000";
    QTest::newRow("mixed") << uint(0xab + 0x0c * 256 + 0xde * 65536) << "AB0CDE";
}

// Checks three routes for the same colour: number to text, text back to number, and number through
// ToQColor to text. If only one of them swapped red and blue, the routes would disagree.
void tst_SessionRoutines::colorToHex()
{
    QFETCH(uint, colour);
    QFETCH(QString, hex);
    QCOMPARE(ColorToHex(colour), hex);
    QCOMPARE(HexToColor(hex), colour);
    QCOMPARE(ColorToHex(ToQColor(colour)), hex);
}

// Hours are not wrapped at 24 and may grow past two digits: 360000 / 3600 = 100 hours. 3725 splits
// into 1 * 3600 + 2 * 60 + 5.
void tst_SessionRoutines::secondsToClock_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("clock");
    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("59") << 59 << "00:00:59";
    QTest::newRow("one minute") << 60 << "00:01:00";
    QTest::newRow("3725") << 3725 << "01:02:05";
    QTest::newRow("100 hours") << 360000 << "100:00:00";
}

void tst_SessionRoutines::secondsToClock()
{
    QFETCH(int, seconds);
    QFETCH(QString, clock);
    QCOMPARE(SecondsToClock(seconds), clock);
}

// The limits follow from the values the test assigns: levels 0 to 4 get 100 to 500, so level 3
// expects (3 + 1) * 100 = 400. Levels 5 to 9 have no setting of their own and expect 0.
void tst_SessionRoutines::talkTimeForLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("limit");
    for (int level = 0; level <= 4; ++level)
        QTest::addRow("level %d", level) << level << (level + 1) * 100;
    for (int level = 5; level <= 9; ++level)
        QTest::addRow("level %d", level) << level << 0;
}

void tst_SessionRoutines::talkTimeForLevel()
{
    QFETCH(int, level);
    QFETCH(int, limit);
    // The limits are kept as text and turned into numbers when asked for. They are assigned again
    // for each row because the end of this test leaves GuestTalkTime as "abc".
    Constant::GuestTalkTime = "100";
    Constant::MemberTalkTime = "200";
    Constant::AdminTalkTime = "300";
    Constant::SuperAdminTalkTime = "400";
    Constant::MasterTalkTime = "500";
    QCOMPARE(TalkTimeForLevel(level), limit);
    // A limit that is not a number from the server counts as none.
    Constant::GuestTalkTime = "abc";
    QCOMPARE(TalkTimeForLevel(0), 0);
}

// Level, index and style number are three separate scales. MasterG and Master share level 4 but
// have indexes 4 and 5, so from Master on the index is one more than the level. The style numbers
// of these two are crossed, u5 and u4, and the classes above them all use u6. None of the three
// can be worked out from another.
void tst_SessionRoutines::classTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("arabic");
    QTest::newRow("Guest") << "Guest" << 0 << 0 << "000000" << "u0" << "زائر";
    QTest::newRow("Member") << "Member" << 1 << 1 << "92499E" << "u1" << "ممبر";
    QTest::newRow("Admin") << "Admin" << 2 << 2 << "1B0EBE" << "u2" << "أدمن";
    QTest::newRow("SuperAdmin") << "SuperAdmin" << 3 << 3 << "279002" << "u3" << "سوبر أدمن";
    QTest::newRow("MasterG") << "MasterG" << 4 << 4 << "F92FDE" << "u5" << "ماستر بنت";
    QTest::newRow("Master") << "Master" << 4 << 5 << "CA0404" << "u4" << "ماستر";
    QTest::newRow("ChatManager") << "ChatManager" << 5 << 6 << "CA0404" << "u6" << "شات مانجر";
    // Colours are compared as text, so the lower-case digits of this and the following rows
    // matter: "FFD129" would fail.
    QTest::newRow("Root") << "Root" << 6 << 7 << "ffd129" << "u6" << "روت";
    QTest::newRow("Support") << "Support" << 7 << 8 << "ffd129" << "u6" << "دعم";
    QTest::newRow("Varnesk") << "Varnesk" << 8 << 9 << "ffd129" << "u6" << "Varnesk";
    QTest::newRow("Server") << "Server" << 9 << 10 << "ffd129" << "u6" << "سرفر";
    // Names must match exactly, in case and in length. A name that does not match gets the whole
    // Guest row, so a misspelt class ends up with the lowest level and never with an error.
    QTest::newRow("lower-case master") << "master" << 0 << 0 << "000000" << "u0" << "زائر";
    QTest::newRow("empty") << "" << 0 << 0 << "000000" << "u0" << "زائر";
    QTest::newRow("trailing blank") << "Admin " << 0 << 0 << "000000" << "u0" << "زائر";
}

void tst_SessionRoutines::classTable()
{
    QFETCH(QString, name);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(QString, colour);
    QFETCH(QString, style);
    QFETCH(QString, arabic);
    QCOMPARE(LevelOfClass(name), level);
    QCOMPARE(ClassIndex(name), index);
    QCOMPARE(ClassColorHex(name), colour);
    // The caller supplies the style's prefix, and the function adds only the number: "u" and Admin
    // give "u2".
    QCOMPARE(ClassStyleName(QStringLiteral("u"), name), style);
    QCOMPARE(ClassNameArabic(name), arabic);
}

// A name's place in this list is its index, so the order must stay in step with ClassIndex. An
// index just outside either end gives "Guest".
void tst_SessionRoutines::classNameOfIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    const QStringList names = {"Guest", "Member", "Admin", "SuperAdmin", "MasterG", "Master",
                               "ChatManager", "Root", "Support", "Varnesk", "Server"};
    for (int i = 0; i < names.size(); ++i)
        QTest::addRow("%d", i) << i << names[i];
    QTest::newRow("-1") << -1 << "Guest";
    QTest::newRow("11") << 11 << "Guest";
}

void tst_SessionRoutines::classNameOfIndex()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(ClassNameOfIndex(index), name);
    // The way back holds only for real indexes: 11 gives "Guest", and ClassIndex("Guest") is 0,
    // not 11.
    if (index >= 0 && index <= 10)
        QCOMPARE(ClassIndex(name), index);
}

// The word is looked up with its exact spelling and case. Some words are rewritten even in
// English, such as "BANC" to "Ban Country", and a word outside the table comes back unchanged in
// both languages.
void tst_SessionRoutines::logActionText_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("arabic");
    QTest::newRow("unchanged in English") << "Kick" << "Kick" << "طرد";
    QTest::newRow("rewritten in English") << "BANC" << "Ban Country" << "حظر دولة";
    QTest::newRow("lower hand") << "LowerHand" << "Lower Hand" << "سحب المايك";
    QTest::newRow("all but selected") << "LowerAllButSelected" << "Lower All hands but Selected"
                                      << "سحب المايك من الكل الا المحدد";
    QTest::newRow("renew") << "RenewTime Mic" << "Renew Mic Time" << "تجديد وقت التحدث";
    QTest::newRow("smileys share the messaging text") << "Smileys Settings" << "Smileys Settings" << "أعدادات المراسلة";
    QTest::newRow("BanIp spelling") << "BanIp" << "BanIp" << "حظر أيبي";
    QTest::newRow("outside the table") << "Something Else" << "Something Else" << "Something Else";
    QTest::newRow("case matters") << "kick" << "kick" << "kick";
}

// UiLanguage is text, "0" for English and "1" for Arabic. It is read at the time of the call, so
// changing it between two calls is enough.
void tst_SessionRoutines::logActionText()
{
    QFETCH(QString, word);
    QFETCH(QString, english);
    QFETCH(QString, arabic);
    Constant::UiLanguage = "0";
    QCOMPARE(LogActionText(word), english);
    Constant::UiLanguage = "1";
    QCOMPARE(LogActionText(word), arabic);
}

// A code is a colon, a number and a dot, and counts only up to the last picture of the current
// set: 193 for S1, 156 for S2, 32 for S3. An empty list in the last column means that the text
// must come back untouched.
void tst_SessionRoutines::smileyCodes_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pictures"); // expected file names, in order
    QTest::newRow("S3 replaces 32") << "S3" << "a :32. b" << QStringList{"32.gif"};
    QTest::newRow("S3 leaves 33") << "S3" << "a :33. b" << QStringList{};
    QTest::newRow("twice") << "S1" << ":1. and :1." << QStringList{"1.png", "1.png"};
    QTest::newRow("11 is not 1") << "S1" << ":11." << QStringList{"11.png"};
    QTest::newRow("S1 last") << "S1" << ":193. :194." << QStringList{"193.png"};
    QTest::newRow("S2") << "S2" << ":156. :157." << QStringList{"156.gif"};
    QTest::newRow("Disable") << "Disable" << ":1." << QStringList{};
    QTest::newRow("unknown set") << "S4" << ":1." << QStringList{};
    QTest::newRow("no leading zeros") << "S1" << ":01." << QStringList{};
    // The address put in for ":1." names a folder that contains ":5.". Replacing the codes one
    // number after another over the whole text could read that part as a code and break the
    // address.
    QTest::newRow("data folder holding a code") << "S1" << ":1. :5." << QStringList{"1.png", "5.png"};
}

void tst_SessionRoutines::smileyCodes()
{
    QFETCH(QString, set);
    QFETCH(QString, text);
    QFETCH(QStringList, pictures);
    Constant::RoomSmileySet = set;
    const QString result = ReplaceSmileyCodes(text);
    // Looking only for pictures would miss other changes to the text, so these rows compare all of
    // it.
    if (pictures.isEmpty()) {
        QCOMPARE(result, text);
        return;
    }
    // The two blanks after "img" belong to the element as it is produced, and with one blank
    // nothing would be found. Being static, the pattern is built once for all rows.
    static const QRegularExpression img(QStringLiteral("<img  src=\"([^\"]*)\" border=\"0\" />"));
    QStringList found;
    for (auto it = img.globalMatch(result); it.hasNext();)
        found << QUrl(it.next().captured(1)).fileName();
    QCOMPARE(found, pictures);
}

void tst_SessionRoutines::smileyPictureElement()
{
    Constant::RoomSmileySet = "S2";
    // The folder's ":" is encoded; letters, digits, "/", "." and "-" are not.
    QString folder = GetDataFolder() + "Smileys/S2/";
    // The expected address is put together by hand below with only the colon encoded. That is
    // right only if the path holds no other character that needs encoding, so this is checked
    // first.
    QVERIFY(QRegularExpression("^[A-Za-z0-9/._:-]+$").match(folder).hasMatch());
    folder = "file://" + folder.replace(":", "%3A");
    // The text on both sides of the code must stay directly next to the element, with no blank
    // added.
    QCOMPARE(ReplaceSmileyCodes("x:7.y"), "x<img  src=\"" + folder + "7.gif\" border=\"0\" />y");
    QCOMPARE(ReplaceSmileyCodes(":5.").count("<img"), 1);
    // And the address names the folder.
    QCOMPARE(QUrl(folder).toLocalFile(), GetDataFolder() + "Smileys/S2/");
}

// The result is compared as text because QJsonObject sorts its keys, so the parsed object could
// not show the order. The values include a quote, a backslash, a line break, Arabic text and an
// empty string, each of which must survive the escaping.
void tst_SessionRoutines::profileJsonKeepsMemberOrder()
{
    using namespace Constant;
    RegRealName = "Ali \"A\"";
    RegGender = "m";
    RegBirthPlace = "بغداد";
    RegLivesIn = "x\\y";
    RegBirthday = "2000-01-01";
    RegRelation = "";
    RegWork = "line\nbreak";
    RegTitle = "t";
    RegNameBgColor = "FF0000";
    RegAbout = "a";
    RegProfileImage = "http://p/i.png";
    RegUserColor = "00FF00";
    RegBlink = "YES";
    RegNameBgImage = "bg3";
    RegNameFrame = "f";
    const QString json = BuildProfileJson();
    // In these raw strings \n is a backslash and the letter n, which is what the JSON must
    // contain. An empty value keeps its member, as "relation" shows, and slashes in addresses are
    // not escaped.
    QCOMPARE(json, QStringLiteral(
                       R"({"realName":"Ali \"A\"","Gender":"m","birthplace":"بغداد","livesin":"x\\y",)"
                       R"("birthday":"2000-01-01","relation":"","work":"line\nbreak","registeredTitle":"t",)"
                       R"("namebgcolor":"FF0000","about":"a","ProfileImage":"http://p/i.png",)"
                       R"("userColorReg":"00FF00","registereduserBlink":"YES","namgbgimg":"bg3","nameframe":"f"})"));
    // And it is valid JSON that gives the values back.
    const QJsonObject parsed = QJsonDocument::fromJson(json.toUtf8()).object();
    QCOMPARE(parsed.value("work").toString(), QStringLiteral("line\nbreak"));
    // Two members of the same name would become one when parsed, so 15 also shows that the names
    // differ.
    QCOMPARE(parsed.size(), 15);
}

void tst_SessionRoutines::roomPanelJsonEscapes()
{
    QCOMPARE(BuildRoomPanelJson("c0de", "NEW", "say \"hi\"", "http://x/y.png"),
             QStringLiteral(R"({"ManagePass":"c0de","Loginicons":"NEW","details":"say \"hi\"","image":"http://x/y.png"})"));
}

void tst_SessionRoutines::replaceAllTextIgnoresCase()
{
    QCOMPARE(ReplaceAllText("Room.EXE x room.exe", "room.exe", ""), QStringLiteral(" x "));
    // Each of the three letters matches whatever its case, and the replacement goes in exactly as
    // given, without taking over the case of the match.
    QCOMPARE(ReplaceAllText("aAa", "a", "Bb"), QStringLiteral("BbBbBb"));
    // An empty search text must leave the text alone, not match between the characters.
    QCOMPARE(ReplaceAllText("abc", "", "x"), QStringLiteral("abc"));
}

// The characters "|", "&", CR and LF are removed wherever they stand, and blanks only at the ends:
// " a|b&c\r\nd " loses the four and then its outer blanks, leaving "abcd". The result can be
// empty.
void tst_SessionRoutines::sanitizeField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    QTest::newRow("all four") << " a|b&c\r\nd " << "abcd";
    QTest::newRow("inner blanks stay") << "  a b  " << "a b";
    QTest::newRow("only bad") << "|&\r\n" << "";
    QTest::newRow("arabic") << "مرحبا|" << "مرحبا";
    // Trimming takes the code points up to the space, not Unicode blanks.
    QTest::newRow("control characters at the ends") << "\x01\tab\x1f " << "ab";
    // The literal is split because a hex escape takes in all the hex digits after it: "\x01b"
    // would be the single character 0x1b.
    QTest::newRow("control character inside stays") << "a\x01" "b" << "a\x01" "b";
    // QString::trimmed() would remove this blank and the one in the next row, so it cannot replace
    // the trimming used here.
    QTest::newRow("no-break space stays") << "ab\u00a0" << "ab\u00a0";
    QTest::newRow("ideographic space stays") << "\u3000ab" << "\u3000ab";
}

void tst_SessionRoutines::sanitizeField()
{
    QFETCH(QString, text);
    QFETCH(QString, clean);
    QCOMPARE(SanitizeField(text), clean);
}

// Both lists are held by pointers that may be null, and a null list must answer "no" instead of
// being read. With a list present, an entry matches only as a whole and in the same case, so "70"
// does not match "7".
void tst_SessionRoutines::listsThatDoNotExist()
{
    Constant::IgnoreList.reset();
    Constant::PrivatePartners.reset();
    QVERIFY(!IsIgnored("bob"));
    QVERIFY(!IsPrivatePartner("7"));
    Constant::IgnoreList = std::make_unique<QStringList>(QStringList{"Bob", "eve"});
    Constant::PrivatePartners = std::make_unique<QStringList>(QStringList{"7"});
    QVERIFY(IsIgnored("Bob"));
    QVERIFY(!IsIgnored("bob"));
    QVERIFY(IsPrivatePartner("7"));
    QVERIFY(!IsPrivatePartner("70"));
    // Later tests then start without lists again.
    Constant::IgnoreList.reset();
    Constant::PrivatePartners.reset();
}

void tst_SessionRoutines::base64_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("plain") << "aGVsbG8=" << "hello";
    // The encoded column is computed by EncodeBase64 itself, so this row proves the way there and
    // back but not the exact characters.
    QTest::newRow("arabic") << EncodeBase64("مرحبا~") << "مرحبا~";
    // Characters are decoded in groups of four: "aGVs" and "bG8=" give "hello", and the three left
    // over are dropped without an error.
    QTest::newRow("trailing partial group ignored") << "aGVsbG8=aGV" << "hello";
    QTest::newRow("only a partial group") << "aGV" << "";
    // The line feed has to be dropped before the characters are grouped, or every later group
    // would be shifted by one.
    QTest::newRow("stray characters skipped") << "aGVs\nbG8=" << "hello";
}

void tst_SessionRoutines::base64()
{
    QFETCH(QString, encoded);
    QFETCH(QString, decoded);
    QCOMPARE(DecodeBase64(encoded), decoded);
    QCOMPARE(DecodeBase64(EncodeBase64(decoded)), decoded);
    QVERIFY(!EncodeBase64(decoded).contains('\n'));
}

void tst_SessionRoutines::scramblerRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("ascii") << "secret123";
    QTest::newRow("arabic") << "كلمة السر";
    QTest::newRow("empty") << "";
    QTest::newRow("symbols") << "p|a~s\"s";
}

void tst_SessionRoutines::scramblerRoundTrip()
{
    QFETCH(QString, password);
    const QString scrambled = ScrambleText(password, LoginScrambleStartKey);
    // Each UTF-8 byte becomes two hex digits, so the length follows the bytes and not the
    // characters: nine ASCII characters give 18 digits, four Arabic letters give 16.
    QCOMPARE(scrambled.size(), password.toUtf8().size() * 2);
    QVERIFY(QRegularExpression("^[0-9A-F]*$").match(scrambled).hasMatch());
    QCOMPARE(UnscrambleText(scrambled, LoginScrambleStartKey), password);
    // The writer uses upper case only, but the reader must take both.
    QCOMPARE(UnscrambleText(scrambled.toLower(), LoginScrambleStartKey), password);
    // A lone digit at the end is ignored.
    QCOMPARE(UnscrambleText(scrambled + "A", LoginScrambleStartKey), password);
    // An empty password gives an empty text either way, so only the others can be required to
    // differ from their plain hex form.
    if (!password.isEmpty())
        QVERIFY(scrambled != QString::fromLatin1(password.toUtf8().toHex().toUpper()));
}

void tst_SessionRoutines::scramblerFixedVector_data()
{
    // Made by hand from the rule: c = b XOR (key >> 8), then the key
    // advances with c; the start key and both constants must never change,
    // or passwords saved by older versions no longer open.
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("ascii") << "secret123" << "29DC2280B11F852539";
    QTest::newRow("arabic, as UTF-8") << "كلمة" << "83A880D0192DF079";
}

// The round trip above would still pass if both functions changed in the same way. Only fixed
// results notice that, which is what keeps saved passwords readable.
void tst_SessionRoutines::scramblerFixedVector()
{
    QFETCH(QString, password);
    QFETCH(QString, scrambled);
    QCOMPARE(ScrambleText(password, LoginScrambleStartKey), scrambled);
    QCOMPARE(UnscrambleText(scrambled, LoginScrambleStartKey), password);
}

// The name is the last part of the address's path, and an empty result means that there is no
// usable file name. The name has to be judged after decoding: "..%2F..%2Fst.dat" looks like one
// part but decodes to "../../st.dat", which is a path to another folder.
void tst_SessionRoutines::cacheFileName_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "http://host/pics/a.png" << "a.png";
    QTest::newRow("query ignored") << "http://host/pics/a.png?x=1" << "a.png";
    QTest::newRow("no segment") << "http://host/" << "";
    QTest::newRow("dot dot") << "http://host/pics/.." << "";
    QTest::newRow("encoded dot dot") << "http://host/pics/%2E%2E" << "";
    QTest::newRow("encoded slashes stay in the name: refused") << "http://host/pics/..%2F..%2Fst.dat" << "";
    // %5C decodes to a backslash, which separates folders on Windows.
    QTest::newRow("encoded backslash") << "http://host/pics/..%5Cst.dat" << "";
    // %00 decodes to a zero character, which would end the name early in functions that take C
    // strings.
    QTest::newRow("encoded nul") << "http://host/pics/a%00.png" << "";
}

void tst_SessionRoutines::cacheFileName()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(CacheFileName(address), name);
}

// These tests need no window, so this main creates only a QCoreApplication and runs without a
// display. The include after it brings in the moc code that Q_OBJECT needs in a .cpp file.
QTEST_GUILESS_MAIN(tst_SessionRoutines)
#include "tst_sessionroutines.moc"
