/*
 * A mutex-guarded flag with a condition variable that ends sleeps early. Once raised it stays so,
 * and later sleeps return true at once until Reset.
 */
#include "room/camera/encoder/StopSignal.h"

void TStopSignal::Raise()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_raised = true;
    }
    m_changed.notify_all();
}

void TStopSignal::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raised = false;
}

bool TStopSignal::Raised() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_raised;
}

bool TStopSignal::SleepFor(std::chrono::milliseconds ms) { return SleepUntil(std::chrono::steady_clock::now() + ms); }

bool TStopSignal::SleepUntil(std::chrono::steady_clock::time_point t)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate keeps a spurious wake from ending the sleep.
    return m_changed.wait_until(lock, t, [this] { return m_raised; });
}
