#pragma once
#include <string>
#include <string_view>
#include <vector>

// Blanks, commas and tabs separate a TNC command's arguments.
bool IsSeparator(char c);
std::vector<std::string> SplitArgs(std::string_view text);
std::string_view TrimSeparators(std::string_view text);
std::string Upper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Text from the radio without XON and XOFF, which are the terminal line's
// flow control: a station cannot be let send them.
std::string WithoutFlowControl(std::string text);

// A command line split into its first word and the text after it.
struct CommandWords {
    std::string_view word;
    std::string_view rest;
};
CommandWords SplitCommand(std::string_view line);
