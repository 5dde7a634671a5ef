#pragma once
#include <QByteArray>
#include <QString>

// Base64 of text: the text's UTF-8 bytes in the standard alphabet with "="
// fill and no line breaks. Every protocol field and the launch argument
// travel this way.
QString EncodeBase64(const QString &text);

// The inverse. Input is taken in whole groups of four characters; what
// follows the last whole group is ignored, and characters outside the
// alphabet are not refused (callers check the decoded content).
QString DecodeBase64(const QString &base64);

QByteArray EncodeBase64Bytes(const QByteArray &bytes);
QByteArray DecodeBase64Bytes(const QByteArray &base64);
