#pragma once
#include <QString>
#include <QStringList>

// st.dat: ten lines of user settings in the data folder, CRLF line ends,
// shared with the lobby.

QString SettingsFilePath();

// The file's lines as the platform's string-list loader sees them: split at
// CRLF, LF or CR, a final line break ending the last line rather than adding
// an empty one. Empty when the file is missing.
QStringList ReadSettingsLines(const QString &path);

// Takes lines 0 to 2 into language, colour and size when there are at least
// three, and lines 3 to 9 into the font style, privacy and alert switches
// when there are at least ten; otherwise those values stay as they are.
void ApplySettingsLines(const QStringList &lines);

// The ten values of the session state, in file order.
QStringList CurrentSettingsLines();

// Writes the lines whole through a temporary file and a rename, so the
// lobby never reads half a file. False when it could not be written.
bool WriteSettingsLines(const QString &path, const QStringList &lines);
