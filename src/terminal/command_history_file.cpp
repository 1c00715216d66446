// The command history's file: [Command line] with the lines as 1=, 2=...,
// oldest first. The profile service keeps blanks and quotes of a value.
#include "platform/profile/profile.h"
#include "terminal/command_history.h"

#include <string>

namespace {
constexpr char HistoryFile[] = "history.ini";
constexpr char Section[] = "Command line";
constexpr int LineSize = 270;
} // namespace

CommandHistory LoadCommandHistory() {
    std::vector<std::string> lines;
    char line[LineSize];
    for (std::size_t i = 1; i <= CommandHistory::Kept; ++i) {
        GetPrivateProfileString(Section, std::to_string(i).c_str(), "", line, sizeof line,
                                HistoryFile);
        if (line[0] == '\0')
            break;
        lines.emplace_back(line);
    }
    return CommandHistory(std::move(lines));
}

void SaveCommandHistory(const CommandHistory& history) {
    const auto& lines = history.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        WritePrivateProfileString(Section, std::to_string(i + 1).c_str(), lines[i].c_str(),
                                  HistoryFile);
    WritePrivateProfileString(nullptr, nullptr, nullptr, HistoryFile);
}
