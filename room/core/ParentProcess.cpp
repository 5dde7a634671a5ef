/*
 * Finds executable paths through the /proc links on Linux; on other platforms both functions
 * return an empty path, which callers must expect.
 */
#include "room/core/ParentProcess.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <unistd.h>

static QString ExeOfProcess(const QString &pid)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
}

QString GetParentProcessPath() { return ExeOfProcess(QString::number(getppid())); }
QString GetOwnProcessPath() { return ExeOfProcess(QStringLiteral("self")); }
#else
QString GetParentProcessPath() { return {}; }
QString GetOwnProcessPath() { return {}; }
#endif
