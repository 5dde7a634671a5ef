#pragma once
#include "room/camera/encoder/StopSignal.h"

#include <atomic>
#include <cstdint>
#include <thread>

class TTickClock;

// A periodic timer: one thread that paces itself on the clock and calls
// timerProc once per period. A thread that falls behind catches up one call
// per missed period, up to a second's worth; beyond that it starts afresh.
class TMMTimers {
public:
    static constexpr int64_t kMaxCatchUpMs = 1000;

    explicit TMMTimers(TTickClock& clock);
    virtual ~TMMTimers();
    TMMTimers(const TMMTimers&) = delete;
    TMMTimers& operator=(const TMMTimers&) = delete;

    // False for a period of 0 or when the thread cannot be made.
    bool startTimer(uint32_t period, bool oneShot);
    // Returns once the thread has ended: no timerProc runs after it.
    void stopTimer();
    virtual void timerProc() { }

    uint32_t TimePeriod() const { return m_uTimePeriod; }
    bool IsRunning() const { return timerId != 0; }

protected:
    TTickClock& m_clock;
    uint32_t timerRes = 1;              // ms; the steady clock needs no raised resolution
    std::atomic<uint32_t> timerId{0};   // non-zero while the timer runs
    uint32_t m_uTimePeriod = 0;
    uint32_t m_uTickEvents = 0;   // ticks not yet consumed; the subclass guards it

private:
    void Run(int64_t first, uint32_t period, bool oneShot);

    TStopSignal m_stopTimer;
    std::thread m_thread;
};
