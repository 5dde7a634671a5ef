#pragma once
#include <cstdint>

class TStopSignal;

// The millisecond clock the encoder paces itself on and stamps its frames
// with. The steady clock by default; tests put a clock of their own in.
class TTickClock {
public:
    virtual ~TTickClock() = default;
    virtual int64_t NowMs() = 0;
    // Waits until NowMs() reaches deadlineMs; false when stop was raised first.
    virtual bool SleepUntilMs(int64_t deadlineMs, TStopSignal& stop) = 0;
};

// std::chrono::steady_clock.
TTickClock& SteadyTickClock();
