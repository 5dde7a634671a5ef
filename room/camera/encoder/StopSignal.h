#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

// A flag that ends the sleeps of the threads waiting on it as soon as it is
// raised, so a stop never waits out a pause.
class TStopSignal {
public:
    void Raise();
    void Reset();
    bool Raised() const;
    // True when the signal was raised before the time had passed.
    bool SleepFor(std::chrono::milliseconds ms);
    bool SleepUntil(std::chrono::steady_clock::time_point t);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_raised = false;
};
