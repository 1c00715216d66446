#pragma once
// The number a dialog item's text stands for, as GetDlgItemInt reads it.
#include <optional>
#include <string_view>

// Blanks, an optional minus sign (only when isSigned), decimal digits,
// blanks: 0 to 65535, or -32768 to 32767 when signed. Nothing for any other
// text, and nothing for a number out of that range.
std::optional<long> ReadItemNumber(std::string_view text, bool isSigned);
