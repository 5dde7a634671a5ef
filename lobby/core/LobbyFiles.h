#pragma once
#include <QString>
#include <QStringList>

// fav.dat and st.dat as the lobby reads and writes them: UTF-8 text (a
// byte-order mark is honoured), CRLF line ends, written whole through a
// temporary file and a rename.
namespace LobbyFiles {

// The file's lines as a string list reads them; empty when it is missing.
QStringList ReadLines(const QString &path);

// Writes every line followed by CRLF. False when it could not be written.
bool WriteLines(const QString &path, const QStringList &lines);

// The one comparison of room accounts, used for finding and removing.
bool SameAccount(const QString &a, const QString &b);

bool ContainsAccount(const QStringList &accounts, const QString &account);

// Appends the account unless it is already there; true when it was added.
bool AddAccount(QStringList &accounts, const QString &account);

// Removes every line naming the account; true when one was there.
bool RemoveAccount(QStringList &accounts, const QString &account);

// The ten lines the lobby writes into st.dat: the language, colour and size
// first; lines 3 to 9 kept from a file that already has ten lines (they are
// the room client's font style, private-chat block and alert switches),
// else three empty lines and "NO" four times.
QStringList SettingsToWrite(const QStringList &fileLines, const QString &language, const QString &color,
                            const QString &size);

} // namespace LobbyFiles
