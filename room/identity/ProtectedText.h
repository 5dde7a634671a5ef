#pragma once
#include <QString>

// Protected text: the Base64 (one line) of a password-based AES-256 frame
// over the UTF-8 bytes of a plain text. The room server holds the same four
// codec settings and opens the login lines with them.
//   key  = PBKDF2-HMAC-SHA256(password, salt, 10000 iterations, 32 bytes)
//   GCM: salt(16) | nonce(12) | ciphertext | tag(16)
//   CBC: salt(16) | iv(16) | ciphertext with PKCS#7 padding
enum class ProtectedTextError {
    None,
    SettingsUnreadable,  // a stored codec setting did not open
    UnknownStreamCipher, // setting words this codec does not know
    UnknownBlockCipher,
    UnknownChainMode,
    EmptyPassword,
    MalformedInput,   // not Base64, or too short for the frame
    DecryptionFailed, // wrong password or changed bytes
    NotText,          // opened bytes are not UTF-8
    CipherFailure,    // the crypto library refused
};

inline constexpr int ProtectedTextIterations = 10000;
inline constexpr int ProtectedTextSaltSize = 16;
inline constexpr int ProtectedTextGcmNonceSize = 12;
inline constexpr int ProtectedTextGcmTagSize = 16;
inline constexpr int ProtectedTextCbcIvSize = 16;

// Words of the codec settings understood here.
inline constexpr char16_t ProtectedTextStreamCipher[] = u"StreamToBlock";
inline constexpr char16_t ProtectedTextBlockCipher[] = u"AES-256";
inline constexpr char16_t ProtectedTextModeGcm[] = u"GCM";
inline constexpr char16_t ProtectedTextModeCbc[] = u"CBC";

// A short English description, for logs of failures and start-up errors.
QString ProtectedTextErrorText(ProtectedTextError error);

// Checks the four opened setting words.
ProtectedTextError CheckProtectedTextSettings(const QString &streamCipherId, const QString &blockCipherId,
                                              const QString &chainModeId, const QString &password);

// With the four codec settings opened from the deployment. On failure the
// result is empty and *error says why; nothing partial is ever returned.
QString EncryptProtectedText(const QString &plain, ProtectedTextError *error = nullptr);
QString DecryptProtectedText(const QString &protectedText, ProtectedTextError *error = nullptr);

// The same with explicit settings (used by the server stand-in and tests).
QString EncryptProtectedTextWith(const QString &plain, const QString &streamCipherId, const QString &blockCipherId,
                                 const QString &chainModeId, const QString &password,
                                 ProtectedTextError *error = nullptr);
QString DecryptProtectedTextWith(const QString &protectedText, const QString &streamCipherId,
                                 const QString &blockCipherId, const QString &chainModeId, const QString &password,
                                 ProtectedTextError *error = nullptr);
