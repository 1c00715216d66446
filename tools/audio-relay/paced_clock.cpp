/*
 * Paces fixed ticks on the steady clock: MsUntilDue counts down to next_, and Advance moves next_
 * one tick, jumping to now after more than 500 ms behind.
 */
#include "paced_clock.h"

#include <algorithm>

namespace {
constexpr auto MaxLag = std::chrono::milliseconds(500);
}

PacedClock::PacedClock(std::chrono::milliseconds tick) : tick_(tick), next_(Clock::now()) {}

int PacedClock::MsUntilDue() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_ - Clock::now());
    return static_cast<int>(std::max<long>(0, left.count()));
}

void PacedClock::Advance() {
    next_ += tick_;
    const auto now = Clock::now();
    if (now - next_ > MaxLag)
        next_ = now;
}
