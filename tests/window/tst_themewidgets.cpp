// The themed widgets: what the room's style sets on them, and the tab bar's
// unread marks, which must follow their tabs when tabs come and go.
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/RoomTabBar.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/VistaProBar.h"

#include <QMenu>
#include <QtTest>

// Sets colours and styles on the themed widgets, then checks them through their getters or in
// pixels grabbed from the painted widget. For the two tests with a _data twin, Qt Test runs the
// twin first and then the test once per row. Each test builds its own widgets on the stack, so no
// widget state passes from one test to the next.
class tst_ThemeWidgets : public QObject
{
    Q_OBJECT
private slots:
    void styleColoursParseLeniently_data();
    void styleColoursParseLeniently();
    void panelRoomStyle_data();
    void panelRoomStyle();
    void panelCopiesAnotherPanelsLook();
    void modifiedMarksFollowTheirTabs();
    void widgetsPaintTheirColours();
};

void tst_ThemeWidgets::styleColoursParseLeniently_data()
{
    // Column names and types must match the QFETCH calls in the test itself, or the fetch fails at
    // run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red") << "FF0000" << QColor(255, 0, 0);
    QTest::newRow("lower case") << "00ff7f" << QColor(0, 255, 127);
    // Rejected text has to give a valid black. A default QColor() is invalid and would not compare
    // equal to QColor(0, 0, 0).
    QTest::newRow("empty") << "" << QColor(0, 0, 0);
    QTest::newRow("three digits") << "FFF" << QColor(0, 0, 0);
    // This row and the next are six characters long, so a length check alone would let them
    // through. Number parsers such as QString::toInt also accept a leading plus.
    QTest::newRow("hash") << "#FFFFF" << QColor(0, 0, 0);
    QTest::newRow("sign") << "+FFFFF" << QColor(0, 0, 0);
    QTest::newRow("letters") << "GHIJKL" << QColor(0, 0, 0);
}

void tst_ThemeWidgets::styleColoursParseLeniently()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QCOMPARE(StyleColor(text), colour);
}

void tst_ThemeWidgets::panelRoomStyle_data()
{
    QTest::addColumn<bool>("modern");
    QTest::newRow("modern") << true;
    QTest::newRow("classic") << false;
}

void tst_ThemeWidgets::panelRoomStyle()
{
    QFETCH(bool, modern);
    TVistaPanel panel;
    const QColor frame(0x10, 0x80, 0x20), line(0x40, 0x40, 0x40);
    panel.SetRoomStyle(modern, frame, line);
    QCOMPARE(panel.PanelStyle(), modern ? TVistaPanel::TPanelStyle::Gradient : TVistaPanel::TPanelStyle::Flat);
    // In the modern row the gradient runs from white at entry 0 to the frame colour at entry 3. In
    // the classic row both ends are the frame colour.
    QCOMPARE(panel.Colors()[0], modern ? QColor(Qt::white) : frame);
    QCOMPARE(panel.Colors()[3], frame);
    QCOMPARE(panel.FrameColor(), line);
    TRoomTabBar tabs;
    tabs.SetRoomStyle(modern, frame, line);
    // The tab bar runs the other way round from the panel: it starts at the frame colour and, when
    // modern, stops at white.
    QCOMPARE(tabs.StartColor(), frame);
    QCOMPARE(tabs.StopColor(), modern ? QColor(Qt::white) : frame);
}

void tst_ThemeWidgets::panelCopiesAnotherPanelsLook()
{
    TVistaPanel source, copy;
    source.SetRoomStyle(true, QColor(1, 2, 3), QColor(4, 5, 6));
    copy.CopyLook(source);
    QCOMPARE(copy.PanelStyle(), source.PanelStyle());
    QCOMPARE(copy.Colors(), source.Colors());
    QCOMPARE(copy.FrameColor(), source.FrameColor());
}

void tst_ThemeWidgets::modifiedMarksFollowTheirTabs()
{
    TRoomTabBar tabs;
    for (const char *name : {"All", "Ali", "Sara", "Omar"})
        tabs.addTab(QString::fromLatin1(name));
    tabs.SetTabModified(2, true);
    tabs.SetTabModified(9, true); // no such tab: ignored
    tabs.removeTab(1);            // "Sara" is now tab 1
    QVERIFY(tabs.TabModified(1));
    QVERIFY(!tabs.TabModified(0) && !tabs.TabModified(2));
    // The order is now first, All, Sara, Omar, so the mark moves from index 1 to 2.
    tabs.insertTab(0, QStringLiteral("first"));
    QVERIFY(tabs.TabModified(2));
    QVERIFY(!tabs.TabModified(1));
    tabs.SetTabModified(2, false);
    QVERIFY(!tabs.TabModified(2));
}

void tst_ThemeWidgets::widgetsPaintTheirColours()
{
    TVistaPanel panel;
    panel.resize(40, 20);
    panel.SetFill(QColor(0x12, 0x34, 0x56));
    // grab() renders the widget without showing it. pixelColor counts device pixels, so the points
    // used here assume a scale factor of 1.
    QCOMPARE(panel.grab().toImage().pixelColor(20, 10), QColor(0x12, 0x34, 0x56));

    TVistaProBar bar;
    bar.resize(100, 10);
    bar.SetBarColor(QColor(0, 200, 0));
    bar.setRange(0, 100);
    bar.setValue(50);
    const QImage half = bar.grab().toImage();
    // At 50 of 100 the fill ends near x = 50, so x = 25 is filled and x = 80 is not. The margin
    // leaves room for shading.
    QVERIFY(half.pixelColor(25, 5).green() > half.pixelColor(25, 5).red() + 50);
    QCOMPARE(half.pixelColor(80, 5), QColor(0xf4, 0xf6, 0xf9));

    TGlassButton button;
    button.resize(80, 26);
    button.setText(QStringLiteral("Talk"));
    QMenu menu;
    menu.addAction(QStringLiteral("High"));
    // setMenu does not take ownership; the menu stays a local of this test.
    button.setMenu(&menu);
    button.setPopupMode(QToolButton::MenuButtonPopup);
    const QImage face = button.grab().toImage();
    QVERIFY(!face.isNull());
    button.SetGlassColor(QColor(200, 0, 0));
    const QImage red = button.grab().toImage();
    QVERIFY(red.pixelColor(10, 18).red() > red.pixelColor(10, 18).blue() + 60);
}

QTEST_MAIN(tst_ThemeWidgets)
#include "tst_themewidgets.moc"
