/*
 * Loads and saves the lobby's small line files and edits the lists read from them. The account
 * functions and SettingsToWrite work in memory only; a change reaches the disk when the caller
 * passes the list to WriteLines.
 */
#include "lobby/core/LobbyFiles.h"

#include "lobby/core/PanelAnswers.h"

#include <QFile>
#include <QSaveFile>

namespace LobbyFiles {

namespace {
// Both files hold a few short lines; anything larger is not one of them.
constexpr qint64 MaxFileSize = 1024 * 1024;
constexpr int SettingsLineCount = 10;
} // namespace

QStringList ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A longer file is cut at the limit, not refused.
    QByteArray bytes = file.read(MaxFileSize);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return PanelAnswers::SplitLines(QString::fromUtf8(bytes));
}

bool WriteLines(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    file.write(bytes);
    // QSaveFile remembers a failed write, so commit() reports it too and the old file then stays
    // untouched.
    return file.commit();
}

// Exact comparison: "Demo" and "demo" are two accounts.
bool SameAccount(const QString &a, const QString &b) { return a == b; }

bool ContainsAccount(const QStringList &accounts, const QString &account)
{
    for (const QString &line : accounts)
        if (SameAccount(line, account))
            return true;
    return false;
}

bool AddAccount(QStringList &accounts, const QString &account)
{
    if (ContainsAccount(accounts, account))
        return false;
    accounts.append(account);
    return true;
}

bool RemoveAccount(QStringList &accounts, const QString &account)
{
    // Removes duplicates as well, which a file edited elsewhere may hold.
    return accounts.removeIf([&](const QString &line) { return SameAccount(line, account); }) > 0;
}

QStringList SettingsToWrite(const QStringList &fileLines, const QString &language, const QString &color,
                            const QString &size)
{
    QStringList lines{language, color, size};
    if (fileLines.size() >= SettingsLineCount) {
        lines += fileLines.mid(3, SettingsLineCount - 3);
    } else {
        lines += {QString(), QString(), QString()};
        for (int i = 0; i < 4; ++i)
            lines += QStringLiteral("NO");
    }
    return lines;
}

} // namespace LobbyFiles
