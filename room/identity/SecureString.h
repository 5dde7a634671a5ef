#pragma once
#include <QString>

#include <memory>

// A text holder that zeroes its characters when the last reference goes, so
// cipher settings do not linger in freed memory.
class ISecureString
{
public:
    virtual ~ISecureString() = default;
    virtual QString Data() const = 0;
    virtual qsizetype Length() const = 0;
};

class TSecureString final : public ISecureString
{
public:
    explicit TSecureString(const QString &text);
    ~TSecureString() override;
    TSecureString(const TSecureString &) = delete;
    TSecureString &operator=(const TSecureString &) = delete;

    // The returned text shares the holder's characters; a copy still alive
    // when the holder goes keeps them from being wiped.
    QString Data() const override;
    qsizetype Length() const override;

private:
    QString FData;
};

// Holder of a private copy of text; text itself is zeroed when its buffer is
// not shared with another string (a literal or a shared copy is left alone).
std::shared_ptr<ISecureString> NewSecureString(QString &text);

// Zeroes the characters of text when it is not empty and its buffer is not
// shared; the length stays. Returns whether it wiped.
bool WipeText(QString &text);

// Zeroes the bytes of bytes when its buffer is not shared.
bool WipeBytes(QByteArray &bytes);

// Decodes deciphered bytes as strict UTF-8 into text and wipes the bytes.
// Bytes that are not valid UTF-8 give false, and the partly decoded text is
// wiped too.
bool DecodeUtf8AndWipe(QByteArray &bytes, QString &text);
