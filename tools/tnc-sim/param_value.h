#pragma once
#include "param_table.h"

#include <optional>
#include <string>
#include <string_view>

// A parameter value read from a command's arguments (or from the state file):
// the canonical text the TNC shows, or the TNC's error ("?range", ...).
struct ParsedValue {
    std::string value;
    std::string error;
    bool ok() const { return error.empty(); }
};

// text is everything after the command word. An empty text clears call
// signs and texts; the command interpreter shows the value instead.
ParsedValue ParseValue(const ParamDef& def, std::string_view text);

// Decimal or $hex; nullopt when text is not such a number. Values too large
// for an int come back as INT_MAX so that they fail the range check.
std::optional<long> ParseNumber(std::string_view text);
