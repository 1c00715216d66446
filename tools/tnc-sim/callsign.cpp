/*
 * Checks and normalizes call signs. The part before the first dash must be one to six letters or
 * digits and is upper-cased. An optional SSID of one or two digits from 0 to 15 follows, kept
 * without leading zeros and dropped entirely when it is 0.
 */
#include "callsign.h"

#include <cctype>

namespace {

bool allAlnum(std::string_view s) {
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool allDigits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

std::optional<std::string> NormalizeCall(std::string_view text) {
    auto dash = text.find('-');
    std::string_view base = text.substr(0, dash);
    if (base.empty() || base.size() > 6 || !allAlnum(base))
        return std::nullopt;
    std::string call;
    for (char c : base)
        call += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (dash == std::string_view::npos)
        return call;
    std::string_view ssid = text.substr(dash + 1);
    if (ssid.empty() || ssid.size() > 2 || !allDigits(ssid))
        return std::nullopt;
    // Only one or two digits reach stoi, so it always gets a valid number: "07" becomes "-7",
    // while "0" or "00" adds no suffix.
    int value = std::stoi(std::string(ssid));
    if (value > 15)
        return std::nullopt;
    if (value > 0)
        call += "-" + std::to_string(value);
    return call;
}

std::string_view BaseCall(std::string_view call) {
    return call.substr(0, call.find('-'));
}
