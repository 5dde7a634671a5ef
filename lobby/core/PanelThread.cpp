/*
 * Runs a worker's Execute on its own thread and passes calls back to the owner's thread, one at a
 * time. Synchronize posts a numbered call and sleeps until that number is served or a stop is
 * requested. One mutex and condition variable serve Synchronize, Pause and RequestStop.
 */
#include "lobby/core/PanelThread.h"

#include "lobby/core/LobbyLog.h"

#include <chrono>
#include <exception>

TPanelThread::TPanelThread(QObject *parent) : QThread(parent) { }

// A derived class must stop the thread in its own destructor, because its members are already gone
// here.
TPanelThread::~TPanelThread() { StopAndWait(); }

void TPanelThread::RequestStop()
{
    m_stop = true;
    // Taking the mutex after setting the flag keeps the wake-up from falling between a waiter's
    // check and its sleep.
    std::lock_guard lock(m_mutex);
    m_wake.notify_all();
}

void TPanelThread::StopAndWait()
{
    // The stop must come first: a worker waiting in Synchronize for this very thread would
    // otherwise never end.
    RequestStop();
    wait();
}

bool TPanelThread::Synchronize(std::function<void()> fn)
{
    if (m_stop)
        return false;
    const quint64 ticket = ++m_posted;
    // Posted to this object: when it is destroyed first, the call is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, ticket, fn = std::move(fn)] {
            if (!m_stop) {
                try {
                    fn();
                } catch (const std::exception &e) {
                    qCWarning(lcLobby) << "handler failed:" << e.what();
                } catch (...) {
                    qCWarning(lcLobby) << "handler failed";
                }
            }
            // Reached even when fn was skipped or threw, so the worker is released either way.
            std::lock_guard lock(m_mutex);
            m_served = ticket;
            m_wake.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return m_served >= ticket || m_stop; });
    return !m_stop;
}

void TPanelThread::Pause(int ms)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return bool(m_stop); });
}

void TPanelThread::run()
{
    try {
        Execute();
    } catch (const std::exception &e) {
        qCWarning(lcLobby) << "worker failed:" << e.what();
    } catch (...) {
        qCWarning(lcLobby) << "worker failed";
    }
}
