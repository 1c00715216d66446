// What the view has to catch up with. The view shows the text as it was at
// the last TakeDelta, less cutFront, plus appended; edits that keep to that
// shape are told piecewise, anything else asks for the whole text again.
#include "platform/edit/edit_model.h"

#include <algorithm>
#include <utility>

// Called before the bytes start..end are replaced by text.
void EditModel::RecordDelta(int start, int end, std::string_view text) {
    if (delta_.replaceAll)
        return;
    const int shown = GetTextLen() - static_cast<int>(delta_.appended.size());
    if (start >= shown) { // within what the view has not got yet
        delta_.appended.replace(static_cast<std::size_t>(start - shown),
                                static_cast<std::size_t>(end - start), text);
        return;
    }
    if (start != 0 || !text.empty()) {
        ReplaceAllInView();
        return;
    }
    delta_.cutFront.append(text_, 0, static_cast<std::size_t>(std::min(end, shown)));
    if (end > shown)
        delta_.appended.erase(0, static_cast<std::size_t>(end - shown));
    // Cutting more than will remain costs the view more than showing it anew.
    if (delta_.cutFront.size() > text_.size() - static_cast<std::size_t>(end))
        ReplaceAllInView();
}

void EditModel::ReplaceAllInView() {
    delta_.replaceAll = true;
    std::string().swap(delta_.cutFront);
    std::string().swap(delta_.appended);
}

EditDelta EditModel::TakeDelta() {
    return std::exchange(delta_, EditDelta{});
}
