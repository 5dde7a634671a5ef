/*
 * Opens and seals the short texts kept in the deployment settings. OpenStoredText gets the
 * passphrase by undoing a letter shift, then OpenStoredTextWith decodes the Base64, runs AES-256
 * in CFB-8 and checks the UTF-8. SealStoredText is the reverse path for a passphrase given
 * directly. Key and IV both come from the passphrase, so nothing else has to be stored beside a
 * text.
 */
#include "room/identity/StoredText.h"

#include "room/identity/SecureString.h"
#include "shared/DeploymentSettings.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Key and IV of the stored-text cipher, wiped when they go.
struct StoredTextKey {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> key{};
    std::array<unsigned char, 16> iv{};
    bool valid = false;

    // The key is the SHA-256 of the passphrase's UTF-8 bytes, and the IV is one zero block
    // encrypted under that key. A change to either step would keep texts already stored from
    // opening.
    explicit StoredTextKey(const QString &passphrase)
    {
        QByteArray bytes = passphrase.toUtf8();
        SHA256(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()), key.data());
        WipeBytes(bytes);

        CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
        const std::array<unsigned char, 16> zero{};
        int outLen = 0;
        // One whole block goes in and has to come out of the update, so no final call is made.
        valid = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) == 1
                && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1
                && EVP_EncryptUpdate(ctx.get(), iv.data(), &outLen, zero.data(), int(zero.size())) == 1
                && outLen == int(iv.size());
    }
    ~StoredTextKey()
    {
        OPENSSL_cleanse(key.data(), key.size());
        OPENSSL_cleanse(iv.data(), iv.size());
    }
};

// AES-256 CFB-8 in either direction; output has the input's length.
bool RunCfb8(const QString &passphrase, const QByteArray &input, QByteArray &output, bool encrypt)
{
    StoredTextKey material(passphrase);
    if (!material.valid)
        return false;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cfb8(), nullptr, material.key.data(), material.iv.data(),
                             encrypt ? 1 : 0)
               != 1)
        return false;
    // CFB-8 gives one byte for each input byte; the extra 16 are spare room, cut off once the
    // length is known.
    output.resize(input.size() + 16);
    int len = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char *>(output.data()), &len,
                         reinterpret_cast<const unsigned char *>(input.constData()), int(input.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(output.data()) + len, &tail) != 1) {
        WipeBytes(output);
        output.clear();
        return false;
    }
    output.resize(len + tail);
    return true;
}

// One shift per key character: "A" to "Z" give 0 to 25; from the first
// character that is not a capital letter on, every shift is 0.
std::vector<int> KeyShifts(const QString &key)
{
    // "ABcD" gives 0, 1, 0, 0: the D comes after the stop and keeps this initial 0.
    std::vector<int> shifts(size_t(key.size()), 0);
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c < u'A' || c > u'Z')
            break;
        shifts[size_t(i)] = c - u'A';
    }
    return shifts;
}

// direction 1 subtracts the shifts, -1 adds them. The key position follows the index in the text,
// so characters that are not letters use up a shift too: decoding "b-D" with key "BC" gives "a-C",
// the D being moved by the B again.
QString LetterShift(const QString &text, const QString &key, int direction)
{
    QString copy(text.constData(), text.size());
    if (copy.isEmpty() || key.isEmpty())
        return copy;
    const std::vector<int> shifts = KeyShifts(key);
    for (qsizetype i = 0; i < copy.size(); ++i) {
        const char16_t c = copy[i].unicode();
        const int s = shifts[size_t(i % key.size())] * direction;
        if (c >= u'A' && c <= u'Z')
            copy[i] = QChar(char16_t(u'A' + FloorMod(int(c - u'A') - s, 26)));
        else if (c >= u'a' && c <= u'z')
            copy[i] = QChar(char16_t(u'a' + FloorMod(int(c - u'a') - s, 26)));
    }
    return copy;
}

} // namespace

// The remainder from 0 to n - 1, so a shift below "A" wraps round: FloorMod(-1, 26) is 25, which
// is "Z".
int FloorMod(int a, int n)
{
    if (n <= 0)
        return 0;
    const int r = a % n; // C++ truncates toward zero
    return r < 0 ? r + n : r;
}

QString LetterShiftDecode(const QString &text, const QString &key) { return LetterShift(text, key, 1); }

QString LetterShiftEncode(const QString &text, const QString &key) { return LetterShift(text, key, -1); }

// True in *ok means that the Base64, cipher and UTF-8 steps passed; whether the text is a usable
// setting is for the callers to check.
QString OpenStoredTextWith(const QString &stored, const QString &passphrase, bool *ok)
{
    if (ok)
        *ok = false;
    const auto decoded = QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    QByteArray plain;
    if (!RunCfb8(passphrase, decoded.decoded, plain, false))
        return {};
    QString opened;
    if (!DecodeUtf8AndWipe(plain, opened))
        return {};
    if (ok)
        *ok = true;
    return opened;
}

QString OpenStoredText(const QString &stored, bool *ok)
{
    const DeploymentSettings &settings = Deployment();
    QString passphrase = LetterShiftDecode(settings.StoredTextScrambled, settings.StoredTextKey);
    if (passphrase.isEmpty()) {
        if (ok)
            *ok = false;
        return {};
    }
    QString opened = OpenStoredTextWith(stored, passphrase, ok);
    WipeText(passphrase);
    return opened;
}

// Takes the passphrase itself, not its scrambled form; OpenStoredTextWith with the same one gives
// plain back. Empty when the cipher fails.
QString SealStoredText(const QString &plain, const QString &passphrase)
{
    QByteArray bytes = plain.toUtf8();
    QByteArray sealed;
    const bool done = RunCfb8(passphrase, bytes, sealed, true);
    WipeBytes(bytes);
    if (!done)
        return {};
    return QString::fromLatin1(sealed.toBase64());
}
