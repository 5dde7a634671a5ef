#include "shared/Base64.h"

QByteArray EncodeBase64Bytes(const QByteArray &bytes)
{
    return bytes.toBase64();
}

QByteArray DecodeBase64Bytes(const QByteArray &base64)
{
    // Count groups over alphabet characters only, so stray characters
    // neither break the grouping nor make the decoder read a partial group.
    QByteArray clean;
    clean.reserve(base64.size());
    for (char c : base64) {
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                           || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
        if (alpha)
            clean.append(c);
    }
    clean.truncate(clean.size() - clean.size() % 4);
    return QByteArray::fromBase64(clean);
}

QString EncodeBase64(const QString &text)
{
    return QString::fromLatin1(EncodeBase64Bytes(text.toUtf8()));
}

QString DecodeBase64(const QString &base64)
{
    return QString::fromUtf8(DecodeBase64Bytes(base64.toLatin1()));
}
