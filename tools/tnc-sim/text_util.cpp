/*
 * Splits and normalises TNC command text, treating blanks, commas and tabs as separators.
 * SplitArgs returns each non-empty run between separators, so "a,,b" gives two arguments.
 * SplitCommand takes the first word and leaves the rest untrimmed except for blanks and tabs.
 * Upper changes letters one byte at a time through toupper. The unsigned char cast keeps bytes
 * above 127 out of undefined behaviour.
 */
#include "text_util.h"

#include "util/control_chars.h"

#include <cctype>

bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t';
}

std::vector<std::string> SplitArgs(std::string_view text) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !IsSeparator(text[i]))
            ++i;
        if (i > start)
            args.emplace_back(text.substr(start, i - start));
    }
    return args;
}

std::string_view TrimSeparators(std::string_view text) {
    while (!text.empty() && IsSeparator(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSeparator(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size test rules out a mismatch before either string is upper-cased.
    return a.size() == b.size() && Upper(a) == Upper(b);
}

// Example: "BTEXT  ,hi" gives the word "BTEXT" and the rest ",hi". The two blanks are skipped, but
// the comma stays, because only blanks and tabs are skipped here.
CommandWords SplitCommand(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && IsSeparator(line[i]))
        ++i;
    size_t start = i;
    while (i < line.size() && !IsSeparator(line[i]))
        ++i;
    CommandWords out{line.substr(start, i - start), {}};
    // Blanks and tabs after the word belong to no argument; a text keeps the rest.
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    out.rest = line.substr(i);
    return out;
}

std::string WithoutFlowControl(std::string text) {
    std::erase_if(text, [](char c) { return c == XON || c == XOFF; });
    return text;
}
