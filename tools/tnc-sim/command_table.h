#pragma once
#include <optional>
#include <string_view>

// The TNC's action commands (the parameters are in param_table.h).
enum class Command {
    Connect,
    Converse,
    Trans,
    Disconnect,
    Daytime,
    Reset,
    Restart,
    TClear,
    Display,
};

std::optional<Command> FindCommand(std::string_view word);
