/*
 * Looks up a typed command word in a fixed table; each entry gives the shortest prefix MatchesWord
 * accepts for it, and K is a second name for Converse.
 */
#include "command_table.h"

#include "param_table.h"

#include <array>

namespace {

struct CommandWord {
    std::string_view name;
    int abbrev;
    Command command;
};

// RESET and RESTART must be typed in full, as on the TNC.
constexpr std::array kCommands = {
    CommandWord{"CONNECT", 1, Command::Connect},
    CommandWord{"CONVERSE", 4, Command::Converse},
    CommandWord{"K", 1, Command::Converse},
    CommandWord{"TRANS", 1, Command::Trans},
    CommandWord{"DISCONNECT", 1, Command::Disconnect},
    CommandWord{"DAYTIME", 2, Command::Daytime},
    CommandWord{"RESET", 5, Command::Reset},
    CommandWord{"RESTART", 7, Command::Restart},
    CommandWord{"TCLEAR", 2, Command::TClear},
    CommandWord{"DISPLAY", 4, Command::Display},
};

} // namespace

// The first match in table order wins, so the order matters wherever two entries could accept the
// same word.
std::optional<Command> FindCommand(std::string_view word) {
    for (const auto& c : kCommands)
        if (MatchesWord(word, c.name, c.abbrev))
            return c.command;
    return std::nullopt;
}
