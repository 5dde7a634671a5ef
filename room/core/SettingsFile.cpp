/*
 * Moves the user settings between st.dat and the session state by way of a list of lines. A line's
 * position is its only label, so ApplySettingsLines and CurrentSettingsLines must keep the same
 * order. Reading and writing a path never touch the session state themselves.
 */
#include "room/core/SettingsFile.h"

#include "room/core/Constant.h"
#include "room/core/CoreLog.h"
#include "shared/ExeFolder.h"

#include <QFile>
#include <QSaveFile>

QString SettingsFilePath() { return GetDataFolder() + QStringLiteral("st.dat"); }

QStringList ReadSettingsLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // CRLF must go first; replacing the lone CR first would turn each CRLF into two breaks and add
    // empty lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\r\nb\r\n" splits into "a", "b" and "", and the last is dropped. Only one is dropped, so
    // an empty final setting survives a write and a read.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void ApplySettingsLines(const QStringList &lines)
{
    using namespace Constant;
    // A list of 3 to 9 lines sets just the first three values.
    if (lines.size() >= 3) {
        UiLanguage = lines[0];
        FontColor = lines[1];
        FontSize = lines[2];
    }
    if (lines.size() >= 10) {
        FontBold = lines[3];
        FontItalic = lines[4];
        FontUnderline = lines[5];
        BlockPrivate = lines[6];
        DisableSoundAlerts = lines[7];
        DisableAlertsWhileTalking = lines[8];
        DisableRoomNotice = lines[9];
    }
}

QStringList CurrentSettingsLines()
{
    using namespace Constant;
    // New values belong at the end, since inserting one would shift the meaning of every later
    // line.
    return {UiLanguage, FontColor, FontSize, FontBold, FontItalic, FontUnderline,
            BlockPrivate, DisableSoundAlerts, DisableAlertsWhileTalking, DisableRoomNotice};
}

bool WriteSettingsLines(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcRoomCore) << "st.dat could not be written:" << file.errorString();
        return false;
    }
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    file.write(bytes);
    // A failed write also makes commit fail, so this one check covers both, and the existing file
    // then stays as it was.
    if (!file.commit()) {
        qCWarning(lcRoomCore) << "st.dat could not be written:" << file.errorString();
        return false;
    }
    return true;
}
