#pragma once
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The TNC's clock. Once set by DAYTIME it runs as an offset from the
// computer's clock, so it survives in the state file; until then time stamps
// count from power-on.
class TncClock {
public:
    TncClock();

    bool isSet() const { return offset_.has_value(); }
    std::optional<long long> offset() const { return offset_; }
    void setOffset(std::optional<long long> seconds) { offset_ = seconds; }

    // DAYTIME's argument: yymmddhhmm[ss], the digits may be separated by
    // blanks. False when it is not a valid date and time.
    bool set(std::string_view digits);

    // "93-Mar-07 09:05:00", as DAYTIME shows it; empty when not set.
    std::string show() const;
    // "hh:mm:ss" for MSTAMP and CONSTAMP.
    std::string timeStamp() const;
    // "93-Mar-07" for DAYSTAMP; empty while the clock is not set.
    std::string dateStamp() const;

    void powerOn();

private:
    std::tm now() const;

    std::optional<long long> offset_;
    std::chrono::steady_clock::time_point poweredOn_;
};
