#pragma once
#include <QString>
#include <QStringList>

// Msgs.dat: the user's twelve saved quick messages, one a line, in the data
// folder. Read as UTF-8 with or without a byte-order mark and with CRLF, LF
// or CR line ends; written with the mark, twelve lines, CRLF.

inline constexpr int SavedMessageSlots = 12;

QString SavedMessagesFilePath();

// The file's lines, a final line break ending the last line rather than
// adding an empty one. Empty when the file is missing or unreadable.
QStringList ReadSavedMessagesFile(const QString &path);

// The bytes written for the given fields: the mark, then exactly twelve
// lines (missing fields empty, extra ones dropped), each ended by CRLF.
// A line break inside a field becomes a blank so the file keeps its shape.
QByteArray SavedMessagesFileBytes(const QStringList &fields);

// Writes the fields whole through a temporary file and a rename.
// False when the file could not be written.
bool WriteSavedMessagesFile(const QString &path, const QStringList &fields);

// A field's text as it is stored: each line break (CRLF, LF or CR) a blank.
QString StoredFieldText(const QString &text);

// The menu entries for the saved lines: each line trimmed, empty ones
// skipped, a text already listed not listed again.
QStringList SavedMessageMenuTexts(const QStringList &lines);

// What the editor's twelve fields show: the first lines, the rest empty.
QStringList SavedMessageEditorFields(const QStringList &lines);
