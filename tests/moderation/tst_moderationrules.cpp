// Moderation without a window: the own level, registration and rights to
// the tools one can reach and press; each tool's line; the texts of the
// server's words in both languages; the broadcast, welcome and meeting
// fragments as exact strings.
#include "room/core/Constant.h"
#include "room/window/moderation/lines/ModerationFragments.h"
#include "room/window/moderation/lines/ModerationLines.h"
#include "room/window/moderation/lines/ModerationRights.h"
#include "shared/ExeFolder.h"

#include <QUrl>
#include <QtTest>

namespace {

// A rights list with each granted word in its slot, "0" elsewhere.
QString Rights(const QStringList &granted)
{
    // Walks Constant::RightWords in its own order, so a word lands in its slot whatever order the
    // caller names the rights in. With the first and third words granted, the list begins with the
    // first word, then 0, then the third word, then 0. A word that RightWords lacks is dropped
    // silently, so a misspelt right in a row shows up as a missing tool.
    QStringList slotWords;
    for (const QString &word : Constant::RightWords)
        slotWords << (granted.contains(word) ? word : QStringLiteral("0"));
    // The last slot is closed by a comma like the others, so splitting the text on commas gives
    // one empty field after the last slot.
    return slotWords.join(u',') + u',';
}

// Works on its own copy and leaves the caller's list alone. List equality depends on order, while
// the rows name their tools in groups, so both sides of a comparison go through here. Duplicates
// are kept: a tool named twice in a row makes that row fail.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Looks at the item's own flag and at nothing above it in the menus.
QStringList Reachable(const TRightsView &view)
{
    QStringList items;
    for (auto it = view.ItemVisible.cbegin(); it != view.ItemVisible.cend(); ++it)
        if (it.value())
            items << it.key();
    return Sorted(items);
}

// The same for buttons, from the enabled flags instead of the visible ones.
QStringList Pressable(const TRightsView &view)
{
    QStringList buttons;
    for (auto it = view.ButtonEnabled.cbegin(); it != view.ButtonEnabled.cend(); ++it)
        if (it.value())
            buttons << it.key();
    return Sorted(buttons);
}

// The file URL of a smiley of set S1 as the chat shows it.
QString SmileyPicture(int n)
{
    // The parts are joined without a separator, so the data folder has to end in a slash.
    QString path = GetDataFolder() + QStringLiteral("Smileys/S1/");
    // The URL prefix below ends in two slashes, and a local file needs a third. A path that begins
    // with a drive letter would otherwise put the drive where the host name stands.
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // Slashes are exempt from the encoding so that the folders stay apart, while a space in the
    // path becomes %20. The two blanks after "img" count, since the fragments are compared
    // character by character.
    return QStringLiteral("<img  src=\"file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"))
           + QString::number(n) + QStringLiteral(".png\" border=\"0\" />");
}

// What the word MUTE adds to a level's items. The item that lifts a mute comes with the same
// right.
const QStringList kMuteItems = {"M3", "M5", "M6", "M11", "M7", "M10", "UnMuteALL1"};
// What the word MICOPT adds; no other right in the rows brings these.
const QStringList kMicItems = {"M2", "F1", "M9", "N6", "u1", "R1", "R2", "R3", "R4", "L3"};
// Shown from level 2 on without a single right. R5 starts lower: a member of level 1 and a
// registered guest have it too.
const QStringList kAdminLevel = {"A3", "A1", "S2", "G1", "R5"};

} // namespace

// QtTest pairs a slot with the slot of the same name that ends in "_data" and runs it once for
// each row, with init() before each run. The rules are called directly with plain values, so no
// room or session has to be set up.
class tst_ModerationRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void rightsToTools_data();
    void rightsToTools();
    void ownIcon_data();
    void ownIcon();
    void toolLines_data();
    void toolLines();
    void serverTexts_data();
    void serverTexts();
    void alerts_data();
    void alerts();
    void fragments_data();
    void fragments();
};

// serverTexts() and alerts() switch the language row by row. Setting it back to "0", the value of
// the English rows, keeps a row from depending on the one that ran before it.
void tst_ModerationRules::init()
{
    Constant::UiLanguage = QStringLiteral("0");
    // Has to agree with the S1 folder that SmileyPicture() writes into the expected fragments.
    Constant::RoomSmileySet = QStringLiteral("S1");
}

// The rows pin the level thresholds from both sides: with BAN, level 3 lacks C2 and level 5 has
// it, level 5 lacks B5 and level 7 has it. t1 needs level 5 and no right.
void tst_ModerationRules::rightsToTools_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("regType");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("meeting");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("buttons");
    // The digits follow the level and the registration, not the rights. The first is 1 from level
    // 1 or with a registration, the second from level 1, the third from level 5, the fourth with a
    // registration of any kind. A registered guest therefore has 1001 and a plain admin 1100.
    QTest::addColumn<QString>("others"); // helpbtn, C4, C6, uploadImgBtn as 0/1

    QTest::newRow("guest") << 0 << ""
                           << "" << false << QStringList{} << QStringList{} << "0000";
    // The registration alone brings R5 and the help button at level 0. C4 goes by the level, so
    // its digit stays 0.
    QTest::newRow("registered guest") << 0 << "GOLD"
                                      << "" << false << QStringList{"R5"} << QStringList{} << "1001";
    QTest::newRow("member") << 1 << "" << Rights({}) << false << QStringList{"R5"} << QStringList{} << "1100";
    // The items are those of a member without rights, so a granted word does not lift level 1 to
    // the admin tools. The last digit changes because of the registration, not the right.
    QTest::newRow("member with PRVROOM: the Admin menu stays hidden")
        << 1 << "PROTECT" << Rights({"PRVROOM"}) << false << QStringList{"R5"} << QStringList{} << "1101";
    // Level 2 enables GateButton and UserinfoButton with no word granted.
    QTest::newRow("admin without rights")
        << 2 << "" << Rights({}) << false << kAdminLevel << QStringList{"GateButton", "UserinfoButton"} << "1100";
    // LOG adds the item M4, and it also enables AdminButton.
    QTest::newRow("only LOG") << 2 << "" << Rights({"LOG"}) << false << kAdminLevel + QStringList{"M4"}
                              << QStringList{"AdminButton", "GateButton", "UserinfoButton"} << "1100";
    // Three rights add their groups side by side; K1 and KickButton both come from KICK. C2 stays
    // away although level 5 would be enough for it, since BAN is missing.
    QTest::newRow("level 5 without BAN") << 5 << "" << Rights({"MUTE", "KICK", "MICOPT"}) << false
                                         << kAdminLevel + kMuteItems + kMicItems + QStringList{"K1", "t1"}
                                         << QStringList{"GateButton", "KickButton", "UserinfoButton"} << "1110";
    // BAN gives B2, E2 and B4 at this level. C2 and B5 ask for a higher level on top of the right.
    QTest::newRow("level 3 with BAN: no country, no server")
        << 3 << "" << Rights({"BAN"}) << false << kAdminLevel + QStringList{"B2", "E2", "B4"}
        << QStringList{"BanButton", "GateButton", "UserinfoButton"} << "1100";
    QTest::newRow("level 5 with BAN: country")
        << 5 << "" << Rights({"BAN"}) << false << kAdminLevel + QStringList{"B2", "E2", "B4", "C2", "t1"}
        << QStringList{"BanButton", "GateButton", "UserinfoButton"} << "1110";
    QTest::newRow("level 7 with BAN: all four")
        << 7 << "" << Rights({"BAN"}) << false << kAdminLevel + QStringList{"B2", "E2", "B4", "C2", "B5", "t1"}
        << QStringList{"BanButton", "GateButton", "UserinfoButton"} << "1110";
    // Differs from the next row in where the user is: with MEETING granted but the user in the
    // main room, backrmbtn stays disabled.
    QTest::newRow("text, broadcast, meeting in the main room")
        << 4 << "" << Rights({"TEXTADMIN", "BROADCAST", "MEETING"}) << false
        << kAdminLevel + QStringList{"C1", "B3", "M8", "I2", "J1", "J2"}
        << QStringList{"BroadcButton", "ClearButton", "GateButton", "UserinfoButton"} << "1100";
    // The room flag changes the button only; the meeting items are the same in both rooms.
    QTest::newRow("meeting, in the meeting room")
        << 4 << "" << Rights({"MEETING"}) << true << kAdminLevel + QStringList{"M8", "I2", "J1", "J2"}
        << QStringList{"GateButton", "UserinfoButton", "backrmbtn"} << "1100";
    // MACCOUNTS adds no menu item. Its one effect here is AdminButton.
    QTest::newRow("each page right opens the Room Manager")
        << 4 << "" << Rights({"MACCOUNTS"}) << false << kAdminLevel
        << QStringList{"AdminButton", "GateButton", "UserinfoButton"} << "1100";
    // The expectation equals that of an admin without rights: none of the four words shows an item
    // or enables AdminButton.
    QTest::newRow("MADMIN to MMEMBERS change nothing")
        << 4 << "" << Rights({"MADMIN", "MSUPERADMIN", "MMASTER", "MMEMBERS"}) << false << kAdminLevel
        << QStringList{"GateButton", "UserinfoButton"} << "1100";
    // Written by hand, because Rights() can only put a word in its proper slot. A word counts only
    // if it equals its own slot's word exactly, so a wrong place, lower case or a trailing blank
    // grants nothing. A search for the word anywhere in the list would fail this row.
    QTest::newRow("words in the wrong slots or letters")
        << 7 << ""
        << "MUTE,BAN,kick,MICOPT ,0,0,0,0,0,0,0,0,0,0,0,0,0,0," << false << kAdminLevel + QStringList{"t1"}
        << QStringList{"GateButton", "UserinfoButton"} << "1110";
    // Slots past the end of the list count as not granted. UNBAN, the second slot, shows itself
    // through AdminButton alone.
    QTest::newRow("a short list grants its slots only")
        << 4 << ""
        << "BAN,UNBAN,MUTE" << false << kAdminLevel + kMuteItems + QStringList{"B2", "E2", "B4"}
        << QStringList{"AdminButton", "BanButton", "GateButton", "UserinfoButton"} << "1100";
    // With no slots at all, the tools that depend on the level alone remain, even at level 9.
    QTest::newRow("an empty list") << 9 << ""
                                   << "" << false << kAdminLevel + QStringList{"t1"}
                                   << QStringList{"GateButton", "UserinfoButton"} << "1110";
    // backrmbtn is absent despite the MEETING right, since the row is set in the main room. The
    // expected items are ModerationItems() itself, so an item added there without a rule that
    // grants it at this level fails here.
    QTest::newRow("every right at level 9")
        << 9 << "PRIME" << Rights(QStringList(Constant::RightWords.begin(), Constant::RightWords.end())) << false
        << ModerationItems() << QStringList{"AdminButton", "BanButton",  "BroadcButton",  "ClearButton",
                                            "GateButton",  "KickButton", "UserinfoButton"}
        << "1111";
}

void tst_ModerationRules::rightsToTools()
{
    QFETCH(int, level);
    QFETCH(QString, regType);
    QFETCH(QString, rights);
    QFETCH(bool, meeting);
    QFETCH(QStringList, items);
    QFETCH(QStringList, buttons);
    QFETCH(QString, others);

    // The icon is a fixed valid number, as ownIcon() covers that field. The last value tells
    // whether the user is in the meeting room.
    const TRightsView view = DecideRights({level, regType, rights, QStringLiteral("3"), meeting});
    QCOMPARE(Reachable(view), Sorted(items));
    QCOMPARE(Pressable(view), Sorted(buttons));
    // A bool converts to int here, so the four flags print as 0 or 1 and form one text such as
    // 1100.
    const QString shown = QString::number(view.HelpButtonVisible) + QString::number(view.C4Enabled)
                          + QString::number(view.C6Enabled) + QString::number(view.UploadVisible);
    QCOMPARE(shown, others);
    // Every item and button is decided, shown or not.
    QCOMPARE(view.ItemVisible.size(), ModerationItems().size());
    // Reachable() and Pressable() cannot tell a tool decided as false from one missing in the map.
    // The sizes can, which matters to code that applies the view by walking the maps.
    QCOMPARE(view.ButtonEnabled.size(), ModerationButtons().size());
}

// Icons run from 0 to 44, and -1 stands for no picture. 44 and 45 are the two sides of the upper
// limit.
void tst_ModerationRules::ownIcon_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("picture");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("44") << "44" << 44;
    QTest::newRow("45") << "45" << -1;
    // Converts to 7, yet is refused: a number has to be written without a leading zero.
    QTest::newRow("07") << "07" << -1;
    QTest::newRow("-1") << "-1" << -1;
    QTest::newRow("letters") << "x3" << -1;
    QTest::newRow("empty") << "" << -1;
}

// The other fields are filler; the picture number is derived from the icon text.
void tst_ModerationRules::ownIcon()
{
    QFETCH(QString, icon);
    QFETCH(int, picture);
    QCOMPARE(DecideRights({2, QString(), QString(), icon, false}).OwnIcon, picture);
}

// A line is "1" and the command word, then the fields, with a bar after each part. Banning by
// address for user 42 gives 1Ban|42|BANIP|. An empty line means that there is nothing to send.
void tst_ModerationRules::toolLines_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("line");
    // Plain C strings keep the table short; QtTest stores them as QString, which is the type of
    // the columns.
    const struct {
        const char *tool, *line;
    } rows[] = {
        {"M6", "1DOMUTE|42|TEXT|"},
        {"M11", "1DOMUTE|42|PM|"},
        {"M5", "1DOMUTE|42|VOICE|"},
        {"M7", "1DOMUTE|42|CAM|"},
        {"M10", "1DOMUTE|42|ALL|"},
        {"UnMuteALL1", "1DOMUTE|42|UNMUTE|"},
        {"K1", "1Kick|42|"},
        {"KickButton", "1Kick|42|"},
        {"E2", "1Ban|42|BANHD|"},
        {"BanButton", "1Ban|42|BANHD|"},
        {"B4", "1Ban|42|BANIP|"},
        {"C2", "1Ban|42|BANC|"},
        {"B5", "1Ban|42|BANSER|"},
        {"C1", "1ClearText|"},
        {"ClearButton", "1ClearText|"},
        {"G1", "1UserInfo|42|"},
        {"UserinfoButton", "1UserInfo|42|"},
        {"I2", "1INVITETOMEET|42|"},
        {"J1", "1JOINMEETING|"},
        {"J2", "1JOINMEETING|"},
        {"backrmbtn", "1BACKTOROOM|"},
    };
    // The tool's name doubles as the row's name, so a failure names the tool. Pairs such as K1 and
    // KickButton expect one and the same line.
    for (const auto &row : rows)
        QTest::newRow(row.tool) << row.tool << "42" << row.line;
    // The answer is no line at all, not a line with an empty field such as 1Ban||BANIP|.
    QTest::newRow("no target") << "B4"
                               << ""
                               << "";
    // Commands without a user field are built even when nobody is the target.
    QTest::newRow("no target needed") << "C1"
                                      << ""
                                      << "1ClearText|";
    // Pasted in, this id would give 1Kick|4|2|, whose user field reads 4, another user. The line
    // is refused as a whole; the id is not trimmed.
    QTest::newRow("an id that would break the line") << "K1"
                                                     << "4|2"
                                                     << "";
    // Pasted in, this id would give 1DOMUTE|4 and, after the line feed, 1Ban|9|BANSER|TEXT|, which
    // is a second command.
    QTest::newRow("an id with a line feed") << "M6"
                                            << "4\n1Ban|9|BANSER"
                                            << "";
    // S2 is a visible item from the admin level on, but no line belongs to it, whoever is the
    // target.
    QTest::newRow("not a sender") << "S2"
                                  << "42"
                                  << "";
}

void tst_ModerationRules::toolLines()
{
    QFETCH(QString, tool);
    QFETCH(QString, target);
    QFETCH(QString, line);
    QCOMPARE(ModerationToolLine(tool, target), line);
}

// The order of the names belongs to the language. For a kick or ban, English leads with the
// removed user and Arabic with the one who acted. The ban log and the gate approval lead with the
// one who acted in both.
void tst_ModerationRules::serverTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("parts"); // lead, text, tail

    QTest::newRow("kick en") << "0"
                             << "Kick" << QStringList{"Sami", " has been Kicked by ", "Hala"};
    QTest::newRow("kick ar") << "1"
                             << "Kick" << QStringList{"Hala", " قام بطرد ", "Sami"};
    QTest::newRow("ban en") << "0"
                            << "Ban" << QStringList{"Sami", " has been Banned by ", "Hala"};
    QTest::newRow("ban ar") << "1"
                            << "Ban" << QStringList{"Hala", " قام بحظر ", "Sami"};
    // This text ends in two blanks, unlike the one for "Ban", and the comparison is exact.
    QTest::newRow("ban log en") << "0"
                                << "BlogDone" << QStringList{"Hala", " has been Banned by  ", "Sami"};
    QTest::newRow("ban log ar") << "1"
                                << "BlogDone" << QStringList{"Hala", " قام بحظر ", "Sami"};
    QTest::newRow("gate en") << "0"
                             << "GateAppr" << QStringList{"Hala", " Approved Gate Login request ", "Sami"};
    QTest::newRow("gate ar") << "1"
                             << "GateAppr" << QStringList{"Hala", " قام بالموافة على البوابة ", "Sami"};
    // From here on the names are empty, since these functions return the middle text alone and the
    // caller adds the names.
    QTest::newRow("voice en") << "0"
                              << "MUTEVOICE" << QStringList{"", " Has Muted The Voice To ", ""};
    QTest::newRow("text ar") << "1"
                             << "MUTETEXT" << QStringList{"", " قام بكتم الكتابة لـ ", ""};
    QTest::newRow("private en") << "0"
                                << "MUTEPM" << QStringList{"", " Has Muted The Private To ", ""};
    QTest::newRow("camera ar") << "1"
                               << "MUTECAM" << QStringList{"", " قام بكتم الكاميرا لـ ", ""};
    QTest::newRow("unmute en") << "0"
                               << "UNMUTEALL" << QStringList{"", " Has UnMuted ", ""};
    QTest::newRow("global ar") << "1"
                               << "GMUTEALL" << QStringList{"", " قام بكتم عام لـ ", ""};
}

void tst_ModerationRules::serverTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, kind);
    QFETCH(QStringList, parts);
    // Has to come before the texts are built: the functions take no language and read this value.
    Constant::UiLanguage = language;
    TSystemLine line;
    // Filled by MuteKindOfWord() and read only where that returned true. UNMUTEALL and GMUTEALL
    // reach the branches after it only because it answers false for them.
    TMuteKind mute;
    if (kind == u"Kick" || kind == u"Ban")
        line = RemovalLine(kind == u"Ban", QStringLiteral("Sami"), QStringLiteral("Hala"));
    else if (kind == u"BlogDone")
        line = BanLogLine(QStringLiteral("Sami"), QStringLiteral("Hala"));
    else if (kind == u"GateAppr")
        line = GateApprovedLine(QStringLiteral("Sami"), QStringLiteral("Hala"));
    else if (MuteKindOfWord(kind, &mute))
        line = {QString(), MuteNoticeText(mute), QString()};
    else if (kind == u"UNMUTEALL")
        line = {QString(), UnmutedNoticeText(), QString()};
    else
        line = {QString(), GlobalMuteNoticeText(), QString()};
    // The extra parentheses stop the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    QCOMPARE((QStringList{line.Lead, line.Text, line.Tail}), parts);
}

// The close flag is 1 for the own kick and bans and 0 for the rest. The icon is 4 for removals and
// warnings, 3 for user information and 0 for broadcasts.
void tst_ModerationRules::alerts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts"); // close-app, message, action by, action type, icon

    QTest::newRow("kick en") << "0"
                             << "Kick" << QStringList{"1", "You are Kicked", "Kicked By Hala", "", "4"};
    QTest::newRow("kick ar") << "1"
                             << "Kick" << QStringList{"1", "تم طردك", "من قبل Hala", "", "4"};
    QTest::newRow("ban en") << "0"
                            << "Ban" << QStringList{"1", "You are Banned", "Banned By Hala", "Banned Forever", "4"};
    QTest::newRow("ban ar") << "1"
                            << "Ban" << QStringList{"1", "تم حظرك", "من قبل Hala", "للأبد", "4"};
    QTest::newRow("service ban en") << "0"
                                    << "BanServ"
                                    << QStringList{"1", "You are Banned", "You are banned From The Application", "",
                                                   "4"};
    QTest::newRow("service ban ar") << "1"
                                    << "BanServ" << QStringList{"1", "تم حظرك", "تم حظرك من البرنامج", "", "4"};
    // The alert's fields are places in the window more than meanings: here "action by" holds the
    // address and "action type" the country.
    QTest::newRow("user info en") << "0"
                                  << "UserInfo"
                                  << QStringList{"0", "username : Sami", " User Ip : 10.0.0.9", "Country : JO", "3"};
    QTest::newRow("user info ar") << "1"
                                  << "UserInfo"
                                  << QStringList{"0", "الأسم : Sami", " الأيبي : 10.0.0.9", "البلد : JO", "3"};
    QTest::newRow("warning en") << "0"
                                << "SendWarning" << QStringList{"0", " Warning Message From Hala", "Stop it", "", "4"};
    QTest::newRow("warning ar") << "1"
                                << "SendWarning" << QStringList{"0", " رسالة تحذير من Hala", "Stop it", "", "4"};
    // Breaks in either letter case become CR LF, since the alert shows plain text. Other markup,
    // here the final b tag, stays as typed.
    QTest::newRow("broadcast to admins") << "0"
                                         << "admins"
                                         << QStringList{"0", " Message To Admins From Hala", "a\r\nb\r\nc<b>", "", "0"};
    QTest::newRow("public broadcast ar") << "1"
                                         << "public"
                                         << QStringList{"0", " رسالة عامة من Hala", "a\r\nb\r\nc<b>", "", "0"};
}

void tst_ModerationRules::alerts()
{
    QFETCH(QString, language);
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);
    Constant::UiLanguage = language;
    TAlertTexts alert;
    if (kind == u"Kick")
        alert = OwnRemovalAlert(TOwnRemoval::Kick, QStringLiteral("Hala"));
    else if (kind == u"Ban")
        alert = OwnRemovalAlert(TOwnRemoval::Ban, QStringLiteral("Hala"));
    else if (kind == u"BanServ")
        alert = OwnRemovalAlert(TOwnRemoval::BanServ, QString());
    else if (kind == u"UserInfo")
        alert = UserInfoAlert(QStringLiteral("Sami"), QStringLiteral("JO"), QStringLiteral("10.0.0.9"));
    else if (kind == u"SendWarning")
        alert = WarningAlert(QStringLiteral("Stop it"), QStringLiteral("Hala"));
    else
        alert = BroadcastAlert(QStringLiteral("a<br>b<BR>c<b>"), QStringLiteral("Hala"), kind == u"admins");
    // The flag and the icon number are turned into text so that one comparison covers all five
    // fields.
    QCOMPARE((QStringList{QString::number(alert.CloseApp), alert.Message, alert.ActionBy, alert.ActionType,
                          QString::number(alert.Icon)}),
             texts);
}

void tst_ModerationRules::fragments_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QString>("html");

    // Made from the same folder that fragments() passes in, so the two literals have to change
    // together.
    const QString bb = QUrl::fromLocalFile(QStringLiteral("/data/Uicons/BB.png")).toString(QUrl::FullyEncoded);
    // The message keeps its breaks, in any letter case, as markup, while other tags are escaped
    // and a bare ampersand stays. ":5." becomes smiley 5. In the sender's name the quote is
    // escaped too.
    QTest::newRow("broadcast, Modern")
        << "broadcast" << true
        << QStringLiteral("<DIV class=\"AA2\"><IMG class=\"p\" src=\"") + bb
               + QStringLiteral("\"><DIV class=\"pb3\"><SPAN2> Public Message From &lt;img src=x&gt;&quot;</SPAN2>"
                                "</DIV><DIV class=\"pb4\">Hi<br>there &lt;script&gt;&")
               + SmileyPicture(5) + QStringLiteral("<br></DIV></div>");
    // The same message and name, so the difference lies in the frame around them. This style shows
    // no picture.
    QTest::newRow("broadcast, other style")
        << "broadcast" << false
        << QStringLiteral("<TABLE class=\"tb3\" align=\"center\"><TBODY><TR><TH><DIV align=\"center\"><DIV "
                          "class=\"al1\"><DIV class=\"al2\"><SPAN> Public Message From &lt;img src=x&gt;&quot;</SPAN>"
                          "</DIV><DIV class=\"al3\"><SPAN>Hi<br>there &lt;script&gt;&")
               + SmileyPicture(5) + QStringLiteral("<br> <BR></SPAN></DIV></DIV></DIV></TH></TR></TBODY></TABLE>");
    // The name replaces %name% in either letter case. A break in the welcome text takes effect,
    // but one in the name stays visible text, so the name must not pass through the step that
    // turns breaks into markup.
    QTest::newRow("welcome, Modern")
        << "welcome" << true
        << QStringLiteral(
               "<DIV class=wl3><DIV class=wl4><p style=\"font-size:15px;\">Welcome &lt;b&gt;&quot;x&lt;br&gt;"
               " to<br>the room &lt;i&gt;")
               + SmileyPicture(3) + QStringLiteral(" &lt;b&gt;&quot;x&lt;br&gt; </p><BR></DIV></DIV>");
    QTest::newRow("welcome, other style")
        << "welcome" << false
        << QStringLiteral("<TABLE class=tb2 align=center><TBODY><TR><TH><DIV class=wl1><DIV class=wl2><SPAN><p "
                          "style=\"font-size:15px;\">Welcome &lt;b&gt;&quot;x&lt;br&gt; to<br>the room &lt;i&gt;")
               + SmileyPicture(3)
               + QStringLiteral(" &lt;b&gt;&quot;x&lt;br&gt;</p></SPAN></DIV></DIV></TH></TR></TBODY></TABLE>");
    // The meeting text goes through the same function as the welcome, so its placeholder is filled
    // and escaped in the same way.
    QTest::newRow("meeting, Modern")
        << "meeting" << true
        << QStringLiteral("<DIV class=wl3><DIV class=wl4><p style=\"font-size:15px;\"> &lt;b&gt;&quot;x&lt;br&gt; "
                          "You are Now In The Meeting Room </p><BR></DIV></DIV>");
}

void tst_ModerationRules::fragments()
{
    QFETCH(QString, kind);
    QFETCH(bool, modern);
    QFETCH(QString, html);
    // A hostile own name: markup, a quote and a break that must stay text.
    const QString name = QStringLiteral("<b>\"x<br>");
    QString built;
    // The false selects the public heading instead of the one for admins. The folder serves the
    // picture of the Modern style.
    if (kind == u"broadcast")
        built = BroadcastFragment(QStringLiteral("Hi<BR>there <script>&:5.<bR>"), QStringLiteral("<img src=x>\""),
                                  false, modern, QStringLiteral("/data/Uicons/"));
    else if (kind == u"welcome")
        built = WelcomeFragment(QStringLiteral("Welcome %name% to<Br>the room <i>:3. %NAME%"), name, modern);
    else
        built = WelcomeFragment(MeetingEnteredText(), name, modern);
    QCOMPARE(built, html);
}

// Runs on a QCoreApplication, so no display is needed. A widget or pixmap created by the tested
// code would abort the run.
QTEST_GUILESS_MAIN(tst_ModerationRules)
#include "tst_moderationrules.moc"
