// The Filter and Administration Report pages fed by a room session's
// dispatcher and sending into a recording line sink: the count asked for on
// opening and the paging, adding a pair (cleaned, then checked), deleting
// one (the row stays until the reload), "FilterUPDT" asking for the count
// again, reports shown in both languages, short lines, captions, theme, and
// both pages opened from the Room Manager.
#include "AdminTestSupport.h"

#include "room/admin/AdminForm.h"
#include "room/admin/AdminSatellites.h"
#include "room/admin/filterreports/AdmReportFrm.h"
#include "room/admin/filterreports/Filterfrm.h"
#include "room/session/LineSink.h"
#include "room/session/RoomSession.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/VistaPanel.h"
#include "tests/support/RoomWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

class tst_FilterReportsPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filterOpeningAndPaging();
    void addPair_data();
    void addPair();
    void deleteKeepsTheRow();
    void filterUpdateAsksForTheCount();
    void filterRowsKeepArrivalOrder();
    void reportsOpeningAndPaging();
    void reportRows_data();
    void reportRows();
    void shortLinesDoNoHarm_data();
    void shortLinesDoNoHarm();
    void captions_data();
    void captions();
    void theme();
    void openedFromTheRoomManager_data();
    void openedFromTheRoomManager();

private:
    Tfilterfrm &Filter();
    TadmReportFrm &Reports();
    void Feed(const QStringList &lines);
    std::unique_ptr<TRoomSession> m_session;
    TRecordingLineSink m_sink;
};

void tst_FilterReportsPages::init()
{
    ResetRoomSession();
    FillLaunchState();
    GiveOwnRights(AllRightsList, 5);
    m_session = std::make_unique<TRoomSession>(nullptr);
    m_session->SetSatelliteQuery([](SessionSatellite satellite) { return AdminPageOpen(satellite); });
    m_sink.Lines.clear();
}

void tst_FilterReportsPages::cleanup()
{
    delete AdminForm.data();
    delete filterfrm.data();
    delete admReportFrm.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!filterfrm && !admReportFrm);
    m_session.reset();
    ResetRoomSession();
}

Tfilterfrm &tst_FilterReportsPages::Filter()
{
    filterfrm = new Tfilterfrm({m_session.get(), &m_sink});
    filterfrm->resize(716, 335);
    filterfrm->show();
    return *filterfrm;
}

TadmReportFrm &tst_FilterReportsPages::Reports()
{
    admReportFrm = new TadmReportFrm({m_session.get(), &m_sink});
    admReportFrm->resize(622, 306);
    admReportFrm->show();
    return *admReportFrm;
}

void tst_FilterReportsPages::Feed(const QStringList &lines)
{
    for (const QString &line : lines)
        m_session->ProcessServerLine(line);
}

void tst_FilterReportsPages::filterOpeningAndPaging()
{
    Tfilterfrm &page = Filter();
    QCOMPARE(m_sink.Lines, QStringList{"1FilterC|"});
    Feed({"FilterC|120|"});
    QCOMPARE(page.Bar.Count->text(), QStringLiteral("Filter Count 120"));
    QCOMPARE(page.Bar.Indicator->text(), QStringLiteral("1 / 3"));
    page.Bar.Next->click();
    page.Bar.Next->click();
    page.Bar.Next->click();
    QVERIFY(!page.Bar.Next->isEnabled());
    page.Bar.Previous->click();
    QVERIFY(page.Bar.Next->isEnabled());
    QCOMPARE(m_sink.Lines,
             (QStringList{"1FilterC|", "1GetFilter|0|", "1GetFilter|50|", "1GetFilter|100|", "1GetFilter|50|"}));
    QCOMPARE(page.Bar.Indicator->text(), QStringLiteral("2 / 3"));
}

void tst_FilterReportsPages::addPair_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("oldWord");
    QTest::addColumn<QString>("newWord");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("cleaned and trimmed") << "0"
                                         << " a|b "
                                         << "c&d" << QStringList{"1AddFilter|ab|cd|"} << QStringList{};
    QTest::newRow("empty old word") << "0"
                                    << ""
                                    << "x" << QStringList{} << QStringList{"Old word Cant be Empty"};
    QTest::newRow("empty new word") << "0"
                                    << "x"
                                    << "" << QStringList{} << QStringList{"New word Cant be Empty"};
    QTest::newRow("both empty") << "0"
                                << ""
                                << "" << QStringList{} << QStringList{"Old word Cant be Empty"};
    QTest::newRow("old word only |&") << "0"
                                      << "|&"
                                      << "x" << QStringList{} << QStringList{"Old word Cant be Empty"};
    QTest::newRow("new word only blanks, Arabic") << "1"
                                                  << "x"
                                                  << "   " << QStringList{} << QStringList{"الكلمة الجديدة فارغة"};
    QTest::newRow("Arabic words") << "1"
                                  << " سيء "
                                  << "جيد" << QStringList{"1AddFilter|سيء|جيد|"} << QStringList{};
}

void tst_FilterReportsPages::addPair()
{
    Constant::UiLanguage = Fetched<QString>("language");
    TMessageBoxes boxes;
    Tfilterfrm &page = Filter();
    m_sink.Lines.clear();
    QFETCH(QString, oldWord);
    QFETCH(QString, newWord);
    page.oldworded->setText(oldWord);
    page.NewWordEd->setText(newWord);
    page.AddBtn->click();
    QCOMPARE(m_sink.Lines, Fetched<QStringList>("lines"));
    QCOMPARE(boxes.Texts, Fetched<QStringList>("messages"));
    // The edits keep what was typed; the list waits for the server.
    QCOMPARE(page.oldworded->text(), oldWord);
    QCOMPARE(page.NewWordEd->text(), newWord);
    QCOMPARE(page.Filters().Count(), 0);
}

void tst_FilterReportsPages::deleteKeepsTheRow()
{
    Tfilterfrm &page = Filter();
    Feed({"FilterC|2|", "GetFilter|7|bad|good|", "GetFilter|8|ugly|nice|"});
    m_sink.Lines.clear();
    page.D1->trigger();
    QVERIFY(m_sink.Lines.isEmpty());
    page.FilterList->setCurrentIndex(page.Filters().index(1, 0));
    page.D1->trigger();
    QCOMPARE(m_sink.Lines, QStringList{"1DelFilter|8|"});
    QCOMPARE(page.Filters().Count(), 2);
}

void tst_FilterReportsPages::filterUpdateAsksForTheCount()
{
    Tfilterfrm &page = Filter();
    Feed({"FilterC|250|"});
    page.Bar.Next->click();
    page.Bar.Next->click();
    QCOMPARE(page.Bar.Indicator->text(), QStringLiteral("3 / 5"));
    Feed({"GetFilter|101|a|b|"});
    m_sink.Lines.clear();
    Feed({"FilterUPDT|"});
    QCOMPARE(page.Bar.Indicator->text(), QStringLiteral("1 / 5"));
    QCOMPARE(page.Filters().Count(), 0);
    QCOMPARE(m_sink.Lines, QStringList{"1FilterC|"});
    // The count's answer loads page 1 with the pages it gives now.
    Feed({"FilterC|251|"});
    QCOMPARE(m_sink.Lines, (QStringList{"1FilterC|", "1GetFilter|0|"}));
    QCOMPARE(page.Bar.Indicator->text(), QStringLiteral("1 / 6"));
    for (int press = 0; press < 5; ++press)
        page.Bar.Next->click();
    QCOMPARE(m_sink.Lines.last(), QStringLiteral("1GetFilter|250|"));
}

void tst_FilterReportsPages::filterRowsKeepArrivalOrder()
{
    Tfilterfrm &page = Filter();
    Feed({"FilterC|60|"});
    QStringList lines;
    for (int id = 0; id < 60; ++id)
        lines.append(QStringLiteral("GetFilter|%1|old%1|new%1|").arg(id));
    lines.append("GetFilter|x|<b>o</b>|&amp;|");
    Feed(lines);
    QCOMPARE(page.Filters().Count(), 61);
    QCOMPARE(page.Filters().Text(0, 0), QStringLiteral("old0"));
    QCOMPARE(page.Filters().Text(59, 1), QStringLiteral("new59"));
    QCOMPARE(page.Filters().Text(60, 0), QStringLiteral("<b>o</b>"));
    QCOMPARE(page.Filters().Text(60, 1), QStringLiteral("&amp;"));
}

void tst_FilterReportsPages::reportsOpeningAndPaging()
{
    TadmReportFrm &page = Reports();
    QCOMPARE(m_sink.Lines, QStringList{"1RepC|"});
    Feed({"RepC|51|", "GetReports|1|Owner|Hdban|Sara|2027-01-01|"});
    QCOMPARE(page.Bar.Count->text(), QStringLiteral("Reports Count 51"));
    QCOMPARE(page.Reports().Count(), 1);
    page.Bar.Next->click();
    QCOMPARE(page.Reports().Count(), 0);
    page.Bar.Next->click();
    QCOMPARE(m_sink.Lines, (QStringList{"1RepC|", "1GetReports|0|", "1GetReports|50|"}));
    QCOMPARE(page.Bar.Indicator->text(), QStringLiteral("2 / 2"));
    QVERIFY(!page.Bar.Next->isEnabled());
    // A new count enables both again.
    Feed({"RepC|51|"});
    QVERIFY(page.Bar.Next->isEnabled() && page.Bar.Previous->isEnabled());
}

void tst_FilterReportsPages::reportRows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("English ban words") << "0"
                                       << "GetReports|1|Owner|BANC|BANIP|2027-01-01|"
                                       << QStringList{"Owner", "Ban Country", "BANIP", "2027-01-01"};
    QTest::newRow("Arabic ban words") << "1"
                                      << "GetReports|1|Owner|BANC|BANIP|2027-01-01|"
                                      << QStringList{"Owner", "حظر دولة", "حظر أيبي", "2027-01-01"};
    QTest::newRow("unknown word") << "1"
                                  << "GetReports|2|Hala|Juggle|<b>Sara</b>|d|"
                                  << QStringList{"Hala", "Juggle", "<b>Sara</b>", "d"};
    QTest::newRow("gate approval, Arabic")
        << "1"
        << "GetReports|3|Rami|Approve Gate|Visitor|d|" << QStringList{"Rami", "قبول بوابة", "Visitor", "d"};
}

void tst_FilterReportsPages::reportRows()
{
    Constant::UiLanguage = Fetched<QString>("language");
    TadmReportFrm &page = Reports();
    Feed({"RepC|1|", Fetched<QString>("line")});
    QStringList cells;
    for (int column = 0; column < 4; ++column)
        cells.append(page.Reports().Text(0, column));
    QCOMPARE(cells, Fetched<QStringList>("cells"));
}

void tst_FilterReportsPages::shortLinesDoNoHarm_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("FilterC, no fields") << "FilterC|";
    QTest::newRow("GetFilter, no fields") << "GetFilter|";
    QTest::newRow("GetFilter, 2 fields") << "GetFilter|1|a|";
    QTest::newRow("FilterUPDT with fields") << "FilterUPDT|x|y|";
    QTest::newRow("RepC, no fields") << "RepC|";
    QTest::newRow("GetReports, no fields") << "GetReports|";
    QTest::newRow("GetReports, 4 fields") << "GetReports|1|a|BANC|t|";
}

void tst_FilterReportsPages::shortLinesDoNoHarm()
{
    Tfilterfrm &filter = Filter();
    TadmReportFrm &reports = Reports();
    Feed({Fetched<QString>("line")});
    filter.FilterList->setCurrentIndex(filter.Filters().index(0, 0));
    filter.D1->trigger();
    for (TGlassButton *button : {filter.Bar.Next, filter.Bar.Previous, reports.Bar.Next, reports.Bar.Previous})
        button->click();
}

void tst_FilterReportsPages::captions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("English") << "0" << QStringList{"Old word", "New word", "Old word",  "New Word",
                                                   "Add",      "Delete",   "Next Page", "Previous Page"}
                             << QStringList{"Admin", "Action", "Applied On", "Date", "Next Page", "Previous Page"};
    QTest::newRow("Arabic") << "1" << QStringList{"الكلمة القديمة", "الكلمة الجديدة", "الكلمة القديمة",
                                                  "الكلمة الجديدة", "أضافة",          "مسح",
                                                  "التالي",         "السابق"}
                            << QStringList{"المشرف", "الحركه", "طبقت على", "التاريخ", "التالي", "السابق"};
}

void tst_FilterReportsPages::captions()
{
    Constant::UiLanguage = Fetched<QString>("language");
    Tfilterfrm &filter = Filter();
    TadmReportFrm &reports = Reports();
    const QStringList filterTexts{filter.Filters().headerData(0, Qt::Horizontal).toString(),
                                  filter.Filters().headerData(1, Qt::Horizontal).toString(),
                                  filter.OldWordTxt->text(),
                                  filter.NewWordTxt->text(),
                                  filter.AddBtn->text(),
                                  filter.D1->text(),
                                  filter.Bar.Next->text(),
                                  filter.Bar.Previous->text()};
    QCOMPARE(filterTexts, Fetched<QStringList>("filter"));
    QStringList reportTexts;
    for (int column = 0; column < 4; ++column)
        reportTexts.append(reports.Reports().headerData(column, Qt::Horizontal).toString());
    reportTexts << reports.Bar.Next->text() << reports.Bar.Previous->text();
    QCOMPARE(reportTexts, Fetched<QStringList>("reports"));
}

void tst_FilterReportsPages::theme()
{
    const QColor frame(0x20, 0x40, 0x60), font(0xf0, 0xe0, 0xd0);
    Tfilterfrm &filter = Filter();
    TadmReportFrm &reports = Reports();
    filter.ApplyTheme(frame, font);
    reports.ApplyTheme(frame, font);
    for (const TPagingBar *bar : {&filter.Bar, &reports.Bar}) {
        QCOMPARE(bar->Bar->objectName(), QStringLiteral("PnlButtom"));
        QCOMPARE(bar->Bar->Colors()[0], frame);
        QCOMPARE(bar->Next->FontColor(), font);
        QCOMPARE(bar->Count->palette().color(QPalette::WindowText), font);
    }
    QCOMPARE(filter.Bar.Count->objectName(), QStringLiteral("lblFilterCount"));
    QCOMPARE(reports.Bar.Count->objectName(), QStringLiteral("lblrepCount"));
}

void tst_FilterReportsPages::openedFromTheRoomManager_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("countLine");
    QTest::addColumn<QString>("next");
    QTest::newRow("filter") << int(TAdminForm::Filter) << "1FilterC|"
                            << "FilterC|3|"
                            << "1GetFilter|0|";
    QTest::newRow("reports") << int(TAdminForm::Reports) << "1RepC|"
                             << "RepC|3|"
                             << "1GetReports|0|";
}

void tst_FilterReportsPages::openedFromTheRoomManager()
{
    QFETCH(int, pageIndex);
    AdminForm = new TAdminForm({m_session.get(), &m_sink});
    AdminForm->show();
    AdminForm->PageButton(TAdminForm::TPage(pageIndex))->click();
    QCOMPARE(AdminForm->CurrentPage(), TAdminForm::TPage(pageIndex));
    QCOMPARE(m_sink.Lines, QStringList{Fetched<QString>("request")});
    Feed({Fetched<QString>("countLine")});
    QCOMPARE(m_sink.Lines.last(), Fetched<QString>("next"));
    // Another page frees it; its lines reach nothing.
    AdminForm->GeneralBtn->click();
    QVERIFY(!filterfrm && !admReportFrm);
    m_sink.Lines.clear();
    Feed({Fetched<QString>("countLine"), "FilterUPDT|"});
    QVERIFY(m_sink.Lines.isEmpty());
}

QTEST_MAIN(tst_FilterReportsPages)
#include "tst_filterreportspages.moc"
