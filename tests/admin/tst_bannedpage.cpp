// The Banned Users page fed by a room session's dispatcher and sending into
// a recording line sink: opening and each tab selection empty that tab's
// list and ask for it, list lines land in their own list whichever tab is
// shown, Delete lifts the focused ban at once, short lines, captions, the
// theme, and the page opened from the Room Manager.
#include "AdminTestSupport.h"

#include "room/admin/AdminForm.h"
#include "room/admin/bans/Mbanfrm.h"
#include "room/session/LineSink.h"
#include "room/session/RoomSession.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "tests/support/RoomWindowFixture.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

namespace {

template <typename Model> QStringList Rows(const Model &model)
{
    QStringList rows;
    for (int row = 0; row < model.Count(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.Text(row, column));
        rows.append(cells.join(u','));
    }
    return rows;
}

QStringList Headers(const QTreeView *list)
{
    QStringList texts;
    for (int column = 0; column < list->model()->columnCount(); ++column)
        texts.append(list->model()->headerData(column, Qt::Horizontal).toString());
    return texts;
}

} // namespace

class tst_BannedPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openingFetchesDevices();
    void tabsFetchAnew_data();
    void tabsFetchAnew();
    void linesLandInTheirOwnList();
    void deleteLifts_data();
    void deleteLifts();
    void deleteWithoutRoomWindowStillRemoves();
    void shortLinesDoNoHarm_data();
    void shortLinesDoNoHarm();
    void captions_data();
    void captions();
    void columnsAndTheme();
    void openedFromTheRoomManager();

private:
    TMbanfrm &Page(bool roomWindow = true);
    void Feed(const QStringList &lines);
    void Focus(QTreeView *list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }

    std::unique_ptr<TRoomSession> m_session;
    TRecordingLineSink m_sink;
};

void tst_BannedPage::init()
{
    ResetRoomSession();
    FillLaunchState();
    GiveOwnRights(AllRightsList, 5);
    m_session = std::make_unique<TRoomSession>(nullptr);
    m_sink.Lines.clear();
}

void tst_BannedPage::cleanup()
{
    delete AdminForm.data();
    delete Mbanfrm.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Mbanfrm);
    m_session.reset();
    ResetRoomSession();
}

TMbanfrm &tst_BannedPage::Page(bool roomWindow)
{
    Mbanfrm = new TMbanfrm({m_session.get(), roomWindow ? &m_sink : nullptr});
    Mbanfrm->resize(592, 343);
    Mbanfrm->show();
    return *Mbanfrm;
}

void tst_BannedPage::Feed(const QStringList &lines)
{
    for (const QString &line : lines)
        m_session->ProcessServerLine(line);
}

void tst_BannedPage::openingFetchesDevices()
{
    TMbanfrm &page = Page();
    QCOMPARE(m_sink.Lines, QStringList{"1GBANHD|"});
    QCOMPARE(page.TargetBan, QStringLiteral("BANHD"));
    QCOMPARE(page.BANTABS->currentIndex(), 0);
    QVERIFY(page.PnlBannedIds->isVisible());
    QVERIFY(!page.PnlBanps->isVisible());
    QVERIFY(!page.PnlBanCountry->isVisible());
}

void tst_BannedPage::tabsFetchAnew_data()
{
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("target");
    QTest::newRow("devices, IPs, devices")
        << QList<int>{1, 0} << QStringList{"1GBANHD|", "1GBANIP|", "1GBANHD|"} << "BANHD";
    QTest::newRow("countries") << QList<int>{2} << QStringList{"1GBANHD|", "1GBANC|"} << "BANC";
    QTest::newRow("IPs, countries, IPs") << QList<int>{1, 2, 1}
                                         << QStringList{"1GBANHD|", "1GBANIP|", "1GBANC|", "1GBANIP|"} << "BANIP";
}

void tst_BannedPage::tabsFetchAnew()
{
    TMbanfrm &page = Page();
    const QStringList fill{"GBANHD|1|Sara|Guest|10:00|Owner|", "GBANIP|2|Omar|Member|11:00|10.0.0.2|Hala|",
                           "GBANC|3|Oman|12:00|Rami|"};
    const QList<QWidget *> panels{page.PnlBannedIds, page.PnlBanps, page.PnlBanCountry};
    for (int tab : Fetched<QList<int>>("tabs")) {
        Feed(fill);
        page.BANTABS->setCurrentIndex(tab);
        // The chosen tab's list is empty until the server answers; the
        // others keep their rows.
        const QList<int> counts{page.Devices().Count(), page.Ips().Count(), page.Countries().Count()};
        QCOMPARE(counts[tab], 0);
        for (int other = 0; other < 3; ++other) {
            QCOMPARE(panels[other]->isVisible(), other == tab);
            if (other != tab)
                QVERIFY(counts[other] > 0);
        }
    }
    QCOMPARE(m_sink.Lines, Fetched<QStringList>("lines"));
    QCOMPARE(page.TargetBan, Fetched<QString>("target"));
}

void tst_BannedPage::linesLandInTheirOwnList()
{
    TMbanfrm &page = Page();
    Feed({"GBANIP|2|Omar|Member|10.0.0.2|11:00|Hala|", "GBANHD|1|Sara|Guest|10:00|Owner|", "GBANC|3|Oman|12:00|Rami|",
          "GBANHD|4|<b>Ali</b>|Admin|13:00|Owner|"});
    QVERIFY(page.PnlBannedIds->isVisible());
    QCOMPARE(Rows(page.Devices()), (QStringList{"Sara,Guest,10:00,Owner", "<b>Ali</b>,Admin,13:00,Owner"}));
    QCOMPARE(Rows(page.Ips()), QStringList{"Omar,Member,11:00,10.0.0.2,Hala"});
    QCOMPARE(Rows(page.Countries()), QStringList{"Oman,12:00,Rami"});
    QCOMPARE(page.Devices().Row(1)->Fid, QStringLiteral("4"));
    QCOMPARE(page.Ips().Row(0)->Fipadder, QStringLiteral("10.0.0.2"));
    QCOMPARE(page.Ips().Row(0)->FBtime, QStringLiteral("11:00"));
    QCOMPARE(page.Countries().Row(0)->Fid, QStringLiteral("3"));
}

void tst_BannedPage::deleteLifts_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("device") << 0 << 1 << "1DELHD|h2|" << QStringList{"Sara,Guest,1,Owner"};
    QTest::newRow("IP") << 1 << 0 << "1DELIP|i1|" << QStringList{"Omar2,Member,2,10.0.0.3,Hala"};
    QTest::newRow("country") << 2 << 0 << "1DELBC|c1|" << QStringList{"Qatar,4,Rami"};
    QTest::newRow("no focused row") << 2 << -1 << "" << QStringList{"Oman,3,Rami", "Qatar,4,Rami"};
}

void tst_BannedPage::deleteLifts()
{
    QFETCH(int, tab);
    QFETCH(int, focus);
    TMbanfrm &page = Page();
    page.BANTABS->setCurrentIndex(tab);
    Feed({"GBANHD|h1|Sara|Guest|1|Owner|", "GBANHD|h2|Ali|Admin|2|Owner|", "GBANIP|i1|Omar|Member|10.0.0.2|1|Hala|",
          "GBANIP|i2|Omar2|Member|10.0.0.3|2|Hala|", "GBANC|c1|Oman|3|Rami|", "GBANC|c2|Qatar|4|Rami|"});
    const QList<QTreeView *> lists{page.BanVst, page.BanVstIp, page.BanVstCountry};
    const QList<int> before{page.Devices().Count(), page.Ips().Count(), page.Countries().Count()};
    if (focus >= 0)
        Focus(lists[tab], focus);
    m_sink.Lines.clear();
    page.DelBan->click();
    QFETCH(QString, line);
    QCOMPARE(m_sink.Lines, line.isEmpty() ? QStringList{} : QStringList{line});
    const QStringList left = tab == 0 ? Rows(page.Devices()) : tab == 1 ? Rows(page.Ips()) : Rows(page.Countries());
    QCOMPARE(left, Fetched<QStringList>("left"));
    // The other lists keep their rows.
    const QList<int> after{page.Devices().Count(), page.Ips().Count(), page.Countries().Count()};
    for (int other = 0; other < 3; ++other)
        if (other != tab)
            QCOMPARE(after[other], before[other]);
}

void tst_BannedPage::deleteWithoutRoomWindowStillRemoves()
{
    TMbanfrm &page = Page(false);
    Feed({"GBANHD|h1|Sara|Guest|1|Owner|"});
    Focus(page.BanVst, 0);
    page.DelBan->click();
    QCOMPARE(page.Devices().Count(), 0);
    QVERIFY(m_sink.Lines.isEmpty());
}

void tst_BannedPage::shortLinesDoNoHarm_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("GBANHD, no fields") << "GBANHD|" << QList<int>{1, 0, 0};
    QTest::newRow("GBANHD, 4 fields") << "GBANHD|1|a|b|c|" << QList<int>{1, 0, 0};
    QTest::newRow("GBANIP, no fields") << "GBANIP|" << QList<int>{0, 1, 0};
    QTest::newRow("GBANIP, 5 fields") << "GBANIP|1|a|b|c|d|" << QList<int>{0, 1, 0};
    QTest::newRow("GBANC, no fields") << "GBANC|" << QList<int>{0, 0, 1};
    QTest::newRow("GBANC, 3 fields, no end") << "GBANC|1|a|b" << QList<int>{0, 0, 1};
}

void tst_BannedPage::shortLinesDoNoHarm()
{
    TMbanfrm &page = Page();
    Feed({Fetched<QString>("line")});
    const QList<int> counts{page.Devices().Count(), page.Ips().Count(), page.Countries().Count()};
    QCOMPARE(counts, Fetched<QList<int>>("counts"));
    Focus(page.BanVst, 0);
    page.DelBan->click();
}

void tst_BannedPage::captions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("deleteText");
    QTest::addColumn<QStringList>("ipColumns");
    QTest::addColumn<QStringList>("countryColumns");
    QTest::newRow("English") << "0" << QStringList{"Banned PCs", "Banned IPs", "Countries"} << "Delete"
                             << QStringList{"UserName", "Class", "Time", "IP", "Banned By"}
                             << QStringList{"Country Name", "Time", "Banned By"};
    QTest::newRow("Arabic") << "1" << QStringList{"المحظورين جهاز", "المحظورين أيبي", "الدول المحظورة"} << "حذف"
                            << QStringList{"الأسم", "الصلاحية", "وقت الحظر", "الأيبي", "قام بالحظر"}
                            << QStringList{"أسم الدولة", "وقت الحظر", "قام بالحظر"};
}

void tst_BannedPage::captions()
{
    Constant::UiLanguage = Fetched<QString>("language");
    TMbanfrm &page = Page();
    QStringList tabs;
    for (int tab = 0; tab < page.BANTABS->count(); ++tab)
        tabs.append(page.BANTABS->tabText(tab));
    QCOMPARE(tabs, Fetched<QStringList>("tabs"));
    QCOMPARE(page.DelBan->text(), Fetched<QString>("deleteText"));
    QCOMPARE(Headers(page.BanVstIp), Fetched<QStringList>("ipColumns"));
    QCOMPARE(Headers(page.BanVstCountry), Fetched<QStringList>("countryColumns"));
    QCOMPARE(Headers(page.BanVst).size(), 4);
}

void tst_BannedPage::columnsAndTheme()
{
    TMbanfrm &page = Page();
    QCOMPARE(page.BanVst->header()->sectionSize(0), 120);
    QCOMPARE(page.BanVstIp->header()->sectionSize(3), 110);
    QCOMPARE(page.BanVstCountry->header()->sectionSize(1), 120);
    QCOMPARE(page.BANTABS->height(), 32);
    page.ApplyTheme(QColor(0x12, 0x34, 0x56), QColor(0xab, 0xcd, 0xef));
    QCOMPARE(page.PnlButtom->Colors()[0], QColor(0x12, 0x34, 0x56));
    QCOMPARE(page.DelBan->FontColor(), QColor(0xab, 0xcd, 0xef));
    QCOMPARE(page.BANTABS->BorderColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(page.BANTABS->SelectedFontColor(), QColor(Qt::black));
    QCOMPARE(page.BANTABS->TabFontColor(), QColor(0xab, 0xcd, 0xef));
}

void tst_BannedPage::openedFromTheRoomManager()
{
    AdminForm = new TAdminForm({m_session.get(), &m_sink});
    AdminForm->show();
    AdminForm->BannedSettings->click();
    QVERIFY(Mbanfrm);
    QCOMPARE(Mbanfrm->parentWidget(), AdminForm->AdminContentPage);
    QCOMPARE(AdminForm->CurrentPage(), TAdminForm::Banned);
    QCOMPARE(m_sink.Lines, QStringList{"1GBANHD|"});
    Feed({"GBANHD|1|Sara|Guest|10:00|Owner|"});
    QCOMPARE(Mbanfrm->Devices().Count(), 1);
    // Another page frees it; its lines then reach nothing.
    AdminForm->GeneralBtn->click();
    QVERIFY(!Mbanfrm);
    Feed({"GBANHD|2|Ali|Guest|10:00|Owner|"});
}

QTEST_MAIN(tst_BannedPage)
#include "tst_bannedpage.moc"
