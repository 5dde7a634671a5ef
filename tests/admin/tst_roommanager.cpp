// The Room Manager opened from a recording room window: General first with
// its button down, one page at a time (the previous one freed, the account
// dialog closed with nothing sent, a page chosen twice asking twice), lines
// for a closed page reaching nothing, the buttons by the own rights and
// again on "updateMyuser", the room's colours and the page themes, and the
// General page's captions and values.
#include "AdminTestSupport.h"

#include "room/admin/AdminForm.h"
#include "room/admin/AdminSatellites.h"
#include "room/admin/GenFrm.h"
#include "room/admin/accounts/AccountsModel.h"
#include "room/admin/accounts/AddUsrFrm.h"
#include "room/admin/accounts/UserEditorFrm.h"
#include "room/admin/roomsettings/MngRoom.h"
#include "room/session/RoomSession.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "tests/support/RoomWindowFixture.h"

#include <QLabel>
#include <QTest>

namespace {

// Objects given to deleteLater are freed when this event is delivered. Sending just that kind, for
// all receivers, lets a test look first at the state right after closing and then at the state
// after freeing, without running other posted events.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QColor TextColour(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

} // namespace

class tst_RoomManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnGeneral();
    void switchingPages_data();
    void switchingPages();
    void pageSwitchClosesAccountDialog();
    void linesForAClosedPageReachNothing();
    void buttonsFollowRights_data();
    void buttonsFollowRights();
    void openingNeverEnablesAgain();
    void updateMyuserAppliesRightsBothWays();
    void roomColoursAndPageThemes();
    void captions_data();
    void captions();
    void generalPage_data();
    void generalPage();
    void roomWindowClosesManager();

private:
    // Opens the manager through the room window, or shows the one already open. The reference is
    // valid only while that window lives; tests that close it hold a QPointer or stop using the
    // reference.
    TAdminForm &Open();
    // Stands in for the room window and keeps the lines sent to the server in Lines, which the
    // tests compare.
    std::unique_ptr<TRecordingRoom> m_room;
};

// The session state is filled before the room window is built. Lines is cleared last, so that
// later comparisons see what the manager and its pages send and nothing from the login sequence.
void tst_RoomManager::init()
{
    ResetRoomSession();
    FillLaunchState();
    FillOwnUser(5);
    StoreRoomStyle(DemoStyleFields());
    StoreRoomSettings(DemoSettingsFields());
    GiveOwnRights(AllRightsList, 5);
    m_room = NewRecordingRoom();
    ApplyLoginSequence(*m_room);
    m_room->Lines.clear();
}

void tst_RoomManager::cleanup()
{
    // Deleting through an empty pointer does nothing, so this also works after tests that closed
    // the manager themselves.
    delete AdminForm.data();
    delete AddUsrFrm.data();
    FlushDeletes();
    m_room.reset();
    // Checked once deferred deletes are delivered and the room window is gone: a page or dialog
    // that survived here would leak into the next test through these global pointers.
    QVERIFY(!AdminForm && !GenFrm && !MngRoom && !userEditorFrm && !AddUsrFrm);
    ResetRoomSession();
}

TAdminForm &tst_RoomManager::Open()
{
    m_room->ShowRoomManager();
    return *AdminForm;
}

void tst_RoomManager::opensOnGeneral()
{
    QVERIFY(!AdminForm);
    TAdminForm &manager = Open();
    QVERIFY(manager.isVisible());
    QVERIFY(manager.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(manager.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(manager.size(), QSize(918, 430));
    QVERIFY(GenFrm);
    QCOMPARE(GenFrm->parentWidget(), manager.AdminContentPage);
    QVERIFY(GenFrm->isVisible());
    QCOMPARE(manager.CurrentPage(), TAdminForm::General);
    // Goes through every page button, so a second button left down fails as well as a missing one.
    for (int page = 0; page < TAdminForm::PageCount; ++page)
        QCOMPARE(manager.PageButton(TAdminForm::TPage(page))->isChecked(), page == TAdminForm::General);
    // Opening it again keeps the window and its page.
    QPointer<TGenFrm> general = GenFrm;
    m_room->ShowRoomManager();
    // The tracked pointer would turn null if the page had been freed and built anew, and the
    // comparison would then fail.
    QCOMPARE(GenFrm, general);
    // The General page asks the server for nothing, neither when first shown nor when the manager
    // is opened again.
    QVERIFY(m_room->Lines.isEmpty());
}

void tst_RoomManager::switchingPages_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("lines");
    using F = TAdminForm;
    QTest::newRow("accounts") << QList<int>{F::Accounts} << QStringList{"1GAUList|"};
    // Clicking the page already shown closes it and opens a new one, so the list is requested a
    // second time.
    QTest::newRow("accounts twice") << QList<int>{F::Accounts, F::Accounts} << QStringList{"1GAUList|", "1GAUList|"};
    QTest::newRow("settings, then general") << QList<int>{F::RoomSettings, F::General} << QStringList{};
    // Accounts are not kept between visits: each opening of the page sends its own request.
    QTest::newRow("accounts, settings, accounts")
        << QList<int>{F::Accounts, F::RoomSettings, F::Accounts} << QStringList{"1GAUList|", "1GAUList|"};
    QTest::newRow("general twice") << QList<int>{F::General, F::General} << QStringList{};
}

void tst_RoomManager::switchingPages()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, lines);
    TAdminForm &manager = Open();
    // The manager opens on General, so that is the page the first click has to replace, also when
    // the click is on General itself.
    QPointer<QWidget> previous = GenFrm.data();
    for (int click : clicks) {
        manager.PageButton(TAdminForm::TPage(click))->click();
        // The page before is closed (its variable empty at once) and freed.
        FlushDeletes();
        QVERIFY(!previous);
        // Stays null for a page the switch does not know, which makes the check below fail instead
        // of passing unnoticed.
        QWidget *shown = nullptr;
        switch (click) {
        case TAdminForm::General: shown = GenFrm; break;
        case TAdminForm::Accounts: shown = userEditorFrm; break;
        case TAdminForm::RoomSettings: shown = MngRoom; break;
        }
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->parentWidget(), manager.AdminContentPage);
        // Counts the page pointers that are set. Exactly one may be, otherwise an old page is
        // still reachable beside the new one.
        QCOMPARE(int(!GenFrm.isNull()) + int(!userEditorFrm.isNull()) + int(!MngRoom.isNull()), 1);
        // The clicked button must be down even after a second click on it, where a simple toggle
        // would have released it.
        for (int page = 0; page < TAdminForm::PageCount; ++page)
            QCOMPARE(manager.PageButton(TAdminForm::TPage(page))->isChecked(), page == click);
        // The next round checks that this page has been freed.
        previous = shown;
    }
    QCOMPARE(m_room->Lines, lines);
}

void tst_RoomManager::pageSwitchClosesAccountDialog()
{
    TAdminForm &manager = Open();
    manager.AccountsBtn->click();
    userEditorFrm->AddUsrClick();
    QVERIFY(AddUsrFrm && AddUsrFrm->isVisible());
    // Follows the dialog object itself. The global pointer is emptied at once on the page switch,
    // while the object lives on until deferred deletes are delivered, so the two are checked
    // separately.
    QPointer<TAddUsrFrm> dialog = AddUsrFrm;
    manager.RoomSettingsBtn->click();
    QVERIFY(!AddUsrFrm);
    FlushDeletes();
    QVERIFY(!dialog);
    // The single line is the request made on opening the accounts page; closing the dialog added
    // none.
    QCOMPARE(m_room->Lines, QStringList{"1GAUList|"});
}

void tst_RoomManager::linesForAClosedPageReachNothing()
{
    TAdminForm &manager = Open();
    manager.AccountsBtn->click();
    QVERIFY(AdminPageOpen(SessionSatellite::AccountsPage));
    const QString line = DemoAccountLines().first();
    m_room->ProcessServerLine(line);
    // Shows that the line does add a row while the page is open. Without this, the checks after
    // closing would prove nothing.
    QCOMPARE(userEditorFrm->Accounts().Count(), 1);
    QPointer<TuserEditorFrm> page = userEditorFrm;
    // Closed: the variable is empty at once, and lines before the page is
    // freed reach nothing.
    manager.Pclosebtn->click();
    QVERIFY(!AdminForm);
    QVERIFY(!userEditorFrm);
    QVERIFY(!AdminPageOpen(SessionSatellite::AccountsPage));
    m_room->ProcessServerLine(line);
    m_room->ProcessServerLine(QStringLiteral("USRADDED|Owner|Kareem|"));
    // The page may or may not be freed by now. If it still exists, its count must have stayed at 1
    // despite the two lines.
    if (page)
        QCOMPARE(page->Accounts().Count(), 1);
    FlushDeletes();
    QVERIFY(!page);
    // The same line once more, now that the object is gone: a handler still holding the old page
    // would use freed memory.
    m_room->ProcessServerLine(line);
    // The notice of an added account must not have caused a new list request either.
    QVERIFY(m_room->Lines.size() == 1 && m_room->Lines.first() == u"1GAUList|");
}

void tst_RoomManager::buttonsFollowRights_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QList<int>>("enabled");
    using F = TAdminForm;
    const QList<int> all = {F::General, F::Accounts, F::RoomSettings, F::Banned, F::LogHistory, F::Filter, F::Reports};
    QTest::newRow("all") << AllRightsList << all;
    // General needs no right, so it stays enabled with an empty rights text.
    QTest::newRow("none") << QString() << QList<int>{F::General};
    QTest::newRow("only LOG") << RightsWith({"LOG"}) << QList<int>{F::General, F::LogHistory};
    const struct {
        const char *right;
        // Pairs each page with the right that opens it. Banned depends on UNBAN, not on BAN.
        int page;
    } missing[] = {{"MACCOUNTS", F::Accounts}, {"MROOM", F::RoomSettings}, {"UNBAN", F::Banned},
                   {"LOG", F::LogHistory},     {"MFILTER", F::Filter},     {"ADMREPORTS", F::Reports}};
    for (const auto &row : missing) {
        // Split anew in each round, so that each row lacks exactly one right instead of collecting
        // the gaps of the rows before.
        QStringList granted = AllRightsList.split(u',');
        granted.removeAll(QString::fromLatin1(row.right));
        QList<int> enabled = all;
        enabled.removeAll(row.page);
        QTest::addRow("without %s", row.right) << RightsWith(granted) << enabled;
    }
}

void tst_RoomManager::buttonsFollowRights()
{
    QFETCH(QString, rights);
    QFETCH(QList<int>, enabled);
    // Replaces the full rights given by init; this has to happen before the manager opens, since
    // the buttons are checked as they stand after opening.
    GiveOwnRights(rights, 4);
    TAdminForm &manager = Open();
    for (int page = 0; page < TAdminForm::PageCount; ++page)
        QCOMPARE(manager.PageButton(TAdminForm::TPage(page))->isEnabled(), enabled.contains(page));
}

void tst_RoomManager::openingNeverEnablesAgain()
{
    GiveOwnRights(RightsWith({"MROOM"}), 4);
    TAdminForm &manager = Open();
    // Only MROOM is held here, so Accounts starts disabled and Room Settings enabled. The two
    // steps below use one button for each direction.
    QVERIFY(!manager.AccountsBtn->isEnabled());
    // The rights come back without "updateMyuser": opening does not enable.
    GiveOwnRights(AllRightsList, 4);
    m_room->ShowRoomManager();
    QVERIFY(!manager.AccountsBtn->isEnabled());
    GiveOwnRights(QString(), 4);
    m_room->ShowRoomManager();
    // The other direction does work on opening: Room Settings was enabled a moment ago and goes
    // off once its right is missing.
    QVERIFY(!manager.RoomSettingsBtn->isEnabled());
}

void tst_RoomManager::updateMyuserAppliesRightsBothWays()
{
    TAdminForm &manager = Open();
    manager.AccountsBtn->click();
    userEditorFrm->AddUsrClick();
    // With the dialog open on top of the page, losing the right has to close both.
    QVERIFY(AddUsrFrm);
    // MACCOUNTS taken away: its button goes off and its page closes.
    QStringList granted = AllRightsList.split(u',');
    granted.removeAll(QStringLiteral("MACCOUNTS"));
    m_room->ProcessServerLine(QStringLiteral("updateMyuser|Master|%1|||pw|").arg(RightsWith(granted)));
    // The level follows from the class in the line: Master gives 4, in place of the 5 set by init.
    // This is the level, not the class index, which is 5 for Master.
    QCOMPARE(Constant::MyLevel, 4);
    QVERIFY(!manager.AccountsBtn->isEnabled());
    QVERIFY(!userEditorFrm);
    QVERIFY(!AddUsrFrm);
    // The manager does not stay empty when the open page is taken away; it falls back to General.
    QCOMPARE(manager.CurrentPage(), TAdminForm::General);
    QVERIFY(GenFrm && manager.GeneralBtn->isChecked());
    // A page whose right stays stays open.
    manager.RoomSettingsBtn->click();
    QPointer<TMngRoom> settings = MngRoom;
    m_room->ProcessServerLine(QStringLiteral("updateMyuser|Master|%1|||pw|").arg(AllRightsList));
    QVERIFY(manager.AccountsBtn->isEnabled());
    QCOMPARE(MngRoom, settings);
    // Needed beside the comparison above: had the page been closed, both pointers would be null
    // and still compare equal.
    QVERIFY(MngRoom);
    // Everything gone but General.
    m_room->ProcessServerLine(QStringLiteral("updateMyuser|Member||||pw|"));
    for (int page = 0; page < TAdminForm::PageCount; ++page)
        QCOMPARE(manager.PageButton(TAdminForm::TPage(page))->isEnabled(), page == TAdminForm::General);
    QVERIFY(!MngRoom);
    // One request in the whole test. Getting MACCOUNTS back enables the button but does not reopen
    // the accounts page.
    QCOMPARE(m_room->Lines, QStringList{"1GAUList|"});
}

void tst_RoomManager::roomColoursAndPageThemes()
{
    TAdminForm &manager = Open();
    // Taken before the session colours change below, so these remain the original ones for the
    // comparisons further down.
    const TRoomColors colors = TRoomColors::FromSession();
    QCOMPARE(manager.adminMainPanel->Colors()[0], colors.Border);
    QCOMPARE(manager.adminMainPanel->Colors()[3], colors.Border);
    QCOMPARE(manager.adminMainPanel->FrameColor(), colors.Frame);
    QCOMPARE(manager.AdminContentPanel->Colors()[2], colors.Background);
    QCOMPARE(manager.AdminContentPanel->FrameColor(), colors.Frame);
    QCOMPARE(manager.AdminMenuPanel->Colors()[1], colors.Frame);
    for (int page = 0; page < TAdminForm::PageCount; ++page)
        QCOMPARE(manager.PageButton(TAdminForm::TPage(page))->FontColor(), colors.Font);
    QCOMPARE(TextColour(manager.lblTitle), colors.Font);

    // The page theme is read when a page opens.
    Constant::RoomFrameColor = QStringLiteral("336699");
    Constant::RoomFontColor = QStringLiteral("FFEE00");
    // The colour texts are read red first: "336699" is 0x33, 0x66, 0x99.
    const QColor frame(0x33, 0x66, 0x99), font(0xff, 0xee, 0x00);
    manager.RoomSettingsBtn->click();
    QCOMPARE(MngRoom->PnlButtom->Colors()[0], frame);
    QCOMPARE(MngRoom->Applybtn->FontColor(), font);
    QCOMPARE(MngRoom->RoomManageDesignTab->StartColor(), frame);
    // Start and stop colour are the same, so the tab bar shows a flat colour rather than a
    // gradient.
    QCOMPARE(MngRoom->RoomManageDesignTab->StopColor(), frame);
    QCOMPARE(MngRoom->RoomManageDesignTab->BorderColor(), frame);
    QCOMPARE(MngRoom->RoomManageDesignTab->TabFontColor(), font);
    // The selected tab keeps black text whatever the font colour of the room is.
    QCOMPARE(MngRoom->RoomManageDesignTab->SelectedFontColor(), QColor(Qt::black));
    manager.AccountsBtn->click();
    QCOMPARE(userEditorFrm->PnlButtom->Colors()[0], frame);
    for (TGlassButton *button :
         {userEditorFrm->DelUser, userEditorFrm->EditUsr, userEditorFrm->AddUsr, userEditorFrm->searchbtn})
        QCOMPARE(button->FontColor(), font);
    // The dialog: background in the border colour, bottom panel in the frame colour.
    userEditorFrm->AddUsrClick();
    // The border colour was not changed above, so the value captured at the start still applies,
    // while the bottom panel already has the new frame colour.
    QCOMPARE(AddUsrFrm->AddUserBg->Colors()[0], colors.Border);
    QCOMPARE(AddUsrFrm->BottomPanel->Colors()[3], frame);
    QCOMPARE(AddUsrFrm->BottomPanel->FrameColor(), frame);
}

void tst_RoomManager::captions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("captions");
    // The window title comes first, then the buttons in the order of TPage. A page added or moved
    // there needs the same change in both lists.
    QTest::newRow("English") << "0"
                             << QStringList{"Room Manager",  "General",     "Manage Accounts",      "Room Settings",
                                            "Banned Users",  "Log History", "Filter",               "Administration Report"};
    QTest::newRow("Arabic") << "1"
                            << QStringList{"أدارة الغرفة", "عام",    "ادارة الحسابات", "أعدادات الغرفة",
                                           "المحظورين",    "سجل الخروج", "فلتر",      "تقارير المشرفين"};
}

void tst_RoomManager::captions()
{
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    // Set before the manager opens, because its texts are compared as they stand right after
    // opening.
    Constant::UiLanguage = language;
    TAdminForm &manager = Open();
    QStringList shown{manager.lblTitle->text()};
    for (int page = 0; page < TAdminForm::PageCount; ++page)
        shown.append(manager.PageButton(TAdminForm::TPage(page))->text());
    QCOMPARE(shown, captions);
    QCOMPARE(manager.lblTitle->textFormat(), Qt::PlainText);
}

void tst_RoomManager::generalPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << "0" << true
                             << QStringList{"Room Details",          "Account Limits",          "Room Name : Test Room",
                                            "Room Owner : <b>x</b>", "Room Email : a@b.c",      "Room Capacity : 200",
                                            "Expiry : 2099-12-31",   "Members : 100",           "Administrators : 20",
                                            "SuperAdmins : 10",      "Masters : 5"};
    QTest::newRow("Arabic") << "1" << true
                            << QStringList{"معلومات الغرفة",         "معلومات الحساب",        "أسم الغرفة : Test Room",
                                           "صاحب الغرفة : <b>x</b>", "البريد الألكتروني : a@b.c", "مساحة الغرفة : 200",
                                           "تاريخ الأنتهاء : 2099-12-31", "ممبر : 100",           "أدمن : 20",
                                           "سوبر أدمن : 10",         "ماستر : 5"};
    // Without the server line the captions stand with empty values. The room name is still there
    // because it comes from the state filled by init, not from "ChatGenData".
    QTest::newRow("not filled") << "0" << false
                                << QStringList{"Room Details", "Account Limits", "Room Name : Test Room",
                                               "Room Owner : ", "Room Email : ", "Room Capacity : ", "Expiry : ",
                                               "Members : ", "Administrators : ", "SuperAdmins : ", "Masters : "};
}

void tst_RoomManager::generalPage()
{
    QFETCH(QString, language);
    QFETCH(bool, filled);
    QFETCH(QStringList, texts);
    Constant::UiLanguage = language;
    // In the line, 100, 20, 10 and 5 are the limits for members, administrators, superadmins and
    // masters, and 200 is the capacity. The 150 between 10 and 5 appears in no label, so a handler
    // that is off by one field would show it as the master limit.
    if (filled) {
        // As "ChatGenData" stores them.
        m_room->ProcessServerLine(
            QStringLiteral("ChatGenData|a@b.c|demo|<b>x</b>|100|20|10|150|5|Public|2099-12-31|200|"));
    }
    Open();
    // Must stay in the same order as the texts of the rows, since both lists are compared position
    // by position.
    const QList<QLabel *> labels = {GenFrm->Label1,         GenFrm->Label2,       GenFrm->lblrname,
                                    GenFrm->lblrowner,      GenFrm->lblrmail,     GenFrm->lblrCapacity,
                                    GenFrm->lblrExpire,     GenFrm->memlimit,     GenFrm->AdministratorLimit,
                                    GenFrm->superadminlimits, GenFrm->Masterslimit};
    QStringList shown;
    for (QLabel *label : labels) {
        shown.append(label->text());
        // Server text shows literally.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QCOMPARE(shown, texts);
    QCOMPARE(TextColour(GenFrm->memlimit), QColor(0x94, 0x28, 0xff));
    QCOMPARE(TextColour(GenFrm->Masterslimit), QColor(0xd7, 0x00, 0x00));
    // A later "ChatGenData" changes the session state, not the shown page.
    m_room->ProcessServerLine(QStringLiteral("ChatGenData|new@b.c||Someone|1|1|1||1||2100-01-01|1|"));
    // Index 3 is the owner. In the row that was not filled this is the bare caption, so a page
    // that updated itself would show "Someone" and fail there too.
    QCOMPARE(GenFrm->lblrowner->text(), texts[3]);
}

void tst_RoomManager::roomWindowClosesManager()
{
    Open();
    AdminForm->AccountsBtn->click();
    userEditorFrm->AddUsrClick();
    // AdminForm is emptied as soon as the room window goes, so a pointer of its own is needed to
    // see that the object is freed later.
    QPointer<TAdminForm> manager = AdminForm;
    // Destroying the room window has to take the manager, its open page and the account dialog
    // with it. The later reset in cleanup then finds nothing left to do.
    m_room.reset();
    QVERIFY(!AdminForm);
    QVERIFY(!userEditorFrm);
    QVERIFY(!AddUsrFrm);
    FlushDeletes();
    QVERIFY(!manager);
}

// Real windows are created here, so a full widget application is needed, unlike in the rules test.
QTEST_MAIN(tst_RoomManager)
#include "tst_roommanager.moc"
