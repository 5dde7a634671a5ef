#pragma once
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// The base of the lobby's worker threads. The object itself belongs to the
// thread that made it (the UI thread); run() hands results back to it with
// Synchronize, which waits until the UI thread has handled them, unless a
// stop comes first. A thread told to stop hands over nothing more, and its
// request under way is aborted, so StopAndWait returns promptly.
class TPanelThread : public QThread
{
    Q_OBJECT
public:
    ~TPanelThread() override;

    void RequestStop();
    void StopAndWait();
    bool StopRequested() const { return m_stop; }

protected:
    explicit TPanelThread(QObject *parent = nullptr);

    // Runs fn on the owner's thread and waits for it to return. Returns
    // false when a stop was requested (fn then does not run at all).
    bool Synchronize(std::function<void()> fn);

    // A pause that a stop cuts short.
    void Pause(int ms);

    // The work of the thread body; exceptions are caught by run().
    virtual void Execute() = 0;

    std::atomic_bool m_stop{false};

private:
    void run() final;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    quint64 m_posted = 0; // worker thread only
    quint64 m_served = 0; // guarded by m_mutex
};
