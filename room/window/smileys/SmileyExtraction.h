#pragma once
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Writes one smiley set's pictures from the program's resources into the
// data folder, byte for byte, pausing between files. The set is written
// into "<set>.tmp/" and renamed to "<set>/" after its last file, so a set's
// folder appears only when it is complete; a leftover ".tmp" folder is
// removed and written again. A lock file keeps two room clients from
// writing the same set at once.
class TSmileyshandle final : public QThread
{
    Q_OBJECT
public:
    // APathTosave: the set's final folder, with a trailing "/"; ATargetSave:
    // "S1", "S2" or "S3". The thread starts at once.
    TSmileyshandle(const QString &APathTosave, const QString &ATargetSave, int pauseMs = 20, QObject *parent = nullptr);
    // Asks the thread to stop and waits for it.
    ~TSmileyshandle() override;

    // Ends the thread after the file it is writing; the set stays unwritten.
    void requestStop();

    const QString FPathTosave;
    const QString FTargetSave;

    // True once the set's folder was renamed into place by this thread.
    bool completed() const { return m_completed.load(); }
    int filesWritten() const { return m_filesWritten.load(); }

protected:
    void run() override;

private:
    bool Execute();
    bool pause();

    const int m_pauseMs;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_completed{false};
    std::atomic<int> m_filesWritten{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
};

// The extraction threads of one room window: started when the window is
// created, stopped and waited for when it is destroyed.
class SmileyExtraction
{
public:
    SmileyExtraction() = default;
    ~SmileyExtraction();
    SmileyExtraction(const SmileyExtraction &) = delete;
    SmileyExtraction &operator=(const SmileyExtraction &) = delete;

    // Creates dataFolder + "Smileys/" when missing; then for "S1", "S2" and
    // "S3" in this order starts a thread for each set whose folder is
    // missing. Sets already present are never looked into.
    void start(const QString &dataFolder, int pauseMs = 20);
    // One set's thread: folder is the set's own ("<data>/Smileys/S1/"),
    // which appears once the set is complete.
    TSmileyshandle *startSet(const QString &folder, const QString &set, int pauseMs = 20);

    // Asks every thread to stop, waits for all of them and frees them.
    void stopAndWait();

    // Waits for every thread to end by itself (tests, tools).
    bool waitForAll(unsigned long ms = ULONG_MAX);

    const QList<TSmileyshandle *> &threads() const { return m_threads; }
    // The thread started last, null when none was started.
    TSmileyshandle *SmileyUnpackThread() const { return m_threads.isEmpty() ? nullptr : m_threads.last(); }

private:
    QList<TSmileyshandle *> m_threads;
};
