// The list pages' rules without a window: the paging of the lists that the
// server sends by pages, the log and report rows as shown in both
// languages, the filter pair's cleaning and check, and the gate's icon
// numbers.
#include "room/admin/core/AdminPageRows.h"
#include "room/admin/core/ListPaging.h"
#include "room/core/ClassTable.h"
#include "room/core/Constant.h"

#include <QTest>

// A column of the current test row, inside an expression.
template <typename T> T Fetched(const char *name) { return *static_cast<T *>(QTest::qData(name, qMetaTypeId<T>())); }

class tst_AdminPageRules : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Constant::UiLanguage = QStringLiteral("0"); }
    void pagesOfACount_data();
    void pagesOfACount();
    void pageMoves_data();
    void pageMoves();
    void pagingTexts_data();
    void pagingTexts();
    void logRow_data();
    void logRow();
    void reportRow_data();
    void reportRow();
    void filterPair_data();
    void filterPair();
    void gateIcon_data();
    void gateIcon();
};

void tst_AdminPageRules::pagesOfACount_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("pages");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("50") << "50" << 1;
    QTest::newRow("51") << "51" << 2;
    QTest::newRow("120") << "120" << 3;
    QTest::newRow("x") << "x" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("negative") << "-60" << 0;
    QTest::newRow("blank before") << " 60" << 0;
    QTest::newRow("digits then letters") << "60a" << 0;
    QTest::newRow("huge") << "999999999999999999" << std::numeric_limits<int>::max();
    QTest::newRow("too long") << "9999999999999999999999" << 0;
}

void tst_AdminPageRules::pagesOfACount()
{
    QFETCH(QString, count);
    QFETCH(int, pages);
    TListPaging paging(u"Login Count ", u"عدد السجل ");
    QCOMPARE(paging.Start(count), 0);
    QCOMPARE(paging.pagecount, pages);
    QCOMPARE(paging.pageno, 1);
    QCOMPARE(paging.maxpages, 50);
    QCOMPARE(TListPaging::PagesOf(count), pages);
}

void tst_AdminPageRules::pageMoves_data()
{
    // Presses: N next, P previous, C the count again. Each press gives the
    // offset asked for (-1: nothing) and the buttons afterwards.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QString>("buttons"); // per press: "NP", "N-", "-P" or "--"
    QTest::newRow("120: to the end and back") << "120"
                                              << "NNNP" << QList<int>{50, 100, -1, 50} << "NP NP -P NP";
    QTest::newRow("120: previous on page 1") << "120"
                                             << "PN" << QList<int>{-1, 50} << "N- NP";
    QTest::newRow("0 pages") << "0"
                             << "NP" << QList<int>{-1, -1} << "-P --";
    QTest::newRow("a new count enables both")
        << "120"
        << "NNNPPPC" << QList<int>{50, 100, -1, 50, 0, -1, 0} << "NP NP -P NP NP N- NP";
    QTest::newRow("stuck without the new count's enabling")
        << "120"
        << "NNNCN" << QList<int>{50, 100, -1, 0, 50} << "NP NP -P NP NP";
}

void tst_AdminPageRules::pageMoves()
{
    QFETCH(QString, count);
    QFETCH(QString, presses);
    QFETCH(QList<int>, offsets);
    QFETCH(QString, buttons);
    TListPaging paging(u"Filter Count ", u"العدد الكلي ");
    paging.Start(count);
    QVERIFY(paging.NextEnabled && paging.PreviousEnabled);
    const QStringList states = buttons.split(u' ');
    for (int i = 0; i < presses.size(); ++i) {
        std::optional<int> asked;
        switch (presses[i].unicode()) {
        case u'N': asked = paging.Next(); break;
        case u'P': asked = paging.Previous(); break;
        default: asked = paging.Start(count); break;
        }
        QCOMPARE(asked.value_or(-1), offsets[i]);
        const QString state = QString(paging.NextEnabled ? u'N' : u'-') + (paging.PreviousEnabled ? u'P' : u'-');
        QCOMPARE(state, states[i]);
        if (asked)
            QCOMPARE(paging.Offset(), *asked);
    }
}

void tst_AdminPageRules::pagingTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<QString>("pageLabel");
    QTest::newRow("English") << "0"
                             << "Reports Count 120"
                             << "PageNumber ";
    QTest::newRow("Arabic") << "1"
                            << "العدد الكلي 120"
                            << "عدد الصفحات ";
}

void tst_AdminPageRules::pagingTexts()
{
    QFETCH(QString, language);
    Constant::UiLanguage = language;
    TListPaging paging(u"Reports Count ", u"العدد الكلي ");
    paging.Start(QStringLiteral("120"));
    QCOMPARE(paging.CountText(), Fetched<QString>("countText"));
    QCOMPARE(TListPaging::PageLabelText(), Fetched<QString>("pageLabel"));
    QCOMPARE(paging.Indicator(), QStringLiteral("1 / 3"));
    paging.Next();
    QCOMPARE(paging.Indicator(), QStringLiteral("2 / 3"));
    paging.Start(QStringLiteral("x"));
    QCOMPARE(paging.Indicator(), QStringLiteral("1 / 0"));
}

void tst_AdminPageRules::logRow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("abnormal");
    QTest::addColumn<QString>("shownClass");
    QTest::addColumn<int>("shownLevel");
    QTest::addColumn<QString>("shownType");
    QTest::newRow("English, YES") << "0"
                                  << "Admin"
                                  << "2"
                                  << "YES"
                                  << "Admin" << 2 << "Disconnected";
    QTest::newRow("English, NO") << "0"
                                 << "Admin"
                                 << "2"
                                 << "NO"
                                 << "Admin" << 2 << "Logout";
    QTest::newRow("English, yes") << "0"
                                  << "Guest"
                                  << "0"
                                  << "yes"
                                  << "Guest" << 0 << "Logout";
    QTest::newRow("Arabic, YES") << "1"
                                 << "Admin"
                                 << "2"
                                 << "YES" << ClassNameArabic("Admin") << 2 << "فصل النت";
    QTest::newRow("Arabic, other") << "1"
                                   << "Master"
                                   << "4"
                                   << "" << ClassNameArabic("Master") << 4 << "خروج";
    QTest::newRow("level x") << "0"
                             << "Member"
                             << "x"
                             << "NO"
                             << "Member" << 0 << "Logout";
    QTest::newRow("level empty") << "0"
                                 << "Member"
                                 << ""
                                 << "NO"
                                 << "Member" << 0 << "Logout";
}

void tst_AdminPageRules::logRow()
{
    QFETCH(QString, language);
    QFETCH(QString, className);
    QFETCH(QString, level);
    QFETCH(QString, abnormal);
    Constant::UiLanguage = language;
    const TLoGdata row =
        TLoGdata::FromFields("17", "Salem", className, level, "10.0.0.7", "2026-12-31 10:00", "Oman", abnormal);
    QCOMPARE(row.Fid, QStringLiteral("17"));
    QCOMPARE(row.FuserName, QStringLiteral("Salem"));
    QCOMPARE(row.Fuclass, className);
    QCOMPARE(row.FuclassAr, Fetched<QString>("shownClass"));
    QCOMPARE(row.FauserLevel, Fetched<int>("shownLevel"));
    QCOMPARE(row.FUserIp, QStringLiteral("10.0.0.7"));
    QCOMPARE(row.FBtime, QStringLiteral("2026-12-31 10:00"));
    QCOMPARE(row.FLocation, QStringLiteral("Oman"));
    QCOMPARE(row.FAbnormalDc, Fetched<QString>("shownType"));
    QCOMPARE(row.FShowColor, HexToColor(ClassColorHex(className)));
}

void tst_AdminPageRules::reportRow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shownAction");
    QTest::addColumn<QString>("shownTarget");
    QTest::newRow("English ban words") << "0"
                                       << "BANC"
                                       << "BANIP"
                                       << "Ban Country"
                                       << "BANIP";
    QTest::newRow("Arabic ban words") << "1"
                                      << "BANC"
                                      << "BANIP"
                                      << "حظر دولة"
                                      << "حظر أيبي";
    QTest::newRow("unknown word") << "1"
                                  << "Sneeze"
                                  << "Salem"
                                  << "Sneeze"
                                  << "Salem";
    QTest::newRow("gate approval") << "1"
                                   << "Approve Gate"
                                   << "Visitor"
                                   << "قبول بوابة"
                                   << "Visitor";
}

void tst_AdminPageRules::reportRow()
{
    QFETCH(QString, language);
    Constant::UiLanguage = language;
    const TReportData row =
        TReportData::FromFields("3", "Owner", Fetched<QString>("action"), Fetched<QString>("target"), "2027-01-01");
    QCOMPARE(row.Fid, QStringLiteral("3"));
    QCOMPARE(row.FAdmin, QStringLiteral("Owner"));
    QCOMPARE(row.Faction, Fetched<QString>("shownAction"));
    QCOMPARE(row.FsTarget, Fetched<QString>("shownTarget"));
    QCOMPARE(row.FsDate, QStringLiteral("2027-01-01"));
}

void tst_AdminPageRules::filterPair_data()
{
    QTest::addColumn<QString>("oldWord");
    QTest::addColumn<QString>("newWord");
    QTest::addColumn<QString>("cleanOld");
    QTest::addColumn<QString>("cleanNew");
    QTest::addColumn<QString>("problem");
    QTest::newRow("cleaned and trimmed") << " a|b "
                                         << "c&d"
                                         << "ab"
                                         << "cd"
                                         << "";
    QTest::newRow("markup and breaks") << "<b>x\r\ny</b>"
                                       << "z"
                                       << "bxy/b"
                                       << "z"
                                       << "";
    QTest::newRow("empty old") << ""
                               << "z"
                               << ""
                               << "z"
                               << "Old word Cant be Empty";
    QTest::newRow("empty new") << "x"
                               << ""
                               << "x"
                               << ""
                               << "New word Cant be Empty";
    QTest::newRow("old only removed characters") << "|&"
                                                 << "z"
                                                 << ""
                                                 << "z"
                                                 << "Old word Cant be Empty";
    QTest::newRow("new only blanks") << "x"
                                     << "  \t"
                                     << "x"
                                     << ""
                                     << "New word Cant be Empty";
    QTest::newRow("Arabic word") << " كلمة "
                                 << "نجوم"
                                 << "كلمة"
                                 << "نجوم"
                                 << "";
}

void tst_AdminPageRules::filterPair()
{
    QFETCH(QString, cleanOld);
    QFETCH(QString, cleanNew);
    QCOMPARE(CleanFilterWord(Fetched<QString>("oldWord")), cleanOld);
    QCOMPARE(CleanFilterWord(Fetched<QString>("newWord")), cleanNew);
    QCOMPARE(FilterPairProblem(cleanOld, cleanNew), Fetched<QString>("problem"));
}

void tst_AdminPageRules::gateIcon_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("44") << "44" << 44;
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("45") << "45" << -1;
    QTest::newRow("-1") << "-1" << -1;
    QTest::newRow("05") << "05" << -1;
    QTest::newRow("+5") << "+5" << -1;
    QTest::newRow("abc") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("blank") << " 5" << -1;
}

void tst_AdminPageRules::gateIcon() { QCOMPARE(GateIconNumber(Fetched<QString>("text")), Fetched<int>("number")); }

QTEST_GUILESS_MAIN(tst_AdminPageRules)
#include "tst_adminpagerules.moc"
