// The lobby's records, files and answer rules, without a window or network.
#include "lobby/core/LobbyConstant.h"
#include "lobby/core/LobbyFiles.h"
#include "lobby/core/LobbyRoutines.h"
#include "lobby/core/MarqueeHtml.h"
#include "lobby/core/PanelAnswers.h"
#include "lobby/core/RoomLaunch.h"
#include "lobby/core/RoomRecord.h"
#include "room/core/LaunchArgument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace LobbyConstant;

// A slot whose name ends in _data fills a table, and Qt Test then runs the slot of the same name
// without that ending once per row. The pairing goes by name alone, so a test and its table must
// be renamed together, or QFETCH finds no data. QVERIFY and QCOMPARE return from the method on
// failure, which is why a later line may use a value that an earlier check has let through.
class tst_LobbyRecords : public QObject
{
    Q_OBJECT
private slots:
    void launchArgumentDecodesToTheSameFields_data();
    void launchArgumentDecodesToTheSameFields();
    void launchArgumentTestVector();
    void clickGuard_data();
    void clickGuard();
    void isArabic_data();
    void isArabic();
    void newRoomIsNotAFavourite();
    void favouritesFileRoundTrip_data();
    void favouritesFileRoundTrip();
    void starringTwiceAddsOneLine();
    void settingsKeepTheRoomClientsLines_data();
    void settingsKeepTheRoomClientsLines();
    void panelAddresses();
    void valuesArePercentEncoded_data();
    void valuesArePercentEncoded();
    void listAnswers_data();
    void listAnswers();
    void shortLinesAreSkipped_data();
    void shortLinesAreSkipped();
    void onlineCounts_data();
    void onlineCounts();
    void favouriteAnswers_data();
    void favouriteAnswers();
    void totals_data();
    void totals();
    void marqueeSubset_data();
    void marqueeSubset();
};

namespace {

// The list is in launch order and is indexed up to 11 without a length check, so a caller must
// pass at least twelve strings.
TROOMDATACLASS Room(const QStringList &twelve)
{
    TROOMDATACLASS r;
    r.FACCOUNT = twelve[0];
    r.FROOMNAME = twelve[1];
    r.FCHATSERVER = twelve[2];
    r.FCHATPORT = twelve[3];
    r.FAudioServer = twelve[4];
    r.FAudioPort = twelve[5];
    r.FCAMSERVER = twelve[6];
    r.FCAMFPS = twelve[7];
    r.FCAMQUALITY = twelve[8];
    r.FaLoginicons = twelve[9];
    r.FroomImageURl = twelve[10];
    r.FDETAILS = twelve[11];
    // Not launch fields: must not leak into the argument.
    r.FROOMCLASS = QStringLiteral("MALK");
    // These are set to something rather than left empty, so that a leaked one would change the
    // launch text.
    r.FRATE = QStringLiteral("R");
    r.FOnline = QStringLiteral("17");
    r.FFAVORIT = QStringLiteral("YES");
    return r;
}

// Reads the parsed fields back in the order in which Room() took them. The two orders must change
// together, or the round trip compares the wrong pairs.
QStringList Fields(const TRoomLaunchInfo &i)
{
    return {i.Account,   i.RoomName, i.ChatServer, i.ChatPort,   i.AudioServer,  i.AudioPort,
            i.CamServer, i.CamFps,   i.CamQuality, i.LoginIcons, i.RoomImageUrl, i.Details};
}

} // namespace

void tst_LobbyRecords::launchArgumentDecodesToTheSameFields_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("ascii") << QStringList{"acc1", "My Room", "chat.test", "5000", "audio.test", "5001",
                                          "rtmp://cam.test/live/", "15", "80", "NEW",
                                          "http://pnl.test/img/r1.png", "none"};
    // Text outside ASCII stands both in the middle and in the last field, so the encoding must
    // carry it through unchanged.
    QTest::newRow("arabic name") << QStringList{"ar7", "غرفة الأصدقاء", "127.0.0.1", "9330", "127.0.0.1", "9331",
                                                "rtmp://127.0.0.1/live/", "12", "70", "OLD",
                                                "http://127.0.0.1/p/ar7.gif", "أهلا وسهلا"};
    // Empty fields keep their places: the launch text is e1~Empty~h~1~h~2 followed by seven ~, one
    // to end the "2" and six for the empty fields.
    QTest::newRow("empty details") << QStringList{"e1", "Empty", "h", "1", "h", "2", "", "", "", "", "", ""};
}

void tst_LobbyRecords::launchArgumentDecodesToTheSameFields()
{
    QFETCH(QStringList, fields);
    const QString argument = BuildRoomLaunchArgument(Room(fields));
    // The room client's own reader.
    const std::optional<TRoomLaunchInfo> read = ParseLaunchArgument(argument);
    // Must come before the dereference below, since the reader returns an empty optional for an
    // argument it can't read.
    QVERIFY(read.has_value());
    QCOMPARE(Fields(*read), fields);
    // Every field is closed by its own ~, the last one too, so twelve fields give twelve marks and
    // not eleven. This holds because no field in the table contains a ~ itself.
    QVERIFY(BuildRoomLaunchText(Room(fields)).endsWith(u'~'));
    QCOMPARE(BuildRoomLaunchText(Room(fields)).count(u'~'), 12);
    QVERIFY(!argument.contains(u'\n'));
}

// The round trip above would still pass if writer and reader changed in the same way. This test
// pins the exact text and argument, so a change that stops a differently built room client from
// reading them shows up here.
void tst_LobbyRecords::launchArgumentTestVector()
{
    const TROOMDATACLASS room = Room({"acc1", "My Room", "chat.test", "5000", "audio.test", "5001",
                                      "rtmp://cam.test/live/", "15", "80", "NEW", "http://pnl.test/img/r1.png",
                                      "none"});
    // Compared before the encoded form: if this passes and the next check fails, the fault lies in
    // the encoding step and not in the field order.
    QCOMPARE(BuildRoomLaunchText(room),
             QStringLiteral("acc1~My Room~chat.test~5000~audio.test~5001~rtmp://cam.test/live/~15~80~NEW~"
                            "http://pnl.test/img/r1.png~none~"));
    QCOMPARE(BuildRoomLaunchArgument(room),
             QStringLiteral("YWNjMX5NeSBSb29tfmNoYXQudGVzdH41MDAwfmF1ZGlvLnRlc3R+NTAwMX5ydG1wOi8vY2FtLnRlc3QvbGl2ZS9+"
                            "MTV+ODB+TkVXfmh0dHA6Ly9wbmwudGVzdC9pbWcvcjEucG5nfm5vbmV+"));
}

void tst_LobbyRecords::clickGuard_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("tooSoon");
    QTest::newRow("at once") << 0 << true;
    QTest::newRow("500 ms") << 500 << true;
    // The limit itself still counts as too soon: with a guard of 600, a gap of 600 is refused and
    // 601 is the first one accepted.
    QTest::newRow("600 ms") << 600 << true;
    QTest::newRow("601 ms") << 601 << false;
    QTest::newRow("700 ms") << 700 << false;
}

// Runs on a false clock, so the result depends on the row and not on how fast the machine is.
void tst_LobbyRecords::clickGuard()
{
    QFETCH(int, elapsed);
    QFETCH(bool, tooSoon);
    qint64 now = 100000;
    // The lambda holds now by reference, so adding to the variable below moves the clock itself.
    SetLobbyClock([&] { return now; });
    // The last click is read from the same clock. In the 601 row the click is at 100000 and the
    // question comes at 100601, a gap of exactly 601.
    LastClickTime = LobbyClockMs();
    now += elapsed;
    QCOMPARE(ClickTooSoon(600), tooSoon);
    // The lambda refers to a local variable, so it must not stay installed once this method has
    // returned.
    SetLobbyClock({});
}

// The rows fix both ends of the accepted range, U+0621 to U+064A, with the nearest character
// outside each end.
void tst_LobbyRecords::isArabic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("arabic");
    QTest::newRow("U+0620 below the range") << QString(QChar(0x0620)) << false;
    QTest::newRow("U+0621 hamza") << QString(QChar(0x0621)) << true;
    QTest::newRow("U+064A yeh") << QString(QChar(0x064A)) << true;
    QTest::newRow("U+064B a mark above the range") << QString(QChar(0x064B)) << false;
    // Belonging to the script isn't enough: this letter and the digits below lie beyond U+064A and
    // don't count.
    QTest::newRow("Persian peh U+067E") << QString(QChar(0x067E)) << false;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0660\u0661\u0662") << false;
    // A single letter within the range decides for the whole text, however much Latin surrounds
    // it.
    QTest::newRow("one letter among Latin") << QStringLiteral("Welcome \u0628 all") << true;
    QTest::newRow("Latin only") << QStringLiteral("Welcome to the rooms") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_LobbyRecords::isArabic()
{
    QFETCH(QString, text);
    QFETCH(bool, arabic);
    QCOMPARE(IsArabic(text), arabic);
}

// A default-constructed record must already have usable values: no star, a count of 0 and no
// picture, without a caller setting them.
void tst_LobbyRecords::newRoomIsNotAFavourite()
{
    const TROOMDATACLASS room;
    QVERIFY(room.FFAVORIT.isEmpty());
    QCOMPARE(room.FonlineNum, 0);
    QVERIFY(!room.FROOMIMAGE);
}

void tst_LobbyRecords::favouritesFileRoundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("accounts");
    // A line break ends a line and doesn't start another: two breaks give two accounts here, not a
    // third empty one.
    QTest::newRow("final CRLF adds no entry") << QByteArray("a1\r\nb2\r\n") << QStringList{"a1", "b2"};
    // An empty line in the middle is kept, so the list has three entries and is written back with
    // three lines.
    QTest::newRow("empty line inside is an empty account") << QByteArray("a1\r\n\r\nb2\r\n")
                                                           << QStringList{"a1", "", "b2"};
    // The literal is in two pieces because a hex escape takes in as many hex digits as follow, and
    // the a1 would be read as part of \xBF. The mark must not end up in the first account, or that
    // account would no longer equal "a1".
    QTest::newRow("byte-order mark honoured") << QByteArray("\xEF\xBB\xBF" "a1\r\nb2") << QStringList{"a1", "b2"};
    QTest::newRow("LF only") << QByteArray("a1\nb2\n") << QStringList{"a1", "b2"};
    // No bytes give an empty list, not a list with one empty account.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("Arabic account") << QByteArray("\xD8\xB9\xD9\x84\xD9\x8A\r\n") << QStringList{"علي"};
}

void tst_LobbyRecords::favouritesFileRoundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, accounts);
    QTemporaryDir dir;
    const QString path = dir.filePath("fav.dat");
    {
        // The block closes the file before ReadLines opens it, so the bytes are on disk and not
        // still in this object's buffer.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QCOMPARE(LobbyFiles::ReadLines(path), accounts);
    // Writes over the file just read, so the old content must be replaced and not added to.
    QVERIFY(LobbyFiles::WriteLines(path, accounts));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The written form is the same whatever the input looked like: UTF-8, CRLF after each account
    // and no byte-order mark. The LF-only row a1, b2 thus comes back with CRLF.
    QByteArray expected;
    for (const QString &a : accounts)
        expected += a.toUtf8() + "\r\n";
    QCOMPARE(f.readAll(), expected);
    // A file that doesn't exist reads as an empty list, so a first start needs no special case.
    QCOMPARE(LobbyFiles::ReadLines(dir.filePath("missing.dat")), QStringList());
}

void tst_LobbyRecords::starringTwiceAddsOneLine()
{
    QStringList accounts{"a1"};
    // The result tells whether the list changed: true for a new account, false for one already
    // there, which leaves the list as it was.
    QVERIFY(LobbyFiles::AddAccount(accounts, "b2"));
    QVERIFY(!LobbyFiles::AddAccount(accounts, "b2"));
    QCOMPARE(accounts, (QStringList{"a1", "b2"}));
    // The one comparison finds and removes alike: letter case counts for both.
    QVERIFY(!LobbyFiles::ContainsAccount(accounts, "B2"));
    QVERIFY(!LobbyFiles::RemoveAccount(accounts, "B2"));
    QCOMPARE(accounts.size(), 2);
    // An old file with the same account twice loses both copies.
    accounts.append("a1");
    // One call turns a1, b2, a1 into b2. Stopping at the first match would leave the account a
    // favourite after its star was taken away.
    QVERIFY(LobbyFiles::RemoveAccount(accounts, "a1"));
    QCOMPARE(accounts, QStringList{"b2"});
    QVERIFY(!LobbyFiles::ContainsAccount(accounts, "a1"));
}

void tst_LobbyRecords::settingsKeepTheRoomClientsLines_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("ten lines: 3 to 9 kept")
        << QStringList{"0", "FF0000", "18", "bold", "italic", "", "YES", "YES", "NO", "YES"}
        << QStringList{"1", "00FF00", "16", "bold", "italic", "", "YES", "YES", "NO", "YES"};
    QTest::newRow("three lines: defaults")
        << QStringList{"0", "FF0000", "18"}
        << QStringList{"1", "00FF00", "16", "", "", "", "NO", "NO", "NO", "NO"};
    QTest::newRow("no file: defaults") << QStringList{}
                                       << QStringList{"1", "00FF00", "16", "", "", "", "NO", "NO", "NO", "NO"};
    // The line with index 10 is dropped, so the file can't grow from one save to the next.
    QTest::newRow("eleven lines: ten written")
        << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "extra"}
        << QStringList{"1", "00FF00", "16", "3", "4", "5", "6", "7", "8", "9"};
}

void tst_LobbyRecords::settingsKeepTheRoomClientsLines()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, written);
    // The three new values differ from the first three lines of every row, so an old line kept by
    // mistake would be noticed.
    QCOMPARE(LobbyFiles::SettingsToWrite(file, "1", "00FF00", "16"), written);
}

void tst_LobbyRecords::panelAddresses()
{
    // The root is given without a final slash and must get one, since the paths are appended to it
    // directly.
    SetPanelAddresses("http://panel.test:8780", "Vrnk");
    QCOMPARE(PanelRootUrl, QStringLiteral("http://panel.test:8780/"));
    QCOMPARE(CategoriesUrl, QStringLiteral("http://panel.test:8780/pnl/chatcat.php"));
    // Ends in an open query value: the category is meant to be appended in percent-encoded form,
    // as WithValue does.
    QCOMPARE(RoomsUrl, QStringLiteral("http://panel.test:8780/pnl/groomcat.php?ca="));
    QCOMPARE(MessagesUrl, QStringLiteral("http://panel.test:8780/pnl/msg.php"));
    QCOMPARE(TotalsUrl, QStringLiteral("http://panel.test:8780/pnl/gbur.php"));
    QCOMPARE(FavouriteRoomUrl, QStringLiteral("http://panel.test:8780/pnl/groomfav.php?ca="));
    QCOMPARE(PanelUserAgent, QStringLiteral("Vrnk"));
    // A second call must rebuild the addresses, and a root that already ends in a slash must not
    // get two.
    SetPanelAddresses("http://panel.test/", "Vrnk");
    QCOMPARE(CategoriesUrl, QStringLiteral("http://panel.test/pnl/chatcat.php"));
}

void tst_LobbyRecords::valuesArePercentEncoded_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << "Featured" << "Featured";
    QTest::newRow("blank") << "Music Rooms" << "Music%20Rooms";
    // Left as they are, & would start another parameter, # would end the query, and % would begin
    // an escape. A + is often read back as a blank, so it is encoded too.
    QTest::newRow("query characters") << "A&B#C+D%E=F?" << "A%26B%23C%2BD%25E%3DF%3F";
    // The escapes are of the UTF-8 bytes: three letters of two bytes each make six escapes.
    QTest::newRow("Arabic") << "عام" << "%D8%B9%D8%A7%D9%85";
}

void tst_LobbyRecords::valuesArePercentEncoded()
{
    QFETCH(QString, value);
    QFETCH(QString, encoded);
    // Only the value is encoded. The ? and = of the address in front of it must stay as they are.
    QCOMPARE(PanelAnswers::WithValue("http://p/pnl/groomcat.php?ca=", value),
             "http://p/pnl/groomcat.php?ca=" + encoded);
}

void tst_LobbyRecords::listAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("listed");
    QTest::newRow("ERR") << "ERR" << false;
    QTest::newRow("no ~") << "Nothing here" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one line") << "Featured~http://p/f.png~3~20~مميز" << true;
    // The presence of a ~ decides, not the word at the start, so ERR is a refusal only when no ~
    // comes with it.
    QTest::newRow("ERR with a ~ is text") << "ERR~" << true;
}

void tst_LobbyRecords::listAnswers()
{
    QFETCH(QString, text);
    QFETCH(bool, listed);
    QCOMPARE(PanelAnswers::IsListAnswer(text), listed);
}

// The field counts are lower limits: a category line needs five fields and a room line fifteen.
// The fourteen-field row is therefore still a category but no longer a room.
void tst_LobbyRecords::shortLinesAreSkipped_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("category");
    QTest::addColumn<bool>("room");
    QTest::newRow("empty line") << "" << false << false;
    QTest::newRow("four fields") << "a~b~c~d" << false << false;
    QTest::newRow("five fields") << "a~b~c~d~e" << true << false;
    QTest::newRow("fourteen fields") << "1~2~3~4~5~6~7~8~9~10~11~12~13~14" << true << false;
    QTest::newRow("fifteen fields") << "1~2~3~4~5~6~7~8~9~10~11~12~13~14~15" << true << true;
    // The final ~ adds a sixteenth, empty field, which is ignored. FavouriteAnswer is stricter
    // about the count.
    QTest::newRow("fifteen and a final ~") << "1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~" << true << true;
}

void tst_LobbyRecords::shortLinesAreSkipped()
{
    QFETCH(QString, line);
    QFETCH(bool, category);
    QFETCH(bool, room);
    QCOMPARE(PanelAnswers::CategoryLine(line).has_value(), category);
    QCOMPARE(PanelAnswers::RoomLine(line).has_value(), room);
    // In the rows that are rooms each field holds its own position, so the number found tells
    // which place was read: the picture is the sixth field and the online count the seventh.
    if (room) {
        const TRoomFields f = *PanelAnswers::RoomLine(line);
        QCOMPARE(f.FACCOUNT, QStringLiteral("1"));
        QCOMPARE(f.FROOMIMAGE, QStringLiteral("6"));
        QCOMPARE(f.FOnline, QStringLiteral("7"));
        QCOMPARE(f.FaloginIcons, QStringLiteral("15"));
    }
    if (category) {
        const TCategoryFields c = *PanelAnswers::CategoryLine(line);
        // section() counts from 0, so index 1 is the second field. For a~b~c~d~e the picture is b,
        // the room count c and the user count d.
        QCOMPARE(c.FCatImage, line.section(u'~', 1, 1));
        QCOMPARE(c.FCatRoomCount, line.section(u'~', 2, 2));
        QCOMPARE(c.FCatUserCount, line.section(u'~', 3, 3));
    }
}

void tst_LobbyRecords::onlineCounts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("number");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("zero") << "0" << 0;
    // Blanks around the digits are ignored, while text that isn't a whole decimal number gives 0
    // and no error.
    QTest::newRow("blanks around") << " 7 " << 7;
    QTest::newRow("not a number") << "many" << 0;
    QTest::newRow("empty") << "" << 0;
    // Guessing the base from the prefix would give 16 here, so the conversion must be fixed to
    // base ten.
    QTest::newRow("hex is not decimal") << "0x10" << 0;
    // The value is beyond a 32-bit int, whose largest is 2147483647. It must become 0, not a
    // wrapped number.
    QTest::newRow("too large") << "99999999999" << 0;
}

void tst_LobbyRecords::onlineCounts()
{
    QFETCH(QString, count);
    QFETCH(int, number);
    QCOMPARE(PanelAnswers::OnlineNumber(count), number);
}

void tst_LobbyRecords::favouriteAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("listed");
    // Fifteen fields joined by fourteen ~, with no ~ at the end. The rows add endings to it.
    const QString fifteen = "a1~Room~NOR~~none~http://p/a1.png~5~h~1~h~2~rtmp://c/~15~80~NEW";
    // The count must be exactly sixteen: the fifteen fields and what follows the last ~. A bare
    // fifteen, which RoomLine accepts, is refused here, so an answer cut off before its final ~
    // isn't listed.
    QTest::newRow("sixteen parts") << fifteen + "~" << true;
    // The line break falls into the sixteenth part, so it neither changes the count nor sticks to
    // the last field.
    QTest::newRow("sixteen parts and a line break") << fifteen + "~\r\n" << true;
    QTest::newRow("fifteen parts") << fifteen << false;
    QTest::newRow("seventeen parts") << fifteen + "~x~" << false;
    QTest::newRow("ERR") << "ERR" << false;
    QTest::newRow("failed (empty)") << "" << false;
}

void tst_LobbyRecords::favouriteAnswers()
{
    QFETCH(QString, text);
    QFETCH(bool, listed);
    const auto fields = PanelAnswers::FavouriteAnswer(text);
    QCOMPARE(fields.has_value(), listed);
    if (listed) {
        QCOMPARE(fields->FACCOUNT, QStringLiteral("a1"));
        QCOMPARE(fields->FaloginIcons, QStringLiteral("NEW"));
    }
}

void tst_LobbyRecords::totals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("rooms");
    QTest::addColumn<QString>("users");
    // Splitting at ~ must give exactly three parts: 12, 345 and the rest after the second ~. One
    // part fewer or more makes the answer invalid. The counts stay text and aren't converted.
    QTest::newRow("two counts") << "12~345~" << true << "12" << "345";
    QTest::newRow("with a line break") << "12~345~\r\n" << true << "12" << "345";
    QTest::newRow("one ~ fewer") << "12~345" << false << "" << "";
    QTest::newRow("one ~ more") << "12~345~6~" << false << "" << "";
    QTest::newRow("ERR") << "ERR" << false << "" << "";
}

void tst_LobbyRecords::totals()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, rooms);
    QFETCH(QString, users);
    const auto t = PanelAnswers::Totals(text);
    QCOMPARE(t.has_value(), valid);
    if (valid) {
        QCOMPARE(t->first, rooms);
        QCOMPARE(t->second, users);
    }
}

void tst_LobbyRecords::marqueeSubset_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("direction");
    QTest::newRow("plain text") << "Welcome" << "Welcome" << 0;
    QTest::newRow("bold and strong") << "<B>a</B><strong>b</strong>" << "<b>a</b><b>b</b>" << 0;
    QTest::newRow("strike is s") << "<STRIKE>x</STRIKE>" << "<s>x</s>" << 0;
    QTest::newRow("font attributes")
        << "<FONT FACE=\"Arial\" SIZE=\"+2\" COLOR=\"#FF0000\">x</FONT>"
        << "<font face=\"Arial\" size=\"+2\" color=\"#FF0000\">x</font>" << 0;
    // The background becomes a span inside the font element, so closing the font must close the
    // span first.
    QTest::newRow("font background")
        << "<font bgcolor=#00FF00>x</font>"
        << "<font><span style=\"background-color:#00FF00\">x</span></font>" << 0;
    // A value that isn't accepted takes its attribute with it, but the tag stays, so its closing
    // tag still has a partner.
    QTest::newRow("bad colour and size dropped") << "<font color=\"red\" size=\"huge\">x</font>"
                                                 << "<font>x</font>" << 0;
    // The double quotes and the = are taken out of the value, which turns x" onclick="y into x
    // onclicky. What is left is still a single face attribute.
    QTest::newRow("attribute cannot break out")
        << "<font face='x\" onclick=\"y'>z</font>" << "<font face=\"x onclicky\">z</font>" << 0;
    QTest::newRow("picture loads nothing") << "a<IMG SRC=\"file:///etc/passwd\" WIDTH=10>b" << "ab" << 0;
    // The link tag is kept but its address is replaced by #, so the original target appears
    // nowhere in the output.
    QTest::newRow("link has no address") << "<a href=\"http://evil.test/\">go</a>" << "<a href=\"#\">go</a>" << 0;
    // Only the tags are dropped. The text between them stays, that of script and style included,
    // which gives x, y and z.
    QTest::newRow("other tags have no effect")
        << "<script>x</script><table><tr><td>y</td></tr></table><style>z</style>" << "xyz" << 0;
    // An & that begins an entity is left alone, since escaping it again would show the entity's
    // code instead of its character.
    QTest::newRow("entities pass, a bare & is escaped") << "a &amp; b &copy; & c" << "a &amp; b &copy; &amp; c"
                                                        << 0;
    QTest::newRow("stray < and >") << "1 < 2 > 0" << "1 &lt; 2 &gt; 0" << 0;
    // The direction leaves the HTML and is returned as a number instead: 2 for rtl, 1 for ltr and
    // 0 where no dir was given. Letter case doesn't matter.
    QTest::newRow("dir rtl") << "<b dir=\"RTL\">مرحبا</b>" << "<b>مرحبا</b>" << 2;
    QTest::newRow("dir ltr") << "<font dir=ltr>hi</font>" << "<font>hi</font>" << 1;
    QTest::newRow("unclosed font is closed") << "<font color=#000000>x" << "<font color=\"#000000\">x</font>" << 0;
    QTest::newRow("comment dropped") << "a<!-- <img src=x> -->b" << "ab" << 0;
}

void tst_LobbyRecords::marqueeSubset()
{
    QFETCH(QString, item);
    QFETCH(QString, html);
    QFETCH(int, direction);
    const TMarqueeItem converted = MarqueeItemFromHtml(item);
    // Compared as exact text, so the converter's own spelling counts: lower-case names and double
    // quotes around values.
    QCOMPARE(converted.html, html);
    QCOMPARE(converted.direction, direction);
}

// Runs with a QCoreApplication and so needs no display. The .moc file has to be included after the
// class, because a Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_GUILESS_MAIN(tst_LobbyRecords)
#include "tst_lobbyrecords.moc"
