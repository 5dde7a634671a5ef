#include "room/camera/encoder/MMTimers.h"

#include "room/camera/encoder/TickClock.h"

#include <system_error>

TMMTimers::TMMTimers(TTickClock& clock) : m_clock(clock) { }

TMMTimers::~TMMTimers() { stopTimer(); }

bool TMMTimers::startTimer(uint32_t period, bool oneShot)
{
    stopTimer();
    m_uTimePeriod = period;
    m_uTickEvents = 0;
    if (period == 0)
        return false;
    m_stopTimer.Reset();
    try {
        // the periods count from here, not from whenever the thread gets going
        m_thread = std::thread(&TMMTimers::Run, this, m_clock.NowMs() + period, period, oneShot);
    } catch (const std::system_error&) {
        return false;
    }
    timerId = 1;
    return true;
}

void TMMTimers::stopTimer()
{
    m_stopTimer.Raise();
    if (m_thread.joinable())
        m_thread.join();
    timerId = 0;
}

void TMMTimers::Run(int64_t next, uint32_t period, bool oneShot)
{
    while (m_clock.SleepUntilMs(next, m_stopTimer)) {
        try {
            timerProc();
        } catch (...) {
            // a tick that failed is a tick lost, never the end of the timer
        }
        if (oneShot)
            break;
        next += period;
        const int64_t now = m_clock.NowMs();
        if (now - next > kMaxCatchUpMs)
            next = now + period;
    }
}
