// Lines of the edit control: a line ends at CR LF, a lone CR or a lone LF.
// The index of line starts is kept up to date by each change, so that the
// receive path's per-chunk queries on a full log cost next to nothing.
#include "platform/edit/edit_model.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether a line starts at position p (1 <= p <= size). It depends only on
// the bytes at p-1 and p: a CR followed by LF ends its line after the LF.
bool IsLineStart(const std::string& text, std::size_t p) {
    const char before = text[p - 1];
    if (before == '\n')
        return true;
    return before == '\r' && (p == text.size() || text[p] != '\n');
}

} // namespace

// The bytes start..oldEnd became newLength bytes. Starts before start keep
// their place, starts after oldEnd move with their text, and only the new
// bytes (and the position just after them) are looked at again.
void EditModel::ReindexLines(int start, int oldEnd, int newLength) {
    auto first = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), start);
    auto last = std::upper_bound(first, lineStarts_.end(), oldEnd);
    const int shift = newLength - (oldEnd - start);
    for (auto it = last; it != lineStarts_.end(); ++it)
        *it += shift;

    std::vector<int> fresh;
    if (start == 0)
        fresh.push_back(0);
    for (int p = std::max(start, 1); p <= start + newLength; ++p)
        if (IsLineStart(text_, static_cast<std::size_t>(p)))
            fresh.push_back(p);
    const auto at = lineStarts_.erase(first, last);
    lineStarts_.insert(at, fresh.begin(), fresh.end());
}

int EditModel::GetNumLines() const {
    return static_cast<int>(lineStarts_.size());
}

int EditModel::ResolveLine(int line) const {
    if (line == -1)
        return GetLineFromPos(-1);
    return line >= 0 && line < GetNumLines() ? line : -1;
}

int EditModel::GetLineIndex(int line) const {
    line = ResolveLine(line);
    return line < 0 ? -1 : lineStarts_[static_cast<std::size_t>(line)];
}

int EditModel::GetLineLength(int line) const {
    line = ResolveLine(line);
    if (line < 0)
        return -1;
    const int start = lineStarts_[static_cast<std::size_t>(line)];
    if (line + 1 == GetNumLines())
        return GetTextLen() - start;
    const int next = lineStarts_[static_cast<std::size_t>(line) + 1];
    const bool crlf = next - 2 >= start && text_[static_cast<std::size_t>(next) - 1] == '\n' &&
                      text_[static_cast<std::size_t>(next) - 2] == '\r';
    return next - start - (crlf ? 2 : 1);
}

int EditModel::GetLineFromPos(int position) const {
    position = position == -1 ? Caret() : ClampPosition(position);
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(after - lineStarts_.begin()) - 1;
}

bool EditModel::GetLine(char* buf, int size, int line) const {
    if (!buf || size <= 0)
        return false;
    buf[0] = '\0';
    line = ResolveLine(line);
    if (line < 0)
        return false;
    const int length = std::min(GetLineLength(line), size - 1);
    std::memcpy(buf, text_.data() + GetLineIndex(line), static_cast<std::size_t>(length));
    buf[length] = '\0';
    return true;
}
