#pragma once
// A multipart/form-data body split into its parts, in order.

#include <QByteArray>
#include <QList>
#include <QString>

struct FormPart {
    QString name;
    QString fileName;    // empty for a plain field
    bool isFile = false; // a filename parameter was given
    QByteArray contentType;
    QByteArray data;
};

// The parts of body, or nothing when contentType is not multipart/form-data
// with a boundary or the body is not well formed.
QList<FormPart> ParseMultipartForm(const QByteArray &contentType, const QByteArray &body, bool *ok = nullptr);
