// The Log History page fed by a room session's dispatcher and sending into a
// recording line sink: the count asked for on opening, the paging of both
// lists, the log rows as shown (colour, bold, disconnect type, level) in
// both languages, the row menus by BAN and level and what their items
// send, the global logins' panel with approve and delete, clearing, short
// lines, and lines for a closed page reaching nothing.
#include "AdminTestSupport.h"

#include "room/admin/AdminForm.h"
#include "room/admin/AdminSatellites.h"
#include "room/admin/loghistory/Loghistoryfrm.h"
#include "room/core/ClassTable.h"
#include "room/session/LineSink.h"
#include "room/session/RoomSession.h"
#include "room/window/alerts/WarnFrm.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeView>

namespace {

// Feeds server lines to a real TRoomSession, which passes them to the open Log History page, and
// compares what the page shows with the lines it sends to the sink. The two line builders make
// well-formed rows, Page() opens the page and Feed() plays the server. The page, the admin form
// and the warning window live in global pointers that cleanup() empties. Language and rights are
// set before Page(), and opening already sends a line, so many tests clear the sink before the
// step they check. Everything runs in direct calls, without waiting.
QString LogLine(int id, const QString &name = QStringLiteral("User"), const QString &className = "Member",
                const QString &level = "1", const QString &abnormal = "NO")
{
    return QStringList{"GetLog",   QString::number(id), name,   className, level,
                       "10.0.0.9", "2027-01-01 10:00",  "Oman", abnormal}
               .join(u'|')
           + u'|';
}

QString GlobalLine(int id, const QString &approved = QStringLiteral("NO"))
{
    return QStringList{"GetgLog", QString::number(id), QStringLiteral("G%1").arg(id), "10.1.1.1", "2027-01-01", "Qatar",
                       approved}
               .join(u'|')
           + u'|';
}

} // namespace

class tst_LogHistoryPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openingAsksForTheCount();
    void logPaging_data();
    void logPaging();
    void globalLoginsPanel();
    void globalPaging();
    void rowsAsShown_data();
    void rowsAsShown();
    void moreThanFiftyRowsStay();
    void menuItems_data();
    void menuItems();
    void menuActions_data();
    void menuActions();
    void userInfo_data();
    void userInfo();
    void approveAndDelete();
    void clearLog();
    void shortLinesDoNoHarm_data();
    void shortLinesDoNoHarm();
    void captions_data();
    void captions();
    void theme();
    void closedPageGetsNothing();

private:
    TLoghistoryfrm &Page();
    void Feed(const QStringList &lines);
    // Made anew for each test. The page holds a plain pointer to it, so it must outlive the page.
    std::unique_ptr<TRoomSession> m_session;
    TRecordingLineSink m_sink;
};

void tst_LogHistoryPage::init()
{
    ResetRoomSession();
    FillLaunchState();
    StoreRoomStyle(DemoStyleFields());
    // Full rights at level 7 show the whole row menu, so only the test of the menu's visibility
    // has to set its own.
    GiveOwnRights(AllRightsList, 7);
    m_session = std::make_unique<TRoomSession>(nullptr);
    // Lets the session ask whether a page is open before it passes a line on. It reads the global
    // page pointers, so a page counts from the moment it is stored there.
    m_session->SetSatelliteQuery([](SessionSatellite satellite) { return AdminPageOpen(satellite); });
    m_sink.Lines.clear();
}

// The order matters: windows first, then deletions still waiting, then the session they point to.
// The globals null themselves, so a window that went with another, or was never opened, is deleted
// here as null, which does nothing.
void tst_LogHistoryPage::cleanup()
{
    delete AdminForm.data();
    delete Loghistoryfrm.data();
    delete WarnFrm.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Loghistoryfrm);
    m_session.reset();
    ResetRoomSession();
}

// Stores the page in the global, which is how the session finds it, so lines fed before this call
// reach no page. It does not delete an earlier page, so call it once in a test. Showing it matters
// for the tests that ask isVisible().
TLoghistoryfrm &tst_LogHistoryPage::Page()
{
    Loghistoryfrm = new TLoghistoryfrm({m_session.get(), &m_sink});
    Loghistoryfrm->resize(694, 286);
    Loghistoryfrm->show();
    return *Loghistoryfrm;
}

// The session handles a line before the call returns, including any request the page makes in
// answer, so callers may compare rows and sent lines straight afterwards.
void tst_LogHistoryPage::Feed(const QStringList &lines)
{
    for (const QString &line : lines)
        m_session->ProcessServerLine(line);
}

void tst_LogHistoryPage::openingAsksForTheCount()
{
    TLoghistoryfrm &page = Page();
    QCOMPARE(m_sink.Lines, QStringList{"1GLOGC|"});
    QVERIFY(page.pnlLoghistory->isVisible());
    QVERIFY(!page.GlogPanel->isVisible());
    // The count line sets the paging and makes the page ask for its first rows, starting at 0.
    // With 50 rows to a page, 120 rows need 3 pages, the last holding 20.
    Feed({"GLOGC|120|"});
    QCOMPARE(m_sink.Lines, (QStringList{"1GLOGC|", "1GetLog|0|"}));
    QCOMPARE(page.LogBar.Count->text(), QStringLiteral("Login Count 120"));
    QCOMPARE(page.LogBar.PageLabel->text(), QStringLiteral("PageNumber "));
    QCOMPARE(page.LogBar.Indicator->text(), QStringLiteral("1 / 3"));
    QCOMPARE(page.LogBar.Count->textFormat(), Qt::PlainText);
}

// The number in a request is the row to start from, (page - 1) * 50, so page 3 asks from 100. A
// button is not disabled on reaching the end, only by a press that would go past it, and that
// press sends nothing.
void tst_LogHistoryPage::logPaging_data()
{
    // Presses: N next, P previous, C a new count line of 120.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("indicator");
    QTest::addColumn<bool>("nextEnabled");
    QTest::addColumn<bool>("previousEnabled");
    QTest::newRow("120: next, next") << "120"
                                     << "NN" << QStringList{"1GetLog|50|", "1GetLog|100|"} << "3 / 3" << true << true;
    QTest::newRow("120: a third next disables itself")
        << "120"
        << "NNN" << QStringList{"1GetLog|50|", "1GetLog|100|"} << "3 / 3" << false << true;
    // The third next stays on page 3 and disables itself; previous then asks from 50 for page 2
    // and enables next again.
    QTest::newRow("120: then previous enables next")
        << "120"
        << "NNNP" << QStringList{"1GetLog|50|", "1GetLog|100|", "1GetLog|50|"} << "2 / 3" << true << true;
    // The first two previous presses ask from 50 and 0, and the third only disables previous. The
    // new count asks from 0 once more, which is why 0 appears twice, and enables both buttons.
    QTest::newRow("a new count enables both")
        << "120"
        << "NNNPPPC" << QStringList{"1GetLog|50|", "1GetLog|100|", "1GetLog|50|", "1GetLog|0|", "1GetLog|0|"} << "1 / 3"
        << true << true;
    QTest::newRow("0 rows") << "0"
                            << "N" << QStringList{} << "1 / 0" << false << true;
    // A count that is no number pages like 0: the indicator reads "1 / 0", and either press
    // disables its own button without a request.
    QTest::newRow("count x") << "x"
                             << "NP" << QStringList{} << "1 / 0" << false << false;
}

void tst_LogHistoryPage::logPaging()
{
    QFETCH(QString, count);
    QFETCH(QString, presses);
    TLoghistoryfrm &page = Page();
    Feed({"GLOGC|" + count + "|"});
    // Drops the opening request and the first page request, so the list compared at the end holds
    // only what the presses caused.
    m_sink.Lines.clear();
    int sent = 0;
    for (QChar press : presses) {
        // Puts a row in the list before each press; otherwise an emptied list could not be told
        // from one that was empty already.
        Feed({LogLine(1)});
        const int rows = page.Logs().Count();
        if (press == u'N')
            page.LogBar.Next->click();
        else if (press == u'P')
            page.LogBar.Previous->click();
        else
            Feed({"GLOGC|120|"});
        // A request empties the list first; without one the rows stay.
        QCOMPARE(page.Logs().Count(), m_sink.Lines.size() == sent ? rows : 0);
        // Remembers how many lines were sent so far. The check above compares with it to tell
        // whether this press made a request.
        sent = int(m_sink.Lines.size());
    }
    QCOMPARE(m_sink.Lines, Fetched<QStringList>("asked"));
    QCOMPARE(page.LogBar.Indicator->text(), Fetched<QString>("indicator"));
    QCOMPARE(page.LogBar.Next->isEnabled(), Fetched<bool>("nextEnabled"));
    QCOMPARE(page.LogBar.Previous->isEnabled(), Fetched<bool>("previousEnabled"));
}

void tst_LogHistoryPage::globalLoginsPanel()
{
    TLoghistoryfrm &page = Page();
    // The log row is put in now so that the way back at the end can show it survived the visit to
    // the other panel.
    Feed({"GLOGC|3|", LogLine(1)});
    m_sink.Lines.clear();
    page.loginlogbutton->click();
    QCOMPARE(m_sink.Lines, QStringList{"1MLOGC|"});
    // The panel changes only when the count arrives.
    QVERIFY(page.pnlLoghistory->isVisible());
    // This line does three things: it switches the panels, sets the second list's own paging and
    // asks for its first rows.
    Feed({"MLOGC|120|"});
    QCOMPARE(m_sink.Lines, (QStringList{"1MLOGC|", "1GetgLog|0|"}));
    QVERIFY(page.GlogPanel->isVisible());
    QVERIFY(!page.pnlLoghistory->isVisible());
    QCOMPARE(page.GlobalBar.Indicator->text(), QStringLiteral("1 / 3"));
    QCOMPARE(page.GlobalBar.Count->text(), QStringLiteral("Login Count 120"));
    Feed({GlobalLine(5), GlobalLine(6, "YES")});
    QCOMPARE(page.GlobalLogins().Count(), 2);
    QCOMPARE(page.GlobalLogins().Text(1, 4), QStringLiteral("YES"));
    QCOMPARE(page.GlobalLogins().Text(0, 3), QStringLiteral("Qatar"));
    // Back to the log without a request; its rows are still there.
    m_sink.Lines.clear();
    page.logoutlogbtn->click();
    QVERIFY(page.pnlLoghistory->isVisible());
    QVERIFY(!page.GlogPanel->isVisible());
    QVERIFY(m_sink.Lines.isEmpty());
    QCOMPARE(page.Logs().Count(), 1);
}

void tst_LogHistoryPage::globalPaging()
{
    TLoghistoryfrm &page = Page();
    // The count line is enough to start the second list, without its button being pressed. 51 rows
    // make 2 pages, the second with a single row.
    Feed({"MLOGC|51|"});
    m_sink.Lines.clear();
    // The first next asks from 50 and the second only disables itself. The first previous asks
    // from 0 and enables next again, and the second disables previous, so four presses send two
    // lines.
    page.GlobalBar.Next->click();
    page.GlobalBar.Next->click();
    page.GlobalBar.Previous->click();
    page.GlobalBar.Previous->click();
    QCOMPARE(m_sink.Lines, (QStringList{"1GetgLog|50|", "1GetgLog|0|"}));
    QVERIFY(!page.GlobalBar.Previous->isEnabled());
    QVERIFY(page.GlobalBar.Next->isEnabled());
    // The log's own paging did not move.
    QCOMPARE(page.LogPaging().pageno, 1);
}

// Only "YES" is shown as a disconnect; "no", "NO" and an empty field are shown as a logout. A
// level that is not a number becomes 0.
void tst_LogHistoryPage::rowsAsShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("abnormal");
    QTest::addColumn<QString>("shownType");
    QTest::addColumn<int>("shownLevel");
    QTest::newRow("English, YES") << "0"
                                  << "Admin"
                                  << "2"
                                  << "YES"
                                  << "Disconnected" << 2;
    QTest::newRow("English, other") << "0"
                                    << "SuperAdmin"
                                    << "3"
                                    << "no"
                                    << "Logout" << 3;
    QTest::newRow("Arabic, YES") << "1"
                                 << "Master"
                                 << "4"
                                 << "YES"
                                 << "فصل النت" << 4;
    QTest::newRow("Arabic, other") << "1"
                                   << "Guest"
                                   << "0"
                                   << ""
                                   << "خروج" << 0;
    QTest::newRow("level x") << "0"
                             << "Member"
                             << "x"
                             << "NO"
                             << "Logout" << 0;
}

void tst_LogHistoryPage::rowsAsShown()
{
    QFETCH(QString, className);
    Constant::UiLanguage = Fetched<QString>("language");
    TLoghistoryfrm &page = Page();
    // The name carries markup to show that it is kept as plain text. Language is set before the
    // page is opened.
    Feed({LogLine(9, "<b>Salem</b>", className, Fetched<QString>("level"), Fetched<QString>("abnormal"))});
    const TRecordListModel<TLoGdata> &logs = page.Logs();
    QCOMPARE(logs.Count(), 1);
    QCOMPARE(logs.Text(0, 0), QStringLiteral("<b>Salem</b>"));
    QCOMPARE(logs.Text(0, 1), QStringLiteral("10.0.0.9"));
    QCOMPARE(logs.Text(0, 2), QStringLiteral("Oman"));
    QCOMPARE(logs.Text(0, 3), QStringLiteral("2027-01-01 10:00"));
    QCOMPARE(logs.Text(0, 4), Fetched<QString>("shownType"));
    QCOMPARE(logs.Row(0)->FauserLevel, Fetched<int>("shownLevel"));
    // Worked out with the same class table the room uses, so the test follows a change of colours
    // there and checks only that the row takes the colour of its class.
    const QColor colour = ToQColor(HexToColor(ClassColorHex(className)));
    // Name and address, columns 0 and 1, are coloured and bold. The other columns must give no
    // value at all, which leaves the view's own colour and font in force.
    for (int column = 0; column < 5; ++column) {
        const QModelIndex cell = logs.index(0, column);
        if (column < 2) {
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), colour);
            QVERIFY(cell.data(Qt::FontRole).value<QFont>().bold());
        } else {
            QVERIFY(!cell.data(Qt::ForegroundRole).isValid());
            QVERIFY(!cell.data(Qt::FontRole).isValid());
        }
    }
}

// The page asks in steps of 50 but sets no limit on what it accepts: 70 lines give 70 rows, in the
// order they came, with id 70 at row 69.
void tst_LogHistoryPage::moreThanFiftyRowsStay()
{
    TLoghistoryfrm &page = Page();
    Feed({"GLOGC|120|"});
    QStringList lines;
    for (int id = 1; id <= 70; ++id)
        lines.append(LogLine(id));
    Feed(lines);
    QCOMPARE(page.Logs().Count(), 70);
    QCOMPARE(page.Logs().Row(0)->Fid, QStringLiteral("1"));
    QCOMPARE(page.Logs().Row(69)->Fid, QStringLiteral("70"));
}

void tst_LogHistoryPage::menuItems_data()
{
    QTest::addColumn<bool>("ban");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown"); // of B1 B2 B3 B4 B5 U1 C1 R1
    // The first three digits, B1 to B3, follow the BAN right alone; the other five follow the
    // level alone. At level 5 "10111" means B4, U1, C1 and R1 show while B5 stays hidden, and at
    // level 7 B5 shows too.
    for (bool ban : {true, false}) {
        const char *b = ban ? "111" : "000";
        QTest::addRow("%s, level 3", ban ? "BAN" : "no BAN") << ban << 3 << QString(b) + "00000";
        QTest::addRow("%s, level 4", ban ? "BAN" : "no BAN") << ban << 4 << QString(b) + "00100";
        QTest::addRow("%s, level 5", ban ? "BAN" : "no BAN") << ban << 5 << QString(b) + "10111";
        QTest::addRow("%s, level 7", ban ? "BAN" : "no BAN") << ban << 7 << QString(b) + "11111";
    }
}

void tst_LogHistoryPage::menuItems()
{
    QFETCH(bool, ban);
    QFETCH(int, level);
    // LOG is given in both cases, so BAN is the only right that differs between them.
    GiveOwnRights(RightsWith(ban ? QStringList{"BAN", "LOG"} : QStringList{"LOG"}), level);
    TLoghistoryfrm &page = Page();
    QString shown;
    // B1 is a submenu, so its entry is reached through menuAction(). An action's visibility can be
    // read without opening the menu. The order here must match the digits in the data table.
    for (QAction *item : {page.B1->menuAction(), page.B2, page.B3, page.B4, page.B5, page.U1, page.C1, page.R1})
        shown += item->isVisible() ? u'1' : u'0';
    QCOMPARE(shown, Fetched<QString>("shown"));
}

// The line carries the id of the focused row, not its position: focus 1 is the row with id 22.
// Without a focused row nothing may be sent.
void tst_LogHistoryPage::menuActions_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("B2") << "B2" << 1 << QStringList{"1BanLog|22|BANHD|"};
    QTest::newRow("B3") << "B3" << 0 << QStringList{"1BanLog|11|BANIP|"};
    QTest::newRow("B4") << "B4" << 0 << QStringList{"1BanLog|11|BANC|"};
    QTest::newRow("B5") << "B5" << 1 << QStringList{"1BanLog|22|BANSER|"};
    QTest::newRow("R1") << "R1" << 1 << QStringList{"1BanLog|22|RemSafe|"};
    QTest::newRow("B2 without a row") << "B2" << -1 << QStringList{};
    QTest::newRow("R1 without a row") << "R1" << -1 << QStringList{};
}

void tst_LogHistoryPage::menuActions()
{
    QFETCH(int, focus);
    TLoghistoryfrm &page = Page();
    // The count line has to come first, because the request it causes empties the list and would
    // take rows fed earlier with it.
    Feed({"GLOGC|2|", LogLine(11), LogLine(22)});
    if (focus >= 0)
        page.LogList->setCurrentIndex(page.Logs().index(focus, 0));
    m_sink.Lines.clear();
    // Found by object name, which must equal the text in the data table. The result is used
    // without a null check, so a renamed action would crash the test.
    page.findChild<QAction *>(Fetched<QString>("item"))->trigger();
    QCOMPARE(m_sink.Lines, Fetched<QStringList>("lines"));
    // The ban actions leave the row.
    QCOMPARE(page.Logs().Count(), 2);
}

// In Arabic the labels and the class name are translated, while the user's name and the country
// appear as the server sent them.
void tst_LogHistoryPage::userInfo_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << "0" << QStringList{"username : <i>Salem</i>", " Class : Admin", "Country : Oman"};
    QTest::newRow("Arabic") << "1"
                            << QStringList{"الأسم : <i>Salem</i>", " الفئة : " + ClassNameArabic("Admin"),
                                           "البلد : Oman"};
}

void tst_LogHistoryPage::userInfo()
{
    Constant::UiLanguage = Fetched<QString>("language");
    TLoghistoryfrm &page = Page();
    Feed({"GLOGC|1|", LogLine(3, "<i>Salem</i>", "Admin", "2")});
    // With no focused row there is nobody to describe, so no warning window may open. The same
    // action is triggered again below once a row is chosen.
    page.U1->trigger();
    QVERIFY(!WarnFrm);
    page.LogList->setCurrentIndex(page.Logs().index(0, 0));
    page.U1->trigger();
    QVERIFY(WarnFrm);
    const QStringList shown{WarnFrm->lblWarnMsg->text(), WarnFrm->lblActionBy->text(), WarnFrm->ActionType->text()};
    QCOMPARE(shown, Fetched<QStringList>("texts"));
    // Plain text makes the name's <i> marks show as letters instead of turning the name italic.
    QCOMPARE(WarnFrm->lblWarnMsg->textFormat(), Qt::PlainText);
    QCOMPARE(WarnFrm->Picture(), int(TWarnFrm::Info));
    QVERIFY(!WarnFrm->aCloseApp);
}

void tst_LogHistoryPage::approveAndDelete()
{
    TLoghistoryfrm &page = Page();
    Feed({"MLOGC|3|", GlobalLine(1), GlobalLine(2), GlobalLine(3)});
    m_sink.Lines.clear();
    page.Approve1->trigger(); // no focused row
    page.Delete1->trigger();
    QVERIFY(m_sink.Lines.isEmpty());
    page.logoutvdt->setCurrentIndex(page.GlobalLogins().index(1, 0));
    // Approving sends the row's id and writes YES into the row at once, without waiting for an
    // answer from the server.
    page.Approve1->trigger();
    QCOMPARE(m_sink.Lines, QStringList{"1ApprGlog|2|"});
    QCOMPARE(page.GlobalLogins().Text(1, 4), QStringLiteral("YES"));
    page.logoutvdt->setCurrentIndex(page.GlobalLogins().index(0, 0));
    // Deleting also acts at once. Row 0 has id 1; when it goes, the row with id 2 moves up to take
    // its place.
    page.Delete1->trigger();
    QCOMPARE(m_sink.Lines, (QStringList{"1ApprGlog|2|", "1DelGlog|1|"}));
    QCOMPARE(page.GlobalLogins().Count(), 2);
    QCOMPARE(page.GlobalLogins().Row(0)->Fid, QStringLiteral("2"));
}

// The list empties as soon as the request is sent, with no answer fed in between.
void tst_LogHistoryPage::clearLog()
{
    TLoghistoryfrm &page = Page();
    Feed({"GLOGC|2|", LogLine(1), LogLine(2)});
    m_sink.Lines.clear();
    page.C1->trigger();
    QCOMPARE(m_sink.Lines, QStringList{"1ClearLog|"});
    QCOMPARE(page.Logs().Count(), 0);
}

// A full GetLog line has 8 fields after its word and a full GetgLog line has 6, so the rows with 7
// and 5 are each one short, the nearest miss.
void tst_LogHistoryPage::shortLinesDoNoHarm_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("GLOGC, no fields") << "GLOGC|";
    QTest::newRow("MLOGC, no fields") << "MLOGC|";
    QTest::newRow("GetLog, no fields") << "GetLog|";
    QTest::newRow("GetLog, 7 fields") << "GetLog|1|a|Admin|2|ip|t|loc|";
    QTest::newRow("GetgLog, no fields") << "GetgLog|";
    QTest::newRow("GetgLog, 5 fields") << "GetgLog|1|a|ip|d|c|";
}

// There is nothing to compare: the test passes when no step crashes. It does not fix whether a
// short line adds a row; the menu actions and paging buttons are used either way, on whatever
// state the line left behind.
void tst_LogHistoryPage::shortLinesDoNoHarm()
{
    TLoghistoryfrm &page = Page();
    Feed({Fetched<QString>("line")});
    page.LogList->setCurrentIndex(page.Logs().index(0, 0));
    page.logoutvdt->setCurrentIndex(page.GlobalLogins().index(0, 0));
    for (QAction *item : {page.B2, page.U1, page.R1, page.Approve1, page.Delete1})
        item->trigger();
    page.LogBar.Next->click();
    page.GlobalBar.Previous->click();
}

void tst_LogHistoryPage::captions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << "0" << QStringList{"Username",   "Disconnect Type", "Approved",
                                                   "Next Page",  "Previous Page",   "Ban Options",
                                                   "Ban Server", "User Info",       "Remove From Safe List",
                                                   "Clear Log",  "Approve",         "Delete",
                                                   "LoginLog",   "Logout Log"};
    QTest::newRow("Arabic")
        << "1"
        << QStringList{"الأسم",      "حالة الخروج",      "حالة التفعيل",        "التالي",    "السابق", "خيارات الحظر",
                       "حظر سرفر",   "معلومات المستخدم", "حذف من قائمة الأمان", "محو السجل", "تفعيل",  "مسح",
                       "سجل الدخول", "سجل الخروج"};
}

// The order of this list must match the texts in the data table. Next is read from one paging bar
// and previous from the other, so both bars are touched without listing the same caption twice.
void tst_LogHistoryPage::captions()
{
    Constant::UiLanguage = Fetched<QString>("language");
    TLoghistoryfrm &page = Page();
    const QStringList shown{page.Logs().headerData(0, Qt::Horizontal).toString(),
                            page.Logs().headerData(4, Qt::Horizontal).toString(),
                            page.GlobalLogins().headerData(4, Qt::Horizontal).toString(),
                            page.GlobalBar.Next->text(),
                            page.LogBar.Previous->text(),
                            page.B1->title(),
                            page.B5->text(),
                            page.U1->text(),
                            page.R1->text(),
                            page.C1->text(),
                            page.Approve1->text(),
                            page.Delete1->text(),
                            page.loginlogbutton->text(),
                            page.logoutlogbtn->text()};
    QCOMPARE(shown, Fetched<QStringList>("texts"));
}

void tst_LogHistoryPage::theme()
{
    TLoghistoryfrm &page = Page();
    // Two clearly different colours, so that a mix-up of frame and font would show. The frame
    // colour goes to the bar's panel, the font colour to its buttons and labels.
    const QColor frame(0x12, 0x34, 0x56), font(0xfe, 0xdc, 0xba);
    page.ApplyTheme(frame, font);
    QCOMPARE(page.LogBar.Bar->objectName(), QStringLiteral("PnlButtom"));
    QCOMPARE(page.GlobalBar.Bar->objectName(), QStringLiteral("logoutbottompnl"));
    for (const TPagingBar *bar : {&page.LogBar, &page.GlobalBar}) {
        QCOMPARE(bar->Bar->Colors()[0], frame);
        QCOMPARE(bar->Next->FontColor(), font);
        QCOMPARE(bar->Previous->FontColor(), font);
        QCOMPARE(bar->Count->palette().color(QPalette::WindowText), font);
        QCOMPARE(bar->PageLabel->palette().color(QPalette::WindowText), font);
    }
}

void tst_LogHistoryPage::closedPageGetsNothing()
{
    // Here the page is opened by the admin form instead of Page(). Its first request still lands
    // in m_sink, which shows that the form hands its own sink on.
    AdminForm = new TAdminForm({m_session.get(), &m_sink});
    AdminForm->show();
    AdminForm->LogHistoryBtn->click();
    QVERIFY(Loghistoryfrm);
    QCOMPARE(m_sink.Lines, QStringList{"1GLOGC|"});
    // Shows first that lines do reach the page while it is open; without this the silence checked
    // at the end would prove little.
    Feed({"GLOGC|1|", LogLine(1)});
    QCOMPARE(Loghistoryfrm->Logs().Count(), 1);
    // Going to another admin page must clear the global at once, because the session goes by it
    // when the next line comes.
    AdminForm->GeneralBtn->click();
    QVERIFY(!Loghistoryfrm);
    m_sink.Lines.clear();
    // Both count lines would make an open page ask for rows, so an empty sink afterwards shows
    // that no page received them.
    Feed({"GLOGC|10|", LogLine(2), "MLOGC|3|"});
    QVERIFY(m_sink.Lines.isEmpty());
}

QTEST_MAIN(tst_LogHistoryPage)
#include "tst_loghistorypage.moc"
