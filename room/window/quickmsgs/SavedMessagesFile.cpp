/*
 * Converts the saved messages between the bytes on disk and string lists, and shapes those lists
 * for the menu and the editor. Reading keeps blank lines, because a line's position is its field
 * in the editor; only the menu list drops blanks and duplicates.
 */
#include "room/window/quickmsgs/SavedMessagesFile.h"

#include "shared/ExeFolder.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QByteArray Utf8Mark("\xEF\xBB\xBF");
}

QString SavedMessagesFilePath() { return GetDataFolder() + QStringLiteral("Msgs.dat"); }

QStringList ReadSavedMessagesFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(Utf8Mark))
        bytes.remove(0, Utf8Mark.size());
    QString text = QString::fromUtf8(bytes);
    if (text.isEmpty())
        return {};
    // CRLF goes first; otherwise its CR would become a second line break and add an empty message.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\r\nb\r\n" splits into "a", "b" and "". Only that last piece is dropped, so earlier blank
    // lines keep their slots.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString StoredFieldText(const QString &text)
{
    QString stored = text;
    // The pair is replaced first so that it yields one blank, not two.
    stored.replace(QLatin1String("\r\n"), QLatin1String(" "));
    stored.replace(QLatin1Char('\r'), QLatin1Char(' '));
    stored.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return stored;
}

QByteArray SavedMessagesFileBytes(const QStringList &fields)
{
    QByteArray bytes = Utf8Mark;
    for (int i = 0; i < SavedMessageSlots; ++i) {
        if (i < fields.size())
            bytes += StoredFieldText(fields.at(i)).toUtf8();
        // Written for missing fields too: an empty list gives 3 + 12 * 2 = 27 bytes.
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteSavedMessagesFile(const QString &path, const QStringList &fields)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = SavedMessagesFileBytes(fields);
    if (file.write(bytes) != bytes.size()) {
        // Discards the temporary file, leaving the previous Msgs.dat in place.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QStringList SavedMessageMenuTexts(const QStringList &lines)
{
    QStringList texts;
    for (const QString &line : lines) {
        // " Hi " and "Hi" become one entry, while "hi" stays separate because case counts.
        const QString text = line.trimmed();
        if (!text.isEmpty() && !texts.contains(text))
            texts << text;
    }
    return texts;
}

QStringList SavedMessageEditorFields(const QStringList &lines)
{
    QStringList fields = lines.mid(0, SavedMessageSlots);
    while (fields.size() < SavedMessageSlots)
        fields << QString();
    return fields;
}
