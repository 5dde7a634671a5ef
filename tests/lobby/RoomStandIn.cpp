/*
 * Puts a recording program where the lobby looks for its room client, then reads back what each
 * start wrote and tells whether a process still runs.
 */
#include "RoomStandIn.h"

#include "lobby/core/LobbyConstant.h"

#include <QFile>

bool InstallRoomStandIn(const QString &folder)
{
    const QString from = QStringLiteral(VARNESK_ROOM_STAND_IN);
    const QString to = folder + u'/' + LobbyConstant::RoomProgramName;
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from));
}

QList<RoomStart> ReadRoomStarts(const QString &recordFile)
{
    QList<RoomStart> starts;
    QFile file(recordFile);
    if (!file.open(QIODevice::ReadOnly))
        return starts;
    RoomStart current;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // A start counts only once its end line is there, so a record still being written gives no
        // half-filled entry.
        if (line == u"end") {
            starts.append(current);
            current = {};
        } else if (line.startsWith(u"pid=")) {
            current.pid = line.mid(4).toLongLong();
        } else if (line.startsWith(u"ppid=")) {
            current.ppid = line.mid(5).toLongLong();
        } else if (line.startsWith(u"parent=")) {
            current.parent = line.mid(7);
        } else if (line.startsWith(u"argc=")) {
            current.argc = line.mid(5).toInt();
        } else if (line.startsWith(u"arg=")) {
            current.arguments.append(line.mid(4));
        }
    }
    return starts;
}

bool ProcessAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    // The state letter follows the last ')' and a space. The name may hold brackets itself: in "7
    // (a) b) Z 1" the last one is at 6, so the letter is read at 8.
    return close > 0 && text.mid(close + 2, 1) != "Z";
}
