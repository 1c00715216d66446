/*
 * Feeds typed bytes one at a time into a bounded line and reports, byte by byte, what changed so
 * the caller can echo or erase.
 */
#include "line_editor.h"

LineEditor::Edit LineEditor::take(char c) {
    // Only the previous byte matters: in CR LF the LF is ignored, but LF LF ends two lines.
    bool afterCR = afterCR_;
    afterCR_ = c == '\r';
    if (c == '\r')
        return Edit::LineEnd;
    if (c == '\n')
        return afterCR ? Edit::Ignored : Edit::LineEnd;
    if (c == '\b' || c == 0x7f) {
        if (line_.empty())
            return Edit::Ignored;
        line_.pop_back();
        return Edit::Erased;
    }
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
        return Edit::Ignored;
    if (full()) {
        overflowed_ = true;
        return Edit::Ignored;
    }
    line_ += c;
    return Edit::Added;
}

std::string LineEditor::takeLine() {
    std::string line = std::move(line_);
    clear();
    return line;
}

void LineEditor::clear() {
    line_.clear();
    overflowed_ = false;
}
