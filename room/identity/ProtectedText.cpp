/*
 * Turns text into a password-encrypted Base64 frame and back. The two short forms open the four
 * codec settings from the deployment and hand them to the forms with explicit settings, which
 * check them through ModeOf, convert between text, Base64 and bytes, and leave the frame to
 * Encrypt or Decrypt. The key is derived anew for each frame from the password and the salt at its
 * front, so the frame and the settings are enough to open it. Errors go through an optional
 * pointer, beside an empty result.
 */
#include "room/identity/ProtectedText.h"

#include "room/identity/SecureString.h"
#include "room/identity/StoredText.h"
#include "shared/DeploymentSettings.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Selects the frame layout as well as the cipher: IV length, tag length and the accepted body
// sizes follow from it.
enum class Mode { Gcm, Cbc };

void SetError(ProtectedTextError *out, ProtectedTextError value)
{
    if (out)
        *out = value;
}

unsigned char *Bytes(QByteArray &a) { return reinterpret_cast<unsigned char *>(a.data()); }

const unsigned char *Bytes(const QByteArray &a) { return reinterpret_cast<const unsigned char *>(a.constData()); }

const unsigned char *Bytes(QByteArrayView a) { return reinterpret_cast<const unsigned char *>(a.data()); }

// The derived key, wiped when it goes.
struct DerivedKey {
    std::array<unsigned char, 32> bytes{};
    bool valid = false;

    // Reads ProtectedTextSaltSize bytes at salt, so the salt has to be in place before the key is
    // made. Another iteration count, hash or key length would give other keys, and existing frames
    // would no longer open.
    DerivedKey(const QString &password, const unsigned char *salt)
    {
        QByteArray secret = password.toUtf8();
        valid = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), salt, ProtectedTextSaltSize,
                                  ProtectedTextIterations, EVP_sha256(), int(bytes.size()), bytes.data())
                == 1;
        WipeBytes(secret);
    }
    ~DerivedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// mode is written only when the settings pass. After the check the chaining word is one of two, so
// what is not GCM is CBC.
ProtectedTextError ModeOf(const QString &streamCipherId, const QString &blockCipherId, const QString &chainModeId,
                          const QString &password, Mode &mode)
{
    const ProtectedTextError check = CheckProtectedTextSettings(streamCipherId, blockCipherId, chainModeId, password);
    if (check != ProtectedTextError::None)
        return check;
    mode = chainModeId == QStringView(ProtectedTextModeGcm) ? Mode::Gcm : Mode::Cbc;
    return ProtectedTextError::None;
}

// Lays out salt, IV, body and tag in one buffer, sized for the worst case and cut at the end.
// Three plain bytes in GCM end as 16 + 12 + 3 + 16 = 47 bytes; in CBC they are padded to 16 and
// give 16 + 16 + 16 = 48.
bool Encrypt(Mode mode, const QByteArray &plain, const QString &password, QByteArray &frame)
{
    const int ivSize = mode == Mode::Gcm ? ProtectedTextGcmNonceSize : ProtectedTextCbcIvSize;
    const int tagSize = mode == Mode::Gcm ? ProtectedTextGcmTagSize : 0;
    // CBC pads to whole blocks; one extra block is the most it adds.
    const qsizetype bodyRoom = plain.size() + 16;
    frame.resize(ProtectedTextSaltSize + ivSize + bodyRoom + tagSize);
    // These pointers go into frame's buffer, so frame must not be resized until the last of them
    // has been used.
    unsigned char *salt = Bytes(frame);
    unsigned char *iv = salt + ProtectedTextSaltSize;
    unsigned char *body = iv + ivSize;
    // One call fills salt and IV, which lie side by side; the key derivation below then reads the
    // salt.
    if (RAND_bytes(salt, ProtectedTextSaltSize + ivSize) != 1)
        return false;
    DerivedKey key(password, salt);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!key.valid || !ctx)
        return false;
    const EVP_CIPHER *cipher = mode == Mode::Gcm ? EVP_aes_256_gcm() : EVP_aes_256_cbc();
    int len = 0;
    int tail = 0;
    // The cipher is set first without key and IV, because GCM needs its IV length before the IV
    // itself is given.
    if (EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr) != 1
        || (mode == Mode::Gcm && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, ivSize, nullptr) != 1)
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), iv) != 1
        || EVP_EncryptUpdate(ctx.get(), body, &len, Bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), body + len, &tail) != 1)
        return false;
    const int bodySize = len + tail;
    // The tag exists only after the final call. It goes right behind the real end of the body, not
    // behind the reserved room.
    if (mode == Mode::Gcm && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, body + bodySize) != 1)
        return false;
    frame.resize(ProtectedTextSaltSize + ivSize + bodySize + tagSize);
    return true;
}

// Undoes Encrypt, taking the body size from the frame's length. On DecryptionFailed plain may
// already hold deciphered bytes that did not pass the final check, so the caller has to wipe it
// and not use it.
ProtectedTextError Decrypt(Mode mode, const QByteArray &frame, const QString &password, QByteArray &plain)
{
    const int ivSize = mode == Mode::Gcm ? ProtectedTextGcmNonceSize : ProtectedTextCbcIvSize;
    const int tagSize = mode == Mode::Gcm ? ProtectedTextGcmTagSize : 0;
    const qsizetype bodySize = frame.size() - ProtectedTextSaltSize - ivSize - tagSize;
    // Has to come before the slicing below, which needs a frame that is long enough. GCM accepts
    // 44 bytes, an empty text. CBC always has a padding block, so 48 is its least, and 50 bytes
    // fail because a body of 18 is not a multiple of 16.
    if (bodySize < 0 || (mode == Mode::Cbc && (bodySize == 0 || bodySize % 16 != 0)))
        return ProtectedTextError::MalformedInput;
    const QByteArrayView parts(frame);
    const unsigned char *salt = Bytes(parts.first(ProtectedTextSaltSize));
    const unsigned char *iv = Bytes(parts.sliced(ProtectedTextSaltSize, ivSize));
    const unsigned char *body = Bytes(parts.sliced(ProtectedTextSaltSize + ivSize));
    // The tag is only read; OpenSSL's control call takes a non-const pointer.
    std::array<unsigned char, ProtectedTextGcmTagSize> tag{};
    if (mode == Mode::Gcm)
        std::copy(body + bodySize, body + bodySize + tagSize, tag.begin());

    DerivedKey key(password, salt);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!key.valid || !ctx)
        return ProtectedTextError::CipherFailure;
    const EVP_CIPHER *cipher = mode == Mode::Gcm ? EVP_aes_256_gcm() : EVP_aes_256_cbc();
    plain.resize(bodySize + 16);
    int len = 0;
    // Same order of calls as in Encrypt; the expected tag has to be set before the final call,
    // which compares it.
    if (EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr) != 1
        || (mode == Mode::Gcm && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, ivSize, nullptr) != 1)
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), iv) != 1
        || EVP_DecryptUpdate(ctx.get(), Bytes(plain), &len, body, int(bodySize)) != 1
        || (mode == Mode::Gcm && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) != 1))
        return ProtectedTextError::CipherFailure;
    int tail = 0;
    // Fails on a wrong tag (GCM) or bad padding (CBC).
    if (EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + len, &tail) != 1)
        return ProtectedTextError::DecryptionFailed;
    plain.resize(len + tail);
    return ProtectedTextError::None;
}

// Opens the four stored settings into self-wiping holders.
struct OpenedSettings {
    std::shared_ptr<ISecureString> streamCipherId, blockCipherId, chainModeId, password;
    // Stays true only if all four texts open; opening goes on after a failure, so each holder is
    // set either way.
    bool ok = true;

    OpenedSettings()
    {
        const DeploymentSettings &deployment = Deployment();
        streamCipherId = Open(deployment.StreamCipherId);
        blockCipherId = Open(deployment.BlockCipherId);
        chainModeId = Open(deployment.ChainModeId);
        password = Open(deployment.CodecPassword);
    }

private:
    std::shared_ptr<ISecureString> Open(const QString &stored)
    {
        bool opened = false;
        QString text = OpenStoredText(stored, &opened);
        ok = ok && opened;
        return NewSecureString(text);
    }
};

} // namespace

QString ProtectedTextErrorText(ProtectedTextError error)
{
    switch (error) {
    case ProtectedTextError::None: return QStringLiteral("no error");
    case ProtectedTextError::SettingsUnreadable: return QStringLiteral("a stored codec setting does not open");
    case ProtectedTextError::UnknownStreamCipher: return QStringLiteral("unknown stream cipher setting");
    case ProtectedTextError::UnknownBlockCipher: return QStringLiteral("unknown block cipher setting");
    case ProtectedTextError::UnknownChainMode: return QStringLiteral("unknown chaining mode setting");
    case ProtectedTextError::EmptyPassword: return QStringLiteral("the codec password is empty");
    case ProtectedTextError::MalformedInput: return QStringLiteral("the protected text is malformed");
    case ProtectedTextError::DecryptionFailed:
        return QStringLiteral("the protected text does not open with these settings");
    case ProtectedTextError::NotText: return QStringLiteral("the protected text does not hold UTF-8 text");
    case ProtectedTextError::CipherFailure: return QStringLiteral("the cipher library failed");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can report an enumerator left out.
    return QStringLiteral("unknown error");
}

// Compares exactly, letter case included, and reports the first mismatch in the order of the
// parameters.
ProtectedTextError CheckProtectedTextSettings(const QString &streamCipherId, const QString &blockCipherId,
                                              const QString &chainModeId, const QString &password)
{
    if (streamCipherId != QStringView(ProtectedTextStreamCipher))
        return ProtectedTextError::UnknownStreamCipher;
    if (blockCipherId != QStringView(ProtectedTextBlockCipher))
        return ProtectedTextError::UnknownBlockCipher;
    if (chainModeId != QStringView(ProtectedTextModeGcm) && chainModeId != QStringView(ProtectedTextModeCbc))
        return ProtectedTextError::UnknownChainMode;
    if (password.isEmpty())
        return ProtectedTextError::EmptyPassword;
    return ProtectedTextError::None;
}

QString EncryptProtectedTextWith(const QString &plain, const QString &streamCipherId, const QString &blockCipherId,
                                 const QString &chainModeId, const QString &password, ProtectedTextError *error)
{
    Mode mode = Mode::Gcm;
    const ProtectedTextError check = ModeOf(streamCipherId, blockCipherId, chainModeId, password, mode);
    if (check != ProtectedTextError::None) {
        SetError(error, check);
        return {};
    }
    QByteArray bytes = plain.toUtf8();
    QByteArray frame;
    const bool done = Encrypt(mode, bytes, password, frame);
    WipeBytes(bytes);
    if (!done) {
        SetError(error, ProtectedTextError::CipherFailure);
        return {};
    }
    SetError(error, ProtectedTextError::None);
    return QString::fromLatin1(frame.toBase64());
}

// The stages run in the order settings, Base64, frame and cipher, UTF-8; the first that fails sets
// the error, and a text comes back only when all have passed.
QString DecryptProtectedTextWith(const QString &protectedText, const QString &streamCipherId,
                                 const QString &blockCipherId, const QString &chainModeId, const QString &password,
                                 ProtectedTextError *error)
{
    Mode mode = Mode::Gcm;
    const ProtectedTextError check = ModeOf(streamCipherId, blockCipherId, chainModeId, password, mode);
    if (check != ProtectedTextError::None) {
        SetError(error, check);
        return {};
    }
    // Strict decoding: a stray character, a line break included, rejects the whole text instead of
    // being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(protectedText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        SetError(error, ProtectedTextError::MalformedInput);
        return {};
    }
    QByteArray plain;
    const ProtectedTextError result = Decrypt(mode, decoded.decoded, password, plain);
    if (result != ProtectedTextError::None) {
        WipeBytes(plain);
        SetError(error, result);
        return {};
    }
    QString text;
    if (!DecodeUtf8AndWipe(plain, text)) {
        SetError(error, ProtectedTextError::NotText);
        return {};
    }
    SetError(error, ProtectedTextError::None);
    return text;
}

QString EncryptProtectedText(const QString &plain, ProtectedTextError *error)
{
    const OpenedSettings settings;
    // Checked here, because a setting that did not open is an empty text and would otherwise be
    // reported as an unknown word or an empty password.
    if (!settings.ok) {
        SetError(error, ProtectedTextError::SettingsUnreadable);
        return {};
    }
    // The copies from Data() are temporaries that go at the end of this statement, before settings
    // does; the holders then own their buffers alone and can wipe them.
    return EncryptProtectedTextWith(plain, settings.streamCipherId->Data(), settings.blockCipherId->Data(),
                                    settings.chainModeId->Data(), settings.password->Data(), error);
}

QString DecryptProtectedText(const QString &protectedText, ProtectedTextError *error)
{
    const OpenedSettings settings;
    if (!settings.ok) {
        SetError(error, ProtectedTextError::SettingsUnreadable);
        return {};
    }
    return DecryptProtectedTextWith(protectedText, settings.streamCipherId->Data(), settings.blockCipherId->Data(),
                                    settings.chainModeId->Data(), settings.password->Data(), error);
}
