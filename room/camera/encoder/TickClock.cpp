/*
 * Millisecond view of the steady clock, served by one shared instance created on first use.
 */
#include "room/camera/encoder/TickClock.h"

#include "room/camera/encoder/StopSignal.h"

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;

class TSteadyTickClock final : public TTickClock {
public:
    int64_t NowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    }
    bool SleepUntilMs(int64_t deadlineMs, TStopSignal& stop) override
    {
        // SleepUntil returns true when stop was raised, so the inverted result is true when the
        // deadline was reached.
        return !stop.SleepUntil(Clock::time_point(std::chrono::milliseconds(deadlineMs)));
    }
};
}   // namespace

TTickClock& SteadyTickClock()
{
    static TSteadyTickClock clock;
    return clock;
}
