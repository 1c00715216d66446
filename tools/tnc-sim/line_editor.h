#pragma once
#include <cstddef>
#include <string>

// Assembles typed lines: a line ends at CR, CR LF or a lone LF; backspace
// and delete take back one character. Lines longer than the limit keep
// their first part and are marked as overflowed.
class LineEditor {
public:
    enum class Edit {
        Added,   // the character joined the line
        Erased,  // one character was taken back
        Ignored, // nothing changed (LF after CR, deletion of nothing, control bytes)
        LineEnd, // the line is complete: take it with takeLine()
    };

    explicit LineEditor(size_t limit) : limit_(limit) {}

    Edit take(char c);
    std::string takeLine();
    void clear();

    const std::string& text() const { return line_; }
    bool empty() const { return line_.empty(); }
    bool full() const { return line_.size() >= limit_; }
    bool overflowed() const { return overflowed_; }

private:
    size_t limit_;
    std::string line_;
    bool afterCR_ = false;
    bool overflowed_ = false;
};
