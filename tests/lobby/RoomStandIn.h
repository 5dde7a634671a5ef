#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Reading what tests/lobby/room_stand_in recorded.
struct RoomStart {
    qint64 pid = 0;
    qint64 ppid = 0;
    QString parent;
    int argc = 0;
    QStringList arguments;
};

// Copies the stand-in into folder as the room client's program name.
bool InstallRoomStandIn(const QString &folder);

QList<RoomStart> ReadRoomStarts(const QString &recordFile);

// True while the process exists and is not a zombie.
bool ProcessAlive(qint64 pid);
