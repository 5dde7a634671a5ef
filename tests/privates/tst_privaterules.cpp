// The private chats' rules without a window: who may open a conversation
// and write in it, the client lines, the list of private windows, and the
// exact fragments of private messages and pictures with hostile fields.
#include "room/core/Constant.h"
#include "room/window/privates/core/PrivateFragments.h"
#include "room/window/privates/core/PrivateRules.h"
#include "room/window/privates/core/PrivateWindowList.h"
#include "shared/Base64.h"
#include "shared/ExeFolder.h"

#include <QTest>

#include <QTime>
#include <QUrl>
#include <algorithm>

namespace {

// The name is joined straight onto GetDataFolder(), so that folder has to end with a separator for
// the path to lead inside it. The result is a file URL, the form in which the expected fragments
// carry their icons.
QString Uicons() { return QUrl::fromLocalFile(GetDataFolder() + QStringLiteral("Uicons/")).toString(); }
// A plain replace fills each %1 in the text and leaves a text without one as it is. QString::arg()
// would warn about the rows that show no icon.
QString WithUicons(QString expected) { return expected.replace(QStringLiteral("%1"), Uicons()); }

// Only the layout changes between rows. The weight and the decoration are not set here, which is
// why the expected styles hold "font-weight: ;" and "text-decoration:;". The icons folder is given
// as a path, while the expected fragments hold a URL, so the conversion is part of what is tested.
TChatLineLook Look(bool modern)
{
    TChatLineLook look;
    look.Modern = modern;
    look.FontSize = QStringLiteral("16");
    look.FontItalic = QStringLiteral("italic");
    look.UiconsFolder = GetDataFolder() + QStringLiteral("Uicons/");
    return look;
}

// A window of the list: its fields, and the order in which windows go.
struct TFakeWindow {
    // The list writes both names when it adds a window; the test never fills them itself.
    QString userid;
    QString ausername;
    // Borrowed, and may stay null: such a window goes without leaving a trace. When set, the list
    // of ids must outlive the window, because the destructor writes to it.
    QStringList *freed = nullptr;
    ~TFakeWindow()
    {
        if (freed)
            freed->append(userid);
    }
};

} // namespace

// Qt Test finds the private slots by name. A slot ending in _data fills the table for the slot
// without that ending, and init() runs again before each row. QFETCH looks a column up by its name
// and type, so both slots of a pair have to change together.
class tst_PrivateRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void opening_data();
    void opening();
    void partnerRecordedBelowThePolicy_data();
    void partnerRecordedBelowThePolicy();
    void sending_data();
    void sending();
    void lines();
    void alertsInArabic();
    void windowList();
    void tabClosable_data();
    void tabClosable();
    void messageFragment_data();
    void messageFragment();
    void pictureFragment_data();
    void pictureFragment();
};

// The language is global state. A failed check returns from its test at once, so alertsInArabic()
// could otherwise leave Arabic behind for tests that compare English texts.
void tst_PrivateRules::init() { Constant::UiLanguage = QStringLiteral("0"); }

// PrivateMuted x the target's mute x the target's refusal x policy x level
// x partners: an alert (message, line below), "1prvnotify", or a window.
void tst_PrivateRules::opening_data()
{
    // The rows stream plain literals, which Qt Test stores as QString. The text columns must
    // therefore be declared as QString, not as const char pointers.
    QTest::addColumn<QString>("privateMuted");
    QTest::addColumn<QString>("mutepm");
    QTest::addColumn<QString>("refuses");
    QTest::addColumn<QString>("policy");
    // By the row names 0 is a guest, 1 a member, 2 an admin and 4 a master. A policy is met from
    // its own level upwards.
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("partners");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QString>("detail");
    // What goes to the server along with a refusal; empty when nothing is to be sent.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("open");

    // The blank at the end of the line below belongs to the text, since QCOMPARE accepts no
    // difference.
    const QString muted = "You are Muted", mutedLine = "You are Muted From Writing Private Messages ";
    const QString target = "This User is Muted", targetLine = "This user Muted From Private Messages ";
    const QString refuses = "You Cant Write To this person",
                  refusesLine = "This Person doesnt want to recive Private Messages ";
    const QString members = "Private Chat is Available Only To Members And Admins";
    const QString admins = "Private Chat is Available Only To Admins";
    const QString disabled = "Private Chat is Disabled";
    // The target is always 50. The list with only 3 in it shows that the id itself must be found,
    // and that having some partner is not enough.
    const QStringList none, known{"3", "50"}, other{"3"};

    // The own mute wins over everything.
    QTest::newRow("muted, all else open") << "YES"
                                          << "NO"
                                          << "NO"
                                          << "All" << 2 << none << muted << mutedLine << "" << false;
    // Here every reason to refuse holds at once. The line stays empty although the target refuses,
    // so a muted user's attempt is not reported to the target.
    QTest::newRow("muted, target muted, refusing") << "YES"
                                                   << "YES"
                                                   << "YES"
                                                   << "Disable" << 0 << known << muted << mutedLine << "" << false;
    // Then the target's mute, before its refusal.
    QTest::newRow("target muted") << "NO"
                                  << "YES"
                                  << "NO"
                                  << "All" << 0 << none << target << targetLine << "" << false;
    // The target's mute also keeps the attempt line back: nothing is sent, though the refusal
    // alone would send one.
    QTest::newRow("target muted and refusing") << "NO"
                                               << "YES"
                                               << "YES"
                                               << "All" << 2 << none << target << targetLine << "" << false;
    // A refusal tells the target that someone tried.
    QTest::newRow("target refuses") << "NO"
                                    << "NO"
                                    << "YES"
                                    << "All" << 0 << none << refuses << refusesLine << "1prvnotify|50|" << false;
    // The refusal is decided before the policy. In the other order this row would show the text
    // for disabled chats and the target would hear nothing.
    QTest::newRow("target refuses, policy disabled")
        << "NO"
        << "NO"
        << "YES"
        << "Disable" << 5 << none << refuses << refusesLine << "1prvnotify|50|" << false;
    // The policy against the own level and the partners.
    QTest::newRow("All, guest") << "NO"
                                << "NO"
                                << "NO"
                                << "All" << 0 << none << ""
                                << ""
                                << "" << true;
    QTest::newRow("Member, guest, unknown") << "NO"
                                            << "NO"
                                            << "NO"
                                            << "Member" << 0 << none << members << ""
                                            << "" << false;
    QTest::newRow("Member, guest, other partner") << "NO"
                                                  << "NO"
                                                  << "NO"
                                                  << "Member" << 0 << other << members << ""
                                                  << "" << false;
    // Level 0 is below what Member asks, but 50 is among the partners, so the window opens.
    // Compare the row above, where the list holds only 3.
    QTest::newRow("Member, guest, partner") << "NO"
                                            << "NO"
                                            << "NO"
                                            << "Member" << 0 << known << ""
                                            << ""
                                            << "" << true;
    QTest::newRow("Member, member") << "NO"
                                    << "NO"
                                    << "NO"
                                    << "Member" << 1 << none << ""
                                    << ""
                                    << "" << true;
    QTest::newRow("Admins, guest, unknown") << "NO"
                                            << "NO"
                                            << "NO"
                                            << "Admins" << 0 << none << admins << ""
                                            << "" << false;
    QTest::newRow("Admins, member, unknown") << "NO"
                                             << "NO"
                                             << "NO"
                                             << "Admins" << 1 << none << admins << ""
                                             << "" << false;
    QTest::newRow("Admins, member, partner") << "NO"
                                             << "NO"
                                             << "NO"
                                             << "Admins" << 1 << known << ""
                                             << ""
                                             << "" << true;
    QTest::newRow("Admins, admin") << "NO"
                                   << "NO"
                                   << "NO"
                                   << "Admins" << 2 << none << ""
                                   << ""
                                   << "" << true;
    QTest::newRow("Disable, guest") << "NO"
                                    << "NO"
                                    << "NO"
                                    << "Disable" << 0 << none << disabled << ""
                                    << "" << false;
    // Disable has no exceptions: neither level 4 nor being a known partner opens the window.
    QTest::newRow("Disable, master, partner") << "NO"
                                              << "NO"
                                              << "NO"
                                              << "Disable" << 4 << known << disabled << ""
                                              << "" << false;
    // Only the policy words that are known restrict anything; another word works like All, even
    // for a guest.
    QTest::newRow("unknown policy word") << "NO"
                                         << "NO"
                                         << "NO"
                                         << "Sometimes" << 0 << none << ""
                                         << ""
                                         << "" << true;
    // Flags are the words themselves.
    QTest::newRow("lower-case yes is no mute") << "yes"
                                               << "yes"
                                               << "yes"
                                               << "All" << 0 << none << ""
                                               << ""
                                               << "" << true;
}

// Plans the opening for target 50 and compares alert, line and decision. A row with 50 among its
// partners and a level below 2 is planned again with a null list, unless its policy is open to
// all, and must then stay closed. For "Member, guest, partner" the answer turns from true to
// false, which shows that the list alone had opened it.
void tst_PrivateRules::opening()
{
    QFETCH(QString, privateMuted);
    QFETCH(QString, mutepm);
    QFETCH(QString, refuses);
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(QStringList, partners);
    QFETCH(QString, alert);
    QFETCH(QString, detail);
    QFETCH(QString, line);
    QFETCH(bool, open);

    const TPrivateOpenPlan plan =
        PlanPrivateOpening(privateMuted, {QStringLiteral("50"), mutepm, refuses}, policy, level, &partners);
    // The alert is asked for even when the window opens. With no refusal both of its texts must
    // come back empty, as those rows expect.
    const TPrivateAlert shown = PrivateRefusalAlert(plan.Refusal);
    QCOMPARE(shown.Message, alert);
    QCOMPARE(shown.Detail, detail);
    QCOMPARE(plan.Line, line);
    QCOMPARE(plan.Open, open);
    // Without the partners list nobody below the level is known.
    if (partners.contains(u"50") && level < 2 && policy != u"All" && policy != u"Sometimes")
        QVERIFY(
            !PlanPrivateOpening(privateMuted, {QStringLiteral("50"), mutepm, refuses}, policy, level, nullptr).Open);
}

// An id is recorded only where the policy asks for a level and the own level is below it: 0 under
// Member, 1 under Admins. All needs no exception, and Disable would not honour one.
void tst_PrivateRules::partnerRecordedBelowThePolicy_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("All, guest") << "All" << 0 << false;
    QTest::newRow("Member, guest") << "Member" << 0 << true;
    QTest::newRow("Member, member") << "Member" << 1 << false;
    QTest::newRow("Admins, member") << "Admins" << 1 << true;
    QTest::newRow("Admins, admin") << "Admins" << 2 << false;
    QTest::newRow("Disable, guest") << "Disable" << 0 << false;
}

// Joins three rules that have to agree. With Member and level 0, recording is due; a list holding
// 50 then lets the same guest both open the window and send, although the level has not changed.
void tst_PrivateRules::partnerRecordedBelowThePolicy()
{
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(bool, recorded);
    QCOMPARE(PartnerRecordedOnOpen(policy, level), recorded);
    // Once recorded, the one who wrote first can be answered and opened.
    if (recorded) {
        const QStringList partners{QStringLiteral("50")};
        QVERIFY(PlanPrivateOpening("NO", {QStringLiteral("50"), "NO", "NO"}, policy, level, &partners).Open);
        // The line carries the colour before the id, while the call takes the id before the
        // colour.
        QCOMPARE(PlanPrivateMessage("hi", "NO", policy, level, "50", &partners, "000000").Line,
                 QStringLiteral("1msgpr|hi|000000|50|"));
    }
}

void tst_PrivateRules::sending_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("privateMuted");
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("notice");
    // Whether the input box is to be emptied. It is separate from sending: an overlong text
    // empties the box without any line.
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("line");

    // The fields are command, text, colour and id, each closed by a bar, the last one too.
    const QString sent = "1msgpr|%1|FF0000|50|";
    // The cleaning of the room's text.
    QTest::newRow("plain") << "hello"
                           << "NO"
                           << "All" << 0 << "" << true << sent.arg("hello");
    // Dropping ampersands has to come before escaping. In the other order "a<b" would become
    // "a&lt;b" and then lose its ampersand, leaving "alt;b".
    QTest::newRow("less-than") << "a<b"
                               << "NO"
                               << "All" << 0 << "" << true << sent.arg("a&lt;b");
    // The bar separates the fields of a line. If it stayed in the text, "x|y&z" would push the
    // colour and the id one field along.
    QTest::newRow("bar and ampersand") << "x|y&z"
                                       << "NO"
                                       << "All" << 0 << "" << true << sent.arg("xyz");
    // Line breaks vanish and do not turn into blanks. The one blank between "hi" and "its" is the
    // one that stood after the break; the blanks at both ends are trimmed.
    QTest::newRow("quotes, breaks, blanks") << "  say \"hi\"\r\n it's "
                                            << "NO"
                                            << "All" << 0 << "" << true << sent.arg("say hi its");
    QTest::newRow("tags") << "<b>x</b>"
                          << "NO"
                          << "All" << 0 << "" << true << sent.arg("&lt;b&gt;x&lt;/b&gt;");
    QTest::newRow("Arabic") << "مرحبا :3."
                            << "NO"
                            << "All" << 0 << "" << true << sent.arg("مرحبا :3.");
    // The limit is inclusive: 240 characters are still sent whole, one more is not cut down but
    // dropped without a notice.
    QTest::newRow("240 characters") << QString(240, u'a') << "NO"
                                    << "All" << 0 << "" << true << sent.arg(QString(240, u'a'));
    // Too long: the box is emptied, nothing sent.
    QTest::newRow("241 characters") << QString(241, u'a') << "NO"
                                    << "All" << 0 << "" << true << "";
    // Empty once cleaned: the box keeps its text.
    QTest::newRow("only bars") << "||&"
                               << "NO"
                               << "All" << 0 << "" << false << "";
    // Nothing to send is no refusal either, so the notice is empty.
    QTest::newRow("empty") << ""
                           << "NO"
                           << "All" << 0 << "" << false << "";
    // Refusals are notices; the box keeps its text.
    QTest::newRow("muted") << "hello"
                           << "YES"
                           << "All" << 2 << " You are Muted From Writing Private Messages " << false << "";
    // Notices use the words of the opening alerts with a blank on both sides, so the two sets of
    // texts have to be kept in step.
    QTest::newRow("members only") << "hello"
                                  << "NO"
                                  << "Member" << 0 << " Private Chat is Available Only To Members And Admins " << false
                                  << "";
    QTest::newRow("admins only") << "hello"
                                 << "NO"
                                 << "Admins" << 1 << " Private Chat is Available Only To Admins " << false << "";
    QTest::newRow("disabled") << "hello"
                              << "NO"
                              << "Disable" << 5 << " Private Chat is Disabled " << false << "";
    QTest::newRow("admins, admin") << "hello"
                                   << "NO"
                                   << "Admins" << 2 << "" << true << sent.arg("hello");
}

// The partners list is empty here, so the rows see the policy without its exception;
// partnerRecordedBelowThePolicy() covers that one. The target's own mute and refusal are not
// passed in, as only the opening asks about them.
void tst_PrivateRules::sending()
{
    QFETCH(QString, box);
    QFETCH(QString, privateMuted);
    QFETCH(QString, policy);
    QFETCH(int, level);
    QFETCH(QString, notice);
    QFETCH(bool, cleared);
    QFETCH(QString, line);
    const QStringList partners;
    const TPrivateSendPlan plan = PlanPrivateMessage(box, privateMuted, policy, level, "50", &partners, "FF0000");
    // The notice is also read for texts that were too long or empty, and must be empty for them.
    QCOMPARE(PrivateRefusalNotice(plan.Refusal), notice);
    QCOMPARE(plan.ClearBox, cleared);
    QCOMPARE(plan.Line, line);
}

void tst_PrivateRules::lines()
{
    // The blank in the address shows that it is encoded as it stands, without percent signs.
    const QString address = QStringLiteral("https://panel.example/pics/a b.png");
    // Base64 has no bar among its characters, so an address can hold one without breaking the
    // fields.
    QCOMPARE(PrivatePictureLine(address, "00FF00", "50"),
             QStringLiteral("1Upmsgprv|") + EncodeBase64(address) + QStringLiteral("|00FF00|50|"));
    // Sections count from 0: the command is section 0 and the encoded address section 1. Decoding
    // must give back exactly what went in.
    QCOMPARE(DecodeBase64(PrivatePictureLine(address, "00FF00", "50").section(u'|', 1, 1)), address);
    QCOMPARE(PrivateAttemptLine("50"), QStringLiteral("1prvnotify|50|"));
    QCOMPARE(PrivateCloseLine("50"), QStringLiteral("1CLSPRV|50|"));
    QCOMPARE(PrivateFlagsLine("3", "0", "YES"), QStringLiteral("1ChngPrf|3|0|YES|"));
    // An id from the server cannot add fields or lines.
    QCOMPARE(PrivateCloseLine("5|0\r\n1Kick|9"), QStringLiteral("1CLSPRV|501Kick9|"));
    QCOMPARE(PrivateMessageLine("hi", "000000", "5|6"), QStringLiteral("1msgpr|hi|000000|56|"));
}

// The texts are chosen when they are asked for, so switching the language between two calls is
// enough. The refusals are listed by hand; a new one is checked only once it is added to the loop.
void tst_PrivateRules::alertsInArabic()
{
    Constant::UiLanguage = QStringLiteral("1");
    for (TPrivateRefusal refusal :
         {TPrivateRefusal::Muted, TPrivateRefusal::TargetMuted, TPrivateRefusal::TargetRefuses,
          TPrivateRefusal::MembersOnly, TPrivateRefusal::AdminsOnly, TPrivateRefusal::Disabled}) {
        const QString message = PrivateRefusalAlert(refusal).Message;
        // An empty message is also what a plan without refusal gives, so a refusal without text
        // could not be told from consent.
        QVERIFY(!message.isEmpty());
        // One Arabic letter is enough to pass. This finds a refusal left in English without fixing
        // the wording, and the message is printed on failure.
        QVERIFY2(
            std::any_of(message.cbegin(), message.cend(), [](QChar c) { return c.script() == QChar::Script_Arabic; }),
            qPrintable(message));
    }
    QCOMPARE(PrivateAttemptText(), QStringLiteral(" يحاول ارسال رسالة خاصة أليك "));
    QCOMPARE(PrivateLockText(TPrivateLock::PartnerLeft),
             QStringLiteral("لا يمكنك الكتابة في هذه المحادثة أنشئ محادثة جديدة  !"));
    Constant::UiLanguage = QStringLiteral("0");
    QCOMPARE(PrivateLockText(TPrivateLock::PartnerClosed),
             QStringLiteral("You Cannot Write To This Converstaion The User has Already Closed it  !"));
    QCOMPARE(PrivateLockText(TPrivateLock::PartnerRefuses),
             QStringLiteral("You cannot Write in This Converstaion The user Closed His PM !"));
}

// The record of freed ids is declared outside the inner block, because the list and its windows
// still write to it while the block ends.
void tst_PrivateRules::windowList()
{
    QStringList freed;
    {
        // The list gets its windows from this function and owns them. The pointers it hands out
        // are borrowed and end with the window's removal.
        TPrivateWindowList<TFakeWindow> list([&freed] {
            auto window = std::make_unique<TFakeWindow>();
            window->freed = &freed;
            return window;
        });
        TFakeWindow *sami = list.addWindow("12", "Sami");
        QVERIFY(sami);
        QCOMPARE(sami->userid, QStringLiteral("12"));
        QCOMPARE(sami->ausername, QStringLiteral("Sami"));
        // One window per id; the second add adds nothing.
        QVERIFY(!list.addWindow("12", "Sami again"));
        QCOMPARE(list.Count(), 1);
        TFakeWindow *hala = list.addWindow("7", "Hala");
        TFakeWindow *noor = list.addWindow("120", "Noor");
        QCOMPARE(list.Count(), 3);
        // The id matches exactly.
        QCOMPARE(list.findWindow("7"), hala);
        // Ids are compared as text: "07" is not "7", though the numbers are equal, and "1" does
        // not match the start of "12" or "120".
        QVERIFY(!list.findWindow("07"));
        QVERIFY(!list.findWindow("1"));
        QCOMPARE(list.findWindow("120"), noor);
        QCOMPARE(list.Items(0), sami);
        // With three windows the last index is 2. An index outside the range gives null.
        QVERIFY(!list.Items(3));
        QVERIFY(!list.Items(-1));
        // Removing frees; nil and strangers are refused.
        QVERIFY(!list.removeWindow(nullptr));
        // This one lives on the stack and was never added. The list must not free it, as a window
        // is recognised by its address and not by its fields.
        TFakeWindow stranger;
        QVERIFY(!list.removeWindow(&stranger));
        QVERIFY(list.removeWindow(hala));
        // From here on hala points to a freed window. The exact match also shows that the second
        // add of "12" made no window that was then thrown away, since that would have left an
        // entry.
        QCOMPARE(freed, QStringList{"7"});
        QVERIFY(!list.findWindow("7"));
        QCOMPARE(list.Count(), 2);
        // The new window goes to the end, so the order is now 12, 120, 9, and clearing frees 9,
        // 120, 12 after the 7 already noted.
        list.addWindow("9", "Omar");
        // Cleared from the last to the first.
        list.clearWindow();
        QCOMPARE(freed, (QStringList{"7", "9", "120", "12"}));
        QCOMPARE(list.Count(), 0);
        // A cleared list can be filled again. This window is still in it when the block closes, so
        // the list's destructor has to free it.
        list.addWindow("5", "Last");
    }
    // The list's end frees what is left.
    QCOMPARE(freed.last(), QStringLiteral("5"));
}

void tst_PrivateRules::tabClosable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("closable");
    QTest::newRow("room tab") << 0 << "" << false;
    // Index 0 is the room whatever id it carries, so the position is decisive there.
    QTest::newRow("room tab with an id") << 0 << "12" << false;
    QTest::newRow("partner") << 1 << "12" << true;
    QTest::newRow("tag 0") << 2 << "0" << false;
    // Zero counts as no partner however it is written. Unlike the window list, this rule looks at
    // the id's value and not its exact text.
    QTest::newRow("tag 00") << 2 << "00" << false;
    // Qt's tab widgets use -1 for no tab; a valid id does not make up for it.
    QTest::newRow("no tab") << -1 << "12" << false;
}

void tst_PrivateRules::tabClosable()
{
    QFETCH(int, index);
    QFETCH(QString, id);
    QFETCH(bool, closable);
    QCOMPARE(PrivateTabClosable(index, id), closable);
}

// The whole fragment is compared as text, so blanks, attribute order and the case of tags all
// count. %1 stands for the icons folder and is filled in by messageFragment().
void tst_PrivateRules::messageFragment_data()
{
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // In this layout the link with the name is black and only the text takes the sender's colour.
    // GOLD puts P.png behind the name; the icon number 12 becomes U12.png.
    QTest::newRow("modern")
        << true << "Sami"
        << "12"
        << "E60000"
        << "GOLD"
        << "hi"
        << "<div class=\"Q1\"><img class=\"p\" src=\"%1U12.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN><a href=\"txt://\" udata=\"Sami : hi\" style=\"text-decoration: "
           "none; border: 0; color: #000000;\">Sami  <IMG alt=\"\" src=\"%1P.png\"></a></SPAN></DIV>"
           "<DIV class=\"t2\" style=\"font-family:Tahoma; font-style: italic; font-weight: ; "
           "text-decoration:; font-size:16px;color:#E60000;\">hi</DIV></DIV></DIV>";
    // This layout shows no time, and the sender's colour is used for the name and its link too.
    // The name appears a third time as the icon's alt text.
    QTest::newRow("other style")
        << false << "Sami"
        << "12"
        << "E60000"
        << ""
        << "hi"
        << "<div class=\"e1\"><span> <a href=\"txt://\" udata=\"Sami : hi\" style=\"text-decoration: "
           "none; border: 0; color: #E60000;\"> <IMG class=\"p\"  SRC=\"%1U12.png\" alt=\"Sami\" > "
           "<p style=\"font-size:16px;color:#E60000;\"> Sami</p> </a></span><p style=\"font-family:"
           "Tahoma; font-style: italic; font-weight: ; text-decoration:; font-size:16px;color:"
           "#E60000;\">hi</p></div>";
    // Hostile fields: markup escaped, a bad colour black, a bad icon left out.
    QTest::newRow("hostile, modern")
        << true << "<b>x\""
        << "../../x"
        << "red;}"
        << ""
        << "<script>a</script>"
        << "<div class=\"Q1\"><DIV class=\"ti\">09:41 - pm</DIV><DIV class=\"n2\"><SPAN>"
           "<a href=\"txt://\" udata=\"&lt;b&gt;x&quot; : &lt;script&gt;a&lt;/script&gt;\" "
           "style=\"text-decoration: none; border: 0; color: #000000;\">&lt;b&gt;x&quot;</a>"
           "</SPAN></DIV><DIV class=\"t2\" style=\"font-family:Tahoma; font-style: italic; "
           "font-weight: ; text-decoration:; font-size:16px;color:#000000;\">&lt;script&gt;a"
           "&lt;/script&gt;</DIV></DIV></DIV>";
    // The name also stands inside the quoted udata attribute, so its quote must become &quot; or
    // it would end the attribute early. The icon 45 is left out although it is a number, so digits
    // alone do not make an icon valid.
    QTest::newRow("hostile, other style")
        << false << "\"><img src=x>"
        << "45"
        << "\" onx=\""
        << ""
        << "t"
        << "<div class=\"e1\"><span> <a href=\"txt://\" udata=\"&quot;&gt;&lt;img src=x&gt; "
           ": t\" style=\"text-decoration: none; border: 0; color: #000000;\"> <p style=\""
           "font-size:16px;color:#000000;\"> &quot;&gt;&lt;img src=x&gt;</p> </a></span>"
           "<p style=\"font-family:Tahoma; font-style: italic; font-weight: ; "
           "text-decoration:; font-size:16px;color:#000000;\">t</p></div>";
}

void tst_PrivateRules::messageFragment()
{
    QFETCH(bool, modern);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(QString, colour);
    QFETCH(QString, regType);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const TChatSender sender{name, QStringLiteral("Member"), icon, colour, regType};
    // 21:41 must come out as "09:41 - pm": twelve hours, with a leading zero. The time is passed
    // in, so the result does not depend on the clock.
    QCOMPARE(PrivateMessageFragment(sender, text, Look(modern), QTime(21, 41)), WithUicons(expected));
}

void tst_PrivateRules::pictureFragment_data()
{
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("modern")
        << true << "http://127.0.0.1:8080/pics/p.png"
        << "<div class=\"Q1\"><img class=\"p\" src=\"%1U12.png\" /><DIV class=\"ti\">09:41 - pm</DIV>"
           "<DIV class=\"n2\"><SPAN>Sami</SPAN></DIV><DIV class=\"t2\"><img  src=\"http://127.0.0.1:"
           "8080/pics/p.png\" border=\"0\" width=\"250\" height=\"250\"></DIV></DIV></DIV>";
    // The ampersand in the address reaches src unchanged. Pictures have no link around the name
    // and no udata, unlike messages, and are shown at a fixed 250 by 250.
    QTest::newRow("other style")
        << false << "https://panel.example/p.png?a=1&b=2"
        << "<div class=\"e1\"><span> <IMG class=\"p\"  SRC=\"%1U12.png\" border=\"0\" alt=\"Sami\">"
           " <p style=\"font-size:16px;color:#E60000;\"> Sami</p> </span><p><img src=\"https://"
           "panel.example/p.png?a=1&b=2\" border=\"0\"  width=\"250\" height=\"250\">"
           "</p></div>";
    // Only http(s) with a host shows anything.
    QTest::newRow("javascript") << true << "javascript:alert('http')"
                                << "";
    // The word http stands only in the query here, so a mere search for it in the address would
    // let this through.
    QTest::newRow("file") << true << "file:///etc/passwd?http"
                          << "";
    QTest::newRow("http in the path only") << false << "ftp://x/http"
                                           << "";
    // The third slash leaves the host empty: the scheme alone is not enough.
    QTest::newRow("no host") << true << "http:///p.png"
                             << "";
    QTest::newRow("empty") << true << ""
                           << "";
}

// The sender is the same in each row, so only address and layout decide. A refused address gives
// an empty string, without even the sender's name or the frame.
void tst_PrivateRules::pictureFragment()
{
    QFETCH(bool, modern);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    const TChatSender sender{QStringLiteral("Sami"), QStringLiteral("Member"), QStringLiteral("12"),
                             QStringLiteral("E60000"), QString()};
    QCOMPARE(PrivatePictureFragment(sender, address, Look(modern), QTime(21, 41)), WithUicons(expected));
}

// Runs on a QCoreApplication, so no display is needed. The class with Q_OBJECT is declared in this
// source file, which is why the moc output is included after it.
QTEST_GUILESS_MAIN(tst_PrivateRules)
#include "tst_privaterules.moc"
