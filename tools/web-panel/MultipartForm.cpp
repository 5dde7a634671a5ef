/*
 * Splits a form body by its boundary in one forward pass. The boundary comes from the content type
 * through the same parameter lookup that later reads each part's disposition header, and the scan
 * moves from delimiter to delimiter, copying the bytes between them. A malformed spot drops the
 * parts gathered so far and returns an empty list with ok left false.
 */
#include "MultipartForm.h"

namespace {
QByteArray parameter(const QByteArray &header, const QByteArray &name)
{
    // name=value or name="value", after a ";".
    const QList<QByteArray> items = header.split(';');
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QByteArray item = items.at(i).trimmed();
        const qsizetype eq = item.indexOf('=');
        if (eq <= 0 || item.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray value = item.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// Tells an empty parameter from a missing one, which parameter() cannot, since it returns an empty
// value for both: filename="" still marks a file part.
bool hasParameter(const QByteArray &header, const QByteArray &name)
{
    const QList<QByteArray> items = header.split(';');
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QByteArray item = items.at(i).trimmed();
        const qsizetype eq = item.indexOf('=');
        if (eq > 0 && item.left(eq).trimmed().toLower() == name)
            return true;
    }
    return false;
}
} // namespace

QList<FormPart> ParseMultipartForm(const QByteArray &contentType, const QByteArray &body, bool *ok)
{
    if (ok)
        *ok = false;
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data"))
        return {};
    const QByteArray boundary = parameter(contentType, "boundary");
    if (boundary.isEmpty())
        return {};
    const QByteArray delimiter = "--" + boundary;

    QList<FormPart> parts;
    // Bytes before the first delimiter are skipped.
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return {};
    // Each pass starts with pos on the first dash of a delimiter.
    for (;;) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return {};
        pos += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            return {};
        FormPart part;
        for (const QByteArray &line : body.mid(pos, headEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const qsizetype colon = l.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = l.left(colon).trimmed().toLower();
            const QByteArray value = l.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = QString::fromUtf8(parameter(value, "name"));
                part.isFile = hasParameter(value, "filename");
                part.fileName = QString::fromUtf8(parameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        const qsizetype dataStart = headEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so it is left out of the
        // data, while line breaks inside the data stay.
        const qsizetype next = body.indexOf("\r\n" + delimiter, dataStart);
        if (next < 0)
            return {};
        part.data = body.mid(dataStart, next - dataStart);
        parts.append(part);
        // Skips that line break's two bytes, which puts pos on the dashes again as the loop
        // expects.
        pos = next + 2;
    }
    // Reached only through the closing delimiter, so an empty list with ok true is a form without
    // parts.
    if (ok)
        *ok = true;
    return parts;
}
