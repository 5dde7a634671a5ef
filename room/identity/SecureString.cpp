#include "room/identity/SecureString.h"

#include <QStringDecoder>

#include <openssl/crypto.h>

TSecureString::TSecureString(const QString &text)
    : FData(text.constData(), text.size()) // own buffer, never shared with text
{ }

TSecureString::~TSecureString() { WipeText(FData); }

QString TSecureString::Data() const { return FData; }

qsizetype TSecureString::Length() const { return FData.size(); }

std::shared_ptr<ISecureString> NewSecureString(QString &text)
{
    auto holder = std::make_shared<TSecureString>(text);
    WipeText(text);
    return holder;
}

bool WipeText(QString &text)
{
    // isDetached() is false for literals (static data) and shared buffers;
    // data() then cannot make a copy behind our back.
    if (text.isEmpty() || !text.isDetached())
        return false;
    OPENSSL_cleanse(text.data(), size_t(text.size()) * sizeof(QChar));
    return true;
}

bool WipeBytes(QByteArray &bytes)
{
    if (bytes.isEmpty() || !bytes.isDetached())
        return false;
    OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    return true;
}

bool DecodeUtf8AndWipe(QByteArray &bytes, QString &text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(bytes);
    const bool valid = !utf8.hasError();
    WipeBytes(bytes);
    if (!valid) {
        WipeText(text);
        text.clear();
    }
    return valid;
}
