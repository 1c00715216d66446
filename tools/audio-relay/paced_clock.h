#pragma once
// A clock of fixed ticks: the relay writes one tick's worth of audio at each,
// so the receiver gets samples at the sound card's rate, never in a burst
// and never starved.
#include <chrono>

class PacedClock {
public:
    explicit PacedClock(std::chrono::milliseconds tick);
    // Milliseconds until the next tick is due (0 when it is due already).
    int MsUntilDue() const;
    // Marks one tick as played. After a long stall (the process stopped, the
    // reader slow) the clock starts afresh instead of playing the gap in a burst.
    void Advance();

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds tick_;
    Clock::time_point next_;
};
