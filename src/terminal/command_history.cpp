/*
 * Keeps up to Kept sent lines, oldest first, browsed by an index that equals the line count while
 * not browsing.
 */
#include "terminal/command_history.h"

CommandHistory::CommandHistory(std::vector<std::string> lines) : lines_(std::move(lines)) {
    // A longer loaded list keeps its newest 50: 60 lines lose the first 10.
    if (lines_.size() > Kept)
        lines_.erase(lines_.begin(), lines_.end() - Kept);
    shown_ = lines_.size();
}

void CommandHistory::Add(std::string_view line) {
    if (!line.empty() && (lines_.empty() || lines_.back() != line)) {
        lines_.emplace_back(line);
        if (lines_.size() > Kept)
            lines_.erase(lines_.begin());
    }
    shown_ = lines_.size();
}

std::optional<std::string> CommandHistory::Older(std::string_view typed) {
    if (shown_ == 0)
        return std::nullopt;
    // Only the first step back saves the typed text for Newer to return.
    if (shown_ == lines_.size())
        typed_ = typed;
    return lines_[--shown_];
}

std::optional<std::string> CommandHistory::Newer() {
    if (shown_ == lines_.size())
        return std::nullopt;
    return ++shown_ == lines_.size() ? typed_ : lines_[shown_];
}
