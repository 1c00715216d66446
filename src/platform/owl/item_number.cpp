/*
 * Parses a dialog item's text into a number, keeping to the 16-bit ranges GetDlgItemInt accepts.
 */
#include "platform/owl/item_number.h"

#include <cstddef>

std::optional<long> ReadItemNumber(std::string_view text, bool isSigned) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const bool negative = isSigned && i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    const std::size_t digits = i;
    long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        // Checking after each digit keeps long from overflowing on long digit strings. "-32769"
        // passes here at 32769 and is refused at the signed check.
        if (number > 65535)
            return std::nullopt;
    }
    if (i == digits)
        return std::nullopt;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return std::nullopt;
    const long value = negative ? -number : number;
    if (isSigned && (value < -32768 || value > 32767))
        return std::nullopt;
    return value;
}
