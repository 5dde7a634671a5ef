// The administration's rules without a window: an account line into its row
// record, what the own rights let a moderator do with accounts, the class
// presets and the management implications, the cleaning of account texts
// and of the room settings texts, and the own rights' slots.
#include "room/admin/core/AccountRules.h"
#include "room/admin/core/AdminUserList.h"
#include "room/admin/core/RoomSettingsText.h"
#include "room/core/Constant.h"
#include "room/core/RightSlots.h"

#include <QTest>

namespace {

// The position of a word is its slot number: BAN is 0, MEETING 8, MMASTER 16 and MMEMBERS 17.
// Reordering the words would shift the rows below that expect slot numbers. There is no trailing
// comma here, so a row that wants one adds it.
const QString AllRights = QStringLiteral("BAN,UNBAN,MUTE,KICK,MICOPT,TEXTADMIN,BROADCAST,LOG,MEETING,PRVROOM,"
                                         "MACCOUNTS,MROOM,MFILTER,ADMREPORTS,MADMIN,MSUPERADMIN,MMASTER,MMEMBERS");

// Puts the own rights into the session state. The text has to be in place before
// StoreMyRightSlots, which takes no argument and works from what is stored; in the other order the
// slots would still reflect the previous rights.
void GiveOwnRights(const QString &rights, int level)
{
    Constant::MyRights = rights;
    StoreMyRightSlots();
    Constant::MyLevel = level;
}

// Flattens the choices to text such as "Master Girl=4,Master=5", so that one comparison covers
// captions, class indexes and order together. An empty list gives an empty text.
QString ClassTexts(const QList<TClassChoice> &choices)
{
    QStringList texts;
    for (const TClassChoice &choice : choices)
        texts.append(choice.Text + u'=' + QString::number(choice.ClassIndex));
    return texts.join(u',');
}

} // namespace

class tst_AdminRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void accountLine_data();
    void accountLine();
    void rightSlotsOfAnAccount_data();
    void rightSlotsOfAnAccount();
    void ownRightSlots_data();
    void ownRightSlots();
    void givableClasses_data();
    void givableClasses();
    void presets_data();
    void presets();
    void managementImplications();
    void mayManageAccount_data();
    void mayManageAccount();
    void accountTextCleaning_data();
    void accountTextCleaning();
    void nameColour_data();
    void nameColour();
    void welcomeMessage_data();
    void welcomeMessage();
    void settingsTexts();
};

// Qt Test calls this before each data row, not just once per function, so language, rights and
// level set by one row never reach the next. The _data functions run earlier and cannot rely on
// it.
void tst_AdminRules::init()
{
    Constant::UiLanguage = QStringLiteral("0");
    GiveOwnRights(QString(), 0);
}

void tst_AdminRules::accountLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("shownClass");
    // The expected number has red in its lowest byte, the reverse of the text: "00ff80" is red 00,
    // green ff, blue 80 and becomes 0x80ff00.
    QTest::addColumn<quint32>("shownColour");
    QTest::addColumn<int>("levelValue");
    QTest::newRow("red") << "0" << "FF0000" << "4" << "Master" << 0x0000ffu << 4;
    QTest::newRow("lower case hex") << "0" << "00ff80" << "1" << "Master" << 0x80ff00u << 1;
    QTest::newRow("not hexadecimal") << "0" << "ZZZZZZ" << "4" << "Master" << 0u << 4;
    // Each character is a valid hexadecimal digit, yet the result is 0, so the length counts as
    // well as the digits.
    QTest::newRow("five characters") << "0" << "FF000" << "4" << "Master" << 0u << 4;
    QTest::newRow("empty colour") << "0" << "" << "4" << "Master" << 0u << 4;
    // A level that does not parse becomes 0 and leaves the colour of the same line intact.
    QTest::newRow("level no number") << "0" << "FF0000" << "four" << "Master" << 0x0000ffu << 0;
    QTest::newRow("level empty") << "0" << "FF0000" << "" << "Master" << 0x0000ffu << 0;
    QTest::newRow("arabic class") << "1" << "FF0000" << "4" << "ماستر" << 0x0000ffu << 4;
}

void tst_AdminRules::accountLine()
{
    QFETCH(QString, language);
    QFETCH(QString, colour);
    QFETCH(QString, level);
    QFETCH(QString, shownClass);
    QFETCH(quint32, shownColour);
    QFETCH(int, levelValue);
    // The shown class is a plain field of the record, so the language must be set before the
    // record is built.
    Constant::UiLanguage = language;
    const auto row = TAdminUserList::FromFields(QStringLiteral("12"), QStringLiteral("<b>Sara</b>"),
                                                QStringLiteral("pw"), QStringLiteral("Master"), colour,
                                                QStringLiteral("BAN,0,"), QStringLiteral("b"), QStringLiteral("k"),
                                                QStringLiteral("YES"), level);
    QCOMPARE(row->Fid, QStringLiteral("12"));
    // The record keeps markup in a name exactly as received; whoever displays the name has to
    // treat it as plain text.
    QCOMPARE(row->Fusername, QStringLiteral("<b>Sara</b>"));
    QCOMPARE(row->Fuclass, QStringLiteral("Master"));
    QCOMPARE(row->FuclassAr, shownClass);
    // The colour text is kept even when it is no valid colour: "ZZZZZZ" stays in Fucolor while
    // Fshowcolor is 0.
    QCOMPARE(row->Fucolor, colour);
    QCOMPARE(row->Fshowcolor, shownColour);
    QCOMPARE(row->FuserLevel, levelValue);
    QCOMPARE(row->FBlock, QStringLiteral("b"));
    QCOMPARE(row->FBlink, QStringLiteral("k"));
    QVERIFY(row->MachineLocked());
}

void tst_AdminRules::rightSlotsOfAnAccount_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QList<int>>("granted");
    // The added comma makes a split yield an empty 19th part, which must not disturb the 18 slots.
    QTest::newRow("all 18") << AllRights + u',' << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // MMEMBERS would be the 18th word. A list that ends before it must read as not granted instead
    // of running past its end.
    QTest::newRow("17 slots") << "BAN,0,0,0,0,0,0,0,MEETING,0,0,0,0,0,0,0,MMASTER," << QList<int>{0, 8, 16};
    // Words beyond the 18th are ignored: BAN at position 18 does not grant slot 0.
    QTest::newRow("20 slots") << "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,MMEMBERS,BAN,UNBAN," << QList<int>{17};
    // Both words are real rights, but UNBAN stands in slot 0 and BAN in slot 1, so neither is
    // granted.
    QTest::newRow("word in the wrong slot") << "UNBAN,BAN," << QList<int>{};
    QTest::newRow("empty") << "" << QList<int>{};
}

void tst_AdminRules::rightSlotsOfAnAccount()
{
    QFETCH(QString, access);
    QFETCH(QList<int>, granted);
    const auto row = TAdminUserList::FromFields({}, {}, {}, QStringLiteral("Admin"), {}, access, {}, {}, {}, {});
    for (int slot = 0; slot < 18; ++slot)
        QCOMPARE(row->Granted(slot), granted.contains(slot));
    // The named flags follow the slot table (MEETING and PRVROOM declared last).
    QCOMPARE(row->FEMEETING, granted.contains(8) ? QStringLiteral("MEETING") : row->FEMEETING);
    // Comparing two truth values checks both directions: the flag holds its word when slot 16 is
    // granted and does not hold it otherwise.
    QCOMPARE(row->FEMMASTER == u"MMASTER", granted.contains(16));
    QCOMPARE(row->FEMMEMBERS == u"MMEMBERS", granted.contains(17));
    QCOMPARE(row->Faccess, access);
}

void tst_AdminRules::ownRightSlots_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("held");
    QTest::newRow("all, MROOM") << AllRights << "MROOM" << true;
    QTest::newRow("prefix list, MUTE") << "BAN,UNBAN,MUTE" << "MUTE" << true;
    QTest::newRow("prefix list, LOG missing") << "BAN,UNBAN,MUTE" << "LOG" << false;
    QTest::newRow("zero slot") << "BAN,0,MUTE" << "UNBAN" << false;
    // Seven zeros bring LOG to slot 7, its own place. In the next row it stands in slot 0 and does
    // not count.
    QTest::newRow("trailing comma") << "0,0,0,0,0,0,0,LOG," << "LOG" << true;
    QTest::newRow("word out of its slot") << "LOG" << "LOG" << false;
    QTest::newRow("no right word") << AllRights << "ROOT" << false;
    // An empty word must not count as held, whatever the slots contain.
    QTest::newRow("empty word") << AllRights << "" << false;
}

void tst_AdminRules::ownRightSlots()
{
    QFETCH(QString, rights);
    QFETCH(QString, right);
    QFETCH(bool, held);
    GiveOwnRights(rights, 4);
    QCOMPARE(HoldsRight(right), held);
}

void tst_AdminRules::givableClasses_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("classes");
    // Seventeen zeros put MMEMBERS in slot 17; the list below has sixteen, for MMASTER in slot 16.
    const QString members = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,MMEMBERS,");
    const QString masters = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,MMASTER,0,");
    QTest::newRow("none") << "" << 4 << "0" << "";
    QTest::newRow("MMEMBERS only") << members << 4 << "0" << "Member=1";
    // One right opens two classes, indexes 4 and 5.
    QTest::newRow("MMASTER only") << masters << 4 << "0" << "Master Girl=4,Master=5";
    QTest::newRow("all at level 4") << AllRights << 4 << "0"
                                    << "Member=1,Admin=2,SuperAdmin=3,Master Girl=4,Master=5";
    QTest::newRow("no rights, level 5") << "" << 5 << "0" << "";
    // From level 6 on, the own level adds classes without any right: each class from index 6 up to
    // the own level. Level 8 therefore gives 6, 7 and 8, while level 5 gives none.
    QTest::newRow("no rights, level 6") << "" << 6 << "0" << "ChatManager=6";
    QTest::newRow("no rights, level 7") << "" << 7 << "0" << "ChatManager=6,Root=7";
    QTest::newRow("no rights, level 8") << "" << 8 << "0" << "ChatManager=6,Root=7,Support=8";
    QTest::newRow("no rights, level 9") << "" << 9 << "0" << "ChatManager=6,Root=7,Support=8,Varnesk=9";
    // Both sources combine, those from the rights first. The language changes the captions but not
    // the indexes.
    QTest::newRow("arabic") << masters << 6 << "1" << "ماستر بنت=4,ماستر=5,شات مانجر=6";
}

void tst_AdminRules::givableClasses()
{
    QFETCH(QString, rights);
    QFETCH(int, level);
    QFETCH(QString, language);
    QFETCH(QString, classes);
    Constant::UiLanguage = language;
    GiveOwnRights(rights, level);
    QCOMPARE(ClassTexts(GivableClasses()), classes);
}

void tst_AdminRules::presets_data()
{
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<QList<int>>("enabled");
    const QList<int> admin = {SlotBan, SlotUnban, SlotMute, SlotKick, SlotMicOpt, SlotTextAdmin, SlotBroadcast};
    QList<int> all;
    for (int slot = 0; slot < 18; ++slot)
        all.append(slot);
    QTest::newRow("Member") << 1 << QList<int>{};
    QTest::newRow("Admin") << 2 << admin;
    // Three slots on top of the seven of an Admin make ten.
    QTest::newRow("SuperAdmin") << 3 << (admin + QList<int>{SlotFilter, SlotMeeting, SlotPrivateRoom});
    QTest::newRow("Master Girl") << 4 << all;
    QTest::newRow("Master") << 5 << all;
    QTest::newRow("Varnesk") << 9 << all;
}

void tst_AdminRules::presets()
{
    QFETCH(int, classIndex);
    QFETCH(QList<int>, enabled);
    const std::array<bool, 18> preset = PresetEnabledSlots(classIndex);
    // Slots that must be off are compared too, so a preset that enables too much fails just as one
    // that enables too little.
    for (int slot = 0; slot < 18; ++slot)
        QCOMPARE(preset[std::size_t(slot)], enabled.contains(slot));
}

void tst_AdminRules::managementImplications()
{
    QCOMPARE(ImpliedSlots(SlotAdmins), QList<int>{SlotMembers});
    QCOMPARE(ImpliedSlots(SlotSuperAdmins), (QList<int>{SlotAdmins, SlotMembers}));
    // Implication runs downwards through the lower management rights. The slot itself is not in
    // the result, and the order is compared as well, nearest right first.
    QCOMPARE(ImpliedSlots(SlotMasters), (QList<int>{SlotSuperAdmins, SlotAdmins, SlotMembers}));
    QVERIFY(ImpliedSlots(SlotMembers).isEmpty());
    QVERIFY(ImpliedSlots(SlotAccounts).isEmpty());
}

void tst_AdminRules::mayManageAccount_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("ownLevel");
    QTest::addColumn<int>("accountLevel");
    QTest::addColumn<bool>("may");
    const char *const rights[] = {"MMEMBERS", "MADMIN", "MSUPERADMIN", "MMASTER"};
    // Each management right at level 4 against every account level.
    for (int r = 0; r < 4; ++r) {
        // Right number r matches account level r + 1 and no other: MMEMBERS manages level 1,
        // MMASTER level 4. Levels 0 and 5 lie outside that range, so all four rights refuse them.
        for (int level = 0; level <= 5; ++level) {
            QTest::addRow("%s, level 4, account %d", rights[r], level)
                << QString::fromLatin1(rights[r]) << 4 << level << (level == r + 1);
        }
    }
    QTest::newRow("no right, level 4, account 1") << "" << 4 << 1 << false;
    QTest::newRow("no right, level 5, account 1") << "" << 5 << 1 << true;
    // From level 5 no right is needed, and even an account with a higher level than the own one
    // may be managed.
    QTest::newRow("no right, level 5, account 6") << "" << 5 << 6 << true;
    QTest::newRow("MACCOUNTS only, level 3, account 1") << "MACCOUNTS" << 3 << 1 << false;
}

void tst_AdminRules::mayManageAccount()
{
    QFETCH(QString, right);
    QFETCH(int, ownLevel);
    QFETCH(int, accountLevel);
    QFETCH(bool, may);
    QStringList slotTexts(18, QStringLiteral("0"));
    const int slot = RightSlotOf(right);
    // A text that is no right has no slot; the check keeps a negative number from being used as an
    // index.
    if (slot >= 0)
        slotTexts[slot] = right;
    // The word must sit in its own slot to count, hence the full list of 18 texts instead of the
    // bare word.
    GiveOwnRights(slotTexts.join(u','), ownLevel);
    QCOMPARE(MayManageAccount(accountLevel), may);
}

void tst_AdminRules::accountTextCleaning_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("plain") << "Kareem" << "Kareem";
    QTest::newRow("blanks around, bar inside") << " a|b " << "ab";
    // Control characters before the name are trimmed, but 0x7f at the end stays. The hexadecimal
    // escape stops at the "n", which is no hexadecimal digit.
    QTest::newRow("controls at the ends") << "\t\x01name\x7f" << "name\x7f";
    // The angle brackets and the ampersand are dropped singly, not as whole tags, so the letters
    // and the slash remain, and so do both blanks that stood around the ampersand.
    QTest::newRow("markup and ampersand") << "<i>Tom & Jerry</i>" << "iTom  Jerry/i";
    QTest::newRow("line breaks inside") << "a\r\nb" << "ab";
    QTest::newRow("inner blank kept") << "pa ss" << "pa ss";
    QTest::newRow("arabic") << " نور " << "نور";
}

void tst_AdminRules::accountTextCleaning()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(CleanAccountText(typed), sent);
}

void tst_AdminRules::nameColour_data()
{
    QTest::addColumn<int>("ownLevel");
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<QString>("colour");
    QTest::newRow("level 5 adds a Master") << 5 << 5 << "123456";
    QTest::newRow("level 5 adds a Master Girl") << 5 << 4 << "123456";
    // The chosen colour "123456" is used at level 5 for the two master classes; an Admin gets a
    // fixed class colour.
    QTest::newRow("level 5 adds an Admin") << 5 << 2 << "1B0EBE";
    QTest::newRow("level 4 adds a Master") << 4 << 5 << "CA0404";
    QTest::newRow("level 4 adds a Master Girl") << 4 << 4 << "F92FDE";
}

void tst_AdminRules::nameColour()
{
    QFETCH(int, ownLevel);
    QFETCH(int, classIndex);
    QFETCH(QString, colour);
    GiveOwnRights(AllRights, ownLevel);
    QCOMPARE(AccountNameColour(classIndex, QStringLiteral("123456")), colour);
}

void tst_AdminRules::welcomeMessage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    // Carriage return and line feed together give one break, not two.
    QTest::newRow("two lines") << "a\r\nb" << "a<br>b";
    QTest::newRow("line feed only") << "a\nb" << "a<br>b";
    QTest::newRow("bar and ampersand") << "a|b&c" << "abc";
    // Unlike account texts, a welcome message keeps its markup and its %name% placeholder.
    QTest::newRow("markup kept") << "<b>hi</b> %name%" << "<b>hi</b> %name%";
}

void tst_AdminRules::welcomeMessage()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(CleanWelcomeMessage(typed), sent);
}

void tst_AdminRules::settingsTexts()
{
    // The way back from sent to editable text: the break tag is recognised in any mix of case,
    // also at the very end.
    QCOMPARE(WelcomeMessageForEditing(QStringLiteral("a<BR>b<br>c<Br>")), QStringLiteral("a\r\nb\r\nc\r\n"));
    QCOMPARE(CleanSingleLine(QStringLiteral("Ti|tle\r\n")), QStringLiteral("Title"));
    // An empty address and the word "none" give the same field, so they cannot be told apart
    // later; both come back as empty for editing.
    QCOMPARE(PictureAddressField(QString()), QStringLiteral("bm9uZQ=="));
    QCOMPARE(PictureAddressField(QStringLiteral("none")), QStringLiteral("bm9uZQ=="));
    QCOMPARE(PictureAddressForEditing(QStringLiteral("none")), QString());
    // The match is exact in case, so "None" is kept as an ordinary address.
    QCOMPARE(PictureAddressForEditing(QStringLiteral("None")), QStringLiteral("None"));
    // Each entry is followed by a comma, also an empty one, so "90" stays in third place although
    // the second time is missing.
    QCOMPARE(TalkTimesField({QStringLiteral("30"), QString(), QStringLiteral("90"), QStringLiteral("120"),
                             QStringLiteral("150")}),
             QStringLiteral("30,,90,120,150,"));
}

// Runs on a core application without a display, so no test here may create a widget.
QTEST_GUILESS_MAIN(tst_AdminRules)
#include "tst_adminrules.moc"
