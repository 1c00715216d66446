#pragma once
// The lines sent from the command line, for Up and Down to recall. The last
// 50 are kept across runs in a file of their own in the configuration folder
// ("history.ini"), apart from the settings profile.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CommandHistory {
public:
    static constexpr std::size_t Kept = 50;

    CommandHistory() = default;
    explicit CommandHistory(std::vector<std::string> lines);

    // A line was sent: kept unless it is empty or the newest already; the
    // oldest goes beyond Kept. Browsing starts again from the newest.
    void Add(std::string_view line);
    // Up: the line before the one shown, typed holding what the field holds
    // (given back by Down past the newest). Nothing before the oldest.
    std::optional<std::string> Older(std::string_view typed);
    // Down: the line after the one shown, or what was typed; nothing when not browsing.
    std::optional<std::string> Newer();

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_; // oldest first
    std::size_t shown_ = 0;          // lines_.size() while not browsing
    std::string typed_;
};

// The history as the file holds it; empty when there is none.
CommandHistory LoadCommandHistory();
// Writes the whole history to its file at once.
void SaveCommandHistory(const CommandHistory& history);
