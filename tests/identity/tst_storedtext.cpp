// Stored texts of the deployment: the letter shift that builds the
// passphrase and the AES-256 CFB-8 texts it opens. The vectors were made
// with the openssl command line, not with this code.
#include "room/identity/StoredText.h"
#include "shared/DeploymentSettings.h"

#include <QTest>

namespace {
// Each key letter is a shift, A = 0 to Z = 25, which decoding subtracts. The first letters run
// L(11) - Q(16) = -5, which wraps to 21 = V, then w(22) - W(22) = 0 = a.
const QString Key = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
const QString Scrambled = QStringLiteral("Lwvexqe2026");
const QString Passphrase = QStringLiteral("Varnesk2026");
} // namespace

class tst_StoredText : public QObject
{
    Q_OBJECT
private slots:
    void floorMod_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        // The result takes the sign of n: -27 = -2 * 26 + 25, where C++'s % would give -1. The
        // letter shift needs this to stay within the alphabet.
        QTest::newRow("-27 mod 26") << -27 << 26 << 25;
        QTest::newRow("27 mod 26") << 27 << 26 << 1;
        QTest::newRow("-1 mod 26") << -1 << 26 << 25;
        QTest::newRow("-1 mod 7") << -1 << 7 << 6;
        QTest::newRow("-26 mod 26") << -26 << 26 << 0;
        QTest::newRow("0 mod 26") << 0 << 26 << 0;
        QTest::newRow("25 mod 26") << 25 << 26 << 25;
        QTest::newRow("-52 mod 26") << -52 << 26 << 0;
        // The least int has no positive counterpart, so a version that negates its argument would
        // overflow here. The remainder by % is -24, and -24 + 26 = 2.
        QTest::newRow("int min") << std::numeric_limits<int>::min() << 26 << 2;
        // A zero divisor is answered with 0 and must not reach the division.
        QTest::newRow("n not positive") << 5 << 0 << 0;
    }
    void floorMod()
    {
        QFETCH(int, a);
        QFETCH(int, n);
        QFETCH(int, expected);
        QCOMPARE(FloorMod(a, n), expected);
    }

    void letterShiftDecode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("passphrase") << Scrambled << Key << Passphrase;
        // Signs and digits stay but still use up a key position: z stands at index 6, so it is
        // shifted by U(20), and 25 - 20 = 5 = f.
        QTest::newRow("Base64 signs keep their place") << u"Ab+/=9z"_qs << Key << u"Kf+/=9f"_qs;
        QTest::newRow("key repeats past 26")
            << QString(28, u'A') << Key << u"KEWJHCGSMLAIXVUTRQPBDYFZNOKE"_qs;
        QTest::newRow("other letters stay") << u"Zz é Ω"_qs << Key << u"Jd é Ω"_qs;
        // B - B gives A and B - C wraps to Z. The third and fourth key characters are not
        // capitals, so the last two letters stay.
        QTest::newRow("shift stops at first non-capital") << u"BBBB"_qs << u"BCd1"_qs << u"AZBB"_qs;
        QTest::newRow("key A shifts nothing") << u"hello"_qs << u"A"_qs << u"hello"_qs;
        QTest::newRow("small key shifts nothing") << u"HELLO"_qs << u"a"_qs << u"HELLO"_qs;
        QTest::newRow("empty text") << QString() << Key << QString();
        QTest::newRow("empty key") << u"Abc"_qs << QString() << u"Abc"_qs;
    }
    void letterShiftDecode()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString before = text;
        QCOMPARE(LetterShiftDecode(text, key), expected);
        QCOMPARE(text, before); // works on a copy
        QCOMPARE(LetterShiftDecode(LetterShiftEncode(expected, key), key), expected);
        // With an empty key only the round trip above is required.
        if (!key.isEmpty())
            QCOMPARE(LetterShiftEncode(expected, key), text);
    }

    // Stored texts are as long as their UTF-8 bytes, with no padding, salt or tag: "GCM" is three
    // bytes and so four Base64 characters.
    void openStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("block cipher") << u"9IzP6AMi5Q=="_qs << u"AES-256"_qs;
        QTest::newRow("chaining mode") << u"8tDz"_qs << u"GCM"_qs;
        QTest::newRow("stream cipher") << u"5r0I3DGc4oZw0vzZWA=="_qs << u"StreamToBlock"_qs;
        QTest::newRow("Arabic") << u"bV6tP/B2Noc="_qs << u"أحمد"_qs;
    }
    void openStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        bool ok = false;
        QCOMPARE(OpenStoredTextWith(stored, LetterShiftDecode(Scrambled, Key), &ok), expected);
        QVERIFY(ok);
        // Sealing is repeatable, the same text and passphrase giving the same result, so it can be
        // compared with the vector directly.
        QCOMPARE(SealStoredText(expected, Passphrase), stored);

        // Through the deployment's scrambled passphrase and key.
        DeploymentSettings settings;
        settings.StoredTextScrambled = Scrambled;
        settings.StoredTextKey = Key;
        SetDeployment(settings);
        ok = false;
        QCOMPARE(OpenStoredText(stored, &ok), expected);
        QVERIFY(ok);
        // There is no cleanup slot in this class, so the row takes its deployment away itself.
        SetDeployment({});
    }

    void refused_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not Base64") << u"9IzP*AMi5Q=="_qs;
        QTest::newRow("line break") << u"9IzP6AMi\n5Q=="_qs;
        QTest::newRow("non-Latin character") << u"9IzPéAMi5Q=="_qs;
        // Valid Base64 that deciphers without complaint. The format has no tag, so the UTF-8 check
        // is what refuses it.
        QTest::newRow("opens to bytes that are not UTF-8") << u"Su0="_qs;
    }
    void refused()
    {
        QFETCH(QString, stored);
        bool ok = true;
        QCOMPARE(OpenStoredTextWith(stored, Passphrase, &ok), QString());
        QVERIFY(!ok);
    }

    void noPassphraseOpensNothing()
    {
        SetDeployment({});
        bool ok = true;
        // This same text opens to "GCM" in openStoredText, so the refusal is due to the missing
        // passphrase.
        QCOMPARE(OpenStoredText(u"8tDz"_qs, &ok), QString());
        QVERIFY(!ok);
    }
};

QTEST_APPLESS_MAIN(tst_StoredText)
#include "tst_storedtext.moc"
