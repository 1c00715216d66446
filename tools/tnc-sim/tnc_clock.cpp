/*
 * Keeps the TNC's clock in one of two ways: as an offset in seconds from the computer's clock once
 * DAYTIME has set it, or else as the time elapsed since powerOn. set checks the digits and turns
 * them into an offset with timegm. now builds UTC fields from whichever source applies, and show,
 * timeStamp and dateStamp format those fields. While the clock is unset, time stamps start at
 * 00:00:00 at power-on, and show and dateStamp are empty.
 */
#include "tnc_clock.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int twoDigits(std::string_view s, size_t at) {
    // The caller guarantees that two digits exist at the given position.
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[static_cast<size_t>(month - 1)];
}

std::string formatTime(const std::tm& tm) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string formatDate(const std::tm& tm) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%s-%02d", tm.tm_year % 100,
                  kMonths[static_cast<size_t>(tm.tm_mon)], tm.tm_mday);
    return buf;
}

} // namespace

TncClock::TncClock() {
    powerOn();
}

void TncClock::powerOn() {
    poweredOn_ = std::chrono::steady_clock::now();
}

bool TncClock::set(std::string_view text) {
    std::string digits;
    // Blanks, tabs and commas are dropped. Any other character that is not a digit rejects the
    // whole text.
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != ' ' && c != '\t' && c != ',')
            return false;
    }
    if (digits.size() != 10 && digits.size() != 12)
        return false;
    int yy = twoDigits(digits, 0);
    // Years 70 to 99 mean the 1900s and years 00 to 69 mean the 2000s. For example, "93 03 07 09
    // 05" becomes 1993-03-07 09:05:00, with the seconds defaulting to 0.
    int year = yy < 70 ? 2000 + yy : 1900 + yy;
    int month = twoDigits(digits, 2), day = twoDigits(digits, 4);
    int hour = twoDigits(digits, 6), minute = twoDigits(digits, 8);
    int second = digits.size() == 12 ? twoDigits(digits, 10) : 0;
    // daysInMonth applies the leap rule, so "0002290000" is accepted because 2000 is divisible by
    // 400, while "0002300000" is refused.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    // The TNC's time is plain wall-clock time: kept as UTC fields, no zones.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Stores the set time minus the time now. now() adds that difference back to the current time,
    // so the clock keeps running.
    offset_ = static_cast<long long>(timegm(&tm)) - static_cast<long long>(std::time(nullptr));
    return true;
}

std::tm TncClock::now() const {
    std::tm tm{};
    if (offset_) {
        std::time_t t = static_cast<std::time_t>(std::time(nullptr) + *offset_);
        gmtime_r(&t, &tm);
    } else {
        // Only an unset clock uses this branch. powerOn resets the start point, so RESTART sets
        // the stamps back to zero.
        auto up = std::chrono::steady_clock::now() - poweredOn_;
        std::time_t t = std::chrono::duration_cast<std::chrono::seconds>(up).count();
        gmtime_r(&t, &tm);
    }
    return tm;
}

std::string TncClock::show() const {
    if (!offset_)
        return {};
    std::tm tm = now();
    return formatDate(tm) + " " + formatTime(tm);
}

std::string TncClock::timeStamp() const {
    return formatTime(now());
}

std::string TncClock::dateStamp() const {
    return offset_ ? formatDate(now()) : std::string();
}
