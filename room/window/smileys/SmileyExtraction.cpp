/*
 * Copies smiley sets from the program's resources into the data folder, one thread for each set
 * that has no folder yet. A thread takes the set's lock, fills a temporary folder file by file and
 * renames it into place as its last step. A stop request shares a mutex and condition variable
 * with the pause between files, so it cuts a pause short.
 */
#include "room/window/smileys/SmileyExtraction.h"

#include "room/core/SmileyCodes.h"

#include "room/window/smileys/SmileysLog.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

Q_LOGGING_CATEGORY(lcSmileys, "varnesk.smileys")

namespace {
// The temporary folder and the lock file must stand beside the set's folder, not in it:
// "Smileys/S1/" gives "Smileys/S1.tmp" and "Smileys/S1.lock".
QString WithoutTrailingSlash(QString path)
{
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
} // namespace

TSmileyshandle::TSmileyshandle(const QString &APathTosave, const QString &ATargetSave, int pauseMs, QObject *parent)
    : QThread(parent), FPathTosave(APathTosave), FTargetSave(ATargetSave), m_pauseMs(pauseMs)
{
    setObjectName(QStringLiteral("TSmileyshandle ") + ATargetSave);
    // Started last, when the members that run() reads are set; the class is final, so run() is
    // already the override here.
    start();
}

TSmileyshandle::~TSmileyshandle()
{
    requestStop();
    // The thread uses this object's mutex and flags, so it must have ended before they are
    // destroyed.
    wait();
}

void TSmileyshandle::requestStop()
{
    {
        // Setting the flag under the mutex keeps the wake from falling between the thread's test
        // of the flag and its sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
}

bool TSmileyshandle::pause()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for returns the flag's value: false after a full pause, true on a stop, so pause()
    // returns true to go on.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(m_pauseMs), [this] { return m_stop.load(); });
}

void TSmileyshandle::run()
{
    // Nothing may leave a thread; a failure leaves the set to the next start.
    try {
        if (Execute())
            m_completed = true;
    } catch (...) {
        qCWarning(lcSmileys) << "smiley set" << FTargetSave << "not written";
    }
}

bool TSmileyshandle::Execute()
{
    const SmileySetInfo set = SmileySet(FTargetSave);
    if (set.count == 0)
        return false;
    const QString finalDir = WithoutTrailingSlash(FPathTosave);
    const QString tmpDir = finalDir + QStringLiteral(".tmp");

    // Held until Execute returns, so the checks, the cleanup of the temporary folder and the
    // rename all happen under it.
    QLockFile lock(finalDir + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // only a dead writer's lock is stale
    if (!lock.tryLock(0))
        return false; // another room client is writing this set
    if (QFileInfo::exists(finalDir))
        return false; // written meanwhile by another room client

    QDir(tmpDir).removeRecursively();
    if (!QDir().mkpath(tmpDir)) {
        qCWarning(lcSmileys) << "cannot create" << tmpDir;
        return false;
    }
    for (int n = 1; n <= set.count; ++n) {
        if (m_stop)
            return false;
        const QString name = QString::number(n) + set.extension;
        QFile resource(QStringLiteral(":/") + set.folder + name);
        if (!resource.open(QIODevice::ReadOnly)) {
            qCWarning(lcSmileys) << "missing resource" << resource.fileName();
            return false;
        }
        const QByteArray bytes = resource.readAll();
        QFile file(tmpDir + QLatin1Char('/') + name);
        // A short write counts as a failure, and the flush brings out errors still held back by
        // buffering.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
            || !file.flush()) {
            qCWarning(lcSmileys) << "cannot write" << file.fileName();
            return false;
        }
        file.close();
        ++m_filesWritten;
        // Also runs after the last file, so a stop at that point still prevents the rename.
        if (!pause())
            return false;
    }
    if (!QDir().rename(tmpDir, finalDir)) {
        qCWarning(lcSmileys) << "cannot rename" << tmpDir;
        QDir(tmpDir).removeRecursively();
        return false;
    }
    return true;
}

SmileyExtraction::~SmileyExtraction() { stopAndWait(); }

void SmileyExtraction::start(const QString &dataFolder, int pauseMs)
{
    QString smileys = dataFolder;
    if (!smileys.endsWith(QLatin1Char('/')))
        smileys += QLatin1Char('/');
    smileys += QStringLiteral("Smileys/");
    QDir().mkpath(smileys);
    for (const char *word : {"S1", "S2", "S3"}) {
        const QString target = QString::fromLatin1(word);
        if (QFileInfo::exists(smileys + target))
            continue;
        startSet(smileys + target + QLatin1Char('/'), target, pauseMs);
    }
}

TSmileyshandle *SmileyExtraction::startSet(const QString &folder, const QString &set, int pauseMs)
{
    auto *thread = new TSmileyshandle(folder, set, pauseMs);
    m_threads << thread;
    return thread;
}

void SmileyExtraction::stopAndWait()
{
    // All threads are asked first, so they wind down together instead of one after another.
    for (TSmileyshandle *thread : std::as_const(m_threads))
        thread->requestStop();
    qDeleteAll(m_threads); // each destructor waits for its thread
    m_threads.clear();
}

bool SmileyExtraction::waitForAll(unsigned long ms)
{
    bool all = true;
    // The limit applies to each thread in turn: three threads with 1000 ms may take 3000 ms.
    // wait() stands first so that an earlier timeout does not skip the later threads.
    for (TSmileyshandle *thread : std::as_const(m_threads))
        all = thread->wait(ms) && all;
    return all;
}
