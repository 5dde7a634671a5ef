// The gate window over a recording line sink: the icon pictures, rows in
// arrival order and their removal by id without regard to case, the four
// buttons on the focused row (the row goes at once, sent or not), the ban
// buttons only with BAN, the captions, the window's shape, and the room's
// colours on it.
#include "AdminTestSupport.h"

#include "room/admin/gate/GateFrm.h"
#include "room/session/LineSink.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"
#include "tests/support/RoomWindowFixture.h"

#include <QLabel>
#include <QListView>
#include <QTest>

// Opens the gate window over a sink that keeps the lines it is given, adds guests by hand and
// checks the rows left, the lines sent and the look. Tests reach the window through the global
// GateFrm, which Open() sets and cleanup() deletes, so a test calls Open() once. Session state
// such as rights, language and room style is global too, and the tests set it before Open(). No
// server or event loop takes part: a click or a call has its effect before the next line compares.
class tst_GateWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void window();
    void icons_data();
    void icons();
    void rowsByArrivalAndRemovalById_data();
    void rowsByArrivalAndRemovalById();
    void buttons_data();
    void buttons();
    void banButtonsNeedBan_data();
    void banButtonsNeedBan();
    void captions_data();
    void captions();
    void roomColours();
    void closeClearsTheVariable();
    void paintsLongNamesAndMissingIcons();

private:
    // The window; without the room window its lines go nowhere.
    TGateFrm &Open(bool roomWindow = true);
    QStringList Ids() const;
    TRecordingLineSink m_sink;
};

// Qt Test runs this before every data row as well as every plain test, so rows do not inherit
// rights or sent lines from each other. A test that needs other rights replaces the ones given
// here before it calls Open().
void tst_GateWindow::init()
{
    ResetRoomSession();
    FillLaunchState();
    GiveOwnRights(AllRightsList, 5);
    m_sink.Lines.clear();
}

void tst_GateWindow::cleanup()
{
    // GateFrm nulls itself when its window dies. After a test that closed the window this deletes
    // a null pointer, which does nothing.
    delete GateFrm.data();
    QVERIFY(!GateFrm);
    ResetRoomSession();
}

// Sets the global without deleting an earlier window, so a second call within one test would lose
// track of the first. The window gets the address of m_sink, which stays valid because cleanup()
// deletes the window while the test object still lives.
TGateFrm &tst_GateWindow::Open(bool roomWindow)
{
    GateFrm = new TGateFrm({nullptr, roomWindow ? &m_sink : nullptr});
    GateFrm->show();
    return *GateFrm;
}

// Joins id and name in one text, so a single list comparison checks the order of the rows and that
// each name still sits with its own id.
QStringList tst_GateWindow::Ids() const
{
    QStringList ids;
    for (int row = 0; row < GateFrm->RowCount(); ++row)
        ids.append(GateFrm->Row(row)->Fid + u':' + GateFrm->Row(row)->Fusername);
    return ids;
}

void tst_GateWindow::window()
{
    TGateFrm &gate = Open();
    QCOMPARE(gate.size(), QSize(547, 286));
    QVERIFY(gate.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(gate.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(gate.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(gate.lblTitle->textFormat(), Qt::PlainText);
    QCOMPARE(gate.BannedBtn->width(), 126);
    QCOMPARE(gate.BanIpbtn->width(), 114);
    QCOMPARE(gate.Approvebtn->width(), 100);
    QCOMPARE(gate.rejectBtn->width(), 100);
    QCOMPARE(gate.PnlButtom->height(), 40);
    QCOMPARE(gate.PnlTop->height(), 30);
    // A row must exist before its height can be asked for: sizeHintForRow() gives -1 for a row the
    // model does not have.
    gate.Addgateuser("Visitor", "1001", "3");
    QCOMPARE(gate.GateVD->sizeHintForRow(0), 39);
}

// The pictures run from 0 to 44, so 44 and 45 stand on either side of the upper end. "05" has no
// picture although it reads as the number 5: the text has to match, not just its value.
void tst_GateWindow::icons_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("picture");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("44") << "44" << true;
    QTest::newRow("45") << "45" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("05") << "05" << false;
    QTest::newRow("abc") << "abc" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_GateWindow::icons()
{
    QFETCH(QString, icon);
    TGateFrm &gate = Open();
    gate.Addgateuser("Visitor", "1001", icon);
    QCOMPARE(gate.RowCount(), 1);
    const TGateUserData *row = gate.Row(0);
    // The icon text is kept as it came even when no picture belongs to it, and the guest is still
    // listed.
    QCOMPARE(row->Fusericon, icon);
    QCOMPARE(!row->Fuserimage.isNull(), Fetched<bool>("picture"));
    if (!row->Fuserimage.isNull()) {
        // The room client's own icon of that number.
        QCOMPARE(row->Fuserimage.toImage(), QPixmap(":/Uicons/U" + icon + ".png").toImage());
    }
}

void tst_GateWindow::rowsByArrivalAndRemovalById_data()
{
    // Joins as "name:id"; then the ids that leave; the rows left as "id:name".
    QTest::addColumn<QStringList>("joins");
    QTest::addColumn<QStringList>("leaves");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("one id twice") << QStringList{"Sara:a7", "Sara2:a7"} << QStringList{}
                                  << QStringList{"a7:Sara", "a7:Sara2"};
    // Two rows may share an id, and one leave takes only the earlier. Sara and Sara2 both joined
    // as a7, so a single a7 leaves Sara2.
    QTest::newRow("leave removes the first")
        << QStringList{"Sara:a7", "Sara2:a7"} << QStringList{"a7"} << QStringList{"a7:Sara2"};
    QTest::newRow("other case") << QStringList{"Sara:a7", "Omar:b8", "Sara2:a7"} << QStringList{"A7"}
                                << QStringList{"b8:Omar", "a7:Sara2"};
    QTest::newRow("unknown id") << QStringList{"Sara:a7"} << QStringList{"c9", ""} << QStringList{"a7:Sara"};
    // The second a7 comes when the list is already empty and must change nothing.
    QTest::newRow("all leave") << QStringList{"Sara:a7", "Omar:b8"} << QStringList{"b8", "a7", "a7"} << QStringList{};
    QStringList many, manyRows;
    for (int i = 0; i < 60; ++i) {
        // arg() fills both %1 marks with the same number, so i = 7 joins as "G7:7" and is expected
        // back as "7:G7".
        many.append(QStringLiteral("G%1:%1").arg(i));
        manyRows.append(QStringLiteral("%1:G%1").arg(i));
    }
    QTest::newRow("more than fifty") << many << QStringList{} << manyRows;
}

// The text before the first colon is the name and the rest is the id. The sink must stay empty,
// since guests coming and going are news from the server and need no answer.
void tst_GateWindow::rowsByArrivalAndRemovalById()
{
    QFETCH(QStringList, joins);
    QFETCH(QStringList, rows);
    TGateFrm &gate = Open();
    for (const QString &join : joins)
        gate.Addgateuser(join.section(u':', 0, 0), join.section(u':', 1), QStringLiteral("1"));
    for (const QString &id : Fetched<QStringList>("leaves"))
        gate.Removeusergate(id);
    QCOMPARE(Ids(), rows);
    QVERIFY(m_sink.Lines.isEmpty());
}

void tst_GateWindow::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("focus"); // -1: none
    QTest::addColumn<bool>("roomWindow");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    const QStringList both{"a7:Sara", "b8:Omar"};
    QTest::newRow("approve") << "Approvebtn" << 1 << true << QStringList{"1ApproveG|b8|"} << QStringList{"a7:Sara"};
    QTest::newRow("reject") << "rejectBtn" << 0 << true << QStringList{"1RejectG|a7|"} << QStringList{"b8:Omar"};
    QTest::newRow("ban device") << "BannedBtn" << 0 << true << QStringList{"1Ban|a7|BANHD|"} << QStringList{"b8:Omar"};
    QTest::newRow("ban IP") << "BanIpbtn" << 1 << true << QStringList{"1Ban|b8|BANIP|"} << QStringList{"a7:Sara"};
    QTest::newRow("approve, no row") << "Approvebtn" << -1 << true << QStringList{} << both;
    QTest::newRow("reject, no row") << "rejectBtn" << -1 << true << QStringList{} << both;
    QTest::newRow("ban, no row") << "BannedBtn" << -1 << true << QStringList{} << both;
    // Without a sink nothing can be sent, yet Sara's row must still go. The row list is the real
    // check here, because m_sink was never handed to the window.
    QTest::newRow("approve, no room window") << "Approvebtn" << 0 << false << QStringList{} << QStringList{"b8:Omar"};
}

void tst_GateWindow::buttons()
{
    QFETCH(QString, button);
    QFETCH(int, focus);
    QFETCH(bool, roomWindow);
    TGateFrm &window = Open(roomWindow);
    window.Addgateuser("Sara", "a7", "2");
    window.Addgateuser("Omar", "b8", "9");
    // With focus -1 no row is made current. Those cases rely on Addgateuser() not choosing a row
    // by itself, and they expect no line and both rows kept.
    if (focus >= 0)
        window.GateVD->setCurrentIndex(window.GateVD->model()->index(focus, 0));
    // The button is found by its object name, so that name must stay equal to the text in the data
    // table. The check below stops the test before a null pointer is clicked.
    auto *pressed = window.findChild<TGlassButton *>(button);
    QVERIFY(pressed);
    pressed->click();
    QCOMPARE(m_sink.Lines, Fetched<QStringList>("lines"));
    QCOMPARE(Ids(), Fetched<QStringList>("rows"));
    // The window stays open.
    QVERIFY(GateFrm && GateFrm->isVisible());
}

void tst_GateWindow::banButtonsNeedBan_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("bans");
    QTest::newRow("all rights") << QStringList(Constant::RightWords.begin(), Constant::RightWords.end()) << true;
    QTest::newRow("BAN only") << QStringList{"BAN"} << true;
    // UNBAN contains the letters BAN, so this row would fail if the right were looked up as part
    // of a word.
    QTest::newRow("without BAN") << QStringList{"UNBAN", "KICK", "LOG"} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void tst_GateWindow::banButtonsNeedBan()
{
    // Must come before Open(), and replaces the full rights from init(). The visibility checks
    // also need the window shown, because isVisible() is false for a child of a hidden window.
    GiveOwnRights(RightsWith(Fetched<QStringList>("rights")), 3);
    TGateFrm &gate = Open();
    QFETCH(bool, bans);
    QCOMPARE(gate.BannedBtn->isVisible(), bans);
    QCOMPARE(gate.BanIpbtn->isVisible(), bans);
    QVERIFY(gate.Approvebtn->isVisible());
    QVERIFY(gate.rejectBtn->isVisible());
}

void tst_GateWindow::captions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts"); // title, banned HD, banned IP, approve, reject
    QTest::newRow("English") << "0" << QStringList{"Room Gate", "Banned HD", "Banned Ip", "Approve", "Reject"};
    QTest::newRow("Arabic") << "1" << QStringList{"بوابة الغرفة", "حظر جهاز", "حظر أيبي", "موافة", "رفض"};
    QTest::newRow("another value is Arabic")
        << "2" << QStringList{"بوابة الغرفة", "حظر جهاز", "حظر أيبي", "موافة", "رفض"};
}

void tst_GateWindow::captions()
{
    // Set before Open() so that the window is built in this language. The order of the texts
    // compared below must match the order in the data table.
    Constant::UiLanguage = Fetched<QString>("language");
    TGateFrm &gate = Open();
    const QStringList shown{gate.lblTitle->text(), gate.BannedBtn->text(), gate.BanIpbtn->text(),
                            gate.Approvebtn->text(), gate.rejectBtn->text()};
    QCOMPARE(shown, Fetched<QStringList>("texts"));
}

void tst_GateWindow::roomColours()
{
    StoreRoomStyle(DemoStyleFields());
    TGateFrm &gate = Open();
    // Read after StoreRoomStyle(), since the colours are taken from the session. The bottom
    // panel's first colour is the frame colour, while the main panel's first is the border colour.
    const TRoomColors colours = TRoomColors::FromSession();
    gate.PaintRoomColours(colours);
    QCOMPARE(gate.GateMainPanel->Colors()[0], colours.Border);
    QCOMPARE(gate.GateMainPanel->FrameColor(), colours.Frame);
    QCOMPARE(gate.GateContentPanel->Colors()[3], colours.Background);
    QCOMPARE(gate.GateContentPanel->FrameColor(), colours.Frame);
    QCOMPARE(gate.PnlButtom->Colors()[0], colours.Frame);
    QCOMPARE(gate.lblTitle->palette().color(QPalette::WindowText), colours.Font);
}

void tst_GateWindow::closeClearsTheVariable()
{
    TGateFrm &gate = Open();
    gate.Addgateuser("Sara", "a7", "2");
    // Follows the window itself, apart from GateFrm. The global must be null right after the
    // click, but the object is deleted later, through the event loop.
    QPointer<TGateFrm> window = &gate;
    gate.Pclosebtn->click();
    QVERIFY(!GateFrm);
    // WA_DeleteOnClose uses deleteLater(), and no event loop runs here to act on it. Without this
    // call the pointer below would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

void tst_GateWindow::paintsLongNamesAndMissingIcons()
{
    TGateFrm &gate = Open();
    gate.Addgateuser(QString(300, u'W'), "1", "44");
    gate.Addgateuser("<b>bold</b>", "2", "abc");
    gate.Addgateuser("", "3", "");
    gate.GateVD->setCurrentIndex(gate.GateVD->model()->index(1, 0));
    // grab() paints the rows at once, so a fault in drawing shows here. The focused row is the one
    // with an unknown icon, which covers the selected look without a picture.
    const QImage shot = gate.grab().toImage();
    QVERIFY(!shot.isNull());
    // The name is drawn as it came: no markup.
    QCOMPARE(gate.GateVD->model()->index(1, 0).data().toString(), QStringLiteral("<b>bold</b>"));
}

QTEST_MAIN(tst_GateWindow)
#include "tst_gatewindow.moc"
