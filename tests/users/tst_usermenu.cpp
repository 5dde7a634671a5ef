// The users list's row menu: which menu opens for a row and which of its
// per-user items show, for the own rights and level, the user's state and
// the own microphone; and the menu as the room window's menus carry it.
#include "UsersTestSupport.h"

#include "room/core/Constant.h"
#include "room/session/ServerLine.h"
#include "room/window/frame/RoomMenus.h"
#include "room/window/users/UserMenu.h"
#include "room/window/users/UserRecord.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <QtTest>

// Lets the enum be a column of a QtTest table. It has to stand outside any namespace and before
// the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(TUserMenuKind)

namespace {

// The own side of the decision. Objects are filled by position, as in {5, true, true, true,
// false}, so the order of the fields matters.
struct Own {
    int level = 0;
    bool mute = false;
    bool micOpt = false;
    bool recording = false;
    bool duplex = false;
};

// The own id is fixed at "7": a row with that id is the own row, and the tests give other users
// "9" or "10".
TUserMenuContext Context(const Own &own)
{
    TUserMenuContext context;
    context.MyUserId = QStringLiteral("7");
    context.MyLevel = own.level;
    context.MuteGranted = own.mute;
    context.MicOptGranted = own.micOpt;
    context.OwnRecording = own.recording;
    context.OwnDuplexMic = own.duplex;
    return context;
}

} // namespace

// The choice and its effect are tested apart: ChooseUserMenu turns a record and a context into a
// plain result that can be compared, ApplyUserMenu carries that result into real menus, and
// FromSession builds the context from the global session state.
class tst_UserMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void visibilityMatrix_data();
    void visibilityMatrix();
    void contextFromTheSession_data();
    void contextFromTheSession();
    void menusCarryTheChoice();
    void arabicIgnoreCaptions();
};

// QtTest calls this before each table row too, so the captions are English unless a test sets the
// language itself.
void tst_UserMenu::init() { Constant::UiLanguage = QStringLiteral("0"); }

// Each row changes only the fields it is about; the rest keep UserLine's plain defaults, with hand
// 503 and no flags. The numbers count from 1: 2 is the class, 5 the hand, 9 the registration, 12,
// 13, 14 and 18 the mutes, 16 and 17 talking, 20 the camera.
void tst_UserMenu::visibilityMatrix_data()
{
    QTest::addColumn<QString>("line");   // the row's user (own id is "7")
    QTest::addColumn<int>("level");      // own level
    // An "I" in this column is no right: it marks the row's user as ignored.
    QTest::addColumn<QString>("rights"); // "M" MUTE, "O" MICOPT, "R" own recording, "D" own duplex
    QTest::addColumn<TUserMenuKind>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("viewCam");
    QTest::addColumn<QString>("ignore");
    const auto user = [](const QMap<int, QString> &fields) { return UserLine("GULIST", "Sami", "9", fields); };
    using K = TUserMenuKind;
    const QString ig = QStringLiteral("ignore");
    // The own id wins over everything else: even with level 2 and both rights, the status menu
    // comes without per-user items or an ignore caption.
    QTest::newRow("own row") << UserLine("GULIST", "Me", "7") << 2 << "MO" << K::Status << QStringList() << false << "";
    QTest::newRow("plain user") << user({}) << 0 << "" << K::User << QStringList() << false << ig;
    // S2 needs an own level above 1 and a user below that level. Member against 2 passes; own
    // level 1, an Admin against 2 and a Master against 3 do not.
    QTest::newRow("lower level, own above 1") << user({{2, "Member"}}) << 2 << "" << K::User << QStringList{"S2"}
                                              << false << ig;
    QTest::newRow("lower level, own 1") << user({}) << 1 << "" << K::User << QStringList() << false << ig;
    QTest::newRow("same level") << user({{2, "Admin"}}) << 2 << "" << K::User << QStringList() << false << ig;
    QTest::newRow("higher level") << user({{2, "Master"}}) << 3 << "" << K::User << QStringList() << false << ig;
    QTest::newRow("protect") << user({{9, "PROTECT"}}) << 0 << "" << K::User << QStringList{"V1"} << false << ig;
    QTest::newRow("gold") << user({{9, "GOLD"}}) << 0 << "" << K::User << QStringList{"V1"} << false << ig;
    QTest::newRow("prime") << user({{9, "PRIME"}}) << 0 << "" << K::User << QStringList{"V1"} << false << ig;
    // The registration word counts only in capitals, so "gold" does not bring V1.
    QTest::newRow("other registration") << user({{9, "gold"}}) << 0 << "" << K::User << QStringList() << false << ig;
    QTest::newRow("text muted, MUTE") << user({{12, "YES"}}) << 0 << "M" << K::User << QStringList{"UnMuteALL1"}
                                      << false << ig;
    QTest::newRow("voice muted, MUTE") << user({{14, "YES"}}) << 0 << "M" << K::User << QStringList{"UnMuteALL1"}
                                       << false << ig;
    QTest::newRow("pm muted, MUTE") << user({{13, "YES"}}) << 0 << "M" << K::User << QStringList{"UnMuteALL1"}
                                    << false << ig;
    QTest::newRow("cam muted, MUTE") << user({{18, "YES"}}) << 0 << "M" << K::User << QStringList{"UnMuteALL1"}
                                     << false << ig;
    // One mute of any of the four kinds is enough for UnMuteALL1, but the MUTE right is required;
    // MICOPT does not replace it.
    QTest::newRow("muted, no MUTE") << user({{12, "YES"}}) << 0 << "O" << K::User << QStringList() << false << ig;
    QTest::newRow("MUTE, nothing muted") << user({}) << 0 << "M" << K::User << QStringList() << false << ig;
    QTest::newRow("camera on") << user({{20, "YES"}}) << 0 << "" << K::User << QStringList() << true << ig;
    QTest::newRow("ignored") << user({}) << 0 << "I" << K::User << QStringList() << false << "Unignore";
    QTest::newRow("talker, MICOPT") << user({{16, "YES"}}) << 0 << "O" << K::User
                                    << QStringList{"M9", "N6", "u1", "F1"} << false << ig;
    QTest::newRow("duplex talker, MICOPT") << user({{17, "YES"}}) << 0 << "O" << K::User
                                           << QStringList{"M9", "N6", "u1", "F1"} << false << ig;
    // Talking goes before a raised hand: with both set, the talker's four items show and none of
    // the hand's.
    QTest::newRow("talker with hand, MICOPT") << user({{16, "YES"}, {5, "0"}}) << 0 << "O" << K::User
                                              << QStringList{"M9", "N6", "u1", "F1"} << false << ig;
    QTest::newRow("talker, no MICOPT") << user({{16, "YES"}}) << 0 << "M" << K::User << QStringList() << false << ig;
    QTest::newRow("hand, MICOPT") << user({{5, "2"}}) << 0 << "O" << K::User
                                  << QStringList{"R1", "R2", "R3", "R4", "L3"} << false << ig;
    QTest::newRow("hand, MICOPT, recording") << user({{5, "2"}}) << 0 << "OR" << K::User
                                             << QStringList{"R1", "R2", "R3", "R4", "L3", "M2"} << false << ig;
    // M2 joins the hand's items only while the own side records and is not in duplex, so the added
    // D takes it away again.
    QTest::newRow("hand, MICOPT, recording, duplex") << user({{5, "2"}}) << 0 << "ORD" << K::User
                                                     << QStringList{"R1", "R2", "R3", "R4", "L3"} << false << ig;
    // The limit for a raised hand: 502 still counts as raised, while 503 and larger numbers mean
    // no hand.
    QTest::newRow("hand 502") << user({{5, "502"}}) << 0 << "O" << K::User
                              << QStringList{"R1", "R2", "R3", "R4", "L3"} << false << ig;
    QTest::newRow("hand 503") << user({{5, "503"}}) << 0 << "OR" << K::User << QStringList() << false << ig;
    QTest::newRow("hand 600") << user({{5, "600"}}) << 0 << "OR" << K::User << QStringList() << false << ig;
    QTest::newRow("hand, no MICOPT") << user({{5, "2"}}) << 0 << "MR" << K::User << QStringList() << false << ig;
    // The groups add up, each by its own condition. The user talks and has hand 503, so the
    // talker's items come and M2 stays away although the own side records.
    QTest::newRow("everything") << user({{2, "Member"}, {9, "GOLD"}, {14, "YES"}, {20, "YES"}, {16, "YES"}}) << 5
                                << "MORI" << K::User
                                << QStringList{"S2", "V1", "UnMuteALL1", "M9", "N6", "u1", "F1"} << true
                                << "Unignore";
}

void tst_UserMenu::visibilityMatrix()
{
    QFETCH(QString, line);
    QFETCH(int, level);
    QFETCH(QString, rights);
    QFETCH(TUserMenuKind, kind);
    QFETCH(QStringList, shown);
    QFETCH(bool, viewCam);
    QFETCH(QString, ignore);
    // The record is read from a full server line, so the table checks the field numbers along with
    // the menu rules.
    auto user = TUSERDATACLASS::FromUserFields(TServerLine(line), true);
    QVERIFY(user);
    // Being ignored is not part of the server line; a new record starts with "NO", so the mark is
    // set afterwards.
    if (rights.contains(u'I'))
        user->FIGNOREUSER = QStringLiteral("YES");
    const Own own{level, rights.contains(u'M'), rights.contains(u'O'), rights.contains(u'R'), rights.contains(u'D')};
    const TUserMenuChoice choice = ChooseUserMenu(user.get(), Context(own));
    QCOMPARE(choice.Kind, kind);
    // Both lists are sorted before they are compared, because the order of the shown items is not
    // part of the rule.
    QStringList got = choice.Shown;
    got.sort();
    shown.sort();
    QCOMPARE(got, shown);
    QCOMPARE(choice.ViewCamEnabled, viewCam);
    QCOMPARE(choice.IgnoreCaption, ignore);
    if (kind == TUserMenuKind::User)
        QCOMPARE(choice.NameCaption, QStringLiteral("Sami"));
}

// Rights are found by position: "MUTE" counts at index 2 and "MICOPT" at index 4. In the shifted
// row both words are present but in other slots, so neither is granted.
void tst_UserMenu::contextFromTheSession_data()
{
    QTest::addColumn<QStringList>("rightSlots");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("micOpt");
    QTest::newRow("none") << QStringList() << false << false;
    QTest::newRow("both") << QStringList{"BAN", "UNBAN", "MUTE", "KICK", "MICOPT"} << true << true;
    // The account editor writes "0" for a right not granted.
    QTest::newRow("zeros") << QStringList{"0", "0", "0", "0", "0"} << false << false;
    // A right only counts in its own slot.
    QTest::newRow("shifted") << QStringList{"MUTE", "MICOPT", "BAN", "UNBAN", "KICK"} << false << false;
}

void tst_UserMenu::contextFromTheSession()
{
    QFETCH(QStringList, rightSlots);
    QFETCH(bool, mute);
    QFETCH(bool, micOpt);
    // The slots are global and outlive a table row, so they are emptied before the new ones are
    // written; otherwise a shorter list would keep old rights.
    Constant::MyRightSlots = {};
    for (int i = 0; i < rightSlots.size(); ++i)
        Constant::MyRightSlots[size_t(i)] = rightSlots[i];
    Constant::MyUserId = QStringLiteral("42");
    Constant::MyLevel = 3;
    Constant::DuplexMic = QStringLiteral("YES");
    // The argument is the own recording state, which comes from the caller; the rest of the
    // context is read from the Constant values set above.
    const TUserMenuContext context = TUserMenuContext::FromSession(true);
    QCOMPARE(context.MuteGranted, mute);
    QCOMPARE(context.MicOptGranted, micOpt);
    QCOMPARE(context.MyUserId, QStringLiteral("42"));
    QCOMPARE(context.MyLevel, 3);
    QVERIFY(context.OwnRecording);
    QVERIFY(context.OwnDuplexMic);
}

// One set of menus serves four choices in a row, as in the running window, so an item left visible
// from the user before would be noticed.
void tst_UserMenu::menusCarryTheChoice()
{
    QWidget form;
    // The form is the parent of the menus and is declared first, so it is destroyed after them.
    TRoomMenus menus(&form);
    const Own admin{5, true, true, true, false};
    // A talker first: the microphone items show...
    auto talker = TUSERDATACLASS::FromUserFields(
        TServerLine(UserLine("GULIST", "Tom & Jerry", "9", {{16, "YES"}, {12, "YES"}, {9, "GOLD"}})), true);
    QCOMPARE(ApplyUserMenu(menus, ChooseUserMenu(talker.get(), Context(admin))), menus.UserpopUp);
    for (const char *name : {"M9", "N6", "u1", "F1", "UnMuteALL1", "V1", "S2"})
        QVERIFY2(menus.Item(QString::fromLatin1(name))->isVisible(), name);
    // A single "&" in an action's text marks the next letter as a shortcut and is not shown, so
    // the name's "&" has to be doubled.
    QCOMPARE(menus.Item("Q1")->text(), QStringLiteral("Tom && Jerry"));
    // The camera item is disabled when the user has no camera on, not hidden like the per-user
    // items.
    QVERIFY(!menus.Item("ViewCam1")->isEnabled());
    // ...and a plain user next hides them again.
    auto plain = TUSERDATACLASS::FromUserFields(TServerLine(UserLine("GULIST", "Ann", "10", {{20, "YES"}})), true);
    // Ann is a guest with no hand, mute or registration, so of the per-user items only S2 stays,
    // by the own level 5.
    QCOMPARE(ApplyUserMenu(menus, ChooseUserMenu(plain.get(), Context(admin))), menus.UserpopUp);
    for (const QString &name : PerUserItems())
        QVERIFY2(name == u"S2" || !menus.Item(name)->isVisible(), qPrintable(name));
    QVERIFY(menus.Item("S2")->isVisible());
    QVERIFY(!menus.Item("V1")->isVisible());
    QVERIFY(menus.Item("ViewCam1")->isEnabled());
    QCOMPARE(menus.Item("Q1")->text(), QStringLiteral("Ann"));
    QCOMPARE(menus.Item("i1")->text(), QStringLiteral("ignore"));
    // The own row opens the status menu; no row, no menu; both hide the
    // per-user items.
    auto me = TUSERDATACLASS::FromUserFields(TServerLine(UserLine("GULIST", "Me", "7")), true);
    QCOMPARE(ApplyUserMenu(menus, ChooseUserMenu(me.get(), Context(admin))), menus.StatusPop);
    QVERIFY(!menus.Item("S2")->isVisible());
    // Without a user there is no menu to open, so callers have to expect null.
    QCOMPARE(ApplyUserMenu(menus, ChooseUserMenu(nullptr, Context(admin))), nullptr);
}

void tst_UserMenu::arabicIgnoreCaptions()
{
    // The caption is chosen when ChooseUserMenu runs, so setting the language just before the call
    // is enough.
    Constant::UiLanguage = QStringLiteral("1");
    auto user = TUSERDATACLASS::FromUserFields(TServerLine(UserLine("GULIST", "Sami", "9")), true);
    QCOMPARE(ChooseUserMenu(user.get(), Context({})).IgnoreCaption, QString::fromUtf16(u"تجاهل"));
    user->FIGNOREUSER = QStringLiteral("YES");
    QCOMPARE(ChooseUserMenu(user.get(), Context({})).IgnoreCaption, QString::fromUtf16(u"رفع التجاهل"));
}

// Creates the QApplication that the menus and the form need. The class with Q_OBJECT stands in
// this .cpp, so its moc file is included below.
QTEST_MAIN(tst_UserMenu)
#include "tst_usermenu.moc"
