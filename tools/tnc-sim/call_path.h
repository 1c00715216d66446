#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// AX.25 carries at most this many digipeaters in a frame's address.
constexpr std::size_t kMaxDigipeaters = 8;

// "CALL [VIA DIGI,...]", as Connect and UNPROTO take it.
struct CallPath {
    std::string call;
    std::vector<std::string> via;
    // "CQ" or "CQ VIA RELAY,WIDE2-1".
    std::string text() const;
};

struct ParsedPath {
    CallPath path;
    std::string error; // "?callsign", "?too many", ...; empty when the path is good
    bool ok() const { return error.empty(); }
};

// Calls are normalized; V is accepted for VIA; blanks or commas separate.
ParsedPath ParseCallPath(std::string_view text, std::size_t maxDigipeaters);
