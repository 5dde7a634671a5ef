// The protected-text codec and the self-wiping holder of its settings. The
// fixed vectors were made with Python's "cryptography" package (PBKDF2,
// AES-GCM, AES-CBC with PKCS#7), with salt 00..0f, nonce 20..2b, IV 40..4f.
#include "room/identity/ProtectedText.h"
#include "room/identity/SecureString.h"
#include "room/identity/StoredText.h"
#include "shared/DeploymentSettings.h"

#include <QTest>

// settingWords carries this enum in a test data column, and QTest stores column values through
// Qt's metatype system.
Q_DECLARE_METATYPE(ProtectedTextError)

namespace {
const QString Stream = QStringLiteral("StreamToBlock");
const QString Block = QStringLiteral("AES-256");
const QString VectorPassword = QStringLiteral("correct horse");
const QString VectorPlain = QStringLiteral("AULogin|room1|أحمد|");
// The bytes are salt (16), nonce (12), ciphertext, tag (16). VectorPlain is 23 bytes of UTF-8, as
// each of its four Arabic letters takes two, so this frame holds 16 + 12 + 23 + 16 = 67 bytes.
const QString GcmVector = QStringLiteral(
    "AAECAwQFBgcICQoLDA0ODyAhIiMkJSYnKCkqK20tkXIr5feRREL0Ml6MDK6W+qVyjoOvf6UCue9NAHpNQMRvbPDnXw==");
// Salt (16), IV (16), then the padded ciphertext: 23 bytes fill up to 32, so the frame holds 64
// bytes.
const QString CbcVector =
    QStringLiteral("AAECAwQFBgcICQoLDA0OD0BBQkNERUZHSElKS0xNTk8umC9ib2nBLtsEe7Zpz4qalYrKu4nILFRJGihHMtAtfw==");
const QString GcmEmptyVector = QStringLiteral("AAECAwQFBgcICQoLDA0ODyAhIiMkJSYnKCkqK7TNJyE4azzuu2ClOtmC3PQ=");
// Empty text still gives one full block of padding under PKCS#7, so this frame is 16 + 16 + 16 =
// 48 bytes, while the empty GCM frame has only salt, nonce and tag, 44 bytes.
const QString CbcEmptyVector = QStringLiteral("AAECAwQFBgcICQoLDA0OD0BBQkNERUZHSElKS0xNTk+03fjQ+8kIpK1O+qoyJR7m");

// Also true for an empty text, so callers check the size as well to tell wiped characters from a
// cleared string.
bool AllZero(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() == 0; });
}

// A deployment whose stored texts open to the given codec settings.
DeploymentSettings DeploymentFor(const QString &mode, const QString &password)
{
    DeploymentSettings d;
    d.StoredTextScrambled = QStringLiteral("Lwvexqe2026");
    d.StoredTextKey = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
    // All four settings must be sealed with the passphrase that the two fields above decode to,
    // since only those two fields, not the passphrase itself, go into the deployment.
    const QString passphrase = LetterShiftDecode(d.StoredTextScrambled, d.StoredTextKey);
    d.StreamCipherId = SealStoredText(Stream, passphrase);
    d.BlockCipherId = SealStoredText(Block, passphrase);
    d.ChainModeId = SealStoredText(mode, passphrase);
    d.CodecPassword = SealStoredText(password, passphrase);
    return d;
}
} // namespace

class tst_ProtectedText : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this after each test function and each data row, even when a comparison has
    // returned early, so a deployment set by one row cannot leak into the next.
    void cleanup() { SetDeployment({}); }

    // ---- self-wiping holder ---------------------------------------------
    void secureStringWipesUnsharedSource()
    {
        // fromLatin1 gives the string a heap buffer with a single owner. That is the one case
        // where the characters may be overwritten in place; a QStringLiteral here would test
        // something else.
        QString source = QString::fromLatin1("s3cret-pw");
        auto holder = NewSecureString(source);
        QCOMPARE(holder->Data(), u"s3cret-pw"_qs);
        QCOMPARE(holder->Length(), 9);
        // The wipe overwrites and does not clear: nine characters remain, all zero. Without this
        // check an emptied string would pass AllZero too.
        QCOMPARE(source.size(), 9);
        QVERIFY(AllZero(source));
    }
    // With two owners, wiping in place would destroy the other string's text, and detaching first
    // would only wipe a fresh copy. So the source has to stay as it is, while the holder still
    // gets the text.
    void secureStringLeavesSharedSource()
    {
        QString source = QString::fromLatin1("s3cret-pw");
        const QString other = source; // shares the characters
        auto holder = NewSecureString(source);
        QCOMPARE(source, u"s3cret-pw"_qs);
        QCOMPARE(other, u"s3cret-pw"_qs);
        QCOMPARE(holder->Data(), u"s3cret-pw"_qs);
    }
    // A QStringLiteral points at static data that no string owns and that may be read-only, so the
    // holder must copy from it without writing to it.
    void secureStringLeavesLiteral()
    {
        QString literal = QStringLiteral("literal");
        auto holder = NewSecureString(literal);
        QCOMPARE(literal, u"literal"_qs);
        QCOMPARE(holder->Data(), u"literal"_qs);
    }
    void secureStringEmpty()
    {
        QString empty;
        auto holder = NewSecureString(empty);
        QCOMPARE(holder->Length(), 0);
        QVERIFY(holder->Data().isEmpty());
    }
    void holderOwnsItsCopy()
    {
        // The holder's buffer is its own, so wiping it on release cannot
        // touch the caller's text, and a copy taken from it keeps it alive.
        QString source = QString::fromLatin1("abc");
        // This second owner keeps the source from being wiped when the holder takes it, so the
        // last comparison can show what releasing the holder does to the caller's text.
        const QString keep = source;
        QString taken;
        {
            // The inner scope releases the holder before the texts are compared. Its buffer is
            // then still shared with the taken copy, so a release that zeroed it regardless would
            // turn "abc" into three null characters.
            auto holder = NewSecureString(source);
            taken = holder->Data();
            QVERIFY(taken.constData() != keep.constData());
        }
        QCOMPARE(taken, u"abc"_qs);
        QCOMPARE(keep, u"abc"_qs);
    }
    void wipeText_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("wiped");
        QTest::newRow("unshared") << false << true;
        QTest::newRow("shared") << true << false;
    }
    void wipeText()
    {
        QFETCH(bool, shared);
        QFETCH(bool, wiped);
        QString text = QString::fromLatin1("xyz");
        QString copy;
        // The assignment adds a second owner to the same buffer. In the other row the copy stays
        // null and the text is the sole owner.
        if (shared)
            copy = text;
        // The result tells whether the wipe took place, so a caller can learn that a shared text
        // was left readable. The next line checks that the characters agree with that answer.
        QCOMPARE(WipeText(text), wiped);
        QCOMPARE(AllZero(text), wiped);
        QCOMPARE(text.size(), 3);
    }

    void decodeUtf8AndWipe_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("pass") << true << u"pass"_qs;
        QTest::newRow("arabic") << QString::fromUtf8("كلمة").toUtf8() << true << u"كلمة"_qs;
        // 0x80 can only continue a character, and no lead byte comes before it.
        QTest::newRow("lone continuation byte") << QByteArray("ab\x80") << false << QString();
        // C0 AF would spell U+002F in two bytes. UTF-8 allows only the shortest form, the single
        // byte 2F, so a strict decoder refuses it.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false << QString();
        // Two Arabic letters make four bytes. Dropping the last leaves one whole letter and a lead
        // byte with nothing after it, and the whole input is refused, not just its tail.
        QTest::newRow("cut in the middle") << QString::fromUtf8("كل").toUtf8().chopped(1) << false << QString();
    }
    void decodeUtf8AndWipe()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        // The fetched array shares its buffer with the data table. Detaching makes it the sole
        // owner, so the wipe works on this row's own bytes.
        bytes.detach();
        const qsizetype size = bytes.size();
        // Starts with old text so that the failing rows prove the output is emptied and not merely
        // left alone.
        QString decoded = QStringLiteral("left over");
        QCOMPARE(DecodeUtf8AndWipe(bytes, decoded), valid);
        QCOMPARE(decoded, text);
        // The deciphered bytes never outlive the decoding.
        QCOMPARE(bytes.size(), size);
        QVERIFY(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; }));
    }

    // ---- codec --------------------------------------------------------------
    void roundTrip_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("plain");
        for (const QString &mode : {u"GCM"_qs, u"CBC"_qs}) {
            QTest::addRow("%s ascii", qPrintable(mode)) << mode << u"2Login|acc|name|pw|"_qs;
            QTest::addRow("%s arabic", qPrintable(mode)) << mode << u"-1FD-مرحبا-n-Ω-2BD-"_qs;
            QTest::addRow("%s empty", qPrintable(mode)) << mode << QString();
            // Exactly 16 bytes is the padding edge: PKCS#7 adds a whole further block, so CBC
            // gives 32 bytes of ciphertext.
            QTest::addRow("%s one block", qPrintable(mode)) << mode << QString(16, u'x');
            // Long enough to show up an encoder that wraps its Base64 lines. In CBC, 1000 / 16 + 1
            // = 63 blocks, or 1008 bytes of ciphertext.
            QTest::addRow("%s long", qPrintable(mode)) << mode << QString(1000, u'|');
        }
    }
    void roundTrip()
    {
        QFETCH(QString, mode);
        QFETCH(QString, plain);
        // Starts at a failure value, so the check for None passes only if the call really writes
        // its result on success.
        ProtectedTextError error = ProtectedTextError::CipherFailure;
        const QString first = EncryptProtectedTextWith(plain, Stream, Block, mode, VectorPassword, &error);
        QCOMPARE(error, ProtectedTextError::None);
        QVERIFY(!first.isEmpty());
        QVERIFY(!first.contains(u'\n') && !first.contains(u'\r'));

        const QByteArray frame = QByteArray::fromBase64(first.toLatin1());
        const qsizetype utf8 = plain.toUtf8().size();
        // GCM keeps the UTF-8 length and adds 44 bytes. CBC rounds up to the next block and never
        // adds zero padding, hence the integer division plus one: 0 bytes give one block, 15 give
        // one, 16 give two.
        if (mode == u"GCM")
            QCOMPARE(frame.size(), 16 + 12 + utf8 + 16);
        else
            QCOMPARE(frame.size(), 16 + 16 + (utf8 / 16 + 1) * 16);

        // Fresh salt and nonce every time.
        const QString second = EncryptProtectedTextWith(plain, Stream, Block, mode, VectorPassword, &error);
        QVERIFY(second != first);

        error = ProtectedTextError::CipherFailure;
        QCOMPARE(DecryptProtectedTextWith(first, Stream, Block, mode, VectorPassword, &error), plain);
        QCOMPARE(error, ProtectedTextError::None);
        // Both texts open with the same password although they differ, because salt and nonce
        // travel in the frame and are read back from it.
        QCOMPARE(DecryptProtectedTextWith(second, Stream, Block, mode, VectorPassword, &error), plain);
    }

    void vectors_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("protectedText");
        QTest::addColumn<QString>("plain");
        QTest::newRow("GCM") << u"GCM"_qs << GcmVector << VectorPlain;
        QTest::newRow("CBC") << u"CBC"_qs << CbcVector << VectorPlain;
        QTest::newRow("GCM empty") << u"GCM"_qs << GcmEmptyVector << QString();
        QTest::newRow("CBC empty") << u"CBC"_qs << CbcEmptyVector << QString();
    }
    // Only decryption can be held against fixed vectors, since encryption draws a new salt and
    // nonce on each call. Together with roundTrip this ties the encrypting side to the outside
    // format too.
    void vectors()
    {
        QFETCH(QString, mode);
        QFETCH(QString, protectedText);
        QFETCH(QString, plain);
        ProtectedTextError error = ProtectedTextError::CipherFailure;
        QCOMPARE(DecryptProtectedTextWith(protectedText, Stream, Block, mode, VectorPassword, &error), plain);
        QCOMPARE(error, ProtectedTextError::None);
    }

    // GCM notices a wrong password by its tag. CBC has no tag, only the padding, and a wrong key
    // yields valid padding about once in 256 tries, so a new password added here has to be tried
    // against the CBC vector first.
    void wrongPassword_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("protectedText");
        QTest::addColumn<QString>("password");
        // For the CBC vector these passwords were checked to give bad padding.
        for (const QString &password : {u"correct horsf"_qs, u"Correct horse"_qs, u"x"_qs}) {
            QTest::addRow("GCM %s", qPrintable(password)) << u"GCM"_qs << GcmVector << password;
            QTest::addRow("CBC %s", qPrintable(password)) << u"CBC"_qs << CbcVector << password;
        }
    }
    void wrongPassword()
    {
        QFETCH(QString, mode);
        QFETCH(QString, protectedText);
        QFETCH(QString, password);
        ProtectedTextError error = ProtectedTextError::None;
        QCOMPARE(DecryptProtectedTextWith(protectedText, Stream, Block, mode, password, &error), QString());
        QCOMPARE(error, ProtectedTextError::DecryptionFailed);
    }

    // Walks through all 67 bytes of the frame: salt 0 to 15, nonce 16 to 27, ciphertext 28 to 50,
    // tag 51 to 66. A changed salt derives another key, and the other changes break the tag
    // directly. CBC is left out because it has no tag that covers the frame.
    void everyChangedByteFails()
    {
        const QByteArray frame = QByteArray::fromBase64(GcmVector.toLatin1());
        for (qsizetype i = 0; i < frame.size(); ++i) {
            QByteArray changed = frame;
            // Flipping the lowest bit changes the byte whatever its value and keeps the length, so
            // the expected error is DecryptionFailed and not MalformedInput.
            changed[i] = char(changed[i] ^ 0x01);
            ProtectedTextError error = ProtectedTextError::None;
            const QString opened = DecryptProtectedTextWith(QString::fromLatin1(changed.toBase64()), Stream, Block,
                                                            u"GCM"_qs, VectorPassword, &error);
            QVERIFY2(opened.isEmpty(), qPrintable(QString::number(i)));
            QCOMPARE(error, ProtectedTextError::DecryptionFailed);
        }
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("protectedText");
        QTest::newRow("GCM empty text") << u"GCM"_qs << QString();
        QTest::newRow("CBC empty text") << u"CBC"_qs << QString();
        QTest::newRow("not Base64") << u"GCM"_qs << u"AAEC*wQF"_qs;
        // QByteArray::fromBase64 skips such characters by default, so this row demands a stricter
        // check: the vector is valid but for the line break.
        QTest::newRow("line break inside") << u"GCM"_qs << QString(GcmVector).insert(8, u'\n');
        // One byte below the least GCM frame: 16 + 12 + 16 = 44.
        QTest::newRow("GCM shorter than salt, nonce and tag")
            << u"GCM"_qs << QString::fromLatin1(QByteArray(43, 'a').toBase64());
        // 32 bytes are just salt and IV. Even empty text needs one block after them, so the least
        // CBC frame is 48 bytes.
        QTest::newRow("CBC without a block") << u"CBC"_qs << QString::fromLatin1(QByteArray(32, 'a').toBase64());
        // 47 - 32 leaves 15 bytes of ciphertext, which is not a multiple of 16.
        QTest::newRow("CBC partial block") << u"CBC"_qs << QString::fromLatin1(QByteArray(47, 'a').toBase64());
    }
    void malformed()
    {
        QFETCH(QString, mode);
        QFETCH(QString, protectedText);
        ProtectedTextError error = ProtectedTextError::None;
        QCOMPARE(DecryptProtectedTextWith(protectedText, Stream, Block, mode, VectorPassword, &error), QString());
        QCOMPARE(error, ProtectedTextError::MalformedInput);
    }

    // Each row spoils a single word and keeps the others valid, so the expected error does not
    // depend on the order of the checks. The words are compared exactly, including case.
    void settingWords_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<ProtectedTextError>("expected");
        QTest::newRow("unknown stream") << u"native.StreamToBlock"_qs << Block << u"GCM"_qs << u"pw"_qs
                                        << ProtectedTextError::UnknownStreamCipher;
        QTest::newRow("unknown block") << Stream << u"AES-128"_qs << u"GCM"_qs << u"pw"_qs
                                       << ProtectedTextError::UnknownBlockCipher;
        QTest::newRow("unknown mode") << Stream << Block << u"ECB"_qs << u"pw"_qs
                                      << ProtectedTextError::UnknownChainMode;
        QTest::newRow("mode in small letters") << Stream << Block << u"gcm"_qs << u"pw"_qs
                                               << ProtectedTextError::UnknownChainMode;
        QTest::newRow("empty password") << Stream << Block << u"CBC"_qs << QString()
                                        << ProtectedTextError::EmptyPassword;
    }
    void settingWords()
    {
        QFETCH(QString, stream);
        QFETCH(QString, block);
        QFETCH(QString, mode);
        QFETCH(QString, password);
        QFETCH(ProtectedTextError, expected);
        QCOMPARE(CheckProtectedTextSettings(stream, block, mode, password), expected);
        ProtectedTextError error = ProtectedTextError::None;
        QCOMPARE(EncryptProtectedTextWith(u"x"_qs, stream, block, mode, password, &error), QString());
        QCOMPARE(error, expected);
        error = ProtectedTextError::None;
        // The settings are judged before the text. In the empty password row the mode is CBC, and
        // the 67-byte GCM vector leaves 35 bytes after salt and IV, which is malformed for CBC,
        // yet EmptyPassword must be reported.
        QCOMPARE(DecryptProtectedTextWith(GcmVector, stream, block, mode, password, &error), QString());
        QCOMPARE(error, expected);
        QVERIFY(!ProtectedTextErrorText(expected).isEmpty());
    }

    // ---- with the deployment's stored settings ----------------------------------
    void throughDeployment_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("GCM") << u"GCM"_qs;
        QTest::newRow("CBC") << u"CBC"_qs;
    }
    void throughDeployment()
    {
        QFETCH(QString, mode);
        SetDeployment(DeploymentFor(mode, VectorPassword));
        ProtectedTextError error = ProtectedTextError::CipherFailure;
        const QString sealed = EncryptProtectedText(VectorPlain, &error);
        QCOMPARE(error, ProtectedTextError::None);
        // Opening with the plain words what was sealed through the stored settings shows that both
        // routes use the same format and the same password. The error pointer may be left out.
        QCOMPARE(DecryptProtectedTextWith(sealed, Stream, Block, mode, VectorPassword), VectorPlain);
        QCOMPARE(DecryptProtectedText(sealed, &error), VectorPlain);
        QCOMPARE(error, ProtectedTextError::None);
        QCOMPARE(DecryptProtectedText(mode == u"GCM" ? GcmVector : CbcVector), VectorPlain);

        // Another deployment's password does not open it.
        SetDeployment(DeploymentFor(u"GCM"_qs, u"other"_qs));
        // The second deployment is set to GCM, so only in this row is the password the one thing
        // that differs.
        if (mode == u"GCM") {
            QCOMPARE(DecryptProtectedText(sealed, &error), QString());
            QCOMPARE(error, ProtectedTextError::DecryptionFailed);
        }
    }
    void unreadableSettings()
    {
        DeploymentSettings d = DeploymentFor(u"GCM"_qs, VectorPassword);
        // The other three settings stay readable, so the error comes from this one alone: '*' is
        // not a Base64 character.
        d.CodecPassword = u"not*base64"_qs;
        SetDeployment(d);
        ProtectedTextError error = ProtectedTextError::None;
        QCOMPARE(EncryptProtectedText(u"x"_qs, &error), QString());
        QCOMPARE(error, ProtectedTextError::SettingsUnreadable);
        error = ProtectedTextError::None;
        QCOMPARE(DecryptProtectedText(GcmVector, &error), QString());
        QCOMPARE(error, ProtectedTextError::SettingsUnreadable);

        SetDeployment({});
        QCOMPARE(EncryptProtectedText(u"x"_qs, &error), QString());
        QCOMPARE(error, ProtectedTextError::SettingsUnreadable);
    }
};

QTEST_APPLESS_MAIN(tst_ProtectedText)
#include "tst_protectedtext.moc"
