// The accounts page and the account dialog, fed by a room session's
// dispatcher and sending into a recording line sink: rows from "GAUList",
// the list cleared by the account words, the class filters, the name
// search and the total, Edit and Delete by the own level and rights (the
// keyboard included), and the dialog's class list, presets, management
// implications and Save with its checks. No password reaches a log.
#include "AdminTestSupport.h"

#include "room/admin/AdminSatellites.h"
#include "room/admin/accounts/AccountsModel.h"
#include "room/admin/accounts/AddUsrFrm.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/base/ColorPanel.h"
#include "room/session/LineSink.h"
#include "room/session/RoomSession.h"
#include "room/window/theme/GlassButton.h"
#include "tests/support/RoomWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>
#include <QTreeView>

namespace {

// Global because a Qt message handler is a plain function that can carry no object of its own.
QStringList g_logged;

// Takes messages of every type and passes none on, so nothing is printed while it is installed.
void RecordMessage(QtMsgType, const QMessageLogContext &, const QString &message) { g_logged.append(message); }

// The display texts of one column from top to bottom. A cell without a display value gives an
// empty text, so the result has one entry for each row.
QStringList Column(const TAccountsModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.Count(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

// The zero-based slots of a rights list that hold their word.
QList<int> GrantedSlots(const QString &rights)
{
    // A word counts only at its own slot: "BAN,UNBAN,0," gives 0 and 1, but "UNBAN,BAN," gives
    // nothing. value() returns an empty text past the end, so a short list is read without a
    // failure.
    QList<int> granted;
    const QStringList parts = rights.split(u',');
    for (int slot = 0; slot < 18; ++slot)
        if (parts.value(slot) == Constant::RightWords[std::size_t(slot)])
            granted.append(slot);
    return granted;
}

} // namespace

// Qt Test runs init and cleanup around each test and around each data row. A test opens the page
// with Page(), fills it through the session with Feed(), acts on the widgets, and reads the sent
// lines from m_sink. The page and the dialog are reached through the global pointers userEditorFrm
// and AddUsrFrm.
class tst_AccountsPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsFromTheServer();
    void accountWordsClearTheList_data();
    void accountWordsClearTheList();
    void classFilters();
    void nameSearch_data();
    void nameSearch();
    void editAndDelete_data();
    void editAndDelete();
    void deleteSendsTheId();
    void dialogClassList_data();
    void dialogClassList();
    void editedAdminWithLog();
    void masterChangedToMember();
    void managementImplications();
    void editedMasterGetsManageMembers();
    void saveChecks_data();
    void saveChecks();
    void nameColour_data();
    void nameColour();
    void updateLineHasTheIdLast();
    void classNotGivableSavesNothing();
    void passwordsAreNeverLogged();

private:
    TuserEditorFrm &Page();
    void Feed(const QStringList &lines);
    void Focus(int row);
    TAddUsrFrm &Edit(int row);

    // The page gets this as a raw pointer, so the session has to outlive the page and the dialog.
    std::unique_ptr<TRoomSession> m_session;
    // One sink serves all tests; init empties it.
    TRecordingLineSink m_sink;
};

// Every test starts as a level 4 user with all eighteen rights. A test that needs other rights
// calls GiveOwnRights before it opens the page.
void tst_AccountsPage::init()
{
    ResetRoomSession();
    FillLaunchState();
    GiveOwnRights(AllRightsList, 4);
    m_session = std::make_unique<TRoomSession>(nullptr);
    // The session asks here whether an administration page is open, and AdminPageOpen gives the
    // answer.
    m_session->SetSatelliteQuery([](SessionSatellite satellite) { return AdminPageOpen(satellite); });
    m_sink.Lines.clear();
}

// The dialog and the page go before the session whose pointer the page was given. Deleting a null
// pointer does nothing, so tests that opened neither end here as well.
void tst_AccountsPage::cleanup()
{
    delete AddUsrFrm.data();
    delete userEditorFrm.data();
    m_session.reset();
    ResetRoomSession();
}

// Showing the page sends "1GAUList|", so the sink holds one line when this returns. Tests that
// compare all sent lines count that one in or clear the sink first. The page is kept in the global
// pointer because Focus, Edit and cleanup find it there.
TuserEditorFrm &tst_AccountsPage::Page()
{
    userEditorFrm = new TuserEditorFrm({m_session.get(), &m_sink});
    userEditorFrm->resize(771, 351);
    userEditorFrm->show();
    return *userEditorFrm;
}

// The lines are handled during the call, so a test can check the rows at once without running the
// event loop.
void tst_AccountsPage::Feed(const QStringList &lines)
{
    for (const QString &line : lines)
        m_session->ProcessServerLine(line);
}

// The row counts from zero in the order the lines were fed: row 2 of DemoAccountLines is Lina,
// whose id is 3. Edit and Delete follow the current row.
void tst_AccountsPage::Focus(int row)
{
    userEditorFrm->UsersVst->setCurrentIndex(userEditorFrm->Accounts().index(row, 0));
}

// Use it only for a row that the own user may change. For another row the button is disabled,
// click() does nothing, and there would be no dialog to return.
TAddUsrFrm &tst_AccountsPage::Edit(int row)
{
    Focus(row);
    userEditorFrm->EditUsr->click();
    return *AddUsrFrm;
}

void tst_AccountsPage::rowsFromTheServer()
{
    TuserEditorFrm &page = Page();
    // The page asks for the list by itself as soon as it is shown.
    QCOMPARE(m_sink.Lines, QStringList{"1GAUList|"});
    Feed(DemoAccountLines());
    // "F0F" matters because QColor reads "#F0F" as a valid short form. A test for a valid colour
    // alone would let it through, while the page has to fall back to black. These two lines become
    // rows 7 and 8.
    Feed({AccountLine("8", "<b>x</b>", "p", "Admin", "ZZZZZZ", "BAN,", "two"),
          AccountLine("9", "Short", "p", "Admin", "F0F", RightsWith({}), "2")});
    const TAccountsModel &model = page.Accounts();
    QCOMPARE(Column(model, 0), (QStringList{"Sami", "Hala", "Lina", "Maya", "Owner", "Samira", "Rami", "<b>x</b>",
                                            "Short"}));
    QCOMPARE(Column(model, 1), (QStringList{"Member", "Admin", "SuperAdmin", "MasterG", "Master", "Member",
                                            "ChatManager", "Admin", "Admin"}));
    // The two further columns show no text in any row, even though the accounts came with
    // passwords and rights. Joining the texts makes a single filled cell enough to fail.
    QVERIFY(Column(model, 2).join(QString()).isEmpty());
    QVERIFY(Column(model, 3).join(QString()).isEmpty());
    QCOMPARE(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0x1b, 0x0e, 0xbe));
    QVERIFY(model.index(1, 1).data(Qt::FontRole).value<QFont>().bold());
    // Colours that are not six hexadecimal digits, and a level that is no number.
    QCOMPARE(model.index(7, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(model.index(8, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(model.Row(7)->FuserLevel, 0);
    // Hala's is the only demo line whose lock field is "YES".
    QVERIFY(model.Row(1)->MachineLocked());
    QCOMPARE(page.lblTotalCount->text(), QStringLiteral("Total : 9"));
    // Names such as "<b>x</b>" are fed above; plain text keeps the label from reading markup.
    QCOMPARE(page.lblTotalCount->textFormat(), Qt::PlainText);
    QCOMPARE(page.Accounts().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Permissions"));
    // The page shown again starts empty and asks again.
    page.hide();
    page.show();
    // The model object is the same as before, only emptied, so the reference taken above still
    // holds.
    QCOMPARE(model.Count(), 0);
    QCOMPARE(m_sink.Lines, (QStringList{"1GAUList|", "1GAUList|"}));
}

// Each of the three words clears the list for an own level of 4 and leaves it alone for level 3.
void tst_AccountsPage::accountWordsClearTheList_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("cleared");
    for (const char *word : {"USRADDED", "UPDUSER", "DELUSER"}) {
        QTest::addRow("%s, level 4", word) << QString::fromLatin1(word) << 4 << true;
        QTest::addRow("%s, level 3", word) << QString::fromLatin1(word) << 3 << false;
    }
}

void tst_AccountsPage::accountWordsClearTheList()
{
    QFETCH(QString, word);
    QFETCH(int, level);
    QFETCH(bool, cleared);
    TuserEditorFrm &page = Page();
    Feed(DemoAccountLines());
    // Set after the list is filled, so both cases begin with seven rows and the level at the time
    // of the word decides.
    Constant::MyLevel = level;
    QStringList chat;
    // A system line arrives in three parts; joined, they can be checked as the one line a reader
    // sees.
    connect(m_session.get(), &TRoomSession::systemLineRequested, this,
            [&chat](const QString &lead, const QString &text, const QString &tail) { chat << lead + text + tail; });
    m_session->ProcessServerLine(word + QStringLiteral("|Owner|Kareem|"));
    QCOMPARE(page.Accounts().Count(), cleared ? 0 : 7);
    QCOMPARE(page.lblTotalCount->text(), cleared ? QStringLiteral("Total : 0") : QStringLiteral("Total : 7"));
    // The chat line comes at either level, cleared list or not. The fields change places in it:
    // "USRADDED|Owner|Kareem|" gives a line that begins with Kareem and ends with Owner.
    QCOMPARE(chat.size(), 1);
    QVERIFY(chat.first().startsWith(u"Kareem") && chat.first().endsWith(u"Owner"));
}

void tst_AccountsPage::classFilters()
{
    TuserEditorFrm &page = Page();
    Feed(DemoAccountLines());
    // Filters hide rows in the view and leave the model whole, so the visible names are the model
    // rows that the view does not hide.
    auto shown = [&page] {
        QStringList names;
        for (int row = 0; row < page.Accounts().Count(); ++row)
            if (!page.RowHidden(row))
                names.append(page.Accounts().Row(row)->Fusername);
        return names;
    };
    // The boxes go by level: level 1 leaves Sami and Samira.
    page.memsearch->click();
    QCOMPARE(shown(), (QStringList{"Sami", "Samira"}));
    // Another box clears the first; only its level shows.
    page.mstrsrch->click();
    // Level 4 covers two classes, so the MasterG Maya and the Master Owner both show.
    QVERIFY(!page.memsearch->isChecked());
    QCOMPARE(shown(), (QStringList{"Maya", "Owner"}));
    page.Admnsrch->click();
    QVERIFY(!page.mstrsrch->isChecked());
    QCOMPARE(shown(), QStringList{"Hala"});
    // The total counts the rows of the model, so it stays at 7 while one name shows.
    QCOMPARE(page.lblTotalCount->text(), QStringLiteral("Total : 7"));
    // A second click unchecks the box and brings every row back.
    page.Admnsrch->click();
    QCOMPARE(shown().size(), 7);
    // The last rule to run decides: a search after a filter shows by name alone.
    page.superadmsrch->click();
    QCOMPARE(shown(), QStringList{"Lina"});
    // Sami and Samira are not of the level that the checked box stands for; they show because the
    // search does not look at the boxes. The box stays checked all the same.
    page.searched->setText(QStringLiteral("s"));
    QCOMPARE(shown(), (QStringList{"Sami", "Samira"}));
    QVERIFY(page.superadmsrch->isChecked());
}

// The text has to match the start of the name, in upper or lower case. "am" is inside Sami, Samira
// and Rami but starts none of them, so no row is left.
void tst_AccountsPage::nameSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("two letters, lower case") << "sa" << QStringList{"Sami", "Samira"};
    QTest::newRow("two letters, upper case") << "SA" << QStringList{"Sami", "Samira"};
    QTest::newRow("inside the name only") << "am" << QStringList{};
    QTest::newRow("whole name") << "owner" << QStringList{"Owner"};
    QTest::newRow("empty") << "" << QStringList{"Sami", "Hala", "Lina", "Maya", "Owner", "Samira", "Rami"};
}

void tst_AccountsPage::nameSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    TuserEditorFrm &page = Page();
    QVERIFY(page.pnlbuttomsearch->isHidden());
    page.searchbtn->click();
    QVERIFY(!page.pnlbuttomsearch->isHidden());
    Feed(DemoAccountLines());
    // A line edit reports a change only when its text differs. Without this first text the empty
    // case would change nothing and no search would run.
    page.searched->setText(QStringLiteral("x"));
    page.searched->setText(text);
    QStringList names;
    for (int row = 0; row < page.Accounts().Count(); ++row)
        if (!page.RowHidden(row))
            names.append(page.Accounts().Row(row)->Fusername);
    QCOMPARE(names, shown);
    // Hiding the bar keeps the rows as they are; Cancel shows every row.
    page.searchbtn->click();
    QVERIFY(page.pnlbuttomsearch->isHidden());
    page.Cancelsearch->click();
    QVERIFY(page.searched->text().isEmpty());
    for (int row = 0; row < page.Accounts().Count(); ++row)
        QVERIFY(!page.RowHidden(row));
}

// Each management right opens the accounts of one level: MMEMBERS level 1, MADMIN 2, MSUPERADMIN 3
// and MMASTER 4, which takes in both Maya and Owner. No right opens Rami, who has level 5. An own
// level of 5 opens every row without any of these rights.
void tst_AccountsPage::editAndDelete_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("ownLevel");
    QTest::addColumn<QList<bool>>("allowed"); // per row of DemoAccountLines
    //                                 Sami   Hala   Lina   Maya   Owner  Samira Rami
    QTest::newRow("MMEMBERS") << "MMEMBERS" << 4 << QList<bool>{true, false, false, false, false, true, false};
    QTest::newRow("MADMIN") << "MADMIN" << 4 << QList<bool>{false, true, false, false, false, false, false};
    QTest::newRow("MSUPERADMIN") << "MSUPERADMIN" << 4 << QList<bool>{false, false, true, false, false, false, false};
    QTest::newRow("MMASTER") << "MMASTER" << 4 << QList<bool>{false, false, false, true, true, false, false};
    QTest::newRow("none, level 4") << "" << 4 << QList<bool>{false, false, false, false, false, false, false};
    QTest::newRow("none, level 5") << "" << 5 << QList<bool>{true, true, true, true, true, true, true};
}

void tst_AccountsPage::editAndDelete()
{
    QFETCH(QString, right);
    QFETCH(int, ownLevel);
    QFETCH(QList<bool>, allowed);
    // An empty right matches no word, so the "none" cases hold MACCOUNTS alone. Every case has
    // MACCOUNTS, and Add is expected to be enabled on every row.
    GiveOwnRights(RightsWith({right, QStringLiteral("MACCOUNTS")}), ownLevel);
    TuserEditorFrm &page = Page();
    Feed(DemoAccountLines());
    // Rows are there but none is current yet, so both buttons are still disabled.
    QVERIFY(!page.EditUsr->isEnabled() && !page.DelUser->isEnabled());
    // Through the list with the keyboard.
    page.UsersVst->setFocus();
    Focus(0);
    for (int row = 0; row < allowed.size(); ++row) {
        if (row > 0)
            QTest::keyClick(page.UsersVst, Qt::Key_Down);
        // Makes sure that the key moved the current row; otherwise the checks below would compare
        // the wrong account.
        QCOMPARE(page.UsersVst->currentIndex().row(), row);
        QCOMPARE(page.EditUsr->isEnabled(), allowed[row]);
        QCOMPARE(page.DelUser->isEnabled(), allowed[row]);
        QVERIFY(page.AddUsr->isEnabled());
    }
    // Edit opens nothing for a row it may not change.
    page.EditUsrClick();
    // The loop ends on Rami, the last row. The slot is called directly, past the disabled button,
    // so it has to refuse by itself. Only the level 5 case may open a dialog.
    QCOMPARE(!AddUsrFrm.isNull(), allowed.last());
}

void tst_AccountsPage::deleteSendsTheId()
{
    TuserEditorFrm &page = Page();
    Feed(DemoAccountLines());
    m_sink.Lines.clear();
    // No row is current, so nothing may be sent.
    page.DelUser->click();
    QVERIFY(m_sink.Lines.isEmpty());
    Focus(2);
    page.DelUser->click();
    // Lina is in row 2 and has the id 3: the line carries the account's id and not the row number.
    QCOMPARE(m_sink.Lines, QStringList{"1DELUSR|3|"});
    // The row stays until the server's list replaces it.
    QCOMPARE(page.Accounts().Count(), 7);
}

// Items are written as text=class number. Classes 1 to 5 need their management right at any level:
// level 8 without rights offers none of them. From 6 on a class is offered when the own level
// reaches its number, so level 7 gives 6 and 7. The class number is not the account level: Master
// is class 5, but its accounts have level 4. The colour panel shows from level 5.
void tst_AccountsPage::dialogClassList_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("colourShown");
    QTest::newRow("MMEMBERS, level 4") << RightsWith({"MMEMBERS"}) << 4 << "0" << QStringList{"Member=1"} << false;
    QTest::newRow("MMASTER, level 4") << RightsWith({"MMASTER"}) << 4 << "0"
                                      << QStringList{"Master Girl=4", "Master=5"} << false;
    QTest::newRow("none, level 5") << QString() << 5 << "0" << QStringList{} << true;
    QTest::newRow("none, level 6") << QString() << 6 << "0" << QStringList{"ChatManager=6"} << true;
    QTest::newRow("none, level 7") << QString() << 7 << "0" << QStringList{"ChatManager=6", "Root=7"} << true;
    QTest::newRow("none, level 8") << QString() << 8 << "0"
                                   << QStringList{"ChatManager=6", "Root=7", "Support=8"} << true;
    QTest::newRow("all, level 9") << AllRightsList << 9 << "0"
                                  << QStringList{"Member=1", "Admin=2", "SuperAdmin=3", "Master Girl=4", "Master=5",
                                                 "ChatManager=6", "Root=7", "Support=8", "Varnesk=9"}
                                  << true;
    QTest::newRow("arabic") << RightsWith({"MADMIN"}) << 4 << "1" << QStringList{"أدمن=2"} << false;
}

void tst_AccountsPage::dialogClassList()
{
    QFETCH(QString, rights);
    QFETCH(int, level);
    QFETCH(QString, language);
    QFETCH(QStringList, items);
    QFETCH(bool, colourShown);
    Constant::UiLanguage = language;
    GiveOwnRights(rights, level);
    // The language and the rights are set before this call because the dialog is built in it.
    Page().AddUsrClick();
    TAddUsrFrm &dialog = *AddUsrFrm;
    QStringList shown;
    for (int i = 0; i < dialog.EdClass->count(); ++i)
        shown.append(dialog.EdClass->itemText(i) + u'=' + QString::number(dialog.EdClass->itemData(i).toInt()));
    QCOMPARE(shown, items);
    QCOMPARE(dialog.EdClass->currentIndex(), items.isEmpty() ? -1 : 0);
    QCOMPARE(dialog.PnlColor->isVisible(), colourShown);
    QCOMPARE(dialog.Label4->isVisible(), colourShown);
    QCOMPARE(dialog.Edpassw->echoMode(), QLineEdit::Password);
    // Without a class nothing is sent and the dialog stays.
    if (items.isEmpty()) {
        // This name and password pass the checks of Save in other tests, so the missing class
        // alone is what stops it here.
        dialog.Eduname->setText(QStringLiteral("Kareem"));
        dialog.Edpassw->setText(QStringLiteral("pw"));
        dialog.Addusrbtn->click();
        QVERIFY(AddUsrFrm);
        QCOMPARE(m_sink.Lines, QStringList{"1GAUList|"});
    }
}

// A box that is checked but disabled counts as not granted. For the class Admin the LOG box shows
// Hala's right but cannot be changed, and Save writes "0" at its slot 7. Only BAN and UNBAN, slots
// 0 and 1, are sent.
void tst_AccountsPage::editedAdminWithLog()
{
    Page();
    Feed(DemoAccountLines());
    TAddUsrFrm &dialog = Edit(1); // Hala, Admin with BAN, UNBAN, LOG
    QCOMPARE(dialog.lblAdduserTitle->text(), QStringLiteral("Edit User"));
    QCOMPARE(dialog.Addusrbtn->text(), QStringLiteral("Change"));
    QCOMPARE(dialog.EdClass->currentText(), QStringLiteral("Admin"));
    QCOMPARE(dialog.Eduname->text(), QStringLiteral("Hala"));
    QCOMPARE(dialog.Edpassw->text(), QStringLiteral("admin1"));
    QVERIFY(dialog.machineChk->isChecked());
    QVERIFY(dialog.cLOGchk->isChecked());
    QVERIFY(!dialog.cLOGchk->isEnabled());
    QVERIFY(dialog.CBanchk->isChecked() && dialog.CBanchk->isEnabled());
    QVERIFY(!dialog.cmutechk->isChecked() && dialog.cmutechk->isEnabled());
    dialog.Addusrbtn->click();
    // Save has closed the dialog, so the reference must not be used from here on; the sent line
    // tells the rest.
    QVERIFY(!AddUsrFrm);
    const QStringList fields = m_sink.Lines.last().split(u'|');
    QCOMPARE(fields.value(0), QStringLiteral("1UPDATEUSER"));
    QCOMPARE(GrantedSlots(fields.value(5)), (QList<int>{0, 1}));
    QCOMPARE(fields.value(5).split(u',').value(7), QStringLiteral("0"));
    // Each of the 18 slots is followed by a comma, the last one too.
    QCOMPARE(fields.value(5).count(u','), 18);
}

void tst_AccountsPage::masterChangedToMember()
{
    Page().AddUsrClick();
    TAddUsrFrm &dialog = *AddUsrFrm;
    QCOMPARE(dialog.lblAdduserTitle->text(), QStringLiteral("Add User"));
    // The class is found by its number, since its position in the box depends on the own rights.
    dialog.EdClass->setCurrentIndex(dialog.EdClass->findData(5));
    for (int slot = 0; slot < 18; ++slot) {
        QVERIFY(dialog.SlotBox(slot)->isEnabled());
        dialog.SlotBox(slot)->setChecked(true);
    }
    // Changing to Member disables every box but leaves the check marks. The line sent at the end
    // still has "0" in all 18 slots, because disabled boxes do not count.
    dialog.EdClass->setCurrentIndex(dialog.EdClass->findData(1));
    for (int slot = 0; slot < 18; ++slot) {
        QVERIFY(!dialog.SlotBox(slot)->isEnabled());
        QVERIFY(dialog.SlotBox(slot)->isChecked());
    }
    dialog.Eduname->setText(QStringLiteral("Kareem"));
    dialog.Edpassw->setText(QStringLiteral("pw"));
    dialog.Addusrbtn->click();
    QCOMPARE(m_sink.Lines.last(),
             QStringLiteral("1ADDUSER|Kareem|pw|Member|92499E|0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,|NO|"));
}

// Checking a management right also checks those below it, in the order MMASTER, MSUPERADMIN,
// MADMIN, MMEMBERS. Unchecking one leaves the lower ones as they are.
void tst_AccountsPage::managementImplications()
{
    Page().AddUsrClick();
    TAddUsrFrm &dialog = *AddUsrFrm;
    dialog.EdClass->setCurrentIndex(dialog.EdClass->findData(5));
    dialog.cMMASTERchk->click();
    QVERIFY(dialog.cMSUPERADMINchk->isChecked() && dialog.cMADMINchk->isChecked() && dialog.cMMEMBERSchk->isChecked());
    dialog.cMMASTERchk->click();
    QVERIFY(!dialog.cMMASTERchk->isChecked());
    QVERIFY(dialog.cMSUPERADMINchk->isChecked() && dialog.cMADMINchk->isChecked() && dialog.cMMEMBERSchk->isChecked());
    // Members goes off first, then Admin off and on again: the second click has to bring Members
    // back.
    dialog.cMMEMBERSchk->click();
    dialog.cMADMINchk->click();
    dialog.cMADMINchk->click();
    QVERIFY(dialog.cMMEMBERSchk->isChecked());
    // Also on a box that is disabled.
    dialog.EdClass->setCurrentIndex(dialog.EdClass->findData(1));
    dialog.cMMEMBERSchk->setChecked(false);
    // click() does nothing on a disabled box, so setChecked is used. The box is still checked from
    // above and has to go off first, or checking it would be no change and would start no rule.
    dialog.cMSUPERADMINchk->setChecked(false);
    dialog.cMSUPERADMINchk->setChecked(true);
    QVERIFY(dialog.cMMEMBERSchk->isChecked());
}

// The implication also runs while the dialog is being filled. Maya comes with MADMIN and MROOM
// only, yet the dialog opens with MMEMBERS checked. Saving without a change therefore sends slots
// 11, 14 and 17.
void tst_AccountsPage::editedMasterGetsManageMembers()
{
    Page();
    Feed(DemoAccountLines());
    TAddUsrFrm &dialog = Edit(3); // Maya, MasterG with MADMIN and MROOM
    QCOMPARE(dialog.EdClass->currentData().toInt(), 4);
    QVERIFY(dialog.cMADMINchk->isChecked());
    QVERIFY(dialog.cMMEMBERSchk->isChecked());
    QVERIFY(dialog.cMMEMBERSchk->isEnabled());
    dialog.Addusrbtn->click();
    const QStringList fields = m_sink.Lines.last().split(u'|');
    QCOMPARE(GrantedSlots(fields.value(5)), (QList<int>{11, 14, 17}));
    // The last field is Maya's id.
    QCOMPARE(fields.value(7), QStringLiteral("4"));
}

// An empty message marks input that is accepted, and then the line is what must be sent. The name
// is cleaned before it is measured: " a|b " becomes "ab", two characters and too short, while "
// Ka|reem " becomes "Kareem". The password is never cleaned, only refused or sent as typed; a
// blank inside it is allowed.
void tst_AccountsPage::saveChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line");
    QTest::newRow("bar and blanks: too short") << " a|b " << "pw" << "Username is very Short you need to use at least 3 characters " << "";
    QTest::newRow("empty password") << "Kareem" << "" << "Password Cannot be Empty! " << "";
    QTest::newRow("blank password") << "Kareem" << "   " << "Password Cannot be Empty! " << "";
    const QString altered = QStringLiteral("The password may not begin or end with a blank and may not hold < > | or &");
    QTest::newRow("password with &") << "Kareem" << "pa&ss" << altered << "";
    QTest::newRow("password with a blank at its end") << "Kareem" << "pass " << altered << "";
    QTest::newRow("password with <") << "Kareem" << "<pass>" << altered << "";
    QTest::newRow("cleaned name, password as typed")
        << " Ka|reem " << "Zx 9-pass!" << ""
        << "1ADDUSER|Kareem|Zx 9-pass!|Member|92499E|0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,|YES|";
}

void tst_AccountsPage::saveChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, line);
    // Has to exist before Save is clicked, so that the message lands in Texts and no box opens.
    // Its destructor takes the recorder away again.
    TMessageBoxes boxes;
    Page().AddUsrClick();
    // Drops the list request of the page, so that the accepted line can be compared as the only
    // one.
    m_sink.Lines.clear();
    TAddUsrFrm &dialog = *AddUsrFrm;
    dialog.EdClass->setCurrentIndex(dialog.EdClass->findData(1));
    dialog.Eduname->setText(name);
    dialog.Edpassw->setText(password);
    // This box gives the "YES" field near the end of the expected line.
    dialog.machineChk->setChecked(true);
    dialog.Addusrbtn->click();
    if (message.isEmpty()) {
        QVERIFY(boxes.Texts.isEmpty());
        QCOMPARE(m_sink.Lines, QStringList{line});
        QVERIFY(!AddUsrFrm);
        return;
    }
    QCOMPARE(boxes.Texts, QStringList{message});
    QVERIFY(m_sink.Lines.isEmpty());
    // The dialog stays open with the input.
    QVERIFY(AddUsrFrm && AddUsrFrm->isVisible());
    // The name is still as typed, with its bar and blanks: the cleaning does not write back into
    // the field.
    QCOMPARE(dialog.Eduname->text(), name);
}

// The chosen colour is sent only when a level 5 user adds a Master. An Admin gets the colour of
// its class even then, and at level 4 a Master gets CA0404. classIndex is the class number stored
// in the item, not its position.
void tst_AccountsPage::nameColour_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<QString>("colour");
    QTest::newRow("level 5 adds a Master") << 5 << 5 << "123456";
    QTest::newRow("level 5 adds an Admin") << 5 << 2 << "1B0EBE";
    QTest::newRow("level 4 adds a Master") << 4 << 5 << "CA0404";
}

void tst_AccountsPage::nameColour()
{
    QFETCH(int, level);
    QFETCH(int, classIndex);
    QFETCH(QString, colour);
    GiveOwnRights(AllRightsList, level);
    Page().AddUsrClick();
    TAddUsrFrm &dialog = *AddUsrFrm;
    dialog.EdClass->setCurrentIndex(dialog.EdClass->findData(classIndex));
    // Set in every case, also at level 4 where the panel is not shown, to prove that the choice is
    // then ignored.
    dialog.PnlColor->SetColor(QColor(0x12, 0x34, 0x56));
    dialog.Eduname->setText(QStringLiteral("Kareem"));
    dialog.Edpassw->setText(QStringLiteral("pw"));
    dialog.Addusrbtn->click();
    QCOMPARE(m_sink.Lines.last().split(u'|').value(4), colour);
}

// Only the name is changed, so the password, class and colour in the line come from the account as
// it was loaded. Unlike "1ADDUSER", the line ends with one more field, the id, here 1 for Sami.
void tst_AccountsPage::updateLineHasTheIdLast()
{
    Page();
    Feed(DemoAccountLines());
    TAddUsrFrm &dialog = Edit(0);
    dialog.Eduname->setText(QStringLiteral("Samir"));
    dialog.Addusrbtn->click();
    QCOMPARE(m_sink.Lines.last(),
             QStringLiteral("1UPDATEUSER|Samir|member1|Member|92499E|0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,|NO|1|"));
    // Another Add or Edit replaces an open dialog.
    userEditorFrm->AddUsrClick();
    // A QPointer turns null when its object is deleted, so it can be asked about a dialog that may
    // be gone.
    QPointer<TAddUsrFrm> first = AddUsrFrm;
    userEditorFrm->AddUsrClick();
    QVERIFY(AddUsrFrm && AddUsrFrm != first);
    // The old dialog may be deleted at once or only hidden; both are accepted.
    QVERIFY(!first || !first->isVisible());
    AddUsrFrm->CancelAddusr->click();
    QVERIFY(!AddUsrFrm);
}

void tst_AccountsPage::classNotGivableSavesNothing()
{
    // A level 5 user without management rights may edit a Member, but may
    // not give that class: nothing is chosen and Save does nothing.
    GiveOwnRights(QString(), 5);
    Page();
    Feed(DemoAccountLines());
    TAddUsrFrm &dialog = Edit(0);
    // With neither a management right nor level 6 the class list is empty, so the Member class of
    // Sami cannot be chosen.
    QCOMPARE(dialog.EdClass->currentIndex(), -1);
    m_sink.Lines.clear();
    dialog.Addusrbtn->click();
    QVERIFY(m_sink.Lines.isEmpty());
    QVERIFY(AddUsrFrm);
}

void tst_AccountsPage::passwordsAreNeverLogged()
{
    // Turns on the debug messages of every category, since a password could appear in one that is
    // usually off.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    g_logged.clear();
    // Keep QVERIFY and QCOMPARE out of the part up to the restore: a failed check leaves the
    // function at once, and the recorder would stay installed for the tests after it.
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    Page();
    Feed(DemoAccountLines());
    // Covers lines with missing fields too: an account whose last fields are empty, and a list
    // word with nothing behind it. "USRADDED" then clears the list, as the own level is 4.
    Feed({QStringLiteral("GAUList|9|Neo|SeCrEtPw1|Member|000000|||"), QStringLiteral("GAUList|"),
          QStringLiteral("USRADDED|Owner|Neo|")});
    // Fills the cleared list again so that row 1 is Hala.
    Feed(DemoAccountLines());
    TAddUsrFrm &dialog = Edit(1);
    dialog.Edpassw->setText(QStringLiteral("N3wSecret"));
    dialog.Addusrbtn->click();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // Searches every recorded message for the loaded passwords and for the newly typed one. A
    // failure prints the message that held it.
    for (const QString &message : std::as_const(g_logged))
        for (const char *secret : {"admin1", "member1", "SeCrEtPw1", "N3wSecret", "owner1"})
            QVERIFY2(!message.contains(QLatin1String(secret)), qPrintable(message));
}

// Supplies the main function with the application object that widgets need, and runs the private
// slots of the class as tests.
QTEST_MAIN(tst_AccountsPage)
#include "tst_accountspage.moc"
