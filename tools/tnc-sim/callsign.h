#pragma once
#include <optional>
#include <string>
#include <string_view>

// A call sign as the TNC accepts it: 1 to 6 letters or digits, optionally
// -SSID 0 to 15. Returned in upper case, SSID without leading zeros and
// without -0; nullopt when it is not a call sign.
std::optional<std::string> NormalizeCall(std::string_view text);

// The call without its SSID ("W2JUP-3" -> "W2JUP").
std::string_view BaseCall(std::string_view call);
