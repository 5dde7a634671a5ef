// The own camera window's size rules over the "W X H" texts of a device.
#include "room/camera/window/CameraSizes.h"

#include <QtTest>

// Table-driven checks of CameraSizeChoices, which turns a device's size texts into the list
// offered to the user, and of ParseResolutionText with PublishedSize, which turn a picked text
// into the size that is sent. Each _data method fills the rows that the test method of the same
// name fetches.
class tst_CameraSizes : public QObject
{
    Q_OBJECT
private slots:
    void choices_data();
    void choices();
    void parse_data();
    void parse();
};

void tst_CameraSizes::choices_data()
{
    QTest::addColumn<QStringList>("device");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("wider than 640 left out") << QStringList{"1280 X 720", "640 X 480"} << QStringList{"640 X 480"};
    // As text "640 X 480" sorts before "80 X 60", since '6' comes before '8', although 80 is the
    // smaller width.
    QTest::newRow("text order, not numeric")
        << QStringList{"80 X 60", "640 X 480"} << QStringList{"640 X 480", "80 X 60"};
    QTest::newRow("320 before 640") << QStringList{"640 X 480", "320 X 240"} << QStringList{"320 X 240", "640 X 480"};
    QTest::newRow("duplicates collapse") << QStringList{"640 X 480", "320 X 240", "640 X 480"}
                                         << QStringList{"320 X 240", "640 X 480"};
    QTest::newRow("641 wide left out, 640 kept") << QStringList{"641 X 480", "640 X 1080"} << QStringList{"640 X 1080"};
    QTest::newRow("no sizes") << QStringList{} << QStringList{};
    // A malformed entry is dropped on its own and leaves the good ones: only "320 X 240" survives
    // here.
    QTest::newRow("not two numbers") << QStringList{"abc", "640x480", "X 480", "640 X ", "320 X 240"}
                                     << QStringList{"320 X 240"};
}

void tst_CameraSizes::choices()
{
    QFETCH(QStringList, device);
    QFETCH(QStringList, offered);
    QCOMPARE(CameraSizeChoices(device), offered);
}

void tst_CameraSizes::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QSize>("published");
    QTest::newRow("640 X 480") << "640 X 480" << true << QSize(640, 480);
    // Both sides round down to a multiple of 4: 638 gives 636 and 482 gives 480.
    QTest::newRow("638 X 482") << "638 X 482" << true << QSize(636, 480);
    QTest::newRow("639 X 479") << "639 X 479" << true << QSize(636, 476);
    QTest::newRow("blanks around") << "  320X240 " << true << QSize(320, 240);
    QTest::newRow("empty") << "" << false << QSize();
    QTest::newRow("abc") << "abc" << false << QSize();
    QTest::newRow("no X") << "640 480" << false << QSize();
    QTest::newRow("small x") << "640 x 480" << false << QSize();
    QTest::newRow("hex") << "$280 X 480" << false << QSize();
    // Text after a complete size makes the whole text fail; the leading 640 X 480 is not used.
    QTest::newRow("second X") << "640 X 480 X 2" << false << QSize();
    QTest::newRow("only X") << "X" << false << QSize();
}

void tst_CameraSizes::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QSize, published);
    // The -7 marks show that a failed parse leaves both outputs as they were.
    int width = -7, height = -7;
    QCOMPARE(ParseResolutionText(text, width, height), ok);
    if (ok)
        QCOMPARE(PublishedSize(width, height), published);
    else
        QCOMPARE(QSize(width, height), QSize(-7, -7));
}

QTEST_APPLESS_MAIN(tst_CameraSizes)
#include "tst_camerasizes.moc"
