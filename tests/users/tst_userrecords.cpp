// The user record and the rows of the users list without a window: the
// rules for the fields the server sends, a record from the 26 user fields,
// the rows' hand order, lookups and removal, the join and leave lines, and
// where the painting puts each picture.
#include "UsersTestSupport.h"

#include "room/core/Constant.h"
#include "room/session/ServerLine.h"
#include "room/window/users/UserLines.h"
#include "room/window/users/UserPictures.h"
#include "room/window/users/UserRecord.h"
#include "room/window/users/UserRowDelegate.h"
#include "room/window/users/UsersModel.h"
#include "shared/Base64.h"

#include <QImage>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a record the way the program does, by reading a "GULIST" line, and gives null if the line
// is refused. Entries in fields go over the name and id, which are fields 1 and 3. The last
// argument picks the newer icon set.
std::unique_ptr<TUSERDATACLASS> Record(const QString &name, const QString &id, const QMap<int, QString> &fields = {})
{
    return TUSERDATACLASS::FromUserFields(TServerLine(UserLine(QStringLiteral("GULIST"), name, id, fields)), true);
}

// The ids in the order of the rows, so one comparison checks both order and content.
QStringList Ids(const TUsersModel &model)
{
    QStringList ids;
    model.ForEachUser([&ids](const TUSERDATACLASS &user) { ids << user.Fuserid; });
    return ids;
}

} // namespace

class tst_UserRecords : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void decimalNumbers_data();
    void decimalNumbers();
    void iconNumbers_data();
    void iconNumbers();
    void colours_data();
    void colours();
    void fetchableAddresses_data();
    void fetchableAddresses();
    void recordTakesEveryField();
    void recordRefusedWithoutHandNumber_data();
    void recordRefusedWithoutHandNumber();
    void iconPictureOnlyForKnownIcons_data();
    void iconPictureOnlyForKnownIcons();
    void rowBackgroundNumbers_data();
    void rowBackgroundNumbers();
    void updatesChangeTheirFields();
    void rowsInHandOrder_data();
    void rowsInHandOrder();
    void lookupIgnoresLetterCase();
    void removalFreesTheRowAndItsRecord();
    void sortKeepsPersistentRows();
    void rowHeights();
    void joinAndLeaveLines_data();
    void joinAndLeaveLines();
    void markupInNamesShowsAsText_data();
    void markupInNamesShowsAsText();
    void labelTexts();
    void aboutTextLineBreaks_data();
    void aboutTextLineBreaks();
    void statePicturesAtTheirPlaces_data();
    void statePicturesAtTheirPlaces();
    void nameColourBlinkAndBackground();
};

// Both values are global, and some tests leave them changed: the label test ends in Arabic and the
// blink test with phase 1.
void tst_UserRecords::init()
{
    Constant::UiLanguage = QStringLiteral("0");
    Constant::BlinkPhase = 0;
}

// A number is an optional sign followed by the digits 0 to 9 and must fit into 32 bits. Nothing
// around it is tolerated: blanks, a fraction or a hexadecimal prefix refuse the whole text.
void tst_UserRecords::decimalNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("no hand") << "503" << true << 503;
    QTest::newRow("negative") << "-1" << true << -1;
    QTest::newRow("plus sign") << "+2" << true << 2;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // The constant is written as a long long and then converted, because 2147483648 does not fit
    // into an int before the minus is applied.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("letters") << "x" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("leading blank") << " 5" << false << 0;
    QTest::newRow("trailing blank") << "5 " << false << 0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0;
    // These are digits in Unicode too, but only the ASCII ones count.
    QTest::newRow("arabic digits") << QString::fromUtf16(u"\u0661\u0662") << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
}

void tst_UserRecords::decimalNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    // The start value shows whether a refused text leaves the result alone: after "x" the variable
    // must still hold -77, so callers keep the value they had.
    int parsed = -77;
    QCOMPARE(ParseDecimal(text, &parsed), ok);
    QCOMPARE(parsed, ok ? value : -77);
}

// Icons run from 0 to 44, and -1 means that there is no such icon. A number has one accepted
// spelling, so "07" is refused although its value is in range.
void tst_UserRecords::iconNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("first") << "0" << 0;
    QTest::newRow("last") << "44" << 44;
    QTest::newRow("past the last") << "45" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("letters") << "x" << -1;
    QTest::newRow("leading zero") << "07" << -1;
    QTest::newRow("blank") << "4 " << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("long") << "100" << -1;
}

void tst_UserRecords::iconNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, icon);
    QCOMPARE(IconNumber(text), icon);
}

// Checks both colour fields of a record, 6 for the name and 23 for its background. A bad text
// falls back to black for the name and white for the background. In "102030" red is 16, green 32
// and blue 48, so the value is 16 + 32 * 256 + 48 * 65536 = 0x302010.
void tst_UserRecords::colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("background");
    QTest::addColumn<quint32>("nameColour");
    QTest::addColumn<quint32>("backgroundColour");
    // Colour values are red + green*256 + blue*65536.
    QTest::newRow("six digits") << "FF0000" << "102030" << quint32(0x0000FF) << quint32(0x302010);
    QTest::newRow("lower case") << "00ff00" << "ffffff" << quint32(0x00FF00) << quint32(0xFFFFFF);
    // Only exactly six hexadecimal digits are a colour. The short CSS form, a leading "#" or a
    // seventh digit give the fallback.
    QTest::newRow("three digits") << "FFF" << "FFF" << quint32(0) << quint32(0xFFFFFF);
    QTest::newRow("not hexadecimal") << "ZZZZZZ" << "GGGGGG" << quint32(0) << quint32(0xFFFFFF);
    QTest::newRow("empty") << "" << "" << quint32(0) << quint32(0xFFFFFF);
    QTest::newRow("seven characters") << "FF00001" << "1020301" << quint32(0) << quint32(0xFFFFFF);
    QTest::newRow("css") << "red;x" << "#10203" << quint32(0) << quint32(0xFFFFFF);
}

void tst_UserRecords::colours()
{
    QFETCH(QString, name);
    QFETCH(QString, background);
    QFETCH(quint32, nameColour);
    QFETCH(quint32, backgroundColour);
    // A bad colour never stops a user from being added.
    const auto user = Record(QStringLiteral("Sami"), QStringLiteral("1"), {{6, name}, {23, background}});
    QVERIFY(user);
    // The text is kept as it was sent, even when it is no colour; only the derived value falls
    // back.
    QCOMPARE(user->Fusercolor, name);
    QCOMPARE(user->Fshowcolor, nameColour);
    QCOMPARE(user->FMynameBGColor, backgroundColour);
}

// An address may be fetched when its scheme is http or https in any letter case, it names a host
// and it is valid as a whole. The word "http" elsewhere in the text does not help, as the script,
// the scheme-less and the prefixed rows show.
void tst_UserRecords::fetchableAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("http") << "http://pics.example/a.png" << true;
    QTest::newRow("https upper case") << "HTTPS://pics.example/a.png" << true;
    QTest::newRow("port and query") << "http://127.0.0.1:8780/p/a.gif?x=1" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("http inside") << "javascript:alert('http')" << false;
    QTest::newRow("ftp") << "ftp://pics.example/a.png" << false;
    QTest::newRow("no host") << "http:///a.png" << false;
    QTest::newRow("no scheme") << "pics.example/http.png" << false;
    QTest::newRow("prefixed") << "xhttp://pics.example/a.png" << false;
    // A blank is not allowed in a host name, so the whole address is invalid.
    QTest::newRow("blanks") << "http://pics example/a.png" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_UserRecords::fetchableAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, fetched);
    QCOMPARE(IsFetchableAddress(url), fetched);
}

// Gives every one of the 26 fields a value and reads the record back, which pins down the field
// order. Name and id are passed empty on purpose, as the map replaces them.
void tst_UserRecords::recordTakesEveryField()
{
    const QString url = QStringLiteral("http://pics.example/nour.png");
    QMap<int, QString> fields;
    // Neighbouring flags differ where they can be mixed up: fields 12, 13 and 14 are YES, NO, YES,
    // and so are 16, 17 and 18. A reader that swaps two of them fails.
    const QStringList values = {"Nour", "Admin", "55", "12", "2", "B8860B", "BL", "Title", "GOLD", "Singer",
                                EncodeBase64(url), "YES", "NO", "YES", "3", "YES", "NO", "YES", "H", "YES",
                                "YES", "YES", "FFF8DC", "YES", "7", "FR"};
    // The list counts from 0 and the server's fields from 1, hence the + 1.
    for (int i = 0; i < values.size(); ++i)
        fields[i + 1] = values[i];
    const auto user = Record(QString(), QString(), fields);
    QVERIFY(user);
    const TUSERDATACLASS &u = *user;
    QCOMPARE(u.Fusername, QStringLiteral("Nour"));
    QCOMPARE(u.Fuserclass, QStringLiteral("Admin"));
    // The class word also becomes a number, which is the level the row menu compares: Admin is 2,
    // and Master is 4 in the update test below.
    QCOMPARE(u.Fuserclassint, 2);
    QCOMPARE(u.Fuserid, QStringLiteral("55"));
    QCOMPARE(u.Fusericon, QStringLiteral("12"));
    QVERIFY(!u.FusericonImg.isNull());
    QCOMPARE(u.Fuserhand, 2);
    QCOMPARE(u.Fusercolor, QStringLiteral("B8860B"));
    QCOMPARE(u.Fshowcolor, HexToColor(QStringLiteral("B8860B")));
    QCOMPARE(u.FuserBlink, QStringLiteral("BL"));
    QCOMPARE(u.FuserTitle, QStringLiteral("Title"));
    QCOMPARE(u.FregisteredClass, QStringLiteral("GOLD"));
    QCOMPARE(u.FregisteredTitle, QStringLiteral("Singer"));
    // The address arrives as Base64 in field 11 and is stored decoded.
    QCOMPARE(u.FprofileimageUrl, url);
    QCOMPARE(u.FmuteText, QStringLiteral("YES"));
    QCOMPARE(u.Fmutepm, QStringLiteral("NO"));
    QCOMPARE(u.Fmutevoice, QStringLiteral("YES"));
    QCOMPARE(u.Fuserstatus, QStringLiteral("3"));
    QCOMPARE(u.FuserTalking, QStringLiteral("YES"));
    QCOMPARE(u.FUserTalkingMulti, QStringLiteral("NO"));
    QCOMPARE(u.FMutecam, QStringLiteral("YES"));
    QCOMPARE(u.FaudioQuality, QStringLiteral("H"));
    QCOMPARE(u.FCamstatus, QStringLiteral("YES"));
    QCOMPARE(u.FBlockMyPrivate, QStringLiteral("YES"));
    QCOMPARE(u.Fmutemyaudio, QStringLiteral("YES"));
    QCOMPARE(u.FMynameBGColor, HexToColor(QStringLiteral("FFF8DC")));
    QCOMPARE(u.FregBlink, QStringLiteral("YES"));
    QCOMPARE(u.Fimgbg, QStringLiteral("7"));
    QCOMPARE(u.FFramebg, QStringLiteral("FR"));
    // These two states are not in the server's line, so a new record starts them with "NO".
    QCOMPARE(u.FDownloadImageCompleted, QStringLiteral("NO"));
    QCOMPARE(u.FIGNOREUSER, QStringLiteral("NO"));
    QVERIFY(u.IsRegistered());
    QVERIFY(u.IsGoldOrPrime());
    QVERIFY(u.IsTalking());
}

// Field 5, the hand, must be a number, because the rows are ordered by it; without one there is no
// record. The short line ends after the icon, so its hand reads as empty and it is refused.
void tst_UserRecords::recordRefusedWithoutHandNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("added");
    QTest::newRow("hand 0") << UserLine("GULIST", "A", "1", {{5, "0"}}) << true;
    QTest::newRow("hand x") << UserLine("GULIST", "A", "1", {{5, "x"}}) << false;
    QTest::newRow("hand empty") << UserLine("GULIST", "A", "1", {{5, ""}}) << false;
    QTest::newRow("short line") << "GULIST|A|Guest|1|3|" << false;
    // Fields past the end of a short line read as empty.
    QTest::newRow("five fields") << "GULIST|A|Guest|1|3|503|" << true;
}

void tst_UserRecords::recordRefusedWithoutHandNumber()
{
    QFETCH(QString, line);
    QFETCH(bool, added);
    // The returned pointer is null for a refused line, so its truth value is the answer.
    QCOMPARE(bool(TUSERDATACLASS::FromUserFields(TServerLine(line), true)), added);
}

// The expected size is the picture's height: 28 in the newer set and 24 in the older one. 0 stands
// for a null picture, which is what an unknown icon gives.
void tst_UserRecords::iconPictureOnlyForKnownIcons_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("newSet");
    QTest::addColumn<int>("size");
    QTest::newRow("new set") << "0" << true << 28;
    QTest::newRow("older set") << "44" << false << 24;
    QTest::newRow("45") << "45" << true << 0;
    QTest::newRow("-1") << "-1" << true << 0;
    QTest::newRow("x") << "x" << false << 0;
}

void tst_UserRecords::iconPictureOnlyForKnownIcons()
{
    QFETCH(QString, icon);
    QFETCH(bool, newSet);
    QFETCH(int, size);
    const auto user = TUSERDATACLASS::FromUserFields(TServerLine(UserLine("GULIST", "A", "1", {{4, icon}})), newSet);
    // An unknown icon costs the user only the picture; the record is still made and keeps the text
    // that was sent.
    QVERIFY(user);
    QCOMPARE(user->Fusericon, icon);
    QCOMPARE(user->FusericonImg.height(), size);
}

// Row backgrounds are numbered from 1 to 35. Anything else, be it a word, a path, a negative
// number or 36, becomes 0, which means no background.
void tst_UserRecords::rowBackgroundNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("35") << "35" << 35;
    QTest::newRow("36") << "36" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("none") << "none" << 0;
    QTest::newRow("null") << "null" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("path") << "../x" << 0;
    QTest::newRow("negative") << "-3" << 0;
}

void tst_UserRecords::rowBackgroundNumbers()
{
    QFETCH(QString, field);
    QFETCH(int, number);
    const auto user = Record("A", "1", {{9, "GOLD"}, {25, field}});
    QCOMPARE(user->RowBackgroundNumber(), number);
    // The picture store must agree with the record: 0 gives a null picture, and each accepted
    // number in the table gives a real one.
    QCOMPARE(TUserPictures::Get().RowBackground(number).isNull(), number == 0);
}

// Two server lines change an existing record, each only in its own fields.
void tst_UserRecords::updatesChangeTheirFields()
{
    auto user = Record("Sami", "5", {{9, "GOLD"}, {10, "Old"}});
    // After the id come name, class, blink word and name colour. The class number has to follow
    // the new class word, here from Guest to Master's 4.
    user->ApplyUserUpdated(TServerLine(QStringLiteral("UserUpdated|5|Samir|Master|BW|00FF00|")));
    QCOMPARE(user->Fusername, QStringLiteral("Samir"));
    QCOMPARE(user->Fuserclass, QStringLiteral("Master"));
    QCOMPARE(user->Fuserclassint, 4);
    QCOMPARE(user->FuserBlink, QStringLiteral("BW"));
    QCOMPARE(user->Fshowcolor, quint32(0x00FF00));
    // A bad colour in an update does not keep the green from before; it falls back to black as in
    // a new record.
    user->ApplyUserUpdated(TServerLine(QStringLiteral("UserUpdated|5|Samir|Master|BW|nothex|")));
    QCOMPARE(user->Fshowcolor, quint32(0));

    const QString url = QStringLiteral("https://pics.example/new.gif");
    // After the id come title, name background, picture address, name colour, blink flag, row
    // background and frame. "0000FF" is pure blue, 255 * 65536, so the background becomes
    // 0xFF0000, while "FF0000" gives the name colour 0x0000FF.
    user->ApplyRegistration(TServerLine(QStringLiteral("UPDREG|5|New title|0000FF|%1|FF0000|YES|12|FR2|")
                                            .arg(EncodeBase64(url))));
    QCOMPARE(user->FregisteredTitle, QStringLiteral("New title"));
    QCOMPARE(user->FMynameBGColor, quint32(0xFF0000));
    QCOMPARE(user->FprofileimageUrl, url);
    QCOMPARE(user->Fshowcolor, quint32(0x0000FF));
    QCOMPARE(user->FregBlink, QStringLiteral("YES"));
    QCOMPARE(user->Fimgbg, QStringLiteral("12"));
    QCOMPARE(user->FFramebg, QStringLiteral("FR2"));
    // The registered class stays.
    QCOMPARE(user->FregisteredClass, QStringLiteral("GOLD"));
}

// Rows stand by ascending hand number, and equal numbers keep the order of arrival. For 503, 503,
// 1, 503, 1 the two ones, c and e, come first, followed by a, b and d.
void tst_UserRecords::rowsInHandOrder_data()
{
    QTest::addColumn<QStringList>("hands");
    QTest::addColumn<QStringList>("order");
    // Users are added as ids "a", "b", ... with these hand values.
    QTest::newRow("ascending") << QStringList{"0", "1", "2", "503"} << QStringList{"a", "b", "c", "d"};
    QTest::newRow("any order") << QStringList{"503", "2", "0", "1"} << QStringList{"c", "d", "b", "a"};
    QTest::newRow("descending") << QStringList{"503", "2", "1", "0"} << QStringList{"d", "c", "b", "a"};
    QTest::newRow("ties keep arrival") << QStringList{"503", "503", "1", "503", "1"}
                                       << QStringList{"c", "e", "a", "b", "d"};
    // The hand is compared as a signed number, so -2 goes before 5.
    QTest::newRow("negative first") << QStringList{"5", "-2", "5"} << QStringList{"b", "a", "c"};
}

void tst_UserRecords::rowsInHandOrder()
{
    QFETCH(QStringList, hands);
    QFETCH(QStringList, order);
    TUsersModel model;
    for (int i = 0; i < hands.size(); ++i) {
        const QString id(QChar(u'a' + i));
        // Each user is put in place on being added, so the order is right before any call to
        // Sort().
        model.AddUserNode(Record(id, id, {{5, hands[i]}}));
    }
    QCOMPARE(Ids(model), order);
    // Sorting rows that are in order already must not move them; an unstable sort could shuffle
    // the equal hands.
    model.Sort();
    QCOMPARE(Ids(model), order);
}

void tst_UserRecords::lookupIgnoresLetterCase()
{
    TUsersModel model;
    // The model takes over the record and returns a plain pointer to it, which lookups give again.
    // The pointer must not be used once the row is removed.
    TUSERDATACLASS *added = model.AddUserNode(Record("A", "Ab7"));
    QCOMPARE(model.FindUserNode("ab7"), added);
    QCOMPARE(model.FindUserNode("AB7"), added);
    // The whole id has to match apart from letter case; a beginning of it or an empty text finds
    // nobody.
    QCOMPARE(model.FindUserNode("ab"), nullptr);
    QCOMPARE(model.FindUserNode(""), nullptr);
}

void tst_UserRecords::removalFreesTheRowAndItsRecord()
{
    TUsersModel model;
    model.AddUserNode(Record("A", "1"));
    model.AddUserNode(Record("B", "2"));
    model.AddUserNode(Record("C", "3"));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // An unknown id returns false and must not announce a removal, since an attached view would
    // drop a row that is still there.
    QVERIFY(!model.RemoveUserNode("4"));
    QCOMPARE(removed.count(), 0);
    QVERIFY(model.RemoveUserNode("2"));
    QCOMPARE(removed.count(), 1);
    // The signal's arguments are parent, first and last row. User "2" stood in row 1, so first is
    // 1.
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QCOMPARE(Ids(model), (QStringList{"1", "3"}));
    QCOMPARE(model.FindUserNode("2"), nullptr);
    model.Clear();
    QCOMPARE(model.Count(), 0);
    QCOMPARE(model.FindUserNode("1"), nullptr);
}

// Views keep the selected and current row as persistent indexes, so a reordering has to carry
// these along. The test holds one on C while the rows move under it.
void tst_UserRecords::sortKeepsPersistentRows()
{
    TUsersModel model;
    model.AddUserNode(Record("A", "1"));
    TUSERDATACLASS *b = model.AddUserNode(Record("B", "2"));
    TUSERDATACLASS *c = model.AddUserNode(Record("C", "3"));
    const QPersistentModelIndex held = model.IndexOf(c);
    QCOMPARE(held.row(), 2);
    // C raises a hand: it moves first, and the index it had follows it.
    model.SetHand(c, 1);
    // C now has hand 1 and the other two still have 503, so C leads and they keep their order.
    QCOMPARE(Ids(model), (QStringList{"3", "1", "2"}));
    QCOMPARE(held.row(), 0);
    QCOMPARE(model.UserAt(held.row()), c);
    // A field written directly, then Sort().
    b->Fuserhand = 0;
    // Writing the field does not move the row; the caller has to call Sort(). The hands are then 0
    // for B, 1 for C and 503 for A, and the record pointers taken earlier still point to the same
    // users.
    model.Sort();
    QCOMPARE(Ids(model), (QStringList{"2", "3", "1"}));
    QCOMPARE(model.UserAt(held.row()), c);
}

// Only GOLD and PRIME rows are tall, at 55; PROTECT, an empty registration and an unknown word get
// 39.
void tst_UserRecords::rowHeights()
{
    TUsersModel model;
    TUserRowDelegate delegate(model);
    for (const char *type : {"GOLD", "PRIME", "PROTECT", "", "SILVER"})
        model.AddUserNode(Record(QString::fromLatin1(type), QString::fromLatin1(type), {{9, QString::fromLatin1(type)}}));
    QStyleOptionViewItem option;
    // All users have the same hand, so the rows keep the order of the list above and line up with
    // these heights.
    const QList<int> heights = {55, 55, 39, 39, 39};
    for (int row = 0; row < model.Count(); ++row)
        QCOMPARE(delegate.sizeHint(option, model.index(row, 0)).height(), heights[row]);
}

// The fragments are compared letter by letter, including the double blank after the name and the
// mixed case of the tags. The modern form carries a picture from the given folder as a file
// address; the classic form is a bare DIV without one.
void tst_UserRecords::joinAndLeaveLines_data()
{
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("join");
    QTest::addColumn<QString>("leave");
    const QString in = QUrl::fromLocalFile(QStringLiteral("/data/Uicons/IN.png")).toString();
    const QString out = QUrl::fromLocalFile(QStringLiteral("/data/Uicons/OUT.png")).toString();
    QTest::newRow("modern")
        << true << "0"
        << QStringLiteral("<DIV class=AA2><IMG class=\"p\" src=\"%1\"><DIV class=\"t4\"><B>Sami</B>  has joined the "
                          "room. </DIV></div>").arg(in)
        << QStringLiteral("<DIV class=AA2><IMG class=\"p\" src=\"%1\"><DIV class=\"t5\"><B>Sami</B>  has left the "
                          "room. </DIV></DIV>").arg(out);
    QTest::newRow("classic") << false << "0"
                             << QStringLiteral("<DIV id=\"jo2\"><B>Sami</B>  has joined the room. </DIV>")
                             << QStringLiteral("<DIV id=\"in2\"><B>Sami</B>  has left the room. </DIV>");
    QTest::newRow("classic arabic")
        << false << "1" << QString::fromUtf16(u"<DIV id=\"jo2\"><B>Sami</B>  أنضم للغرفة. </DIV>")
        << QString::fromUtf16(u"<DIV id=\"in2\"><B>Sami</B>  غادر الغرفة .</DIV>");
}

void tst_UserRecords::joinAndLeaveLines()
{
    QFETCH(bool, modern);
    QFETCH(QString, language);
    QFETCH(QString, join);
    QFETCH(QString, leave);
    Constant::UiLanguage = language;
    // The language is read from the global setting at the call, while style and picture folder are
    // passed in.
    QCOMPARE(JoinFragment("Sami", modern, "/data/Uicons/"), join);
    QCOMPARE(LeaveFragment("Sami", modern, "/data/Uicons/"), leave);
}

// "<", ">" and the double quote in a name are replaced by entities. The quote matters for
// attributes: a" onclick="x becomes a&quot; onclick=&quot;x and stays plain text.
void tst_UserRecords::markupInNamesShowsAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("placed");
    QTest::newRow("tag") << "<b>x</b>" << "&lt;b&gt;x&lt;/b&gt;";
    QTest::newRow("less letter greater") << "<a>" << "&lt;a&gt;";
    QTest::newRow("attribute breaker") << "a\" onclick=\"x" << "a&quot; onclick=&quot;x";
    QTest::newRow("script") << "<script>alert(1)</script>" << "&lt;script&gt;alert(1)&lt;/script&gt;";
    // "&" is left alone, so a sender's entities show as their characters.
    QTest::newRow("entity") << "&lt;3" << "&lt;3";
}

void tst_UserRecords::markupInNamesShowsAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, placed);
    // Both styles and both kinds of line place the name, so all four results are checked for the
    // same replaced text.
    for (bool modern : {true, false}) {
        const QString join = JoinFragment(name, modern, "/data/Uicons/");
        const QString leave = LeaveFragment(name, modern, "/data/Uicons/");
        QVERIFY2(join.contains(QStringLiteral("<B>") + placed + QStringLiteral("</B>")), qPrintable(join));
        QVERIFY2(leave.contains(QStringLiteral("<B>") + placed + QStringLiteral("</B>")), qPrintable(leave));
    }
    // A folder with quotes cannot end the picture's attribute.
    QVERIFY(!JoinFragment("a", true, "/x\"y<z/").contains(u"x\"y"));
}

void tst_UserRecords::labelTexts()
{
    QCOMPARE(RoomCountText(1), QStringLiteral("Room Count 1"));
    QCOMPARE(RoomNameText("Lounge"), QStringLiteral("RoomName : Lounge"));
    QCOMPARE(UserNameText("Sami"), QStringLiteral("UserName : Sami"));
    QCOMPARE(TalkerText("Sami"), QStringLiteral("Sami is Talking"));
    // The labels are built afresh on each call, so the same functions answer in Arabic from here
    // on.
    Constant::UiLanguage = QStringLiteral("1");
    QCOMPARE(RoomCountText(12), QString::fromUtf16(u"عدد المتواجدون 12"));
    QCOMPARE(RoomNameText("Lounge"), QString::fromUtf16(u"أسم الغرفة : Lounge"));
    QCOMPARE(UserNameText("Sami"), QString::fromUtf16(u"الأسم : Sami"));
    QCOMPARE(TalkerText("Sami"), QString::fromUtf16(u"Sami يتحدث الأن"));
}

// Breaks in the about text become a carriage return and a line feed, whatever their letter case.
void tst_UserRecords::aboutTextLineBreaks_data()
{
    QTest::addColumn<QString>("about");
    QTest::addColumn<QString>("shown");
    QTest::newRow("br") << "a<br>b" << "a\r\nb";
    QTest::newRow("BR upper") << "a<BR>b<Br>c" << "a\r\nb\r\nc";
    // The escaped break is recognised as "amp;lt;bramp;gt;" without the "&" in front of it. That
    // sign is therefore left over in the result, while the next row, which has none, gives a clean
    // break.
    QTest::newRow("escaped br") << "a&amp;lt;bramp;gt;b" << "a&\r\nb";
    QTest::newRow("escaped upper") << "aAMP;LT;BRAMP;GT;b" << "a\r\nb";
    QTest::newRow("none") << "plain" << "plain";
}

void tst_UserRecords::aboutTextLineBreaks()
{
    QFETCH(QString, about);
    QFETCH(QString, shown);
    QCOMPARE(AboutText(about), shown);
}

void tst_UserRecords::statePicturesAtTheirPlaces_data()
{
    // A row 326 wide painted with and without one field: the picture shows
    // at its place (x from the left; the row's W is 326).
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("shown");
    // Several states share a place, counted from the right edge: 90 for text and private mute, 116
    // for the status and voice off, 147 for the camera, 180 for hand, voice mute and talking. 326
    // - 90 puts the first at x = 236.
    QTest::newRow("private muted") << 13 << "YES" << 326 - 90 << true;
    QTest::newRow("camera on") << 20 << "YES" << 326 - 147 << true;
    QTest::newRow("camera muted") << 18 << "YES" << 326 - 147 << true;
    QTest::newRow("text muted") << 12 << "YES" << 326 - 90 << true;
    QTest::newRow("status away") << 15 << "1" << 326 - 116 << true;
    QTest::newRow("status sleeping") << 15 << "5" << 326 - 116 << true;
    // Status 0, an empty one and the unknown 6 draw nothing, so an unexpected value leaves the
    // place free.
    QTest::newRow("status available") << 15 << "0" << 326 - 116 << false;
    QTest::newRow("status empty") << 15 << "" << 326 - 116 << false;
    QTest::newRow("status 6") << 15 << "6" << 326 - 116 << false;
    QTest::newRow("incoming voice off") << 22 << "YES" << 326 - 116 << true;
    QTest::newRow("hand raised") << 5 << "0" << 326 - 180 << true;
    QTest::newRow("hand 503") << 5 << "503" << 326 - 180 << false;
    QTest::newRow("voice muted") << 14 << "YES" << 326 - 180 << true;
    QTest::newRow("talking") << 16 << "YES" << 326 - 180 << true;
    QTest::newRow("talking duplex") << 17 << "YES" << 326 - 180 << true;
    // A talker gets two pictures: the talking sign at 326 - 180 = 146 and the sound quality at 326
    // - 165 = 161. The same field is therefore tested at both places.
    QTest::newRow("talker's quality") << 16 << "YES" << 326 - 165 << true;
    QTest::newRow("protect badge") << 9 << "PROTECT" << 326 - 60 << true;
    QTest::newRow("gold badge") << 9 << "GOLD" << 326 - 60 << true;
    QTest::newRow("prime badge") << 9 << "PRIME" << 326 - 60 << true;
    QTest::newRow("other registration") << 9 << "SILVER" << 326 - 60 << false;
}

// Finds a picture by difference: the row is painted without and with the field, and the same small
// cut-out is compared. This needs no knowledge of what the picture looks like, only that something
// changes at its place.
void tst_UserRecords::statePicturesAtTheirPlaces()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(int, x);
    QFETCH(bool, shown);
    TUsersModel model;
    TUserRowDelegate delegate(model);
    const auto paint = [&](const QMap<int, QString> &fields) {
        // An empty name so that only pictures are drawn.
        const auto user = Record(QString(), "1", fields);
        // The image has the height of the tall rows in both paintings, so the cut-outs can be
        // compared whatever the registration is.
        QImage image(326, 55, QImage::Format_RGB32);
        // A new QImage has undefined content. The fill makes the parts that the row does not paint
        // equal in both images.
        image.fill(Qt::black);
        QPainter painter(&image);
        delegate.PaintRow(painter, *user, image.size(), 326, false);
        painter.end();
        return image.copy(x, 0, 12, 30);
    };
    // "x" is no known icon, so the record has no icon picture that could reach into the compared
    // area.
    QMap<int, QString> fields = {{4, "x"}};
    // Registration also brings the name background into the row. White is what unregistered rows
    // have anyway, so with it in both paintings only the badge can make a difference.
    if (field == 9)
        fields[23] = "FFFFFF";
    const QImage without = paint(fields);
    fields[field] = value;
    QCOMPARE(paint(fields) != without, shown);
}

// Looks at real pixels: one from the row's background and the set of colours found where the name
// is drawn.
void tst_UserRecords::nameColourBlinkAndBackground()
{
    TUsersModel model;
    TUserRowDelegate delegate(model);
    // Paints one row and returns the background at (150, 37) together with all colours in x 30 to
    // 139 and y 0 to 35.
    const auto colours = [&](const QMap<int, QString> &fields) {
        // Text edges are blended with the background. A row of wide letters gives enough full
        // strokes for the pure name colour to appear at least once.
        const auto user = Record(QStringLiteral("WWWWWWWWWW"), "1", fields);
        QImage image(326, user->IsGoldOrPrime() ? 55 : 39, QImage::Format_RGB32);
        QPainter painter(&image);
        delegate.PaintRow(painter, *user, image.size(), 326, false);
        painter.end();
        QSet<QRgb> seen;
        for (int y = 0; y < 36; ++y)
            for (int x = 30; x < 140; ++x)
                seen.insert(image.pixel(x, y) & 0xFFFFFF);
        // The mask drops the top byte, which is always set in this image format, so pixels compare
        // with plain RGB numbers. Here red is 0xFF0000, the reverse of the byte order in the
        // record's colour values.
        return std::pair(image.pixel(150, 37) & 0xFFFFFF, seen);
    };
    // A guest: white row, the name in its colour.
    auto [background, name] = colours({{6, "FF0000"}});
    QCOMPARE(background, QRgb(0xFFFFFF));
    QVERIFY(name.contains(0xFF0000));
    // A registered user: the name background; the blinker goes grey only in
    // the blink phase.
    std::tie(background, name) = colours({{6, "FF0000"}, {9, "PROTECT"}, {23, "00FF00"}, {24, "YES"}});
    QCOMPARE(background, QRgb(0x00FF00));
    QVERIFY(name.contains(0xFF0000));
    // The phase is global and stays 1 to the end of this test, so the row without the blink word
    // below is painted in the blink phase too.
    Constant::BlinkPhase = 1;
    std::tie(background, name) = colours({{6, "FF0000"}, {9, "PROTECT"}, {23, "00FF00"}, {24, "YES"}});
    // In the blink phase grey replaces the name colour completely; not one red pixel may be left.
    QVERIFY(!name.contains(0xFF0000));
    QVERIFY(name.contains(TUserRowDelegate::Grey));
    // Without the registered blink word, no grey.
    std::tie(background, name) = colours({{6, "FF0000"}, {9, "PROTECT"}, {23, "00FF00"}});
    // Field 24 has its default "NO" here. Red in phase 1 shows that the flag decides, not the
    // phase alone.
    QVERIFY(name.contains(0xFF0000));
    // Unregistered users keep white even with a name background.
    std::tie(background, name) = colours({{23, "00FF00"}});
    QCOMPARE(background, QRgb(0xFFFFFF));
}

// The pictures and the text painting need a GUI application, which this macro creates before it
// runs the tests.
QTEST_MAIN(tst_UserRecords)
#include "tst_userrecords.moc"
