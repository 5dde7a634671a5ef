// deployment.ini: the shipped file, and bad files refused with a message.
#include "room/identity/IdentitySettings.h"
#include "room/identity/StoredText.h"
#include "shared/DeploymentSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Texts sealed with this must open under the shipped scrambled text and key. If those change, this
// has to follow, or the rows of storedTextsThatDoNotOpenWell() fail with other messages than they
// expect.
const QString Passphrase = QStringLiteral("Varnesk2026");

// A file that cannot be opened gives an empty array, which the parser refuses with "PanelRootUrl
// is missing", so the tests fail instead of passing on nothing.
QByteArray ShippedFile()
{
    QFile file(QStringLiteral(VARNESK_SOURCE_DIR "/deployment.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A valid file with one line replaced (or removed when replacement is empty).
QByteArray WithLine(const QByteArray &name, const QByteArray &replacement)
{
    QByteArrayList lines = ShippedFile().split('\n');
    for (QByteArray &line : lines) {
        // The equals sign keeps a name from matching a longer one that begins with it, and the
        // match at the line start keeps PanelRootUrl from touching LobbyPanelRootUrl. The
        // replacement may hold line breaks and so put in several settings; a name that is not
        // found leaves the text as it was.
        if (line.startsWith(name + '='))
            line = replacement;
    }
    return lines.join('\n');
}
} // namespace

class tst_Deployment : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, failed ones included, so the process-wide
    // deployment of one test does not reach the next.
    void cleanup() { SetDeployment({}); }

    void shippedFile()
    {
        DeploymentSettings settings;
        // The parser returns its problem as text, so an empty string means success.
        QCOMPARE(ParseDeploymentSettings(ShippedFile(), settings), QString());
        // The two addresses differ in form: the room's is kept without a closing slash, the
        // lobby's with one.
        QCOMPARE(settings.PanelRootUrl, u"http://127.0.0.1:8780"_qs);
        QCOMPARE(settings.LobbyPanelRootUrl, u"http://127.0.0.1:8780/"_qs);
        QCOMPARE(settings.PanelUserAgent.size(), 4);
        QCOMPARE(settings.StoredTextScrambled.size(), 11);
        QCOMPARE(settings.StoredTextKey.size(), 26);

        // CheckIdentitySettings() and OpenStoredText() take no settings argument and work on the
        // deployment set here, so this has to come first.
        SetDeployment(settings);
        QCOMPARE(CheckIdentitySettings(), QString());
        QCOMPARE(OpenStoredText(settings.ChainModeId), u"GCM"_qs);
        QCOMPARE(OpenStoredText(settings.BlockCipherId), u"AES-256"_qs);
    }
    void shippedFileBesideTheProgramsIsTheSame()
    {
        QFile copy(QStringLiteral(VARNESK_PROGRAM_DIR "/deployment.ini"));
        if (!copy.exists())
            QSKIP("the programs are not built in this tree");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Compared byte for byte, so even a change of line endings fails.
        QCOMPARE(copy.readAll(), ShippedFile());
    }

    void addresses_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("lobby");
        QTest::newRow("trailing slash removed")
            << QByteArray("PanelRootUrl=https://panel.example/\n") << u"https://panel.example"_qs
            << u"https://panel.example/"_qs;
        QTest::newRow("lobby address given")
            << QByteArray("PanelRootUrl=http://a.example\nLobbyPanelRootUrl=http://b.example/x\n")
            << u"http://a.example"_qs << u"http://b.example/x/"_qs;
    }
    void addresses()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, room);
        QFETCH(QString, lobby);
        QByteArray text = WithLine("PanelRootUrl", lines);
        // Takes out the lobby line of the shipped file. Otherwise the first row would keep that
        // address, and the second would have the setting twice, which the parser refuses.
        text = QByteArray(text).replace("LobbyPanelRootUrl=http://127.0.0.1:8780/", "");
        DeploymentSettings settings;
        QCOMPARE(ParseDeploymentSettings(text, settings), QString());
        QCOMPARE(settings.PanelRootUrl, room);
        QCOMPARE(settings.LobbyPanelRootUrl, lobby);
    }

    void badFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << QByteArray() << u"PanelRootUrl is missing"_qs;
        QTest::newRow("missing stored text") << WithLine("CodecPassword", "") << u"CodecPassword is missing"_qs;
        // The misspelt line takes the place of the right one, so PanelUserAgent is missing as
        // well; the message must name the unknown setting.
        QTest::newRow("unknown setting") << WithLine("PanelUserAgent", "PanelUserAgnet=Vrnk")
                                         << u"unknown setting \"PanelUserAgnet\""_qs;
        // The line break in front keeps the added setting on a line of its own even if the file
        // does not end with one.
        QTest::newRow("set twice") << ShippedFile() + "\nPanelUserAgent=Abcd\n" << u"PanelUserAgent is set twice"_qs;
        QTest::newRow("no equals sign") << WithLine("PanelUserAgent", "PanelUserAgent") << u"expected Name=Value"_qs;
        QTest::newRow("not an address") << WithLine("PanelRootUrl", "PanelRootUrl=ftp://x")
                                        << u"PanelRootUrl is not an http or https address"_qs;
        QTest::newRow("agent of five") << WithLine("PanelUserAgent", "PanelUserAgent=Vrnka")
                                       << u"PanelUserAgent must be a word of four letters"_qs;
        // The exclamation mark is not in the Base64 alphabet.
        QTest::newRow("stored text not Base64") << WithLine("ChainModeId", "ChainModeId=GCM!")
                                                << u"ChainModeId is not a stored text"_qs;
        QTest::newRow("scrambled of ten") << WithLine("StoredTextScrambled", "StoredTextScrambled=Lwvexqe202")
                                          << u"StoredTextScrambled must hold 11 characters"_qs;
        // The length is right at 26, so only the small first letter can be the reason for the
        // refusal.
        QTest::newRow("key with a small letter")
            << WithLine("StoredTextKey", "StoredTextKey=qWERTYUIOPASDFGHJKLZXCVBNM")
            << u"StoredTextKey must be 26 capital letters"_qs;
        // The byte 0xFF occurs nowhere in valid UTF-8.
        QTest::newRow("not UTF-8") << QByteArray("PanelRootUrl=http://\xff\n") << u"not UTF-8"_qs;
    }
    void badFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        DeploymentSettings settings;
        // A value set beforehand, to show that a refused file does not overwrite the caller's
        // settings.
        settings.PanelUserAgent = u"keep"_qs;
        const QString problem = ParseDeploymentSettings(text, settings);
        QVERIFY2(problem.contains(message), qPrintable(problem));
        QCOMPARE(settings.PanelUserAgent, u"keep"_qs); // unchanged on failure
    }

    void missingFile()
    {
        // The new folder is empty, so the file asked for cannot exist.
        QTemporaryDir dir;
        DeploymentSettings settings;
        const QString problem = ReadDeploymentSettings(dir.filePath(u"deployment.ini"_qs), settings);
        QVERIFY2(problem.contains(u"is missing"), qPrintable(problem));
    }

    // Each text is sealed correctly and only its content is unacceptable, so parsing succeeds and
    // the refusal has to come from CheckIdentitySettings().
    void storedTextsThatDoNotOpenWell_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown mode") << QByteArray("ChainModeId") << u"ECB"_qs << u"unknown chaining mode"_qs;
        QTest::newRow("unknown block cipher") << QByteArray("BlockCipherId") << u"AES-128"_qs
                                              << u"unknown block cipher"_qs;
        QTest::newRow("marker with a separator") << QByteArray("MachineIdMarker") << u"a/b"_qs
                                                 << u"MachineIdMarker must be a single name"_qs;
        // The four backslashes in the source are two in the text, with an empty part between them.
        QTest::newRow("key path with an empty part") << QByteArray("MachineIdKeyPath") << u"Test\\\\Id"_qs
                                                     << u"MachineIdKeyPath has an empty part"_qs;
    }
    void storedTextsThatDoNotOpenWell()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, plain);
        QFETCH(QString, message);
        const QByteArray stored = SealStoredText(plain, Passphrase).toLatin1();
        DeploymentSettings settings;
        // The parser accepts the line because it looks at the form of a stored text, not at what
        // it opens to.
        QCOMPARE(ParseDeploymentSettings(WithLine(name, name + '=' + stored), settings), QString());
        SetDeployment(settings);
        const QString problem = CheckIdentitySettings();
        QVERIFY2(problem.contains(message), qPrintable(problem));
        QVERIFY(!problem.contains(plain)); // values are never shown
    }
    void storedTextUnderAnotherPassphrase()
    {
        DeploymentSettings settings;
        const QByteArray stored = SealStoredText(u"GCM"_qs, u"Other2026xx"_qs).toLatin1();
        // Parsing succeeds here as well: a text sealed with another passphrase is well formed and
        // shows itself only when it is opened.
        QCOMPARE(ParseDeploymentSettings(WithLine("ChainModeId", "ChainModeId=" + stored), settings), QString());
        SetDeployment(settings);
        const QString problem = CheckIdentitySettings();
        // What the wrong passphrase opens to is not a fixed text, so only the presence of a
        // message is checked, not its wording.
        QVERIFY2(!problem.isEmpty(), "a chaining mode that opens to noise must be refused");
    }
};

QTEST_APPLESS_MAIN(tst_Deployment)
#include "tst_deployment.moc"
