// st.dat reading and writing, and the launch argument.
#include "room/core/Constant.h"
#include "room/core/LaunchArgument.h"
#include "room/core/SettingsFile.h"
#include "shared/Base64.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Sends settings through real files in a temporary folder and launch data through its encoded
// form, then looks at what arrives in Constant. For the settings, ReadSettingsLines feeds
// ApplySettingsLines, and CurrentSettingsLines gives the fields back for the comparison. For the
// launch, BuildLaunchArgument and ParseLaunchArgument are run against each other before
// StoreLaunchInfo fills the fields. init marks the ten settings before each row, so a field that
// the file did not change can be recognised.
class tst_SettingsAndLaunch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void settingsLines_data();
    void settingsLines();
    void writeKeepsCrLfAndArabic();
    void writeReplacesWholeFile();
    void launchArgument_data();
    void launchArgument();
    void launchFieldsStored();
    void commandLineCleaning_data();
    void commandLineCleaning();
    void launchErrorText();

private:
    // The folder is removed with the test object. It is shared by all the tests, so they use
    // different file names.
    QTemporaryDir m_dir;
};

// Qt Test calls this before every test and every data row. Without it, a value kept from the row
// before could pass for one that was just read.
void tst_SettingsAndLaunch::init()
{
    using namespace Constant;
    for (QString *value : {&UiLanguage, &FontColor, &FontSize, &FontBold, &FontItalic, &FontUnderline,
                           &BlockPrivate, &DisableSoundAlerts, &DisableAlertsWhileTalking, &DisableRoomNotice})
        *value = QStringLiteral("unset");
}

// The number of lines decides how much is applied. Two lines change nothing, five or nine lines
// give only the first three values, and ten lines give all of them. The nine-line file therefore
// loses its last six lines although they are well formed.
void tst_SettingsAndLaunch::settingsLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("values"); // all ten, "unset" where kept
    const QString u = QStringLiteral("unset");
    // An empty line is a value too: the fifth field becomes "" and does not stay "unset".
    QTest::newRow("ten lines") << QByteArray("1\r\nFF0000\r\n18\r\nbold\r\n\r\nunderline\r\nYES\r\nNO\r\nYES\r\nNO\r\n")
                               << QStringList{"1", "FF0000", "18", "bold", "", "underline", "YES", "NO", "YES", "NO"};
    QTest::newRow("five lines") << QByteArray("0\r\n000000\r\n14\r\nbold\r\nitalic\r\n")
                                << QStringList{"0", "000000", "14", u, u, u, u, u, u, u};
    QTest::newRow("two lines") << QByteArray("1\r\nFF0000\r\n") << QStringList{u, u, u, u, u, u, u, u, u, u};
    QTest::newRow("nine lines")
        << QByteArray("0\r\n111111\r\n12\r\n\r\n\r\n\r\nNO\r\nNO\r\nNO\r\n")
        << QStringList{"0", "111111", "12", u, u, u, u, u, u, u};
    // The last line counts without a line break after it, or this file would have nine lines and
    // give only three values.
    QTest::newRow("LF only, no final break")
        << QByteArray("0\n222222\n16\n\n\n\nNO\nYES\nNO\nYES")
        << QStringList{"0", "222222", "16", "", "", "", "NO", "YES", "NO", "YES"};
    QTest::newRow("empty file") << QByteArray() << QStringList{u, u, u, u, u, u, u, u, u, u};
}

void tst_SettingsAndLaunch::settingsLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, values);
    const QString path = m_dir.filePath("st.dat");
    QFile f(path);
    // All rows write to the same path, so the old content has to go first. The file is not opened
    // in text mode, so the line breaks reach the disk exactly as the row gives them.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(file);
    // Closing writes out the buffered bytes before the file is opened again for reading.
    f.close();
    ApplySettingsLines(ReadSettingsLines(path));
    QCOMPARE(CurrentSettingsLines(), values);
}

void tst_SettingsAndLaunch::writeKeepsCrLfAndArabic()
{
    const QString path = m_dir.filePath("st-write.dat");
    const QStringList lines = {"1", "A0B0C0", "15", "", "italic", "", "NO", "YES", "NO", "NO"};
    QVERIFY(WriteSettingsLines(path, lines));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Reading the raw bytes shows what ReadSettingsLines would hide: every line ends with CR LF,
    // the last one too, and an empty line is a bare CR LF.
    QCOMPARE(f.readAll(), QByteArray("1\r\nA0B0C0\r\n15\r\n\r\nitalic\r\n\r\nNO\r\nYES\r\nNO\r\nNO\r\n"));
    QCOMPARE(ReadSettingsLines(path), lines);
    QVERIFY(WriteSettingsLines(path, {"عربي"}));
    QCOMPARE(ReadSettingsLines(path), QStringList{"عربي"});
}

void tst_SettingsAndLaunch::writeReplacesWholeFile()
{
    // A longer old file must not leave its tail behind.
    const QString path = m_dir.filePath("st-replace.dat");
    QVERIFY(WriteSettingsLines(path, QStringList(20, "old line that is long")));
    QVERIFY(WriteSettingsLines(path, {"0", "000000", "14"}));
    QCOMPARE(ReadSettingsLines(path), (QStringList{"0", "000000", "14"}));
    // A folder that does not exist must be reported as false, so the caller can tell that nothing
    // was saved.
    QVERIFY(!WriteSettingsLines(m_dir.filePath("missing-folder/st.dat"), {"0"}));
}

// The decoded argument needs at least twelve fields separated by "~". Fields may be empty, the
// last one may lack its "~", and anything after the twelfth is ignored.
void tst_SettingsAndLaunch::launchArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("accepted");
    const QString twelve = "acc~Room~host~9000~audio~9001~rtmp://cam/live/~12~80~NEW~http://p/r.png~details~";
    QTest::newRow("twelve fields each ended") << EncodeBase64(twelve) << true;
    QTest::newRow("twelve, last not ended") << EncodeBase64(twelve.chopped(1)) << true;
    QTest::newRow("extra fields ignored") << EncodeBase64(twelve + "x~y~") << true;
    QTest::newRow("all empty fields") << EncodeBase64(QString(12, '~')) << true;
    // Ten tildes separate eleven empty fields, one too few.
    QTest::newRow("eleven fields") << EncodeBase64(QString(10, '~')) << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no tilde") << EncodeBase64("just some text") << false;
    QTest::newRow("not base64 at all") << "!!!!" << false;
}

void tst_SettingsAndLaunch::launchArgument()
{
    QFETCH(QString, argument);
    QFETCH(bool, accepted);
    QCOMPARE(ParseLaunchArgument(argument).has_value(), accepted);
}

void tst_SettingsAndLaunch::launchFieldsStored()
{
    TRoomLaunchInfo info{"acc", "غرفة", "chat.example", "9000", "audio.example", "9001", "rtmp://cam:1935/live/",
                         "12", "80", "NEW", "http://p/r.png", "some details"};
    const auto parsed = ParseLaunchArgument(BuildLaunchArgument(info));
    QVERIFY(parsed);
    StoreLaunchInfo(*parsed);
    QCOMPARE(Constant::AccountId, QStringLiteral("acc"));
    QCOMPARE(Constant::RoomName, QStringLiteral("غرفة"));
    QCOMPARE(Constant::ServerHost, QStringLiteral("chat.example"));
    // The UDP host is the chat host from the third field, not "audio.example" from the fifth. Only
    // the port, 9001, comes from the audio fields.
    QCOMPARE(Constant::UdpHost, QStringLiteral("chat.example"));
    QCOMPARE(Constant::ServerPort, 9000);
    QCOMPARE(Constant::UdpPort, 9001);
    QCOMPARE(Constant::CameraServer, QStringLiteral("rtmp://cam:1935/live/"));
    QCOMPARE(Constant::IconStyle, QStringLiteral("NEW"));
    QCOMPARE(Constant::RoomImageUrl, QStringLiteral("http://p/r.png"));
    QCOMPARE(Constant::RoomDetails, QStringLiteral("some details"));

    // A port that is not a number as a whole becomes 0. It is not cut down to the leading 90, and
    // the launch data is still accepted.
    info.ChatPort = "90x0";
    StoreLaunchInfo(*ParseLaunchArgument(BuildLaunchArgument(info)));
    QCOMPARE(Constant::ServerPort, 0);
}

// The program's folder and name, the quotes and the outer blanks are removed, and what is left is
// the argument. The path is matched without regard to case, while "+", "/" and "=" must stay
// because base64 uses them.
void tst_SettingsAndLaunch::commandLineCleaning_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("argument");
    QTest::newRow("windows style") << R"("C:\Prog\Varnesk\room.exe" QUJD)" << "QUJD";
    QTest::newRow("folder case differs") << R"("c:\prog\varnesk\ROOM.EXE"  QUJD  )" << "QUJD";
    QTest::newRow("argument quoted") << R"(room.exe "QUJD+/=")" << "QUJD+/=";
    QTest::newRow("base64 holding the word room") << "cm9vbQ==" << "cm9vbQ==";
    QTest::newRow("nothing") << R"("C:\Prog\Varnesk\room.exe")" << "";
}

void tst_SettingsAndLaunch::commandLineCleaning()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, argument);
    // The folder is a raw string because it ends with a backslash, which would escape the closing
    // quote in an ordinary one.
    QCOMPARE(CleanCommandLine(commandLine, R"(C:\Prog\Varnesk\)", Constant::RoomExeName), argument);
    // On this platform the command line is the arguments after the program.
    QCOMPARE(CleanCommandLine(ProcessCommandLine({"/opt/varnesk/room", argument}), "/opt/varnesk/", Constant::RoomExeName),
             argument);
}

// The whole text is "Error ", a line feed, a carriage return and then the sentence. Splitting at
// the line feed must therefore give two parts, with the carriage return at the start of the
// second.
void tst_SettingsAndLaunch::launchErrorText()
{
    // English whatever the language, and a line feed before the carriage
    // return: the reverse of the usual order.
    for (const char *language : {"0", "1"}) {
        Constant::UiLanguage = QString::fromLatin1(language);
        const QString text = LaunchErrorText();
        const QStringList lines = text.split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("Error "));
        QVERIFY(lines.at(1).startsWith(u'\r'));
        QCOMPARE(lines.at(1).mid(1), QStringLiteral("Please Use A Valid Room URL"));
    }
}

QTEST_GUILESS_MAIN(tst_SettingsAndLaunch)
#include "tst_settingsandlaunch.moc"
