#include "shared/ExeFolder.h"

#include "shared/SharedLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString GetExeFolder()
{
    // Before the application object exists (the launch guard runs first)
    // the running program file tells the folder.
    QString dir = QCoreApplication::instance()
                      ? QCoreApplication::applicationDirPath()
                      : QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void CreateExeSubFolder(const QString &name)
{
    QDir().mkdir(GetExeFolder() + name);
}

QString GetDataFolder()
{
    // Looked up and created once: chat lines ask for it on every smiley.
    static const QString dir = [] {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             + QStringLiteral("/Varnesk/");
        if (!QDir().mkpath(path))
            qCWarning(lcShared) << "the data folder could not be created:" << path;
        return path;
    }();
    return dir;
}

void CreateDataSubFolder(const QString &name)
{
    QDir().mkdir(GetDataFolder() + name);
}
